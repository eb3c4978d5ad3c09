#pragma once
// A little world map for the map's tests, and a fixture that plays it.
#include <string>

#include "campaign/map_state.hpp"
#include "campaign/worldmap_player.hpp"
#include "support/game_fixture.hpp"

namespace tav::test {

// A little map: walls ('w') all round a path along row 3 (y 48) from x 16 to x 352, and a short path up
// from x 96 (rows 1 and 2) that ends at the wall of row 0.
inline std::string map_room(const std::string& objects, const std::string& name = "rm_maptest") {
    return "room " + name + "\nsize 384 216\nview 384 216\nlegend\n  w solid\nmap\n" + std::string(24, 'w') + "\n" +
           "wwwwww.wwwwwwwwwwwwwwwww\nwwwwww.wwwwwwwwwwwwwwwww\nw.....................ww\n" + std::string(24, 'w') +
           "\nobjects\n" + objects;
}

struct MapFixture : GameFixture {
    std::int64_t started = 0;
    void begin(const std::string& objects) {
        start(map_room(objects));
        started = engine->frame();
    }
    // The little map as the world map itself, so that a side room's return_to_map comes back to it.
    void begin_world(const std::string& objects) {
        start(map_room(objects, "rm_worldmap"));
        started = engine->frame();
    }
    // A side room that stands in for one not laid out: `frames` after it begins it sets `clear` (-1 leaves
    // it) and goes back to the map.
    void side_room(const std::string& name, int clear, int frames = 10) {
        add_room("room " + name + "\nsize 384 216\nview 384 216\nobjects\n  visitresult 0 0 clear=" +
                 std::to_string(clear) + " frames=" + std::to_string(frames) + "\n");
    }
    // Steps until the room is `name`, at most `limit` frames; whether it got there.
    bool until_room(const std::string& name, int limit = 600) {
        for (int i = 0; i < limit && rt().room_name() != name; ++i) step();
        return rt().room_name() == name;
    }
    // A touch held for one frame at a point of the 384 x 216 screen, then let go.
    void touch(double vx, double vy) {
        const double sx = backend.window_width() / 384.0, sy = backend.window_height() / 216.0;
        held().touches[0] = {true, static_cast<int>(vx * sx), static_cast<int>(vy * sy)};
        step();
        held().touches[0].down = false;
    }
    mappimo& player() { return *rt().first<mappimo>(); }
    // One frame with the key pressed in it.
    void press(int key) {
        hold(key);
        step();
        let_go(key);
    }
    int sounds(const std::string& sound) const {
        int n = 0;
        for (const auto& [frame, name] : engine->sounds_started()) n += name == sound;
        return n;
    }
    // The frame, counted from the map's creation, on which a sound first started; -1 never.
    std::int64_t first_frame(const std::string& sound) const {
        for (const auto& [frame, name] : engine->sounds_started())
            if (name == sound) return frame - started;
        return -1;
    }
    const Value& state(InstanceId id) { return gs().worldmap.at(node_key(id)); }
};

}  // namespace tav::test
