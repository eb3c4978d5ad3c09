#pragma once
// The three save slots and the 71-line save record they hold: the version, the world-map state, the card
// board and the big coins taken (one line each), then the campaign's numbers, each in scrambled pairs of
// lines (a fresh random key letter, then the value under it) or, for the score, in plain Base64.
//
// The menus call save(engine, g.file) and load(engine, g.file); the ".bak" twin is looked at by load only.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/game_state.hpp"

namespace tav {

class Engine;
class Random;
class Storage;

struct SaveSlot {
    std::string_view file;   // what GameState::file holds for the slot
    std::string_view twin;   // GameState::antihackfile: the file with ".bak" appended
};
// Slots A, B and C: the first, second and third entries of the slot menu.
inline constexpr std::array<SaveSlot, 3> save_slots{{
    {"engine.so", "engine.so.bak"},
    {"libcodecs.so", "libcodecs.so.bak"},
    {"installation.so", "installation.so.bak"},
}};
std::string twin_of(std::string_view file);  // the file name with ".bak" appended

constexpr std::string_view save_version = "1.00";
constexpr int save_record_lines = 71;

// The field key of each scrambled pair (a record is read with the letters that wrote it; a digit pair has
// one for each digit) and the offset added to a field before it is stored.
namespace save_key {
constexpr char totaldwomcoins = 't', timeplayedfile = 'p';
constexpr char coins[2] = {'c', 'o'}, lives_[2] = {'l', 'v'};
constexpr char powerup[2] = {'w', 'u'}, reserveitem[2] = {'r', 'e'};
constexpr char palacered = 'd', palaceblue = 'b', palaceyellow = 'y', palacegreen = 'g';
constexpr char tibbo = 'i', ycolor = 'x', cardscore = 's', inventory = 'n';
}  // namespace save_key
namespace save_offset {
// powerup 0..16 and reserveitem's item codes -27..16 stay within 0..99 with theirs.
constexpr double totaldwomcoins = 37, timeplayedfile = 211, score_ = 509, powerup = 20, reserveitem = 30;
constexpr double tibbo = 7, ycolor = 3, cardscore = 160;
}  // namespace save_offset

// Every field a slot keeps, as the record holds it.
struct SaveRecord {
    double lives_ = 5, score_ = 0, coins = 0, powerup = 0, reserveitem = 0;
    std::array<double, 16> inventory{};
    double palacered = 0, palaceblue = 0, palaceyellow = 0, palacegreen = 0;
    double tibbo = 0, ycolor = 0, cardscore = 80000, timeplayedfile = 0, totaldwomcoins = 0;
    ValueMap worldmap, cardgame, dwomcoins;
    bool operator==(const SaveRecord&) const = default;
};

SaveRecord record_of(const GameState& g);
// Puts every slot field of the record into the game state; the maps are replaced whole.
void apply_record(const SaveRecord& r, GameState& g);

// The record as the slot file's text (71 lines, each ended by '\n'), key letters drawn from `random`.
// Lives above 99 are written as 99.
std::string save_record_text(const SaveRecord& r, Random& random);
// The record read back from a slot file's text; nothing unless the text is whole and valid: 71 lines,
// version "1.00", Base64 and numbers where they belong, every value in its range, the maps well formed.
std::optional<SaveRecord> parse_save_record(std::string_view text);

// ---- The scripts ----

// Writes the record of `g` over `file` (a temporary file renamed over it, so the old record or the new one
// is there whole at every moment). False when nothing was written.
bool save(Storage& storage, Random& random, const GameState& g, std::string_view file);
bool save(Engine& e, std::string_view file);  // the engine's storage, dice and game state

enum class LoadResult {
    loaded,       // from the slot file
    loaded_twin,  // the slot file is missing or damaged; its ".bak" twin was loaded
    missing,      // neither file is there: a new game; the game state is untouched
    damaged,      // no whole, valid record in either file; the game state is untouched
};
// Reads the slot file, or its twin only when the slot file is missing or damaged.
LoadResult load(const Storage& storage, GameState& g, std::string_view file);
LoadResult load(Engine& e, std::string_view file);
inline bool loaded(LoadResult r) { return r == LoadResult::loaded || r == LoadResult::loaded_twin; }

}  // namespace tav
