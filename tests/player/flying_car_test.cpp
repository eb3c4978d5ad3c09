// The flying car: mounting from above, the ride's 600 frames, the lift and its arc, steering only in the
// air, getting out with "up", and the ride's end however it comes (time, input, the rider's death, a room
// change), after which another car can be mounted.
#include "player/flying_car.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/effects.hpp"
#include "platform/keys.hpp"
#include "player/pimo_play.hpp"

namespace tav {
namespace {

using test::floor_map;
using test::Play;

// A floor on row 15 (top at y 240); the car rests on it at y 221 (its bottom row is 18 below its y).
constexpr double car_y = 221;
const std::string floor40 = floor_map(40, 16);

// A player in a car, mounted by dropping onto it from just above.
struct Driver : Play {
    explicit Driver(double form = 1, const std::string& more = "", const std::string& map = floor40)
        : Play(map, 104, 170, form, "  ccar 96 221\n" + more) {
        for (int n = 0; n < 60 && f.gs().clown == 0; ++n) step();
    }
    ccar* car() { return f.rt().first<ccar>(); }
};

TEST(FlyingCar, APlayerComingFromAboveGetsInHiddenWithoutHisControls) {
    Driver t;
    ASSERT_EQ(t.f.gs().clown, 1);
    ccar* car = t.car();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->alarm[0], 600 - 0) << "the ride's clock starts at the touch";
    t.step();
    EXPECT_FALSE(t.p->visible);
    EXPECT_EQ(t.p->disablecontrols, 1);
    EXPECT_EQ(t.p->x, car->x + 8);
    EXPECT_EQ(t.p->y, car->y - 20);
}

TEST(FlyingCar, TheRideLasts600FramesAndEndsWithClownZero) {
    Driver t;
    t.step(599);
    ASSERT_NE(t.car(), nullptr);
    EXPECT_EQ(t.f.gs().clown, 1);
    t.step();
    EXPECT_EQ(t.car(), nullptr) << "gone on frame 600";
    EXPECT_EQ(t.f.gs().clown, 0);
    EXPECT_TRUE(t.p->visible);
    EXPECT_EQ(t.p->disablecontrols, 0);
    EXPECT_TRUE(t.started_this_frame("snd_magic"));
    EXPECT_NE(t.f.rt().first<statuesmoke>(), nullptr);
}

TEST(FlyingCar, TheRideEndsAfter600FramesEvenInMidAir) {
    Driver t;
    t.step(590);
    t.tap("jump");
    t.step(9);
    EXPECT_EQ(t.car(), nullptr);
    EXPECT_EQ(t.f.gs().clown, 0);
    EXPECT_LT(t.p->y, car_y - 20 - 10) << "dropped out in the air";
}

TEST(FlyingCar, ALiftIsMinusThreeUnderGravityATenthAndPeaksAfterThirtyFrames) {
    Driver t;
    t.step(3);
    ccar* car = t.car();
    ASSERT_EQ(car->y, car_y) << "resting on the floor";
    t.tap("jump");
    EXPECT_EQ(car->vspeed, -3);
    EXPECT_EQ(car->y, car_y - 3);
    double peak = car->y;
    int peak_frame = 0;
    for (int n = 1; n <= 60; ++n) {
        t.step();
        if (car->y < peak - 1e-9) {
            peak = car->y;
            peak_frame = n;
        }
        if (n < 30) {
            EXPECT_DOUBLE_EQ(car->gravity, 0.1) << n;
        }
    }
    EXPECT_EQ(peak_frame, 29) << "the last rise is on the 30th frame of the lift";
    EXPECT_NEAR(car->y - car_y, 0, 1e-9) << "back on the floor a second after the press";
    EXPECT_NEAR(peak, car_y - 46.5, 1e-6) << "3 + 2.9 + ... + 0.1 pixels up";
}

// The floor the car waits on, a ledge at row 15, over a deep room.
std::string ledge_over_a_pit() {
    std::string m;
    for (int r = 0; r < 59; ++r) m += r == 15 ? std::string(5, '.') + "####" + std::string(31, '.') + "\n" : std::string(40, '.') + "\n";
    return m + std::string(40, '#') + "\n";
}

TEST(FlyingCar, ALiftIsStoppedOnce120FramesAfterThePress) {
    Driver t(1, "", ledge_over_a_pit());
    ASSERT_EQ(t.f.gs().clown, 1);
    t.car()->x = 400;   // off the ledge: still falling 120 frames after the lift
    t.tap("jump");
    t.step(119);
    ccar* car = t.car();
    EXPECT_GT(car->vspeed, 4 - 1e-9) << "falling fast";
    t.step();
    EXPECT_NEAR(car->vspeed, 0.1, 1e-9) << "stopped on the 120th frame, then gravity again";
}

TEST(FlyingCar, SteersOnlyWhileItRisesOrFalls) {
    Driver t;
    t.step(3);
    ccar* car = t.car();
    const double x0 = car->x;
    t.f.gs().vjsright = 1;
    t.step(10);
    EXPECT_EQ(car->x, x0) << "at rest on the ground it does not move sideways";
    t.tap("jump");
    t.step(9);
    EXPECT_EQ(car->hspeed, 2);
    EXPECT_EQ(car->x, x0 + 20);
    t.f.gs().vjsright = 0;
    t.f.gs().vjsleft = 1;
    t.step();
    EXPECT_EQ(car->hspeed, -2);
    t.f.gs().vjsleft = 0;
    t.step();
    EXPECT_EQ(car->hspeed, 0);
}

TEST(FlyingCar, UpWithJumpHeldGetsOutSpinning) {
    struct Case {
        const char* what;
        const char* action;   // held with jump
        double stick;
        bool out;
    };
    for (const Case c : {Case{"up action", "up", 0, true}, Case{"stick up", nullptr, 6, true},
                         Case{"stick down", nullptr, 2, false}, Case{"jump alone", nullptr, 0, false}}) {
        Driver t;
        t.step(3);
        if (c.action != nullptr) t.hold(c.action);
        t.f.gs().joystick = c.stick;
        t.hold("jump");
        t.step();
        ASSERT_NE(t.car(), nullptr) << c.what << ": the ride ends on the next frame";
        t.step();
        EXPECT_EQ(t.car() == nullptr, c.out) << c.what;
        EXPECT_EQ(t.f.gs().clown, c.out ? 0 : 1) << c.what;
        if (c.out) {
            EXPECT_TRUE(t.p->visible) << c.what;
            EXPECT_EQ(t.p->disablecontrols, 0) << c.what;
            EXPECT_EQ(t.p->stompstyle, 1) << c.what;
        }
    }
}

TEST(FlyingCar, TheUpArrowGetsOutToo) {
    Driver t;
    t.step(3);
    t.f.hold(vk_up);
    t.hold("jump");
    t.step(2);
    EXPECT_EQ(t.car(), nullptr);
    EXPECT_EQ(t.f.gs().clown, 0);
}

TEST(FlyingCar, DyingInTheCarEndsTheRideAndAnotherCarCanBeMounted) {
    Driver t(0, "  ccar 320 221\n");
    ASSERT_EQ(t.f.gs().clown, 1);
    t.p->user(0);   // the small form dies of a hurt
    t.step();
    EXPECT_EQ(t.f.rt().count<ccar>(), 1) << "the ridden car is gone";
    EXPECT_EQ(t.f.gs().clown, 0);
    // A new player (a new life) gets into the other car.
    t.f.rt().create<pimo>(328, 170);
    for (int n = 0; n < 60 && t.f.gs().clown == 0; ++n) t.step();
    EXPECT_EQ(t.f.gs().clown, 1);
}

TEST(FlyingCar, ARoomChangeMidRideLetsTheNextRoomsCarBeMounted) {
    Driver t;
    ASSERT_EQ(t.f.gs().clown, 1);
    const int next = t.f.add_room(test::play_room(640, 256, floor40, "  pimo 104 170\n  ccar 96 221\n"));
    t.f.rt().goto_room(next);
    t.step();
    EXPECT_EQ(t.f.gs().clown, 0) << "the ride ended with the room";
    for (int n = 0; n < 60 && t.f.gs().clown == 0; ++n) t.step();
    EXPECT_EQ(t.f.gs().clown, 1) << "the new room's car takes him";
}

}  // namespace
}  // namespace tav
