#pragma once
// The pause menu: the level stands still under a dimmed picture of itself while the player chooses to go on
// or to quit to the title. For its first 10 frames it does not listen to pause or jump, so the press that
// opened it cannot close it again at once.
#include <array>
#include <optional>
#include <string>

#include "level/modal.hpp"
#include "core/input_layer.hpp"
#include "platform/image.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

class pauseshade : public Instance {
public:
    double draw = 1;               // 1 while the menu is drawn; 0 once it resumes
    double readyforunpause = 0;    // 0 for the first 10 frames, then 1: pause and jump are heard from then on
    std::optional<Image> back;     // the frozen picture of the screen
    double menu_choice = 0;        // 0 "Continue", 1 "Quit"
    std::array<std::string, 2> menu;  // the two entries in the player's language
    OnscreenKeys keys;

    static void events(EventTable<pauseshade>& e);

    // User event 0: resume.

private:
    void create();
    void begin_step();
    void step();
    void end_step();
    void draw_menu();
    void resume();
    void listen();
    void show_ad();
    void gone();
    void mute();

    RoomFreeze freeze_;
    bool chimed_ = false;   // the opening sound has played
    bool video_next_ = false;  // the next ad is a video, else an interstitial
};

// The two entries of the pause menu in a language ("fr", "de", anything else English).
std::array<std::string, 2> pause_menu_texts(const std::string& language);

void register_pauseshade_type(Registry& r);

}  // namespace tav
