#include "enemies/frozen.hpp"

#include "core/effects.hpp"
#include "core/routines.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

constexpr Color ice_light = 0xB8E4FF;   // the frozen enemy's tint and the ice's fill

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

double sprite_height(const Instance& i) {
    const Sprite* s = i.rt().sprite(i.sprite_index);
    return s != nullptr ? s->height : 0;
}

// Four chunks of ice flying up and apart from (px, py), with the breaking sounds.
void break_apart(const Instance& self, double px, double py) {
    play(self, "snd_bump");
    play(self, "snd_shatter");
    for (const double dir : {45.0, 60.0, 120.0, 135.0}) {
        auto* s = self.rt().create<shard>(px, py);
        if (!s->alive()) continue;
        s->sprite_index = self.eng().sprite_index("spr_shard_ice");
        s->set_direction(dir);
    }
}

// The enemy in its place inside the ice, tinted cold, a pale fill over it, then the ice's rim and glints.
// Upside down (yscale -1) the whole block turns over its bottom edge.
void draw_ice(const Instance& self, const FrozenLook& look, double yscale) {
    Engine& e = self.eng();
    const double a = self.image_alpha;
    if (const Sprite* v = e.sprite(look.sprite)) {
        e.draw_sprite(look.sprite, look.frame, round_even(self.x) + v->xorigin, self.y + v->yorigin * yscale,
                      look.facing, yscale, 0, ice_light, a);
    }
    const Box b = self.rt().bbox(self);
    if (!b.empty()) e.canvas().draw_rectangle(b.left + 1, b.top + 1, b.right - 1, b.bottom - 1,
                                              ice_light, 0.35 * a);
    e.draw_sprite(self.sprite_index, self.image_index, round_even(self.x), self.y, 1, yscale, 0, 0xFFFFFF, a);
}

}  // namespace

// ---------------------------------------------------------------- enemy_frozen

void enemy_frozen::events(EventTable<enemy_frozen>& e) {
    e.create(&enemy_frozen::create);
    e.end_step(&enemy_frozen::end_step);
    e.draw(&enemy_frozen::draw);
    e.destroy(&enemy_frozen::destroyed);
    e.user(0, &enemy_frozen::shatter);
    e.user(7, &enemy_frozen::pulled_up);
    e.user(15, &enemy_frozen::size_up);
    e.alarm(1, &enemy_frozen::melt);
    e.alarm(2, &enemy_frozen::blink);
    e.collision<solidtop>(&enemy_frozen::land);
}

void enemy_frozen::create() {
    hardness = 2;
    stomp = -1;
    direct = 1;
    isheavy = 0;
    image_speed = 0.15;
    mytop = rt().create<slippery>(x, y)->id;
    auto* body = rt().create<solid>(x, y);
    body->owner = id;   // its own body is left out of its own fall and landing
    mysolid = body->id;
    alarm[1] = 500;
    alarm[2] = 400;
}

void enemy_frozen::size_up() {
    const Box b = rt().bbox(*this);   // still in the victim's sprite
    const bool tall = b.bottom - b.top > 18, wide = b.right - b.left > 18;
    look = {static_cast<int>(sprite_index), victimframe, victimscale};
    const char* ice = tall && wide ? "spr_frozenenemy_big"
                      : tall       ? "spr_frozenenemy_tall"
                      : wide       ? "spr_frozenenemy_wide"
                                   : "spr_frozenenemy";
    sprite_index = eng().sprite_index(ice);
    if (Instance* top = rt().find_any(mytop); top != nullptr && wide) top->image_xscale = 2;
    if (tall && wide) isheavy = 1;
    if (Instance* body = rt().find_any(mysolid)) body->mask_index = static_cast<int>(sprite_index);
}

void enemy_frozen::land(solidtop& ground) { landing_rule(*this, ground, sprite_height(*this)); }

void enemy_frozen::end_step() {
    if (Instance* body = rt().find(mysolid)) {
        body->x = x;
        body->y = round_even(y);
    }
    yandrelenemyparent::end_step();
}

void enemy_frozen::draw() { draw_ice(*this, look, 1); }

void enemy_frozen::blink() {
    image_alpha = image_alpha == 1 ? 0.4 : 1;
    alarm[2] = 2;
}

void enemy_frozen::melt() {
    if (outside_view(*this)) {
        destroy();
        return;
    }
    user(0);
}

void enemy_frozen::shatter() {
    break_apart(*this, x, y);
    destroy();
}

void enemy_frozen::pulled_up() {
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    auto* carried = rt().create<frozenenemy_pickup>(p->x, p->y + 11);
    if (carried->alive()) {
        carried->sprite_index = static_cast<int>(sprite_index);
        carried->look = look;
    }
    p->holding = 1;
    destroy();
}

void enemy_frozen::destroyed() {
    if (Instance* body = rt().find_any(mysolid)) rt().destroy(*body);
    mysolid = noone;
    yandrelenemyparent::destroyed();
}

// ---------------------------------------------------------------- frozenenemy_pickup

void frozenenemy_pickup::events(EventTable<frozenenemy_pickup>& e) {
    e.create(&frozenenemy_pickup::create);
    e.step(&frozenenemy_pickup::step);
    e.draw(&frozenenemy_pickup::draw);
    e.user(0, &frozenenemy_pickup::shatter);
    e.collision<solidtop>(&frozenenemy_pickup::land);
}

void frozenenemy_pickup::create() {
    carryparent::create();
    image_speed = 0.15;
    image_yscale = -1;
}

void frozenenemy_pickup::step() {
    carryparent::step();
    if (!alive() || held == 0) return;
    const double before = hspeed;
    physics_wall_turn(*this);
    physics_fall_and_land(*this);
    if (!alive()) return;
    if ((before != 0 && hspeed == -before) || gravity == 0) user(0);
}

void frozenenemy_pickup::land(solidtop& ground) {
    if (held == 0 || vspeed <= 0 || !(y < ground.y + 4)) return;
    y = ground.y;
    vspeed = 0;
    gravity = 0;
}

void frozenenemy_pickup::draw() { draw_ice(*this, look, -1); }

void frozenenemy_pickup::shatter() {
    break_apart(*this, x, y - 16);
    destroy();
}

void register_frozen_types(Registry& r) {
    r.add<enemy_frozen, yandrelenemyparent>({"enemy_frozen", "spr_frozenenemy"});
    r.add<frozenenemy_pickup, carryparent>({"frozenenemy_pickup", "spr_frozenenemy"});
}

}  // namespace tav
