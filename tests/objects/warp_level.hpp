#pragma once
// Small levels of one or more rooms for the warps' and doors' tests: the real player and level manager,
// rooms written in the room format (the first one is where the run starts), and the actions held frame by
// frame.
#include <algorithm>
#include <string>
#include <vector>

#include "core/input_layer.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav::test {

// A level room `map` wide and high (rows of 16-pixel cells: '#' ground, 'p' pipe, 'v' vine, '=' one-way),
// with a level manager and the objects given.
inline std::string level_room(const std::string& name, const std::string& map, const std::string& objects) {
    int rows = 0, cells = 0;
    for (std::size_t at = 0; at < map.size();) {
        const std::size_t end = map.find('\n', at);
        cells = std::max(cells, static_cast<int>(end - at));
        ++rows;
        at = end + 1;
    }
    return "room " + name + "\nsize " + std::to_string(cells * 16) + " " + std::to_string(rows * 16) +
           "\nview 384 216\nlegend\n  # solid ground\n  p solid pipe\n  = solidtop bridge\n  v climb vine\nmap\n" + map +
           "objects\n  levelmanager 0 0\n" + objects;
}

struct WarpLevel {
    GameFixture f;

    // Adds every room, then starts in the first, as a level already under way (no start card).
    explicit WarpLevel(const std::vector<std::string>& rooms) {
        const int first = f.add_room(rooms.front());
        for (std::size_t i = 1; i < rooms.size(); ++i) f.add_room(rooms[i]);
        f.gs().pimostart = 1;
        f.engine->start(first);
    }

    void hold(const char* action) { f.hold(action_key(action)); }
    void let_go(const char* action) { f.let_go(action_key(action)); }
    void step(int n = 1) { f.step(n); }
    pimo* player() { return f.rt().first<pimo>(); }
    Instance* first(const char* type) { return f.rt().first(*f.registry.find(type)); }
    int count(const char* type) { return f.rt().count(*f.registry.find(type)); }
    std::string room() { return f.rt().room_name(); }
    int sounds(const std::string& name) {
        const auto& s = f.engine->sounds_started();
        return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const auto& e) { return e.second == name; }));
    }
    // Steps until `done` holds, at most `limit` frames; answers the frames it took, or -1.
    template <class F> int step_until(F done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            step();
            if (done()) return i;
        }
        return -1;
    }
};

}  // namespace tav::test
