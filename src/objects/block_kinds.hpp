#pragma once
// The rarer question blocks: the hidden ones found only by jumping into them, the large blocks with a suit
// or three lives inside, the roulette block that gives whatever it shows, and the item blocks of the level
// editor's palette, which turn into question blocks holding their item.
#include <array>

#include "objects/blocks.hpp"

namespace tav {

// Whether the player's head came up into a hidden block from below during this frame's move.
bool risen_into(const Instance& hidden, const pimo& p);
// The head that found a hidden block is inside its new wall: it is put just under the wall, stopped as by
// a ceiling, so that the wall never closes around the player.
void free_the_head(pimo& p, const blockparent& revealed);

// An invisible block with no wall: a player who jumps up into it from below turns it into a question
// block that is already bumping; one who passes through it sideways or from above meets nothing.
class block_hidden : public Instance {
public:
    double sprout = -1;

    static void events(EventTable<block_hidden>& e);
    static void fields(FieldTable<block_hidden>& f) { f.add("sprout", &block_hidden::sprout); }

private:
    void create() { sprout = -1; }
    void touch_player(pimo& p);
};

class block_triple_hidden : public Instance {
public:
    std::array<double, 3> sprout{-1, -1, -1};

    static void events(EventTable<block_triple_hidden>& e);
    static void fields(FieldTable<block_triple_hidden>& f);

private:
    void create() { sprout = {-1, -1, -1}; }
    void touch_player(pimo& p);
};

// Two cells by two; a crash at the hit, and the suit pops out of the top middle at the end of the bump.
class largeblock_hammer : public blockparent {
public:
    static void events(EventTable<largeblock_hammer>& e);

protected:
    void create();
    void hit();
    void deliver();
    virtual const char* suit() const { return "spr_hammersuit"; }
};

class largeblock_kordap : public largeblock_hammer {
protected:
    const char* suit() const override { return "spr_kordapsuit"; }
};

class largeblock_frog : public largeblock_hammer {
protected:
    const char* suit() const override { return "spr_frogsuit"; }
};

// The same block with three lives: they pop out one by one, 48 frames apart.
class largeblock_1ups : public largeblock_hammer {
public:
    static void events(EventTable<largeblock_1ups>& e);

private:
    void deliver();
    void next_life();   // alarm 2; `ready` counts the lives given, 1 to 4
};

// A roulette of 28 items; a hit stops it, and the item it shows comes out at the end of the bump.
class block_view : public blockparent {
public:
    static void events(EventTable<block_view>& e);

private:
    void create();
    void hit() { image_speed = 0; }
    void deliver();
};

// The item sprite (or nullptr for the leaf, which comes without a sprout) of a picture of the roulette.
const char* view_block_item(int picture);

// The level editor's item blocks: each becomes a question block holding its item, at once.
template <class Self, int Sprout> class item_block : public Instance {
public:
    static void events(EventTable<Self>& e) { e.create(&item_block::create); }

private:
    void create() {
        auto* b = rt().template create<block>(x, y);
        b->sprout = Sprout;
        destroy();
    }
};

class fire_block : public item_block<fire_block, 2> {};
class hammer_block : public item_block<hammer_block, 3> {};
class leaf_block : public item_block<leaf_block, 4> {};
class kordap_block : public item_block<kordap_block, 5> {};
class frog_block : public item_block<frog_block, 6> {};
class bomb_block : public item_block<bomb_block, 7> {};
class ice_block : public item_block<ice_block, 8> {};
class super_block : public item_block<super_block, 9> {};
class carrot_block : public item_block<carrot_block, 10> {};
class ninja_block : public item_block<ninja_block, 11> {};
class bee_block : public item_block<bee_block, 12> {};
class shell_block : public item_block<shell_block, 13> {};
class penguin_block : public item_block<penguin_block, 14> {};
class propeller_block : public item_block<propeller_block, 15> {};
class boomerang_block : public item_block<boomerang_block, 16> {};

void register_block_kinds(Registry& r);

}  // namespace tav
