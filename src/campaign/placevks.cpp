/*
 * Takes two presses as the places of the A and B buttons, stores them and returns to the title.
 * Vbutton says which one the next press sets; after a valid second press the places are written
 * and alarm 0 leaves 30 frames later. A release over the screen's own picture restores the default
 * places instead and leaves at once. Places are kept in the global state relative to the view, and
 * drawing adds the view's corner again.
 */
#include "campaign/placevks.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "core/game.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

struct Prompt {
    const char* first;
    const char* placing_a;
    const char* placing_b;
};

Prompt prompt(const std::string& language) {
    if (language == "fr") return {"Ou veux-tu positionner", "ton bouton A ?", "ton bouton B ?"};
    if (language == "de") return {"Wo willst du deinen", "A Knopf positionnieren ?", "B Knopf positionnieren ?"};
    return {"Where would you like to place", "your A button ?", "your B button ?"};
}

// Cuts the fraction off: 112.9 is written as "112".
std::string whole(double v) { return std::to_string(static_cast<long long>(v)); }

}  // namespace

void placeVKs::events(EventTable<placeVKs>& e) {
    e.create(&placeVKs::create);
    e.mouse(MouseEvent::global_left_pressed, &placeVKs::press);
    e.mouse(MouseEvent::global_left_down, &placeVKs::follow);
    e.mouse(MouseEvent::global_left_released, &placeVKs::release);
    e.alarm(0, &placeVKs::to_title);
    e.draw(&placeVKs::draw_screen);
}

void placeVKs::create() {
    eng().input.clear();
    Vbutton = 0;
}

void placeVKs::write_buttons() {
    const GameState& g = global(*this);
    // The values carry no names, so their order tells them apart: A's x and y, then B's.
    eng().storage.write_lines("Buttons.dat", {whole(g.vAx), whole(g.vAy), whole(g.vBx), whole(g.vBy)});
}

void placeVKs::press() {
    Input& in = eng().input;
    const double px = std::floor(in.touch_room_x(0)), py = std::floor(in.touch_room_y(0));
    const View& v = rt().view();
    // Nothing is placed here, so a tap meant for the reset doesn't move a button; release() deals
    // with it.
    if (px - v.x <= 64 && py - v.y <= 32) return;  // the reset button's corner
    GameState& g = global(*this);
    if (Vbutton == 0) {
        // Taking off 16 centres a 32 pixel button under the finger: a press at (200, 100) in the
        // view stores (184, 84).
        g.vAx = px - v.x - 16;
        g.vAy = py - v.y - 16;
        in.clear();
        Vbutton = 1;
        return;
    }
    g.vBx = px - v.x - 16;
    g.vBy = py - v.y - 16;
    // The buttons overlap only if they are closer than 32 on both axes. With A at (184, 84), B at
    // (210, 100) is refused and B at (200, 120) is accepted. A refusal writes no file and starts
    // again with a fresh instance, which asks for A.
    if (std::abs(g.vBx - g.vAx) < 32 && std::abs(g.vBy - g.vAy) < 32) {
        rt().create<placeVKs>(x, y);
        destroy();
        return;
    }
    write_buttons();
    in.clear();
    alarm[0] = 30;
}

void placeVKs::follow() {
    held_x_ = std::floor(eng().input.touch_room_x(0));
    held_y_ = std::floor(eng().input.touch_room_y(0));
}

void placeVKs::release() {
    const Box b = rt().bbox(*this);
    // Where the pointer was let go is where it was last held: a lifted finger has no place of its own.
    const double px = held_x_, py = held_y_;
    // The box and the held point are both in room coordinates, so the view isn't taken off.
    // Releases after ordinary placing presses end here as well.
    if (b.empty() || px < b.left || px > b.right || py < b.top || py > b.bottom) return;
    GameState& g = global(*this);
    g.vAx = 336, g.vAy = 136, g.vBx = 286, g.vBy = 136;
    write_buttons();
    eng().input.clear();
    eng().mixer.stop(eng().sound_index("snd_titlemusic"));
    rt().goto_room(rt().room_index("rm_title"));
}

void placeVKs::to_title() {
    eng().mixer.stop(eng().sound_index("snd_titlemusic"));
    rt().goto_room(rt().room_index("rm_title"));
}

void placeVKs::draw_screen() {
    Engine& e = eng();
    const GameState& g = global(*this);
    e.draw_self(*this);
    const View& v = rt().view();
    // Without a font only the question is left out; both buttons are still drawn.
    if (g.font != nullptr) {
        const Prompt p = prompt(e.language);
        e.canvas().draw_text(*g.font, v.x + 80, v.y + 30, p.first);
        e.canvas().draw_text(*g.font, v.x + 90, v.y + 45, Vbutton == 0 ? p.placing_a : p.placing_b);
    }
    e.draw_sprite(e.sprite_index("spr_va"), 0, v.x + g.vAx, v.y + g.vAy);
    e.draw_sprite(e.sprite_index("spr_vb"), 0, v.x + g.vBx, v.y + g.vBy);
}

void register_placevks_type(Registry& r) { r.add<placeVKs>({"placeVKs", "spr_placevks"}); }

}  // namespace tav
