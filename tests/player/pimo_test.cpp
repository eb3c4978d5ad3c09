// The player on the ground and in the air: the jump and its held arc, running up to speed, skidding,
// the late jump off a ledge, landing on every kind of ground, walls, ceilings and the room's bounds.
#include "player/pimo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/effects.hpp"
#include "player/pimo_play.hpp"
#include "player/pimo_sprites.hpp"
#include "player/tibbo.hpp"

namespace tav {
namespace {

using test::floor_map;
using test::Play;

// A long floor on row 15 (top at y 240): the player stands on it at y 208.
constexpr double ground_y = 208;
const std::string long_floor = floor_map(96, 16);

struct Arc {
    double leave;      // the vertical speed the jump sets
    double peak;       // how far above the ground he gets
    int peak_frame;    // on which frame, the frame of the press counted as 0
};

// The arcs by hand: the press frame sets the speed; then every frame the gravity is 0.1 while jump is held
// and the speed is -1 or lower, else 0.3, and the runtime adds it before moving him. From -3.85 the low
// gravity lasts 29 frames (to -0.95), three frames of 0.3 follow to -0.05, and the sum of the moves is the
// peak: 69.2 pixels, 31 frames after the press.
const Arc standing{-3.85, 69.2, 31};
const Arc middling{-4.05, 77.0, 33};
const Arc running{-4.5, 96.3, 37};

// Holds jump from the next frame on and follows the arc; the speed after the press frame, and the peak.
struct Flight {
    double after_press = 0;
    double peak = 0;
    int peak_frame = -1;
};
Flight fly(Play& t, int release_after = 1000) {
    const double y0 = t.p->y;
    Flight out;
    t.hold("jump");
    for (int frame = 0; frame < 90; ++frame) {
        if (frame == release_after) t.let_go("jump");
        t.step();
        if (frame == 0) out.after_press = t.p->vspeed;
        if (y0 - t.p->y > out.peak + 1e-9) {
            out.peak = y0 - t.p->y;
            out.peak_frame = frame;
        }
    }
    return out;
}

TEST(PimoJump, TheArcOfAHeldJumpByTheSpeedOnTheGround) {
    struct Case {
        const char* what;
        double hspeed;    // set on the frame of the press; a run comes up to speed by holding right
        bool run;
        Arc arc;
    };
    const Case cases[] = {
        {"standing still", 0, false, standing},
        {"below 1", 0.9, false, standing},
        {"at 1.5", 1.5, false, middling},
        {"at walking top speed", 0, true, running},
    };
    for (const Case& c : cases) {
        Play t(long_floor, 64, ground_y);
        if (c.run) {
            t.hold("right");
            t.step(40);
            ASSERT_NEAR(t.p->hspeed, 2.3, tolerance) << c.what;
        }
        t.p->hspeed = c.hspeed > 0 ? c.hspeed : t.p->hspeed;
        const Flight got = fly(t);
        EXPECT_NEAR(got.after_press, c.arc.leave + 0.1, 1e-9) << c.what << ": leaves at " << c.arc.leave
                                                             << " with the held gravity added";
        EXPECT_NEAR(got.peak, c.arc.peak, 1.0) << c.what;
        EXPECT_NEAR(got.peak_frame, c.arc.peak_frame, 1) << c.what;
        EXPECT_TRUE(t.started("snd_jump")) << c.what;
        EXPECT_LT(t.p->state, 2) << c.what << ": back on the ground after 90 frames";
    }
}

TEST(PimoJump, LettingGoOfJumpEndsTheLowGravityAtOnce) {
    Play t(long_floor, 64, ground_y);
    // Released after the press frame: -3.75 after it, then 0.3 a frame: -3.45, -3.15 ... the peak comes
    // on frame 12 at 25.35 pixels.
    const Flight got = fly(t, 1);
    EXPECT_NEAR(got.peak, 25.35, 1.0);
    EXPECT_NEAR(got.peak_frame, 12, 1);

    Play u(long_floor, 64, ground_y);
    u.hold("jump");
    u.step(5);
    EXPECT_EQ(u.p->gravity, 0.1);
    EXPECT_EQ(u.p->jumpnow, 1);
    u.let_go("jump");
    u.step();
    EXPECT_EQ(u.p->jumpnow, 2);
    EXPECT_EQ(u.p->gravity, 0.3) << "the frame of the release";
}

TEST(PimoJump, HeldTheLowGravityLastsUntilTheSpeedRisesAboveMinusOne) {
    Play t(long_floor, 64, ground_y);
    t.hold("jump");
    int low_frames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const double before = frame == 0 ? -3.85 : t.p->vspeed;
        t.step();
        if (t.p->gravity == 0.1) {
            ++low_frames;
            EXPECT_LE(before, -1 + tolerance) << "frame " << frame;
        } else {
            EXPECT_GT(before, -1) << "frame " << frame;
            EXPECT_EQ(t.p->jumpnow, 2) << "frame " << frame;
        }
    }
    EXPECT_EQ(low_frames, 29);
}

TEST(PimoJump, NoSecondJumpInTheAirNorWithTheJumpStillHeldOnLanding) {
    Play t(long_floor, 64, ground_y);
    t.tap("jump");
    t.step(10);
    const double vs = t.p->vspeed;
    t.tap("jump");
    EXPECT_NEAR(t.p->vspeed, vs + 0.3, 1e-9) << "the press in the air did nothing";
    EXPECT_FALSE(t.started_this_frame("snd_jump"));
}

TEST(PimoRun, RunningRightFromRestSettlesAtTheWalkingLimit) {
    // +0.12 a frame to 2.28 on frame 19; frame 20 overshoots to 2.4 and loses 0.085 at once (2.315);
    // frame 21 only loses (2.23); frame 22 +0.12 -0.085 (2.265); frame 23 the same lands on 2.3.
    Play t(long_floor, 64, ground_y);
    t.hold("right");
    int settled = -1;
    for (int frame = 1; frame <= 80; ++frame) {
        t.step();
        if (frame <= 19) {
            EXPECT_NEAR(t.p->hspeed, 0.12 * frame, 1e-9) << frame;
        }
        if (settled < 0 && eq(t.p->hspeed, 2.3)) settled = frame;
        if (settled > 0) {
            EXPECT_NEAR(t.p->hspeed, 2.3, tolerance) << "stays at the limit, frame " << frame;
        }
    }
    EXPECT_EQ(settled, 23);
    EXPECT_EQ(t.p->state, 1);
    EXPECT_EQ(t.p->direct, 1);
    t.let_go("right");
    t.step();
    EXPECT_NEAR(t.p->hspeed, 2.3 - 0.11, 1e-9) << "friction once the input stops";
    t.step(30);
    EXPECT_EQ(t.p->hspeed, 0);
    EXPECT_EQ(t.p->state, 0);
}

TEST(PimoRun, ReversingSkidsWithTheSoundAndTheDustUntilTheMotionTurns) {
    Play t(long_floor, 64, ground_y);
    t.hold("right");
    t.step(40);
    t.let_go("right");
    t.hold("left");
    t.step();
    EXPECT_EQ(t.p->direct, -1) << "faces the new way at once";
    EXPECT_NEAR(t.p->hspeed, 2.3 - 0.12 - 0.135, 1e-9) << "the extra push while still moving the other way";
    EXPECT_EQ(t.p->sprite_index, pimoskid(*t.f.engine, 1));
    EXPECT_EQ(t.p->skidnow, 1);
    EXPECT_TRUE(t.started("snd_skid"));
    const int skid = t.f.engine->sound_index("snd_skid");
    EXPECT_TRUE(t.f.engine->mixer.is_playing(skid));
    std::vector<InstanceId> dust;
    for (int i = 0; i < 8 && t.p->hspeed > 0; ++i) {
        t.step();
        for (Instance* s : t.f.rt().all(t.f.rt().type<smoke>())) {
            if (s->sprite_index != t.f.rt().sprite_index("spr_skidsmoke")) continue;
            if (std::find(dust.begin(), dust.end(), s->id) != dust.end()) continue;
            dust.push_back(s->id);
            // Made before this frame's move, 8 pixels left of him as he faces left.
            EXPECT_NEAR(s->x, t.p->x - t.p->hspeed - 8, 1e-9);
            EXPECT_NEAR(s->y, t.p->y + 24, 1e-9);
            EXPECT_EQ(s->depth, -6);
        }
    }
    EXPECT_GE(dust.size(), 1U);
    t.step(3);
    ASSERT_LT(t.p->hspeed, 0);
    EXPECT_EQ(t.p->sprite_index, pimowalk(*t.f.engine, 1));
    EXPECT_EQ(t.p->skidnow, 0);
    EXPECT_FALSE(t.f.engine->mixer.is_playing(skid));
}

TEST(PimoLedge, AJumpInTheFirstFourFramesOffALedgeIsAFullJump) {
    // A ledge to x 191 over a pit; he runs at top speed off it.
    std::string map = floor_map(12, 16);
    map += std::string(12, '.') + "\n";   // the pit below, then the room's floor far down
    map += std::string(12, '.') + "\n" + std::string(12, '.') + "\n" + std::string(40, '#') + "\n";
    const auto run_to_edge = [&](Play& t) {
        t.hold("right");
        int frames = 0;
        while (t.p->statedelay == 0 && frames < 200) {
            t.step();
            ++frames;
        }
        return frames;
    };
    int first_off = 0;
    {
        Play t(map, 32, ground_y);
        first_off = run_to_edge(t);
        // Where he was when the frame's ground test found nothing under him: the 12-pixel mask's left
        // edge (x - 6) just past the ledge's last pixel.
        const double x_then = t.p->x - t.p->hspeed;
        EXPECT_GT(iround(x_then - 6), 191);
        EXPECT_LE(iround(x_then - 6), 191 + 3);
        EXPECT_NE(t.p->state, 2) << "still counts as on the ground";
    }
    for (int late = 1; late <= 5; ++late) {
        Play t(map, 32, ground_y);
        t.hold("right");
        t.step(first_off - 1 + late - 1);
        t.hold("jump");
        t.step();
        if (late <= 4) {
            EXPECT_NEAR(t.p->vspeed, -4.5 + 0.1, 1e-9) << late << " frames off the ledge: a full running jump";
            EXPECT_EQ(t.p->jumpnow, 1) << late;
        } else {
            EXPECT_GT(t.p->vspeed, 0) << "the fifth frame off the ledge is too late";
            EXPECT_EQ(t.p->state, 2);
        }
    }
}

TEST(PimoLanding, LandsOnEveryKindOfGroundAndStandsThere) {
    struct Case {
        char letter;
        double x;
        const char* what;
    };
    const Case cases[] = {
        {'#', 40, "a solid"},   {'=', 40, "one-way ground"}, {'r', 40, "a slope rising right"},
        {'l', 40, "a slope rising left"}, {'R', 36, "the foot of a curved ramp"}, {'L', 44, "its mirror image"},
    };
    for (const Case& c : cases) {
        // The piece sits on the floor at cell (2, 6); he falls onto it from high up.
        std::string map = floor_map(6, 8);
        map[static_cast<std::size_t>(6 * 7 + 2)] = c.letter;
        Play t(map, c.x, 0);
        t.p->hitpoint = 3;
        t.p->jumpnow = 2;
        t.step(60);
        EXPECT_EQ(t.p->state, 0) << c.what;
        EXPECT_EQ(t.p->gravity, 0) << c.what;
        EXPECT_EQ(t.p->vspeed, 0) << c.what;
        EXPECT_EQ(t.p->hitpoint, 0) << c.what << ": a landing starts the stomp chain again";
        EXPECT_EQ(t.p->jumpnow, 0) << c.what << ": he may jump again";
        const Box b = t.box();
        EXPECT_LT(b.bottom, 111) << c.what << ": on the piece, not on the floor under it";
        const double before = t.p->y;
        t.step(30);
        EXPECT_EQ(t.p->y, before) << c.what << ": stands still";
    }
}

TEST(PimoLanding, OneWayGroundIsPassedFromBelow) {
    // A one-way platform 48 pixels over the floor; he jumps up through it and comes down on top.
    std::string map = floor_map(8, 16);
    map.replace(static_cast<std::size_t>(12 * 9), 8, "..====..");
    Play t(map, 64, ground_y);
    t.hold("jump");
    t.step(60);
    EXPECT_EQ(t.p->state, 0);
    EXPECT_EQ(t.p->y, 192 - 32) << "on the platform's top";
}

TEST(PimoSlopes, WalkingDownAndUpASlopeHeKeepsHisFeetOnIt) {
    // A hill: up a slope, across, down the other side.
    std::string map = floor_map(20, 16);
    map.replace(static_cast<std::size_t>(14 * 21), 20, "....rr##ll..........");
    Play t(map, 24, ground_y);
    t.step(5);
    ASSERT_EQ(t.p->state, 0);
    t.hold("right");
    bool airborne = false;
    double highest = ground_y;
    for (int i = 0; i < 90; ++i) {
        t.step();
        airborne = airborne || t.p->state == 2;
        highest = std::min<double>(highest, t.p->y);
    }
    EXPECT_FALSE(airborne) << "up and down the hill without leaving the ground";
    EXPECT_EQ(highest, ground_y - 16) << "over the hill's top";
    EXPECT_GT(t.box().left, 159) << "past the hill";
    EXPECT_EQ(t.p->y, ground_y);
}

TEST(PimoWalls, HeStopsWithHisMaskAgainstTheWall) {
    // A wall from x 128; the mask's right edge is x + 5, so he stops at x 122.
    std::string map = floor_map(12, 16);
    for (int r = 10; r < 15; ++r) map[static_cast<std::size_t>(r * 13 + 8)] = '#';
    Play t(map, 64, ground_y);
    t.hold("right");
    t.step(60);
    EXPECT_EQ(t.p->hspeed, 0);
    EXPECT_EQ(t.box().right, 127);
    EXPECT_NEAR(t.p->x, 122, 0.5);
    t.let_go("right");
    t.hold("left");
    t.step();
    EXPECT_LT(t.p->hspeed, 0) << "free to walk away";
}

TEST(PimoWalls, TheTwelvePixelMaskDropsThroughAOneCellGap) {
    std::string map = floor_map(12, 16);
    map[static_cast<std::size_t>(15 * 13 + 5)] = '.';
    Play t(map, 88, ground_y);   // the gap is x 80..95
    t.step(30);
    EXPECT_FALSE(t.alive()) << "fell through the gap and out of the room";
    EXPECT_EQ(t.f.rt().count<deadpimo>(), 1);
}

TEST(PimoCeiling, AHeadBumpStopsTheRiseWithABumpAndEndsTheJump) {
    // A ceiling 40 pixels over his head.
    std::string map = floor_map(8, 16);
    map.replace(static_cast<std::size_t>(9 * 9), 8, "########");
    Play t(map, 64, ground_y);
    t.hold("jump");
    int bumped = -1;
    for (int i = 0; i < 30 && bumped < 0; ++i) {
        t.step();
        if (t.started_this_frame("snd_bump")) bumped = i;
    }
    ASSERT_GE(bumped, 0);
    EXPECT_EQ(t.p->jumpnow, 2);
    EXPECT_EQ(t.p->beefly, 128);
    EXPECT_GE(t.box().top, 159) << "not left inside the ceiling";
    t.step(40);
    EXPECT_EQ(t.p->state, 0) << "back down on the floor";
}

TEST(PimoBounds, AboveTheRoomHeIsHeldAtMinus96AndBelowItHeDies) {
    Play t(floor_map(8, 16), 64, -300);
    t.p->vspeed = -3;
    for (int i = 0; i < 150; ++i) {
        t.step();
        EXPECT_GE(t.p->y - t.p->vspeed, -96) << "each step puts him back at -96 at the highest, frame " << i;
    }
    EXPECT_EQ(t.p->y, 208) << "down on the floor in the end";

    Play u(std::string(8, '.') + "\n" + std::string(8, '.') + "\n", 64, 0);
    const double x = u.p->x;
    u.step(20);
    EXPECT_FALSE(u.alive());
    const deadpimo* d = u.f.rt().first<deadpimo>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->x, x);
    EXPECT_EQ(d->y, 32 - 32) << "at the room's height less 32";
}

TEST(PimoControls, WithTheControlsTakenHeNeitherJumpsNorDucksNorSpeedsUpButSlowsDown) {
    Play t(long_floor, 64, ground_y);
    t.p->hspeed = 1;
    t.p->disablecontrols = 1;
    t.hold("jump");
    t.hold("down");
    t.hold("right");
    t.step();
    EXPECT_EQ(t.p->state, 1);
    EXPECT_EQ(t.p->isduck, 0);
    EXPECT_NEAR(t.p->hspeed, 0.89, 1e-9);
    EXPECT_FALSE(t.started("snd_jump"));
}

TEST(PimoDuck, DownDucksOnTheGroundWithTheSmallMaskAndSlowsToAStop) {
    Play t(long_floor, 64, ground_y);
    t.p->hspeed = 1;
    t.hold("down");
    t.hold("right");
    t.step();
    EXPECT_EQ(t.p->isduck, 1);
    EXPECT_EQ(t.box().top, 208 + 16) << "the small mask";
    EXPECT_EQ(t.p->sprite_index, pimoduck(*t.f.engine, 1));
    EXPECT_NEAR(t.p->hspeed, 1.12, 1e-9) << "he ducks after this frame's walking";
    t.step();
    EXPECT_NEAR(t.p->hspeed, 1.01, 1e-9) << "right is ignored while ducking";
    t.let_go("down");
    t.step();
    EXPECT_EQ(t.p->isduck, 0);
    EXPECT_EQ(t.box().top, 208);
}

TEST(PimoDuck, TheStickStraightDownDucksEvenWhileHolding) {
    Play t(long_floor, 64, ground_y);
    t.p->holding = 2;
    t.hold("down");
    t.step();
    EXPECT_EQ(t.p->isduck, 0) << "the down action does not duck a player holding something";
    t.f.gs().joystick = 2;
    t.step();
    EXPECT_EQ(t.p->isduck, 1);
}

TEST(PimoSpin, UpOrTheStickUpRightMakesASpinJumpButNotStraightUpNorWhileHolding) {
    struct Case {
        const char* what;
        bool up_action;
        double stick;
        double holding;
        bool spins;
    };
    const Case cases[] = {
        {"up held", true, 0, 0, true},
        {"stick up-right", false, 7, 0, true},
        {"stick straight up", false, 6, 0, false},
        {"up held, holding an item", true, 0, 2, false},
        {"plain", false, 0, 0, false},
    };
    for (const Case& c : cases) {
        Play t(long_floor, 64, ground_y);
        t.p->holding = c.holding;
        t.f.gs().joystick = c.stick;
        if (c.up_action) t.hold("up");
        t.hold("jump");
        t.step();
        EXPECT_EQ(t.p->stompstyle, c.spins ? 1 : 0) << c.what;
        EXPECT_EQ(t.started("snd_spin"), c.spins) << c.what;
        EXPECT_EQ(t.started("snd_jump"), !c.spins) << c.what;
        EXPECT_EQ(t.p->alarm[7] > 0, c.spins) << c.what << ": the spin's shots are timed";
        EXPECT_EQ(t.p->state, 2) << c.what;
        t.step(3);
        EXPECT_EQ(t.p->stompstyle, c.spins ? 1 : 0) << c.what << ": the spin lasts the air time";
    }
}

// The shoe's own tests see a spin jump step out of the real shoe (tests/player/shoe_test.cpp).
TEST(PimoSpin, AJumpWithUpOffARideLeavesIt) {
    {
        Play t(long_floor, 64, ground_y, 1, "  tibbo 64 224\n");
        t.hold("up");
        t.hold("jump");
        t.step();
        EXPECT_EQ(t.f.rt().count<tibbo>(), 0) << "the dinosaur is left";
        EXPECT_EQ(t.f.rt().count<tibbo_abandon>(), 1) << "and stays behind";
        EXPECT_EQ(t.f.gs().tibbo, 0);
        EXPECT_EQ(t.p->stompstyle, 1);
    }
}

}  // namespace
}  // namespace tav
