#pragma once
// Held things that act when the player lands on them or carries them: the springs, which throw a player
// who lands on one into the air, and the propeller block, which lifts the player who holds it. All are
// held in front and kicked like every thing of the hold family.
#include "core/carry.hpp"

namespace tav {

// Throws a player who lands on it up at 5.2 pixels a frame, with or without jump held.
class spring : public holdparent {
public:
    static void events(EventTable<spring>& e);

protected:
    void stepped_on();           // user event 1
    void sprung() {              // end of the squash animation
        image_speed = 0;
        image_index = 0;
    }
};

// Throws higher, 6.7 a frame, while the player holds jump as he lands; else as the plain spring.
class spring_super : public holdparent {
public:
    static void events(EventTable<spring_super>& e);

private:
    void stepped_on();
    void sprung() {
        image_speed = 0;
        image_index = 0;
    }
};

// A spring that lasts 500 frames from the first time it is picked up, blinking for the last 100, and is
// then back where it stood with a puff, so that one is always there.
class spring_timed : public spring {
public:
    double timed = 0;   // 1 once it has been picked up and its time runs

    static void events(EventTable<spring_timed>& e);

private:
    void create();
    void step();
    void blink_out();   // alarm 1
    void blink_in();    // alarm 2
    void time_up();     // alarm 0
    void destroyed();
};

// The blue spring the P-switch state puts at every hidden spring place; a spring in every other way.
class spring_blue : public spring {};

// Where the P-switch state puts a blue spring. Nothing in play.
class spring_hidden : public Instance {};

// Held in the air, it spins the player's jump into a spin and every press of jump lifts him.
class propellerblock : public holdparent {
public:
    static void events(EventTable<propellerblock>& e);

private:
    void end_step();
};

void register_spring_types(Registry& r);

}  // namespace tav
