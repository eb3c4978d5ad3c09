#pragma once
// The ad scheduler: a banner in the display's bottom-right corner, and on the title screen a cycle that
// every 600 frames shows an interstitial or a video, taking turns.
#include "platform/runtime/types.hpp"

namespace tav {

class showads : public Instance {
public:
    static void events(EventTable<showads>& e);

private:
    void create();
    void interstitial_step();  // alarm 0
    void video_step();         // alarm 1
};

void register_showads_type(Registry& r);

}  // namespace tav
