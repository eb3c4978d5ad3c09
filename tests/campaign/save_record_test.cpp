/*
 * Pins down the text format of a save and the rules for choosing which file to load. A GameState
 * goes through record_of and save_record_text into lines of text, and comes back through
 * parse_save_record and apply_record. Most fields take two lines: a random key letter scrambled
 * under a letter fixed for the field, then the value scrambled under that random letter. The
 * helpers here build and read such pairs by themselves, so the tests can look into single lines
 * and plant bad ones. The slot tests at the end write real files into a folder of their own.
 */
#include "campaign/save_record.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "campaign/vigenere.hpp"
#include "platform/files/base64.hpp"
#include "platform/files/storage.hpp"
#include "platform/services/random.hpp"

namespace tav {
namespace {
namespace fs = std::filesystem;

// getline drops the line ends, so a missing last line break cannot be seen in the result. Tests
// that care about it work on the raw text instead.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string text_of(const std::vector<std::string>& lines) {
    std::string t;
    for (const auto& l : lines) t += l + "\n";
    return t;
}

// The text a scrambled pair carries, read the way the game reads it.
std::string unscramble(const std::string& key_line, const std::string& value_line, char field_key) {
    // The key line yields the random letter first, and only with that letter can the value line be
    // read. Both are Base64 under the scrambling, so value() throws if a line was not a proper
    // pair.
    const std::string k = base64_decode(vigenere(key_line, std::string(1, field_key), false)).value();
    return base64_decode(vigenere(value_line, k, false)).value();
}

// A scrambled pair for `text` under the key letter 'q'.
std::pair<std::string, std::string> scramble(std::string_view text, char field_key) {
    // Does in reverse what unscramble undoes, with a fixed letter where the game draws a random
    // one, so the lines it makes are the same on every run.
    return {vigenere(base64_encode("q"), std::string(1, field_key), true), vigenere(base64_encode(text), "q", true)};
}

// A state some hours into a campaign.
GameState played_state() {
    GameState g;
    g.lives_ = 23, g.score_ = 1234560, g.coins = 7, g.powerup = 16, g.reserveitem = 3;
    g.inventory = {4, 2, 16, -19, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.palacered = 1, g.palaceyellow = 1, g.tibbo = 1, g.ycolor = 3, g.cardscore = 240000;
    g.timeplayedfile = 86399, g.totaldwomcoins = 12;
    // Mixes text and number states on purpose. Text such as "0000" must not come back as the
    // number 0.
    g.worldmap = {{"100014", "0000"}, {"100020", "W"}, {"100031", "0101"}, {"200007", 1}, {"returnx", 96},
                  {"returny", 144}, {"cardgame", 2}};
    // The quotes and the backslash inside this text make the writer escape them and the reader
    // undo it.
    g.cardgame = {{"COUNT", 3}, {"100050", "say \"hi\"\\"}};
    g.dwomcoins = {{"300001", 1}, {"300002", 1}};
    return g;
}

GameState state_of(const SaveRecord& r) {
    GameState g;
    apply_record(r, g);
    return g;
}

std::string saved_text(const GameState& g, std::uint64_t seed = 7) {
    // A fixed default seed gives the same key letters on every run, so a failure can be repeated.
    Random random(seed);
    return save_record_text(record_of(g), random);
}

TEST(Vigenere, KnownVectors) {
    struct Case { std::string text, key; bool encode; std::string out; };
    // Characters count from the space as 0, and text and key are added modulo 95. For the first
    // row, M is 45 and k is 75, which makes 120, less 95 is 25, the character 9.
    const std::vector<Case> cases = {
        {"MS4wMA==", "k", true, "9? c9-))"},
        {"9? c9-))", "k", false, "MS4wMA=="},
        {" ", "q", true, "q"},
        {"\n", "a", true, "K"},
        {"~", "!", true, " "},        // wraps past the last printable character
        {"  ", "ab", true, "ba"},     // position 1 takes the key's second letter, the last its first
        {"", "z", true, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(vigenere(c.text, c.key, c.encode), c.out) << c.text << " / " << c.key;
}

TEST(Vigenere, PrintableTextDecodesBackUnderEveryLetterButALineBreakDoesNot) {
    std::string printable;
    // Covers the 95 characters from the space up to the tilde, the whole range the cipher works
    // in.
    for (char c = 32; c < 127; ++c) printable += c;
    for (char k = 'a'; k <= 'z'; ++k) {
        const std::string key(1, k);
        EXPECT_EQ(vigenere(vigenere(printable, key, true), key, false), printable) << k;
        // A line break lies below the range, so it shares its scrambled form with a printable
        // character. Under the key a it becomes K, just as the letter i does, and K is read back
        // as i.
        const std::string scrambled = vigenere("\n", key, true);
        EXPECT_GE(scrambled[0], 32);
        EXPECT_LE(scrambled[0], 126);
        EXPECT_NE(vigenere(scrambled, key, false), "\n");
    }
}

TEST(SaveRecord, LayoutOfTheLines) {
    const std::vector<std::string> lines = lines_of(saved_text(played_state()));
    // One version line, three maps and one score line stay unscrambled. The other 66 lines are 33
    // pairs.
    ASSERT_EQ(lines.size(), 71u);
    EXPECT_EQ(lines[0], "MS4wMA==");
    EXPECT_EQ(lines[1], R"({"100014":"0000","100020":"W","100031":"0101","200007":1,"cardgame":2,"returnx":96,"returny":144})");
    EXPECT_EQ(lines[3], R"({"300001":1,"300002":1})");
    // The score is stored with 509 added and in Base64 alone, without a key line.
    EXPECT_EQ(base64_decode(lines[16]), std::to_string(1234560 + 509));
    // Counters carry a fixed amount on top as well: 12 coins are written as 12 + 37 = 49, and the
    // card score of 240000 as 240160.
    EXPECT_EQ(unscramble(lines[4], lines[5], save_key::totaldwomcoins), "49");
    EXPECT_EQ(unscramble(lines[6], lines[7], save_key::timeplayedfile), std::to_string(86399 + 211));
    EXPECT_EQ(unscramble(lines[37], lines[38], save_key::cardscore), "240160");
    EXPECT_EQ(unscramble(lines[39], lines[40], save_key::inventory), "4");
    // Inventory entry i has its key line at index 39 + 2i. Index 45 is therefore entry 3, which
    // played_state sets to -19.
    EXPECT_EQ(unscramble(lines[45], lines[46], save_key::inventory), "-19");
}

TEST(SaveRecord, DigitPairsHoldTwoCharacters) {
    struct Case { double coins, lives; std::string c1, c2, l1, l2; };
    const std::vector<Case> cases = {
        {7, 5, "0", "7", "0", "5"},
        {42, 10, "4", "2", "1", "0"},
        {0, 99, "0", "0", "9", "9"},
        {99, 150, "9", "9", "9", "9"},  // lives above 99 are kept as 99
    };
    for (const Case& c : cases) {
        GameState g;
        g.coins = c.coins, g.lives_ = c.lives;
        const std::vector<std::string> l = lines_of(saved_text(g));
        // Tens and units are separate pairs, each with its own field key, so 7 coins are stored as
        // "0" and "7".
        EXPECT_EQ(unscramble(l[8], l[9], save_key::coins[0]), c.c1) << c.coins;
        EXPECT_EQ(unscramble(l[10], l[11], save_key::coins[1]), c.c2) << c.coins;
        EXPECT_EQ(unscramble(l[12], l[13], save_key::lives_[0]), c.l1) << c.lives;
        EXPECT_EQ(unscramble(l[14], l[15], save_key::lives_[1]), c.l2) << c.lives;
        const std::optional<SaveRecord> r = parse_save_record(text_of(l));
        ASSERT_TRUE(r);
        EXPECT_EQ(r->coins, c.coins);
        // The cap at 99 is applied when saving, so 150 lives are read back as 99.
        EXPECT_EQ(r->lives_, std::min(c.lives, 99.0));
    }
}

TEST(SaveRecord, FreshRecordReadsBackTheResetValues) {
    // A default GameState already holds the values of a new game, so no reset is needed before it
    // is saved.
    const std::optional<SaveRecord> r = parse_save_record(saved_text(GameState{}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->lives_, 5);
    EXPECT_EQ(r->cardscore, 80000);
    EXPECT_EQ(r->score_, 0);
    EXPECT_EQ(r->inventory, (std::array<double, 16>{}));
    EXPECT_TRUE(r->worldmap.empty());
    EXPECT_TRUE(r->cardgame.empty());
    EXPECT_TRUE(r->dwomcoins.empty());
}

TEST(SaveRecord, PlayedStateRoundTripsExactly) {
    const GameState g = played_state();
    const std::optional<SaveRecord> r = parse_save_record(saved_text(g));
    ASSERT_TRUE(r);
    // Comparing whole records covers the fields that the single checks below do not name.
    EXPECT_EQ(*r, record_of(g));
    EXPECT_FALSE(r->worldmap.at("100014").is_number);  // "0000" stays text, not the number 0
    EXPECT_EQ(r->worldmap.at("100014").text, "0000");
    EXPECT_EQ(r->worldmap.at("100020").text, "W");
    EXPECT_TRUE(r->worldmap.at("200007").is_number);
}

TEST(SaveRecord, EdgeValuesOfEveryFieldRoundTrip) {
    // Each edit moves some fields to the ends of what the reader accepts, for example a reserve
    // item of -27 and one of 16. The refusal test further down uses values just past several of
    // these ends.
    const std::vector<std::function<void(GameState&)>> edits = {
        [](GameState& g) { g.powerup = 0, g.reserveitem = -27; },
        [](GameState& g) { g.powerup = 16, g.reserveitem = 16; },
        [](GameState& g) { g.lives_ = 0, g.coins = 99, g.score_ = 0; },
        [](GameState& g) { g.score_ = 999999999; g.timeplayedfile = 0; g.totaldwomcoins = 0; },
        [](GameState& g) { g.palacered = g.palaceblue = g.palaceyellow = g.palacegreen = 1; },
        [](GameState& g) { g.tibbo = 2, g.ycolor = 0, g.cardscore = 0; },
        [](GameState& g) { g.inventory = {15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}; },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        GameState g = played_state();
        edits[i](g);
        // A refused text gives an empty optional, which differs from any record, so a refusal
        // fails here as well.
        EXPECT_EQ(parse_save_record(saved_text(g)), record_of(g)) << "edit " << i;
    }
}

TEST(SaveRecord, SavingTwiceScramblesAnewAndReadsTheSame) {
    // Both saves draw from the same generator, so the second one goes on where the first stopped
    // and gets other key letters.
    Random random(3);
    const SaveRecord r = record_of(played_state());
    const std::string first = save_record_text(r, random), second = save_record_text(r, random);
    EXPECT_NE(first, second);
    const std::vector<std::string> a = lines_of(first), b = lines_of(second);
    int differ = 0;
    // Starts after the version and the three maps. The score line at index 16 is counted too but
    // adds nothing, as it has no key letter.
    for (std::size_t i = 4; i < a.size(); ++i) differ += a[i] != b[i];
    EXPECT_GT(differ, 40);  // new key letters: all but a few chance matches of the 66 scrambled lines
    for (std::size_t i : {0, 1, 2, 3, 16}) EXPECT_EQ(a[i], b[i]) << "line " << i + 1;
    EXPECT_EQ(parse_save_record(first), r);
    EXPECT_EQ(parse_save_record(second), r);
}

TEST(SaveRecord, SameSeedSameText) {
    EXPECT_EQ(saved_text(played_state(), 99), saved_text(played_state(), 99));
    EXPECT_NE(saved_text(played_state(), 99), saved_text(played_state(), 100));
}

TEST(SaveRecord, EveryTruncationIsRefused) {
    const std::string text = saved_text(played_state());
    // The last cut takes away nothing but the final line break, and even that must be refused: a
    // record counts as whole only when its last line is ended.
    for (std::size_t n = 0; n < text.size(); ++n) {
        EXPECT_FALSE(parse_save_record(text.substr(0, n))) << "cut at byte " << n;
    }
    const std::vector<std::string> lines = lines_of(text);
    for (std::size_t drop = 0; drop < lines.size(); ++drop) {
        std::vector<std::string> fewer = lines;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(drop));
        // Taking out one line shifts all later ones up, so fields would be read under the wrong
        // keys, and the number of lines is wrong in any case.
        EXPECT_FALSE(parse_save_record(text_of(fewer))) << "without line " << drop + 1;
    }
    // An extra empty line is as wrong as an extra line with text: the reader takes exactly the
    // lines of the layout.
    EXPECT_FALSE(parse_save_record(text + "\n"));
    EXPECT_FALSE(parse_save_record(text + "x\n"));
}

TEST(SaveRecord, FlippedBytesNeverCrashAndLineBreaksAlwaysShow) {
    const std::string text = saved_text(played_state());
    const SaveRecord good = record_of(played_state());
    int refused = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Flips a low bit, the bit that separates capital from small letters, and the top bit,
        // which takes the byte out of ASCII.
        for (int bit : {0x01, 0x20, 0x80}) {
            std::string bad = text;
            bad[i] = static_cast<char>(bad[i] ^ bit);
            const std::optional<SaveRecord> r = parse_save_record(bad);
            // Nothing guards the record's text, so a flip may read as another whole record, never as a
            // broken one: what is read saves and reads back to itself.
            if (!r) {
                ++refused;
                continue;
            }
            // A flipped line break joins two lines into one, so no such text may be accepted.
            EXPECT_NE(text[i], '\n') << "byte " << i;
            EXPECT_EQ(parse_save_record(saved_text(state_of(*r))), *r) << "byte " << i;
        }
    }
    // Three flips are tried for each byte, so this asks for more than a third of them to be
    // refused.
    EXPECT_GT(refused, static_cast<int>(text.size()));
}

// Lines of a played state's record with one field's lines replaced.
struct BadField {
    const char* what;
    std::size_t first_line;  // counted from 1
    std::vector<std::string> lines;
};

std::vector<std::string> pair_lines(std::string_view text, char field_key) {
    const auto [k, v] = scramble(text, field_key);
    return {k, v};
}

// Makes the four lines of a two-digit field, tens before units. Taking the keys as an array of
// exactly two makes the compiler turn down a field with a single key.
std::vector<std::string> digit_lines(std::string_view a, std::string_view b, const char (&keys)[2]) {
    std::vector<std::string> l = pair_lines(a, keys[0]);
    const std::vector<std::string> second = pair_lines(b, keys[1]);
    l.insert(l.end(), second.begin(), second.end());
    return l;
}

TEST(SaveRecord, RefusesEveryValueThatIsNotTheGames) {
    // Apart from the rows for broken encoding, the lines are properly scrambled, so it is the
    // value that must be refused. A stored score of 508, for example, would stand for 508 - 509 =
    // -1. In the key letter row the value is scrambled under the same capital A, which leaves the
    // letter itself as the one thing wrong.
    const std::vector<BadField> cases = {
        {"another version", 1, {base64_encode("1.01")}},
        {"version not Base64", 1, {"1.00"}},
        {"map not a map", 2, {"0000"}},
        {"map with junk after it", 3, {"{}x"}},
        {"huge score", 17, {base64_encode("99999999999999999999")}},
        {"score in exponent form", 17, {base64_encode("1e9")}},
        {"negative score", 17, {base64_encode("508")}},
        {"score with a space", 17, {base64_encode(" 600")}},
        {"huge card score", 38, pair_lines("1000000000000000000", save_key::cardscore)},
        {"not a number", 5, pair_lines("12a", save_key::totaldwomcoins)},
        {"empty number", 7, pair_lines("", save_key::timeplayedfile)},
        {"negative coins", 9, digit_lines("-", "5", save_key::coins)},
        {"two characters in one digit", 13, digit_lines("10", "0", save_key::lives_)},
        {"power-up past 16", 18, digit_lines("3", "7", save_key::powerup)},
        {"item code below -27", 22, digit_lines("0", "2", save_key::reserveitem)},
        {"palace flag 2", 26, pair_lines("2", save_key::palacered)},
        {"ride 3", 34, pair_lines("10", save_key::tibbo)},
        {"colour 4", 36, pair_lines("7", save_key::ycolor)},
        {"16 stored items", 40, pair_lines("16", save_key::inventory)},
        {"item code 17 in the inventory", 70, pair_lines("17", save_key::inventory)},
        {"key letter not a letter", 26, {vigenere(base64_encode("A"), "d", true), vigenere(base64_encode("1"), "A", true)}},
        {"value line not Base64", 28, {scramble("1", save_key::palaceblue).first, "!!!!"}},
    };
    const std::vector<std::string> good = lines_of(saved_text(played_state()));
    // Makes sure the untouched record is accepted, as otherwise the refusals below would prove
    // nothing.
    ASSERT_TRUE(parse_save_record(text_of(good)));
    for (const BadField& c : cases) {
        std::vector<std::string> lines = good;
        // Guards the copy below, which writes over existing lines and would run past the end if a
        // case named a line too far down.
        ASSERT_LE(c.first_line - 1 + c.lines.size(), lines.size()) << c.what;
        std::copy(c.lines.begin(), c.lines.end(), lines.begin() + static_cast<std::ptrdiff_t>(c.first_line - 1));
        EXPECT_FALSE(parse_save_record(text_of(lines))) << c.what;
    }
    // The same helpers make lines the reader takes, so the refusals above are the values' own.
    std::vector<std::string> fine = good;
    const std::vector<std::string> coins = digit_lines("4", "2", save_key::coins);
    std::copy(coins.begin(), coins.end(), fine.begin() + 8);
    ASSERT_TRUE(parse_save_record(text_of(fine)));
    EXPECT_EQ(parse_save_record(text_of(fine))->coins, 42);
}

// Each test gets a storage folder of its own, removed afterwards.
class SaveSlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number and the test's name keep test runs at the same time out of each
        // other's folders. Anything left there by an earlier run is removed before the storage is
        // opened on it.
        root_ = fs::temp_directory_path() / ("tav-saves-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        storage_.emplace(root_.string());
    }
    void TearDown() override { fs::remove_all(root_); }

    // Goes around save, so damaged text and twin files can be planted. The stream is a temporary
    // and is closed before the function returns.
    void write_raw(const std::string& name, const std::string& text) { std::ofstream(root_ / name, std::ios::binary) << text; }
    bool save_state(const GameState& g, std::string_view file) { return save(*storage_, random_, g, file); }

    fs::path root_;
    std::optional<Storage> storage_;
    Random random_{5};
};

TEST_F(SaveSlotTest, SaveWritesOnlyTheSlotFileAndLoadReadsItBack) {
    for (const SaveSlot& slot : save_slots) {
        EXPECT_EQ(twin_of(slot.file), slot.twin);
        ASSERT_TRUE(save_state(played_state(), slot.file));
        EXPECT_FALSE(storage_->exists(slot.twin));
        GameState g;
        // An entry the saved record does not have. It must be gone after loading, which shows that
        // the maps are replaced and not merged.
        g.worldmap = {{"only-in-the-old-map", 1}};
        EXPECT_EQ(load(*storage_, g, slot.file), LoadResult::loaded);
        EXPECT_EQ(record_of(g), record_of(played_state()));
    }
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename().string());
    // A folder is listed in no fixed order, so the names are sorted first. The exact list also
    // rules out leftover temporary files beside the slots.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"engine.so", "installation.so", "libcodecs.so"}));
}

TEST_F(SaveSlotTest, SameSeedAndStateGiveTheSameFile) {
    Random a(11), b(11);
    ASSERT_TRUE(save(*storage_, a, played_state(), "engine.so"));
    // A different file name with the same seed: equal contents show that the name plays no part in
    // the text.
    ASSERT_TRUE(save(*storage_, b, played_state(), "libcodecs.so"));
    EXPECT_EQ(storage_->read_text("engine.so"), storage_->read_text("libcodecs.so"));
}

TEST_F(SaveSlotTest, WhichFileLoads) {
    GameState older = played_state(), newer = played_state();
    // Two scores tell the records apart, so the score after loading shows which file was used.
    older.score_ = 100, newer.score_ = 900;
    const std::string older_text = saved_text(older), newer_text = saved_text(newer);
    std::string flipped = newer_text;
    flipped[0] = '#';  // the version line is no longer Base64
    struct Case {
        const char* what;
        std::optional<std::string> slot, twin;
        LoadResult result;
        double score;  // the score after loading; 5 is the untouched state's
    };
    // The slot is preferred whenever it can be read, and the twin steps in when the slot is
    // missing or broken. If neither can be read, the result is damaged when at least one file
    // exists and missing when there is none.
    const std::vector<Case> cases = {
        {"a newer slot beside a stale twin", newer_text, older_text, LoadResult::loaded, 900},
        {"the slot alone", newer_text, std::nullopt, LoadResult::loaded, 900},
        {"the twin alone", std::nullopt, older_text, LoadResult::loaded_twin, 100},
        {"a damaged slot beside its twin", flipped, older_text, LoadResult::loaded_twin, 100},
        {"a truncated slot beside its twin", newer_text.substr(0, 300), older_text, LoadResult::loaded_twin, 100},
        {"a damaged slot, no twin", flipped, std::nullopt, LoadResult::damaged, 5},
        {"both damaged", flipped, older_text.substr(0, 40), LoadResult::damaged, 5},
        {"an empty slot", std::string(), std::nullopt, LoadResult::damaged, 5},
        {"neither", std::nullopt, std::nullopt, LoadResult::missing, 5},
    };
    for (const Case& c : cases) {
        // Both files are removed first, so that a case without a slot or a twin does not find the
        // one from the case before.
        storage_->remove("engine.so");
        storage_->remove("engine.so.bak");
        if (c.slot) write_raw("engine.so", *c.slot);
        if (c.twin) write_raw("engine.so.bak", *c.twin);
        GameState g;
        g.score_ = 5;
        g.worldmap = {{"kept", 1}};
        EXPECT_EQ(load(*storage_, g, "engine.so"), c.result) << c.what;
        EXPECT_EQ(g.score_, c.score) << c.what;
        // The entry set above must be gone after a load from either file and still there after a
        // failed one: a failed load leaves the state untouched.
        EXPECT_EQ(g.worldmap.count("kept"), loaded(c.result) ? 0u : 1u) << c.what;
    }
}

TEST_F(SaveSlotTest, FailedWriteIsReportedAndLeavesTheOldRecord) {
    ASSERT_TRUE(save_state(played_state(), "engine.so"));
    const std::optional<std::string> before = storage_->read_text("engine.so");
    // A name that leads out of the folder and an empty name must both be reported as failures. The
    // state passed in is a fresh one, so if it had reached the old slot, the comparison at the end
    // would show it.
    EXPECT_FALSE(save_state(GameState{}, "../engine.so"));
    EXPECT_FALSE(save_state(GameState{}, ""));
    // A folder where the slot file belongs cannot be replaced by the record.
    fs::create_directory(root_ / "libcodecs.so");
    EXPECT_FALSE(save_state(GameState{}, "libcodecs.so"));
    // The failed save must not have removed the folder to make room for its file.
    EXPECT_TRUE(fs::is_directory(root_ / "libcodecs.so"));
    EXPECT_EQ(storage_->read_text("engine.so"), before);
}

}  // namespace
}  // namespace tav
