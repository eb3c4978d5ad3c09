#include "platform/assets/assets.hpp"

#include <filesystem>

#include "asset_test_support.hpp"
#include "platform/assets/report.hpp"
#include "platform/assets/room_loader.hpp"

namespace tav {

TEST(Assets, LoadsTheFixtureTree) {
    Assets a;
    a.load(test::fixture_root());

    EXPECT_EQ(a.palette.colors.size(), 4u);

    // Sprites are indexed in name order.
    ASSERT_EQ(a.sprites().size(), 2u);
    EXPECT_EQ(a.sprite_index("spr_block"), 0);
    EXPECT_EQ(a.sprite_index("spr_digits"), 1);
    EXPECT_EQ(a.sprite_index("spr_nothing"), -1);
    EXPECT_EQ(a.sprite("spr_nothing"), nullptr);
    EXPECT_EQ(a.sprite_at(2), nullptr);
    EXPECT_EQ(a.sprite_at(-1), nullptr);
    const Sprite* block = a.sprite("spr_block");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block, a.sprite_at(0));
    EXPECT_EQ(block->index, 0);
    EXPECT_EQ(block->frame_count(), 2);
    EXPECT_EQ(block->frames[0].at(1, 1), 0xFFF8B800u);   // its own palette
    EXPECT_EQ(block->frames[1].at(1, 1), c_white);
    EXPECT_TRUE(a.sprite("spr_digits")->placeholder);

    // Backgrounds in index.txt order.
    EXPECT_EQ(a.background_index("bg_sky"), 0);
    EXPECT_EQ(a.background_index("bg_ground"), 1);
    const Background* ground = a.background_at(1);
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->name, "bg_ground");
    EXPECT_EQ(ground->index, 1);
    EXPECT_TRUE(ground->tileset);
    EXPECT_EQ(ground->image.width, 64);
    EXPECT_EQ(ground->image.at(0, 0), 0xFF00C000u);
    EXPECT_EQ(ground->image.at(32, 50), c_black);                // tile (2,3), the grass top
    EXPECT_EQ(ground->image.at(47, 63), c_transparent);
    EXPECT_EQ(ground->image.at(16, 0), c_transparent);           // never written
    const Background* sky = a.background("bg_sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_FALSE(sky->tileset);
    EXPECT_EQ(sky->image.at(5, 0), 0xFF0000FFu);
    EXPECT_EQ(sky->image.at(5, 7), 0xFF00FFFFu);
    EXPECT_EQ(sky->image.at(0, 4), c_black);                     // the block stamped by its origin
    EXPECT_EQ(a.background_at(2), nullptr);

    const Font* digits = a.font("wdigits");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->glyphs, a.sprite("spr_digits"));
    EXPECT_EQ(digits->first, '0');
    EXPECT_EQ(digits->count, 10);
    EXPECT_EQ(digits->space_width, 3);
    EXPECT_EQ(digits->spacing, -1);
    EXPECT_FALSE(digits->proportional);
    EXPECT_EQ(a.font("font"), nullptr);

    EXPECT_EQ(a.sound_names, (std::vector<std::string>{"snd_jump", "snd_coin"}));

    EXPECT_EQ(a.room_order, (std::vector<std::string>{"rm_first", "rm_second"}));
    EXPECT_EQ(a.room_index("rm_second"), 1);
    EXPECT_EQ(a.room_index("rm_none"), -1);
    const RoomData* first = a.room("rm_first");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width, 128);
    EXPECT_EQ(first->objects.size(), 2u);
    EXPECT_EQ(first->objects[1].explicit_id, InstanceId{1001});
}

TEST(Assets, PathsLoadWithTheirPointsInOrder) {
    Assets a;
    a.load(test::fixture_root());
    ASSERT_EQ(a.paths().size(), 1u);
    EXPECT_EQ(a.path_index("pth_zigzag"), 0);
    EXPECT_EQ(a.path_index("pth_nothing"), -1);
    const Path* z = a.path("pth_zigzag");
    ASSERT_NE(z, nullptr);
    ASSERT_EQ(z->points.size(), 3u);
    EXPECT_EQ(z->points[1].x, 3);
    EXPECT_EQ(z->points[1].y, 4);
    EXPECT_DOUBLE_EQ(z->length(), 10);
    EXPECT_DOUBLE_EQ(z->at(0.25).x, 1.5) << "a quarter of the way: halfway along the first leg";
    EXPECT_DOUBLE_EQ(z->at(0.75).y, 6);
    EXPECT_DOUBLE_EQ(z->at(2).y, 8) << "past the end: the end";
}

TEST(Assets, FontsStillPointAtTheirStripAfterAMove) {
    Assets a;
    a.load(test::fixture_root());
    Assets moved = std::move(a);
    EXPECT_EQ(moved.font("wdigits")->glyphs, moved.sprite("spr_digits"));
}

TEST(Assets, AddedRoomsJoinTheOrder) {
    Assets a;
    a.load(test::fixture_root());
    a.add_room(parse_room("room rm_custom\nsize 64 64\n", "my level"));
    EXPECT_EQ(a.room_index("rm_custom"), 2);
    ASSERT_NE(a.room("rm_custom"), nullptr);
    EXPECT_EQ(a.room("rm_custom")->width, 64);
    // A room of a known name replaces it in its place.
    a.add_room(parse_room("room rm_first\nsize 256 64\n", "edited"));
    EXPECT_EQ(a.room_index("rm_first"), 0);
    EXPECT_EQ(a.room_order.size(), 3u);
    EXPECT_EQ(a.room("rm_first")->width, 256);
}

namespace {

// A copy of the fixture tree that a test may spoil.
struct SpoiltTree {
    test::ScratchDir dir;
    SpoiltTree() {
        std::filesystem::copy(test::fixture_root(), dir.path(), std::filesystem::copy_options::recursive);
    }
    std::string file(const std::string& relative) const { return dir.path() + "/" + relative; }
};

void expect_load_error(const SpoiltTree& tree, const std::string& path, int line, const std::string& fragment) {
    Assets a;
    try {
        a.load(tree.dir.path());
        ADD_FAILURE() << "loaded without an error; expected " << fragment;
    } catch (const AssetError& e) {
        EXPECT_EQ(e.path, path) << e.what();
        EXPECT_EQ(e.line, line) << e.what();
        EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
    }
}

}  // namespace

TEST(Assets, ListedFileThatIsMissingPointsAtItsIndexLine) {
    SpoiltTree t;
    t.dir.write("assets/backgrounds/index.txt", "bg_sky\n// hills next\nbg_hills\nbg_ground\n");
    expect_load_error(t, t.file("assets/backgrounds/index.txt"), 3, "bg_hills.bg");
}

TEST(Assets, FileMissingFromItsIndexIsAnError) {
    SpoiltTree t;
    t.dir.write("src/campaign/rooms/rm_lost.room", "room rm_lost\n");
    expect_load_error(t, t.file("src/campaign/rooms/rm_lost.room"), 0, "order.txt");
}

TEST(Assets, RoomNameMatchesItsFile) {
    SpoiltTree t;
    t.dir.write("src/campaign/rooms/rm_second.room", "room rm_2nd\n");
    expect_load_error(t, t.file("src/campaign/rooms/rm_second.room"), 1, "rm_2nd");
}

TEST(Assets, ExplicitIdsAreUniqueAcrossRooms) {
    SpoiltTree t;
    t.dir.write("src/campaign/rooms/rm_second.room", "room rm_second\nobjects\n  coin 0 0\n  bigcoin 16 16 @1001\n");
    expect_load_error(t, t.file("src/campaign/rooms/rm_second.room"), 4, "rm_first.room:14");
}

TEST(Assets, BadSpriteStopsTheLoad) {
    SpoiltTree t;
    t.dir.write("assets/sprites/spr_block.sprite", "frame\nkk\nkq\n");
    expect_load_error(t, t.file("assets/sprites/spr_block.sprite"), 3, "unknown colour");
}

TEST(Assets, FailedReloadKeepsWhatWasLoaded) {
    SpoiltTree t;
    Assets a;
    a.load(t.dir.path());
    t.dir.write("assets/palette.txt", "k #00000\n");
    EXPECT_THROW(a.load(t.dir.path()), AssetError);
    ASSERT_NE(a.sprite("spr_block"), nullptr);
    EXPECT_EQ(a.font("wdigits")->glyphs, a.sprite("spr_digits"));
    EXPECT_EQ(a.room_order.size(), 2u);
}

TEST(AssetReport, ListsPlaceholdersAndUnreferencedAssets) {
    Assets a;
    a.load(test::fixture_root());
    // The font uses spr_digits; rm_first draws background 0 (bg_sky) and tiles its ground from
    // bg_ground; the code names snd_coin.
    const std::string report = asset_report(a, asset_names_in("play(snd_coin); // spr_blockade is another name"));
    EXPECT_NE(report.find("placeholder sprites: 1\n  spr_digits  4x6, 10 frames\n"), std::string::npos) << report;
    EXPECT_NE(report.find("unreferenced sprites: 1\n  spr_block\n"), std::string::npos) << report;
    EXPECT_NE(report.find("unreferenced backgrounds: 0\n"), std::string::npos) << report;
    EXPECT_NE(report.find("unreferenced sounds: 1\n  snd_jump\n"), std::string::npos) << report;
}

TEST(AssetReport, BackgroundsNoRoomUsesAreListed) {
    SpoiltTree t;
    t.dir.write("src/campaign/rooms/rm_first.room", "room rm_first\nlegend\n  # solid\n");
    Assets a;
    a.load(t.dir.path());
    const std::string report = asset_report(a, {"bg_sky"});
    EXPECT_NE(report.find("unreferenced backgrounds: 1\n  bg_ground\n"), std::string::npos) << report;
}

TEST(AssetReport, FindsNamesAsWholeWords) {
    EXPECT_EQ(asset_names_in("draw(spr_pimo_walk, bg_sky);snd_1 \"spr_x\" myspr_no bg_ spr_"),
              (std::vector<std::string>{"spr_pimo_walk", "bg_sky", "snd_1", "spr_x"}));
}

}  // namespace tav

namespace tav {
namespace {

TEST(Assets, ADashKeepsABackgroundIndexFreeAndARepeatingPictureSaysSo) {
    SpoiltTree t;
    t.dir.write("assets/backgrounds/index.txt", "bg_sky\nbg_ground\n-\nbg_sea\n");
    t.dir.write("assets/backgrounds/bg_sea.bg", "size 4 4\nrepeat_v\nrect 0 0 4 4 k\n");
    // Rooms that name the free index would draw nothing there.
    t.dir.write("src/campaign/rooms/rm_first.room", "room rm_first\nbackground 0\n");
    t.dir.write("src/campaign/rooms/rm_second.room", "room rm_second\nbackground 3\n");
    Assets a;
    a.load(t.dir.path());
    EXPECT_EQ(a.background_at(2), nullptr);
    EXPECT_EQ(a.background_index("-"), -1);
    ASSERT_NE(a.background_at(3), nullptr);
    EXPECT_EQ(a.background_at(3)->name, "bg_sea");
    EXPECT_TRUE(a.background_at(3)->repeat_v);
    EXPECT_FALSE(a.background_at(0)->repeat_v);
    EXPECT_EQ(a.background_index("bg_sea"), 3);
}

TEST(Assets, ARoomOrderHasNoFreePlaces) {
    SpoiltTree t;
    t.dir.write("src/campaign/rooms/order.txt", "rm_first\n-\nrm_second\n");
    expect_load_error(t, t.file("src/campaign/rooms/order.txt"), 2, "'-'");
}

TEST(Assets, AFieldThatNamesARoomNamesOneOfTheOrder) {
    SpoiltTree t;
    t.dir.write("src/campaign/rooms/rm_second.room",
                "room rm_second\nobjects\n  levelpanel 0 0 myroom=rm_first\n  levelpanel 32 0 myroom=rm_hils\n");
    expect_load_error(t, t.file("src/campaign/rooms/rm_second.room"), 4, "rm_hils");
    t.dir.write("src/campaign/rooms/rm_second.room", "room rm_second\nobjects\n  levelpanel 0 0 myroom=rm_first\n");
    Assets a;
    EXPECT_NO_THROW(a.load(t.dir.path()));
}

}  // namespace
}  // namespace tav
