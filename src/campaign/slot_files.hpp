#pragma once
// The three save slots as the front end uses them: which files belong to a slot, and writing and reading a
// slot's record.
//
// SEAM: the slot record itself (its scrambled 71-line format) is built beside this as its own family. Until
// it is in, save_slot and load_slot write and read a plain stand-in record of the same fields, so the menus
// can be played and tested end to end; once it is in, these two forward to its `save` and `load`.
#include <string>

namespace tav {

class Engine;
struct GameState;

struct SlotFiles {
    std::string file;          // the slot's record
    std::string antihackfile;  // its ".bak" companion, read in its place when it exists
};

// Slot 0 "File A", 1 "File B", 2 "File C".
SlotFiles slot_files(int slot);

// Writes the record of `g` to `file`, replacing it; false when nothing could be written.
bool save_slot(Engine& e, const GameState& g, const std::string& file);
// Reads the record in `file` into `g`. The caller makes sure the file exists.
void load_slot(Engine& e, GameState& g, const std::string& file);

}  // namespace tav
