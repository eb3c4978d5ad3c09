// The window filters on a full play frame (384 x 216). The frame is drawn to look like a busy moment of the
// game: brick and block tiles with mortar lines, a grassy slope, pipes, clouds, outlined characters, a
// dithered strip and the score line, so most pixels sit near an edge and few blocks are flat.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "core/game.hpp"
#include "platform/engine.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/headless/input_script.hpp"
#include "platform/render/filters.hpp"

namespace tav {
namespace {

constexpr int frame_w = 384;
constexpr int frame_h = 216;

void rect(Image& img, int x0, int y0, int w, int h, Color c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (img.inside(x, y)) img.at(x, y) = c;
}

// A 16 x 16 character: a round outlined body with eyes and feet.
void character(Image& img, int x0, int y0, Color skin) {
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int dx = 2 * x - 15, dy = 2 * y - 13;
            const int d = dx * dx + dy * dy;
            Color c = 0;
            if (d < 150) c = skin;
            else if (d < 200) c = rgba(0, 0, 0);
            if ((x == 5 || x == 10) && y > 4 && y < 8) c = rgba(252, 252, 252);
            if (y >= 14 && (x < 6 || x > 9)) c = rgba(60, 30, 0);
            if (c && img.inside(x0 + x, y0 + y)) img.at(x0 + x, y0 + y) = c;
        }
    }
}

Image game_frame() {
    Image img(frame_w, frame_h, rgba(92, 148, 252));
    // Sky in two bands, clouds with outlines.
    rect(img, 0, 0, frame_w, 40, rgba(80, 128, 240));
    for (int i = 0; i < 6; ++i) {
        const int cx = 30 + i * 64, cy = 40 + (i % 3) * 14;
        for (int y = -10; y <= 10; ++y)
            for (int x = -22; x <= 22; ++x) {
                const int d = x * x + 4 * y * y;
                if (d < 380) img.at(cx + x, cy + y) = rgba(252, 252, 252);
                else if (d < 470) img.at(cx + x, cy + y) = rgba(0, 0, 0);
            }
    }
    // A hill with a 45-degree and a 2:1 slope.
    for (int y = 100; y < 168; ++y)
        for (int x = 0; x < 200; ++x) {
            const int top = x < 100 ? 168 - x : 168 - 100 + (x - 100) / 2;
            if (y > top) img.at(x, y) = (x + y) % 8 < 2 ? rgba(0, 120, 0) : rgba(0, 168, 0);
            else if (y == top) img.at(x, y) = rgba(0, 0, 0);
        }
    // Pipes.
    for (int p = 0; p < 3; ++p) {
        const int x0 = 220 + p * 56, h = 24 + p * 12;
        rect(img, x0, 168 - h, 32, h, rgba(0, 168, 0));
        rect(img, x0 + 4, 168 - h, 4, h, rgba(128, 216, 0));
        rect(img, x0 + 24, 168 - h, 6, h, rgba(0, 100, 0));
        rect(img, x0 - 2, 168 - h, 36, 8, rgba(0, 140, 0));
        rect(img, x0 - 2, 168 - h, 36, 1, rgba(0, 0, 0));
    }
    // A row of brick and question blocks in the air.
    for (int t = 0; t < 12; ++t) {
        const int x0 = 64 + t * 16, y0 = 88;
        const bool question = t % 3 == 1;
        rect(img, x0, y0, 16, 16, question ? rgba(252, 152, 56) : rgba(200, 76, 12));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool mortar = question ? (x == 0 || y == 0 || x == 15 || y == 15)
                                             : (y % 4 == 3 || (x + (y / 4) * 4) % 8 == 7);
                if (mortar) img.at(x0 + x, y0 + y) = rgba(0, 0, 0);
                if (question && ((x - 7) * (x - 7) + (y - 6) * (y - 6) == 9)) img.at(x0 + x, y0 + y) = rgba(120, 40, 0);
            }
    }
    // Ground: two rows of brick tiles.
    for (int y = 168; y < frame_h; ++y)
        for (int x = 0; x < frame_w; ++x) {
            const bool mortar = y % 8 == 7 || (x + ((y / 8) % 2) * 8) % 16 == 15;
            img.at(x, y) = mortar ? rgba(0, 0, 0) : ((x * 7 + y * 3) % 11 == 0 ? rgba(252, 188, 176) : rgba(200, 76, 12));
        }
    // Characters standing about.
    for (int i = 0; i < 10; ++i)
        character(img, 12 + i * 37, i % 2 ? 152 : 72 + (i % 3) * 8, i % 3 ? rgba(200, 40, 0) : rgba(252, 188, 140));
    // A dithered water strip and the score line.
    for (int y = 150; y < 168; ++y)
        for (int x = 200; x < 220; ++x) img.at(x, y) = (x + y) % 2 ? rgba(60, 188, 252) : rgba(0, 88, 248);
    for (int i = 0; i < 40; ++i)
        for (int y = 4; y < 11; ++y)
            for (int x = 0; x < 5; ++x)
                if (((i * 37 + x * 5 + y) % 3) == 0) img.at(8 + i * 9 + x, y) = rgba(252, 252, 252);
    return img;
}

// The worst case: every pixel differs from its neighbours, so no block is flat.
Image noise_frame() {
    Image img(frame_w, frame_h);
    std::uint32_t seed = 1;
    for (Color& p : img.pixels) {
        seed = seed * 1664525u + 1013904223u;
        p = 0xFF000000u | (seed >> 8);
    }
    return img;
}

// A real frame of the game: the showcase level 450 frames into its scripted run, past the first gap.
Image real_frame() {
    static const Image frame = [] {
        HeadlessBackend backend;
        backend.set_script(InputScript::load(std::string(TAVISCO_SOURCE_DIR) + "/tests/rooms/rm_template.input"));
        Registry registry;
        Game::register_types(registry);
        registry.finalize();
        EngineConfig config;
        config.root = TAVISCO_SOURCE_DIR;
        config.data_dir = (std::filesystem::temp_directory_path() / "tavisco-bench-filters").string();
        std::filesystem::create_directories(config.data_dir);
        config.load_sounds = false;
        Engine engine(backend, registry, config);
        Game game(engine);
        engine.start(engine.rt.room_index(game.first_room()));
        game.skip_to_room(engine.rt.room_index("rm_template"));
        for (int i = 0; i < 450; ++i) engine.step();
        return engine.picture();
    }();
    return frame;
}

// Source 0: the drawn busy frame above; 1: noise, where no block is flat; 2: a real frame of the game.
Image source(std::int64_t which) { return which == 2 ? real_frame() : which == 1 ? noise_frame() : game_frame(); }

void BM_ScaleNearest4(benchmark::State& state) {
    const Image src = game_frame();
    Image dst;
    for (auto _ : state) {
        scale_nearest(src, dst, 4);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
}
BENCHMARK(BM_ScaleNearest4)->Unit(benchmark::kMicrosecond);

void BM_Hq2x(benchmark::State& state) {
    const Image src = source(state.range(0));
    Image dst;
    for (auto _ : state) {
        hq2x(src, dst);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
}
BENCHMARK(BM_Hq2x)->ArgName("source")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Hq4xSingleThread(benchmark::State& state) {
    const Image src = source(state.range(0));
    Image dst;
    for (auto _ : state) {
        hq4x(src, dst);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
}
BENCHMARK(BM_Hq4xSingleThread)->ArgName("source")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_Hq4xThreaded(benchmark::State& state) {
    const Image src = source(state.range(1));
    HqScaler filter(static_cast<int>(state.range(0)));
    Image dst;
    for (auto _ : state) {
        filter.hq4x(src, dst);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
}
BENCHMARK(BM_Hq4xThreaded)
    ->ArgNames({"threads", "source"})
    ->ArgsProduct({{2, 4, 8}, {0, 1, 2}})
    ->Args({0, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_Hq2xThreaded(benchmark::State& state) {
    const Image src = source(state.range(1));
    HqScaler filter(static_cast<int>(state.range(0)));
    Image dst;
    for (auto _ : state) {
        filter.hq2x(src, dst);
        benchmark::DoNotOptimize(dst.pixels.data());
    }
}
BENCHMARK(BM_Hq2xThreaded)
    ->ArgNames({"threads", "source"})
    ->ArgsProduct({{2, 4, 8}, {0, 2}})
    ->Args({0, 2})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_InvertColors(benchmark::State& state) {
    const Image src = game_frame();
    for (auto _ : state) benchmark::DoNotOptimize(invert_colors(src).pixels.data());
}
BENCHMARK(BM_InvertColors)->Unit(benchmark::kMicrosecond);

void BM_Outline(benchmark::State& state) {
    Image sprite(32, 32, c_transparent);
    character(sprite, 8, 8, rgba(200, 40, 0));
    for (auto _ : state) benchmark::DoNotOptimize(outline(sprite, rgba(0, 0, 0)).pixels.data());
}
BENCHMARK(BM_Outline)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tav
