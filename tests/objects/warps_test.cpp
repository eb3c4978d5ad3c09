// Pipes, room exits, the beanstalk and its vine exit: the real player goes down a pipe into another room
// and comes out of a pipe there, carrying what he holds; a beanstalk grows out of a block and its vine
// leads into the next room, where the player arrives climbing.
#include <gtest/gtest.h>

#include "core/carry.hpp"
#include "objects/doors.hpp"
#include "objects/warps.hpp"
#include "player/pimo_sprites.hpp"
#include "player/transit.hpp"
#include "warp_level.hpp"

namespace tav {
namespace {

using test::level_room;
using test::WarpLevel;

// A map `cells` wide and `rows` high with a floor along its last row.
std::vector<std::string> floor_grid(int cells, int rows) {
    std::vector<std::string> g(static_cast<std::size_t>(rows), std::string(static_cast<std::size_t>(cells), '.'));
    g.back() = std::string(static_cast<std::size_t>(cells), '#');
    return g;
}
void fill(std::vector<std::string>& g, int col, int row, int w, int h, char c) {
    for (int r = row; r < row + h; ++r) {
        for (int k = col; k < col + w; ++k) g[static_cast<std::size_t>(r)][static_cast<std::size_t>(k)] = c;
    }
}
std::string text(const std::vector<std::string>& g) {
    std::string s;
    for (const std::string& r : g) s += r + "\n";
    return s;
}

// Room A: a pipe three cells tall at x 64 with its mouth on top (y 128) and an exit inside it to room B.
// Room B: a pipe at x 160 whose bottom cell turns the arriving traveller upward.
std::string pipe_room_a(const std::string& more = "") {
    auto g = floor_grid(24, 12);
    fill(g, 4, 8, 2, 3, 'p');
    return level_room("rm_pipe_a", text(g),
                      "  warptop 64 128\n  warproom 64 160 postchange=1 postx=160 posty=144 myroom=rm_pipe_b\n"
                      "  pimo 80 96\n" + more);
}
std::string pipe_room_b() {
    auto g = floor_grid(24, 12);
    fill(g, 10, 8, 2, 3, 'p');
    return level_room("rm_pipe_b", text(g), "  warptop 160 128\n  up 168 144\n");
}

TEST(Pipes, StandingOnAPipeAndHoldingDownEntersAtOnceThreePixelsAboveNothing) {
    {
        WarpLevel l({pipe_room_a(), pipe_room_b()});
        l.step(2);
        ASSERT_NE(l.player(), nullptr);
        EXPECT_EQ(l.player()->y, 96) << "standing on the pipe";
        l.hold("down");
        l.step();
        EXPECT_EQ(l.player(), nullptr);
        ASSERT_EQ(l.count("warppimo"), 1);
        EXPECT_EQ(l.first("warppimo")->x, 80);
        EXPECT_EQ(l.sounds("snd_warp"), 1);
    }
    {
        WarpLevel l({pipe_room_a(), pipe_room_b()});
        pimo* p = l.player();
        p->y = 93;   // 3 pixels above the mouth, in the air
        p->vspeed = -1;
        l.hold("down");
        l.step();
        EXPECT_NE(l.player(), nullptr);
        EXPECT_EQ(l.count("warppimo"), 0);
    }
}

TEST(Pipes, EachMouthTakesThePlayerOnItsSideHoldingTheWayIn) {
    struct Case {
        const char* mouth;
        double mx, my;       // the mouth's place
        const char* action;
        double px, py;       // the player, against the mouth's open side
        double tx, ty, heading;
    };
    for (const Case& c : {Case{"warptop", 64, 128, "down", 80, 96, 80, 96, 270},
                         // The small player's mask is his lower 16 rows: his head at y + 16.
                         Case{"warpbottom", 64, 64, "up", 80, 64, 80, 80, 90},
                         Case{"warpleft", 64, 144, "right", 57, 144, 48, 144, 0},
                         Case{"warpright", 64, 144, "left", 87, 144, 96, 144, 180}}) {
        SCOPED_TRACE(c.mouth);
        const std::string placed = "  " + std::string(c.mouth) + " " + std::to_string(c.mx) + " " + std::to_string(c.my) +
                                   "\n  pimo " + std::to_string(c.px) + " " + std::to_string(c.py) + "\n";
        {
            WarpLevel l({level_room("rm_mouth", text(floor_grid(24, 12)), placed)});
            l.hold(c.action);
            l.step();
            ASSERT_EQ(l.count("warppimo"), 1);
            Instance* w = l.first("warppimo");
            EXPECT_EQ(w->xstart, c.tx);
            EXPECT_EQ(w->ystart, c.ty);
            EXPECT_NEAR(w->direction(), c.heading, 1e-9);
            EXPECT_EQ(l.player(), nullptr);
        }
        {
            WarpLevel l({level_room("rm_mouth", text(floor_grid(24, 12)), placed)});
            l.hold(c.action == std::string("down") ? "up" : "down");
            l.step();
            EXPECT_EQ(l.count("warppimo"), 0) << "another way held";
        }
    }
}

TEST(Pipes, TheTravellerSinksIntoThePipeInItsFrontPoseThenTravelsHiddenAtThree) {
    // A pipe four cells deep, its exit in the bottom cell, so the hidden travel shows before the exit.
    auto g = floor_grid(24, 12);
    fill(g, 4, 7, 2, 4, 'p');
    WarpLevel l({level_room("rm_deep", text(g), "  warptop 64 112\n  warproom 64 160 myroom=rm_pipe_b\n  pimo 80 80\n"),
                 pipe_room_b()});
    l.step();
    l.hold("down");
    l.step();
    l.let_go("down");
    auto* w = static_cast<warppimo*>(l.first("warppimo"));
    ASSERT_NE(w, nullptr);
    const double start = w->y;
    for (int i = 1; i <= 31; ++i) {
        l.step();
        ASSERT_EQ(w->y, start + i) << "sinking 1 a frame";
        EXPECT_TRUE(w->visible);
    }
    EXPECT_EQ(w->sprite_index, pimowarp(*l.f.engine, l.f.gs().powerup)) << "facing the viewer";
    EXPECT_LT(w->depth, 1000000);
    EXPECT_GT(w->depth, l.first("warptop")->depth) << "the mouth is drawn over it";
    l.step();   // all of it is inside the pipe now
    l.step();
    ASSERT_EQ(l.room(), "rm_deep");
    EXPECT_FALSE(w->visible);
    EXPECT_NEAR(w->speed(), 3, 1e-9);
    EXPECT_EQ(w->y, start + 31 + 2 * 3) << "two frames at 3 once wholly inside";
}

TEST(Pipes, WhatHasSunkIntoThePipeIsHiddenByItsMouth) {
    WarpLevel l({pipe_room_a(), pipe_room_b()});
    l.f.gs().powerup = 1;   // the big player, whose legs reach the pipe first
    l.f.look();
    l.step(2);
    const Image before = l.f.engine->picture();
    l.hold("down");
    l.step();
    l.let_go("down");
    l.step(15);
    auto* w = l.f.rt().first<warppimo>();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->y, 96 + 16);
    EXPECT_TRUE(w->visible) << "half of him still shows above the pipe";
    const Image sinking = l.f.engine->picture();
    int changed = 0;
    for (int py = 128; py < 144; ++py) {
        for (int px = 64; px < 96; ++px) changed += before.at(px, py) != sinking.at(px, py) ? 1 : 0;
    }
    EXPECT_EQ(changed, 0) << "the pipe's first cell looks as it did: his legs are behind the mouth";
}

TEST(Pipes, DownAPipeIntoTheNextRoomAndOutOfItsPipeByTheArrivalCode) {
    WarpLevel l({pipe_room_a(), pipe_room_b()});
    l.step();
    l.hold("down");
    l.step();
    l.let_go("down");
    ASSERT_GT(l.step_until([&] { return l.room() == "rm_pipe_b"; }, 60), 0);
    auto* w = static_cast<warppimo*>(l.first("warppimo"));
    ASSERT_NE(w, nullptr) << "the level manager makes the traveller of code 1";
    EXPECT_EQ(w->x, 176) << "at the exit's postx + 16";
    EXPECT_EQ(l.f.gs().postchange, -1);
    const int warps = l.sounds("snd_warp");
    ASSERT_GT(l.step_until([&] { return l.player() != nullptr; }, 80), 0);
    EXPECT_EQ(l.sounds("snd_warp"), warps + 1) << "the sound as it comes out of the pipe";
    pimo* p = l.player();
    EXPECT_EQ(p->x, 176);
    l.step(20);
    EXPECT_EQ(l.player()->y, 96) << "standing on the pipe he came out of";
}

TEST(Pipes, AHeldKeyGoesDownThePipeWithThePlayerAndComesOutInHisHands) {
    WarpLevel l({pipe_room_a("  key 82 111\n"), pipe_room_b()});
    l.hold("special");
    l.step(2);
    ASSERT_EQ(l.player()->holding, 2) << "picked up";
    l.hold("down");
    l.step();
    l.let_go("down");
    auto* k = static_cast<key*>(l.first("key"));
    ASSERT_NE(k, nullptr);
    l.step();
    EXPECT_FALSE(k->visible) << "out of sight in the pipe";
    EXPECT_EQ(static_cast<warppimo*>(l.first("warppimo"))->holding, 2);
    ASSERT_GT(l.step_until([&] { return l.player() != nullptr; }, 160), 0);
    EXPECT_EQ(l.room(), "rm_pipe_b");
    l.step();
    EXPECT_EQ(l.player()->holding, 2);
    k = static_cast<key*>(l.first("key"));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->held, 1);
    EXPECT_EQ(k->x, l.player()->x - 8 + 10 * l.player()->direct);
}

TEST(Pipes, AnExitWithNoTargetRoomGoesToTheNextRoomAndPastTheLastNowhere) {
    WarpLevel l({level_room("rm_exit_a", text(floor_grid(24, 12)), "  warproom 300 16\n"),
                 level_room("rm_exit_b", text(floor_grid(24, 12)), "  warproom 300 16\n")});
    auto* a = static_cast<warproom*>(l.first("warproom"));
    EXPECT_EQ(a->myroom, l.f.rt().room() + 1);
    EXPECT_EQ(l.f.rt().room_data(static_cast<int>(a->myroom))->name, "rm_exit_b");
    EXPECT_TRUE(go_to_room(*a, a->myroom));
    l.step();
    EXPECT_EQ(l.room(), "rm_exit_b");
    auto* b = static_cast<warproom*>(l.first("warproom"));
    EXPECT_FALSE(go_to_room(*b, b->myroom)) << "past the last room";
    EXPECT_FALSE(l.f.rt().room_change_pending());
}

TEST(Pipes, ARoomFileNamingAnUnknownRoomIsAnErrorAtItsLine) {
    test::GameFixture f;
    try {
        f.start(level_room("rm_bad", text(floor_grid(24, 12)), "  warproom 0 0 myroom=rm_nowhere\n"));
        FAIL() << "loaded";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("rm_nowhere"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("test.room:"), std::string::npos) << "the file and line: " << e.what();
    }
}

TEST(Pipes, SnappingRoundsHalvesToEven) {
    EXPECT_EQ(snap_to(12, 8), 16);   // 1.5 cells: to the even 2
    EXPECT_EQ(snap_to(20, 8), 16);   // 2.5 cells: to the even 2
    EXPECT_EQ(snap_to(21, 8), 24);
    EXPECT_EQ(snap_to(-4, 8), 0);
}

TEST(Pipes, AnExitPointInTheRoomMovesTheTravellerThere) {
    WarpLevel l({level_room("rm_point", text(floor_grid(40, 12)), "  warppimo 100 60\n  postchange 100 60 postx=400 posty=80\n")});
    l.step();
    Instance* w = l.first("warppimo");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->x, 416) << "postx + 16";
    EXPECT_EQ(w->y, 80);
}

// ---- touchwarp ----

TEST(TouchWarp, ThePlayersTouchTakesTheExitWithItsArrival) {
    WarpLevel l({level_room("rm_touch_a", text(floor_grid(24, 12)),
                            "  pimo 100 144\n  touchwarp 112 160 postchange=0 postx=200 posty=144 myroom=rm_touch_b\n"),
                 level_room("rm_touch_b", text(floor_grid(24, 12)), "")});
    l.step();
    l.hold("right");
    ASSERT_GT(l.step_until([&] { return l.room() == "rm_touch_b"; }, 30), 0);
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(l.player()->x, 216) << "postx + 16";
    EXPECT_EQ(l.player()->y, 144);
}

// ---- beanstalk and vine ----

// A block at (160, 96) holding the beanstalk, standing on an exit to room B that arrives by the vine.
std::string bean_room_a(const std::string& exit) {
    return level_room("rm_bean_a", text(floor_grid(24, 12)),
                      "  block 160 96 sprout=-27\n" + exit + "  pimo 168 144\n");
}
std::string bean_room_b() {
    auto g = floor_grid(24, 14);
    fill(g, 6, 13, 2, 1, '.');   // the gap the vine grows up through
    return level_room("rm_bean_b", text(g), "");
}

TEST(Beanstalk, GrowsOutOfABlockLeavingAVineEveryCellUpToTheRoomsTop) {
    WarpLevel l({bean_room_a(""), bean_room_b()});
    l.step();
    l.hold("jump");
    ASSERT_GT(l.step_until([&] { return l.count("beanstalk") == 1; }, 40), 0);
    l.let_go("jump");
    auto* b = static_cast<beanstalk*>(l.first("beanstalk"));
    EXPECT_EQ(b->x, 160);
    EXPECT_EQ(b->ystart, 96) << "from the block";
    EXPECT_EQ(b->myroom, -1) << "no exit under the block";
    const double y0 = b->y;
    l.step(16);
    EXPECT_EQ(b->y, y0 - 16) << "1 pixel a frame";
    EXPECT_EQ(l.count("vine"), 1);
    ASSERT_GT(l.step_until([&] { return l.count("beanstalk") == 0; }, 200), 0);
    EXPECT_EQ(l.count("vine"), 6) << "one for each cell above the block";
    ASSERT_EQ(l.count("vinewarp"), 1);
    EXPECT_EQ(l.first("vinewarp")->y, -16);
    EXPECT_EQ(static_cast<vinewarp*>(l.first("vinewarp"))->myroom, -1) << "no exit: the vine just ends";
}

TEST(Beanstalk, ACeilingStopsIt) {
    auto g = floor_grid(24, 12);
    fill(g, 10, 2, 1, 1, '#');
    WarpLevel l({level_room("rm_bean_c", text(g), "  block 160 96 sprout=-27\n  pimo 168 144\n")});
    l.step();
    l.hold("jump");
    ASSERT_GT(l.step_until([&] { return l.count("beanstalk") == 1; }, 40), 0);
    l.let_go("jump");
    ASSERT_GT(l.step_until([&] { return l.count("beanstalk") == 0; }, 200), 0);
    EXPECT_EQ(l.count("vinewarp"), 0);
    EXPECT_GE(l.count("vine"), 2);
}

TEST(Beanstalk, ClimbedOutOfTheRoomsTopItLeadsToTheExitsRoomWhereThePlayerArrivesOnAVine) {
    WarpLevel l({bean_room_a("  warproom 160 96 postchange=3 postx=96 posty=0 myroom=rm_bean_b\n"), bean_room_b()});
    l.step();
    l.hold("jump");
    ASSERT_GT(l.step_until([&] { return l.count("beanstalk") == 1; }, 40), 0);
    l.let_go("jump");
    EXPECT_EQ(static_cast<beanstalk*>(l.first("beanstalk"))->myroom, l.f.rt().room_index("rm_bean_b"));
    ASSERT_GT(l.step_until([&] { return l.count("vinewarp") == 1; }, 200), 0);
    // Onto the block, up the vine and out of the room's top.
    l.step(30);
    pimo* p = l.player();
    p->y = 64;
    p->vspeed = 0;
    l.step();
    l.hold("up");
    ASSERT_GT(l.step_until([&] { return l.room() == "rm_bean_b"; }, 400), 0);
    l.let_go("up");
    ASSERT_EQ(l.count("vinespawn"), 1) << "arrival code 3";
    auto* v = l.first("vinespawn");
    EXPECT_EQ(v->x, 104) << "the exit's postx + 8, the vine's middle";
    EXPECT_EQ(v->y, l.f.rt().room_height());
    // The vine arrival: 128 frames waiting for the vine, 80 climbing, then the climbing player.
    const int frames = l.step_until([&] { return l.player() != nullptr; }, 300);
    EXPECT_EQ(frames, 208);
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(l.player()->state, 3);
    EXPECT_EQ(l.player()->y, l.f.rt().room_height() - 80);
    EXPECT_GE(l.count("vine"), 5) << "the vine grown for him to hold";
}

}  // namespace
}  // namespace tav
