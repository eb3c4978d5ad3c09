// The game in its window.
#include <chrono>
#include <exception>
#include <future>
#include <iostream>

#include "app/game_root.hpp"
#include "core/game.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/run_loop.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/services/language.hpp"

namespace {

using namespace tav;

// What the game reads from its files before the first frame.
struct Loaded {
    std::shared_ptr<Assets> assets = std::make_shared<Assets>();
    std::shared_ptr<SoundBank> sounds = std::make_shared<SoundBank>();
};

Loaded load_files(const std::string& root) {
    Loaded l;
    l.assets->load(root);
    // Each sound is rendered on a worker, the effects straight away, a tune when it is first played, so no
    // frame waits for one.
    l.sounds->load(root + "/assets/sounds", SoundRendering::in_background);
    return l;
}

int play(SdlBackend& backend, const std::string& root, Loaded loaded) {
    Registry registry;
    Game::register_types(registry);
    registry.finalize();
    EngineConfig config;
    config.root = root;
    config.data_dir = SdlBackend::storage_dir();
    config.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    config.language = system_language();
    config.loaded_assets = std::move(loaded.assets);
    config.shared_sounds = std::move(loaded.sounds);
    Engine engine(backend, registry, config);
    Game game(engine);
    const int first = engine.rt.room_index(game.first_room());
    if (first < 0) {
        std::cerr << "tavisco: the game has no rooms\n";
        return 1;
    }
    engine.start(first);

    return run_loop([&] {
        engine.step();  // reads the input first, then one update and one draw
        if (engine.input.quit_requested()) engine.rt.end_game();
        return !engine.rt.ended();
    });
}

}  // namespace

int main(int argc, char** argv) {
    std::string root;
    try {
        root = tav::find_game_root(argc > 0 ? argv[0] : nullptr, TAVISCO_INSTALLED_ROOT);
    } catch (const std::exception& e) {
        std::cerr << "tavisco: " << e.what() << "\n";
        return 1;
    }
    // The files are read while the window opens.
    std::future<Loaded> loading = std::async(std::launch::async, load_files, root);
    std::unique_ptr<tav::SdlBackend> backend;
    try {
        backend = std::make_unique<tav::SdlBackend>(768, 432);
    } catch (const std::exception& e) {
        std::cerr << "tavisco: " << e.what() << "\n";
        return 1;
    }
    try {
        return play(*backend, root, loading.get());
    } catch (const std::exception& e) {
        std::cerr << "tavisco: " << e.what() << "\n";
        return 1;
    }
}
