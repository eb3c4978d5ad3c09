// Every loader names the file and the line of a mistake, so a bad asset is a one-line fix.
#include <functional>
#include <vector>

#include "asset_test_support.hpp"
#include "platform/assets/asset_error.hpp"
#include "platform/assets/background_loader.hpp"
#include "platform/assets/font_loader.hpp"
#include "platform/assets/index_loader.hpp"
#include "platform/assets/palette.hpp"
#include "platform/assets/path_loader.hpp"
#include "platform/assets/room_loader.hpp"
#include "platform/assets/sprite_loader.hpp"

namespace tav {
namespace {

enum class Kind { palette, sprite, background, font, index, room, path };

struct BadFile {
    const char* what;
    Kind kind;
    const char* file;
    std::string text;
    int line;
    const char* message;   // words of the message that say what is wrong
};

// Sixteen rows of a tile, the tenth (file line 12) one pixel short.
std::string tile_with_short_row() {
    std::string text = "tileset 1 1\ntile 0 0\n";
    for (int i = 0; i < 16; ++i) text += i == 9 ? "kkkkkkkkkkkkkkk\n" : "kkkkkkkkkkkkkkkk\n";
    return text;
}

const std::vector<BadFile> bad_files = {
    {"palette: bad hex", Kind::palette, "palette.txt", "k #000000\nw #fffzff\n", 2, "bad colour"},
    {"palette: letter twice", Kind::palette, "palette.txt", "k #000000\n\n// again\nk #111111\n", 4, "twice"},
    {"palette: dot is transparent", Kind::palette, "palette.txt", ". #000000\n", 1, "transparent"},

    {"sprite: ragged row", Kind::sprite, "spr_a.sprite", "origin 0 0\nframe\nkk..\nkkk\nkkkk\n", 4, "ragged row"},
    {"sprite: unknown letter", Kind::sprite, "spr_a.sprite", "frame\nkk\nkz   // eye\n", 3,
     "unknown colour letter 'z' at column 2"},
    {"sprite: frame one row short", Kind::sprite, "spr_a.sprite", "frame\nkk\nkk\n\nframe\nkk\n", 5,
     "frame size mismatch"},
    {"sprite: frame wider", Kind::sprite, "spr_a.sprite", "frame\nkk\nkk\nframe\nkkk\nkkk\n", 5,
     "frame size mismatch"},
    {"sprite: bad origin", Kind::sprite, "spr_a.sprite", "// the hero\norigin 8 x\nframe\nk\n", 2, "origin y"},
    {"sprite: origin missing a number", Kind::sprite, "spr_a.sprite", "origin 8\nframe\nk\n", 1, "origin"},
    {"sprite: unknown keyword", Kind::sprite, "spr_a.sprite", "origin 0 0\nmsk box\nframe\nk\n", 2,
     "unknown keyword 'msk'"},
    {"sprite: typo inside a frame", Kind::sprite, "spr_a.sprite", "frame\nk\nmsk box\n", 3, "unknown keyword"},
    {"sprite: mask word", Kind::sprite, "spr_a.sprite", "mask round\nframe\nk\n", 1, "mask"},
    {"sprite: size disagrees with art", Kind::sprite, "spr_a.sprite", "size 2 2\nframe\nkkk\n", 1, "size"},
    {"sprite: neither art nor size", Kind::sprite, "spr_a.sprite", "origin 1 1\nframes 2\n", 0, "size"},

    {"background: tile row too short", Kind::background, "bg_a.bg", tile_with_short_row(), 12, "ragged row"},
    {"background: tile one row short", Kind::background, "bg_a.bg", "tileset 1 1\ntile 0 0\nkkkkkkkkkkkkkkkk\n", 2,
     "16 rows"},
    {"background: tile outside the sheet", Kind::background, "bg_a.bg", "tileset 2 2\ntile 2 0\n", 2, "outside"},
    {"background: unknown sprite", Kind::background, "bg_a.bg", "size 8 8\nrect 0 0 8 8 k\nsprite spr_nope 0 0\n", 3,
     "unknown sprite"},
    {"background: unknown colour", Kind::background, "bg_a.bg", "size 8 8\ngradient k #12345\n", 2, "bad colour"},
    {"background: layer in a tileset", Kind::background, "bg_a.bg", "tileset 1 1\nrect 0 0 1 1 k\n", 2, "tileset"},

    {"font: unknown sprite", Kind::font, "f.font", "first 0\nsprite spr_nope\n", 2, "unknown sprite"},
    {"font: proportional", Kind::font, "f.font", "sprite spr_glyphs\nproportional maybe\n", 2, "yes or no"},

    {"index: two names on a line", Kind::index, "index.txt", "bg_a\nbg_b bg_c\n", 2, "one name"},
    {"index: listed twice", Kind::index, "index.txt", "// sky first\nbg_a\n\nbg_b\nbg_a // again\n", 5, "twice"},

    {"room: unknown letter in map", Kind::room, "rm_a.room",
     "room rm_a\nsize 64 32\nlegend\n  # solid\nmap\n....\n#x##\n", 7, "map letter 'x' at column 2"},
    {"room: bad number", Kind::room, "rm_a.room", "room rm_a\nsize 64 3x2\n", 2, "bad number '3x2'"},
    {"room: bad object x", Kind::room, "rm_a.room", "room rm_a\nobjects\n  coin 1O 0\n", 3, "bad number"},
    {"room: missing room line", Kind::room, "rm_a.room", "// first room\nsize 64 32\nroom rm_a\n", 2, "room NAME"},
    {"room: empty file", Kind::room, "rm_a.room", "// nothing yet\n", 1, "room NAME"},
    {"room: unterminated string", Kind::room, "rm_a.room", "room rm_a\nobjects\n  sign 0 0 text=\"hello // there\n",
     3, "unterminated string"},
    {"room: duplicate id", Kind::room, "rm_a.room",
     "room rm_a\nobjects\n  checkpoint 0 0 @5\n  coin 16 0\n  bigcoin 32 0 @5\n", 5, "line 3"},
    {"room: map row too long", Kind::room, "rm_a.room", "room rm_a\nsize 32 32\nmap\n...\n", 4, "wide"},
    {"room: too many map rows", Kind::room, "rm_a.room", "room rm_a\nsize 32 16\nmap\n..\n..\n", 5, "rows"},
    {"room: dot in the legend", Kind::room, "rm_a.room", "room rm_a\nlegend\n  . solid\n", 3, "empty"},
    {"room: size twice", Kind::room, "rm_a.room", "room rm_a\nsize 32 32\nsize 64 64\n", 3, "twice"},
    {"room: field without value", Kind::room, "rm_a.room", "room rm_a\nobjects\n  coin 0 0 value=\n", 3, "no value"},
    {"room: code line is not a field", Kind::room, "rm_a.room", "room rm_a\ncode\n  lives=3\n  start\n", 4,
     "field=value"},
    {"room: bad id", Kind::room, "rm_a.room", "room rm_a\nobjects\n  coin 0 0 @x1\n", 3, "bad id"},
    {"path: not a point", Kind::path, "pth_a.path", "point 0 0\n// a comment\nline 2 2\n", 3, "point X Y"},
    {"path: point with one number", Kind::path, "pth_a.path", "point 0 0\npoint 4\n", 2, "two numbers"},
    {"path: bad number", Kind::path, "pth_a.path", "point 0 0\npoint 4 y\n", 2, "bad number"},
    {"path: one point", Kind::path, "pth_a.path", "// lonely\npoint 3 3\n", 2, "at least two"},
    {"path: no length", Kind::path, "pth_a.path", "point 3 3\npoint 3 3\npoint 3 3\n", 3, "no length"},

    // Sizes past the caps are refused before anything is allocated for them (they used to overflow an int,
    // write out of the heap or ask for gigabytes).
    {"sprite: too wide", Kind::sprite, "spr_a.sprite", "size 65537 65537\n", 1, "at most 4096 pixels"},
    {"sprite: too many frames", Kind::sprite, "spr_a.sprite", "size 4 4\nframes 214748376\n", 2, "at most 1024 frames"},
    {"sprite: frames too big together", Kind::sprite, "spr_a.sprite", "size 4096 4096\nframes 2\n", 2, "pixels"},
    {"background: tileset too tall", Kind::background, "bg_a.bg", "tileset 4 214748376\n", 1, "at most"},
    {"background: picture too wide", Kind::background, "bg_a.bg", "// sky\nsize 65537 1\n", 2, "at most"},
    {"background: picture too big", Kind::background, "bg_a.bg", "size 65536 65536\n", 1, "pixels in all"},
    {"room: view too big", Kind::room, "rm_a.room", "room rm_a\nview 65537 65537\n", 2, "largest window"},
    {"room: size too big", Kind::room, "rm_a.room", "room rm_a\nsize 4193792 4193856\n", 2, "at most 65536"},
    {"room: a billion wide", Kind::room, "rm_a.room", "room rm_a\nsize 1000000000 16\n", 2, "at most 65536"},
    {"room: view of nothing", Kind::room, "rm_a.room", "room rm_a\nview 0 216\n", 2, "positive"},
    {"room: view upside down", Kind::room, "rm_a.room", "room rm_a\nview 384 -216\n", 2, "positive"},
};

}  // namespace

TEST(AssetErrors, EveryLoaderNamesTheFileAndLine) {
    Palette palette;
    palette.colors = {{'k', c_black}, {'w', c_white}};
    Sprite glyphs;
    glyphs.name = "spr_glyphs";
    glyphs.width = glyphs.height = 1;
    glyphs.frames.emplace_back(1, 1, c_black);
    const SpriteLookup lookup = [&](std::string_view n) { return n == glyphs.name ? &glyphs : nullptr; };

    for (const BadFile& c : bad_files) {
        test::ScratchDir dir;
        const std::string path = dir.write(c.file, c.text);
        const std::function<void()> load = [&] {
            switch (c.kind) {
                case Kind::palette: load_palette(path); break;
                case Kind::sprite: load_sprite(path, palette); break;
                case Kind::background: load_background(path, palette, lookup); break;
                case Kind::font: load_font(path, lookup); break;
                case Kind::index: load_index(path); break;
                case Kind::room: load_room(path); break;
                case Kind::path: load_path(path); break;
            }
        };
        try {
            load();
            ADD_FAILURE() << c.what << ": loaded without an error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.path, path) << c.what;
            EXPECT_EQ(e.line, c.line) << c.what << ": " << e.what();
            const std::string prefix = path + ":" + std::to_string(c.line) + ": ";
            EXPECT_EQ(std::string(e.what()).substr(0, prefix.size()), prefix) << c.what;
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// A sprite stamped far away with a step of one used to be walked back one step at a time (billions of
// steps), and rects far out overflowed their ends; both are clipped to the picture at once.
TEST(BackgroundLoader, FarRepeatsAndRectsAreClippedToThePicture) {
    Palette palette;
    palette.colors = {{'k', c_black}, {'w', c_white}};
    Sprite dot;
    dot.name = "spr_dot";
    dot.width = dot.height = 1;
    dot.frames.emplace_back(1, 1, c_white);
    const SpriteLookup lookup = [&](std::string_view n) { return n == dot.name ? &dot : nullptr; };
    const Background bg = parse_background(
        "size 8 2\nrect -2147483000 0 2147483647 1 k\nsprite spr_dot 2147483000 1 repeat_x 1\n", "bg_far",
        "bg_far.bg", palette, lookup);
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(bg.image.at(x, 0), c_black) << x;
        EXPECT_EQ(bg.image.at(x, 1), c_white) << x;
    }
}

TEST(AssetErrors, MissingFileIsReportedAgainstTheFile) {
    test::ScratchDir dir;
    const std::string path = dir.path() + "/nothing.sprite";
    try {
        load_sprite(path, Palette{});
        FAIL() << "a missing file loaded";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.path, path);
        EXPECT_EQ(e.line, 0);
    }
}

TEST(IndexTable, EntriesCountOnlyNamesAndIgnoreComments) {
    test::ScratchDir dir;
    const auto path = dir.write("index.txt", "// the sky first\nbg_sky\n\n  bg_hills   // 1\r\nbg_ground");
    EXPECT_EQ(load_index(path), (std::vector<std::string>{"bg_sky", "bg_hills", "bg_ground"}));
}

}  // namespace tav
