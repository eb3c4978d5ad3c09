// The pickups with the real player: coins and P coins, the drifting bubbles, the ice blocks, the big coins
// remembered across visits and the 3-up moon.
#include "objects/pickups.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/effects.hpp"
#include "core/item_tables.hpp"
#include "core/terrain.hpp"
#include "enemies/shell.hpp"
#include "objects/blocks.hpp"
#include "objects/pickup_level.hpp"
#include "platform/math.hpp"

namespace tav {
namespace {

using test::PickupLevel;
using test::standing_y;

// A coin at the standing player's feet: he touches it in the next frame.
constexpr double at_feet_x = 40, at_feet_y = 176;

TEST(Coin, TouchedItGivesOneCoinItsSoundAHundredAndATwinkle) {
    PickupLevel l("  coin 40 176\n");
    l.step();
    EXPECT_EQ(l.gs().coins, 1);
    EXPECT_EQ(l.gs().score_, 100);
    EXPECT_EQ(l.sounds("snd_coin"), 1);
    EXPECT_EQ(l.count("coin"), 0);
    ASSERT_EQ(l.f.rt().count<score>(), 1);
    EXPECT_EQ(l.f.rt().first<score>()->x, at_feet_x);
    ASSERT_EQ(l.f.rt().count<sparkletrail>(), 1);
    EXPECT_EQ(l.f.rt().first<sparkletrail>()->x, at_feet_x + 8);
    EXPECT_EQ(l.f.rt().first<sparkletrail>()->y, at_feet_y - 8);
}

TEST(Coin, TheHundredthCoinIsALife) {
    PickupLevel l("  coin 40 176\n");
    l.gs().coins = 99;
    const double lives = l.gs().lives_;
    l.step(2);
    EXPECT_EQ(l.gs().coins, 0);
    EXPECT_EQ(l.gs().lives_, lives + 1);
}

TEST(Coin, ABlockBumpedUnderItPopsItUpAsAPoppingCoinAndOneBesideStays) {
    PickupLevel l("  block 160 128\n  coin 160 112\n  coin 176 112\n");
    l.make<blockbumper>(160, 128);
    l.step(3);
    ASSERT_EQ(l.count("veggiecoin"), 1);
    EXPECT_EQ(l.first("veggiecoin")->xstart, 160);
    EXPECT_EQ(l.first("veggiecoin")->ystart, 112) << "made where the coin was";
    EXPECT_EQ(l.gs().coins, 2) << "counted at once, beside the block's own coin";
    ASSERT_EQ(l.count("coin"), 1) << "the coin over the next cell is not lifted";
    EXPECT_EQ(l.first("coin")->x, 176);
}

TEST(Pcoin, HiddenItCanNeitherBeTakenNorPoppedShownItIsACoin) {
    // The on/off block bumps as often as it is hit and gives nothing itself.
    PickupLevel l("  pcoin 40 176\n  onoffblock 160 128\n  pcoin 160 112\n");
    l.make<blockbumper>(160, 128);
    l.step(12);
    EXPECT_EQ(l.gs().coins, 0);
    EXPECT_EQ(l.count("pcoin"), 2);
    EXPECT_EQ(l.count("veggiecoin"), 0);

    l.lm().user(1);   // the P-switch state shows them
    l.make<blockbumper>(160, 128);
    l.step(3);
    EXPECT_EQ(l.gs().coins, 2) << "the one he stands on, and the popped one, which counts at once";
    EXPECT_EQ(l.count("pcoin"), 0);
    ASSERT_EQ(l.count("veggiecoin"), 1);
    EXPECT_EQ(l.sprite_of(*l.first("veggiecoin")), "spr_pcoin");
}

// ---------------------------------------------------------------- bubbles

TEST(Bubble, DriftsHalfAPixelAFrameTowardThePlayerOnItsFirstHeading) {
    PickupLevel l("  bubble_coin 200 40\n");
    Instance* b = l.first("bubble_coin");
    const double heading = point_direction(200, 40, l.p->x, l.p->y);
    l.step();
    EXPECT_NEAR(b->speed(), 0.5, 1e-9);
    EXPECT_NEAR(b->direction(), heading, 1e-9);
    const double x1 = b->x, y1 = b->y;
    l.p->x = 300;   // he moves away: the bubble keeps its heading
    l.step();
    EXPECT_NEAR(point_distance(x1, y1, b->x, b->y), 0.5, 1e-9);
    EXPECT_NEAR(b->direction(), heading, 1e-9);
}

TEST(Bubble, OutOfViewItStopsAndBackInViewItHeadsForWhereThePlayerIsNow) {
    PickupLevel l("  bubble_coin 500 40\n");
    Instance* b = l.first("bubble_coin");
    l.step(3);
    EXPECT_EQ(b->speed(), 0);
    EXPECT_EQ(b->x, 500);
    b->x = 300;
    l.p->x = 340;
    l.step();
    EXPECT_NEAR(b->speed(), 0.5, 1e-9);
    EXPECT_NEAR(b->direction(), point_direction(300, 40, 340, standing_y), 1e-9);
}

TEST(Bubble, TouchingThePlayerItPopsIntoACoinAtItsMiddle) {
    PickupLevel l("  bubble_coin 100 150\n", 116);
    l.gs().powerup = 1;   // big from the end of this frame on, so his box reaches the coin
    l.step();
    ASSERT_EQ(l.count("coin"), 1);
    // At its middle after this frame's half-pixel drift.
    EXPECT_NEAR(l.first("coin")->x, 108, 0.5);
    EXPECT_NEAR(l.first("coin")->y, 158, 0.5);
    l.step();
    EXPECT_EQ(l.count("bubble_coin"), 0);
    EXPECT_EQ(l.sounds("snd_pop"), 1);
    // The coin it made is collected at once by the player it touches.
    EXPECT_EQ(l.gs().coins, 1);
}

struct GroundCase {
    const char* what;
    const char* terrain;   // its top at y 112
    double bubble_y;       // the bubble's y: 81 touches the top row with its bottom one, 89 sinks 8 into it
    double vspeed;         // the bubble's vertical speed as it arrives
    bool pops;
};

class BubbleGround : public ::testing::TestWithParam<GroundCase> {};

TEST_P(BubbleGround, PopsOnWallsOnLowOneWayGroundWhileSinkingAndOnSlopesUnlessRisingFast) {
    const GroundCase& c = GetParam();
    // Already moving, it keeps its heading instead of turning toward the player.
    PickupLevel l(std::string("  ") + c.terrain + " 316 112\n  bubble_coin 308 " + std::to_string(c.bubble_y) + "\n");
    Instance* b = l.first("bubble_coin");
    b->vspeed = c.vspeed;
    b->hspeed = 0;
    l.step();
    EXPECT_EQ(l.count("bubble_coin") == 0, c.pops) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, BubbleGround, ::testing::Values(
    GroundCase{"a wall", "solid", 81, 0, true},
    GroundCase{"one-way ground more than 27 below, sinking", "solidtop", 81, 0.5, true},
    GroundCase{"one-way ground more than 27 below, rising", "solidtop", 81, -0.5, false},
    GroundCase{"one-way ground 27 or less below, sinking", "solidtop", 89, 0.5, false},
    GroundCase{"a slope, drifting slowly", "slope_r", 89, -0.5, true},
    GroundCase{"a slope, rising faster than 0.8", "slope_r", 89, -1, false}));

TEST(BubbleItem, ShowsAndGivesTheItemOfItsCodeFromRoomStart) {
    PickupLevel l("  bubble_item 100 150 item=1\n", 300);
    auto* b = static_cast<bubble_item*>(l.first("bubble_item"));
    EXPECT_EQ(l.sprite_of(*l.first("bubble_item")), "spr_bubble_item");
    EXPECT_EQ(b->sprite, l.f.rt().sprite_index("spr_mushroom"));
    b->user(0);
    ASSERT_EQ(l.count("mushroom"), 1);
    EXPECT_EQ(l.first("mushroom")->x, 108);
    EXPECT_EQ(l.first("mushroom")->y, 158);
}

TEST(BubbleItem, OneMadeAfterTheRoomStartedKeepsTheKey) {
    PickupLevel l("", 300);
    auto* b = l.make<bubble_item>(100, 40);
    b->item = 1;
    EXPECT_EQ(b->sprite, l.f.rt().sprite_index("spr_key"));
    b->user(0);
    EXPECT_EQ(l.count("key"), 1);
    EXPECT_EQ(l.count("mushroom"), 0);
}

TEST(BubbleItem, DrawsTheItemInItsMiddle) {
    PickupLevel l("  bubble_item 96 48 item=1\n", 300);
    l.f.look();
    l.f.step();
    // The mushroom's cap is red at the middle of its top half; an empty bubble is clear there.
    const Color c = l.f.engine->view_frame().at(96 + 8 + 8, 48 + 8 + 4);
    const Sprite* mushroom = l.f.rt().sprite(l.f.rt().sprite_index("spr_mushroom"));
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(c & 0xFFFFFF, mushroom->frames[0].at(8, 4) & 0xFFFFFF);
}

// ---------------------------------------------------------------- ice

TEST(Ice, IsGroundThePlayerSlipsOnAndMeltsIntoACoinWithAPuff) {
    PickupLevel l("  icecoin 48 176\n", 56);
    // He stands on the ice.
    l.p->y = 176 - 32;
    l.step(5);
    EXPECT_EQ(l.p->y, 176 - 32);
    EXPECT_EQ(l.p->isslip, 1);
    l.first("icecoin")->user(0);
    EXPECT_EQ(l.count("icecoin"), 0);
    EXPECT_EQ(l.f.rt().count<slippery>(), 0);
    EXPECT_EQ(l.f.rt().count<smoke>(), 1);
    ASSERT_EQ(l.count("coin"), 1);
    EXPECT_EQ(l.first("coin")->x, 48);
    l.step(10);
    EXPECT_GT(l.p->y, 176 - 32) << "the ice is gone from under him";
}

TEST(Ice, ThePlantInTheIceMeltsFreeInItsBlueColours) {
    PickupLevel l("  icesklorp 200 176\n");
    l.first("icesklorp")->user(0);
    ASSERT_EQ(l.count("sklorp"), 1);
    EXPECT_EQ(l.sprite_of(*l.first("sklorp")), "spr_sklorp_b");
    EXPECT_EQ(l.count("coin"), 0);
    EXPECT_EQ(l.f.rt().count<smoke>(), 1);
}

// ---------------------------------------------------------------- big coins

TEST(BigCoin, CountsOnceByItsPlacedIdAndIsAFakeOnTheNextVisit) {
    PickupLevel l("  dwomcoin 40 160 @100777\n");
    const std::string key = key_of(100777);
    l.step();
    EXPECT_EQ(l.gs().totaldwomcoins, 1);
    EXPECT_EQ(l.gs().dwomcoins.count(key), 1U);
    EXPECT_EQ(l.sounds("snd_dwomcoin"), 1);
    EXPECT_EQ(l.gs().score_, 100);
    l.step(10);   // still touched, spinning fast: it does not count again
    EXPECT_EQ(l.gs().totaldwomcoins, 1);
    EXPECT_EQ(l.sounds("snd_dwomcoin"), 1);
    l.step(20);
    EXPECT_EQ(l.count("dwomcoin"), 0) << "gone 30 frames after it was taken";
    EXPECT_EQ(l.f.rt().count<sparkletrail>(), 1);

    // The next visit of the room shows the faded coin, which counts nothing.
    const int again = l.f.add_room(PickupLevel::room("  dwomcoin 40 160 @100777\n", 48, "rm_again"));
    l.f.rt().goto_room(again);
    l.step(5);
    EXPECT_EQ(l.count("dwomcoin"), 0);
    ASSERT_EQ(l.count("dwomcoinfake"), 1);
    EXPECT_EQ(l.first("dwomcoinfake")->x, 40);
    EXPECT_EQ(l.gs().totaldwomcoins, 1);
}

TEST(BigCoin, OneMadeAtRunTimeCountsButLeavesNoMark) {
    PickupLevel l("", 300);
    Instance* c = l.make<dwomcoin>(200, 120);
    c->user(0);
    EXPECT_EQ(l.gs().totaldwomcoins, 1);
    EXPECT_TRUE(l.gs().dwomcoins.empty());
}

TEST(BigCoin, AShellTakesItToo) {
    PickupLevel l("  dwomcoin 200 160\n", 300);
    l.make<shell>(200, 176);
    l.step();
    EXPECT_EQ(l.gs().totaldwomcoins, 1);
}

// ---------------------------------------------------------------- 3-up moon

TEST(Moon, ThreeLivesNeverAboveNinetyNine) {
    for (const auto& [before, after] : {std::pair{5.0, 8.0}, std::pair{97.0, 99.0}}) {
        PickupLevel l("  3upmoon 40 176\n");
        l.gs().lives_ = before;
        l.step();
        EXPECT_EQ(l.gs().lives_, after) << before;
        EXPECT_EQ(l.count("3upmoon"), 0);
    }
}

}  // namespace
}  // namespace tav
