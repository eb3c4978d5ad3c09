#include "player/pimo.hpp"

#include <cmath>

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "level/levelmanager.hpp"
#include "level/pauseshade.hpp"
#include "core/physics.hpp"
#include "objects/warps.hpp"
#include "player/deadpimo.hpp"
#include "player/pimo_sprites.hpp"
#include "player/shots.hpp"
#include "player/star_power.hpp"
#include "player/tibbo.hpp"

namespace tav {

void pimo::events(EventTable<pimo>& e) {
    e.create(&pimo::create);
    e.step(&pimo::step);
    e.end_step(&pimo::end_step);
    e.draw(&pimo::draw);
    e.destroy(&pimo::destroyed);
    e.room_end(&pimo::room_end);
    e.collision<solidtop>(&pimo::land_on);
    e.collision<touchwarp>(&pimo::take_touchwarp);
    e.alarm(0, &pimo::hands_free);
    e.alarm(1, &pimo::blink_out);
    e.alarm(2, &pimo::blink_in);
    e.alarm(3, &pimo::grace_over);
    e.alarm(4, &pimo::smack_over);
    e.alarm(5, &pimo::skid_smoke);
    e.alarm(6, &pimo::kick_over);
    e.alarm(7, &pimo::spin_shot_forward);
    e.alarm(8, &pimo::spin_shot_back);
    e.alarm(9, &pimo::breathe);
    e.alarm(10, &pimo::attack);
    e.user(0, &pimo::hurt);
    e.user(1, &pimo::bounce);
    e.user(2, &pimo::move);
    e.user(3, &pimo::swim_step);
    e.user(4, &pimo::climb_step);
    e.user(5, &pimo::wall_step);
    e.user(6, &pimo::grace);
    e.user(7, &pimo::kick_pose);
}

bool pimo::riding() const {
    const double t = global(*this).tibbo;
    return t == 1 || t == 2;
}

double pimo::form() const { return global(*this).powerup; }

Instance* pimo::first_named(const char* name) const {
    const TypeInfo* t = rt().registry().find(name);
    return t != nullptr ? rt().first(*t) : nullptr;
}

Instance* pimo::create_named(const char* name, double at_x, double at_y) const {
    const TypeInfo* t = rt().registry().find(name);
    return t != nullptr ? rt().create(*t, at_x, at_y) : nullptr;
}

// The run meter and the barrier are the level manager's; a room without one has an empty meter and no barrier.
double pimo::level_pmeter() const {
    const levelmanager* lm = rt().first<levelmanager>();
    return lm != nullptr ? lm->pmeter : 0;
}
double pimo::level_barrier() const {
    const levelmanager* lm = rt().first<levelmanager>();
    return lm != nullptr ? lm->barrier : 0;
}

bool pimo::held(const char* action) const {
    const GameState& g = global(*this);
    const std::string_view a(action);
    const double flag = a == "left" ? g.vjsleft : a == "right" ? g.vjsright : a == "up" ? g.vjsup : g.vjsdown;
    return flag == 1 || keywire_down(*this, action);
}

// ---- Terrain around the mask ----

bool pimo::bottom_rows(const TypeInfo& t, int from, int to) const {
    const Box b = rt().bbox(*this);
    return terrain_in(*this, t, b.left, b.bottom + from, b.right, b.bottom + to);
}

bool pimo::top_row_solid() const {
    const Box b = rt().bbox(*this);
    return terrain_in<solid>(*this, b.left, b.top, b.right, b.top);
}

bool pimo::row_above_solid() const {
    const Box b = rt().bbox(*this);
    return terrain_in<solid>(*this, b.left, b.top - 1, b.right, b.top - 1);
}

bool pimo::fits_standing() {
    const int small = mask_index;
    mask_index = eng().sprite_index("spr_bigmask");
    const bool fits = !terrain_at<solid>(*this, x, y);
    mask_index = small;
    return fits;
}

bool pimo::side_column_solid(double side) const {
    const Box b = rt().bbox(*this);
    const int column = side > 0 ? b.right + 1 : b.left - 1;
    return terrain_in<solid>(*this, column, b.top + 4, column, b.bottom - 1);
}

// ---- Creation and the end ----

void pimo::create() {
    // A new player opens a pause menu and resumes it at once: the level is set up by it (an interstitial
    // loads, the pause action is heard again a frame later); the menu keeps that open-and-resume silent.
    if (auto* menu = rt().create<pauseshade>(x, y); menu->alive()) menu->user(0);
    state = 0;
    direct = 1;
    holding = 0;
    image_speed = 0;
    alarm[5] = 8;
    alarm[9] = 24 + static_cast<double>(eng().random.range(0, 96));
    GameState& g = global(*this);
    if (g.shallihold > 0) {
        holding = g.shallihold;
        g.shallihold = 0;
    }
    animate();   // the pose and mask of the form from the first frame on
}

void pimo::take_touchwarp(touchwarp& exit) {
    leave_by(*this, exit.myroom, exit.postchange, exit.postx, exit.posty, 16);
}

void pimo::destroyed() {
    Engine& e = eng();
    if (skidnow == 1) e.mixer.stop(e.sound_index("snd_skid"));
    if (noisy == 1) e.mixer.stop(e.sound_index("snd_swim"));
    if (floatnow == 1) e.mixer.stop(e.sound_index("snd_spin"));
}

void pimo::die(double at_x, double at_y) {
    // Two deaths in one frame (a hurt and a fall, say) make one dying player and cost one life.
    if (!alive()) return;
    rt().create<deadpimo>(at_x, at_y);
    destroy();
}

// ---- The step ----

void pimo::step() {
    GameState& g = global(*this);
    if (g.lives_ > 99) g.lives_ = 99;
    if (isduck == 1 && g.joystick != 2 && !keywire_down(*this, "down") && fits_standing()) isduck = 0;
    follow_slopes();
    if (isswim == 1) {
        user(3);
    } else if (state == 3) {
        user(4);
    } else if (state == 4) {
        user(5);
    } else {
        user(2);
    }
    stop_at_walls();
    bump_ceiling();
    duck_and_attack();
    enter_water();
    keep_in_room();
}

void pimo::follow_slopes() {
    const TypeInfo& slope = rt().type<slopeparent>();
    // Down a slope while walking: drop onto it, and the rule below sets him on its surface.
    if (state == 1 && bottom_rows(slope, 0, 4) && !bottom_rows(slope, -4, -4)) y = y + 4;
    // Feet in a slope that is not too steep to climb: he stands on it.
    if (bottom_rows(slope, -4, 0) && !bottom_rows(slope, -8, -8)) {
        if (vspeed > 0) landed();
        // Only as far as a ceiling lets him: a slope never lifts him into the solid above it.
        if (vspeed > -0.8) push_while(*this, 0, -1, [&] { return bottom_rows(slope, -4, 0) && !row_above_solid(); });
    }
}

void pimo::stop_at_walls() {
    if (hspeed == 0) return;
    const double side = hspeed > 0 ? 1 : -1;
    if (!side_column_solid(side)) return;
    hspeed = 0;
    back_out_of_wall(side);
}

void pimo::back_out_of_wall(double side) {
    // Out of a wall he has run into, unless his middle is inside it too: then it is no wall to step out of.
    push_while(*this, -side, 0, [&] {
        const Box b = rt().bbox(*this);
        const int column = side > 0 ? b.right : b.left;
        return terrain_in<solid>(*this, column, b.top + 4, column, b.bottom - 1) &&
               rt().collision_point(x, b.top + 4, rt().type<solid>(), true, this) == nullptr;
    });
}

void pimo::head_out_of_ceiling() {
    // Never into the ground under his feet.
    push_while(*this, 0, 1, [&] { return top_row_solid() && !bottom_rows(rt().type<solidtop>(), 1, 1); });
}

void pimo::settle() {
    // The frame's move may carry his head into a ceiling or his front into a wall. He ends the frame just
    // touching them instead, and the next step stops him there by the row over his head and the column
    // beside him, as it would have stopped him inside.
    if (vspeed < 0 && top_row_solid()) head_out_of_ceiling();
    if (hspeed != 0) back_out_of_wall(hspeed > 0 ? 1 : -1);
}

void pimo::bump_ceiling() {
    // A head that rose into the ceiling was set back just under it at the end of the last frame, so the row
    // over his head counts as well as his top row.
    if (vspeed >= 0 || !(top_row_solid() || row_above_solid())) return;
    // Down until his head is out of the ceiling, not only the row under his top: he would stay in it for
    // good wherever ground holds him there.
    if (state >= 2) head_out_of_ceiling();
    vspeed = 0;
    if (noisy == 1 || state == 3 || state == 4) return;
    eng().play(eng().sound_index("snd_bump"));
    jumpnow = 2;
    beefly = 128;   // the bee's flight is over for this air time
}

void pimo::duck_and_attack() {
    if (state >= 3) {
        isduck = 0;
        stompstyle = 0;
        return;
    }
    const GameState& g = global(*this);
    if (state != 2 && disablecontrols == 0) {
        const bool down_action = keywire_down(*this, "down") && form() != 0 && form() != 6 && holding == 0 && noisy == 0;
        if (g.joystick == 2 || down_action) isduck = 1;
    }
    // The attack itself comes a frame later, so a press that picks something up does not also throw.
    if (keywire_pressed(*this, "special") && level_barrier() == 0) alarm[10] = 1;
}

void pimo::keep_in_room() {
    if (y < -96) y = -96;
    const double room_h = rt().room_height();
    if (rt().bbox(*this).top > room_h) die(x, room_h - 32);
}

// ---- Landing ----

void pimo::landed() {
    vspeed = 0;
    gravity = 0;
    if (jumpnow == 2) jumpnow = 0;
    hitpoint = 0;
    beefly = 0;
    walljump = 0;
}

void pimo::land_on(solidtop& ground) {
    if (vspeed <= 0) return;
    const Box before = rt().bbox_at(ground, ground.xprevious, ground.yprevious);
    if (rt().bbox(*this).bottom >= before.top + 5) return;
    y = rt().bbox(ground).top - 32;
    landed();
}

// ---- Operations other objects call ----

void pimo::hurt() {
    if (invincible != 0 || !alive()) return;
    user(6);
    GameState& g = global(*this);
    Engine& e = eng();
    if (!riding()) {
        if (g.powerup == 0) {
            die(x, y);
            return;
        }
        g.powerup = g.powerup == 1 ? 0 : 1;
        e.play(e.sound_index("snd_warp"));
        e.play(e.sound_index("snd_ow"));
        return;
    }
    if (g.tibbo == 1) {
        if (tibbo* dino = first<tibbo>()) {
            rt().create<tibbo_runaway>(dino->x, dino->y);
            dino->destroy();
        }
    } else {
        stompstyle = 0;
        e.play(e.sound_index("snd_magic"));
        e.play(e.sound_index("snd_ow"));
        rt().create<statuesmoke>(x, y + 16);
        if (Instance* shoe = first_named("skandipshoe")) shoe->destroy();
    }
    // The rider keeps his form and loses only the ride.
    g.tibbo = 0;
    visible = true;
}

void pimo::bounce() {
    if (first_named("slider") != nullptr) return;
    jumpnow = keywire_down(*this, "jump") ? 1 : 2;   // held, the bounce rises like a held jump
    state = 2;
    vspeed = -4;
    y = y - 1;
}

void pimo::grace() {
    if (invincible == -1) return;
    invincible = 1;
    alarm[3] = 120;
    alarm[1] = 1;
}

void pimo::blink_out() {
    image_alpha = 0.4;
    alarm[2] = 4;
}

void pimo::blink_in() {
    image_alpha = 1;
    if (invincible == 1) alarm[1] = 4;
}

void pimo::kick_pose() {
    iamkicking = 1;
    alarm[6] = 10;
}

void pimo::skid_smoke() {
    alarm[5] = 8;
    if (skidnow != 1) return;
    // The dust flies from the foot that digs in: the front one, or on a wall the one against it.
    const bool right_foot = (direct == 1) != (state == 4);
    smoke* s = rt().create<smoke>(right_foot ? x + 1 : x - 8, y + 24);
    if (s != nullptr && s->alive()) {
        s->sprite_index = rt().sprite_index("spr_skidsmoke");
        s->depth = -6;
    }
}

// ---- End of the frame: mask and pose ----

void pimo::end_step() {
    animate();
    settle();
}


void pimo::draw() {
    Engine& e = eng();
    if (isflashing == 1) {
        e.draw_sprite_inverted(sprite_index, image_index, round_even(x), y, direct, 1, 0, image_alpha);
        return;
    }
    e.draw_sprite(sprite_index, image_index, round_even(x), y, direct, 1, 0, 0xFFFFFF, image_alpha);
}

void register_player_types(Registry& r) {
    r.add<pimo>({"pimo", "spr_pimo_stand", "spr_bigmask"});
    register_deadpimo_type(r);
    register_shot_types(r);
    register_star_power_type(r);
}

}  // namespace tav
