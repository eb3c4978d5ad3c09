// What "special" throws in each form, the limits on shots in the room, the tail spin and the statue,
// and the spin jump's two shots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/pimo.hpp"
#include "player/pimo_sprites.hpp"
#include "platform/keys.hpp"
#include "core/carry.hpp"
#include "core/input_layer.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// Everything "special" makes, in one form or another.
const char* const made_things[] = {"fireball", "hammer",      "minibomb", "iceball", "superball",
                                   "shuriken", "boomerang_b", "spinner",  "statue"};

// Something the player can pick up and hold in front.
class testheld : public holdparent {};

void extra_types(Registry& r) {
    r.add<testheld, holdparent>({"testheld", "spr_solid"});
}

// The player stands on a floor whose top is y 160; `more` places anything else.
std::string room(const std::string& more = "") {
    std::string map;
    for (int row = 0; row < 10; ++row) map += std::string(40, '.') + "\n";
    map += std::string(40, '#') + "\n";
    return "room rm_attack\nsize 640 176\nview 384 176\nlegend\n  # solid\nmap\n" + map +
           "objects\n  pimo 200 128\n" + more;
}

class PimoAttack : public ::testing::Test {
protected:
    test::GameFixture f{extra_types};

    pimo& start(double form, const std::string& more = "") {
        f.gs().powerup = form;
        f.start(room(more));
        f.step();
        return *f.rt().first<pimo>();
    }
    int count(const char* type) { return f.rt().count(*f.registry.find(type)); }
    // Runs the attack as the "special" press schedules it: on the next frame.
    void attack(pimo& p) {
        p.alarm[10] = 1;
        f.step();
    }
};

TEST_F(PimoAttack, TheAttackComesOneFrameAfterTheSpecialPress) {
    pimo& p = start(2);
    const double px = p.x, py = p.y;
    f.hold(action_key("special"));
    f.step();
    EXPECT_EQ(count("fireball"), 0) << "not in the frame of the press";
    f.step();
    ASSERT_EQ(count("fireball"), 1);
    EXPECT_DOUBLE_EQ(f.rt().all(*f.registry.find("fireball"))[0]->xstart, px);
    EXPECT_DOUBLE_EQ(f.rt().all(*f.registry.find("fireball"))[0]->ystart, py + 16);
    f.step(5);
    EXPECT_EQ(count("fireball"), 1) << "holding special throws once";
}

TEST_F(PimoAttack, ASpecialPressThatPicksSomethingUpThrowsNothing) {
    // The held thing lies at the player's feet, overlapping his mask.
    pimo& p = start(2, "  testheld 196 144\n");
    f.hold(action_key("special"));
    f.step(3);
    EXPECT_EQ(p.holding, 2);
    EXPECT_EQ(count("fireball"), 0);
    EXPECT_EQ(p.firing, 0);
}

TEST_F(PimoAttack, EachFormThrowsItsShotFromItsPlaceAtItsSpeed) {
    struct Case {
        double form;
        double facing;
        const char* made;   // nullptr: nothing at all
        double dx, dy, hspeed;
        bool pose;
    };
    // The player runs at 1 pixel per frame in its facing; the hammer and the bomb take that along.
    const Case cases[] = {
        {0, 1, nullptr, 0, 0, 0, false},       {1, 1, nullptr, 0, 0, 0, false},
        {2, 1, "fireball", 0, 16, 4.5, true},  {2, -1, "fireball", 0, 16, -4.5, true},
        {3, 1, "hammer", 0, 16, 3.3, true},    {3, -1, "hammer", 0, 16, -3.3, true},
        {4, 1, "spinner", 0, 0, 0, false},     {5, -1, "spinner", 0, 0, 0, false},
        {6, 1, nullptr, 0, 0, 0, false},       {7, 1, "minibomb", -4, 16, 3.3, true},
        {8, -1, "iceball", 0, 16, -4.5, true}, {9, 1, "superball", 0, 16, 3, true},
        {10, 1, nullptr, 0, 0, 0, false},      {11, -1, "shuriken", 0, 20, -7.5, true},
        {12, 1, nullptr, 0, 0, 0, false},      {13, 1, nullptr, 0, 0, 0, false},
        {14, 1, "iceball", 0, 16, 4.5, true},  {15, 1, nullptr, 0, 0, 0, false},
        {16, -1, "boomerang_b", -8, 16, -2.3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("form " + std::to_string(c.form) + " facing " + std::to_string(c.facing));
        test::GameFixture g{extra_types};
        g.gs().powerup = c.form;
        g.start(room());
        g.step();
        pimo& p = *g.rt().first<pimo>();
        p.direct = c.facing;
        p.hspeed = c.facing;
        p.alarm[10] = 1;
        const double px = p.x, py = p.y;
        g.step();
        int made = 0;
        for (const char* t : made_things) made += g.rt().count(*g.registry.find(t));
        if (c.made == nullptr) {
            EXPECT_EQ(made, 0);
            EXPECT_EQ(p.firing, 0);
            continue;
        }
        ASSERT_EQ(made, 1);
        const auto shots = g.rt().all(*g.registry.find(c.made));
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_DOUBLE_EQ(shots[0]->xstart, px + c.dx);
        EXPECT_DOUBLE_EQ(shots[0]->ystart, py + c.dy);
        EXPECT_NEAR(shots[0]->hspeed, c.hspeed, 1e-9);
        // The pose counter starts at 9 and has counted its first frame by the end of this one.
        EXPECT_EQ(p.firing, c.pose ? 8 : 0);
    }
}

TEST_F(PimoAttack, ShotsStopAtTheirLimitInTheRoom) {
    struct Case {
        double form;
        const char* shot;
        int already;
        bool thrown;
    };
    const Case cases[] = {
        {2, "fireball", 1, true},     {2, "fireball", 2, false},   {3, "hammer", 1, true},
        {3, "hammer", 2, false},      {7, "minibomb", 1, false},   {8, "iceball", 1, false},
        {14, "iceball", 1, false},    {9, "superball", 1, true},   {9, "superball", 2, false},
        {11, "shuriken", 2, false},   {16, "boomerang_b", 1, true}, {16, "boomerang_b", 2, false},
        {4, "spinner", 1, false},     {5, "spinner", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shot) + " with " + std::to_string(c.already) + " in the room, form " +
                     std::to_string(c.form));
        test::GameFixture g{extra_types};
        g.gs().powerup = c.form;
        std::string more;
        for (int i = 0; i < c.already; ++i) more += std::string("  ") + c.shot + " " + std::to_string(40 * i) + " 16\n";
        g.start(room(more));
        g.step();
        pimo& p = *g.rt().first<pimo>();
        p.alarm[10] = 1;
        g.step();
        EXPECT_EQ(g.rt().count(*g.registry.find(c.shot)), c.already + (c.thrown ? 1 : 0));
        const bool shot = std::string(c.shot) != "spinner";
        EXPECT_EQ(p.firing, shot && c.thrown ? 8 : 0) << "no throwing pose without a throw";
    }
}

TEST_F(PimoAttack, AFireBallThrowHoldsTheThrowingPoseForEightFrames) {
    pimo& p = start(2, "  fireball 16 16\n");
    attack(p);
    ASSERT_EQ(count("fireball"), 2);
    const int shoot = pimoshoot(*f.engine, 2);
    // The arm swings out in the middle of the pose.
    const double frames[8] = {0, 0, 0, 1, 1, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i) + " of the pose");
        EXPECT_EQ(p.sprite_index, shoot);
        EXPECT_EQ(p.image_index, frames[i]);
        f.step();
    }
    EXPECT_EQ(p.sprite_index, pimowalk(*f.engine, 2));
    EXPECT_EQ(p.image_index, 0);
    EXPECT_EQ(p.firing, 0);
}

TEST_F(PimoAttack, NoAttackWhileHoldingSpinningOrWithoutControls) {
    struct Case {
        double holding, stompstyle, disablecontrols;
    };
    for (const Case c : {Case{1, 0, 0}, Case{2, 0, 0}, Case{0, 1, 0}, Case{0, 0, 1}}) {
        test::GameFixture g{extra_types};
        g.gs().powerup = 2;
        g.start(room());
        g.step();
        pimo& p = *g.rt().first<pimo>();
        p.holding = c.holding;
        p.stompstyle = c.stompstyle;
        p.disablecontrols = c.disablecontrols;
        p.alarm[10] = 1;
        g.step();
        EXPECT_EQ(g.rt().count(*g.registry.find("fireball")), 0)
            << "holding " << c.holding << " spinning " << c.stompstyle << " controls off " << c.disablecontrols;
    }
}

TEST_F(PimoAttack, DuckingThrowsNothingButTheKordapSuitStillTurnsToStone) {
    pimo& p = start(2);
    p.isduck = 1;
    attack(p);
    EXPECT_EQ(count("fireball"), 0);

    test::GameFixture g{extra_types};
    g.gs().powerup = 5;
    g.start(room());
    g.step();
    pimo& k = *g.rt().first<pimo>();
    k.isduck = 1;
    g.hold(action_key("down"));
    g.hold(action_key("special"));   // the statue lasts while it stays held
    k.alarm[10] = 1;
    g.step();
    EXPECT_EQ(g.rt().count(*g.registry.find("statue")), 1);
    EXPECT_EQ(g.rt().count(*g.registry.find("spinner")), 0);
}

TEST_F(PimoAttack, TheKordapSuitWithDownHeldBecomesAStatueInsteadOfSpinning) {
    struct Case {
        bool stick;          // down on the touch stick rather than the key
        bool spinner_there;
        const char* made;
    };
    const Case cases[] = {{false, false, "statue"}, {true, false, "statue"}, {false, true, nullptr}};
    for (const Case& c : cases) {
        test::GameFixture g{extra_types};
        g.gs().powerup = 5;
        g.start(room(c.spinner_there ? "  spinner 16 16\n" : ""));
        g.step();
        pimo& p = *g.rt().first<pimo>();
        if (c.stick) {
            g.gs().vjsdown = 1;
        } else {
            g.hold(action_key("down"));
        }
        g.hold(action_key("special"));   // the statue lasts while it stays held
        // In the air too: the statue does not wait for the ground.
        p.y = 40;
        p.state = 2;
        p.alarm[10] = 1;
        g.step();
        EXPECT_EQ(g.rt().count(*g.registry.find("statue")), c.made ? 1 : 0) << "stick " << c.stick;
        EXPECT_EQ(g.rt().count(*g.registry.find("spinner")), c.spinner_there ? 1 : 0) << "stick " << c.stick;
    }
}

TEST_F(PimoAttack, ThePenguinThrowsNothingInWaterButItsSpinJumpDoes) {
    pimo& p = start(14);
    p.isswim = 1;
    attack(p);
    EXPECT_EQ(count("iceball"), 0);
    EXPECT_EQ(p.firing, 0);
    p.isswim = 1;
    p.alarm[7] = 1;
    f.step();
    EXPECT_EQ(count("iceball"), 1);
}

TEST_F(PimoAttack, ASpinJumpThrowsForwardThenBackward) {
    struct Case {
        double form;
        const char* shot;
        double speed, dy;
    };
    const Case cases[] = {{2, "fireball", 4.5, 16}, {3, "hammer", 2.3, 16},   {8, "iceball", 4.5, 16},
                          {9, "superball", 3, 16},  {11, "shuriken", 7.5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        test::GameFixture g{extra_types};
        g.gs().powerup = c.form;
        g.start(room());
        g.step();
        pimo& p = *g.rt().first<pimo>();
        p.direct = -1;
        p.hspeed = -2;   // the hammer leaves without the run in it
        p.alarm[7] = 10;
        g.step(9);
        auto shots = g.rt().all(*g.registry.find(c.shot));
        EXPECT_TRUE(shots.empty()) << "nothing before the tenth frame";
        g.step();
        shots = g.rt().all(*g.registry.find(c.shot));
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_NEAR(shots[0]->hspeed, -c.speed, 1e-9);
        EXPECT_DOUBLE_EQ(shots[0]->ystart, 128 + c.dy);
        EXPECT_EQ(p.firing, 0) << "spin shots show no throwing pose";
        if (std::string(c.shot) == "iceball") {
            // One ice ball at a time: the backward one waits for the first to go.
            g.step(10);
            EXPECT_EQ(g.rt().count(*g.registry.find(c.shot)), 1);
            continue;
        }
        g.step(9);
        EXPECT_EQ(g.rt().count(*g.registry.find(c.shot)), 1);
        g.step();
        shots = g.rt().all(*g.registry.find(c.shot));
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_NEAR(shots[1]->hspeed, c.speed, 1e-9);
    }
}

TEST_F(PimoAttack, ASuperFlowerSpinJumpThrowsForwardAfterTenFramesAndBackAfterTwenty) {
    pimo& p = start(9);
    f.hold(action_key("up"));
    f.hold(action_key("jump"));
    f.step();
    ASSERT_EQ(p.stompstyle, 1) << "a spin jump";
    f.step(9);
    EXPECT_EQ(count("superball"), 0);
    f.step();
    ASSERT_EQ(count("superball"), 1) << "ten frames after the jump";
    EXPECT_NEAR(f.rt().all(*f.registry.find("superball"))[0]->hspeed, 3, 1e-9);
    f.step(9);
    EXPECT_EQ(count("superball"), 1);
    f.step();
    ASSERT_EQ(count("superball"), 2) << "twenty frames after the jump";
    EXPECT_NEAR(f.rt().all(*f.registry.find("superball"))[1]->hspeed, -3, 1e-9);
}

TEST_F(PimoAttack, FormsWithoutSpinShotsThrowNothingOnASpinJump) {
    for (double form : {0.0, 1.0, 4.0, 5.0, 6.0, 7.0, 10.0, 12.0, 13.0, 15.0, 16.0}) {
        test::GameFixture g{extra_types};
        g.gs().powerup = form;
        g.start(room());
        g.step();
        g.rt().first<pimo>()->alarm[7] = 1;
        g.step(12);
        int made = 0;
        for (const char* t : made_things) made += g.rt().count(*g.registry.find(t));
        EXPECT_EQ(made, 0) << "form " << form;
    }
}

}  // namespace
}  // namespace tav
