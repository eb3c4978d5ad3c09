// The shared routines: the off-view test, zero padding and word wrap, turning, the pull and hold tests, the
// way back to the map and the n-th nearest instance.
#include "core/routines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/stand_ins.hpp"
#include "platform/render/canvas.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

TEST(OutsideView, TouchingAnEdgeIsInsideAndOnePixelPastIsOutside) {
    GameFixture f{test::register_stand_ins};
    f.start("room rm_wide\nsize 1000 600\nview 384 216\n");
    f.rt().view().x = 100;
    f.rt().view().y = 50;
    // A 16 x 16 box with its top left at the origin: its right edge is its last pixel, x + 15.
    struct Case {
        double x, y;
        bool outside;
    };
    const std::vector<Case> cases = {
        {100 - 15, 100, false},  // right edge on the view's left edge
        {100 - 16, 100, true},   // one pixel left of it
        {100 + 384, 100, false}, // left edge on the view's right edge
        {100 + 385, 100, true},
        {200, 50 - 15, false},   // bottom on the view's top
        {200, 50 - 16, true},
        {200, 50 + 216, false},  // top on the view's bottom
        {200, 50 + 217, true},
        {200, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        Instance* i = f.rt().create<test::target_enemy>(c.x, c.y);
        EXPECT_EQ(outside_view(*i), c.outside);
    }
}

TEST(StringAddZeros, PadsToTheWidthAndNeverCuts) {
    const std::vector<std::tuple<double, int, std::string>> cases = {
        {0, 7, "0000000"}, {123, 2, "123"}, {7, 3, "007"}, {99, 2, "99"}, {5, 0, "5"}, {2.5, 2, "02"}, {3.5, 2, "04"},
    };
    for (const auto& [n, width, text] : cases) EXPECT_EQ(string_add_zeros(n, width), text) << n << " in " << width;
}

class StringMakeWidth : public ::testing::Test {
protected:
    GameFixture f;
    const Font& font = *f.engine->font("messagefont");
    int w(const std::string& s) { return text_width(font, s); }
};

TEST_F(StringMakeWidth, EmptyTextIsOneBlank) { EXPECT_EQ(string_make_width(font, "", 100), " "); }

TEST_F(StringMakeWidth, WordsThatFitComeBackWithOneBlankAdded) {
    EXPECT_EQ(string_make_width(font, "Hello world", w("Hello world")), "Hello world ");
}

TEST_F(StringMakeWidth, BreaksBeforeTheWordThatWouldNotFit) {
    const double width = w("one two");
    EXPECT_EQ(string_make_width(font, "one two one two", width), "one two #one two ");
    EXPECT_EQ(string_make_width(font, "one two one two", width - 1), "one #two #one #two ");
}

TEST_F(StringMakeWidth, RunsOfBlanksSurvive) {
    EXPECT_EQ(string_make_width(font, "a  b", 500), "a  b ");
}

TEST_F(StringMakeWidth, LineBreaksInTheTextStayAndStartTheMeasureAgain) {
    const double width = w("alpha beta");
    // the words after a break of the text are measured on their new line.
    EXPECT_EQ(string_make_width(font, "alpha beta#go up", width), "alpha beta#go up ");
    EXPECT_EQ(string_make_width(font, "alpha#beta gamma delta", w("beta gamma")), "alpha#beta gamma #delta ");
}

TEST_F(StringMakeWidth, AWrappedTextWrapsToItselfWithNoEmptyLine) {
    // The message box wraps the wrapped text again each frame as it types it out.
    for (const double width : {w("one two"), w("one two") - 1, w("one two one")}) {
        const std::string once = string_make_width(font, "one two one two one", width);
        EXPECT_EQ(string_make_width(font, once.substr(0, once.size() - 1), width), once) << "width " << width;
    }
}

TEST_F(StringMakeWidth, AWordWiderThanTheWidthStandsAloneUncut) {
    const double width = w("ab cd");
    EXPECT_EQ(string_make_width(font, "ab extraordinarily ab cd", width), "ab #extraordinarily #ab cd ");
}

TEST(TurnTowardsDirection, TakesTheShorterWayAcrossZeroBothWays) {
    GameFixture f{test::register_stand_ins};
    f.start("room rm_turn\nsize 384 216\n");
    struct Case {
        double from, target, step;
        std::vector<double> seen;
    };
    const std::vector<Case> cases = {
        {350, 10, 5, {355, 0, 5, 10, 10}},
        {10, 350, 5, {5, 0, 355, 350, 350}},
        {90, 100, 30, {100}},
        {100, 40, 25, {75, 50, 40}},
        {180, 200, 10, {190, 200}},
        {359, 1, 5, {1}},
    };
    for (const Case& c : cases) {
        for (const double spd : {0.0, 2.0}) {   // moving or standing, the heading turns the same
            SCOPED_TRACE(std::to_string(c.from) + " toward " + std::to_string(c.target) + " speed " + std::to_string(spd));
            Instance* i = f.rt().create<test::target_enemy>(0, 0);
            i->motion_set(c.from, spd);
            for (const double expected : c.seen) {
                turn_towards_direction(*i, c.target, c.step);
                EXPECT_NEAR(i->direction(), expected, 1e-6);
            }
        }
    }
}

struct PullHoldCase {
    const char* what;
    int state, holding, isduck, disablecontrols, stompstyle;
    bool pressed;
    bool pull, hold;
};

TEST(PullAndHold, FollowThePlayersStateHandsAndControls) {
    const std::vector<PullHoldCase> cases = {
        {"standing, special pressed", 0, 0, 0, 0, 0, true, true, true},
        {"walking", 1, 0, 0, 0, 0, true, true, true},
        {"in the air", 2, 0, 0, 0, 0, true, false, true},
        {"climbing", 3, 0, 0, 0, 0, true, false, false},
        {"special not pressed", 0, 0, 0, 0, 0, false, false, false},
        {"hands full", 0, 2, 0, 0, 0, true, false, false},
        {"ducking", 0, 0, 1, 0, 0, true, false, false},
        {"no controls", 0, 0, 0, 1, 0, true, false, false},
        {"spin jump", 2, 0, 0, 0, 1, true, false, false},
    };
    for (const PullHoldCase& c : cases) {
        SCOPED_TRACE(c.what);
        GameFixture f{test::register_stand_ins};
        f.start("room rm_hands\nsize 384 216\n");
        auto* p = f.rt().create<test::target_player>(100, 100);
        Instance* thing = f.rt().create<test::target_block>(100, 132);
        p->state = c.state, p->holding = c.holding, p->isduck = c.isduck;
        p->disablecontrols = c.disablecontrols, p->stompstyle = c.stompstyle;
        if (c.pressed) f.hold(action_key("special"));
        f.step();
        EXPECT_EQ(canpull<test::target_player>(*thing), c.pull);
        EXPECT_EQ(canhold<test::target_player>(*thing), c.hold);
        f.step();
        EXPECT_FALSE(canpull<test::target_player>(*thing)) << "only the frame of the press counts";
    }
}

TEST(PullAndHold, NoPlayerNoPull) {
    GameFixture f{test::register_stand_ins};
    f.start("room rm_empty\nsize 384 216\n");
    Instance* thing = f.rt().create<test::target_block>(100, 132);
    f.hold(action_key("special"));
    f.step();
    EXPECT_FALSE(canpull<test::target_player>(*thing));
    EXPECT_FALSE(canhold<test::target_player>(*thing));
}

TEST(ReturnToMap, GoesToTheMapWhileLivesAreLeftElseToGameOver) {
    const std::vector<std::pair<double, std::string>> cases = {
        {5, "rm_worldmap"}, {1, "rm_worldmap"}, {0, "rm_gameover"}, {-1, "rm_gameover"}};
    for (const auto& [lives, room] : cases) {
        SCOPED_TRACE(lives);
        GameFixture f;
        f.start("room rm_level\nsize 384 216\n");
        f.add_room("room rm_gameover\nsize 384 216\n");
        f.add_room("room rm_worldmap\nsize 384 216\n");
        f.gs().lives_ = lives;
        return_to_map(f.rt(), f.gs());
        f.step();
        EXPECT_EQ(f.rt().room_name(), room);
    }
}

TEST(ReturnToMap, StaysWhenTheRoomDoesNotExist) {
    GameFixture f;
    if (f.rt().room_index("rm_worldmap") >= 0 || f.rt().room_index("rm_gameover") >= 0) {
        GTEST_SKIP() << "the game has its map and game-over rooms";
    }
    f.start("room rm_level\nsize 384 216\n");
    return_to_map(f.rt(), f.gs());
    EXPECT_FALSE(f.rt().room_change_pending());
    f.gs().lives_ = 0;
    return_to_map(f.rt(), f.gs());
    EXPECT_FALSE(f.rt().room_change_pending());
}

TEST(InstanceNthNearest, CountsFromTheBoxesAndHoldsNToTheCount) {
    GameFixture f{test::register_stand_ins};
    f.start("room rm_near\nsize 1000 600\nobjects\n"
            "  test_enemy 300 0\n"
            "  test_enemy 0 90 image_xscale=10\n"
            "  test_enemy 130 130\n");
    // From (100, 100): the first box is 200 across and 85 up, the wide one holds the point, the last is
    // 30 across and 30 down; by their origins the wide one would be the farthest.
    const double px = 100, py = 100;
    const std::vector<Instance*> all = f.rt().all(f.rt().type<test::target_enemy>());
    ASSERT_EQ(all.size(), 3u);
    Instance* wide = all[1];
    Instance* diagonal = all[2];
    Instance* far = all[0];
    EXPECT_EQ(instance_nth_nearest<test::target_enemy>(*wide, px, py, 1), wide) << "its box holds the point";
    EXPECT_EQ(instance_nth_nearest<test::target_enemy>(*wide, px, py, 0), wide) << "n 0 counts as 1";
    EXPECT_EQ(instance_nth_nearest<test::target_enemy>(*wide, px, py, 2), diagonal);
    EXPECT_EQ(instance_nth_nearest<test::target_enemy>(*wide, px, py, 3), far);
    EXPECT_EQ(instance_nth_nearest<test::target_enemy>(*wide, px, py, 9), far) << "past the count: the farthest";
    EXPECT_EQ(instance_nth_nearest<test::target_block>(*wide, px, py, 1), nullptr);
}

TEST(InstanceNthNearest, EqualDistancesGoByCreation) {
    GameFixture f{test::register_stand_ins};
    f.start("room rm_tie\nsize 1000 600\n");
    // Both boxes are 17 pixels from (100, 100): one ends at 83, the other starts at 117.
    Instance* earlier = f.rt().create<test::target_enemy>(117, 100);
    Instance* later = f.rt().create<test::target_enemy>(68, 100);
    EXPECT_EQ(instance_nth_nearest<test::target_enemy>(*earlier, 100, 100, 1), earlier);
    EXPECT_EQ(instance_nth_nearest<test::target_enemy>(*earlier, 100, 100, 2), later);
}

}  // namespace
}  // namespace tav
