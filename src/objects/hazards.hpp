#pragma once
// The hazards of a level: the hurting blocks (thorns, electric tiles), the thorny plant and the electric
// tile that make them, lava that kills whatever the form, its slope-shaped pieces, and the animated water
// surface.
#include "core/terrain.hpp"
#include "platform/runtime/runtime.hpp"
#include "player/pimo.hpp"

namespace tav {

// A block of thorns: a wall and a floor like any solid, that hurts the player touching it. A player in the
// shoe stands on it unharmed; from the side it hurts him even so.
class hurtsolid : public solid {
public:
    static void events(EventTable<hurtsolid>& e);

private:
    void step();
};

// The electric tile's piece: it hurts as the thorns do.
class hurtsolid2 : public hurtsolid {};

// A thorny plant: a decoration whose thorns are a hurting block 16 pixels over it.
class hurtplant : public Instance {
public:
    static void events(EventTable<hurtplant>& e);

private:
    void create();
};

// An electric tile: a decoration with its hurting piece in its own place.
class electro : public Instance {
public:
    static void events(EventTable<electro>& e);

private:
    void create();
};

// Lava: touching it is death at once, with star power or a ride too.
class lava : public Instance {
public:
    static void events(EventTable<lava>& e);

private:
    void create();
    void touch_player(pimo& p);
};

// The slope-shaped edges of a lava lake: they only glow with it.
class lavapiece : public Instance {
public:
    template <class T> static void events(EventTable<T>& e) { e.create(&lavapiece::create); }

private:
    void create();
};
class lava_r : public lavapiece {};
class lava_l : public lavapiece {};
class lava_sr : public lavapiece {};
class lava_sl : public lavapiece {};

// The rippling top row of a stretch of water; nothing but the picture.
class watertop : public Instance {
public:
    static void events(EventTable<watertop>& e);

private:
    void create();
};

void register_hazard_types(Registry& r);

}  // namespace tav
