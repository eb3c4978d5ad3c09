#pragma once
// The start-up controller: the one instance that lives for the whole run. It starts the game (dice, the
// game's record, key aliases, the two settings files, window and filter, ads and analytics), counts the
// played time, mirrors the gamepad onto keys, reports each room to analytics, draws every frame to the
// screen through the chosen filter, darkens and fades every room change and every jump inside a room, and
// answers the Alt keys.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

class persistent : public Instance {
public:
    double mode = 0;         // 0 normal (a fade-in runs while done < 1); 1 frozen, the overlay darkens
    double done = 0;         // progress of the darkening or the fade-in, 1/30 per drawn frame; 1: no overlay
    std::optional<Image> back;  // the frozen picture of the screen shown while the room is frozen
    std::string message;     // the notice at the view's top-left corner; "" none
    double fullscreen = 0;
    double vsync = 0;
    double gamepad = 0;      // 1: the pad's buttons hold keys
    int myscreen = -1;       // the room last reported to analytics; no room yet, so the logo room is reported too

    static void events(EventTable<persistent>& e);

    // The sim's --room goes straight to its room: the logo's own move to the title must not follow.
    void cancel_move_to_title();

    // User event 0: a jump inside one room (doors, pipe exits) darkens and fades in like a room change.
    // User event 1: sizes the window for the filter.

private:
    void create();
    void game_start();
    void game_end();
    void step();
    void room_start();
    void room_end();
    void draw();
    void draw_gui();
    void alt_keys();
    void fade_in_room();
    void size_window();
    void centre_window();
    void played_time_tick();
    void first_window();
    void go_to_title();
    void notice_over();
    void freeze_room();
    void thaw_room();

    void start_services();
    void read_settings_files();
    void write_settings();
    void use_gamepad(bool on);
    void notice(const std::string& text);
    void run_particles(bool on);

    bool pad_looked_ = false;  // whether the pad's connection has been read yet
    int sized_view_w_ = 0, sized_view_h_ = 0;  // the view the window was last sized for; 0 not yet
};

// "Buttons.dat": the corners of the A and B buttons, vAx vAy vBx vBy, one whole number a line. Nothing when
// the file does not hold four such numbers with every button at least partly on the 384 x 216 screen.
std::optional<std::array<double, 4>> parse_buttons(const std::vector<std::string>& lines);
// "Settings.dat": one line, Base64 of the played time's decimal text. 0 for anything unreadable.
double parse_settings(const std::string& text);
std::string settings_text(double timeplayed);

void register_persistent_types(Registry& r);

}  // namespace tav
