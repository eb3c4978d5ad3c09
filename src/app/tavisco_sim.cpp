// tavisco-sim: the game without a window, frame by frame, for tests, benchmarks and reviewers.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_root.hpp"
#include "app/sim_dump.hpp"
#include "app/sim_settings.hpp"
#include "core/game.hpp"
#include "platform/assets/asset_error.hpp"
#include "platform/assets/room_loader.hpp"
#include "platform/audio/wav.hpp"
#include "platform/engine.hpp"
#include "platform/files/atomic_write.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/render/png.hpp"
#include "platform/services/language.hpp"
#include "support/test_types.hpp"

namespace {

using namespace tav;

constexpr const char* usage =
    "usage: tavisco-sim [--data DIR] [--seed N] [--lang en|fr|de] [--display WxH]\n"
    "                   [--room NAME] [--room-file FILE]... [--frames N] [--input FILE] [--answer TEXT]...\n"
    "                   [--shot FRAME:FILE.png]... [--dump FILE.json] [--dump-at FRAME:FILE.json]...\n"
    "                   [--set NAME=VALUE]... [--test-types] [--trace] [--wav FILE] [--draw-all]\n"
    "--set gives a field of the game's record before the first frame (powerup=3, lives_=1, timer=1);\n"
    "--test-types lets rooms place the types only tests use (testwalker, inputprobe, visitresult).\n"
    "--room-file more than once adds each room after the game's own; the run starts in the first.\n";

struct Options {
    std::string data, room, input, dump, wav;
    std::vector<std::string> room_files;
    std::string lang;
    std::uint64_t seed = 1;
    int display_w = 1920, display_h = 1080;
    std::int64_t frames = 60;
    std::vector<std::string> answers;
    std::vector<SimSetting> settings;
    bool test_types = false;
    std::multimap<std::int64_t, std::string> shots, dumps;
    bool trace = false;
    const char* argv0 = nullptr;
    bool draw_all = false;   // every frame drawn to its last pixel, as the window does
};

struct BadOption : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::int64_t whole(const std::string& s, const std::string& what) {
    try {
        std::size_t used = 0;
        const long long v = std::stoll(s, &used);
        if (used == s.size() && v >= 0) return v;
    } catch (const std::exception&) {
    }
    throw BadOption("bad " + what + ": " + s);
}

std::pair<std::int64_t, std::string> frame_and_file(const std::string& s, const std::string& what) {
    const auto colon = s.find(':');
    if (colon == std::string::npos || colon + 1 == s.size()) throw BadOption(what + " wants FRAME:FILE, not " + s);
    return {whole(s.substr(0, colon), what + " frame"), s.substr(colon + 1)};
}

Options parse(int argc, char** argv) {
    Options o;
    o.argv0 = argc > 0 ? argv[0] : nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw BadOption(a + " wants a value");
            return argv[++i];
        };
        if (a == "--data") o.data = value();
        else if (a == "--seed") o.seed = static_cast<std::uint64_t>(whole(value(), "seed"));
        else if (a == "--lang") {
            o.lang = value();
            if (o.lang != "en" && o.lang != "fr" && o.lang != "de") throw BadOption("--lang is en, fr or de");
        } else if (a == "--display") {
            const std::string v = value();
            const auto x = v.find('x');
            if (x == std::string::npos) throw BadOption("--display wants WxH, not " + v);
            const std::int64_t w = whole(v.substr(0, x), "display width");
            const std::int64_t h = whole(v.substr(x + 1), "display height");
            if (w < 1 || h < 1) throw BadOption("--display wants a positive size");
            if (w > max_window_side || h > max_window_side)
                throw BadOption("--display is at most " + std::to_string(max_window_side) + " pixels a side, not " + v);
            o.display_w = static_cast<int>(w);
            o.display_h = static_cast<int>(h);
        } else if (a == "--room") o.room = value();
        else if (a == "--room-file") o.room_files.push_back(value());
        else if (a == "--frames") o.frames = whole(value(), "frame count");
        else if (a == "--input") o.input = value();
        else if (a == "--answer") o.answers.push_back(value());
        else if (a == "--shot") o.shots.insert(frame_and_file(value(), "--shot"));
        else if (a == "--dump") o.dump = value();
        else if (a == "--dump-at") o.dumps.insert(frame_and_file(value(), "--dump-at"));
        else if (a == "--set") {
            try {
                o.settings.push_back(parse_setting(value()));
            } catch (const BadSetting& e) {
                throw BadOption(e.what());
            }
        } else if (a == "--test-types") o.test_types = true;
        else if (a == "--trace") o.trace = true;
        else if (a == "--draw-all") o.draw_all = true;
        else if (a == "--wav") o.wav = value();
        else if (a == "--help" || a == "-h") {
            std::cout << usage;
            std::exit(0);
        } else {
            throw BadOption("unknown option " + a);
        }
    }
    return o;
}

// The data folder of a run without --data: made for the run, removed with everything in it when it ends.
class FreshDataDir {
public:
    FreshDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "tavisco-sim-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("cannot make a data folder");
        path_ = tmpl;
    }
    ~FreshDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    FreshDataDir(const FreshDataDir&) = delete;
    FreshDataDir& operator=(const FreshDataDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void write_file(const std::string& path, std::string_view bytes) {
    if (const WriteResult r = write_file_atomically(path, bytes); !r) throw std::runtime_error("cannot write " + r.error);
}

std::string_view as_text(const std::vector<unsigned char>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

int run(const Options& o) {
    HeadlessBackend backend(o.display_w, o.display_h);
    if (!o.input.empty()) backend.set_script(InputScript::load(o.input));
    for (const std::string& a : o.answers) backend.add_answer(a);
    backend.record_audio(!o.wav.empty());

    Registry registry;
    Game::register_types(registry);
    if (o.test_types) register_test_types(registry);
    registry.finalize();
    // Made before the engine and so removed after it, once the game has written its last file.
    std::optional<FreshDataDir> fresh;
    if (o.data.empty()) fresh.emplace();
    EngineConfig config;
    config.root = find_game_root(o.argv0, TAVISCO_INSTALLED_ROOT);
    config.data_dir = fresh ? fresh->path() : o.data;
    config.seed = o.seed;
    config.language = o.lang.empty() ? system_language() : o.lang;
    config.render_sounds = SoundRendering::on_first_use;  // a run renders only what it plays, in step with it
    Engine engine(backend, registry, config);
    Game game(engine);

    std::size_t sounds_told = 0, screens_told = 0;
    if (o.trace) {
        engine.rt.trace = [](Runtime& rt, const std::string& what) {
            // A room change at the end of a frame is told with the next one, the first the new room runs.
            const std::int64_t frame = rt.phase() == Phase::room_change ? rt.frame() + 1 : rt.frame();
            std::cout << "frame " << frame << ": " << what << "\n";
        };
    }

    int extra_room = -1;
    for (const std::string& file : o.room_files) {
        const int added = engine.rt.add_room(load_room(file));
        if (extra_room < 0) extra_room = added;
    }
    int target = -1;
    if (!o.room.empty()) {
        target = engine.rt.room_index(o.room);
        if (target < 0) {
            std::cerr << "tavisco-sim: no room named " << o.room << "\n";
            return 2;
        }
    }
    // Given before the first room is made, and again once it is (its controller may have reset the record).
    const auto apply_settings = [&] {
        for (const SimSetting& s : o.settings) apply_setting(game.state, s);
    };
    apply_settings();
    if (extra_room >= 0) {
        engine.start(extra_room);
        apply_settings();
    } else {
        const int first = engine.rt.room_index(game.first_room());
        if (first < 0) {
            std::cerr << "tavisco-sim: the game has no rooms\n";
            return 2;
        }
        engine.start(first);
        apply_settings();
        if (target >= 0 && target != first) game.skip_to_room(target);
    }

    for (std::int64_t f = 0; f < o.frames; ++f) {
        backend.set_wants_pixels(o.draw_all || o.shots.count(f) != 0);
        engine.step();
        if (o.trace) {
            for (; sounds_told < engine.sounds_started().size(); ++sounds_told) {
                const auto& [frame, name] = engine.sounds_started()[sounds_told];
                std::cout << "frame " << frame << ": sound " << name << "\n";
            }
            for (; screens_told < engine.analytics.screens().size(); ++screens_told) {
                std::cout << "frame " << f << ": screen view " << engine.analytics.screens()[screens_told] << "\n";
            }
        }
        for (auto [it, end] = o.shots.equal_range(f); it != end; ++it) {
            write_file(it->second, as_text(encode_png(engine.layer())));
        }
        for (auto [it, end] = o.dumps.equal_range(f); it != end; ++it) write_file(it->second, sim_dump(game));
        if (engine.rt.ended()) break;  // Alt+F4
    }
    if (!o.dump.empty()) write_file(o.dump, sim_dump(game));
    if (!o.wav.empty()) write_file(o.wav, as_text(encode_wav(backend.audio())));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    try {
        o = parse(argc, argv);
    } catch (const BadOption& e) {
        std::cerr << "tavisco-sim: " << e.what() << "\n" << usage;
        return 2;
    }
    try {
        return run(o);
    } catch (const tav::AssetError& e) {
        std::cerr << "tavisco-sim: " << e.what() << "\n";
        return 2;
    } catch (const tav::ScriptError& e) {
        std::cerr << "tavisco-sim: " << e.what() << "\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "tavisco-sim: " << e.what() << "\n";
        return 2;
    }
}
