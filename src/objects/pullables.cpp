#include "objects/pullables.hpp"

#include "core/effects.hpp"
#include "core/game.hpp"
#include "objects/pulled_things.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// A heavy thing tears the ground open as it comes out: the break and four clods flying apart.
void break_ground(const Instance& self) {
    play(self, "snd_break");
    for (double dir : {45.0, 60.0}) self.rt().create<shard>(self.x + 8, self.y)->set_direction(dir);
    for (double dir : {120.0, 135.0}) self.rt().create<shard>(self.x, self.y)->set_direction(dir);
}

void heavy_defaults(pullparent& self) {
    self.isheavy = 1;
    self.image_speed = 0.15;
}

}  // namespace

// ---------------------------------------------------------------- veggie_large

void veggie_large::events(EventTable<veggie_large>& e) {
    e.create(&veggie_large::create);
    e.user(7, &veggie_large::pulled_out);
}

void veggie_large::create() { heavy_defaults(*this); }

void veggie_large::pulled_out() {
    give_carried(rt().type<vegetable_large>(), -8, -5);
    break_ground(*this);
    destroy();
}

void register_pullable_types(Registry& r) {
    r.add<veggie_small, pullparent>({"veggie_small", "spr_veggie_small"});
    r.add<veggie_large, pullparent>({"veggie_large", "spr_veggie_large"});
}

}  // namespace tav
