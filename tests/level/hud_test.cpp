// The level's touch buttons: their pictures stay off the play field until a finger touches the screen
// (always shown on a phone), in the HUD and in the pause menu, and the keys under them work either way.
#include <gtest/gtest.h>

#include <string>

#include "core/input_layer.hpp"
#include "core/persistent.hpp"
#include "level/levelmanager.hpp"
#include "level/modal_stand_ins.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

// The B button's 32 x 32 picture at its resting corner (286, 136) of the view: how many of its pixels
// differ between two frames.
int differing_in_b_button(const Image& a, const Image& b) {
    int n = 0;
    for (int y = 136; y < 168; ++y) {
        for (int x = 286; x < 318; ++x) n += a.at(x, y) != b.at(x, y);
    }
    return n;
}

struct Hud {
    GameFixture f;
    explicit Hud(const std::string& system = "linux") {
        f.backend.set_system_type(system);
        f.gs().pimostart = 1;
        f.start("room rm_level\nsize 384 216\nview 384 216\nbackground 0\nobjects\n  levelmanager 0 0\n");
        f.look();
    }
    // Ten frames, a finger touching a point of the window that lies on no key for the first few when asked.
    Image run(bool touch) {
        if (touch) f.held().touches[0] = {true, 100, 100};
        f.step(3);
        f.held().touches[0].down = false;
        f.step(7);
        return f.engine->view_frame();
    }
};

TEST(LevelTouchButtons, TouchButtonsAreDrawnOnlyOnceATouchWasSeenOrOnAPhone) {
    Hud desktop;
    const Image uncovered = desktop.run(false);
    Hud touched;
    const Image after_touch = touched.run(true);
    EXPECT_GT(differing_in_b_button(uncovered, after_touch), 300) << "the B button appears after a touch";
    Hud phone("android");
    EXPECT_EQ(differing_in_b_button(phone.run(false), after_touch), 0) << "and on a phone from the start";
    Hud ios("ios");
    EXPECT_EQ(differing_in_b_button(ios.run(false), after_touch), 0);
}

TEST(LevelTouchButtons, UndrawnTouchButtonsStillWork) {
    Hud desktop;
    desktop.f.step();
    desktop.f.held().touches[0] = {true, 302, 152};  // the B button's middle, the window as large as the view
    desktop.f.step();
    EXPECT_TRUE(desktop.f.input().down(action_key("special")));
}

TEST(LevelTouchButtons, ThePauseMenuDrawsItsTouchButtonsOnlyOnceATouchWasSeen) {
    const auto paused_picture = [](bool touch) {
        // A level with its controller, in a window of four times the play view.
        GameFixture f{test::register_modal_stand_ins};
        f.gs().pimostart = 1;
        f.start("room rm_level\nsize 768 216\nview 384 216\nbackground 0\nobjects\n  persistent 0 0\n"
                "  levelmanager 0 0\n");
        f.rt().first<persistent>()->cancel_move_to_title();
        f.step(40);
        if (touch) {
            f.held().touches[1] = {true, 1400, 40};  // the right of the top strip: neither stick nor key
            f.step();
            f.held().touches[1].down = false;
            f.step();
        }
        f.hold(vk_control);
        f.step();
        f.let_go(vk_control);
        f.look();
        f.step(3);
        return f.engine->view_frame();
    };
    const Image desktop = paused_picture(false);
    const Image touched = paused_picture(true);
    EXPECT_GT(differing_in_b_button(desktop, touched), 300);
}

}  // namespace
}  // namespace tav
