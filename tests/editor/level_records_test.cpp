#include "editor/level_records.hpp"

#include <gtest/gtest.h>

#include "campaign/vigenere.hpp"
#include "editor/palette.hpp"
#include "platform/files/base64.hpp"

namespace tav {
namespace {

LevelFile sample_level() {
    LevelFile l;
    l.background = "bg_sky";
    l.name = "hill run";
    l.music = "snd_music_overworld";
    l.width = 3200, l.height = 432;
    l.records = "object;obj_solid;48;64;|object;obj_coin;0;16;|tile;16;0;48;64;|";
    return l;
}

LevelFileRead read(std::string_view text) { return read_level_file(text, 320, 240); }

TEST(LevelRecords, ObjectAndTileRecordsReadBothWays) {
    EXPECT_EQ(object_record("obj_solid", 48, 64), "object;obj_solid;48;64;|");
    EXPECT_EQ(tile_record(16, 0, 48, 64), "tile;16;0;48;64;|");
    const ParsedRecords p = parse_records("object;obj_solid;48;64;|tile;16;0;48;64;|", palette_name);
    ASSERT_EQ(p.records.size(), 2u);
    EXPECT_EQ(p.skipped, 0);
    EXPECT_EQ(p.records[0], (LevelRecord{false, "obj_solid", 0, 0, 48, 64}));
    EXPECT_EQ(p.records[1], (LevelRecord{true, "", 16, 0, 48, 64}));
    EXPECT_EQ(record_text(p.records[0]) + record_text(p.records[1]), "object;obj_solid;48;64;|tile;16;0;48;64;|");
}

TEST(LevelRecords, BrokenRecordsAndNamesOutsideThePaletteAreLeftOutAndCounted) {
    const char* broken[] = {
        "object;obj_persistent;0;0;|",     // a type of the game, but nothing the palette offers
        "object;obj_levelmanager;0;0;|",
        "object;obj_solid;4;0;|",          // off the grid
        "object;obj_solid;-16;0;|",
        "object;obj_solid;1e3;0;|",
        "object;obj_solid;nan;0;|",
        "object;obj_solid;99999;0;|",      // past the largest room
        "object;obj_solid;0;0|",           // a field not closed
        "object;obj_solid;0;0;0;|",        // a field too many
        "object;obj_so/lid;0;0;|",
        "tile;528;0;0;0;|",                // past the tileset
        "tile;0;336;0;0;|",
        "tile;0;0;0;|",
        "wall;0;0;0;|",
        ";;;;|",
    };
    for (const char* r : broken) {
        const ParsedRecords p = parse_records(std::string("object;obj_coin;0;0;|") + r, palette_name);
        EXPECT_EQ(p.records.size(), 1u) << r;
        EXPECT_EQ(p.skipped, 1) << r;
    }
}

TEST(LevelFile, ANewLevelIsSixBase64LinesAndThirtyEightScrambledBlanks) {
    LevelFile l = sample_level();
    l.name = "new level";
    l.records.clear();
    const std::string text = level_file_text(l);
    const std::string expected = base64_encode("1.00") + "\n" + base64_encode("bg_sky") + "\n" +
                                 base64_encode("new level") + "\n" + base64_encode("snd_music_overworld") + "\n" +
                                 base64_encode("3200") + "\n" + base64_encode("432") + "\n" + std::string(38, 't');
    EXPECT_EQ(text, expected) << "a blank scrambled with the key letter is the key letter itself";
    const LevelFileRead back = read(text);
    ASSERT_TRUE(back.level) << back.error;
    EXPECT_EQ(back.level->records, "");
}

TEST(LevelFile, WritingThenReadingGivesTheSameLevel) {
    const LevelFile l = sample_level();
    const LevelFileRead back = read(level_file_text(l));
    ASSERT_TRUE(back.level) << back.error;
    EXPECT_EQ(back.level->background, l.background);
    EXPECT_EQ(back.level->name, l.name);
    EXPECT_EQ(back.level->music, l.music);
    EXPECT_EQ(back.level->width, l.width);
    EXPECT_EQ(back.level->height, l.height);
    EXPECT_EQ(back.level->records, l.records);
    EXPECT_EQ(level_file_text(*back.level), level_file_text(l));
}

// A file whose line `line` (from 1) holds the Base64 of `value` instead of the sample's.
std::string with_line(int line, const std::string& value) {
    std::string text;
    const LevelFile l = sample_level();
    const std::string lines[] = {"1.00", l.background, l.name, l.music, "3200", "432"};
    for (int i = 0; i < 6; ++i) text += base64_encode(i + 1 == line ? value : lines[i]) + "\n";
    return text + vigenere(l.records + std::string(38, ' '), level_file_key, true);
}

TEST(LevelFile, BadFilesAreRefusedWithTheirReason) {
    const std::string good = level_file_text(sample_level());
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"empty", "", "cut short"},
        {"cut in line 3", good.substr(0, good.find('\n', good.find('\n') + 1) + 4), "cut short"},
        {"cut in line 7", good.substr(0, good.size() - 5), "line 7 is cut short"},
        {"an eighth line", good + "\nmore", "more than seven lines"},
        {"a corrupt line", "@@@@\n" + good.substr(good.find('\n') + 1), "line 1 is damaged"},
        {"another version", with_line(1, "2.00"), "version 1.00"},
        {"width 10^9", with_line(5, "1000000000"), "width"},
        {"negative width", with_line(5, "-3200"), "width"},
        {"NaN height", with_line(6, "nan"), "height"},
        {"height 1.5", with_line(6, "1.5"), "height"},
        {"a room smaller than the view", with_line(5, "100"), "width"},
        {"height past 16384", with_line(6, "16400"), "height"},
        {"a name with a separator", with_line(3, "../escape"), "name"},
        {"a name with a backslash", with_line(3, "a\\b"), "name"},
        {"a name of dots", with_line(3, ".."), "name"},
        {"an empty name", with_line(3, ""), "name"},
        {"a name with a line break", with_line(3, "a\nb"), "name"},
        {"a damaged background name", with_line(2, std::string("bg\x01sky")), "background"},
        {"an unprintable line 7", good.substr(0, good.rfind('\n') + 1) + std::string("\x01\x02", 2), "line 7"},
        {"too large", std::string(level_file_max_bytes + 1, 'A'), "too large"},
    };
    for (const Case& c : cases) {
        const LevelFileRead r = read(c.text);
        EXPECT_FALSE(r.level) << c.what;
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << c.what << ": " << r.error;
    }
}

TEST(LevelFile, AHugeCountOfRecordsIsRefusedBeforeAnyIsMade) {
    LevelFile l = sample_level();
    l.records = std::string(level_max_records + 1, '|');
    const LevelFileRead r = read(level_file_text(l));
    EXPECT_FALSE(r.level);
    EXPECT_NE(r.error.find("too many records"), std::string::npos) << r.error;
}

TEST(LevelFile, OnlyNamesTheStorageTakesAreStorable) {
    EXPECT_TRUE(storable_level_name("new level"));
    EXPECT_FALSE(storable_level_name(""));
    EXPECT_FALSE(storable_level_name("a/b"));
    EXPECT_FALSE(storable_level_name("..x"));
    EXPECT_FALSE(storable_level_name(".hidden"));
    EXPECT_EQ(level_file_name("new level"), "new level.lvl");
}

TEST(Vigenere, ShiftsPrintableCharactersAndUndoesItself) {
    EXPECT_EQ(vigenere("   ", "t", true), "ttt");
    EXPECT_EQ(vigenere("~", "!", true), " ") << "wraps around the 95 printable characters";
    const std::string text = "object;obj_solid;48;64;|tile;16;0;48;64;|";
    EXPECT_EQ(vigenere(vigenere(text, "t", true), "t", false), text);
    EXPECT_EQ(vigenere(vigenere(text, "key", true), "key", false), text);
}

}  // namespace
}  // namespace tav
