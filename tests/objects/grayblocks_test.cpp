// The gray blocks: each breaks only to its own attack, into four gray shards, and is a wall meanwhile.
#include "objects/grayblocks.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/effects.hpp"
#include "level/levelmanager.hpp"
#include "pickup_level.hpp"
#include "player/star_power.hpp"

namespace tav {
namespace {

using test::floor_top;
using test::PickupLevel;

constexpr double bx = 160, by = 96;   // a block in the air, away from the player

// The attacks a block can meet, each made where the block is.
const std::vector<std::string> attacks = {"fireball", "iceball", "superball", "hammer", "boomerang_b",
                                          "explosion", "blockbumper"};

struct Breaker {
    const char* block;
    const char* attack;     // the one of `attacks` that breaks it
    bool bump;              // whether its break is heard as a bump first
};

TEST(GrayBlocks, EachBreaksToItsOwnAttackAndToNoOther) {
    const Breaker cases[] = {
            {"flowerblock", "fireball", false}, {"flowerblock", "iceball", false},
            {"flowerblock", "superball", false}, {"hammerblock", "hammer", false},
            {"boomerangblock", "boomerang_b", false}, {"bombblock", "explosion", true},
            {"shellblock", "blockbumper", false},
    };
    for (const Breaker& c : cases) {
        for (const std::string& attack : attacks) {
            SCOPED_TRACE(std::string(c.block) + " met by " + attack);
            PickupLevel l{""};
            const InstanceId id = l.f.rt().create(l.type(c.block), bx, by)->id;
            const InstanceId shot = l.f.rt().create(l.type(attack.c_str()), bx, by)->id;
            l.step(2);
            const bool own = attack == c.attack;
            const bool also = std::string(c.block) == "flowerblock" &&
                              (attack == "fireball" || attack == "iceball" || attack == "superball");
            const bool breaks = own || also;
            EXPECT_EQ(l.f.rt().find(id) == nullptr, breaks);
            if (!breaks) continue;
            EXPECT_EQ(l.sounds("snd_break"), 1);
            if (c.bump) {
                EXPECT_GE(l.sounds("snd_bump"), 1);
            }
            const auto shards = l.f.rt().all<shard>();
            ASSERT_EQ(shards.size(), 4u);
            for (const shard* s : shards) EXPECT_EQ(l.sprite_of(*s), "spr_shard_g");
            // The boomerang has no end on impact of its own: it flies on.
            if (attack != "explosion" && attack != "blockbumper" && attack != "boomerang_b") {
                EXPECT_EQ(l.f.rt().find(shot), nullptr) << "the shot ends on it";
            }
        }
    }
}

TEST(GrayBlocks, AFireBallThrownAtOneBreaksItInsteadOfPuffingTwoFramesShortOfIt) {
    PickupLevel l{""};
    // Hung a cell over the floor, in the way of the ball's low bounce.
    const InstanceId id = l.f.rt().create(l.type("flowerblock"), 160, floor_top - 32)->id;
    Instance* ball = l.f.rt().create(l.type("fireball"), 100, floor_top - 12);
    ball->hspeed = 4;
    for (int i = 0; i < 40 && l.f.rt().find(id) != nullptr; ++i) l.step();
    EXPECT_EQ(l.f.rt().find(id), nullptr);
}

TEST(GrayBlocks, TheyAreWallsTheOtherMoversFind) {
    PickupLevel l{""};
    const Box b = l.f.rt().bbox(*l.p);
    l.f.rt().create(l.type("hammerblock"), b.right + 1, floor_top - 16);
    l.hold("right");
    l.step(30);
    EXPECT_LE(l.f.rt().bbox(*l.p).right, b.right) << "he walks into it and stops";
}

TEST(GrayBlocks, StarPowerBreaksAStarBlockFromTwoPixelsAway) {
    PickupLevel l{""};
    const Box b = l.f.rt().bbox(*l.p);
    const InstanceId id = l.f.rt().create(l.type("starblock"), b.right + 3, floor_top - 16)->id;
    l.step(3);
    ASSERT_NE(l.f.rt().find(id), nullptr) << "the player alone does nothing";
    l.make<invincibility>(l.p->x, l.p->y);
    l.step(3);
    EXPECT_EQ(l.f.rt().find(id), nullptr);
    EXPECT_EQ(l.sounds("snd_bump"), 1);
}

TEST(GrayBlocks, ASwitchBlockIsUntouchableUntilTheSwitchAndBreaksAtTheFirstTouchDuringIt) {
    PickupLevel l{""};
    const Box b = l.f.rt().bbox(*l.p);
    const InstanceId id = l.f.rt().create(l.type("switchblock"), b.right + 1, floor_top - 16)->id;
    l.step(10);
    ASSERT_NE(l.f.rt().find(id), nullptr);
    l.lm().switchon = 1;
    l.step();
    EXPECT_EQ(l.f.rt().find(id), nullptr);
    EXPECT_EQ(l.sounds("snd_bump"), 1);
    EXPECT_EQ(l.sounds("snd_break"), 1);
}

TEST(GrayBlocks, ASkandipBlockBreaksOnlyUnderThePlayerInTheShoeFallingOntoIt) {
    for (const double tibbo : {0.0, 2.0}) {
        SCOPED_TRACE(tibbo);
        PickupLevel l{""};
        const InstanceId id = l.f.rt().create(l.type("skandipblock"), 40, floor_top - 16)->id;
        l.gs().tibbo = tibbo;
        l.drop_player(48, floor_top - 16 - 32 - 2, 2);
        l.step(2);
        EXPECT_EQ(l.f.rt().find(id) == nullptr, tibbo == 2);
        if (tibbo == 2) {
            EXPECT_LT(l.p->vspeed, 0) << "he bounces";
        }
    }
}

}  // namespace
}  // namespace tav
