#pragma once
// The physics base types. `physicsparent` walks into walls and turns, falls, lands on one-way ground and
// slopes and bumps its head; `powerupparent` is how the player takes a power-up item; `pullparent` is a
// thing stuck in the ground for the player to pull out. The carried and held things are in carry.hpp.
#include <functional>

#include "core/terrain.hpp"
#include "platform/runtime/runtime.hpp"

namespace tav {

class pimo;
class blockparent;

// ---- Terrain tests every mover makes ----

// Whether terrain of type t (derived types included) lies in the rectangle (corners included, whole
// pixels). Slopes are tested by their shapes, other terrain by its box. Ground that belongs to `self`
// (a block's own solid) is left out, so nothing stands on or bumps into itself.
bool terrain_in(const Instance& self, const TypeInfo& t, double x1, double y1, double x2, double y2);
template <class T> bool terrain_in(const Instance& self, double x1, double y1, double x2, double y2) {
    return terrain_in(self, self.rt().type<T>(), x1, y1, x2, y2);
}
// The same at the instance's own mask placed at (px, py).
bool terrain_at(const Instance& self, const TypeInfo& t, double px, double py);
template <class T> bool terrain_at(const Instance& self, double px, double py) {
    return terrain_at(self, self.rt().type<T>(), px, py);
}

// How far a pixel-by-pixel push out of the ground may go: one cell.
constexpr int push_limit = 16;
// Moves `self` by (dx, dy) one step at a time while `blocked()` holds, at most `push_limit` steps. A mover
// still blocked after that is put back where it started: one made deep inside the ground stays there
// instead of being pushed through a wall, and the frame never hangs. Returns whether it got free.
bool push_while(Instance& self, double dx, double dy, const std::function<bool()>& blocked);

// The wall turn and the fall-and-land step of physicsparent on any mover, for the things that move so
// without being one (a thrown carried thing).
void physics_wall_turn(Instance& self);
void physics_fall_and_land(Instance& self);

class physicsparent : public Instance {
public:
    static void events(EventTable<physicsparent>& e);

protected:
    void step();             // user event 3, then user event 4
    void wall_turn();        // user event 3
    void fall_and_land();    // user event 4
    void lifted(blockparent& b);
};

// Whether a small player has a `solid` in the 16 pixels over his head (his width): he cannot take an
// item there. A big player always can.
bool small_under_ceiling(const pimo& p);

// The power-up items: they move like physicsparent and are taken by the pickup rule.
class powerupparent : public physicsparent {
public:
    static void events(EventTable<powerupparent>& e);

protected:
    void create();
    void land(solidtop& ground);
    void pickup(pimo& p);
};

// A thing stuck in the ground that the player pulls out: standing on it he pulls with "special", and
// unless its kind gives something else he gets a small vegetable to carry.
class pullparent : public Instance {
public:
    double isheavy = 0;      // 1: a heavy kind, the pull takes longer
    static void events(EventTable<pullparent>& e);
    static void fields(FieldTable<pullparent>& f) { f.add("isheavy", &pullparent::isheavy); }

protected:
    void create();
    void step();
    void pulled_out();       // user event 7
    // The thing of type t the player is to carry, made at his place moved by (dx, dy); his hands full.
    Instance* give_carried(const TypeInfo& t, double dx, double dy);
};

void register_physics_types(Registry& r);

}  // namespace tav
