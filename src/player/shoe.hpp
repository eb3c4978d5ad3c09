#pragma once
// The shoe. A loose shoe `getshoe` lies in the level, in four kinds told by its sprite (GameState's
// `ycolor` 0 green, 1 red, 2 yellow, 3 blue); it is held and kicked like any held thing, and a player
// landing on it with empty hands gets in. He then wears `skandipshoe`, which carries him hidden and draws
// him sitting in it, makes every landing a spin stomp, hops while he walks and gives each kind its power:
// the red one's spin kills throw fire both ways (the spin puff does that), the yellow one stomps a wave at
// every landing, the blue one flies while "jump" is held on the way down. A spin jump steps out of it and
// leaves it behind loose; a hurt, the goal and a death take it away. While it is worn `tibbo` is 2 and the
// player's `holding` 3.
#include "core/carry.hpp"

namespace tav {

class transitform;

class getshoe : public holdparent {
public:
    static void events(EventTable<getshoe>& e);
    static void fields(FieldTable<getshoe>& f);

private:
    void stepped_on();       // user event 1: the player gets in
    void draw();
};

class skandipshoe : public Instance {
public:
    double offset = 0;       // hop height, 0..5 pixels
    double offsetnext = 0;   // position in the hop cycle, 0..9
    double stateprev = 0;    // the player's state in the previous frame
    double flying = 0;       // 1 while the blue shoe flies
    double yoffset = 0;      // 5 under the small form, whose art sits low: drawn higher, he shows over the rim

    static void events(EventTable<skandipshoe>& e);

private:
    void create();
    void hop();              // alarm 0, every 2 frames
    void flap();             // alarm 1, every 15 frames of flight
    void end_step();
    void draw();
    void destroyed();
    void step_out();         // user event 0: the spin jump leaves it loose

    void wear(pimo& p);
    void stomp_at_landing(const pimo& p);
    void fly(pimo& p);
    void follow_form();      // no player: the form in his place, or gone with the goal or a death
    transitform* launch_or_arrival() const;   // the note-block launch, else the jump arrival
    void vanish();
    void draw_rider(const transitform* form);
};

void register_shoe_types(Registry& r);

}  // namespace tav
