// The hazards: the hurting blocks and what makes them, and lava.
#include "objects/hazards.hpp"

#include <gtest/gtest.h>

#include <string>

#include "player/pimo_play.hpp"

namespace tav {
namespace {

using test::Play;

std::string floor14() { return test::floor_map(24, 14); }

TEST(HurtingBlock, WalkingIntoItHurtsAndBothKindsHurtAlike) {
    for (const char* kind : {"hurtsolid", "hurtsolid2"}) {
        Play t(floor14(), 150, 176, 1, std::string("  ") + kind + " 176 192\n");
        t.hold("right");
        t.step(30);
        EXPECT_EQ(t.f.gs().powerup, 0) << kind << " hurt him";
        EXPECT_LT(t.p->x, 176) << kind << " is a wall";
    }
}

TEST(HurtingBlock, InTheShoeHeStandsOnItButItsSideHurtsHimEvenSo) {
    {
        Play t(floor14(), 184, 120, 1, "  hurtsolid 176 192\n  hurtsolid 176 176\n");
        t.f.gs().tibbo = 2;
        t.step(60);
        EXPECT_EQ(t.p->y, 176 - 32) << "standing on the thorns";
        EXPECT_EQ(t.f.gs().tibbo, 2) << "unharmed";
    }
    // A wall of thorns as tall as he is: the upper piece is beside him, not under him.
    Play t(floor14(), 150, 176, 1, "  hurtsolid 176 192\n  hurtsolid 176 176\n");
    t.f.gs().tibbo = 2;
    t.hold("right");
    t.step(30);
    EXPECT_EQ(t.f.gs().tibbo, 0) << "from the side the shoe is lost";
}

TEST(HurtingBlock, ThePlantAndTheElectricTileMakeTheirHurtingPieces) {
    Play t(floor14(), 100, 176, 1, "  hurtplant 176 192\n  electro 240 192\n");
    t.step();
    const Instance* thorns = t.f.rt().collision_point(180, 180, t.f.rt().type<hurtsolid>(), false);
    ASSERT_NE(thorns, nullptr) << "thorns 16 pixels over the plant";
    EXPECT_FALSE(thorns->visible);
    const Instance* spark = t.f.rt().collision_point(244, 196, t.f.rt().type<hurtsolid2>(), false);
    ASSERT_NE(spark, nullptr) << "the electric piece in the tile's place";
    EXPECT_EQ(t.f.rt().first<electro>()->image_speed, 0.15);
}

TEST(Lava, ItKillsWhateverTheFormWithStarPowerOrARide) {
    for (int c = 0; c < 3; ++c) {
        Play t(floor14(), 184, 120, 3, "  lava 176 192\n  lava 176 176\n");
        if (c == 1) t.p->invincible = -1;   // star power
        if (c == 2) t.f.gs().tibbo = 2;     // in the shoe
        t.step(40);
        EXPECT_FALSE(t.alive()) << "case " << c;
        EXPECT_NE(t.f.rt().first<deadpimo>(), nullptr) << "case " << c;
    }
}

}  // namespace
}  // namespace tav
