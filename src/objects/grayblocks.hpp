#pragma once
// The gray blocks: walls that break only to their own kind of attack, each block its own wall.
#include <initializer_list>

#include "core/terrain.hpp"

namespace tav {

class grayblockparent : public solid {
public:
    static void events(EventTable<grayblockparent>& e);

protected:
    void shatter();   // user event 0: the break
    // The first instance of the named types that touches the block in this frame's move; types the game
    // does not have yet are never met.
    Instance* touching(std::initializer_list<const char*> names) const;
    // Breaks when one of the named shots touches it, ending the shot first.
    void break_on_shot(std::initializer_list<const char*> shots);
    // Breaks with a bump when one of the named things touches it.
    void break_on_touch(std::initializer_list<const char*> names);
    void bump_and_break();
};

// Fire balls, ice balls, bouncing balls and the thrower's fire.
class flowerblock : public grayblockparent {
public:
    static void events(EventTable<flowerblock>& e) { e.step(&flowerblock::step); }

private:
    void step() { break_on_shot({"fireball", "iceball", "superball", "kespfire"}); }
};

class hammerblock : public grayblockparent {
public:
    static void events(EventTable<hammerblock>& e) { e.step(&hammerblock::step); }

private:
    void step() { break_on_shot({"hammer", "kesphammer"}); }
};

class boomerangblock : public grayblockparent {
public:
    static void events(EventTable<boomerangblock>& e) { e.step(&boomerangblock::step); }

private:
    void step() { break_on_shot({"boomerang_b", "boomerang"}); }
};

// The tail spin.
class leafblock : public grayblockparent {
public:
    static void events(EventTable<leafblock>& e) { e.step(&leafblock::step); }

private:
    void step() { break_on_touch({"spinner"}); }
};

// Star power, from two pixels around the block.
class starblock : public grayblockparent {
public:
    static void events(EventTable<starblock>& e) { e.step(&starblock::step); }

private:
    void step();
};

class bombblock : public grayblockparent {
public:
    static void events(EventTable<bombblock>& e) { e.step(&bombblock::step); }

private:
    void step() { break_on_touch({"explosion"}); }
};

// The bumpers of kicked shells, thrown bricks, spins and slides; it breaks without a bump.
class shellblock : public grayblockparent {
public:
    static void events(EventTable<shellblock>& e) { e.step(&shellblock::step); }

private:
    void step();
};

// The player touching it, from a pixel around, while the P-switch state runs.
class switchblock : public grayblockparent {
public:
    static void events(EventTable<switchblock>& e) { e.step(&switchblock::step); }

private:
    void step();
};

// The player in the shoe landing on it, who bounces.
class skandipblock : public grayblockparent {
public:
    static void events(EventTable<skandipblock>& e) { e.step(&skandipblock::step); }

private:
    void step();
};

void register_grayblock_types(Registry& r);

}  // namespace tav
