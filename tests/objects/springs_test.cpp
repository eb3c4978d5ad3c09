// The springs and the propeller block with the real player: the throw of each spring with and without
// jump held, a spring held, kicked and carried into the next room, the timed spring's life, the lift.
#include "objects/springs.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/effects.hpp"
#include "objects/pickup_level.hpp"

namespace tav {
namespace {

using test::PickupLevel;
using test::standing_y;

// Drops the player onto the spring standing on the floor at x 200 and runs until it throws him.
// Returns the frames it took; -1 when it never did.
int land_on_spring(PickupLevel& l) {
    l.drop_player(208, 120, 2);
    for (int frame = 1; frame <= 60; ++frame) {
        l.step();
        if (l.sounds("snd_spring") + l.sounds("snd_superspring") > 0) return frame;
    }
    return -1;
}

struct ThrowCase {
    const char* type;
    bool jump_held;
    double vspeed;
    const char* sound;
};

class SpringThrow : public ::testing::TestWithParam<ThrowCase> {};

TEST_P(SpringThrow, ThrowsThePlayerAtItsSpeed) {
    const ThrowCase& c = GetParam();
    PickupLevel l(std::string("  ") + c.type + " 200 176\n");
    if (c.jump_held) l.hold("jump");
    ASSERT_GT(land_on_spring(l), 0) << c.type;
    EXPECT_DOUBLE_EQ(l.p->vspeed, c.vspeed) << c.type << (c.jump_held ? " with jump" : " without jump");
    EXPECT_EQ(l.sounds(c.sound), 1);
    EXPECT_EQ(l.sounds("snd_jippel"), std::string(c.sound) == "snd_superspring" ? 1 : 0);
    EXPECT_EQ(l.p->state, 2);
}

INSTANTIATE_TEST_SUITE_P(Springs, SpringThrow, ::testing::Values(
    ThrowCase{"spring", false, -5.2, "snd_spring"},
    ThrowCase{"spring", true, -5.2, "snd_spring"},
    ThrowCase{"spring_super", false, -5.2, "snd_spring"},
    ThrowCase{"spring_super", true, -6.7, "snd_superspring"},
    ThrowCase{"spring_timed", false, -5.2, "snd_spring"},
    ThrowCase{"spring_blue", false, -5.2, "snd_spring"}));

TEST(Spring, TheSuperSpringWithJumpHeldThrowsHigherThanWithout) {
    double peak[2] = {0, 0};
    for (int held = 0; held < 2; ++held) {
        PickupLevel l("  spring_super 200 176\n");
        if (held == 1) l.hold("jump");
        ASSERT_GT(land_on_spring(l), 0);
        double top = l.p->y;
        for (int i = 0; i < 90; ++i) {
            l.step();
            top = std::min(top, static_cast<double>(l.p->y));
        }
        peak[held] = top;
    }
    EXPECT_LT(peak[1], peak[0] - 16) << "more than a cell higher with jump held";
}

TEST(Spring, SquashesOnceAndStopsAtRest) {
    PickupLevel l("  spring 200 176\n");
    ASSERT_GT(land_on_spring(l), 0);
    Instance* s = l.first("spring");
    EXPECT_EQ(s->image_speed, 0.5);
    l.step(12);
    EXPECT_EQ(s->image_speed, 0);
    EXPECT_EQ(s->image_index, 0);
}

TEST(Spring, PickedUpHeldInFrontKickedAndSlowedToAStop) {
    PickupLevel l("  spring 44 176\n");
    auto* s = static_cast<spring*>(l.first("spring"));
    l.hold("special");
    l.step();
    EXPECT_EQ(s->held, 1);
    EXPECT_EQ(l.p->holding, 2);
    l.hold("right");
    l.step(20);
    EXPECT_EQ(s->x, l.p->x - 8 + 10);
    EXPECT_EQ(s->y, l.p->y + 15);
    l.let_go("right");
    l.let_go("special");
    const double run = l.p->hspeed;
    l.step();
    EXPECT_EQ(s->held, 0);
    EXPECT_EQ(l.p->holding, 0);
    EXPECT_EQ(l.sounds("snd_kick"), 1);
    EXPECT_NEAR(s->hspeed, run + 1.5 - 0.075, 0.3);
    l.step(120);
    EXPECT_EQ(s->hspeed, 0);
}

TEST(Spring, HeldIntoTheNextRoomItComesBackInTheHands) {
    PickupLevel l("  spring 44 176\n");
    l.hold("special");
    l.step(3);
    const int next = l.f.add_room(PickupLevel::room("", 100, "rm_next"));
    l.f.rt().goto_room(next);
    l.step(3);
    auto* s = static_cast<spring*>(l.first("spring"));
    ASSERT_NE(s, nullptr);
    ASSERT_NE(l.f.rt().first<pimo>(), nullptr);
    EXPECT_EQ(s->held, 1);
    EXPECT_EQ(l.f.rt().first<pimo>()->holding, 2);
}

TEST(SpringTimed, HeldItBlinksFromFourHundredVanishesAtFiveHundredAndStandsAgainWithAPuff) {
    PickupLevel l("  spring_timed 44 176\n");
    auto* s = static_cast<spring_timed*>(l.first("spring_timed"));
    const InstanceId first_one = s->id;
    l.hold("special");
    int frame = 0, timed_at = -1, blink_at = -1, gone_at = -1;
    while (frame < 600 && gone_at < 0) {
        l.step();
        ++frame;
        auto* now = l.f.rt().find<spring_timed>(first_one);
        if (now == nullptr) {
            gone_at = frame;
            break;
        }
        if (timed_at < 0 && now->timed == 1) timed_at = frame;
        if (blink_at < 0 && now->image_alpha == 0.4) blink_at = frame;
    }
    ASSERT_GT(timed_at, 0);
    EXPECT_EQ(blink_at - timed_at, 400);
    EXPECT_EQ(gone_at - timed_at, 500);
    EXPECT_EQ(l.p->holding, 0) << "his hands are free";
    ASSERT_EQ(l.count("spring_timed"), 1);
    Instance* again = l.first("spring_timed");
    EXPECT_EQ(again->x, 44);
    EXPECT_EQ(again->y, 176);
    EXPECT_EQ(static_cast<spring_timed*>(again)->held, 0);
    EXPECT_EQ(l.f.rt().count<smoke>(), 1);
    EXPECT_EQ(l.sounds("snd_bump"), 1);
}

TEST(SpringTimed, LeftOnTheGroundItNeverRunsOut) {
    PickupLevel l("  spring_timed 200 176\n");
    const InstanceId id = l.first("spring_timed")->id;
    l.step(700);
    EXPECT_NE(l.f.rt().find(id), nullptr);
}

// ---------------------------------------------------------------- propeller block

// The player's vertical speed one frame after a press of jump in the air, holding the block or not.
double after_air_press(bool holding) {
    PickupLevel l("  propellerblock 44 176\n");
    if (holding) {
        l.hold("special");
        l.step(2);
    }
    l.drop_player(100, 40, 0);
    l.step(3);
    l.hold("jump");
    l.step();
    return l.p->vspeed;
}

TEST(Propeller, HeldInTheAirEachPressOfJumpLiftsThePlayerBy10) {
    EXPECT_NEAR(after_air_press(true) - after_air_press(false), -10, 1e-9);
}

TEST(Propeller, LyingOnTheGroundItChangesNothing) {
    double jumped[2] = {0, 0};
    for (int with = 0; with < 2; ++with) {
        PickupLevel l(with == 1 ? "  propellerblock 100 176\n" : "");
        l.step(2);
        l.hold("jump");
        l.step();
        jumped[with] = l.p->vspeed;
        EXPECT_EQ(l.p->stompstyle, 0);
    }
    EXPECT_EQ(jumped[1], jumped[0]);
}

TEST(Propeller, HeldInTheAirItSpinsAndSoDoesThePlayersJump) {
    PickupLevel l("  propellerblock 44 176\n");
    l.hold("special");
    l.step(2);
    auto* b = static_cast<propellerblock*>(l.first("propellerblock"));
    EXPECT_EQ(b->image_speed, 0) << "on the ground";
    l.drop_player(100, 40, 0);
    l.step(2);
    EXPECT_EQ(l.p->stompstyle, 1);
    EXPECT_EQ(b->image_speed, 0.15);
}

}  // namespace
}  // namespace tav
