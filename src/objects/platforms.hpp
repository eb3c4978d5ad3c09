#pragma once
// Platforms that answer a player standing on them without following markers: the falling platform, the
// donuts, the spinning platform, the timed platform, the trampoline, the conveyor belts and the skull raft.
// Each is ground for the player by its own type: the falling, timed and raft platforms one-way ground,
// the donuts and the belts walls; the spinning platform holds a piece of one-way ground while it rests,
// and the trampoline is no ground at all (the player sinks into it and is thrown). Those that move carry
// a standing player by the ride-on carry rule.
#include "core/terrain.hpp"
#include "platform/runtime/runtime.hpp"

namespace tav {

class pimo;

// Drops 15 frames after it is stood on, falls out of the room and comes back at its start once that
// place is out of view. It is of no sleeping family: put to sleep out of view, it would hang in the air.
class platform_falling : public solidtop {
public:
    double ready = 0;   // 0 waiting, 1 falling, 2 gone below the room and coming back
    static void events(EventTable<platform_falling>& e);

private:
    void touch_player(pimo& p);
    void drop() { gravity = 0.05; }   // alarm 0
    void come_back();                 // alarm 1
    void end_step();
};

// Shakes while it is stood on; a plain donut falls after 30 frames of that without a break, a red one
// 30 frames after it was first stood on. It is gone once it leaves the room.
class donut : public solid {
public:
    double shake = 0;    // 1 while it shakes
    double offset = 0;   // drawn this many pixels to the side: -1, 0 or 1
    static void events(EventTable<donut>& e);

private:
    void create();
    void jiggle();                   // alarm 1, every 2 frames
    void fall() { vspeed = 2; }      // alarm 0
    void end_step();
    void draw();
    void gone() { destroy(); }
};
class donut_red : public donut {};

// Rests 100 frames as ground, then spins ten turns of its animation with no ground, flinging off
// whoever it touches, and rests again, for the whole room.
class platformspin : public Instance {
public:
    InstanceId myspin = noone;   // the one-way ground it holds while it rests
    double spintimes = 9;        // spin cycles still to run
    static void events(EventTable<platformspin>& e);

private:
    void create();
    void start_spinning();       // alarm 0
    void touch_player(pimo& p);
    void turned();               // end of its animation
    void make_ground();
};

// Stood on, it moves right and counts its seconds down; at 0 it falls and drifts to a stop sideways.
class platformtimed : public solidtop {
public:
    double time = 1;    // whole seconds until it falls
    double ready = 0;   // 0 waiting, 1 moving
    static void events(EventTable<platformtimed>& e);
    static void fields(FieldTable<platformtimed>& f) { f.add("time", &platformtimed::time); }

private:
    void create();
    void touch_player(pimo& p);
    void tick();        // alarm 0, every second
    void end_step();
    void draw();
    void gone() { destroy(); }
};

// A trampoline: a player falling into its springy top is thrown up. Mirrored against a wall on its left.
class bouncer : public Instance {
public:
    static void events(EventTable<bouncer>& e);

private:
    void create();
    void touch_player(pimo& p);
    void sprung();      // end of its animation
};

// Belts that move a player standing on them half a pixel a frame, while they run (frame speed 0.75;
// the P-switch state stops them). A room makes a long belt by scaling one sideways; it is drawn cell by cell.
class conveyor_left : public solid {
public:
    static void events(EventTable<conveyor_left>& e);

private:
    void create() { image_speed = 0.75; }
    void step();
    void draw();
};
class conveyor_right : public solid {
public:
    static void events(EventTable<conveyor_right>& e);

private:
    void create() { image_speed = 0.75; }
    void step();
    void draw();
};

// One 16-pixel piece of a raft of skulls on a lava lake. Stepping on any piece sets the whole raft
// sailing right at a pixel a frame; its leading (rightmost) piece stops it for good at a wall.
class skullraft : public solidtop {
public:
    InstanceId myleft = noone, myright = noone;   // the neighbouring pieces
    double length = 0;   // on the leading piece: 16 for every piece to its left
    double ready = 0;    // 0 until the raft has started
    static void events(EventTable<skullraft>& e);

private:
    void create();
    void room_start() { find_neighbours(); }
    void find_neighbours();
    void step();
    void set_sail();     // user event 0, passed to the left
    void stop();         // user event 1, passed to the left
    void end_step();
    void float_on_lava();
    void gone() { destroy(); }
};

void register_platform_types(Registry& r);

}  // namespace tav
