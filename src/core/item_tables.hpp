#pragma once
// Item codes, item sprites and item objects, tied together. A code is what blocks hold, what the reserve
// box and the map's inventory store and what prizes give: 1..16 the power-up items (the player's forms),
// -10..-13 the eggs of the four ride colours, -14..-17 the four shoes, then the 1-up, the 3-up moon, the
// poison mushroom, the star, the key, the springs, the two switches and the beanstalk.
#include <span>
#include <string_view>

#include "platform/runtime/runtime.hpp"

namespace tav {

struct ItemEntry {
    int code;
    std::string_view sprite;   // the item sprite
    std::string_view object;   // the object made for it; "" none (the leaf, the beanstalk)
};

// Every row of the table, power-ups first.
std::span<const ItemEntry> item_table();
// The row of a code or of an item sprite; nullptr for any other.
const ItemEntry* item_by_code(double code);
const ItemEntry* item_by_sprite(std::string_view sprite);

// Whether a code is a power-up item 1..16: the only codes that are a form, that the map's inventory stores
// and that the inventory box gives.
bool is_powerup_code(double code);

// The item sprite of a code (a sprite index); -1 for a code with none.
int constant_get_sprite(const Runtime& rt, double code);
// The item code of a sprite; -1 for any sprite that is not an item sprite.
int sprite_get_constant(const Runtime& rt, int sprite);
// Makes the item object of an item sprite at (x, y): an egg or shoe of a colour other than the plain one
// is its one object wearing that sprite. Returns nullptr for the leaf, the beanstalk, any other sprite, and
// an item whose object type the game does not have.
Instance* sprite_make_object(Runtime& rt, double x, double y, int sprite);

}  // namespace tav
