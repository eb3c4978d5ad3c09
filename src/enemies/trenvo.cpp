#include "enemies/trenvo.hpp"

#include "core/effects.hpp"
#include "enemies/defeat.hpp"
#include "platform/engine.hpp"
#include "enemies/walkers.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

// How long each segment waits after the head turns before it turns too, calm and angry.
constexpr std::array<double, 4> calm_delays = {20, 36, 52, 68};
constexpr std::array<double, 4> angry_delays = {10, 18, 26, 34};
constexpr std::array<double, 4> offsets = {10, 18, 26, 34};

}  // namespace

// ---------------------------------------------------------------- trenvo

void trenvo::events(EventTable<trenvo>& e) {
    e.create(&trenvo::create);
    e.begin_step(&trenvo::begin_step);
    e.step(&trenvo::step);
    e.destroy(&trenvo::destroyed);
    e.alarm(0, &trenvo::angry_turn);
    e.alarm(10, &trenvo::walk_start);
    e.user(0, &trenvo::killed);
    e.user(1, &trenvo::stomped_on);
    e.user(2, &trenvo::turn_at_enemies);
    e.user(5, &trenvo::killed);
    e.user(15, &trenvo::new_heading);
    e.collision<solidtop>(&enemyparent::land<16>);
}

void trenvo::create() {
    walker_defaults(*this);
    hardness = 2;
    stomp = 5;
    ready = 0;
    constexpr std::array<double, 4> first_frames = {0, 1, 2, 1};
    for (std::size_t i = 0; i < mybody.size(); ++i) {
        auto* b = rt().create<trenvo_body>(x, y);
        mybody[i] = b->id;
        if (!b->alive()) continue;
        b->parent = id;
        b->creator = id;
        b->offset = offsets[i];
        b->image_index = first_frames[i];
        // Each its own depth, so that the rule that clears stacked enemies never takes a segment.
        b->depth = static_cast<double>(i + 1);
    }
}

void trenvo::begin_step() {
    // The segments trail off the view's edge while the head is on it: the head keeps them switched on.
    for (const InstanceId b : mybody) {
        if (const Instance* s = rt().find_any(b); s != nullptr && !s->active()) rt().activate_id(b);
    }
}

void trenvo::walk_start() {
    enemyparent::walk_start();
    user(15);
}

void trenvo::step() {
    const double old_speed = hspeed;
    enemyparent::step();
    if (!alive()) return;
    user(6);
    if (hspeed != old_speed) user(15);
}

void trenvo::turn_at_enemies() {
    const Box b = rt().bbox(*this);
    const double x1 = hspeed > 0 ? b.right : b.left + 2 * hspeed;
    const double x2 = hspeed > 0 ? b.right + 2 * hspeed : b.left;
    if (hspeed == 0) return;
    if (rt().collision_rectangle(x1, b.top, x2, b.bottom, rt().type<trenvo_body>(), false, this)) return;
    if (rt().collision_rectangle(x1, b.top, x2, b.bottom, rt().type<enemyparent>(), false, this)) hspeed = -hspeed;
}

void trenvo::new_heading() {
    direct = hspeed > 0 ? 1 : -1;
    const std::array<double, 4>& delays = ready == 1 ? angry_delays : calm_delays;
    for (std::size_t i = 0; i < mybody.size(); ++i) {
        if (auto* b = find<trenvo_body>(mybody[i])) {
            b->alarm[0] = delays[i];
            b->nextdirect = direct;
        }
    }
    if (ready == 1) alarm[0] = 50;
}

void trenvo::stomped_on() {
    if (ready == 1) {
        eng().play(eng().sound_index("snd_stomp"));
        return;
    }
    if (pimo* p = first<pimo>()) musicalscale(*p, *this, true);
    // The flower flies off its head; drawn upside down, a cell lower.
    if (auto* f = rt().create<enemy_dead>(x - 4 * direct, y + 16); f->alive()) {
        f->sprite_index = eng().sprite_index("spr_trenvo_flower");
    }
    ready = 1;
    sprite_index = eng().sprite_index("spr_trenvo_mad");
    image_speed = 0.3;
    hspeed = hspeed * 2;
    for (const InstanceId id_ : mybody) {
        if (auto* b = find<trenvo_body>(id_)) {
            b->ready = 1;
            b->sprite_index = eng().sprite_index("spr_trenvo_madbody");
            b->image_speed = 0.3;
            b->hspeed = b->hspeed * 2;
        }
    }
    alarm[0] = 50;
}

void trenvo::angry_turn() {
    const pimo* p = first<pimo>();
    if (p == nullptr) {
        alarm[0] = 1;
        return;
    }
    if (p->x < x && hspeed > 0) {
        hspeed = -1;
        user(15);
    } else if (p->x > x && hspeed < 0) {
        hspeed = 1;
        user(15);
    } else {
        alarm[0] = 50;
    }
}

void trenvo::killed() {
    const bool angry = sprite_index == eng().sprite_index("spr_trenvo_mad");
    const double bx = round_even(x), by = round_even(y + 16);
    if (auto* body = rt().create<enemy_dead>(bx, by); body->alive()) {
        body->sprite_index = static_cast<int>(sprite_index);
        body->image_index = image_index;
        body->image_xscale = direct;
    }
    if (auto* pieces = rt().create<enemy_multidead>(bx, by); pieces->alive()) {
        pieces->killsprite = eng().sprite_index(angry ? "spr_trenvo_madbody" : "spr_trenvo_body");
        pieces->killxscale = direct;
        pieces->count = 4;
    }
    destroy();
}

void trenvo::destroyed() {
    for (InstanceId& b : mybody) {
        if (Instance* s = rt().find_any(b)) rt().destroy(*s);
        b = noone;
    }
}

// ---------------------------------------------------------------- trenvo_body

void trenvo_body::events(EventTable<trenvo_body>& e) {
    e.create(&trenvo_body::create);
    e.begin_step(&trenvo_body::begin_step);
    e.step(&trenvo_body::step);
    e.draw(&trenvo_body::draw);
    e.alarm(0, &trenvo_body::turn);
    e.user(0, &trenvo_body::pass_kill);
    e.user(1, &trenvo_body::pass_stomp);
    e.collision<solidtop>(&enemyparent::land<16>);
}

void trenvo_body::create() {
    hardness = 2;
    stomp = 5;
    direct = -1;
    nextdirect = 0;
    image_speed = 0.15;
    ready = 0;
}

trenvo* trenvo_body::head() const { return find<trenvo>(parent); }

void trenvo_body::begin_step() {
    if (const Instance* h = rt().find_any(parent); h != nullptr && !h->active()) rt().activate_id(parent);
    if (direct != nextdirect) return;
    if (const trenvo* h = head()) x = h->x - offset * direct;
}

void trenvo_body::step() { user(4); }   // it falls and lands, but its turns are the head's

void trenvo_body::draw() {
    eng().draw_sprite(sprite_index, image_index, round_even(x), round_even(y), direct, 1);
}

void trenvo_body::turn() {
    direct = nextdirect;
    hspeed = ready == 1 ? direct : 0.5 * direct;
    if (const trenvo* h = head()) x = h->x - offset * direct;
}

void trenvo_body::pass_stomp() {
    if (trenvo* h = head()) h->user(1);
}

void trenvo_body::pass_kill() {
    if (trenvo* h = head()) h->user(0);
}

void register_trenvo_types(Registry& r) {
    r.add<trenvo, deactenemyparent>({"trenvo", "spr_trenvo"});
    r.add<trenvo_body, deactenemyparent>({"trenvo_body", "spr_trenvo_body"});
}

}  // namespace tav
