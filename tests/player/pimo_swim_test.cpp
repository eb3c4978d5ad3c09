// The player in water: the splash at the surface, strokes, the sideways limits, the free swim of the frog
// and the penguin, the leap out at the surface and the breath bubbles.
#include "player/pimo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/effects.hpp"
#include "player/pimo_play.hpp"

namespace tav {
namespace {

using test::Play;

// Air over rows 0..3, water from row 4 (y 64) down to the floor at row 13 (y 208).
std::string pool_map() {
    std::string m;
    for (int r = 0; r < 13; ++r) m += std::string(24, r >= 4 ? '~' : '.') + "\n";
    return m + std::string(24, '#') + "\n";
}

constexpr double surface = 64;
constexpr double bottom_y = 176;   // standing on the pool's floor
constexpr double air_gravity = 0.3;
constexpr double water_gravity = 0.125;

TEST(PimoSwim, FallingInSplashesAtTheSurfaceAndSinksSlowly) {
    Play t(pool_map(), 100, 0, 1);
    while (t.p->isswim == 0) {
        t.step();
        ASSERT_LT(t.f.rt().frame(), 60) << "never reached the water";
    }
    const smoke* s = t.f.rt().first<smoke>();
    ASSERT_NE(s, nullptr) << "no splash";
    EXPECT_EQ(s->sprite_index, t.f.rt().sprite_index("spr_splash"));
    EXPECT_EQ(s->depth, -6);
    // Made where he was when he touched the water, before the frame's move.
    const double entry_y = t.p->y - t.p->vspeed;
    EXPECT_EQ(s->x, t.p->x - 8);
    EXPECT_NEAR(s->y, entry_y + 17, 1e-9);
    EXPECT_LT(entry_y, surface) << "at the surface";
    EXPECT_NEAR(t.p->vspeed, air_gravity, 1e-9) << "the fall stopped: only the frame's gravity is left";

    for (int i = 0; i < 4; ++i) {
        const double v = t.p->vspeed;
        t.step();
        EXPECT_NEAR(t.p->vspeed - v, water_gravity, 1e-9) << "water's gravity";
    }
    double y = t.p->y;
    for (int i = 0; i < 40; ++i) {
        t.step();
        // The limit holds the speed at 1.5 in each step; the frame's gravity comes on top as he moves.
        EXPECT_LE(t.p->y - y, 1.5 + water_gravity + 1e-9) << "frame " << i;
        y = t.p->y;
    }
    EXPECT_NEAR(t.p->vspeed, 1.5 + water_gravity, 1e-9);
    EXPECT_EQ(t.p->state, 2);
}

struct Stroke {
    const char* held;   // the key held with the jump, or nullptr
    double vspeed;
};

TEST(PimoSwim, StrokesLiftByTheKeyHeldWithJump) {
    for (const Stroke& c : {Stroke{nullptr, -2.5}, Stroke{"up", -3.5}, Stroke{"down", -1}}) {
        Play t(pool_map(), 100, bottom_y, 1);
        t.step(3);
        ASSERT_EQ(t.p->state, 0) << "standing on the floor of the pool";
        if (c.held != nullptr) t.hold(c.held);
        t.tap("jump");
        // On the floor there is no gravity in the frame of the stroke.
        EXPECT_EQ(t.p->vspeed, c.vspeed) << (c.held ? c.held : "plain");
        EXPECT_TRUE(t.started_this_frame("snd_swim"));
        EXPECT_EQ(t.p->state, 2);
        if (c.held != nullptr) t.let_go(c.held);
        // Again in open water, as often as he likes.
        t.step(6);
        t.tap("jump");
        EXPECT_NEAR(t.p->vspeed, -2.5 + water_gravity, 1e-9) << "a stroke in mid-water";
    }
}

TEST(PimoSwim, SidewaysHeSwimsAtOnePointOneAndWalksTheBottomAtPointThree) {
    Play t(pool_map(), 100, bottom_y, 1);
    t.step(3);
    t.hold("right");
    t.step(40);
    EXPECT_EQ(t.p->state, 1) << "walking on the bottom";
    EXPECT_NEAR(t.p->hspeed, 0.3, 1e-9);

    Play u(pool_map(), 100, 80, 1);
    u.hold("left");
    u.step(20);
    ASSERT_EQ(u.p->state, 2);
    EXPECT_NEAR(u.p->hspeed, -1.1, 1e-9) << "in open water";
    EXPECT_EQ(u.p->direct, -1);
    u.let_go("left");
    u.step();
    EXPECT_NEAR(u.p->hspeed, -1.05, 1e-9) << "drifting to a stop";
}

TEST(PimoSwim, TheFrogAndThePenguinSwimFreelyUnlessTheyHoldSomething) {
    for (double form : {6.0, 14.0}) {
        Play t(pool_map(), 100, 120, form);
        t.step();   // made in the water, he finds it in his first step
        t.hold("up");
        t.hold("right");
        t.step();
        EXPECT_EQ(t.p->vspeed, -1.5) << form;
        EXPECT_EQ(t.p->hspeed, 1.6);
        EXPECT_EQ(t.p->gravity, 0);
        EXPECT_EQ(t.p->swimtype, 0) << "a diagonal is the sideways pose";
        EXPECT_EQ(t.p->noisy, 1) << "the swim sound loops while he moves";
        t.let_go("right");
        t.step();
        EXPECT_EQ(t.p->hspeed, 0) << "he stops at once";
        EXPECT_EQ(t.p->swimtype, 1);
        t.let_go("up");
        t.hold("down");
        t.step();
        EXPECT_EQ(t.p->vspeed, 1.5);
        EXPECT_EQ(t.p->swimtype, 2);
        t.let_go("down");
        t.hold("left");
        t.step();
        EXPECT_EQ(t.p->hspeed, -1.6);
        EXPECT_EQ(t.p->direct, -1);
        t.let_go("left");
        const double y = t.p->y;
        t.step();
        EXPECT_EQ(t.p->y, y) << "he hangs still in the water";
        EXPECT_EQ(t.p->noisy, 0);

        t.p->holding = 2;   // an item in his hands
        t.step(2);
        EXPECT_EQ(t.p->gravity, water_gravity) << "holding something he swims with strokes";
        t.tap("jump");
        EXPECT_NEAR(t.p->vspeed, -2.5 + water_gravity, 1e-9);
    }
}

TEST(PimoSwim, WithJumpHeldHeLeapsOutAtTheSurface) {
    for (bool jump_held : {true, false}) {
        Play t(pool_map(), 100, surface + 2, 1);
        t.step();
        t.hold("up");
        t.hold("jump");
        t.step();
        if (!jump_held) t.let_go("jump");
        while (t.p->isswim == 1) {
            t.step();
            ASSERT_LT(t.f.rt().frame(), 60) << "never left the water";
        }
        EXPECT_NE(t.f.rt().first<smoke>(), nullptr) << "a splash as he leaves";
        if (jump_held) {
            // Set in the step; the water's gravity of that frame comes on top as he moves.
            EXPECT_NEAR(t.p->vspeed, -3.85 + water_gravity, 1e-9);
            EXPECT_EQ(t.p->jumpnow, 1);
            t.step();
            EXPECT_EQ(t.p->gravity, 0.1) << "a held jump's gravity";
        } else {
            EXPECT_GT(t.p->vspeed, -3.5);
            EXPECT_EQ(t.p->jumpnow, 0);
        }
    }
}

TEST(PimoSwim, BubblesComeEvery24To120FramesUnderWaterOnly) {
    Play t(pool_map(), 100, bottom_y, 1);
    std::vector<std::int64_t> made;
    InstanceId newest = noone;
    for (int i = 0; i < 1500; ++i) {
        t.step();
        for (Instance* b : t.f.rt().instances()) {
            if (b->alive() && b->type().traits.name == "bubble" && b->id > newest) {
                newest = b->id;
                made.push_back(t.f.rt().frame());
                EXPECT_NEAR(b->x, t.p->x - 2 + 6 * t.p->direct, 2) << "in front of his face";
                EXPECT_NEAR(b->y, t.f.rt().bbox(*t.p).top + 7, 2) << "at his mouth";
            }
        }
    }
    ASSERT_GE(made.size(), 12u);
    for (std::size_t i = 1; i < made.size(); ++i) {
        EXPECT_GE(made[i] - made[i - 1], 24);
        EXPECT_LE(made[i] - made[i - 1], 120);
    }

    Play dry(test::floor_map(24, 14), 100, bottom_y, 1);
    dry.step(400);
    EXPECT_EQ(dry.f.rt().count<bubble>(), 0) << "no bubbles out of the water";
}

}  // namespace
}  // namespace tav
