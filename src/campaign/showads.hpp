#pragma once
// The ad scheduler: a banner in the display's bottom-right corner, and on the title screen a cycle that
// every 600 frames shows an interstitial or a video, taking turns.
#include "platform/runtime/types.hpp"

namespace tav {
class Engine;
struct GameState;
}  // namespace tav

namespace tav {

class showads : public Instance {
public:
    static void events(EventTable<showads>& e);

private:
    void create();
    void interstitial_step();  // alarm 0
    void video_step();         // alarm 1
};

// Shows a video ad: the plain video when one is there, else the rewarded one; then fetches the next.
void show_video_ad(Engine& e, const GameState& g);

void register_showads_type(Registry& r);

}  // namespace tav
