// The player's transit forms: the pipe traveller on open ground and through solid ground, with a thing in
// its hands, in the two cannons; the jump arrival; the note-block launch.
#include <gtest/gtest.h>

#include "objects/doors.hpp"
#include "objects/warps.hpp"
#include "player/pimo_sprites.hpp"
#include "player/transit.hpp"
#include "../objects/warp_level.hpp"

namespace tav {
namespace {

using test::level_room;
using test::WarpLevel;

std::string open_map(int cells, int rows) {
    std::string m;
    for (int r = 0; r < rows; ++r) m += std::string(static_cast<std::size_t>(cells), '.') + "\n";
    return m;
}

TEST(PipeTraveller, OnOpenGroundItWalksRightAndBecomesThePlayerAtFrameTen) {
    WarpLevel l({level_room("rm_open", open_map(40, 20), "  warppimo 200 100\n")});
    auto* w = l.f.rt().first<warppimo>();
    ASSERT_NE(w, nullptr);
    l.step(9);
    ASSERT_EQ(l.count("warppimo"), 1);
    EXPECT_EQ(w->x, 209) << "no marker: to the right at 1";
    EXPECT_EQ(w->sprite_index, pimowalk(*l.f.engine, l.f.gs().powerup));
    l.step();
    EXPECT_EQ(l.count("warppimo"), 0);
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(l.player()->hspeed, 1) << "keeping the traveller's speed";
}

TEST(PipeTraveller, InsideSolidGroundItIsHiddenAtThreeAndComesOutWithTheWarpSoundClearOfIt) {
    // A block of ground 6 cells wide; the traveller starts in it heading left.
    std::string map = open_map(40, 20);
    for (int r = 5; r < 7; ++r) {
        for (int c = 10; c < 16; ++c) map[static_cast<std::size_t>(r * 41 + c)] = '#';
    }
    WarpLevel l({level_room("rm_rock", map, "  warppimo 232 80\n")});
    auto* w = l.f.rt().first<warppimo>();
    w->motion_set(180, 1);
    l.step();
    EXPECT_FALSE(w->visible);
    EXPECT_NEAR(w->speed(), 3, 1e-9);
    const int out = l.step_until([&] { return w->visible; }, 60);
    ASSERT_GT(out, 0);
    EXPECT_NEAR(w->speed(), 1, 1e-9);
    EXPECT_EQ(l.sounds("snd_warp"), 1);
    ASSERT_GT(l.step_until([&] { return l.player() != nullptr; }, 60), 0);
    const Box pb = l.f.rt().bbox(*l.player());
    EXPECT_LT(pb.right + 10, 160) << "the whole 32-pixel box is out of the ground before he is the player";
}

TEST(PipeTraveller, WithAThingInItsHandsItWalksWithItsBackToTheMotion) {
    WarpLevel l({level_room("rm_open", open_map(40, 20), "  warppimo 200 100\n  key 192 116\n")});
    auto* k = l.f.rt().first<key>();
    ASSERT_NE(k, nullptr);
    k->held = 1;
    auto* w = l.f.rt().first<warppimo>();
    l.step(2);
    EXPECT_EQ(w->holding, 2);
    EXPECT_EQ(w->myitem, k->sprite_index);
    EXPECT_EQ(w->direct, -1) << "moving right, facing left";
    EXPECT_EQ(w->sprite_index, pimohold(*l.f.engine, l.f.gs().powerup));
}

TEST(PipeTraveller, TheSmallCannonShootsItUpAtFourUntilADownMarkerEndsTheTravel) {
    WarpLevel l({level_room("rm_cannon", open_map(40, 40),
                            "  warppimo 200 500\n  warpcannon 208 480\n  down 216 200\n")});
    auto* w = l.f.rt().first<warppimo>();
    l.step(2);
    EXPECT_EQ(w->cannon, 1);
    EXPECT_EQ(w->speed(), 0);
    EXPECT_EQ(w->sprite_index, pimowarp(*l.f.engine, l.f.gs().powerup));
    const int explode = l.sounds("snd_explode");
    ASSERT_GT(l.step_until([&] { return l.sounds("snd_explode") > explode; }, 20), 0);
    l.step();
    EXPECT_EQ(w->vspeed, -4);
    ASSERT_GT(l.step_until([&] { return l.player() != nullptr; }, 200), 0);
    EXPECT_EQ(l.player()->vspeed, -4) << "still moving up at 4";
    EXPECT_LE(l.player()->y, 216);
}

TEST(PipeTraveller, WithoutADownMarkerTheSmallCannonsShotEndsAboveTheRoom) {
    WarpLevel l({level_room("rm_cannon", open_map(40, 40), "  warppimo 200 500\n  warpcannon 208 480\n")});
    ASSERT_GT(l.step_until([&] { return l.player() != nullptr; }, 300), 0);
    EXPECT_LT(l.f.rt().bbox(*l.player()).bottom + 4, 0);
}

TEST(PipeTraveller, TheBigCannonShootsAnArcAndItBecomesThePlayerAtItsTop) {
    WarpLevel l({level_room("rm_cannon", open_map(60, 40), "  warppimo 40 500\n  giantwarpcannon 40 480\n")});
    auto* w = l.f.rt().first<warppimo>();
    l.step(2);
    EXPECT_EQ(w->cannon, 2);
    EXPECT_EQ(w->sprite_index, pimorunjump(*l.f.engine, l.f.gs().powerup));
    const int frames = l.step_until([&] { return l.player() != nullptr; }, 200);
    // 30 frames loaded, 30 rising straight at 4, then gravity 0.25 turns it over in 16 more.
    EXPECT_GT(frames, 60);
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(l.player()->hspeed, 4);
    EXPECT_GT(l.player()->vspeed, 0);
    EXPECT_LT(l.player()->vspeed, 0.5);
}

TEST(JumpArrival, RisesFromTheRoomsBottomAndBecomesThePlayerAboveItsArrivalHeight) {
    WarpLevel l({level_room("rm_jump", open_map(40, 20), "")});
    l.f.gs().shallihold = 2;
    l.f.gs().powerup = 1;
    auto* j = l.f.rt().create<jumpspawn>(100, 200);
    EXPECT_EQ(j->y, 320);
    l.step();
    EXPECT_EQ(j->sprite_index, pimohold(*l.f.engine, l.f.gs().powerup)) << "holding, on its first step";
    EXPECT_EQ(j->image_index, 2);
    ASSERT_GT(l.step_until([&] { return l.player() != nullptr; }, 40), 0);
    EXPECT_LT(l.player()->y, 200);
    EXPECT_GE(l.player()->y, 200 - 12);
}

TEST(NoteBlockLaunch, RisesOutOfTheRoomToItsRoomAndWithoutOneDoesNothing) {
    {
        WarpLevel l({level_room("rm_note_a", open_map(40, 20), ""), level_room("rm_note_b", open_map(40, 20), "")});
        auto* n = l.f.rt().create<warpnoteblock>(100, 100);
        n->myroom = l.f.rt().room_index("rm_note_b");
        ASSERT_GT(l.step_until([&] { return l.room() == "rm_note_b"; }, 40), 0);
    }
    {
        WarpLevel l({level_room("rm_note_a", open_map(40, 20), ""), level_room("rm_note_b", open_map(40, 20), "")});
        l.f.rt().create<warpnoteblock>(100, 100);
        l.step(60);
        EXPECT_EQ(l.room(), "rm_note_a");
    }
}

}  // namespace
}  // namespace tav
