#pragma once
// Doors and the level's secret exit. A door opens when the player presses up in front of it on the ground;
// 55 frames later it leads to the room of the `warproom` under it, to the `postchange` point under it, or
// back out of itself. Locked doors wait for a key, the bomb door for an explosion; the hidden ones are seen,
// and used, only while the P-switch state runs. The keyhole takes a held key and ends the level by its
// secret exit.
//
// A door is 16 x 32 with its origin 16 pixels down its left edge: placed at a cell, it stands on the floor
// under that cell and fills the cell above too, where the player stands in front of it.
#include "core/carry.hpp"
#include "core/effects.hpp"

namespace tav {

class door : public Instance {
public:
    static void events(EventTable<door>& e);

protected:
    void create() { image_speed = 0; }
    void step();
    void opened();            // animation end
    void draw();
    void lead_on();           // alarm 0, 55 frames after the entry
    virtual const char* inside_sprite() const { return "spr_door_inside"; }
};

// The same door opening on the boss's room.
class doortoboss : public door {
protected:
    const char* inside_sprite() const override { return "spr_doortoboss_inside"; }
};

// A door seen only during the P-switch state.
class door_hidden : public door {};

// A door with a lock: no way in until a key opens it.
class door_locked : public Instance {
public:
    static void events(EventTable<door_locked>& e);

protected:
    void draw();
    void unlock();            // user event 0
};

// The same, seen only during the P-switch state; it opens into a hidden door.
class door_hidden_locked : public door_locked {
public:
    static void events(EventTable<door_hidden_locked>& e) { e.user(0, &door_hidden_locked::unlock_hidden); }

private:
    void unlock_hidden();
};

// A cracked door that only an explosion breaks open.
class door_bomb : public Instance {
public:
    static void events(EventTable<door_bomb>& e);

private:
    void blown(explosion& ex);
};

// The key: held in front like a shell, it opens the locked doors it touches and the keyhole.
class key : public holdparent {
public:
    static void events(EventTable<key>& e);

private:
    void end_step();
    void open(door_locked& d);
};

// The secret exit: a held key put into it ends the level with `clear` 2 while the keyhole grows over the
// screen, the key and the player fade, and it shrinks away.
class keyhole : public Instance {
public:
    double ready = 0;         // 0 waiting, 1 growing, 2 fading, 3 shrinking
    double scale = 0;
    double fade = 1;
    double keyx = 0, keyy = 0, keyframe = 0;
    double pimox = 0, pimoy = 0, pimosprite = -1, pimoframe = 0, pimodirect = 1;

    static void events(EventTable<keyhole>& e);

private:
    void create();
    void step();
    void draw();
    void take(key& k);
    void done();              // alarm 0
};

void register_door_types(Registry& r);

}  // namespace tav
