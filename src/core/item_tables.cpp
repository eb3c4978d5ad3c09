#include "core/item_tables.hpp"

#include <array>
#include <cmath>

namespace tav {

namespace {

constexpr std::array<ItemEntry, 34> items{{
    {1, "spr_mushroom", "mushroom"},
    {2, "spr_fireflower", "fireflower"},
    {3, "spr_hammersuit", "hammersuit"},
    // A rising sprout turns the leaf sprite into a leaf itself; nothing else makes one from the sprite.
    {4, "spr_leaf", ""},
    {5, "spr_kordapsuit", "kordapsuit"},
    {6, "spr_frogsuit", "frogsuit"},
    {7, "spr_bombshroom", "bombshroom"},
    {8, "spr_iceflower", "iceflower"},
    {9, "spr_superflower", "superflower"},
    {10, "spr_carrot", "carrot"},
    {11, "spr_ninjasuit", "ninjasuit"},
    {12, "spr_beeshroom", "beeshroom"},
    {13, "spr_blueshell", "blueshell"},
    {14, "spr_penguinsuit", "penguinsuit"},
    {15, "spr_propellershroom", "propellershroom"},
    {16, "spr_boomerangflower", "boomerangflower"},
    // One egg and one loose shoe object each; the colour is the sprite they wear.
    {-10, "spr_hatch", "hatch"},
    {-11, "spr_hatch_r", "hatch"},
    {-12, "spr_hatch_y", "hatch"},
    {-13, "spr_hatch_b", "hatch"},
    {-14, "spr_skandipshoe", "getshoe"},
    {-15, "spr_crennetshoe", "getshoe"},
    {-16, "spr_varnekshoe", "getshoe"},
    {-17, "spr_orvithshoe", "getshoe"},
    {-18, "spr_1up", "1up"},
    {-19, "spr_3upmoon", "3upmoon"},
    {-20, "spr_poison", "poison"},
    {-21, "spr_star", "star"},
    {-22, "spr_key", "key"},
    {-23, "spr_spring", "spring"},
    {-24, "spr_spring_super", "spring_super"},
    {-25, "spr_pswitch", "pswitch"},
    {-26, "spr_eswitch", "eswitch"},
    // The beanstalk grows out of a block's sprout; it is never an item object of its own.
    {-27, "spr_beanstalk", ""},
}};

}  // namespace

std::span<const ItemEntry> item_table() { return items; }

const ItemEntry* item_by_code(double code) {
    for (const ItemEntry& e : items) {
        if (static_cast<double>(e.code) == code) return &e;
    }
    return nullptr;
}

const ItemEntry* item_by_sprite(std::string_view sprite) {
    for (const ItemEntry& e : items) {
        if (e.sprite == sprite) return &e;
    }
    return nullptr;
}

bool is_powerup_code(double code) { return code >= 1 && code <= 16 && code == std::floor(code); }

int constant_get_sprite(const Runtime& rt, double code) {
    const ItemEntry* e = item_by_code(code);
    return e != nullptr ? rt.sprite_index(e->sprite) : -1;
}

int sprite_get_constant(const Runtime& rt, int sprite) {
    const Sprite* s = rt.sprite(sprite);
    if (s == nullptr) return -1;
    const ItemEntry* e = item_by_sprite(s->name);
    return e != nullptr ? e->code : -1;
}

Instance* sprite_make_object(Runtime& rt, double x, double y, int sprite) {
    const Sprite* s = rt.sprite(sprite);
    const ItemEntry* e = s != nullptr ? item_by_sprite(s->name) : nullptr;
    if (e == nullptr || e->object.empty()) return nullptr;
    const TypeInfo* t = rt.registry().find(e->object);
    if (t == nullptr) return nullptr;
    Instance* made = rt.create(*t, x, y);
    // The coloured eggs and shoes are the plain object wearing their own sprite.
    const bool coloured = (e->code <= -11 && e->code >= -13) || (e->code <= -15 && e->code >= -17);
    if (coloured && made->alive()) made->sprite_index = sprite;
    return made;
}

}  // namespace tav
