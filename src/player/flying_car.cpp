#include "player/flying_car.hpp"

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "platform/engine.hpp"
#include "platform/keys.hpp"
#include "player/pimo.hpp"
#include "player/pimo_sprites.hpp"

namespace tav {

namespace {

constexpr double ride_frames = 600;

}  // namespace

void ccar::events(EventTable<ccar>& e) {
    e.create(&ccar::create);
    e.step(&ccar::step);
    e.end_step(&ccar::end_step);
    e.draw(&ccar::draw);
    e.room_end(&ccar::room_end);
    e.destroy(&ccar::destroyed);
    e.collision<pimo>(&ccar::mount);
    e.alarm(0, &ccar::ride_over);
    e.alarm(1, &ccar::lift_over);
}

void ccar::create() {
    image_speed = 0;
    set_speed(0);
    gravity = 0;
}

void ccar::mount(pimo& p) {
    GameState& g = global(*this);
    if (g.clown != 0 || !(p.y < y)) return;
    p.x = x + 8;
    p.y = y - 20;
    p.disablecontrols = 1;
    p.visible = false;
    g.clown = 1;
    ridden = 1;
    alarm[0] = ride_frames;
}

void ccar::step() {
    // The base lets a car that waits fall to the ground and bumps a rising one off ceilings.
    physicsparent::step();
    if (!alive() || ridden != 1) return;
    keep_to_ground();
    shift = keywire_down(*this, "jump") ? 1 : 0;
    if (keywire_pressed(*this, "jump")) {
        vspeed = -3;
        image_speed = 0.5;
        alarm[1] = 120;
    }
    steer();
    if (shift == 1 && wants_out()) {
        if (pimo* p = first<pimo>()) p->stompstyle = 1;
        alarm[0] = 1;
    }
}

void ccar::keep_to_ground() {
    if (terrain_in<solidtop>(*this, x, y + 19, x + 30, y + 20)) {
        gravity = 0;
        vspeed = 0;
        image_speed = 0;
        image_index = 0;
        if (const Instance* g = rt().collision_point(x, y, rt().type<solidtop>(), true, this)) y = g->y;
    } else {
        gravity = 0.1;
        image_speed = 0.3;
    }
}

void ccar::steer() {
    // At rest on the ground it does not move sideways.
    if (eq(vspeed, 0)) {
        hspeed = 0;
        return;
    }
    const GameState& g = global(*this);
    hspeed = g.vjsright == 1 ? 2 : g.vjsleft == 1 ? -2 : 0;
}

// Getting out is "up": the up arrow (and the pad's d-pad up), the up action or the stick pointing up.
bool ccar::wants_out() const {
    return eng().input.down(vk_up) || keywire_down(*this, "up") || global(*this).joystick == 6;
}

void ccar::end_step() {
    if (ridden != 1) return;
    pimo* p = first<pimo>();
    // The rider died or turned into another form: the ride cannot go on without him.
    if (p == nullptr) {
        ride_over();
        return;
    }
    p->x = x + 8;
    p->y = y - 20;
}

void ccar::ride_over() {
    eng().play(eng().sound_index("snd_magic"));
    rt().create<statuesmoke>(x, y);
    destroy();
}

// However the car goes, its ride goes with it: a car lost below the room must not keep `clown` at 1.
void ccar::destroyed() {
    if (ridden != 1) return;
    ridden = 0;
    global(*this).clown = 0;
    if (pimo* p = first<pimo>()) {
        p->disablecontrols = 0;
        p->visible = true;
    }
}

// A ride cut short by a room change still ends: no later car could be mounted while `clown` stayed 1.
void ccar::room_end() {
    if (ridden == 1) global(*this).clown = 0;
}

void ccar::draw() {
    Engine& e = eng();
    e.draw_sprite(sprite_index, image_index, x, y);
    if (ridden != 1) return;
    e.draw_sprite(pimowarp(e, global(*this).powerup), 0, x + 16, y - 20);
    e.draw_sprite(sprite_index, image_index, x, y);
}

void register_flying_car_type(Registry& r) { r.add<ccar, physicsparent>({"ccar", "spr_ccar"}); }

}  // namespace tav
