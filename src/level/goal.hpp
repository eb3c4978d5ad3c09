#pragma once
// The end of a level: the goal poles with their score by the height of the touch, and the goal form that
// slides down, jumps off, walks into the castle, turns the clock into points and goes back to the map.
#include "platform/runtime/types.hpp"

namespace tav {

class pimo;
class incastle;
class solidtop;

class flagpole : public Instance {
public:
    InstanceId flag = noone;   // the flag it lowers
    static void events(EventTable<flagpole>& e);

protected:
    void create();

private:
    void step();
    void touch_player(pimo& p);
    void hold_left_of_pole(Instance& i) const;
};

// The secret exit's pole: another flag, another colour, the same pole otherwise.
class flagpole_secret : public flagpole {
public:
    static void events(EventTable<flagpole_secret>& e);

private:
    void create();
};

// Which step of the goal band a touch `below` pixels under the pole's top reaches: the score popup's
// user event, 7 (a life) at the top down to 0 (100 points) at the foot.
int goal_band_event(double below);

class goalpimo : public Instance {
public:
    double ready = 0;    // 0 sliding down, 1 turned at the foot, 2 jumping off, 3 walking, 4 in the castle
    double direct = 1;   // facing
    static void events(EventTable<goalpimo>& e);

private:
    bool fading = false;
    void create();
    void step();
    void land(solidtop& ground);
    void reach_castle(incastle& door);
    void arrive(double at_x);
    void draw();
    void jump_off();      // alarm 0
    void start_fade() { fading = true; }   // alarm 1
    void count();         // alarm 2
    void finish();        // alarm 3
};

// The checkpoints, the goal, the dying player's room-side partners and the two scroll kinds.
void register_goal_types(Registry& r);

}  // namespace tav
