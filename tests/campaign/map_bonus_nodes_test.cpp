/*
 * Places a roulette, a switch palace or a map pipe under the player on the little map and follows
 * it from naming through entering to the return. Player and node share one spot, so two steps and
 * a jump key are enough to go in. Tests that come back use begin_world, because the side room
 * returns to a room of that name. A later visit is played by copying the worldmap of one fixture
 * into a fresh one before it begins; the @ number keeps the node's key the same in both.
 */
#include "campaign/map_bonus_nodes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "campaign/map_fixture.hpp"
#include "core/effects.hpp"
#include "platform/keys.hpp"

namespace tav {
namespace {

using test::MapFixture;

TEST(RouletteNode, EntersTheRouletteAndGoesForGoodAfterItsVisit) {
    MapFixture f;
    f.side_room("rm_roulette", 1);
    f.begin_world("  mappimo 96 48\n  roulettelevel 96 48 @7401\n");
    f.step(2);
    EXPECT_EQ(f.player().mytext, "mini game");
    f.press(vk_shift);
    ASSERT_EQ(f.rt().room_name(), "rm_roulette");
    EXPECT_EQ(f.gs().totallevelnumb, 101);
    ASSERT_TRUE(f.until_room("rm_worldmap", 40));
    f.step(31);
    EXPECT_EQ(f.rt().find(7401), nullptr);
    EXPECT_EQ(f.gs().worldmap.at(node_key(7401)).number, 1);
    EXPECT_EQ(f.player().mytext, "");
    EXPECT_EQ(f.sounds("snd_magic"), 1);

    // The second fixture shares nothing with the first but the copied worldmap. The node is looked
    // up with no step in between, so the stored 1 has to keep it off the map from the start.
    MapFixture later;
    later.gs().worldmap = f.gs().worldmap;
    later.begin("  mappimo 96 48\n  roulettelevel 96 48 @7401\n");
    EXPECT_EQ(later.rt().find(7401), nullptr);
}

TEST(RouletteNode, NamedInTheDevicesLanguage) {
    // Spanish has no name of its own here and must fall back to the English one.
    const struct {
        const char* lang;
        const char* name;
    } cases[] = {{"en", "mini game"}, {"fr", "mini jeu"}, {"de", "mini spiel"}, {"es", "mini game"}};
    for (const auto& c : cases) {
        MapFixture f;
        f.engine->language = c.lang;
        f.begin("  mappimo 96 48\n  roulettelevel 96 48 @7401\n");
        EXPECT_EQ(static_cast<worldparent*>(f.rt().find(7401))->levelname, c.name) << c.lang;
    }
}

TEST(SwitchPalaces, EachColourHasItsNumberNameAndRoom) {
    const struct {
        const char* type;
        double number;
        const char* en;
        const char* fr;
        const char* de;
        const char* room;
    } cases[] = {
        {"palace_red", 102, "the red button", "le bouton rouge", "der rote knopf", "rm_switchpalace_red"},
        {"palace_blue", 103, "the blue button", "le bouton bleu", "der blaue knopf", "rm_switchpalace_blue"},
        {"palace_yellow", 104, "the yellow button", "le bouton jaune", "der gelbe knopf", "rm_switchpalace_yellow"},
        {"palace_green", 105, "the green button", "le bouton vert", "der gruene knopf", "rm_switchpalace_green"},
    };
    for (const auto& c : cases) {
        for (const char* lang : {"en", "fr", "de"}) {
            MapFixture f;
            // The language is set before the map begins, since the name is checked right after
            // creation without a step.
            f.engine->language = lang;
            f.begin("  mappimo 96 48\n  " + std::string(c.type) + " 96 48 @7501\n");
            const auto* p = static_cast<const worldparent*>(f.rt().find(7501));
            const std::string l = lang;
            EXPECT_EQ(p->levelname, l == "fr" ? c.fr : l == "de" ? c.de : c.en) << c.type;
            EXPECT_EQ(p->totallevelnumb, c.number) << c.type;
            // Image 0 is the palace not yet pressed; the return test below expects image 1 once it
            // is.
            EXPECT_EQ(p->image_index, 0) << c.type;
        }
        MapFixture f;
        f.begin("  mappimo 96 48\n  " + std::string(c.type) + " 96 48 @7501\n");
        f.step(2);
        f.press(vk_shift);
        EXPECT_EQ(f.rt().room_name(), c.room) << c.type;
        EXPECT_EQ(f.gs().totallevelnumb, c.number) << c.type;
    }
}

TEST(SwitchPalaces, ACleanReturnPressesThePalaceOnceAndForGood) {
    MapFixture f;
    f.side_room("rm_switchpalace_blue", 1);
    f.begin_world("  mappimo 96 48\n  palace_blue 96 48 @7501\n");
    f.step(2);
    f.press(vk_shift);
    ASSERT_TRUE(f.until_room("rm_worldmap", 60));
    f.step(31);
    // The node is a palace_blue, so this cast relies on that type deriving from palace_red.
    auto* p = static_cast<palace_red*>(f.rt().find(7501));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->image_index, 1);
    EXPECT_EQ(p->ready, 1);
    EXPECT_EQ(f.sounds("snd_castlebreak"), 1);
    const smoke* puff = f.rt().first<smoke>();
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->sprite_index, f.engine->sprite_index("spr_castlesmoke"));
    EXPECT_EQ(f.gs().worldmap.at(node_key(7501)).number, 1);
    // Pressed, it can no longer be entered, and marking it again does nothing.
    f.step(70);
    // By now 31 + 70 = 101 frames have passed since the return, so the refusal comes from the
    // pressed palace and not from a return still being played out.
    f.press(vk_shift);
    EXPECT_EQ(f.rt().room_name(), "rm_worldmap");
    // User event 2 is what marks a node as beaten. The sound count must stay at 1, which shows
    // that the event has no second effect.
    p->user(2);
    EXPECT_EQ(f.sounds("snd_castlebreak"), 1);

    MapFixture later;
    later.gs().worldmap = f.gs().worldmap;
    later.begin("  mappimo 96 48\n  palace_blue 96 48 @7501\n");
    EXPECT_EQ(later.rt().find(7501)->image_index, 1);
    EXPECT_EQ(static_cast<const worldparent*>(later.rt().find(7501))->ready, 1);
}

// ---------------------------------------------------------------- map pipes (with the other nodes' rooms)

TEST(MapPipe, EnteringStartsTheTripAndTheOtherEndLeadsToTheDestination) {
    const struct {
        double area_end;      // the pipe type of the area's exit taken
        const char* pipe;     // the entry pipe's data
        double want_x;
    } cases[] = {
        {0, "pipetype=0 destx=288 desty=48", 96},    // back by its own end: on the entry pipe
        {1, "pipetype=0 destx=288 desty=48", 288},   // by the other end: at the destination
        // A destination of (0, 0) leads nowhere: he stays on the entry pipe.
        {1, "pipetype=0 destx=0 desty=0", 96},
    };
    for (const auto& c : cases) {
        MapFixture f;
        f.add_room("room rm_mappipearea\nsize 384 216\nview 384 216\nobjects\n  visitresult 0 0 frames=10\n"
                   "code\n  pipetype=" + std::to_string(static_cast<int>(c.area_end)) + "\n");
        f.begin_world("  mappimo 96 48\n  mappipe 96 48 " + std::string(c.pipe) + " @7202\n");
        f.step(2);
        EXPECT_EQ(f.player().mytext, "pipe");
        f.press(vk_shift);
        ASSERT_EQ(f.rt().room_name(), "rm_mappipearea") << c.pipe;
        // The state 1 marks the pipe as in use while he is inside the area. It is erased when the
        // map is built again, so a count of 0 below means that the trip was settled.
        EXPECT_EQ(f.gs().worldmap.at(node_key(7202)).number, 1);
        EXPECT_EQ(f.gs().pimostart, 1);
        ASSERT_TRUE(f.until_room("rm_worldmap", 40));
        EXPECT_EQ(f.gs().worldmap.count(node_key(7202)), 0u) << "the trip is over";
        f.step();
        EXPECT_DOUBLE_EQ(f.player().x, c.want_x) << c.area_end << " " << c.pipe;
        // The return point has to move along with the player, or a later visit would start from
        // the wrong end of the pipe.
        EXPECT_EQ(f.player().returnx, c.want_x);
    }
}

}  // namespace
}  // namespace tav
