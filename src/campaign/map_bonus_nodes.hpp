#pragma once
// The map's nodes that are played once: the roulette, gone after its visit, and the four switch palaces,
// pressed down after theirs. What happened is kept in the world-map state under the node's placed id.
#include "campaign/map_nodes.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

// The roulette's node ("mini game"): a visit, won or lost, uses it up.
class roulettelevel : public worldparent {
public:
    static void events(EventTable<roulettelevel>& e);

private:
    void create();
    void enter();   // user event 3
    void played();  // user event 2
};

// A switch palace: up (frame 0) until its visit, then pressed (frame 1) and closed for good. The red one
// is the base the other colours start from.
class palace_red : public worldparent {
public:
    static void events(EventTable<palace_red>& e);

protected:
    void create();
    // Each colour's number for the start card, name in three languages and palace room.
    void colour(double number, const char* en, const char* fr, const char* de, const char* room);

private:
    const char* room_ = "rm_switchpalace_red";
    void enter();    // user event 3
    void pressed();  // user event 2
};

class palace_blue : public palace_red {
public:
    static void events(EventTable<palace_blue>& e) { e.create(&palace_blue::create); }

private:
    void create();
};

class palace_yellow : public palace_red {
public:
    static void events(EventTable<palace_yellow>& e) { e.create(&palace_yellow::create); }

private:
    void create();
};

class palace_green : public palace_red {
public:
    static void events(EventTable<palace_green>& e) { e.create(&palace_green::create); }

private:
    void create();
};

void register_map_bonus_node_types(Registry& r);

}  // namespace tav
