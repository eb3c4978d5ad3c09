// The headless runner on the showcase level, as the tests and reviewers run it (no picture asked for):
// standing at the start, and the scripted run from the start to the goal. Only frames in which the player
// is alive in the level are timed; making the engine and entering the room are not.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/input_script.hpp"
#include "player/pimo.hpp"

namespace tav {
namespace {

// The sounds a run plays, rendered by the first run and shared by the later ones (as the tests do).
std::shared_ptr<const SoundBank> runner_sounds() {
    static const auto bank = [] {
        auto b = std::make_shared<SoundBank>();
        b->load(std::string(TAVISCO_SOURCE_DIR) + "/assets/sounds", false);
        return std::shared_ptr<const SoundBank>(b);
    }();
    return bank;
}

// One run of the sim: the game started as `tavisco-sim --room rm_template [--input FILE]` starts it.
class SimRun {
public:
    explicit SimRun(const std::string& script) {
        if (!script.empty()) backend_.set_script(InputScript::load(script));
        Game::register_types(registry_);
        registry_.finalize();
        EngineConfig config;
        config.root = TAVISCO_SOURCE_DIR;
        config.data_dir = (std::filesystem::temp_directory_path() / "tavisco-bench-runner").string();
        std::filesystem::create_directories(config.data_dir);
        config.shared_sounds = runner_sounds();
        engine_ = std::make_unique<Engine>(backend_, registry_, config);
        game_ = std::make_unique<Game>(*engine_);
        engine_->start(engine_->rt.room_index(game_->first_room()));
        level_ = engine_->rt.room_index("rm_template");
        game_->skip_to_room(level_);
        dead_ = registry_.find("deadpimo");
    }
    Engine& engine() { return *engine_; }
    // The player is in the showcase level, alive (in any of his forms but the dying one).
    bool alive_in_level() const {
        const Runtime& rt = engine_->rt;
        return rt.room() == level_ && dead_ != nullptr && !rt.exists(*dead_);
    }

private:
    HeadlessBackend backend_;
    Registry registry_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Game> game_;
    int level_ = -1;
    const TypeInfo* dead_ = nullptr;
};

void count_frames(benchmark::State& state, std::int64_t frames, std::int64_t alive) {
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["alive_share"] = frames > 0 ? static_cast<double>(alive) / static_cast<double>(frames) : 0;
}

// Standing still at the start of the level, past the start card; a fresh run every 1,500 frames, long
// before the clock runs out.
void BM_RunnerTemplateStanding(benchmark::State& state) {
    std::unique_ptr<SimRun> run;
    int left = 0;
    std::int64_t frames = 0, alive = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            run = std::make_unique<SimRun>("");
            for (int i = 0; i < 100; ++i) run->engine().step();
            left = 1500;
            state.ResumeTiming();
        }
        run->engine().step();
        --left;
        ++frames;
        alive += run->alive_in_level() && run->engine().rt.exists(run->engine().rt.type<pimo>()) ? 1 : 0;
    }
    count_frames(state, frames, alive);
}
BENCHMARK(BM_RunnerTemplateStanding)->Unit(benchmark::kMicrosecond);

// The showcase run's input script from its first frame to the goal walk's end (frame 2,600), whole.
void BM_RunnerTemplateScriptedRun(benchmark::State& state) {
    const std::string script = std::string(TAVISCO_SOURCE_DIR) + "/tests/rooms/rm_template.input";
    std::int64_t frames = 0, alive = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SimRun run(script);
        state.ResumeTiming();
        for (int f = 0; f < 2600; ++f) {
            run.engine().step();
            alive += run.alive_in_level() ? 1 : 0;
        }
        frames += 2600;
    }
    count_frames(state, frames, alive);
}
BENCHMARK(BM_RunnerTemplateScriptedRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tav
