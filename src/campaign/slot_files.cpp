/*
 * Turns slot numbers into file names and passes the engine's storage and dice to the save record's
 * functions.
 */
#include "campaign/slot_files.hpp"

#include "campaign/save_record.hpp"
#include "platform/engine.hpp"

namespace tav {

SlotFiles slot_files(int slot) {
    // A slot outside 0..2, negative ones included, throws std::out_of_range.
    const SaveSlot& s = save_slots.at(static_cast<std::size_t>(slot));
    return {std::string(s.file), std::string(s.twin)};
}

bool save_slot(Engine& e, const GameState& g, const std::string& file) { return save(e.storage, e.random, g, file); }

bool load_slot(Engine& e, GameState& g, const std::string& file) { return loaded(load(e.storage, g, file)); }

}  // namespace tav
