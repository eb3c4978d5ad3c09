// A frame of a long level room full of things, update and draw: the level manager's camera, the sleeping
// of far enemies and objects and waking of near ones, the HUD, with the player running through it all.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/deactivation.hpp"
#include "enemies/enemy_protocol.hpp"
#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "level/levelmanager.hpp"
#include "platform/assets/room_loader.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "player/pimo.hpp"

namespace tav {
namespace {

// An enemy that paces and falls like the walkers do, asleep while far from the view.
class benchwalker : public deactenemyparent {
public:
    static void events(EventTable<benchwalker>& e) { e.step(&benchwalker::pace); }

private:
    void pace() {
        enemyparent::step();
        if (hspeed == 0) hspeed = -0.5;
    }
};
// A level object that sleeps far away: a coin, a block.
class benchthing : public deactivation {};

// A 6400 x 432 level: ground with pits and floating ledges, 400 walkers, 1200 coins and blocks.
std::string bench_room() {
    const int cols = 400, rows = 27;
    std::string map;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const bool ground = r >= 24 && (c % 40) < 34;
            const bool ledge = r == 18 && (c % 24) >= 6 && (c % 24) < 12;
            map += ground || ledge ? '#' : '.';
        }
        map += '\n';
    }
    std::string objects = "  levelmanager 0 0 leveltime=500 levelmusic=2\n  pimo 100 352\n";
    for (int i = 0; i < 400; ++i) objects += "  benchwalker " + std::to_string(200 + i * 15) + " 368\n";
    for (int i = 0; i < 1200; ++i) {
        objects += "  benchthing " + std::to_string(64 + i * 5) + " " + std::to_string(240 + (i % 3) * 16) + "\n";
    }
    return "room rm_bench\nsize 6400 432\nview 384 216 follow levelmanager border 160 72\nbackground 0\nlegend\n"
           "  # solid ground\nmap\n" + map + "objects\n" + objects;
}

void BM_LevelFrameFullRoom(benchmark::State& state) {
    HeadlessBackend backend(384, 216);
    Registry registry;
    Game::register_types(registry);
    registry.add<benchwalker, deactenemyparent>({"benchwalker", "spr_coin"});
    registry.add<benchthing, deactivation>({"benchthing", "spr_coin"});
    registry.finalize();
    EngineConfig config;
    config.root = TAVISCO_SOURCE_DIR;
    config.data_dir = (std::filesystem::temp_directory_path() / "tavisco-bench-level").string();
    std::filesystem::create_directories(config.data_dir);
    config.load_sounds = false;
    Engine engine(backend, registry, config);
    Game game(engine);
    backend.use_override(true);
    backend.set_wants_pixels(true);   // every frame drawn to its last pixel, as the window does
    engine.start(engine.rt.add_room(parse_room(bench_room(), "bench.room")));
    for (int i = 0; i < 5; ++i) engine.step();
    for (auto _ : state) {
        // The player runs right and comes back, so the camera moves and things keep waking and sleeping.
        if (pimo* p = engine.rt.first<pimo>()) {
            if (p->x > 6200) p->x = 100;
            p->hspeed = 3;
            p->state = 1;
        }
        engine.step();
        benchmark::ClobberMemory();
    }
    int awake = 0;
    for (const Instance* i : engine.rt.instances()) awake += i->active() ? 1 : 0;
    state.counters["instances"] = static_cast<double>(engine.rt.instance_total());
    state.counters["awake"] = awake;
    std::filesystem::remove_all(config.data_dir);
}
BENCHMARK(BM_LevelFrameFullRoom)->Unit(benchmark::kMicrosecond);

// A frame of the showcase level with everything it holds, the player running to and fro through it.
void BM_LevelFrameTemplate(benchmark::State& state) {
    HeadlessBackend backend(384, 216);
    Registry registry;
    Game::register_types(registry);
    registry.finalize();
    EngineConfig config;
    config.root = TAVISCO_SOURCE_DIR;
    config.data_dir = (std::filesystem::temp_directory_path() / "tavisco-bench-template").string();
    std::filesystem::create_directories(config.data_dir);
    config.load_sounds = false;
    Engine engine(backend, registry, config);
    Game game(engine);
    backend.use_override(true);
    backend.set_wants_pixels(true);
    engine.start(engine.rt.room_index("rm_template"));
    for (int i = 0; i < 100; ++i) engine.step();   // past the start card
    int frame = 0;
    for (auto _ : state) {
        RawInput& in = backend.next_input();
        in.keys[static_cast<std::size_t>(action_key("right"))] = (frame / 300) % 2 == 0;
        in.keys[static_cast<std::size_t>(action_key("left"))] = (frame / 300) % 2 == 1;
        in.keys[static_cast<std::size_t>(action_key("jump"))] = frame % 45 < 15;
        ++frame;
        engine.step();
        benchmark::ClobberMemory();
    }
    state.counters["instances"] = static_cast<double>(engine.rt.instance_total());
    std::filesystem::remove_all(config.data_dir);
}
BENCHMARK(BM_LevelFrameTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tav
