#pragma once
// The button-placement screen: the player taps where the A button should go, then the B button, and the
// places are kept in "Buttons.dat". Its own picture, in the top-left corner, is the reset button, which puts
// both back where a new game has them.
#include "platform/runtime/types.hpp"

namespace tav {

class placeVKs : public Instance {
public:
    double Vbutton = 0;   // 0 placing the A button, 1 placing the B button

    static void events(EventTable<placeVKs>& e);

private:
    void create();
    void press();         // a press anywhere
    void follow();        // while the pointer is held: where it is
    void release();       // a release anywhere: over the reset button it resets
    void to_title();      // alarm 0
    void draw_screen();
    void write_buttons();

    double held_x_ = -1, held_y_ = -1;
};

void register_placevks_type(Registry& r);

}  // namespace tav
