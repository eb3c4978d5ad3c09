#include "objects/switches.hpp"

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/terrain.hpp"
#include "level/levelmanager.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

InstanceId make_wall(Instance& self) {
    auto* s = self.rt().create<solid>(self.x, self.y);
    s->owner = self.id;
    return s->id;
}

void remove_wall(Instance& self, InstanceId& wall) {
    if (Instance* s = self.rt().find_any(wall)) s->destroy();
    wall = noone;
}

bool showing(const Instance& self, const char* sprite) { return self.sprite_index == self.eng().sprite_index(sprite); }

// A palace block: the outline (frame 1) while its flag is 0; a solid block (frame 0) once it is 1.
void show_palace_flag(Instance& self, double flag) {
    self.image_speed = 0;
    if (flag == 0) {
        self.image_index = 1;
    } else {
        self.image_index = 0;
        make_wall(self);
    }
}

// The fixed switches' press: a player falling onto the top few pixels of it while it is up.
bool lands_on(const Instance& self, const pimo& p) { return self.image_index == 0 && p.y < self.y - 27 && p.vspeed > 0; }

}  // namespace

void start_pswitch(const Instance& starter) {
    levelmanager* lm = starter.first<levelmanager>();
    if (lm == nullptr) return;
    lm->user(1);
    lm->alarm[levelalarm::pswitch_end] = 800;
}

// ---------------------------------------------------------------- onoffblock

void onoffblock::events(EventTable<onoffblock>& e) {
    e.create(&onoffblock::create);
    e.alarm(1, &onoffblock::toggle);
}

void onoffblock::create() {
    image_speed = 0;
    image_index = global(*this).onoffblock;
    ready = 0;
    make_solid(1, 1);
}

void onoffblock::toggle() {
    back_in_place();
    play(*this, "snd_magic");
    GameState& g = global(*this);
    g.onoffblock = g.onoffblock == 0 ? 1 : 0;
    for (onoffblock* b : rt().all<onoffblock>()) b->image_index = g.onoffblock;
    for (onoffplatform* p : rt().all<onoffplatform>()) p->user(static_cast<int>(g.onoffblock));
    ready = 0;
}

// ---------------------------------------------------------------- onoffplatform, pplatform

void onoffplatform::events(EventTable<onoffplatform>& e) {
    e.create(&onoffplatform::create);
    e.user(0, &onoffplatform::become_solid);
    e.user(1, &onoffplatform::become_outline);
    e.destroy(&onoffplatform::destroyed);
}

void onoffplatform::create() {
    image_speed = 0.15;
    if (global(*this).onoffblock == 0) {
        mysolid = make_wall(*this);
    } else {
        sprite_index = eng().sprite_index("spr_poutline");
    }
}

void onoffplatform::become_solid() {
    mysolid = make_wall(*this);
    sprite_index = eng().sprite_index("spr_onoffplatform");
}

void onoffplatform::become_outline() {
    remove_wall(*this, mysolid);
    sprite_index = eng().sprite_index("spr_poutline");
}

void onoffplatform::destroyed() { remove_wall(*this, mysolid); }

void pplatform::events(EventTable<pplatform>& e) {
    e.create(&pplatform::create);
    e.user(0, &pplatform::become_solid);
    e.user(1, &pplatform::become_outline);
    e.destroy(&pplatform::destroyed);
}

void pplatform::create() {
    image_speed = 0.15;
    sprite_index = eng().sprite_index("spr_poutline");
}

void pplatform::become_solid() {
    if (!showing(*this, "spr_poutline")) return;
    sprite_index = eng().sprite_index("spr_pplatform");
    mysolid = make_wall(*this);
}

void pplatform::become_outline() {
    sprite_index = eng().sprite_index("spr_poutline");
    remove_wall(*this, mysolid);
}

void pplatform::destroyed() { remove_wall(*this, mysolid); }

// ---------------------------------------------------------------- palace blocks

void area_red::events(EventTable<area_red>& e) { e.create(&area_red::create); }
void area_red::create() { show_palace_flag(*this, global(*this).palacered); }
void area_blue::events(EventTable<area_blue>& e) { e.create(&area_blue::create); }
void area_blue::create() { show_palace_flag(*this, global(*this).palaceblue); }
void area_yellow::events(EventTable<area_yellow>& e) { e.create(&area_yellow::create); }
void area_yellow::create() { show_palace_flag(*this, global(*this).palaceyellow); }
void area_green::events(EventTable<area_green>& e) { e.create(&area_green::create); }
void area_green::create() { show_palace_flag(*this, global(*this).palacegreen); }

// ---------------------------------------------------------------- pswitch, eswitch

void pswitch::events(EventTable<pswitch>& e) {
    e.create(&pswitch::create);
    e.user(1, &pswitch::stepped_on);
    e.animation_end(&pswitch::pressed);
}

void pswitch::create() {
    holdparent::create();
    image_speed = 0.15;
}

void pswitch::stepped_on() {
    if (!showing(*this, "spr_pswitch")) return;
    sprite_index = eng().sprite_index("spr_pswitch_press");
    image_speed = 0.5;
    image_index = 0;
    play(*this, "snd_krunsel");
}

void pswitch::pressed() {
    if (!showing(*this, "spr_pswitch_press")) return;
    start_pswitch(*this);
    rt().create<smoke>(x, y);
    destroy();
}

void eswitch::events(EventTable<eswitch>& e) {
    e.user(1, &eswitch::stepped_on);
    e.alarm(0, &eswitch::back_up);
}

void eswitch::stepped_on() {
    if (image_index != 0) return;
    image_index = 1;
    play(*this, "snd_krunsel");
    start_pswitch(*this);
    alarm[0] = 800;
}

// ---------------------------------------------------------------- eswitch_red, fswitch

void eswitch_red::events(EventTable<eswitch_red>& e) {
    e.create(&eswitch_red::create);
    e.collision<pimo>(&eswitch_red::touch_player);
    e.alarm(0, &eswitch_red::back_up);
}

void eswitch_red::touch_player(pimo& p) {
    if (!lands_on(*this, p)) return;
    image_index = 1;
    play(*this, "snd_krunsel");
    start_pswitch(*this);
    alarm[0] = 800;
}

void fswitch::events(EventTable<fswitch>& e) {
    e.create(&fswitch::create);
    e.collision<pimo>(&fswitch::touch_player);
    e.alarm(0, &fswitch::back_up);
    e.room_end(&fswitch::room_end);
}

void fswitch::touch_player(pimo& p) {
    if (!lands_on(*this, p)) return;
    image_index = 1;
    play(*this, "snd_krunsel");
    global(*this).fireoff = 1;
    alarm[0] = 800;
}

void fswitch::back_up() {
    global(*this).fireoff = 0;
    image_index = 0;
}

// Its timer goes with the room: a press must not keep the flames off for the rest of the run.
void fswitch::room_end() {
    if (image_index == 1) global(*this).fireoff = 0;
}

void register_switch_types(Registry& r) {
    r.add<onoffblock, blockparent>({"onoffblock", "spr_onoffblock"});
    r.add<onoffplatform>({"onoffplatform", "spr_onoffplatform"});
    r.add<pplatform>({"pplatform", "spr_pplatform"});
    r.add<area_red>({"area_red", "spr_area_red"});
    r.add<area_blue>({"area_blue", "spr_area_blue"});
    r.add<area_yellow>({"area_yellow", "spr_area_yellow"});
    r.add<area_green>({"area_green", "spr_area_green"});
    r.add<pswitch, holdparent>({"pswitch", "spr_pswitch"});
    r.add<eswitch, holdparent>({"eswitch", "spr_eswitch"});
    r.add<eswitch_red>({"eswitch_red", "spr_eswitch_red"});
    r.add<fswitch>({"fswitch", "spr_fswitch"});
}

}  // namespace tav
