#pragma once
// The checkpoint flags: the villain's flag until the player passes it, then the player's. The level
// entered again from the map starts at the last one he passed.
#include "platform/runtime/types.hpp"

namespace tav {

class pimo;

class checkpoint : public Instance {
public:
    static void events(EventTable<checkpoint>& e);

protected:
    void create();
    void room_start();
    void touch_player(pimo& p);
    void draw();
    bool taken() const;
};

// Only holds the winged pole's flapping, so every winged flag in a room beats its wings together.
class wcheckpointpole : public Instance {
public:
    static void events(EventTable<wcheckpointpole>&) {}
};

class wingedcheckpoint : public checkpoint {
public:
    static void events(EventTable<wingedcheckpoint>& e);

private:
    void create();
    void draw();
};

void register_checkpoint_types(Registry& r);

}  // namespace tav
