// The button-placement screen: A then B where the player taps, a B too close to A starts over, the
// top-left corner places nothing, the reset button, and "Buttons.dat" read at the next start.
#include "campaign/placevks.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/game_fixture.hpp"

namespace tav {
namespace {

// Starts on the placement screen and taps it in the coordinates of the 384 x 216 view, scaled to
// the window. A tap takes two frames, one pressed and one released, because the screen acts on
// both the press and the release.
struct PlaceFixture : test::GameFixture {
    PlaceFixture() { start_named("rm_PlaceVKs"); }
    void tap(double vx, double vy) {
        const double sx = backend.window_width() / 384.0, sy = backend.window_height() / 216.0;
        held().touches[0] = {true, static_cast<int>(vx * sx), static_cast<int>(vy * sy)};
        step();
        held().touches[0].down = false;
        step();
    }
    placeVKs* screen() { return rt().first<placeVKs>(); }
    // Gives an empty string when the file does not exist, which the tests read as nothing saved.
    std::string buttons() const {
        std::ifstream in(data_dir + "/Buttons.dat", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST(PlaceVKs, BTooCloseToAStartsThePlacementOver) {
    PlaceFixture f;
    const InstanceId first = f.screen()->id;
    f.tap(100, 100);
    EXPECT_EQ(f.screen()->Vbutton, 1);
    // The stored corner lies 16 pixels left of and above the tap: 100 - 16 = 84.
    EXPECT_EQ(f.gs().vAx, 84);
    EXPECT_EQ(f.gs().vAy, 84);
    // This tap is 31 pixels away on both axes and is refused, while 32 on one axis is enough in
    // the next test. The larger of the two distances decides, not the straight line.
    f.tap(131, 131);
    ASSERT_NE(f.screen(), nullptr);
    EXPECT_NE(f.screen()->id, first) << "a new screen in its place";
    EXPECT_EQ(f.screen()->Vbutton, 0);
    EXPECT_EQ(f.buttons(), "");
    EXPECT_EQ(f.gs().vAx, 84) << "A keeps its place until the next press";
}

TEST(PlaceVKs, BFarEnoughIsWrittenAndTheNextStartReadsIt) {
    PlaceFixture f;
    f.tap(100, 100);
    f.tap(132, 100);
    EXPECT_EQ(f.buttons(), "84\n84\n116\n84\n");
    f.step(27);
    EXPECT_EQ(f.rt().room_name(), "rm_PlaceVKs");
    f.step(2);
    EXPECT_EQ(f.rt().room_name(), "rm_title");

    test::GameFixture next;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the game starts and reads it.
    std::ofstream(next.data_dir + "/Buttons.dat", std::ios::binary) << f.buttons();
    next.start_named("rm_logo");
    EXPECT_EQ(next.gs().vAx, 84);
    EXPECT_EQ(next.gs().vAy, 84);
    EXPECT_EQ(next.gs().vBx, 116);
    EXPECT_EQ(next.gs().vBy, 84);
}

TEST(PlaceVKs, APressInTheTopLeftCornerPlacesNothing) {
    PlaceFixture f;
    // Pressed and held: letting go there would be the reset button's release.
    f.held().touches[0] = {true, 64, 32};
    f.step(2);
    EXPECT_EQ(f.screen()->Vbutton, 0);
    // This is the default place of A, the same x that the reset button writes.
    EXPECT_EQ(f.gs().vAx, 336);
    f.held().touches[0] = {true, 65, 32};
    f.step();
    EXPECT_EQ(f.screen()->Vbutton, 0) << "a finger slid out of the corner is no new press";
    f.held().touches[0].down = false;
    f.step();
    f.tap(65, 32);
    EXPECT_EQ(f.screen()->Vbutton, 1);
    EXPECT_EQ(f.gs().vAx, 49);
}

TEST(PlaceVKs, ReleasingOverTheResetButtonPutsBothBackAndGoesToTheTitle) {
    PlaceFixture f;
    f.tap(200, 150);
    f.tap(20, 10);
    EXPECT_EQ(f.buttons(), "336\n136\n286\n136\n");
    EXPECT_EQ(f.rt().room_name(), "rm_title");
}

}  // namespace
}  // namespace tav
