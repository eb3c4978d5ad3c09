// The pull: standing on a thing in the ground and pressing "special" hides the player for 20 frames (90
// for a heavy thing), then puts what comes out in his hands; a pull whose thing leaves from under him is
// called off. The pulled vegetables and stand-on enemies are carried and thrown.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tav
