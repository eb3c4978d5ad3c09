#include "level/messagebox.hpp"

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/routines.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

// The tick is armed by the opening, so it has the lower number: the pass over the alarms has then already
// gone by it and it counts from the next frame.
namespace timer {
constexpr int tick = 0;   // every 7 frames while a page types
constexpr int open = 1;   // one frame: the creator has set the text by then
}  // namespace timer

}  // namespace

void messagebox::events(EventTable<messagebox>& e) {
    e.create(&messagebox::create);
    e.begin_step(&messagebox::begin_step);
    e.step(&messagebox::step);
    e.draw(&messagebox::draw);
    e.user(0, &messagebox::cut_page);
    e.alarm(timer::open, &messagebox::open);
    e.alarm(timer::tick, &messagebox::tick);
}

void messagebox::fields(FieldTable<messagebox>& f) { f.add("varmsg", &messagebox::varmsg); }

void messagebox::create() {
    varmsg = "No message set !";
    showing = 0;
    back = eng().picture();
    freeze_.hold(*this);
    alarm[timer::open] = 1;
}

void messagebox::begin_step() {
    // Whatever woke while the box is open (a room-change freeze ending under it) goes back to sleep.
    freeze_.hold(*this);
}

void messagebox::open() {
    const Font* f = global(*this).messagefont;
    text = f != nullptr ? string_make_width(*f, varmsg, message_width) : varmsg;
    new_text.clear();
    cut_page();
    showing = 1;
}

void messagebox::cut_page() {
    int breaks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '#' && ++breaks == message_page_lines) {
            new_text = text.substr(i + 1);
            text.resize(i + 1);
            break;
        }
    }
    a = 0;
    alarm[timer::tick] = 1;
}

bool messagebox::page_shown() const { return a >= static_cast<double>(text.size()); }

void messagebox::tick() {
    if (showing != 1 || page_shown()) return;
    const int s = eng().sound_index("snd_kick3");
    eng().mixer.stop(s);
    eng().play(s);
    alarm[timer::tick] = 7;
}

void messagebox::step() {
    if (showing != 1 || !keywire_pressed(*this, "jump")) return;
    if (!page_shown()) {
        a = static_cast<double>(text.size()) + 1;
    } else if (!new_text.empty()) {
        text = new_text;
        new_text.clear();
        cut_page();
    } else {
        freeze_.release(rt());
        back.reset();
        eng().input.clear();
        destroy();
    }
}

void messagebox::draw() {
    Engine& e = eng();
    const View& v = rt().view();
    if (back) e.canvas().draw_image(*back, v.x, v.y);
    e.draw_sprite(e.sprite_index("spr_messagebox"), 0, v.x + 48, v.y + 39, 1, 1, 0, 0xFFFFFF, 0.7);
    if (showing != 1) return;
    if (!(a > static_cast<double>(text.size()))) a += 1;
    if (const Font* f = global(*this).messagefont) {
        const std::size_t n = a < static_cast<double>(text.size()) ? static_cast<std::size_t>(a) : text.size();
        e.canvas().draw_text(*f, v.x + 54, v.y + 43, string_make_width(*f, std::string_view(text).substr(0, n), message_width));
    }
}

void register_messagebox_type(Registry& r) {
    TypeSpec traits;
    traits.name = "messagebox";
    traits.depth = -10000;
    r.add<messagebox>(traits);
}

}  // namespace tav
