#pragma once
// The screens that end a game or round it off: the credits roll, the game-over screen, and the notice for
// a player caught cheating.
#include "platform/runtime/types.hpp"

namespace tav {

// The credits: the boss theme under the names rolling up the screen, then back to the title.
class credits : public Instance {
public:
    static void events(EventTable<credits>& e);

private:
    void create();
    void to_title();   // alarm 0, 480 frames on
    void draw_roll();

    double frames_ = 0;
};

// Game over: the jingle, then a fresh game on the title.
class gameover : public Instance {
public:
    static void events(EventTable<gameover>& e);

private:
    void create();
    void jingle();     // alarm 0
    void to_title();   // alarm 1
};

// Nothing in the game creates it: silence, its sound to the end, the notice, and the game ends.
class cheat : public Instance {
public:
    static void events(EventTable<cheat>& e);

private:
    void create();
    void step();
    void draw_notice();

    double shown_ = -1;   // frames the notice has been up; -1 while the sound plays
};

void register_end_screen_types(Registry& r);

}  // namespace tav
