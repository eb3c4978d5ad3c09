// The game in its window.
#include <chrono>
#include <exception>
#include <iostream>

#include "core/game.hpp"
#include "platform/engine.hpp"
#include "platform/sdl/run_loop.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/services/language.hpp"

namespace {

using namespace tav;

int play(SdlBackend& backend) {
    Registry registry;
    Game::register_types(registry);
    registry.finalize();
    EngineConfig config;
    config.root = TAVISCO_SOURCE_DIR;
    config.data_dir = SdlBackend::storage_dir();
    config.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    config.language = system_language();
    // The title shows at once; each sound is rendered on a worker, the effects straight away, a tune when
    // it is first played, so no frame waits for one.
    config.render_sounds = SoundRendering::in_background;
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

int main() {
    std::unique_ptr<tav::SdlBackend> backend;
    try {
        backend = std::make_unique<tav::SdlBackend>(768, 432);
    } catch (const std::exception& e) {
        std::cerr << "tavisco: " << e.what() << "\n";
        return 1;
    }
    try {
        return play(*backend);
    } catch (const std::exception& e) {
        std::cerr << "tavisco: " << e.what() << "\n";
        return 1;
    }
}
