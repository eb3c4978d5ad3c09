// The ride-on platforms with the real player on a small level: the falling platform's drop and return,
// the donuts' count, the spinning platform's fling, the timed platform's countdown, the trampoline's
// throw, the belts and the skull raft.
#include "objects/platforms.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/pickup_level.hpp"
#include "objects/switches.hpp"

namespace tav {
namespace {

using test::PickupLevel;

// Drops the player onto the platform below (x, y) and steps until he stands on its top (its y at `top`).
int land_on(PickupLevel& l, double x, double top, int most = 60) {
    l.drop_player(x, top - 48);
    for (int frame = 1; frame <= most; ++frame) {
        l.step();
        if (l.p->y == top - 32 && l.p->state < 2) return frame;
    }
    ADD_FAILURE() << "the player never stood on the platform at " << top;
    return -1;
}

TEST(FallingPlatform, DropsFifteenFramesAfterItIsStoodOnAndFallsAtMostOneAndAHalf) {
    PickupLevel l("  platform_falling 200 112\n");
    auto* fp = l.f.rt().first<platform_falling>();
    land_on(l, 224, 112);
    ASSERT_EQ(fp->ready, 1) << "standing on it starts it";
    // Alarm 0 runs 15 frames after the landing, before the move of that frame.
    const int left = static_cast<int>(fp->alarm[0]);
    ASSERT_GT(left, 0);
    l.step(left - 1);
    EXPECT_EQ(fp->y, 112) << "still until its alarm";
    EXPECT_EQ(fp->gravity, 0);
    l.step();
    EXPECT_EQ(fp->gravity, 0.05);
    EXPECT_GT(fp->y, 112);
    double last = fp->y;
    for (int frame = 0; frame < 60 && fp->ready == 1; ++frame) {
        l.step();
        EXPECT_LE(fp->vspeed, 1.5);
        EXPECT_LE(fp->y - last, 1.5 + 0.05 + 1e-9);
        last = fp->y;
        if (l.f.rt().bbox(*fp).top < 192 - 5) {
            ASSERT_EQ(l.p->y, l.f.rt().bbox(*fp).top - 32) << "the player rides it down";
        }
    }
}

TEST(FallingPlatform, ComesBackAtItsStartOnlyOnceThatPlaceIsOutOfView) {
    PickupLevel l("  platform_falling 200 112\n");
    auto* fp = l.f.rt().first<platform_falling>();
    land_on(l, 224, 112);
    for (int frame = 0; frame < 400 && fp->ready != 2; ++frame) l.step();
    ASSERT_EQ(fp->ready, 2) << "it fell out of the room";
    l.step(30);
    EXPECT_GT(fp->y, l.f.rt().room_height()) << "its start is in view: it waits below the room";
    EXPECT_EQ(fp->ready, 2);
    // The view moves on and leaves the start place.
    for (int frame = 0; frame < 200 && fp->ready != 0; ++frame) {
        l.f.rt().view().x = 256;
        l.step();
    }
    EXPECT_EQ(fp->ready, 0);
    EXPECT_EQ(fp->x, 200);
    EXPECT_EQ(fp->y, 112);
    EXPECT_EQ(fp->vspeed, 0);
    l.step(20);
    EXPECT_EQ(fp->y, 112) << "ready again, and still";
}

TEST(FallingPlatform, IsNeverPutToSleepOutsideTheView) {
    PickupLevel l("  platform_falling 560 112\n");
    l.step(5);
    EXPECT_TRUE(l.f.rt().first<platform_falling>() != nullptr) << "active far outside the view";
}

// Frames from the first frame the player stands on a donut to the frame it starts to fall.
int frames_until_fall(PickupLevel& l, Instance& d, int most = 200) {
    for (int frame = 1; frame <= most; ++frame) {
        l.step();
        if (d.vspeed != 0) return frame;
    }
    return -1;
}

TEST(Donut, FallsAfterThirtyFramesStoodOnShakingAndIsGoneBelowTheRoom) {
    PickupLevel l("  donut 208 112\n");
    auto* d = l.f.rt().first<donut>();
    l.drop_player(216, 64);
    for (int frame = 0; frame < 60 && d->shake == 0; ++frame) l.step();
    ASSERT_EQ(d->shake, 1) << "the landing shakes it";
    // The landing frame is the first of the thirty.
    EXPECT_EQ(frames_until_fall(l, *d), 29);
    EXPECT_EQ(d->vspeed, 2) << "a steady fall";
    EXPECT_EQ(d->shake, 0);
    l.step(100);
    EXPECT_EQ(l.f.rt().count<donut>(), 0) << "gone once it leaves the room";
}

TEST(Donut, SteppingOffAPlainDonutResetsItsCountButARedOneFallsAnyway) {
    for (const char* kind : {"donut", "donut_red"}) {
        PickupLevel l(std::string("  ") + kind + " 208 112\n");
        auto* d = static_cast<donut*>(l.first(kind));
        land_on(l, 216, 112);
        l.step(20);
        l.p->x = 400;   // off it, onto the floor below
        l.step(40);
        if (std::string(kind) == "donut") {
            EXPECT_EQ(d->vspeed, 0) << "20 frames were not enough";
            EXPECT_EQ(d->shake, 0);
            EXPECT_EQ(d->offset, 0);
        } else {
            EXPECT_EQ(d->vspeed, 2) << "the red one fell 30 frames after the first landing";
        }
    }
}

TEST(Donut, ShakesAPixelEachWayWhileStoodOn) {
    PickupLevel l("  donut 208 112\n");
    auto* d = l.f.rt().first<donut>();
    land_on(l, 216, 112);
    double seen_left = 0, seen_right = 0;
    for (int frame = 0; frame < 10; ++frame) {
        l.step();
        seen_left = std::min(seen_left, d->offset);
        seen_right = std::max(seen_right, d->offset);
    }
    EXPECT_EQ(seen_left, -1);
    EXPECT_EQ(seen_right, 1);
}

TEST(Donut, OneStoodOnFromItsFirstFrameFallsLikeAnyOther) {
    PickupLevel l("  donut 208 112\n");
    auto* d = l.f.rt().first<donut>();
    l.p->x = 216;
    l.p->y = 112 - 32;
    l.p->vspeed = 0;
    EXPECT_EQ(frames_until_fall(l, *d), 30);
}

TEST(Platformspin, RestsAHundredFramesAsGroundThenFlingsAtThree) {
    PickupLevel l("  platformspin 200 112\n");
    auto* s = l.f.rt().first<platformspin>();
    land_on(l, 240, 112);
    const int rested = static_cast<int>(s->alarm[0]);
    l.step(rested - 1);
    EXPECT_EQ(l.p->y, 112 - 32) << "ground while it rests";
    EXPECT_EQ(s->image_speed, 0);
    l.step();
    EXPECT_EQ(s->image_speed, 0.5) << "it spins";
    EXPECT_EQ(l.f.rt().find_any(s->myspin), nullptr) << "and is no ground";
    // The player sinks into it, right of its middle and above its y: thrown up and to the right.
    for (int frame = 0; frame < 10 && l.p->vspeed >= 0; ++frame) l.step();
    EXPECT_EQ(l.p->hspeed, 3);
    EXPECT_EQ(l.p->jumpnow, 2);
}

TEST(Platformspin, APlayerTouchingItFromBelowLeftIsThrownDownToTheLeft) {
    PickupLevel l("  platformspin 200 112\n");
    auto* s = l.f.rt().first<platformspin>();
    l.gs().powerup = 1;   // big: his box reaches from his y down to his feet
    l.step(100);
    ASSERT_EQ(s->image_speed, 0.5);
    l.p->x = 212;
    l.p->y = 116;   // under the platform's y, his head in its lower rows
    l.p->vspeed = -2;
    l.p->state = 2;
    l.step();
    EXPECT_EQ(l.p->hspeed, -3);
    EXPECT_EQ(l.p->vspeed, 3);
}

TEST(Platformspin, SpinsTenTurnsOfItsAnimationThenRestsAgain) {
    PickupLevel l("  platformspin 200 112\n");
    auto* s = l.f.rt().first<platformspin>();
    l.step(100);
    int spinning = 0;
    while (s->image_speed != 0 && spinning < 1000) {
        l.step();
        ++spinning;
    }
    const int frames = s->image_number();
    EXPECT_NEAR(spinning, 10 * frames / 0.5, 1) << "ten cycles at half a frame a step";
    EXPECT_NE(l.f.rt().find_any(s->myspin), nullptr) << "ground again";
    EXPECT_EQ(s->alarm[0], 100);
}

TEST(Platformtimed, WithTimeThreeMovesRightShowingThreeTwoOneForThreeSecondsThenFalls) {
    PickupLevel l("  platformtimed 40 112 time=3\n");
    auto* t = l.f.rt().first<platformtimed>();
    EXPECT_EQ(t->time, 3) << "the room sets it";
    l.drop_player(56, 64);
    for (int frame = 0; frame < 60 && t->ready == 0; ++frame) l.step();
    ASSERT_EQ(t->ready, 1) << "the landing sets it off";
    EXPECT_EQ(t->hspeed, 1);
    const double x0 = t->x, px0 = l.p->x;
    int frame = 0;
    for (double shows : {3, 2, 1}) {
        for (int i = 0; i < 60; ++i, ++frame) {
            ASSERT_EQ(t->time, shows) << "frame " << frame;
            ASSERT_EQ(t->gravity, 0);
            l.step();
        }
    }
    EXPECT_EQ(t->time, 0);
    EXPECT_EQ(t->gravity, 0.125);
    EXPECT_EQ(t->friction, 0.025);
    EXPECT_NEAR(t->x - x0, 180, 1) << "a pixel a frame";
    EXPECT_NEAR(l.p->x - px0, t->x - x0, 1) << "carrying the player";
    l.step(120);
    EXPECT_EQ(l.f.rt().count<platformtimed>(), 0) << "it fell out of the room";
}

TEST(Platformtimed, DrawsItsDigitInItsWindow) {
    PickupLevel l("  platformtimed 200 96 time=3\n");
    l.f.look();
    l.step();
    // The digit's white top at its window (x + 12, y + 4 on, eight pixels square) stands out of the
    // window's dark grey.
    const Image& frame = l.f.engine->view_frame();
    int white = 0;
    for (int yy = 100; yy < 104; ++yy) {
        for (int xx = 212; xx < 220; ++xx) {
            const Color c = frame.at(xx, yy);
            white += red_of(c) > 250 && green_of(c) > 250 && blue_of(c) > 250;
        }
    }
    EXPECT_GT(white, 2);
}

TEST(Bouncer, ThrowsAPlayerFallingIntoItsMat) {
    PickupLevel l("  bouncer 200 176\n");
    auto* b = l.f.rt().first<bouncer>();
    EXPECT_EQ(b->image_xscale, 1);
    l.drop_player(200, 100, 1);
    double lowest = 0;
    bool thrown = false;
    for (int frame = 0; frame < 60 && !thrown; ++frame) {
        l.step();
        lowest = std::max(lowest, l.p->y.get());
        thrown = l.p->vspeed < -5;
    }
    ASSERT_TRUE(thrown);
    EXPECT_EQ(l.p->vspeed, -5.2);
    EXPECT_GT(lowest, 176 - 25);
    EXPECT_LT(lowest, 176 - 20) << "caught in the mat, above the floor";
    EXPECT_EQ(l.sounds("snd_spring"), 1);
    EXPECT_EQ(b->image_speed, 0.5);
    l.step(30);
    EXPECT_EQ(b->image_speed, 0) << "the squash plays once";
    EXPECT_EQ(b->image_index, 0);
}

TEST(Bouncer, StandsMirroredAgainstAWallOnItsLeft) {
    PickupLevel l("  solid 160 176\n  bouncer 200 176\n  bouncer 300 176\n");
    auto both = l.f.rt().all<bouncer>();
    EXPECT_EQ(both[0]->image_xscale, -1);
    EXPECT_EQ(both[1]->image_xscale, 1);
}

// A belt laid in the floor under the player, four cells wide from x 192.
std::string belt(const char* kind) { return std::string("  ") + kind + " 192 192 image_xscale=4\n"; }

TEST(Conveyor, MovesAStandingPlayerHalfAPixelAFrameItsWay) {
    for (const auto& [kind, dir] : {std::pair{"conveyor_right", 1.0}, std::pair{"conveyor_left", -1.0}}) {
        PickupLevel l(belt(kind), 224);
        l.step(2);
        const double x0 = l.p->x;
        l.step(20);
        EXPECT_EQ(l.p->x, x0 + 10 * dir) << kind;
        EXPECT_EQ(l.first(kind)->image_speed, 0.75);
    }
}

TEST(Conveyor, NeverPushesThePlayerIntoAWall) {
    PickupLevel l(belt("conveyor_right") + "  solid 248 160 image_yscale=2\n", 224);
    l.step(200);
    EXPECT_EQ(l.f.rt().bbox(*l.p).right, 247) << "flush with the wall";
}

TEST(Conveyor, StandsStillDuringThePswitchState) {
    PickupLevel l(belt("conveyor_right"), 224);
    l.step(2);
    start_pswitch(l.lm());
    const double x0 = l.p->x;
    l.step(30);
    EXPECT_EQ(l.p->x, x0);
    EXPECT_EQ(l.first("conveyor_right")->image_speed, 0);
}

// The lava the raft floats on, while the game has no lava of its own.
class test_lava : public Instance {};

void lava_types(Registry& r) {
    test::register_pickup_stand_ins(r);
    if (r.find("lava") == nullptr) r.add<test_lava>({"lava", "spr_solid"});
}

// A lava lake from x 0 with its surface at y 176 and a wall at x 400 standing out of it. The tests list a
// raft's pieces left to right, so each piece is made before its right neighbour: the raft still has one
// leader.
std::string raft_room(const std::string& objects) {
    std::string map;
    for (int r = 0; r < 14; ++r) {
        std::string row(40, r >= 11 ? '~' : '.');
        if (r >= 8) row[25] = '#';
        map += row + "\n";
    }
    return "room rm_raft\nsize 640 224\nview 384 216\nlegend\n  # solid\n  ~ lava\nmap\n" + map + "objects\n" + objects;
}

TEST(Skullraft, SteppingOnAnyPieceSailsTheWholeRaftUntilItsLeadStopsAtTheWall) {
    test::GameFixture f(lava_types);
    f.start(raft_room("  skullraft 96 160\n  skullraft 112 160\n  skullraft 128 160\n  pimo 104 40\n"));
    auto pieces = f.rt().all<skullraft>();
    ASSERT_EQ(pieces.size(), 3u);
    for (auto* s : pieces) EXPECT_EQ(s->y, 164) << "4 pixels down, floating";
    EXPECT_EQ(pieces[2]->length, 32) << "the lead counts the pieces to its left";
    f.step(60);
    for (auto* s : pieces) {
        EXPECT_EQ(s->ready, 1);
        EXPECT_EQ(s->hspeed, 1);
        EXPECT_EQ(s->vspeed, 0) << "afloat";
    }
    auto* player = f.rt().first<pimo>();
    EXPECT_EQ(player->y, 164 - 32) << "riding it";
    const double x0 = pieces[2]->x;
    f.step(10);
    EXPECT_EQ(pieces[2]->x, x0 + 10) << "a pixel a frame";
    f.step(400);
    EXPECT_EQ(pieces[2]->x, 400 - 16) << "the lead stops 16 pixels short of the wall's x";
    EXPECT_EQ(pieces[1]->x, 400 - 32);
    EXPECT_EQ(pieces[0]->x, 400 - 48);
    for (auto* s : pieces) EXPECT_EQ(s->hspeed, 0);
}

TEST(Skullraft, SinksWithoutLavaUnderIt) {
    test::GameFixture f(lava_types);
    f.start(raft_room("  skullraft 96 40\n"));
    auto* s = f.rt().first<skullraft>();
    f.step(10);
    EXPECT_EQ(s->gravity, 0.25);
    f.step(30);
    EXPECT_LE(s->vspeed, 4);
    EXPECT_NEAR(s->y, 164, 0.5) << "it fell onto the lava and floats";
    EXPECT_EQ(s->vspeed, 0);
}

}  // namespace
}  // namespace tav
