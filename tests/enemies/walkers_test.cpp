// The ground walkers: the plain walker's flat body, the winged walker's hop series, the bubble, the ball
// walker and its parachute, the shoe rider's cycle, the tall walker's two stomps, the ball thrower, the
// climber and the hopper.
#include "enemies/walkers.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/terrain.hpp"
#include "enemies/defeat.hpp"
#include "enemies/shell.hpp"
#include "enemies/walker_support.hpp"
#include "objects/blocks.hpp"
#include "player/shoe.hpp"

namespace tav {
namespace {

using test::drop_player;
using test::floor_top;
using test::gone;
using test::Hop;
using test::hops_over;
using test::sounds_named;
using test::sprite_name;
using test::walker_y;

struct Walkers : test::WalkerRoom {};

TEST_F(Walkers, PlainWalkerIsStompedFlatFacingItsWay) {
    auto* w = make<vrolket>(200);
    auto* far = f.rt().create<test::stomp_player>(340, 40);
    f.step(3);
    EXPECT_DOUBLE_EQ(w->hspeed, 0.9) << "it starts toward the player";
    f.rt().destroy(*far);
    auto* p = drop_player(f, w->x, walker_y);
    f.step();
    EXPECT_EQ(f.rt().count<vrolket>(), 0);
    EXPECT_EQ(p->bounces, 1);
    EXPECT_DOUBLE_EQ(f.gs().score_, 100);
    auto* body = f.rt().first<stomped>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(sprite_name(f, body->sprite_index), "spr_vrolket_flat");
    EXPECT_DOUBLE_EQ(body->image_xscale, 1);
    EXPECT_DOUBLE_EQ(body->y, walker_y);
}

TEST_F(Walkers, WingedWalkerHopsThreeTimesEveryHundredFramesAndWalksBetween) {
    auto* w = make<paravrolket>(200);
    const std::vector<Hop> hops = hops_over(f, *w, 440);
    ASSERT_GE(hops.size(), 7u);
    // The first series starts at frame 100; each of its next hops on the landing of the one before.
    EXPECT_EQ(hops[0].frame, 100);
    EXPECT_DOUBLE_EQ(hops[0].speed, -3);
    EXPECT_DOUBLE_EQ(hops[1].speed, -5);
    EXPECT_DOUBLE_EQ(hops[2].speed, -3);
    EXPECT_LT(hops[1].frame - hops[0].frame, 40) << "no walk between the hops of a series";
    EXPECT_LT(hops[2].frame - hops[1].frame, 60);
    // The next series starts 100 frames after the third hop began, and repeats the pattern.
    EXPECT_EQ(hops[3].frame, hops[2].frame + 100);
    EXPECT_DOUBLE_EQ(hops[3].speed, -3);
    EXPECT_DOUBLE_EQ(hops[4].speed, -5);
    EXPECT_DOUBLE_EQ(hops[5].speed, -3);
    EXPECT_EQ(hops[6].frame, hops[5].frame + 100);
}

TEST_F(Walkers, WingedWalkerFoldsItsWingsAndWalksAfterTheThirdLanding) {
    auto* w = make<paravrolket>(200);
    f.step(100);
    EXPECT_EQ(sprite_name(f, w->sprite_index), "spr_paravrolket2") << "wings out for the series";
    EXPECT_DOUBLE_EQ(w->jumptype, 1);
    // Through the series until it stands with jumptype 0 again.
    int n = 0;
    while (w->jumptype != 0 && n++ < 200) f.step();
    EXPECT_EQ(sprite_name(f, w->sprite_index), "spr_paravrolket");
    EXPECT_DOUBLE_EQ(w->y, walker_y);
    const double x0 = w->x;
    f.step(20);
    EXPECT_DOUBLE_EQ(w->y, walker_y) << "walking, not hopping";
    EXPECT_GT(std::fabs(w->x - x0), 10);
    EXPECT_DOUBLE_EQ(std::fabs(w->hspeed), 0.9);
}

TEST_F(Walkers, WingedWalkerStompedInTheAirBecomesAWalkerKeepingItsSpeed) {
    struct Case {
        const char* what;
        double speed;
        double want;
    };
    const std::vector<Case> cases = {{"moving left", -0.9, -0.9}, {"with no speed: toward the player", 0, 0.9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.rt().enter_room_now(f.rt().room());
        f.gs().score_ = 0;
        auto* w = make<paravrolket>(200, 120);
        w->hspeed = c.speed;
        w->alarm[10] = -1;
        // Just right of its middle, so the walker it becomes starts toward him.
        drop_player(f, 201, 120)->hitpoint = 0;
        f.step();
        ASSERT_EQ(f.rt().count<paravrolket>(), 0);
        auto* v = f.rt().first<vrolket>();
        ASSERT_NE(v, nullptr);
        EXPECT_DOUBLE_EQ(f.gs().score_, 100);
        EXPECT_DOUBLE_EQ(v->hspeed, c.speed);
        f.step(2);
        EXPECT_DOUBLE_EQ(v->hspeed, c.want);
        f.step(60);
        EXPECT_EQ(f.rt().bbox(*v).bottom, floor_top - 1) << "it falls to the floor";
    }
}

TEST_F(Walkers, BubblePoppedByAStompFreesAWalkerOnItsSide) {
    for (const double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side);
        f.rt().enter_room_now(f.rt().room());
        const std::size_t mark = f.engine->sounds_started().size();
        auto* player = f.rt().create<test::stomp_player>(200 + 150 * side, 40);
        auto* b = make<bubblevrolket>(200, 100);
        f.step(3);
        EXPECT_DOUBLE_EQ(b->hspeed, 0.5 * side) << "it drifts toward the player";
        const double bx = b->x, by = b->y;
        f.rt().destroy(*player);
        auto* p = drop_player(f, bx, f.rt().bbox(*b).top);
        f.step();
        EXPECT_EQ(p->bounces, 1);
        EXPECT_EQ(f.rt().count<bubblevrolket>(), 0);
        EXPECT_EQ(sounds_named(f, "snd_pop", mark), 1);
        auto* v = f.rt().first<vrolket>();
        ASSERT_NE(v, nullptr);
        EXPECT_NEAR(v->x, bx + 8 + 0.5 * side, 1.01);
        EXPECT_NEAR(v->y, by + 8, 1.01);
        EXPECT_DOUBLE_EQ(v->hspeed, 0.5 * side);
    }
}

TEST_F(Walkers, BallWalkerStompedOrKnockedIsStunnedIntoAHeldBall) {
    struct Case {
        const char* what;
        bool knocked;
        double dy, vspeed;
    };
    for (const Case& c : {Case{"stomped", false, 0, 0}, Case{"knocked from below", true, -2, -3}}) {
        SCOPED_TRACE(c.what);
        f.rt().enter_room_now(f.rt().room());
        auto* w = make<roundvrolket>(200);
        w->direct = 1;
        w->user(c.knocked ? 5 : 1);
        auto* h = f.rt().first<roundvrolket_hold>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(f.rt().count<roundvrolket>(), 0);
        EXPECT_DOUBLE_EQ(h->x, 192);
        EXPECT_DOUBLE_EQ(h->y, walker_y + c.dy);
        EXPECT_DOUBLE_EQ(h->vspeed, c.vspeed);
        EXPECT_DOUBLE_EQ(h->direct, 1);
    }
}

TEST_F(Walkers, RollingStunnedBallKillsTheWalkerItHitsAndGoesDownWithIt) {
    auto* h = make<roundvrolket_hold>(100);
    h->hspeed = 2;
    auto* w = make<vrolket>(150);
    w->hspeed = -0.1;   // its walk start leaves a given speed
    f.step(30);
    EXPECT_EQ(f.rt().count<vrolket>(), 0);
    EXPECT_EQ(f.rt().count<roundvrolket_hold>(), 0);
    EXPECT_EQ(f.rt().count<enemy_dead>(), 2) << "the walker and the ball";
    EXPECT_DOUBLE_EQ(f.gs().score_, 100);
}

TEST_F(Walkers, ParachuteSinksLandsAndWalksOffTowardThePlayer) {
    for (const double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side);
        f.rt().enter_room_now(f.rt().room());
        f.rt().create<test::stomp_player>(200 + 140 * side, 40);
        auto* c = make<roundvrolket_parachute>(200, 100);
        f.step(10);
        EXPECT_DOUBLE_EQ(c->y, 105) << "half a pixel a frame, no gravity";
        EXPECT_DOUBLE_EQ(c->x, 200);
        int n = 0;
        while (c->ready == 0 && n++ < 400) f.step();
        EXPECT_DOUBLE_EQ(c->y, walker_y) << "placed 16 pixels above the ground";
        EXPECT_EQ(sprite_name(f, c->sprite_index), "spr_roundvrolket");
        EXPECT_DOUBLE_EQ(c->direct, side);
        const InstanceId cid = c->id;
        f.step(7);
        EXPECT_FALSE(gone(f, cid)) << "it looks about for 8 frames";
        f.step();
        EXPECT_TRUE(gone(f, cid));
        auto* w = f.rt().first<roundvrolket>();
        ASSERT_NE(w, nullptr);
        EXPECT_DOUBLE_EQ(w->hspeed, 0.5 * side);
    }
}

TEST_F(Walkers, ShoeRiderWaitsPeeksCrouchesAndJumpsAtThePlayer) {
    auto* player = f.rt().create<test::stomp_player>(60, 40);
    auto* s = make<shoevrolket>(200);
    f.step(3);
    EXPECT_DOUBLE_EQ(s->hspeed, 0) << "it never walks";
    EXPECT_DOUBLE_EQ(s->direct, -1) << "it faces the player";
    f.step(47);
    EXPECT_DOUBLE_EQ(s->ready, 1) << "frame 50: the head peeks out";
    int n = 0;
    while (s->ready == 1 && n++ < 100) f.step();
    EXPECT_DOUBLE_EQ(s->ready, 2) << "crouched after the head's animation";
    const std::vector<Hop> jump = hops_over(f, *s, 10);
    ASSERT_EQ(jump.size(), 1u);
    EXPECT_EQ(jump[0].frame, 10) << "10 frames crouched";
    EXPECT_DOUBLE_EQ(jump[0].speed, -7.5);
    EXPECT_DOUBLE_EQ(s->hspeed, -1.375);
    n = 0;
    while (s->ready == 3 && n++ < 200) f.step();
    EXPECT_DOUBLE_EQ(s->ready, 0);
    EXPECT_DOUBLE_EQ(s->hspeed, 0) << "it stops where it lands";
    EXPECT_DOUBLE_EQ(s->y, walker_y);
    EXPECT_DOUBLE_EQ(s->alarm[0], 50) << "and waits 50 frames again";
    (void)player;
}

TEST_F(Walkers, ShoeRiderKnockedAwayFromAnyBlockDiesWithItsShoe) {
    auto* s = make<shoevrolket>(200);
    s->user(5);
    EXPECT_EQ(f.rt().count<shoevrolket>(), 0);
    auto* body = f.rt().first<enemy_dead>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(sprite_name(f, body->sprite_index), "spr_skandipshoe");
    EXPECT_DOUBLE_EQ(body->x, 200);
    EXPECT_DOUBLE_EQ(body->y, walker_y + 16);
}

TEST_F(Walkers, ShoeRiderKnockedByABumpedBlockLeavesItsShoe) {
    auto* b = make<block>(200, walker_y);
    auto* s = make<shoevrolket>(200, walker_y - 24);
    s->direct = -1;
    f.step(20);
    ASSERT_DOUBLE_EQ(s->y, walker_y - 16) << "it stands on the block";
    s->alarm[0] = -1;   // it stays on the block rather than jump off it
    b->bump();
    for (int n = 0; n < 8 && f.rt().count<shoevrolket>() == 1; ++n) f.step();
    EXPECT_EQ(f.rt().count<shoevrolket>(), 0);
    EXPECT_EQ(f.rt().count<enemy_dead>(), 0) << "knocked out, not killed";
    auto* shoe = f.rt().first<getshoe>();
    ASSERT_NE(shoe, nullptr);
    EXPECT_DOUBLE_EQ(shoe->vspeed, -5) << "thrown up";
    EXPECT_DOUBLE_EQ(shoe->x, 200);
    EXPECT_DOUBLE_EQ(shoe->direct, -1) << "facing the walker's way";
    EXPECT_EQ(sprite_name(f, shoe->sprite_index), "spr_skandipshoe");
    f.step(90);
    EXPECT_DOUBLE_EQ(shoe->vspeed, 0) << "and it comes to rest, free to wear";
}

TEST_F(Walkers, TallWalkerTakesTwoStompsAndScoresBoth) {
    auto* y = make<yomber>(200, 40);
    f.step(90);
    ASSERT_DOUBLE_EQ(y->y, floor_top - 32) << "it lands by its height";
    y->hspeed = -0.9;
    const double x0 = y->x;
    auto* p = drop_player(f, x0, y->y);
    f.step();
    EXPECT_EQ(p->bounces, 1);
    EXPECT_EQ(sprite_name(f, y->sprite_index), "spr_yomber2");
    EXPECT_DOUBLE_EQ(y->y, walker_y) << "its lower half stays where it was";
    EXPECT_DOUBLE_EQ(y->hspeed, -1.8) << "twice as fast";
    EXPECT_DOUBLE_EQ(f.gs().score_, 100);
    f.step(10);
    EXPECT_DOUBLE_EQ(y->y, walker_y) << "the short form stands on the floor";
    EXPECT_EQ(f.rt().bbox(*y).bottom - f.rt().bbox(*y).top, 15) << "a one-cell box";
    // The second stomp, on the same chain: 200 more, and the flat body faces its way.
    p->x = y->x;
    p->y = walker_y + 1 - 31 - 2;
    p->vspeed = 2;
    f.step();
    EXPECT_EQ(f.rt().count<yomber>(), 0);
    EXPECT_DOUBLE_EQ(f.gs().score_, 300);
    auto* body = f.rt().first<stomped>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(sprite_name(f, body->sprite_index), "spr_yomber_sq");
    EXPECT_DOUBLE_EQ(body->image_xscale, -1);
}

TEST_F(Walkers, BallThrowerHoldsItsThrowWhileThePlayerIsNear) {
    auto* s = make<spike>(200);
    auto* p = f.rt().create<test::stomp_player>(220, 40);
    // The player keeps within 32 pixels of it, well above.
    for (int n = 0; n < 150; ++n) {
        p->x = s->x + (n % 2 == 0 ? 32 : -32);
        f.step();
    }
    EXPECT_EQ(f.rt().count<spikeball>(), 0) << "no throw with the player within 32 pixels";
    p->x = s->x + 33;
    f.step();
    ASSERT_EQ(f.rt().count<spikeball>(), 1) << "it throws as soon as he is farther away";
    EXPECT_EQ(sprite_name(f, s->sprite_index), "spr_spike_throw");
    EXPECT_DOUBLE_EQ(s->hspeed, 0);
}

TEST_F(Walkers, ThrownBallRisesSixteenPixelsInThirtyTwoFramesThenFliesItsThrowersWay) {
    f.rt().create<test::stomp_player>(40, 40);
    auto* s = make<spike>(300);
    f.step(99);
    ASSERT_EQ(f.rt().count<spikeball>(), 0);
    f.step();
    auto* ball = f.rt().first<spikeball>();
    ASSERT_NE(ball, nullptr) << "frame 100";
    const double sx = s->x;
    EXPECT_DOUBLE_EQ(ball->x, sx - 8);
    EXPECT_DOUBLE_EQ(ball->dir, -1);
    const double y0 = ball->y;
    f.step(32);
    EXPECT_DOUBLE_EQ(y0 - ball->y, 16 - 0.5) << "it rose for 32 frames, the first with its creation";
    EXPECT_DOUBLE_EQ(ball->vspeed, 0);
    EXPECT_DOUBLE_EQ(ball->hspeed, 0) << "it waits over the thrower's head";
    EXPECT_DOUBLE_EQ(ball->y, walker_y - 16);
    f.step(4);
    EXPECT_DOUBLE_EQ(ball->hspeed, -1);
    EXPECT_DOUBLE_EQ(s->hspeed, 0) << "the thrower still stands";
    f.step(52 - 36);
    EXPECT_DOUBLE_EQ(s->hspeed, -0.5) << "52 frames after the throw it walks on at half a pixel";
    EXPECT_EQ(sprite_name(f, s->sprite_index), "spr_spike");
    // The ball is spiky: a plain landing on it does not stomp it.
    EXPECT_EQ(ball->stomp, 1);
    f.step(400);
    EXPECT_EQ(f.rt().count<spikeball>(), 0) << "gone once it left the view";
}

TEST(WalkerVine, ClimberGoesUpTheVineAndSlidesDownHeadFirst) {
    // A vine three cells tall (y 112..159) standing on the floor.
    test::GameFixture f{test::register_enemy_stand_ins};
    std::string rows;
    for (int r = 0; r < 12; ++r) rows += (r >= 7 && r <= 9) ? "#.........v............#\n" : "#......................#\n";
    f.start("room rm_vine\nsize 384 224\nview 384 216\nlegend\n  # solid\n  v climb\nmap\n" + rows +
            "########################\n########################\nobjects\n");
    auto* v = f.rt().create<vaskel>(168, 140);
    double top = v->y, bottom = v->y;
    bool went_down = false;
    for (int n = 0; n < 300; ++n) {
        f.step();
        top = std::min<double>(top, v->y);
        bottom = std::max<double>(bottom, v->y);
        if (v->vspeed > 0) {
            went_down = true;
            EXPECT_DOUBLE_EQ(v->direct, -1);
            EXPECT_DOUBLE_EQ(v->vspeed, 1.5);
        } else {
            EXPECT_DOUBLE_EQ(v->vspeed, -0.75);
        }
    }
    EXPECT_TRUE(went_down);
    EXPECT_NEAR(top, 112, 1) << "its top stays on the vine";
    EXPECT_NEAR(bottom + 15, 159, 2) << "and so does its bottom";
    EXPECT_DOUBLE_EQ(v->x, 168);
}

TEST_F(Walkers, HopperHopsThreeSmallAndOneHighEveryHundredFrames) {
    auto* p = f.rt().create<test::stomp_player>(300, 40);
    auto* h = make<oshmel_red>(200);
    const std::vector<Hop> hops = hops_over(f, *h, 460);
    ASSERT_EQ(hops.size(), 5u);
    const std::vector<Hop> want = {{50, -3}, {150, -3}, {250, -3}, {350, -5}, {450, -3}};
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hops[i].frame, want[i].frame);
        EXPECT_DOUBLE_EQ(hops[i].speed, want[i].speed);
    }
    EXPECT_DOUBLE_EQ(h->x, 200) << "it hops on its spot";
    EXPECT_DOUBLE_EQ(h->direct, 1) << "facing the player";
    p->x = 100;
    f.step();
    EXPECT_DOUBLE_EQ(h->direct, -1);
}

TEST_F(Walkers, HopperShowsItsHopFrameInTheAir) {
    auto* h = make<oshmel_red>(200);
    f.step(50);
    EXPECT_DOUBLE_EQ(h->image_index, 1);
    f.step(60);
    EXPECT_DOUBLE_EQ(h->y, walker_y);
    EXPECT_DOUBLE_EQ(h->image_index, 0);
}

}  // namespace
}  // namespace tav
