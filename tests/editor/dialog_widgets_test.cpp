#include "editor/dialog_widgets.hpp"

#include <gtest/gtest.h>

#include "support/game_fixture.hpp"

namespace tav {
namespace {

// A plain room with a 320 x 240 view in a 640 x 480 window: a room pixel is two window pixels.
struct Widgets {
    Widgets() {
        f.backend.set_window_size(640, 480);
        f.start("room rm_widgets\nsize 320 240\nview 320 240\n");
        f.step();
    }
    test::GameFixture f;

    dropdownmenu& list(double x, double y, double h, int options, double rows = 5) {
        dropdownmenu* m = ddm_create_menu(f.rt(), x, y, 144, h, "caption", rows);
        for (int i = 0; i < options; ++i) ddm_add_option(*m, "option " + std::to_string(i));
        return *m;
    }
    // A press at a room pixel, held one frame, then lifted for one.
    void press(double rx, double ry, int frames = 1) {
        f.held().touches[0] = {true, static_cast<int>(2 * rx), static_cast<int>(2 * ry)};
        f.step(frames);
        f.held().touches[0].down = false;
        f.step();
    }
};

TEST(DropDownList, FewerThanThreeRowsShowThree) {
    Widgets w;
    EXPECT_EQ(w.list(10, 10, 16, 7, 1).maxScroll, 3);
    EXPECT_EQ(w.list(10, 10, 16, 7, 2).shown_rows(), 3);
}

TEST(DropDownList, ThreeOptionsInFiveRowsShowNoScrollBarSevenDoAndScrollStopsAtTwo) {
    const struct {
        int options;
        double bar;
        int rows;
    } cases[] = {{3, 0, 3}, {7, 1, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        Widgets w;
        dropdownmenu& m = w.list(20, 20, 16, c.options);
        w.press(30, 25);
        ASSERT_EQ(m.menuOpened, 1);
        EXPECT_EQ(m.shown_rows(), c.rows);
        EXPECT_EQ(m.drawScroll, c.bar);
    }
    Widgets w;
    dropdownmenu& m = w.list(20, 20, 16, 7);
    w.press(30, 25);
    // The up arrow lies right of the first row, the down arrow right of the fifth.
    const double arrow_x = 20 + 144 + 6, up_y = 20 + 16 + 6, down_y = 20 + 16 + 5 * 16 - 6;
    w.press(arrow_x, up_y);
    EXPECT_EQ(m.scrollPosition, 0) << "nothing above the first option";
    for (int i = 0; i < 4; ++i) w.press(arrow_x, down_y);
    EXPECT_EQ(m.scrollPosition, 2) << "the last five of seven";
    EXPECT_EQ(m.menuOpened, 1) << "the arrows choose nothing";
    w.press(30, 20 + 16 + 8);
    EXPECT_EQ(ddm_get_selection(m), "option 2") << "the first row shows the third option";
    EXPECT_EQ(m.menuOpened, 0);
}

TEST(DropDownList, ThePressThatOpensPicksNoRowAPressOnARowPicksAndCloses) {
    Widgets w;
    dropdownmenu& m = w.list(20, 20, 16, 4);
    // The button's last pixel row lies right over the first row's first.
    w.press(30, 35);
    EXPECT_EQ(m.menuOpened, 1);
    EXPECT_EQ(ddm_get_selection(m), "caption");
    w.press(30, 35);
    EXPECT_EQ(m.menuOpened, 0) << "a second press on the button closes";
    EXPECT_EQ(ddm_get_selection(m), "caption");
    w.press(30, 35);
    w.press(250, 200);
    EXPECT_EQ(m.menuOpened, 1) << "a press elsewhere leaves it open";
    w.press(30, 36 + 16 + 3);
    EXPECT_EQ(ddm_get_selection(m), "option 1");
    EXPECT_EQ(m.menuOpened, 0);
}

TEST(DropDownList, AListWithNoOptionsNeverOpens) {
    Widgets w;
    dropdownmenu& m = w.list(20, 20, 16, 0);
    w.press(30, 25);
    EXPECT_EQ(m.menuOpened, 0);
    EXPECT_EQ(ddm_get_selection(m), "caption");
}

TEST(DropDownList, AnOpenListTakesThePointerAlone) {
    // The settings dialog's two lists: the first one's rows cover the second one's button.
    Widgets w;
    dropdownmenu& upper = w.list(112, 93, 16, 8);
    dropdownmenu& lower = w.list(112, 126, 16, 8);
    inputbox* box = w.f.rt().create<inputbox>(112, 160);
    box->boxwidth = 144, box->boxheight = 16;
    w.press(120, 100);
    ASSERT_EQ(upper.menuOpened, 1);
    w.press(120, 130);   // the second row of the open list, over the lower list's button
    EXPECT_EQ(ddm_get_selection(upper), "option 1");
    EXPECT_EQ(lower.menuOpened, 0) << "the press was the open list's";
    w.press(120, 100);
    w.press(120, 165);   // its fourth row, over the text box
    EXPECT_TRUE(w.f.backend.prompts().empty()) << "the text box never asked";
    EXPECT_EQ(ddm_get_selection(upper), "option 3");
}

TEST(TextBox, APressAsksOnceTheAnswerReplacesTheTextACancelKeepsIt) {
    Widgets w;
    inputbox* box = w.f.rt().create<inputbox>(40, 40);
    box->boxwidth = 144, box->boxheight = 16;
    box->askstr = "Name of the level :";
    box->text = "old";
    w.f.backend.add_answer("my castle");
    w.press(100, 48, 20);
    EXPECT_EQ(box->text, "my castle");
    ASSERT_EQ(w.f.backend.prompts().size(), 1u) << "held for 20 frames, asked once";
    EXPECT_EQ(w.f.backend.prompts()[0], "Name of the level :");
    w.f.backend.add_cancel();
    w.press(100, 48);
    EXPECT_EQ(box->text, "my castle");
    w.f.backend.add_answer("");
    w.press(100, 48);
    EXPECT_EQ(box->text, "") << "an empty answer is an answer";
    // Its edge is not inside it, and a press beside it is not on it.
    w.press(40, 48);
    w.press(190, 48);
    EXPECT_EQ(w.f.backend.prompts().size(), 3u);
}

TEST(TextBox, AnEmptyBoxShowsTheGreyHint) {
    Widgets w;
    inputbox* box = w.f.rt().create<inputbox>(40, 40);
    box->boxwidth = 144, box->boxheight = 16;
    w.f.look();
    w.f.step();
    const auto greys = [&] {
        const Image p = w.f.engine->picture();
        int n = 0;
        for (int y = 41; y < 56; ++y) {
            for (int x = 41; x < 184; ++x) n += p.at(x, y) == rgba(128, 128, 128) ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(greys(), 20);
    box->text = "abc";
    w.f.step();
    EXPECT_EQ(greys(), 0);
}

}  // namespace
}  // namespace tav
