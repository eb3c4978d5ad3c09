// The level's far background, the sky: it drifts at half the view's pace and fills the whole view, also
// where the view reaches below the picture over a pit at the bottom of the room.
#include <gtest/gtest.h>

#include <string>

#include "level/levelmanager.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// A room 224 high (the sky is 216) with ground only under the player at the left: the rest is a pit
// down to the room's bottom, so the view, led down to him, shows the sky to its last row.
std::string pit_room() {
    std::string rows;
    for (int r = 0; r < 13; ++r) rows += ".\n";
    return "room rm_skytest\nsize 1536 224\nview 384 216 follow levelmanager border 160 72\nbackground 0\n"
           "legend\n  # solid ground\nmap\n" + rows + "####\nobjects\n  levelmanager 0 0\n  pimo 32 176\n";
}

struct Fixture : test::GameFixture {
    Fixture() { gs().pimostart = 1; }
};

TEST(Sky, FillsTheViewOverAPitAtTheRoomsBottom) {
    Fixture f;
    f.look();
    f.start(pit_room());
    f.step(3);
    ASSERT_NE(f.rt().first<pimo>(), nullptr);
    const View& v = f.rt().view();
    ASSERT_EQ(v.y + v.h, 224) << "the view should have gone down to the room's bottom";
    const Image& frame = f.engine->view_frame();
    // Over the pit, from the sky's top to the view's last row: never the black behind the sky.
    for (int y = 0; y < frame.height; ++y)
        for (int x = 96; x < frame.width; x += 7)
            ASSERT_NE(frame.at(x, y), f.engine->background_color) << "black at " << x << "," << y;
    // The sky went down with the view rather than stretching; sideways it still drifts at half speed.
    const BackgroundLayer& sky = f.engine->backgrounds.front();
    EXPECT_EQ(sky.y, 8);
    EXPECT_EQ(sky.x, v.x / 2);
}

TEST(Sky, StaysAtTheRoomsTopWhileTheViewDoes) {
    Fixture f;
    f.start("room rm_skytest\nsize 1536 216\nview 384 216 follow levelmanager border 160 72\nbackground 0\n"
            "legend\n  # solid ground\nmap\n" + std::string(13, '\n') + "\nobjects\n  levelmanager 0 0\n"
            "  pimo 32 100\n");
    f.step(3);
    EXPECT_EQ(f.engine->backgrounds.front().y, 0);
}

}  // namespace
}  // namespace tav
