#include "core/game.hpp"

#include <sstream>
#include <stdexcept>

#include "core/input_layer.hpp"
#include "level/levelmanager.hpp"
#include "core/carry.hpp"
#include "core/effects.hpp"
#include "level/goal.hpp"
#include "level/modal.hpp"
#include "core/persistent.hpp"
#include "editor/custom_level_manager.hpp"
#include "objects/blocks.hpp"
#include "objects/doors.hpp"
#include "objects/warps.hpp"
#include "enemies/enemy_protocol.hpp"
#include "enemies/frozen.hpp"
#include "enemies/shell.hpp"
#include "enemies/walkers.hpp"
#include "objects/movers.hpp"
#include "objects/platform_builders.hpp"
#include "objects/platforms.hpp"
#include "objects/powerups.hpp"
#include "objects/pickups.hpp"
#include "objects/springs.hpp"
#include "objects/switches.hpp"
#include "platform/json.hpp"
#include "platform/runtime/builtin_types.hpp"
#include "player/pimo.hpp"
#include "campaign/map_markers.hpp"
#include "campaign/map_nodes.hpp"
#include "campaign/worldmap_player.hpp"
#include "campaign/frontend.hpp"
#include "campaign/map_roamers.hpp"
#include "campaign/map_bonus_nodes.hpp"
#include "campaign/sideroom_standin.hpp"
#include "objects/ambience.hpp"
#include "objects/gadgets.hpp"
#include "objects/hazards.hpp"
#include "player/transit.hpp"
#include "player/tibbo.hpp"
#include "objects/bump_blocks.hpp"
#include "objects/bricks.hpp"
#include "objects/grayblocks.hpp"
#include "objects/noteblocks.hpp"
#include "player/moves.hpp"
#include "objects/pullables.hpp"
#include "objects/pulled_things.hpp"
#include "enemies/vegenemy.hpp"
#include "player/shoe.hpp"
#include "player/flying_car.hpp"
#include "campaign/intro.hpp"

namespace tav {

void Game::register_types(Registry& r) {
    register_builtin_types(r);
    register_input_types(r);
    register_effect_types(r);
    register_physics_types(r);
    register_player_types(r);
    register_level_types(r);
    register_block_types(r);
    register_powerup_types(r);
    register_enemy_types(r);
    register_shell_types(r);
    register_frozen_types(r);
    register_walker_types(r);
    register_mover_types(r);
    register_platform_types(r);
    register_platform_builder_types(r);
    register_pickup_types(r);
    register_spring_types(r);
    register_switch_types(r);
    register_goal_types(r);
    register_persistent_types(r);
    register_modal_types(r);
    register_ambience_types(r);
    register_worldmap_player_types(r);
    register_map_node_types(r);
    register_map_marker_types(r);
    register_warp_types(r);
    register_door_types(r);
    register_transit_types(r);
    register_editor_types(r);
    register_frontend_types(r);
    register_gadget_types(r);
    register_hazard_types(r);
    register_tibbo_types(r);
    register_bump_block_types(r);
    register_brick_types(r);
    register_grayblock_types(r);
    register_noteblock_types(r);
    register_move_types(r);
    register_pullable_types(r);
    register_pulled_thing_types(r);
    register_vegenemy_type(r);
    register_shoe_types(r);
    register_flying_car_type(r);
    register_map_roamer_types(r);
    register_map_bonus_node_types(r);
    register_sideroom_standin_type(r);
    register_intro_types(r);
}

Game::Game(Engine& e) : engine(e) {
    engine.rt.global = &state;
    engine.rt.set_code_line_handler([this](Runtime&, const FieldAssignment& line) {
        double* field = game_state_number(state, line.name);
        if (field == nullptr) throw std::invalid_argument("the game state has no number field " + line.name);
        if (!line.value.is_number) throw std::invalid_argument(line.name + " wants a number, not \"" + line.value.text + "\"");
        *field = line.value.number;
    });
    // Rooms that run without the start-up controller (test rooms) still write text.
    build_fonts(state, engine);
}

std::string Game::first_room() const {
    return engine.assets.room_order.empty() ? std::string() : engine.assets.room_order.front();
}

void Game::skip_to_room(int room) {
    engine.rt.enter_room_now(room);
    if (auto* p = engine.rt.first<persistent>()) p->cancel_move_to_title();
}

namespace {

std::string json_map(const ValueMap& m) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : m) {
        out += (first ? "" : ", ") + json_string(key) + ": " +
               (value.is_number ? json_number(value.number) : json_string(value.text));
        first = false;
    }
    return out + "}";
}

template <std::size_t N> std::string json_array(const std::array<double, N>& a) {
    std::string out = "[";
    for (std::size_t i = 0; i < N; ++i) out += (i == 0 ? "" : ", ") + json_number(a[i]);
    return out + "]";
}

std::string json_font(const Font* f) { return f != nullptr ? json_string(f->name) : "null"; }

}  // namespace

std::string Game::dump() const {
    const GameState& g = state;
    std::ostringstream j;
    bool first = true;
    const auto put = [&](const char* name, const std::string& value) {
        j << (first ? "" : ",\n    ") << json_string(name) << ": " << value;
        first = false;
    };
    const auto num = [&](const char* name, double v) { put(name, json_number(v)); };
    const auto text = [&](const char* name, const std::string& v) { put(name, json_string(v)); };

    j << "  \"game\": {\n    ";
    num("lives_", g.lives_);
    num("score_", g.score_);
    num("coins", g.coins);
    num("powerup", g.powerup);
    num("reserveitem", g.reserveitem);
    put("inventory", json_array(g.inventory));
    num("palacered", g.palacered);
    num("palaceblue", g.palaceblue);
    num("palaceyellow", g.palaceyellow);
    num("palacegreen", g.palacegreen);
    num("tibbo", g.tibbo);
    num("ycolor", g.ycolor);
    num("cardscore", g.cardscore);
    num("timeplayedfile", g.timeplayedfile);
    num("totaldwomcoins", g.totaldwomcoins);
    put("worldmap", json_map(g.worldmap));
    put("cardgame", json_map(g.cardgame));
    put("dwomcoins", json_map(g.dwomcoins));
    num("timer", g.timer);
    num("timeup", g.timeup);
    num("pimostart", g.pimostart);
    num("checkpoint", static_cast<double>(g.checkpoint));
    num("checkpointroom", g.checkpointroom);
    num("postchange", g.postchange);
    num("postx", g.postx);
    num("posty", g.posty);
    num("carrieditem", g.carrieditem);
    num("carriedsprite", g.carriedsprite);
    num("shallihold", g.shallihold);
    num("pswitch", g.pswitch);
    num("star", g.star);
    num("onoffblock", g.onoffblock);
    num("fireoff", g.fireoff);
    num("clown", g.clown);
    num("levelmusic", g.levelmusic);
    num("clear", g.clear);
    num("died", g.died);
    num("world", g.world);
    num("totallevelnumb", g.totallevelnumb);
    put("prize", json_array(g.prize));
    num("pipetype", g.pipetype);
    num("mapdirect", g.mapdirect);
    num("mapc", g.mapc);
    num("joystick", g.joystick);
    num("vjsleft", g.vjsleft);
    num("vjsright", g.vjsright);
    num("vjsup", g.vjsup);
    num("vjsdown", g.vjsdown);
    num("vmbutton", g.vmbutton);
    num("vAx", g.vAx);
    num("vAy", g.vAy);
    num("vBx", g.vBx);
    num("vBy", g.vBy);
    num("filter", g.filter);
    num("timeplayed", g.timeplayed);
    put("messagefont", json_font(g.messagefont));
    put("font", json_font(g.font));
    put("wdigits", json_font(g.wdigits));
    put("gdigits", json_font(g.gdigits));
    put("CLobjectsprites", json_map(g.CLobjectsprites));
    put("CLobjectindexes", json_map(g.CLobjectindexes));
    text("CLstring", g.CLstring);
    text("CLtemp", g.CLtemp);
    text("ZoneId", g.ZoneId);
    text("rewardZoneId", g.rewardZoneId);
    text("file", g.file);
    text("antihackfile", g.antihackfile);
    j << "\n  }";
    return j.str();
}

}  // namespace tav
