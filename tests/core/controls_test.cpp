// The controls as a player meets them: the arrow keys, the pad's d-pad and its left stick walk the player;
// a touch stick lets go with its finger whatever closed over it; the touch buttons stay off the picture
// until a finger touches the screen; and a reset that shows the sound "on" makes it heard.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/global_joystick.hpp"
#include "core/input_layer.hpp"
#include "core/persistent.hpp"
#include "level/levelmanager.hpp"
#include "level/messagebox.hpp"
#include "level/modal_stand_ins.hpp"
#include "level/pauseshade.hpp"
#include "player/pimo_play.hpp"

namespace tav {
namespace {

using test::floor_map;
using test::GameFixture;
using test::Play;

// ---------------------------------------------------------------- arrows, d-pad and stick

// A floor on row 15 (top at y 240), the start-up controller with its key aliases, and the player on the floor.
struct Walk : Play {
    static constexpr double start_x = 400;
    Walk() : Play(floor_map(60, 16), start_x, 208, 1, "  persistent 0 0\n") { f.held().pad_connected = true; }
    double walked(int frames) {
        step(frames);
        return p->x - start_x;
    }
};

TEST(Controls, ArrowsDpadAndLeftStickWalkThePlayer) {
    struct Case {
        const char* what;
        std::function<void(RawInput&)> push;
        int direction;  // 1 right, -1 left, 0 stays
    };
    const auto pad = [](PadButton b) { return [b](RawInput& in) { in.pad[static_cast<std::size_t>(b)] = true; }; };
    const auto stick = [](double x) { return [x](RawInput& in) { in.pad_axes[0] = x; }; };
    const auto key = [](int k) { return [k](RawInput& in) { in.keys[static_cast<std::size_t>(k)] = true; }; };
    const Case cases[] = {
        {"right arrow", key(vk_right), 1},       {"left arrow", key(vk_left), -1},
        {"d-pad right", pad(PadButton::dpad_right), 1}, {"d-pad left", pad(PadButton::dpad_left), -1},
        {"stick pushed right", stick(0.9), 1},   {"stick pushed left", stick(-0.9), -1},
        {"stick resting a little off centre", stick(0.3), 0},
        {"D, as before", key('D'), 1},           {"A, as before", key('A'), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Walk w;
        w.step();  // the controller looks for the pad on the first frame
        c.push(w.f.held());
        const double moved = w.walked(20);
        if (c.direction == 0) {
            EXPECT_EQ(moved, 0);
        } else {
            EXPECT_GT(moved * c.direction, 10);
        }
    }
}

TEST(Controls, ArrowKeysStillReadAsThemselvesBesideTheirActions) {
    const struct {
        int arrow;
        const char* action;
        double GameState::*flag;
    } cases[] = {
        {vk_left, "left", &GameState::vjsleft}, {vk_right, "right", &GameState::vjsright},
        {vk_up, "up", &GameState::vjsup},       {vk_down, "down", &GameState::vjsdown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        GameFixture f;
        f.start("room rm_keys\nsize 384 216\nobjects\n  persistent 0 0\n  GlobalJoystick 0 0\n");
        f.hold(c.arrow);
        f.step();
        EXPECT_TRUE(f.input().pressed(c.arrow));
        EXPECT_TRUE(f.input().pressed(action_key(c.action)));
        EXPECT_EQ(f.gs().*c.flag, 1) << "the movement flag the stick also raises";
        f.let_go(c.arrow);
        f.step();
        EXPECT_TRUE(f.input().released(action_key(c.action)));
        EXPECT_FALSE(f.input().down(c.arrow));
    }
}

TEST(Controls, TheStickHoldsTheArrowsOnlyWhileMirroringIsOn) {
    GameFixture f;
    f.start("room rm_keys\nsize 384 216\nobjects\n  persistent 0 0\n");
    f.step();  // no pad at start: no mirroring
    f.held().pad_connected = true;
    f.held().pad_axes[1] = -1;
    f.step();
    EXPECT_FALSE(f.input().down(vk_up));
    f.hold(vk_alt);
    f.hold(key_letter('G'));
    f.step();
    f.let_go(vk_alt);
    f.let_go(key_letter('G'));
    f.step();
    EXPECT_TRUE(f.input().down(vk_up));
    EXPECT_TRUE(f.input().down(action_key("up")));
    f.held().pad_axes[1] = 0.6;
    f.step();
    EXPECT_FALSE(f.input().down(vk_up));
    EXPECT_TRUE(f.input().down(vk_down));
}

// ---------------------------------------------------------------- the touch stick under a menu

// A level with its controller, its manager and so its stick, in a window of four times the play view.
struct Level {
    GameFixture f{test::register_modal_stand_ins};
    Level() {
        f.gs().pimostart = 1;  // a later room of the level: no start card
        f.start("room rm_level\nsize 768 216\nview 384 216\nbackground 0\nobjects\n  persistent 0 0\n"
                "  levelmanager 0 0\n");
        f.rt().first<persistent>()->cancel_move_to_title();
        f.step(40);  // past the first fade-in; the window has its size
    }
    void press(int key) {
        f.hold(key);
        f.step();
        f.let_go(key);
        f.step();
    }
    GlobalJoystick* stick() {
        for (Instance* i : f.rt().instances()) {
            if (i->type().derives_from(f.rt().type<GlobalJoystick>())) return static_cast<GlobalJoystick*>(i);
        }
        return nullptr;
    }
};

TEST(Controls, ATouchStickHeldWhileAMenuClosesLetsGoWithTheFinger) {
    struct Case {
        const char* what;
        std::function<void(Level&)> open;
        std::function<bool(Level&)> open_now;
    };
    const Case cases[] = {
        {"the pause menu", [](Level& l) { l.press(vk_control); },
         [](Level& l) { return l.f.rt().first<pauseshade>() != nullptr && l.f.rt().first<pauseshade>()->draw == 1; }},
        {"the message box", [](Level& l) { l.f.rt().create<messagebox>(0, 0)->varmsg = "Hi"; },
         [](Level& l) { return l.f.rt().first<messagebox>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level l;
        ASSERT_EQ(l.f.backend.window_width(), 1536);
        // The second finger, so that the mouse's pointer plays no part.
        l.f.held().touches[1] = {true, 400, 500};
        l.f.step();
        l.f.held().touches[1].x = 300;
        l.f.step();
        ASSERT_EQ(l.f.gs().vjsleft, 1) << "pulled left";
        c.open(l);
        ASSERT_TRUE(c.open_now(l));
        l.f.step(12);
        for (int presses = 0; presses < 10 && c.open_now(l); ++presses) l.press(vk_shift);
        ASSERT_FALSE(c.open_now(l)) << "closed by jump";
        l.f.held().touches[1].down = false;
        l.f.step(2);
        EXPECT_EQ(l.f.gs().joystick, 0);
        EXPECT_EQ(l.f.gs().vjsleft, 0) << "no steering once the thumb is lifted";
        EXPECT_EQ(l.stick()->left_device_id, -1);
    }
}

// ---------------------------------------------------------------- the touch buttons' pictures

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

TEST(Controls, TouchButtonsAreDrawnOnlyOnceATouchWasSeenOrOnAPhone) {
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

TEST(Controls, UndrawnTouchButtonsStillWork) {
    Hud desktop;
    desktop.f.step();
    desktop.f.held().touches[0] = {true, 302, 152};  // the B button's middle, the window as large as the view
    desktop.f.step();
    EXPECT_TRUE(desktop.f.input().down(action_key("special")));
}

TEST(Controls, ThePauseMenuDrawsItsTouchButtonsOnlyOnceATouchWasSeen) {
    const auto paused_picture = [](bool touch) {
        Level l;
        if (touch) {
            l.f.held().touches[1] = {true, 1400, 40};  // the right of the top strip: neither stick nor key
            l.f.step();
            l.f.held().touches[1].down = false;
            l.f.step();
        }
        l.press(vk_control);
        l.f.look();
        l.f.step(3);
        return l.f.engine->view_frame();
    };
    const Image desktop = paused_picture(false);
    const Image touched = paused_picture(true);
    EXPECT_GT(differing_in_b_button(desktop, touched), 300);
}

// ---------------------------------------------------------------- mute and reset

TEST(Controls, EveryResetThatShowsTheSoundOnMakesItHeard) {
    struct Case {
        const char* what;
        std::function<void(Level&)> reset;
    };
    const Case cases[] = {
        {"Alt+R",
         [](Level& l) {
             l.f.hold(vk_alt);
             l.f.hold(key_letter('R'));
             l.f.step();
             l.f.let_go_all();
             l.f.step();
         }},
        // The game-over screen and a slot's deletion reset the record by the same routine.
        {"the record's reset", [](Level& l) { init_globals(l.f.gs(), *l.f.engine); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level l;
        l.press('N');
        ASSERT_EQ(l.f.gs().vmbutton, 1);
        ASSERT_EQ(l.f.engine->mixer.gain(), 0);
        c.reset(l);
        EXPECT_EQ(l.f.gs().vmbutton, 0) << "the button reads on";
        EXPECT_EQ(l.f.engine->mixer.gain(), 1) << "and the game is heard";
    }
}

}  // namespace
}  // namespace tav
