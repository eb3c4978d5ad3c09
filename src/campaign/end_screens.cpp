/*
 * Runs three closing screens from their event tables: a credits roll, a game-over screen and a
 * notice that closes the program. Credits and game over set alarms in create and leave through
 * go_to_title when they run out. The cheat screen instead polls the mixer in its step event and
 * starts counting once its sound has ended. The draw events only read shared state such as fonts
 * and the view.
 */
#include "campaign/end_screens.hpp"

#include <algorithm>
#include <array>

#include "core/game.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

constexpr double credits_frames = 480;
constexpr double roll_speed = 0.75;    // pixels a frame the names climb
constexpr double roll_rest_y = 100;    // where the last line comes to rest
constexpr double roll_line = 14;
constexpr double notice_frames = 120;

// Headings are marked with '*': drawn in the game font, the names under them in the message font.
constexpr std::array<const char*, 17> roll = {
    "*TAVISCO", "", "*GAME DESIGN", "The Tavisco crew", "", "*PROGRAMMING", "The Tavisco crew", "",
    "*PIXEL ART", "The Tavisco crew", "", "*MUSIC AND SOUND", "The Tavisco crew", "",
    "*THANK YOU FOR PLAYING", "", "See you on the island !"};

void go_to_title(Runtime& rt) { rt.goto_room(rt.room_index("rm_title")); }

}  // namespace

void credits::events(EventTable<credits>& e) {
    e.create(&credits::create);
    e.alarm(0, &credits::to_title);
    e.draw(&credits::draw_roll);
}

void credits::create() {
    Engine& e = eng();
    e.mixer.stop_all();
    e.play(e.sound_index("snd_music_boss"), 98, true);
    alarm[0] = credits_frames;
}

void credits::to_title() {
    eng().mixer.stop(eng().sound_index("snd_music_boss"));
    go_to_title(rt());
}

void credits::draw_roll() {
    Engine& e = eng();
    const GameState& g = global(*this);
    const View& v = rt().view();
    // Counted in the draw event, so the roll climbs 0.75 pixels per draw, while alarm 0 decides
    // separately when the screen ends.
    frames_ += 1;
    // The roll starts under the view's bottom edge and climbs until its last line rests mid-screen.
    const double start = v.y + v.h + 8;
    // 17 entries leave 16 gaps of 14 pixels, so last is 224; the top line stops at v.y - 124,
    // which puts the last one at v.y + 100.
    const double last = static_cast<double>(roll.size() - 1) * roll_line;
    const double top = std::max(start - frames_ * roll_speed, v.y + roll_rest_y - last);
    TextStyle centred;
    centred.halign = HAlign::center;
    for (std::size_t i = 0; i < roll.size(); ++i) {
        const std::string_view line = roll[i];
        const bool heading = !line.empty() && line.front() == '*';
        const Font* f = heading ? g.font : g.messagefont;
        // A blank entry draws nothing but still takes up its 14 pixels, because each position
        // comes from the index.
        if (f == nullptr || line.empty()) continue;
        const double ly = top + static_cast<double>(i) * roll_line;
        if (ly < v.y - roll_line || ly > v.y + v.h) continue;
        e.canvas().draw_text(*f, x, ly, heading ? line.substr(1) : line, centred);
    }
}

void gameover::events(EventTable<gameover>& e) {
    e.create(&gameover::create);
    e.alarm(0, &gameover::jingle);
    e.alarm(1, &gameover::to_title);
}

void gameover::create() {
    eng().ads.remove_banner();
    alarm[0] = 2;
    alarm[1] = 300;
}

void gameover::jingle() { eng().play(eng().sound_index("snd_gameover"), 1); }

void gameover::to_title() {
    // The globals are set afresh before the room change, so the title starts from a new game's
    // state.
    init_globals(global(*this), eng());
    go_to_title(rt());
}

void cheat::events(EventTable<cheat>& e) {
    e.create(&cheat::create);
    e.step(&cheat::step);
    e.draw_gui(&cheat::draw_notice);
}

void cheat::create() {
    Engine& e = eng();
    e.mixer.stop_all();
    e.play(e.sound_index("snd_cheat"));
}

void cheat::step() {
    // A negative shown_ means the sound is still being waited for; 0 starts the count and lets
    // draw_notice show the text.
    if (shown_ < 0) {
        if (!eng().mixer.is_playing(eng().sound_index("snd_cheat"))) shown_ = 0;
        return;
    }
    // The notice stays up long enough to be read before the game closes.
    shown_ += 1;
    if (shown_ >= notice_frames) rt().end_game();
}

void cheat::draw_notice() {
    const GameState& g = global(*this);
    if (shown_ < 0 || g.font == nullptr) return;
    Canvas& c = eng().canvas();
    TextStyle centred;
    centred.halign = HAlign::center;
    centred.valign = VAlign::middle;
    const double w = c.target().width, h = c.target().height;
    // Scales the text with the target: 384 pixels wide gives 1, 768 gives 2.
    centred.xscale = centred.yscale = w / 384;
    c.draw_text(*g.font, w / 2, h / 2, "Cheating is bad :P", centred);
}

void register_end_screen_types(Registry& r) {
    r.add<credits>({"credits"});
    r.add<gameover>({"gameover"});
    r.add<cheat>({"cheat"});
}

}  // namespace tav
