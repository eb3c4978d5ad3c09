// The game in its window.
#include <chrono>
#include <exception>
#include <iostream>

#include "app/game_root.hpp"
#include "core/game.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/run_loop.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/services/language.hpp"

namespace {

using namespace tav;

int play(SdlBackend& backend, const char* argv0) {
    Registry registry;
    Game::register_types(registry);
    registry.finalize();
    EngineConfig config;
    config.root = find_game_root(argv0, TAVISCO_INSTALLED_ROOT);
    config.data_dir = SdlBackend::storage_dir();
    config.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    config.language = system_language();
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
    std::unique_ptr<tav::SdlBackend> backend;
    try {
        backend = std::make_unique<tav::SdlBackend>(768, 432);
    } catch (const std::exception& e) {
        std::cerr << "tavisco: " << e.what() << "\n";
        return 1;
    }
    try {
        return play(*backend, argc > 0 ? argv[0] : nullptr);
    } catch (const std::exception& e) {
        std::cerr << "tavisco: " << e.what() << "\n";
        return 1;
    }
}
