#include "player/deadpimo.hpp"

#include "core/game.hpp"
#include "level/levelmanager.hpp"
#include "core/routines.hpp"

namespace tav {

void deadpimo::events(EventTable<deadpimo>& e) {
    e.create(&deadpimo::create);
    e.step(&deadpimo::step);
    // The return timer is the lower slot: armed while the jump timer's slot runs, it then starts counting
    // on the next frame, so the whole death lasts exactly 60 + 140 frames.
    e.alarm(0, &deadpimo::give_up);
    e.alarm(1, &deadpimo::jump_off);
}

void deadpimo::create() {
    direct = 1;
    // Two deaths in one frame (a crush and the time-up, say) are one death and cost one life.
    for (Instance* other : rt().all(type())) {
        if (other != this) {
            destroy();
            return;
        }
    }
    GameState& g = global(*this);
    if (levelmanager* manager = first<levelmanager>()) {
        manager->user(3);   // the music stops for good
        manager->alarm[levelalarm::clock] = -1;
    }
    g.lives_ -= 1;
    g.died = 1;
    g.powerup = 0;
    Engine& e = eng();
    e.play(e.sound_index("snd_dead"), 1);
    e.play(e.sound_index("snd_oppalay"));
    // Knocked out with his arms thrown up while he hangs; he flails as he hops and falls.
    sprite_index = e.sprite_index("spr_pimo_dead");
    image_index = 0;
    image_speed = 0;
    alarm[1] = 60;
}

void deadpimo::step() {
    // Past its jump it drops at a steady 4 pixels per frame.
    if (vspeed > 4) {
        vspeed = 4;
        gravity = 0;
    }
}

void deadpimo::jump_off() {
    gravity = 0.2;
    vspeed = -6;
    image_speed = 0.2;
    alarm[0] = 140;
}

void deadpimo::give_up() { return_to_map(*this); }

void register_deadpimo_type(Registry& r) { r.add<deadpimo>({"deadpimo", "spr_pimo_dead", "", -10}); }

}  // namespace tav
