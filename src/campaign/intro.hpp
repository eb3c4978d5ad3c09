#pragma once
// A new game's opening: the hero's walk to the letter (`intropimo`), the letter read by scrolling it
// (`letter`), and the tutorial's guide (`intro`), whose three messages lead the first steps of play.
#include <string>

#include "core/input_layer.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

// The story's three texts and the tutorial's own, in the device's language.
std::string intro_story_text(const Instance& self);
std::string intro_welcome_text(const Instance& self);
std::string intro_buttons_text(const Instance& self);
std::string intro_moves_text(const Instance& self);

// The walking hero of the intro walk: stands a moment, tells the story line, walks right to the end marker.
class intropimo : public Instance {
public:
    OnscreenKeys keys;

    static void events(EventTable<intropimo>& e);

private:
    void create();
    void tell();            // alarm 0: the story line, then the walk
    void reach_letter(Instance& marker);
    void draw();
};

// The letter: W and S scroll it between 93 and 338; at the bottom a fresh S leaves for the tutorial.
class letter : public Instance {
public:
    OnscreenKeys keys;

    static void events(EventTable<letter>& e);

private:
    void create();
    void step();
    void draw();
};

// The tutorial's guide: a welcome, then what the buttons do after the first jump, then the moves once
// the hero has walked more than 128 pixels from where he started.
class intro : public Instance {
public:
    std::string varmsg;     // the next message
    double apressed = 0;    // 1 from 5 frames after the first jump that followed the welcome
    double moved = 0;       // 1 once the third message is given
    double taviscox = 0;    // the player's x when the guide first saw him

    static void events(EventTable<intro>& e);

private:
    void create();
    void step();
    void show();            // alarm 0: a message box with varmsg
    void jumped();          // alarm 1
    void read_start();

    bool welcomed_ = false;     // the welcome box is up or gone: only a jump after it counts
    bool has_start_ = false;    // taviscox holds the player's x
};

void register_intro_types(Registry& r);

}  // namespace tav
