#include "core/carry.hpp"

#include "core/game.hpp"
#include "core/effects.hpp"
#include "core/routines.hpp"
#include "objects/blocks.hpp"
#include "enemies/enemy_protocol.hpp"
#include "player/pimo.hpp"
#include "player/transit.hpp"

namespace tav {

namespace {

void hand_over_at_room_end(const Instance& thing) {
    GameState& g = global(thing);
    g.carrieditem = thing.type().index;
    g.carriedsprite = thing.sprite_index;
}

// The hands a thing is in when the player is away: the pipe traveller, the door form, the note-block launch
// and the jump arrival, the first of them that exists. The vine arrival carries nothing.
struct Bearer {
    transitform* form = nullptr;
    bool hidden = false;      // the traveller and the door form keep the thing out of sight
    double yshift = 0;        // a carried thing's y from the form's
};

Bearer bearer(const Runtime& rt) {
    if (auto* w = rt.first<warppimo>()) return {w, true, 0};
    if (auto* d = rt.first<doorpimo>()) return {d, true, 16};
    if (auto* n = rt.first<warpnoteblock>()) return {n, false, 11};
    if (auto* j = rt.first<jumpspawn>()) return {j, false, 11};
    return {};
}

void let_go_of(const Runtime& rt) {
    if (pimo* p = rt.first<pimo>()) p->holding = 0;
    if (auto* w = rt.first<warppimo>()) w->holding = 0;
    if (auto* d = rt.first<doorpimo>()) d->holding = 0;
}

}  // namespace

// ---- carryparent ----

void carryparent::events(EventTable<carryparent>& e) {
    e.create(&carryparent::create);
    e.step(&carryparent::step);
    e.end_step(&carryparent::end_step);
    e.destroy(&carryparent::destroyed);
    e.room_end(&carryparent::room_end);
    e.user(2, &carryparent::thrown);
    e.collision<enemyparent>(&carryparent::strike);
}

void carryparent::create() {
    image_speed = 0;
    held = 0;
    hitpoint = 0;
}

void carryparent::step() {
    if (held == 0) return;
    if (vspeed > 4) vspeed = 4;
    if (outside_view(*this)) destroy();
}

void carryparent::end_step() {
    if (held != 0) return;
    const Sprite* s = rt().sprite(sprite_index);
    const double width = s != nullptr ? s->width : 0, height = s != nullptr ? s->height : 0;
    const double xorigin = s != nullptr ? s->xorigin : 0;
    pimo* p = first<pimo>();
    if (p == nullptr) {
        const Bearer b = bearer(rt());
        if (b.form == nullptr) {
            held = 1;
            gravity = 0.25;
            return;
        }
        if (b.hidden) b.form->myitem = sprite_index;
        x = b.form->x - width / 2 + xorigin;
        y = b.form->y + b.yshift;
        if (b.hidden) b.form->holding = 2;
        visible = !b.hidden;
    } else {
        x = p->x - width / 2 + xorigin;
        y = p->y + 11;
        p->holding = 1;
        visible = true;
    }
    if (p != nullptr && keywire_pressed(*this, "special") && p->disablecontrols == 0) {
        held = 1;
        eng().play(eng().sound_index("snd_hah"));
        eng().play(eng().sound_index("snd_throw"));
        p->alarm[0] = 2;
        gravity = 0.25;
        user(2);
    }
    // Overhead: the computed y is where its bottom goes, over a small player's head 10 pixels lower.
    if (image_yscale == 1) y = y - height;
    if (global(*this).powerup == 0) y = y + 10;
}

void carryparent::thrown() {
    if (const pimo* p = first<pimo>()) hspeed = p->hspeed + 2 * p->direct;
    vspeed = 0;
}

// Falling after its throw, it knocks out the enemies it comes down on and bounces off them.
void carryparent::strike(enemyparent& e) {
    if (held == 0 || vspeed <= 0 || !lt(e.hardness, 99)) return;
    musicalscale(*this, e, true);
    vspeed = -3;
    e.user(0);
}

void carryparent::destroyed() {
    if (held == 0) let_go_of(rt());
}

void carryparent::room_end() {
    if (held == 0) hand_over_at_room_end(*this);
}

// ---- holdparent ----

void holdparent::events(EventTable<holdparent>& e) {
    e.create(&holdparent::create);
    e.step(&holdparent::step);
    e.end_step(&holdparent::end_step);
    e.destroy(&holdparent::destroyed);
    e.room_end(&holdparent::room_end);
    e.collision<pimo>(&holdparent::touch_player);
    e.collision<blockparent>(&holdparent::lifted);
    e.user(2, &holdparent::kicked);
}

// Only a loose thing is thrown up by a bumped block; one in the player's hands goes where he goes.
void holdparent::lifted(blockparent& b) {
    if (held == 0 && b.vspeed < 0) vspeed = -4;
}

void holdparent::create() {
    image_speed = 0;
    held = 0;
    direct = 1;
}

void holdparent::step() {
    if (held != 0) return;
    physicsparent::step();
    if (lt(std::fabs(hspeed), 0.125)) {
        hspeed = 0;
    } else {
        hspeed -= 0.075 * sign(hspeed);
        if (lt(std::fabs(hspeed), 0.125)) hspeed = 0;
    }
}

void holdparent::end_step() {
    if (held != 1) return;
    pimo* p = first<pimo>();
    if (p == nullptr) {
        follow_form();
        return;
    }
    x = p->x - 8 + 10 * p->direct;
    y = p->y + 15;
    if (keywire_down(*this, "special")) {
        p->holding = 2;
        direct = p->direct;
    } else if (p->disablecontrols == 0) {
        // Released with the controls taken, it stays in the hands until they come back.
        eng().play(eng().sound_index("snd_kick"));
        p->user(7);
        p->holding = 0;
        held = 0;
        depth = 0;
        user(2);
    }
    visible = true;
}

void holdparent::follow_form() {
    const Bearer b = bearer(rt());
    if (b.form == nullptr) {
        held = 0;
        return;
    }
    if (b.hidden) {
        b.form->myitem = sprite_index;
        x = b.form->x - 8;
        y = b.form->y + 16;
        b.form->holding = 2;
        visible = false;
    } else if (b.form->type().derives_from(rt().type<warpnoteblock>())) {
        x = b.form->x - 8 + 10 * b.form->direct;
        y = b.form->y + 15;
        b.form->holding = 2;
        visible = true;
    } else {
        x = b.form->x + 2;
        y = b.form->y + 15;
        visible = true;
    }
}

void holdparent::touch_player(pimo& p) {
    if (held != 0) return;
    const Box them = rt().bbox(p), me = rt().bbox(*this);
    if (lt(them.bottom, me.top - vspeed + 5) && p.vspeed > 0) {
        user(1);   // stepped on
    } else if (canhold<pimo>(*this)) {
        p.holding = 2;
        held = 1;
        depth = -4;
        gravity = 0;
        set_speed(0);
    }
}

void holdparent::kicked() {
    if (const pimo* p = first<pimo>()) hspeed = p->hspeed + 1.5 * p->direct;
    vspeed = terrain_at<solid>(*this, x, y) ? 0 : -1;
    push_while(*this, 0, -1, [this] {
        const Box b = rt().bbox(*this);
        return terrain_in<slopeparent>(*this, b.left, b.bottom, b.right, b.bottom);
    });
}

void holdparent::destroyed() {
    if (held == 1) let_go_of(rt());
}

void holdparent::room_end() {
    if (held == 1) hand_over_at_room_end(*this);
}

void register_carry_types(Registry& r) {
    r.add<carryparent>({"carryparent"});
    r.add<holdparent, physicsparent>({"holdparent"});
}

}  // namespace tav
