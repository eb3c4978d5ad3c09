/*
 * Each step the aura copies the place of the player, or of the pipe traveller when no player
 * exists, and hides when it finds neither; `sparkle` and `strike` do nothing while it is hidden.
 * Alarm 0 counts the time left and ends in `over`, while alarms 1 and 2 set themselves again to
 * keep the flashing and the sparkles going. At a room's end a count above 5 is kept in the global
 * `star`; otherwise the music stops there.
 */
#include "player/star_power.hpp"

#include "core/effects.hpp"
#include "core/game.hpp"
#include "enemies/enemy_protocol.hpp"
#include "level/levelmanager.hpp"
#include "objects/blocks.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

constexpr double star_frames = 400;

}  // namespace

void invincibility::events(EventTable<invincibility>& e) {
    e.create(&invincibility::create);
    e.step(&invincibility::step);
    e.room_end(&invincibility::room_end);
    e.alarm(0, &invincibility::over);
    e.alarm(1, &invincibility::flash);
    e.alarm(2, &invincibility::sparkle);
    e.collision<enemyparent>(&invincibility::strike);
}

void invincibility::create() {
    hitpoint = 0;
    image_speed = 0.25;
    alarm[0] = star_frames;
    alarm[1] = 4;
    alarm[2] = 8;
}

// The pipe traveller is the warps' own; a game without it has none to follow.
Instance* invincibility::traveller() const {
    const TypeInfo* t = rt().registry().find("warppimo");
    return t != nullptr ? rt().first(*t) : nullptr;
}

void invincibility::set_traveller_flashing(double on) const {
    Instance* w = traveller();
    if (w == nullptr) return;
    // Only an `Instance` pointer is at hand, so the field is found by name; a type without it is
    // left as it is.
    if (const auto f = w->type().fields.find("isflashing"); f != w->type().fields.end()) f->second(*w, FieldValue{"", on, true});
}

void invincibility::step() {
    if (pimo* p = first<pimo>()) {
        x = p->x;
        y = p->y;
        depth = -6;
        visible = true;
        // It strikes what the player's own box touches, small or big.
        mask_index = p->mask_index >= 0 ? static_cast<int>(p->mask_index) : static_cast<int>(p->sprite_index);
        // Written anew each step, so it holds for as long as the aura rides on the player.
        p->invincible = -1;
    } else if (Instance* w = traveller()) {
        x = w->x;
        y = w->y;
        depth = 10;
        visible = true;
    } else {
        visible = false;
    }
}

void invincibility::flash() {
    alarm[1] = 4;
    pimo* p = first<pimo>();
    const double on = p != nullptr && p->isflashing == 1 ? 0 : 1;
    if (p != nullptr) p->isflashing = on;
    set_traveller_flashing(on);
}

void invincibility::sparkle() {
    // Set before the visibility test, so a hidden aura takes up its sparkles again once it shows.
    alarm[2] = 8;
    if (!visible) return;
    Random& r = eng().random;
    auto* s = rt().create<sparkletrail>(x + r.real_range(-8, 8), y + r.real_range(-8, 8));
    if (s->alive()) s->depth = depth;
}

void invincibility::strike(enemyparent& e) {
    if (!visible || e.hardness >= 99) return;
    musicalscale(*this, e, true);
    // A boss loses all its hitpoints before user event 0 reaches it, so the event finds none left.
    if (auto* boss = dynamic_cast<bossparent*>(&e)) boss->hitpoints = 0;
    e.user(0);
}

void invincibility::over() {
    Engine& en = eng();
    en.mixer.stop(en.sound_index("snd_gambrix"));
    if (auto* m = first<levelmanager>()) m->alarm[levelalarm::music_start] = 1;
    if (pimo* p = first<pimo>()) {
        p->isflashing = 0;
        // Grace refuses a player under star power, so he leaves it first.
        p->invincible = 1;
        p->user(6);
    }
    set_traveller_flashing(0);
    destroy();
}

void invincibility::room_end() {
    if (alarm[0] > 5) {
        global(*this).star = alarm[0];
    } else {
        eng().mixer.stop(eng().sound_index("snd_gambrix"));
    }
}

void register_star_power_type(Registry& r) { r.add<invincibility>({"invincibility", "spr_invincibility", "", -6}); }

}  // namespace tav
