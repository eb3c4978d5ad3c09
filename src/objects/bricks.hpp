#pragma once
// The brick, which bumps for the small player and breaks for every bigger one, for a spin jump landing
// on it and for every outside hitter. The throwable bricks: walls that the player lifts with "special". Lifted, each becomes a `thrownbrick`
// held in front of him, thrown along the ground when he lets go: it bumps the block at a wall, kills
// the enemies it meets and breaks, each kind by its own rule.
#include <string>

#include "core/carry.hpp"
#include "core/terrain.hpp"
#include "objects/blocks.hpp"

namespace tav {

class brick : public blockparent {
public:
    static void events(EventTable<brick>& e);

private:
    void create();
    void step();
    void crumble();     // alarm 0
    void rise_over();   // alarm 2: a small player's bump sinks back
};

// The blue throwable brick, itself a wall. Its kinds differ only in the picture the thrown brick wears,
// which decides how that one behaves.
class bluebrick : public solid {
public:
    static void events(EventTable<bluebrick>& e);
    // The picture of the thrown brick it becomes (the ride's tongue takes it so too).
    virtual const char* throwsprite() const { return "spr_bluebrick_th"; }

protected:
    void create();
    void step();
};

class redbrick : public bluebrick {
protected:
    const char* throwsprite() const override { return "spr_redbrick_th"; }
};

class greenbrick : public bluebrick {
protected:
    const char* throwsprite() const override { return "spr_greenbrick_th"; }
};

class bombbrick : public bluebrick {
protected:
    const char* throwsprite() const override { return "spr_bombbrick_th"; }
};

// A lifted brick: in the player's hand, then thrown. Its sprite is its kind: red breaks on the first
// enemy, green does not break at walls, bomb leaves an explosion where it breaks, blue (any other)
// breaks at the first wall. It lasts 500 frames, blinking from the 400th.
class thrownbrick : public holdparent {
public:
    double hitpoint = 0;     // its chain of killed enemies
    double harmpimo = 0;     // 1 once it has been clear of the player: only then does it hurt him
    double prevhspeed = 0;   // its horizontal speed before this step's physics

    static void events(EventTable<thrownbrick>& e);

private:
    void create();
    void step();
    void dim();                  // alarm 1
    void bright();               // alarm 2
    void timed_out();            // alarm 0
    void taken();                // user event 15: the lifting brick puts it in the player's hand
    void thrown();               // user event 2
    void shatter();              // user event 0
    void strike(enemyparent& e);
    void touch_player(pimo& p);
    void bounced_off_wall();
    bool is(const char* sprite) const;
};

// Four pieces of `sprite` flying up and apart from the top corners of a broken block.
void break_into_shards(const Instance& block, const char* sprite);

void register_brick_types(Registry& r);

}  // namespace tav
