#include "player/shoe.hpp"

#include <array>

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/item_tables.hpp"
#include "level/goal.hpp"
#include "player/deadpimo.hpp"
#include "player/pimo.hpp"
#include "player/pimo_sprites.hpp"
#include "player/transit.hpp"

namespace tav {

namespace {

constexpr double shoe_codes = -14;   // the item code of the green shoe; the other kinds follow down to -17

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// The kind a shoe sprite stands for: 0..3, or 0 for a sprite that is no shoe.
double kind_of(const Instance& shoe) {
    const int code = sprite_get_constant(shoe.rt(), shoe.sprite_index);
    return code <= shoe_codes && code >= shoe_codes - 3 ? shoe_codes - code : 0;
}

}  // namespace

// ---------------------------------------------------------------- getshoe

void getshoe::events(EventTable<getshoe>& e) {
    e.user(1, &getshoe::stepped_on);
    e.draw(&getshoe::draw);
}

void getshoe::fields(FieldTable<getshoe>& f) { f.add("direct", &getshoe::direct); }

void getshoe::stepped_on() {
    pimo* p = first<pimo>();
    if (p == nullptr || p->holding != 0 || !p->visible) return;
    p->x = x + 8;
    p->y = y - 16;
    p->holding = 3;
    global(*this).ycolor = kind_of(*this);
    play(*this, "snd_magic");
    rt().create<skandipshoe>(x, y);
    rt().create<statuesmoke>(x + 8, y);
    destroy();
}

void getshoe::draw() {
    eng().draw_sprite(sprite_index, image_index, round_even(x) + 8 - 8 * direct, y, direct, 1, 0, 0xFFFFFF, image_alpha);
}

// ---------------------------------------------------------------- skandipshoe

void skandipshoe::events(EventTable<skandipshoe>& e) {
    e.create(&skandipshoe::create);
    e.alarm(0, &skandipshoe::hop);
    e.alarm(1, &skandipshoe::flap);
    e.end_step(&skandipshoe::end_step);
    e.draw(&skandipshoe::draw);
    e.destroy(&skandipshoe::destroyed);
    e.user(0, &skandipshoe::step_out);
}

void skandipshoe::create() {
    GameState& g = global(*this);
    g.tibbo = 2;
    image_speed = 0;
    sprite_index = constant_get_sprite(rt(), shoe_codes - g.ycolor);
    alarm[0] = 2;
}

void skandipshoe::hop() {
    static constexpr std::array<double, 10> cycle{1, 2, 3, 4, 5, 4, 3, 2, 1, 0};
    alarm[0] = 2;
    const pimo* p = first<pimo>();
    if (p == nullptr || p->state != 1) {
        offsetnext = 0;
        offset = 0;
        return;
    }
    offset = cycle[static_cast<std::size_t>(offsetnext)];
    offsetnext = offsetnext >= 9 ? 0 : offsetnext + 1;
}

void skandipshoe::flap() {
    if (flying != 1) return;
    play(*this, "snd_lick");
    alarm[1] = 15;
}

void skandipshoe::end_step() {
    if (pimo* p = first<pimo>()) {
        wear(*p);
    } else {
        follow_form();
    }
}

void skandipshoe::wear(pimo& p) {
    x = p.x;
    y = p.y + 16;
    p.visible = false;
    p.holding = 3;
    p.stompstyle = 1;   // every landing is a spin
    const double kind = global(*this).ycolor;
    fly(p);
    if (p.state == 0) {
        image_speed = 0;
        image_index = 0;
    } else if (p.state == 1 || flying == 1) {
        image_speed = 0.15;
    } else {
        image_speed = 0;
        image_index = 1;
    }
    if (kind == 2) stomp_at_landing(p);
    stateprev = p.state;
    yoffset = global(*this).powerup == 0 ? 5 : 0;
    depth = -5;
    visible = true;
}

void skandipshoe::stomp_at_landing(const pimo& p) {
    if (stateprev == 2 && p.state != 2) rt().create<stomp>(x, y);
}

void skandipshoe::fly(pimo& p) {
    if (global(*this).ycolor != 3) return;
    if (!keywire_down(*this, "jump")) {
        flying = 0;
        return;
    }
    if (p.isswim == 1) return;
    if (flying == 0 && p.vspeed > 0) {
        flying = 1;
        play(*this, "snd_lick");
        alarm[1] = 15;
    }
    if (flying != 1) return;
    const Box b = rt().bbox(p);
    if (!terrain_in<solid>(p, b.left, b.top - 3, b.right, b.top - 1)) p.vspeed = -2;
}

void skandipshoe::follow_form() {
    if (auto* w = rt().first<warppimo>()) {
        x = w->x;
        y = w->y + 16;
        w->visible = false;
        visible = !w->fast;
        depth = 11;
    } else if (transitform* f = launch_or_arrival()) {
        x = f->x;
        y = f->y + 16;
        f->visible = false;
        visible = true;
        depth = -5;
    } else if (rt().first<goalpimo>() != nullptr || rt().first<deadpimo>() != nullptr) {
        vanish();
    }
}

transitform* skandipshoe::launch_or_arrival() const {
    if (auto* n = rt().first<warpnoteblock>()) return n;
    return rt().first<jumpspawn>();
}

void skandipshoe::vanish() {
    play(*this, "snd_magic");
    rt().create<statuesmoke>(x, y);
    destroy();
}

void skandipshoe::step_out() {
    pimo* p = first<pimo>();
    if (auto* loose = rt().create<getshoe>(x - 8, y); loose->alive()) {
        loose->sprite_index = sprite_index;
        if (p != nullptr) loose->direct = p->direct;
    }
    if (p != nullptr) {
        p->visible = true;
        p->stompstyle = 1;
    }
    destroy();
}

void skandipshoe::destroyed() {
    global(*this).tibbo = 0;
    if (pimo* p = first<pimo>()) p->holding = 0;
}

// ---- Drawing: the rider sits in the shoe ----

void skandipshoe::draw() {
    if (const pimo* p = first<pimo>()) {
        Engine& e = eng();
        const int rider = pimoslide(e, global(*this).powerup);
        const double rx = round_even(x) - p->direct, ry = y - 19 - offset - yoffset;
        const double sx = round_even(x) - 8 * p->direct, sy = y - offset;
        if (p->isflashing == 1) {
            e.draw_sprite_inverted(rider, 0, rx, ry, p->direct, 1, 0, p->image_alpha);
            e.draw_sprite_inverted(sprite_index, image_index, sx, sy, p->direct, 1, 0, 1);
        } else {
            e.draw_sprite(rider, 0, rx, ry, p->direct, 1, 0, 0xFFFFFF, p->image_alpha);
            e.draw_sprite(sprite_index, image_index, sx, sy, p->direct, 1);
        }
        return;
    }
    if (auto* w = rt().first<warppimo>()) {
        draw_rider(w);
    } else if (const transitform* f = launch_or_arrival()) {
        draw_rider(f);
    }
}

// The rider with a transit form in his place: no hop; in the pipe the shoe rests on frame 0, and the jump
// arrival shows him unflipped.
void skandipshoe::draw_rider(const transitform* form) {
    Engine& e = eng();
    const bool arrival = form->type().derives_from(rt().type<jumpspawn>());
    const double facing = arrival ? 1 : form->direct;
    const double frame = form->type().derives_from(rt().type<warppimo>()) ? 0 : image_index;
    const int rider = pimoslide(e, global(*this).powerup);
    const double rx = arrival ? x - 1 : round_even(x) - facing, ry = y - 19 - yoffset;
    const double sx = round_even(x) - 8 * facing;
    if (form->isflashing == 1) {
        e.draw_sprite_inverted(rider, 0, rx, ry, facing, 1, 0, form->image_alpha);
        e.draw_sprite_inverted(sprite_index, frame, sx, y, facing, 1, 0, 1);
    } else {
        e.draw_sprite(rider, 0, rx, ry, facing, 1, 0, 0xFFFFFF, form->image_alpha);
        e.draw_sprite(sprite_index, frame, sx, y, facing, 1);
    }
}

void register_shoe_types(Registry& r) {
    r.add<getshoe, holdparent>({"getshoe", "spr_skandipshoe"});
    r.add<skandipshoe>({"skandipshoe", "spr_skandipshoe", "", -5});
}

}  // namespace tav
