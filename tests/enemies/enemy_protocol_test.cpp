// The enemy bases: the walk, the turns, the landing, the stomp test by stomp code, the attacks by hardness,
// knocks from below, the overlap rule, stand-on enemies and bosses.
#include "enemies/enemy_protocol.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/carry.hpp"
#include "core/effects.hpp"
#include "core/input_layer.hpp"
#include "enemies/stand_ins.hpp"
#include "enemies/vegenemy.hpp"
#include "player/moves.hpp"

namespace tav {
namespace {

using test::floor_top;
using test::GameFixture;
using test::walker_y;

int sounds_named(GameFixture& f, const std::string& name, std::size_t from = 0) {
    const auto& s = f.engine->sounds_started();
    return static_cast<int>(
        std::count_if(s.begin() + static_cast<std::ptrdiff_t>(from), s.end(), [&](const auto& p) { return p.second == name; }));
}

std::string sprite_name(GameFixture& f, int index) {
    const Sprite* s = f.rt().sprite(index);
    return s != nullptr ? s->name : "";
}

bool gone(GameFixture& f, InstanceId id) { return f.rt().find_any(id) == nullptr; }

struct Enemies : ::testing::Test {
    GameFixture f{test::register_enemy_stand_ins};
    int room = -1;
    std::size_t mark = 0;   // the sounds heard before the current case
    void SetUp() override {
        room = f.add_room(test::enemy_room());
        f.engine->start(room);
    }
    // The room afresh for the next case of a table.
    void fresh_room() {
        f.rt().enter_room_now(room);
        f.gs().score_ = 0;
        f.gs().tibbo = 0;
        mark = f.engine->sounds_started().size();
    }

    // The player above an enemy whose top is `top`, falling at 2 px a frame so that after the next frame's
    // move its bottom row is `sink` pixels below that top.
    test::stomp_player* drop_player(double x, double top, double sink) {
        auto* p = f.rt().create<test::stomp_player>(x, 0);
        p->vspeed = 2;
        p->y = top + sink - 31 - 2;
        return p;
    }
};

// ---------------------------------------------------------------- walking

TEST_F(Enemies, WalkStartsTwoFramesAfterCreationTowardThePlayer) {
    struct Case {
        const char* what;
        bool player;
        double player_x;
        double given_speed;
        double want;
    };
    const std::vector<Case> cases = {
        {"no player: left", false, 0, 0, -0.9},
        {"player to the left", true, 60, 0, -0.9},
        {"player to the right", true, 300, 0, 0.9},
        {"a speed its maker gave stays", true, 300, -1.5, -1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_room();
        GameFixture& g = f;
        if (c.player) g.rt().create<test::stomp_player>(c.player_x, 40);
        auto* w = g.rt().create<testwalker>(200, walker_y);
        w->hspeed = c.given_speed;
        g.step();
        EXPECT_EQ(w->hspeed, c.given_speed) << "still before the second frame";
        g.step();
        EXPECT_DOUBLE_EQ(w->hspeed, c.want);
        g.step();
        EXPECT_DOUBLE_EQ(w->direct, c.want < 0 ? -1 : 1) << "it faces the way it walks";
        EXPECT_DOUBLE_EQ(w->image_xscale, 1) << "the facing lives in direct alone";
    }
}

TEST_F(Enemies, WalkerTurnsAtWallsAndKeepsToTheFloor) {
    auto* w = f.rt().create<testwalker>(40, walker_y);
    f.step(2);
    ASSERT_LT(w->hspeed, 0);
    double leftmost = w->x;
    for (int i = 0; i < 60; ++i) {
        f.step();
        leftmost = std::min<double>(leftmost, w->x);
    }
    EXPECT_GT(w->hspeed, 0) << "turned at the left wall";
    EXPECT_GE(f.rt().bbox(*w).left, 14) << "at most a step into the wall's face";
    EXPECT_DOUBLE_EQ(w->y, walker_y);
    EXPECT_DOUBLE_EQ(w->direct, 1);
}

TEST_F(Enemies, WalkersTurnAtEachOther) {
    auto* a = f.rt().create<testwalker>(150, walker_y);
    auto* b = f.rt().create<testwalker>(190, walker_y);
    a->hspeed = 0.9;
    b->hspeed = -0.9;
    f.step(40);
    EXPECT_LT(a->hspeed, 0);
    EXPECT_GT(b->hspeed, 0);
    EXPECT_LT(f.rt().bbox(*a).right, f.rt().bbox(*b).left) << "they turned before walking into each other";
    EXPECT_EQ(f.rt().count<testwalker>(), 2);
}

TEST(EnemyLedges, CarefulWalkerTurnsAtTheLedgeAndAPlainOneWalksOff) {
    // A platform four cells wide (x 96..159, top 128) above the floor.
    std::string rows;
    for (int r = 0; r < 12; ++r) rows += r == 8 ? "#.....====.............#\n" : "#......................#\n";
    for (const double careful : {1.0, 0.0}) {
        SCOPED_TRACE(careful);
        GameFixture f{test::register_enemy_stand_ins};
        f.start(test::enemy_room("", rows));
        auto* w = f.rt().create<testwalker>(128, 112);
        w->careful = careful;
        w->hspeed = 0.9;
        f.step(120);
        if (careful == 1) {
            EXPECT_DOUBLE_EQ(w->y, 112) << "still on the platform";
            EXPECT_GE(f.rt().bbox(*w).left, 96 - 8);
            EXPECT_LE(f.rt().bbox(*w).right, 159 + 8);
        } else {
            EXPECT_EQ(f.rt().bbox(*w).bottom, floor_top - 1) << "walked off and landed on the floor";
        }
    }
}

TEST_F(Enemies, FallingWalkerLandsSixteenPixelsAboveTheGround) {
    auto* w = f.rt().create<testwalker>(100, 37);
    double lowest = 0;
    for (int i = 0; i < 90; ++i) {
        f.step();
        lowest = std::max<double>(lowest, w->y);
    }
    EXPECT_DOUBLE_EQ(w->y, walker_y);
    EXPECT_DOUBLE_EQ(lowest, walker_y) << "never sinks into the ground";
    EXPECT_EQ(w->gravity, 0);
    EXPECT_EQ(w->vspeed, 0);
}

TEST(LandingRule, PlacesByHeightOnlyWhenFallingFromHighEnough) {
    struct Case {
        double h, y, vspeed;
        bool lands;
    };
    // The ground's top is at 100.
    const std::vector<Case> cases = {
        {16, 88.9, 2, true}, {16, 89, 2, false}, {16, 88, 0, false}, {16, 88, -1, false},
        {32, 72.9, 3, true}, {32, 73, 3, false}, {48, 56.5, 1, true}, {48, 57.5, 1, false},
    };
    GameFixture f{test::register_enemy_stand_ins};
    f.start(test::enemy_room());
    auto* ground = f.rt().create<solidtop>(0, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + " at " + std::to_string(c.y));
        auto* m = f.rt().create<physicsparent>(50, c.y);
        m->vspeed = c.vspeed;
        m->gravity = 0.25;
        landing_rule(*m, *ground, c.h);
        if (c.lands) {
            EXPECT_DOUBLE_EQ(m->y, 100 - c.h);
            EXPECT_EQ(m->vspeed, 0);
            EXPECT_EQ(m->gravity, 0);
        } else {
            EXPECT_DOUBLE_EQ(m->y, c.y);
            EXPECT_DOUBLE_EQ(m->vspeed, c.vspeed);
        }
        f.rt().destroy(*m);
    }
}

// ---------------------------------------------------------------- the stomp test

TEST_F(Enemies, PlainLandingStompsTheWalkerFlatForThirtyFrames) {
    auto* w = f.rt().create<testwalker>(200, walker_y);
    const InstanceId wid = w->id;
    auto* p = drop_player(200, walker_y, 1);
    f.step();
    EXPECT_TRUE(gone(f, wid));
    EXPECT_DOUBLE_EQ(p->vspeed, -4);
    EXPECT_EQ(p->bounces, 1);
    EXPECT_EQ(p->hurts, 0);
    EXPECT_DOUBLE_EQ(f.gs().score_, 100);
    EXPECT_EQ(sounds_named(f, "snd_kick"), 1);
    EXPECT_DOUBLE_EQ(p->hitpoint, 1);
    auto* body = f.rt().first<stomped>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(sprite_name(f, body->sprite_index), "spr_testwalker_flat");
    EXPECT_DOUBLE_EQ(body->x, 200);
    EXPECT_DOUBLE_EQ(body->y, walker_y);
    f.step(29);
    EXPECT_EQ(f.rt().count<stomped>(), 1) << "still there 29 frames on";
    EXPECT_DOUBLE_EQ(body->y, walker_y) << "resting on the floor";
    f.step();
    EXPECT_EQ(f.rt().count<stomped>(), 0) << "gone on the 30th";
}

TEST_F(Enemies, EightChainedStompsScoreUpToALife) {
    auto* p = f.rt().create<test::stomp_player>(0, 0);
    const double lives = f.gs().lives_;
    const std::vector<double> steps = {100, 200, 400, 800, 1000, 2000, 4000, 0};
    for (std::size_t n = 0; n < steps.size(); ++n) {
        SCOPED_TRACE("stomp " + std::to_string(n + 1));
        auto* w = f.rt().create<testwalker>(60 + 40 * static_cast<double>(n), walker_y);
        p->x = w->x;
        p->y = walker_y + 1 - 31 - 2;
        p->vspeed = 2;
        const double before = f.gs().score_;
        f.step();
        EXPECT_DOUBLE_EQ(f.gs().score_ - before, steps[n]);
    }
    EXPECT_DOUBLE_EQ(f.gs().lives_, lives + 1);
    EXPECT_DOUBLE_EQ(p->hitpoint, 8);
}

enum class Landing { plain, spin, shoe_spin, swimming, side };

struct StompCase {
    int stomp;
    Landing landing;
    bool bounced;
    bool stomped;      // the enemy's user event 1
    bool spin_killed;  // removed with a spin puff
    double points;
    const char* sound;  // heard, or nullptr
    bool thump;
    bool hurt;
};

std::string landing_name(Landing l) {
    switch (l) {
        case Landing::plain: return "plain";
        case Landing::spin: return "spin";
        case Landing::shoe_spin: return "spin in the shoe";
        case Landing::swimming: return "swimming";
        case Landing::side: return "from the side";
    }
    return "";
}

TEST_F(Enemies, EveryStompCodeAgainstEveryKindOfLanding) {
    using L = Landing;
    // stomp, landing: bounced, stomped, spin kill, points, sound, thump, hurt
    const std::vector<StompCase> cases = {
        {-1, L::plain, false, false, false, 0, nullptr, false, false},
        {-1, L::spin, false, false, false, 0, nullptr, false, false},
        {-1, L::swimming, false, false, false, 0, nullptr, false, false},
        {-1, L::side, false, false, false, 0, nullptr, false, false},
        {0, L::plain, true, true, false, 100, "snd_kick", false, false},
        {0, L::spin, false, false, true, 0, "snd_spinstomp", false, false},
        {0, L::shoe_spin, false, false, true, 0, "snd_spinstomp", false, false},
        {0, L::swimming, false, false, false, 0, nullptr, false, false},
        {0, L::side, false, false, false, 0, nullptr, false, true},
        {1, L::plain, false, false, false, 0, nullptr, false, false},
        {1, L::spin, true, false, false, 0, "snd_stomp", true, false},
        {1, L::shoe_spin, false, false, true, 0, "snd_spinstomp", false, false},
        {1, L::swimming, false, false, false, 0, nullptr, false, false},
        {1, L::side, false, false, false, 0, nullptr, false, true},
        {2, L::plain, false, false, false, 0, nullptr, false, false},
        {2, L::spin, true, false, false, 0, "snd_stomp", true, false},
        {2, L::shoe_spin, true, false, false, 0, "snd_stomp", true, false},
        {2, L::swimming, false, false, false, 0, nullptr, false, false},
        {2, L::side, false, false, false, 0, nullptr, false, true},
        {3, L::plain, true, true, false, 100, nullptr, false, false},
        {3, L::spin, true, true, false, 100, nullptr, false, false},
        {3, L::shoe_spin, true, true, false, 100, nullptr, false, false},
        {3, L::swimming, false, false, false, 0, nullptr, false, false},
        {3, L::side, false, false, false, 0, nullptr, false, true},
        {4, L::plain, false, false, false, 0, nullptr, false, false},
        {4, L::spin, false, false, true, 0, "snd_spinstomp", false, false},
        {4, L::shoe_spin, false, false, true, 0, "snd_spinstomp", false, false},
        {4, L::swimming, false, false, false, 0, nullptr, false, false},
        {4, L::side, false, false, false, 0, nullptr, false, true},
        {5, L::plain, true, true, false, 0, nullptr, false, false},
        {5, L::spin, true, true, false, 0, nullptr, true, false},
        {5, L::shoe_spin, true, true, false, 0, nullptr, true, false},
        {5, L::swimming, false, false, false, 0, nullptr, false, false},
        {5, L::side, false, false, false, 0, nullptr, false, true},
    };
    const std::vector<const char*> sounds = {"snd_kick", "snd_stomp", "snd_spinstomp"};
    for (const StompCase& c : cases) {
        SCOPED_TRACE("stomp " + std::to_string(c.stomp) + ", " + landing_name(c.landing));
        fresh_room();
        GameFixture& g = f;
        auto* e = g.rt().create<test::probe_enemy>(200, walker_y);
        e->stomp = c.stomp;
        const InstanceId eid = e->id;
        auto* p = g.rt().create<test::stomp_player>(200, 0);
        p->vspeed = 2;
        // From above: the bottom a pixel into the enemy's top; from the side: level with it.
        p->y = c.landing == L::side ? walker_y - 16 - 2 : walker_y + 1 - 31 - 2;
        p->stompstyle = c.landing == L::spin || c.landing == L::shoe_spin ? 1 : 0;
        p->isswim = c.landing == L::swimming ? 1 : 0;
        g.gs().tibbo = c.landing == L::shoe_spin ? 2 : 0;
        g.step();
        EXPECT_EQ(p->bounces, c.bounced ? 1 : 0);
        EXPECT_EQ(p->hurts, c.hurt ? 1 : 0);
        EXPECT_EQ(gone(g, eid), c.spin_killed);
        if (c.spin_killed) {
            EXPECT_EQ(g.rt().count<spinsmoke>(), 1);
            EXPECT_DOUBLE_EQ(p->vspeed, 0) << "the spin kill stops the fall";
        } else {
            EXPECT_EQ(e->stomps, c.stomped ? 1 : 0);
            EXPECT_EQ(e->killed, 0);
        }
        if (c.bounced) {
            EXPECT_DOUBLE_EQ(p->vspeed, -4);
        }
        EXPECT_DOUBLE_EQ(g.gs().score_, c.points);
        for (const char* s : sounds) {
            EXPECT_EQ(sounds_named(g, s, mark), c.sound != nullptr && std::string(c.sound) == s ? 1 : 0) << s;
        }
        EXPECT_EQ(g.rt().count<spinthump>(), c.thump ? 1 : 0);
        if (c.thump) {
            const Instance* t = g.rt().first<spinthump>();
            EXPECT_DOUBLE_EQ(t->x, p->x);
            EXPECT_DOUBLE_EQ(t->y, p->y + 32) << "at the player's feet";
        }
    }
}

TEST_F(Enemies, SpikyEnemyHurtsOnlyOnceThePlayerSinksBelowTheBand) {
    auto* e = f.rt().create<test::probe_enemy>(200, walker_y);
    e->stomp = 1;
    auto* p = drop_player(200, walker_y, 2);   // bottoms 2, 4, 6 px below the top
    f.step();
    EXPECT_EQ(p->hurts, 0);
    f.step();
    EXPECT_EQ(p->hurts, 0) << "4 px in: still in the band";
    f.step();
    EXPECT_EQ(p->hurts, 1) << "6 px in: below it";
    EXPECT_EQ(p->bounces, 0);
}

TEST_F(Enemies, TheBandMovesWithTheEnemysOwnSpeed) {
    struct Case {
        double enemy_vspeed;
        double sink;   // how far the player's bottom is into the enemy's top after the frame's move
        bool stomped;
    };
    // The top less the enemy's own speed: an enemy rising into the player counts him above for longer, one
    // dropping away for less.
    const std::vector<Case> cases = {{0, 4, true}, {0, 5, false}, {-3, 7, true}, {-3, 8, false}, {2, 2, true}, {2, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.enemy_vspeed) + " / " + std::to_string(c.sink));
        fresh_room();
        GameFixture& g = f;
        auto* e = g.rt().create<test::drifting_enemy>(200, 100);
        e->vspeed = c.enemy_vspeed;
        auto* p = g.rt().create<test::stomp_player>(200, 100 + c.enemy_vspeed + c.sink - 31);
        g.step();
        EXPECT_EQ(e->stomps, c.stomped ? 1 : 0);
        EXPECT_EQ(p->hurts, c.stomped ? 0 : 1);
    }
}

TEST_F(Enemies, StarPowerLeavesTheTouchToTheStar) {
    auto* e = f.rt().create<test::probe_enemy>(200, walker_y);
    auto* p = f.rt().create<test::stomp_player>(200, walker_y - 16);
    p->invincible = -1;
    f.step();
    EXPECT_EQ(p->hurts, 0);
    p->y = walker_y + 1 - 31 - 2;
    p->vspeed = 2;
    f.step();
    EXPECT_EQ(e->stomps, 0);
    EXPECT_EQ(p->bounces, 0);
}

TEST_F(Enemies, DefaultStompLeavesABodyThatDropsFromWhereTheEnemyWas) {
    auto* e = f.rt().create<enemyparent>(200.4, walker_y);
    e->sprite_index = f.rt().sprite_index("spr_testwalker");
    e->direct = 1;
    drop_player(200, walker_y, 1);
    f.step();
    auto* body = f.rt().first<enemy_stomped>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(f.rt().count<enemyparent>(), 0);
    EXPECT_EQ(sprite_name(f, body->sprite_index), "spr_testwalker");
    EXPECT_DOUBLE_EQ(body->x, 200);
    EXPECT_DOUBLE_EQ(body->y, walker_y + 16) << "a sprite height lower: it is drawn upside down";
    EXPECT_DOUBLE_EQ(body->image_xscale, 1);
    EXPECT_DOUBLE_EQ(body->image_yscale, -1);
    EXPECT_DOUBLE_EQ(body->vspeed, 0);
    EXPECT_DOUBLE_EQ(body->gravity, 0.2);
}

// ---------------------------------------------------------------- attacks by hardness

enum class Attack { explosion, stomp_wave, thrown_thing, bumped_block };

std::string attack_name(Attack a) {
    switch (a) {
        case Attack::explosion: return "explosion";
        case Attack::stomp_wave: return "stomp wave";
        case Attack::thrown_thing: return "thrown thing";
        case Attack::bumped_block: return "block bumped under it";
    }
    return "";
}

TEST_F(Enemies, EveryHardnessBandAgainstEveryAttack) {
    // Every attack of the game so far is of the strong kind: it defeats anything below 99. The bumped block
    // knocks (user event 5, then the body of a killed enemy), the others kill (user event 0).
    const std::vector<int> bands = {0, 1, 2, 50, 98, 99, 100};
    const std::vector<Attack> attacks = {Attack::explosion, Attack::stomp_wave, Attack::thrown_thing, Attack::bumped_block};
    for (const Attack a : attacks) {
        for (const int hardness : bands) {
            SCOPED_TRACE(attack_name(a) + ", hardness " + std::to_string(hardness));
            fresh_room();
            GameFixture& g = f;
            const bool defeated = hardness < 99;
            auto* e = g.rt().create<test::knockable_enemy>(200, walker_y);
            e->sprite_index = g.rt().sprite_index("spr_testwalker");
            e->hardness = hardness;
            const InstanceId eid = e->id;
            switch (a) {
                case Attack::explosion: g.rt().create<explosion>(192, walker_y - 8); break;
                case Attack::stomp_wave: g.rt().create<tav::stomp>(200, walker_y); break;
                case Attack::thrown_thing: {
                    auto* t = g.rt().create<carryparent>(192, walker_y - 12);
                    t->sprite_index = g.rt().sprite_index("spr_mushroom");
                    t->held = 1;
                    t->vspeed = 2;
                    break;
                }
                case Attack::bumped_block: {
                    auto* b = g.rt().create<test::rising_block>(192, walker_y + 10);
                    b->vspeed = -2;
                    break;
                }
            }
            const std::size_t sounds_before = g.engine->sounds_started().size();
            g.step();
            EXPECT_EQ(gone(g, eid), defeated);
            EXPECT_EQ(g.rt().count<enemy_dead>(), defeated ? 1 : 0);
            EXPECT_DOUBLE_EQ(g.gs().score_, defeated ? 100 : 0);
            EXPECT_EQ(sounds_named(g, "snd_kick", sounds_before), defeated ? 1 : 0);
            if (a == Attack::thrown_thing && defeated) {
                EXPECT_DOUBLE_EQ(g.rt().first<carryparent>()->vspeed, -3) << "it bounces off";
                EXPECT_DOUBLE_EQ(g.rt().first<carryparent>()->hitpoint, 1) << "its own chain";
            }
        }
    }
}

TEST_F(Enemies, BlastStrikesEachEnemyOnceAndChains) {
    std::vector<InstanceId> ids;
    for (const double x : {180.0, 200.0, 220.0}) {
        auto* e = f.rt().create<test::probe_enemy>(x, walker_y);
        ids.push_back(e->id);
    }
    f.rt().create<explosion>(192, walker_y - 8);
    f.step(10);
    int kills = 0;
    for (InstanceId id : ids) kills += f.rt().find<test::probe_enemy>(id)->killed;
    EXPECT_EQ(kills, 3) << "the probes stay, and are still struck only once each";
    EXPECT_DOUBLE_EQ(f.gs().score_, 100 + 200 + 400);
}

TEST_F(Enemies, BlockMovingUpKnocksFromBelowOnlyWhileRising) {
    struct Case {
        double block_vspeed;
        int hardness;
        bool knocked;
    };
    const std::vector<Case> cases = {{-2, 0, true}, {-2, 98, true}, {-2, 99, false}, {0, 0, false}, {2, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.block_vspeed) + " / " + std::to_string(c.hardness));
        fresh_room();
        GameFixture& g = f;
        // Away from the knockable enemy below, which the rule that clears stacked enemies would take.
        auto* e = g.rt().create<test::probe_enemy>(80, walker_y);
        e->hardness = c.hardness;
        auto* b = g.rt().create<test::rising_block>(192, walker_y + 10);
        b->vspeed = c.block_vspeed;
        b->gravity = 0;
        // Wire a probe's knock the way the block family wires every enemy's.
        e->knocked_by_block();
        EXPECT_EQ(e->knocks, c.hardness < 99 ? 1 : 0) << "called by hand";
        e->knocks = 0;
        g.gs().score_ = 0;
        auto* k = g.rt().create<test::knockable_enemy>(200, walker_y);
        k->hardness = c.hardness;
        const InstanceId kid = k->id;
        g.step();
        EXPECT_EQ(gone(g, kid), c.knocked);
        EXPECT_DOUBLE_EQ(g.gs().score_, c.knocked ? 100 : 0);
    }
}

TEST_F(Enemies, KnockedFromBelowIsKilledByDefault) {
    auto* e = f.rt().create<enemyparent>(120.5, 80);
    e->sprite_index = f.rt().sprite_index("spr_testwalker");
    e->image_index = 1;
    e->direct = -1;
    e->user(5);
    auto* body = f.rt().first<enemy_dead>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(f.rt().count<enemyparent>(), 0);
    EXPECT_DOUBLE_EQ(body->x, 120) << "rounded, halves to even";
    EXPECT_DOUBLE_EQ(body->y, 96);
    EXPECT_DOUBLE_EQ(body->image_index, 1);
    EXPECT_DOUBLE_EQ(body->image_xscale, -1);
    EXPECT_DOUBLE_EQ(body->vspeed, -6);
}

TEST_F(Enemies, UndefinedUserEventsDoNothing) {
    auto* e = f.rt().create<testwalker>(200, walker_y);
    for (const int n : {7, 8, 9, 15}) e->user(n);
    EXPECT_TRUE(e->alive());
}

// ---------------------------------------------------------------- the overlap rule

TEST_F(Enemies, OfTwoOfOneKindOnOneSpotTheNewerGoes) {
    auto* older = f.rt().create<testwalker>(200, walker_y);
    auto* newer = f.rt().create<testwalker>(203, walker_y);
    const InstanceId old_id = older->id, new_id = newer->id;
    f.step();
    EXPECT_FALSE(gone(f, old_id));
    EXPECT_TRUE(gone(f, new_id));
    EXPECT_EQ(f.rt().count<enemy_dead>() + f.rt().count<enemy_stomped>(), 0) << "no body, no score";
    EXPECT_DOUBLE_EQ(f.gs().score_, 0);
}

TEST_F(Enemies, OverlapRuleTakesTheNewerOfAnyKindsButSparesDepthsShellsAndWhatAnEnemyMade) {
    struct Case {
        const char* what;
        const char* second;
        double depth;
        bool made_by_first;   // the second is the first one's part, egg or shot
        bool second_stays;
    };
    const std::vector<Case> cases = {
        {"a different kind stacked on it", "test_probe_enemy", 0, false, false},
        {"what it made itself", "test_probe_enemy", 0, true, true},
        {"the same kind at another depth", "testwalker", 1, false, true},
        {"a shell", "shell", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_room();
        GameFixture& g = f;
        const std::string first = std::string(c.second) == "shell" ? "shell" : "testwalker";
        Instance* a = g.rt().create(*g.registry.find(first), 200, walker_y);
        auto* b = static_cast<enemyparent*>(g.rt().create(*g.registry.find(c.second), 200, walker_y));
        a->sprite_index = b->sprite_index = g.rt().sprite_index("spr_testwalker");
        b->depth = c.depth;
        if (c.made_by_first) b->creator = a->id;
        const InstanceId aid = a->id, bid = b->id;
        g.step();
        EXPECT_FALSE(gone(g, aid)) << "the older one always stays";
        EXPECT_EQ(!gone(g, bid), c.second_stays);
    }
}

// ---------------------------------------------------------------- stand-on enemies

TEST_F(Enemies, StandOnEnemyOwnsTheGroundOnItsTop) {
    auto* e = f.rt().create<yandrelenemyparent>(200, walker_y);
    e->sprite_index = f.rt().sprite_index("spr_testwalker");
    auto* top = f.rt().find<solidtop>(e->mytop);
    ASSERT_NE(top, nullptr);
    EXPECT_DOUBLE_EQ(top->x, 192);
    EXPECT_DOUBLE_EQ(top->y, walker_y);
    EXPECT_EQ(top->owner, e->id);
    e->x = 230.6;
    e->y = 170.4;
    f.step();
    EXPECT_DOUBLE_EQ(top->x, f.rt().bbox(*e).left);
    EXPECT_DOUBLE_EQ(top->y, std::nearbyint(static_cast<double>(e->y)));
    const InstanceId top_id = top->id;
    f.rt().destroy(*e);
    EXPECT_TRUE(gone(f, top_id));
}

TEST_F(Enemies, StandOnEnemyCarriesAStandingPlayerUnlessAWallIsInTheWay) {
    for (const bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall ahead" : "open");
        fresh_room();
        GameFixture& g = f;
        auto* e = g.rt().create<yandrelenemyparent>(200, walker_y);
        e->sprite_index = g.rt().sprite_index("spr_testwalker");
        e->hspeed = 1;
        auto* p = g.rt().create<test::stomp_player>(200, walker_y - 31.5);
        if (wall) g.rt().create<solid>(g.rt().bbox(*p).right + 1, g.rt().bbox(*p).top);
        g.step();
        // The enemy moved 1; the player rides 1 and stands with his feet on its top.
        EXPECT_DOUBLE_EQ(p->y, walker_y - 32);
        EXPECT_DOUBLE_EQ(p->x, wall ? 200 : 201);
    }
}

TEST_F(Enemies, StandOnEnemyLetsAJumpingPlayerGo) {
    auto* e = f.rt().create<yandrelenemyparent>(200, walker_y);
    e->sprite_index = f.rt().sprite_index("spr_testwalker");
    e->hspeed = 1;
    auto* p = f.rt().create<test::stomp_player>(200, walker_y - 31.5);
    p->state = 2;
    f.step();
    EXPECT_DOUBLE_EQ(p->x, 200);
    EXPECT_DOUBLE_EQ(p->y, walker_y - 31.5);
}

TEST_F(Enemies, StandOnEnemyStartsAPullWhenThePlayerOnItMayPull) {
    struct Case {
        const char* what;
        bool press;        // "special" pressed on the frame
        double state;      // the player's
        double isduck;
        double holding;
        bool pull;
    };
    const std::vector<Case> cases = {
        {"standing on it, special pressed", true, 0, 0, 0, true},
        {"walking on it, special pressed", true, 1, 0, 0, true},
        {"special not pressed", false, 0, 0, 0, false},
        {"ducking", true, 0, 1, 0, false},
        {"hands full", true, 0, 0, 1, false},
        {"in the air over it", true, 2, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_room();
        GameFixture& g = f;
        auto* e = g.rt().create<yandrelenemyparent>(200, walker_y);
        e->sprite_index = g.rt().sprite_index("spr_testwalker");
        auto* p = g.rt().create<test::stomp_player>(200, walker_y - 32);
        p->state = c.state;
        p->isduck = c.isduck;
        p->holding = c.holding;
        if (c.press) g.hold(action_key("special"));
        g.step();
        g.let_go_all();
        const int pullers = g.rt().count<puller>();
        puller* made = g.rt().first<puller>();
        const double made_x = made != nullptr ? made->x : 0.0, made_y = made != nullptr ? made->y : 0.0;
        const InstanceId pulling = made != nullptr ? made->pulled : noone;
        const double pull_left = made != nullptr ? made->alarm[0] : 0.0;
        g.step();   // a frame with "special" up, so that the next case's press is a press
        ASSERT_EQ(pullers, c.pull ? 1 : 0);
        if (!c.pull) continue;
        EXPECT_DOUBLE_EQ(made_x, 200);
        EXPECT_DOUBLE_EQ(made_y, walker_y - 32) << "at the player, set on the enemy's top";
        EXPECT_EQ(pulling, e->id) << "it pulls this enemy";
        EXPECT_DOUBLE_EQ(pull_left, 20) << "and was started at once, a light pull";
    }
}

TEST_F(Enemies, PulledUpStandOnEnemyBecomesTheCarriedThing) {
    auto* e = f.rt().create<yandrelenemyparent>(200, walker_y);
    e->sprite_index = f.rt().sprite_index("spr_testwalker");
    e->direct = 1;
    auto* p = f.rt().create<test::stomp_player>(200, walker_y - 32);
    const InstanceId eid = e->id, top = e->mytop;
    e->user(7);
    EXPECT_TRUE(gone(f, eid));
    EXPECT_TRUE(gone(f, top));
    auto* veg = f.rt().first<vegenemy>();
    ASSERT_NE(veg, nullptr);
    EXPECT_DOUBLE_EQ(veg->x, p->x);
    EXPECT_DOUBLE_EQ(veg->y, p->y + 11);
    EXPECT_EQ(sprite_name(f, veg->sprite_index), "spr_testwalker");
    EXPECT_DOUBLE_EQ(veg->image_xscale, 1);
    EXPECT_DOUBLE_EQ(p->holding, 1);
}

// ---------------------------------------------------------------- bosses

TEST_F(Enemies, BossWithThreeHitPointsHurtsTwiceThenDiesAndWins) {
    Instance* prize = f.rt().create(*f.registry.find("endboss"), 100, 100);
    Instance* manager = f.rt().create(*f.registry.find("levelmanager"), 0, 0);
    manager->alarm[2] = 60;
    std::vector<int> log;
    auto* boss = f.rt().create<test::logging_boss>(200, walker_y);
    EXPECT_EQ(boss->hitpoints, 0) << "each boss sets its own";
    boss->hitpoints = 3;
    boss->log = &log;
    const InstanceId bid = boss->id;
    boss->user(0);
    boss->user(0);
    EXPECT_EQ(log, (std::vector<int>{7, 7}));
    EXPECT_EQ(boss->hitpoints, 1);
    boss->user(0);
    EXPECT_EQ(log, (std::vector<int>{7, 7, 8, 6}));
    f.step();
    EXPECT_TRUE(gone(f, bid));
    EXPECT_EQ(sounds_named(f, "snd_hurt"), 3);
    EXPECT_EQ(f.rt().count<enemy_dead>(), 0) << "the death show is the boss's own";
    EXPECT_LE(manager->alarm[2], 0) << "the clock stopped";
    if (auto* m = dynamic_cast<test::stand_in_levelmanager*>(manager)) {
        EXPECT_EQ(m->music_off, 1);
    }
    EXPECT_DOUBLE_EQ(prize->alarm[0], 59) << "the prize shows 60 frames after the win";
    if (auto* s = dynamic_cast<test::stand_in_endboss*>(prize)) {
        f.step(58);
        EXPECT_EQ(s->shown, 0);
        f.step();
        EXPECT_EQ(s->shown, 1);
    }
}

TEST_F(Enemies, StompOnABossHitsItUnlessItIsInItsHurtReaction) {
    for (const double ready : {0.0, 1.0}) {
        SCOPED_TRACE(ready);
        fresh_room();
        GameFixture& g = f;
        std::vector<int> log;
        auto* boss = g.rt().create<test::logging_boss>(200, walker_y);
        boss->hitpoints = 3;
        boss->ready = ready;
        boss->log = &log;
        boss->hardness = 99;
        boss->stomp = 5;   // a boss settles its stomps itself; the stomp test gives no score of its own
        auto* p = g.rt().create<test::stomp_player>(200, 0);
        p->y = walker_y + 1 - 31 - 2;
        p->vspeed = 2;
        g.step();
        EXPECT_EQ(p->bounces, 1);
        EXPECT_EQ(sounds_named(g, "snd_stomp", mark), ready == 1 ? 1 : 0);
        EXPECT_EQ(boss->hitpoints, ready == 1 ? 3 : 2);
        EXPECT_DOUBLE_EQ(g.gs().score_, ready == 1 ? 0 : 100);
        EXPECT_EQ(sounds_named(g, "snd_kick", mark), ready == 1 ? 0 : 1);
        EXPECT_EQ(log, ready == 1 ? std::vector<int>{} : std::vector<int>{7});
    }
}

}  // namespace
}  // namespace tav
