/*
 * Checks how panels, towers, prize houses, pipes and markers read the campaign state and write it
 * back. Most tests fill in the GameState first and begin the map afterwards, because the nodes
 * take their stored state when they are created; some results are therefore checked before a
 * single step. Others step a set number of frames to let an animation, a message or a return run
 * out. The last test leaves the little map and starts the game's own world map to check its nodes.
 */
#include "campaign/map_nodes.hpp"

#include <gtest/gtest.h>

#include <string>

#include "campaign/map_fixture.hpp"
#include "campaign/map_markers.hpp"
#include "level/messagebox.hpp"
#include "objects/ambience.hpp"
#include "platform/keys.hpp"

namespace tav {
namespace {

using test::MapFixture;

TEST(MapPanels, AStoredStateComesBackOnTheNextVisit) {
    // Each character of the stored text sets one entry of open, in order: "1010" gives {1, 0, 1,
    // 0}. The text "W" stands for beaten and opens nothing.
    const struct {
        Value stored;
        double beaten;
        std::array<double, 4> open;
    } cases[] = {
        {Value("0001"), 0, {0, 0, 0, 1}},
        {Value("1010"), 0, {1, 0, 1, 0}},
        {Value("W"), 1, {0, 0, 0, 0}},
        // A state that lost its kind (a number where the text was) opens nothing and beats nothing.
        {Value(0.0), 0, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        MapFixture f;
        // Written before begin, since the panel looks up its key as it is created.
        f.gs().worldmap[node_key(7001)] = c.stored;
        f.begin("  mappimo 32 48\n  levelpanel 96 48 @7001\n");
        const auto* p = static_cast<const levelpanel*>(f.rt().find(7001));
        EXPECT_EQ(p->beaten, c.beaten) << c.stored.text;
        EXPECT_EQ(p->open, c.open) << c.stored.text;
        if (c.beaten == 1) {
            EXPECT_EQ(p->sprite_index, f.engine->sprite_index("spr_levelbeaten"));
        }
    }
}

TEST(MapPanels, MarkingABeatenPanelAgainDoesNothing) {
    MapFixture f;
    f.gs().worldmap[node_key(7001)] = "W";
    f.begin("  mappimo 32 48\n  levelpanel 96 48 @7001\n");
    // User event 2 marks a panel as beaten. On one that already holds "W" it must neither play the
    // sound nor rewrite the state.
    f.rt().find(7001)->user(2);
    EXPECT_EQ(f.sounds("snd_inventory"), 0);
    EXPECT_EQ(f.state(7001).text, "W");
}

// A levelpanel shows its name in capitals and a leveltower in small letters. The tower is given no
// French or German name, so in those languages it has to fall back to levelname.
TEST(MapPanels, NamesTakeTheLanguageAndTheKindsCase) {
    for (const char* lang : {"en", "fr", "de"}) {
        MapFixture f;
        f.engine->language = lang;
        f.begin("  mappimo 32 48\n"
                "  levelpanel 96 48 levelname=\"the hills\" levelname_fr=\"les collines\" levelname_de=\"die Huegel\" @7001\n"
                "  leveltower 160 48 levelname=\"Fiery Greeting !\" @7002\n");
        const std::string want = std::string(lang) == "fr" ? "LES COLLINES" : std::string(lang) == "de" ? "DIE HUEGEL"
                                                                                                          : "THE HILLS";
        EXPECT_EQ(static_cast<worldparent*>(f.rt().find(7001))->levelname, want);
        EXPECT_EQ(static_cast<worldparent*>(f.rt().find(7002))->levelname, "fiery greeting !");
    }
}

TEST(MapPanels, ACheckpointFromADeathIsTakenByThePanelUnderfootAndGivenBackOnEntering) {
    MapFixture f;
    // A checkpoint still set when the map begins is what a death leaves behind. The panel at the
    // player's spot moves it into its own cpoint and sets the global back to noone, while the
    // panel at x 160 must stay without one.
    f.gs().checkpoint = 900014;
    f.gs().checkpointroom = 16;
    f.begin("  mappimo 96 48\n  levelpanel 96 48 myroom=rm_beginning @7001\n  levelpanel 160 48 @7002\n");
    f.step();
    const auto* p = static_cast<const levelpanel*>(f.rt().find(7001));
    EXPECT_EQ(p->cpoint, 900014);
    EXPECT_EQ(f.gs().checkpoint, noone);
    EXPECT_EQ(static_cast<const levelpanel*>(f.rt().find(7002))->cpoint, noone);
    f.step();
    f.press(vk_shift);
    // Entering hands the checkpoint back to the global state, where the level can find it.
    EXPECT_EQ(f.gs().checkpoint, 900014);
    EXPECT_EQ(f.rt().room(), 16);
}

TEST(MapPanels, TheBeatAnimationEndsOnTheBeatenLook) {
    MapFixture f;
    // With clear set before the map begins, the tower under the player counts as just won. It is
    // still in its beat animation after 30 frames and must have settled on the beaten sprite after
    // 90.
    f.gs().clear = 1;
    f.begin("  mappimo 160 48\n  leveltower 160 48 @7002\n");
    f.step(30);
    const Instance* t = f.rt().find(7002);
    EXPECT_EQ(t->sprite_index, f.engine->sprite_index("spr_maptowerbeat"));
    f.step(60);
    EXPECT_EQ(t->sprite_index, f.engine->sprite_index("spr_maptowerbeaten"));
}

TEST(MapNodes, APrizeHouseHandsOverItsChestsAndOpensItsRoom) {
    MapFixture f;
    f.begin("  mappimo 96 48\n  mushhouse 96 48 powerup0=5 powerup1=8 @7201\n  mappipe 160 48 @7202\n"
            "  start 224 48 @7203\n");
    auto* house = static_cast<mushhouse*>(f.rt().find(7201));
    EXPECT_EQ(house->powerup[0], 5);
    // A chest the map gives no powerup for holds -1, and that -1 is handed on in the prize list
    // below.
    EXPECT_EQ(house->powerup[2], -1);
    EXPECT_EQ(f.state(7201).text, "0000");
    EXPECT_EQ(static_cast<worldparent*>(f.rt().find(7203))->levelname, "INTRO");
    // Any number but 0 will do here: it makes the reset to 0 on entering visible.
    f.gs().totallevelnumb = 7;
    f.step(2);
    EXPECT_EQ(f.player().mytext, "pomegranate house");
    f.press(vk_shift);
    f.step();
    EXPECT_EQ(f.rt().room_name(), "rm_mushroomhouse");
    EXPECT_EQ(f.sounds("snd_enterstage"), 1);
    EXPECT_EQ(f.gs().totallevelnumb, 0);
    EXPECT_EQ(f.gs().prize, (std::array<double, 3>{5, 8, -1}));
}

// The side rooms are not laid out yet: each leads back to the map on jump, and the visit wins nothing.
TEST(MapNodes, ASideRoomNotLaidOutYetLeadsBackToTheMapWithNothingWon) {
    MapFixture f;
    f.begin_world("  mappimo 96 48\n  mushhouse 96 48 powerup0=5 @7201\n");
    f.step(2);
    f.press(vk_shift);
    ASSERT_EQ(f.rt().room_name(), "rm_mushroomhouse");
    f.step(5);
    f.press(vk_shift);
    ASSERT_TRUE(f.until_room("rm_worldmap", 5));
    // A hundred frames are enough for the player to be idle again, which the second press below
    // depends on. The house keeps "0000", so it can be entered once more.
    f.step(100);
    EXPECT_EQ(f.state(7201).text, "0000");
    EXPECT_EQ(f.player().ready, 0);
    // Left alone, it goes back by itself after three seconds.
    f.press(vk_shift);
    ASSERT_EQ(f.rt().room_name(), "rm_mushroomhouse");
    // Three seconds at 60 frames each are 180, and one more frame allows for the change of room.
    EXPECT_TRUE(f.until_room("rm_worldmap", 181));
}

TEST(MapNodes, AUsedPrizeHouseAndAPipeInUseComeBackAsTheyShould) {
    MapFixture f;
    f.gs().worldmap[node_key(7201)] = "W";
    f.gs().worldmap[node_key(7202)] = 1;
    // This differs from the pipe's own pipetype of 0, so he is taken to have left the area by the
    // other end and is moved from x 160 to 288.
    f.gs().pipetype = 1;
    f.begin("  mappimo 160 48\n  mushhouse 96 48 @7201\n  mappipe 160 48 pipetype=0 destx=288 desty=48 @7202\n");
    EXPECT_EQ(f.rt().find(7201)->sprite_index, f.engine->sprite_index("spr_mushhousebeaten"));
    // The in-use mark is gone before the first step, so creating the pipe is enough to clear it.
    EXPECT_EQ(f.gs().worldmap.count(node_key(7202)), 0u);
    f.step();
    // Back through the area's other end: on at the pipe's destination, which the next visit starts from.
    EXPECT_DOUBLE_EQ(f.player().x, 288);
    EXPECT_EQ(f.player().returnx, 288);
}

TEST(MapMarkers, ALockWithTheCellAboveItTakenOpensAtOnce) {
    // The lock stands at y 64 and cells are 16 high. A player at y 48 is in the cell just above
    // and opens it; one at y 80 is in the cell below and must not.
    for (const double y : {48.0, 80.0}) {
        MapFixture f;
        f.begin("  mappimo 96 " + std::to_string(static_cast<int>(y)) + "\n  lock 96 64 openabove=1 @7101\n");
        const bool opened = f.rt().find(7101) == nullptr;
        EXPECT_EQ(opened, y == 48) << y;
        // The state is stored only when the lock opens, so a closed one leaves no key behind.
        EXPECT_EQ(f.gs().worldmap.count(node_key(7101)), opened ? 1u : 0u);
    }
}

TEST(MapMarkers, AClearedReturnOntoAMessageMarkerShowsItsText) {
    MapFixture f;
    f.gs().clear = 1;
    f.begin("  mappimo 96 48\n  levelpanel 96 48 @7001\n  wmaptext 96 48 varmsg=\"well done\"\n  saver 96 48\n");
    f.step(90);
    const messagebox* box = f.rt().first<messagebox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->varmsg, "well done");
    // The return uses up the clear flag, so the same win is not counted on the next visit.
    EXPECT_EQ(f.gs().clear, 0);
}

TEST(MapMarkers, AStopGoesOnceTheFourthTowerIsReady) {
    MapFixture f;
    f.begin("  mappimo 32 48\n  leveltower 96 48\n  leveltower 128 48\n  leveltower 160 48\n  leveltower 192 48\n"
            "  stop 48 48\n");
    f.step(3);
    ASSERT_EQ(f.rt().count<stop>(), 1);
    // Index 2 is the third tower. Its being ready must leave the stop standing, which shows that
    // the fourth tower decides and not just any of them.
    f.rt().all<leveltower>()[2]->ready = 1;
    f.step();
    EXPECT_EQ(f.rt().count<stop>(), 1);
    f.rt().all<leveltower>()[3]->ready = 1;
    f.step();
    EXPECT_EQ(f.rt().count<stop>(), 0);
}

TEST(MapBackground, TheAnimatorShowsItsListInTurnSevenFramesEach) {
    MapFixture f;
    f.start("room rm_bgtest\nsize 384 216\nbackground 17\nobjects\n  bganimator 0 0 anibg=17,18,19,18\n");
    std::vector<int> seen;
    // At 7 frames a picture, 35 frames show five pictures and the 36th reaches the sixth. That
    // takes the four-entry list once round and into its second entry again.
    for (int i = 0; i < 36; ++i) {
        f.step();
        // Only a change is recorded, so seen holds the order of the pictures and not one entry for
        // each frame.
        if (!f.engine->backgrounds.empty() && (seen.empty() || seen.back() != f.engine->backgrounds[0].index))
            seen.push_back(f.engine->backgrounds[0].index);
    }
    EXPECT_EQ(seen, (std::vector<int>{17, 18, 19, 18, 17, 18}));
}

TEST(MapBackground, TheMapRoomCyclesItsSeaAndEveryPanelHasItsRoom) {
    test::GameFixture f;
    f.start_named("rm_worldmap");
    f.step(8);
    ASSERT_FALSE(f.engine->backgrounds.empty());
    EXPECT_EQ(f.engine->backgrounds[0].index, 18);
    const Background* sea = f.engine->assets.background_at(17);
    ASSERT_NE(sea, nullptr);
    EXPECT_TRUE(sea->repeat_v);
    int panels = 0;
    for (panelparent* p : f.rt().all<panelparent>()) {
        // A start node is a panelparent as well, but it is left out of both the room check and the
        // count of 11.
        if (p->type().derives_from(f.rt().type<start>())) continue;
        ++panels;
        EXPECT_NE(f.rt().room_data(static_cast<int>(p->myroom)), nullptr) << p->levelname;
        EXPECT_FALSE(p->levelname.empty());
    }
    EXPECT_EQ(panels, 11);
    EXPECT_EQ(f.rt().count<mushhouse>(), 3);
    EXPECT_EQ(f.rt().count<mappipe>(), 3);
    EXPECT_EQ(f.rt().count<worldchanger>(), 2);
}

}  // namespace
}  // namespace tav
