#include "enemies/vegenemy.hpp"

namespace tav {

void vegenemy::events(EventTable<vegenemy>& e) { e.create(&vegenemy::create); }

void vegenemy::create() {
    carryparent::create();
    image_speed = 0.15;
    image_yscale = -1;
}

void register_vegenemy_type(Registry& r) { r.add<vegenemy, carryparent>({"vegenemy"}); }

}  // namespace tav
