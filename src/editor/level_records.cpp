/*
 * Writes a composed level as text and reads it back with checks. level_file_text() puts six values
 * on base64 lines and the scrambled record text on the seventh; read_level_file() undoes this step
 * by step and stops at the first thing that does not fit. It hands the records over as text, and
 * parse_records() is a separate pass that turns such text into records, so an accepted file can
 * still hold records that are skipped there.
 */
#include "editor/level_records.hpp"

#include <algorithm>
#include <charconv>

#include "campaign/vigenere.hpp"
#include "platform/files/base64.hpp"
#include "platform/files/storage.hpp"

namespace tav {
namespace {

constexpr std::size_t max_asset_name = 64;

// The fraction is dropped, not rounded: 48.9 becomes "48".
std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

// The pieces of `text` between separators: n separators give n + 1 pieces, the last what follows the last one.
std::vector<std::string_view> cut(std::string_view text, char separator) {
    // The pieces are views, so the text must outlive them. Empty text gives one empty piece, which
    // is why a caller may use the first and last piece without asking.
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// Plain decimal digits, no sign, no blanks, at most five of them.
std::optional<int> small_whole(std::string_view s) {
    // Five digits end at 99999, so the conversion below cannot overflow and its result needs no
    // check.
    if (s.empty() || s.size() > 5 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int v = 0;
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

// No lower bound is needed, as a sign is already refused. 48 passes; 50 leaves 2 over from 16 and
// fails.
std::optional<int> on_grid(std::string_view s, int most) {
    const std::optional<int> v = small_whole(s);
    if (!v || *v > most || *v % level_cell != 0) return std::nullopt;
    return v;
}

bool asset_like(std::string_view name) {
    return !name.empty() && name.size() <= max_asset_name && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

bool printable(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 32 && c <= 126; });
}

std::optional<LevelRecord> parse_record(const std::vector<std::string_view>& f,
                                        const std::function<bool(std::string_view)>& placeable) {
    // The last cell must still fit in the largest room: 16384 - 16 = 16368.
    constexpr int room_most = level_max_size - level_cell;
    // Every field is followed by ";", so the piece after the last one is empty.
    if (f.back() != "") return std::nullopt;
    LevelRecord r;
    // "object;obj_solid;48;64;" cuts into five pieces, the empty last one included; a tile has
    // six.
    if (f[0] == "object" && f.size() == 5) {
        const auto x = on_grid(f[2], room_most), y = on_grid(f[3], room_most);
        // The name's form is checked first, so placeable is asked about well-formed names only.
        if (!x || !y || !asset_like(f[1]) || !placeable(f[1])) return std::nullopt;
        r.name = std::string(f[1]);
        r.x = *x, r.y = *y;
        return r;
    }
    if (f[0] == "tile" && f.size() == 6) {
        const auto tx = on_grid(f[1], tileset_max_x), ty = on_grid(f[2], tileset_max_y);
        const auto x = on_grid(f[3], room_most), y = on_grid(f[4], room_most);
        if (!tx || !ty || !x || !y) return std::nullopt;
        r.tile = true;
        r.tileset_x = *tx, r.tileset_y = *ty, r.x = *x, r.y = *y;
        return r;
    }
    return std::nullopt;
}

std::optional<int> room_side(std::string_view text, int least) {
    const std::optional<int> v = small_whole(text);
    if (!v || *v < least || *v > level_max_size) return std::nullopt;
    return v;
}

}  // namespace

std::string object_record(std::string_view name, double x, double y) {
    // The closing ";" is part of the format: parse_record() refuses a record whose last piece is
    // not empty.
    return "object;" + std::string(name) + ";" + whole(x) + ";" + whole(y) + ";|";
}

std::string tile_record(double tileset_x, double tileset_y, double x, double y) {
    return "tile;" + whole(tileset_x) + ";" + whole(tileset_y) + ";" + whole(x) + ";" + whole(y) + ";|";
}

std::string record_text(const LevelRecord& r) {
    return r.tile ? tile_record(r.tileset_x, r.tileset_y, r.x, r.y) : object_record(r.name, r.x, r.y);
}

ParsedRecords parse_records(std::string_view text, const std::function<bool(std::string_view)>& placeable) {
    ParsedRecords out;
    const std::vector<std::string_view> chunks = cut(text, '|');
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        const std::string_view chunk = chunks[i];
        // What follows the last "|" (nothing, or the file's blanks) is no record.
        if (i + 1 == chunks.size() && chunk.find_first_not_of(' ') == std::string_view::npos) break;
        // An empty chunk between two bars counts as skipped. A last chunk with text but no closing
        // "|" is still tried as a record.
        if (std::optional<LevelRecord> r = parse_record(cut(chunk, ';'), placeable)) {
            out.records.push_back(std::move(*r));
        } else {
            ++out.skipped;
        }
    }
    return out;
}

std::string level_file_name(std::string_view level_name) { return std::string(level_name) + ".lvl"; }

bool storable_level_name(std::string_view level_name) {
    // The whole file name is what the storage must take. Emptiness is asked apart, since ".lvl"
    // alone is not empty.
    return !level_name.empty() && Storage::valid_name(level_file_name(level_name));
}

std::string level_file_text(const LevelFile& level) {
    std::string text;
    for (const std::string& line : {std::string(level_file_version), level.background, level.name, level.music,
                                    std::to_string(level.width), std::to_string(level.height)}) {
        text += base64_encode(line) + "\n";
    }
    // The blanks go in before the scrambling, as a tail the reader looks for; their loss shows
    // that the line was cut.
    text += vigenere(level.records + std::string(level_file_blanks, ' '), level_file_key, true);
    return text;
}

LevelFileRead read_level_file(std::string_view text, int min_width, int min_height) {
    const auto refuse = [](std::string why) { return LevelFileRead{std::nullopt, std::move(why)}; };
    // Asked before the text is cut or decoded, so an oversized one costs no further work.
    if (text.size() > level_file_max_bytes) return refuse("the file is too large for a level");
    std::vector<std::string_view> lines = cut(text, '\n');
    if (lines.size() < 7) return refuse("the file is cut short: a level file has seven lines");
    if (lines.size() > 7) return refuse("the file has more than seven lines");
    std::vector<std::string> decoded;
    for (std::size_t i = 0; i < 6; ++i) {
        std::string_view line = lines[i];
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::optional<std::string> d = base64_decode(line);
        if (!d) return refuse("line " + std::to_string(i + 1) + " is damaged");
        decoded.push_back(std::move(*d));
    }
    if (decoded[0] != level_file_version) return refuse("not a level file of version 1.00");
    LevelFile level;
    level.background = decoded[1], level.name = decoded[2], level.music = decoded[3];
    if (!printable(level.background) || level.background.size() > max_asset_name) return refuse("the background's name is damaged");
    if (!printable(level.music) || level.music.size() > max_asset_name) return refuse("the music's name is damaged");
    if (!storable_level_name(level.name)) return refuse("the level's name cannot name a file");
    const std::optional<int> w = room_side(decoded[4], min_width), h = room_side(decoded[5], min_height);
    // The upper limit is written out in the message, so it must be kept in step with
    // level_max_size.
    if (!w) return refuse("the room's width is not a whole number from " + std::to_string(min_width) + " to 16384");
    if (!h) return refuse("the room's height is not a whole number from " + std::to_string(min_height) + " to 16384");
    level.width = *w, level.height = *h;
    const std::string_view scrambled = lines[6];
    if (!printable(scrambled)) return refuse("line 7 is damaged");
    std::string records = vigenere(scrambled, level_file_key, false);
    const std::string blanks(level_file_blanks, ' ');
    // The size is compared first: taking 38 from a shorter length would wrap around, as it is
    // unsigned.
    if (records.size() < blanks.size() || records.compare(records.size() - blanks.size(), blanks.size(), blanks) != 0) {
        return refuse("line 7 is cut short");
    }
    records.resize(records.size() - blanks.size());
    // A well-formed record ends in one bar, so counting bars bounds the work of parse_records()
    // before a record is read.
    if (static_cast<std::size_t>(std::count(records.begin(), records.end(), '|')) > level_max_records) {
        return refuse("the level holds too many records");
    }
    level.records = std::move(records);
    return {std::move(level), ""};
}

}  // namespace tav
