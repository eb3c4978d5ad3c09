// The shelled walkers and their shells: what each leaves stomped, knocked and killed; the red one at
// ledges, the fast one's chase, the jumping one; the shell kicked, bouncing off walls, striking walkers on
// its chain, stopped by a stomp and spun away; the held shell and its release.
#include "enemies/shelled_walkers.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "core/effects.hpp"
#include "core/input_layer.hpp"
#include "enemies/defeat.hpp"
#include "enemies/shell.hpp"
#include "enemies/walker_support.hpp"
#include "enemies/walkers.hpp"

namespace tav {
namespace {

using test::drop_player;
using test::floor_top;
using test::gone;
using test::sounds_named;
using test::sprite_name;
using test::walker_y;

struct Shells : test::WalkerRoom {
    void fresh() {
        f.rt().enter_room_now(f.rt().room());
        f.gs().score_ = 0;
    }
    Instance* make_named(const std::string& type, double x, double y = walker_y) {
        return f.rt().create(*f.registry.find(type), x, y);
    }
    shell* resting_shell(double x, const char* sprite = "spr_shell") {
        auto* s = make<shell>(x);
        s->sprite_index = f.rt().sprite_index(sprite);
        f.step(2);   // clear of blocks and of the player: harmless and free to kick
        return s;
    }
};

TEST_F(Shells, AShelledWalkerDroppedOntoAPlainWalkerDoesNotLockUpWithIt) {
    // Dropped from just above it: they land on one spot and set off the same way, each with the other in
    // front of it whichever way it turns.
    auto* plain = make<vrolket>(200);
    auto* dropped = make<plevrum>(200, walker_y - 8);
    const InstanceId plain_id = plain->id, dropped_id = dropped->id;
    f.step(10);
    EXPECT_TRUE(gone(f, dropped_id)) << "the newer of the two stacked enemies goes";
    ASSERT_FALSE(gone(f, plain_id));
    EXPECT_EQ(f.rt().count<enemy_dead>() + f.rt().count<enemy_stomped>(), 0) << "no body";
    const double x0 = plain->x;
    f.step(60);
    EXPECT_GT(std::abs(plain->x - x0), 40) << "the walker that stays walks on instead of shaking in place";
}

TEST_F(Shells, EachShelledWalkerLeavesItsOwnShellKind) {
    struct Case {
        const char* walker;
        const char* rest;      // stomped
        const char* knocked;   // knocked from below
        double hardness;       // of the shell, once clear of blocks
    };
    const std::vector<Case> cases = {
        {"plevrum", "spr_shell", "spr_shell_down", 0},
        {"plevrum_red", "spr_shell_red", "spr_shell_red_down", 0},
        {"plevrum_hyper", "spr_shell_hyper", "spr_shell_hyper_down", 0},
        {"nebridbeetle", "spr_shell_nebrid", "spr_shell_nebrid_down", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.walker);
        for (const int how : {1, 5, 0}) {
            SCOPED_TRACE(how);
            fresh();
            Instance* w = make_named(c.walker, 200);
            const InstanceId wid = w->id;
            w->user(how);
            EXPECT_TRUE(gone(f, wid));
            if (how == 0) {
                auto* body = f.rt().first<enemy_dead>();
                ASSERT_NE(body, nullptr);
                EXPECT_EQ(sprite_name(f, body->sprite_index), c.rest);
                EXPECT_DOUBLE_EQ(body->x, 192);
                EXPECT_DOUBLE_EQ(body->y, walker_y + 16);
                continue;
            }
            auto* s = f.rt().first<shell>();
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(sprite_name(f, s->sprite_index), how == 1 ? c.rest : c.knocked);
            EXPECT_DOUBLE_EQ(s->x, 192) << "on the walker's cell";
            EXPECT_DOUBLE_EQ(s->y, how == 1 ? walker_y : walker_y - 2);
            EXPECT_DOUBLE_EQ(s->vspeed, how == 1 ? 0 : -3);
            EXPECT_EQ(s->hardness, 100) << "hard until it is clear of blocks";
            f.step();
            EXPECT_EQ(s->hardness, c.hardness);
        }
    }
}

TEST_F(Shells, SpikedWalkerCannotBeStompedAndTurnsOverWhenKnocked) {
    auto* d = make<drollek>(200);
    EXPECT_EQ(d->stomp, 1);
    d->user(1);
    EXPECT_FALSE(gone(f, d->id)) << "a stomp does nothing";
    d->user(5);
    auto* s = f.rt().first<shell>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(sprite_name(f, s->sprite_index), "spr_drollek_dead");
    EXPECT_DOUBLE_EQ(s->vspeed, -3);
    fresh();
    make<drollek>(200)->user(0);
    auto* body = f.rt().first<enemy_dead>();
    ASSERT_NE(body, nullptr);
    EXPECT_DOUBLE_EQ(body->y, walker_y) << "from where it was";
    EXPECT_DOUBLE_EQ(body->image_yscale, 1) << "drawn upright";
}

TEST(ShellLedges, RedWalkerTurnsAtTheLedgeWhereTheGreenOneWalksOff) {
    std::string rows;
    for (int r = 0; r < 12; ++r) rows += r == 8 ? "#.....====.............#\n" : "#......................#\n";
    for (const bool red : {true, false}) {
        SCOPED_TRACE(red ? "red" : "green");
        test::GameFixture f{test::register_enemy_stand_ins};
        f.start(test::enemy_room("", rows));
        Instance* w = red ? static_cast<Instance*>(f.rt().create<plevrum_red>(128, 112))
                          : static_cast<Instance*>(f.rt().create<plevrum>(128, 112));
        f.step(200);
        if (red) {
            EXPECT_DOUBLE_EQ(w->y, 112) << "still on the platform";
        } else {
            EXPECT_EQ(f.rt().bbox(*w).bottom, floor_top - 1) << "walked off onto the floor";
        }
    }
}

TEST_F(Shells, FastWalkerChasesThePlayerAtUpToOneAndAHalf) {
    auto* p = f.rt().create<test::stomp_player>(340, 40);
    auto* h = make<plevrum_hyper>(100);
    f.step(2);
    EXPECT_DOUBLE_EQ(h->chargenow, 1);
    EXPECT_NEAR(h->hspeed, 0.05, 1e-9) << "no start speed: it speeds up from nothing";
    f.step(20);
    EXPECT_NEAR(h->hspeed, 1.05, 1e-9);
    f.step(40);
    EXPECT_DOUBLE_EQ(h->hspeed, 1.5) << "held at 1.5";
    EXPECT_DOUBLE_EQ(h->image_speed, 0.5);
    // The player gets behind it: it slows and turns toward him.
    p->x = 20;
    f.step(30);
    EXPECT_LT(h->hspeed, 0);
    EXPECT_DOUBLE_EQ(h->direct, -1);
}

TEST_F(Shells, JumpingWalkerBouncesAndAStompGroundsIt) {
    auto* j = make<jumpingplevrum>(200);
    j->hspeed = -0.9;
    f.step();
    EXPECT_DOUBLE_EQ(j->vspeed - j->gravity, -6) << "standing, it jumps";
    int lowest_frames = 0;
    for (int n = 0; n < 120; ++n) {
        f.step();
        if (j->vspeed < -5.5 && eq(j->vspeed - j->gravity, -6)) ++lowest_frames;
        EXPECT_LE(j->y, walker_y) << "never sinks into the floor";
    }
    EXPECT_GE(lowest_frames, 2) << "it bounces off every landing";
    j->user(1);
    auto* w = f.rt().first<plevrum>();
    ASSERT_NE(w, nullptr);
    EXPECT_DOUBLE_EQ(w->hspeed, -0.9) << "a green walker, walking on its way";
}

TEST_F(Shells, WalkingIntoARestingShellKicksItAwayAtThree) {
    for (const double side : {-1.0, 1.0}) {
        SCOPED_TRACE(side);
        fresh();
        const std::size_t mark = f.engine->sounds_started().size();
        auto* s = resting_shell(192);
        auto* p = f.rt().create<test::stomp_player>(200 - 10 * side, walker_y - 16);
        f.step();
        EXPECT_DOUBLE_EQ(s->hspeed, 3 * side) << "away from the player";
        EXPECT_EQ(sounds_named(f, "snd_kick", mark), 1);
        EXPECT_EQ(p->hurts, 0);
        EXPECT_DOUBLE_EQ(s->image_speed, 0.15);
        // Standing inside it after the kick does nothing until he has left it.
        f.step();
        EXPECT_EQ(p->hurts, 0);
    }
}

TEST_F(Shells, MovingShellBouncesOffWallsWithABump) {
    auto* s = resting_shell(300);
    const std::size_t mark = f.engine->sounds_started().size();
    s->hspeed = 3;
    s->user(15);
    int n = 0;
    while (s->hspeed > 0 && n++ < 60) f.step();
    EXPECT_DOUBLE_EQ(s->hspeed, -3);
    EXPECT_EQ(sounds_named(f, "snd_bump", mark), 1);
    EXPECT_EQ(s->hardness, 100) << "safe from other shells while it bounces";
    bool spark = false;
    for (smoke* m : f.rt().all<smoke>()) spark = spark || sprite_name(f, m->sprite_index) == "spr_shellbump";
    EXPECT_TRUE(spark);
    f.step(3);
    EXPECT_EQ(s->hardness, 0);
}

TEST_F(Shells, MovingShellStrikesWalkersOnItsOwnChain) {
    auto* s = resting_shell(40);
    std::vector<InstanceId> walkers;
    for (const double x : {120.0, 180.0, 240.0}) {
        auto* w = make<vrolket>(x);
        w->hspeed = 0.01;
        walkers.push_back(w->id);
    }
    s->hspeed = 3;
    s->user(15);
    f.step(80);
    for (const InstanceId id : walkers) EXPECT_TRUE(gone(f, id));
    EXPECT_DOUBLE_EQ(f.gs().score_, 100 + 200 + 400);
    EXPECT_EQ(s->hitpoint, 3);
    EXPECT_EQ(f.rt().count<enemy_dead>(), 3);
}

TEST_F(Shells, MovingShellKillsARestingOne) {
    auto* resting = resting_shell(200);
    auto* moving = resting_shell(100);
    const InstanceId resting_id = resting->id, moving_id = moving->id;
    moving->hspeed = 3;
    moving->user(15);
    f.step(30);
    EXPECT_TRUE(gone(f, resting_id));
    EXPECT_FALSE(gone(f, moving_id));
    EXPECT_DOUBLE_EQ(f.gs().score_, 100);
}

TEST_F(Shells, StompOnAHarmfulShellStopsItAndSpinningRemovesIt) {
    for (const bool spin : {false, true}) {
        SCOPED_TRACE(spin ? "spin" : "plain");
        fresh();
        auto* s = resting_shell(192);
        s->hspeed = 3;
        s->harmpimo = 1;
        const InstanceId sid = s->id;
        auto* p = drop_player(f, s->x + 8, walker_y);
        p->stompstyle = spin ? 1 : 0;
        f.step();
        EXPECT_TRUE(gone(f, sid));
        if (spin) {
            EXPECT_EQ(f.rt().count<shell>(), 0);
            EXPECT_EQ(f.rt().count<spinsmoke>(), 1);
            EXPECT_DOUBLE_EQ(f.gs().score_, 0);
        } else {
            auto* next = f.rt().first<shell>();
            ASSERT_NE(next, nullptr) << "a new resting shell in its place";
            EXPECT_DOUBLE_EQ(next->hspeed, 0);
            EXPECT_EQ(p->bounces, 1);
            EXPECT_DOUBLE_EQ(f.gs().score_, 100);
        }
    }
}

TEST_F(Shells, HarmfulShellHurtsAPlayerItRunsInto) {
    auto* s = resting_shell(100);
    s->hspeed = 3;
    s->harmpimo = 1;
    auto* p = f.rt().create<test::stomp_player>(150, walker_y - 16);
    f.step(20);
    EXPECT_GE(p->hurts, 1);
}

TEST_F(Shells, ShellKnockedFromBelowPopsUpsideDown) {
    auto* s = resting_shell(192, "spr_shell_red");
    s->user(5);
    auto* next = f.rt().first<shell>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(sprite_name(f, next->sprite_index), "spr_shell_red_down");
    EXPECT_DOUBLE_EQ(next->y, walker_y - 2);
    next->user(5);
    next = f.rt().first<shell>();
    EXPECT_EQ(sprite_name(f, next->sprite_index), "spr_shell_red_down") << "an upturned shell stays upturned";
}

TEST_F(Shells, ShellPickedUpWithSpecialIsHeldAndReleasedAsAMovingShell) {
    auto* s = resting_shell(192, "spr_shell_nebrid");
    auto* p = f.rt().create<test::stomp_player>(190, walker_y - 16);
    p->direct = 1;
    f.hold(action_key("special"));
    f.step();
    EXPECT_EQ(f.rt().count<shell>(), 0);
    auto* h = f.rt().first<shell_held>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(sprite_name(f, h->sprite_index), "spr_shell_nebrid");
    EXPECT_DOUBLE_EQ(p->holding, 2);
    (void)s;
    f.step(3);
    f.let_go(action_key("special"));
    f.step();
    EXPECT_EQ(f.rt().count<shell_held>(), 0);
    auto* thrown = f.rt().first<shell>();
    ASSERT_NE(thrown, nullptr);
    EXPECT_DOUBLE_EQ(thrown->hspeed, 3);
    EXPECT_EQ(sprite_name(f, thrown->sprite_index), "spr_shell_nebrid");
    EXPECT_DOUBLE_EQ(p->holding, 0);
}

TEST_F(Shells, HeldShellBreaksWithTheEnemyItHits) {
    auto* p = f.rt().create<test::stomp_player>(100, walker_y - 16);
    auto* s = resting_shell(300);
    hold_shell(*s, s->sprite_index);
    f.rt().destroy(*s);
    f.hold(action_key("special"));
    auto* w = make<vrolket>(120);
    w->hspeed = -0.5;
    f.step(30);
    EXPECT_EQ(f.rt().count<vrolket>(), 0);
    EXPECT_EQ(f.rt().count<shell_held>(), 0);
    EXPECT_EQ(f.rt().count<enemy_dead>(), 2);
    EXPECT_DOUBLE_EQ(p->holding, 0) << "the hands are free";
    EXPECT_DOUBLE_EQ(f.gs().score_, 100);
}

}  // namespace
}  // namespace tav
