/*
 * Holds the map player while three entries are on offer, and turns the chosen one into a save, a
 * save and a trip to the title, or neither. Each step moves the selection and hands it to choose
 * on a jump; choose reaches close only when the save it was asked for succeeded. Opening and
 * closing are a pair: the ready flag that create sets on the map players is taken back by close,
 * so a new way out of the menu has to go through close as well. Alarm 0 meanwhile keeps a cycle of
 * ads going.
 */
#include "campaign/savemenu.hpp"

#include <cctype>

#include "campaign/showads.hpp"
#include "campaign/slot_files.hpp"
#include "campaign/worldmap_player.hpp"
#include "core/routines.hpp"
#include "core/input_layer.hpp"
#include "core/game.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

constexpr double menu_alpha = 0.7;
constexpr double ad_frames = 600;

void sound(Engine& e, const char* name) { e.play(e.sound_index(name)); }

// Sets the flag on every map player in the room: 1 while the menu is open, 0 to let him go on.
void map_player_ready(Runtime& rt, double ready) {
    for (Instance* i : rt.all(rt.type<mappimo>())) static_cast<mappimo*>(i)->ready = ready;
}

}  // namespace

// The order is fixed by choose: entries 0 and 1 save, 1 also quits, 2 does neither. A language
// without its own texts gets the English ones.
std::array<std::string, 3> save_menu_texts(const std::string& language) {
    if (language == "fr") return {"Sauvegarder et continuer", "Sauvegarder et quitter", "Continuer sans sauvegarder"};
    if (language == "de") return {"Speichern und fortfahren", "Speichern und verlassen", "Fortfahren ohne speichern"};
    return {"Save and continue", "Save and quit", "Continue without saving"};
}

void savemenu::events(EventTable<savemenu>& e) {
    e.create(&savemenu::create);
    e.step(&savemenu::step);
    e.draw(&savemenu::draw_menu);
    e.alarm(0, &savemenu::ad_step);
}

void savemenu::create() {
    map_player_ready(rt(), 1);
    sound(eng(), "snd_message");
    sound(eng(), "snd_feddelo");
    menu_choice = 0;
    menu = save_menu_texts(eng().language);
    // The menu draws its arrows left of the board; keys under them let a finger move the selection there.
    vUP = addVK(*this, 16, 114, 32, 32, 'W');
    vDOWN = addVK(*this, 16, 162, 32, 32, 'S');
    eng().ads.load_interstitial();
    alarm[0] = ad_frames;
}

void savemenu::step() {
    if (keywire_pressed(*this, "up") && menu_choice > 0) {
        menu_choice -= 1;
        sound(eng(), "snd_move");
    } else if (keywire_pressed(*this, "down") && menu_choice < 2) {
        menu_choice += 1;
        sound(eng(), "snd_move");
    }
    // Read after the move, so down and jump in the same step, starting from entry 0, choose entry
    // 1.
    if (keywire_pressed(*this, "jump")) choose();
}

void savemenu::choose() {
    Engine& e = eng();
    GameState& g = global(*this);
    // A save with no slot behind it (after a test play) or one that could not be written says so and stays
    // open, instead of closing as if the game were safe.
    if (menu_choice < 2 && (g.file.empty() || !save_slot(e, g, g.file))) {
        sound(e, "snd_wrong");
        return;
    }
    sound(e, "snd_correct");
    // Asking for the title room does not end the method: close still runs below and undoes the
    // hold on this path too.
    if (menu_choice == 1) {
        e.mixer.stop_all();
        rt().goto_room(rt().room_index("rm_title"));
    }
    close();
}

void savemenu::close() {
    map_player_ready(rt(), 0);
    eng().input.clear();
    destroy();
}

void savemenu::ad_step() {
    Engine& e = eng();
    // The first alarm, at 600 frames, is the interstitial's turn, the one at 1200 the video's. An
    // interstitial that is not ready loses its turn, since the flag flips either way.
    if (!video_next_) {
        if (e.ads.interstitial_status() == "Ready") e.ads.show_interstitial();
    } else {
        show_video_ad(e, global(*this));
    }
    video_next_ = !video_next_;
    alarm[0] = ad_frames;
}

void savemenu::draw_menu() {
    Engine& e = eng();
    const GameState& g = global(*this);
    const View& v = rt().view();
    e.draw_sprite(e.sprite_index("spr_viewcover"), 0, v.x, v.y, 1, 1, 0, 0xFFFFFF, 0.4);
    e.draw_sprite(e.sprite_index("spr_pause"), 2, v.x + 195, v.y + 100, 1.2, 1, 0, 0xFFFFFF, menu_alpha);
    if (g.font != nullptr) {
        TextStyle centred;
        centred.halign = HAlign::center;
        centred.alpha = menu_alpha;
        for (int i = 0; i < 3; ++i) {
            const std::string entry = menu_choice == i ? string_lower(menu[static_cast<std::size_t>(i)]) : string_upper(menu[static_cast<std::size_t>(i)]);
            e.canvas().draw_text(*g.font, v.x + 195, v.y + 80 + 16 * i, entry, centred);
        }
    }
    if (touch_keys_shown(*this)) {
        // The arrows below are drawn where create put the up and down keys, at 16,114 and 16,162;
        // move both together.
        e.draw_sprite(e.sprite_index("spr_va"), 0, v.x + g.vAx, v.y + g.vAy);
        e.draw_sprite(e.sprite_index("spr_vup"), 0, v.x + 16, v.y + 114);
        e.draw_sprite(e.sprite_index("spr_vdown"), 0, v.x + 16, v.y + 162);
    }
}

void register_savemenu_type(Registry& r) {
    TypeSpec traits;
    traits.name = "savemenu";
    traits.depth = -10000;
    r.add<savemenu>(traits);
}

}  // namespace tav
