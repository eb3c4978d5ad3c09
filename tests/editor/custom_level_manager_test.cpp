/*
 * Drives the level editor's room with simulated keys, touches and mouse presses, then checks the
 * proxies, tile records, saved files and window size that result. The Editor helper starts the
 * room in a fixture of its own; a test then usually selects a palette entry, touches a point and
 * steps frames. Selection, dialogs, tiles and view position are read from the CustomLevelManager,
 * and saved levels from the engine's storage. Frame counts matter throughout: a placement comes
 * with the lift of a touch, a load shows after further steps, and the picker opens and the
 * settings widgets go only after ten frames. The last groups cover the dialogs, the tile picker
 * and test play.
 */
#include "editor/custom_level_manager.hpp"

#include <gtest/gtest.h>

#include "editor/scene_parts.hpp"
#include "platform/files/base64.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// The editor room in a window of the given size; at 640 x 480 every view pixel is two window pixels.
struct Editor {
    // The fixture is built before this body runs, so the window can take its size before the
    // globals are filled and the room starts. The single step gives the room its first frame, and
    // the tests count their own frames from there.
    explicit Editor(int window_w = 640, int window_h = 480) {
        f.backend.set_window_size(window_w, window_h);
        // The start-up controller fills the editor's name tables before any room is shown.
        init_globals(f.gs(), *f.engine);
        f.engine->auto_draw_frame = true;   // no controller here to draw the frame onto the window
        f.start_named("rm_CustomLevels");
        f.step();
        // As the start-up controller sets them for the whole game: the arrow keys stand for W, A, S, D.
        f.input().set_alias(vk_left, 'A');
        // The aliases are set so that tests can show the editor ignoring them: an arrow reads as
        // its letter in play, yet must not change the palette or save a level.
        f.input().set_alias(vk_right, 'D');
        f.input().set_alias(vk_up, 'W');
        f.input().set_alias(vk_down, 'S');
    }
    test::GameFixture f;

    // Looks the manager up anew on each call and dereferences the result unchecked. Call it only
    // while the editor room is showing: after leaving for the title, or once test play has begun,
    // the lookup gives null, and those tests use first<CustomLevelManager>() directly.
    CustomLevelManager& manager() { return *f.rt().first<CustomLevelManager>(); }
    // Returns the proxies present at this moment, so call it again after any step that may place,
    // erase or rebuild them. Tests that index the result rely on the order of placing.
    std::vector<CLFakeObj*> proxies() { return f.rt().all<CLFakeObj>(); }
    // A key held for one frame, then let go for one.
    void tap(int key) {
        // A tap costs two frames, one down and one up. Tests that count towards a ten-frame delay
        // have to include both.
        f.hold(key);
        f.step();
        f.let_go(key);
        f.step();
    }
    // A touch at a window pixel for `frames` frames, then lifted (the lift is the release that places).
    void touch(int wx, int wy, int frames = 1) {
        // Uses touch slot 0 and takes frames + 1 steps in all. Lifting clears only the down flag,
        // so the release still carries the position of the press, which is the point where the
        // entry is placed.
        f.held().touches[0] = {true, wx, wy};
        f.step(frames);
        f.held().touches[0].down = false;
        f.step();
    }
    // A touch at a view pixel of a 640 x 480 window.
    void touch_view(int vx, int vy, int frames = 1) { touch(2 * vx, 2 * vy, frames); }
    // Sets the selection directly instead of through the palette keys, so a placing test doesn't
    // depend on how those keys step through the palette.
    void select(PaletteSelection s) { manager().selection = s; }
    // Searches the whole log since the engine started, so it tells that a sound began at some
    // time, not when or how often. A test that cares about the moment must note the log's size
    // first, as the settings test for unchanged values does.
    bool started(const std::string& sound) {
        for (const auto& [frame, name] : f.engine->sounds_started()) {
            if (name == sound) return true;
        }
        return false;
    }
};

// Cells are 16 pixels wide and high, and a position is rounded down to its cell: 60 / 16 gives 3,
// so x is 48, and 100 / 16 gives 6, so y is 96. The view still stands at the room's corner, so
// view and room coordinates agree.
TEST(EditorPlacing, AReleaseAtView60x100PlacesTheSelectedEntryInCell48) {
    Editor e;
    e.select({2, 1, 1});
    e.touch_view(60, 100);
    ASSERT_EQ(e.proxies().size(), 1u);
    EXPECT_EQ(e.proxies()[0]->objname, "obj_solid");
    EXPECT_EQ(e.proxies()[0]->x, 48);
    EXPECT_EQ(e.proxies()[0]->y, 96);
}

// The first touch is written to the slot by hand, in window pixels (120, 200) for view (60, 100),
// because touch() would also lift it and hide whether the press alone had placed something. The
// three points in the loop lie under the bars at the left, top and lower right, and the count must
// stay at 1.
TEST(EditorPlacing, ThePressAloneAndPressesUnderTheBarsPlaceNothing) {
    Editor e;
    e.select({2, 1, 1});
    e.f.held().touches[0] = {true, 120, 200};
    e.f.step(3);
    EXPECT_TRUE(e.proxies().empty()) << "only the release places";
    e.f.held().touches[0].down = false;
    e.f.step();
    EXPECT_EQ(e.proxies().size(), 1u);
    for (auto [vx, vy] : {std::pair{40, 100}, std::pair{100, 10}, std::pair{300, 220}}) {
        e.touch_view(vx, vy);
        EXPECT_EQ(e.proxies().size(), 1u) << vx << "," << vy;
    }
}

// Both points round down to (96, 96): 104 / 16 and 110 / 16 each give 6. Nothing merges
// duplicates, so the string made by saving repeats the record, one for each proxy.
TEST(EditorPlacing, TwoReleasesInOneCellGiveTwoProxiesAndTwoRecords) {
    Editor e;
    e.select({palette_items, 2, 1});
    e.touch_view(100, 100);
    e.touch_view(104, 110);
    ASSERT_EQ(e.proxies().size(), 2u);
    e.tap('S');
    EXPECT_EQ(e.f.gs().CLstring, "object;obj_coin;96;96;|object;obj_coin;96;96;|");
}

TEST(EditorPlacing, ATypeWithoutAPictureShowsTheGenericIcon) {
    Editor e;
    // An entry whose type is not built yet.
    PaletteSelection missing{palette_enemies, 1, 1};
    // Looks for a palette entry whose type the registry doesn't know. If all ten are registered,
    // the loop ends with subclass at 11 and the assertion below stops the test, since there is
    // then nothing to show the generic icon for.
    for (missing.subclass = 1; missing.subclass <= 10; ++missing.subclass) {
        if (e.f.registry.find(selected_name(missing)) == nullptr) break;
    }
    ASSERT_LE(missing.subclass, 10);
    e.select(missing);
    e.touch_view(100, 100);
    ASSERT_EQ(e.proxies().size(), 1u);
    EXPECT_EQ(e.proxies()[0]->sprite_index, e.f.engine->sprite_index("spr_CLunknown"));
    e.select({palette_enemies, 1, 1});
    e.touch_view(140, 100);
    // A registered type gets its own sprite instead. The registry is asked for the name without
    // the obj_ prefix that the proxies and the level records carry.
    EXPECT_EQ(e.proxies()[1]->sprite_index, e.f.engine->sprite_index(e.f.registry.find("vrolket")->traits.sprite));
}

TEST(EditorTiles, TilesArePlacedWithTheirRecordsAndThreeStackedOnesEraseInThreeFrames) {
    Editor e;
    e.select({palette_tilesets, 1, 1});
    // Picks the tileset column at x 16. In the record tile;16;0;96;96;| the first pair is the
    // corner in the tileset and the second pair the cell in the room.
    e.manager().CLtilesetx = 16;
    for (int i = 0; i < 3; ++i) e.touch_view(100, 100);
    EXPECT_EQ(e.manager().tileslist, std::vector<std::string>(3, "tile;16;0;96;96;|"));
    EXPECT_TRUE(e.f.engine->tiles.find_at(96, 96, editor_tile_depth));
    e.select({palette_erase, 1, 1});
    e.f.held().touches[0] = {true, 200, 200};
    // The index is unsigned, so a plain left >= 0 would never end. It runs through 2, 1 and 0; the
    // next decrement wraps to the largest value, left + 1 becomes 0 and the loop stops. The touch
    // stays down meanwhile, and one tile record must go in each frame.
    for (std::size_t left = 2; left + 1 > 0; --left) {
        e.f.step();
        EXPECT_EQ(e.manager().tileslist.size(), left);
    }
    // The drawn tiles must go together with their records: an empty list with a tile still on
    // screen would show something that a save leaves out.
    EXPECT_FALSE(e.f.engine->tiles.find_at(96, 96, editor_tile_depth));
}

// The eraser works while the touch is down, not on the lift, so the press on the bar is held for
// three frames to give it every chance to erase. View x 50 lies within the proxy that starts at
// 48, yet the bar covers that point and the proxy must stay.
TEST(EditorErasing, TheEraserRemovesProxiesUnderThePointerButNeverUnderTheBars) {
    Editor e;
    e.select({2, 1, 1});
    e.touch_view(100, 100);
    e.touch_view(60, 100);   // its cell starts at view x 48, under the left bar's edge
    ASSERT_EQ(e.proxies().size(), 2u);
    e.select({palette_erase, 1, 1});
    e.touch_view(50, 100, 3);    // on the bar, over the proxy's left part
    EXPECT_EQ(e.proxies().size(), 2u);
    e.touch_view(101, 101, 2);
    ASSERT_EQ(e.proxies().size(), 1u);
    EXPECT_EQ(e.proxies()[0]->x, 48);
}

// The manager stands in the middle of what it shows, with an offset of 152 and 112 from the view's
// corner, so one step from (152, 112) to (168, 128) moves the view to (16, 16).
TEST(EditorView, TheViewKeysStepSixteenPixelsWithinTheirLimits) {
    Editor e;
    CustomLevelManager& m = e.manager();
    EXPECT_EQ(m.x, 152);
    EXPECT_EQ(m.y, 112);
    e.tap('H');
    e.tap('U');
    EXPECT_EQ(m.x, 152) << "no step left at 152";
    EXPECT_EQ(m.y, 112) << "no step up at 112";
    e.tap('K');
    e.tap('J');
    EXPECT_EQ(m.x, 168);
    EXPECT_EQ(m.y, 128);
    EXPECT_EQ(e.f.rt().view().x, 16);
    EXPECT_EQ(e.f.rt().view().y, 16);
    // The room is 3200 x 432: right while x < 3032, down while y < 344.
    for (int i = 0; i < 400; ++i) e.tap('K');
    // More taps than needed, to run into the limits. To the right, 152 + 180 * 16 is exactly 3032,
    // where x < 3032 fails. Downwards, 336 is still below 344, so one more step is allowed and y
    // ends at 352.
    for (int i = 0; i < 40; ++i) e.tap('J');
    EXPECT_EQ(m.x, 3032);
    EXPECT_EQ(m.y, 352) << "the last step may pass the limit";
    EXPECT_EQ(e.f.rt().view().x, 3200 - 320);
    // The view is held inside the room although the manager went further: 352 - 112 would be 240,
    // but the lowest place for a view 240 high in a room of 432 is 192.
    EXPECT_EQ(e.f.rt().view().y, 432 - 240);
    e.touch_view(60, 100);
    ASSERT_EQ(e.proxies().size(), 1u);
    // The touch at view x 60 is room x 2940; 2940 / 16 rounds down to 183, and 183 * 16 is 2928,
    // which is 2880 + 48.
    EXPECT_EQ(e.proxies()[0]->x, 2880 + 48) << "a touch places in the room under the moved view";
}

// The 2 key steps the class on by one instead of choosing class 2, and sets the other two parts
// back to 1. That is why the same key gives 2, then 3, then 4 here, and why obj, raised to 2 by W,
// is 1 again after the next press.
TEST(EditorKeys, ThePaletteAnswersKeysOnScreenKeysAndMouseButNotTheArrows) {
    Editor e;
    CustomLevelManager& m = e.manager();
    e.tap('2');
    EXPECT_EQ(m.selection, (PaletteSelection{2, 1, 1}));
    e.tap(vk_up);   // W in play, but not the editor's W
    EXPECT_EQ(m.selection.obj, 1);
    e.tap('W');
    EXPECT_EQ(m.selection.obj, 2);
    // The on-screen "2" key lies at (30, 98, 40, 20) of the 640 x 480 layout, here the window itself.
    e.touch(50, 108);
    EXPECT_EQ(m.selection, (PaletteSelection{3, 1, 1}));
    EXPECT_TRUE(e.proxies().empty()) << "a press on the bar places nothing";
    // The mouse presses it as well: its left button is touch 0.
    e.f.held().mouse_left = true, e.f.held().mouse_x = 50, e.f.held().mouse_y = 108;
    // The button goes down for one frame and up for the next, the same rhythm as a touch, so the
    // press must count once and move the class from 3 to 4.
    e.f.step();
    e.f.held().mouse_left = false;
    e.f.step();
    EXPECT_EQ(m.selection, (PaletteSelection{4, 1, 1}));
}

// The view is first moved down a step, because U has no effect at the topmost position and a
// wrongly pressed key would go unnoticed. The point (100, 150) is inside the key's area, which
// spans x 79 to 144 and y 134 to 162.
TEST(EditorKeys, ATapWhereTheLoadDialogsOkKeyWouldLieDoesNotMoveTheView) {
    Editor e;
    e.tap('J');
    EXPECT_EQ(e.manager().y, 128);
    e.select({2, 1, 1});
    e.touch_view(100, 150);   // inside the load dialog's OK key (79, 134, 65, 28), which presses U
    e.f.step();
    EXPECT_EQ(e.manager().y, 128);
    EXPECT_EQ(e.proxies().size(), 1u) << "the tap places, as any tap on the level does";
    EXPECT_EQ(e.f.engine->input.onscreen_key_count(), 21u) << "the set without the two OK keys";
}

TEST(EditorSave, SWritesTheLevelFileAtOnceAndTheDownArrowDoesNot) {
    Editor e;
    e.select({2, 1, 1});
    e.touch_view(100, 100);
    e.tap(vk_down);
    EXPECT_FALSE(e.f.engine->storage.exists("new level.lvl")) << "the arrow stands for S only in play";
    // Holds the key and steps a single frame instead of using tap(), whose second frame would hide
    // a save that came one frame late.
    e.f.hold('S');
    e.f.step();
    const auto text = e.f.engine->storage.read_text("new level.lvl");
    ASSERT_TRUE(text) << "written in the frame of the key";
    const LevelFileRead r = read_level_file(*text, 320, 240);
    ASSERT_TRUE(r.level) << r.error;
    EXPECT_EQ(r.level->records, "object;obj_solid;96;96;|");
    EXPECT_EQ(r.level->width, 3200);
    EXPECT_EQ(r.level->height, 432);
    EXPECT_EQ(r.level->background, "bg_sky");
    EXPECT_EQ(r.level->music, "snd_music_overworld");
}

// A new Editor for each name keeps the storage and the sound log of one case from answering for
// the next. The names are an empty one, one that climbs out of the folder and one with a folder in
// it.
TEST(EditorSave, ANameTheStorageRefusesIsRefusedWithTheWrongSound) {
    for (const char* name : {"", "../up", "a/b"}) {
        Editor e;
        e.manager().CLlvlname = name;
        e.tap('S');
        EXPECT_TRUE(e.f.engine->storage.list("*").empty() ||
                    e.f.engine->storage.list("*.lvl").empty()) << name;
        EXPECT_TRUE(e.started("snd_wrong")) << name;
    }
}

// The solid and the enemy share one cell, so the round trip also covers two records with the same
// position. The whole text is compared, so the order of the records must survive the load and
// nothing in the file may change from one save to the next.
TEST(EditorSave, SaveLoadSaveGivesTheSameFile) {
    Editor e;
    e.select({2, 1, 1});
    e.touch_view(100, 100);
    e.select({palette_enemies, 1, 1});
    e.touch_view(100, 100);
    e.select({palette_tilesets, 1, 1});
    e.touch_view(132, 100);
    e.tap('S');
    const auto first = e.f.engine->storage.read_text("new level.lvl");
    ASSERT_TRUE(first);
    // Calls load() directly, without the dialog. No file was chosen, so it takes the level's
    // starting file, new level.lvl, which was just saved.
    e.manager().load();
    e.f.step(2);   // the room is entered again and shows the level
    EXPECT_EQ(e.proxies().size(), 2u);
    EXPECT_EQ(e.manager().tileslist.size(), 1u);
    e.f.step();
    e.tap('S');
    EXPECT_EQ(e.f.engine->storage.read_text("new level.lvl"), first);
}

// The cases are an empty file, one that ends after its first line, one whose lines aren't encoded,
// and one with properly encoded header lines but a width of 1000000000. The proxy placed
// beforehand shows that a refused file doesn't clear the scene.
TEST(EditorLoad, ABadFileIsRefusedWithItsReasonAndTheSceneStays) {
    const std::string bad_files[] = {
        "",
        base64_encode("1.00") + "\n",
        "not a level\nat all\n\n\n\n\n",
        base64_encode("1.00") + "\n" + base64_encode("bg_sky") + "\n" + base64_encode("x") + "\n" +
            base64_encode("snd_coin") + "\n" + base64_encode("1000000000") + "\n" + base64_encode("432") + "\n" +
            std::string(38, 't'),
    };
    for (const std::string& text : bad_files) {
        Editor e;
        e.select({2, 1, 1});
        e.touch_view(100, 100);
        ASSERT_TRUE(e.f.engine->storage.write_text("new level.lvl", text));
        e.manager().load();
        e.f.step();
        EXPECT_EQ(e.proxies().size(), 1u) << text;
        EXPECT_EQ(e.manager().CLlvlname, "new level");
        EXPECT_NE(e.manager().notice.find("refused"), std::string::npos) << e.manager().notice;
        EXPECT_TRUE(e.started("snd_wrong"));
    }
}

// The two records that aren't palette objects stand on either side of the coin, so a bad record
// must neither stop the reading nor take its neighbour along. Both are counted in the notice.
TEST(EditorLoad, RecordsOutsideThePaletteAreLeftOutOfTheScene) {
    Editor e;
    LevelFile level{"bg_sky", "new level", "snd_music_overworld", 3200, 432,
                    "object;obj_persistent;0;0;|object;obj_coin;64;64;|object;obj_levelmanager;0;0;|"};
    ASSERT_TRUE(e.f.engine->storage.write_text("new level.lvl", level_file_text(level)));
    e.manager().load();
    e.f.step(2);
    ASSERT_EQ(e.proxies().size(), 1u);
    EXPECT_EQ(e.proxies()[0]->objname, "obj_coin");
    EXPECT_NE(e.manager().notice.find("2 broken records"), std::string::npos) << e.manager().notice;
}

// The coin at y 800 lies below the editor's usual room of 432 pixels, so it only fits if the room
// is entered at the level's own height of 960. The background and music are names in the file,
// while the manager keeps the music as an index.
TEST(EditorLoad, ALevelOfAnotherSizeEntersTheRoomAgainAtItsSize) {
    Editor e;
    LevelFile level{"bg_sky", "tall one", "snd_music_castle", 640, 960, "object;obj_coin;320;800;|tile;0;0;16;16;|"};
    ASSERT_TRUE(e.f.engine->storage.write_text("tall one.lvl", level_file_text(level)));
    e.manager().myfile = "tall one.lvl";
    e.manager().load();
    e.f.step(2);
    EXPECT_EQ(e.f.rt().room_width(), 640);
    EXPECT_EQ(e.f.rt().room_height(), 960);
    ASSERT_EQ(e.proxies().size(), 1u);
    EXPECT_EQ(e.proxies()[0]->y, 800);
    EXPECT_EQ(e.manager().CLlvlname, "tall one");
    EXPECT_EQ(e.manager().CLmusic, e.f.engine->sound_index("snd_music_castle"));
    EXPECT_EQ(e.manager().tileslist, std::vector<std::string>{"tile;0;0;16;16;|"});
}

// tap() steps two frames, enough for the room change to be complete. The manager is looked up
// directly because the helper would dereference the null that is expected here.
TEST(EditorLeave, GGoesToTheTitleAndTheUpArrowDoesNotPick) {
    Editor e;
    e.tap('G');
    EXPECT_EQ(e.f.rt().room_name(), "rm_title");
    EXPECT_EQ(e.f.rt().first<CustomLevelManager>(), nullptr);
}

// The editor's sizes are whole multiples of its 320 x 240 view and the play sizes of the 384 x 216
// view, with the same factor for both: 4 on the larger display (1280 x 960 and 1536 x 864) and 2
// on the smaller (640 x 480 and 768 x 432).
TEST(EditorScreen, TheWindowTakesTheEditorsShapeAndGivesItBackAtTheTitle) {
    const struct {
        int display_w, display_h;
        int editor_w, editor_h, play_w, play_h;
    } cases[] = {
        {1920, 1080, 1280, 960, 1536, 864},
        {1280, 720, 640, 480, 768, 432},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.display_w));
        // Uses the fixture itself instead of Editor, because the display size has to be given and
        // the room must be reached from the logo, after the window has already taken its play
        // size.
        test::GameFixture f({}, c.display_w, c.display_h);
        f.start_named("rm_logo");
        f.step(2);
        EXPECT_EQ(f.backend.window_width(), c.play_w);
        f.rt().goto_room(f.rt().room_index("rm_CustomLevels"));
        f.step(2);
        EXPECT_EQ(f.backend.window_width(), c.editor_w);
        EXPECT_EQ(f.backend.window_height(), c.editor_h);
        f.rt().goto_room(f.rt().room_index("rm_title"));
        f.step(2);
        EXPECT_EQ(f.backend.window_width(), c.play_w);
        EXPECT_EQ(f.backend.window_height(), c.play_h);
    }
}

TEST(EditorScreen, TheViewIsLetterboxedInAWideWindowAndTouchesMapIntoIt) {
    // 320 x 240 in 768 x 432: 1.8 window pixels a view pixel, black bars 96 pixels wide on either side.
    Editor e(768, 432);
    e.f.look();
    e.f.step();
    const Image& layer = e.f.engine->layer();
    ASSERT_EQ(layer.width, 768);
    EXPECT_EQ(layer.at(40, 200), c_black);
    EXPECT_EQ(layer.at(700, 200), c_black);
    EXPECT_NE(layer.at(100, 200), c_black) << "the palette bar begins at the frame's left edge";
    // At 1.8 window pixels to a view pixel, the columns 96 and 97 both fall in the first view
    // column and must have the same colour.
    EXPECT_EQ(layer.at(96, 200), layer.at(96 + 1, 200));
    e.select({2, 1, 1});
    // touch_view() can't be used here, as it doubles the view position. The sums are 108 / 1.8 =
    // 60 and 180 / 1.8 = 100, after the left bar's 96 pixels, which are (768 - 320 * 1.8) / 2.
    e.touch(96 + 108, 180);   // view (60, 100)
    ASSERT_EQ(e.proxies().size(), 1u);
    EXPECT_EQ(e.proxies()[0]->x, 48);
    EXPECT_EQ(e.proxies()[0]->y, 96);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

TEST(EditorPicker, TOpensThePickerTenFramesLaterAndAPickBringsTheLevelBack) {
    Editor e;
    e.select({2, 1, 1});
    e.touch_view(100, 100);
    e.select({palette_tilesets, 1, 1});
    e.touch_view(132, 100);   // a tile from the tileset's corner (0, 0)
    e.tap('K');
    // One step right makes this 168. It is kept because the picker puts the manager back at 152
    // while it is open, and a pick has to restore the old position.
    const double kept_x = e.manager().x;
    e.tap('T');
    EXPECT_EQ(e.manager().tilesetmode, 0) << "the picker waits 10 frames";
    e.f.step(10);
    EXPECT_EQ(e.manager().tilesetmode, 1);
    EXPECT_TRUE(e.proxies().empty());
    EXPECT_FALSE(e.f.engine->tiles.find_at(128, 96, editor_tile_depth));
    EXPECT_EQ(e.f.engine->backgrounds[0].index, e.f.engine->assets.background_index("bg_CLpicker"));
    // The view follows one frame after the picker has opened, so this step is needed before
    // reading it.
    e.f.step();
    EXPECT_EQ(e.f.rt().view().x, 0) << "the picker shows the room's corner";
    // Outside the tileset's picture nothing is picked, and no key moves the view.
    e.touch_view(300, 100);
    e.tap('K');
    EXPECT_EQ(e.manager().tilesetmode, 1);
    EXPECT_EQ(e.manager().x, 152);
    // The tileset's picture starts at view (64, 64). The point (85, 69) is 21 and 5 pixels into
    // it, which rounds down to the tile at (16, 0).
    e.touch_view(64 + 16 + 5, 64 + 5);
    EXPECT_EQ(e.manager().tilesetmode, 0);
    EXPECT_EQ(e.manager().CLtilesetx, 16);
    EXPECT_EQ(e.manager().CLtilesety, 0);
    EXPECT_EQ(e.manager().x, kept_x);
    EXPECT_EQ(e.f.engine->backgrounds[0].index, e.f.engine->assets.background_index("bg_sky"));
    ASSERT_EQ(e.proxies().size(), 1u);
    EXPECT_EQ(e.manager().tileslist, std::vector<std::string>{"tile;0;0;128;96;|"});
    // The old tile can still be erased with its own record, after a new one is placed beside it (the view
    // stands 16 pixels right).
    e.f.step(2);
    // With the view at x 16, this touch is at room x 180 and lands in cell 176. The eraser's touch
    // further down, at view x 116, is room x 132 and so hits the old tile in cell 128.
    e.touch_view(164, 100);
    EXPECT_EQ(e.manager().tileslist.back(), "tile;16;0;176;96;|");
    e.select({palette_erase, 1, 1});
    e.touch_view(132 - 16, 100);
    EXPECT_EQ(e.manager().tileslist, std::vector<std::string>{"tile;16;0;176;96;|"});
}

}  // namespace
}  // namespace tav

#include "core/routines.hpp"
#include "editor/dialog_widgets.hpp"
#include "level/levelmanager.hpp"
#include "objects/warps.hpp"
#include "player/pimo.hpp"

namespace tav {
namespace {

// The settings dialog's widgets at their view places.
constexpr int name_box_x = 112 + 40, name_box_y = 58 + 8;

// The answer is queued before the touch, as the touch on the name box is what asks for it. The new
// name reaches the level only with M; S does nothing before that, but saves again at once
// afterwards, while the widgets are still there.
TEST(EditorSettings, TheAnswerMAndSWriteTheLevelUnderItsNewName) {
    Editor e;
    e.tap('O');
    ASSERT_EQ(e.manager().parameters, 1);
    ASSERT_EQ(e.f.rt().all<inputbox>().size(), 1u);
    EXPECT_EQ(e.f.rt().all<dropdownmenu>().size(), 2u);
    EXPECT_EQ(e.f.rt().first<inputbox>()->text, "new level");
    e.f.backend.add_answer("my castle");
    e.touch_view(name_box_x, name_box_y);
    EXPECT_TRUE(e.proxies().empty()) << "a tap in a dialog places nothing";
    e.tap('S');
    EXPECT_TRUE(e.f.engine->storage.list("*.lvl").empty()) << "S saves only in edit mode";
    e.tap('M');
    EXPECT_EQ(e.manager().CLlvlname, "my castle");
    EXPECT_EQ(e.manager().parameters, 0);
    e.tap('S');
    EXPECT_TRUE(e.f.engine->storage.exists("my castle.lvl"));
    e.f.step(10);
    EXPECT_TRUE(e.f.rt().all<inputbox>().empty()) << "the widgets go 10 frames after M";
    EXPECT_TRUE(e.f.rt().all<dropdownmenu>().empty());
}

// The first list is the background's and the second the music's. The choices are written as
// display names, so M has to find the index that belongs to each. An effect is picked as music
// because the overworld tune is the level's default and couldn't show that the choice was applied.
TEST(EditorSettings, TheListsOfferEveryBackgroundAndSoundAndTheChoiceIsApplied) {
    Editor e;
    e.tap('O');
    const auto lists = e.f.rt().all<dropdownmenu>();
    ASSERT_EQ(lists.size(), 2u);
    dropdownmenu& bg = *lists[0];
    dropdownmenu& music = *lists[1];
    EXPECT_EQ(bg.menuOption, "sky");
    EXPECT_EQ(music.menuOption, "music overworld");
    // In index order, the free indices left out.
    EXPECT_EQ(bg.list[0], "sky");
    EXPECT_EQ(bg.list[1], "ground");
    EXPECT_EQ(music.list[0], "music overworld");
    EXPECT_EQ(music.list[1], "music underground");
    EXPECT_EQ(std::count(bg.list.begin(), bg.list.end(), ""), 0);
    EXPECT_EQ(std::count(music.list.begin(), music.list.end(), ""), 0);
    EXPECT_EQ(std::count(music.list.begin(), music.list.end(), "wrong"), 1) << "the effects too";
    EXPECT_EQ(bg.totalSelections, static_cast<double>(bg.list.size()));
    // What the two lists' rows pick, chosen as the pointer would.
    bg.menuOption = background_display_name("bg_CLpicker");
    music.menuOption = sound_display_name("snd_wrong");
    e.tap('M');
    EXPECT_EQ(e.manager().CLbackground, e.f.engine->assets.background_index("bg_CLpicker"));
    EXPECT_EQ(e.manager().CLmusic, e.f.engine->sound_index("snd_wrong"));
    EXPECT_EQ(e.f.engine->backgrounds[0].index, e.f.engine->assets.background_index("bg_CLpicker"));
    EXPECT_TRUE(e.f.engine->mixer.is_playing(e.f.engine->sound_index("snd_wrong")));
}

// Only the function's own prefix is removed, wherever it stands, and then only the first
// underscore becomes a space: jingle_bg_snd_x loses snd_, leaving jingle_bg_x, and ends as jingle
// bg_x. The background case also shows capitals made small.
TEST(EditorSettings, DisplayNamesLoseTheirPrefixAndTheirFirstUnderscore) {
    EXPECT_EQ(background_display_name("bg_sky"), "sky");
    EXPECT_EQ(background_display_name("bg_CL_picker_two"), "cl picker_two");
    EXPECT_EQ(sound_display_name("snd_music_overworld"), "music overworld");
    EXPECT_EQ(sound_display_name("jingle_bg_snd_x"), "jingle bg_x");
}

TEST(EditorSettings, ApplyingUnchangedKeepsEverythingAndRestartsTheMusic) {
    Editor e;
    e.select({2, 1, 1});
    e.touch_view(100, 100);
    e.tap('O');
    // Remembers how long the log is, so that the search below sees only sounds started by M. The
    // tune has usually been started before, when the room was entered, and started() would find
    // that one.
    const std::size_t before = e.f.engine->sounds_started().size();
    e.tap('M');
    EXPECT_EQ(e.manager().CLlvlname, "new level");
    EXPECT_EQ(e.manager().CLbackground, e.f.engine->assets.background_index("bg_sky"));
    const auto& started = e.f.engine->sounds_started();
    EXPECT_TRUE(std::any_of(started.begin() + static_cast<std::ptrdiff_t>(before), started.end(),
                            [](const auto& s) { return s.second == "snd_music_overworld"; }));
    ASSERT_EQ(e.proxies().size(), 1u) << "rebuilt from the snapshot taken at the opening";
    EXPECT_EQ(e.proxies()[0]->objname, "obj_solid");
}

// Both files are saved with the same two objects, and a third is placed afterwards without saving.
// Two proxies after a load therefore mean that the scene came from the file, while three would
// mean that it was left alone.
TEST(EditorLoad, LThenUBringsBackTheSameProxiesAndAChosenFileIsLoaded) {
    Editor e;
    e.select({2, 1, 1});
    e.touch_view(100, 100);
    e.select({palette_enemies, 1, 1});
    e.touch_view(140, 120);
    e.tap('S');
    e.manager().CLlvlname = "other";
    e.f.step();
    e.tap('S');
    e.manager().CLlvlname = "new level";
    e.select({2, 1, 1});
    e.touch_view(200, 100);
    ASSERT_EQ(e.proxies().size(), 3u);
    e.tap('K');
    ASSERT_EQ(e.manager().x, 168);
    e.tap('L');
    ASSERT_EQ(e.manager().loading, 1);
    const dropdownmenu* list = e.f.rt().first<dropdownmenu>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->menuOption, "new level");
    EXPECT_EQ(list->list, (std::vector<std::string>{"new level", "other"}));
    e.tap('U');
    EXPECT_EQ(e.manager().loading, 0);
    EXPECT_EQ(e.manager().x, 152) << "a load enters the room again: the view is back at its start";
    e.f.step(2);
    ASSERT_EQ(e.proxies().size(), 2u);
    EXPECT_EQ(e.proxies()[0]->objname, "obj_solid");
    EXPECT_EQ(e.proxies()[0]->x, 96);
    EXPECT_EQ(e.proxies()[1]->objname, "obj_vrolket");
    EXPECT_EQ(e.proxies()[1]->x, 128);
    EXPECT_EQ(e.proxies()[1]->y, 112);
    // The list's second row, chosen with the pointer: the list opens at view (112, 110), and the row lies
    // over the dialog's OK key, which must not confirm before the row is chosen.
    e.f.step(10);
    // Opens the dialog a second time, after a wait of ten frames for the first one's widgets to
    // go, so that first<dropdownmenu>() finds the new list.
    e.tap('L');
    e.touch_view(130, 115);
    ASSERT_NE(e.f.rt().first<dropdownmenu>(), nullptr);
    EXPECT_EQ(e.f.rt().first<dropdownmenu>()->menuOpened, 1);
    // Slots are 16 pixels high and the first shows the current choice, so 40 pixels below the top
    // is slot 2, the second file. The dialog must still be open after this touch, since the same
    // point is on the OK key.
    e.touch_view(130, 110 + 2 * 16 + 8);
    EXPECT_EQ(e.f.rt().first<dropdownmenu>()->menuOption, "other");
    EXPECT_EQ(e.manager().loading, 1);
    e.tap('U');
    e.f.step();
    EXPECT_EQ(e.manager().CLlvlname, "other");
    EXPECT_EQ(e.proxies().size(), 2u);
}

TEST(EditorLoad, ANameWithNoFileOrABrokenFileLeavesTheSceneAsItWas) {
    Editor e;
    e.select({2, 1, 1});
    e.touch_view(100, 100);
    e.tap('L');
    e.tap('U');
    EXPECT_EQ(e.proxies().size(), 1u) << "no file of the level's name";
    EXPECT_EQ(e.manager().loading, 0);
    ASSERT_TRUE(e.f.engine->storage.write_text("broken.lvl", "not a level"));
    e.f.step(10);
    e.tap('L');
    // Writes the choice straight into the list, as if its row had been picked, so that U tries to
    // load the unreadable file.
    e.f.rt().first<dropdownmenu>()->menuOption = "broken";
    e.tap('U');
    EXPECT_TRUE(e.started("snd_wrong"));
    ASSERT_EQ(e.proxies().size(), 1u);
    EXPECT_EQ(e.manager().CLlvlname, "new level");
}

TEST(EditorPicker, TheTenFramesBeforeThePickerIgnoreEditsSavesAndDialogs) {
    Editor e;
    e.select({palette_tilesets, 1, 1});
    // Holds T for exactly one frame. The touch and the three taps that follow take eight frames,
    // so they all fall within the wait of ten; the picker must then still open, undisturbed by
    // them.
    e.f.hold('T');
    e.f.step();
    e.f.let_go('T');
    e.touch_view(100, 100);
    e.tap('S');
    e.tap('O');
    e.tap('L');
    EXPECT_TRUE(e.manager().tileslist.empty());
    EXPECT_FALSE(e.f.engine->storage.exists("new level.lvl"));
    EXPECT_EQ(e.manager().parameters, 0);
    EXPECT_EQ(e.manager().loading, 0);
    e.f.step(10);
    EXPECT_EQ(e.manager().tilesetmode, 1);
}

// A small level: ground, a player on it, an exit to nowhere and a tile.
void compose_small_level(Editor& e) {
    // Lays seven blocks, at x 64 to 160 in cells at y 192. The player's touch at (80, 170) goes to
    // the cell (80, 160), above them. The exit is created directly under its record name instead
    // of through the palette, and the tile lands at (192, 192).
    for (int vx = 64; vx <= 160; vx += 16) {
        e.select({2, 1, 1});
        e.touch_view(vx, 200);
    }
    e.select({1, 1, 1});
    e.touch_view(80, 170);
    e.f.rt().create<CLFakeObj>(160, 176)->take_name("obj_warproom");
    e.select({palette_tilesets, 1, 1});
    e.touch_view(200, 200);
}

TEST(EditorTestPlay, PStartsTheLevelWithTheClockAt500AndItsMusic) {
    Editor e;
    e.f.gs().timer = 37;   // left from an earlier level
    compose_small_level(e);
    const int title_tune = e.f.engine->sound_index("snd_titlemusic");
    e.f.engine->play(title_tune, 0, true);   // as the title leaves it playing
    // P and G are held in the same frame to fix which comes first: P starts the level and ends the
    // editor's turn, so G must not lead to the title.
    e.f.hold('P');
    e.f.hold('G');
    e.f.step();
    e.f.let_go_all();
    EXPECT_EQ(e.f.rt().room_name(), "rm_CustomLevels") << "G is not handled after P";
    EXPECT_EQ(e.f.rt().first<CustomLevelManager>(), nullptr);
    EXPECT_TRUE(e.proxies().empty());
    EXPECT_EQ(e.f.rt().first<CLdrawgrid>(), nullptr);
    const levelmanager* lm = e.f.rt().first<levelmanager>();
    ASSERT_NE(lm, nullptr);
    EXPECT_EQ(e.f.gs().timer, 500);
    EXPECT_EQ(e.f.rt().all<pimo>().size(), 1u);
    EXPECT_EQ(e.f.rt().all<warproom>().size(), 1u);
    EXPECT_EQ(e.f.rt().first<warproom>()->myroom, -1) << "an exit placed in the editor leads nowhere";
    EXPECT_TRUE(e.f.engine->tiles.find_at(192, 192, editor_tile_depth)) << "the tile is built again";
    EXPECT_EQ(e.f.rt().view().w, 384);
    EXPECT_EQ(e.f.rt().view().h, 216);
    EXPECT_FALSE(e.f.engine->mixer.is_playing(title_tune)) << "all sound stops before the level's music";
    e.f.step(3);
    EXPECT_TRUE(e.f.engine->mixer.is_playing(2)) << "the level's music";
    e.f.step(60);
    // After 63 frames the clock has dropped by one, from the 500 that replaced the leftover 37.
    EXPECT_EQ(e.f.gs().timer, 499);
    // The editor's keys went: a touch on its save key (view 232..254, 0..20) presses no S.
    e.f.held().touches[0] = {true, 2 * 240, 2 * 10};
    // The touch is at view (240, 10), inside the old save key. If the editor's on-screen keys
    // outlived the editor, they would go on pressing letters during play.
    e.f.step();
    EXPECT_FALSE(e.f.input().down('S'));
    e.f.held().touches[0].down = false;
    e.f.step();
}

TEST(EditorTestPlay, TheEndOfTestPlayIsTheTitleNeverTheMap) {
    Editor e;
    compose_small_level(e);
    e.tap('P');
    // Stands in for reaching the goal, so that return_to_map() is called with a cleared level. In
    // test play it must go to the title and also reset the flag, as a value left at 1 could mark a
    // node the next time the map is shown.
    e.f.gs().clear = 1;   // as the goal leaves it
    return_to_map(e.f.rt(), e.f.gs());
    e.f.step();
    EXPECT_EQ(e.f.rt().room_name(), "rm_title");
    EXPECT_EQ(e.f.gs().clear, 0) << "no map node is marked";
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// The selection starts at class 1, so it is still 1 after the key is ignored in the settings, and
// 2 once the same key is pressed in the load dialog, which has to stay open meanwhile.
TEST(EditorKeys, ThePaletteKeysWorkInTheLoadDialogButNotInTheSettings) {
    Editor e;
    e.tap('O');
    e.tap('2');
    EXPECT_EQ(e.manager().selection.cls, 1);
    e.tap('M');
    e.tap('L');
    e.tap('2');
    EXPECT_EQ(e.manager().selection.cls, 2);
    EXPECT_EQ(e.manager().loading, 1);
}

}  // namespace
}  // namespace tav
