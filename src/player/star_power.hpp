#pragma once
// Star power: the aura `invincibility` that the star gives for 400 frames. It rides on the player (or on
// the pipe traveller in his place), keeps him unhurt, flashes him inverted every 4 frames, trails
// sparkles, and kills every enemy it touches that a strong attack can kill, with its own chain of points.
// When it ends the level music comes back and the player blinks for 120 frames of grace; what is left of
// it at a room's end goes on in the next room of the level.
#include "platform/runtime/runtime.hpp"

namespace tav {

class enemyparent;

class invincibility : public Instance {
public:
    int hitpoint = 0;   // its chain of kills

    static void events(EventTable<invincibility>& e);

private:
    void create();
    void step();
    void flash();       // alarm 1
    void sparkle();     // alarm 2
    void over();        // alarm 0
    void room_end();
    void strike(enemyparent& e);
    Instance* traveller() const;
    void set_traveller_flashing(double on) const;
};

void register_star_power_type(Registry& r);

}  // namespace tav
