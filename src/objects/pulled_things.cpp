#include "objects/pulled_things.hpp"

#include <cmath>

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/physics.hpp"
#include "core/routines.hpp"
#include "enemies/enemy_protocol.hpp"
#include "enemies/shell.hpp"
#include "objects/blocks.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// A thrown thing's step: it turns at walls and falls and lands as the movers do. True when a wall turned
// it or it came to rest on the ground.
bool wall_or_landing(Instance& self) {
    const double before = self.hspeed;
    physics_wall_turn(self);
    physics_fall_and_land(self);
    return self.alive() && (self.hspeed != before || self.gravity == 0);
}

bool falling(const Instance& self) { return self.vspeed > 0; }

// An upside-down thing's y is its bottom: it lands with its y on the ground's top.
void land_upside_down(Instance& self, const solidtop& ground) {
    if (falling(self) && self.y < ground.y + 4) {
        self.y = ground.y;
        self.vspeed = 0;
        self.gravity = 0;
    }
}

// A 16-pixel thing lands with its top 16 above the ground's.
void land_16(Instance& self, const solidtop& ground) {
    if (falling(self) && self.y < ground.y - 11) {
        self.y = ground.y - 16;
        self.vspeed = 0;
        self.gravity = 0;
    }
}

bool soft_enemy(const enemyparent& e) { return lt(e.hardness, 99); }

}  // namespace

// ---------------------------------------------------------------- grassbomb

void grassbomb::events(EventTable<grassbomb>& e) {
    e.create(&grassbomb::create);
    e.alarm(0, &grassbomb::fuse_lit);
    e.alarm(1, &grassbomb::blow_up);
    e.step(&grassbomb::step);
    e.collision<enemyparent>(&grassbomb::strike);
    e.collision<solidtop>(&grassbomb::land);
}

void grassbomb::create() {
    carryparent::create();
    image_speed = 0;
    alarm[0] = 100;
}

void grassbomb::fuse_lit() {
    image_speed = 0.3;
    alarm[1] = 100;
}

void grassbomb::blow_up() {
    rt().create<explosion>(x - 8, y);
    destroy();
}

void grassbomb::explode() {
    rt().create<explosion>(x, y);
    destroy();
}

void grassbomb::step() {
    carryparent::step();
    if (!alive() || held != 1) return;
    if (wall_or_landing(*this)) explode();
}

void grassbomb::strike(enemyparent& e) {
    if (held == 1 && soft_enemy(e)) explode();
}

void grassbomb::land(solidtop& ground) { land_16(*this, ground); }

// ---------------------------------------------------------------- fosk2shellup

void fosk2shellup::events(EventTable<fosk2shellup>& e) {
    e.create(&fosk2shellup::create);
    e.user(2, &fosk2shellup::thrown);
}

void fosk2shellup::create() {
    carryparent::create();
    image_yscale = -1;
}

void fosk2shellup::thrown() {
    const pimo* p = first<pimo>();
    auto* s = rt().create<shell>(x, y - 16);
    if (s->alive()) {
        s->hspeed = 3 * (p != nullptr ? p->direct : 1);
        s->sprite_index = eng().sprite_index("spr_fosk2shell");
        s->image_speed = 0.15;
        s->user(15);
    }
    destroy();
}

// ---------------------------------------------------------------- zunt, zuntkiller

void zunt::events(EventTable<zunt>& e) {
    e.create(&zunt::create);
    e.step(&zunt::step);
    e.user(15, &zunt::burst);
    e.collision<enemyparent>(&zunt::strike);
    e.collision<solidtop>(&zunt::land);
}

void zunt::create() {
    carryparent::create();
    image_speed = 0.15;
    image_yscale = -1;
}

void zunt::step() {
    carryparent::step();
    if (!alive() || held != 1) return;
    if (wall_or_landing(*this)) user(15);
}

void zunt::strike(enemyparent& e) {
    if (held == 1 && soft_enemy(e)) user(15);
}

void zunt::land(solidtop& ground) { land_upside_down(*this, ground); }

void zunt::burst() {
    if (!alive()) return;
    play(*this, "snd_krunsel");
    const View& v = rt().view();
    rt().create<zuntkiller>(v.x, v.y);
    auto* squish = rt().create<smoke>(x, y - 16);
    squish->sprite_index = eng().sprite_index("spr_zuntsquish");
    destroy();
}

void zuntkiller::events(EventTable<zuntkiller>& e) {
    e.create(&zuntkiller::create);
    e.collision<enemyparent>(&zuntkiller::strike);
    e.animation_end(&zuntkiller::done);
}

void zuntkiller::create() {
    image_speed = 0.5;
    hitpoint = 0;
    image_alpha = 0.4;   // a flash over the view that the play still shows through
    // Its picture is one cell, stretched over the whole view.
    if (const Sprite* s = rt().sprite(sprite_index); s != nullptr && s->width > 0 && s->height > 0) {
        image_xscale = static_cast<double>(rt().view().w) / s->width;
        image_yscale = static_cast<double>(rt().view().h) / s->height;
    }
}

// A burst lasts several frames and a knocked-out enemy may still be there (a body, a boss): each enemy is
// struck once.
void zuntkiller::strike(enemyparent& e) {
    if (!soft_enemy(e) || !struck.first_strike(e.id)) return;
    musicalscale(*this, e, true);
    e.user(0);
}

// ---------------------------------------------------------------- mblockup

void mblockup::events(EventTable<mblockup>& e) {
    e.create(&mblockup::create);
    e.step(&mblockup::step);
    e.user(2, &mblockup::thrown);
    e.collision<solidtop>(&mblockup::land);
}

void mblockup::create() {
    carryparent::create();
    image_yscale = -1;
}

void mblockup::thrown() {
    const Box b = rt().bbox(*this);
    const TypeInfo& wall = rt().type<solid>();
    if (rt().collision_point(b.left + 8, b.top, wall, false) == nullptr) {
        if (Instance* s = rt().place(*this, x, y, wall)) {
            const Box sb = rt().bbox(*s);
            x = s->x > x ? sb.left - 16 : sb.right + 1;
        }
    }
    carryparent::thrown();
}

void mblockup::step() {
    carryparent::step();
    if (!alive() || held != 1) return;
    const double before = hspeed;
    physics_wall_turn(*this);
    physics_fall_and_land(*this);
    if (!alive()) return;
    if (hspeed != before) hspeed = 0;
    const pimo* p = first<pimo>();
    if (gravity == 0 && (p == nullptr || !rt().overlaps(*this, x, y, *p))) {
        if (const TypeInfo* block = rt().registry().find("mblock")) {
            rt().create(*block, round_even(x), round_even(y - 16));
        }
        destroy();
    }
}

void mblockup::land(solidtop& ground) { land_upside_down(*this, ground); }

// ---------------------------------------------------------------- veggiecoin, multiveggiecoin

void veggiecoin::events(EventTable<veggiecoin>& e) {
    e.create(&veggiecoin::create);
    e.step(&veggiecoin::step);
}

void veggiecoin::create() {
    global(*this).coins += 1;
    image_speed = 0.15;
    vspeed = -4;
    gravity = 0.125;
    play(*this, "snd_coin");
}

void veggiecoin::step() {
    if (y <= ystart) return;
    if (auto* s = rt().create<score>(x, ystart)) s->user(0);
    rt().create<sparkletrail>(x + 8, ystart - 8);
    destroy();
}

void multiveggiecoin::events(EventTable<multiveggiecoin>& e) {
    e.create(&multiveggiecoin::create);
    e.step(&multiveggiecoin::step);
    e.alarm(0, &multiveggiecoin::fade);
    e.alarm(1, &multiveggiecoin::unfade);
    e.collision<solidtop>(&multiveggiecoin::land);
    e.collision<pimo>(&multiveggiecoin::touch_player);
}

void multiveggiecoin::create() {
    image_speed = 0.15;
    vspeed = -4;
    count = 10;
    alarm[0] = 100;
}

void multiveggiecoin::step() {
    physics_wall_turn(*this);
    physics_fall_and_land(*this);
    if (!alive()) return;
    if (gravity == 0) {
        hspeed = 0;
    } else {
        gravity = 0.125;
    }
}

void multiveggiecoin::land(solidtop& ground) { land_16(*this, ground); }

void multiveggiecoin::touch_player(pimo&) {
    if (vspeed < 0) return;
    play(*this, "snd_coin");
    global(*this).coins += 1;
    if (auto* s = rt().create<score>(x, y)) s->user(0);
    rt().create<sparkletrail>(x + 8, y - 8);
    destroy();
}

void multiveggiecoin::fade() {
    if (count == 0) {
        rt().create<smoke>(x, y);
        destroy();
        return;
    }
    count -= 1;
    image_alpha = 0.6;
    alarm[1] = 5;
}

void multiveggiecoin::unfade() {
    image_alpha = 1;
    alarm[0] = 5;
}

void register_pulled_thing_types(Registry& r) {
    r.add<vegetable_small, carryparent>({"vegetable_small", "spr_vegetable_small"});
    r.add<vegetable_large, carryparent>({"vegetable_large", "spr_vegetable_large"});
    r.add<grassbomb, carryparent>({"grassbomb", "spr_grassbomb"});
    r.add<fosk2shellup, carryparent>({"fosk2shellup", "spr_fosk2shell"});
    r.add<zunt, carryparent>({"zunt", "spr_zunt"});
    r.add<zuntkiller>({"zuntkiller", "spr_zuntkiller", "", -10});
    r.add<mblockup, carryparent>({"mblockup", "spr_mblock"});
    r.add<veggiecoin>({"veggiecoin", "spr_coin"});
    r.add<multiveggiecoin>({"multiveggiecoin", "spr_coin"});
}

}  // namespace tav
