#pragma once
// The shots the player's forms throw: the fire ball and the ice ball bounce along the ground, the hammer
// flies in an arc through everything, the small bomb slides to a stop and blows up, the bouncing ball
// rebounds off every surface, the throwing star flies straight and spins, the boomerang flies out and
// comes back. The player's attack makes them with their horizontal speed; each plays `snd_fireball` when
// made. A puff (user event 0) is how a shot ends on a wall or an enemy: a bump, a puff of smoke, gone.
//
// Against enemies each reads `hardness`: 0 dies to every shot; below 2 the ice ball freezes it; below 100
// every shot but the boomerang stops on it; 100 lets every shot through.
#include "core/physics.hpp"

namespace tav {

class enemyparent;

// What the fire ball and the ice ball share: they bounce along the ground at -3, puff at a wall they
// see two frames ahead, and stand 12 pixels over the one-way ground they land on.
class bouncingshot : public physicsparent {
public:
    template <class T> static void wire(EventTable<T>& e) {
        e.create(&bouncingshot::create);
        e.step(&bouncingshot::step);
        e.user(0, &bouncingshot::puff);
        e.template collision<solidtop>(&bouncingshot::land);
    }

protected:
    void create();
    void step();
    void land(solidtop& ground);
    void puff();
};

class fireball : public bouncingshot {
public:
    static void events(EventTable<fireball>& e);

private:
    void step();
    // Melts an ice coin within 6 px (and `ahead` more in the way it flies) and ends the ball; false when none.
    bool melt_ice(double ahead);
    void strike(enemyparent& e);
};

class iceball : public bouncingshot {
public:
    static void events(EventTable<iceball>& e);

private:
    void strike(enemyparent& e);
    void freeze(enemyparent& e);
};

// Thrown up at -8 under gravity 0.4, through terrain; it keeps its own chain of kills.
class hammer : public Instance {
public:
    int hitpoint = 0;
    static void events(EventTable<hammer>& e);

private:
    void create();
    void step();
    void puff();
    void strike(enemyparent& e);
};

// Thrown in a low arc under gravity 0.1; it stops where it lands and blows up 150 frames after the throw.
class minibomb : public physicsparent {
public:
    static void events(EventTable<minibomb>& e);

private:
    void create();
    void step();
    void land(solidtop& ground);
    void blow_up();   // alarm 0
};

// Straight lines, rebounding off walls, floors, ceilings and slopes, for 200 frames.
class superball : public Instance {
public:
    static void events(EventTable<superball>& e);

private:
    void create();
    void step();
    void puff();
    void vanish();    // alarm 0
    void strike(enemyparent& e);
};

// Straight on, turning 60 degrees a frame, until a solid or a slope rising ahead stops it.
class shuriken : public Instance {
public:
    static void events(EventTable<shuriken>& e);

private:
    void create();
    void step();
    void puff();
    void strike(enemyparent& e);
};

// Out and rising for 32 frames, level for 40, sinking for 16, then back the other way, sinking for 16 to
// its launch height, and level from there: the player catches it on its way back.
class boomerang_b : public Instance {
public:
    int hitpoint = 0;
    double catchable = 0;   // 1 once it flies level on its way back
    static void events(EventTable<boomerang_b>& e);

private:
    void create();
    void step();
    void level_out();   // alarm 0
    void sink();        // alarm 1
    void turn_back();   // alarm 2
    void home();        // alarm 3
    void caught(pimo& p);
    void strike(enemyparent& e);
};

void register_shot_types(Registry& r);

}  // namespace tav
