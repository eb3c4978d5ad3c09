#include "platform/input/input.hpp"

#include <gtest/gtest.h>

namespace tav {
namespace {

RawInput holding(std::initializer_list<int> keys) {
    RawInput raw;
    for (int k : keys) raw.keys[static_cast<std::size_t>(k)] = true;
    return raw;
}

RawInput touching(int x, int y, int finger = 0) {
    RawInput raw;
    raw.touches[static_cast<std::size_t>(finger)] = {true, x, y};
    return raw;
}

struct Edges {
    bool down, pressed, released;
    bool operator==(const Edges&) const = default;
};
Edges edges(const Input& in, int key) { return {in.down(key), in.pressed(key), in.released(key)}; }
void PrintTo(const Edges& e, std::ostream* os) {
    *os << "{down " << e.down << ", pressed " << e.pressed << ", released " << e.released << "}";
}

constexpr Edges up{false, false, false};
constexpr Edges pressed_now{true, true, false};
constexpr Edges held{true, false, false};
constexpr Edges released_now{false, false, true};

const ViewMapping plain{};
const ViewMapping big_layer{0, 0, 384, 216, 1536, 864};

TEST(Input, KeyGivesOnePressedEdgeThenHeldThenOneReleasedEdge) {
    Input in;
    const RawInput none;
    const RawInput left = holding({vk_left});
    const std::vector<std::pair<const RawInput*, Edges>> frames = {
        {&none, up}, {&left, pressed_now}, {&left, held}, {&left, held}, {&none, released_now}, {&none, up}};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        in.begin_frame(*frames[f].first, plain);
        EXPECT_EQ(edges(in, vk_left), frames[f].second) << "frame " << f;
        EXPECT_EQ(edges(in, vk_right), up) << "frame " << f;
    }
}

TEST(Input, AnyKeyAndNoKeyFollowEveryKey) {
    Input in;
    in.begin_frame(RawInput{}, plain);
    EXPECT_FALSE(in.down(vk_anykey));
    EXPECT_TRUE(in.down(vk_nokey));
    EXPECT_TRUE(in.pressed(vk_nokey));

    in.begin_frame(holding({'Z'}), plain);
    EXPECT_EQ(edges(in, vk_anykey), pressed_now);
    EXPECT_FALSE(in.down(vk_nokey));
    EXPECT_FALSE(in.pressed(vk_nokey));
    EXPECT_TRUE(in.released(vk_nokey));
    EXPECT_EQ(in.last_key(), 'Z');

    in.begin_frame(RawInput{}, plain);
    EXPECT_EQ(edges(in, vk_anykey), released_now);
    EXPECT_TRUE(in.down(vk_nokey));
    EXPECT_EQ(in.last_key(), 'Z');  // the last key pressed, not the one held
}

TEST(Input, SimulatedPressAndReleaseShowInTheSameFrame) {
    Input in;
    in.begin_frame(RawInput{}, plain);
    in.simulate_press(vk_space);
    EXPECT_EQ(edges(in, vk_space), pressed_now);
    EXPECT_EQ(in.last_key(), vk_space);

    // Stays down over frames with no device holding it, and gives no second pressed edge.
    for (int f = 0; f < 3; ++f) {
        in.begin_frame(RawInput{}, plain);
        EXPECT_EQ(edges(in, vk_space), held) << "frame " << f;
    }
    in.simulate_release(vk_space);
    EXPECT_EQ(edges(in, vk_space), released_now);
    in.begin_frame(RawInput{}, plain);
    EXPECT_EQ(edges(in, vk_space), up);
}

TEST(Input, SimulatedReleaseOfAHeldKeyWaitsForTheRealRelease) {
    Input in;
    const RawInput left = holding({vk_left});
    in.begin_frame(left, plain);
    in.simulate_release(vk_left);
    EXPECT_EQ(edges(in, vk_left), released_now);
    in.begin_frame(left, plain);
    EXPECT_EQ(edges(in, vk_left), up);
    in.begin_frame(RawInput{}, plain);
    in.begin_frame(left, plain);
    EXPECT_EQ(edges(in, vk_left), pressed_now);
}

TEST(Input, AliasMakesXActAsShift) {
    Input in;
    in.set_alias('X', vk_shift);
    in.begin_frame(holding({'X'}), plain);
    EXPECT_EQ(edges(in, vk_shift), pressed_now);
    EXPECT_EQ(edges(in, 'X'), pressed_now);
    in.begin_frame(holding({'X'}), plain);
    EXPECT_EQ(edges(in, vk_shift), held);

    // Shift held itself while X lets go: still down, no edge.
    in.begin_frame(holding({vk_shift}), plain);
    EXPECT_EQ(edges(in, vk_shift), held);
    in.begin_frame(RawInput{}, plain);
    EXPECT_EQ(edges(in, vk_shift), released_now);

    // A simulated X is an X like any other.
    in.simulate_press('X');
    EXPECT_EQ(edges(in, vk_shift), pressed_now);
    in.simulate_release('X');
    EXPECT_EQ(edges(in, vk_shift), released_now);

    in.clear_aliases();
    in.begin_frame(holding({'X'}), plain);
    EXPECT_EQ(edges(in, vk_shift), up);
}

TEST(Input, ClearedKeyStaysUpUntilReleasedAndPressedAgain) {
    Input in;
    const RawInput enter = holding({vk_enter});
    in.begin_frame(enter, plain);
    ASSERT_TRUE(in.pressed(vk_enter));
    in.clear();
    EXPECT_EQ(edges(in, vk_enter), up);
    EXPECT_FALSE(in.down(vk_anykey));

    in.begin_frame(enter, plain);
    EXPECT_EQ(edges(in, vk_enter), up);
    in.begin_frame(enter, plain);
    EXPECT_EQ(edges(in, vk_enter), up);
    in.begin_frame(RawInput{}, plain);
    EXPECT_EQ(edges(in, vk_enter), up);  // it already read up: letting go gives no released edge
    in.begin_frame(enter, plain);
    EXPECT_EQ(edges(in, vk_enter), pressed_now);
}

TEST(Input, OneClearedKeyStaysUpWhileTheOthersReadOn) {
    Input in;
    in.set_alias('X', vk_shift);
    const RawInput both = holding({vk_shift, vk_right});
    in.begin_frame(both, plain);
    ASSERT_TRUE(in.pressed(vk_shift));
    in.clear_key(vk_shift);
    EXPECT_EQ(edges(in, vk_shift), up);
    EXPECT_EQ(edges(in, vk_right), pressed_now) << "the other key keeps its press";

    in.begin_frame(both, plain);
    EXPECT_EQ(edges(in, vk_shift), up) << "still held, but cleared";
    EXPECT_EQ(edges(in, vk_right), held);
    in.begin_frame(holding({vk_right}), plain);
    EXPECT_EQ(edges(in, vk_shift), up) << "letting go of a cleared key gives no released edge";
    in.begin_frame(both, plain);
    EXPECT_EQ(edges(in, vk_shift), pressed_now);

    // Pressed through its alias, the key is cleared with the alias: X held on does not press it again.
    const RawInput x = holding({'X'});
    in.begin_frame(RawInput{}, plain);
    in.begin_frame(x, plain);
    ASSERT_TRUE(in.pressed(vk_shift));
    in.clear_key(vk_shift);
    EXPECT_EQ(edges(in, vk_shift), up);
    in.begin_frame(x, plain);
    EXPECT_EQ(edges(in, vk_shift), up);
    in.begin_frame(RawInput{}, plain);
    in.begin_frame(x, plain);
    EXPECT_EQ(edges(in, vk_shift), pressed_now);
}

TEST(Input, ClearDoesNotSwallowAKeyPressedLater) {
    Input in;
    in.begin_frame(RawInput{}, plain);
    in.simulate_press('A');
    in.clear();
    EXPECT_EQ(edges(in, 'A'), up);
    in.begin_frame(RawInput{}, plain);
    EXPECT_EQ(edges(in, 'A'), up);  // the simulation ended with the clear
    in.begin_frame(holding({'B'}), plain);
    EXPECT_EQ(edges(in, 'B'), pressed_now);
}

TEST(Input, ClearedClickDoesNotLandAgain) {
    Input in;
    RawInput click;
    click.mouse_left = true;
    in.begin_frame(click, plain);
    ASSERT_TRUE(in.mouse_pressed(1));
    in.clear();
    EXPECT_FALSE(in.mouse_down(1));
    in.begin_frame(click, plain);
    EXPECT_FALSE(in.mouse_down(1));
    EXPECT_FALSE(in.touch_down(0));
    in.begin_frame(RawInput{}, plain);
    in.begin_frame(click, plain);
    EXPECT_TRUE(in.mouse_pressed(1));
    EXPECT_TRUE(in.touch_pressed(0));
}

TEST(Input, OnscreenKeyScalesFromDesignSpaceToTheLayer) {
    // Design rectangle (10, 20)-(50, 60) covers window pixels (40, 80)-(200, 240) on a 1536 x 864 layer.
    struct Case { int x, y; bool inside; };
    for (const Case c : {Case{40, 80, true}, {200, 240, true}, {120, 160, true}, {39, 160, false},
                         {201, 160, false}, {120, 79, false}, {120, 241, false}, {30, 50, false}}) {
        Input in;
        in.add_onscreen_key(7, 10, 20, 50, 60, vk_right);
        in.begin_frame(touching(c.x, c.y), big_layer);
        EXPECT_EQ(in.down(vk_right), c.inside) << c.x << "," << c.y;
    }
}

TEST(Input, OnscreenKeyHeldByATouchGivesPressedThenDownThenReleased) {
    Input in;
    in.add_onscreen_key(1, 0, 150, 60, 216, vk_left);
    const RawInput on = touching(100, 800);  // design (25, 200)
    const std::vector<std::pair<RawInput, Edges>> frames = {
        {RawInput{}, up}, {on, pressed_now}, {on, held}, {on, held}, {touching(1000, 800), released_now},
        {RawInput{}, up}};
    for (std::size_t f = 0; f < frames.size(); ++f) {
        in.begin_frame(frames[f].first, big_layer);
        EXPECT_EQ(edges(in, vk_left), frames[f].second) << "frame " << f;
    }
}

TEST(Input, OnscreenKeyAnswersAnyFingerAndTheMouse) {
    Input in;
    in.add_onscreen_key(1, 300, 150, 384, 216, 'Z');
    in.begin_frame(touching(1400, 800, 3), big_layer);
    EXPECT_TRUE(in.down('Z'));

    RawInput mouse;
    mouse.mouse_left = true;
    mouse.mouse_x = 1400;
    mouse.mouse_y = 800;
    in.begin_frame(mouse, big_layer);
    EXPECT_TRUE(in.down('Z'));
    mouse.mouse_left = false;  // hovering does not press
    in.begin_frame(mouse, big_layer);
    EXPECT_FALSE(in.down('Z'));
}

TEST(Input, OnscreenKeysRetireWithTheirOwner) {
    Input in;
    const KeyOwner room = -100, boss = 100042;
    const int jump = in.add_onscreen_key(room, 300, 150, 384, 216, vk_shift);
    in.add_onscreen_key(room, 0, 150, 60, 216, vk_left);
    in.add_onscreen_key(boss, 0, 0, 384, 100, vk_space);
    EXPECT_EQ(in.onscreen_key_count(), 3u);

    const RawInput on_boss_key = touching(700, 200);
    in.begin_frame(on_boss_key, big_layer);
    ASSERT_TRUE(in.down(vk_space));
    in.retire_owner(boss);
    EXPECT_EQ(in.onscreen_key_count(), 2u);
    in.begin_frame(on_boss_key, big_layer);
    EXPECT_EQ(edges(in, vk_space), released_now);

    in.remove_onscreen_key(jump);
    EXPECT_EQ(in.onscreen_key_count(), 1u);
    in.begin_frame(touching(1400, 800), big_layer);
    EXPECT_FALSE(in.down(vk_shift));
    in.retire_owner(room);
    EXPECT_EQ(in.onscreen_key_count(), 0u);
}

TEST(Input, TouchesMapThroughTheViewIntoTheRoom) {
    Input in;
    const ViewMapping view{1000, 200, 384, 216, 1536, 864};
    RawInput raw = touching(400, 100, 2);
    in.begin_frame(raw, view);
    EXPECT_TRUE(in.touch_pressed(2));
    EXPECT_FALSE(in.touch_down(0));
    EXPECT_EQ(in.touch_window_x(2), 400);
    EXPECT_DOUBLE_EQ(in.touch_room_x(2), 1100);
    EXPECT_DOUBLE_EQ(in.touch_room_y(2), 225);

    raw.touches[2].down = false;
    in.begin_frame(raw, view);
    EXPECT_TRUE(in.touch_released(2));
    EXPECT_FALSE(in.touch_down(2));
    EXPECT_FALSE(in.touch_down(9));  // out of range reads up
}

TEST(Input, MouseIsTouchZero) {
    Input in;
    RawInput raw;
    raw.mouse_x = 30;
    raw.mouse_y = 40;
    in.begin_frame(raw, plain);
    EXPECT_FALSE(in.touch_down(0));
    EXPECT_EQ(in.touch_window_x(0), 30);  // the mouse points even with no button down

    raw.mouse_left = true;
    in.begin_frame(raw, plain);
    EXPECT_TRUE(in.touch_pressed(0));
    EXPECT_TRUE(in.mouse_pressed(1));

    RawInput finger = touching(5, 6);
    in.begin_frame(finger, plain);
    EXPECT_TRUE(in.mouse_down(1));  // still held, now by the finger
    EXPECT_FALSE(in.mouse_pressed(1));
    EXPECT_EQ(in.touch_window_y(0), 6);

    RawInput right;
    right.mouse_right = true;
    in.begin_frame(right, plain);
    EXPECT_TRUE(in.mouse_released(1));
    EXPECT_TRUE(in.mouse_pressed(2));
    EXPECT_FALSE(in.mouse_down(3));
}

TEST(Input, PadButtonsHaveEdgesAndADisconnectedPadReadsNothing) {
    Input in;
    RawInput raw;
    raw.pad_connected = true;
    raw.pad[static_cast<std::size_t>(PadButton::a)] = true;
    raw.pad_axes = {0.5, -2.0, 0, 0};
    in.begin_frame(raw, plain);
    EXPECT_TRUE(in.pad_connected());
    EXPECT_TRUE(in.pad_pressed(PadButton::a));
    EXPECT_FALSE(in.pad_down(PadButton::b));
    EXPECT_DOUBLE_EQ(in.pad_axis(0), 0.5);
    EXPECT_DOUBLE_EQ(in.pad_axis(1), -1.0);
    EXPECT_DOUBLE_EQ(in.pad_axis(7), 0.0);

    raw.pad_connected = false;
    in.begin_frame(raw, plain);
    EXPECT_FALSE(in.pad_connected());
    EXPECT_TRUE(in.pad_released(PadButton::a));
    EXPECT_DOUBLE_EQ(in.pad_axis(0), 0.0);
}

TEST(Input, MirroredPadButtonPlaysItsKey) {
    Input in;
    in.mirror_pad(PadButton::a, vk_shift);
    in.mirror_pad(PadButton::dpad_left, vk_left);
    RawInput raw;
    raw.pad_connected = true;
    raw.pad[static_cast<std::size_t>(PadButton::a)] = true;
    in.begin_frame(raw, plain);
    EXPECT_EQ(edges(in, vk_shift), pressed_now);
    EXPECT_EQ(edges(in, vk_left), up);
    in.begin_frame(raw, plain);
    EXPECT_EQ(edges(in, vk_shift), held);

    raw.pad_connected = false;  // a pad pulled out lets go of its keys
    in.begin_frame(raw, plain);
    EXPECT_EQ(edges(in, vk_shift), released_now);

    raw.pad_connected = true;
    in.clear_pad_mirrors();
    in.begin_frame(raw, plain);
    EXPECT_EQ(edges(in, vk_shift), up);
    EXPECT_TRUE(in.pad_down(PadButton::a));
}

TEST(Input, QuitStaysRequestedAndBackgroundIsPerFrame) {
    Input in;
    RawInput raw;
    raw.quit = true;
    raw.backgrounded = true;
    in.begin_frame(raw, plain);
    EXPECT_TRUE(in.quit_requested());
    EXPECT_TRUE(in.backgrounded());
    in.begin_frame(RawInput{}, plain);
    EXPECT_TRUE(in.quit_requested());
    EXPECT_FALSE(in.backgrounded());
}

}  // namespace
}  // namespace tav
