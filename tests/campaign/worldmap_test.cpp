/*
 * Plays the world map frame by frame in small rooms written as text, then checks positions,
 * sounds, pictures and stored state. A test fills the game state, calls begin to build the room,
 * runs frames and sends keys or touches. State the player reads at creation, such as a clear
 * result or a return position, must therefore be set before begin. What outlasts a visit goes
 * through the worldmap values: panels and locks store themselves there under their ids, the player
 * stores his position, and the next room entry reads both back. Later tests cover the one-line
 * text form of those values, the HUD, the inventory box, the ads and the market key.
 */
#include "campaign/worldmap_player.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "campaign/map_markers.hpp"
#include "campaign/map_nodes.hpp"
#include "campaign/map_state.hpp"
#include "platform/keys.hpp"
#include "campaign/map_fixture.hpp"

namespace tav {
namespace {

using test::MapFixture;

TEST(MapPlayer, AStepRightMovesThirtyTwoPixelsInEightFramesWithTheMoveSound) {
    MapFixture f;
    f.begin("  mappimo 32 48\n");
    f.step(2);
    f.press('D');
    EXPECT_EQ(f.sounds("snd_move"), 1);
    // mapc is 1 while a step is under way and 0 when the player stands on the grid; keys are taken
    // only in the second state.
    EXPECT_EQ(f.gs().mapc, 1);
    EXPECT_EQ(f.gs().mapdirect, mapfacing::right);
    EXPECT_EQ(f.player().sprite_index, pimomap(f.rt(), 0));
    // The press has already run the first frame, so x is 36 when the loop starts. At 4 pixels a
    // frame the eighth frame reaches 64, and the loop does not step past it.
    for (int frame = 1; frame <= 8; ++frame) {
        EXPECT_DOUBLE_EQ(f.player().x, 32 + 4 * frame) << "frame " << frame;
        if (frame < 8) f.step();
    }
    // A ninth frame ends the step: the speed and mapc go back to 0 and the player stays on 64
    // without overshooting.
    f.step();
    EXPECT_DOUBLE_EQ(f.player().x, 64);
    EXPECT_DOUBLE_EQ(f.player().y, 48);
    EXPECT_EQ(f.player().hspeed, 0);
    EXPECT_EQ(f.gs().mapc, 0);
    EXPECT_EQ(f.player().image_index, 1);
    // A key pressed mid-step does nothing: the next step starts only from the grid.
    f.press('D');
    // The press and three frames bring x to 80, between two grid places. The second press is lost
    // there, so eight more frames end at 96 and the move sound has played twice, not three times.
    f.step(3);
    f.press('D');
    f.step(8);
    EXPECT_EQ(f.sounds("snd_move"), 2);
    EXPECT_DOUBLE_EQ(f.player().x, 96);
}

TEST(MapPlayer, AWallOrAClosedPanelSideBumpsWithoutMovingAndKeepsTheFacing) {
    MapFixture f;
    // The panel at x 96 has the path above it free, so only its closed side stops a step up.
    f.begin("  mappimo 32 48\n  levelpanel 96 48 @7001\n");
    f.step(2);
    // Up from x 32: the wall of row 2 is at the probe (40, 40).
    f.press('W');
    EXPECT_EQ(f.sounds("snd_bump"), 1);
    EXPECT_EQ(f.sounds("snd_move"), 0);
    EXPECT_DOUBLE_EQ(f.player().y, 48);
    // A refused step leaves the facing and the picture as they were; they change only when a step
    // really starts.
    EXPECT_EQ(f.gs().mapdirect, mapfacing::right);
    EXPECT_EQ(f.player().sprite_index, pimomap(f.rt(), 0));
    f.step(3);
    EXPECT_DOUBLE_EQ(f.player().y, 48);

    // Two steps right onto the panel, entered from the left.
    f.press('D');
    // With the frame of the press this makes nine, one more than the walk needs, so the player is
    // back on the grid and the next key is heard.
    f.step(8);
    f.press('D');
    f.step(8);
    ASSERT_DOUBLE_EQ(f.player().x, 96);
    const auto* panel = static_cast<const levelpanel*>(f.rt().find(7001));
    // A panel not yet beaten opens the side it was entered by, so the player can always go back
    // the way he came.
    EXPECT_EQ(panel->open[side::left], 1);
    // Its right and up sides are closed: bump, no move, the facing kept.
    for (int key : {'D', 'W', 'S'}) {
        // The sound counts run on over the whole test, so each key is measured against the count
        // just before it.
        const int bumps = f.sounds("snd_bump");
        f.press(key);
        f.step(8);
        EXPECT_EQ(f.sounds("snd_bump"), bumps + 1) << static_cast<char>(key);
        EXPECT_DOUBLE_EQ(f.player().x, 96);
        EXPECT_DOUBLE_EQ(f.player().y, 48);
        EXPECT_EQ(f.gs().mapdirect, mapfacing::right);
        EXPECT_EQ(f.player().sprite_index, pimomap(f.rt(), 0));
    }
    // Left, the way it came, is open.
    f.press('A');
    f.step(8);
    EXPECT_DOUBLE_EQ(f.player().x, 64);
    EXPECT_EQ(f.gs().mapdirect, mapfacing::left);
    EXPECT_EQ(f.player().sprite_index, pimomap_l(f.rt(), 0));
}

// The four digits stand for the four sides, 0 closed and 1 open, with left as the last one.
// Entering from the left therefore turns "0000" into "0001".
TEST(MapPlayer, APanelEnteredFromTheLeftKeepsOnlyThatSideOpenAsTextAtRoomEnd) {
    MapFixture f;
    f.begin("  mappimo 64 48\n  levelpanel 96 48 @7001\n");
    EXPECT_FALSE(f.state(7001).is_number);
    EXPECT_EQ(f.state(7001).text, "0000");
    f.step(2);
    f.press('D');
    f.step(8);
    // Leaving the room is what makes the panel store its sides, so the value is read after the
    // change of room.
    f.rt().goto_room(f.rt().room_index("rm_gameover"));
    f.step();
    const Value& v = f.state(7001);
    EXPECT_FALSE(v.is_number);
    EXPECT_EQ(v.text, "0001");
    // The one-line form keeps it text, and reads back the same.
    const std::string line = map_state_text(f.gs().worldmap);
    // The quotes matter: written as a number, 0001 would come back as 1, and the digits of the
    // first three sides would be lost.
    EXPECT_NE(line.find("\"7001\":\"0001\""), std::string::npos) << line;
    const auto back = parse_map_state(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, f.gs().worldmap);
}

TEST(MapPlayer, JumpOnAPanelStoresThePositionAndEntersItsRoom) {
    MapFixture f;
    f.begin("  mappimo 96 48\n  levelpanel 96 48 myroom=rm_hills levelname=\"the hills\" @7001\n");
    f.step(2);
    // The level name is given in small letters in the room text and shown in capitals.
    EXPECT_EQ(f.player().mytext, "THE HILLS");
    f.press(vk_shift);   // the room changes at the end of this frame
    // The position is stored under two pairs of keys, and both must hold the panel's place when
    // the level's room is entered.
    for (const char* k : {"returnx", "mapx"}) EXPECT_EQ(f.gs().worldmap.at(k).number, 96) << k;
    for (const char* k : {"returny", "mapy"}) EXPECT_EQ(f.gs().worldmap.at(k).number, 48) << k;
    EXPECT_EQ(f.sounds("snd_enterstage"), 1);
    EXPECT_EQ(f.sounds("snd_letsgo"), 1);
    EXPECT_EQ(f.rt().room(), 26);
    EXPECT_EQ(f.rt().room_name(), "rm_hills");
}

TEST(MapPlayer, TheNextVisitStartsWhereTheMapWasLeft) {
    MapFixture f;
    // The stored position wins over the place in the room text, so the player starts at 160 and
    // not at 32.
    f.gs().worldmap["returnx"] = 160;
    f.gs().worldmap["returny"] = 48;
    f.begin("  mappimo 32 48\n");
    EXPECT_DOUBLE_EQ(f.player().x, 160);
    EXPECT_EQ(f.player().returnx, 160);
}

TEST(MapPlayer, AClearedReturnMarksThePanelAtThirtyFramesAndRestartsTheMusicAtNinetyOne) {
    MapFixture f;
    f.gs().clear = 1;
    f.begin("  mappimo 96 48\n  levelpanel 96 48 @7001\n");
    EXPECT_EQ(f.player().ready, 1);
    const auto* panel = static_cast<const levelpanel*>(f.rt().find(7001));
    // The mark comes in the 30th frame, so it is still missing after 29. Sound frames are counted
    // from 0, which is why the inventory sound of that same frame is logged as 29.
    f.step(29);
    EXPECT_EQ(panel->beaten, 0);
    f.step();
    EXPECT_EQ(panel->beaten, 1);
    EXPECT_EQ(f.state(7001).text, "W");
    EXPECT_EQ(panel->sprite_index, f.engine->sprite_index("spr_levelbeat"));
    EXPECT_EQ(f.first_frame("snd_inventory"), 29);
    // Keys do nothing while the return runs.
    f.press('A');
    EXPECT_DOUBLE_EQ(f.player().x, 96);
    // Runs past the 91st frame, where the return ends: the clear result is used up, the player is
    // freed, and the panel changes from its beating picture to its beaten one.
    f.step(100);
    EXPECT_EQ(f.first_frame("snd_mapmusic"), 90);   // created on frame 0's eve: the 91st frame
    EXPECT_EQ(f.gs().clear, 0);
    EXPECT_EQ(f.player().ready, 0);
    EXPECT_EQ(panel->sprite_index, f.engine->sprite_index("spr_levelbeaten"));
    // Beaten, every side is free.
    f.press('D');
    f.step(8);
    EXPECT_DOUBLE_EQ(f.player().x, 128);
}

TEST(MapPlayer, ASecretExitOpensBothLocksBesideThePanelBeforeMarkingIt) {
    MapFixture f;
    f.gs().clear = 2;
    // The panel at x 96 with a lock on the path above it and one on the path to its right.
    f.begin("  mappimo 96 48\n  levelpanel 96 48 @7001\n  lock 96 32 @7101\n  lock 112 48 @7102\n");
    f.step(30);
    EXPECT_EQ(f.rt().find(7101), nullptr);
    EXPECT_EQ(f.rt().find(7102), nullptr);
    // An opened lock stores the number 1 under its key, which keeps it away on later visits, while
    // a panel stores text.
    EXPECT_EQ(f.gs().worldmap.at(node_key(7101)).number, 1);
    EXPECT_EQ(f.gs().worldmap.at(node_key(7102)).number, 1);
    const auto* panel = static_cast<const levelpanel*>(f.rt().find(7001));
    EXPECT_EQ(panel->open[side::up], 1);
    EXPECT_EQ(panel->open[side::right], 1);
    EXPECT_EQ(panel->beaten, 1);
    // Two locks go, yet the path sound plays once; the magic sound is counted twice.
    EXPECT_EQ(f.sounds("snd_openpath"), 1);
    EXPECT_EQ(f.sounds("snd_magic"), 2);
}

TEST(MapPlayer, AnOpenedLockIsGoneOnEveryLaterVisit) {
    MapFixture f;
    // Stored before begin, as an earlier visit would have left it, so the lock is already missing
    // when the room has been built.
    f.gs().worldmap[node_key(7101)] = 1;
    f.begin("  mappimo 32 48\n  lock 64 48 @7101\n");
    EXPECT_EQ(f.rt().find(7101), nullptr);
    f.step(2);
    f.press('D');
    // The move sound, and no bump, shows that the path through the lock's place is free.
    EXPECT_EQ(f.sounds("snd_move"), 1);
}

TEST(MapPlayer, AReturnAfterADeathMarksNothingNowOrOnALaterVisit) {
    MapFixture f;
    f.gs().clear = 1;
    f.gs().died = 1;
    f.begin("  mappimo 96 48\n  levelpanel 96 48 @7001\n");
    // The death outweighs the clear result: the player is not held, and both values are reset at
    // creation.
    EXPECT_EQ(f.player().ready, 0);
    EXPECT_EQ(f.gs().died, 0);
    // The result is used up at once, so it cannot mark the panel when the map is entered next time.
    EXPECT_EQ(f.gs().clear, 0);
    // 120 frames go past both the 30th, where a panel would be marked, and the 91st, where the
    // music would restart. Here the music starts in frame 0 because no return runs.
    f.step(120);
    EXPECT_EQ(f.state(7001).text, "0000");
    EXPECT_EQ(f.first_frame("snd_mapmusic"), 0);
    // Leaves the map and enters it again, then runs 60 frames, twice the time a mark would need.
    f.rt().goto_room(f.rt().room_index("rm_gameover"));
    f.step();
    f.rt().goto_room(f.rt().room_index("rm_maptest"));
    f.step(60);
    EXPECT_EQ(f.state(7001).text, "0000");
}

TEST(MapPlayer, TheMarketKeyActsOnlyOnTheGrid) {
    MapFixture f;
    f.begin("  mappimo 32 48\n");
    f.step(2);
    f.press('D');
    // x is 36 after the first press and 40 after this one. The key is dropped: no room change is
    // waiting and no return position was stored.
    f.press('M');   // mid-step
    EXPECT_FALSE(f.rt().room_change_pending());
    EXPECT_FALSE(f.gs().worldmap.count("returnx"));
    f.step(8);
    // The step has ended at 64, so the key now acts, and 64 is the position stored for the return.
    f.press('M');
    EXPECT_EQ(f.rt().room_name(), "rm_market");
    EXPECT_EQ(f.gs().worldmap.at("returnx").number, 64);
}

TEST(MapPlayer, EnteringTheMapResetsTheLevelRunAndDropsTheShoe) {
    MapFixture f;
    f.gs().timer = 120;
    f.gs().pswitch = 300;
    f.gs().star = 40;
    // A tibbo of 2 is dropped when the map is entered; a tibbo of 1 is kept, as the next test
    // relies on.
    f.gs().tibbo = 2;
    f.gs().carrieditem = 7;
    f.begin("  mappimo 32 48\n");
    EXPECT_EQ(f.gs().timer, 0);
    EXPECT_EQ(f.gs().pswitch, 0);
    EXPECT_EQ(f.gs().star, 0);
    EXPECT_EQ(f.gs().tibbo, 0);
    EXPECT_EQ(f.gs().carrieditem, noone);
    EXPECT_EQ(f.gs().worldmap.at("cardgamex").number, 0);
}

TEST(MapPlayer, TheDinosaurWalksBesideTheRiderAndMovesWithHim) {
    MapFixture f;
    f.gs().tibbo = 1;
    f.gs().ycolor = 1;
    f.begin("  mappimo 32 48\n");
    f.step(2);
    const auto* ride = f.rt().first<maptibbo>();
    ASSERT_NE(ride, nullptr);
    EXPECT_EQ(f.rt().count<maptibbo>(), 1);
    EXPECT_EQ(ride->sprite_index, maptibbo_r(f.rt(), 1));
    f.press('D');
    f.step(8);
    EXPECT_DOUBLE_EQ(ride->x, 64);
    // Still one after the walk: the ride is moved along with the player, not created anew at each
    // step.
    EXPECT_EQ(f.rt().count<maptibbo>(), 1);
    EXPECT_EQ(ride->image_index, 1);
}

TEST(MapPickers, EachFormAndColourHasItsFourPictures) {
    test::GameFixture f;
    // Covers forms 0 to 16 in four directions. Each needs a real picture with at least two frames,
    // as a placeholder would also have a valid index.
    for (int form = 0; form <= 16; ++form) {
        for (int s : {pimomap(f.rt(), form), pimomap_u(f.rt(), form), pimomap_d(f.rt(), form),
                      pimomap_l(f.rt(), form)}) {
            ASSERT_GE(s, 0) << form;
            EXPECT_FALSE(f.rt().sprite(s)->placeholder) << form;
            EXPECT_GE(f.rt().sprite(s)->frame_count(), 2);
        }
    }
    for (int colour = 0; colour <= 3; ++colour)
        for (int s : {maptibbo_r(f.rt(), colour), maptibbo_u(f.rt(), colour), maptibbo_d(f.rt(), colour),
                      maptibbo_l(f.rt(), colour)})
            EXPECT_GE(s, 0) << colour;
    // Outside the tables: the small form's and the plain ride's.
    EXPECT_EQ(pimomap(f.rt(), 40), pimomap(f.rt(), 0));
    EXPECT_EQ(maptibbo_l(f.rt(), -2), maptibbo_l(f.rt(), 0));
    // Two neighbouring forms must differ, or a picker that gave the same picture for each form
    // would pass the checks above.
    EXPECT_NE(pimomap_u(f.rt(), 2), pimomap_u(f.rt(), 1));
}

TEST(MapMarkers, AWorldChangerSetsTheWorldWhileTouched) {
    MapFixture f;
    f.gs().world = 1;
    f.begin("  mappimo 32 48\n  worldchanger 64 48 world=2\n");
    f.step(2);
    // The world is unchanged while the player stands at 32; it switches once his step has brought
    // him onto the marker at 64.
    EXPECT_EQ(f.gs().world, 1);
    f.press('D');
    f.step(8);
    EXPECT_EQ(f.gs().world, 2);
}

TEST(MapMarkers, ComingSoonAndStopCloseTheirPathCell) {
    for (const char* blocker : {"comingsoon", "stop"}) {
        MapFixture f;
        // The blocker stands at 48, halfway between the grid places 32 and 64, so it is the path
        // cell and not the goal of the step that is closed. A new fixture for each blocker starts
        // the bump count at 0.
        f.begin(std::string("  mappimo 32 48\n  ") + blocker + " 48 48\n");
        f.step(2);
        f.press('D');
        f.step(8);
        EXPECT_EQ(f.sounds("snd_bump"), 1) << blocker;
        EXPECT_DOUBLE_EQ(f.player().x, 32) << blocker;
    }
}

TEST(MapState, TheOneLineFormKeepsEachKindAndRefusesAnythingElse) {
    // Mixes the two kinds of value: text that looks like a number, a real number, and one with a
    // fraction. The last entry puts a quote in the key and a backslash and a line break in the
    // value, which must be escaped to stay on one line.
    ValueMap m;
    m["7001"] = "0000";
    m["7002"] = "W";
    m["7101"] = 1;
    m["returnx"] = 96.5;
    m["odd \"key\""] = "a\\b\nc";
    const std::string line = map_state_text(m);
    EXPECT_EQ(line.find('\n'), std::string::npos);
    const auto back = parse_map_state(line);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, m);
    // The kind is checked apart from the value, since "0000" read as a number would be 0 and the
    // four sides would be gone.
    EXPECT_FALSE(back->at("7001").is_number);
    EXPECT_EQ(back->at("7001").text, "0000");
    EXPECT_TRUE(back->at("7101").is_number);
    EXPECT_TRUE(parse_map_state("{}").has_value());
    // Each text breaks one rule: nothing there, an unclosed brace or string, a missing value, a
    // trailing comma, text after the end, a key given twice, a malformed number, a bare key, a
    // number too large for a double (1e999), an unknown escape, or white space. The parser refuses
    // the whole line and returns no partial map.
    for (const char* bad : {"", "{", "}", "{\"a\":}", "{\"a\":1,}", "{\"a\":1}x", "{\"a\":1,\"a\":2}",
                            "{\"a\":0000x}", "{\"a\":\"0000}", "{a:1}", "{\"a\":1e999}", "{\"a\":\"\\q\"}",
                            " {}", "{\"a\" :1}"})
        EXPECT_FALSE(parse_map_state(bad).has_value()) << bad;
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// How many pixels of the view's row band [top, bottom) and columns [left, right) are bright (the HUD's
// white letters at 0.7 over the dark box).
int bright_pixels(const Image& img, int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const Color c = img.at(x, y);
            // White at 0.7 over black gives about 178 in each channel, just above the limit of
            // 170. All three channels must pass, so a strongly coloured pixel does not count.
            n += red_of(c) > 170 && green_of(c) > 170 && blue_of(c) > 170;
        }
    return n;
}

TEST(MapHud, TheNameOfTheNodeUnderfootShowsInTheBoxRow) {
    test::MapFixture f;
    f.look();
    f.begin("  mappimo 32 48\n  levelpanel 96 48 levelname=\"the hills\" @7001\n");
    f.step(2);
    // Taken before the walk, so that anything bright that already stands in this area is
    // subtracted from the result.
    const int before = bright_pixels(f.engine->view_frame(), 164, 190, 300, 214);
    f.press('D');
    f.step(8);
    f.press('D');
    // One frame more than a step needs after its press, so the player has come to rest on the
    // panel and the frame compared below shows its name.
    f.step(9);
    ASSERT_EQ(f.player().mytext, "THE HILLS");
    const int after = bright_pixels(f.engine->view_frame(), 164, 190, 300, 214);
    EXPECT_GT(after, before + 40) << "the name is not drawn inside the view's box row";
}

// The map's touch arrows stay off the map on a desktop until a finger touches the screen.
TEST(MapHud, TheTouchArrowsAreDrawnOnlyOnceATouchWasSeen) {
    const auto picture = [](bool touch) {
        test::MapFixture f;
        f.begin("  mappimo 32 48\n");
        f.look();
        if (touch) f.held().touches[0] = {true, 700, 20};  // the top right of the window: no key there
        // Both pictures are taken after the same ten frames, three of them with the finger down in
        // the touched case, so moving parts of the map look alike in both and the difference comes
        // from the touch.
        f.step(3);
        f.held().touches[0].down = false;
        f.step(7);
        return f.engine->view_frame();
    };
    const Image desktop = picture(false);
    const Image touched = picture(true);
    int differing = 0;
    // The square from (48, 66) to (79, 97) holds 1024 pixels; more than 200 of them must differ.
    for (int y = 66; y < 98; ++y) {
        for (int x = 48; x < 80; ++x) differing += desktop.at(x, y) != touched.at(x, y);
    }
    EXPECT_GT(differing, 200) << "the up arrow appears after a touch and not before";
}

// ---------------------------------------------------------------- the inventory box

struct BoxCase {
    const char* what;
    // The form worn and the item in reserve before the box is opened; 0 is the small form, or no
    // item.
    double powerup, reserveitem;
    std::array<double, 4> inventory;   // the count, then the first three entries
    int rights;                        // "right" presses after opening
    double want_powerup, want_reserve;
    std::array<double, 4> want_inventory;
    const char* want_sound;            // after snd_retrieve; "" when nothing is taken
};

TEST(InventoryBox, JumpTakesTheChosenEntry) {
    // The third case in steps: the count is 3 and slot 1 holds 1. Taking it makes the form 1; the
    // small form leaves nothing to put back, so 4 and 8 move down and the count falls to 2, giving
    // {2, 4, 8, 0}. In the second case form 2 goes into the emptied slot, so the count stays at 2.
    const BoxCase cases[] = {
        {"small takes slot 2: the slot goes", 0, 0, {2, 4, 8, 0}, 1, 8, 0, {1, 4, 0, 0}, "snd_gotcha"},
        {"a form takes slot 2: the form goes in", 2, 0, {2, 4, 8, 0}, 1, 8, 0, {2, 4, 2, 0}, "snd_gotcha"},
        {"slot 1 of three, small: the later slots move down", 0, 0, {3, 1, 4, 8}, 0, 1, 0, {2, 4, 8, 0}, "snd_jwin"},
        {"the reserve swaps with the form", 3, 16, {0, 0, 0, 0}, 0, 16, 3, {0, 0, 0, 0}, "snd_gotcha"},
        {"past the last slot to the reserve", 2, 5, {1, 4, 0, 0}, 1, 5, 2, {1, 4, 0, 0}, "snd_gotcha"},
        // A code that is no power-up is refused where it would become the form.
        {"a stored code that is no power-up", 0, 0, {1, -1, 0, 0}, 0, 0, 0, {1, -1, 0, 0}, ""},
        {"a reserve that is no power-up", 2, -21, {0, 0, 0, 0}, 0, 2, -21, {0, 0, 0, 0}, ""},
    };
    for (const BoxCase& c : cases) {
        MapFixture f;
        f.gs().powerup = c.powerup;
        f.gs().reserveitem = c.reserveitem;
        // Copies the count and three slots, and the same four values are compared afterwards, so a
        // slot that was not cleared after moving down would be noticed.
        for (std::size_t i = 0; i < 4; ++i) f.gs().inventory[i] = c.inventory[i];
        f.begin("  mappimo 32 48\n");
        f.step(2);
        f.press(vk_space);
        ASSERT_EQ(f.player().inventory, 1) << c.what;
        EXPECT_EQ(f.player().ready, 1) << c.what;
        for (int r = 0; r < c.rights; ++r) {
            // The press and the extra frame let each move of the cursor finish before the next
            // one.
            f.press('D');
            f.step();
        }
        f.press(vk_shift);
        EXPECT_EQ(f.gs().powerup, c.want_powerup) << c.what;
        EXPECT_EQ(f.gs().reserveitem, c.want_reserve) << c.what;
        for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(f.gs().inventory[i], c.want_inventory[i]) << c.what << " " << i;
        // Taking an entry closes the box, frees the player and changes his picture to the new
        // form. A refusal changes none of the stored values and leaves the box open for another
        // choice.
        if (*c.want_sound != 0) {
            EXPECT_EQ(f.sounds("snd_retrieve"), 1) << c.what;
            EXPECT_EQ(f.sounds(c.want_sound), 1) << c.what;
            EXPECT_EQ(f.player().inventory, 0) << c.what;
            EXPECT_EQ(f.player().ready, 0) << c.what;
            EXPECT_EQ(f.player().sprite_index, pimomap(f.rt(), c.want_powerup)) << c.what;
        } else {
            EXPECT_EQ(f.sounds("snd_retrieve"), 0) << c.what;
            EXPECT_EQ(f.player().inventory, 1) << c.what << ": the box stays open";
        }
    }
}

TEST(InventoryBox, TheCursorStopsAtTheEndsAndOnlyTheReserveKeyClosesAnEmptyBox) {
    MapFixture f;
    f.gs().inventory = {2, 4, 8};
    f.begin("  mappimo 32 48\n");
    f.step(2);
    f.press(vk_space);
    EXPECT_EQ(f.sounds("snd_inventory"), 1);
    // The box opens on slot 1 when something is stored; slots count from 1, and 0 means that
    // nothing is chosen.
    EXPECT_EQ(f.player().boxselection, 1);
    f.press('D');
    f.step();
    EXPECT_EQ(f.player().boxselection, 2);
    // The last slot and no reserve item: "right" does nothing, silently.
    const int moves = f.sounds("snd_move");
    f.press('D');
    f.step();
    EXPECT_EQ(f.player().boxselection, 2);
    EXPECT_EQ(f.sounds("snd_move"), moves);
    f.press('A');
    f.step();
    f.press('A');
    f.step();
    EXPECT_EQ(f.player().boxselection, 1);
    // Of the two presses to the left the first goes from 2 to 1 and sounds; the second meets the
    // end and is silent.
    EXPECT_EQ(f.sounds("snd_move"), moves + 1);
    // While the box is open the map player does not walk.
    EXPECT_DOUBLE_EQ(f.player().x, 32);
    f.press(vk_space);
    EXPECT_EQ(f.player().inventory, 0);
    EXPECT_EQ(f.player().ready, 0);
    EXPECT_EQ(f.sounds("snd_inventory"), 2);

    MapFixture empty;
    empty.begin("  mappimo 32 48\n");
    empty.step(2);
    empty.press(vk_space);
    EXPECT_EQ(empty.player().boxselection, 0);
    // With nothing stored, neither arrow nor jump may move the cursor, take an entry or close the
    // box. The int{} gives the three elements one type, which a braced list in a for loop needs.
    for (int key : {int{'D'}, int{'A'}, int{vk_shift}}) {
        empty.press(key);
        empty.step();
    }
    EXPECT_EQ(empty.player().inventory, 1);
    EXPECT_EQ(empty.sounds("snd_move"), 0);
    empty.press(vk_space);
    EXPECT_EQ(empty.player().inventory, 0);
}

TEST(InventoryBox, FromTheReserveLeftGoesToTheLastSlot) {
    MapFixture f;
    f.gs().inventory = {3, 4, 8, 2};
    f.gs().reserveitem = 5;
    f.begin("  mappimo 32 48\n");
    f.step(2);
    f.press(vk_space);
    // With three slots filled the cursor goes from 1 to 2, to 3, and then to the reserve, which
    // has the number 16. Left from there must lead to slot 3, the last one filled, and not to 15.
    for (int i = 0; i < 3; ++i) {
        f.press('D');
        f.step();
    }
    EXPECT_EQ(f.player().boxselection, 16);
    f.press('A');
    EXPECT_EQ(f.player().boxselection, 3);
}

TEST(InventoryBox, OpensAndClosesByTouchOnTheBoxAndTakesWithTheTouchKeys) {
    MapFixture f;
    f.gs().inventory = {2, 4, 8};
    f.begin("  mappimo 32 48\n");
    f.step(2);
    f.touch(150, 200);   // inside the box's key (0, 182, 300, 34)
    EXPECT_EQ(f.player().inventory, 1);
    f.step();
    // The point lies 12 pixels right of and 14 below the arrow's corner, inside the key.
    f.touch(100, 120);   // the right arrow at (88, 106)
    f.step();
    EXPECT_EQ(f.player().boxselection, 2);
    // The place of the A button is read from the game state, so the test still hits it if the
    // button is moved. The 16 pixels aim inside the button, away from its corner.
    const double ax = f.gs().vAx + 16, ay = f.gs().vAy + 16;
    f.touch(ax, ay);     // the A button: take it
    EXPECT_EQ(f.gs().powerup, 8);
    EXPECT_EQ(f.player().inventory, 0);
}

TEST(InventoryBox, TheOpenBoxShowsEachStoredItemAndTheChosenOneApart) {
    MapFixture f;
    f.gs().inventory = {2, 4, 8};
    f.begin("  mappimo 32 48\n");
    f.look();
    f.step(2);
    // Three pictures of the same place: box closed, slot 1 chosen, slot 2 chosen. Comparing them
    // in pairs separates what the items draw from what the choice changes.
    const Image closed = f.engine->view_frame();
    f.press(vk_space);
    f.step();
    const Image first = f.engine->view_frame();
    f.press('D');
    f.step();
    const Image second = f.engine->view_frame();
    // Slot i stands at (39 + 19 (i - 1), 191); one pixel more each way for the outline.
    const auto differ = [](const Image& a, const Image& b, int slot) {
        int n = 0;
        // Slot 1 covers columns 38 to 55, slot 2 columns 57 to 74 and slot 3 columns 76 to 93. The
        // areas do not overlap, so a change in one slot is not counted for its neighbour.
        const int x0 = 39 + 19 * (slot - 1) - 1;
        for (int y = 190; y < 208; ++y)
            for (int x = x0; x < x0 + 18; ++x) n += a.at(x, y) != b.at(x, y);
        return n;
    };
    EXPECT_GT(differ(closed, first, 1), 40) << "the leaf in slot 1";
    EXPECT_GT(differ(closed, first, 2), 40) << "the ice flower in slot 2";
    // Choosing slot 2 changes how both slots look, and nothing where no item is stored.
    EXPECT_GT(differ(first, second, 1), 8);
    EXPECT_GT(differ(first, second, 2), 8);
    // Only two items are stored, so slot 3 must match to the pixel when the cursor moves.
    EXPECT_EQ(differ(first, second, 3), 0);
}

// ---------------------------------------------------------------- the ads and the market key

TEST(MapAds, AnInterstitialAt600FramesThenAVideoAt1200) {
    MapFixture f;
    // The first video network is started with the same zone the game state names below, and that
    // zone appears in the logged call.
    f.engine->video1.start("app", {"zone"});
    f.gs().ZoneId = "zone";
    f.begin("  mappimo 32 48\n");
    const auto has = [](const std::vector<std::string>& log, const std::string& what) {
        return std::count(log.begin(), log.end(), what);
    };
    EXPECT_EQ(has(f.engine->ads.log(), "load_interstitial"), 1);
    // Stops two frames short of 600 and then steps across it, so the test pins the turn closely
    // without depending on which of the last two frames shows the ad.
    f.step(598);
    EXPECT_EQ(has(f.engine->ads.log(), "show_interstitial"), 0);
    f.step(2);
    EXPECT_EQ(has(f.engine->ads.log(), "show_interstitial"), 1);
    f.step(598);
    EXPECT_EQ(has(f.engine->video1.log(), "show_video zone"), 0);
    f.step(2);
    EXPECT_EQ(has(f.engine->video1.log(), "show_video zone"), 1);
    // The first network's video turn also has the second network fetch one, so that it has a video
    // ready when the first has none.
    EXPECT_EQ(has(f.engine->video2.log(), "fetch_video"), 1);
    // No second interstitial was loaded: the third turn finds none ready and shows nothing.
    f.step(600);
    EXPECT_EQ(has(f.engine->ads.log(), "load_interstitial"), 1);
    EXPECT_EQ(has(f.engine->ads.log(), "show_interstitial"), 1);
    // With no video of the first network, the second network's rewarded video plays.
    f.engine->video1.set_available(false);
    // Ends at frame 2400, the video's turn. With the first network unavailable the second one
    // shows its video and then fetches the next, which is why the fetch is last in its log.
    f.step(600);
    EXPECT_EQ(f.engine->video2.log().size() > 1 && f.engine->video2.log().back() == "fetch_video", true);
    // rfind with position 0 tests for a prefix, because the logged call may carry more text after
    // its name.
    EXPECT_EQ(std::count_if(f.engine->video2.log().begin(), f.engine->video2.log().end(),
                            [](const std::string& s) { return s.rfind("show_reward_video", 0) == 0; }),
              1);
}

TEST(MapMarket, TheMarketKeyOpensTheMarketByTouchAsByTheKeyboard) {
    // Each way gets its own map, and both must end in the same room with the same stored position,
    // 32.
    for (bool by_touch : {false, true}) {
        MapFixture f;
        f.begin("  mappimo 32 48\n");
        f.step(2);
        if (by_touch) {
            f.touch(342, 15);   // the market button left of the sound button
        } else {
            f.press('M');
        }
        EXPECT_EQ(f.rt().room_name(), "rm_market") << by_touch;
        EXPECT_EQ(f.gs().worldmap.at("returnx").number, 32) << by_touch;
    }
}

}  // namespace
}  // namespace tav
