// The touch stick: where a finger may start it, how far it must be pulled, the eight directions and the four
// flags the player's movement reads, letting go (also of a finger a closing menu hid), and where the base and
// knob are drawn.
#include "core/global_joystick.hpp"

#include <gtest/gtest.h>

#include <functional>

#include "core/input_layer.hpp"
#include "core/persistent.hpp"
#include "level/messagebox.hpp"
#include "level/modal_stand_ins.hpp"
#include "level/pauseshade.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// A level-sized room with its stick, in a window of four times the play view.
constexpr int window_w = 1536, window_h = 864;
const std::string stick_room = "room rm_stick\nsize 384 216\nobjects\n  GlobalJoystick 0 0\n";

struct StickFixture {
    test::GameFixture f;
    StickFixture() {
        f.backend.set_window_size(window_w, window_h);
        f.start(stick_room);
    }
    GlobalJoystick& stick() { return *f.rt().first<GlobalJoystick>(); }
    void touch(int x, int y, int finger = 0) { f.held().touches[static_cast<std::size_t>(finger)] = {true, x, y}; }
    void lift(int finger = 0) { f.held().touches[static_cast<std::size_t>(finger)].down = false; }
    struct Flags {
        double joystick, left, right, up, down;
        bool operator==(const Flags&) const = default;
    };
    Flags flags() {
        const GameState& g = f.gs();
        return {g.joystick, g.vjsleft, g.vjsright, g.vjsup, g.vjsdown};
    }
};

void PrintTo(const StickFixture::Flags& s, std::ostream* os) {
    *os << "{joystick " << s.joystick << ", left " << s.left << ", right " << s.right << ", up " << s.up << ", down "
        << s.down << "}";
}

TEST(GetDirection, EightSectorsWithTheirBoundaries) {
    struct Case {
        double angle;
        int code;
    };
    const Case cases[] = {
        {-1, 0},    {0, 8},     {10, 8},    {23, 8},    {23.5, 7},  {45, 7},    {66, 7},    {66.5, 6},
        {90, 6},    {111, 6},   {111.5, 5}, {156, 5},   {156.5, 4}, {180, 4},   {201, 4},   {201.5, 3},
        {246, 3},   {246.5, 2}, {270, 2},   {291, 2},   {291.5, 1}, {336, 1},   {336.5, 8}, {359.9, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(direction_code(c.angle), c.code) << "angle " << c.angle;
}

TEST(GetDirection, SetsTheJoystickCode) {
    StickFixture s;
    GetDirection(s.stick(), 100);
    EXPECT_EQ(s.f.gs().joystick, 6);
    GetDirection(s.stick(), -1);
    EXPECT_EQ(s.f.gs().joystick, 0);
}

TEST(GlobalJoystick, PullOfMoreThanFifteenPixelsSteersInEightDirections) {
    struct Case {
        int dx, dy;                 // the pull in window pixels, y down
        StickFixture::Flags want;   // joystick, left, right, up, down
    };
    const Case cases[] = {
        {15, 0, {0, 0, 0, 0, 0}},   {0, -15, {0, 0, 0, 0, 0}},  {-9, 12, {0, 0, 0, 0, 0}},  // 15 exactly
        {16, 0, {8, 0, 1, 0, 0}},   {12, -12, {7, 0, 1, 1, 0}}, {0, -16, {6, 0, 0, 1, 0}},
        {-12, -12, {5, 1, 0, 1, 0}}, {-16, 0, {4, 1, 0, 0, 0}}, {-12, 12, {3, 1, 0, 0, 1}},
        {0, 16, {2, 0, 0, 0, 1}},   {12, 12, {1, 0, 1, 0, 1}},
        // Either side of the right sector's edges: 22.8 and 23.03 degrees up, 23.99 and 24.2 down.
        {200, -84, {8, 0, 1, 0, 0}}, {200, -85, {7, 0, 1, 1, 0}}, {200, 89, {8, 0, 1, 0, 0}},
        {200, 90, {1, 0, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        StickFixture s;
        s.touch(400, 400);
        s.f.step();
        s.touch(400 + c.dx, 400 + c.dy);
        s.f.step();
        EXPECT_EQ(s.flags(), c.want) << "pull " << c.dx << ", " << c.dy;
    }
}

TEST(GlobalJoystick, LettingGoGivesNoDirectionAndClearsEveryFlag) {
    StickFixture s;
    s.touch(300, 500);
    s.f.step();
    s.touch(340, 460);
    s.f.step(3);
    ASSERT_EQ(s.flags(), (StickFixture::Flags{7, 0, 1, 1, 0}));
    s.lift();
    s.f.step();
    EXPECT_EQ(s.flags(), (StickFixture::Flags{0, 0, 0, 0, 0}));
    EXPECT_EQ(s.stick().left_device_id, -1);
    EXPECT_EQ(s.stick().left_analog_distance, -1);
    EXPECT_EQ(s.stick().left_analog_direction, -1);
}

TEST(GlobalJoystick, StartsOnlyInTheLeftHalfBelowTheTopStrip) {
    struct Case {
        int x, y;      // window pixels; the view is 384 x 216 over 1536 x 864, 4 pixels a unit
        bool starts;
    };
    const Case cases[] = {
        {767, 400, true},  {768, 400, false},   // half the window's width is already the buttons' side
        {10, 132, true},   {10, 129, true},     // 32.25 units below the top
        {10, 128, false},  {10, 40, false},     // 32 units or less
    };
    for (const Case& c : cases) {
        StickFixture s;
        s.touch(c.x, c.y);
        s.f.step();
        EXPECT_EQ(s.stick().left_device_id >= 0, c.starts) << c.x << ", " << c.y;
        if (c.starts) {
            EXPECT_EQ(s.stick().left_start_x, c.x);
            EXPECT_EQ(s.stick().xx, c.x) << "drawn where the finger came down";
        }
        s.touch(c.x + 30, c.y);
        s.f.step();
        EXPECT_EQ(s.f.gs().joystick, c.starts ? 8 : 0) << c.x << ", " << c.y;
    }
}

TEST(GlobalJoystick, TopStripFollowsAScrolledView) {
    StickFixture s;
    s.f.rt().view().y = 500;
    s.touch(100, 100);   // room y 525: far below the room's top, but only 25 units below the view's
    s.f.step();
    EXPECT_EQ(s.stick().left_device_id, -1);
    s.lift();
    s.f.step();
    s.touch(100, 140);
    s.f.step();
    EXPECT_EQ(s.stick().left_device_id, 0);
}

TEST(GlobalJoystick, LaterFingerOfTheSameFrameTakesTheStick) {
    StickFixture s;
    s.touch(100, 300, 0);
    s.touch(200, 600, 1);
    s.f.step();
    EXPECT_EQ(s.stick().left_device_id, 1);
    EXPECT_EQ(s.stick().left_start_y, 600);
    // The first finger moving does not steer; the second does.
    s.touch(100, 100, 0);
    s.touch(200, 650, 1);
    s.f.step();
    EXPECT_EQ(s.f.gs().joystick, 2);
}

TEST(GlobalJoystick, ActionKeysRaiseTheFlagsWithoutATouch) {
    StickFixture s;
    s.f.gs().joystick = 5;   // a stale code from another level: the stick writes its own
    s.f.hold('D');
    s.f.step();
    EXPECT_EQ(s.flags(), (StickFixture::Flags{0, 0, 1, 0, 0}));
    s.f.let_go('D');
    s.f.hold('A');
    s.f.hold('W');
    s.f.hold('S');
    s.f.step();
    EXPECT_EQ(s.flags(), (StickFixture::Flags{0, 1, 0, 1, 1}));
}

TEST(GlobalJoystick, ScalesToTheWindowAndKnobTravelsHalfTheBaseAtMost) {
    StickFixture s;
    EXPECT_DOUBLE_EQ(s.stick().sizex, window_w / 640.0);
    EXPECT_DOUBLE_EQ(s.stick().sizey, window_h / 480.0);
    const Sprite* base = s.f.engine->sprite(s.f.engine->sprite_index("spr_Joystick"));
    ASSERT_NE(base, nullptr);
    EXPECT_DOUBLE_EQ(s.stick().analog_width, base->width / 2.0 * window_w / 640.0);

    s.f.look();
    s.f.step();
    const Image before = s.f.engine->layer();
    s.touch(300, 500);
    s.f.step();
    s.touch(700, 500);   // far beyond the base's edge
    s.f.step();
    const Image& shown = s.f.engine->layer();
    const int knob_x = 300 + static_cast<int>(s.stick().analog_width);
    const Sprite* knob = s.f.engine->sprite(s.f.engine->sprite_index("spr_JoystickKnob"));
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(shown.at(knob_x, 500), knob->frames[0].at(knob->xorigin, knob->yorigin)) << "the knob at the base's rim";
    EXPECT_EQ(shown.at(690, 500), before.at(690, 500)) << "nothing drawn under the finger itself";
    EXPECT_NE(shown.at(300, 500), before.at(300, 500)) << "the base around the centre";

    s.lift();
    s.f.step();
    EXPECT_EQ(s.f.engine->layer().pixels, before.pixels) << "nothing is drawn once the finger is gone";
}

// A level with its controller, its manager and so its stick, in a window of four times the play view.
struct MenuLevel {
    test::GameFixture f{test::register_modal_stand_ins};
    MenuLevel() {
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

TEST(GlobalJoystick, ATouchStickHeldWhileAMenuClosesLetsGoWithTheFinger) {
    struct Case {
        const char* what;
        std::function<void(MenuLevel&)> open;
        std::function<bool(MenuLevel&)> open_now;
    };
    const Case cases[] = {
        {"the pause menu", [](MenuLevel& l) { l.press(vk_control); },
         [](MenuLevel& l) { return l.f.rt().first<pauseshade>() != nullptr && l.f.rt().first<pauseshade>()->draw == 1; }},
        {"the message box", [](MenuLevel& l) { l.f.rt().create<messagebox>(0, 0)->varmsg = "Hi"; },
         [](MenuLevel& l) { return l.f.rt().first<messagebox>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuLevel l;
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

}  // namespace
}  // namespace tav
