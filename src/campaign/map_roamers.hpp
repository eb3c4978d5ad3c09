#pragma once
// What walks to and fro on the map: the map enemies, throwers that start a battle when the map player
// stands idle beside them, and the map card that leads to the card-pair game. Both pace from 8 pixels left
// of where they were put to 8 pixels right of it and back, at half a pixel a frame, 64 frames a round.
#include "campaign/map_nodes.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

class mappimo;

// A map enemy: touching the idle map player starts the battle of its `type` (0 hammers, 1 fire, 2
// boomerangs, 3 sledges); won, it is gone for good (its key 1).
class mapkesp : public worldparent {
public:
    double type = 0;
    double powerup = -1;   // the item code of the battle's prize; -1 the battle's own
    double direct = 1;     // facing: 1 right, -1 left
    double startx = 0;
    double waitoff = 0;    // 1 until the map player has stepped off the node it fought him on

    static void events(EventTable<mapkesp>& e);
    static void fields(FieldTable<mapkesp>& f);
    // Whether the map player stands where it was put: where a battle with it began.
    bool fought_at(const Instance& p) const;

private:
    void create();
    void room_start();
    void turn_back();      // alarm 0
    void start_over();     // alarm 1
    void step();
    void touch(mappimo& p);
    void beaten();         // user event 2
    void draw();
};

// The item code a map enemy's battle gives when the map does not name one: the thrower's own power.
double battle_prize(double type);

// The map card: shows up with a puff, waits to be touched, and after a game leaves on the next visit.
class mapcard : public Instance {
public:
    double ready = 0;      // what "cardgame" held: 0 showing up, 1 shown, 2 played
    double startx = 0;

    static void events(EventTable<mapcard>& e);

private:
    void create();
    void turn_back();      // alarm 0
    void start_over();     // alarm 1
    void leave();          // alarm 2
    void touch(mappimo& p);
    void room_end();
};

void register_map_roamer_types(Registry& r);

}  // namespace tav
