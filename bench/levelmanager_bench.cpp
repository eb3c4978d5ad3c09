// A frame of a level, update and draw to the last pixel as the window does: a long room full of the game's
// own walkers, blocks and decorations, with the level manager's camera, sleeping and waking, and the HUD; and
// the showcase level played by its input script. The player stays alive in the level for every timed frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "platform/assets/room_loader.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/input_script.hpp"
#include "player/pimo.hpp"

namespace tav {
namespace {

using Clock = std::chrono::steady_clock;

// A 6400 x 432 level on one long floor, so nobody falls: a shelf across it four rows above the floor with
// 400 walkers pacing on it (in the view while the player is below), 400 question blocks in a row under the
// shelf, 800 flowers on the floor.
std::string bench_room() {
    const int cols = 400, rows = 27;
    std::string map;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) map += r >= 24 || r == 16 ? '#' : '.';
        map += '\n';
    }
    std::string objects = "  levelmanager 0 0 leveltime=500 levelmusic=2\n  pimo 100 352\n";
    for (int i = 0; i < 400; ++i) objects += "  vrolket " + std::to_string(200 + i * 15) + " 240\n";
    for (int i = 0; i < 400; ++i) objects += "  block " + std::to_string(160 + i * 16) + " 304\n";
    for (int i = 0; i < 800; ++i) {
        objects += "  decor " + std::to_string(40 + i * 8) + " 368 sprite_index=spr_flower_deco image_speed=0.1\n";
    }
    return "room rm_bench\nsize 6400 432\nview 384 216 follow levelmanager border 160 72\nbackground 0\nlegend\n"
           "  # solid ground\nmap\n" + map + "objects\n" + objects;
}

// One level played in a fresh engine, as the sim plays it but with every frame drawn.
class Level {
public:
    // in_memory: the game's files (it writes its settings every second) go to a folder in memory, so a
    // disk's rename latency is not timed with the frame.
    explicit Level(const std::string& tag, bool in_memory = false) {
        Game::register_types(registry_);
        registry_.finalize();
        EngineConfig config;
        config.root = TAVISCO_SOURCE_DIR;
        const std::filesystem::path memory = "/dev/shm";
        const bool memory_here = in_memory && std::filesystem::is_directory(memory);
        config.data_dir = ((memory_here ? memory : std::filesystem::temp_directory_path()) / ("tavisco-bench-" + tag)).string();
        std::filesystem::create_directories(config.data_dir);
        config.load_sounds = false;
        engine_ = std::make_unique<Engine>(backend_, registry_, config);
        game_ = std::make_unique<Game>(*engine_);
        backend_.set_wants_pixels(true);   // every frame drawn to its last pixel, as the window does
        dead_ = registry_.find("deadpimo");
    }
    HeadlessBackend& backend() { return backend_; }
    Engine& engine() { return *engine_; }
    Game& game() { return *game_; }
    bool alive_in(int room) const { return engine_->rt.room() == room && !engine_->rt.exists(*dead_); }

private:
    HeadlessBackend backend_{384, 216};
    Registry registry_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Game> game_;
    const TypeInfo* dead_ = nullptr;
};

void report(benchmark::State& state, std::vector<double>& times, std::int64_t alive) {
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["p99_us"] = 1e6 * times[times.size() * 99 / 100];
    state.counters["alive_share"] = times.empty() ? 0 : static_cast<double>(alive) / static_cast<double>(times.size());
}

// The player runs to the far end and back, jumping now and then into the blocks, so the camera keeps moving
// and walkers keep waking and sleeping.
void BM_LevelFrameFullRoom(benchmark::State& state) {
    Level level("level");
    Engine& e = level.engine();
    const int room = e.rt.add_room(parse_room(bench_room(), "bench.room"));
    e.start(room);
    level.backend().use_override(true);
    for (int i = 0; i < 5; ++i) e.step();
    const int right = action_key("right"), left = action_key("left"), jump = action_key("jump");
    bool going_right = true;
    int frame = 0;
    std::vector<double> times;
    std::int64_t alive = 0;
    for (auto _ : state) {
        if (const pimo* p = e.rt.first<pimo>()) {
            if (p->x > 6200) going_right = false;
            if (p->x < 200) going_right = true;
        }
        RawInput& in = level.backend().next_input();
        in.keys[static_cast<std::size_t>(right)] = going_right;
        in.keys[static_cast<std::size_t>(left)] = !going_right;
        in.keys[static_cast<std::size_t>(jump)] = frame % 90 < 10;
        ++frame;
        const Clock::time_point t0 = Clock::now();
        e.step();
        const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(dt);
        times.push_back(dt);
        alive += level.alive_in(room) && e.rt.exists(e.rt.type<pimo>()) ? 1 : 0;
    }
    int awake = 0;
    for (const Instance* i : e.rt.instances()) awake += i->active() ? 1 : 0;
    state.counters["instances"] = static_cast<double>(e.rt.instance_total());
    state.counters["awake"] = awake;
    report(state, times, alive);
}
BENCHMARK(BM_LevelFrameFullRoom)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The showcase level played by its input script from the end of the start card to just before the goal
// (frames 100 to 2,300), then again from the start; the view's frame drawn through the filter of the
// argument (0 none, 1 hq2x, the game's default: the window's frame but for showing it), the game's files on
// disk or in memory.
void BM_LevelFrameTemplate(benchmark::State& state) {
    const std::string script = std::string(TAVISCO_SOURCE_DIR) + "/tests/rooms/rm_template.input";
    std::unique_ptr<Level> level;
    int room = -1, frame = 2300;
    std::vector<double> times;
    std::int64_t alive = 0;
    for (auto _ : state) {
        if (frame == 2300) {
            state.PauseTiming();
            level = std::make_unique<Level>("template", state.range(1) != 0);
            level->backend().set_script(InputScript::load(script));
            Engine& e = level->engine();
            e.start(e.rt.room_index(level->game().first_room()));
            room = e.rt.room_index("rm_template");
            level->game().state.filter = static_cast<double>(state.range(0));
            level->game().skip_to_room(room);
            for (Instance* i : e.rt.all(*e.registry.find("persistent"))) i->user(1);  // sizes the window
            for (frame = 0; frame < 100; ++frame) e.step();
            state.ResumeTiming();
        }
        ++frame;
        const Clock::time_point t0 = Clock::now();
        level->engine().step();
        const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(dt);
        times.push_back(dt);
        alive += level->alive_in(room) ? 1 : 0;
    }
    report(state, times, alive);
}
BENCHMARK(BM_LevelFrameTemplate)
    ->ArgNames({"filter", "files_in_memory"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tav
