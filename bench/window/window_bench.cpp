// The game in its window (SDL, on whatever display DISPLAY names; run it under Xvfb): from nothing to the
// first frame shown, as the game starts, and whole frames of the showcase level (update, draw, filter,
// upload) with the player running to and fro, with the memory the process holds while it plays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "platform/engine.hpp"
#include "platform/headless/input_script.hpp"
#include "platform/sdl/sdl_backend.hpp"

namespace tav {
namespace {

using Clock = std::chrono::steady_clock;

// The window, with the keys of the showcase run's input script held by the benchmark instead of a player.
class HeldKeys : public Backend {
public:
    explicit HeldKeys(SdlBackend& window)
        : w_(window), script_(InputScript::load(std::string(TAVISCO_SOURCE_DIR) + "/tests/rooms/rm_template.input")) {}
    std::int64_t script_frame = -1;   // the script's frame to hold next; -1: none

    void poll(RawInput& in) override {
        w_.poll(in);
        if (script_frame < 0) return;
        const RawInput held = script_.at(script_frame++);
        for (std::size_t k = 0; k < in.keys.size(); ++k) in.keys[k] = in.keys[k] || held.keys[k];
    }
    void present(const Image& layer) override { w_.present(layer); }
    void present_unchanged(const Image& layer) override { w_.present_unchanged(layer); }
    bool wants_pixels() const override { return w_.wants_pixels(); }
    void queue_audio(const std::int16_t* stereo, int frames) override { w_.queue_audio(stereo, frames); }
    int display_width() const override { return w_.display_width(); }
    int display_height() const override { return w_.display_height(); }
    void set_window_size(int width, int height) override { w_.set_window_size(width, height); }
    int window_width() const override { return w_.window_width(); }
    int window_height() const override { return w_.window_height(); }
    void center_window() override { w_.center_window(); }
    void set_fullscreen(bool on) override { w_.set_fullscreen(on); }
    bool fullscreen() const override { return w_.fullscreen(); }
    void set_vsync(bool on) override { w_.set_vsync(on); }
    bool vsync() const override { return w_.vsync(); }
    std::optional<std::string> ask_text(const std::string& prompt, const std::string& initial) override {
        return w_.ask_text(prompt, initial);
    }

private:
    SdlBackend& w_;
    InputScript script_;
};

// The game as src/app/tavisco.cpp makes it: the files read while the window opens.
struct WindowGame {
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<SoundBank> sounds = std::make_shared<SoundBank>();
    std::future<void> loading = std::async(std::launch::async, [this] {
        assets->load(TAVISCO_SOURCE_DIR);
        sounds->load(std::string(TAVISCO_SOURCE_DIR) + "/assets/sounds", SoundRendering::in_background);
    });
    SdlBackend window{768, 432};
    HeldKeys keys{window};
    Registry registry;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;

    WindowGame() {
        Game::register_types(registry);
        registry.finalize();
        EngineConfig config;
        config.root = TAVISCO_SOURCE_DIR;
        config.data_dir = (std::filesystem::temp_directory_path() / "tavisco-bench-window").string();
        std::filesystem::create_directories(config.data_dir);
        loading.get();
        config.loaded_assets = assets;
        config.shared_sounds = sounds;
        engine = std::make_unique<Engine>(keys, registry, config);
        game = std::make_unique<Game>(*engine);
        engine->start(engine->rt.room_index(game->first_room()));
    }
};

// Kilobytes of a /proc/self/status line (VmRSS, VmHWM).
double status_mb(const std::string& what) {
    std::ifstream f("/proc/self/status");
    std::string key;
    double kb = 0;
    while (f >> key) {
        if (key == what + ":") {
            f >> kb;
            return kb / 1024;
        }
        f.ignore(1 << 12, '\n');
    }
    return 0;
}

bool have_display(benchmark::State& state) {
    if (std::getenv("DISPLAY") != nullptr) return true;
    state.SkipWithError("no DISPLAY: run under Xvfb");
    return false;
}

// From nothing to the first frame on the screen: the window, the assets, the sounds' table, the game's
// start-up and its first update and draw. The time the operating system takes to load the program is not in
// it; see the closing note of the change for the whole process under Xvfb.
void BM_WindowStartToFirstFrame(benchmark::State& state) {
    if (!have_display(state)) return;
    double best = 1e9;
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        auto g = std::make_unique<WindowGame>();
        g->engine->step();
        const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(dt);
        best = std::min(best, dt);
        g.reset();
    }
    state.counters["best_ms"] = 1000 * best;   // the machine is shared: the quickest start shows the program's own cost
}
BENCHMARK(BM_WindowStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Whole frames of the showcase level in the window through the filter of the argument (0 none, 1 hq2x, the
// game's default, 2 hq4x): the player plays the showcase run's script from the end of the start card to
// just before the goal (frames 100 to 2,300), alive in the level all along, then the level starts again.
// Counters: the 99th percentile frame, the share of frames timed with the player alive in the level, and
// the memory the process holds once it has played (run the benchmark alone for that).
void BM_WindowFrameTemplate(benchmark::State& state) {
    if (!have_display(state)) return;
    auto g = std::make_unique<WindowGame>();
    Engine& e = *g->engine;
    for (int i = 0; i < 5; ++i) e.step();
    const int level = e.rt.room_index("rm_template");
    const TypeInfo* dead = e.registry.find("deadpimo");
    const auto restart = [&] {
        g->game->state.filter = static_cast<double>(state.range(0));
        g->game->skip_to_room(level);
        for (Instance* i : e.rt.all(*e.registry.find("persistent"))) i->user(1);  // sizes the window
        g->keys.script_frame = 0;
        for (int i = 0; i < 100; ++i) e.step();   // the start card
    };
    restart();
    std::vector<double> times;
    std::int64_t alive = 0;
    for (auto _ : state) {
        if (g->keys.script_frame >= 2300) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        const Clock::time_point t0 = Clock::now();
        e.step();
        const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
        state.SetIterationTime(dt);
        times.push_back(dt);
        alive += e.rt.room() == level && !e.rt.exists(*dead) ? 1 : 0;
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["p99_ms"] = 1000 * times[times.size() * 99 / 100];
    state.counters["alive_share"] = times.empty() ? 0 : static_cast<double>(alive) / static_cast<double>(times.size());
    state.counters["rss_mb"] = status_mb("VmRSS");
    state.counters["peak_rss_mb"] = status_mb("VmHWM");
}
BENCHMARK(BM_WindowFrameTemplate)->ArgName("filter")->Arg(0)->Arg(1)->Arg(2)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tav
