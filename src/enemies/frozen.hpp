#pragma once
// What the ice ball leaves of an enemy: a block of ice around it (`enemy_frozen`) that the player stands
// and slides on, that falls and lands, blinks after 400 frames and shatters at 500, and that he can pull
// up; pulled up, it is carried overhead (`frozenenemy_pickup`) and thrown, and breaks at the first wall or
// landing. The enemy stays visible inside the ice.
#include "core/carry.hpp"
#include "enemies/enemy_protocol.hpp"

namespace tav {

// The frozen enemy's look, drawn inside the ice: its sprite, frame and facing.
struct FrozenLook {
    int sprite = -1;
    double frame = 0;
    double facing = 1;
};

class enemy_frozen : public yandrelenemyparent {
public:
    InstanceId mysolid = noone;   // its body as wall and floor, made and removed with it
    // The victim's frame and facing, given by the ice ball before the sizing (user event 15) takes the sprite.
    double victimframe = 0;
    double victimscale = 1;
    FrozenLook look;

    static void events(EventTable<enemy_frozen>& e);

private:
    void create();
    void end_step();
    void draw();
    void destroyed();
    void size_up();      // user event 15
    void shatter();      // user event 0
    void pulled_up();    // user event 7
    void blink();        // alarm 2
    void melt();         // alarm 1
    void land(solidtop& ground);
};

class frozenenemy_pickup : public carryparent {
public:
    FrozenLook look;

    static void events(EventTable<frozenenemy_pickup>& e);

private:
    void create();
    void step();
    void draw();
    void shatter();      // user event 0
    void land(solidtop& ground);
};

void register_frozen_types(Registry& r);

}  // namespace tav
