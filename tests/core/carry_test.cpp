// Power-ups taken by the player, things carried overhead and thrown, held in front and kicked.
#include "core/carry.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "objects/powerups.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

class testcarried : public carryparent {};
class testheld : public holdparent {
public:
    int stepped_on = 0;
    static void events(EventTable<testheld>& e) { e.user(1, &testheld::stepped); }

private:
    void stepped() { ++stepped_on; }
};

void extra_types(Registry& r) {
    r.add<testcarried, carryparent>({"testcarried", "spr_solid"});
    r.add<testheld, holdparent>({"testheld", "spr_solid"});
}

// A floor at y 80 and, where the map says, a ceiling cell over x 32..47.
std::string room(const std::string& map, const std::string& objects) {
    return "room rm_hands\nsize 384 128\nview 384 216\nlegend\n  # solid\nmap\n" + map + "objects\n" + objects;
}
const std::string flat = "........................\n........................\n........................\n"
                         "........................\n........................\n########################\n";

bool started(test::GameFixture& f, const std::string& sound) {
    const auto& s = f.engine->sounds_started();
    return std::any_of(s.begin(), s.end(), [&](const auto& e) { return e.second == sound; });
}

TEST(PowerupPickup, TheFormAndTheReserveFollowTheRule) {
    struct Case {
        double form, reserve, want_form, want_reserve;
        const char* why;
    };
    const Case cases[] = {
        {1, 3, 2, 3, "big with a reserve keeps it"},
        {1, 0, 2, 1, "big with an empty reserve banks a mushroom"},
        {3, 1, 2, 3, "a higher form goes into the reserve"},
        {0, 5, 2, 5, "small leaves the reserve alone"},
    };
    for (const Case& c : cases) {
        test::GameFixture f(extra_types);
        f.gs().powerup = c.form;
        f.gs().reserveitem = c.reserve;
        f.start(room(flat, "  pimo 40 48\n  fireflower 32 64\n"));
        f.step();
        EXPECT_EQ(f.rt().count<fireflower>(), 0) << c.why;
        EXPECT_EQ(f.gs().powerup, c.want_form) << c.why;
        EXPECT_EQ(f.gs().reserveitem, c.want_reserve) << c.why;
        EXPECT_EQ(f.gs().score_, 100) << c.why;
        EXPECT_TRUE(started(f, "snd_powerup")) << c.why;
        EXPECT_TRUE(started(f, "snd_gotcha")) << c.why;
        EXPECT_EQ(f.rt().first<pimo>()->invincible, 1) << "grace blinking starts: " << c.why;
    }
}

TEST(PowerupPickup, ASmallPlayerUnderALowCeilingWalksThroughTheItem) {
    // The player stands on the floor at y 48; the small mask's top is y 64. A ceiling cell in row 3
    // (y 48..63) lies within the 16 pixels over his head; one in row 2 (y 32..47) does not.
    const std::string low = "........................\n........................\n........................\n"
                            "..#.....................\n........................\n########################\n";
    const std::string high = "........................\n........................\n..#.....................\n"
                             "........................\n........................\n########################\n";
    struct Case {
        const std::string* map;
        double form;
        bool taken;
        const char* why;
    };
    const Case cases[] = {
        {&low, 0, false, "small, ceiling within 16 pixels"},
        {&high, 0, true, "small, ceiling 17 pixels up"},
        {&low, 1, true, "big under the same ceiling"},
    };
    for (const Case& c : cases) {
        test::GameFixture f(extra_types);
        f.gs().powerup = c.form;
        f.start(room(*c.map, "  pimo 40 48\n  fireflower 32 64\n"));
        f.step(3);
        EXPECT_EQ(f.rt().count<fireflower>(), c.taken ? 0 : 1) << c.why;
        EXPECT_EQ(f.gs().powerup, c.taken ? 2 : c.form) << c.why;
    }
}

TEST(PowerupPickup, AFallingItemSettlesOnTheGroundsTop) {
    // Whether it stops just above the ground or sinks into it and is set back on top, its box comes to rest
    // with its bottom row on the row over the floor (y 80).
    for (const double start : {0.0, 5.0, 11.0, 30.0}) {
        test::GameFixture f(extra_types);
        f.start(room(flat, "  fireflower 100 " + std::to_string(start) + "\n"));
        f.step(40);
        const fireflower* t = f.rt().first<fireflower>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(f.rt().bbox(*t).bottom, 79) << "from y " << start;
        EXPECT_EQ(t->vspeed, 0) << "from y " << start;
    }
}

TEST(Carrying, AThrownThingLeavesAtThePlayersSpeedPlusTwoAndIsRemovedOutOfView) {
    struct Case {
        double hspeed, direct, want;
    };
    // The player's ground friction (0.11) slows him in the frame of the throw, before the thing reads his speed.
    for (const Case c : {Case{1.5, 1, 1.39 + 2}, Case{-1, -1, -0.89 - 2}, Case{0, -1, -2}}) {
        test::GameFixture f(extra_types);
        f.gs().powerup = 1;
        f.start(room(flat, "  pimo 200 48\n  testcarried 200 48\n"));
        pimo* p = f.rt().first<pimo>();
        testcarried* t = f.rt().first<testcarried>();
        f.step();
        EXPECT_EQ(p->holding, 1);
        EXPECT_EQ(t->x, 192) << "centred on the player";
        EXPECT_EQ(t->y, 48 + 11 - 16) << "its bottom on the player's y + 11";
        p->hspeed = c.hspeed;
        p->direct = c.direct;
        f.hold(vk_backspace);
        f.step();
        EXPECT_EQ(t->held, 1);
        EXPECT_DOUBLE_EQ(t->hspeed, c.want);
        EXPECT_EQ(t->vspeed, 0);
        EXPECT_TRUE(started(f, "snd_hah"));
        EXPECT_TRUE(started(f, "snd_throw"));
        f.step(2);
        EXPECT_EQ(p->holding, 0) << "hands free two frames after the throw";
        const InstanceId id = t->id;
        bool fell_through_floor = false;
        for (int i = 0; i < 200 && f.rt().find(id) != nullptr; ++i) {
            const Box b = f.rt().bbox(*t);
            fell_through_floor = fell_through_floor || b.top > 80;
            f.step();
        }
        EXPECT_EQ(f.rt().find(id), nullptr) << "removed once out of view";
        EXPECT_TRUE(fell_through_floor) << "a thrown thing has no landing";
    }
}

TEST(Carrying, OverASmallPlayerItSitsTenPixelsLowerAndItsRemovalFreesTheHands) {
    test::GameFixture f(extra_types);
    f.start(room(flat, "  pimo 200 48\n  testcarried 200 48\n"));
    f.step();
    testcarried* t = f.rt().first<testcarried>();
    EXPECT_EQ(t->y, 48 + 11 - 16 + 10);
    t->destroy();
    EXPECT_EQ(f.rt().first<pimo>()->holding, 0);
}

struct Holding : ::testing::Test {
    test::GameFixture f{extra_types};
    pimo* p = nullptr;
    testheld* t = nullptr;
    void SetUp() override {
        f.gs().powerup = 1;
        f.start(room(flat, "  pimo 200 48\n  testheld 196 64\n"));
        p = f.rt().first<pimo>();
        t = f.rt().first<testheld>();
        f.hold(vk_backspace);
        f.step();
        ASSERT_EQ(t->held, 1) << "picked up";
        ASSERT_EQ(p->holding, 2);
    }
};

TEST_F(Holding, AKickedThingLeavesAtThePlayersSpeedPlusOneAndAHalf) {
    EXPECT_EQ(t->depth, -4);
    p->direct = -1;
    p->hspeed = -0.5;
    f.step();
    EXPECT_EQ(t->x, p->x - 8 - 10) << "in front of him";
    EXPECT_EQ(t->y, p->y + 15);
    EXPECT_EQ(t->direct, -1);
    f.let_go(vk_backspace);
    f.step();
    EXPECT_EQ(t->held, 0);
    // Two frames of the player's ground friction (0.11 each) before the kick reads his speed.
    EXPECT_DOUBLE_EQ(t->hspeed, -0.28 - 1.5);
    EXPECT_EQ(t->vspeed, -1);
    EXPECT_EQ(t->depth, 0);
    EXPECT_EQ(p->holding, 0);
    EXPECT_EQ(p->iamkicking, 1) << "the kick pose";
    EXPECT_TRUE(started(f, "snd_kick"));
}

TEST_F(Holding, ReleasedWhileTheControlsAreTakenItStaysInTheHands) {
    p->disablecontrols = 1;
    f.let_go(vk_backspace);
    f.step(5);
    EXPECT_EQ(t->held, 1);
    p->disablecontrols = 0;
    f.step();
    EXPECT_EQ(t->held, 0);
    EXPECT_DOUBLE_EQ(t->hspeed, p->hspeed + 1.5);
}

TEST(HeldThings, APlayerLandingOnOneStepsOnItAndDoesNotPickItUp) {
    test::GameFixture f(extra_types);
    f.gs().powerup = 1;
    // The thing rests on the floor (top 64); the player's feet come down onto it this frame, with
    // "special" pressed in the same frame.
    f.start(room(flat, "  pimo 204 30\n  testheld 196 64\n"));
    pimo* p = f.rt().first<pimo>();
    testheld* t = f.rt().first<testheld>();
    p->vspeed = 3;
    f.hold(vk_backspace);
    f.step();
    EXPECT_EQ(t->stepped_on, 1);
    EXPECT_EQ(t->held, 0);
    EXPECT_EQ(p->holding, 0);
}

}  // namespace
}  // namespace tav
