#pragma once
// Play input as the game reads it: named actions on fixed keys, the on-screen keys every screen lays over
// the window, and the stick's eight-way direction code.
//
// Each action is one keyboard key; on-screen keys, the pad mirroring and the aliases (X, Z and the arrow keys)
// press those keys, so gameplay asks only "is jump down" and never which device did it.
#include <string>
#include <string_view>

#include "platform/runtime/types.hpp"

namespace tav {

class Registry;

// The key behind an action ("left", "right", "up", "down", "jump", "run", "special", "reserve", "pause",
// "mute"); std::invalid_argument for any other name, so a misspelt action fails loudly instead of reading 0.
int action_key(std::string_view action);

bool keywire_down(const Instance& self, std::string_view action);
bool keywire_pressed(const Instance& self, std::string_view action);
bool keywire_released(const Instance& self, std::string_view action);
// The action's key reads up from now on, its press gone, until it is let go and pressed again.
void keywire_clear(const Instance& self, std::string_view action);

// An on-screen key over the rectangle (x, y, w, h) that holds `key` down while a touch is inside it, owned by
// `self`: it goes when `self` is destroyed or leaves with its room. addVK lays it out on the 384 x 216 play
// screen, addVK_other on the 640 x 480 screens of the market and the editor. Returns its handle.
int addVK(const Instance& self, double x, double y, double w, double h, int key);
int addVK_other(const Instance& self, double x, double y, double w, double h, int key);

// The handles of one screen's on-screen keys, under the names the screens give them; -1 where the screen
// has no such key. Nothing reads them back: they say which rectangle came from where.
struct OnscreenKeys {
    int vA = -1, vB = -1, vMUTE = -1, vUP = -1, vDOWN = -1, vLEFT = -1, vRIGHT = -1;
    int vINVENTORY = -1, vPAUSE = -1, vRESERVE = -1;
    int vMARKET = -1;   // the map's key to the market, beside its sound button
    // The market's.
    int vBACK = -1, v10COINS = -1, v1DWOMCOIN = -1, v100COINS = -1, v300COINS = -1;
    // The level editor's.
    int vCLASSUP = -1, vCLASSDOWN = -1, vSUBCLASSUP = -1, vSUBCLASSDOWN = -1, vOBJUP = -1, vOBJDOWN = -1;
    int vPREVIEW = -1, vPARAMETERS = -1, vPARAMETERSOK = -1, vLOADINGOK = -1;
    int vSAVE = -1, vLOAD = -1, vPLAY = -1, vGO = -1;
    int vVIEWUP = -1, vVIEWDOWN = -1, vVIEWLEFT = -1, vVIEWRIGHT = -1;
    int vMINUSX = -1, vPLUSX = -1, vMINUSY = -1, vPLUSY = -1;
};

// The key set of each screen, added by the screen when it is created, owned by it. A screen that sets itself
// up again gets its set afresh in place of the old one, so keys never stack up.
OnscreenKeys VKStartmenu(const Instance& self);     // the title menus
OnscreenKeys VKbeforeletter(const Instance& self);  // the intro walk
OnscreenKeys VKletter(const Instance& self);        // the letter
OnscreenKeys VKMap(const Instance& self);           // the world map
OnscreenKeys VKLevels(const Instance& self);        // a level
OnscreenKeys VKPause(const Instance& self);         // the pause menu
OnscreenKeys VKRMANAGER(const Instance& self);      // the roulette
OnscreenKeys VKCARDS(const Instance& self);         // the card game
OnscreenKeys VKmarket(const Instance& self);        // the market (640 x 480)
OnscreenKeys VKCustomLevels(const Instance& self);  // the level editor (640 x 480)

// Whether the touch buttons (A, B and the arrows) are drawn: always on a phone, elsewhere once a finger has
// touched the screen, so that a keyboard or pad player sees the play field uncovered. They work either way.
bool touch_keys_shown(const Instance& self);
bool touch_device(const Instance& self);  // iOS or Android

// The eight-way direction code of a stick angle in degrees counterclockwise from right (-1: none):
// 8 right, 7 up-right, 6 up, 5 up-left, 4 left, 3 down-left, 2 down, 1 down-right, 0 none.
int direction_code(double angle);
// Sets `joystick` from a stick angle.
void GetDirection(const Instance& self, double angle);

// The touch stick.
void register_input_types(Registry& r);

}  // namespace tav
