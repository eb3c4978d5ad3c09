#pragma once
// The ride-on dinosaur. It hatches from an egg (`hatch`), waits (`tibbo_abandon`) until the player lands on
// it, and then carries him (`tibbo`): it licks with its `tongue`, keeps one thing in its mouth and spits it,
// and runs away (`tibbo_runaway`) when he is hurt. Its colour (GameState's `ycolor`) gives it one ability:
// 0 plain none, 1 red breathes fire (`tibbofire`) from whatever it eats, 2 yellow sends a stomp wave at every
// landing with a full mouth, 3 blue flies while jump is held with a full mouth.
//
// Its pictures are 32 x 32 with the origin at the middle of the top, like the player's: standing on ground
// whose top is Y it is at y = Y - 32, and the rider sits on it at the same x and y.
#include <string_view>
#include <vector>

#include "core/physics.hpp"

namespace tav {

class pimo;
class solidtop;
class transitform;
class enemyparent;

// The sprite of a dinosaur picture ("spr_tibbo_walk", ...) in a colour 0..3; any other colour is plain.
int tibbo_sprite(const Instance& self, std::string_view picture, double ycolor);
// The colour 0..3 a dinosaur picture shows (the ending `_r`, `_y`, `_b`; plain otherwise).
double tibbo_colour(const Instance& self, int sprite);

// The egg: it rocks and cracks, its shell bits fly at frame 12, the young dinosaur shows at the end of the
// hatching and waits 10 frames before it stands there to be mounted.
class hatch : public physicsparent {
public:
    static void events(EventTable<hatch>& e);

private:
    bool young = false;   // the hatching is over: the young dinosaur shows
    void create();
    void land(solidtop& ground);
    void shell_bits();    // alarm 0
    void hatched();       // animation end
    void grown();         // alarm 1
};

// The dinosaur standing alone: after hatching, or left by a spin jump.
class tibbo_abandon : public physicsparent {
public:
    double direct = 1;
    static void events(EventTable<tibbo_abandon>& e);

private:
    void create();
    void land(solidtop& ground);
    void touch_player(pimo& p);
    void draw();
};

// The ridden dinosaur.
class tibbo : public Instance {
public:
    double licking = 0;       // 1 while the lick or spit pose shows
    double inmouth = noone;   // object type in the mouth; noone empty
    double mouthsprite = noone;
    double anim = 0;          // lick frame 0 or 1
    double stateprev = 0;     // the player's state in the previous frame
    double flying = 0;        // 1 while the blue one flies
    double flyanim = 1;       // wing frame: 1 at rest, 0 about to fly, the level's animation count in flight
    double direct = 1;        // the facing of the one it carries
    static void events(EventTable<tibbo>& e);

    bool mouth_full() const { return inmouth != noone; }
    double colour() const;

private:
    double rider_alpha = 1;   // the rider's alpha (the goal form's while it follows that)
    bool flashing = false;    // the player or the traveller flashes with star power
    void create();
    void end_step();
    void carry(pimo& p);
    void follow_forms();
    transitform* launched_form() const;
    void draw();
    void room_end();
    void destroyed();
    void pose(const pimo& p);
    void special_press(const pimo& p);
    void abilities(pimo& p);
    void fly(pimo& p);
    void put_out_tongue();   // alarm 0
    void lick_frame_back() { anim = 0; }   // alarm 1
    void lick_over() { licking = 0; }      // alarm 2
    void flap();             // alarm 3
    void spit();             // user event 0
    void dismount();         // user event 1
};

// The tongue: three parts grow out of the dinosaur's mouth and back, and the first thing they touch is
// caught.
class tongue : public Instance {
public:
    double t2 = 0, t3 = 0, t4 = 0;   // the parts' reach, 0..8, 0..16 and 0..24 pixels; t4 is the tip
    double ready = 0;                // 0 growing, 1 drawing back
    double hunger = 0;               // 1 once something is caught
    double powerup = noone;          // object type of a caught power-up item
    double foodsprite = noone, foodindex = 0, foodoffset = 0;   // what is drawn on the tip
    double direct = 1;
    static void events(EventTable<tongue>& e);

    double base_x() const;
    double tip_x() const;

private:
    void end_step();
    void grow();
    void draw_back(tibbo& dino);
    void catch_something(tibbo& dino);
    bool catch_held(tibbo& dino);
    bool catch_enemy(tibbo& dino);
    bool catch_powerup();
    bool catch_brick(tibbo& dino);
    void show_on_tip(const Instance& food, double offset);
    std::vector<Instance*> touching(const TypeInfo& t) const;
    void draw();
};

// The red dinosaur's fire.
class tibbofire : public Instance {
public:
    int hitpoint = 0;
    static void events(EventTable<tibbofire>& e);

private:
    void create();
    void step();
    void face() { if (hspeed < 0) facing = -1; }   // alarm 0
    void strike(enemyparent& e);
    void draw();
    double facing = 1;
};

// The dinosaur running from a hurt rider; it blinks and cannot be mounted for its first 80 frames.
class tibbo_runaway : public physicsparent {
public:
    double direct = 1;
    double ready = 0;         // 1 after 80 frames: it can be mounted
    static void events(EventTable<tibbo_runaway>& e);

private:
    void create();
    void step();
    void land(solidtop& ground);
    void touch_player(pimo& p);
    void blink_out();         // alarm 0
    void blink_in();          // alarm 1
    void settle_down();       // alarm 2
    void draw();
};

void register_tibbo_types(Registry& r);

}  // namespace tav
