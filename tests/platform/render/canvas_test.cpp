#include "platform/render/canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render_helpers.hpp"

namespace tav {

using test::frame;
using test::picture;
using test::rows_of;
using test::sprite_of;
using Rows = std::vector<std::string>;

TEST(CanvasSprite, OriginLandsOnTheRoundedPixelAfterTheOffset) {
    // Two pixels, origin on the green one: the green pixel marks where the origin landed.
    const Sprite s = sprite_of({{"rg"}}, 1, 0);
    struct Case { double x, offset; int green_at; };
    for (const Case c : {Case{4, 0, 4}, {4.5, 0, 4}, {5.5, 0, 6}, {4.49, 0, 4}, {4.51, 0, 5}, {104.5, 100, 4},
                         {3, 0.5, 2}, {3, -0.5, 4}, {-0.5, -2, 2}}) {
        Image img = frame(8, 1);
        Canvas cv(img);
        cv.set_offset(c.offset, 0);
        cv.draw_sprite(s, 0, c.x, 0);
        std::string want(8, 'k');
        want[static_cast<std::size_t>(c.green_at)] = 'g';
        want[static_cast<std::size_t>(c.green_at - 1)] = 'r';
        EXPECT_EQ(rows_of(img), Rows{want}) << "x " << c.x << " offset " << c.offset;
    }
}

TEST(CanvasSprite, FrameIndexIsFlooredAndWrapsBothWays) {
    const Sprite s = sprite_of({{"r"}, {"g"}, {"b"}});
    struct Case { double frame; char shown; };
    for (const Case c : {Case{0, 'r'}, {1.99, 'g'}, {2, 'b'}, {3, 'r'}, {7.5, 'g'}, {-1, 'b'}, {-0.5, 'b'}, {-3, 'r'}}) {
        Image img = frame(1, 1);
        Canvas cv(img);
        cv.draw_sprite(s, c.frame, 0, 0);
        EXPECT_EQ(rows_of(img), Rows{std::string(1, c.shown)}) << "frame " << c.frame;
    }
}

// A 3 x 2 sprite with its origin on the middle of the lower row, drawn with the origin at (3, 2).
TEST(CanvasSprite, NegativeScalesMirrorAroundTheOrigin) {
    const Sprite s = sprite_of({{"rgb", "wyc"}}, 1, 1);
    struct Case { double xs, ys; Rows want; };
    const Case cases[] = {
        {1, 1, {"kkkkkkk", "kkrgbkk", "kkwyckk", "kkkkkkk"}},
        {-1, 1, {"kkkkkkk", "kbgrkkk", "kcywkkk", "kkkkkkk"}},
        {1, -1, {"kkkkkkk", "kkwyckk", "kkrgbkk", "kkkkkkk"}},
        {-1, -1, {"kkkkkkk", "kcywkkk", "kbgrkkk", "kkkkkkk"}},
    };
    for (const Case& c : cases) {
        Image img = frame(7, 4);
        Canvas cv(img);
        cv.draw_sprite(s, 0, 3, 2, c.xs, c.ys);
        EXPECT_EQ(rows_of(img), c.want) << c.xs << " " << c.ys;
    }
}

TEST(CanvasSprite, QuarterTurnsRotateCounterclockwiseAroundTheOrigin) {
    // Turned left: the sprite's top row becomes its left column, its right end points up.
    const Sprite s = sprite_of({{"rgb", "wyc"}}, 0, 0);
    const Rows quarter = {"kkbck", "kkgyk", "kkrwk", "kkkkk", "kkkkk"};
    for (double angle : {90.0, 450.0, -270.0}) {
        Image img = frame(5, 5);
        Canvas cv(img);
        cv.draw_sprite(s, 0, 2, 3, 1, 1, angle);
        EXPECT_EQ(rows_of(img), quarter) << angle;
    }
    // Turned right: the top row becomes the right column, read downwards.
    Image img = frame(5, 6);
    Canvas cv(img);
    cv.draw_sprite(s, 0, 2, 3, 1, 1, 270);
    EXPECT_EQ(rows_of(img), (Rows{"kkkkk", "kkkkk", "kkkkk", "wrkkk", "ygkkk", "cbkkk"}));
}

// The star power's look: every colour turned to its opposite (red to cyan, green to magenta, blue to yellow,
// white to black), placed, mirrored, turned and faded as a plain sprite is.
TEST(CanvasSprite, InvertedSpritesAreMirroredTurnedAndFadedLikePlainOnes) {
    const Sprite s = sprite_of({{"rgb", "wyc"}}, 1, 1);
    {
        Image img = frame(7, 4);
        Canvas cv(img);
        cv.draw_sprite_inverted(s, 0, 3, 2, -1, 1);
        EXPECT_EQ(rows_of(img), (Rows{"kkkkkkk", "kymckkk", "krbkkkk", "kkkkkkk"})) << "mirrored";
    }
    {
        const Sprite t = sprite_of({{"rgb", "wyc"}}, 0, 0);
        Image img = frame(5, 5);
        Canvas cv(img);
        cv.draw_sprite_inverted(t, 0, 2, 3, 1, 1, 90);
        EXPECT_EQ(rows_of(img), (Rows{"kkyrk", "kkmbk", "kkckk", "kkkkk", "kkkkk"})) << "a quarter turn";
    }
    {
        const Sprite one = sprite_of({{"k"}});
        Image img = frame(1, 1);
        Canvas cv(img);
        cv.draw_sprite_inverted(one, 0, 0, 0, 1, 1, 0, 0.5);
        EXPECT_EQ(img.at(0, 0) & 0x00FFFFFFu, 0x808080u) << "white at half opacity over black";
    }
}

TEST(CanvasSprite, HalfTurnMatchesMirroringBothWaysAndScalesStretchWholePixels) {
    const Sprite s = sprite_of({{"rgb.", "wycm"}}, 2, 1);
    Image turned = frame(9, 6), mirrored = frame(9, 6);
    Canvas(turned).draw_sprite(s, 0, 4, 3, 1, 1, 180);
    Canvas(mirrored).draw_sprite(s, 0, 4, 3, -1, -1);
    EXPECT_EQ(rows_of(turned), rows_of(mirrored));

    Image big = frame(6, 2);
    Canvas(big).draw_sprite(sprite_of({{"rg"}}), 0, 0, 0, 2, 2);
    EXPECT_EQ(rows_of(big), (Rows{"rrggkk", "rrggkk"}));
    Image back = frame(6, 2);
    Canvas(back).draw_sprite(sprite_of({{"rg"}}), 0, 4, 0, -2, 1);
    EXPECT_EQ(rows_of(back), (Rows{"ggrrkk", "kkkkkk"}));
}

TEST(CanvasSprite, AlphaAndBlendMultiplyBeforeSourceOver) {
    struct Case { Color src, blend; double alpha; Color under, want; };
    const Case cases[] = {
        {c_white, 0xFFFFFF, 1, c_black, c_white},
        {c_white, 0xFFFFFF, 0.5, c_black, 0xFF808080u},        // 127.5 rounds to the even 128
        {c_white, 0xFF0000, 1, c_black, 0xFFFF0000u},
        {c_white, 0x808080, 1, c_black, 0xFF808080u},
        {0xFF00FF00u, 0xFFFFFF, 0.25, 0xFFFF0000u, 0xFFBF4000u},
        {0x80FFFFFFu, 0xFFFFFF, 1, c_black, 0xFF808080u},      // the pixel's own alpha
        {0x80FFFFFFu, 0xFFFFFF, 0.5, c_black, 0xFF404040u},    // both alphas multiply
        {0x80FFFFFFu, 0x00FFFF, 1, 0xFFFF0000u, 0xFF7F8080u},
        {c_white, 0xFFFFFF, 0, c_black, c_black},
        {c_white, 0xFFFFFF, 0.5, c_transparent, 0x80FFFFFFu},  // onto an empty surface
        {0x00FFFFFFu, 0x000000, 1, 0xFF123456u, 0xFF123456u},  // transparent pixels stay untouched
    };
    for (const Case& c : cases) {
        Image img(1, 1, c.under);
        Image src(1, 1, c.src);
        Sprite s;
        s.frames = {src};
        s.width = s.height = 1;
        Canvas(img).draw_sprite(s, 0, 0, 0, 1, 1, 0, c.blend, c.alpha);
        EXPECT_EQ(img.at(0, 0), c.want) << std::hex << c.src << " blend " << c.blend << " alpha " << c.alpha;
    }
}

TEST(CanvasSprite, LongRunsBlendExactlyLikeSinglePixels) {
    // Runs are blended several pixels at a time; each pixel drawn alone must come out the same.
    Image src(13, 1);
    const unsigned alphas[] = {255, 255, 255, 255, 0, 0, 0, 0, 1, 127, 128, 254, 200};
    for (int x = 0; x < 13; ++x) {
        src.at(x, 0) = rgba(static_cast<unsigned>(x * 19), 255u - static_cast<unsigned>(x * 7), 77, alphas[x]);
    }
    for (Color under_alpha : {0xFF000000u, 0x60000000u}) {
        Image whole(15, 1), single(15, 1);
        for (int x = 0; x < 15; ++x) whole.at(x, 0) = single.at(x, 0) = under_alpha | rgba(static_cast<unsigned>(200 - x * 11), 30, static_cast<unsigned>(x * 17), 0);
        for (double xscale : {1.0, -1.0}) {
            for (Color blend : {0xFFFFFFu, 0x80C0FFu}) {
                for (double alpha : {1.0, 0.7}) {
                    Image a = whole, b = single;
                    Canvas(a).draw_image_part(src, 0, 0, 13, 1, xscale > 0 ? 1 : 14, 0, xscale, 1, blend, alpha);
                    for (int x = 0; x < 13; ++x) {
                        Canvas(b).draw_image_part(src, x, 0, 1, 1, xscale > 0 ? 1 + x : 14 - x, 0, xscale, 1, blend,
                                                  alpha);
                    }
                    EXPECT_EQ(a.pixels, b.pixels)
                        << std::hex << under_alpha << " " << xscale << " " << blend << " " << alpha;
                }
            }
        }
    }
}

TEST(CanvasSprite, AlphaAndBlendAgreeOnTheTurnedPath) {
    const Sprite s = sprite_of({{"wh", "hw"}});
    Image straight = frame(4, 4), turned = frame(4, 4);
    Canvas(straight).draw_sprite(s, 0, 1, 1, 1, 1, 0, 0x80FF40, 0.6);
    Canvas(turned).draw_sprite(s, 0, 3, 3, 1, 1, 180, 0x80FF40, 0.6);  // the same picture upside down
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) EXPECT_EQ(straight.at(1 + x, 1 + y), turned.at(1 + x, 1 + y)) << x << "," << y;
    }
}

TEST(CanvasSprite, DrawingPastEveryEdgeOnlyTouchesTheTarget) {
    const Sprite s = sprite_of({{"rrrr", "rrrr", "rrrr", "rrrr"}});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double x, y; int visible; };
    for (const Case c : {Case{-2, -2, 4}, {6, 3, 8}, {3, 6, 8}, {6, 6, 4}, {8, 0, 0}, {-4, 0, 0}, {0, -4, 0},
                         {1e12, 0, 0}, {-1e12, -1e12, 0}, {nan, 0, 0}}) {
        Image img = frame(8, 8);
        Canvas(img).draw_sprite(s, 0, c.x, c.y);
        EXPECT_EQ(test::count_not(img, c_black), c.visible) << c.x << "," << c.y;
    }
    // Turned and stretched sprites hanging over each corner; the sanitizers watch for stray writes.
    Sprite centred = s;
    centred.xorigin = centred.yorigin = 2;
    for (double x : {-1.0, 8.0}) {
        for (double y : {-1.0, 8.0}) {
            for (double angle : {0.0, 33.0, 90.0, 200.0}) {
                Image img = frame(8, 8);
                Canvas(img).draw_sprite(centred, 0, x, y, 3, -2.5, angle);
                EXPECT_GT(test::count_not(img, c_black), 0) << x << "," << y << " " << angle;
            }
        }
    }
}

TEST(CanvasImage, PartOutsideThePictureKeepsItsPlace) {
    const Image img = picture({"rg", "by"});
    Image out = frame(4, 4);
    Canvas(out).draw_image_part(img, -1, -1, 3, 3, 0, 0);
    EXPECT_EQ(rows_of(out), (Rows{"kkkk", "krgk", "kbyk", "kkkk"}));

    Image part = frame(4, 2);
    Canvas cv(part);
    cv.set_offset(10, 20);
    cv.draw_image_part(img, 1, 0, 1, 2, 12, 20, 1, 1, 0xFF0000);
    EXPECT_EQ(rows_of(part), (Rows{"kkkk", "kkrk"}));  // green times red is black, yellow times red is red
}

TEST(CanvasImage, BackgroundRepeatsOverTheTargetWhereAsked) {
    const Image bg = picture({"rgb"});
    struct Case { double x; bool tile_h, tile_v; Rows want; };
    const Case cases[] = {
        {1, false, false, {"krgbkkkk", "kkkkkkkk"}},
        {1, true, false, {"brgbrgbr", "kkkkkkkk"}},
        {-4, true, false, {"gbrgbrgb", "kkkkkkkk"}},
        {1, true, true, {"brgbrgbr", "brgbrgbr"}},
        {1, false, true, {"krgbkkkk", "krgbkkkk"}},
    };
    for (const Case& c : cases) {
        Image out = frame(8, 2);
        Canvas(out).draw_background(bg, c.x, 0, c.tile_h, c.tile_v);
        EXPECT_EQ(rows_of(out), c.want) << c.x << " " << c.tile_h << c.tile_v;
    }
}

TEST(CanvasShapes, RectanglesIncludeBothCornersAndOutlinesBlendEachPixelOnce) {
    Image filled = frame(6, 4);
    Canvas(filled).draw_rectangle(4, 2, 1, 1, 0xFF0000);  // corners in either order
    EXPECT_EQ(rows_of(filled), (Rows{"kkkkkk", "krrrrk", "krrrrk", "kkkkkk"}));

    Image ring = frame(6, 5);
    Canvas(ring).draw_rectangle(1, 1, 4, 3, 0xFFFFFF, 0.5, true);
    const Color half = 0xFF808080u;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool edge = (x == 1 || x == 4 || y == 1 || y == 3) && x >= 1 && x <= 4 && y >= 1 && y <= 3;
            EXPECT_EQ(ring.at(x, y), edge ? half : c_black) << x << "," << y;
        }
    }
    Image flat = frame(6, 1);
    Canvas(flat).draw_rectangle(-3, 0, 2, 0, 0xFFFFFF, 0.5, true);
    EXPECT_EQ(flat.pixels, (std::vector<Color>{half, half, half, c_black, c_black, c_black}));
}

TEST(CanvasShapes, LinesDrawEachPixelOnceWithBothEnds) {
    Image img = frame(7, 4);
    Canvas(img).draw_line(0, 0, 5, 2, 0xFFFFFF, 0.5);
    int lit = 0;
    for (int x = 0; x < 7; ++x) {
        int in_column = 0;
        for (int y = 0; y < 4; ++y) {
            if (img.at(x, y) != c_black) {
                EXPECT_EQ(img.at(x, y), 0xFF808080u) << x << "," << y;
                ++in_column;
            }
        }
        EXPECT_EQ(in_column, x <= 5 ? 1 : 0) << x;
        lit += in_column;
    }
    EXPECT_EQ(lit, 6);
    EXPECT_NE(img.at(0, 0), c_black);
    EXPECT_NE(img.at(5, 2), c_black);

    Image far = frame(5, 3);
    Canvas(far).draw_line(-1e7, 1, 1e7, 1, 0x00FF00);
    EXPECT_EQ(rows_of(far), (Rows{"kkkkk", "ggggg", "kkkkk"}));

    Image wide = frame(6, 5);
    Canvas(wide).draw_line(1, 2, 4, 2, 0x00FF00, 1, 3);
    EXPECT_EQ(rows_of(wide), (Rows{"kkkkkk", "kggggk", "kggggk", "kggggk", "kkkkkk"}));

    Image dot = frame(3, 2);
    Canvas cv(dot);
    cv.set_offset(-1, 0);
    cv.draw_point(0.5, 1.4, 0x0000FF);  // 1.5 on the target: the half goes to the even pixel
    cv.draw_point(5, 1, 0x0000FF);
    EXPECT_EQ(rows_of(dot), (Rows{"kkk", "kkb"}));
}

TEST(CanvasShapes, ClearFillsWithTheColourAsGiven) {
    Image img(3, 2, 0xFF123456u);
    Canvas cv(img);
    cv.clear(c_transparent);
    EXPECT_EQ(test::count_not(img, c_transparent), 0);
    cv.clear(c_black);
    EXPECT_EQ(test::count_not(img, c_black), 0);
}

}  // namespace tav
