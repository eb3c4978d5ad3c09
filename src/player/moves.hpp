#pragma once
// The short moves that take the player over while they last: the pull (`puller`), pulling something up
// out of the ground or off an enemy; the tail spin of forms 4 and 5 (`spinner`); form 5's statue
// (`statue`); the run up a wall, along the ceiling and down again (`wallrunner`); and the slide
// (`slider`) down a slope, in the blue shell or on the penguin's belly. While a move exists the player
// is mostly hidden and without controls, and the move draws his pose in his place; when it goes, he is
// given back.
//
// The pull protocol: a pullable the player stands on makes a `puller` at him when he may pull, sets
// `pulled` to itself and calls the puller's user event 0. The pull lasts 20 frames, 90 for a heavy thing
// (`isheavy` 1), and then calls the pulled thing's user event 7, which finishes it as that kind does.
#include "platform/runtime/runtime.hpp"

namespace tav {

class pimo;
class enemyparent;

class puller : public Instance {
public:
    InstanceId pulled = noone;   // the thing being pulled up, set by its maker
    double direct = 1;

    static void events(EventTable<puller>& e);
    static void fields(FieldTable<puller>& f) { f.add("pulled", &puller::pulled); }

private:
    void create();
    void start();        // user event 0
    void step();
    void pulled_out();   // alarm 0
    void destroyed();
    void draw();
    bool heavy() const;
};

// The tail spin: one turn of its animation, with a bumper under the player that knocks blocks and enemies.
class spinner : public Instance {
public:
    InstanceId bumper = noone;   // its `blockbumper`, kept for as long as the spin
    double direct = 1;

    static void events(EventTable<spinner>& e);

private:
    void create();
    void end_step();
    void destroyed();
    void draw();
    void done() { destroy(); }   // animation end
};

// Form 5 turned to stone while "special" and down stay held: it cannot be hurt; shown from frame 8, it
// blinks from frame 90 and gives the player back at frame 120.
class statue : public Instance {
public:
    double direct = 1;

    static void events(EventTable<statue>& e);

private:
    void create();
    void step();
    void destroyed();
    void appear() { visible = true; }   // alarm 0
    void start_blinking();              // alarm 1
    void blink();                       // alarm 2
    void expire() { destroy(); }        // alarm 3
};

// Running along a wall, a ceiling and down the far side: the run keeps its speed with "run" and the way on
// held, loses it otherwise, and throws the player off where the surface ends, on a "jump" press or once
// it is too slow.
class wallrunner : public Instance {
public:
    double direct = 1;   // 1 started at a wall on its right, -1 on its left

    static void events(EventTable<wallrunner>& e);
    static void fields(FieldTable<wallrunner>& f) { f.add("direct", &wallrunner::direct); }

private:
    void create();
    void step();
    void destroyed();
    void draw();
    bool touch_corner();                 // true when the run ended at the piece
    bool going_up() const;
    bool going_down() const;
    bool on_ceiling() const;
    void leave(double hs, double vs);    // the player flies off at these speeds; the run ends
    bool surface_ended();                // true when the run ended here
    void go_to(double px, double py, double dir);
    bool ended_up = false;               // it ended going up (the player then faces `direct`)
};

// The slide: down a slope (`type` 0), the blue shell's dash (1) or the penguin's belly slide (2). The
// player keeps his place on the slide, cannot be hurt, and shows its pose; it ends when down is let go.
class slider : public Instance {
public:
    double type = 0;       // 0 slope slide, 1 shell dash, 2 belly slide
    double hitpoint = 0;   // its own chain of knocked-out enemies
    double direct = 1;

    static void events(EventTable<slider>& e);

private:
    void create();
    void touch_enemy(enemyparent& e);
    void dash();             // user event 0: forms 13 and 14
    void tucked();           // alarm 1
    void skid_smoke();       // alarm 0
    void step();
    void end_step();
    void destroyed();
    void slopes_and_friction(const pimo& p);
    bool wall_ahead();       // true when the slide ended at it
    bool slope_under(const TypeInfo& t) const;
    bool downhill_right() const;
    bool downhill_left() const;
};

// Starts a pull of `pullable` by the player `p`, as every pullable does.
void start_pull(Instance& pullable, const pimo& p);

// Whether the thing is heavy to pull: a heavy pullable or stand-on enemy.
bool pull_is_heavy(const Instance& pullable);

void register_move_types(Registry& r);

}  // namespace tav
