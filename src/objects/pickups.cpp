#include "objects/pickups.hpp"

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/item_tables.hpp"
#include "core/routines.hpp"
#include "core/terrain.hpp"
#include "enemies/shell.hpp"
#include "level/levelmanager.hpp"
#include "objects/blocks.hpp"
#include "platform/math.hpp"
#include "player/pimo.hpp"
#include "player/tibbo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// Makes an instance of a type another family owns, by its name; nothing while the game has no such type.
Instance* create_named(const Instance& self, const char* name, double px, double py) {
    const TypeInfo* t = self.rt().registry().find(name);
    return t != nullptr ? self.rt().create(*t, px, py) : nullptr;
}

void popup(const Instance& self, int event, double px, double py) {
    if (auto* s = self.rt().create<score>(px, py)) s->user(event);
}

// What touching a coin gives: the coin, its sound, +100 and a twinkle.
void collect_coin(Instance& self) {
    play(self, "snd_coin");
    global(self).coins += 1;
    popup(self, 0, self.x, self.y);
    self.rt().create<sparkletrail>(self.x + 8, self.y - 8);
    self.destroy();
}

// A block rising into a coin pops it up as a coin that counts at once. While the game has no popping
// coin the coin stays where it is rather than vanish uncounted.
void pop_up_coin(Instance& self, const blockparent& b, const char* sprite) {
    if (b.vspeed >= 0) return;
    Instance* popped = create_named(self, "veggiecoin", self.x, self.y);
    if (popped == nullptr) return;
    if (sprite != nullptr && popped->alive()) popped->sprite_index = self.eng().sprite_index(sprite);
    self.destroy();
}

bool is_key_spring_or_switch(const Runtime& rt, int sprite) {
    for (const char* name : {"spr_key", "spr_spring", "spr_spring_super", "spr_eswitch"}) {
        if (sprite == rt.sprite_index(name)) return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- coin, pcoin

void coin::events(EventTable<coin>& e) {
    e.create(&coin::create);
    e.collision<blockparent>(&coin::lifted);
    e.collision<pimo>(&coin::touch_player);
}

void coin::create() { image_speed = 0.15; }

void coin::lifted(blockparent& b) { pop_up_coin(*this, b, nullptr); }

void coin::touch_player(pimo&) { collect_coin(*this); }

void pcoin::events(EventTable<pcoin>& e) {
    e.create(&pcoin::create);
    e.collision<blockparent>(&pcoin::lifted);
    e.collision<pimo>(&pcoin::touch_player);
}

void pcoin::create() { image_speed = 0.15; }

void pcoin::lifted(blockparent& b) {
    if (visible) pop_up_coin(*this, b, "spr_pcoin");
}

void pcoin::touch_player(pimo&) {
    if (visible) collect_coin(*this);
}

// ---------------------------------------------------------------- bubbles

void bubble_coin::events(EventTable<bubble_coin>& e) {
    e.create(&bubble_coin::create);
    e.step(&bubble_coin::step);
    e.user(0, &bubble_coin::pop);
    e.collision<pimo>(&bubble_coin::touch_player);
    e.collision<solidtop>(&bubble_coin::touch_ground);
    e.collision<slopeparent>(&bubble_coin::touch_slope);
}

void bubble_coin::create() {
    image_speed = 0.15;
    blownbubble = rt().registry().find("blownbubble");
}

void bubble_coin::step() {
    if (outside_view(*this)) {
        set_speed(0);
    } else if (speed() == 0) {
        const Instance* target = first<pimo>();
        if (target == nullptr) target = first<levelmanager>();
        if (target != nullptr) motion_set(point_direction(x, y, target->x, target->y), 0.5);
    }
    if (blownbubble != nullptr && rt().place_meeting(*this, x, y, *blownbubble)) user(0);
}

void bubble_coin::touch_ground(solidtop& ground) {
    const bool wall = ground.type().derives_from(rt().type<solid>());
    if (wall || (ground.y > y + 27 && vspeed > 0)) user(0);
}

void bubble_coin::touch_slope(slopeparent&) {
    if (vspeed >= -0.8) user(0);
}

void bubble_coin::pop_with_sound() { play(*this, "snd_pop"); }

void bubble_coin::pop() {
    pop_with_sound();
    rt().create<coin>(x + 8, y + 8);
    destroy();
}

void bubble_item::events(EventTable<bubble_item>& e) {
    e.create(&bubble_item::create);
    e.room_start(&bubble_item::room_start);
    e.user(0, &bubble_item::pop);
    e.draw(&bubble_item::draw);
}

void bubble_item::create() {
    bubble_coin::create();
    item = -1;
    sprite = constant_get_sprite(rt(), -22);
}

// One made after the room started (the editor's test play) keeps the key.
void bubble_item::room_start() { sprite = constant_get_sprite(rt(), item); }

void bubble_item::pop() {
    pop_with_sound();
    sprite_make_object(rt(), x + 8, y + 8, sprite);
    destroy();
}

void bubble_item::draw() {
    // Twice over itself: the thin film of the bubble reads as a bubble over the item's colours.
    eng().draw_sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
    eng().draw_sprite(sprite_index, image_index, x, y, image_xscale, image_yscale, image_angle, image_blend, image_alpha);
    if (sprite < 0) return;
    const double frame = is_key_spring_or_switch(rt(), sprite) ? 0 : image_index;
    eng().draw_sprite(sprite, frame, x + 8, y + 8);
}

// ---------------------------------------------------------------- ice

void icecoin::events(EventTable<icecoin>& e) {
    e.create(&icecoin::create);
    e.user(0, &icecoin::melt);
    e.destroy(&icecoin::destroyed);
}

void icecoin::create() {
    image_speed = 0.15;
    myslip = rt().create<slippery>(x, y)->id;
    // A wall under the ice ground, so the player can stand on the ice and slip on it.
    auto* wall = rt().create<solid>(x, y);
    wall->owner = id;
    mywall = wall->id;
}

void icecoin::melt() {
    release();
    rt().create<smoke>(x, y);
    destroy();
}

void icecoin::release() { rt().create<coin>(x, y); }

void icecoin::destroyed() {
    for (InstanceId part : {myslip, mywall}) {
        if (Instance* i = rt().find_any(part)) i->destroy();
    }
}

void icesklorp::release() {
    Instance* plant = create_named(*this, "sklorp", x, y);
    if (plant != nullptr && plant->alive()) plant->sprite_index = eng().sprite_index("spr_sklorp_b");
}

// ---------------------------------------------------------------- big coins

void dwomcoin::events(EventTable<dwomcoin>& e) {
    e.create(&dwomcoin::create);
    e.step(&dwomcoin::step);
    e.user(0, &dwomcoin::taken);
    e.alarm(0, &dwomcoin::gone);
    e.collision<pimo>(&dwomcoin::touch_player);
    e.collision<shell>(&dwomcoin::touch_shell);
}

void dwomcoin::create() {
    image_speed = 0.15;
    if (global(*this).dwomcoins.count(key_of(static_cast<double>(id))) != 0) {
        rt().create<dwomcoinfake>(x, y);
        destroy();
        return;
    }
    takers = {&rt().type<tibbo>(), &rt().type<tibbo_runaway>(), &rt().type<tibbo_abandon>(), &rt().type<tongue>()};
    for (const char* name : {"skandipshoe", "getshoe"}) {
        if (const TypeInfo* t = rt().registry().find(name)) takers.push_back(t);
    }
}

void dwomcoin::step() {
    for (const TypeInfo* t : takers) {
        if (rt().place_meeting(*this, x, y, *t)) {
            user(0);
            return;
        }
    }
}

void dwomcoin::taken() {
    if (!eq(image_speed, 0.15)) return;
    GameState& g = global(*this);
    play(*this, "snd_dwomcoin");
    // Only a placed coin has an id that names it on the next visit; a run-time id would mark nothing.
    if (id < runtime_id_base) g.dwomcoins[key_of(static_cast<double>(id))] = 1;
    g.totaldwomcoins += 1;
    popup(*this, 0, x, y);
    image_speed = 1;
    alarm[0] = 30;
}

void dwomcoin::gone() {
    rt().create<sparkletrail>(x + 8, y);
    destroy();
}

void dwomcoinfake::events(EventTable<dwomcoinfake>& e) { e.create(&dwomcoinfake::create); }

// ---------------------------------------------------------------- 3-up moon

void obj_3upmoon::events(EventTable<obj_3upmoon>& e) { e.collision<pimo>(&obj_3upmoon::touch_player); }

void obj_3upmoon::touch_player(pimo&) {
    popup(*this, 8, x, y);
    destroy();
}

void register_pickup_types(Registry& r) {
    r.add<coin>({"coin", "spr_coin"});
    r.add<pcoin>({"pcoin", "spr_pcoin", "", 0, false});
    r.add<bubble_coin>({"bubble_coin", "spr_bubble_coin", "", -1});
    r.add<bubble_item, bubble_coin>({"bubble_item", "spr_bubble_item", "", -1});
    r.add<icecoin>({"icecoin", "spr_icecoin"});
    r.add<icesklorp, icecoin>({"icesklorp", "spr_icesklorp"});
    r.add<dwomcoin>({"dwomcoin", "spr_dwomcoin"});
    r.add<dwomcoinfake>({"dwomcoinfake", "spr_dwomcoinfake"});
    r.add<obj_3upmoon>({"3upmoon", "spr_3upmoon"});
}

}  // namespace tav
