#pragma once
// Bumpable blocks that give no item: the message block, which opens a message box at the end of its bump.
#include <string>

#include "objects/blocks.hpp"

namespace tav {

// A block that shows a message when knocked from below. The room's data set the text: `varmsg` in
// English, `varmsg_fr` and `varmsg_de` in place of it on a French or German device.
class messageblock : public blockparent {
public:
    std::string varmsg;

    static void events(EventTable<messageblock>& e);
    static void fields(FieldTable<messageblock>& f);

private:
    void create();
    void deliver();                  // alarm 1: the box opens
    void usable_again() { ready = 0; }   // alarm 2
};

// The text a message block shows when its room sets none, in a language ("fr", "de", anything else English).
std::string no_message_text(const std::string& language);

void register_bump_block_types(Registry& r);

}  // namespace tav
