#include "objects/pulled_things.hpp"

namespace tav {

void register_pulled_thing_types(Registry& r) {
    r.add<vegetable_small, carryparent>({"vegetable_small", "spr_vegetable_small"});
    r.add<vegetable_large, carryparent>({"vegetable_large", "spr_vegetable_large"});
}

}  // namespace tav
