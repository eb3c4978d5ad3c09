#pragma once
// What a pull gives. Carried overhead and thrown with "special" (the carry base): the vegetables; the
// bomb, whose fuse runs from the pull and which blows up at the first wall, landing or enemy once thrown;
// the shell, which leaves the hands as a kicked shell; the `zunt`, which bursts where it lands and knocks
// out every enemy in view (`zuntkiller`); and the block that plants itself again where it lands. Beside
// them the coins a pull pops: one that counts at once, or five that scatter and blink away.
#include "core/carry.hpp"
#include "core/effects.hpp"

namespace tav {

class solidtop;

// The pulled vegetables: carried and thrown by the carry base alone.
class vegetable_small : public carryparent {};
class vegetable_large : public carryparent {};

class grassbomb : public carryparent {
public:
    static void events(EventTable<grassbomb>& e);

private:
    void create();
    void fuse_lit();   // alarm 0: it flashes
    void blow_up();    // alarm 1, 200 frames after the pull, in the hands or not
    void step();
    void strike(enemyparent& e);
    void land(solidtop& ground);
    void explode();
};

class fosk2shellup : public carryparent {
public:
    static void events(EventTable<fosk2shellup>& e);

private:
    void create();
    void thrown();   // user event 2: a kicked shell
};

class zunt : public carryparent {
public:
    static void events(EventTable<zunt>& e);

private:
    void create();
    void step();
    void strike(enemyparent& e);
    void land(solidtop& ground);
    void burst();    // user event 15
};

// The burst of a `zunt`: over the whole view, it knocks out every enemy there with one chain.
class zuntkiller : public Instance {
public:
    double hitpoint = 0;
    StruckList struck;

    static void events(EventTable<zuntkiller>& e);

private:
    void create();
    void strike(enemyparent& e);
    void done() { destroy(); }
};

class mblockup : public carryparent {
public:
    static void events(EventTable<mblockup>& e);

private:
    void create();
    void step();
    void thrown();   // user event 2
    void land(solidtop& ground);
};

// A coin popped out of the ground or a block: counted at once, it rises, and as it falls back past where
// it started it leaves its 100 points and a twinkle.
class veggiecoin : public Instance {
public:
    static void events(EventTable<veggiecoin>& e);

private:
    void create();
    void step();
};

// One of the five coins a heavy coin sprout scatters: collected only while not rising; left alone it
// blinks from frame 100 and is gone at frame 200.
class multiveggiecoin : public Instance {
public:
    double count = 10;   // blinks left

    static void events(EventTable<multiveggiecoin>& e);

private:
    void create();
    void step();
    void land(solidtop& ground);
    void touch_player(pimo& p);
    void fade();      // alarm 0
    void unfade();    // alarm 1
};

void register_pulled_thing_types(Registry& r);

}  // namespace tav
