#include "objects/bricks.hpp"

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/routines.hpp"
#include "enemies/enemy_protocol.hpp"
#include "objects/blocks.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

void play_if_seen(const Instance& self, const char* sound) {
    if (!outside_view(self)) play(self, sound);
}

}  // namespace

// From the top right at 45 and 60 degrees, from the top left at 120 and 135.
void break_into_shards(const Instance& block, const char* sprite) {
    const int s = block.rt().sprite_index(sprite);
    for (const auto& [dx, dir] : {std::pair{8.0, 45.0}, {8.0, 60.0}, {0.0, 120.0}, {0.0, 135.0}}) {
        shard* piece = block.rt().create<shard>(block.x + dx, block.y);
        piece->sprite_index = s;
        piece->set_direction(dir);
    }
}

// ---- brick ----

void brick::events(EventTable<brick>& e) {
    e.create(&brick::create);
    e.step(&brick::step);
    e.alarm(0, &brick::crumble);
    e.alarm(2, &brick::rise_over);
}

void brick::create() {
    blockparent::create();
    image_speed = 0.15;
}

void brick::step() {
    const Box b = rt().bbox(*this);
    const TypeInfo& player = rt().type<pimo>();
    if (ready == 0 && rt().collision_rectangle(b.left, b.bottom, b.right, b.bottom + 1, player, false) != nullptr) {
        ready = 1;
        vspeed = -2;
        if (global(*this).powerup == 0) {
            alarm[2] = 4;
        } else {
            alarm[0] = 4;
        }
    }
    const GameState& g = global(*this);
    if (g.powerup == 0 || g.tibbo != 0) return;
    auto* p = static_cast<pimo*>(rt().collision_rectangle(b.left, b.top - 4, b.right, b.top, player, false));
    if (p != nullptr && p->stompstyle == 1 && p->vspeed > 0) {
        p->user(1);
        alarm[0] = 1;
    }
}

void brick::rise_over() {
    vspeed = 2;
    alarm[1] = 4;
}

void brick::crumble() {
    play(*this, "snd_break");
    break_into_shards(*this, "spr_shard_th");
    destroy();
}

// ---- the throwable bricks ----

void bluebrick::events(EventTable<bluebrick>& e) {
    e.create(&bluebrick::create);
    e.step(&bluebrick::step);
}

void bluebrick::create() { image_speed = 0.15; }

void bluebrick::step() {
    const pimo* p = first<pimo>();
    if (p == nullptr || !keywire_pressed(*this, "special")) return;
    if (rt().collision_rectangle(x - 2, y - 2, x + 18, y + 14, rt().type<pimo>(), false) == nullptr) return;
    if (!canhold<pimo>(*this)) return;
    auto* t = rt().create<thrownbrick>(p->x, p->y + 16);
    t->sprite_index = rt().sprite_index(throwsprite());
    t->user(15);
    destroy();
}

// ---- thrownbrick ----

void thrownbrick::events(EventTable<thrownbrick>& e) {
    e.create(&thrownbrick::create);
    e.step(&thrownbrick::step);
    e.alarm(0, &thrownbrick::timed_out);
    e.alarm(1, &thrownbrick::dim);
    e.alarm(2, &thrownbrick::bright);
    e.user(0, &thrownbrick::shatter);
    e.user(2, &thrownbrick::thrown);
    e.user(15, &thrownbrick::taken);
    e.collision<enemyparent>(&thrownbrick::strike);
    e.collision<pimo>(&thrownbrick::touch_player);
}

void thrownbrick::create() {
    image_speed = 0.5;
    held = 0;
    direct = 1;
    hitpoint = 0;
    harmpimo = 0;
    alarm[0] = 500;
    alarm[1] = 400;
}

bool thrownbrick::is(const char* sprite) const { return sprite_index == rt().sprite_index(sprite); }

void thrownbrick::dim() {
    image_alpha = 0.4;
    alarm[2] = 2;
}

void thrownbrick::bright() {
    image_alpha = 1;
    alarm[1] = 2;
}

void thrownbrick::timed_out() {
    rt().create<smoke>(x, y);
    play_if_seen(*this, "snd_bump");
    destroy();
}

void thrownbrick::taken() {
    if (pimo* p = first<pimo>()) p->holding = 2;
    held = 1;
    gravity = 0;
    set_speed(0);
}

void thrownbrick::thrown() {
    const pimo* p = first<pimo>();
    hspeed = 3 * (p != nullptr ? p->direct : direct);
    push_while(*this, 0, -1, [this] {
        const Box b = rt().bbox(*this);
        return terrain_in<slopeparent>(*this, b.left, b.bottom, b.right, b.bottom);
    });
}

void thrownbrick::step() {
    if (held != 0) return;
    prevhspeed = hspeed;
    user(3);
    user(4);
    if (!alive()) return;
    if (hspeed != prevhspeed) bounced_off_wall();
    if (!alive()) return;
    if (harmpimo == 0 && !rt().place_meeting(*this, x, y, rt().type<pimo>())) harmpimo = 1;
}

void thrownbrick::bounced_off_wall() {
    play_if_seen(*this, "snd_bump");
    rt().create<blockbumper>(x + prevhspeed, y);
    smoke* bump = rt().create<smoke>(x + prevhspeed + 8 + 8 * sign(prevhspeed), y + 8);
    bump->sprite_index = rt().sprite_index("spr_shellbump");
    if (!is("spr_greenbrick_th")) user(0);
}

void thrownbrick::strike(enemyparent& e) {
    if (!alive() || !lt(e.hardness, 99)) return;
    musicalscale(*this, e, true);
    e.user(0);
    if (held == 1) {
        if (pimo* p = first<pimo>()) p->holding = 0;
        user(0);
    } else if (is("spr_redbrick_th")) {
        user(0);
    }
}

void thrownbrick::touch_player(pimo& p) {
    if (!alive() || harmpimo != 1) return;
    p.user(0);
    if (is("spr_redbrick_th")) user(0);
}

void thrownbrick::shatter() {
    play_if_seen(*this, "snd_break");
    if (is("spr_bombbrick_th")) rt().create<explosion>(x, y);
    break_into_shards(*this, "spr_shard_th");
    destroy();
}

void register_brick_types(Registry& r) {
    r.add<brick, blockparent>({"brick", "spr_brick"});
    r.add<bluebrick, solid>({"bluebrick", "spr_bluebrick"});
    r.add<redbrick, bluebrick>({"redbrick", "spr_redbrick"});
    r.add<greenbrick, bluebrick>({"greenbrick", "spr_greenbrick"});
    r.add<bombbrick, bluebrick>({"bombbrick", "spr_bombbrick"});
    r.add<thrownbrick, holdparent>({"thrownbrick", "spr_bluebrick_th"});
}

}  // namespace tav
