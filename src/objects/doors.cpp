#include "objects/doors.hpp"

#include <cmath>

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/persistent.hpp"
#include "core/routines.hpp"
#include "level/levelmanager.hpp"
#include "objects/warps.hpp"
#include "platform/math.hpp"
#include "player/pimo.hpp"
#include "player/transit.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// The door's jump inside one room: the player comes out at (px, py) with what the door form held, the view
// edge rests two frames so the view can catch up, and the screen fades in as on a room change.
void in_room_jump(Runtime& rt, double px, double py) {
    doorpimo* form = rt.first<doorpimo>();
    auto* p = rt.create<pimo>(px, py);
    if (form != nullptr) {
        if (p->alive()) p->holding = form->holding;
        form->destroy();
    }
    if (levelmanager* lm = rt.first<levelmanager>()) {
        lm->barrier = 1;
        lm->alarm[levelalarm::barrier_off] = 2;
    }
    if (auto* c = rt.first<tav::persistent>()) c->user(0);
}

}  // namespace

// ---- door ----

void door::events(EventTable<door>& e) {
    e.create(&door::create);
    e.step(&door::step);
    e.animation_end(&door::opened);
    e.draw(&door::draw);
    e.alarm(0, &door::lead_on);
}

void door::step() {
    if (!visible) return;
    if (global(*this).joystick != 6 && !keywire_down(*this, "up")) return;
    pimo* p = instance_place<pimo>(x, y);
    if (p == nullptr || p->state == 2) return;
    play(*this, "snd_door");
    image_speed = 0.15;
    rt().create<doorpimo>(x + 8, y - 16);
    p->destroy();
    alarm[0] = 55;
}

void door::opened() {
    image_speed = 0;
    image_index = 0;
}

void door::draw() {
    if (image_index < 4) eng().draw_sprite(eng().sprite_index(inside_sprite()), 0, x, y);
    eng().draw_sprite(sprite_index, image_index, x, y);
}

void door::lead_on() {
    if (auto* exit = instance_place<warproom>(x, y)) {
        // An exit past the last room leads nowhere: the player comes back out of this door instead of
        // staying inside it for good.
        if (leave_by(*this, exit->myroom, exit->postchange, exit->postx, exit->posty, 8)) return;
    }
    if (auto* point = instance_place<postchange>(x, y)) {
        in_room_jump(rt(), point->postx + 8, point->posty);
    } else {
        in_room_jump(rt(), x + 8, y - 16);
    }
}

// ---- locked doors ----

void door_locked::events(EventTable<door_locked>& e) {
    e.draw(&door_locked::draw);
    e.user(0, &door_locked::unlock);
}

void door_locked::draw() {
    eng().draw_sprite(sprite_index, 0, x, y);
    eng().draw_sprite(eng().sprite_index("spr_door_lock"), 0, x, y - 4);
}

void door_locked::unlock() {
    rt().create<door>(x, y);
    play(*this, "snd_chest");
    rt().create<smoke>(x, y);
    destroy();
}

void door_hidden_locked::unlock_hidden() {
    rt().create<door_hidden>(x, y)->visible = true;
    play(*this, "snd_chest");
    rt().create<smoke>(x, y);
    destroy();
}

// ---- door_bomb ----

void door_bomb::events(EventTable<door_bomb>& e) { e.collision<explosion>(&door_bomb::blown); }

void door_bomb::blown(explosion&) {
    if (!alive()) return;
    play(*this, "snd_break");
    for (double dir : {45.0, 60.0, 120.0, 135.0}) rt().create<shard>(x, y)->set_direction(dir);
    rt().create<door>(x, y);
    destroy();
}

// ---- key ----

void key::events(EventTable<key>& e) {
    e.end_step(&key::end_step);
    e.collision<door_locked>(&key::open);
}

void key::end_step() {
    holdparent::end_step();
    image_index = direct == 1 ? 0 : 1;
}

void key::open(door_locked& d) {
    if (!d.visible || !d.alive() || !alive()) return;
    d.user(0);
    destroy();
}

// ---- keyhole ----

void keyhole::events(EventTable<keyhole>& e) {
    e.create(&keyhole::create);
    e.step(&keyhole::step);
    e.draw(&keyhole::draw);
    e.alarm(0, &keyhole::done);
    e.collision<key>(&keyhole::take);
}

void keyhole::create() {
    ready = 0;
    scale = 0;
    fade = 1;
}

void keyhole::take(key& k) {
    pimo* p = first<pimo>();
    if (k.held != 1 || ready != 0 || p == nullptr) return;
    ready = 1;
    if (levelmanager* lm = rt().first<levelmanager>()) {
        lm->user(3);
        lm->alarm[levelalarm::clock] = 0;
    }
    play(*this, "snd_key");
    global(*this).clear = 2;
    keyx = k.x;
    keyy = k.y;
    keyframe = k.image_index;
    pimox = p->x;
    pimoy = p->y;
    pimosprite = p->sprite_index;
    pimoframe = p->image_index;
    pimodirect = p->direct;
    k.destroy();
    p->destroy();
    alarm[0] = 120;
}

void keyhole::step() {
    if (ready == 1) {
        scale += 0.02;
        if (ge(scale, 1)) ready = 2;
    } else if (ready == 2) {
        fade -= 0.1;
        if (le(fade, 0)) ready = 3;
    } else if (ready == 3 && gt(scale, 0)) {
        scale -= 0.02;
    }
}

void keyhole::draw() {
    Engine& e = eng();
    if (ready < 2) e.draw_sprite(sprite_index, 0, x, y);
    if (ready != 0) e.draw_sprite(e.sprite_index("spr_keyhole_animation"), 0, x + 8, y + 16, scale, scale);
    if (ready == 1 || ready == 2) {
        e.draw_sprite(e.sprite_index("spr_key"), keyframe, keyx, keyy, 1, 1, 0, 0xFFFFFF, fade);
        e.draw_sprite(static_cast<int>(pimosprite), pimoframe, round_even(pimox), pimoy, pimodirect, 1, 0, 0xFFFFFF, fade);
    }
}

void keyhole::done() {
    eng().mixer.stop_all();
    return_to_map(*this);
}

void register_door_types(Registry& r) {
    r.add<door>({"door", "spr_door"});
    r.add<doortoboss, door>({"doortoboss", "spr_door"});
    // The level manager shows the hidden ones while the P-switch state runs.
    r.add<door_hidden, door>({"door_hidden", "spr_door", "", 0, false});
    r.add<door_locked>({"door_locked", "spr_door"});
    r.add<door_hidden_locked, door_locked>({"door_hidden_locked", "spr_door", "", 0, false});
    r.add<door_bomb>({"door_bomb", "spr_door_bomb"});
    r.add<key, holdparent>({"key", "spr_key"});
    r.add<keyhole>({"keyhole", "spr_keyhole"});
}

}  // namespace tav
