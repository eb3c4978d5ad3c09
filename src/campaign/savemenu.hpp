#pragma once
// The save menu that a save spot on the world map opens after a cleared level: save and go on, save and
// quit to the title, or go on without saving. The map player waits while it is open.
#include <array>
#include <string>

#include "core/input_layer.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

class savemenu : public Instance {
public:
    double menu_choice = 0;
    std::array<std::string, 3> menu;
    int vUP = -1, vDOWN = -1;   // the up and down keys under the arrows it draws

    static void events(EventTable<savemenu>& e);

private:
    void create();
    void step();
    void draw_menu();
    void ad_step();   // alarm 0: an interstitial or a video, taking turns
    void choose();
    void close();

    bool video_next_ = false;
};

std::array<std::string, 3> save_menu_texts(const std::string& language);

void register_savemenu_type(Registry& r);

}  // namespace tav
