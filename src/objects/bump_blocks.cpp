#include "objects/bump_blocks.hpp"

#include "level/messagebox.hpp"
#include "platform/engine.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// A field holding the message in one language: it replaces the text only on a device in that language.
void add_language_message(FieldTable<messageblock>& f, const std::string& field, const char* language) {
    f.add(field, [language](Instance& i, const FieldValue& v) {
        if (i.eng().language == language) static_cast<messageblock&>(i).varmsg = v.text;
    });
}

}  // namespace

std::string no_message_text(const std::string& language) {
    if (language == "fr") return "Aucun message n'a ete defini.";
    if (language == "de") return "Es wurde keine Nachricht festgelegt.";
    return "No message has been set.";
}

// ---- messageblock ----

void messageblock::events(EventTable<messageblock>& e) {
    e.create(&messageblock::create);
    e.alarm(1, &messageblock::deliver);
    e.alarm(2, &messageblock::usable_again);
}

void messageblock::fields(FieldTable<messageblock>& f) {
    f.add("varmsg", &messageblock::varmsg);
    add_language_message(f, "varmsg_fr", "fr");
    add_language_message(f, "varmsg_de", "de");
}

void messageblock::create() {
    blockparent::create();
    varmsg = no_message_text(eng().language);
}

void messageblock::deliver() {
    back_in_place();
    play(*this, "snd_message");
    play(*this, "snd_feddelo");
    rt().create<messagebox>(x, y)->varmsg = varmsg;
    // Counted in frames of play: the box holds the room, this alarm included, until it closes.
    alarm[2] = 24;
}

void register_bump_block_types(Registry& r) {
    r.add<messageblock, blockparent>({"messageblock", "spr_messageblock"});
}

}  // namespace tav
