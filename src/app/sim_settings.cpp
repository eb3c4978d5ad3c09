#include "app/sim_settings.hpp"

#include <charconv>
#include <cmath>
#include <string_view>
#include <variant>

#include "core/game_state.hpp"

namespace tav {
namespace {

using Field = GameStateField;

const Field* find(std::string_view name) { return game_state_field(name); }

bool finite_number(std::string_view s, double& out) {
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && err == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

bool whole_number(std::string_view s, InstanceId& out) {
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && err == std::errc() && end == s.data() + s.size();
}

// Writes the value into `g` when given one; either way says whether it suits the field.
bool store(const Field& f, const std::string& value, GameState* g) {
    if (const auto* number = std::get_if<double GameState::*>(&f)) {
        double v = 0;
        if (!finite_number(value, v)) return false;
        if (g != nullptr) g->**number = v;
    } else if (const auto* id = std::get_if<InstanceId GameState::*>(&f)) {
        InstanceId v = 0;
        if (!whole_number(value, v)) return false;
        if (g != nullptr) g->**id = v;
    } else if (g != nullptr) {
        g->*std::get<std::string GameState::*>(f) = value;
    }
    return true;
}

}  // namespace

SimSetting parse_setting(const std::string& text) {
    const auto eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw BadSetting("--set wants NAME=VALUE, not " + text);
    SimSetting s{text.substr(0, eq), text.substr(eq + 1)};
    const Field* f = find(s.name);
    if (f == nullptr) throw BadSetting("--set: the game's record has no field " + s.name);
    if (!store(*f, s.value, nullptr)) throw BadSetting("--set: " + s.name + " cannot hold " + s.value);
    return s;
}

void apply_setting(GameState& g, const SimSetting& s) {
    if (const Field* f = find(s.name)) store(*f, s.value, &g);
}

}  // namespace tav
