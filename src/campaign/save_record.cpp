/*
 * Turns the saved part of the game state into a text record of fixed length and reads it back.
 * save() copies the state into a SaveRecord, encodes it through RecordWriter and hands the text to
 * storage; load() goes the other way through RecordReader and changes the game state only after a
 * whole record has passed its checks. The lines have no names, so writer and parser must agree on
 * order, field keys and offsets. Most numbers are enciphered with a random letter, so the same
 * state can give different texts.
 */
#include "campaign/save_record.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "campaign/map_state.hpp"
#include "campaign/vigenere.hpp"
#include "platform/engine.hpp"
#include "platform/files/base64.hpp"
#include "platform/files/storage.hpp"
#include "platform/services/random.hpp"

namespace tav {

namespace {

// The most digits a stored number may have: every whole number up to it is exact in a double.
constexpr std::size_t max_digits = 15;
// The largest number of 15 digits.
constexpr double max_count = 999999999999999;
// Item codes run from the beanstalk's -27 to the last power-up's 16.
constexpr double lowest_item = -27, highest_item = 16;

// Writes no exponent and no fraction: 1e6 gives "1000000" and 2.6 gives "3". The largest double
// has 309 digits before the point, which fits the buffer.
std::string whole_text(double v) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

class RecordWriter {
public:
    explicit RecordWriter(Random& random) : random_(random) {}

    void line(std::string_view s) {
        out_ += s;
        out_ += '\n';
    }
    // Writes two lines: a random letter enciphered with the field's key, then the text enciphered
    // with that letter. RecordReader::pair() needs the first to read the second.
    void pair(char field_key, std::string_view text) {
        const char k = random_.letter();
        line(vigenere(base64_encode(std::string(1, k)), std::string(1, field_key), true));
        line(vigenere(base64_encode(text), std::string(1, k), true));
    }
    void number(char field_key, double v) { pair(field_key, whole_text(v)); }
    void digits(const char (&keys)[2], double v) {
        std::string s = whole_text(v);
        // Padding gives each of the two pairs one character: 7 becomes "07". Without it the second
        // pair would hold empty text, which the reader refuses.
        if (s.size() == 1) s = "0" + s;
        pair(keys[0], s.substr(0, 1));
        pair(keys[1], s.substr(1, 1));
    }
    // Callable only on a writer being given up, because the text is moved out of it.
    std::string text() && { return std::move(out_); }

private:
    Random& random_;
    std::string out_;
};

// Reads the record's lines in order; any fault on the way leaves `ok()` false.
class RecordReader {
public:
    // The lines are views into the record's text, which must live as long as the reader.
    explicit RecordReader(std::vector<std::string_view> lines) : lines_(std::move(lines)) {}

    bool ok() const { return ok_; }
    std::string_view line() {
        // Running out of lines counts as a fault and yields an empty line, so nothing is read past
        // the end.
        if (next_ >= lines_.size()) return failed<std::string_view>();
        return lines_[next_++];
    }
    ValueMap map() {
        const std::optional<ValueMap> m = parse_map_state(line());
        if (!m) return failed<ValueMap>();
        return *m;
    }
    std::string pair(char field_key) {
        // The two calls run from left to right, so the key line is taken before the value line.
        // Both are taken before any check.
        const std::string_view key_line = line(), value_line = line();
        const std::optional<std::string> k = base64_decode(vigenere(key_line, std::string(1, field_key), false));
        // The letter must be a single one from a to z before it may serve as the key for the value
        // line.
        if (!ok_ || !k || k->size() != 1 || (*k)[0] < 'a' || (*k)[0] > 'z') return failed<std::string>();
        const std::optional<std::string> text = base64_decode(vigenere(value_line, *k, false));
        if (!text) return failed<std::string>();
        return *text;
    }
    double number(char field_key, double offset, double lo, double hi) {
        return in_range(pair(field_key), offset, lo, hi);
    }
    double digits(const char (&keys)[2], double offset, double lo, double hi) {
        // The order matters here too: the first digit's two lines come before the second's.
        const std::string first = pair(keys[0]), second = pair(keys[1]);
        if (first.size() != 1 || second.size() != 1) return failed<double>();
        return in_range(first + second, offset, lo, hi);
    }
    // For a number that stands on one line in base64 alone, without a key letter.
    double plain_number(double offset, double lo, double hi) {
        const std::optional<std::string> text = base64_decode(line());
        if (!text) return failed<double>();
        return in_range(*text, offset, lo, hi);
    }

private:
    // The flag is never set back, and the empty value lets the caller carry on. The parser can
    // thus read every field in a row and ask ok() once at the end.
    template <class T>
    T failed() {
        ok_ = false;
        return T{};
    }

    // Only what the writer writes: an optional minus and 1 to 15 digits.
    double in_range(std::string_view s, double offset, double lo, double hi) {
        const std::string_view digits = s.starts_with('-') ? s.substr(1) : s;
        // Checked before strtod, which would also take spaces, a plus sign, an exponent or
        // trailing rubbish.
        if (digits.empty() || digits.size() > max_digits ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return failed<double>();
        }
        // The limits apply to the value without its offset, so callers give the range the game
        // uses. Stored digits "07" with offset 0 are checked as 7.
        const double v = std::strtod(std::string(s).c_str(), nullptr) - offset;
        if (v < lo || v > hi) return failed<double>();
        return v;
    }

    std::vector<std::string_view> lines_;
    std::size_t next_ = 0;
    bool ok_ = true;
};

// The record's lines; nothing unless there are exactly 71 and each ends in a line break.
std::optional<std::vector<std::string_view>> record_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    // The loop may take one line more than allowed, enough to notice a record that is too long
    // without splitting all of it.
    while (!text.empty() && lines.size() <= save_record_lines) {
        const std::size_t end = text.find('\n');
        // A last line without its break points to a text that was cut short, so the record is
        // refused.
        if (end == std::string_view::npos) return std::nullopt;
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (!text.empty() || lines.size() != save_record_lines) return std::nullopt;
    return lines;
}

// An unreadable file and a malformed record both come back as nothing; load() tells damaged from
// missing by asking whether the files exist.
std::optional<SaveRecord> read_record_file(const Storage& storage, std::string_view name) {
    const std::optional<std::string> text = storage.read_text(name);
    return text ? parse_save_record(*text) : std::nullopt;
}

}  // namespace

// The ending is added to the full name: "a.dat" gives "a.dat.bak".
std::string twin_of(std::string_view file) { return std::string(file) + ".bak"; }

SaveRecord record_of(const GameState& g) {
    // The values are matched to the members of SaveRecord by position alone, so both orders must
    // change together. Two numbers swapped here would still compile.
    return {g.lives_,     g.score_,     g.coins,          g.powerup,        g.reserveitem, g.inventory,
            g.palacered,  g.palaceblue, g.palaceyellow,   g.palacegreen,    g.tibbo,       g.ycolor,
            g.cardscore,  g.timeplayedfile, g.totaldwomcoins, g.worldmap,   g.cardgame,    g.dwomcoins};
}

// Touches only the fields a record holds; everything else in the game state stays as it was.
void apply_record(const SaveRecord& r, GameState& g) {
    g.lives_ = r.lives_, g.score_ = r.score_, g.coins = r.coins, g.powerup = r.powerup;
    g.reserveitem = r.reserveitem, g.inventory = r.inventory;
    g.palacered = r.palacered, g.palaceblue = r.palaceblue, g.palaceyellow = r.palaceyellow;
    g.palacegreen = r.palacegreen, g.tibbo = r.tibbo, g.ycolor = r.ycolor, g.cardscore = r.cardscore;
    g.timeplayedfile = r.timeplayedfile, g.totaldwomcoins = r.totaldwomcoins;
    g.worldmap = r.worldmap, g.cardgame = r.cardgame, g.dwomcoins = r.dwomcoins;
}

std::string save_record_text(const SaveRecord& r, Random& random) {
    RecordWriter w(random);
    // The version comes first and without a cipher, so the parser can judge it before it needs any
    // field key.
    w.line(base64_encode(save_version));
    w.line(map_state_text(r.worldmap));
    w.line(map_state_text(r.cardgame));
    w.line(map_state_text(r.dwomcoins));
    // An offset added here is taken off again by the reader, so a change on one side alone would
    // shift or refuse the value.
    w.number(save_key::totaldwomcoins, r.totaldwomcoins + save_offset::totaldwomcoins);
    w.number(save_key::timeplayedfile, r.timeplayedfile + save_offset::timeplayedfile);
    w.digits(save_key::coins, r.coins);
    // Two digits hold at most 99: a larger count would come back as its first two digits (150 as 15).
    w.digits(save_key::lives_, std::min(r.lives_, 99.0));
    // The score takes one line, not a pair, and plain_number() reads it back.
    w.line(base64_encode(whole_text(r.score_ + save_offset::score_)));
    w.digits(save_key::powerup, r.powerup + save_offset::powerup);
    w.digits(save_key::reserveitem, r.reserveitem + save_offset::reserveitem);
    w.number(save_key::palacered, r.palacered);
    w.number(save_key::palaceblue, r.palaceblue);
    w.number(save_key::palaceyellow, r.palaceyellow);
    w.number(save_key::palacegreen, r.palacegreen);
    w.number(save_key::tibbo, r.tibbo + save_offset::tibbo);
    w.number(save_key::ycolor, r.ycolor + save_offset::ycolor);
    w.number(save_key::cardscore, r.cardscore + save_offset::cardscore);
    // All entries share one field key and are told apart by their order. At two lines each, 16
    // entries make up 32 of the 71 lines.
    for (double entry : r.inventory) w.number(save_key::inventory, entry);
    return std::move(w).text();
}

std::optional<SaveRecord> parse_save_record(std::string_view text) {
    std::optional<std::vector<std::string_view>> lines = record_lines(text);
    if (!lines) return std::nullopt;
    RecordReader rd(std::move(*lines));
    // Another version's field keys are unknown, so nothing after its first line can be read.
    if (base64_decode(rd.line()) != std::optional<std::string>(save_version)) return std::nullopt;
    // Filled field by field in the writer's order. After a fault the remaining reads give empty or
    // zero values or further faults, and the test at the end throws the record away.
    SaveRecord r;
    r.worldmap = rd.map();
    r.cardgame = rd.map();
    r.dwomcoins = rd.map();
    r.totaldwomcoins = rd.number(save_key::totaldwomcoins, save_offset::totaldwomcoins, 0, max_count);
    r.timeplayedfile = rd.number(save_key::timeplayedfile, save_offset::timeplayedfile, 0, max_count);
    r.coins = rd.digits(save_key::coins, 0, 0, 99);
    r.lives_ = rd.digits(save_key::lives_, 0, 0, 99);
    r.score_ = rd.plain_number(save_offset::score_, 0, max_count);
    // The digit pairs can hold more than the game allows, so each field has its own limits: 17 is
    // refused here although it has two digits.
    r.powerup = rd.digits(save_key::powerup, save_offset::powerup, 0, 16);
    r.reserveitem = rd.digits(save_key::reserveitem, save_offset::reserveitem, lowest_item, highest_item);
    r.palacered = rd.number(save_key::palacered, 0, 0, 1);
    r.palaceblue = rd.number(save_key::palaceblue, 0, 0, 1);
    r.palaceyellow = rd.number(save_key::palaceyellow, 0, 0, 1);
    r.palacegreen = rd.number(save_key::palacegreen, 0, 0, 1);
    r.tibbo = rd.number(save_key::tibbo, save_offset::tibbo, 0, 2);
    r.ycolor = rd.number(save_key::ycolor, save_offset::ycolor, 0, 3);
    r.cardscore = rd.number(save_key::cardscore, save_offset::cardscore, 0, max_count);
    // The first entry has its own range, 0 to 15; the others are held to the item codes, negative
    // ones included.
    r.inventory[0] = rd.number(save_key::inventory, 0, 0, 15);
    for (std::size_t i = 1; i < r.inventory.size(); ++i) {
        r.inventory[i] = rd.number(save_key::inventory, 0, lowest_item, highest_item);
    }
    // The single place where faults in the fields are noticed; without it a damaged record would
    // pass with zeros in it.
    if (!rd.ok()) return std::nullopt;
    return r;
}

// The result is that of the write, so a caller learns here whether the game was stored.
bool save(Storage& storage, Random& random, const GameState& g, std::string_view file) {
    // Only the slot file is written, by a temporary file renamed over it; its twin is never touched.
    return storage.write_text(file, save_record_text(record_of(g), random));
}

// Saves the running game; the runtime's global state must already exist, as it is in load() below.
bool save(Engine& e, std::string_view file) { return save(e.storage, e.random, *e.rt.global, file); }

LoadResult load(const Storage& storage, GameState& g, std::string_view file) {
    // The slot file first: a twin read in its place would hide every later save, as nothing writes twins.
    if (const std::optional<SaveRecord> r = read_record_file(storage, file)) {
        apply_record(*r, g);
        return LoadResult::loaded;
    }
    const std::string twin = twin_of(file);
    if (const std::optional<SaveRecord> r = read_record_file(storage, twin)) {
        apply_record(*r, g);
        return LoadResult::loaded_twin;
    }
    // Reached only when neither file gave a record, with the game state unchanged. If either file
    // exists, the answer is damaged; missing means there was nothing to read.
    return storage.exists(file) || storage.exists(twin) ? LoadResult::damaged : LoadResult::missing;
}

LoadResult load(Engine& e, std::string_view file) { return load(e.storage, *e.rt.global, file); }

}  // namespace tav
