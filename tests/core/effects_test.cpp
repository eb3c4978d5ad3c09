// The score popup, chain scoring and the effects: what each adds, shows, sounds and how long it lasts.
#include "core/effects.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/stand_ins.hpp"
#include "enemies/defeat.hpp"
#include "enemies/walkers.hpp"
#include "objects/blocks.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

// The room holds no objects, so what a test counts comes from what it creates. It is also wider
// than its view: x 500 lies inside the room but outside the 384-wide view, which the explosion's
// sound test needs.
const std::string plain_room = "room rm_fx\nsize 640 480\nview 384 216\n";

// Counts over the engine's whole list of started sounds, not over the last frame. A test that
// loops within one fixture must therefore compare with a count taken beforehand.
int sounds_named(GameFixture& f, const std::string& name) {
    const auto& s = f.engine->sounds_started();
    return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const auto& p) { return p.second == name; }));
}

// The start index is the list's size noted before an action, so the result holds what began after
// it. If nothing began, the index equals the size and the result is empty.
std::vector<std::string> sounds_since(GameFixture& f, std::size_t from) {
    std::vector<std::string> out;
    const auto& s = f.engine->sounds_started();
    for (std::size_t i = from; i < s.size(); ++i) out.push_back(s[i].second);
    return out;
}

// An index that resolves to no sprite gives an empty name, so a comparison fails with a readable
// message instead of reading through null.
std::string sprite_name(GameFixture& f, const Instance& i) {
    const Sprite* s = f.rt().sprite(i.sprite_index);
    return s != nullptr ? s->name : "";
}

struct Fx : ::testing::Test {
    GameFixture f{test::register_stand_ins};
    void SetUp() override { f.start(plain_room); }
};

TEST_F(Fx, ChainOfHitsScoresUpTheScaleThenALifeEach) {
    struct Hit {
        double score_added, lives_added;
        const char* picture;
        const char* kick;
    };
    // One row per hit, in order. Points double up to 800, then go 1000, 2000, 4000; from the
    // eighth hit a life replaces the points while the kick stays at the seventh sound.
    const std::vector<Hit> chain = {
        {100, 0, "spr_100pts", "snd_kick"},     {200, 0, "spr_200pts", "snd_kick2"},
        {400, 0, "spr_400pts", "snd_kick3"},    {800, 0, "spr_800pts", "snd_kick4"},
        {1000, 0, "spr_1000pts", "snd_kick5"},  {2000, 0, "spr_2000pts", "snd_kick6"},
        {4000, 0, "spr_4000pts", "snd_kick7"},  {0, 1, "spr_1uppts", "snd_kick7"},
        {0, 1, "spr_1uppts", "snd_kick7"},      {0, 1, "spr_1uppts", "snd_kick7"},
    };
    auto* attacker = f.rt().create<test::chain_attacker>(0, 0);
    auto* enemy = f.rt().create<test::target_enemy>(200, 100);
    for (std::size_t n = 0; n < chain.size(); ++n) {
        SCOPED_TRACE("hit " + std::to_string(n + 1));
        // Score and lives are compared as differences, so each row states only what its own hit
        // adds: the third row expects 400 although the total is by then 700.
        const double score_before = f.gs().score_, lives_before = f.gs().lives_;
        const std::size_t sounds_before = f.engine->sounds_started().size();
        musicalscale(*attacker, *enemy, true);
        EXPECT_EQ(attacker->hitpoint, static_cast<int>(n) + 1);
        EXPECT_DOUBLE_EQ(f.gs().score_ - score_before, chain[n].score_added);
        EXPECT_DOUBLE_EQ(f.gs().lives_ - lives_before, chain[n].lives_added);
        // Popups of earlier hits are still alive, since one lasts 60 frames and the loop steps
        // only one frame a hit. The last in the list is taken as the newest.
        const auto popups = f.rt().all<score>();
        ASSERT_FALSE(popups.empty());
        EXPECT_EQ(sprite_name(f, *popups.back()), chain[n].picture);
        f.step();
        // The slice is read after the step, so a kick that starts in the call or during the frame
        // counts. It is searched rather than compared whole, because other sounds may start in the
        // same frame.
        const std::vector<std::string> heard = sounds_since(f, sounds_before);
        EXPECT_NE(std::find(heard.begin(), heard.end(), chain[n].kick), heard.end());
    }
}

TEST_F(Fx, QuietChainHitStillScoresAndAdvances) {
    auto* attacker = f.rt().create<test::chain_attacker>(0, 0);
    auto* enemy = f.rt().create<test::target_enemy>(200, 100);
    // Two hits already made, so this one is the third on the scale: 400 points and, were it not
    // quiet, snd_kick3.
    attacker->hitpoint = 2;
    musicalscale(*attacker, *enemy, false);
    f.step();
    EXPECT_DOUBLE_EQ(f.gs().score_, 400);
    EXPECT_EQ(attacker->hitpoint, 3);
    EXPECT_EQ(sounds_named(f, "snd_kick3"), 0);
}

TEST_F(Fx, ChainPopupSitsCentredOverTheStruckBoxOnWholePixels) {
    auto* attacker = f.rt().create<test::chain_attacker>(0, 0);
    auto* enemy = f.rt().create<test::target_enemy>(101, 80.6);
    musicalscale(*attacker, *enemy, true);
    Instance* popup = f.rt().first<score>();
    ASSERT_NE(popup, nullptr);
    EXPECT_DOUBLE_EQ(popup->x, 101);   // a 16-wide box from 101: its middle less 8
    // The enemy stands at 80.6, so a popup placed without rounding would miss the whole number
    // expected here.
    EXPECT_DOUBLE_EQ(popup->y, 81);
}

TEST_F(Fx, OneUpAddsALifeBelow99AndOnlyShowsAndSoundsAt99) {
    // Both starts must end at 99: 98 gains one, 99 gains nothing. The two passes share one
    // fixture, which is why the sounds are compared with counts taken at the top of each pass.
    for (const double lives : {98.0, 99.0}) {
        SCOPED_TRACE(lives);
        f.gs().lives_ = lives;
        const int ups = sounds_named(f, "snd_1up"), lucky = sounds_named(f, "snd_lucky");
        Instance* popup = f.rt().create<score>(50, 50);
        popup->user(7);
        f.step();
        EXPECT_DOUBLE_EQ(f.gs().lives_, 99);
        EXPECT_EQ(sprite_name(f, *popup), "spr_1uppts");
        EXPECT_EQ(sounds_named(f, "snd_1up"), ups + 1);
        EXPECT_EQ(sounds_named(f, "snd_lucky"), lucky + 1);
    }
}

TEST_F(Fx, ThreeUpStopsAt99) {
    // Three are added while they fit: 96 becomes 99. From 97 the sum would be 100, so it is held
    // at 99, and a start of 99 stays there.
    const std::vector<std::pair<double, double>> cases = {{5, 8}, {95, 98}, {96, 99}, {97, 99}, {98, 99}, {99, 99}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE(before);
        f.gs().lives_ = before;
        Instance* popup = f.rt().create<score>(50, 50);
        popup->user(8);
        EXPECT_DOUBLE_EQ(f.gs().lives_, after);
        EXPECT_EQ(sprite_name(f, *popup), "spr_3uppts");
    }
    // One step serves the six popups made above. Each of them must still be heard, including the
    // one at 99 that added no life.
    f.step();
    EXPECT_EQ(sounds_named(f, "snd_3up"), 6);
    EXPECT_EQ(sounds_named(f, "snd_lucky"), 6);
}

TEST_F(Fx, ScorePopupRisesForSixtyFramesThenGoes) {
    Instance* popup = f.rt().create<score>(50, 150);
    popup->user(0);
    // The id is kept because the instance is gone by the end of the test. A lookup by id then
    // gives null, while the pointer may no longer be used.
    const InstanceId id = popup->id;
    EXPECT_DOUBLE_EQ(f.gs().score_, 100);
    f.step(60);
    ASSERT_NE(f.rt().find(id), nullptr) << "still there after 60 frames";
    EXPECT_LT(popup->y, 150 - 80);
    // By now the rise has slowed to a stop. The tolerance allows for rounding in a speed that
    // changes by fractions.
    EXPECT_NEAR(popup->vspeed, 0, 1e-9);
    f.step();
    EXPECT_EQ(f.rt().find(id), nullptr);
}

// Walkers at distinct depths, so that the rule that clears stacked enemies leaves all of them to the blast.
vrolket* walker_at(GameFixture& f, double x, double y, double depth) {
    auto* w = f.rt().create<vrolket>(x, y);
    w->depth = depth;
    return w;
}

TEST_F(Fx, ExplosionKillsEveryEnemyItTouchesOnceScoringUpTheChain) {
    f.gs().score_ = 0;
    const InstanceId a = walker_at(f, 100, 100, 1)->id;
    const InstanceId b = walker_at(f, 110, 104, 2)->id;
    const InstanceId c = walker_at(f, 96, 110, 3)->id;
    auto* hard = walker_at(f, 104, 96, 4);
    // Too hard for the blast: it must survive and must not count as a link in the chain, or the
    // score below would be higher.
    hard->hardness = 99;
    const InstanceId far = walker_at(f, 300, 100, 5)->id;
    // A boss with hit points left is still there after a hit: the blast strikes it only once.
    auto* boss = f.rt().create<bossparent>(100, 100);
    // The boss gets the test walker's sprite so that it has a shape the blast can touch.
    boss->sprite_index = f.rt().sprite_index("spr_testwalker");
    boss->depth = 6;
    boss->hitpoints = 5;
    const InstanceId blast = f.rt().create<explosion>(100, 100)->id;
    f.step();
    for (const InstanceId killed : {a, b, c}) EXPECT_EQ(f.rt().find_any(killed), nullptr);
    EXPECT_EQ(f.rt().count<enemy_dead>(), 3) << "each leaves a body";
    // With the step above this makes 29 frames, the last at which the blast is still found; the
    // next step is the thirtieth and removes it.
    f.step(28);
    ASSERT_NE(f.rt().find(blast), nullptr) << "the blast lasts 30 frames";
    f.step();
    EXPECT_EQ(f.rt().find(blast), nullptr);
    EXPECT_TRUE(hard->alive());
    EXPECT_NE(f.rt().find_any(far), nullptr);
    EXPECT_EQ(boss->hitpoints, 4) << "touched for 30 frames, struck once";
    // Three walkers and the boss make four links, 1500 in all. A second strike on the boss, or one
    // on the hard walker, would add the fifth link's 1000.
    EXPECT_DOUBLE_EQ(f.gs().score_, 100 + 200 + 400 + 800);
    EXPECT_EQ(sounds_named(f, "snd_kick"), 1);
    EXPECT_EQ(sounds_named(f, "snd_kick2"), 1);
    EXPECT_EQ(sounds_named(f, "snd_kick3"), 1);
}

TEST_F(Fx, ExplosionBumpsAnIdleBlockOnceAndLeavesABumpingOneAlone) {
    auto* idle = f.rt().create<block>(96, 96);
    auto* bumping = f.rt().create<block>(112, 96);
    // Marks this block as already in its bump. Its speed stays 0, so any movement seen below would
    // have come from the blast.
    bumping->ready = 1;
    f.gs().coins = 0;
    f.rt().create<explosion>(100, 100);
    f.step();
    EXPECT_EQ(idle->ready, 1);
    EXPECT_DOUBLE_EQ(idle->vspeed, -2);
    EXPECT_DOUBLE_EQ(bumping->vspeed, 0);
    EXPECT_EQ(f.gs().coins, 1) << "the idle block gave its coin, the bumping one nothing";
    // The blast lasts 30 frames, so it still touches both blocks here; it is the raised ready flag
    // that must stop a second coin.
    f.step(5);
    EXPECT_EQ(f.gs().coins, 1) << "a bumping block is not bumped again";
    EXPECT_EQ(sounds_named(f, "snd_bump"), 1);
}

TEST_F(Fx, ExplosionHurtsThePlayerAndSoundsOnlyInView) {
    f.gs().powerup = 2;
    auto* p = f.rt().create<pimo>(108, 90);
    f.rt().create<explosion>(100, 100);
    f.step();
    EXPECT_EQ(f.gs().powerup, 1) << "the blast hurt him";
    EXPECT_EQ(p->invincible, 1) << "and his grace keeps its next touches from hurting";
    EXPECT_EQ(sounds_named(f, "snd_ow"), 1);
    // Still within the blast's 30 frames, so he could be touched again. Without the grace the
    // powerup would drop from 1 to 0.
    f.step(20);
    EXPECT_EQ(f.gs().powerup, 1);
    EXPECT_EQ(sounds_named(f, "snd_explode"), 1);
    f.rt().create<explosion>(500, 100);   // right of the 384-wide view
    f.step();
    EXPECT_EQ(sounds_named(f, "snd_explode"), 1);
}

TEST_F(Fx, StompWavePuffsDriftApartAndItStrikesEachEnemyOnce) {
    walker_at(f, 200, 200, 1);
    walker_at(f, 180, 200, 2);
    auto* boss = f.rt().create<bossparent>(190, 200);
    boss->sprite_index = f.rt().sprite_index("spr_testwalker");
    boss->depth = 3;
    boss->hitpoints = 5;
    const InstanceId wave = f.rt().create<stomp>(200, 200)->id;
    // Read before any step: the wave makes its puffs as it is created, which is why their exact
    // starting places can be checked.
    std::vector<Instance*> puffs = f.rt().all(f.rt().type<smoke>());
    ASSERT_EQ(puffs.size(), 2u);
    // The order of the list is not relied on; the puffs are told apart by x.
    Instance* left = puffs[0]->x < puffs[1]->x ? puffs[0] : puffs[1];
    Instance* right = left == puffs[0] ? puffs[1] : puffs[0];
    EXPECT_DOUBLE_EQ(left->x, 184);
    EXPECT_DOUBLE_EQ(right->x, 200);
    f.step(3);
    // Three frames at one pixel a frame, in opposite directions: 184 to 181 and 200 to 203.
    EXPECT_DOUBLE_EQ(left->x, 181);
    EXPECT_DOUBLE_EQ(right->x, 203);
    EXPECT_EQ(sounds_named(f, "snd_stomp2"), 1);
    const Sprite* s = f.rt().sprite(f.rt().find(wave)->sprite_index);
    ASSERT_NE(s, nullptr);
    // Each picture is shown for two frames, and three frames have already run. A sprite of four
    // pictures would last 8 frames and have 5 left: 4 steps with the wave still there, then the
    // one that ends it.
    const int frames_left = static_cast<int>(s->frame_count() * 2) - 3;
    f.step(frames_left - 1);
    ASSERT_NE(f.rt().find(wave), nullptr);
    f.step();
    EXPECT_EQ(f.rt().find(wave), nullptr) << "the wave ends with its animation";
    EXPECT_EQ(f.rt().count<vrolket>(), 0);
    EXPECT_EQ(boss->hitpoints, 4) << "struck once";
    EXPECT_DOUBLE_EQ(f.gs().score_, 100 + 200 + 400);
}

TEST_F(Fx, PuffsLastTheirAnimationAtTheirOwnPace) {
    for (const char* name : {"smoke", "statuesmoke"}) {
        SCOPED_TRACE(name);
        Instance* puff = f.rt().create(*f.registry.find(name), 100, 100);
        const InstanceId id = puff->id;
        // Counted the way the animation runs: the pace added once a frame until it passes the last frame.
        int frames = 0;
        // Repeated addition is used instead of a division because 0.2 and 0.3 have no exact binary
        // form. The rounded sum can land just below or above a whole number and so shift the end
        // by a frame.
        for (double index = 0; index < puff->image_number(); index += puff->image_speed) ++frames;
        f.step(frames - 1);
        EXPECT_NE(f.rt().find(id), nullptr);
        f.step();
        EXPECT_EQ(f.rt().find(id), nullptr);
    }
    EXPECT_DOUBLE_EQ(f.rt().create<smoke>(0, 0)->image_speed, 0.3);
    EXPECT_DOUBLE_EQ(f.rt().create<statuesmoke>(0, 0)->image_speed, 0.2);
}

TEST_F(Fx, SpinPuffStarsFlyApartForSixteenFrames) {
    auto* puff = f.rt().create<spinsmoke>(100, 100);
    f.step(5);
    // Five frames at 2 across and 1 down give 10 and 5.
    EXPECT_DOUBLE_EQ(puff->starx, 10);
    EXPECT_DOUBLE_EQ(puff->stary, 5);
    EXPECT_EQ(puff->starstop, 0);
    // Frame 16 in all, the one at which the stars must have stopped.
    f.step(11);
    EXPECT_EQ(puff->starstop, 1);
    EXPECT_EQ(sounds_named(f, "snd_spinstomp"), 1);
    EXPECT_EQ(f.rt().count(*f.registry.find("fireball")), 0) << "no fire without the red shoe";
}

TEST_F(Fx, SpinPuffInTheRedShoeThrowsFireBothWays) {
    // These two values together stand for the red shoe here. The test before leaves them alone and
    // gets no fire.
    f.gs().tibbo = 2;
    f.gs().ycolor = 1;
    f.rt().create<spinsmoke>(100, 100);
    std::vector<Instance*> fire = f.rt().all(*f.registry.find("fireball"));
    ASSERT_EQ(fire.size(), 2u);
    for (Instance* b : fire) {
        EXPECT_DOUBLE_EQ(b->x, 108);
        EXPECT_DOUBLE_EQ(b->y, 100);
    }
    // A sum of 0 with a size of 3 means one flies at 3 and the other at -3, whichever comes first
    // in the list.
    EXPECT_DOUBLE_EQ(fire[0]->hspeed + fire[1]->hspeed, 0);
    EXPECT_DOUBLE_EQ(std::fabs(fire[0]->hspeed), 3);
}

TEST_F(Fx, ShardFliesWhereItIsThrownFallsAndLeavesWithTheRoom) {
    Instance* s = f.rt().create<shard>(320, 240);
    s->set_direction(135);
    const InstanceId id = s->id;
    // Direction 135 is up and to the left, with y growing downward. The shard's speed of 3 splits
    // into about -2.12 on each axis.
    EXPECT_NEAR(s->hspeed, -3 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(s->vspeed, -3 / std::sqrt(2.0), 1e-9);
    f.step();
    EXPECT_NEAR(s->vspeed, -3 / std::sqrt(2.0) + 0.3, 1e-9);
    // At a steady pull of 0.3 a frame the 240 pixels to the room's bottom take about 48 frames, so
    // 200 leave ample room.
    f.step(200);
    EXPECT_EQ(f.rt().find(id), nullptr);
}

TEST(Effects, BubbleRisesInWaterAndPopsAtItsSurfaceOrAWall) {
    GameFixture g{test::register_stand_ins};
    g.start("room rm_water\nsize 384 216\nview 384 216\nobjects\n"
            "  swim 0 96 image_xscale=24 image_yscale=6\n"
            "  solid 160 96 image_xscale=1 image_yscale=6\n");
    Instance* rising = g.rt().create<bubble>(64, 150);
    // Four pixels left of the wall at 160, so a slight sideways drift is enough to meet it.
    Instance* walled = g.rt().create<bubble>(156, 140);
    const InstanceId rid = rising->id, wid = walled->id;
    EXPECT_DOUBLE_EQ(rising->image_alpha, 0.8);
    g.step(20);
    ASSERT_NE(g.rt().find(rid), nullptr);
    EXPECT_LT(rising->y, 150 - 15);
    EXPECT_LE(std::fabs(rising->x - 64), 2.0);
    EXPECT_EQ(g.rt().find(wid), nullptr) << "it met the wall at its right";
    // The water's top is at y 96, 54 pixels above where this bubble began; 100 frames in all must
    // be enough to get there.
    g.step(80);
    EXPECT_EQ(g.rt().find(rid), nullptr) << "it left the water at its top";
    // Created at y 20, above the water, so its first frame must already remove it.
    Instance* dry = g.rt().create<bubble>(64, 20);
    const InstanceId did = dry->id;
    g.step();
    EXPECT_EQ(g.rt().find(did), nullptr);
}

TEST(Effects, FlagComesDownOntoTheGroundAndRestsSixteenAboveIt) {
    GameFixture g{test::register_stand_ins};
    g.start("room rm_pole\nsize 384 216\nview 384 216\nobjects\n  solidtop 96 160 image_xscale=4\n");
    Instance* fl = g.rt().create<flag>(100, 40);
    EXPECT_DOUBLE_EQ(fl->image_speed, 0.15);
    fl->vspeed = 1.5;
    // The way down is 104 pixels, from 40 to 144, which takes about 70 frames at 1.5. The rest of
    // the 200 shows that the flag stays put.
    g.step(200);
    EXPECT_DOUBLE_EQ(fl->vspeed, 0);
    EXPECT_DOUBLE_EQ(fl->y, 160 - 16);
}

TEST(Effects, TheEffectsRoomHasEveryEffectInFlightAtOnce) {
    GameFixture f;
    f.engine->start(f.rt().add_room(load_room(TAVISCO_SOURCE_DIR "/tests/rooms/effects.room")));
    // Frame 8 is early enough for the short effects: the spin puff's stars fly for 16 frames, the
    // blast lasts 30 and the score popup 60.
    f.step(8);
    for (const char* name : {"score", "smoke", "statuesmoke", "spinsmoke", "shard", "explosion", "stomp", "flag"}) {
        EXPECT_GT(f.rt().count(*f.registry.find(name)), 0) << name << " is still running at frame 8";
    }
}

}  // namespace
}  // namespace tav
