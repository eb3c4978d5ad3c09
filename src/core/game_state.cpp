#include "core/game_state.hpp"

#include "platform/engine.hpp"

namespace tav {

void build_fonts(GameState& g, Engine& e) {
    g.messagefont = e.font("messagefont");
    g.font = e.font("font");
    g.wdigits = e.font("wdigits");
    g.gdigits = e.font("gdigits");
}

namespace {

struct Named {
    std::string_view name;
    GameStateField field;
};

// The record's fields that hold one number, one text or one instance id; maps, arrays and fonts are not named.
const Named fields[] = {
    {"lives_", &GameState::lives_}, {"score_", &GameState::score_}, {"coins", &GameState::coins},
    {"powerup", &GameState::powerup}, {"reserveitem", &GameState::reserveitem},
    {"palacered", &GameState::palacered}, {"palaceblue", &GameState::palaceblue},
    {"palaceyellow", &GameState::palaceyellow}, {"palacegreen", &GameState::palacegreen},
    {"tibbo", &GameState::tibbo}, {"ycolor", &GameState::ycolor}, {"cardscore", &GameState::cardscore},
    {"timeplayedfile", &GameState::timeplayedfile}, {"totaldwomcoins", &GameState::totaldwomcoins},
    {"timer", &GameState::timer}, {"timeup", &GameState::timeup}, {"pimostart", &GameState::pimostart},
    {"checkpoint", &GameState::checkpoint}, {"checkpointroom", &GameState::checkpointroom},
    {"postchange", &GameState::postchange}, {"postx", &GameState::postx}, {"posty", &GameState::posty},
    {"carrieditem", &GameState::carrieditem}, {"carriedsprite", &GameState::carriedsprite},
    {"shallihold", &GameState::shallihold}, {"pswitch", &GameState::pswitch}, {"star", &GameState::star},
    {"onoffblock", &GameState::onoffblock}, {"fireoff", &GameState::fireoff}, {"clown", &GameState::clown},
    {"levelmusic", &GameState::levelmusic}, {"clear", &GameState::clear}, {"died", &GameState::died},
    {"world", &GameState::world}, {"totallevelnumb", &GameState::totallevelnumb},
    {"pipetype", &GameState::pipetype}, {"mapdirect", &GameState::mapdirect}, {"mapc", &GameState::mapc},
    {"joystick", &GameState::joystick}, {"vjsleft", &GameState::vjsleft}, {"vjsright", &GameState::vjsright},
    {"vjsup", &GameState::vjsup}, {"vjsdown", &GameState::vjsdown}, {"vmbutton", &GameState::vmbutton},
    {"vAx", &GameState::vAx}, {"vAy", &GameState::vAy}, {"vBx", &GameState::vBx}, {"vBy", &GameState::vBy},
    {"filter", &GameState::filter}, {"timeplayed", &GameState::timeplayed},
    {"CLstring", &GameState::CLstring}, {"CLtemp", &GameState::CLtemp}, {"ZoneId", &GameState::ZoneId},
    {"rewardZoneId", &GameState::rewardZoneId}, {"file", &GameState::file},
    {"antihackfile", &GameState::antihackfile},
};

}  // namespace

const GameStateField* game_state_field(std::string_view name) {
    for (const Named& n : fields) {
        if (n.name == name) return &n.field;
    }
    return nullptr;
}

double* game_state_number(GameState& g, std::string_view name) {
    const GameStateField* f = game_state_field(name);
    const auto* number = f != nullptr ? std::get_if<double GameState::*>(f) : nullptr;
    return number != nullptr ? &(g.**number) : nullptr;
}

void init_globals(GameState& g, Engine& e) {
    // What a reset leaves alone survives the fresh record.
    GameState fresh;
    fresh.vAx = g.vAx, fresh.vAy = g.vAy, fresh.vBx = g.vBx, fresh.vBy = g.vBy;
    fresh.filter = g.filter;
    fresh.timeplayed = g.timeplayed;
    fresh.file = g.file, fresh.antihackfile = g.antihackfile;
    fresh.mapc = g.mapc, fresh.mapdirect = g.mapdirect;
    fresh.ZoneId = g.ZoneId, fresh.rewardZoneId = g.rewardZoneId;
    g = std::move(fresh);
    // The sound button now reads "on": the game must be heard again too.
    e.mixer.set_gain(g.vmbutton == 1 ? 0 : 1);

    build_fonts(g, e);
    e.auto_draw_frame = false;
    for (const auto& t : e.registry.types()) {
        g.CLobjectsprites[t->asset_name] = t->traits.sprite.empty() ? -1 : e.sprite_index(t->traits.sprite);
        g.CLobjectindexes[t->asset_name] = t->index;
    }
}

}  // namespace tav
