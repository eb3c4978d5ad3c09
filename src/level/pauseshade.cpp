#include "level/pauseshade.hpp"

#include <cctype>
#include <string>
#include <utility>

#include "core/routines.hpp"
#include "core/game.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

namespace timer {
constexpr int listen = 0;   // 10 frames deaf
constexpr int ad = 1;       // every 600 frames an interstitial or a video, taking turns
constexpr int gone = 2;     // one frame after resuming
}  // namespace timer

constexpr double menu_alpha = 0.7;
constexpr double ad_frames = 600;

// The level manager opens the menu and must hear the pause action again once it has gone. The menu reaches
// it by its name and its `readyforpause` field, so the menu also works in rooms without one.
void level_may_pause_again(Runtime& rt) {
    const TypeInfo* lm = rt.registry().find("levelmanager");
    if (lm == nullptr) return;
    const auto field = lm->fields.find("readyforpause");
    if (field == lm->fields.end()) return;
    FieldValue one;
    one.text = "1";
    one.number = 1;
    one.is_number = true;
    for (Instance* i : rt.all(*lm)) field->second(*i, one);
}

}  // namespace

std::array<std::string, 2> pause_menu_texts(const std::string& language) {
    if (language == "fr") return {"Continuer", "Quitter"};
    if (language == "de") return {"Fortfahren", "Beenden"};
    return {"Continue", "Quit"};
}

void pauseshade::events(EventTable<pauseshade>& e) {
    e.create(&pauseshade::create);
    e.begin_step(&pauseshade::begin_step);
    e.step(&pauseshade::step);
    e.end_step(&pauseshade::end_step);
    e.draw(&pauseshade::draw_menu);
    e.user(0, &pauseshade::resume);
    e.alarm(timer::listen, &pauseshade::listen);
    e.alarm(timer::ad, &pauseshade::show_ad);
    e.alarm(timer::gone, &pauseshade::gone);
    e.key_pressed(key_letter('N'), &pauseshade::mute);
}

void pauseshade::create() {
    draw = 1;
    readyforunpause = 0;
    alarm[timer::listen] = 10;
    back = eng().picture();
    freeze_.hold(*this);
    menu_choice = 0;
    menu = pause_menu_texts(eng().language);
    keys = VKPause(*this);
    eng().ads.load_interstitial();
    alarm[timer::ad] = ad_frames;
}

void pauseshade::listen() { readyforunpause = 1; }

void pauseshade::begin_step() {
    // Whatever woke while the menu is open (a room-change freeze ending under it) goes back to sleep.
    if (draw == 1) freeze_.hold(*this);
}

void pauseshade::step() {
    if (draw == 1 && readyforunpause == 1) {
        if (keywire_pressed(*this, "pause") || (keywire_pressed(*this, "jump") && menu_choice == 0)) {
            eng().play(eng().sound_index("snd_correct"));
            resume();
            eng().input.clear();
            return;
        }
        if (keywire_pressed(*this, "jump") && menu_choice == 1) {
            eng().play(eng().sound_index("snd_correct"));
            eng().mixer.stop_all();
            rt().goto_room(rt().room_index("rm_title"));
            return;
        }
    }
    if (draw == 1 && keywire_pressed(*this, "up") && menu_choice == 1) {
        menu_choice = 0;
        eng().play(eng().sound_index("snd_move"));
    } else if (draw == 1 && keywire_pressed(*this, "down") && menu_choice == 0) {
        menu_choice = 1;
        eng().play(eng().sound_index("snd_move"));
    }
}

void pauseshade::end_step() {
    // The chime waits for the end of the frame that opened the menu: a new player opens a menu and resumes it
    // at once to set the level up, and that must stay silent instead of chiming twice.
    if (draw == 1 && !chimed_) {
        chimed_ = true;
        eng().play(eng().sound_index("snd_pause"));
    }
}

void pauseshade::resume() {
    if (draw == 0) return;
    draw = 0;
    freeze_.release(rt());
    back.reset();
    if (chimed_) eng().play(eng().sound_index("snd_pause"));
    chimed_ = true;
    alarm[timer::listen] = -1;
    alarm[timer::ad] = -1;
    alarm[timer::gone] = 1;
}

void pauseshade::gone() {
    level_may_pause_again(rt());
    destroy();
}

void pauseshade::show_ad() {
    if (!video_next_) {
        if (eng().ads.interstitial_status() == "Ready") eng().ads.show_interstitial();
    } else {
        const GameState& g = global(*this);
        if (eng().video1.video_available(g.ZoneId)) {
            eng().video1.show_video(g.ZoneId);
        } else {
            eng().video2.show_reward_video(g.rewardZoneId);
        }
        eng().video2.fetch_video();
    }
    video_next_ = !video_next_;
    alarm[timer::ad] = ad_frames;
}

void pauseshade::mute() {
    GameState& g = global(*this);
    g.vmbutton = g.vmbutton == 0 ? 1 : 0;
    eng().mixer.set_gain(g.vmbutton == 1 ? 0 : 1);
}

void pauseshade::draw_menu() {
    if (draw != 1) return;
    Engine& e = eng();
    const GameState& g = global(*this);
    const View& v = rt().view();
    const double l = v.x, t = v.y;
    if (back) e.canvas().draw_image(*back, l, t);
    e.draw_sprite(e.sprite_index("spr_viewcover"), 0, l, t, 1, 1, 0, 0xFFFFFF, 0.2);
    e.draw_sprite(e.sprite_index("spr_pause"), 1, l + 190, t + 100, 1, 1, 0, 0xFFFFFF, menu_alpha);
    if (g.font != nullptr) {
        TextStyle centred;
        centred.halign = HAlign::center;
        centred.alpha = menu_alpha;
        for (int i = 0; i < 2; ++i) {
            const std::string entry = menu_choice == i ? string_lower(menu[static_cast<std::size_t>(i)]) : string_upper(menu[static_cast<std::size_t>(i)]);
            const double ex = l + 190, ey = t + 85 + 27 * i;
            // A dark ring and a drop shadow of the same letters keep the faded entries readable
            // over whatever the frozen picture shows through the board.
            TextStyle dark = centred;
            dark.color = 0x000000;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {1, 1}, {2, 2}}) {
                e.canvas().draw_text(*g.font, ex + dx, ey + dy, entry, dark);
            }
            e.canvas().draw_text(*g.font, ex, ey, entry, centred);
        }
    }
    if (touch_keys_shown(*this)) {
        e.draw_sprite(e.sprite_index("spr_va"), 0, l + g.vAx, t + g.vAy);
        e.draw_sprite(e.sprite_index("spr_vb"), 0, l + g.vBx, t + g.vBy);
        e.draw_sprite(e.sprite_index("spr_vup"), 0, l + 16, t + 114);
        e.draw_sprite(e.sprite_index("spr_vdown"), 0, l + 16, t + 162);
    }
    e.draw_sprite(e.sprite_index("spr_vpause"), 0, l + 358, t + 8, 1, 1, 0, 0xFFFFFF, menu_alpha);
    e.draw_sprite(e.sprite_index("spr_vsound"), g.vmbutton, l + 10, t + 8, 1, 1, 0, 0xFFFFFF, menu_alpha);
}

void register_pauseshade_type(Registry& r) {
    TypeSpec traits;
    traits.name = "pauseshade";
    traits.depth = -10000;
    r.add<pauseshade>(traits);
}

}  // namespace tav
