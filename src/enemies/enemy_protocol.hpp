#pragma once
// The enemy protocol. Every enemy derives from `enemyparent`: it walks, turns at walls, at other enemies and
// (where a type asks) at ledges, falls and lands, settles a touch of the player by its `stomp` code, and
// answers the attacks that its `hardness` lets through by its user events. `yandrelenemyparent` is an enemy
// the player can stand on and pull up; `bossparent` is a boss with hit points. The bodies a defeated enemy
// leaves behind are in defeat.hpp.
#include "core/physics.hpp"

namespace tav {

class pimo;

// The landing rule of height h: something falling onto one-way ground with its y more than h - 5 pixels above
// the ground's top stands h pixels above it. A 16-pixel enemy lands by h 16, taller ones by their height.
void landing_rule(Instance& self, const solidtop& ground, double h);

class enemyparent : public physicsparent {
public:
    // Which attacks defeat it: 0 all of them; 1 not the fire ball, bouncing ball, throwing star or hammer;
    // 2..98 only the strong ones (star power, shells, thrown things, blasts, bumps from below); 99 none,
    // every shot but the boomerang stops on it; 100 none, shots fly through it.
    int hardness = 0;
    // What a player touching it from above does: -1 nothing at all; 0 stomps it; 1 and 2 are spiky (only a
    // spin bounces off, 1 dies to a spin in the shoe); 3 stomps it without the kick sound; 4 stands on it;
    // 5 stomps it with no score of its own. A touch not from above hurts the player unless it is -1.
    int stomp = 0;
    double direct = -1;   // facing: 1 right, -1 left; drawn as the sprite's horizontal scale
    // The enemy that made this one as its part, egg, shot or product; noone for one placed or living on
    // its own. The rule that clears stacked enemies spares what an enemy made itself.
    InstanceId creator = noone;

    static void events(EventTable<enemyparent>& e);

    // A block being bumped under it. The block family wires the touch:
    //   e.collision<blockparent>(&enemyparent::touch_block<blockparent>);
    template <class Block> void touch_block(Block& b) {
        if (b.vspeed < 0) knocked_by_block();
    }
    // 100 points with the kick sound, then knocked from below; an enemy of hardness 99 and up does not feel it.
    void knocked_by_block();
    // The landing rule as a touch handler: e.collision<solidtop>(&enemyparent::land<16>). Public, because the
    // families name it through enemyparent, which the language allows a protected member only in enemyparent.
    template <int H> void land(solidtop& ground) { land_on(ground, H); }

protected:
    void create();
    void step();              // turn at enemies, wall turn, fall and land, face the way it walks
    void draw();
    void walk_start();        // alarm 10
    void turn_at_enemies();   // user event 2
    void turn_at_ledges();    // user event 6
    void on_killed();         // user event 0: a falling body
    void on_stomped();        // user event 1: a flattened body
    void on_knocked();        // user event 5: as killed
    void touch_player(pimo& p);
    void touch_enemy(enemyparent& other);
    void land_on(const solidtop& ground, double h) { landing_rule(*this, ground, h); }

private:
    void spin_kill(pimo& p);
    void spin_thump(const pimo& p) const;
};

// An enemy the player can stand on: it carries a standing player along and can be pulled up.
class yandrelenemyparent : public enemyparent {
public:
    InstanceId mytop = noone;   // the ground on its top (one-way, or slippery ice), made and removed with it
    double isheavy = 0;         // 1: a pull takes 90 frames instead of 20

    static void events(EventTable<yandrelenemyparent>& e);

protected:
    void create();
    void end_step();      // the top follows it, and the player standing on it rides along or pulls it up
    void start_pull();    // a `puller` at the player, pulling this one
    void destroyed();
    void pulled_up();     // user event 7
};

// A boss: it waits until the arena door sets its alarm 10, and each hit costs a hit point.
class bossparent : public enemyparent {
public:
    int hitpoints = 0;
    double ready = 0;   // the boss's own phase; 1 while its hurt reaction runs

    static void events(EventTable<bossparent>& e);

protected:
    void create();
    void hit();           // user event 0
    void on_stomped();    // user event 1
    void win();           // user event 6: the prize shows, the music stops, the clock stops
};

// The enemies the level manager switches off outside the view.
class deactenemyparent : public enemyparent {};

void register_enemy_types(Registry& r);

}  // namespace tav
