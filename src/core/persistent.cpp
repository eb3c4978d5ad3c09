#include "core/persistent.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/game.hpp"
#include "platform/engine.hpp"
#include "platform/files/base64.hpp"
#include "platform/math.hpp"

namespace tav {
namespace {

// The controller's timers. The centring timer has the lowest number so that sizing the window from
// another alarm still centres it one frame later, not in the same pass over the alarms.
namespace timer {
constexpr int centring = 0;      // one frame after sizing the window
constexpr int played_time = 1;   // every 60 frames
constexpr int first_window = 2;  // one frame after game start
constexpr int to_title = 3;      // 90 frames after game start
constexpr int notice = 4;        // 60 frames of a notice
constexpr int freeze = 5;        // the first frame of a new room
constexpr int thaw = 6;          // 30 frames after a freeze began
}  // namespace timer

constexpr double fade_step = 1.0 / 30;
constexpr double default_vAx = 336, default_vAy = 136, default_vBx = 286, default_vBy = 136;

// Rooms whose time does not count toward a slot's played time.
bool outside_slot_time(const std::string& room) {
    return room == "rm_logo" || room == "rm_title" || room == "rm_CustomLevels" || room == "rm_template" ||
           room == "rm_wait";
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

std::optional<long long> whole_number(std::string_view s) {
    s = trimmed(s);
    long long v = 0;
    const auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || err != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Gamepad 0's buttons and the keys they hold.
struct PadKey {
    PadButton button;
    int key;
};
constexpr PadKey pad_keys[] = {
    {PadButton::dpad_up, vk_up},       {PadButton::dpad_down, vk_down}, {PadButton::dpad_left, vk_left},
    {PadButton::dpad_right, vk_right}, {PadButton::a, vk_shift},        {PadButton::b, vk_control},
    {PadButton::x, key_letter('Z')},   {PadButton::start, vk_enter},    {PadButton::back, vk_space},
};

// The left stick holds the arrow keys the way the d-pad does.
struct StickKey {
    int axis, sign, key;
};
constexpr StickKey stick_keys[] = {{0, -1, vk_left}, {0, 1, vk_right}, {1, -1, vk_up}, {1, 1, vk_down}};

// The arrow keys (and so the d-pad and the stick) move as the letter keys of the movement actions do, and
// still read as themselves for whatever asks for an arrow.
struct Alias {
    int from, to;
};
constexpr Alias key_aliases[] = {
    {key_letter('X'), vk_shift},     {key_letter('Z'), vk_control},   {vk_left, key_letter('A')},
    {vk_right, key_letter('D')},     {vk_up, key_letter('W')},        {vk_down, key_letter('S')},
};

}  // namespace

std::optional<std::array<double, 4>> parse_buttons(const std::vector<std::string>& lines) {
    if (lines.size() < 4) return std::nullopt;
    std::array<double, 4> corners{};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto v = whole_number(lines[i]);
        // A 32 x 32 button must keep at least one pixel on the screen, or it could never be pressed again.
        const long long limit = i % 2 == 0 ? 384 : 216;
        if (!v || *v <= -32 || *v >= limit) return std::nullopt;
        corners[i] = static_cast<double>(*v);
    }
    return corners;
}

// Both files are a few short lines; only this much of the start of either is read, however big it is.
constexpr std::size_t settings_read_limit = 4096;
constexpr double max_settings_time = 999999999999999;

double parse_settings(const std::string& text) {
    const auto decoded = base64_decode(trimmed(std::string_view(text).substr(0, text.find('\n'))));
    // Fifteen digits keep every count exact in a double.
    if (!decoded || decoded->empty() || decoded->size() > 15) return 0;
    for (char c : *decoded) {
        if (c < '0' || c > '9') return 0;
    }
    return static_cast<double>(std::stoll(*decoded));
}

std::string settings_text(double timeplayed) {
    // Capped at the fifteen digits parse_settings reads back, so a long-played game never starts over at 0.
    const double kept = std::clamp(timeplayed, 0.0, max_settings_time);
    return base64_encode(std::to_string(static_cast<long long>(kept))) + "\n";
}

void persistent::events(EventTable<persistent>& e) {
    e.create(&persistent::create);
    e.game_start(&persistent::game_start);
    e.game_end(&persistent::game_end);
    e.step(&persistent::step);
    e.key_down(vk_alt, &persistent::alt_keys);
    e.room_start(&persistent::room_start);
    e.room_end(&persistent::room_end);
    e.draw(&persistent::draw);
    e.draw_gui(&persistent::draw_gui);
    e.user(0, &persistent::fade_in_room);
    e.user(1, &persistent::size_window);
    e.alarm(timer::centring, &persistent::centre_window);
    e.alarm(timer::played_time, &persistent::played_time_tick);
    e.alarm(timer::first_window, &persistent::first_window);
    e.alarm(timer::to_title, &persistent::go_to_title);
    e.alarm(timer::notice, &persistent::notice_over);
    e.alarm(timer::freeze, &persistent::freeze_room);
    e.alarm(timer::thaw, &persistent::thaw_room);
}

void persistent::create() {
    GameState& g = global(*this);
    // Game code has no clock: the window seeds from the clock, the sim from --seed, both through the config.
    eng().random.seed(eng().config.seed);
    // The platform reports every tap on its own, so there is no double-tap detection to turn off.
    g.timeplayed = 0;
    init_globals(g, eng());
    g.vAx = default_vAx, g.vAy = default_vAy, g.vBx = default_vBx, g.vBy = default_vBy;
    g.carrieditem = noone;
    g.carriedsprite = noone;
    g.shallihold = 0;
    g.levelmusic = 14;
    g.dwomcoins = {};
    g.worldmap = {};
    g.cardgame = {};
    build_fonts(g, eng());
    for (const Alias& a : key_aliases) eng().input.set_alias(a.from, a.to);
    // Real comparisons use the one tolerance of platform/math.hpp everywhere; nothing to set.
    eng().auto_draw_frame = false;
    alarm[timer::played_time] = 60;
    start_services();
}

void persistent::start_services() {
    GameState& g = global(*this);
    const ServiceConfig& s = eng().services;
    eng().ads.start(s.get(service_keys::interstitial_unit));
    eng().ads.load_interstitial();
    eng().analytics.start(s.get(service_keys::tracking_id));
    g.ZoneId = s.get(service_keys::video_zone_1);
    g.rewardZoneId = s.get(service_keys::video_zone_2);
    eng().video1.start(s.get(service_keys::video_app_id), {g.ZoneId, g.rewardZoneId});
    eng().video2.start(s.get(service_keys::video_publisher_key));
    eng().video2.cache_ads();
    eng().video2.fetch_video();
}

void persistent::game_start() {
    GameState& g = global(*this);
    read_settings_files();
    fullscreen = 0;
    const Backend& b = eng().backend;
    g.filter = b.display_width() >= 1536 && b.display_height() >= 864 ? 2 : 1;
    vsync = 0;
    eng().play(eng().sound_index("snd_coin"));
    alarm[timer::first_window] = 1;
    alarm[timer::to_title] = 90;
}

void persistent::read_settings_files() {
    GameState& g = global(*this);
    const std::optional<std::vector<std::string>> lines = eng().storage.read_lines("Buttons.dat", settings_read_limit);
    // A damaged file puts the buttons back where a new game has them rather than anywhere strange.
    const std::optional<std::array<double, 4>> corners = lines ? parse_buttons(*lines) : std::nullopt;
    const std::array<double, 4> c = corners.value_or(std::array<double, 4>{default_vAx, default_vAy, default_vBx, default_vBy});
    g.vAx = c[0], g.vAy = c[1], g.vBx = c[2], g.vBy = c[3];
    if (const std::optional<std::string> text = eng().storage.read_text("Settings.dat", settings_read_limit)) g.timeplayed = parse_settings(*text);
}

void persistent::write_settings() {
    Engine& e = eng();
    // A save that fails is told once; the game plays on, and each later save tries again.
    if (!e.storage.write_text("Settings.dat", settings_text(global(*this).timeplayed)))
        e.warn_once("Settings.dat", "cannot save the played time: " + e.storage.last_error());
}

void persistent::game_end() { write_settings(); }

void persistent::step() {
    // The devices are first read at the top of the first frame, so that is when the pad is looked for.
    if (!pad_looked_) {
        pad_looked_ = true;
        gamepad = eng().input.pad_connected() ? 1 : 0;
        use_gamepad(gamepad == 1);
    }
    if (rt().room() != myscreen) {
        eng().analytics.screen_view(rt().room_name());
        myscreen = rt().room();
    }
}

void persistent::use_gamepad(bool on) {
    // The pad holds its keys from the top of each frame, like the keyboard, and lets go of them with its
    // buttons; mirroring switched off lets go of them too, so no key stays stuck down.
    Input& in = eng().input;
    in.clear_pad_mirrors();
    if (!on) return;
    for (const PadKey& p : pad_keys) in.mirror_pad(p.button, p.key);
    for (const StickKey& s : stick_keys) in.mirror_pad_axis(s.axis, s.sign, s.key);
}

void persistent::alt_keys() {
    GameState& g = global(*this);
    const Input& in = eng().input;
    if (in.pressed(vk_f1 + 3)) {
        rt().end_game();
    } else if (in.pressed(key_letter('R'))) {
        eng().mixer.stop_all();
        init_globals(g, eng());
        // A restart during the logo would otherwise be followed by the logo's own move to the title.
        alarm[timer::to_title] = -1;
        rt().goto_room(rt().room_index("rm_title"));
    } else if (in.pressed(vk_enter)) {
        fullscreen = fullscreen == 1 ? 0 : 1;
        eng().backend.set_fullscreen(fullscreen == 1);
        size_window();
        notice(fullscreen == 1 ? "FULLSCREEN ON" : "FULLSCREEN OFF");
    } else if (in.pressed(key_letter('V'))) {
        vsync = vsync == 1 ? 0 : 1;
        size_window();
        notice(vsync == 1 ? "VSYNC ON" : "VSYNC OFF");
    } else if (in.pressed(key_letter('G'))) {
        gamepad = gamepad == 1 ? 0 : 1;
        use_gamepad(gamepad == 1);
        size_window();
        notice(gamepad == 1 ? "GAMEPAD ON" : "GAMEPAD OFF");
    } else if (in.pressed('1')) {
        g.filter = 0;
        size_window();
        notice("NO FILTERING");
    } else if (in.pressed('2')) {
        g.filter = 1;
        size_window();
        notice("HQ2X FILTERING");
    } else if (in.pressed('3')) {
        g.filter = 2;
        size_window();
        notice("HQ4X FILTERING");
    }
}

void persistent::notice(const std::string& text) {
    message = text;
    alarm[timer::notice] = 60;
}

void persistent::notice_over() { message.clear(); }

void persistent::first_window() {
    eng().backend.set_fullscreen(fullscreen == 1);
    size_window();
}

void persistent::size_window() {
    const double f = global(*this).filter;
    const int scale = eq(f, 0) ? 1 : eq(f, 1) ? 2 : 4;
    Backend& b = eng().backend;
    b.set_vsync(vsync == 1);
    // The layer over the screen takes the window's size at the next draw.
    b.set_window_size(rt().view().w * scale, rt().view().h * scale);
    alarm[timer::centring] = 1;
}

void persistent::centre_window() { eng().backend.center_window(); }

void persistent::go_to_title() { rt().goto_room(rt().room_index("rm_title")); }

void persistent::cancel_move_to_title() { alarm[timer::to_title] = -1; }

void persistent::played_time_tick() {
    GameState& g = global(*this);
    g.timeplayed += 1;
    if (!outside_slot_time(rt().room_name())) g.timeplayedfile += 1;
    alarm[timer::played_time] = 60;
    write_settings();
}

void persistent::room_end() {
    mode = 1;
    back = eng().picture();
    alarm[timer::freeze] = 1;
}

void persistent::room_start() {
    if (mode == 1) {
        done = 0;
        alarm[timer::thaw] = 30;
    }
}

void persistent::freeze_room() {
    rt().deactivate_all({id});
    // The level start card holds the frozen room by itself.
    if (const TypeInfo* card = rt().registry().find("pimostart")) rt().activate_type(*card);
}

void persistent::thaw_room() {
    mode = 0;
    const TypeInfo* card = rt().registry().find("pimostart");
    if (card == nullptr || !rt().exists(*card)) {
        done = 0;
        rt().activate_all();
        run_particles(true);
    }
    back.reset();
}

void persistent::fade_in_room() {
    if (mode == 0) {
        back = eng().picture();
        run_particles(false);
        rt().deactivate_all({id});
    }
    done = 0;
    mode = 1;
    alarm[timer::thaw] = 30;
}

// The particle systems come with the effects; this is where the controller pauses and resumes them.
void persistent::run_particles(bool) {}

void persistent::draw() {
    const View& v = rt().view();
    if (back) eng().canvas().draw_image(*back, v.x, v.y);
    if (const Font* f = global(*this).font; f != nullptr && !message.empty()) {
        eng().canvas().draw_text(*f, v.x, v.y, message);
    }
}

void persistent::draw_gui() {
    const double f = global(*this).filter;
    eng().draw_frame(eq(f, 0) ? Filter::none : eq(f, 1) ? Filter::hq2x : Filter::hq4x);
    if (lt(done, 1)) {
        done += fade_step;
        const double opacity = mode == 0 ? 1 - done : done;
        const Image& layer = eng().layer();
        eng().canvas().draw_rectangle(0, 0, layer.width - 1, layer.height - 1, 0x000000, opacity);
    }
}

void register_persistent_types(Registry& r) {
    TypeSpec traits;
    traits.name = "persistent";
    // Drawn after everything else in the room, so the frozen picture covers the whole view.
    traits.depth = -1000000;
    traits.persistent = true;
    r.add<persistent>(traits);
}

}  // namespace tav
