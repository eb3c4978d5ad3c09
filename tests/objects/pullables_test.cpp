// The pull: standing on a thing in the ground and pressing "special" hides the player for 20 frames (90
// for a heavy thing), then puts what comes out in his hands; a pull whose thing leaves from under him is
// called off. The pulled vegetables and stand-on enemies are carried and thrown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/carry.hpp"
#include "core/effects.hpp"
#include "enemies/enemy_protocol.hpp"
#include "enemies/vegenemy.hpp"
#include "objects/pullables.hpp"
#include "objects/pulled_things.hpp"
#include "player/moves.hpp"
#include "player/pimo_play.hpp"

namespace tav {
namespace {

using test::Play;

// The floor's top is at y 176; the player stands at x 100 with the thing under his feet.
constexpr double floor_top = 176;
const std::string floor_room = test::floor_map(30, 12);

struct Pull : Play {
    explicit Pull(const std::string& thing, double form = 1)
        : Play(floor_room, 100, floor_top - 32, form, "  " + thing + " 92 160\n") {
        step(2);   // settled on the floor
    }
    int count(const char* type) { return f.rt().count(*f.registry.find(type)); }
    Instance* first(const char* type) { return f.rt().first(*f.registry.find(type)); }
    std::size_t sounds() { return f.engine->sounds_started().size(); }
    bool started_since(std::size_t from, const std::string& sound) {
        const auto& s = f.engine->sounds_started();
        for (std::size_t i = from; i < s.size(); ++i) {
            if (s[i].second == sound) return true;
        }
        return false;
    }
};

TEST(Pulling, APullHidesThePlayerForItsLengthThenPutsTheThingInHisHands) {
    struct Case {
        const char* thing;
        int frames;
        const char* sound;
        const char* gives;
        bool heavy;
    };
    for (const Case& c : {Case{"veggie_small", 20, "snd_ya", "vegetable_small", false},
                          Case{"veggie_large", 90, "snd_eeegh", "vegetable_large", true}}) {
        SCOPED_TRACE(c.thing);
        Pull t(c.thing);
        const std::size_t before = t.sounds();
        t.tap("special");
        ASSERT_EQ(t.count("puller"), 1);
        EXPECT_TRUE(t.started_since(before, c.sound));
        EXPECT_FALSE(t.p->visible) << "the pull shows him in its place";
        EXPECT_DOUBLE_EQ(t.p->disablecontrols, 1);
        t.step(c.frames - 1);
        EXPECT_EQ(t.count("puller"), 1) << "still pulling on frame " << c.frames - 1;
        EXPECT_FALSE(t.p->visible);
        EXPECT_EQ(t.count(c.thing), 1);
        const std::size_t pulled = t.sounds();
        t.step();
        EXPECT_EQ(t.count("puller"), 0) << "done on frame " << c.frames;
        EXPECT_EQ(t.count(c.thing), 0);
        EXPECT_EQ(t.count(c.gives), 1);
        EXPECT_DOUBLE_EQ(t.p->holding, 1);
        EXPECT_TRUE(t.p->visible);
        EXPECT_DOUBLE_EQ(t.p->disablecontrols, 0);
        EXPECT_TRUE(t.started_since(pulled, "snd_pickup"));
        EXPECT_EQ(t.started_since(pulled, "snd_yah"), c.heavy);
        EXPECT_EQ(t.started_since(pulled, "snd_break"), c.heavy) << "a heavy thing breaks the ground open";
        EXPECT_EQ(t.count("shard"), c.heavy ? 4 : 0);
    }
}

TEST(Pulling, TheCarriedVegetableRidesOverheadAndIsThrownWithSpecial) {
    Pull t("veggie_small");
    t.tap("special");
    t.step(20);
    Instance* veg = t.first("vegetable_small");
    ASSERT_NE(veg, nullptr);
    // Centred on him, its bottom 11 below his y: over his head.
    const Box b = t.f.rt().bbox(*veg);
    EXPECT_DOUBLE_EQ((b.left + b.right + 1) / 2.0, t.p->x);
    EXPECT_LT(b.bottom, t.p->y + 12);
    t.tap("special");
    auto* thrown = static_cast<carryparent*>(veg);
    EXPECT_DOUBLE_EQ(thrown->held, 1);
    EXPECT_DOUBLE_EQ(thrown->hspeed, 2) << "his speed 0 plus twice his facing";
    EXPECT_DOUBLE_EQ(thrown->gravity, 0.25);
}

TEST(Pulling, APullIsCalledOffWhenTheThingNoLongerLiesUnderThePlayer) {
    for (const bool vanish : {false, true}) {
        SCOPED_TRACE(vanish ? "the thing vanishes" : "the thing moves away");
        Pull t("veggie_small");
        t.tap("special");
        t.step(5);
        Instance* veg = t.first("veggie_small");
        ASSERT_NE(veg, nullptr);
        if (vanish) {
            veg->destroy();
        } else {
            veg->x = veg->x + 32;
        }
        t.step();
        EXPECT_EQ(t.count("puller"), 0);
        EXPECT_TRUE(t.p->visible);
        EXPECT_DOUBLE_EQ(t.p->disablecontrols, 0) << "he has his controls back";
        t.step(30);
        EXPECT_EQ(t.count("vegetable_small"), 0) << "nothing came out";
        EXPECT_DOUBLE_EQ(t.p->holding, 0);
    }
}

TEST(Pulling, NoPullWithoutStandingOnTheThingOrWhileDucking) {
    struct Case {
        const char* what;
        double x;
        bool duck;
    };
    for (const Case& c : {Case{"beside it", 160, false}, Case{"ducking on it", 100, true}}) {
        SCOPED_TRACE(c.what);
        Play t(floor_room, c.x, floor_top - 32, 1, "  veggie_small 92 160\n");
        t.step(2);
        if (c.duck) t.hold("down");
        t.step(2);
        t.tap("special");
        EXPECT_EQ(t.f.rt().count<puller>(), 0);
    }
}

TEST(Pulling, APulledStandOnEnemyIsCarriedThrownAndKillsWhatItLandsOn) {
    Play t(floor_room, 100, 100, 1, "  vrolket 160 160\n");
    auto* e = t.f.rt().create<yandrelenemyparent>(100, floor_top - 16);
    e->sprite_index = t.f.rt().sprite_index("spr_testwalker");
    e->direct = -1;
    t.step(30);   // he falls onto its top and stands there
    ASSERT_LT(t.p->state, 2);
    t.tap("special");
    ASSERT_EQ(t.f.rt().count<puller>(), 1);
    t.step(20);
    auto* veg = t.f.rt().first<vegenemy>();
    ASSERT_NE(veg, nullptr);
    EXPECT_EQ(veg->sprite_index, t.f.rt().sprite_index("spr_testwalker")) << "the enemy's own picture";
    EXPECT_DOUBLE_EQ(veg->image_xscale, -1) << "facing as the enemy did";
    EXPECT_DOUBLE_EQ(veg->image_yscale, -1) << "upside down";
    EXPECT_DOUBLE_EQ(t.p->holding, 1);
    const double score_before = t.f.gs().score_;
    t.tap("special");
    for (int i = 0; i < 60 && t.f.rt().count(*t.f.registry.find("vrolket")) > 0; ++i) t.step();
    EXPECT_EQ(t.f.rt().count(*t.f.registry.find("vrolket")), 0) << "the walker it fell on is knocked out";
    t.step(40);
    EXPECT_DOUBLE_EQ(t.f.gs().score_ - score_before, 100);
}

// ---------------------------------------------------------------- what the other pullables give

// Pulls the thing and runs the pull to its end.
void pull_out(Pull& t, int frames = 20) {
    t.tap("special");
    t.step(frames);
}

TEST(Pulling, AGrassBombKeptInTheHandsExplodesThereTwoHundredFramesAfterThePull) {
    Pull t("veggie_bomb");
    pull_out(t);
    ASSERT_EQ(t.count("grassbomb"), 1);
    EXPECT_DOUBLE_EQ(t.p->holding, 1);
    Instance* bomb = t.first("grassbomb");
    t.step(99);
    EXPECT_DOUBLE_EQ(bomb->image_speed, 0) << "the fuse is not lit yet";
    t.step();
    EXPECT_DOUBLE_EQ(bomb->image_speed, 0.3) << "flashing from frame 100";
    t.step(99);
    EXPECT_EQ(t.count("explosion"), 0);
    t.step();
    EXPECT_EQ(t.count("grassbomb"), 0) << "gone at frame 200";
    EXPECT_EQ(t.count("explosion"), 1);
    EXPECT_DOUBLE_EQ(t.p->holding, 0);
    t.step(2);
    EXPECT_DOUBLE_EQ(t.f.gs().powerup, 0) << "the blast hurts him";
}

TEST(Pulling, AThrownGrassBombExplodesWhereItLands) {
    Pull t("veggie_bomb");
    pull_out(t);
    t.tap("special");
    Instance* bomb = t.first("grassbomb");
    ASSERT_NE(bomb, nullptr);
    for (int i = 0; i < 60 && t.count("grassbomb") > 0; ++i) t.step();
    EXPECT_EQ(t.count("grassbomb"), 0);
    EXPECT_EQ(t.count("explosion"), 1) << "on the floor, long before its fuse ran out";
    EXPECT_DOUBLE_EQ(t.f.gs().powerup, 1);
}

TEST(Pulling, AThrownZuntBurstsAndKnocksOutEveryEnemyInViewWithOneChain) {
    Pull t("zuntblock");
    t.f.rt().create(*t.f.registry.find("vrolket"), 240, floor_top - 16);
    t.f.rt().create(*t.f.registry.find("vrolket"), 300, floor_top - 16);
    t.f.rt().create(*t.f.registry.find("vrolket"), 360, floor_top - 16);
    // He stands on the block: put him on its top.
    t.p->y = 160 - 32;
    t.step(3);
    pull_out(t);
    ASSERT_EQ(t.count("zunt"), 1);
    EXPECT_EQ(t.count("zuntblock"), 0);
    const double score = t.f.gs().score_;
    t.tap("special");
    for (int i = 0; i < 60 && t.count("zuntkiller") == 0; ++i) t.step();
    ASSERT_EQ(t.count("zuntkiller"), 1) << "the burst";
    EXPECT_TRUE(t.started("snd_krunsel"));
    t.step(10);
    EXPECT_EQ(t.count("vrolket"), 0);
    t.step(40);
    EXPECT_DOUBLE_EQ(t.f.gs().score_ - score, 100 + 200 + 400);
    EXPECT_EQ(t.count("zuntkiller"), 0) << "gone at the end of its animation";
}

TEST(Pulling, TheZuntsBurstStrikesAnEnemyThatOutlivesItsHitOnlyOnce) {
    Play t(floor_room, 40, floor_top - 32, 1);
    auto* boss = t.f.rt().create<bossparent>(200, floor_top - 16);
    boss->sprite_index = t.f.rt().sprite_index("spr_testwalker");
    boss->hitpoints = 3;
    t.f.rt().create<zuntkiller>(0, 0);
    t.step(30);
    EXPECT_EQ(t.f.rt().count<zuntkiller>(), 0);
    EXPECT_EQ(boss->hitpoints, 2) << "one strike for the whole burst";
}

TEST(Pulling, TheCoinSproutPopsACoinThatCountsAtOnce) {
    Pull t("veggie_coin");
    pull_out(t);
    EXPECT_DOUBLE_EQ(t.f.gs().coins, 1);
    EXPECT_TRUE(t.started("snd_coin"));
    EXPECT_DOUBLE_EQ(t.p->holding, 0) << "nothing in his hands";
    const double score = t.f.gs().score_;
    t.step(80);
    EXPECT_EQ(t.count("veggiecoin"), 0);
    EXPECT_DOUBLE_EQ(t.f.gs().score_ - score, 100);
}

TEST(Pulling, TheHeavyCoinSproutScattersFiveCoinsThatBlinkAwayUnlessCollected) {
    Pull t("veggie_multicoin");
    pull_out(t, 90);
    ASSERT_EQ(t.count("multiveggiecoin"), 5);
    EXPECT_DOUBLE_EQ(t.f.gs().coins, 0) << "rising, the one over his head is not his yet";
    t.step(70);
    EXPECT_GE(t.f.gs().coins, 1) << "the one that falls back onto him is";
    const int left = t.count("multiveggiecoin");
    EXPECT_EQ(left + static_cast<int>(t.f.gs().coins), 5);
    t.p->x = 400;   // out of their way
    t.step(199 - 70);
    EXPECT_EQ(t.count("multiveggiecoin"), left) << "still there before frame 200";
    t.step();
    EXPECT_EQ(t.count("multiveggiecoin"), 0) << "gone at frame 200";
}

TEST(Pulling, TheItemSproutSendsItsItemOutTheWayThePlayerFaces) {
    Play t(floor_room, 100, floor_top - 32, 1, "  veggie_sprout 92 160 sprout=5\n");
    t.step(2);
    t.p->direct = -1;
    t.tap("special");
    t.step(20);
    Instance* item = t.f.rt().first(*t.f.registry.find("grasspowerup"));
    ASSERT_NE(item, nullptr);
    EXPECT_DOUBLE_EQ(item->hspeed, -1);
    for (int i = 0; i < 60 && t.f.rt().count(*t.f.registry.find("kordapsuit")) == 0; ++i) t.step();
    EXPECT_EQ(t.f.rt().count(*t.f.registry.find("kordapsuit")), 1);
}

TEST(Pulling, ThePulledShellIsThrownAsAKickedShell) {
    Pull t("veggie_shell");
    pull_out(t);
    ASSERT_EQ(t.count("fosk2shellup"), 1);
    EXPECT_DOUBLE_EQ(t.p->holding, 1);
    EXPECT_DOUBLE_EQ(t.first("fosk2shellup")->image_yscale, -1) << "upside down in his hands";
    t.tap("special");
    EXPECT_EQ(t.count("fosk2shellup"), 0);
    Instance* s = t.first("shell");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->sprite_index, t.f.rt().sprite_index("spr_fosk2shell"));
    EXPECT_DOUBLE_EQ(s->hspeed, 3);
}

TEST(Pulling, TheBlocksAndTheSandLoseTheirGroundWhenPulled) {
    struct Case {
        const char* thing;
        const char* ground;
        const char* gives;   // nullptr: the mushroom, which the small player takes at once
    };
    for (const Case& c : {Case{"mblock", "solid", "mblockup"}, Case{"zuntblock", "solid", "zunt"},
                          Case{"pullmush", "solid", nullptr}, Case{"digsand", "solidtop", "smoke"}}) {
        SCOPED_TRACE(c.thing);
        Pull t(c.thing, 0);
        t.p->y = 160 - 32;
        t.step(3);
        ASSERT_LT(t.p->state, 2) << "he stands on it";
        const int grounds = t.count(c.ground);
        pull_out(t);
        EXPECT_EQ(t.count(c.thing), 0);
        EXPECT_EQ(t.count(c.ground), grounds - 1) << "its ground went with it";
        if (c.gives != nullptr) {
            EXPECT_GE(t.count(c.gives), 1);
        } else {
            EXPECT_DOUBLE_EQ(t.f.gs().powerup, 1) << "the mushroom came out over him";
        }
    }
}

TEST(Pulling, AThrownBlockWaitsUntilThePlayerStepsOffThenPlantsItselfOneCellHigher) {
    Pull t("mblock");
    t.p->y = 160 - 32;
    t.step(3);
    pull_out(t);
    ASSERT_EQ(t.count("mblockup"), 1);
    t.tap("special");
    Instance* thrown = t.first("mblockup");
    ASSERT_NE(thrown, nullptr);
    thrown->hspeed = 0;   // straight down, onto the floor where he stands
    t.step(40);
    EXPECT_EQ(t.count("mblock"), 0) << "it waits while it overlaps him";
    EXPECT_EQ(t.count("mblockup"), 1);
    t.p->x = 200;
    t.step(2);
    ASSERT_EQ(t.count("mblockup"), 0);
    ASSERT_EQ(t.count("mblock"), 1);
    Instance* planted = t.first("mblock");
    EXPECT_DOUBLE_EQ(std::fmod(planted->x, 1), 0) << "on a whole pixel";
    EXPECT_DOUBLE_EQ(planted->y, floor_top - 16) << "a block on the floor again";
}

}  // namespace
}  // namespace tav
