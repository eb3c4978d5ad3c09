#pragma once
// What the player collects by touch: coins, the P coins that only the P-switch state shows, bubbles that
// drift toward him and pop into a coin or an item, coins and plants frozen in ice, the big coins that are
// remembered across visits, and the 3-up moon. The springs and the propeller block are in springs.hpp.
#include <vector>

#include "platform/runtime/runtime.hpp"

namespace tav {

class pimo;
class blockparent;
class solidtop;
class slopeparent;
class shell;

// A coin: one coin, +100 and a twinkle on touch; a block bumped under it pops it up as a counted coin.
class coin : public Instance {
public:
    static void events(EventTable<coin>& e);

private:
    void create();
    void lifted(blockparent& b);
    void touch_player(pimo& p);
};

// A coin that is there only while the P-switch state shows it: hidden, it can neither be taken nor popped.
class pcoin : public Instance {
public:
    static void events(EventTable<pcoin>& e);

private:
    void create();
    void lifted(blockparent& b);
    void touch_player(pimo& p);
};

// A bubble with a coin inside. It rests while it is out of view; in view it sets off toward the player at
// half a pixel a frame and keeps that heading until it stops again. It pops on the player, on walls, on
// one-way ground well below it while it sinks, on slopes unless it rises fast, and on a blown bubble.
class bubble_coin : public Instance {
public:
    static void events(EventTable<bubble_coin>& e);

protected:
    void create();
    void step();
    void touch_player(pimo&) { user(0); }
    void touch_ground(solidtop& ground);
    void touch_slope(slopeparent&);
    void pop();                  // user event 0
    void pop_with_sound();       // the sound every pop starts with
    const TypeInfo* blownbubble = nullptr;   // the blow pipes' bubble, when the game has it
};

// The same bubble with an item inside, shown in it and made when it pops.
class bubble_item : public bubble_coin {
public:
    double item = -1;    // item code; the room sets it
    int sprite = -1;     // the item sprite shown and made: the key's until room start, then that of `item`

    static void events(EventTable<bubble_item>& e);
    static void fields(FieldTable<bubble_item>& f) { f.add("item", &bubble_item::item); }

private:
    void create();
    void room_start();
    void pop();
    void draw();
};

// A coin frozen in a block of ice. The ice is ground the player slips on; a fire shot melts it (user
// event 0) and frees the coin.
class icecoin : public Instance {
public:
    InstanceId myslip = noone;   // its ice ground
    InstanceId mywall = noone;   // the wall under the ice, so it can be stood on

    static void events(EventTable<icecoin>& e);

protected:
    void create();
    void melt();                 // user event 0
    void destroyed();
    virtual void release();      // what the ice frees
};

// The same ice with a plant inside.
class icesklorp : public icecoin {
private:
    void release() override;
};

// A big coin, remembered by its placed id: once taken it never counts again, and later visits show a
// faded coin in its place.
class dwomcoin : public Instance {
public:
    static void events(EventTable<dwomcoin>& e);

private:
    void create();
    void step();
    void taken();                // user event 0
    void gone();                 // alarm 0
    void touch_player(pimo&) { user(0); }
    void touch_shell(shell&) { user(0); }
    // The rides, the tongue and the shoes that take it too (the shoes found by name).
    std::vector<const TypeInfo*> takers;
};

// Where a big coin was taken: a picture only.
class dwomcoinfake : public Instance {
public:
    static void events(EventTable<dwomcoinfake>& e);

private:
    void create() { image_speed = 0.15; }
};

// The 3-up moon: three lives on touch.
class obj_3upmoon : public Instance {
public:
    static void events(EventTable<obj_3upmoon>& e);

private:
    void touch_player(pimo& p);
};

void register_pickup_types(Registry& r);

}  // namespace tav
