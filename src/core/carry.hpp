#pragma once
// Things the player takes in his hands: carried overhead and thrown (`carryparent`), or held in front and
// kicked (`holdparent`). The two `held` fields run opposite ways: a carried thing is in the hands with
// `held` 0, a held thing with `held` 1.
#include "core/physics.hpp"

namespace tav {

class enemyparent;

class carryparent : public Instance {
public:
    double held = 0;        // 0 carried (it is made in the hands), 1 loose: thrown or dropped
    double hitpoint = 0;    // the chain of hits the thrown thing scores
    static void events(EventTable<carryparent>& e);
    static void fields(FieldTable<carryparent>& f) { f.add("held", &carryparent::held); }

protected:
    void create();
    void step();
    void end_step();
    void destroyed();
    void room_end();
    void thrown();          // user event 2
    void strike(enemyparent& e);
};

class holdparent : public physicsparent {
public:
    double held = 0;        // 1 held in front, 0 loose
    double direct = 1;      // facing; taken from the player while held
    static void events(EventTable<holdparent>& e);

protected:
    void create();
    void step();
    void end_step();
    void destroyed();
    void room_end();
    void touch_player(pimo& p);
    void lifted(blockparent& b);
    void kicked();          // user event 2
    void follow_form();     // the player is away: a transit form holds it, or it is dropped
};

void register_carry_types(Registry& r);

}  // namespace tav
