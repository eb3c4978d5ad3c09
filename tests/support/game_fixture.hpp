#pragma once
// A whole game on the headless backend for tests: the real assets, the real object types, a fresh storage
// folder, and rooms written inline in the room format.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/game.hpp"
#include "platform/assets/room_loader.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/test_types.hpp"

namespace tav::test {

class GameFixture {
public:
    // `extra_types` registers a test's own types beside the game's and the shared test types.
    explicit GameFixture(const std::function<void(Registry&)>& extra_types = {}, int display_w = 1920,
                         int display_h = 1080)
        : backend(display_w, display_h) {
        data_dir = make_data_dir();
        Game::register_types(registry);
        register_test_types(registry);
        if (extra_types) extra_types(registry);
        registry.finalize();
        EngineConfig config;
        config.root = TAVISCO_SOURCE_DIR;
        config.data_dir = data_dir;
        config.seed = 1;
        config.language = "en";
        config.shared_sounds = game_sounds();
        engine = std::make_unique<Engine>(backend, registry, config);
        game = std::make_unique<Game>(*engine);
        backend.use_override(true);
    }
    ~GameFixture() {
        game.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(data_dir, ec);
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    Runtime& rt() { return engine->rt; }
    GameState& gs() { return game->state; }
    Input& input() { return engine->input; }

    // Adds a room written in the room format; returns its index.
    int add_room(const std::string& text) { return rt().add_room(parse_room(text, "test.room")); }
    // Adds the room and starts the run in it (game start included).
    void start(const std::string& text) { engine->start(add_room(text)); }
    // Starts the run in one of the game's own rooms.
    void start_named(const std::string& name) { engine->start(rt().room_index(name)); }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->step();
    }
    // Keys, touches and pad as held from the next frame on.
    RawInput& held() { return backend.next_input(); }
    void hold(int key) { held().keys[static_cast<std::size_t>(key)] = true; }
    void let_go(int key) { held().keys[static_cast<std::size_t>(key)] = false; }
    void let_go_all() { held() = RawInput{}; }
    // Frames drawn to their last pixel (filters included), as when the sim takes a shot.
    void look(bool on = true) { backend.set_wants_pixels(on); }

    HeadlessBackend backend;
    Registry registry;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Game> game;
    std::string data_dir;

    // The game's sounds, rendered once for every fixture of the test run.
    static std::shared_ptr<const SoundBank> game_sounds() {
        static const std::shared_ptr<const SoundBank> bank = [] {
            auto b = std::make_shared<SoundBank>();
            b->load(TAVISCO_SOURCE_DIR "/assets/sounds", false);
            return b;
        }();
        return bank;
    }

private:
    static std::string make_data_dir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tavisco-test-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a test data folder");
        return tmpl;
    }
};

}  // namespace tav::test
