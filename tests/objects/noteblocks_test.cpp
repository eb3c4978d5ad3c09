// Note blocks: the dip and bounce of a player landing on one, the higher bounce of the yellow one, the
// warp one's launch out of the room, the item of the first dip, the bump from below and the hidden kinds.
#include "objects/noteblocks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pickup_level.hpp"
#include "player/transit.hpp"

namespace tav {
namespace {

using test::floor_top;
using test::PickupLevel;

constexpr double block_top = floor_top - 16;   // a note block lying on the floor under the player at x 48

struct Landing {
    const char* kind;
    bool jump_held;
    double launch;        // the vertical speed he is given
    const char* sound;    // the sound of the launch, or "" none
};

void p_away(PickupLevel& l) {
    l.p->x = 600;
    l.p->y = test::standing_y;
    l.p->vspeed = 0;
}

struct NoteBlocks : ::testing::Test {
    // Drops the player onto a block of `kind` and returns the speed he leaves it with.
    static double land(PickupLevel& l, const char* kind, bool jump_held) {
        l.f.rt().create(l.type(kind), 40, block_top);
        if (jump_held) l.hold("jump");
        l.drop_player(48, block_top - 32 - 6, 1);
        for (int i = 0; i < 30; ++i) {
            l.step();
            if (l.p == nullptr || l.f.rt().first<pimo>() == nullptr) return 0;
            if (l.p->vspeed < -4) return l.p->vspeed;
        }
        return 0;
    }
};

TEST_F(NoteBlocks, LandingOnOneDipsItAndBouncesThePlayerTheSoundOnlyWithJumpHeld) {
    const Landing cases[] = {
            {"noteblock", false, -5.2, ""},
            {"noteblock", true, -5.2, "snd_spring"},
            {"noteblock_yellow", false, -5.2, ""},
            {"noteblock_yellow", true, -6.7, "snd_superspring"},
            {"noteblock_warp", false, -5.2, ""},
    };
    for (const Landing& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.jump_held ? " with jump held" : " without jump"));
        PickupLevel l{""};
        const double speed = land(l, c.kind, c.jump_held);
        EXPECT_DOUBLE_EQ(speed, c.launch);
        EXPECT_EQ(l.sounds("snd_bump"), 1) << "the dip";
        for (const char* s : {"snd_spring", "snd_superspring", "snd_jippel"}) {
            const bool expected = std::string(s) == c.sound || (std::string(c.sound) == "snd_superspring" &&
                                                                std::string(s) == "snd_jippel");
            EXPECT_EQ(l.sounds(s), expected ? 1 : 0) << s;
        }
        Instance* b = l.first(c.kind);
        ASSERT_NE(b, nullptr);
        EXPECT_GT(b->y, b->ystart) << "it dips under him";
        l.step(10);
        EXPECT_EQ(b->y, b->ystart) << "and is back";
    }
}

TEST_F(NoteBlocks, WithJumpHeldTheWarpBlockLaunchesHimIntoItsRoomHoldingWhatHeHeld) {
    PickupLevel l{""};
    auto* b = l.make<noteblock_warp>(40, block_top);
    EXPECT_EQ(b->myroom, l.f.rt().room() + 1) << "the next room by default";
    b->myroom = 3;
    l.p->holding = 0;
    l.hold("jump");
    l.drop_player(48, block_top - 32 - 6, 1);
    for (int i = 0; i < 30 && l.f.rt().first<pimo>() != nullptr; ++i) l.step();
    EXPECT_EQ(l.f.rt().first<pimo>(), nullptr);
    warpnoteblock* w = l.f.rt().first<warpnoteblock>();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->myroom, 3);
    EXPECT_EQ(w->direct, 1);
    EXPECT_EQ(l.sounds("snd_spring"), 1);
}

TEST_F(NoteBlocks, KnockedFromBelowItBumpsForEightFramesAndLaunchesNobody) {
    PickupLevel l{""};
    const double head = l.f.rt().bbox(*l.p).top;
    auto* b = l.make<noteblock>(40, head - 16);
    std::vector<double> rise;
    for (int i = 0; i < 8; ++i) {
        l.step();
        rise.push_back(b->y - b->ystart);
    }
    EXPECT_EQ(rise, (std::vector<double>{-2, -4, -6, -8, -6, -4, -2, 0}));
    EXPECT_EQ(l.sounds("snd_bump"), 0);
    EXPECT_GE(l.p->vspeed, 0);
}

TEST_F(NoteBlocks, TheItemOfTheFirstDipIsMadeOnTopOfTheBlockNotInsideItsWall) {
    PickupLevel l{""};
    auto* b = l.make<noteblock>(96, block_top);
    b->mypowerup = 1;
    l.drop_player(104, block_top - 32 - 6, 1);
    l.step(12);
    Instance* item = l.first("mushroom");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ystart, block_top - 16) << "made in the cell over the block";
    EXPECT_EQ(b->mypowerup, -1);
    EXPECT_FALSE(l.f.rt().place_meeting(*item, item->x, item->y, l.type("solid"))) << "clear of every wall";
    p_away(l);
    l.step(60);
    EXPECT_NE(item->x, item->xstart) << "free to move off";
}

TEST_F(NoteBlocks, AHeadRisingIntoAHiddenOneRevealsItBumpingAndTheWarpKindKeepsItsRoom) {
    PickupLevel l{""};
    const double head = l.f.rt().bbox(*l.p).top;
    auto* h = l.make<warpnoteblock_hidden>(40, head - 40);
    h->myroom = 5;
    l.make<noteblock_hidden>(200, head - 40);
    l.hold("jump");
    l.step(20);
    noteblock_warp* b = l.f.rt().first<noteblock_warp>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->myroom, 5);
    EXPECT_EQ(l.count("warpnoteblock_hidden"), 0);
    EXPECT_EQ(l.count("noteblock_hidden"), 1) << "the one nobody jumped into stays hidden";
    EXPECT_EQ(l.count("noteblock"), 1) << "the revealed warp kind is a note block";
}

}  // namespace
}  // namespace tav
