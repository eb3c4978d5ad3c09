#pragma once
// The power-up items and what delivers them. Each form item gives the player the form of its own item
// sprite by the family's pickup rule (powerupparent); the mushroom has its own rule, the 1-up gives a
// life, the poison mushroom hurts and the star starts star power. The reserve item drops from the HUD's
// reserve box, the grass item pops out of a pulled vegetable and turns into its item, and the prize rises
// out of a chest and goes into the map's inventory.
//
// Every item is one 16 x 16 cell with its origin at the top left, like the blocks it rises out of. The
// walking ones start at 1 pixel a frame toward the player.
#include "core/physics.hpp"

namespace tav {

// ---- The form items ----

// Walks toward the player. A small player under a low ceiling cannot take it; a big one banks it in an
// empty reserve.
class mushroom : public powerupparent {
public:
    static void events(EventTable<mushroom>& e);

private:
    void create();
    void touch_player(pimo& p);
};

// The items that stay where they are made (falling and landing like every item).
class fireflower : public powerupparent {};
class hammersuit : public powerupparent {};
class kordapsuit : public powerupparent {};
class frogsuit : public powerupparent {};
class iceflower : public powerupparent {};
class superflower : public powerupparent {};
class carrot : public powerupparent {};
class ninjasuit : public powerupparent {};
class beeshroom : public powerupparent {};
class blueshell : public powerupparent {};
class penguinsuit : public powerupparent {};
class boomerangflower : public powerupparent {};

// Walks toward the player.
class bombshroom : public powerupparent {
public:
    static void events(EventTable<bombshroom>& e);

private:
    void create();
};

// Rises for 16 frames, then swings down along its path, never falling by gravity.
class leaf : public powerupparent {
public:
    double backx1 = 0, backx2 = 0;   // its x one and two steps ago, for the frame it shows

    static void events(EventTable<leaf>& e);

private:
    void create();
    void step();
    void start_drifting();   // alarm 0
};

// Climbs out at 1.5 a frame and then sinks very slowly, its propeller turning with its speed.
class propellershroom : public powerupparent {
public:
    static void events(EventTable<propellershroom>& e);

private:
    void create();
    void step();
};

// Walks toward the player and jumps whenever a wall turns it. Only rooms place it. It wears the mushroom's
// sprite, so it gives the big form.
class walljumpshroom : public powerupparent {
public:
    static void events(EventTable<walljumpshroom>& e);

private:
    void create();
    void step();
};

// ---- The other items ----

// One life: walks toward the player.
class obj_1up : public powerupparent {
public:
    static void events(EventTable<obj_1up>& e);

private:
    void create();
    void touch_player(pimo& p);
};

// Walks toward the player and hurts him; a tail spin puffs it away.
class poison : public powerupparent {
public:
    static void events(EventTable<poison>& e);

private:
    void create();
    void touch_player(pimo& p);
};

// Bounces toward the player and starts star power, or restarts the star power that runs.
class star : public powerupparent {
public:
    static void events(EventTable<star>& e);

private:
    void create();
    void step();
    void touch_player(pimo& p);
};

// ---- Delivery ----

// The item dropped from the reserve box: it falls straight through everything, blinking, until the
// player catches it or it leaves the room. Its creator gives it the item sprite.
class reserveitem : public Instance {
public:
    static void events(EventTable<reserveitem>& e);

private:
    void create();
    void first_frame();   // alarm 0
    void blink();         // alarm 1
    void touch_player(pimo& p);
    void gone() { destroy(); }
};

// The item popping out of a pulled vegetable: up, then, as it starts to fall, the item of its sprite.
class grasspowerup : public physicsparent {
public:
    static void events(EventTable<grasspowerup>& e);

private:
    void create();
    void step();
};

// The prize rising out of a chest: after 100 frames it goes into the map's inventory (a 1-up or the 3-up
// moon goes to the player instead) and the level counts as cleared.
class getpowerup : public Instance {
public:
    static void events(EventTable<getpowerup>& e);

private:
    void create();
    void first_frame();   // alarm 0
    void give();          // alarm 1
};

void register_powerup_types(Registry& r);

}  // namespace tav
