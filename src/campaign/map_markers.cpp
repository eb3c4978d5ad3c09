/*
 * Implements the map's barriers and markers with small event handlers. A lock records its opening
 * in the global worldmap, and its create reads that record to remove it on later visits. Other
 * types take a value from room data, place a wall or set the current world number.
 */
#include "campaign/map_markers.hpp"

#include "campaign/map_nodes.hpp"
#include "campaign/map_state.hpp"
#include "campaign/worldmap_player.hpp"
#include "core/effects.hpp"
#include "core/game.hpp"

namespace tav {

// ---------------------------------------------------------------- lock

void lock::events(EventTable<lock>& e) {
    e.create(&lock::create);
    e.user(0, &lock::open);
}

void lock::fields(FieldTable<lock>& f) {
    // Room data run right after the lock's creation, so this test is part of it.
    f.add("openabove", [](Instance& i, const FieldValue& v) {
        auto& l = static_cast<lock&>(i);
        l.openabove = v.number;
        if (l.openabove == 0) return;
        // Tests the 16-pixel cell above: for a lock at (32, 64) it spans (32, 48) to (48, 64). A
        // map player found there triggers user event 0, which runs open.
        if (l.rt().collision_rectangle(l.x, l.y - 16, l.x + 16, l.y, l.rt().type<mappimo>(), false) != nullptr)
            l.user(0);
    });
}

void lock::create() {
    if (global(*this).worldmap.count(node_key(id))) destroy();
}

void lock::open() {
    eng().play(eng().sound_index("snd_magic"));
    rt().create<smoke>(x, y);
    global(*this).worldmap[node_key(id)] = 1;
    destroy();
}

// ---------------------------------------------------------------- markers

void wmaptext::fields(FieldTable<wmaptext>& f) { f.add("varmsg", &wmaptext::varmsg); }

void comingsoon::events(EventTable<comingsoon>& e) { e.create(&comingsoon::create); }
void comingsoon::create() { rt().create<solid>(x, y); }

void worldchanger::events(EventTable<worldchanger>& e) { e.collision<mappimo>(&worldchanger::touch); }
// Nothing is reset when contact ends; the number stays until something else writes it.
void worldchanger::touch(mappimo&) { global(*this).world = world; }
void worldchanger::fields(FieldTable<worldchanger>& f) { f.add("world", &worldchanger::world); }

void stop::events(EventTable<stop>& e) { e.step(&stop::step); }

void stop::step() {
    const auto towers = rt().all<leveltower>();
    // The size is tested first because index 3 exists only with four towers or more.
    if (towers.size() >= 4 && towers[3]->ready == 1) destroy();
}

void register_map_marker_types(Registry& r) {
    r.add<lock, solid>({"lock", "spr_lock", "", 5});
    r.add<wmaptext>({"wmaptext", "spr_wmaptext", "", 0, false});
    r.add<saver>({"saver", "spr_saver", "", 0, false});
    r.add<comingsoon>({"comingsoon", "spr_comingsoon", "", 5});
    r.add<worldchanger>({"worldchanger", "spr_worldchanger", "", 0, false});
    r.add<stop, solid>({"stop", "spr_stop", "", 5});
}

}  // namespace tav
