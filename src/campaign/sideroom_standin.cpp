/*
 * Leaves the room through one method, reached by the jump key or the alarm, whichever comes first.
 */
#include "campaign/sideroom_standin.hpp"

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/routines.hpp"

namespace tav {

void sideroomstandin::events(EventTable<sideroomstandin>& e) {
    e.create(&sideroomstandin::create);
    e.step(&sideroomstandin::step);
    e.alarm(0, &sideroomstandin::back);
}

// 180 frames make the three seconds at 60 frames a second.
void sideroomstandin::create() { alarm[0] = 180; }

void sideroomstandin::step() {
    if (keywire_pressed(*this, "jump")) back();
}

void sideroomstandin::back() {
    // Zeroed before the return, so no win is carried to the map.
    global(*this).clear = 0;
    return_to_map(*this);
}

void register_sideroom_standin_type(Registry& r) {
    r.add<sideroomstandin>({"sideroomstandin", "", "", 0, false});
}

}  // namespace tav
