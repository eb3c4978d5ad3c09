#pragma once
// The things stuck in the ground that the player pulls out by standing on them and pressing "special"
// (the pull base `pullparent`), each with what its pull gives: a small vegetable (the base's), or a large
// one that is heavy to pull and breaks the ground open.
#include "core/physics.hpp"

namespace tav {

class veggie_small : public pullparent {};

class veggie_large : public pullparent {
public:
    static void events(EventTable<veggie_large>& e);

private:
    void create();
    void pulled_out();   // user event 7
};

void register_pullable_types(Registry& r);

}  // namespace tav
