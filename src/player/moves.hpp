#pragma once
// The short moves that take the player over while they last: the pull (`puller`), pulling something up
// out of the ground or off an enemy. While a move exists the player is hidden and has no controls, and
// the move draws his pose in his place; when it goes, he is given back.
//
// The pull protocol: a pullable the player stands on makes a `puller` at him when he may pull, sets
// `pulled` to itself and calls the puller's user event 0. The pull lasts 20 frames, 90 for a heavy thing
// (`isheavy` 1), and then calls the pulled thing's user event 7, which finishes it as that kind does.
#include "platform/runtime/runtime.hpp"

namespace tav {

class pimo;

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

// Starts a pull of `pullable` by the player `p`, as every pullable does.
void start_pull(Instance& pullable, const pimo& p);

// Whether the thing is heavy to pull: a heavy pullable or stand-on enemy.
bool pull_is_heavy(const Instance& pullable);

void register_move_types(Registry& r);

}  // namespace tav
