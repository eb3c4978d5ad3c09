#include "player/moves.hpp"

#include <algorithm>
#include <cmath>

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/physics.hpp"
#include "core/terrain.hpp"
#include "objects/blocks.hpp"
#include "enemies/enemy_protocol.hpp"
#include "platform/math.hpp"
#include "player/pimo.hpp"
#include "player/pimo_sprites.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// The player's picture in the move's pose at his place, mirrored by his facing, inverted while star
// power flashes him.
void draw_pose(const Instance& move, const pimo& p, int sprite, double frame) {
    Engine& e = move.eng();
    if (p.isflashing == 1) {
        e.draw_sprite_inverted(sprite, frame, round_even(move.x), move.y, p.direct, 1, 0, p.image_alpha);
        return;
    }
    e.draw_sprite(sprite, frame, round_even(move.x), move.y, p.direct, 1, 0, 0xFFFFFF, p.image_alpha);
}

void destroy_spinners(const Runtime& rt) {
    const TypeInfo* spin = rt.registry().find("spinner");
    if (spin == nullptr) return;
    for (Instance* s : rt.all(*spin)) s->destroy();
}

}  // namespace

bool pull_is_heavy(const Instance& pullable) {
    const Runtime& rt = pullable.rt();
    if (pullable.type().derives_from(rt.type<pullparent>())) return static_cast<const pullparent&>(pullable).isheavy == 1;
    if (pullable.type().derives_from(rt.type<yandrelenemyparent>())) {
        return static_cast<const yandrelenemyparent&>(pullable).isheavy == 1;
    }
    return false;
}

void start_pull(Instance& pullable, const pimo& p) {
    auto* pull = pullable.rt().create<puller>(p.x, p.y);
    if (!pull->alive()) return;
    pull->pulled = pullable.id;
    pull->user(0);
}

// ---------------------------------------------------------------- puller

void puller::events(EventTable<puller>& e) {
    e.create(&puller::create);
    e.user(0, &puller::start);
    e.step(&puller::step);
    e.alarm(0, &puller::pulled_out);
    e.destroy(&puller::destroyed);
    e.draw(&puller::draw);
}

void puller::create() {
    destroy_spinners(rt());
    direct = 1;
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    // Whether the pulled thing still lies under him is tested with his own mask, small or big.
    mask_index = p->mask_index;
    p->hspeed = 0;
    p->visible = false;
    p->disablecontrols = 1;
}

bool puller::heavy() const {
    const Instance* thing = rt().find(pulled);
    return thing != nullptr && pull_is_heavy(*thing);
}

void puller::start() {
    if (heavy()) {
        play(*this, "snd_eeegh");
        alarm[0] = 90;
    } else {
        play(*this, "snd_ya");
        alarm[0] = 20;
    }
}

void puller::step() {
    pimo* p = first<pimo>();
    const Instance* thing = rt().find(pulled);
    if (p == nullptr || thing == nullptr || !rt().overlaps(*this, x, y + 4, *thing)) {
        destroy();
        return;
    }
    x = p->x;
    y = p->y;
}

void puller::pulled_out() {
    Instance* thing = rt().find(pulled);
    if (first<pimo>() != nullptr && thing != nullptr) {
        play(*this, "snd_pickup");
        if (pull_is_heavy(*thing)) play(*this, "snd_yah");
        thing->user(7);
    }
    destroy();
}

void puller::destroyed() {
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    p->visible = true;
    p->disablecontrols = 0;
}

void puller::draw() {
    const pimo* p = first<pimo>();
    if (p == nullptr) return;
    draw_pose(*this, *p, eng().sprite_index("spr_pimo_pull"), pimo_form(global(*this).powerup));
}

// ---------------------------------------------------------------- spinner

void spinner::events(EventTable<spinner>& e) {
    e.create(&spinner::create);
    e.end_step(&spinner::end_step);
    e.animation_end(&spinner::done);
    e.destroy(&spinner::destroyed);
    e.draw(&spinner::draw);
}

void spinner::create() {
    direct = 1;
    play(*this, "snd_spin");
    image_speed = 0.3;
    if (pimo_form(global(*this).powerup) == 5) sprite_index = eng().sprite_index("spr_pimo_kordap_spin");
    if (pimo* p = first<pimo>()) p->visible = false;
    auto* b = rt().create<blockbumper>(x - 8, y + 16);
    b->alarm[0] = -1;   // it lives as long as the spin
    bumper = b->id;
}

void spinner::end_step() {
    const pimo* p = first<pimo>();
    const int form = pimo_form(global(*this).powerup);
    if (p == nullptr || (form != 4 && form != 5)) {
        destroy();
        return;
    }
    x = p->x;
    y = p->y;
    if (Instance* b = rt().find(bumper)) {
        b->x = x - 8;
        b->y = y + 16;
    }
}

void spinner::destroyed() {
    if (pimo* p = first<pimo>()) p->visible = true;
    if (Instance* b = rt().find_any(bumper)) b->destroy();
}

void spinner::draw() {
    if (const pimo* p = first<pimo>()) draw_pose(*this, *p, sprite_index, image_index);
}

// ---------------------------------------------------------------- statue

void statue::events(EventTable<statue>& e) {
    e.create(&statue::create);
    e.step(&statue::step);
    e.alarm(0, &statue::appear);
    e.alarm(1, &statue::start_blinking);
    e.alarm(2, &statue::blink);
    e.alarm(3, &statue::expire);
    e.destroy(&statue::destroyed);
}

void statue::create() {
    direct = 1;
    play(*this, "snd_magic");
    if (pimo* p = first<pimo>()) {
        p->invincible = 1;
        p->visible = false;
        p->disablecontrols = 1;
        p->set_speed(0);
        image_xscale = p->direct;
    }
    rt().create<statuesmoke>(x, y + 8);
    visible = false;
    alarm[0] = 8;
    alarm[1] = 90;
    alarm[3] = 120;
}

void statue::step() {
    pimo* p = first<pimo>();
    const bool down = keywire_down(*this, "down") || global(*this).vjsdown == 1;
    if (p == nullptr || !keywire_down(*this, "special") || !down) {
        destroy();
        return;
    }
    x = p->x;
    y = p->y;
    p->invincible = 1;
}

void statue::start_blinking() {
    image_alpha = 0.4;
    alarm[2] = 2;
}

void statue::blink() {
    image_alpha = image_alpha < 1 ? 1 : 0.4;
    alarm[2] = 2;
}

void statue::destroyed() {
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    play(*this, "snd_magic");
    rt().create<statuesmoke>(p->x, p->y + 8);
    p->invincible = 0;
    p->visible = true;
    p->disablecontrols = 0;
}

// ---------------------------------------------------------------- wallrunner

namespace {

bool solid_at(const Instance& self, double px, double py) {
    return self.rt().collision_point(px, py, self.rt().type<solid>(), true) != nullptr;
}

// The wall-run ramps and corner pieces belong to the gadgets; a game without one of them has none to find.
Instance* piece_at(const Instance& self, const char* name, double px, double py) {
    const TypeInfo* t = self.rt().registry().find(name);
    return t != nullptr ? self.rt().collision_point(px, py, *t, true) : nullptr;
}

// The piece of that name the instance's mask overlaps, if any.
Instance* piece_touched(const Instance& self, const char* name) {
    const TypeInfo* t = self.rt().registry().find(name);
    return t != nullptr ? self.rt().place(self, self.x, self.y, *t) : nullptr;
}

}  // namespace

void wallrunner::events(EventTable<wallrunner>& e) {
    e.create(&wallrunner::create);
    e.step(&wallrunner::step);
    e.destroy(&wallrunner::destroyed);
    e.draw(&wallrunner::draw);
}

void wallrunner::create() {
    destroy_spinners(rt());
    if (pimo* p = first<pimo>()) {
        p->visible = false;
        p->disablecontrols = 1;
    }
    image_speed = 0.3;
    direct = 1;
    motion_set(90, 3);
}

bool wallrunner::going_up() const { return eq(direction(), 90); }
bool wallrunner::going_down() const { return eq(direction(), 270); }
bool wallrunner::on_ceiling() const { return eq(direction(), 0) || eq(direction(), 180); }

void wallrunner::leave(double hs, double vs) {
    if (pimo* p = first<pimo>()) {
        p->hspeed = hs;
        p->vspeed = vs;
    }
    ended_up = going_up();
    destroy();
}

void wallrunner::go_to(double px, double py, double dir) {
    x = px;
    y = py;
    set_direction(dir);
}

void wallrunner::step() {
    pimo* p = first<pimo>();
    if (p == nullptr) {
        destroy();
        return;
    }
    sprite_index = pimorun(eng(), global(*this).powerup);
    p->x = x;
    p->y = y - 2;
    p->set_speed(0);
    if (keywire_pressed(*this, "jump")) {
        play(*this, "snd_jump");
        if (going_up()) {
            leave(-3 * direct, vspeed);
        } else if (going_down()) {
            leave(3 * direct, vspeed);
        } else {
            leave(hspeed, 3);
        }
        return;
    }
    const bool forward = keywire_down(*this, direct == 1 ? "right" : "left");
    double s = keywire_down(*this, "run") && forward ? speed() + 0.1 : speed() - 0.05;
    set_speed(std::min(s, 3.0));
    if (surface_ended() || touch_corner()) return;
    // The slowing run ends by the tolerant comparison: 3 less 28 steps of 0.05 is 1.6 and runs on, once
    // more, to its 29th step.
    if (lt(speed(), 1.6) || place_meeting<solid>(x, y)) leave(hspeed, vspeed);
}

bool wallrunner::surface_ended() {
    const double side = direct;
    if (going_up()) {
        if (!solid_at(*this, x + 8 * side, y)) {
            leave(-vspeed * side, 0);
            return true;
        }
        return false;
    }
    if (on_ceiling()) {
        if (Instance* corner = piece_at(*this, side == 1 ? "walltriangle_ir" : "walltriangle_il", x, y - 8)) {
            go_to(corner->x + (side == 1 ? -16 : 32), corner->y, 90);
            return false;
        }
        if (!solid_at(*this, x, y - 8)) {
            leave(hspeed, 0);
            return true;
        }
        return false;
    }
    if (Instance* corner = piece_at(*this, side == 1 ? "walltriangle_il" : "walltriangle_ir", x - 24 * side, y + 16)) {
        go_to(corner->x + (side == 1 ? 0 : 16), corner->y + 16, side == 1 ? 180 : 0);
        return false;
    }
    if (!solid_at(*this, x - 8 * side, y)) {
        leave(0, vspeed);
        return true;
    }
    return false;
}

bool wallrunner::touch_corner() {
    const bool right = direct == 1;
    if (going_up()) {
        if (Instance* piece = piece_touched(*this, right ? "walltriangle_ir" : "walltriangle_il")) {
            go_to(piece->x + (right ? -16 : 32), piece->y, right ? 180 : 0);
        }
    } else if (on_ceiling()) {
        if (Instance* piece = piece_touched(*this, right ? "walltriangle_il" : "walltriangle_ir")) {
            go_to(piece->x + (right ? 16 : 0), piece->y + 16, 270);
        }
    } else if (piece_touched(*this, right ? "walltriangle_l" : "walltriangle_r") != nullptr) {
        leave(right ? speed() : -speed(), 0);
        return true;
    }
    return false;
}

void wallrunner::destroyed() {
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    p->visible = true;
    p->disablecontrols = 0;
    p->direct = ended_up ? direct : -direct;
}

void wallrunner::draw() {
    const pimo* p = first<pimo>();
    if (p == nullptr) return;
    Engine& e = eng();
    const double up = direct == 1 ? 90 : 270, down = direct == 1 ? 270 : 90;
    double px = round_even(x), py = round_even(y + 16), angle = 180;
    if (going_up()) {
        px = round_even(x - 16 * direct);
        angle = up;
    } else if (going_down()) {
        px = round_even(x + 16 * direct);
        angle = down;
    } else {
        py = round_even(y + 32);
    }
    if (p->isflashing == 1) {
        e.draw_sprite_inverted(sprite_index, image_index, px, py, direct, 1, angle, p->image_alpha);
    } else {
        e.draw_sprite(sprite_index, image_index, px, py, direct, 1, angle, 0xFFFFFF, p->image_alpha);
    }
}

// ---------------------------------------------------------------- slider

void slider::events(EventTable<slider>& e) {
    e.create(&slider::create);
    e.user(0, &slider::dash);
    e.alarm(0, &slider::skid_smoke);
    e.alarm(1, &slider::tucked);
    e.step(&slider::step);
    e.end_step(&slider::end_step);
    e.destroy(&slider::destroyed);
    e.collision<enemyparent>(&slider::touch_enemy);
}

void slider::create() {
    type = 0;
    hitpoint = 0;
    visible = false;
    image_speed = 0;
    eng().mixer.stop(eng().sound_index("snd_skid"));
    alarm[0] = 8;
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    p->invincible = 1;
    p->disablecontrols = 1;
    p->skidnow = 2;
    hspeed = p->hspeed;
    direct = p->direct;
    sprite_index = pimoslide(eng(), global(*this).powerup);
    mask_index = eng().sprite_index(pimo_form(global(*this).powerup) == 0 ? "spr_smallmask" : "spr_bigmask");
}

void slider::dash() {
    const bool penguin = pimo_form(global(*this).powerup) == 14;
    type = penguin ? 2 : 1;
    sprite_index = eng().sprite_index(penguin ? "spr_pimo_penguin_swim" : "spr_pimo_shell_ducking");
    image_index = 0;
    image_speed = 0.3;
    if (pimo* p = first<pimo>()) {
        p->isduck = 1;
        mask_index = p->mask_index;
    }
    alarm[1] = 6;
}

void slider::tucked() {
    if (type == 1) {
        sprite_index = eng().sprite_index("spr_inshell");
        image_index = 0;
    } else {
        image_speed = 0;
        image_index = 2;
    }
}

bool slider::slope_under(const TypeInfo& t) const {
    const Box b = rt().bbox(*this);
    return terrain_in(*this, t, b.left, b.bottom, b.right, b.bottom + 3);
}

// A slope rising to the left runs downhill to the right, and one rising to the right downhill to the left.
bool slider::downhill_right() const { return slope_under(rt().type<slope_l>()) || slope_under(rt().type<slope_sl>()); }
bool slider::downhill_left() const { return slope_under(rt().type<slope_r>()) || slope_under(rt().type<slope_sr>()); }

void slider::skid_smoke() {
    alarm[0] = 8;
    const bool right = downhill_right(), left = downhill_left();
    if (!right && !left) return;
    auto* s = rt().create<smoke>(right ? x - 8 : x + 1, y + 24);
    s->sprite_index = eng().sprite_index("spr_skidsmoke");
    s->depth = -6;
}

void slider::step() {
    pimo* p = first<pimo>();
    const bool down = global(*this).vjsdown == 1 || keywire_down(*this, "down");
    if (p == nullptr || !down) {
        destroy();
        return;
    }
    const int form = pimo_form(global(*this).powerup);
    if ((type == 1 && form != 13) || (type == 2 && form != 14)) {
        destroy();
        return;
    }
    p->hspeed = hspeed;
    p->direct = direct;
    p->x = x;
    y = p->y;
    p->invincible = 1;
    if (type != 0 && keywire_pressed(*this, "jump") && p->state < 2) {
        play(*this, "snd_jump");
        p->vspeed = -3;
        p->state = 2;
    }
    if (type == 2 && hspeed != 0) direct = sign(hspeed);
    if (type == 1) image_speed = std::fabs(hspeed) / 6;
    slopes_and_friction(*p);
    wall_ahead();
}

void slider::slopes_and_friction(const pimo& p) {
    const bool right = downhill_right(), left = downhill_left();
    if (left) hspeed = hspeed - 0.1;
    if (right) hspeed = hspeed + 0.1;
    hspeed = std::clamp(hspeed, -3.0, 3.0);
    if (right || left || p.state >= 2) return;
    const double drag = type == 0 ? 0.1 : 0.02;
    hspeed = std::fabs(hspeed) <= drag ? 0 : hspeed - drag * sign(hspeed);
    if (lt(std::fabs(hspeed), 0.05)) destroy();
}

bool slider::wall_ahead() {
    if (!alive() || hspeed == 0) return !alive();
    const Box b = rt().bbox(*this);
    const double ahead = hspeed > 0 ? b.right + 1 : b.left - 1;
    const double reach = hspeed > 0 ? b.right + 1 + hspeed : b.left - 1 + hspeed;
    if (!terrain_in<solid>(*this, std::min(ahead, reach), b.top + 4, std::max(ahead, reach), b.bottom - 1)) return false;
    if (type != 1) {
        destroy();
        return true;
    }
    play(*this, "snd_bump");
    rt().create<blockbumper>(x - 8, y + 16);
    auto* puff = rt().create<smoke>(x + 8 * sign(hspeed), y + 24);
    puff->sprite_index = eng().sprite_index("spr_shellbump");
    hspeed = -hspeed;
    return false;
}

void slider::touch_enemy(enemyparent& e) {
    if (!lt(e.hardness, 99)) return;
    musicalscale(*this, e, true);
    e.user(0);
}

void slider::end_step() {
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    if (type == 0) {
        sprite_index = pimoslide(eng(), global(*this).powerup);
        mask_index = eng().sprite_index(pimo_form(global(*this).powerup) == 0 ? "spr_smallmask" : "spr_bigmask");
    }
    // The player shows the slide's pose: the slide's picture and frame, held still by the slide.
    p->sprite_index = sprite_index;
    p->image_index = image_index;
    p->image_speed = 0;
}

void slider::destroyed() {
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    p->invincible = 0;
    p->disablecontrols = 0;
    p->skidnow = 0;
}

void register_move_types(Registry& r) {
    r.add<puller>({"puller", "spr_pimo_pull"});
    r.add<spinner>({"spinner", "spr_pimo_leaf_spin"});
    r.add<statue>({"statue", "spr_pimo_kordap_statue"});
    r.add<wallrunner>({"wallrunner", "spr_pimo_super_run", "spr_wallrunmask"});
    r.add<slider>({"slider", "spr_pimo_super_slide", "spr_bigmask"});
}

}  // namespace tav
