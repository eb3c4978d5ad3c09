// The gadgets acting on the player: quicksand, blow pipes, flip panels, the falling spike and the
// wall-run ramps.
#include "objects/gadgets.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.hpp"
#include "player/moves.hpp"
#include "player/pimo_play.hpp"

namespace tav {
namespace {

using test::Play;

constexpr double air_gravity = 0.3;

// A floor at row 13 (y 208) of a room 24 cells wide.
std::string floor14() { return test::floor_map(24, 14); }

TEST(Quicksand, HeSinksHalfAPixelAFrameOnceHoweverManyPiecesHeTouches) {
    // Two columns of sand side by side, three pieces deep; the player stands across both.
    std::string sand;
    for (double y : {160.0, 176.0, 192.0}) {
        sand += "  quicksand 160 " + std::to_string(y) + "\n  quicksand 176 " + std::to_string(y) + "\n";
    }
    Play t(floor14(), 176, 120, 1, sand);
    while (!t.f.rt().place_meeting(*t.p, t.p->x, t.p->y, t.f.rt().type<quicksand>())) {
        t.step();
        ASSERT_LT(t.f.rt().frame(), 60);
    }
    t.step();
    for (int i = 0; i < 10; ++i) {
        const double y = t.p->y;
        t.step();
        // The frame's gravity moves him and the sand takes the speed back: he never falls faster.
        EXPECT_NEAR(t.p->y - y, 0.5 + air_gravity, 1e-9) << "frame " << i;
        EXPECT_EQ(t.p->vspeed, 0);
    }
    EXPECT_EQ(t.f.rt().first<quicksand>()->sprite_index, t.f.rt().sprite_index("spr_quicksand"));
    const Instance* body = t.f.rt().collision_point(168, 184, t.f.rt().type<quicksand>(), false);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->sprite_index, t.f.rt().sprite_index("spr_quicksand2")) << "a piece under another is the sand's body";

    t.hold("jump");
    t.step();
    EXPECT_EQ(t.p->vspeed, -2.85) << "a jump press lifts him";
    EXPECT_EQ(t.p->jumpnow, 1);
    EXPECT_TRUE(t.started_this_frame("snd_jump"));
    EXPECT_FALSE(t.f.input().down(vk_shift)) << "the sand took the press";
    t.step();
    EXPECT_FALSE(t.f.input().down(vk_shift)) << "held on, the key stays cleared";
    EXPECT_LT(t.p->vspeed, 0);
}

TEST(BlowPipe, ItPushesAQuarterPixelAFrameUpToFour) {
    Play t(floor14(), 176, 96, 1, "  blowpipe_top 160 192\n");
    t.step(2);
    for (int i = 0; i < 3; ++i) {
        const double v = t.p->vspeed;
        t.step();
        EXPECT_NEAR(t.p->vspeed - v, air_gravity - 0.25, 1e-9) << "the stream holds against his fall";
    }

    Play u(floor14(), 200, 112, 1, "  blowpipe_right 160 112\n");
    u.step(6);   // in the air for good: no ground friction
    ASSERT_EQ(u.p->state, 2);
    u.p->hspeed = 3.9;
    u.step();
    EXPECT_NEAR(u.p->hspeed, 4.15, 1e-9) << "pushed while still below 4";
    u.step();
    EXPECT_NEAR(u.p->hspeed, 4.15, 1e-9) << "no more at 4";
    EXPECT_GT(u.f.rt().count<blownbubble>(), 0) << "the streams blow bubbles";
}

TEST(BlowPipe, TheFrogAndThePenguinHoldTheirPlaceUnlessTheyHoldSomething) {
    for (double form : {6.0, 14.0}) {
        Play t(floor14(), 176, 96, form, "  blowpipe_top 160 192\n");
        t.step(2);
        double v = t.p->vspeed;
        t.step();
        EXPECT_NEAR(t.p->vspeed - v, air_gravity, 1e-9) << form;
        t.p->holding = 2;
        v = t.p->vspeed;
        t.step();
        EXPECT_NEAR(t.p->vspeed - v, air_gravity - 0.25, 1e-9) << form << " holding";
    }
}

TEST(BlowPipe, ASidewaysPipeDoesNotPushIntoAWallNinePixelsAway) {
    // A wall at column 9 (x 144..159), a left pipe at x 240: his x 9 pixels right of the wall's edge.
    std::string m;
    for (int r = 0; r < 13; ++r) m += std::string(9, '.') + "#" + std::string(14, '.') + "\n";
    m += std::string(24, '#') + "\n";
    Play t(m, 168, 176, 1, "  blowpipe_left 240 176\n");
    t.step(3);
    EXPECT_EQ(t.p->hspeed, 0) << "against the wall";
    Play u(floor14(), 168, 176, 1, "  blowpipe_left 240 176\n");
    u.step(3);
    EXPECT_LT(u.p->hspeed, 0) << "without the wall the stream pushes him";
}

// A panel lying at (160, 128) over the floor of a room with a low ceiling far above.
struct TopPanel : Play {
    TopPanel(double px, double py) : Play(floor14(), px, py, 1, "  flippers_top 160 128\n") {}
    flippers* panel() { return f.rt().first<flippers_top>(); }
    bool wall() { return f.rt().collision_point(170, 130, f.rt().type<solid>(), false) != nullptr; }
};

TEST(FlipPanel, ALyingPanelLetsHimDropThroughAndClosesTwoAndFourFramesAfter) {
    TopPanel t(190, 96);
    t.step();
    EXPECT_EQ(t.panel()->ready, 2) << "open under his feet";
    EXPECT_FALSE(t.wall());
    EXPECT_TRUE(t.started("snd_kick"));
    while (t.f.rt().collision_rectangle(160, 124, 223, 144, t.f.rt().type<pimo>(), false) != nullptr || t.panel()->ready == 2) {
        t.step();
        ASSERT_LT(t.f.rt().frame(), 60) << "never dropped clear";
    }
    EXPECT_GT(t.p->y, 128) << "he fell through";
    EXPECT_EQ(t.panel()->ready, 3);
    t.step(2);
    EXPECT_EQ(t.panel()->image_index, 1) << "half shut after 2 frames";
    EXPECT_FALSE(t.wall());
    t.step(2);
    EXPECT_EQ(t.panel()->ready, 0) << "shut after 4";
    EXPECT_TRUE(t.wall());
}

TEST(FlipPanel, FromBelowItIsAFloorHeOnlyPresses) {
    TopPanel t(190, 176);
    t.step(2);
    t.hold("jump");
    for (int i = 0; i < 30; ++i) t.step();
    EXPECT_GE(t.f.rt().bbox(*t.p).top, 144) << "the panel held him from below";
    EXPECT_TRUE(t.wall());
    EXPECT_NE(t.panel()->ready, 2);
}

TEST(FlipPanel, ReopenedWhileClosingItStaysOpenAroundHim) {
    // The small form, whose mask of 16 rows fits inside the panel's clearance below its open side.
    Play t(floor14(), 190, 80, 0, "  flippers_top 160 128\n");
    const auto panel = [&] { return t.f.rt().first<flippers_top>(); };
    const auto wall = [&] { return t.f.rt().collision_point(170, 130, t.f.rt().type<solid>(), false) != nullptr; };
    while (panel()->ready != 3) {
        t.step();
        ASSERT_LT(t.f.rt().frame(), 80) << "never dropped through";
    }
    // Back up onto its open side before it shut: it opens again...
    t.p->y = 110;
    t.p->vspeed = 0;
    t.step();
    ASSERT_EQ(panel()->ready, 2);
    // ...and he sinks into it, held there past the moment the first closing would have shut it.
    for (int i = 0; i < 8; ++i) {
        t.p->y = 116;
        t.p->vspeed = 0;
        t.step();
        EXPECT_FALSE(wall()) << "frame " << i << ": the wall closed round him";
    }
    EXPECT_EQ(panel()->ready, 2);
}

struct Reach {
    double x;
    bool falls;
};

TEST(FallingSpike, ItReactsOnlyToAPlayerBelowAndWithinItsReach) {
    for (const Reach& c : {Reach{128, false}, Reach{129, true}, Reach{287, true}, Reach{288, false}}) {
        Play t(floor14(), c.x, 176, 1, "  fallingspike 200 32\n");
        t.step();
        EXPECT_EQ(t.f.rt().first<fallingspike>()->ready, c.falls ? 1 : 0) << "player at x " << c.x;
    }
    Play above(floor14(), 200, 0, 1, "  fallingspike 200 64\n");
    above.step();
    EXPECT_EQ(above.f.rt().first<fallingspike>()->ready, 0) << "a player above it";
}

TEST(FallingSpike, ItShakesForEightyFramesThenDropsOntoHimAndHurts) {
    Play t(floor14(), 208, 176, 1, "  fallingspike 200 32\n");
    t.step();
    const fallingspike* s = t.f.rt().first<fallingspike>();
    EXPECT_EQ(s->image_speed, 1);
    t.step(78);
    EXPECT_EQ(s->y, 32) << "still hanging";
    EXPECT_NE(t.f.rt().collision_point(204, 36, t.f.rt().type<solid>(), false), nullptr) << "its wall";
    t.step(2);
    EXPECT_EQ(t.f.rt().collision_point(204, 36, t.f.rt().type<solid>(), false), nullptr) << "its wall goes as it drops";
    t.step(40);
    EXPECT_EQ(t.f.gs().powerup, 0) << "it hurt him";
}

TEST(WallRamp, RunningFastIntoItStartsAWallRun) {
    // A wall from x 224 up; the ramp against it at (208, 192).
    std::string m;
    for (int r = 0; r < 13; ++r) m += std::string(14, '.') + "##########\n";
    m += std::string(24, '#') + "\n";
    test::GameFixture f(test::register_pimo_stand_ins);
    f.start(test::play_room(384, 224, m, "  pimo 200 176\n  walltriangle_r 208 192\n"));
    pimo* p = f.rt().first<pimo>();
    f.step(2);
    ASSERT_NE(f.rt().collision_point(214, 206, f.rt().type<slope_sr>(), true), nullptr) << "the ramp's slope";
    p->hspeed = 3.2;
    f.step();
    const wallrunner* w = f.rt().first<wallrunner>();
    ASSERT_NE(w, nullptr) << "no wall run";
    EXPECT_EQ(w->x, 208);
    EXPECT_EQ(w->y, 160);
    EXPECT_EQ(w->direction(), 90);
    EXPECT_EQ(w->direct, 1) << "up the wall on his right";

    test::GameFixture g(test::register_pimo_stand_ins);
    g.start(test::play_room(384, 224, m, "  pimo 200 176\n  walltriangle_r 208 192\n"));
    g.step(2);
    g.rt().first<pimo>()->hspeed = 2.5;
    g.step();
    EXPECT_EQ(g.rt().count<wallrunner>(), 0) << "too slow for a wall run";
}

}  // namespace
}  // namespace tav
