// The ice block around a frozen enemy: its size by the victim, its fall, standing and sliding on it, the
// blink and the shatter (or the silent end out of view), and the block pulled up, carried and thrown.
#include "enemies/frozen.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/effects.hpp"
#include "core/input_layer.hpp"
#include "enemies/walker_support.hpp"
#include "enemies/walkers.hpp"
#include "player/shots.hpp"

namespace tav {
namespace {

using test::floor_top;
using test::gone;
using test::sounds_named;
using test::sprite_name;
using test::walker_y;

// Each test gets its own fixture, started in the same walled room. The helpers make a block the
// way play does, by an ice ball hitting an enemy, so the tests work on a block that the victim's
// own freezing has set up.
struct Frozen : ::testing::Test {
    test::GameFixture f{test::register_enemy_stand_ins};
    void SetUp() override { f.start(test::enemy_room()); }

    // Freezes `victim` with an ice ball thrown at it along its middle; returns the block.
    enemy_frozen* freeze(Instance& victim) {
        // The ball starts 12 pixels left of the victim's box and flies right at 4.5 a frame. Eight
        // frames cover at most 36 pixels, so a miss ends the loop instead of hanging it; the
        // result may then be null, and callers assert on it before use.
        const Box b = f.rt().bbox(victim);
        auto* ball = f.rt().create<iceball>(b.left - 12, (b.top + b.bottom) / 2.0 - 8);
        ball->hspeed = 4.5;
        ball->vspeed = 0;
        // The id is copied now because the hit removes the victim, after which the reference must
        // not be read.
        const InstanceId id = victim.id;
        for (int n = 0; n < 8 && !gone(f, id); ++n) f.step();
        return f.rt().first<enemy_frozen>();
    }
    enemy_frozen* frozen_walker(double x, double y = walker_y) {
        auto* w = f.rt().create<vrolket>(x, y);
        // One frame runs before the throw, so freeze() measures the walker's box after its first
        // step.
        f.step();
        return freeze(*w);
    }
    int shards() { return f.rt().count<shard>(); }
};

TEST_F(Frozen, TheBlockTakesItsSizeFromTheVictim) {
    // One row per victim: a null look keeps the victim's own sprite, block is the sprite expected
    // on the ice, top_scale the horizontal scale of its stand-on top, and heavy the expected
    // isheavy.
    struct Case {
        const char* victim;
        const char* look;     // a sprite for the test enemy standing in for a victim of that size
        const char* block;
        double top_scale;
        double heavy;
    };
    const Case cases[] = {
        {"vrolket", nullptr, "spr_frozenenemy", 1, 0},
        {"yomber", nullptr, "spr_frozenenemy_tall", 1, 0},
        {"test_probe_enemy", "spr_frozenenemy_wide", "spr_frozenenemy_wide", 2, 0},
        {"test_probe_enemy", "spr_frozenenemy_big", "spr_frozenenemy_big", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.victim) + (c.look ? std::string(" as ") + c.look : ""));
        // A fresh game for each row keeps earlier blocks out of the count, which must be exactly
        // 1.
        test::GameFixture g{test::register_enemy_stand_ins};
        g.start(test::enemy_room());
        Instance* v = g.rt().create(*g.registry.find(c.victim), 200, 100);
        // The look has to be set before the box is read, since the ball is placed from that box.
        if (c.look != nullptr) v->sprite_index = g.rt().sprite_index(c.look);
        g.step();
        const Box b = g.rt().bbox(*v);
        auto* ball = g.rt().create<iceball>(b.left - 12, b.top + 2);
        ball->hspeed = 4.5;
        ball->vspeed = 0;
        // Without gravity the ball keeps its height, 2 pixels below the victim's top, whatever the
        // victim's size. Six frames at 4.5 carry it 27 pixels, past the 12 pixel gap.
        ball->gravity = 0;
        g.step(6);
        ASSERT_EQ(g.rt().count<enemy_frozen>(), 1);
        auto* block = g.rt().first<enemy_frozen>();
        EXPECT_EQ(sprite_name(g, block->sprite_index), c.block);
        EXPECT_EQ(g.rt().find_any(block->mytop)->image_xscale, c.top_scale);
        EXPECT_EQ(block->isheavy, c.heavy) << "the big block's pull takes 90 frames";
        EXPECT_EQ(g.rt().find_any(block->mysolid)->mask_index, block->sprite_index) << "its body is the block";
    }
}

TEST_F(Frozen, ABlockFrozenInTheAirFallsPastItsOwnBodyAndLandsOnTheFloor) {
    enemy_frozen* block = frozen_walker(200, 100);
    ASSERT_NE(block, nullptr);
    f.step(60);
    EXPECT_DOUBLE_EQ(block->y, floor_top - 16);
    // Gravity must be back at 0 once it rests.
    EXPECT_EQ(block->gravity, 0);
    EXPECT_DOUBLE_EQ(f.rt().find_any(block->mysolid)->y, floor_top - 16) << "its body went along";
    EXPECT_DOUBLE_EQ(f.rt().find_any(block->mytop)->y, floor_top - 16) << "and its slippery top, like any stand-on top";
}

TEST_F(Frozen, ThePlayerStandsOnTheBlockAndSlides) {
    enemy_frozen* block = frozen_walker(200);
    ASSERT_NE(block, nullptr);
    f.step(2);
    // He starts 40 above the block's y and comes to rest 32 above it, so he drops the last 8
    // pixels and really lands.
    auto* p = f.rt().create<pimo>(block->x + 8, block->y - 40);
    f.step(20);
    EXPECT_DOUBLE_EQ(p->y, block->y - 32) << "on its top";
    EXPECT_LT(p->state, 2);
    EXPECT_EQ(p->isslip, 1) << "on ice";
    EXPECT_EQ(p->invincible, 0) << "the block does not hurt";
    // He is moved by hand, well clear of the block, to show that the slip ends with the contact.
    p->x = 100;
    f.step(3);
    EXPECT_EQ(p->isslip, 0) << "off the ice on the plain floor";
}

// The block is made in the frame the ice ball hits; it counts its frames from the next one.
TEST_F(Frozen, ItBlinksFromFrame400AndShattersAt500InView) {
    enemy_frozen* block = frozen_walker(200);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->alarm[1], 500);
    // The ids are kept because the block, its body and its top are all looked up after the block
    // is destroyed.
    const InstanceId id = block->id, body = block->mysolid, top = block->mytop;
    f.step(399);
    EXPECT_EQ(block->image_alpha, 1);
    f.step();
    EXPECT_EQ(block->image_alpha, 0.4) << "frame 400";
    // The blink is sampled every second frame: 0.4 at 400, 1 at 402, 0.4 at 404. With the 95
    // frames that follow, the count stands at 499.
    f.step(2);
    EXPECT_EQ(block->image_alpha, 1);
    f.step(2);
    EXPECT_EQ(block->image_alpha, 0.4);
    f.step(95);
    ASSERT_FALSE(gone(f, id)) << "frame 499";
    // The position is read while the block still exists, one frame before it shatters.
    const double bx = block->x, by = block->y;
    f.step();
    EXPECT_TRUE(gone(f, id));
    EXPECT_TRUE(gone(f, body)) << "its body goes with it";
    EXPECT_TRUE(gone(f, top)) << "and its top";
    ASSERT_EQ(shards(), 4);
    for (shard* s : f.rt().all<shard>()) {
        EXPECT_EQ(sprite_name(f, s->sprite_index), "spr_shard_ice");
        // xstart and ystart hold where a shard was created, so the check holds even if the shard
        // has already moved.
        EXPECT_NEAR(s->xstart, bx, 1e-9);
        EXPECT_NEAR(s->ystart, by, 1e-9);
    }
    EXPECT_EQ(sounds_named(f, "snd_shatter"), 1);
    EXPECT_GE(sounds_named(f, "snd_bump"), 1);
}

TEST(FrozenOutOfView, ABlockOutsideTheViewAtFrame500VanishesSilently) {
    test::GameFixture f{test::register_enemy_stand_ins};
    std::string map;
    for (int r = 0; r < 12; ++r) map += std::string(60, '.') + "\n";
    // Twelve open rows and two solid ones fill the 224 pixel height at 16 each, so the floor
    // begins at 192 and a block at y 176 rests on it from the start. At x 700 it is far right of a
    // 384 wide view at the room's left end.
    map += std::string(60, '#') + "\n" + std::string(60, '#') + "\n";
    f.start("room rm_wide\nsize 960 224\nview 384 216\nlegend\n  # solid\nmap\n" + map + "objects\n");
    auto* block = f.rt().create<enemy_frozen>(700, 176);
    // No ball is thrown here: the block is given a victim's sprite first, then user(15) sets it up
    // from that.
    block->sprite_index = f.rt().sprite_index("spr_vrolket");
    block->user(15);
    const InstanceId id = block->id;
    f.step(500);
    EXPECT_TRUE(gone(f, id));
    EXPECT_EQ(f.rt().count<shard>(), 0);
    EXPECT_EQ(sounds_named(f, "snd_shatter"), 0);
}

TEST_F(Frozen, AStrongAttackShattersIt) {
    enemy_frozen* block = frozen_walker(200);
    ASSERT_NE(block, nullptr);
    // The event is called directly and takes effect within the call, so shards and block are
    // counted without a step.
    block->user(0);
    EXPECT_EQ(shards(), 4);
    EXPECT_EQ(f.rt().count<enemy_frozen>(), 0);
}

// Adds a player holding the block. p is null until lift() succeeds, so a test must lift, check the
// result, set p->direct and only then call throw_it().
struct Carried : Frozen {
    pimo* p = nullptr;
    // The block is frozen 40 pixels left of where the player then stands, and pulled up into his hands.
    frozenenemy_pickup* lift(double player_x) {
        enemy_frozen* block = frozen_walker(player_x - 40);
        // Null is handed on, so the test's own assertion reports the failed freeze.
        if (block == nullptr) return nullptr;
        f.step(2);
        f.gs().powerup = 1;   // big: the block rides high over his head
        p = f.rt().create<pimo>(player_x, floor_top - 32);
        f.step(2);
        block->user(7);   // as the pull's end calls it
        f.step();
        return f.rt().first<frozenenemy_pickup>();
    }
    void throw_it() {
        // The key is down for exactly one frame, and he throws the way p->direct points: 1 right,
        // -1 left.
        f.hold(action_key("special"));
        f.step();
        f.let_go_all();
    }
};

TEST_F(Carried, PulledUpTheBlockIsCarriedOverheadAndItsBodyIsGone) {
    frozenenemy_pickup* c = lift(100);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(f.rt().count<enemy_frozen>(), 0);
    EXPECT_EQ(f.rt().count<slippery>(), 0);
    EXPECT_EQ(p->holding, 1);
    // held is 0 while he carries it and 1 once thrown.
    EXPECT_EQ(c->held, 0);
    EXPECT_EQ(sprite_name(f, c->sprite_index), "spr_frozenenemy");
    EXPECT_EQ(sprite_name(f, c->look.sprite), "spr_vrolket");
    EXPECT_EQ(c->image_yscale, -1) << "upside down";
    EXPECT_LT(f.rt().bbox(*c).bottom, f.rt().bbox(*p).top + 12) << "over his head";
    f.step(10);
    EXPECT_EQ(f.rt().count<shard>(), 0) << "it keeps while carried";
}

TEST_F(Carried, ThrownItShattersAtTheFirstWall) {
    frozenenemy_pickup* c = lift(340);
    ASSERT_NE(c, nullptr);
    p->direct = 1;
    throw_it();
    ASSERT_EQ(c->held, 1);
    const InstanceId id = c->id;
    double x = 0, y = 0;
    for (int n = 0; n < 30 && !gone(f, id); ++n) {
        // The position is saved before each step, so after the loop x and y are the last ones
        // before it broke. The shards start 16 above that y.
        x = c->x;
        y = c->y;
        f.step();
    }
    ASSERT_TRUE(gone(f, id));
    ASSERT_EQ(shards(), 4);
    EXPECT_LT(y, floor_top - 4) << "in the air: the wall broke it, not the floor";
    EXPECT_GT(x, 340);
    for (shard* s : f.rt().all<shard>()) EXPECT_NEAR(s->ystart, y - 16, 1e-9);
    EXPECT_EQ(sounds_named(f, "snd_shatter"), 1);
}

TEST_F(Carried, ThrownIntoTheOpenItShattersWhereItLands) {
    frozenenemy_pickup* c = lift(100);
    ASSERT_NE(c, nullptr);
    p->direct = -1;
    throw_it();
    const InstanceId id = c->id;
    // Saved each frame like the position above, as the box cannot be read once the block is gone.
    // The last value is floor_top - 1, the pixel row just above the floor.
    int bottom = 0;
    for (int n = 0; n < 60 && !gone(f, id); ++n) {
        bottom = f.rt().bbox(*c).bottom;
        f.step();
    }
    ASSERT_TRUE(gone(f, id));
    EXPECT_EQ(bottom, floor_top - 1) << "it stood on the floor";
    EXPECT_EQ(shards(), 4);
}

TEST_F(Carried, ThrownOntoAWalkerItKillsItOnItsChain) {
    frozenenemy_pickup* c = lift(100);
    ASSERT_NE(c, nullptr);
    // The walker is made after lift(), which freezes a walker of its own, and stands 28 pixels
    // left of the player, in the line of the throw.
    auto* w = f.rt().create<vrolket>(72, walker_y);
    w->alarm[10] = -1;   // it stays where the block comes down
    const InstanceId wid = w->id;
    // The score is cleared after the setup, so the 100 can only come from the throw.
    f.gs().score_ = 0;
    p->direct = -1;
    throw_it();
    f.step(30);
    EXPECT_TRUE(gone(f, wid));
    EXPECT_EQ(f.gs().score_, 100);
}

}  // namespace
}  // namespace tav
