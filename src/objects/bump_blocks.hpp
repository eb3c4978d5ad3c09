#pragma once
// Bumpable blocks that give no item: the flip block, which spins and lets the player through; the message
// block, which opens a message box; the coin-chain block, whose snake of coins the player steers. And two
// blocks that are ground of their own until a head knocks them open into a question block: the turning
// spiked block and the winged block circling in the air.
#include <array>
#include <string>

#include "core/terrain.hpp"
#include "objects/blocks.hpp"

namespace tav {

// A block that shows a message when knocked from below. The room's data set the text: `varmsg` in
// English, `varmsg_fr` and `varmsg_de` in place of it on a French or German device.
class messageblock : public blockparent {
public:
    std::string varmsg;

    static void events(EventTable<messageblock>& e);
    static void fields(FieldTable<messageblock>& f);

private:
    void create();
    void deliver();                  // alarm 1: the box opens
    void usable_again() { ready = 0; }   // alarm 2
};

// Knocked from below, it spins for nine turns of its picture or more, no wall meanwhile, and stops at the
// first turn's end that finds the player clear of it. A big player's spin landing breaks it at rest.
class flipblock : public blockparent {
public:
    double flips = 0;   // turns still to run; 0 at rest

    static void events(EventTable<flipblock>& e);

private:
    void create();
    void step();
    void spin();         // alarm 1
    void turn_over();    // animation end
};

// Knocked once, it lets out a coin chain and is spent.
class block_coinchain : public blockparent {
public:
    static void events(EventTable<block_coinchain>& e);

private:
    void create();
    void deliver();      // alarm 1
};

// The chain's head: a cell a 16 frames along its heading, dropping a coin in each cell (a brick during the
// P-switch state); the direction keys, the pad and the touch stick turn it. It ends a cell before a wall,
// at a slope, outside the room, or after 513 frames.
class coinchain : public Instance {
public:
    double nextdir = 90;   // the heading for its next cell: 0 right, 90 up, 180 left, 270 down

    static void events(EventTable<coinchain>& e);

private:
    void create();
    void end_step();
    void next_cell();     // alarm 0
    void in_front() { depth = -2; }   // alarm 1
    void over() { destroy(); }        // alarm 2, a slope, the room's edge
    void gone(slopeparent&) { destroy(); }
    void drop_piece();
    bool wall_ahead() const;

    std::array<double, 4> stick_was{};   // the touch stick's up, down, left and right flags a frame ago
};

// Spikes that turn a quarter each time, up for 100 frames, right for 16, down for 100, left for 16. Its
// frame tells where they point (0 up, 1 right, 2 down, 3 left). Knocked from below with its spikes up it
// becomes a question block; touched where its spikes point, it hurts.
class block_spiked : public solid {
public:
    double sprout = -1;

    static void events(EventTable<block_spiked>& e);
    static void fields(FieldTable<block_spiked>& f) { f.add("sprout", &block_spiked::sprout); }

private:
    void create();
    void step();
    void turn();          // alarm 0
};

// A block circling 64 pixels around a centre left of where it was placed, 2 degrees a frame; the player
// can ride it. Knocked from below, it becomes a question block where it was hit.
class block_winged : public solid {
public:
    double sprout = -1;
    double distance = 64;    // the circle's radius
    double rot_speed = 2;    // degrees a frame
    double centrex = 0, centrey = 0;

    static void events(EventTable<block_winged>& e);
    static void fields(FieldTable<block_winged>& f) { f.add("sprout", &block_winged::sprout); }

private:
    void create();
    void step();
    void end_step();
};

// The text a message block shows when its room sets none, in a language ("fr", "de", anything else English).
std::string no_message_text(const std::string& language);

// A question block holding `sprout` made at (x, y), already bumping as if a head had knocked it.
block* knocked_open(const Instance& maker, double x, double y, double sprout);

void register_bump_block_types(Registry& r);

}  // namespace tav
