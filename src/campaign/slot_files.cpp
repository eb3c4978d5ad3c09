#include "campaign/slot_files.hpp"

#include <array>
#include <sstream>
#include <utility>
#include <vector>

#include "core/game_state.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

constexpr std::array<const char*, 3> slot_names = {"engine.so", "libcodecs.so", "installation.so"};

// SEAM: the stand-in record, one "name value" line per number and one "map NAME KIND KEY VALUE" line per
// entry of the three maps. It goes once the slot record is in.
struct NumberField {
    const char* name;
    double GameState::*field;
};
constexpr NumberField number_fields[] = {
    {"totaldwomcoins", &GameState::totaldwomcoins}, {"timeplayedfile", &GameState::timeplayedfile},
    {"coins", &GameState::coins},           {"lives_", &GameState::lives_},
    {"score_", &GameState::score_},         {"powerup", &GameState::powerup},
    {"reserveitem", &GameState::reserveitem}, {"palacered", &GameState::palacered},
    {"palaceblue", &GameState::palaceblue}, {"palaceyellow", &GameState::palaceyellow},
    {"palacegreen", &GameState::palacegreen}, {"tibbo", &GameState::tibbo},
    {"ycolor", &GameState::ycolor},         {"cardscore", &GameState::cardscore},
};

struct MapField {
    const char* name;
    ValueMap GameState::*field;
};
constexpr MapField map_fields[] = {
    {"worldmap", &GameState::worldmap}, {"cardgame", &GameState::cardgame}, {"dwomcoins", &GameState::dwomcoins}};

std::string number_text(double v) {
    std::ostringstream s;
    s.precision(17);
    s << v;
    return s.str();
}

}  // namespace

SlotFiles slot_files(int slot) {
    const std::string file = slot_names.at(static_cast<std::size_t>(slot));
    return {file, file + ".bak"};
}

bool save_slot(Engine& e, const GameState& g, const std::string& file) {
    std::vector<std::string> lines{"standin 1"};
    for (const NumberField& f : number_fields) lines.push_back(std::string(f.name) + " " + number_text(g.*f.field));
    for (std::size_t i = 0; i < g.inventory.size(); ++i)
        lines.push_back("inventory" + std::to_string(i) + " " + number_text(g.inventory[i]));
    for (const MapField& m : map_fields) {
        for (const auto& [key, value] : g.*m.field) {
            lines.push_back(std::string("map ") + m.name + (value.is_number ? " n " : " t ") + key + " " +
                            (value.is_number ? number_text(value.number) : value.text));
        }
    }
    return e.storage.write_lines(file, lines);
}

void load_slot(Engine& e, GameState& g, const std::string& file) {
    const auto lines = e.storage.read_lines(file);
    if (!lines) return;
    for (const MapField& m : map_fields) (g.*m.field).clear();
    for (const std::string& line : *lines) {
        std::istringstream in(line);
        std::string name;
        in >> name;
        if (name == "map") {
            std::string map, kind, key;
            in >> map >> kind >> key;
            std::string rest;
            std::getline(in, rest);
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            for (const MapField& m : map_fields) {
                if (map == m.name) (g.*m.field)[key] = kind == "n" ? Value(std::stod(rest)) : Value(rest);
            }
            continue;
        }
        double v = 0;
        if (!(in >> v)) continue;
        for (const NumberField& f : number_fields) {
            if (name == f.name) g.*f.field = v;
        }
        for (std::size_t i = 0; i < g.inventory.size(); ++i) {
            if (name == "inventory" + std::to_string(i)) g.inventory[i] = v;
        }
    }
}

}  // namespace tav
