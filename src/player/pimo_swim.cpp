// The player in water (his user event 3): the frog and the penguin swim freely in eight directions, every
// other form, and those two while they hold something, swims with strokes of the jump key; and the way into
// and out of the water, with the splash at the surface and the breath bubbles under it.
#include <cmath>

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/physics.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

constexpr double water_gravity = 0.125;
constexpr double sinking_limit = 1.5;
constexpr double open_water_limit = 1.1;
constexpr double bottom_walk_limit = 0.3;
constexpr double free_swim_sideways = 1.6;
constexpr double free_swim_vertical = 1.5;

}  // namespace

bool pimo::free_swimmer() const { return (form() == 6 || form() == 14) && holding == 0; }

// The point 2 pixels under his feet (y + 33), the same going in and coming out: water there and none
// at his origin means he is at the surface.
bool pimo::water_under_feet() const { return rt().collision_point(x, y + 33, rt().type<swim>(), true, this) != nullptr; }

void pimo::splash() {
    if (smoke* s = rt().create<smoke>(x - 8, y + 17); s != nullptr && s->alive()) {
        s->sprite_index = rt().sprite_index("spr_splash");
        s->depth = -6;
    }
}

void pimo::swim_sound(bool on) {
    Engine& e = eng();
    if (on && noisy == 0) {
        e.play(e.sound_index("snd_swim"), 0, true);
        noisy = 1;
    } else if (!on && noisy == 1) {
        e.mixer.stop(e.sound_index("snd_swim"));
        noisy = 0;
    }
}

void pimo::enter_water() {
    if (isswim != 0 || !place_meeting<swim>(x, y)) return;
    isswim = 1;
    const bool at_surface = water_under_feet() && rt().collision_point(x, y, rt().type<swim>(), true, this) == nullptr;
    if (at_surface) {
        vspeed = 0;
        splash();
    }
    isfloating = 0;
    float_sound();
    if (state == 3 || state == 4) state = 2;
}

void pimo::swim_step() {
    if (free_swimmer()) {
        swim_freely();
    } else {
        swim_strokes();
    }
    leave_water();
    if (global(*this).tibbo != 2) stompstyle = 0;
}

void pimo::swim_freely() {
    const GameState& g = global(*this);
    if (disablecontrols == 0) {
        const bool up_in = g.joystick == 6 || keywire_down(*this, "up");
        const bool down_in = g.joystick == 2 || keywire_down(*this, "down");
        if (up_in && !down_in) {
            vspeed = -free_swim_vertical;
            swimtype = 1;
        } else if (down_in && !up_in) {
            vspeed = free_swim_vertical;
            swimtype = 2;
        } else {
            vspeed = 0;
        }
        const bool right_in = g.vjsright == 1 || keywire_down(*this, "right");
        const bool left_in = g.vjsleft == 1 || keywire_down(*this, "left");
        if (left_in && !right_in) {
            hspeed = -free_swim_sideways;
            swimtype = 0;
            direct = -1;
        } else if (right_in && !left_in) {
            hspeed = free_swim_sideways;
            swimtype = 0;
            direct = 1;
        } else {
            hspeed = 0;
        }
    } else {
        set_speed(0);
    }
    swim_sound(hspeed != 0 || vspeed != 0);
    gravity = 0;
    state = 2;
    isduck = 0;
}

void pimo::swim_strokes() {
    const GameState& g = global(*this);
    const bool ground = gravity == 0 && (bottom_rows(rt().type<solidtop>(), 1, 1) ||
                                         bottom_rows(rt().type<slopeparent>(), 1, 1));
    if (ground) {
        state = hspeed == 0 ? 0 : 1;
        statedelay = 0;
    } else {
        if (statedelay < 5) statedelay += 1;
        if (statedelay > 4) state = 2;
        gravity = water_gravity;
    }
    if (vspeed > sinking_limit) vspeed = sinking_limit;
    if (disablecontrols == 0 && keywire_pressed(*this, "jump")) {
        if (g.joystick == 6 || keywire_down(*this, "up")) {
            vspeed = -3.5;
        } else if ((g.joystick == 2 || keywire_down(*this, "down")) && isduck == 0) {
            vspeed = -1;
        } else {
            vspeed = -2.5;
        }
        eng().play(eng().sound_index("snd_swim"));
        state = 2;
    }
    swim_sideways();
    swim_sound(false);
}

void pimo::swim_sideways() {
    const GameState& g = global(*this);
    const bool may = disablecontrols == 0 && !(isduck == 1 && state != 2);
    const bool right = may && held("right") && g.vjsleft == 0 && !keywire_down(*this, "left");
    const bool left = may && held("left") && g.vjsright == 0 && !keywire_down(*this, "right");
    if (right) {
        hspeed += 0.12 + (hspeed < 0 ? 0.135 : 0);
        direct = 1;
    } else if (left) {
        hspeed -= 0.12 + (hspeed > 0 ? 0.135 : 0);
        direct = -1;
    } else if (std::fabs(hspeed) < 0.05) {
        hspeed = 0;
    } else {
        hspeed -= 0.05 * sign(hspeed);
    }
    const double limit = state == 2 ? open_water_limit : bottom_walk_limit;
    if (std::fabs(hspeed) > limit) hspeed = limit * sign(hspeed);
}

void pimo::leave_water() {
    if (place_meeting<swim>(x, y)) return;
    isswim = 0;
    jumpnow = 0;
    beefly = 0;
    walljump = 0;
    if (water_under_feet()) {
        splash();
        if (keywire_down(*this, "jump")) {
            vspeed = -3.85;   // he leaps out of the water
            jumpnow = 1;
        }
    }
    swim_sound(false);
}

void pimo::breathe() {
    alarm[9] = 24 + static_cast<double>(eng().random.range(0, 96));
    if (isswim != 1) return;
    rt().create<bubble>(x - 2 + 6 * direct, rt().bbox(*this).top + 7);
}

}  // namespace tav
