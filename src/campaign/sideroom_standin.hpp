#pragma once
// Stands in a side room that is not laid out yet (the prize house, the roulette, the card game, the
// battles, the palaces, the pipe area, the market): jump, or three seconds, takes the player back to the
// map with nothing won, so that a node entered never leaves him stranded on a bare screen.
#include "platform/runtime/types.hpp"

namespace tav {

class sideroomstandin : public Instance {
public:
    static void events(EventTable<sideroomstandin>& e);

private:
    void create();
    void step();
    void back();   // alarm 0
};

void register_sideroom_standin_type(Registry& r);

}  // namespace tav
