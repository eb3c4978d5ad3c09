// The switches and the states they drive, with the real player: the P switch, the E switches, the on/off
// blocks and platforms, the P platforms, the palace blocks and the F switch.
#include "objects/switches.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/effects.hpp"
#include "core/terrain.hpp"
#include "objects/pickup_level.hpp"
#include "objects/pickups.hpp"

namespace tav {
namespace {

using test::PickupLevel;
using test::standing_y;

namespace A = levelalarm;

// Drops the player onto what stands on the floor at x 200 (a 16-pixel cell at y 176).
void land_on(PickupLevel& l) { l.drop_player(208, 120, 2); }

bool solid_at(PickupLevel& l, double x, double y) {
    return l.f.rt().collision_point(x, y, l.f.rt().type<solid>(), false) != nullptr;
}

std::vector<std::pair<double, double>> places(PickupLevel& l, const char* type) {
    std::vector<std::pair<double, double>> out;
    for (Instance* i : l.f.rt().all(l.type(type))) out.emplace_back(i->x, i->y);
    std::sort(out.begin(), out.end());
    return out;
}

// ---------------------------------------------------------------- P switch

TEST(Pswitch, StartsTheStateOnlyOnceItsPressHasPlayedAndIsGone) {
    PickupLevel l("  pswitch 200 176\n");
    land_on(l);
    int pressed_at = -1, on_at = -1;
    for (int frame = 1; frame <= 40 && on_at < 0; ++frame) {
        l.step();
        if (pressed_at < 0 && l.count("pswitch") == 1 && l.sprite_of(*l.first("pswitch")) == "spr_pswitch_press") {
            pressed_at = frame;
            EXPECT_EQ(l.sounds("snd_krunsel"), 1);
        }
        if (l.lm().switchon == 1) on_at = frame;
        if (pressed_at > 0 && on_at < 0) {
            EXPECT_EQ(l.count("pswitch"), 1) << "still pressing, frame " << frame;
        }
    }
    ASSERT_GT(pressed_at, 0);
    // Three pictures at half a picture a frame, the first half shown in the frame of the press.
    EXPECT_EQ(on_at - pressed_at, 5);
    EXPECT_EQ(l.count("pswitch"), 0);
    EXPECT_EQ(l.f.rt().count<smoke>(), 1);
    EXPECT_EQ(l.lm().alarm[A::pswitch_end], 800);
}

TEST(Pswitch, TheStateTurnsCoinsAndBricksIntoEachOtherShowsPcoinsAndTimesOut) {
    PickupLevel l("  pswitch 200 176\n  coin 96 64\n  coin 112 64\n  brick 128 64\n"
                  "  pcoin 144 64\n  pplatform 160 64\n  spring_hidden 256 176\n");
    const auto coins = places(l, "coin"), bricks = places(l, "brick");
    land_on(l);
    l.step(20);
    ASSERT_EQ(l.lm().switchon, 1);
    EXPECT_EQ(places(l, "coin"), bricks);
    EXPECT_EQ(places(l, "brick"), coins);
    EXPECT_TRUE(l.first("pcoin")->visible);
    EXPECT_TRUE(solid_at(l, 168, 72)) << "the P platform is solid";
    EXPECT_EQ(l.sprite_of(*l.first("pplatform")), "spr_pplatform");
    ASSERT_EQ(l.count("spring_blue"), 1);
    EXPECT_EQ(l.first("spring_blue")->x, 256);

    l.step(800);
    EXPECT_EQ(l.lm().switchon, 0);
    EXPECT_EQ(places(l, "coin"), coins);
    EXPECT_EQ(places(l, "brick"), bricks);
    EXPECT_FALSE(l.first("pcoin")->visible);
    EXPECT_FALSE(solid_at(l, 168, 72));
    EXPECT_EQ(l.sprite_of(*l.first("pplatform")), "spr_poutline");
    EXPECT_EQ(l.count("spring_blue"), 0);
}

TEST(Pswitch, TheStateReachesTheKindsDerivedFromWhatItShows) {
    PickupLevel l("  test_pcoin_kind 144 64\n");
    start_pswitch(l.lm());
    EXPECT_TRUE(l.first("test_pcoin_kind")->visible);
    l.lm().alarm[A::pswitch_end] = 1;
    l.step();
    EXPECT_FALSE(l.first("test_pcoin_kind")->visible);
}

TEST(Pswitch, ABlueSpringOfTheStateThrowsLikeASpring) {
    PickupLevel l("  spring_hidden 200 176\n");
    start_pswitch(l.lm());
    land_on(l);
    l.step(12);
    EXPECT_EQ(l.sounds("snd_spring"), 1);
}

TEST(Pswitch, HeldItIsCarriedAndKickedLikeEveryHeldThing) {
    PickupLevel l("  pswitch 44 176\n");
    auto* s = static_cast<pswitch*>(l.first("pswitch"));
    l.hold("special");
    l.step();
    EXPECT_EQ(s->held, 1);
    l.let_go("special");
    l.step();
    EXPECT_EQ(s->held, 0);
    EXPECT_GT(s->hspeed, 0);
    EXPECT_EQ(l.lm().switchon, 0) << "a kick is no press";
}

// ---------------------------------------------------------------- E switches

TEST(Eswitch, PressedAgainOnlyOnceItHasComeBackUpAndThenTheStateRestarts) {
    PickupLevel l("  eswitch 200 176\n");
    Instance* s = l.first("eswitch");
    land_on(l);
    int frame = 0;
    while (s->image_index == 0 && frame < 30) {
        l.step();
        ++frame;
    }
    ASSERT_EQ(s->image_index, 1);
    EXPECT_EQ(l.lm().switchon, 1);
    EXPECT_EQ(l.sounds("snd_krunsel"), 1);
    l.step(100);
    const double left = l.lm().alarm[A::pswitch_end];
    land_on(l);
    l.step(12);
    EXPECT_EQ(l.sounds("snd_krunsel"), 1) << "down, it cannot be pressed";
    EXPECT_EQ(l.lm().alarm[A::pswitch_end], left - 12) << "and the state's time is not restarted";
    l.step(800 - 112 - 1);
    EXPECT_EQ(s->image_index, 1);
    l.step();
    EXPECT_EQ(s->image_index, 0) << "back up 800 frames after its press";
    // The state it started ends with it; a second E switch's state still runs and is restarted.
    start_pswitch(l.lm());
    l.step(100);
    land_on(l);
    l.step(12);
    EXPECT_EQ(s->image_index, 1);
    EXPECT_EQ(l.sounds("snd_krunsel"), 2);
    EXPECT_GT(l.lm().alarm[A::pswitch_end], 780);
}

TEST(EswitchRed, PressedByAFallingPlayerFromAboveNotFromTheSide) {
    PickupLevel l("  eswitch_red 200 176\n", 180);
    Instance* s = l.first("eswitch_red");
    l.hold("right");   // walks in from the side
    l.step(30);
    l.let_go("right");
    EXPECT_EQ(s->image_index, 0);
    EXPECT_EQ(l.lm().switchon, 0);
    land_on(l);
    l.step(12);
    EXPECT_EQ(s->image_index, 1);
    EXPECT_EQ(l.lm().switchon, 1);
    l.step(800);
    EXPECT_EQ(s->image_index, 0);
}

// ---------------------------------------------------------------- on/off

TEST(Onoff, TwoBlocksAlwaysShowTheSameFrameAndEveryBumpTurnsThePlatforms) {
    PickupLevel l("  onoffblock 160 112\n  onoffblock 288 112\n  onoffplatform 96 144\n  onoffplatform 112 144\n");
    const auto blocks = l.f.rt().all<onoffblock>();
    ASSERT_EQ(blocks.size(), 2U);
    EXPECT_TRUE(solid_at(l, 100, 148));
    EXPECT_TRUE(solid_at(l, 116, 148));
    for (int bump = 1; bump <= 3; ++bump) {
        blocks[bump % 2]->bump();
        l.step(7);
        EXPECT_EQ(l.gs().onoffblock, (bump + 1) % 2) << "not before the end of the bump";
        l.step();
        const double state = bump % 2;
        EXPECT_EQ(l.gs().onoffblock, state);
        EXPECT_EQ(blocks[0]->image_index, state);
        EXPECT_EQ(blocks[1]->image_index, state);
        EXPECT_EQ(solid_at(l, 100, 148), state == 0) << "bump " << bump;
        EXPECT_EQ(solid_at(l, 116, 148), state == 0);
        EXPECT_EQ(l.sprite_of(*l.first("onoffplatform")), state == 0 ? "spr_onoffplatform" : "spr_poutline");
        EXPECT_EQ(l.sounds("snd_magic"), bump);
    }
}

TEST(Onoff, ThePlayersHeadBumpsItAndItCanBeBumpedAgain) {
    PickupLevel l("  onoffblock 200 128\n", 208);
    l.gs().powerup = 1;
    l.step(2);
    l.hold("jump");
    l.step(40);
    l.let_go("jump");
    l.step(40);
    EXPECT_EQ(l.gs().onoffblock, 1);
    l.hold("jump");
    l.step(40);
    EXPECT_EQ(l.gs().onoffblock, 0);
}

TEST(Onoff, APlatformMadeWhileTheStateIsOneIsAnOutlineThePlayerFallsThrough) {
    PickupLevel l("  onoffplatform 96 144\n", 300);
    l.gs().onoffblock = 1;
    l.make<onoffplatform>(200, 144);
    EXPECT_FALSE(solid_at(l, 204, 148));
    land_on(l);
    l.p->y = 100;
    l.step(20);
    EXPECT_EQ(l.p->y, standing_y) << "down on the floor";
}

// ---------------------------------------------------------------- palace blocks

TEST(PalaceBlock, AnOutlineWhileItsPalaceIsUnpressedSolidAfterwards) {
    const std::vector<std::pair<const char*, double GameState::*>> kinds{
        {"area_red", &GameState::palacered}, {"area_blue", &GameState::palaceblue},
        {"area_yellow", &GameState::palaceyellow}, {"area_green", &GameState::palacegreen}};
    for (const auto& [type, flag] : kinds) {
        for (double pressed : {0.0, 1.0}) {
            PickupLevel l("", 300);
            l.gs().*flag = pressed;
            const int room = l.f.add_room(PickupLevel::room(std::string("  ") + type + " 200 144\n", 300, "rm_palace"));
            l.f.rt().goto_room(room);
            l.step(2);
            Instance* b = l.first(type);
            ASSERT_NE(b, nullptr) << type;
            EXPECT_EQ(b->image_index, pressed == 1 ? 0 : 1) << type;
            EXPECT_EQ(solid_at(l, 204, 148), pressed == 1) << type;
        }
    }
}

// ---------------------------------------------------------------- F switch

TEST(Fswitch, KeepsTheFlamesOffFor800FramesAndTheFirstToEndTurnsThemOn) {
    PickupLevel l("  fswitch 200 176\n  fswitch 300 176\n");
    land_on(l);
    l.step(12);
    EXPECT_EQ(l.gs().fireoff, 1);
    EXPECT_EQ(l.first("fswitch")->image_index, 1);
    l.step(100);
    l.drop_player(308, 120, 2);
    l.step(700 - 12);
    EXPECT_EQ(l.gs().fireoff, 1);
    l.step(12);
    EXPECT_EQ(l.gs().fireoff, 0) << "the first switch's time is up";
    EXPECT_EQ(l.first("fswitch")->image_index, 0);
}

TEST(Fswitch, LeavingTheRoomTurnsTheFlamesBackOn) {
    PickupLevel l("  fswitch 200 176\n");
    land_on(l);
    l.step(12);
    ASSERT_EQ(l.gs().fireoff, 1);
    const int next = l.f.add_room(PickupLevel::room("", 100, "rm_next"));
    l.f.rt().goto_room(next);
    l.step(2);
    EXPECT_EQ(l.gs().fireoff, 0);
}

}  // namespace
}  // namespace tav
