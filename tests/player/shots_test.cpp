// The player's shots in the enemies' room: the fire ball's bounce, wall puff and hits by hardness, the
// bouncing ball and the throwing star, the hammer's arc and its chain, the small bomb's fuse and blast,
// the boomerang's way out and back, and the ice ball's freeze.
#include "player/shots.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/effects.hpp"
#include "enemies/defeat.hpp"
#include "enemies/frozen.hpp"
#include "enemies/shell.hpp"
#include "enemies/walker_support.hpp"
#include "enemies/walkers.hpp"
#include "objects/pickups.hpp"
#include "player/pimo.hpp"

namespace tav {
namespace {

using test::floor_top;
using test::gone;
using test::sounds_named;
using test::sprite_name;
using test::walker_y;

void extra_types(Registry& r) {
    test::register_enemy_stand_ins(r);
}

// The test framework builds this anew for each TEST_F, so score, sounds and instances from one
// test do not reach the next.
struct Shots : ::testing::Test {
    test::GameFixture f{extra_types};
    void SetUp() override { f.start(test::enemy_room()); }

    // Sets only the horizontal speed. Vertical speed and gravity stay as the shot's own creation
    // left them, so a test that wants level flight has to clear them after this call.
    template <class T> T* shoot(double x, double y, double hspeed) {
        auto* s = f.rt().create<T>(x, y);
        s->hspeed = hspeed;
        return s;
    }
    // The name must be a registered type, because the result of find is dereferenced without a
    // check.
    int count(const char* type) { return f.rt().count(*f.registry.find(type)); }
    int sounds(const char* name) { return sounds_named(f, name); }
};

// ---------------------------------------------------------------- fire ball

TEST_F(Shots, AFireBallBouncesAlongTheGroundAtMinusThree) {
    auto* ball = shoot<fireball>(20, 150, 4.5);
    // The id outlives the ball, so gone() can be asked before the pointer is used again. The other
    // tests here that wait for a shot to end do the same.
    const InstanceId id = ball->id;
    std::vector<double> bounce_tops;   // where each bounce starts: the frame's move at -3 from the ground
    // 70 frames at 4.5 carry the ball 315 pixels, from x 20 to 335, which leaves it short of the
    // wall at 368.
    for (int n = 0; n < 70; ++n) {
        const double before = ball->y;
        f.step();
        ASSERT_FALSE(gone(f, id)) << "it bounces on short of the wall; frame " << n;
        EXPECT_LE(f.rt().bbox(*ball).bottom, floor_top) << "never into the floor";
        // A bounce shows as speed -3 with no gravity yet. By then the ball has already moved up,
        // so the height noted is the one from before the step.
        if (ball->vspeed == -3 && ball->gravity == 0) bounce_tops.push_back(before);
        EXPECT_DOUBLE_EQ(ball->hspeed, 4.5);
    }
    EXPECT_EQ(sounds("snd_fireball"), 1);
    ASSERT_GE(bounce_tops.size(), 3u);
    // Landed 12 pixels over the ground's top, it bounces from one pixel higher.
    for (double y : bounce_tops) EXPECT_DOUBLE_EQ(y, floor_top - 12);
}

TEST_F(Shots, AFireBallPuffsAtAWallItSeesTwoFramesAhead) {
    auto* ball = shoot<fireball>(330, 150, 4.5);   // the wall starts at x 368
    const InstanceId id = ball->id;
    int right = 0;
    for (int n = 0; n < 20 && !gone(f, id); ++n) {
        // The box is measured before each step because it cannot be read once the ball is gone.
        // After the loop it holds the ball's last position.
        right = f.rt().bbox(*ball).right;
        f.step();
    }
    ASSERT_TRUE(gone(f, id));
    EXPECT_LT(right, 368 - 4) << "it puffs a frame and more before it would reach the wall";
    // Two frames of travel are 9 pixels, so together with the check above the right edge must have
    // been from 359 to 363 when the ball puffed.
    EXPECT_GE(right + 2 * 4.5, 368) << "seen two frames' travel ahead";
    EXPECT_EQ(sounds("snd_bump"), 1);
    EXPECT_EQ(f.rt().count<smoke>(), 1);
}

// One victim and what a shot does to it. Dying and puffing are separate, since a shot can end on
// an enemy that survives it.
struct Hit {
    const char* victim;
    const char* sprite;   // the shell kind, for shells
    int hardness;         // for the probe: -1 keeps the victim's own
    bool dies;
    bool puffs;
};

// A victim on the floor at x 200 with a shot coming at it along the ground; returns the victim's id.
InstanceId place_victim(test::GameFixture& f, const Hit& h) {
    Instance* e = f.rt().create(*f.registry.find(h.victim), 200, walker_y);
    // The sprite decides which kind of shell this is, so it is set before the shell takes its
    // first step.
    if (h.sprite != nullptr) e->sprite_index = f.rt().sprite_index(h.sprite);
    // The cast is unchecked, so a row may give a hardness of 0 or more only to a type derived from
    // enemyparent.
    if (h.hardness >= 0) static_cast<enemyparent*>(e)->hardness = h.hardness;
    f.step(2);   // a shell is hard for its first frame, clear of any block
    return e->id;
}

// The two probe rows mark the boundary: at hardness 99 the shot still ends on the enemy, at 100 it
// passes through. In both cases the enemy lives.
const Hit hits[] = {
    {"vrolket", nullptr, -1, true, true},
    {"shell", "spr_shell", -1, true, true},
    {"shell", "spr_shell_nebrid", -1, false, true},   // the beetle's shell is hardness 1
    {"test_probe_enemy", nullptr, 99, false, true},
    {"test_probe_enemy", nullptr, 100, false, false},
};

TEST(ShotHits, FireBallBouncingBallAndThrowingStarByHardness) {
    for (const char* shot : {"fireball", "superball", "shuriken"}) {
        for (const Hit& h : hits) {
            SCOPED_TRACE(std::string(shot) + " at " + h.victim + (h.sprite ? std::string(" ") + h.sprite : "") +
                         " hardness " + std::to_string(h.hardness));
            // Each pairing of shot and victim gets its own room, so smoke, score and sounds left
            // by one cannot count for another.
            test::GameFixture f{extra_types};
            f.start(test::enemy_room());
            const InstanceId victim = place_victim(f, h);
            f.gs().score_ = 0;
            Instance* s = f.rt().create(*f.registry.find(shot), 180, 178);
            s->hspeed = 4.5;
            // Needed because a shot may start with a vertical speed of its own: the bouncing ball,
            // for one, begins at 2 and would leave the line.
            s->vspeed = 0;   // level along the victim's middle
            const InstanceId sid = s->id;
            bool puffed = false;
            // 24 frames at 4.5 are 108 pixels, from x 180 to 288. That is well past a victim at
            // 200 but short of the wall, so a shot that is still there really did fly through.
            for (int n = 0; n < 24; ++n) {
                f.step();
                if (gone(f, sid)) {
                    // Smoke is looked for on the very frame the shot goes, before the puff can run
                    // out.
                    puffed = f.rt().count<smoke>() > 0;
                    break;
                }
            }
            // Null for a victim that is not a probe and for one that is gone, hence the check
            // before its kill count is read.
            auto* probe = dynamic_cast<test::probe_enemy*>(f.rt().find_any(victim));
            if (h.dies) {
                EXPECT_TRUE(gone(f, victim));
                EXPECT_EQ(f.rt().count<enemy_dead>(), 1);
                EXPECT_EQ(f.gs().score_, 100) << "a flat 100";
                EXPECT_EQ(sounds_named(f, "snd_kick"), 1);
            } else {
                EXPECT_FALSE(gone(f, victim));
                if (probe != nullptr) {
                    EXPECT_EQ(probe->killed, 0);
                }
                EXPECT_EQ(f.gs().score_, 0);
            }
            EXPECT_EQ(puffed, h.puffs) << (h.puffs ? "it ends on the enemy" : "it flies through");
            // Having seen no puff is not enough, because the shot could have vanished without one.
            // It must still exist.
            if (!h.puffs) {
                EXPECT_FALSE(gone(f, sid));
            }
        }
    }
}

TEST_F(Shots, AFireBallMeltsAnIceCoinNearItAndIsGone) {
    const InstanceId ice = f.rt().create<icecoin>(120, 150)->id;
    auto* ball = shoot<fireball>(100, 150, 4.5);
    const InstanceId id = ball->id;
    // Four frames carry the ball 18 pixels, from x 100 to 118, so the coin melts before the ball's
    // x has even reached the coin's.
    f.step(4);
    EXPECT_TRUE(gone(f, ice)) << "melted";
    EXPECT_EQ(f.rt().count<coin>(), 1) << "the coin it held is free";
    EXPECT_TRUE(gone(f, id));
}

TEST_F(Shots, AThirdFireBallIsRefused) {
    f.gs().powerup = 2;
    auto* p = f.rt().create<pimo>(100, floor_top - 32);
    f.step();
    for (int n = 1; n <= 3; ++n) {
        // Setting alarm 10 to 1 makes it run out in the next step, which throws without any key
        // press. The counts go 1, 2, 2, because the first two balls are still flying at the third
        // try.
        p->alarm[10] = 1;
        f.step();
        EXPECT_EQ(count("fireball"), std::min(n, 2)) << "throw " << n;
    }
    // The refused throw makes no sound either.
    EXPECT_EQ(sounds("snd_fireball"), 2);
}

// ---------------------------------------------------------------- bouncing ball and throwing star

TEST(BouncingBall, ReboundsOffFloorCeilingAndWallAndGoesAfter200Frames) {
    test::GameFixture f{extra_types};
    std::string rows = "########################\n";
    // Walls in columns 0 and 23 and a ceiling in row 0 leave the ball x 16 to 367 to move in, and
    // nothing above y 16.
    for (int r = 1; r < 12; ++r) rows += "#......................#\n";
    f.start(test::enemy_room("", rows));
    auto* ball = f.rt().create<superball>(300, 150);
    ball->hspeed = 3;
    EXPECT_EQ(ball->vspeed, 2);
    const InstanceId id = ball->id;
    bool up = false, down_again = false, back = false;
    for (int n = 1; n < 200; ++n) {
        f.step();
        ASSERT_FALSE(gone(f, id)) << "frame " << n;
        up = up || ball->vspeed < 0;
        // The ball starts out moving down, so a downward speed counts only after it has been seen
        // going up. Otherwise the first fall would pass for a rebound from the ceiling.
        down_again = down_again || (up && ball->vspeed > 0);
        back = back || ball->hspeed < 0;
        const Box b = f.rt().bbox(*ball);
        EXPECT_LE(b.bottom, floor_top - 1);
        EXPECT_GE(b.top, 16);
        // Box edges are whole pixels that belong to the ball, so touching the wall at 368 means a
        // right edge of 367.
        EXPECT_LE(b.right, 367);
        EXPECT_GE(b.left, 16);
    }
    EXPECT_TRUE(up) << "off the floor";
    EXPECT_TRUE(down_again) << "off the ceiling";
    EXPECT_TRUE(back) << "off the wall";
    const double bx = ball->x, by = ball->y;   // it vanishes in the alarms, before it moves again
    f.step();
    EXPECT_TRUE(gone(f, id)) << "200 frames";
    ASSERT_EQ(f.rt().count<smoke>(), 1);
    EXPECT_NEAR(f.rt().first<smoke>()->x, bx + 2, 1e-9);
    EXPECT_NEAR(f.rt().first<smoke>()->y, by - 6, 1e-9);
}

TEST_F(Shots, TheThrowingStarTurnsClockwiseAndPuffsInAWall) {
    auto* star = shoot<shuriken>(300, 150, 7.5);
    const InstanceId id = star->id;
    f.step();
    // The angle grows counterclockwise, so turning clockwise makes it fall: -60 after one frame
    // and -120 after two.
    EXPECT_DOUBLE_EQ(star->image_angle, -60);
    f.step();
    EXPECT_DOUBLE_EQ(star->image_angle, -120);
    // With these, 14 frames at 7.5 make 105 pixels, enough to take the star from x 300 past the
    // wall at 368.
    f.step(12);
    ASSERT_TRUE(gone(f, id));
    ASSERT_EQ(f.rt().count<smoke>(), 1);
    EXPECT_EQ(sprite_name(f, f.rt().first<smoke>()->sprite_index), "spr_skidsmoke");
    auto* back = shoot<shuriken>(300, 150, -7.5);
    f.step();
    EXPECT_DOUBLE_EQ(back->image_angle, 60) << "counterclockwise flying left";
}

// ---------------------------------------------------------------- hammer

TEST_F(Shots, AHammerFliesItsArcThroughTheFloorAndLeavesOutOfView) {
    auto* h = shoot<hammer>(100, 150, 2.3);
    const InstanceId id = h->id;
    const double y0 = h->y;
    double top = y0;
    bool in_floor = false;
    for (int n = 1; n <= 60 && !gone(f, id); ++n) {
        f.step();
        // The hammer may have left during this step, so the loop ends before its position is read.
        if (gone(f, id)) break;
        top = std::min(top, static_cast<double>(h->y));
        // The speed starts at -8 and gains 0.4 a frame: -8 + 20 * 0.4 = 0.
        if (n == 20) {
            EXPECT_NEAR(h->vspeed, 0, 1e-9) << "the top of the arc";
        }
        // The top of the box is below the floor's surface, so the whole hammer is inside the
        // ground and not just touching it.
        if (f.rt().bbox(*h).top >= floor_top) in_floor = true;
    }
    // Gravity is added before each move, so the climb is 7.6 + 7.2 + ... + 0.4 = 76 pixels. Moving
    // first would give 84.
    EXPECT_NEAR(top, y0 - 76, 1e-9) << "up at -8 under 0.4";
    EXPECT_TRUE(in_floor) << "through the ground";
    EXPECT_TRUE(gone(f, id)) << "gone below the view";
    EXPECT_EQ(f.rt().count<smoke>(), 0) << "no puff: it only left the view";
}

TEST_F(Shots, AHammerThroughThreeWalkersScoresAChain) {
    for (double x : {200.0, 232.0, 264.0}) f.rt().create<vrolket>(x, walker_y);
    f.step();
    // Cleared once the walkers are in place, so the total below comes from the hammer's kills
    // alone.
    f.gs().score_ = 0;
    auto* h = shoot<hammer>(150, 176, 5);
    h->vspeed = 0;
    h->gravity = 0;   // level along the walkers' row
    // 40 frames at 5 are 200 pixels, from x 150 to 350: past the three starting places and still
    // short of the wall.
    f.step(40);
    EXPECT_EQ(f.rt().count<vrolket>(), 0);
    EXPECT_EQ(f.gs().score_, 700) << "100, 200, 400";
    std::vector<std::string> popups;
    for (score* s : f.rt().all<score>()) popups.push_back(sprite_name(f, s->sprite_index));
    // The popups come in the order they were made, so this checks that the value doubles from kill
    // to kill, which the total of 700 alone would not show.
    EXPECT_EQ(popups, (std::vector<std::string>{"spr_100pts", "spr_200pts", "spr_400pts"}));
    EXPECT_EQ(sounds("snd_kick"), 1);
    EXPECT_EQ(sounds("snd_kick2"), 1);
    EXPECT_EQ(sounds("snd_kick3"), 1);
}

TEST_F(Shots, AHammerPuffsOnAnEnemyItCannotKill) {
    auto* beetle = f.rt().create<shell>(200, walker_y);
    // This sprite makes the shell the beetle's, of hardness 1, which is already enough to stop a
    // hammer.
    beetle->sprite_index = f.rt().sprite_index("spr_shell_nebrid");
    f.step(2);
    auto* h = shoot<hammer>(170, 176, 4);
    h->vspeed = 0;
    h->gravity = 0;
    const InstanceId id = h->id;
    f.step(10);
    EXPECT_TRUE(gone(f, id));
    EXPECT_FALSE(gone(f, beetle->id));
    EXPECT_EQ(f.rt().count<smoke>(), 1);
}

// ---------------------------------------------------------------- small bomb

TEST(SmallBomb, SlidesOffTheLedgeStopsWhereItLandsAndBlowsUp150FramesAfterTheThrow) {
    test::GameFixture f{extra_types};
    // A ledge at row 8 (y 128) over the floor; the bomb is thrown along it toward its edge at x 160.
    std::string rows;
    for (int r = 0; r < 12; ++r) rows += r == 8 ? "#########..............#\n" : "#......................#\n";
    f.start(test::enemy_room("", rows));
    auto* bomb = f.rt().create<minibomb>(100, 112);
    bomb->hspeed = 2.3;
    const InstanceId id = bomb->id;
    EXPECT_EQ(bomb->vspeed, -2);
    double landed_x = -1;
    // The fuse is checked from both sides: the bomb must last through frame 149 and be gone after
    // the single step that follows the loop.
    for (int n = 1; n < 150; ++n) {
        f.step();
        ASSERT_FALSE(gone(f, id)) << "frame " << n;
        // Gravity is 0 whenever the bomb rests on something. The height tells the ledge from the
        // floor: on the ledge its y is 128 - 8 = 120, so only a rest below 140 is the final
        // landing.
        if (landed_x < 0 && bomb->y > 140 && bomb->gravity == 0) landed_x = bomb->x;
    }
    EXPECT_GT(landed_x, 160) << "past the ledge's edge before it came down";
    EXPECT_DOUBLE_EQ(bomb->y, floor_top - 8) << "on the floor";
    EXPECT_DOUBLE_EQ(bomb->hspeed, 0);
    EXPECT_DOUBLE_EQ(bomb->x, landed_x) << "it stopped where it landed";
    // Saved while the bomb still exists, since the blast's place is measured from it.
    const double bx = bomb->x, by = bomb->y;
    EXPECT_EQ(f.rt().count<explosion>(), 0);
    f.step();
    EXPECT_TRUE(gone(f, id));
    ASSERT_EQ(f.rt().count<explosion>(), 1);
    EXPECT_DOUBLE_EQ(f.rt().first<explosion>()->x, bx + 4);
    EXPECT_DOUBLE_EQ(f.rt().first<explosion>()->y, by + 3);
}

TEST_F(Shots, TheBlastHurtsThePlayerItTouches) {
    f.gs().powerup = 2;
    auto* p = f.rt().create<pimo>(200, floor_top - 32);
    f.step(2);
    auto* bomb = shoot<minibomb>(196, floor_top - 8, 0);
    // Cuts the fuse to one frame. The first of the two steps sets off the bomb and the second
    // gives the blast time to touch the player.
    bomb->alarm[0] = 1;
    f.step(2);
    EXPECT_EQ(f.rt().count<explosion>(), 1);
    EXPECT_EQ(f.gs().powerup, 1) << "hurt: the fire form drops to big";
    EXPECT_EQ(p->invincible, 1) << "and blinks";
}

TEST_F(Shots, ABombLeavingTheViewIsGoneWithoutABlast) {
    auto* bomb = shoot<minibomb>(360, 20, 0);
    // Moved far to the right of the view with no speed, so it is gone by its position and not by
    // hitting a wall.
    bomb->x = 500;
    const InstanceId id = bomb->id;
    f.step();
    EXPECT_TRUE(gone(f, id));
    EXPECT_EQ(f.rt().count<explosion>(), 0);
}

// ---------------------------------------------------------------- boomerang

TEST_F(Shots, TheBoomerangFliesOutSinksTurnsAndIsCaughtOnItsWayBack) {
    // This form makes the throw on alarm 10 a boomerang; with powerup 2 the same alarm throws a
    // fire ball.
    f.gs().powerup = 16;
    auto* p = f.rt().create<pimo>(60, floor_top - 32);
    f.step();
    p->alarm[10] = 1;
    f.step();   // thrown in this frame's alarms, and moved in its motion: frame 0 of the boomerang
    ASSERT_EQ(count("boomerang_b"), 1);
    auto* b = f.rt().first<boomerang_b>();
    const InstanceId id = b->id;
    // ystart is used because the boomerang has already moved one frame by now, so its y is no
    // longer the launch height.
    const double launch = b->ystart;
    for (int n = 1; n <= 104; ++n) {
        f.step();
        ASSERT_FALSE(gone(f, id)) << "not caught while going out, though it starts on him; frame " << n;
        // Frames 0 to 31 rise at 1 pixel a frame and frames 72 to 103 sink at the same rate, 32 of
        // each, which is why it is back at its launch height at frame 104.
        const double want_v = n < 32 ? -1 : n < 72 ? 0 : n < 104 ? 1 : 0;
        EXPECT_DOUBLE_EQ(b->vspeed, want_v) << "frame " << n;
        // It turns around at frame 88, while still sinking, and can be caught only from frame 104.
        // The frames between are already on the way back but do not yet count for a catch.
        EXPECT_DOUBLE_EQ(b->hspeed, n < 88 ? 2.3 : -2.3) << "frame " << n;
        EXPECT_EQ(b->catchable, n < 104 ? 0 : 1) << "frame " << n;
    }
    EXPECT_DOUBLE_EQ(b->y, launch) << "back at its launch height";
    Box last = f.rt().bbox(*b);
    // Keeps the box from before each step, because the boomerang cannot be measured after the
    // frame in which it is caught.
    for (int frames = 0; !gone(f, id) && frames < 200; ++frames) {
        last = f.rt().bbox(*b);
        f.step();
    }
    ASSERT_TRUE(gone(f, id));
    Box reach = last;   // where it was when the frame that took it began, and where it went in it
    // In its last frame it moved up to 2.3 pixels to the left, so the box is widened by 3 whole
    // pixels on that side.
    reach.left -= 3;
    EXPECT_TRUE(f.rt().bbox(*p).overlaps(reach)) << "caught by the player";
    EXPECT_EQ(f.rt().count<smoke>(), 1);
}

TEST_F(Shots, TheBoomerangPassesEnemiesItCannotKill) {
    auto* beetle = f.rt().create<shell>(200, walker_y);
    beetle->sprite_index = f.rt().sprite_index("spr_shell_nebrid");
    const InstanceId walker = f.rt().create<vrolket>(260, walker_y)->id;
    f.step(2);
    f.gs().score_ = 0;
    auto* b = shoot<boomerang_b>(150, 176, 4);
    b->vspeed = 0;
    const InstanceId id = b->id;
    f.step(12);
    // Levelled a second time halfway, so that its own rise or fall does not carry it off the
    // walkers' row. The lookup by id also relies on its having passed the beetle's shell without
    // ending there.
    f.rt().find_any(id)->vspeed = 0;
    f.step(12);
    EXPECT_FALSE(gone(f, id));
    EXPECT_FALSE(gone(f, beetle->id));
    EXPECT_TRUE(gone(f, walker));
    // Just the walker's 100: the shell that was passed adds nothing.
    EXPECT_EQ(f.gs().score_, 100);
}

// ---------------------------------------------------------------- ice ball

TEST_F(Shots, AnIceBallFreezesAWalkerWithoutScoreAndPuffs) {
    auto* walker = f.rt().create<vrolket>(200, walker_y);
    const InstanceId wid = walker->id;
    f.step(2);
    f.gs().score_ = 0;
    auto* ball = shoot<iceball>(150, 178, 4.5);
    ball->vspeed = 0;
    const InstanceId id = ball->id;
    double wx = walker->x;
    for (int n = 0; n < 12; ++n) {
        // Remembers where the walker was before the step that froze it, because the ice replaces
        // it and it can no longer be read.
        if (!gone(f, wid)) wx = walker->x;
        f.step();
    }
    EXPECT_TRUE(gone(f, wid));
    EXPECT_TRUE(gone(f, id));
    ASSERT_EQ(f.rt().count<enemy_frozen>(), 1);
    auto* block = f.rt().first<enemy_frozen>();
    EXPECT_EQ(sprite_name(f, block->sprite_index), "spr_frozenenemy");
    EXPECT_EQ(sprite_name(f, block->look.sprite), "spr_vrolket") << "the walker inside the ice";
    // The ice stands 8 pixels left of the walker's x. The tolerance of 1 allows for the walker's
    // own movement in the frame of the hit.
    EXPECT_NEAR(block->x, wx - 8, 1) << "at the walker's picture's top left";
    EXPECT_EQ(f.gs().score_, 0);
    EXPECT_EQ(sounds("snd_magic"), 1);
    EXPECT_EQ(f.rt().count<enemy_dead>(), 0) << "no body";
}

TEST_F(Shots, AnIceBallLeavesIceCoinsAlone) {
    const InstanceId ice = f.rt().create<icecoin>(120, 150)->id;
    shoot<iceball>(100, 150, 4.5);
    // 36 pixels of travel, twice what the fire ball needed to melt a coin at the same distance.
    f.step(8);
    EXPECT_FALSE(gone(f, ice)) << "the ice is a wall to an ice ball, not something it melts";
    EXPECT_EQ(f.rt().count<coin>(), 0);
}

}  // namespace
}  // namespace tav
