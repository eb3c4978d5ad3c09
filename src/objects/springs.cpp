#include "objects/springs.hpp"

#include "core/effects.hpp"
#include "core/input_layer.hpp"
#include "core/routines.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// The start of every spring's throw: the squash plays once, and the player bounces off.
pimo* squash_and_bounce(Instance& self) {
    self.image_speed = 0.5;
    pimo* p = self.first<pimo>();
    if (p != nullptr) p->user(1);
    return p;
}

}  // namespace

// ---------------------------------------------------------------- spring

void spring::events(EventTable<spring>& e) {
    e.user(1, &spring::stepped_on);
    e.animation_end(&spring::sprung);
}

void spring::stepped_on() {
    pimo* p = squash_and_bounce(*this);
    play(*this, "snd_spring");
    if (p != nullptr) p->vspeed = -5.2;
}

// ---------------------------------------------------------------- spring_super

void spring_super::events(EventTable<spring_super>& e) {
    e.user(1, &spring_super::stepped_on);
    e.animation_end(&spring_super::sprung);
}

void spring_super::stepped_on() {
    pimo* p = squash_and_bounce(*this);
    // The bounce has just read the jump key: 1 means it is held.
    if (p != nullptr && p->jumpnow == 1) {
        play(*this, "snd_superspring");
        play(*this, "snd_jippel");
        p->vspeed = -6.7;
    } else {
        play(*this, "snd_spring");
        if (p != nullptr) p->vspeed = -5.2;
    }
}

// ---------------------------------------------------------------- spring_timed

void spring_timed::events(EventTable<spring_timed>& e) {
    e.create(&spring_timed::create);
    e.step(&spring_timed::step);
    e.alarm(0, &spring_timed::time_up);
    e.alarm(1, &spring_timed::blink_out);
    e.alarm(2, &spring_timed::blink_in);
    e.destroy(&spring_timed::destroyed);
}

void spring_timed::create() {
    holdparent::create();
    timed = 0;
}

void spring_timed::step() {
    holdparent::step();
    if (held == 1 && timed == 0) {
        timed = 1;
        alarm[0] = 500;
        alarm[1] = 400;
    }
}

void spring_timed::blink_out() {
    image_alpha = 0.4;
    alarm[2] = 2;
}

void spring_timed::blink_in() {
    image_alpha = 1;
    alarm[1] = 2;
}

void spring_timed::time_up() {
    if (!outside_view(*this)) play(*this, "snd_bump");
    destroy();
}

void spring_timed::destroyed() {
    rt().create<spring_timed>(xstart, ystart);
    rt().create<smoke>(xstart, ystart);
    holdparent::destroyed();
}

// ---------------------------------------------------------------- propellerblock

void propellerblock::events(EventTable<propellerblock>& e) { e.end_step(&propellerblock::end_step); }

void propellerblock::end_step() {
    holdparent::end_step();
    pimo* p = first<pimo>();
    if (held == 1 && p != nullptr && keywire_pressed(*this, "jump")) p->vspeed += -10;
    if (held == 1 && p != nullptr && p->state == 2) {
        p->stompstyle = 1;
        image_speed = 0.15;
    } else {
        image_speed = 0;
        image_index = 0;
    }
}

void register_spring_types(Registry& r) {
    r.add<spring, holdparent>({"spring", "spr_spring"});
    r.add<spring_super, holdparent>({"spring_super", "spr_spring_super"});
    r.add<spring_timed, spring>({"spring_timed", "spr_spring_timed"});
    r.add<spring_blue, spring>({"spring_blue", "spr_spring_blue"});
    r.add<spring_hidden>({"spring_hidden", "spr_spring_blue", "", 0, false});
    r.add<propellerblock, holdparent>({"propellerblock", "spr_propellerblock"});
}

}  // namespace tav
