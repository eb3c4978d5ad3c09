#pragma once
// The three screens that stop a level: the level start card, the pause menu and the message box. Each holds
// the room still under a picture of it and lets it go again when it ends.
#include <vector>

#include "platform/runtime/instance.hpp"

namespace tav {

class Registry;
class Runtime;

// The instances one screen stopped. Letting go wakes exactly those, so a screen never wakes what was asleep
// before it came (things the level manager put to sleep far from the view, or a room still frozen by a room
// change) and a screen opened and closed in one frame leaves the room as it found it.
class RoomFreeze {
public:
    // Stops every active instance but `self` and the start-up controller. Called again, it also stops what
    // has woken or appeared since.
    void hold(const Instance& self);
    // Wakes what this freeze stopped and is still there.
    void release(Runtime& rt);
    bool empty() const { return stopped_.empty(); }

private:
    std::vector<InstanceId> stopped_;
};

// The level start card, the pause menu and the message box.
void register_modal_types(Registry& r);

}  // namespace tav
