#pragma once
// The level start card: the first room of a level entered from the map waits behind it. The start-up
// controller keeps the room frozen and the card awake; for 30 frames the card waits unseen while the old
// picture darkens, then shows the level's preview, the lives and the coins for 60 frames, and then wakes
// the room, which fades in.
#include "platform/runtime/types.hpp"

namespace tav {

class pimostart : public Instance {
public:
    double mstartl = 0;   // frame of the title: 2 in French, 0 in every other language

    static void events(EventTable<pimostart>& e);

private:
    void create();
    void show();
    void start_level();
    void draw();
};

// The frame of spr_levelpreview for a `totallevelnumb`: the levels 1..99 from frame 6 on, the general picture
// for 0, the roulette and the four palaces for 101..105.
int level_preview_frame(double totallevelnumb);

void register_pimostart_type(Registry& r);

}  // namespace tav
