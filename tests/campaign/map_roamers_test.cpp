/*
 * Checks the pacing enemy and the card that appears on the map, both of which act on a player who
 * stands idle at their spot. The enemy tests cover its walk, the battle room and prize of each
 * kind, and what a won or lost battle leaves in the worldmap state. The card is not among the
 * placed objects: the map makes it from the cardgame entries in worldmap, or from the score after
 * a clean return. Battles are replaced by side rooms that report a result after 10 frames, so the
 * way there and back can be played in one test.
 */
#include "campaign/map_roamers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "campaign/map_fixture.hpp"
#include "core/effects.hpp"
#include "platform/keys.hpp"

namespace tav {
namespace {

using test::MapFixture;

TEST(MapEnemy, PacesHalfAPixelAFrameAndIsBackExactlyEvery64Frames) {
    MapFixture f;
    f.begin("  mappimo 32 48\n  mapkesp 160 48 @7301\n");
    const auto* foe = static_cast<const mapkesp*>(f.rt().find(7301));
    ASSERT_NE(foe, nullptr);
    // Placed at 160, it starts 8 pixels to the left and paces up to 168. That is 16 pixels each
    // way at half a pixel a frame, 32 frames out and 32 back.
    EXPECT_DOUBLE_EQ(foe->x, 152);
    EXPECT_EQ(foe->direct, 1);
    // Its first round is a frame short (it walks from its creation on); from then on each round is 64.
    f.step(64);
    double lowest = foe->x, highest = foe->x;
    std::vector<double> round;
    for (int frame = 0; frame < 64 * 3; ++frame) {
        const double before = foe->x;
        f.step();
        EXPECT_DOUBLE_EQ(std::abs(foe->x - before), 0.5) << "frame " << frame;
        lowest = std::min<double>(lowest, foe->x);
        highest = std::max<double>(highest, foe->x);
        // The first 64 frames are recorded and the two rounds after them compared with the record
        // frame by frame, so a drift of even half a pixel would show.
        if (frame < 64) {
            round.push_back(foe->x);
        } else {
            EXPECT_DOUBLE_EQ(foe->x, round[static_cast<std::size_t>(frame % 64)]) << "frame " << frame;
        }
    }
    EXPECT_DOUBLE_EQ(lowest, 152);
    EXPECT_DOUBLE_EQ(highest, 168);
}

TEST(MapEnemy, FacesTheWayItWalksAndDrawsMirroredWhenWalkingLeft) {
    MapFixture f;
    f.begin("  mappimo 32 48\n  mapkesp 160 48 type=2 @7301\n");
    const auto* foe = static_cast<const mapkesp*>(f.rt().find(7301));
    EXPECT_EQ(foe->sprite_index, f.engine->sprite_index("spr_mapbkesp"));
    // The turn at the right end comes after about 32 frames, so at 40 it is walking left. Thirty
    // frames later, at 70, it is past the turn at the left end and walking right again.
    f.step(40);
    EXPECT_EQ(foe->direct, -1);
    EXPECT_LT(foe->hspeed, 0);
    f.step(30);
    EXPECT_EQ(foe->direct, 1);
}

// The battle room of each kind, and the prize it hands over: the map's own, else the thrower's power.
TEST(MapEnemy, TouchingTheIdlePlayerStartsTheBattleOfItsKindWithARealPrize) {
    const struct {
        const char* fields;
        const char* room;
        double prize;
    } cases[] = {
        {"", "rm_hammerbattle", 3},
        {"type=1", "rm_firebattle", 2},
        {"type=2", "rm_boomerangbattle", 16},
        {"type=3", "rm_sledgebattle", 3},
        {"type=7", "rm_sledgebattle", 3},
        {"type=1 powerup=8", "rm_firebattle", 8},
        // A prize that is no item is replaced by the battle's own.
        {"type=0 powerup=-18", "rm_hammerbattle", 3},
    };
    for (const auto& c : cases) {
        MapFixture f;
        f.begin("  mappimo 64 48\n  mapkesp 96 48 " + std::string(c.fields) + " @7301\n");
        // The player is at 64 and the enemy paces around 96, so nothing may start until he walks
        // over.
        f.step(2);
        EXPECT_EQ(f.rt().room_name(), "rm_maptest") << c.fields << ": a step away, no battle";
        f.press('D');
        ASSERT_TRUE(f.until_room(c.room, 40)) << c.fields;
        EXPECT_EQ(f.gs().prize[0], c.prize) << c.fields;
        EXPECT_EQ(f.gs().pimostart, 1) << c.fields;
        // The stored return point is the enemy's node, which is where he stands when he comes back
        // from the battle.
        EXPECT_EQ(f.gs().worldmap.at("returnx").number, 96) << c.fields;
        EXPECT_EQ(f.sounds("snd_enterstage"), 1) << c.fields;
    }
}

TEST(MapEnemy, AWonBattleBeatsItAndNoBattleStartsAgain) {
    MapFixture f;
    f.side_room("rm_hammerbattle", 1);
    f.begin_world("  mappimo 64 48\n  mapkesp 96 48 @7301\n");
    f.step(2);
    f.press('D');
    ASSERT_TRUE(f.until_room("rm_hammerbattle", 40));
    ASSERT_TRUE(f.until_room("rm_worldmap", 40));
    const std::int64_t back = f.engine->frame();
    // The list of started sounds runs on through the changes of room, so the test compares with
    // the count at the return instead of expecting a fixed total.
    const int magic = f.sounds("snd_magic");
    f.step(31);
    EXPECT_EQ(f.rt().find(7301), nullptr) << "gone after the cleared return";
    EXPECT_EQ(f.gs().worldmap.at(node_key(7301)).number, 1);
    EXPECT_EQ(f.sounds("snd_magic"), magic + 1);
    EXPECT_EQ(f.rt().count<smoke>(), 1);
    while (f.engine->frame() < back + 90 + 30) f.step();
    // A full 120 frames after the return he is idle on the node again, where an enemy still there
    // would have started a battle.
    EXPECT_EQ(f.rt().room_name(), "rm_worldmap");
    EXPECT_EQ(f.player().ready, 0);

    // A later visit has no enemy there at all.
    MapFixture later;
    // The copied worldmap holds 1 for the enemy, and that alone must keep it off the new map.
    later.gs().worldmap = f.gs().worldmap;
    later.begin("  mappimo 96 48\n  mapkesp 96 48 @7301\n");
    EXPECT_EQ(later.rt().find(7301), nullptr);
}

TEST(MapEnemy, ALostBattleWaitsUntilThePlayerHasSteppedOffItsNode) {
    MapFixture f;
    // A clear of -1 leaves the flag untouched, so the return counts as not won and the enemy
    // stays.
    f.side_room("rm_hammerbattle", -1);
    f.begin_world("  mappimo 64 48\n  mapkesp 96 48 @7301\n");
    f.step(2);
    f.press('D');
    ASSERT_TRUE(f.until_room("rm_hammerbattle", 40));
    ASSERT_TRUE(f.until_room("rm_worldmap", 40));
    // He stands on the enemy's node for the whole 200 frames, far longer than a return takes,
    // while the enemy paces over him several times.
    f.step(200);
    EXPECT_EQ(f.rt().room_name(), "rm_worldmap") << "no battle while he still stands on its node";
    ASSERT_NE(f.rt().find(7301), nullptr);
    EXPECT_DOUBLE_EQ(f.player().x, 96);
    // Off the node and back: now it fights again.
    f.press('A');
    f.step(12);
    EXPECT_EQ(f.rt().room_name(), "rm_worldmap");
    f.press('D');
    EXPECT_TRUE(f.until_room("rm_hammerbattle", 40));
}

// ---------------------------------------------------------------- the map card

TEST(MapCard, ShowsUpWithAPuffWhenItsStateIsAbsentAndLeavesAfterAGame) {
    MapFixture f;
    // No cardgame entry is set, only the position. The map then makes a new card, stores the state
    // 1 and announces it with a sound and one puff of smoke.
    f.gs().worldmap["cardgamex"] = 160;
    f.gs().worldmap["cardgamey"] = 48;
    f.begin("  mappimo 32 48\n");
    const auto* card = f.rt().first<mapcard>();
    ASSERT_NE(card, nullptr);
    // Like the enemy, the card sits 8 pixels left of its stored x: 160 gives 152.
    EXPECT_DOUBLE_EQ(card->x, 152);
    EXPECT_EQ(card->ready, 1);
    EXPECT_EQ(f.gs().worldmap.at("cardgame").number, 1);
    f.step();
    EXPECT_EQ(f.sounds("snd_magic"), 1);
    EXPECT_EQ(f.rt().count<smoke>(), 1);

    MapFixture played;
    played.gs().worldmap["cardgamex"] = 160;
    played.gs().worldmap["cardgamey"] = 48;
    // The state 2 is what entering the card game leaves behind. On the way back it is set to 0 at
    // once, but the card itself stays for 29 frames and goes on the 30th with its sound and puff.
    played.gs().worldmap["cardgame"] = 2;
    played.begin("  mappimo 32 48\n");
    EXPECT_EQ(played.gs().worldmap.at("cardgame").number, 0);
    ASSERT_NE(played.rt().first<mapcard>(), nullptr);
    EXPECT_EQ(played.sounds("snd_magic"), 0);
    played.step(29);
    EXPECT_NE(played.rt().first<mapcard>(), nullptr);
    played.step();
    EXPECT_EQ(played.rt().first<mapcard>(), nullptr);
    EXPECT_EQ(played.sounds("snd_magic"), 1);
    EXPECT_EQ(played.rt().count<smoke>(), 1);
}

TEST(MapCard, TouchedByTheIdlePlayerItLeadsToTheCardGameAndKeepsItsPlace) {
    MapFixture f;
    f.gs().worldmap["cardgamex"] = 96;
    f.gs().worldmap["cardgamey"] = 48;
    f.gs().pimostart = 0;
    f.begin("  mappimo 64 48\n");
    f.step(2);
    f.press('D');
    ASSERT_TRUE(f.until_room("rm_cardgame", 40));
    EXPECT_EQ(f.gs().worldmap.at("cardgame").number, 2);
    // Unlike a battle, which sets pimostart to 1, the card game must leave it as it was.
    EXPECT_EQ(f.gs().pimostart, 0);
    EXPECT_EQ(f.gs().worldmap.at("cardgamex").number, 96);
    EXPECT_EQ(f.gs().worldmap.at("cardgamey").number, 48);
}

TEST(MapCard, AScoreAboveTheCardScoreMakesOneAtTheStartAfterACleanReturn) {
    MapFixture f;
    // A score of 90000 is above the card score of 80000, which earns a card. The card score then
    // goes up to 160000, so the same score no longer exceeds it.
    f.gs().score_ = 90000;
    f.gs().cardscore = 80000;
    f.gs().clear = 1;
    f.begin("  mappimo 96 48\n  start 32 48 @7001\n  levelpanel 96 48 @7002\n");
    // The card is still missing after 80 frames and must be there after 95, once the return has
    // ended.
    f.step(80);
    EXPECT_EQ(f.rt().first<mapcard>(), nullptr) << "only at the end of the return";
    f.step(15);
    const auto* card = f.rt().first<mapcard>();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->startx, 32);
    EXPECT_EQ(f.gs().cardscore, 160000);
}

}  // namespace
}  // namespace tav
