/*
 * Plays the end of a level: a player placed against a goal pole is replaced by a goal form, which
 * then works through numbered stages until the world map opens. The tests follow that form through
 * its stage number in ready, and measure score, lives, clock and sounds as differences or frame
 * numbers. The stages have to be awaited in rising order, because the helper looks for an exact
 * match after each frame.
 */
#include "level/goal.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/levelmanager.hpp"
#include "enemies/enemy_protocol.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// Ground on row 11 (y 176); the pole's block stands on it.
std::string goal_room(const std::string& objects, int w = 640) {
    // The width should be a multiple of 16, since the division drops a remainder and the last
    // partial column would get no ground.
    return "room rm_goaltest\nsize " + std::to_string(w) +
           " 216\nview 384 216\nlegend\n  # solid ground\nmap\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n" +
           std::string(static_cast<std::size_t>(w / 16), '#') + "\nobjects\n" + objects;
}

struct GoalFixture : test::GameFixture {
    std::vector<std::int64_t> starts(const std::string& sound) {
        std::vector<std::int64_t> out;
        for (const auto& [frame, name] : engine->sounds_started()) {
            if (name == sound) out.push_back(frame);
        }
        return out;
    }
    // Null until a pole has been touched, so callers check it before they read through it.
    goalpimo* form() { return rt().first<goalpimo>(); }
    // Steps until the goal form reaches `stage`, at most `limit` frames.
    bool until_stage(double stage, int limit = 600) {
        // The check comes before the step, so a stage already reached costs no frame. A stage
        // first reached by the very last step is still reported as false.
        for (int i = 0; i < limit; ++i) {
            if (form() != nullptr && form()->ready == stage) return true;
            step();
        }
        return false;
    }
    bool until_room(const std::string& name, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (rt().room() == rt().room_index(name)) return true;
            step();
        }
        return false;
    }
};

TEST(GoalPole, TheScoreGoesByTheHeightOfTheTouchInSixteenPixelBands) {
    struct Case {
        int below;        // the player's y below the pole's top
        double points;    // score added, 0 when a life is given
        double lives;     // lives added
    };
    // The bands follow the whole part of below / 16: 10 gives 0 and a life, 16 gives 1, 40 gives
    // 2, 63 gives 3, 111 gives 6. From 112, which is 7, the score stays at 100, as 130 shows.
    const Case cases[] = {{10, 0, 1}, {16, 4000, 0}, {40, 2000, 0}, {63, 1000, 0},
                          {111, 200, 0}, {112, 100, 0}, {130, 100, 0}};
    for (const Case& c : cases) {
        GoalFixture f;
        // The pole's box starts at its x; the player held at the pole's x reaches it with his right side.
        f.start(goal_room("  flagpole 200 16\n  pimo 198 " + std::to_string(16 + c.below) + "\n"));
        // Read after the start and before the touching frame, so the differences below hold what
        // that one frame added.
        const double lives = f.gs().lives_, score = f.gs().score_;
        f.step();
        ASSERT_EQ(f.rt().count(f.rt().type<pimo>()), 0) << c.below;
        EXPECT_EQ(f.gs().score_ - score, c.points) << c.below;
        EXPECT_EQ(f.gs().lives_ - lives, c.lives) << c.below;
        ASSERT_NE(f.form(), nullptr);
        EXPECT_EQ(f.form()->x, 209) << "the goal form takes the pole at its x + 9";
    }
}

TEST(GoalPole, NothingPassesOverThePole) {
    GoalFixture f;
    f.start(goal_room("  flagpole 200 16\n  pimo 210 -24\n"));
    f.step();
    ASSERT_NE(f.rt().first<pimo>(), nullptr);
    EXPECT_LE(f.rt().first<pimo>()->x, 200) << "the column above the pole holds him on its near side";
}

TEST(GoalForm, SlidesTurnsJumpsOffWalksInAndCountsTheClockIntoPoints) {
    GoalFixture f;
    f.gs().timer = 12;
    f.start(goal_room("  flagpole 100 16\n  pimo 98 60\n  incastle 180 144\n  testwalker 400 160\n"));
    f.step(2);
    ASSERT_NE(f.form(), nullptr);
    EXPECT_EQ(f.gs().clear, 1);
    EXPECT_EQ(f.gs().checkpoint, noone);
    EXPECT_EQ(f.rt().count(f.rt().type<testwalker>()), 0) << "the enemies turn into smoke";
    // Between steps frame() is the number of the frame to come, so one less is the frame that ran
    // last.
    const std::int64_t touched = f.rt().frame() - 1;
    ASSERT_TRUE(f.until_stage(1));
    EXPECT_EQ(f.form()->y, 176 - 32);
    EXPECT_EQ(f.form()->direct, -1) << "turned round at the pole's foot";
    ASSERT_TRUE(f.until_stage(2));
    EXPECT_EQ(f.rt().frame() - touched, 130);
    EXPECT_EQ(f.starts("snd_flagsong").size(), 1u);
    ASSERT_TRUE(f.until_stage(3));
    ASSERT_TRUE(f.until_stage(4));
    EXPECT_EQ(f.form()->x, 180);

    // The clock: 500, 500, 100, 100 four frames apart, then the end ding four frames later.
    std::vector<std::pair<std::int64_t, double>> adds;
    double last = f.gs().score_;
    for (int i = 0; i < 40; ++i) {
        f.step();
        // The frame number is taken after the step, one later than the frame that paid. The checks
        // use differences, so the shift cancels out.
        if (f.gs().score_ != last) adds.emplace_back(f.rt().frame(), f.gs().score_ - last);
        last = f.gs().score_;
    }
    ASSERT_EQ(adds.size(), 4u);
    // A clock of 12 is paid out as 5 + 5 + 1 + 1 units at 100 points each, 1200 in all.
    const double expected[] = {500, 500, 100, 100};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(adds[i].second, expected[i]);
        if (i > 0) {
            EXPECT_EQ(adds[i].first - adds[i - 1].first, 4);
        }
    }
    EXPECT_EQ(f.gs().timer, 0);
    const auto ticks = f.starts("snd_count");
    const auto ding = f.starts("snd_countend");
    ASSERT_EQ(ticks.size(), 4u);
    ASSERT_EQ(ding.size(), 1u);
    EXPECT_EQ(ding[0], ticks.back() + 4);
    EXPECT_LT(f.form()->image_alpha, 0.05) << "faded out";

    ASSERT_TRUE(f.until_room("rm_worldmap"));
    EXPECT_FALSE(f.engine->mixer.is_playing(f.engine->sound_index("snd_flagsong"))) << "it waits for the tune";
}

TEST(GoalForm, WithoutAClockItFinishesOnceTheGoalMusicIsOver) {
    GoalFixture f;
    f.gs().timer = 0;
    f.start(goal_room("  flagpole 100 16\n  pimo 98 60\n  incastle 180 144\n"));
    ASSERT_TRUE(f.until_stage(4));
    // Taken once the walk is over, so any points paid from a clock at zero would show up as a
    // difference.
    const double score = f.gs().score_;
    ASSERT_TRUE(f.until_room("rm_worldmap"));
    EXPECT_EQ(f.gs().score_, score);
    EXPECT_TRUE(f.starts("snd_countend").empty());
}

TEST(GoalForm, WithoutACastleAheadTheWalkEndsAtTheRoomsEdgeAndSoDoesTheLevel) {
    GoalFixture f;
    f.start(goal_room("  flagpole 100 16\n  pimo 98 60\n", 320));
    ASSERT_TRUE(f.until_stage(4));
    // With no castle to stop at, the form halts 6 pixels short of the room's width, at 314.
    EXPECT_EQ(f.form()->x, 320 - 6);
    ASSERT_TRUE(f.until_room("rm_worldmap"));
}

TEST(GoalPole, ARoomWithASecretPoleIsTheSecretExitWhicheverPoleWasTouched) {
    struct Case {
        const char* touched;
        double clear;
    };
    // Both cases expect 2, whereas a room with just the plain pole gives 1 in the slide test
    // above.
    for (const Case c : {Case{"flagpole", 2}, Case{"flagpole_secret", 2}}) {
        GoalFixture f;
        // The other pole stands at 400, far from the player at 98, so the named pole is the one he
        // touches.
        const std::string other = std::string(c.touched) == "flagpole" ? "flagpole_secret" : "flagpole";
        f.start(goal_room("  " + std::string(c.touched) + " 100 16\n  " + other + " 400 16\n  pimo 98 60\n"));
        f.step();
        ASSERT_NE(f.form(), nullptr);
        EXPECT_EQ(f.gs().clear, c.clear) << c.touched;
    }
}

TEST(GoalPole, TheSecretPoleShowsItsOwnFlagAndKnob) {
    GoalFixture f;
    f.start(goal_room("  flagpole_secret 100 16\n"));
    const Instance* pole = f.rt().first(f.rt().type<flagpole_secret>());
    ASSERT_NE(pole, nullptr);
    EXPECT_EQ(pole->image_index, 1);
    // The pole keeps its flag as an instance id, not a pointer, so the flag has to be looked up.
    const Instance* fl = f.rt().find_any(static_cast<const flagpole*>(pole)->flag);
    ASSERT_NE(fl, nullptr);
    EXPECT_EQ(fl->sprite_index, f.engine->sprite_index("spr_flag_secret"));
}

TEST(GoalForm, TheLevelManagersClockAndMusicStop) {
    GoalFixture f;
    f.start(goal_room("  levelmanager 0 0 leveltime=300 levelmusic=2\n  flagpole 100 16\n  pimo 98 60\n"));
    f.step();
    ASSERT_NE(f.form(), nullptr);
    const double timer = f.gs().timer;
    // A running clock loses one unit every 60 frames, so 180 frames would take three from it.
    f.step(180);
    EXPECT_EQ(f.gs().timer, timer);
    EXPECT_FALSE(f.engine->mixer.is_playing(2));
}

}  // namespace
}  // namespace tav
