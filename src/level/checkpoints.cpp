#include "level/checkpoints.hpp"

#include "core/game.hpp"
#include "core/effects.hpp"
#include "objects/powerups.hpp"
#include "player/pimo.hpp"

namespace tav {

void checkpoint::events(EventTable<checkpoint>& e) {
    e.create(&checkpoint::create);
    e.room_start(&checkpoint::room_start);
    e.collision<pimo>(&checkpoint::touch_player);
    e.draw(&checkpoint::draw);
}

void checkpoint::create() {
    sprite_index = eng().sprite_index("spr_flag_zolmak");
    image_speed = 0.15;
}

bool checkpoint::taken() const { return sprite_index == eng().sprite_index("spr_flag_pimo"); }

void checkpoint::room_start() {
    if (global(*this).checkpoint == id) sprite_index = eng().sprite_index("spr_flag_pimo");
}

void checkpoint::touch_player(pimo& p) {
    if (taken()) return;
    sprite_index = eng().sprite_index("spr_flag_pimo");
    GameState& g = global(*this);
    g.checkpoint = id;
    g.checkpointroom = rt().room();
    Engine& e = eng();
    e.play(e.sound_index("snd_whistle"));
    if (g.powerup == 0) {
        rt().create<mushroom>(p.x, p.y + 16);
    } else {
        e.play(e.sound_index("snd_gotcha"));
    }
    rt().create<spinthump>(x + 18, y + 24);
}

void checkpoint::draw() {
    eng().draw_sprite(eng().sprite_index("spr_checkpoint"), 0, x, y);
    eng().draw_sprite(sprite_index, image_index, x + 10, y + 16);
}

void wingedcheckpoint::events(EventTable<wingedcheckpoint>& e) {
    e.create(&wingedcheckpoint::create);
    e.draw(&wingedcheckpoint::draw);
}

void wingedcheckpoint::create() {
    checkpoint::create();
    rt().create<wcheckpointpole>(x, y);
}

void wingedcheckpoint::draw() {
    eng().draw_sprite(sprite_index, image_index, x + 10, y + 16);
    const wcheckpointpole* pole = first<wcheckpointpole>();
    eng().draw_sprite(eng().sprite_index("spr_wingedcheckpoint"), pole != nullptr ? pole->image_index : 0, x, y);
}

void register_checkpoint_types(Registry& r) {
    // The flag's box is the pole's, so the player takes it by touching the pole or the flag on it.
    r.add<checkpoint>({"checkpoint", "spr_flag_zolmak", "spr_checkpoint"});
    r.add<wingedcheckpoint, checkpoint>({"wingedcheckpoint", "spr_flag_zolmak", "spr_checkpoint"});
    r.add<wcheckpointpole>({"wcheckpointpole", "spr_wingedcheckpoint", "", 0, false});
}

}  // namespace tav
