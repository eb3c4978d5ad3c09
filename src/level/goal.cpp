#include "level/goal.hpp"

#include <algorithm>
#include <cmath>

#include "level/checkpoints.hpp"
#include "core/effects.hpp"
#include "core/game.hpp"
#include "level/levelmanager.hpp"
#include "core/routines.hpp"
#include "level/scrolling.hpp"
#include "core/terrain.hpp"
#include "enemies/enemy_protocol.hpp"
#include "player/pimo.hpp"
#include "player/pimo_sprites.hpp"

namespace tav {

// ---------------------------------------------------------------- the poles

int goal_band_event(double below) {
    // Every 16 pixels lower is one step less: a life, 4000, 2000, 1000, 800, 400, 200, then 100.
    const int band = static_cast<int>(std::floor(std::max(below, 0.0) / 16));
    return std::max(7 - band, 0);
}

void flagpole::events(EventTable<flagpole>& e) {
    e.create(&flagpole::create);
    e.step(&flagpole::step);
    e.collision<pimo>(&flagpole::touch_player);
}

void flagpole::create() {
    Instance* f = rt().create<tav::flag>(x + 10, y + 17);
    // The pennant flies away from the pole, to its right: mirrored about its left edge, same box.
    f->image_xscale = -1;
    f->x = f->x + 15;
    flag = f->id;
    image_speed = 0;
}


void flagpole::hold_left_of_pole(Instance& i) const {
    if (i.x > x) i.x = x;
}

void flagpole::step() {
    // Nothing passes over the pole: whatever is in the column above it stays on this side.
    const Box b = rt().bbox(*this);
    if (b.empty()) return;
    const auto hold = [&](const TypeInfo* t) {
        if (t == nullptr) return;
        for (Instance* i : rt().collision_rectangle_list(b.left, 0, b.right, y, *t, false)) hold_left_of_pole(*i);
    };
    hold(&rt().type<pimo>());
    hold(rt().registry().find("slider"));
    hold(rt().registry().find("ccar"));
}

void flagpole::touch_player(pimo& p) {
    if (Instance* f = rt().find_any(flag)) f->vspeed = 1.5;
    rt().create<score>(x, p.y)->user(goal_band_event(p.y - y));
    if (const TypeInfo* car = rt().registry().find("ccar")) {
        if (Instance* c = rt().first(*car)) c->alarm[0] = 1;
    }
    const double at_y = p.y;
    p.destroy();
    rt().create<goalpimo>(x + 9, at_y);
}

void flagpole_secret::events(EventTable<flagpole_secret>& e) { e.create(&flagpole_secret::create); }

void flagpole_secret::create() {
    flagpole::create();
    if (Instance* f = rt().find_any(flag)) f->sprite_index = eng().sprite_index("spr_flag_secret");
    image_index = 1;
}

// ---------------------------------------------------------------- the goal form

void goalpimo::events(EventTable<goalpimo>& e) {
    e.create(&goalpimo::create);
    e.step(&goalpimo::step);
    e.collision<solidtop>(&goalpimo::land);
    e.collision<incastle>(&goalpimo::reach_castle);
    e.draw(&goalpimo::draw);
    e.alarm(0, &goalpimo::jump_off);
    e.alarm(1, &goalpimo::start_fade);
    e.alarm(2, &goalpimo::count);
    e.alarm(3, &goalpimo::finish);
}

void goalpimo::create() {
    direct = 1;
    GameState& g = global(*this);
    if (levelmanager* m = first<levelmanager>()) {
        m->user(3);
        m->alarm[levelalarm::clock] = -1;
    }
    // A room with a secret pole is the secret exit, whichever of its poles was touched.
    g.clear = instance_exists<flagpole_secret>() ? 2 : 1;
    g.checkpoint = noone;
    ready = 0;
    image_speed = 0;
    sprite_index = pimogoal(eng(), g.powerup);
    vspeed = 1.5;
    eng().play(eng().sound_index("snd_flagpole"));
    alarm[0] = 130;
}

void goalpimo::step() {
    // The level is won: what is left of the enemies goes up in smoke.
    const auto puff = [&](const TypeInfo* t) {
        if (t == nullptr) return;
        for (Instance* i : rt().all(*t)) {
            rt().create<smoke>(i->x, i->y);
            rt().destroy(*i);
        }
    };
    puff(&rt().type<enemyparent>());
    puff(rt().registry().find("shell"));
    if (fading) image_alpha = std::max(0.0, image_alpha - 0.05);
    // A level without a castle entrance ahead still ends: the walk stops at the room's edge.
    if (ready == 3 && x + 6 >= rt().room_width()) arrive(rt().room_width() - 6);
}

void goalpimo::land(solidtop& ground) {
    gravity = 0;
    vspeed = 0;
    y = ground.y - 32;
    if (ready == 0) {
        ready = 1;
        x = x - 3;
        direct = -1;
    } else if (ready == 2) {
        ready = 3;
        sprite_index = pimowalk(eng(), global(*this).powerup);
        image_speed = 0.15;
    }
}

void goalpimo::reach_castle(incastle& door) {
    if (ready == 3 && x > door.x) arrive(door.x);
}

void goalpimo::arrive(double at_x) {
    x = at_x;
    ready = 4;
    hspeed = 0;
    alarm[1] = 10;
    if (global(*this).timer > 0) alarm[2] = 1;
    else alarm[3] = 1;
    sprite_index = pimowarp(eng(), global(*this).powerup);
    image_index = 0;
    image_speed = 0;
}

void goalpimo::draw() {
    eng().draw_sprite(sprite_index, image_index, x, y, direct, 1, 0, 0xFFFFFF, image_alpha);
}

void goalpimo::jump_off() {
    ready = 2;
    Engine& e = eng();
    e.play(e.sound_index("snd_flagsong"), 1);
    e.play(e.sound_index("snd_jippel"));
    direct = 1;
    sprite_index = pimojump(e, global(*this).powerup);
    hspeed = 1;
    vspeed = -3;
    gravity = 0.225;
}

void goalpimo::count() {
    GameState& g = global(*this);
    Engine& e = eng();
    if (g.timer <= 0) {
        e.play(e.sound_index("snd_countend"));
        alarm[3] = 1;
        return;
    }
    if (g.timer > 4) {
        g.score_ += 500;
        g.timer -= 5;
    } else {
        g.score_ += 100;
        g.timer -= 1;
    }
    e.play(e.sound_index("snd_count"));
    alarm[2] = 4;
}

void goalpimo::finish() {
    if (eng().mixer.is_playing(eng().sound_index("snd_flagsong"))) {
        alarm[3] = 1;
        return;
    }
    GameState& g = global(*this);
    if (rt().room() == rt().room_index("rm_intro_fpole")) {
        g.powerup = 0;
        g.reserveitem = 0;
    }
    return_to_map(*this);
}

void register_goal_types(Registry& r) {
    register_checkpoint_types(r);
    r.add<flagpole>({"flagpole", "spr_flagpole"});
    r.add<flagpole_secret, flagpole>({"flagpole_secret", "spr_flagpole"});
    r.add<goalpimo>({"goalpimo", "spr_pimo_big_goal", "spr_bigmask", -10});
    register_scroll_types(r);
}

}  // namespace tav
