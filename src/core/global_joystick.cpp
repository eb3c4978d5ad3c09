#include "core/global_joystick.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "platform/engine.hpp"

namespace tav {

void GlobalJoystick::events(EventTable<GlobalJoystick>& e) {
    e.create(&GlobalJoystick::create);
    e.step(&GlobalJoystick::step);
    e.draw_gui_end(&GlobalJoystick::draw_gui_end);
}

void GlobalJoystick::create() {
    const Backend& b = eng().backend;
    sizex = b.window_width() / 640.0;
    sizey = b.window_height() / 480.0;
    left_device_id = -1;
    left_start_x = left_start_y = -1;
    xx = yy = -1;
    left_analog_direction = left_analog_distance = -1;
    rad = -1;
    const Sprite* base = eng().sprite(eng().sprite_index("spr_Joystick"));
    analog_width = base != nullptr ? base->width / 2.0 * sizex : 0;
}

void GlobalJoystick::step() {
    const Input& in = eng().input;
    const View& view = rt().view();
    const double half_window = eng().backend.window_width() / 2.0;
    // Phones stretch their touch surface differently from the picture, hence the stick's own place there.
    const bool phone = touch_device(*this);

    for (int t = 0; t < max_touches; ++t) {
        if (!in.touch_pressed(t)) continue;
        // The right half belongs to the buttons and the top strip to the HUD's keys.
        if (lt(in.touch_window_x(t), half_window) && gt(in.touch_room_y(t) - view.y, 32)) {
            left_device_id = t;
            left_start_x = in.touch_window_x(t);
            left_start_y = in.touch_window_y(t);
            xx = phone ? left_start_x * 0.53 : left_start_x;
            yy = phone ? left_start_y * 0.63 : left_start_y;
        }
    }

    if (left_device_id >= 0) {
        // The nudge keeps the angle defined for a touch straight above or below the centre.
        const double dx = in.touch_window_x(left_device_id) - left_start_x + 0.000001;
        const double dy = in.touch_window_y(left_device_id) - left_start_y;
        left_analog_direction = radtodeg(std::atan2(dy, dx));
        left_analog_distance = std::hypot(dx, dy);
        // A finger that is no longer down ends the stick, released or not: a menu that cleared the input as
        // it closed hides the release.
        if (!in.touch_down(left_device_id)) {
            left_device_id = -1;
            left_analog_direction = left_analog_distance = -1;
        }
    }

    rad = -1;
    if (gt(left_analog_distance, 15)) {
        rad = point_direction(left_start_x, left_start_y, in.touch_window_x(left_device_id),
                              in.touch_window_y(left_device_id));
    }
    GetDirection(*this, rad);

    GameState& g = global(*this);
    const int code = static_cast<int>(g.joystick);
    g.vjsleft = code == 3 || code == 4 || code == 5 || keywire_down(*this, "left");
    g.vjsdown = code == 1 || code == 2 || code == 3 || keywire_down(*this, "down");
    g.vjsright = code == 1 || code == 7 || code == 8 || keywire_down(*this, "right");
    g.vjsup = code == 5 || code == 6 || code == 7 || keywire_down(*this, "up");
}

void GlobalJoystick::draw_gui_end() {
    if (left_device_id < 0) return;
    eng().draw_sprite(eng().sprite_index("spr_Joystick"), 0, xx, yy, sizex, sizey);
    const double reach = std::min(left_analog_distance, analog_width);
    const double a = degtorad(left_analog_direction);
    eng().draw_sprite(eng().sprite_index("spr_JoystickKnob"), 0, xx + reach * std::cos(a), yy + reach * std::sin(a),
                      sizex, sizey);
}

}  // namespace tav
