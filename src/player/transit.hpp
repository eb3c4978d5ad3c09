#pragma once
// The player's transit forms. While the player goes through a pipe, arrives from the room's bottom or on a
// vine, is launched out of the room by a warp note block or walks through a door, there is no `pimo`: one of
// these stands in his place, draws him in the pose of the moment and (but for the launch and the door form)
// makes a new `pimo` when the travel ends. Carried and held things follow every form but the vine arrival.
#include "platform/runtime/runtime.hpp"

namespace tav {

// What every form shows of the player and of the thing in his hands. Not a type of its own in the game:
// each form is registered on its own, and the carried things look for each by name.
class transitform : public Instance {
public:
    double direct = 1;       // facing: 1 right, -1 left
    double holding = 0;      // 0 free, 1 carrying overhead, 2 holding in front
    double myitem = -4;      // the sprite of the thing in his hands, set by the thing; -4 none
    double isflashing = 0;   // 1 while star power draws him inverted
};

// The pipe traveller: moves along a pipe (hidden and fast where the pipe is solid), turns on the direction
// markers, takes the exits and the cannons, and becomes the player where it comes out.
class warppimo : public transitform {
public:
    double ready = 0;        // 1 after its first 10 frames: it may end on open ground
    double cannon = 0;       // 0 travelling, 1 in a small cannon, 2 in the big cannon
    bool fast = false;       // moving inside the pipe at speed 3

    static void events(EventTable<warppimo>& e);

private:
    void create();
    void step();
    void draw();
    void travel();
    void pose();
    void turn(Instance& marker);
    void small_cannon(Instance& c);
    void big_cannon(Instance& c);
    void fire();             // alarm 1: the cannon shoots
    void fall_big() { gravity = 0.25; }   // alarm 2
    void take_exit(Instance& exit);
    void take_point(Instance& point);
    void become_ready() { ready = 1; }    // alarm 0
    void end_travel();       // user event 0
};

// The arrival by a jump from the room's bottom edge up to the arrival height.
class jumpspawn : public transitform {
public:
    double arrival = 0;      // the height where it becomes the player
    bool posed = false;

    static void events(EventTable<jumpspawn>& e);

private:
    void create();
    void step();
    void draw();
};

// The arrival climbing a vine that grows up from the room's bottom edge.
class vinespawn : public transitform {
public:
    static void events(EventTable<vinespawn>& e);

private:
    void create();
    void climb() { vspeed = -1; alarm[1] = 80; }   // alarm 0, 128 frames after creation
    void arrive();                                  // alarm 1
    void draw();
};

// The launch out of the room's top by a warp note block.
class warpnoteblock : public transitform {
public:
    double myroom = -1;      // the room it goes to; -1 none: it rises and nothing follows

    static void events(EventTable<warpnoteblock>& e);
    static void fields(FieldTable<warpnoteblock>& f);

private:
    void create();
    void step();
    void pose();             // alarm 0, one frame after creation
    void draw();
};

// The player walking into a door; the door ends it.
class doorpimo : public transitform {
public:
    bool inside = false;     // 27 frames after the entry: drawn inside the doorway

    static void events(EventTable<doorpimo>& e);

private:
    void create();
    void go_inside();        // alarm 0
    void draw();
};

// A new player where a transit form ends: its place, speeds, facing and what it held.
Instance* make_pimo_from(transitform& form);

void register_transit_types(Registry& r);

}  // namespace tav
