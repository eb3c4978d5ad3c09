#pragma once
// What stands on the map's paths besides the nodes: locks that a secret exit opens, closed paths, the save
// spots, the message markers and the markers that say which world the map player walks in.
#include <string>

#include "core/terrain.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

class mappimo;

// A lock bars its path cell like a wall until a secret exit beside it opens it for good.
class lock : public solid {
public:
    // Set by the map's room data on one lock: it opens at once when the map player already stands on the
    // cell just above it, so an arrival there is never shut in.
    double openabove = 0;
    static void events(EventTable<lock>& e);
    static void fields(FieldTable<lock>& f);

private:
    void create();
    void open();   // user event 0
};

// A message marker: a cleared visit that ends on it shows `varmsg`.
class wmaptext : public Instance {
public:
    std::string varmsg;
    static void fields(FieldTable<wmaptext>& f);
};

// A save spot: a cleared visit that ends on it opens the save menu.
class saver : public Instance {};

// A path closed for now: it puts a wall on its cell.
class comingsoon : public Instance {
public:
    static void events(EventTable<comingsoon>& e);

private:
    void create();
};

// While the map player touches it, the levels count as world `world` (the number the level HUD shows).
class worldchanger : public Instance {
public:
    double world = 1;
    static void events(EventTable<worldchanger>& e);
    static void fields(FieldTable<worldchanger>& f);

private:
    void touch(mappimo& p);
};

// A barrier tied to the map's fourth tower: it goes once that tower's `ready` is 1. Nothing on the map sets
// a tower's `ready`, so a stop stands for good, like a wall.
class stop : public solid {
public:
    static void events(EventTable<stop>& e);

private:
    void step();
};

void register_map_marker_types(Registry& r);

}  // namespace tav
