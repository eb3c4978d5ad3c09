#pragma once
// The ways out of a place: the four pipe mouths that turn the player into the pipe traveller, the exits that
// say where he comes out (`warproom` to another room, `touchwarp` the same on a touch, `postchange` a point in
// this room), the beanstalk that grows up out of the room leaving a vine to climb, the exit at the room's
// top that the vine leads to, and the two cannons inside pipes.
//
// A pipe is solid ground with a mouth laid over its open end. The mouth's picture is its lip and the first
// cell of the pipe behind it, drawn over the traveller, so the player sinks into the pipe instead of being
// drawn over it.
#include "core/terrain.hpp"
#include "platform/runtime/runtime.hpp"

namespace tav {

class pimo;

// Room targets. A room file names the room (`myroom=rm_beginning_secret`) and it is turned into the room's
// index when the instance is made; an unknown name is an error at the file's line.
double room_by_name(const Runtime& rt, const FieldValue& v);
template <class T, class U> void add_room_field(FieldTable<T>& f, double U::*m) {
    f.add("myroom", [m](Instance& i, const FieldValue& v) { static_cast<T&>(i).*m = room_by_name(i.rt(), v); });
}
// Whether `room` is a room of the order.
bool is_room(const Runtime& rt, double room);
// Goes to `room` at the end of the frame when it is a room of the order; answers whether it does.
bool go_to_room(Instance& self, double room);

// A position rounded to the nearest multiple of `step`, halves to even.
double snap_to(double v, double step);

// The arrival an exit writes into the game state when its `postchange` is not -1: the code, the place
// (`postx` + `xshift`, `posty`).
void write_arrival(const Instance& self, double postchange, double postx, double posty, double xshift);
// Leaves by an exit: its arrival written and its room gone to. An exit to no room does nothing, and writes
// nothing that a later room could mistake for its own arrival.
bool leave_by(Instance& self, double room, double postchange, double postx, double posty, double xshift);

// A room exit: where a pipe, a door or a vine leads.
class warproom : public Instance {
public:
    double postchange = -1;   // the arrival: -1 as placed in the target room, 0 standing, 1 pipe, 2 jump, 3 vine
    double postx = 0, posty = 0;
    double myroom = -1;       // the target room; by default the room after this one

    static void events(EventTable<warproom>& e);
    static void fields(FieldTable<warproom>& f);

private:
    void create();
};

// A room exit that the player's own touch takes.
class touchwarp : public warproom {};

// A point in the same room where a pipe or a door comes out.
class postchange : public Instance {
public:
    double postx = 0, posty = 0;
    static void fields(FieldTable<postchange>& f) {
        f.add("postx", &postchange::postx);
        f.add("posty", &postchange::posty);
    }
};

// The pipe mouths, by the side they open to. Holding the way into the pipe while the player overlaps the
// mouth moved 2 pixels toward him sends him in.
class warpmouth : public Instance {
protected:
    void enter(const char* action, double stick, double dx, double dy, double tx, double ty, double heading);
};
class warptop : public warpmouth {
public:
    static void events(EventTable<warptop>& e) { e.step(&warptop::step); }
private:
    void step();
};
class warpbottom : public warpmouth {
public:
    static void events(EventTable<warpbottom>& e) { e.step(&warpbottom::step); }
private:
    void step();
};
class warpleft : public warpmouth {
public:
    static void events(EventTable<warpleft>& e) { e.step(&warpleft::step); }
private:
    void step();
};
class warpright : public warpmouth {
public:
    static void events(EventTable<warpright>& e) { e.step(&warpright::step); }
private:
    void step();
};

// The pipe traveller reacts to these; they do nothing themselves.
class warpcannon : public Instance {};
class giantwarpcannon : public Instance {};

// The climbing area a beanstalk leaves behind.
class vine : public climb {};

// Grows up at 1 pixel a frame from where it sprouted, leaving a vine every cell, until a ceiling stops it
// or it leaves the room's top, where it makes the exit the vine leads to.
class beanstalk : public Instance {
public:
    double myroom = -1;       // the room of the exit under its start; -1 none
    double postchange = -1, postx = 0, posty = 0;   // that exit's arrival

    static void events(EventTable<beanstalk>& e);
    static void fields(FieldTable<beanstalk>& f);

private:
    void create();
    void step();
    void leave_vine();        // alarm 0
    void stopped(solid& s);
};

// The exit at the top of a beanstalk: a player climbing out of the room's top goes to its room.
class vinewarp : public Instance {
public:
    double myroom = -1;       // -1: no exit, the vine just ends
    double postchange = -1, postx = 0, posty = 0;

    static void events(EventTable<vinewarp>& e);
    static void fields(FieldTable<vinewarp>& f);

private:
    void touch(pimo& p);
};

void register_warp_types(Registry& r);

}  // namespace tav
