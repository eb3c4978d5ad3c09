/*
 * Checks the two scrollers by building small rooms as text, stepping them and comparing the
 * scroller, the level manager and the view. The view follows the manager, so a scroller's effect
 * is read from the manager's x or the view's corner. Deaths are read from the change of a pimo
 * into a deadpimo, so a pointer from player() must be fetched again after a step that may kill
 * him.
 */
#include "level/scrolling.hpp"

#include <gtest/gtest.h>

#include <string>

#include "level/levelmanager.hpp"
#include "player/deadpimo.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// A level room whose view follows the manager, ground at y 176 and, when `wall` is set, a solid column
// two cells high standing on it at x 64..79.
std::string room(const std::string& objects, bool wall = false) {
    std::string rows;
    // Eleven rows of 16 pixels put the ground at y 176. The wall fills rows 9 and 10, y 144 to
    // 175, in column 4, and 200 ground cells span the 3200 pixels.
    for (int r = 0; r < 11; ++r) rows += (wall && r >= 9 ? std::string(4, '.') + "#" : ".") + "\n";
    return "room rm_scrolltest\nsize 3200 216\nview 384 216 follow levelmanager border 160 72\nlegend\n"
           "  # solid ground\nmap\n" + rows + std::string(200, '#') + "\nobjects\n  levelmanager 0 0\n" + objects;
}

struct Fixture : test::GameFixture {
    pimo* player() { return rt().first<pimo>(); }
    Instance* scroller() { return rt().first<autoscroll>(); }
    // Looks before each step, so it returns in the frame the body first appears and the checks see
    // the place of death.
    bool until_dead(int limit) {
        for (int i = 0; i < limit; ++i) {
            if (rt().first<deadpimo>() != nullptr) return true;
            step();
        }
        return false;
    }
};

TEST(AutoScroll, MovesRightAtHalfAPixelAndTheViewGoesWithIt) {
    Fixture f;
    f.start(room("  autoscroll 400 100\n  pimo 400 144\n"));
    f.step(100);
    // 100 frames at half a pixel carry it from 400 to 450. The view is 384 wide, so it stands 192
    // left of the scroller.
    EXPECT_NEAR(f.scroller()->x, 450, 0.001);
    EXPECT_NEAR(f.rt().view().x, f.scroller()->x - 192, 0.001);
}

TEST(AutoScroll, APlayerFarAboveTheViewIsHeldFortyEightPixelsAboveItsTop) {
    Fixture f;
    f.start(room("  autoscroll 400 100\n  pimo 400 144\n"));
    f.step(5);
    f.player()->y = f.rt().view().y - 120;
    f.player()->vspeed = -3;
    f.step();
    ASSERT_NE(f.player(), nullptr);
    // Held at the top less 48 in the step; his own motion of the frame follows.
    EXPECT_NEAR(f.player()->y, f.rt().view().y - 48, 4);
    for (int i = 0; i < 10; ++i) {
        f.player()->vspeed = -6;
        f.step();
        // He is held at 48 above and then makes his own move of up to 6 pixels; the other half
        // pixel is slack.
        EXPECT_GE(f.player()->y, f.rt().view().y - 48 - 6.5);
    }
}

TEST(AutoScroll, AWallAtTheLeftEdgeCrushesThePlayerAndOpenSpaceDoesNot) {
    for (const bool wall : {true, false}) {
        Fixture f;
        // He stands left of the wall; the view's left edge comes at him from x 0.
        f.start(room("  autoscroll 192 100\n  pimo 57 144\n", wall));
        // The edge covers up to 200 pixels in 400 frames, well past the wall at x 64.
        const bool died = f.until_dead(400);
        EXPECT_EQ(died, wall);
        if (wall) {
            EXPECT_EQ(f.player(), nullptr);
            const deadpimo* d = f.rt().first<deadpimo>();
            EXPECT_NEAR(d->x, f.rt().view().x + 8, 1);
            EXPECT_EQ(d->y, 144);
            // With no player left, the scroll stops.
            f.step();
            const double x = f.scroller()->x;
            f.step(10);
            EXPECT_EQ(f.scroller()->x, x);
        } else {
            ASSERT_NE(f.player(), nullptr);
            EXPECT_GE(f.player()->x, f.rt().view().x + 5) << "kept inside the view, alive";
        }
    }
}

TEST(AutoScroll, APlayerBelowTheViewDiesAboveItsBottom) {
    Fixture f;
    f.start(room("  autoscroll 400 100\n  pimo 400 144\n"));
    f.step(5);
    f.player()->y = f.rt().view().y + 216 + 2;
    f.step();
    const deadpimo* d = f.rt().first<deadpimo>();
    ASSERT_NE(d, nullptr);
    // The body is put 184 pixels below the view's top, back inside the picture.
    EXPECT_EQ(d->y, f.rt().view().y + 216 - 32);
}

TEST(AutoScroll, MarkersSteerItAndStopIt) {
    struct Case {
        const char* marker;   // type and fields, as placed
        double direction, speed;
    };
    const Case cases[] = {{"up", 90, 0.5},           {"left", 180, 0.5},      {"down", 270, 0.5},
                          {"clockwise", 315, 0.5},   {"cclockwise", 45, 0.5}, {"clockwiseb", 225, 0.5},
                          {"cclockwiseb", 135, 0.5}, {"speedmarker 400 96 setspeed=3", 0, 3},
                          {"endmarker", 0, 0}};
    for (const Case& c : cases) {
        Fixture f;
        // A marker given by name alone is placed at the scroller's own spot, so it is met in the
        // first frame; one with fields brings its own position.
        const std::string placed = std::string(c.marker).find(' ') == std::string::npos
                                       ? std::string(c.marker) + " 400 96"
                                       : std::string(c.marker);
        f.start(room("  autoscroll 400 96\n  " + placed + "\n  pimo 400 144\n"));
        f.step();
        EXPECT_NEAR(f.scroller()->speed(), c.speed, 1e-9) << c.marker;
        // A stopped scroller has no direction worth comparing. The angles run counterclockwise
        // from 0 at the right, so 90 is up.
        if (c.speed > 0) {
            EXPECT_NEAR(f.scroller()->direction(), c.direction, 1e-9) << c.marker;
        }
    }
}

TEST(ClassicScroll, TheViewFollowsThePlayerRightButNeverBackLeft) {
    Fixture f;
    f.start(room("  classicscroll 600 0\n  pimo 700 144\n"));
    f.step(5);
    const levelmanager* m = f.rt().first<levelmanager>();
    EXPECT_EQ(m->x, 700);
    f.player()->x = 900;
    f.step();
    EXPECT_EQ(m->x, 900);
    const double view_x = f.rt().view().x;
    f.player()->x = 500;
    f.step(30);
    // One frame at x 900 was enough to move the limit there, so going back to 500 leaves the
    // camera where it was.
    EXPECT_EQ(m->x, 900) << "the limiter followed him right and holds the camera there";
    EXPECT_GE(f.rt().view().x, view_x);
}

TEST(ClassicScroll, ItsPlacedXIsTheCamerasLeftmostFromTheFirstFrame) {
    Fixture f;
    f.start(room("  classicscroll 600 0\n  pimo 300 144\n"));
    for (int i = 0; i < 5; ++i) {
        // Checked before the first step too, so the manager must stand at the limit from the start
        // although the player is at 300.
        EXPECT_GE(f.rt().first<levelmanager>()->x, 600);
        f.step();
    }
}

}  // namespace
}  // namespace tav
