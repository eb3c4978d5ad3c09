#pragma once
// Switches and the level-wide states they drive, with the objects that show them:
// - the P-switch state (run by the level manager for 800 frames), started by the held `pswitch` and
//   `eswitch` and the fixed `eswitch_red`; the `pplatform`s are solid while it runs;
// - the on/off state (GameState's `onoffblock`), toggled by every bump of an `onoffblock` and shown by
//   the `onoffplatform`s;
// - the palace flags, set for good by the palaces and shown by the palace blocks;
// - the fire-off state (GameState's `fireoff`), set for 800 frames by the fixed `fswitch`.
#include "core/carry.hpp"
#include "objects/blocks.hpp"

namespace tav {

// Every bump toggles the on/off state; every on/off block shows it and every on/off platform follows it.
class onoffblock : public blockparent {
public:
    static void events(EventTable<onoffblock>& e);

private:
    void create();
    void toggle();      // alarm 1: the end of its bump
};

// Solid while the on/off state is 0, an outline the player passes through while it is 1.
class onoffplatform : public Instance {
public:
    InstanceId mysolid = noone;

    static void events(EventTable<onoffplatform>& e);

private:
    void create();
    void become_solid();     // user event 0
    void become_outline();   // user event 1
    void destroyed();
};

// Solid only while the P-switch state runs.
class pplatform : public Instance {
public:
    InstanceId mysolid = noone;

    static void events(EventTable<pplatform>& e);

private:
    void create();
    void become_solid();     // user event 0
    void become_outline();   // user event 1
    void destroyed();
};

// The palace blocks: an outline while their palace's flag is 0, a solid block once it is 1; decided when
// the room is made.
class area_red : public Instance {
public:
    static void events(EventTable<area_red>& e);

private:
    void create();
};
class area_blue : public Instance {
public:
    static void events(EventTable<area_blue>& e);

private:
    void create();
};
class area_yellow : public Instance {
public:
    static void events(EventTable<area_yellow>& e);

private:
    void create();
};
class area_green : public Instance {
public:
    static void events(EventTable<area_green>& e);

private:
    void create();
};

// Landed on, it is pressed; once the press has played, the P-switch state starts and the switch is gone.
class pswitch : public holdparent {
public:
    static void events(EventTable<pswitch>& e);

private:
    void create();
    void stepped_on();   // user event 1
    void pressed();      // end of the press animation
};

// A P switch that can be used again: down for 800 frames, then up.
class eswitch : public holdparent {
public:
    static void events(EventTable<eswitch>& e);

private:
    void stepped_on();
    void back_up() { image_index = 0; }   // alarm 0
};

// A fixed P switch that comes back up after 800 frames.
class eswitch_red : public Instance {
public:
    static void events(EventTable<eswitch_red>& e);

private:
    void create() { image_speed = 0; }
    void touch_player(pimo& p);
    void back_up() { image_index = 0; }
};

// A fixed switch that keeps the flame jets off for 800 frames.
class fswitch : public Instance {
public:
    static void events(EventTable<fswitch>& e);

private:
    void create() { image_speed = 0; }
    void touch_player(pimo& p);
    void back_up();      // alarm 0
    void room_end();
};

// Starts the P-switch state, or gives a running one its 800 frames again.
void start_pswitch(const Instance& starter);

void register_switch_types(Registry& r);

}  // namespace tav
