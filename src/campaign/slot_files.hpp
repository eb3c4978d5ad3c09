#pragma once
// The three save slots as the front end uses them: which files belong to a slot, and writing and reading a
// slot's record (the record itself and its format live with the save record).
#include <string>

namespace tav {

class Engine;
struct GameState;

struct SlotFiles {
    std::string file;          // the slot's record
    std::string antihackfile;  // its ".bak" twin
};

// Slot 0 "File A", 1 "File B", 2 "File C".
SlotFiles slot_files(int slot);

// Writes the record of `g` to `file`, replacing it; false when nothing could be written.
bool save_slot(Engine& e, const GameState& g, const std::string& file);
// Reads the slot's record (or its twin) into `g`; false when neither holds a whole record, and `g` is
// then untouched.
bool load_slot(Engine& e, GameState& g, const std::string& file);

}  // namespace tav
