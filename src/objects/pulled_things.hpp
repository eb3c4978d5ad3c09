#pragma once
// What a pull gives: the things carried overhead and thrown with "special" (the vegetables).
#include "core/carry.hpp"

namespace tav {

// The pulled vegetables: carried and thrown by the carry base alone.
class vegetable_small : public carryparent {};
class vegetable_large : public carryparent {};

void register_pulled_thing_types(Registry& r);

}  // namespace tav
