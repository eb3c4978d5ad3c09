#include "platform/frame_fit.hpp"

#include <gtest/gtest.h>

#include "platform/input/input.hpp"

namespace tav {
namespace {

TEST(FrameFit, TheViewKeepsItsShapeCentredInTheWindow) {
    struct Case {
        int lw, lh, vw, vh;
        FrameRect r;
    };
    const Case cases[] = {
        {768, 432, 384, 216, {0, 0, 768, 432}},     // a play room in its own window
        {1536, 864, 384, 216, {0, 0, 1536, 864}},
        {768, 432, 320, 240, {96, 0, 576, 432}},    // the editor in a play-shaped window: bars at the sides
        {640, 480, 320, 240, {0, 0, 640, 480}},
        {640, 480, 384, 216, {0, 60, 640, 360}},    // a play room in the editor's window: bars above and below
        {1920, 1200, 384, 216, {0, 60, 1920, 1080}},
        {385, 217, 384, 216, {0, 0, 385, 216}},
    };
    for (const Case& c : cases) EXPECT_EQ(fit_frame(c.lw, c.lh, c.vw, c.vh), c.r) << c.lw << "x" << c.lh;
}

TEST(FrameFit, WindowPixelsMapToTheRoomPixelsTheyShow) {
    ViewMapping m;
    m.view_x = 160, m.view_y = 32, m.view_w = 320, m.view_h = 240;
    m.layer_w = 768, m.layer_h = 432;
    const FrameRect r = fit_frame(768, 432, 320, 240);
    m.frame_x = r.x, m.frame_y = r.y, m.frame_w = r.w, m.frame_h = r.h;
    EXPECT_DOUBLE_EQ(window_to_room_x(m, 96), 160);
    EXPECT_DOUBLE_EQ(window_to_room_y(m, 0), 32);
    EXPECT_DOUBLE_EQ(window_to_room_x(m, 96 + 108), 160 + 60);
    EXPECT_DOUBLE_EQ(window_to_room_y(m, 180), 32 + 100);
    EXPECT_DOUBLE_EQ(window_to_room_x(m, 672), 160 + 320);
    m.frame_w = m.frame_h = 0;   // no frame given: the view fills the layer
    EXPECT_DOUBLE_EQ(window_to_room_x(m, 384), 160 + 160);
}

TEST(FrameFit, OnScreenKeysLieOverTheFrameNotTheWholeWindow) {
    Input in;
    in.add_onscreen_key(1, 0, 0, 192, 108, 'K');   // the frame's top-left quarter
    RawInput raw;
    ViewMapping m;
    m.view_w = 384, m.view_h = 216, m.layer_w = 640, m.layer_h = 480;
    m.frame_x = 0, m.frame_y = 60, m.frame_w = 640, m.frame_h = 360;
    raw.touches[0] = {true, 10, 30};   // in the black bar above the frame
    in.begin_frame(raw, m);
    EXPECT_FALSE(in.down('K'));
    raw.touches[0] = {true, 10, 70};
    in.begin_frame(raw, m);
    EXPECT_TRUE(in.down('K'));
}

TEST(FrameFit, AFingerIsReleasedWhereItWasLifted) {
    Input in;
    RawInput raw;
    ViewMapping m;
    raw.touches[0] = {true, 100, 50};
    raw.mouse_left = true, raw.mouse_x = 100, raw.mouse_y = 50;
    in.begin_frame(raw, m);
    raw = RawInput{};   // the script's lift: no finger, and the mouse reads 0, 0
    in.begin_frame(raw, m);
    EXPECT_TRUE(in.touch_released(0));
    EXPECT_EQ(in.touch_window_x(0), 100);
    EXPECT_EQ(in.touch_window_y(0), 50);
}

}  // namespace
}  // namespace tav
