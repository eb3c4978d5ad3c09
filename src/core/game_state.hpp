#pragma once
// The one game-wide record: campaign progress, what one room of a level hands to the next, input and
// display settings, the fonts and the level editor's name tables. Fields are read and written directly.
#include <array>
#include <string>
#include <string_view>
#include <variant>

#include "platform/font.hpp"
#include "platform/room_data.hpp"
#include "platform/value_map.hpp"

namespace tav {

class Engine;
class Registry;

struct GameState {
    // ---- Campaign progress (saved in a slot) ----
    double lives_ = 5;            // at most 99
    double score_ = 0;
    double coins = 0;             // 0..99; past 99 the level manager trades 100 for a life
    double powerup = 0;           // the player's form 0..16
    double reserveitem = 0;       // item code in the reserve box; 0 empty
    std::array<double, 16> inventory{};  // [0] how many stored (at most 15), then their item codes
    double palacered = 0, palaceblue = 0, palaceyellow = 0, palacegreen = 0;
    double tibbo = 0;             // ride: 0 none, 1 the dinosaur, 2 the shoe
    double ycolor = 0;            // ride colour 0..3
    double cardscore = 80000;     // score above which the next map card shows
    double timeplayedfile = 0;    // 60-frame ticks played with this slot
    double totaldwomcoins = 0;    // big coins owned
    ValueMap worldmap;
    ValueMap cardgame;
    ValueMap dwomcoins;           // taken big coins by placed id

    // ---- Handed between the rooms of one level, and its result ----
    double timer = 0;             // level clock; 0 not running
    double timeup = 0;            // 1 once the clock ran out in this level: it stays stopped at 0
    double pimostart = 0;         // 0: the next level room is entered from the map
    InstanceId checkpoint = noone; // last checkpoint touched
    double checkpointroom = noone; // its room
    double postchange = -1;       // arrival kind after a warp
    double postx = 0, posty = 0;
    double carrieditem = noone;    // object type carried when a room ended
    double carriedsprite = noone;
    double shallihold = 0;        // holding kind the next player takes over
    double pswitch = 0;           // frames left of a running P-switch
    double star = 0;              // frames of star power left
    double onoffblock = 0;
    double fireoff = 0;
    double clown = 0;
    double levelmusic = 14;       // sound index of the last level music started
    double clear = 0;             // 0 nothing, 1 cleared, 2 secret exit
    double died = 0;

    // ---- World-map navigation ----
    double world = 1;
    double totallevelnumb = 0;
    std::array<double, 3> prize{};
    double pipetype = 0;
    double mapdirect = 3;         // not reset
    double mapc = 0;              // not reset
    InstanceId mapbattle = noone; // the map enemy whose battle was entered last

    // ---- Input and display ----
    double joystick = 0;
    double vjsleft = 0, vjsright = 0, vjsup = 0, vjsdown = 0;
    double vmbutton = 0;          // 1 muted
    double vAx = 336, vAy = 136;  // not reset: the on-screen A button's top-left in the 384 x 216 design space
    double vBx = 286, vBy = 136;  // not reset
    double filter = 1;            // not reset: 0 none, 1 double, 2 quadruple
    double timeplayed = 0;        // not reset: total 60-frame ticks

    // ---- Fonts ----
    const Font* messagefont = nullptr;
    const Font* font = nullptr;
    const Font* wdigits = nullptr;
    const Font* gdigits = nullptr;

    // ---- Level editor ----
    ValueMap CLobjectsprites;     // asset name -> sprite index (-1 none)
    ValueMap CLobjectindexes;     // asset name -> object type index
    std::string CLstring;
    std::string CLtemp;
    std::string CLreload;         // a level file to show once the editor room is entered again at its size

    // ---- Services and files (not reset) ----
    std::string ZoneId;
    std::string rewardZoneId;
    std::string file;
    std::string antihackfile;
};

// A field of the record that holds one number, one text or one instance id, by its name.
using GameStateField = std::variant<double GameState::*, std::string GameState::*, InstanceId GameState::*>;
// The field of that name (for the sim's --set); nullptr for a name that is none of them.
const GameStateField* game_state_field(std::string_view name);
// The number field of that name, for a room's `code` lines (`powerup=2`); nullptr for any other name.
double* game_state_number(GameState& g, std::string_view name);

// Resets every field that has a value at reset, makes new maps and fonts, turns off the automatic drawing
// of the frame, and fills the editor's name tables from every object type of the game.
void init_globals(GameState& g, Engine& e);
// The fonts from their strips.
void build_fonts(GameState& g, Engine& e);

}  // namespace tav
