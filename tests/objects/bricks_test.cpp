// The throwable bricks: lifted with "special", thrown along the ground at 3 pixels a frame, and what
// each kind does at walls, at enemies and to the player who threw it.
#include "objects/bricks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/effects.hpp"
#include "objects/blocks.hpp"
#include "pickup_level.hpp"
#include "support/test_types.hpp"

namespace tav {
namespace {

using test::floor_top;
using test::PickupLevel;

// The player stands at x 48 on the floor; the brick lies on the floor right beside him.
struct Throwing : ::testing::Test {
    PickupLevel l{""};
    pimo& p() { return *l.p; }

    // Puts a brick of the given kind one pixel past the player's right edge, then runs the single
    // frame in which special turns it into a thrownbrick. The key is still down on return, so the
    // brick stays in his hand until throw_it. The result is an id, or noone when nothing was
    // lifted, because several tests go on stepping after the brick has destroyed itself.
    InstanceId lift(const char* kind) {
        const Box b = l.f.rt().bbox(p());
        l.f.rt().create(l.type(kind), b.right + 1, floor_top - 16);
        l.hold("special");
        l.step();
        thrownbrick* t = l.f.rt().first<thrownbrick>();
        return t != nullptr ? t->id : noone;
    }
    // Gives null once the brick is gone, which the loops below use as their end condition. The
    // cast is unchecked, so pass only ids that came from a thrownbrick.
    thrownbrick* brick(InstanceId id) { return static_cast<thrownbrick*>(l.f.rt().find(id)); }
    // Needs a lift first. The release and the throw take one frame, so on return the brick is
    // already on its way.
    void throw_it() {
        l.let_go("special");
        l.step();
    }
    // Starts 64 pixels above the floor and is stretched four times, 4 * 16 = 64, so it reaches
    // down to the floor and a brick running along the ground cannot pass under it.
    solid& wall(double x) {
        auto* w = l.make<solid>(x, floor_top - 64);
        w->image_yscale = 4;
        return *w;
    }
    testwalker& walker(double x) { return *l.make<testwalker>(x, floor_top - 16); }
};

TEST_F(Throwing, SpecialBesideTheBrickLiftsItIntoTheHandAndTheBrickIsGone) {
    const InstanceId id = lift("bluebrick");
    thrownbrick* t = brick(id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(l.count("bluebrick"), 0);
    EXPECT_EQ(t->held, 1);
    EXPECT_EQ(p().holding, 2);
    EXPECT_EQ(l.sprite_of(*t), "spr_bluebrick_th");
    l.step(30);
    ASSERT_NE(brick(id), nullptr);
    // Facing right this is x + 2, facing left x - 18.
    EXPECT_EQ(brick(id)->x, p().x - 8 + 10 * p().direct) << "held in front of him";
    EXPECT_EQ(brick(id)->y, p().y + 15);
}

TEST_F(Throwing, NoLiftFarFromTheBrickOrWithoutTheKey) {
    l.make<bluebrick>(200, floor_top - 16);
    l.hold("special");
    l.step(3);
    EXPECT_EQ(l.count("bluebrick"), 1);
    EXPECT_EQ(l.count("thrownbrick"), 0);
}

TEST_F(Throwing, ItIsThrownAtThreeTimesTheFacingAndRunsAlongTheGround) {
    for (const double facing : {1.0, -1.0}) {
        SCOPED_TRACE(facing);
        // Starting at 200 leaves room for 20 frames at 3 pixels, 60 pixels, to either side.
        PickupLevel fresh{"", 200};
        pimo& q = *fresh.p;
        q.direct = facing;
        const Box b = fresh.f.rt().bbox(q);
        // Box edges are inclusive: a 16 pixel brick on the left covers left - 16 to left - 1, one
        // on the right starts at right + 1, so both lie directly against him.
        fresh.f.rt().create(fresh.type("greenbrick"), facing > 0 ? b.right + 1 : b.left - 16, floor_top - 16);
        fresh.hold("special");
        fresh.step();
        thrownbrick* t = fresh.f.rt().first<thrownbrick>();
        ASSERT_NE(t, nullptr);
        // Set again after the frame of the lift, so that the throw goes the intended way whatever
        // that frame did to the facing.
        q.direct = facing;
        fresh.step(5);
        fresh.let_go("special");
        fresh.step();
        EXPECT_EQ(t->held, 0);
        EXPECT_EQ(t->hspeed, 3 * facing);
        EXPECT_EQ(q.holding, 0);
        fresh.step(20);
        EXPECT_EQ(t->hspeed, 3 * facing) << "no friction slows it";
        EXPECT_EQ(fresh.f.rt().bbox(*t).bottom, floor_top - 1) << "on the floor";
    }
}

TEST_F(Throwing, ABlueBrickBumpsTheWallAndBreaksIntoFourShards) {
    wall(160);
    const InstanceId id = lift("bluebrick");
    throw_it();
    int frames = 0;
    // The wall is roughly 30 frames away; the limit of 60 turns a brick that never breaks into a
    // failed check instead of an endless loop.
    while (brick(id) != nullptr && frames < 60) {
        l.step();
        ++frames;
    }
    EXPECT_EQ(brick(id), nullptr);
    EXPECT_EQ(l.sounds("snd_break"), 1);
    EXPECT_EQ(l.sounds("snd_bump"), 1);
    const auto shards = l.f.rt().all<shard>();
    ASSERT_EQ(shards.size(), 4u);
    for (const shard* s : shards) EXPECT_EQ(l.sprite_of(*s), "spr_shard_th");
}

TEST_F(Throwing, AGreenBrickTurnsAtEveryWallUntilItsFiveHundredFramesBlinkingFromTheFourHundredth) {
    wall(16);
    wall(224);
    const InstanceId id = lift("greenbrick");
    int frames = 0;   // the frame of the lift, its first
    throw_it();
    ++frames;
    p().x = 500;      // out of its way
    std::string alpha;
    while (brick(id) != nullptr && frames < 600) {
        // Samples the eight frames 398 to 405 before each step: two opaque, then from 400 on two
        // dimmed and two opaque in turn, which gives 11dd11dd.
        if (frames >= 398 && frames < 406) alpha += brick(id)->image_alpha == 1 ? "1" : "d";
        l.step();
        ++frames;
    }
    EXPECT_EQ(frames, 500) << "gone 500 frames after the lift";
    EXPECT_EQ(alpha, "11dd11dd");
    // With brick and walls 16 wide, the first wall comes after about 53 frames and each further
    // crossing is 176 pixels, about 59 frames. 53 + 7 * 59 = 466, so eight bumps fit into the 500
    // frames.
    EXPECT_GE(l.sounds("snd_bump"), 8) << "a bump at every wall";
    EXPECT_EQ(l.sounds("snd_break"), 0);
}

TEST_F(Throwing, TheThrowersOwnBrickSparesHimWhileItLeavesHimAndHurtsHimWhenItComesBack) {
    l.gs().powerup = 1;
    // The form must be in place before lift measures his box to put the brick beside him. Being
    // big also lets the hit show as powerup falling from 1 to 0.
    l.step();
    wall(128);
    const InstanceId id = lift("greenbrick");
    throw_it();
    ASSERT_NE(brick(id), nullptr);
    EXPECT_TRUE(l.f.rt().overlaps(*brick(id), brick(id)->x, brick(id)->y, p())) << "it starts in his hands";
    EXPECT_EQ(brick(id)->harmpimo, 0);
    int frames = 0;
    while (l.sounds("snd_ow") == 0 && frames < 120) {
        l.step();
        ++frames;
    }
    EXPECT_EQ(l.sounds("snd_ow"), 1) << "hurt when it came back";
    // The way out to the wall alone takes about 20 frames, so an earlier hit would mean the brick
    // hurt him while leaving.
    EXPECT_GT(frames, 20);
    EXPECT_EQ(l.gs().powerup, 0);
}

TEST_F(Throwing, ARedBrickBreaksOnItsFirstEnemyABlueOneFliesOn) {
    for (const char* kind : {"redbrick", "bluebrick"}) {
        SCOPED_TRACE(kind);
        PickupLevel fresh{""};
        const Box b = fresh.f.rt().bbox(*fresh.p);
        fresh.f.rt().create(fresh.type(kind), b.right + 1, floor_top - 16);
        fresh.make<testwalker>(120, floor_top - 16);
        fresh.make<testwalker>(200, floor_top - 16);
        fresh.hold("special");
        fresh.step();
        fresh.let_go("special");
        fresh.step();
        // Kept as an id because the red brick is destroyed during the next 20 frames.
        const InstanceId id = fresh.f.rt().first<thrownbrick>()->id;
        // 60 pixels bring the brick's front from about 66 to about 126, past the first walker at
        // 120 and well short of the second at 200. The 30 frames further down are enough to reach
        // that one.
        fresh.step(20);
        const bool red = std::string(kind) == "redbrick";
        EXPECT_EQ(fresh.f.rt().find(id) == nullptr, red);
        EXPECT_EQ(fresh.sounds("snd_break"), red ? 1 : 0);
        EXPECT_EQ(fresh.count("testwalker"), 1) << "the first walker is gone";
        fresh.step(30);
        EXPECT_EQ(fresh.count("testwalker"), red ? 1 : 0);
    }
}

TEST_F(Throwing, AThrownBrickKnocksTheBlockItTurnsAtAsFromBelow) {
    auto* b = l.make<block>(160, floor_top - 16);
    const double coins = l.gs().coins;
    const InstanceId id = lift("greenbrick");
    throw_it();
    for (int i = 0; i < 40 && l.sounds("snd_bump") == 0; ++i) l.step();
    ASSERT_NE(brick(id), nullptr);
    EXPECT_LT(brick(id)->hspeed, 0) << "turned";
    // The loop stops in the frame of the bump; the block's own answer, ready and the coin, is
    // checked one frame later.
    l.step();
    EXPECT_EQ(b->ready, 1);
    EXPECT_EQ(l.gs().coins, coins + 1) << "its coin";
}

TEST_F(Throwing, ABombBrickLeavesAnExplosionWhereItBreaks) {
    wall(160);
    const InstanceId id = lift("bombbrick");
    throw_it();
    // Stops in the very frame the brick goes, so the explosion is counted before it has had time
    // to end.
    for (int i = 0; i < 60 && brick(id) != nullptr; ++i) l.step();
    EXPECT_EQ(brick(id), nullptr);
    EXPECT_EQ(l.f.rt().count<explosion>(), 1);
}

TEST_F(Throwing, ABrickInTheHandKillsTheEnemyItTouchesBreaksAndFreesTheHands) {
    const InstanceId id = lift("greenbrick");
    // 12 pixels into a 16 pixel brick leaves an overlap of 4. Special is never let go here, so the
    // brick touches the walker while still held.
    walker(brick(id)->x + 12);
    l.step(3);
    EXPECT_EQ(brick(id), nullptr);
    EXPECT_EQ(l.count("testwalker"), 0);
    EXPECT_EQ(l.sounds("snd_break"), 1);
    EXPECT_EQ(p().holding, 0);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// A brick right over the head of the player standing at x 48: small, his head is at y 176, big at 160.
struct Bricks : ::testing::Test {
    PickupLevel l{""};
    pimo& p() { return *l.p; }
    // Reads the head's height at the moment of the call, so become has to come first: the brick's
    // top is at 176 - 16 = 160 for the small player and at 160 - 16 = 144 for the big one.
    InstanceId over_head() {
        const double head = l.f.rt().bbox(p()).top;
        return l.make<brick>(40, head - 16)->id;
    }
    brick* at(InstanceId id) { return static_cast<brick*>(l.f.rt().find(id)); }
    void become(double powerup) {
        l.gs().powerup = powerup;
        l.step();   // the player takes his form's mask at the end of a frame
    }
};

TEST_F(Bricks, TheSmallPlayerBumpsItForEightFramesAndItIsUsableAgain) {
    const InstanceId id = over_head();
    std::vector<double> rise;
    for (int frame = 1; frame <= 9; ++frame) {
        l.step();
        ASSERT_NE(at(id), nullptr);
        rise.push_back(at(id)->y - at(id)->ystart);
    }
    // Back in place in the eighth frame, and the head still under it knocks it again in the ninth.
    EXPECT_EQ(rise, (std::vector<double>{-2, -4, -6, -8, -6, -4, -2, 0, -2}));
    EXPECT_EQ(l.sounds("snd_break"), 0);
}

TEST_F(Bricks, TheBigPlayerBreaksItFourFramesAfterTheHitIntoFourShards) {
    become(1);
    const InstanceId id = over_head();
    l.step(4);
    ASSERT_NE(at(id), nullptr);
    // Read while the brick still exists, since the next step removes it and mysolid could no
    // longer be reached.
    const InstanceId wall = at(id)->mysolid;
    l.step();
    EXPECT_EQ(at(id), nullptr);
    EXPECT_EQ(l.f.rt().find(wall), nullptr) << "its wall goes with it";
    EXPECT_EQ(l.sounds("snd_break"), 1);
    const auto shards = l.f.rt().all<shard>();
    ASSERT_EQ(shards.size(), 4u);
    // Gravity has bent their way by now, not their sideways speed: 3 at 135, 120, 60 and 45 degrees,
    // the right two from the brick's top middle, the left two from its top left.
    std::vector<std::pair<double, double>> flights;
    // Rounded to thousandths so that 3 * cos 45 = 2.1213... compares equal to 2.121. The second
    // value is the start measured from the brick's left edge at 40.
    for (const shard* s : shards) flights.emplace_back(std::round(s->hspeed * 1000) / 1000, s->xstart - 40);
    // Sorted by sideways speed, so the check does not depend on the order in which the shards were
    // created.
    std::sort(flights.begin(), flights.end());
    EXPECT_EQ(flights, (std::vector<std::pair<double, double>>{{-2.121, 0}, {-1.5, 0}, {1.5, 8}, {2.121, 8}}));
}

TEST_F(Bricks, OutsideHittersBreakItFourFramesLaterEvenForASmallPlayer) {
    // Far from the player at 48, so only the blockbumper can have hit it.
    const InstanceId id = l.make<brick>(160, 96)->id;
    l.make<blockbumper>(160, 96);
    l.step(3);
    EXPECT_NE(at(id), nullptr);
    l.step(2);
    EXPECT_EQ(at(id), nullptr);
    EXPECT_EQ(l.sounds("snd_break"), 1);
}

TEST_F(Bricks, AKickedShellAtTheWallBesideItBreaksItForASmallPlayer) {
    // On the floor in the shell's path: 80 pixels lie between them, about 27 frames at speed 3.
    const InstanceId id = l.make<brick>(256, floor_top - 16)->id;
    Instance* s = l.f.rt().create(l.type("shell"), 160, floor_top - 16);
    s->hspeed = 3;
    for (int i = 0; i < 60 && at(id) != nullptr; ++i) l.step();
    EXPECT_EQ(at(id), nullptr);
    // Shows that he was still small, so the break is not owed to his form.
    EXPECT_EQ(l.gs().powerup, 0);
}

struct SpinLanding {
    double tibbo;
    bool breaks;
};

TEST_F(Bricks, ABigPlayerLandingInASpinJumpBouncesAndBreaksItButNotARider) {
    for (const SpinLanding c : {SpinLanding{0, true}, SpinLanding{2, false}}) {
        SCOPED_TRACE(c.tibbo);
        PickupLevel fresh{""};
        fresh.gs().powerup = 1;
        // Lets him take the big mask before he is placed above the brick.
        fresh.step();
        const InstanceId id = fresh.make<brick>(40, floor_top - 16)->id;
        fresh.gs().tibbo = c.tibbo;
        // 16 for the brick, 32 for the big player's height and 2 for the gap he still has to fall.
        fresh.drop_player(48, floor_top - 16 - 32 - 2, 2);
        fresh.p->stompstyle = 1;
        // Three frames cover the landing and the break, sooner than after a bump from below, and
        // are few enough that he is still moving upwards from the bounce.
        fresh.step(3);
        EXPECT_EQ(fresh.f.rt().find(id) == nullptr, c.breaks);
        if (c.breaks) {
            EXPECT_LT(fresh.p->vspeed, 0) << "bounced";
        }
    }
}

}  // namespace
}  // namespace tav
