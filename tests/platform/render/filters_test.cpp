#include "platform/render/filters.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace tav {
namespace {

// Rows of letters, one colour per letter.
Image picture(const std::vector<std::string>& rows, const std::map<char, Color>& colours) {
    Image img(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.at(x, y) = colours.at(rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]);
    return img;
}

// A frame with tiles, hard edges, steps and a few near-alike colours, the same every run.
Image busy_image(int w, int h, std::uint32_t seed) {
    const Color palette[] = {rgba(92, 148, 252), rgba(0, 0, 0),      rgba(200, 76, 12), rgba(252, 188, 176),
                             rgba(0, 168, 0),    rgba(96, 100, 100), rgba(100, 100, 106), rgba(252, 252, 252)};
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint32_t r = seed >> 24;
            Color c = palette[((x / 3) + (y / 4) + (x > y ? 2 : 0)) % 8];
            if (r < 70) c = palette[r % 8];
            img.at(x, y) = c;
        }
    }
    return img;
}

Color at(const Image& img, int x, int y) { return img.at(x, y); }

// The eight flips and quarter turns, as maps from an output position to the input position it shows.
using Transform = std::function<Image(const Image&)>;
std::vector<Transform> square_symmetries() {
    auto make = [](int kind) {
        return [kind](const Image& in) {
            const bool swap = kind & 4;
            Image out(swap ? in.height : in.width, swap ? in.width : in.height);
            for (int y = 0; y < out.height; ++y) {
                for (int x = 0; x < out.width; ++x) {
                    int sx = swap ? y : x, sy = swap ? x : y;
                    if (kind & 1) sx = in.width - 1 - sx;
                    if (kind & 2) sy = in.height - 1 - sy;
                    out.at(x, y) = in.at(sx, sy);
                }
            }
            return out;
        };
    };
    std::vector<Transform> all;
    for (int kind = 0; kind < 8; ++kind) all.push_back(make(kind));
    return all;
}

using Scaler = void (*)(const Image&, Image&);
struct NamedScaler {
    const char* name;
    Scaler scale;
    int factor;
};
const NamedScaler hq_scalers[] = {{"hq2x", &hq2x, 2}, {"hq4x", &hq4x, 4}};

constexpr Color body = rgba(200, 40, 0);   // a red, the thing drawn
constexpr Color field = rgba(0, 0, 120);   // a dark blue behind it

TEST(Hqx, FlatColourStaysFlatAndOpaque) {
    for (const auto& s : hq_scalers) {
        for (Color c : {rgba(92, 148, 252), Color{0x00123456u}}) {
            Image dst;
            s.scale(Image(5, 3, c), dst);
            ASSERT_EQ(dst.width, 5 * s.factor) << s.name;
            ASSERT_EQ(dst.height, 3 * s.factor) << s.name;
            for (Color p : dst.pixels) ASSERT_EQ(p, c | 0xFF000000u) << s.name;
        }
    }
}

TEST(Hqx, OnePixelImageBecomesAFlatBlock) {
    for (const auto& s : hq_scalers) {
        Image dst;
        s.scale(Image(1, 1, body), dst);
        ASSERT_EQ(dst.width, s.factor);
        ASSERT_EQ(dst.height, s.factor);
        for (Color p : dst.pixels) EXPECT_EQ(p, body) << s.name;
    }
}

TEST(Hqx, EmptyImageGivesEmptyImage) {
    for (const auto& s : hq_scalers) {
        Image dst(3, 3);
        s.scale(Image(), dst);
        EXPECT_TRUE(dst.empty()) << s.name;
    }
}

TEST(Hqx, EdgePixelsRepeatOutwards) {
    // Every row alike: with the edges repeated, the top and bottom rows see the same neighbours as the
    // middle one, so every output row comes out the same. Likewise for columns.
    const std::map<char, Color> colours{{'a', body}, {'b', field}, {'c', rgba(252, 252, 252)}};
    const Image rows = picture({"aabcb", "aabcb", "aabcb"}, colours);
    const Image cols = picture({"aaa", "aaa", "bbb", "ccc", "bbb"}, colours);
    for (const auto& s : hq_scalers) {
        Image dst;
        s.scale(rows, dst);
        for (int y = 1; y < dst.height; ++y)
            for (int x = 0; x < dst.width; ++x) ASSERT_EQ(at(dst, x, y), at(dst, x, 0)) << s.name << " " << x << "," << y;
        s.scale(cols, dst);
        for (int y = 0; y < dst.height; ++y)
            for (int x = 1; x < dst.width; ++x) ASSERT_EQ(at(dst, x, y), at(dst, 0, y)) << s.name << " " << x << "," << y;
    }
}

TEST(Hqx, IsolatedPixelIsRoundedAndItsNeighboursStayClean) {
    const Image src = picture({".....", ".....", "..#..", ".....", "....."}, {{'.', field}, {'#', body}});

    // hq2x: (14 * pixel + 2 * field) / 16 in all four corners: red 2800/16 = 175, green 560/16 = 35,
    // blue 240/16 = 15.
    Image dst;
    hq2x(src, dst);
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            const bool inside = x / 2 == 2 && y / 2 == 2;
            EXPECT_EQ(at(dst, x, y), inside ? rgba(175, 35, 15) : field) << x << "," << y;
        }
    }

    // hq4x: the block's corners (2 * pixel + 2 * field) / 4 = (100, 20, 60), its edges
    // (3 * pixel + field) / 4 = (150, 30, 30), its middle the pixel itself.
    const Color a = rgba(100, 20, 60), b = rgba(150, 30, 30), p = body;
    const Color block[4][4] = {{a, b, b, a}, {b, p, p, b}, {b, p, p, b}, {a, b, b, a}};
    hq4x(src, dst);
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            const bool inside = x / 4 == 2 && y / 4 == 2;
            EXPECT_EQ(at(dst, x, y), inside ? block[y % 4][x % 4] : field) << x << "," << y;
        }
    }
}

TEST(Hqx, DiagonalEdgeIsSmoothedAndStaysSymmetric) {
    // A 45-degree staircase: the red half above the anti-diagonal, the blue half below.
    Image src(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) src.at(x, y) = x + y < 8 ? body : field;

    for (const auto& s : hq_scalers) {
        Image dst;
        s.scale(src, dst);
        const int f = s.factor;
        int blended = 0;
        for (int y = 0; y < dst.height; ++y) {
            for (int x = 0; x < dst.width; ++x) {
                // The staircase is its own mirror image across the main diagonal, so the output must be too.
                ASSERT_EQ(at(dst, x, y), at(dst, y, x)) << s.name << " " << x << "," << y;
                const int step = x / f + y / f;  // which diagonal of source pixels this lies on
                const Color p = at(dst, x, y);
                if (step < 6) {
                    EXPECT_EQ(p, body) << s.name << " " << x << "," << y;
                }
                if (step > 9) {
                    EXPECT_EQ(p, field) << s.name << " " << x << "," << y;
                }
                if (p != body && p != field) ++blended;
            }
        }
        // Every source pixel along the edge gets intermediate colours, not a hard step (but for the two at
        // the image's edge, where the repeated edge pixels make the step look straight).
        EXPECT_GE(blended, 15) << s.name;
        for (int i = 1; i < 7; ++i) {
            bool any = false;
            for (int dy = 0; dy < f; ++dy)
                for (int dx = 0; dx < f; ++dx) {
                    const Color p = at(dst, i * f + dx, (7 - i) * f + dy);
                    any |= p != body && p != field;
                }
            EXPECT_TRUE(any) << s.name << " edge pixel " << i;
        }
    }

    // Worked by hand for the red pixel (3, 4): only its right, lower and lower-right neighbours are blue, so
    // its lower-right corner is the soft blend (2 * red + blue + blue) / 4 = (100, 20, 60).
    Image dst;
    hq2x(src, dst);
    EXPECT_EQ(at(dst, 7, 9), rgba(100, 20, 60));
    EXPECT_EQ(at(dst, 6, 8), body);
}

TEST(Hqx, ColoursWithinTheThresholdsCountAsEqual) {
    // A pixel in a field. If the two count as alike, the field pixel to its left blends towards it; if they
    // differ, the edge is kept and the field pixel stays clean.
    struct Case {
        Color field, pixel;
        bool alike;
    };
    const Case cases[] = {
        {rgba(100, 100, 100), rgba(148, 148, 148), true},   // dY = 48
        {rgba(100, 100, 100), rgba(149, 149, 149), false},  // dY = 49
        {rgba(100, 100, 100), rgba(52, 52, 52), true},      // dY = -48
        {rgba(100, 100, 100), rgba(51, 51, 51), false},     // dY = -49
        {rgba(100, 100, 100), rgba(100, 100, 114), true},   // dU = 7
        {rgba(100, 100, 100), rgba(100, 100, 115), false},  // dU = 7.5
        {rgba(100, 100, 100), rgba(112, 100, 100), true},   // dV = 6
        {rgba(100, 100, 100), rgba(113, 100, 100), false},  // dV = 6.5
    };
    for (const Case& c : cases) {
        const Image src = picture({"...", ".#.", "..."}, {{'.', c.field}, {'#', c.pixel}});
        for (const auto& s : hq_scalers) {
            Image dst;
            s.scale(src, dst);
            // The output pixel of the left field pixel that touches the centre pixel's block.
            const Color touching = at(dst, s.factor - 1, s.factor);
            EXPECT_EQ(touching != c.field, c.alike) << s.name << " pixel " << std::hex << c.pixel;
        }
    }
}

TEST(Hqx, WhetherTwoNeighboursDifferFromEachOtherDecidesSlopeOrStraightEdge) {
    // The centre pixel has red above it and to its right. If those two reds are one colour, a single edge
    // slopes past the top-left corner and the corner takes some of the red; if the right-hand neighbour is
    // another colour, the edge above runs straight on to the left and the corner keeps the centre's blue.
    const std::map<char, Color> colours{{'r', body}, {'b', field}, {'w', rgba(252, 252, 252)}};
    const Image one_edge = picture({"rrr", "bbr", "bbb"}, colours);
    const Image two_edges = picture({"rrr", "bbw", "bbb"}, colours);
    Image dst;

    // hq2x: (5 * blue + 2 * red + blue) / 8 = (50, 10, 90).
    hq2x(one_edge, dst);
    EXPECT_EQ(at(dst, 2, 2), rgba(50, 10, 90));
    hq2x(two_edges, dst);
    EXPECT_EQ(at(dst, 2, 2), field);

    // hq4x: the corner pixel (3 * blue + red) / 4 = (50, 10, 90), the one beside it (blue + 3 * red) / 4 =
    // (150, 30, 30).
    hq4x(one_edge, dst);
    EXPECT_EQ(at(dst, 4, 4), rgba(50, 10, 90));
    EXPECT_EQ(at(dst, 5, 4), rgba(150, 30, 30));
    hq4x(two_edges, dst);
    EXPECT_EQ(at(dst, 4, 4), field);
    EXPECT_EQ(at(dst, 5, 4), field);
}

TEST(Hqx, FlipsAndQuarterTurnsCommuteWithScaling) {
    const Image src = busy_image(23, 17, 7);
    for (const auto& s : hq_scalers) {
        Image plain;
        s.scale(src, plain);
        int t = 0;
        for (const Transform& transform : square_symmetries()) {
            Image turned;
            s.scale(transform(src), turned);
            EXPECT_EQ(turned.pixels, transform(plain).pixels) << s.name << " symmetry " << t;
            ++t;
        }
    }
}

TEST(Hqx, ScalingAnImageIntoItselfGivesTheSameResult) {
    const Image src = busy_image(9, 7, 3);
    Hq4x threaded(2);
    const std::function<void(const Image&, Image&)> scalers[] = {
        &hq2x, &hq4x, [&](const Image& s, Image& d) { threaded.run(s, d); },
        [&](const Image& s, Image& d) { threaded.hq2x(s, d); },
        [](const Image& s, Image& d) { scale_nearest(s, d, 3); }};
    for (const auto& scale : scalers) {
        Image expected;
        scale(src, expected);
        Image img = src;
        scale(img, img);
        EXPECT_EQ(img.width, expected.width);
        EXPECT_EQ(img.pixels, expected.pixels);
    }
}

TEST(Hq4xThreads, GivesExactlyTheSingleThreadedPixels) {
    struct Size {
        int w, h;
    };
    for (int threads : {0, 1, 3, 8}) {
        Hq4x filter(threads);
        EXPECT_GE(filter.threads(), 1);
        // Reused across sizes, including fewer rows than threads.
        for (Size size : {Size{97, 61}, Size{40, 3}, Size{1, 1}, Size{384, 216}}) {
            const Image src = busy_image(size.w, size.h, static_cast<std::uint32_t>(size.w * 31 + size.h));
            Image single, threaded;
            hq4x(src, single);
            filter.run(src, threaded);
            ASSERT_EQ(threaded.width, size.w * 4);
            ASSERT_EQ(threaded.height, size.h * 4);
            EXPECT_EQ(threaded.pixels, single.pixels) << threads << " threads, " << size.w << "x" << size.h;
            // hq2x shares the threads and gives its single-threaded pixels too.
            Image single2, threaded2;
            hq2x(src, single2);
            filter.hq2x(src, threaded2);
            ASSERT_EQ(threaded2.width, size.w * 2);
            ASSERT_EQ(threaded2.height, size.h * 2);
            EXPECT_EQ(threaded2.pixels, single2.pixels) << "hq2x, " << threads << " threads, " << size.w << "x" << size.h;
        }
    }
}

TEST(WorkerPool, RunsEveryJobOnceOnAKnownWorker) {
    for (int workers : {1, 4}) {
        WorkerPool pool(workers);
        ASSERT_EQ(pool.size(), workers);
        for (int round = 0; round < 50; ++round) {
            const int jobs = round % 7 * 5;  // including none at all
            std::vector<int> runs(static_cast<std::size_t>(jobs), 0);
            std::vector<int> worker_of(static_cast<std::size_t>(jobs), -1);
            pool.run(jobs, [&](int job, int worker) {
                ++runs[static_cast<std::size_t>(job)];
                worker_of[static_cast<std::size_t>(job)] = worker;
            });
            for (int j = 0; j < jobs; ++j) {
                ASSERT_EQ(runs[static_cast<std::size_t>(j)], 1) << workers << " workers, job " << j;
                ASSERT_GE(worker_of[static_cast<std::size_t>(j)], 0);
                ASSERT_LT(worker_of[static_cast<std::size_t>(j)], workers);
            }
        }
    }
}

TEST(Hq4xThreads, DefaultUsesAtMostEightThreads) {
    Hq4x filter;
    EXPECT_GE(filter.threads(), 1);
    EXPECT_LE(filter.threads(), 8);
}

TEST(ScaleNearest, EveryPixelBecomesABlock) {
    const Image src = picture({"ab", "c."}, {{'a', body}, {'b', field}, {'c', c_white}, {'.', Color{0x40102030u}}});
    Image dst(1, 1);
    scale_nearest(src, dst, 3);
    ASSERT_EQ(dst.width, 6);
    ASSERT_EQ(dst.height, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(at(dst, x, y), at(src, x / 3, y / 3)) << x << "," << y;

    scale_nearest(src, dst, 1);
    EXPECT_EQ(dst.pixels, src.pixels);
    EXPECT_EQ(dst.width, 2);
    EXPECT_THROW(scale_nearest(src, dst, 0), std::invalid_argument);
}

TEST(ColourShaders, InvertFlipsRgbAndKeepsAlpha) {
    Image src(3, 3);
    src.pixels = {0xFF000000u, 0xFFFFFFFFu, 0x80123456u, 0x00FFFFFFu, 0xFFC84C0Cu,
                  0x01000000u, 0xFF00FF00u, 0x7F808080u, 0xFEFF0000u};
    const Image out = invert_colors(src);
    ASSERT_EQ(out.width, 3);
    ASSERT_EQ(out.height, 3);
    const std::vector<Color> expected = {0xFFFFFFFFu, 0xFF000000u, 0x80EDCBA9u, 0x00000000u, 0xFF37B3F3u,
                                         0x01FFFFFFu, 0xFFFF00FFu, 0x7F7F7F7Fu, 0xFE00FFFFu};
    EXPECT_EQ(out.pixels, expected);
}

TEST(ColourShaders, OutlineSurroundsOpaquePixelsAcrossEdges) {
    // A small sprite: two solid pixels and a half-transparent one, a transparent pixel that still holds a
    // colour next to them, and one more out of their reach.
    const Color half = 0x80FF8000u, hidden = 0x00FFFFFFu, far = 0x00ABCDEFu;
    Image src(3, 3, c_transparent);
    src.at(0, 0) = hidden;
    src.at(1, 0) = body;
    src.at(0, 1) = half;
    src.at(1, 1) = body;
    src.at(2, 2) = far;

    const Image out = outline(src, 0x102030u);
    const Color o = 0xFF102030u, _ = c_transparent;
    const std::vector<Color> expected = {
        _, _, o,    _,    _,
        _, o, body, o,    _,
        o, half, body, o, _,
        _, o, o,    far,  _,
        _, _, _,    _,    _,
    };
    ASSERT_EQ(out.width, 5);
    ASSERT_EQ(out.height, 5);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(out.pixels[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]) << "pixel " << i % 5 << "," << i / 5;
}

TEST(ColourShaders, OutlineOfNothingIsAnEmptyFrame) {
    const Image out = outline(Image(), c_black);
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(out.height, 2);
    for (Color p : out.pixels) EXPECT_EQ(p, c_transparent);
}

}  // namespace
}  // namespace tav
