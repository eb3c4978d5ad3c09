// The moves that take the player over for a while: the tail spin, the statue, the wall run and the slide
// (the pull has its own tests beside the pullables).
#include "player/moves.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "objects/blocks.hpp"
#include "player/pimo_play.hpp"

namespace tav {
namespace {

using test::floor_map;
using test::Play;

// floor_map(30, 14): the floor's top is at y 208, where the player stands at y 176.
constexpr double stand_y = 176;

int count(Play& t, const char* type) { return t.f.rt().count(*t.f.registry.find(type)); }

// ---------------------------------------------------------------- tail spin

TEST(TailSpin, LastsOneRunOfItsAnimationWithTheBumperUnderThePlayer) {
    for (const double form : {4.0, 5.0}) {
        SCOPED_TRACE(form);
        Play t(floor_map(30, 14), 100, stand_y, form);
        t.step(2);
        t.tap("special");
        t.step();   // the attack comes a frame after the press
        ASSERT_EQ(t.f.rt().count<spinner>(), 1);
        spinner* s = t.f.rt().first<spinner>();
        EXPECT_EQ(s->sprite_index, t.f.rt().sprite_index(form == 5 ? "spr_pimo_kordap_spin" : "spr_pimo_leaf_spin"));
        EXPECT_FALSE(t.p->visible);
        EXPECT_EQ(t.f.rt().count<blockbumper>(), 1);
        const int frames = t.f.rt().sprite(s->sprite_index)->frame_count();
        int lasted = 1;
        while (t.f.rt().count<spinner>() > 0 && lasted < 100) {
            EXPECT_EQ(t.f.rt().count<blockbumper>(), 1) << "the bumper lives as long as the spin";
            t.step();
            ++lasted;
        }
        EXPECT_EQ(lasted, static_cast<int>(std::ceil(frames / 0.3))) << "one turn at 0.3";
        EXPECT_TRUE(t.p->visible);
        EXPECT_EQ(t.f.rt().count<blockbumper>(), 0);
    }
}

TEST(TailSpin, KnocksOverAnEnemyBesideThePlayerAndEndsWhenTheFormChanges) {
    // A walker standing just inside the bumper's reach (2 pixels wider than the player each side).
    Play t(floor_map(30, 14), 100, stand_y, 4, "  vrolket 86 192\n");
    Instance* walker = t.f.rt().first(*t.f.registry.find("vrolket"));
    walker->alarm[10] = -1;
    t.step(2);
    const double score = t.f.gs().score_;
    t.tap("special");
    t.step(3);
    EXPECT_EQ(count(t, "vrolket"), 0) << "knocked over from below";
    t.step(30);
    EXPECT_DOUBLE_EQ(t.f.gs().score_ - score, 100);

    Play u(floor_map(30, 14), 100, stand_y, 4);
    u.step(2);
    u.tap("special");
    u.step();
    ASSERT_EQ(u.f.rt().count<spinner>(), 1);
    u.f.gs().powerup = 1;
    u.step();
    EXPECT_EQ(u.f.rt().count<spinner>(), 0);
    EXPECT_TRUE(u.p->visible);
}

// ---------------------------------------------------------------- statue

TEST(Statue, ShowsFromFrameEightBlinksFromNinetyAndEndsAtOneHundredTwenty) {
    Play t(floor_map(30, 14), 100, stand_y, 5);
    t.step(2);
    t.hold("down");
    t.hold("special");
    t.step(2);   // the press, then the attack
    statue* s = t.f.rt().first<statue>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(t.started("snd_magic"));
    EXPECT_FALSE(t.p->visible);
    EXPECT_DOUBLE_EQ(t.p->invincible, 1);
    EXPECT_DOUBLE_EQ(t.p->disablecontrols, 1);
    int age = 0;   // frames since the statue was made
    const auto run_to = [&](int frame) {
        while (age < frame) {
            t.step();
            ++age;
        }
    };
    run_to(7);
    EXPECT_FALSE(s->visible) << "hidden at first";
    run_to(8);
    EXPECT_TRUE(s->visible) << "shown from frame 8";
    run_to(89);
    EXPECT_DOUBLE_EQ(s->image_alpha, 1);
    run_to(90);
    EXPECT_DOUBLE_EQ(s->image_alpha, 0.4) << "blinking from frame 90";
    run_to(92);
    EXPECT_DOUBLE_EQ(s->image_alpha, 1);
    run_to(94);
    EXPECT_DOUBLE_EQ(s->image_alpha, 0.4);
    run_to(119);
    ASSERT_EQ(t.f.rt().count<statue>(), 1);
    EXPECT_DOUBLE_EQ(t.p->invincible, 1);
    run_to(120);
    EXPECT_EQ(t.f.rt().count<statue>(), 0) << "gone at frame 120";
    EXPECT_TRUE(t.p->visible);
    EXPECT_DOUBLE_EQ(t.p->invincible, 0);
    EXPECT_DOUBLE_EQ(t.p->disablecontrols, 0);
}

TEST(Statue, LettingGoOfDownEndsItAtOnceWithTheMagicSoundAndAPuff) {
    Play t(floor_map(30, 14), 100, stand_y, 5);
    t.step(2);
    t.hold("down");
    t.hold("special");
    t.step(30);
    ASSERT_EQ(t.f.rt().count<statue>(), 1);
    const int puffs = count(t, "statuesmoke");
    t.let_go("down");
    t.step();
    EXPECT_EQ(t.f.rt().count<statue>(), 0);
    EXPECT_TRUE(t.p->visible);
    EXPECT_DOUBLE_EQ(t.p->invincible, 0);
    EXPECT_TRUE(t.started_this_frame("snd_magic"));
    EXPECT_EQ(count(t, "statuesmoke"), puffs + 1);
}

// ---------------------------------------------------------------- wall run

// A tall wall whose face is at x 160, standing on the floor; the run starts 8 pixels left of it.
std::string wall_room() {
    std::string map = floor_map(30, 20);
    for (int r = 2; r < 19; ++r) map[static_cast<std::size_t>(r * 31 + 10)] = '#';
    return map;
}

TEST(WallRun, StartedAtThreeWithoutRunHeldItEndsOnItsTwentyNinthStep) {
    Play t(wall_room(), 100, 272, 1);
    t.step(2);
    auto* run = t.f.rt().create<wallrunner>(152, 260);
    EXPECT_FALSE(t.p->visible);
    EXPECT_DOUBLE_EQ(run->speed(), 3);
    EXPECT_DOUBLE_EQ(run->direction(), 90);
    for (int step = 1; step <= 28; ++step) {
        t.step();
        ASSERT_EQ(t.f.rt().count<wallrunner>(), 1) << "still running after step " << step;
    }
    t.step();
    EXPECT_EQ(t.f.rt().count<wallrunner>(), 0) << "below 1.6 on the 29th step";
    EXPECT_TRUE(t.p->visible);
    EXPECT_DOUBLE_EQ(t.p->disablecontrols, 0);
    EXPECT_NEAR(t.p->hspeed, 0, 1e-9) << "launched straight up, the run's way";
    EXPECT_NEAR(t.p->vspeed, -1.55, 0.31) << "at the run's speed (his own gravity since added)";
    EXPECT_DOUBLE_EQ(t.p->direct, 1) << "ended going up: he faces the wall's side";
}

TEST(WallRun, AJumpOffTheWallThrowsThePlayerAwayFromIt) {
    Play t(wall_room(), 100, 272, 1);
    t.step(2);
    t.f.rt().create<wallrunner>(152, 260);
    t.step(3);
    t.tap("jump");
    EXPECT_EQ(t.f.rt().count<wallrunner>(), 0);
    EXPECT_DOUBLE_EQ(t.p->hspeed, -3) << "away from the wall on his right";
    EXPECT_TRUE(t.started_this_frame("snd_jump"));
}

TEST(WallRun, AtTheWallsTopThePlayerGoesOverIt) {
    // A wall only three cells high: the run passes its top within a few steps.
    std::string map = floor_map(30, 20);
    for (int r = 16; r < 19; ++r) map[static_cast<std::size_t>(r * 31 + 10)] = '#';
    Play t(map, 100, 272, 1);
    t.step(2);
    t.f.rt().create<wallrunner>(152, 290);
    for (int i = 0; i < 40 && t.f.rt().count<wallrunner>() > 0; ++i) t.step();
    ASSERT_EQ(t.f.rt().count<wallrunner>(), 0);
    EXPECT_GT(t.p->hspeed, 1.5) << "onto the wall's top, at the speed he ran up";
}

// ---------------------------------------------------------------- slide

// A slope falling to the right from (32, 64) to (224, 256), then flat floor to the right.
std::string hill() {
    std::string map = floor_map(40, 18);
    for (int i = 0; i < 12; ++i) {
        const int r = 4 + i, c = 2 + i;
        map[static_cast<std::size_t>(r * 41 + c)] = 'l';
        for (int below = r + 1; below < 17; ++below) map[static_cast<std::size_t>(below * 41 + c)] = '#';
    }
    for (int r = 5; r < 17; ++r) map[static_cast<std::size_t>(r * 41 + 1)] = '#';
    return map;
}

TEST(Slide, DownASlopeItGainsATenthAFrameUpToThreeAndEndsOnTheFlat) {
    Play t(hill(), 48, 20, 1);
    t.step(40);   // down onto the slope
    ASSERT_LT(t.p->state, 2);
    t.hold("down");
    t.step();
    slider* s = t.f.rt().first<slider>();
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(t.p->invincible, 1);
    EXPECT_DOUBLE_EQ(t.p->disablecontrols, 1);
    double last = s->hspeed, fastest = 0;
    t.step();
    EXPECT_NEAR(s->hspeed - last, 0.1, 1e-9) << "a tenth faster each frame downhill";
    for (int i = 0; i < 300 && t.f.rt().count<slider>() > 0; ++i) {
        fastest = std::max(fastest, s->hspeed);
        t.step();
    }
    EXPECT_DOUBLE_EQ(fastest, 3) << "never faster than 3";
    EXPECT_EQ(t.f.rt().count<slider>(), 0) << "it ran out on the flat, down still held";
    EXPECT_GT(t.p->x, 224) << "past the slope's foot";
    EXPECT_DOUBLE_EQ(t.p->invincible, 0);
    EXPECT_DOUBLE_EQ(t.p->disablecontrols, 0);
    EXPECT_DOUBLE_EQ(t.p->skidnow, 0);
}

TEST(Slide, LettingGoOfDownEndsItAndABounceDuringItDoesNothing) {
    Play t(hill(), 48, 20, 1);
    t.step(40);
    t.hold("down");
    t.step(5);
    ASSERT_EQ(t.f.rt().count<slider>(), 1);
    const double vs = t.p->vspeed, state = t.p->state;
    t.p->user(1);
    EXPECT_DOUBLE_EQ(t.p->vspeed, vs) << "no bounce while sliding";
    EXPECT_DOUBLE_EQ(t.p->state, state);
    t.let_go("down");
    t.step();
    EXPECT_EQ(t.f.rt().count<slider>(), 0);
    EXPECT_DOUBLE_EQ(t.p->disablecontrols, 0);
}

TEST(Slide, TheBlueShellsDashScoresAChainAcrossTheEnemiesItHits) {
    Play t(floor_map(40, 14), 48, stand_y, 13, "  vrolket 200 192\n  vrolket 260 192\n  vrolket 320 192\n");
    t.step(2);
    t.hold("right");
    t.step(30);
    t.hold("down");
    t.step();
    slider* s = t.f.rt().first<slider>();
    ASSERT_NE(s, nullptr);
    EXPECT_DOUBLE_EQ(s->type, 1);
    const double score = t.f.gs().score_;
    t.let_go("right");
    for (int i = 0; i < 200 && count(t, "vrolket") > 0; ++i) t.step();
    EXPECT_EQ(count(t, "vrolket"), 0);
    EXPECT_DOUBLE_EQ(s->hitpoint, 3);
    t.step(40);
    EXPECT_DOUBLE_EQ(t.f.gs().score_ - score, 100 + 200 + 400);
}

TEST(Slide, TheShellDashBouncesOffAWallAndTheBellySlideStopsThere) {
    for (const double form : {13.0, 14.0}) {
        SCOPED_TRACE(form);
        std::string map = floor_map(30, 14);
        for (int r = 10; r < 13; ++r) map[static_cast<std::size_t>(r * 31 + 14)] = '#';
        Play t(map, 100, stand_y, form);
        t.step(2);
        t.hold("right");
        t.step(30);
        t.hold("down");
        t.step();
        slider* s = t.f.rt().first<slider>();
        ASSERT_NE(s, nullptr);
        t.let_go("right");
        bool reversed = false;
        for (int i = 0; i < 120 && t.f.rt().count<slider>() > 0 && !reversed; ++i) {
            t.step();
            reversed = t.f.rt().count<slider>() > 0 && s->hspeed < 0;
        }
        if (form == 13) {
            EXPECT_TRUE(reversed) << "the shell bounces back";
            EXPECT_TRUE(t.started("snd_bump"));
        } else {
            EXPECT_EQ(t.f.rt().count<slider>(), 0) << "the belly slide ends at the wall";
        }
    }
}

}  // namespace
}  // namespace tav
