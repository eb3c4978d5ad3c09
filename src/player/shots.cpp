#include "player/shots.hpp"

#include <cmath>


#include "core/effects.hpp"
#include "core/routines.hpp"
#include "enemies/enemy_protocol.hpp"
#include "enemies/frozen.hpp"
#include "objects/pickups.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// A shot's end: a bump, a puff of smoke (in the shot's own look when it has one), and the shot is gone.
void puff_out(Instance& shot, double px, double py, const char* sprite = nullptr) {
    play(shot, "snd_bump");
    if (auto* s = shot.rt().create<smoke>(px, py); s->alive() && sprite != nullptr) {
        s->sprite_index = shot.eng().sprite_index(sprite);
    }
    shot.destroy();
}

// The fire ball's rule, shared by the bouncing ball and the throwing star: an enemy of hardness 0 dies for
// a flat 100 points with the kick sound, and the shot puffs out on every enemy shots cannot pass.
void flat_strike(Instance& shot, enemyparent& e) {
    const int hardness = e.hardness;   // read before the enemy's end
    if (hardness == 0) {
        play(shot, "snd_kick");
        if (score* s = shot.rt().create<score>(e.x, e.y)) s->user(0);
        e.user(0);
    }
    if (hardness < 100 && shot.alive()) shot.user(0);
}

double sprite_height(const Instance& i) {
    const Sprite* s = i.rt().sprite(i.sprite_index);
    return s != nullptr ? s->height : 0;
}

}  // namespace

// ---------------------------------------------------------------- fire ball and ice ball

void bouncingshot::create() { play(*this, "snd_fireball"); }

void bouncingshot::step() {
    const double before = hspeed;
    physicsparent::step();
    if (!alive()) return;
    if (before != 0 && hspeed == -before) {   // the wall turn saw a wall two frames ahead
        user(0);
        return;
    }
    if (outside_view(*this)) {
        destroy();
        return;
    }
    if (gravity == 0) {
        vspeed = -3;
        y = y - 1;
    }
}

void bouncingshot::land(solidtop& ground) {
    if (vspeed > 0 && ground.y - y > 7) {
        y = ground.y - 12;
        vspeed = 0;
        gravity = 0;
    }
}

void bouncingshot::puff() { puff_out(*this, x - 8, y); }

void fireball::events(EventTable<fireball>& e) {
    wire(e);
    e.step(&fireball::step);
    e.collision<enemyparent>(&fireball::strike);
}

void fireball::step() {
    // The ice is a wall as well as ice ground, and the wall turn looks two frames ahead: ice that the turn
    // would see is melted first, else the ball would puff on the ice before it came near enough to melt it.
    if (melt_ice(2 * std::abs(hspeed))) return;
    bouncingshot::step();
    if (alive()) melt_ice(0);
}

bool fireball::melt_ice(double ahead) {
    const Box b = rt().bbox(*this);
    const double left = b.left - 6 - (hspeed < 0 ? ahead : 0);
    const double right = b.right + 6 + (hspeed > 0 ? ahead : 0);
    Instance* ice = rt().collision_rectangle(left, b.top - 4, right, b.bottom + 4, rt().type<icecoin>(), false, this);
    if (ice == nullptr) return false;
    ice->user(0);
    destroy();
    return true;
}

void fireball::strike(enemyparent& e) { flat_strike(*this, e); }

void iceball::events(EventTable<iceball>& e) {
    wire(e);
    e.collision<enemyparent>(&iceball::strike);
}

void iceball::strike(enemyparent& e) {
    const int hardness = e.hardness;
    if (hardness < 2) freeze(e);
    if (hardness < 100) user(0);
}

void iceball::freeze(enemyparent& e) {
    const Sprite* look = rt().sprite(e.sprite_index);
    const double left = e.x - (look != nullptr ? look->xorigin : 0);
    const double top = e.y - (look != nullptr ? look->yorigin : 0);
    auto* block = rt().create<enemy_frozen>(left, top);
    if (block->alive()) {
        block->sprite_index = static_cast<int>(e.sprite_index);
        block->victimframe = e.image_index;
        block->victimscale = e.direct;
        block->user(15);
    }
    play(*this, "snd_magic");
    rt().destroy(e);
}

// ---------------------------------------------------------------- hammer

void hammer::events(EventTable<hammer>& e) {
    e.create(&hammer::create);
    e.step(&hammer::step);
    e.user(0, &hammer::puff);
    e.collision<enemyparent>(&hammer::strike);
}

void hammer::create() {
    play(*this, "snd_fireball");
    vspeed = -8;
    gravity = 0.4;
    hitpoint = 0;
    image_speed = 0.5;
}

void hammer::step() {
    if (outside_view(*this)) {
        destroy();
        return;
    }
    image_xscale = hspeed < 0 ? -1 : 1;
}

void hammer::puff() { puff_out(*this, x - 8, y); }

void hammer::strike(enemyparent& e) {
    if (e.hardness == 0) {
        musicalscale(*this, e, true);
        e.user(0);
    } else if (e.hardness < 100) {
        user(0);
    }
}

// ---------------------------------------------------------------- small bomb

void minibomb::events(EventTable<minibomb>& e) {
    e.create(&minibomb::create);
    e.step(&minibomb::step);
    e.alarm(0, &minibomb::blow_up);
    e.collision<solidtop>(&minibomb::land);
}

void minibomb::create() {
    play(*this, "snd_fireball");
    vspeed = -2;
    gravity = 0.1;
    image_speed = 0.25;
    alarm[0] = 150;
}

void minibomb::step() {
    physicsparent::step();
    if (!alive()) return;
    if (gravity == 0) hspeed = 0;
    else gravity = 0.1;
    if (outside_view(*this)) destroy();
}

void minibomb::land(solidtop& ground) { landing_rule(*this, ground, sprite_height(*this)); }

void minibomb::blow_up() {
    rt().create<explosion>(x + 4, y + 3);
    destroy();
}

// ---------------------------------------------------------------- bouncing ball

void superball::events(EventTable<superball>& e) {
    e.create(&superball::create);
    e.step(&superball::step);
    e.alarm(0, &superball::vanish);
    e.user(0, &superball::puff);
    e.collision<enemyparent>(&superball::strike);
}

void superball::create() {
    play(*this, "snd_fireball");
    vspeed = 2;
    image_speed = 0.25;
    alarm[0] = 200;
}

void superball::step() {
    const Box b = rt().bbox(*this);
    if (hspeed > 0 && terrain_in<solid>(*this, b.right + hspeed, b.top, b.right + hspeed, b.bottom)) {
        hspeed = -hspeed;
    } else if (hspeed < 0 && terrain_in<solid>(*this, b.left + hspeed, b.top, b.left + hspeed, b.bottom)) {
        hspeed = -hspeed;
    }
    if (vspeed > 0 && terrain_in<solidtop>(*this, b.left, b.bottom + vspeed, b.right, b.bottom + vspeed)) {
        vspeed = -vspeed;
    } else if (vspeed < 0 && terrain_in<solid>(*this, b.left, b.top + vspeed, b.right, b.top + vspeed)) {
        vspeed = -vspeed;
    }
    if (vspeed > 0 && terrain_at<slopeparent>(*this, x + hspeed, y + vspeed)) {
        hspeed = -hspeed;
        vspeed = -vspeed;
    }
    if (outside_view(*this)) destroy();
}

void superball::puff() { puff_out(*this, x - 8, y); }

void superball::vanish() {
    rt().create<smoke>(x + 2, y - 6);
    destroy();
}

void superball::strike(enemyparent& e) { flat_strike(*this, e); }

// ---------------------------------------------------------------- throwing star

void shuriken::events(EventTable<shuriken>& e) {
    e.create(&shuriken::create);
    e.step(&shuriken::step);
    e.user(0, &shuriken::puff);
    e.collision<enemyparent>(&shuriken::strike);
}

void shuriken::create() {
    play(*this, "snd_fireball");
    image_speed = 0;
}

void shuriken::step() {
    image_angle = image_angle + (hspeed > 0 ? -60 : 60);   // clockwise on the screen when flying right
    const bool rising_ahead = hspeed > 0 ? terrain_at<slope_r>(*this, x, y) || terrain_at<slope_sr>(*this, x, y)
                                         : terrain_at<slope_l>(*this, x, y) || terrain_at<slope_sl>(*this, x, y);
    if (terrain_at<solid>(*this, x, y) || (hspeed != 0 && rising_ahead)) {
        user(0);
        return;
    }
    if (outside_view(*this)) destroy();
}

void shuriken::puff() { puff_out(*this, x - 4, y - 4, "spr_skidsmoke"); }

void shuriken::strike(enemyparent& e) { flat_strike(*this, e); }

// ---------------------------------------------------------------- boomerang

void boomerang_b::events(EventTable<boomerang_b>& e) {
    e.create(&boomerang_b::create);
    e.step(&boomerang_b::step);
    e.alarm(0, &boomerang_b::level_out);
    e.alarm(1, &boomerang_b::sink);
    e.alarm(2, &boomerang_b::turn_back);
    e.alarm(3, &boomerang_b::home);
    e.collision<pimo>(&boomerang_b::caught);
    e.collision<enemyparent>(&boomerang_b::strike);
}

void boomerang_b::create() {
    play(*this, "snd_fireball");
    vspeed = -1;
    image_speed = 0.3;
    hitpoint = 0;
    catchable = 0;
    alarm[0] = 32;
}

void boomerang_b::level_out() {
    vspeed = 0;
    alarm[1] = 40;
}

void boomerang_b::sink() {
    vspeed = 1;
    alarm[2] = 16;
}

void boomerang_b::turn_back() {
    hspeed = -hspeed;
    alarm[3] = 16;
}

void boomerang_b::home() {
    vspeed = 0;
    catchable = 1;
}

void boomerang_b::step() {
    if (outside_view(*this)) destroy();
}

void boomerang_b::caught(pimo&) {
    if (catchable != 1) return;
    rt().create<smoke>(x, y);
    destroy();
}

void boomerang_b::strike(enemyparent& e) {
    if (e.hardness != 0) return;   // it flies through everything it cannot kill
    musicalscale(*this, e, true);
    e.user(0);
}

void register_shot_types(Registry& r) {
    r.add<fireball, physicsparent>({"fireball", "spr_fireball"});
    r.add<iceball, physicsparent>({"iceball", "spr_iceball"});
    r.add<hammer>({"hammer", "spr_hammer"});
    r.add<minibomb, physicsparent>({"minibomb", "spr_minibomb"});
    r.add<superball>({"superball", "spr_superball"});
    r.add<shuriken>({"shuriken", "spr_shuriken"});
    r.add<boomerang_b>({"boomerang_b", "spr_boomerang_b"});
}

}  // namespace tav
