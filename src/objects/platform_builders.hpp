#pragma once
// Objects that build platforms out of other instances while the level runs: the arrow-platform spawner
// and the arrow platform it makes, steered by landing on it; the block train, a snake of blocks that
// grows at its head and shrinks at its tail along the markers; and the expanding platforms, whose four
// blocks spread from their hub and close again. Spawner and arrow platform are one-way ground; the train's
// cells, starters, hubs and expanding blocks are walls. The moving parts carry a standing player by the
// ride-on carry rule.
#include "core/terrain.hpp"
#include "platform/runtime/runtime.hpp"

namespace tav {

class pimo;

// Each landing on it (after a 15-frame wait) makes a fresh arrow platform at its place, removing the last.
class arrowplatform : public solidtop {
public:
    double ready = 0;         // 1 during the wait after a spawn
    InstanceId myplat = noone;
    static void events(EventTable<arrowplatform>& e);

private:
    void create();
    void end_step();
    void touch_player(pimo& p);
    void rested() { ready = 0; }   // alarm 0
};

// Rises at half a pixel a frame; each new landing turns it: the first the way the player faces, each
// later one on through up, left, up, right. It lives 1500 frames, blinking from 1300.
class arrowplatform_move : public solidtop {
public:
    double dir = 0;     // 0 before the first landing, then 1 up, 2 left, 3 up, 4 right
    double ready = 1;   // 1 while the player stands on it
    static void events(EventTable<arrowplatform_move>& e);

private:
    void create();
    void blink_out();   // alarm 0
    void blink_in();    // alarm 1
    void expire();      // alarm 2
    void turn();        // alarm 3
    void touch_player(pimo& p);
    void end_step();
    void puff_out();
};

// Starters: a still row of eight cells that becomes a train when the player touches its top.
class blocktrain : public solid {
public:
    static void events(EventTable<blocktrain>& e);

protected:
    void step();
    virtual void set_off();
};
class blocktrain_left : public blocktrain {
public:
    static void events(EventTable<blocktrain_left>& e);

private:
    void set_off() override;
};

class blocktrain_middle : public solid {
public:
    static void events(EventTable<blocktrain_middle>& e);

private:
    void create() { image_speed = 0; }
};

// The tail: it follows the arrows its head took; its speed is set by its head.
class blocktrain_back : public solid {
public:
    static void events(EventTable<blocktrain_back>& e);

private:
    void create();
    void touch_arrow(Instance& arrow);
    void end_step();
};

// The head: every 15/speed frames it lays a cell where it is and has its tail remove the one under it.
class blocktrain_front : public solid {
public:
    InstanceId myback = noone;
    static void events(EventTable<blocktrain_front>& e);

private:
    void create();
    void lay();         // alarm 0
    void touch_arrow(Instance& arrow);
    void touch_speed(Instance& marker);
    void touch_end(Instance& marker);
    void end_step();
};

// Removes the cells it touches in the two frames it lives.
class blocktrain_killer : public Instance {
public:
    static void events(EventTable<blocktrain_killer>& e);

private:
    void create() { alarm[0] = 2; }
    void done() { destroy(); }
    void remove(blocktrain_middle& cell) { cell.destroy(); }
};

// One of the four moving blocks of an expanding platform; its hub sets its speeds.
class expandplatblock : public solid {
public:
    static void events(EventTable<expandplatblock>& e);

private:
    void create() { image_speed = 0; }
    void end_step();
};

// The hub: it rests 60 frames closed, opens in 32, rests 60 open and closes in 32, for the whole room.
// `_h` opens sideways, `_v` up and down, `_hv` one way and then the other.
class expandplatform_h : public solid {
public:
    InstanceId myblock1 = noone, myblock2 = noone, myblock3 = noone, myblock4 = noone;
    static void events(EventTable<expandplatform_h>& e);

protected:
    void create();
    void open_h();      // alarm 0
    void rest_open_h(); // alarm 1
    void close_h();     // alarm 2
    void shut_h();      // alarm 3
    void open_v();      // alarm 0, or 4 for the two-way hub
    void rest_open_v();
    void close_v();
    void shut_v();
    virtual int after_h() const { return 0; }   // the alarm that follows the closing of the sideways cycle
    virtual int v_base() const { return 0; }    // the first alarm of the up-and-down cycle
    void speeds(double s1, double s2, double s3, double s4, bool vertical);
    void place(double d1, double d2, double d3, double d4, bool vertical);
};
class expandplatform_v : public expandplatform_h {
public:
    static void events(EventTable<expandplatform_v>& e);
};
class expandplatform_hv : public expandplatform_h {
public:
    static void events(EventTable<expandplatform_hv>& e);

private:
    int after_h() const override { return 4; }
    int v_base() const override { return 4; }
};

void register_platform_builder_types(Registry& r);

}  // namespace tav
