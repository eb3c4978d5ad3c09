#pragma once
// The flying car `ccar`. It waits where it stands; a player who touches it from above gets in, hidden and
// without his controls, and rides it for at most 600 frames while GameState's `clown` is 1. A "jump"
// press lifts it, it sinks again under light gravity, it steers left and right only while it rises or
// falls, and "up" with "jump" held gets out. When the ride ends, however it ends, the car is gone in a
// puff and the player is back. A car is ridden once.
#include "core/physics.hpp"

namespace tav {

class ccar : public physicsparent {
public:
    double shift = 0;        // 1 while "jump" is held
    double ridden = 0;       // 1 while this car carries the player

    static void events(EventTable<ccar>& e);

private:
    void create();
    void step();
    void end_step();
    void draw();
    void room_end();
    void destroyed();
    void mount(pimo& p);
    void ride_over();        // alarm 0: 600 frames, getting out or the goal pole
    void lift_over() { vspeed = 0; }   // alarm 1: 120 frames after a lift
    void keep_to_ground();
    void steer();
    bool wants_out() const;
};

void register_flying_car_type(Registry& r);

}  // namespace tav
