// What other objects do to the player: hurting, bouncing, the grace blinking and the kick pose; his
// death and the dying player; what he takes over when he is made.
#include "player/pimo.hpp"

#include <gtest/gtest.h>

#include <string>

#include "player/pimo_sprites.hpp"

#include "core/effects.hpp"
#include "player/deadpimo.hpp"
#include "player/pimo_play.hpp"

namespace tav {
namespace {

using test::floor_map;
using test::Play;

constexpr double ground_y = 208;
const std::string flat = floor_map(24, 16);

TEST(PimoHurt, AHurtDropsTheFormAndTheSmallFormDies) {
    struct Case {
        double form;
        double after;      // -1: dead
        const char* why;
    };
    const Case cases[] = {
        {7, 1, "any higher form becomes big"},
        {2, 1, "the fire flower too"},
        {1, 0, "big becomes small"},
        {0, -1, "small dies"},
    };
    for (const Case& c : cases) {
        Play t(flat, 64, ground_y, c.form);
        t.f.gs().lives_ = 4;
        const double x = t.p->x, y = t.p->y;
        t.p->user(0);
        t.step();
        if (c.after < 0) {
            EXPECT_FALSE(t.alive()) << c.why;
            const deadpimo* d = t.f.rt().first<deadpimo>();
            ASSERT_NE(d, nullptr) << c.why;
            EXPECT_EQ(d->x, x) << "in his place";
            EXPECT_EQ(d->y, y) << "still for the first frames";
            EXPECT_EQ(t.f.gs().lives_, 3);
            EXPECT_EQ(t.f.gs().died, 1);
            EXPECT_TRUE(t.started("snd_dead"));
            EXPECT_TRUE(t.started("snd_oppalay"));
            continue;
        }
        ASSERT_TRUE(t.alive()) << c.why;
        EXPECT_EQ(t.f.gs().powerup, c.after) << c.why;
        EXPECT_EQ(t.p->invincible, 1) << c.why << ": the grace starts";
        EXPECT_TRUE(t.started("snd_warp")) << c.why;
        EXPECT_TRUE(t.started("snd_ow")) << c.why;
        if (c.after == 0) {
            t.step();
            EXPECT_EQ(t.box().top, t.p->y + 16) << "small again: the small mask";
        }
    }
}

TEST(PimoHurt, NoHurtDuringGraceStarPowerOrASlide) {
    for (const double invincible : {1.0, -1.0}) {
        Play t(flat, 64, ground_y, 2);
        t.p->invincible = invincible;
        t.p->user(0);
        EXPECT_EQ(t.f.gs().powerup, 2) << invincible;
        EXPECT_FALSE(t.started("snd_ow")) << invincible;
    }
    Play t(flat, 64, ground_y, 3);
    t.p->user(0);
    t.step(30);
    t.p->user(0);
    EXPECT_EQ(t.f.gs().powerup, 1) << "a second hurt within the grace does nothing";
}

TEST(PimoHurt, ASecondDeathInTheSameFrameDoesNothing) {
    Play t(flat, 64, ground_y, 0);
    t.f.gs().lives_ = 4;
    pimo* p = t.p;
    p->user(0);
    // Something else kills him in the same frame, its own way (a crusher, the clock): nothing more happens.
    p->invincible = 0;
    p->user(0);
    t.step();
    EXPECT_EQ(t.f.rt().count<deadpimo>(), 1);
    EXPECT_EQ(t.f.gs().lives_, 3) << "one life lost";
}

TEST(PimoHurt, ARiderLosesOnlyTheRide) {
    {
        Play t(flat, 64, ground_y, 2, "  tibbo 64 " + std::to_string(ground_y) + "\n");
        t.f.gs().tibbo = 1;
        t.p->holding = 3;
        t.p->visible = false;
        t.p->user(0);
        t.step();
        EXPECT_EQ(t.f.gs().powerup, 2) << "keeps the form";
        EXPECT_EQ(t.f.gs().tibbo, 0);
        EXPECT_TRUE(t.p->visible);
        EXPECT_EQ(t.f.rt().count(*t.f.rt().registry().find("tibbo")), 0) << "the dinosaur is gone";
        const Instance* runaway = t.f.rt().first(*t.f.rt().registry().find("tibbo_runaway"));
        ASSERT_NE(runaway, nullptr) << "and runs away from where it was, 2 pixels a frame";
        EXPECT_EQ(runaway->x, 64 + 2);
        EXPECT_EQ(runaway->y, ground_y);
        EXPECT_EQ(t.p->invincible, 1);
    }
    {
        Play t(flat, 64, ground_y, 0, "  skandipshoe 64 220\n");
        t.f.gs().tibbo = 2;
        t.p->stompstyle = 1;
        t.p->user(0);
        t.step();
        EXPECT_TRUE(t.alive()) << "even the small form lives";
        EXPECT_EQ(t.f.gs().powerup, 0);
        EXPECT_EQ(t.f.gs().tibbo, 0);
        EXPECT_EQ(t.p->stompstyle, 0);
        EXPECT_EQ(t.f.rt().count(*t.f.rt().registry().find("skandipshoe")), 0) << "the shoe is gone";
        const statuesmoke* puff = t.f.rt().first<statuesmoke>();
        ASSERT_NE(puff, nullptr);
        EXPECT_EQ(puff->y, ground_y + 16);
        EXPECT_TRUE(t.started("snd_magic"));
        EXPECT_TRUE(t.started("snd_ow"));
    }
}

TEST(PimoGrace, InvincibleFor120FramesBlinkingEveryFourFrames) {
    Play t(flat, 64, ground_y, 1);
    t.p->user(6);
    // From the next frame: 0.4 for 4 frames, 1 for 4 frames. The grace ends on frame 120; the blink that
    // began on frame 121 is the last, and from frame 125 he shows whole.
    for (int frame = 1; frame <= 140; ++frame) {
        t.step();
        EXPECT_EQ(t.p->invincible, frame < 120 ? 1 : 0) << "frame " << frame;
        const bool faded = frame <= 124 && (frame - 1) % 8 < 4;
        EXPECT_EQ(t.p->image_alpha, faded ? 0.4 : 1.0) << "frame " << frame;
    }
}

TEST(PimoGrace, StarPowerHasNoGrace) {
    Play t(flat, 64, ground_y, 1);
    t.p->invincible = -1;
    t.p->user(6);
    t.step(2);
    EXPECT_EQ(t.p->invincible, -1);
    EXPECT_EQ(t.p->image_alpha, 1);
}

TEST(PimoBounce, ABounceRisesAtFourLikeAJumpHeldOrNot) {
    for (const bool jump_held : {true, false}) {
        Play t(flat, 64, ground_y, 1);
        if (jump_held) t.hold("jump");
        t.step();
        t.step(60);   // whatever the press did, he is down again
        t.p->hitpoint = 2;
        const double y = t.p->y;
        t.p->user(1);
        EXPECT_EQ(t.p->vspeed, -4);
        EXPECT_EQ(t.p->y, y - 1);
        EXPECT_EQ(t.p->state, 2);
        EXPECT_EQ(t.p->jumpnow, jump_held ? 1 : 2);
        t.step();
        EXPECT_EQ(t.p->gravity, jump_held ? 0.1 : 0.3) << "held, it rises like a held jump";
    }
}

TEST(PimoBounce, NothingWhileASlideGoesOn) {
    Play t(flat, 64, ground_y, 1, "  slider 0 0\n");
    t.p->disablecontrols = 0;
    t.p->user(1);
    EXPECT_EQ(t.p->vspeed, 0);
    EXPECT_EQ(t.p->state, 0);
}

TEST(PimoKick, TheKickPoseLastsTenFrames) {
    Play t(flat, 64, ground_y, 1);
    t.p->user(7);
    for (int frame = 1; frame <= 12; ++frame) {
        t.step();
        EXPECT_EQ(t.p->iamkicking, frame < 10 ? 1 : 0) << frame;
        if (frame < 10) {
            EXPECT_EQ(t.p->sprite_index, pimokick(*t.f.engine, 1)) << frame;
        }
    }
}

TEST(PimoCreation, HeTakesOverWhatTheLastRoomsPlayerHeld) {
    test::GameFixture f(test::register_pimo_stand_ins);
    f.gs().shallihold = 2;
    f.start(test::play_room(384, 256, flat, "  pimo 64 208\n"));
    const pimo* p = f.rt().first<pimo>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->holding, 2);
    EXPECT_EQ(f.gs().shallihold, 0);
    EXPECT_EQ(p->state, 0);
    EXPECT_EQ(p->direct, 1);
}

TEST(PimoRoomEnd, HeIsGoneAfterTheRoomAndHisLoopingSoundsStop) {
    Play t(flat, 64, ground_y, 1);
    t.hold("right");
    t.step(40);
    t.let_go("right");
    t.hold("left");
    t.step();
    ASSERT_EQ(t.p->skidnow, 1);
    const int skid = t.f.engine->sound_index("snd_skid");
    ASSERT_TRUE(t.f.engine->mixer.is_playing(skid));
    t.f.rt().goto_room(t.f.add_room(test::play_room(384, 256, flat, "")));
    t.step();
    EXPECT_EQ(t.f.rt().count<pimo>(), 0);
    EXPECT_FALSE(t.f.engine->mixer.is_playing(skid));
}

TEST(DeadPimo, HangsStillThenJumpsAndFallsAtFourAndGoesBackToTheMap) {
    Play t(floor_map(24, 16), 64, ground_y, 0);
    t.f.gs().lives_ = 3;
    t.p->user(0);
    t.step();
    deadpimo* d = t.f.rt().first<deadpimo>();
    ASSERT_NE(d, nullptr);
    const InstanceId id = d->id;
    EXPECT_EQ(t.f.gs().powerup, 0);
    t.step(58);
    EXPECT_EQ(d->y, ground_y) << "still for 60 frames";
    t.step();
    EXPECT_LT(d->y, ground_y) << "then up";
    t.step(120);
    EXPECT_EQ(d->vspeed, 4) << "and down at a steady 4";
    EXPECT_EQ(d->gravity, 0);
    const double y = d->y;
    t.step();
    EXPECT_EQ(d->y - y, 4);
    EXPECT_NE(t.f.rt().find(id), nullptr) << "still there before the return";
}

TEST(PimoDraw, StarPowerFlashesDrawHimInverted) {
    Play t(floor_map(24, 12), 64, 144, 1);   // wholly inside the unscrolled view
    t.f.look();
    t.step();
    const Image plain = t.f.engine->picture();
    t.p->isflashing = 1;
    t.step();
    const Image flashing = t.f.engine->picture();
    int drawn = 0, inverted = 0;
    for (int py = 144; py < 176; ++py) {
        for (int px = 48; px < 80; ++px) {
            const Color a = plain.at(px, py) & 0xFFFFFF, b = flashing.at(px, py) & 0xFFFFFF;
            if (a == 0) continue;   // the black behind him
            ++drawn;
            if (b == (a ^ 0xFFFFFF)) ++inverted;
        }
    }
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(inverted, drawn);
}

}  // namespace
}  // namespace tav
