#pragma once
// A player in a small room, steered by the input actions frame by frame, with stand-ins for the things he
// hands over to or calls by name (his rides) so that tests can see what he did to them.
#include <algorithm>
#include <string>

#include "core/input_layer.hpp"
#include "core/terrain.hpp"
#include "player/pimo.hpp"
#include "player/deadpimo.hpp"
#include "support/game_fixture.hpp"

namespace tav::test {

// Stand-ins for the dinosaur, the runaway it becomes and the worn shoe, registered only while the game
// has no type of that name.
class ride_stand_in : public Instance {
public:
    int called = -1;   // the last user event the player called on it
    static void events(EventTable<ride_stand_in>& e) {
        e.user(0, &ride_stand_in::u0);
        e.user(1, &ride_stand_in::u1);
    }
    void u0() { called = 0; }
    void u1() { called = 1; }
};
class tibbo_stand_in : public ride_stand_in {};
class runaway_stand_in : public Instance {};
class shoe_stand_in : public ride_stand_in {};

inline void register_pimo_stand_ins(Registry& r) {
    const auto absent = [&](const char* name) { return r.find(name) == nullptr; };
    r.add<ride_stand_in>({"test_ride", "spr_solid"});
    if (absent("tibbo")) r.add<tibbo_stand_in, ride_stand_in>({"tibbo", "spr_hatch"});
    if (absent("tibbo_runaway")) r.add<runaway_stand_in>({"tibbo_runaway", "spr_hatch"});
    if (absent("skandipshoe")) r.add<shoe_stand_in, ride_stand_in>({"skandipshoe", "spr_skandipshoe"});
}

// Map letters every player room knows.
inline const char* const play_legend =
    "legend\n"
    "  # solid\n  = solidtop\n"
    "  r slope_r\n  l slope_l\n  R slope_sr\n  L slope_sl\n"
    "  ~ swim\n  v climb\n  n climb_net\n";

inline std::string play_room(int w, int h, const std::string& map, const std::string& objects) {
    return "room rm_play\nsize " + std::to_string(w) + " " + std::to_string(h) + "\nview 384 216\n" + play_legend +
           "map\n" + map + "objects\n" + objects;
}

// A floor of `cells` solid cells along the bottom row of a room `rows` cells high.
inline std::string floor_map(int cells, int rows) {
    std::string m;
    for (int r = 0; r < rows - 1; ++r) m += std::string(static_cast<std::size_t>(cells), '.') + "\n";
    return m + std::string(static_cast<std::size_t>(cells), '#') + "\n";
}

struct Play {
    GameFixture f{register_pimo_stand_ins};
    pimo* p = nullptr;

    // The player at (x, y) in the given form; the room is `cells` x `rows` cells of the map.
    Play(const std::string& map, double x, double y, double form = 1, const std::string& more = "") {
        int rows = 0, cells = 0;
        for (std::size_t at = 0; at < map.size();) {
            const std::size_t end = map.find('\n', at);
            cells = std::max(cells, static_cast<int>(end - at));
            ++rows;
            at = end + 1;
        }
        f.gs().powerup = form;
        f.start(play_room(cells * 16, rows * 16, map, "  pimo " + std::to_string(x) + " " + std::to_string(y) + "\n" + more));
        p = f.rt().first<pimo>();
    }

    void hold(const char* action) { f.hold(action_key(action)); }
    void let_go(const char* action) { f.let_go(action_key(action)); }
    void step(int n = 1) { f.step(n); }
    bool alive() { return f.rt().first<pimo>() != nullptr; }
    Box box() { return f.rt().bbox(*p); }
    bool started(const std::string& sound) {
        const auto& s = f.engine->sounds_started();
        return std::any_of(s.begin(), s.end(), [&](const auto& e) { return e.second == sound; });
    }
    bool started_this_frame(const std::string& sound) {
        const auto& s = f.engine->sounds_started();
        const std::int64_t last = f.rt().frame() - 1;
        return std::any_of(s.begin(), s.end(), [&](const auto& e) { return e.first >= last && e.second == sound; });
    }
    // Holds `action` for one frame, then lets it go.
    void tap(const char* action) {
        hold(action);
        step();
        let_go(action);
    }
};

}  // namespace tav::test
