#include "core/input_layer.hpp"

#include <array>
#include <span>
#include <stdexcept>

#include "core/game.hpp"
#include "core/global_joystick.hpp"
#include "platform/engine.hpp"

namespace tav {

namespace {

struct ActionKey {
    std::string_view action;
    int key;
};
constexpr std::array<ActionKey, 10> actions{{
    {"left", 'A'}, {"right", 'D'}, {"up", 'W'}, {"down", 'S'}, {"jump", vk_shift}, {"run", vk_enter},
    {"special", vk_backspace}, {"reserve", vk_space}, {"pause", vk_control}, {"mute", 'N'},
}};

// A rectangle of w units covers [x, x + w): its right and bottom edges belong to whatever lies beyond, so
// keys laid edge to edge never both hold under one finger.
constexpr double open_edge = 0.000001;

int add_key(const Instance& self, double design_w, double design_h, double x, double y, double w, double h, int key) {
    const double sx = onscreen_design_w / design_w, sy = onscreen_design_h / design_h;
    return self.eng().input.add_onscreen_key(self.id, x * sx, y * sy, (x + w) * sx - open_edge,
                                             (y + h) * sy - open_edge, key);
}

// The A and B keys frame their drawn 32 x 32 button with 8 units to spare on each side, wherever the
// button-placement screen put it.
enum class Anchor { screen, a_button, b_button };

struct KeyRect {
    int OnscreenKeys::*handle;
    Anchor anchor;
    double x, y, w, h;
    int key;
};

constexpr KeyRect button_a{&OnscreenKeys::vA, Anchor::a_button, -8, -8, 48, 48, vk_shift};
constexpr KeyRect button_b{&OnscreenKeys::vB, Anchor::b_button, -8, -8, 48, 48, vk_backspace};

OnscreenKeys add_set(const Instance& self, std::span<const KeyRect> set, double design_w = 384, double design_h = 216) {
    // A screen that sets itself up again replaces its keys instead of laying a second copy over them.
    self.eng().input.retire_owner(self.id);
    const GameState& g = global(self);
    OnscreenKeys keys;
    for (const KeyRect& k : set) {
        double x = k.x, y = k.y;
        if (k.anchor == Anchor::a_button) x += g.vAx, y += g.vAy;
        if (k.anchor == Anchor::b_button) x += g.vBx, y += g.vBy;
        keys.*k.handle = add_key(self, design_w, design_h, x, y, k.w, k.h, k.key);
    }
    return keys;
}

}  // namespace

int action_key(std::string_view action) {
    for (const ActionKey& a : actions) {
        if (a.action == action) return a.key;
    }
    throw std::invalid_argument("no action named \"" + std::string(action) + "\"");
}

bool keywire_down(const Instance& self, std::string_view action) { return self.eng().input.down(action_key(action)); }
bool keywire_pressed(const Instance& self, std::string_view action) {
    return self.eng().input.pressed(action_key(action));
}
bool keywire_released(const Instance& self, std::string_view action) {
    return self.eng().input.released(action_key(action));
}

void keywire_clear(const Instance& self, std::string_view action) { self.eng().input.clear_key(action_key(action)); }

int addVK(const Instance& self, double x, double y, double w, double h, int key) {
    return add_key(self, 384, 216, x, y, w, h, key);
}

int addVK_other(const Instance& self, double x, double y, double w, double h, int key) {
    return add_key(self, 640, 480, x, y, w, h, key);
}

OnscreenKeys VKStartmenu(const Instance& self) {
    static constexpr KeyRect set[] = {
        button_a, button_b,
        {&OnscreenKeys::vMUTE, Anchor::screen, 360, 5, 20, 20, 'N'},
        {&OnscreenKeys::vUP, Anchor::screen, 16, 114, 32, 32, 'W'},
        {&OnscreenKeys::vDOWN, Anchor::screen, 16, 162, 32, 32, 'S'},
    };
    return add_set(self, set);
}

OnscreenKeys VKbeforeletter(const Instance& self) {
    static constexpr KeyRect set[] = {button_a};
    return add_set(self, set);
}

OnscreenKeys VKletter(const Instance& self) {
    static constexpr KeyRect set[] = {
        {&OnscreenKeys::vUP, Anchor::screen, 336, 140, 32, 32, 'W'},
        {&OnscreenKeys::vDOWN, Anchor::screen, 336, 180, 32, 32, 'S'},
    };
    return add_set(self, set);
}

OnscreenKeys VKMap(const Instance& self) {
    static constexpr KeyRect set[] = {
        {&OnscreenKeys::vMUTE, Anchor::screen, 360, 5, 20, 20, 'N'},
        {&OnscreenKeys::vINVENTORY, Anchor::screen, 0, 182, 300, 34, vk_space},
        button_a,
        {&OnscreenKeys::vUP, Anchor::screen, 48, 66, 32, 32, 'W'},
        {&OnscreenKeys::vRIGHT, Anchor::screen, 88, 106, 32, 32, 'D'},
        {&OnscreenKeys::vDOWN, Anchor::screen, 48, 146, 32, 32, 'S'},
        {&OnscreenKeys::vLEFT, Anchor::screen, 8, 106, 32, 32, 'A'},
        // The market has the keyboard's M only; a touch reaches it here, left of the sound button.
        {&OnscreenKeys::vMARKET, Anchor::screen, 332, 5, 20, 20, 'M'},
    };
    return add_set(self, set);
}

OnscreenKeys VKLevels(const Instance& self) {
    static constexpr KeyRect set[] = {
        button_a, button_b,
        {&OnscreenKeys::vMUTE, Anchor::screen, 8, 6, 20, 20, 'N'},
        {&OnscreenKeys::vPAUSE, Anchor::screen, 357, 6, 20, 20, vk_control},
        {&OnscreenKeys::vRESERVE, Anchor::screen, 176, 0, 32, 32, vk_space},
    };
    return add_set(self, set);
}

OnscreenKeys VKPause(const Instance& self) {
    static constexpr KeyRect set[] = {
        button_a,
        {&OnscreenKeys::vUP, Anchor::screen, 16, 114, 32, 32, 'W'},
        {&OnscreenKeys::vDOWN, Anchor::screen, 16, 162, 32, 32, 'S'},
        {&OnscreenKeys::vMUTE, Anchor::screen, 8, 6, 20, 20, 'N'},
        {&OnscreenKeys::vPAUSE, Anchor::screen, 357, 6, 20, 20, vk_control},
    };
    return add_set(self, set);
}

OnscreenKeys VKRMANAGER(const Instance& self) {
    static constexpr KeyRect set[] = {
        button_a,
        {&OnscreenKeys::vMUTE, Anchor::screen, 360, 38, 20, 20, 'N'},
    };
    return add_set(self, set);
}

OnscreenKeys VKCARDS(const Instance& self) {
    static constexpr KeyRect set[] = {
        {&OnscreenKeys::vMUTE, Anchor::screen, 360, 5, 20, 20, 'N'},
        button_a,
        {&OnscreenKeys::vUP, Anchor::screen, 48, 66, 32, 32, 'W'},
        {&OnscreenKeys::vRIGHT, Anchor::screen, 88, 106, 32, 32, 'D'},
        {&OnscreenKeys::vDOWN, Anchor::screen, 48, 146, 32, 32, 'S'},
        {&OnscreenKeys::vLEFT, Anchor::screen, 8, 106, 32, 32, 'A'},
    };
    return add_set(self, set);
}

OnscreenKeys VKmarket(const Instance& self) {
    static constexpr KeyRect set[] = {
        {&OnscreenKeys::vBACK, Anchor::screen, 560, 0, 80, 60, vk_enter},
        {&OnscreenKeys::v10COINS, Anchor::screen, 428, 80, 202, 72, 'A'},
        {&OnscreenKeys::v1DWOMCOIN, Anchor::screen, 428, 184, 202, 72, 'B'},
        {&OnscreenKeys::v100COINS, Anchor::screen, 428, 288, 202, 72, 'C'},
        {&OnscreenKeys::v300COINS, Anchor::screen, 428, 392, 202, 72, 'D'},
    };
    return add_set(self, set, 640, 480);
}

OnscreenKeys VKCustomLevels(const Instance& self) {
    // U serves both the load dialog's OK and the view's up arrow; X is also the jump key's alias.
    static constexpr KeyRect set[] = {
        {&OnscreenKeys::vCLASSUP, Anchor::screen, 30, 34, 40, 20, '1'},
        {&OnscreenKeys::vCLASSDOWN, Anchor::screen, 30, 98, 40, 20, '2'},
        {&OnscreenKeys::vSUBCLASSUP, Anchor::screen, 30, 158, 40, 20, 'Y'},
        {&OnscreenKeys::vSUBCLASSDOWN, Anchor::screen, 30, 222, 40, 20, 'X'},
        {&OnscreenKeys::vOBJUP, Anchor::screen, 30, 278, 40, 20, 'Q'},
        {&OnscreenKeys::vOBJDOWN, Anchor::screen, 30, 374, 40, 20, 'W'},
        {&OnscreenKeys::vPREVIEW, Anchor::screen, 16, 304, 68, 64, 'T'},
        {&OnscreenKeys::vMUTE, Anchor::screen, 120, 2, 30, 36, 'N'},
        {&OnscreenKeys::vPARAMETERS, Anchor::screen, 172, 2, 288, 36, 'O'},
        {&OnscreenKeys::vPARAMETERSOK, Anchor::screen, 160, 304, 130, 56, 'M'},
        {&OnscreenKeys::vLOADINGOK, Anchor::screen, 158, 268, 130, 56, 'U'},
        {&OnscreenKeys::vSAVE, Anchor::screen, 464, 0, 44, 40, 'S'},
        {&OnscreenKeys::vLOAD, Anchor::screen, 508, 0, 44, 40, 'L'},
        {&OnscreenKeys::vPLAY, Anchor::screen, 554, 0, 40, 40, 'P'},
        {&OnscreenKeys::vGO, Anchor::screen, 594, 0, 44, 40, 'G'},
        {&OnscreenKeys::vVIEWUP, Anchor::screen, 582, 422, 24, 24, 'U'},
        {&OnscreenKeys::vVIEWDOWN, Anchor::screen, 582, 448, 24, 24, 'J'},
        {&OnscreenKeys::vVIEWLEFT, Anchor::screen, 556, 448, 24, 24, 'H'},
        {&OnscreenKeys::vVIEWRIGHT, Anchor::screen, 608, 448, 40, 24, 'K'},
        {&OnscreenKeys::vMINUSX, Anchor::screen, 336, 310, 28, 36, 'E'},
        {&OnscreenKeys::vPLUSX, Anchor::screen, 426, 310, 28, 36, 'R'},
        {&OnscreenKeys::vMINUSY, Anchor::screen, 458, 310, 28, 36, 'D'},
        {&OnscreenKeys::vPLUSY, Anchor::screen, 548, 310, 28, 36, 'F'},
    };
    return add_set(self, set, 640, 480);
}

bool touch_device(const Instance& self) {
    const std::string system = self.eng().backend.system_type();
    return system == "ios" || system == "android";
}

bool touch_keys_shown(const Instance& self) { return touch_device(self) || self.eng().input.touch_seen(); }

int direction_code(double a) {
    if (lt(a, 0)) return 0;
    if (le(a, 23) || gt(a, 336)) return 8;
    if (le(a, 66)) return 7;
    if (le(a, 111)) return 6;
    if (le(a, 156)) return 5;
    if (le(a, 201)) return 4;
    if (le(a, 246)) return 3;
    if (le(a, 291)) return 2;
    return 1;
}

void GetDirection(const Instance& self, double angle) { global(self).joystick = direction_code(angle); }

void register_input_types(Registry& r) {
    r.add<GlobalJoystick>({"GlobalJoystick"});
}

}  // namespace tav
