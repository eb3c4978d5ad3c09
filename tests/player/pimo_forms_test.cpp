// The forms whose movement differs from the common one: the frog, the small form, the tail forms, the
// carrot, the ninja, the bee, the blue shell, the penguin and the propeller.
#include "player/pimo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "player/moves.hpp"
#include "player/pimo_play.hpp"
#include "player/pimo_sprites.hpp"

namespace tav {
namespace {

using test::Play;

constexpr double ground_y = 208;

// A floor, and a wall from x 320 up the whole room.
std::string room_map() {
    std::string m;
    for (int r = 0; r < 15; ++r) m += std::string(20, '.') + "####\n";
    return m + std::string(24, '#') + "\n";
}

// Runs right from rest for 40 frames and gives the speed reached.
double run_right(Play& t) {
    t.hold("right");
    t.step(40);
    t.let_go("right");
    return t.p->hspeed;
}

// A standing jump: the vertical speed it sets (the speed after its frame, less that frame's gravity).
double standing_jump(Play& t) {
    t.tap("jump");
    return t.p->vspeed - t.p->gravity;
}

// Up into the air with a plain jump, jump let go, until he is falling.
void up_and_falling(Play& t) {
    t.tap("jump");
    for (int i = 0; i < 60 && t.p->vspeed <= 0.5; ++i) t.step();
    ASSERT_GT(t.p->vspeed, 0.5);
    ASSERT_EQ(t.p->state, 2);
}

struct FormCase {
    const char* what;
    double form;
    double tibbo;
    double x, y;
    std::function<void(Play&)> check;
};

TEST(PimoForms, TheFormsWhoseMovementDiffers) {
    const FormCase cases[] = {
        {"the frog walks slower", 6, 0, 64, ground_y,
         [](Play& t) { EXPECT_NEAR(run_right(t), 1.6, tolerance); }},
        {"the frog always jumps at -4.5", 6, 0, 64, ground_y,
         [](Play& t) { EXPECT_NEAR(standing_jump(t), -4.5, 1e-9); }},
        {"the frog never ducks", 6, 0, 64, ground_y,
         [](Play& t) {
             t.hold("down");
             t.step(2);
             EXPECT_EQ(t.p->isduck, 0);
         }},
        {"the frog never skids", 6, 0, 64, ground_y,
         [](Play& t) {
             run_right(t);
             t.hold("left");
             t.step();
             EXPECT_GT(t.p->hspeed, 0);
             EXPECT_EQ(t.p->sprite_index, pimowalk(*t.f.engine, 6));
             EXPECT_EQ(t.p->skidnow, 0);
         }},
        {"a riding frog walks and jumps like the others", 6, 1, 64, ground_y,
         [](Play& t) {
             EXPECT_NEAR(standing_jump(t), -3.85, 1e-9);
             t.step(60);
             EXPECT_NEAR(run_right(t), 2.3, tolerance);
         }},
        {"the small form never ducks with down and has the small mask", 0, 0, 64, ground_y,
         [](Play& t) {
             t.hold("down");
             t.step(2);
             EXPECT_EQ(t.p->isduck, 0);
             EXPECT_EQ(t.box().top, ground_y + 16);
             EXPECT_EQ(t.box().bottom, ground_y + 31);
         }},
        {"the big form ducks with down", 1, 0, 64, ground_y,
         [](Play& t) {
             t.hold("down");
             t.step(2);
             EXPECT_EQ(t.p->isduck, 1);
         }},
        {"the leaf wags its tail in the air", 4, 0, 64, ground_y,
         [](Play& t) {
             up_and_falling(t);
             t.tap("jump");
             EXPECT_NEAR(t.p->vspeed, -0.5 + 0.3, 1e-9);
             // 16 at the wag, and the end of the frame has already shown its first frame of it.
             EXPECT_EQ(t.p->wiggle, 15);
             EXPECT_TRUE(t.started_this_frame("snd_spin"));
         }},
        {"so does the kordap suit", 5, 0, 64, ground_y,
         [](Play& t) {
             up_and_falling(t);
             t.tap("jump");
             EXPECT_NEAR(t.p->vspeed, -0.5 + 0.3, 1e-9);
         }},
        {"a jump press in the air does nothing for the big form", 1, 0, 64, ground_y,
         [](Play& t) {
             up_and_falling(t);
             const double vs = t.p->vspeed;
             t.tap("jump");
             EXPECT_NEAR(t.p->vspeed, vs + 0.3, 1e-9);
         }},
        {"the carrot floats down with jump held", 10, 0, 64, ground_y,
         [](Play& t) {
             up_and_falling(t);
             t.hold("jump");
             t.step();
             EXPECT_EQ(t.p->isfloating, 1);
             const double y = t.p->y;
             t.step();
             // Set to 0.5 in the step, the frame's gravity still comes on top.
             EXPECT_NEAR(t.p->y - y, 0.5 + 0.3, 1e-9);
             EXPECT_TRUE(t.f.engine->mixer.is_playing(t.f.engine->sound_index("snd_spin")));
             t.let_go("jump");
             t.step();
             EXPECT_EQ(t.p->isfloating, 0);
             EXPECT_FALSE(t.f.engine->mixer.is_playing(t.f.engine->sound_index("snd_spin")));
         }},
        {"the bee flies up until 128 units are used", 12, 0, 64, ground_y,
         [](Play& t) {
             up_and_falling(t);
             t.p->hspeed = 2;
             t.hold("jump");
             t.step();
             EXPECT_EQ(t.p->beefly, 8) << "the first frame of flight costs 8";
             EXPECT_NEAR(t.p->vspeed, -1.5 + 0.3, 1e-9);
             t.step();
             EXPECT_EQ(t.p->beefly, 9) << "then 1 a frame";
             EXPECT_EQ(t.p->hspeedmax, 1.2);
             EXPECT_NEAR(t.p->hspeed, 2 - 0.1, 1e-9) << "drawn toward 1 while flying";
             t.step(119);
             EXPECT_EQ(t.p->beefly, 128);
             EXPECT_LT(t.p->vspeed, 0);
             t.step();
             EXPECT_GT(t.p->vspeed, -1.2) << "the flight is over: falling again";
             EXPECT_EQ(t.p->isfloating, 0);
         }},
        {"the ninja on a wall keeps facing it", 11, 0, 314, 100,
         [](Play& t) {
             t.hold("right");
             t.step(6);   // in the air (state 2) from the fifth frame without ground
             EXPECT_EQ(t.p->state, 4);
             EXPECT_EQ(t.p->direct, 1);
             EXPECT_EQ(t.p->walljump, 1);
         }},
        {"the others turn from the wall", 1, 0, 314, 100,
         [](Play& t) {
             t.hold("right");
             t.step(6);   // in the air (state 2) from the fifth frame without ground
             EXPECT_EQ(t.p->state, 4);
             EXPECT_EQ(t.p->direct, -1);
             EXPECT_EQ(t.p->gravity, 0);
         }},
        {"the blue shell dashes with down while walking", 13, 0, 64, ground_y,
         [](Play& t) {
             t.hold("right");
             t.step(10);
             t.hold("down");
             t.step();
             auto* s = t.f.rt().first<slider>();
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->type, 1) << "the dash, not a slope slide";
         }},
        {"the penguin slides on its belly with down while walking", 14, 0, 64, ground_y,
         [](Play& t) {
             t.hold("right");
             t.step(10);
             t.hold("down");
             t.step();
             auto* s = t.f.rt().first<slider>();
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->type, 2) << "the belly slide";
         }},
        {"the penguin standing still only ducks", 14, 0, 64, ground_y,
         [](Play& t) {
             t.hold("down");
             t.step(2);
             EXPECT_EQ(t.p->isduck, 1);
             EXPECT_EQ(t.f.rt().count(*t.f.rt().registry().find("slider")), 0);
         }},
        {"the propeller spins once per air time", 15, 0, 64, ground_y,
         [](Play& t) {
             up_and_falling(t);
             t.tap("jump");
             EXPECT_EQ(t.p->stompstyle, 1);
             EXPECT_NEAR(t.p->vspeed, -3.85 + 0.05, 1e-9) << "a new rise at half the held gravity";
             t.step(40);
             EXPECT_LE(t.p->vspeed, 1 + 0.15 + 1e-9) << "falling capped at 1";
             const double vs = t.p->vspeed;
             t.tap("jump");
             EXPECT_NEAR(t.p->vspeed, std::min(vs + 0.15, 1.15), 1e-9) << "no second spin";
             t.hold("down");
             t.step();
             EXPECT_NEAR(t.p->vspeed, 4 + 0.15, 1e-9) << "down drills";
             EXPECT_TRUE(t.started_this_frame("snd_spin"));
         }},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.what);
        Play t(room_map(), c.x, c.y, c.form);
        t.f.gs().tibbo = c.tibbo;
        t.step();
        c.check(t);
    }
}

}  // namespace
}  // namespace tav
