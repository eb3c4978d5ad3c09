/*
 * Handles map nodes that can be used once, with the proof of use kept in the global worldmap under
 * node_key(id). create looks for that key, user event 3 stores the node's number and changes room,
 * and user event 2 writes the key and shows the effect. A used roulette removes itself, while a
 * used palace stays with its frame and ready at 1.
 */
#include "campaign/map_bonus_nodes.hpp"

#include "campaign/map_state.hpp"
#include "campaign/worldmap_player.hpp"
#include "core/effects.hpp"
#include "core/game.hpp"

namespace tav {

namespace {

void go_to(const Instance& i, const char* room) {
    const int index = i.rt().room_index(room);
    // An unknown room gives a negative index, and the player then stays on the map.
    if (index >= 0) i.rt().goto_room(index);
}

}  // namespace

// ---------------------------------------------------------------- roulette

void roulettelevel::events(EventTable<roulettelevel>& e) {
    e.create(&roulettelevel::create);
    e.user(3, &roulettelevel::enter);
    e.user(2, &roulettelevel::played);
}

void roulettelevel::create() {
    totallevelnumb = 101;
    image_speed = 0.15;
    // The key's presence alone decides, whatever its value; a used roulette is removed before its
    // name is set up.
    if (global(*this).worldmap.count(node_key(id))) {
        destroy();
        return;
    }
    levelname = node_name(*this, "mini game", "mini jeu", "mini spiel");
    ready = 0;
}

void roulettelevel::enter() {
    global(*this).totallevelnumb = 101;
    go_to(*this, "rm_roulette");
}

void roulettelevel::played() {
    eng().play(eng().sound_index("snd_magic"));
    rt().create<smoke>(x, y);
    // The node is about to vanish, so the map player's text is emptied as well, if he exists.
    if (mappimo* p = first<mappimo>()) p->mytext = "";
    global(*this).worldmap[node_key(id)] = 1;
    destroy();
}

// ---------------------------------------------------------------- switch palaces

void palace_red::events(EventTable<palace_red>& e) {
    e.create(&palace_red::create);
    e.user(3, &palace_red::enter);
    e.user(2, &palace_red::pressed);
}

void palace_red::create() {
    totallevelnumb = 102;
    image_speed = 0;
    image_index = global(*this).worldmap.count(node_key(id)) ? 1 : 0;
    levelname = node_name(*this, "the red button", "le bouton rouge", "der rote knopf");
    ready = image_index;
}

void palace_red::colour(double number, const char* en, const char* fr, const char* de, const char* room) {
    totallevelnumb = number;
    levelname = node_name(*this, en, fr, de);
    // Only the pointer is kept, so the name must outlive the node; the callers pass string
    // literals.
    room_ = room;
}

void palace_red::enter() {
    global(*this).totallevelnumb = totallevelnumb;
    go_to(*this, room_);
}

void palace_red::pressed() {
    // A palace already pressed ignores the event, so the sound and smoke come once.
    if (image_index != 0) return;
    image_index = 1;
    ready = 1;
    eng().play(eng().sound_index("snd_castlebreak"));
    Instance* puff = rt().create<smoke>(x, y);
    puff->sprite_index = rt().sprite_index("spr_castlesmoke");
    global(*this).worldmap[node_key(id)] = 1;
}

void palace_blue::create() {
    // The red setup must run first: after colour it would put back 102 and the red button's name.
    palace_red::create();
    colour(103, "the blue button", "le bouton bleu", "der blaue knopf", "rm_switchpalace_blue");
}

void palace_yellow::create() {
    palace_red::create();
    colour(104, "the yellow button", "le bouton jaune", "der gelbe knopf", "rm_switchpalace_yellow");
}

void palace_green::create() {
    palace_red::create();
    colour(105, "the green button", "le bouton vert", "der gruene knopf", "rm_switchpalace_green");
}

void register_map_bonus_node_types(Registry& r) {
    r.add<roulettelevel, worldparent>({"roulettelevel", "spr_roulettelevel"});
    r.add<palace_red, worldparent>({"palace_red", "spr_palace_red"});
    r.add<palace_blue, palace_red>({"palace_blue", "spr_palace_blue"});
    r.add<palace_yellow, palace_red>({"palace_yellow", "spr_palace_yellow"});
    r.add<palace_green, palace_red>({"palace_green", "spr_palace_green"});
}

}  // namespace tav
