// The player on the ground and in the air (his user event 2): ground contact, jumping, walking and
// running, gravity, and the air moves of the forms that have them.
#include <cmath>

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/physics.hpp"
#include "player/pimo.hpp"
#include "player/tibbo.hpp"

namespace tav {

namespace {

constexpr double walk_limit = 2.3;
constexpr double frog_walk_limit = 1.6;
constexpr double bee_float_limit = 1.2;
constexpr double bee_flight = 128;   // units of flight the bee has per air time

}  // namespace

void pimo::move() {
    touch_ground();
    isslip = bottom_rows(rt().type<slippery>(), 0, 1) ? 1 : 0;
    if (vspeed > 4) vspeed = 4;
    const GameState& g = global(*this);
    if (form() == 6 && g.tibbo == 0) {
        hspeedmax = frog_walk_limit;
    } else if (form() == 12 && isfloating == 1) {
        hspeedmax = bee_float_limit;
    } else {
        hspeedmax = walk_limit;
    }
    jump();
    if (jumpnow == 1 && keywire_released(*this, "jump")) jumpnow = 2;
    walk();
    fall();
    start_climbing();
    start_slide();
    if (g.tibbo == 2) {
        stompstyle = 1;   // the shoe stomps every landing
    } else if (state != 2 || holding != 0) {
        stompstyle = 0;
    }
    air_moves();
    float_sound();
}

void pimo::touch_ground() {
    // Only a landing sets gravity to 0, so ground passed on the way up does not count.
    const bool grounded = gravity == 0 && (bottom_rows(rt().type<solidtop>(), 1, 1) ||
                                           bottom_rows(rt().type<slopeparent>(), 1, 1));
    if (grounded) {
        state = hspeed == 0 ? 0 : 1;
        statedelay = 0;
        return;
    }
    // Off a ledge he still counts as on the ground for a few frames, long enough to jump late.
    if (statedelay < 5) statedelay += 1;
    if (statedelay > 4) state = 2;
}

void pimo::jump() {
    if (disablecontrols != 0 || !keywire_pressed(*this, "jump")) return;
    const GameState& g = global(*this);
    const bool can = (jumpnow == 0 && state < 2) || (held("up") && isduck == 0 && riding()) ||
                     (form() == 15 && stompstyle == 0 && isduck == 0 && holding == 0);
    if (!can) return;
    const double speed = std::fabs(hspeed);
    if (speed > 2.2) {
        vspeed = -4.5;
    } else if (form() == 6 && !riding()) {
        vspeed = -4.5;
    } else if (round_even(speed / 2) == 0) {
        vspeed = -3.85;
    } else {
        vspeed = -4.05;
    }
    Engine& e = eng();
    const bool spin = ((keywire_down(*this, "up") || g.joystick == 7) && isduck == 0 && (holding == 0 || riding())) ||
                      state == 2;
    if (spin) {
        stompstyle = 1;
        e.play(e.sound_index("snd_spin"));
        alarm[7] = 10;
        if (g.tibbo == 1) {
            if (tibbo* dino = first<tibbo>()) dino->user(1);
        } else if (g.tibbo == 2) {
            if (Instance* shoe = first_named("skandipshoe")) shoe->user(0);
        }
    } else {
        e.play(e.sound_index("snd_jump"));
    }
    jumpnow = 1;
    state = 2;
}

void pimo::walk() {
    const double ground_friction = isslip == 1 ? 0.085 : 0.11;
    const auto toward_zero = [this](double step) {
        if (lt(std::fabs(hspeed), step)) {
            hspeed = 0;
        } else {
            hspeed -= step * sign(hspeed);
        }
    };
    const GameState& g = global(*this);
    const bool right = (g.vjsright == 1 && g.vjsleft == 0) || (keywire_down(*this, "right") && !keywire_down(*this, "left"));
    const bool left = (g.vjsleft == 1 && g.vjsright == 0) || (keywire_down(*this, "left") && !keywire_down(*this, "right"));
    const double push = isslip == 1 ? 0.1 : 0.12;
    if (isduck == 1 && state != 2) {
        toward_zero(0.11);
    } else if (right && disablecontrols == 0) {
        if (lt(hspeed, hspeedmax)) hspeed += push + (hspeed < 0 ? 0.135 : 0);
        if (walljump != 1) direct = 1;
    } else if (left && disablecontrols == 0) {
        if (gt(hspeed, -hspeedmax)) hspeed -= push + (hspeed > 0 ? 0.135 : 0);
        if (walljump != 1) direct = -1;
    } else if (state != 2) {
        toward_zero(ground_friction);
    }
    if (state != 2 && gt(std::fabs(hspeed), hspeedmax)) hspeed -= 0.085 * sign(hspeed);
}

void pimo::fall() {
    if (state != 2 && statedelay <= 0) return;
    if (jumpnow == 1 && le(vspeed, -1)) {
        gravity = 0.1;   // rising with jump held
    } else {
        gravity = 0.3;
        if (jumpnow == 1) jumpnow = 2;
    }
    if (form() == 15 && stompstyle == 1 && !riding()) {
        gravity /= 2;
        if (held("down")) {
            vspeed = 4;   // the drill
            eng().play(eng().sound_index("snd_spin"));
        } else if (vspeed > 1) {
            vspeed = 1;
        }
    }
}

void pimo::start_climbing() {
    if (!place_meeting<climb>(x, y) || !held("up") || holding != 0 || disablecontrols != 0) return;
    state = 3;
    gravity = 0;
    set_speed(0);
    isfloating = 0;
    walljump = 0;
}

void pimo::start_slide() {
    const GameState& g = global(*this);
    if (!(g.joystick == 2 || keywire_down(*this, "down")) || disablecontrols != 0 || holding != 0) return;
    const TypeInfo* slider = rt().registry().find("slider");
    if (slider == nullptr) return;
    if ((form() == 13 || form() == 14) && state == 1) {
        // The blue shell's dash and the penguin's belly slide.
        if (Instance* s = rt().create(*slider, x, y); s != nullptr && s->alive()) s->user(0);
    } else if (bottom_rows(rt().type<slopeparent>(), 1, 3) && !bottom_rows(rt().type<solidtop>(), 1, 3)) {
        rt().create(*slider, x, y);
    }
}

void pimo::air_moves() {
    if (state != 2 || isduck != 0 || stompstyle != 0 || disablecontrols != 0 || riding()) {
        isfloating = 0;
        return;
    }
    Engine& e = eng();
    const double f = form();
    if ((f == 4 || f == 5) && keywire_pressed(*this, "jump") && jumpnow != 1) {
        // A wag of the tail slows the fall; with a full run meter it is flight.
        vspeed = level_pmeter() > 5 ? -4 : -0.5;
        wiggle = 16;
        e.play(e.sound_index("snd_spin"));
    }
    if (vspeed > 0 && holding == 0) {
        const bool onto_right = held("right") && side_column_solid(1) && direct == 1;
        const bool onto_left = held("left") && side_column_solid(-1) && direct == -1;
        if (onto_right || onto_left) {
            state = 4;
            vspeed = 0;
            gravity = 0;
            isfloating = 0;
            if (f != 11) direct = -direct;   // the ninja faces the wall he climbs
            walljump = 1;
            return;
        }
    }
    const bool floater = f == 10 || (f == 12 && beefly < bee_flight);
    if (!floater || !keywire_down(*this, "jump")) {
        isfloating = 0;
        return;
    }
    if (vspeed > 0) {
        isfloating = 1;
        if (f == 12 && !top_row_solid()) {
            vspeed = -1.5;
            beefly += 8;
        } else {
            vspeed = 0.5;
        }
    } else if (f == 12 && isfloating == 1) {
        vspeed = -1.5;
        beefly += 1;
        if (std::fabs(hspeed) > 1) hspeed -= 0.1 * sign(hspeed);
    } else {
        isfloating = 0;
    }
}

void pimo::float_sound() {
    Engine& e = eng();
    if (isfloating == 1 && floatnow == 0) {
        e.play(e.sound_index("snd_spin"), 0, true);
        floatnow = 1;
    } else if (isfloating == 0 && floatnow == 1) {
        e.mixer.stop(e.sound_index("snd_spin"));
        floatnow = 0;
    }
}

}  // namespace tav
