#pragma once
// The sim's --set NAME=VALUE: a field of the game's record given before the first frame, so that any form
// or state can be played from a room file (powerup=3, lives_=1, timer=1).
#include <stdexcept>
#include <string>

namespace tav {

struct GameState;

struct SimSetting {
    std::string name;
    std::string value;
};

// What is wrong with a setting, naming the field.
struct BadSetting : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Reads NAME=VALUE and checks that the record has a number or text field NAME and that VALUE suits it.
SimSetting parse_setting(const std::string& text);
void apply_setting(GameState& g, const SimSetting& s);

}  // namespace tav
