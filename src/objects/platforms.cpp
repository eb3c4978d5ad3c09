/*
 * Runs the pieces the player stands on, rides or is thrown by. Most keep a small state in a flag,
 * a speed or a counter and move through it by alarms, with the end step capping falls and carrying
 * the rider once movement is done. Landing on platform_falling and platformtimed is noticed in
 * that end step, which calls the touch handler itself. Raft pieces are separate instances linked
 * by id: the rightmost one decides, and user events pass its decision to the left.
 */
#include "objects/platforms.hpp"

#include <algorithm>
#include <cmath>

#include "core/physics.hpp"
#include "core/routines.hpp"
#include "objects/ride_on.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// The player with his feet on self's top row or just over it: standing on it. Whoever lands on a
// platform is set on its top in his own frame and no longer overlaps it, so this is what "touching the
// player from above" comes to.
pimo* player_on_top(const Instance& self) {
    const Box b = self.rt().bbox(self);
    Instance* p = self.rt().collision_rectangle(b.left, b.top - 1, b.right, b.top, self.rt().type<pimo>(), false);
    return static_cast<pimo*>(p);
}

// The player's y is more than 27 pixels above self's: he is on its top, not against its side.
bool from_above(const Instance& self, const pimo& p) { return p.y < self.y - 27; }

// Limits downward speed alone; a negative vspeed, which is upward, passes unchanged.
void hold_fall(Instance& self, double most) {
    if (self.vspeed > most) self.vspeed = most;
}

}  // namespace

// ---------------------------------------------------------------- platform_falling

void platform_falling::events(EventTable<platform_falling>& e) {
    e.collision<pimo>(&platform_falling::touch_player);
    e.alarm(0, &platform_falling::drop);
    e.alarm(1, &platform_falling::come_back);
    e.end_step(&platform_falling::end_step);
}

void platform_falling::touch_player(pimo& p) {
    // ready is 0 at rest, 1 from the landing until the platform has left the room, and 2 until it
    // is back. A landing counts only in the first state, so standing on does not restart the 15
    // frames.
    if (ready == 0 && from_above(*this, p)) {
        ready = 1;
        alarm[0] = 15;
    }
}

void platform_falling::end_step() {
    hold_fall(*this, 1.5);
    // Setting ready to 2 makes this run once per fall; otherwise alarm 1 would be set to 10 again
    // on each frame below the room and never run out.
    if (ready == 1 && rt().bbox(*this).top > rt().room_height()) {
        ready = 2;
        gravity = 0;
        alarm[1] = 10;
    }
    // Comes after the cap on the speed, so the rider is handled with the speed already limited.
    ride_on(*this, ride::falling_platform);
    if (pimo* p = player_on_top(*this)) touch_player(*p);
}

// Returns the platform to its start only while that place is out of view, so it does not appear
// before the player's eyes. It has to be moved there first because outside_view looks at the
// instance itself. If the place is in view, it is put 64 pixels below the room and tries again on
// the next alarm.
void platform_falling::come_back() {
    x = xstart;
    y = ystart;
    if (outside_view(*this)) {
        ready = 0;
        vspeed = 0;
        return;
    }
    y = rt().room_height() + 64;
    alarm[1] = 1;
}

// ---------------------------------------------------------------- donut

void donut::events(EventTable<donut>& e) {
    e.create(&donut::create);
    e.alarm(0, &donut::fall);
    e.alarm(1, &donut::jiggle);
    e.end_step(&donut::end_step);
    e.draw(&donut::draw);
    e.outside_room(&donut::gone);
}

// Starts the jiggle alarm, which sets itself every 2 frames for as long as the donut exists,
// shaking or not.
void donut::create() {
    offset = 0;
    shake = 0;
    alarm[1] = 2;
}

void donut::jiggle() {
    // While shaking, the offset goes 1, -1, 1 and so on; at rest it returns to 0.
    offset = shake == 1 ? (offset == 1 ? -1 : 1) : 0;
    alarm[1] = 2;
}

void donut::end_step() {
    // Once it falls, the code below must not run: it would set alarm 0 and the shaking again.
    if (vspeed != 0) {
        ride_on(*this, ride::donut);
        shake = 0;
        return;
    }
    const Box b = rt().bbox(*this);
    if (rt().collision_rectangle(b.left, b.top - 1, b.right, b.top, rt().type<pimo>(), false) != nullptr) {
        // Armed when the shaking starts (this frame the first of the 30), so a donut stood on from its
        // first frame falls like any other.
        if (shake == 0 && alarm[0] <= 0) alarm[0] = 29;
        shake = 1;
    } else if (sprite_index == eng().sprite_index("spr_donut") || shake == 0) {
        shake = 0;
        alarm[0] = 30;
    }
}

// The offset moves the picture alone; x, and with it the collision box, stays still while the
// donut shakes.
void donut::draw() { eng().draw_sprite(sprite_index, 0, x + offset, y); }

// ---------------------------------------------------------------- platformspin

void platformspin::events(EventTable<platformspin>& e) {
    e.create(&platformspin::create);
    e.alarm(0, &platformspin::start_spinning);
    e.collision<pimo>(&platformspin::touch_player);
    e.animation_end(&platformspin::turned);
}

// The spinner is not registered as ground itself, so it makes a separate solidtop to stand on and
// keeps its id in order to remove it when the spin starts.
void platformspin::make_ground() {
    auto* g = rt().create<solidtop>(x, y);
    g->mask_index = eng().sprite_index("spr_spinmask");
    g->owner = id;
    myspin = g->id;
}

void platformspin::create() {
    make_ground();
    image_speed = 0;
    alarm[0] = 100;
    spintimes = 9;
}

void platformspin::start_spinning() {
    // With its ground gone nobody can stand on the spinner, and touch_player begins to throw him
    // instead.
    if (Instance* g = rt().find_any(myspin)) g->destroy();
    myspin = noone;
    image_speed = 0.5;
}

void platformspin::touch_player(pimo& p) {
    // image_speed doubles as the state: zero means at rest, when a touch does nothing.
    if (image_speed == 0) return;
    // Throws him away from the spinner: right of x + 24 he goes right, otherwise left; below y he
    // goes down, otherwise up.
    p.hspeed = p.x > x + 24 ? 3 : -3;
    p.vspeed = p.y > y ? 3 : -3;
    p.jumpnow = 2;
}

// Runs at each end of the animation. Nine ends count spintimes from 9 down to 0 and the tenth
// stops the spin, makes the ground again and starts the next rest of 100 frames.
void platformspin::turned() {
    if (spintimes > 0) {
        spintimes = spintimes - 1;
        return;
    }
    make_ground();
    image_speed = 0;
    image_index = 0;
    spintimes = 9;
    alarm[0] = 100;
}

// ---------------------------------------------------------------- platformtimed

void platformtimed::events(EventTable<platformtimed>& e) {
    e.create(&platformtimed::create);
    e.collision<pimo>(&platformtimed::touch_player);
    e.alarm(0, &platformtimed::tick);
    e.end_step(&platformtimed::end_step);
    e.draw(&platformtimed::draw);
    e.outside_room(&platformtimed::gone);
}

void platformtimed::create() {
    time = 1;
    ready = 0;
}

// The first landing sets the platform moving and starts its clock; ready is not cleared in the
// methods here, so later landings change nothing.
void platformtimed::touch_player(pimo& p) {
    if (ready == 0 && from_above(*this, p)) {
        ready = 1;
        hspeed = 1;
        alarm[0] = 60;
    }
}

// Takes one off the count every 60 frames. From the 1 that create sets, the first tick already
// starts the fall; a count of 3 would last 180 frames.
void platformtimed::tick() {
    time = time - 1;
    if (time > 0) {
        alarm[0] = 60;
        return;
    }
    gravity = 0.125;
    friction = 0.025;
}

void platformtimed::end_step() {
    hold_fall(*this, 1.5);
    ride_on(*this, ride::carry);
    if (pimo* p = player_on_top(*this)) touch_player(*p);
}

void platformtimed::draw() {
    eng().draw_sprite(sprite_index, image_index, x, y);
    // The count is also the frame of the digit sprite, and at zero the digit disappears.
    if (time > 0) eng().draw_sprite(eng().sprite_index("spr_numbers"), time, x + 12, y + 4);
}

// ---------------------------------------------------------------- bouncer

void bouncer::events(EventTable<bouncer>& e) {
    e.create(&bouncer::create);
    e.collision<pimo>(&bouncer::touch_player);
    e.animation_end(&bouncer::sprung);
}

void bouncer::create() {
    // A solid found 25 pixels to the left turns the picture round. This is looked up once, at
    // creation.
    if (rt().collision_point(x - 25, y + 4, rt().type<solid>(), false) != nullptr) image_xscale = -1;
    image_speed = 0;
}

void bouncer::touch_player(pimo& p) {
    // He must be falling and have his y strictly between 25 and 20 pixels above the bouncer's, so
    // walking into it or rising past it does nothing.
    if (!(p.y > y - 25 && p.y < y - 20 && p.vspeed > 0)) return;
    image_speed = 0.5;
    play(*this, "snd_spring");
    p.user(1);
    // Set after user event 1, so this upward speed stands whatever that event does to vspeed.
    p.vspeed = -5.2;
}

void bouncer::sprung() {
    image_speed = 0;
    image_index = 0;
}

// ---------------------------------------------------------------- conveyors

namespace {

// A running belt moves a player standing on it by `dir` half pixels, unless a wall is just beyond the
// edge he would move.
void belt(Instance& self, double dir) {
    // The belt's animation speed serves as its switch: at any value other than 0.75 it moves
    // nobody.
    if (self.image_speed != 0.75) return;
    const Box b = self.rt().bbox(self);
    auto* p = static_cast<pimo*>(
        self.rt().collision_rectangle(b.left, self.y - 1, b.right, self.y, self.rt().type<pimo>(), false));
    if (p == nullptr) return;
    const Box pb = self.rt().bbox(*p);
    // Looks one pixel beyond the side he is pushed towards, over his height less the bottom row,
    // so that the floor at his feet is not taken for a wall.
    const double edge = dir > 0 ? pb.right + 1 : pb.left - 1;
    if (terrain_in<solid>(*p, edge, pb.top, edge, pb.bottom - 1)) return;
    // Changes his position and not his speed, so the push adds to his own walking and ends as soon
    // as he leaves the belt.
    p->x = p->x + 0.5 * dir;
}

// A belt scaled sideways is drawn as a row of whole cells, its rollers round.
void draw_belt(const Instance& self) {
    // A scale of 3 draws cells at x, x + 16 and x + 32; a scale that rounds to zero or less still
    // draws one.
    const int cells = std::max(1, static_cast<int>(std::lround(self.image_xscale)));
    for (int i = 0; i < cells; ++i) self.eng().draw_sprite(self.sprite_index, self.image_index, self.x + 16 * i, self.y);
}

}  // namespace

void conveyor_left::events(EventTable<conveyor_left>& e) {
    e.create(&conveyor_left::create);
    e.step(&conveyor_left::step);
    e.draw(&conveyor_left::draw);
}

void conveyor_left::step() { belt(*this, -1); }

void conveyor_left::draw() { draw_belt(*this); }

void conveyor_right::events(EventTable<conveyor_right>& e) {
    e.create(&conveyor_right::create);
    e.step(&conveyor_right::step);
    e.draw(&conveyor_right::draw);
}

void conveyor_right::step() { belt(*this, 1); }

void conveyor_right::draw() { draw_belt(*this); }

// ---------------------------------------------------------------- skullraft

void skullraft::events(EventTable<skullraft>& e) {
    e.create(&skullraft::create);
    // Again once every placed piece is there: a piece made before its right neighbour would lead a raft
    // of its own, whatever the order the room lists them in.
    e.room_start(&skullraft::room_start);
    e.step(&skullraft::step);
    e.user(0, &skullraft::set_sail);
    e.user(1, &skullraft::stop);
    e.end_step(&skullraft::end_step);
    e.outside_room(&skullraft::gone);
}

void skullraft::create() {
    y = y + 4;
    image_speed = 0.15;
    find_neighbours();
}

// Probes the middle of the 16-pixel cells on either side, leaving itself out. A piece with no
// right neighbour is the leader and measures the raft to its left: with pieces at 0, 16 and 32,
// the one at 32 finds two more and gets length 32. ready goes back to 0, so this belongs before
// the raft sails.
void skullraft::find_neighbours() {
    const TypeInfo& raft = rt().type<skullraft>();
    const auto piece_at = [&](double px, double py) { return rt().collision_point(px, py, raft, false, this); };
    Instance* l = piece_at(x - 8, y + 8);
    Instance* r = piece_at(x + 24, y + 8);
    myleft = l != nullptr ? l->id : noone;
    myright = r != nullptr ? r->id : noone;
    ready = 0;
    if (myright == noone) {
        length = 0;
        while (piece_at(x - 8 - length, y + 8) != nullptr) length = length + 16;
    }
}

void skullraft::step() {
    // Only the leader looks for the player, over the whole raft's width, and for a wall ahead; the
    // other pieces wait for its user events.
    if (myright == noone) {
        const Box b = rt().bbox(*this);
        if (ready == 0 &&
            rt().collision_rectangle(b.left - length, b.top - 2, b.right, b.top + 4, rt().type<pimo>(), false)) {
            user(0);
        } else if (hspeed == 1) {
            if (Instance* wall = rt().collision_rectangle(b.right, b.top, b.right, b.bottom, rt().type<solid>(), false, this)) {
                // Set flush against the wall before the stop is passed on, because stop() places
                // the next piece from this x.
                x = wall->x - 16;
                user(1);
            }
        }
    }
    float_on_lava();
}

void skullraft::float_on_lava() {
    // Looked up by name; when no such type is registered, the raft just falls.
    const TypeInfo* lava = rt().registry().find("lava");
    const auto in_lava = [&](int bottom_less) {
        const Box b = rt().bbox(*this);
        return lava != nullptr && rt().collision_rectangle(b.left, b.top, b.right, b.bottom - bottom_less, *lava, true, this);
    };
    if (in_lava(3)) {
        // Rises until the box less 4 rows is clear of lava, while the test above uses 3. On a
        // level surface that one-pixel difference keeps the raft touching, so on the next frame it
        // neither sinks nor climbs. The count of 64 bounds the climb in one frame.
        for (int rise = 0; rise < 64 && in_lava(4); ++rise) y = y - 1;
        vspeed = 0;
        gravity = 0;
    } else {
        gravity = 0.25;
    }
    hold_fall(*this, 4);
}

void skullraft::set_sail() {
    hspeed = 1;
    ready = 1;
    // Passes the start to the left, piece by piece, until there is no neighbour or one already
    // under way.
    if (auto* l = find<skullraft>(myleft); l != nullptr && l->ready == 0) l->user(0);
}

// Each piece sets its left neighbour exactly 16 pixels behind itself before stopping it, which
// closes any gaps down the row. ready stays 1, so a stopped raft does not set sail again.
void skullraft::stop() {
    hspeed = 0;
    if (auto* l = find<skullraft>(myleft)) {
        l->x = x - 16;
        l->user(1);
    }
}

void skullraft::end_step() { ride_on(*this, ride::skullraft); }

// platformspin and bouncer are registered without a ground parent, so they act through their touch
// handlers. donut_red comes under donut, and its own sprite is what changes its behaviour in
// donut::end_step.
void register_platform_types(Registry& r) {
    r.add<platform_falling, solidtop>({"platform_falling", "spr_platform_falling"});
    r.add<donut, solid>({"donut", "spr_donut"});
    r.add<donut_red, donut>({"donut_red", "spr_donut_red"});
    r.add<platformspin>({"platformspin", "spr_platformspin"});
    r.add<platformtimed, solidtop>({"platformtimed", "spr_platformtimed"});
    r.add<bouncer>({"bouncer", "spr_bouncer"});
    r.add<conveyor_left, solid>({"conveyor_left", "spr_conveyor_left"});
    r.add<conveyor_right, solid>({"conveyor_right", "spr_conveyor_right"});
    r.add<skullraft, solidtop>({"skullraft", "spr_skullraft"});
}

}  // namespace tav
