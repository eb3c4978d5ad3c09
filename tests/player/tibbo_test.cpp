// The ride-on dinosaur: the egg hatches one that waits to be mounted; ridden, it licks with its tongue,
// eats or knocks what the tongue touches, keeps a shell or a key in its mouth and spits it, and by its
// colour breathes fire, sends stomp waves or flies; it runs from a hurt rider and goes with him down a pipe.
#include "player/tibbo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/effects.hpp"
#include "enemies/shell.hpp"
#include "enemies/shelled_walkers.hpp"
#include "enemies/walkers.hpp"
#include "objects/bricks.hpp"
#include "objects/doors.hpp"
#include "objects/powerups.hpp"
#include "player/pimo_play.hpp"
#include "player/transit.hpp"
#include "objects/warp_level.hpp"

namespace tav {
namespace {

using test::Play;
using test::floor_map;

constexpr double ground_y = 208;   // the player's and the dinosaur's y on the floor (its top at 240)
const std::string flat = floor_map(40, 16);

std::string at(const char* type, double x, double y, const std::string& more = "") {
    return "  " + std::string(type) + " " + std::to_string(x) + " " + std::to_string(y) + more + "\n";
}

// The player on a dinosaur of the given colour at x 64 on the floor, with `more` in the room.
struct Ride : Play {
    explicit Ride(double colour = 0, const std::string& more = "", double form = 1)
        : Play(flat, 64, ground_y, form, at("tibbo", 64, ground_y) + more) {
        f.gs().ycolor = colour;
        step();
    }
    tibbo* dino() { return f.rt().first<tibbo>(); }
    tongue* tongue_out() { return f.rt().first<tongue>(); }
    int type_index(const char* name) { return f.registry.find(name)->index; }
    void fill_mouth(const char* type, const char* sprite) {
        dino()->inmouth = type_index(type);
        dino()->mouthsprite = f.rt().sprite_index(sprite);
    }
    template <class T> int count() { return f.rt().count<T>(); }
    // Steps until `done` holds, at most `limit` frames; answers whether it came to hold.
    template <class F> bool step_until(F done, int limit = 60) {
        for (int i = 0; i < limit && !done(); ++i) step();
        return done();
    }
    bool tongue_gone() { return tongue_out() == nullptr; }
};

// ---------------------------------------------------------------- the egg

TEST(Hatch, ShellBitsFlyAtFrame12AndTheYoungOneWaitsToBeMounted) {
    struct Case {
        const char* egg;
        const char* walk;
        double colour;
    };
    for (const Case& c : {Case{"spr_hatch", "spr_tibbo_walk", 0}, Case{"spr_hatch_r", "spr_tibbo_walk_r", 1},
                          Case{"spr_hatch_y", "spr_tibbo_walk_y", 2}, Case{"spr_hatch_b", "spr_tibbo_walk_b", 3}}) {
        SCOPED_TRACE(c.egg);
        Play t(flat, 300, ground_y, 1, at("hatch", 64, 224));
        t.f.rt().first<hatch>()->sprite_index = t.f.rt().sprite_index(c.egg);   // as an item block dresses it
        t.step(11);
        EXPECT_TRUE(t.started("snd_hatch"));
        EXPECT_EQ(t.f.rt().count<shard>(), 0);
        t.step();
        const std::vector<shard*> bits = t.f.rt().all<shard>();
        ASSERT_EQ(bits.size(), 4u) << "at frame 12";
        struct Bit {
            double frame, x, direction;
        };
        const Bit want[] = {{1, 72, 45}, {0, 64, 135}, {3, 64, 225}, {2, 72, 315}};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(bits[i]->sprite_index, t.f.rt().sprite_index("spr_eggbits"));
            EXPECT_EQ(bits[i]->image_index, want[i].frame);
            EXPECT_EQ(bits[i]->xstart, want[i].x);
            EXPECT_EQ(bits[i]->ystart, 224);
            EXPECT_NEAR(bits[i]->hspeed, 3 * std::cos(want[i].direction * M_PI / 180), 1e-9) << "flies toward " << want[i].direction;
        }
        int frames = 0;
        while (t.f.rt().count<tibbo_abandon>() == 0 && frames < 60) {
            t.step();
            ++frames;
        }
        ASSERT_EQ(t.f.rt().count<tibbo_abandon>(), 1);
        EXPECT_EQ(t.f.rt().count<hatch>(), 0);
        const tibbo_abandon* young = t.f.rt().first<tibbo_abandon>();
        EXPECT_EQ(young->x, 72) << "over the egg's middle";
        EXPECT_EQ(young->y, ground_y) << "standing on the floor";
        EXPECT_EQ(young->sprite_index, t.f.rt().sprite_index(c.walk));

        // The player comes down on its back: he rides it, in its colour.
        t.p->x = 72;
        t.p->y = ground_y - 20;
        t.p->vspeed = 1;
        t.step(3);
        EXPECT_EQ(t.f.rt().count<tibbo_abandon>(), 0);
        ASSERT_EQ(t.f.rt().count<tibbo>(), 1);
        EXPECT_EQ(t.f.gs().tibbo, 1);
        EXPECT_EQ(t.f.gs().ycolor, c.colour);
        EXPECT_EQ(t.p->holding, 3);
        EXPECT_FALSE(t.p->visible) << "the dinosaur draws him";
        EXPECT_TRUE(t.started("snd_tibbo"));
        EXPECT_TRUE(t.started("snd_tibbo_happy"));
    }
}

TEST(Hatch, TheYoungOneShowsAtTheEndOfTheHatchingAndStandsThere10FramesLater) {
    Play t(flat, 300, ground_y, 1, at("hatch", 64, 224));
    int frames = 0;
    while (t.f.rt().first<hatch>()->sprite_index == t.f.rt().sprite_index("spr_hatch") && frames < 60) {
        t.step();
        ++frames;
    }
    EXPECT_EQ(frames, 27) << "four frames at 0.15";
    const hatch* young = t.f.rt().first<hatch>();
    EXPECT_EQ(young->sprite_index, t.f.rt().sprite_index("spr_tibbo_lick"));
    EXPECT_EQ(young->x, 72);
    EXPECT_EQ(young->y, 208);
    t.step(9);
    EXPECT_EQ(t.f.rt().count<tibbo_abandon>(), 0);
    t.step();
    EXPECT_EQ(t.f.rt().count<tibbo_abandon>(), 1);
}

TEST(Mounting, OnlyAFallingPlayerWithFreeHandsGetsOn) {
    struct Case {
        const char* what;
        double vspeed;
        double holding;
        bool mounts;
    };
    for (const Case& c : {Case{"falling", 1, 0, true}, Case{"rising", -2, 0, false}, Case{"carrying", 1, 1, false}}) {
        Play t(flat, 64, ground_y - 40, 1, at("tibbo_abandon", 64, ground_y));
        t.p->vspeed = c.vspeed;
        t.p->gravity = 0;
        t.p->holding = c.holding;
        t.p->y = ground_y - 10;
        t.step();
        EXPECT_EQ(t.f.rt().count<tibbo>(), c.mounts ? 1 : 0) << c.what;
    }
}

// ---------------------------------------------------------------- the tongue

TEST(Tongue, ThreePartsGrowTwoAFrameTo8_16And24ThenDrawBack) {
    Ride t;
    t.tap("special");
    EXPECT_TRUE(t.started_this_frame("snd_lick"));
    EXPECT_EQ(t.dino()->licking, 1);
    t.step();
    EXPECT_EQ(t.dino()->sprite_index, t.f.rt().sprite_index("spr_tibbo_lick"));
    EXPECT_EQ(t.dino()->image_index, 0);
    t.step(3);
    EXPECT_EQ(t.tongue_out(), nullptr);
    t.step();
    ASSERT_NE(t.tongue_out(), nullptr) << "5 frames after the press";
    EXPECT_EQ(t.dino()->anim, 1);
    std::vector<double> t2, t3, t4;
    while (t.tongue_out() != nullptr && t2.size() < 40) {
        t2.push_back(t.tongue_out()->t2);
        t3.push_back(t.tongue_out()->t3);
        t4.push_back(t.tongue_out()->t4);
        t.step();
    }
    EXPECT_EQ(t4, (std::vector<double>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 22, 20, 18, 16, 14, 12, 10, 8, 6, 4, 2}));
    EXPECT_EQ(t3, (std::vector<double>{2, 4, 6, 8, 10, 12, 14, 16, 16, 16, 16, 16, 14, 12, 10, 8, 6, 4, 2, 0, 0, 0, 0}));
    EXPECT_EQ(t2, (std::vector<double>{2, 4, 6, 8, 8, 8, 8, 8, 8, 8, 8, 8, 6, 4, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(t.started("snd_eat")) << "nothing caught";
    EXPECT_EQ(t.dino()->licking, 1);
    t.step(4);
    EXPECT_EQ(t.dino()->anim, 1);
    t.step();
    EXPECT_EQ(t.dino()->anim, 0) << "the lick frame goes back 5 frames after the tongue";
    EXPECT_EQ(t.dino()->licking, 1);
    t.step(4);
    t.step();
    EXPECT_EQ(t.dino()->licking, 0) << "and the pose ends 5 frames after that";
}

TEST(Tongue, ItsBaseIsBeforeTheMouthAndItsTipOutInFront) {
    for (const double facing : {1.0, -1.0}) {
        Ride t;
        t.p->direct = facing;
        t.tap("special");
        t.step(5);
        const tongue* g = t.tongue_out();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->x, 64 - 3 + 20 * facing);
        EXPECT_EQ(g->y, ground_y + 20);
        t.step(11);
        EXPECT_EQ(g->tip_x(), 64 - 3 + 20 * facing + 24 * facing);
    }
}

// The tongue reaches 8 pixels high about its middle (y + 20, rows 224..231 here): a fire flower is caught
// when its box meets that band, and left alone a pixel outside it. Each flower rests on a block of its
// own over a pit, so that it can stand at any height.
TEST(Tongue, CatchesWithinEightPixelsOfItsHeight) {
    std::string map = floor_map(40, 16);
    map.replace(map.size() - 41 + 5, 5, ".....");
    struct Case {
        double item_y;
        bool caught;
    };
    for (const Case& c : {Case{208, false}, Case{209, true}, Case{231, true}, Case{232, false}}) {
        Play t(map, 64, ground_y, 1, at("tibbo", 64, ground_y) + at("fireflower", 95, c.item_y) + at("solid", 95, c.item_y + 16));
        t.step();
        t.tap("special");
        t.step(16);
        EXPECT_EQ(t.f.rt().count<fireflower>() == 0, c.caught) << "flower at y " << c.item_y;
    }
}

// The big coin is taken by the tongue as by the rider: anywhere along the tongue's reach, either way.
TEST(Tongue, TakesABigCoinAlongItsReachFacingEitherWay) {
    for (const double facing : {1.0, -1.0}) {
        Ride t(0, at("dwomcoin", 64 + 30 * facing - 8, 218));
        t.p->direct = facing;
        t.step();
        t.tap("special");
        t.step(20);
        EXPECT_EQ(t.f.gs().totaldwomcoins, 1) << "facing " << facing;
    }
}

TEST(Tongue, LickingAWalkerEatsItWithoutScoreAndTheRedOneKeepsFire) {
    for (const double colour : {0.0, 1.0}) {
        Ride t(colour, at("vrolket", 96, 224));
        t.tap("special");
        int frames = 0;
        while (t.count<vrolket>() > 0 && frames++ < 20) t.step();
        EXPECT_EQ(t.count<vrolket>(), 0) << "eaten";
        EXPECT_EQ(t.count<score>(), 0) << "a mouthful scores nothing";
        ASSERT_NE(t.tongue_out(), nullptr);
        EXPECT_EQ(t.tongue_out()->hunger, 1);
        EXPECT_EQ(t.tongue_out()->ready, 1) << "and the tongue draws back at once";
        EXPECT_EQ(t.tongue_out()->foodsprite, t.f.rt().sprite_index("spr_vrolket")) << "shown on the tip";
        while (t.tongue_out() != nullptr && frames++ < 60) t.step();
        if (colour == 1) {
            EXPECT_EQ(t.dino()->inmouth, t.f.rt().type<tibbofire>().index) << "the red one's fire";
            EXPECT_FALSE(t.started("snd_eat"));
        } else {
            EXPECT_EQ(t.dino()->inmouth, noone) << "swallowed";
            EXPECT_TRUE(t.started("snd_eat"));
        }
    }
}

TEST(Tongue, TheShelledKindsAreKnockedOverNotEaten) {
    // (The jumping one is left out: it bounces over the tongue as often as not.)
    for (const char* kind : {"plevrum", "plevrum_red", "plevrum_hyper", "nebridbeetle", "drollek", "roundvrolket"}) {
        SCOPED_TRACE(kind);
        Ride t(0, at(kind, 96, 224));
        const TypeInfo& k = *t.f.registry.find(kind);
        t.tap("special");
        ASSERT_TRUE(t.step_until([&] { return t.f.rt().count(k) == 0; }, 20));
        ASSERT_NE(t.tongue_out(), nullptr);
        EXPECT_EQ(t.tongue_out()->hunger, 0) << "knocked, and the tongue goes on";
        EXPECT_EQ(t.count<shell>() + t.count<roundvrolket_hold>(), 1) << "out of its shell, upside down";
    }
}

TEST(Tongue, APowerUpCaughtIsGivenToThePlayerAtTheEndOfTheLick) {
    Ride t(0, at("fireflower", 100, 224));
    t.tap("special");
    ASSERT_TRUE(t.step_until([&] { return t.count<fireflower>() == 0; })) << "on the tongue";
    ASSERT_NE(t.tongue_out(), nullptr);
    EXPECT_EQ(t.tongue_out()->foodsprite, t.f.rt().sprite_index("spr_fireflower"));
    EXPECT_EQ(t.f.gs().powerup, 1);
    ASSERT_TRUE(t.step_until([&] { return t.tongue_gone(); }));
    t.step(2);
    EXPECT_EQ(t.f.gs().powerup, 2) << "taken by the rider";
    EXPECT_EQ(t.dino()->inmouth, noone);
}

TEST(Tongue, AHeldThingGoesIntoTheMouthAndComesOutThrown) {
    Ride t(0, at("key", 100, 224));
    t.tap("special");
    ASSERT_TRUE(t.step_until([&] { return t.count<key>() == 0; }));
    ASSERT_TRUE(t.step_until([&] { return t.tongue_gone(); }));
    t.step();
    EXPECT_EQ(t.count<key>(), 0);
    EXPECT_EQ(t.dino()->inmouth, t.f.rt().type<key>().index);
    t.step(12);
    EXPECT_EQ(t.dino()->sprite_index, t.f.rt().sprite_index("spr_tibbo_hold")) << "with its cheeks full";
    t.tap("special");
    ASSERT_EQ(t.count<key>(), 1);
    EXPECT_TRUE(t.started_this_frame("snd_spit"));
    EXPECT_EQ(t.f.rt().first<key>()->xstart, 64 - 8 + 2);
    EXPECT_EQ(t.dino()->inmouth, noone);
}

TEST(Tongue, ALiftableBrickGoesIntoTheMouthAsTheThrownBrickOfItsKind) {
    struct Case {
        const char* kind;
        const char* thrown;
    };
    for (const Case& c : {Case{"bluebrick", "spr_bluebrick_th"}, Case{"redbrick", "spr_redbrick_th"},
                          Case{"greenbrick", "spr_greenbrick_th"}, Case{"bombbrick", "spr_bombbrick_th"}}) {
        SCOPED_TRACE(c.kind);
        Ride t(0, at(c.kind, 96, 224));
        const TypeInfo& kind = *t.f.registry.find(c.kind);
        t.tap("special");
        ASSERT_TRUE(t.step_until([&] { return t.f.rt().count(kind) == 0; })) << "the brick is taken off its place";
        EXPECT_EQ(t.tongue_out()->foodsprite, t.f.rt().sprite_index(std::string("spr_") + c.kind));
        ASSERT_TRUE(t.step_until([&] { return t.tongue_gone(); }));
        EXPECT_EQ(t.dino()->inmouth, t.f.rt().type<thrownbrick>().index);
        EXPECT_EQ(t.dino()->mouthsprite, t.f.rt().sprite_index(c.thrown));
        EXPECT_FALSE(t.started("snd_eat"));
        t.step(12);
        t.tap("special");
        const thrownbrick* b = t.f.rt().first<thrownbrick>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->sprite_index, t.f.rt().sprite_index(c.thrown));
        EXPECT_EQ(b->hspeed, 3) << "thrown along at three times the facing";
        EXPECT_EQ(b->xstart, 64 - 8 + 2);
    }
}

// ---------------------------------------------------------------- spitting and the colours

TEST(Spit, AShellInTheMouthSlidesOffAtThreeTimesTheFacing) {
    for (const double facing : {1.0, -1.0}) {
        Ride t;
        t.p->direct = facing;
        t.step();
        t.fill_mouth("shell", "spr_shell");
        t.tap("special");
        const shell* s = t.f.rt().first<shell>();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->hspeed, 3 * facing);
        EXPECT_EQ(s->xstart, 64 - 8 + 2 * facing);
        EXPECT_EQ(s->ystart, ground_y);
        EXPECT_EQ(s->image_speed, 0.15) << "sliding";
        EXPECT_EQ(t.dino()->inmouth, noone);
        EXPECT_EQ(t.dino()->licking, 1) << "the spit pose";
        t.step(5);
        EXPECT_EQ(t.dino()->licking, 0);
    }
}

TEST(Spit, TheRedOneBreathesThreeFlamesThatBurnThroughWalkers) {
    Ride t(1, at("vrolket", 180, 224));
    t.fill_mouth("tibbofire", "spr_tibbofire");
    t.tap("special");
    EXPECT_TRUE(t.started_this_frame("snd_flames"));
    const std::vector<tibbofire*> fire = t.f.rt().all<tibbofire>();
    ASSERT_EQ(fire.size(), 3u);
    EXPECT_EQ(fire[0]->vspeed, -1);
    EXPECT_EQ(fire[1]->vspeed, 1);
    EXPECT_EQ(fire[2]->vspeed, 0);
    for (const tibbofire* f : fire) EXPECT_EQ(f->hspeed, 3);
    int frames = 0;
    while (t.count<vrolket>() > 0 && frames++ < 60) t.step();
    EXPECT_EQ(t.count<vrolket>(), 0) << "the straight flame burns the walker";
    EXPECT_EQ(t.count<score>(), 1) << "with the chain's first score";
    const double burnt_at = t.f.rt().all<tibbofire>().back()->x;
    t.step(10);
    const auto straight = t.f.rt().all<tibbofire>();
    ASSERT_FALSE(straight.empty());
    EXPECT_EQ(straight.back()->vspeed, 0) << "the straight one flies on";
    EXPECT_EQ(straight.back()->x, burnt_at + 30);
}

TEST(Spit, TheYellowOneWithAFullMouthSendsAStompWaveAtEachLanding) {
    for (const bool full : {true, false}) {
        Ride t(2);
        if (full) t.fill_mouth("shell", "spr_shell");
        t.tap("jump");
        int frames = 0;
        while (t.p->state != 2 && frames++ < 10) t.step();
        while (t.p->state == 2 && frames++ < 80) t.step();
        EXPECT_EQ(t.count<stomp>(), full ? 1 : 0);
        if (full) {
            EXPECT_EQ(t.f.rt().first<stomp>()->y, ground_y + 16);
        }
    }
}

TEST(Spit, TheBlueOneWithAFullMouthFliesUpAtTwoWhileJumpIsHeld) {
    for (const bool full : {true, false}) {
        Ride t(3);
        if (full) t.fill_mouth("shell", "spr_shell");
        t.hold("jump");
        int frames = 0;
        while (t.p->vspeed <= 0 && frames++ < 60) t.step();
        t.step();
        if (!full) {
            EXPECT_GT(t.p->vspeed, 0) << "it falls";
            EXPECT_EQ(t.dino()->flying, 0);
            continue;
        }
        EXPECT_EQ(t.dino()->flying, 1);
        const double y0 = t.p->y;
        for (int i = 0; i < 10; ++i) {
            t.step();
            EXPECT_EQ(t.p->vspeed, -2);
        }
        EXPECT_LT(t.p->y, y0) << "up";
        t.let_go("jump");
        t.step();
        EXPECT_EQ(t.dino()->flying, 0);
        EXPECT_EQ(t.dino()->flyanim, 1);
    }
}

// ---------------------------------------------------------------- hurt, spin and room change

TEST(Runaway, AfterAHurtItCannotBeMountedFor80Frames) {
    Ride t(0, "", 2);
    t.fill_mouth("shell", "spr_shell");
    t.p->user(0);
    EXPECT_EQ(t.f.rt().count<tibbo>(), 0);
    ASSERT_EQ(t.f.rt().count<tibbo_runaway>(), 1);
    EXPECT_EQ(t.f.gs().tibbo, 0);
    EXPECT_EQ(t.f.gs().powerup, 2) << "the rider keeps his form";
    EXPECT_EQ(t.p->vspeed, -4) << "bounced up";
    EXPECT_EQ(t.count<shell>(), 1) << "what was in the mouth is spat out";
    t.step();
    EXPECT_TRUE(t.started("snd_losetibbo"));
    EXPECT_TRUE(t.started("snd_tibbo_hurt"));
    const tibbo_runaway* r = t.f.rt().first<tibbo_runaway>();
    EXPECT_EQ(r->hspeed, 2);
    for (int frame = 2; frame <= 81; ++frame) {
        t.p->x = r->x;
        t.p->y = r->y - 4;
        t.p->vspeed = 1;
        t.step();
        if (t.f.rt().count<tibbo>() == 1) {
            EXPECT_GE(frame, 80) << "mounted too soon";
            EXPECT_EQ(t.p->holding, 3);
            return;
        }
        r = t.f.rt().first<tibbo_runaway>();
        ASSERT_NE(r, nullptr);
        if (frame == 4) {
            EXPECT_EQ(r->image_alpha, 0.4) << "blinking";
        }
    }
    FAIL() << "never mounted again";
}

TEST(Dismount, ASpinJumpLeavesItStandingAndSpitsAFullMouth) {
    Ride t;
    t.fill_mouth("shell", "spr_shell");
    t.hold("up");
    t.hold("jump");
    t.step();
    EXPECT_EQ(t.f.rt().count<tibbo>(), 0);
    ASSERT_EQ(t.f.rt().count<tibbo_abandon>(), 1);
    EXPECT_EQ(t.f.rt().first<tibbo_abandon>()->sprite_index, t.f.rt().sprite_index("spr_tibbo_walk"));
    EXPECT_EQ(t.count<shell>(), 1);
    EXPECT_EQ(t.p->holding, 0);
    EXPECT_TRUE(t.p->visible);
    EXPECT_EQ(t.p->stompstyle, 1);
}

TEST(Dismount, TheRideVanishesWhenThePlayerDies) {
    Ride t;
    t.p->y = 300;   // down into the pit under the room
    t.step(2);
    ASSERT_EQ(t.f.rt().count<deadpimo>(), 1);
    EXPECT_EQ(t.f.rt().count<tibbo>(), 0);
    EXPECT_EQ(t.f.gs().tibbo, 0);
}

// While a form stands in for the player, the dinosaur carries that one: in its pose, or out of sight.
TEST(Forms, TheRideFollowsTheFormThatStandsInForThePlayer) {
    struct Case {
        const char* form;
        const char* sprite;   // nullptr: it stays where it was, unseen
        double depth;
    };
    for (const Case& c : {Case{"goalpimo", "spr_tibbo_walk", -5}, Case{"warpnoteblock", "spr_tibbo_jump", -5},
                          Case{"warppimo", "spr_tibbo_walk", 11}, Case{"doorpimo", nullptr, -5},
                          Case{"vinespawn", nullptr, -5}}) {
        SCOPED_TRACE(c.form);
        Ride t;
        t.p->destroy();
        Instance* form = t.f.rt().create(*t.f.registry.find(c.form), 120, 100);
        t.step();
        const tibbo* d = t.dino();
        ASSERT_NE(d, nullptr);
        if (c.sprite == nullptr) {
            EXPECT_FALSE(d->visible);
            EXPECT_EQ(d->x, 64);
            continue;
        }
        EXPECT_EQ(d->x, form->x);
        EXPECT_EQ(d->y, form->y);
        EXPECT_EQ(d->sprite_index, t.f.rt().sprite_index(c.sprite));
        EXPECT_EQ(d->depth, c.depth);
        EXPECT_FALSE(form->visible) << "the dinosaur draws its rider";
    }
}

// Room A: a pipe at x 64 whose exit leads to room B's pipe at x 160.
std::string room_a(const std::string& more) {
    std::string map;
    for (int r = 0; r < 11; ++r) map += r >= 8 ? "....pp..................\n" : "........................\n";
    map += "########################\n";
    return test::level_room("rm_pipe_a", map,
                            "  warptop 64 128\n  warproom 64 160 postchange=1 postx=160 posty=144 myroom=rm_pipe_b\n" + more);
}
std::string room_b() {
    std::string map;
    for (int r = 0; r < 11; ++r) map += r >= 8 ? "..........pp............\n" : "........................\n";
    map += "########################\n";
    return test::level_room("rm_pipe_b", map, "  warptop 160 128\n  up 168 144\n");
}

TEST(RoomChange, TheRideAndWhatIsInItsMouthGoDownAPipeIntoTheNextRoom) {
    test::WarpLevel l({room_a("  pimo 80 96\n"), room_b()});
    l.f.rt().create<tibbo>(80, 96);   // mounted in this room
    l.step();
    auto* dino = l.f.rt().first<tibbo>();
    ASSERT_NE(dino, nullptr);
    dino->inmouth = l.f.rt().type<shell>().index;
    dino->mouthsprite = l.f.rt().sprite_index("spr_shell_red");
    l.hold("down");
    l.step();
    l.let_go("down");
    EXPECT_EQ(l.f.rt().first<tibbo>()->x, 80) << "it goes into the pipe with the traveller";
    ASSERT_GT(l.step_until([&] { return l.room() == "rm_pipe_b"; }, 80), 0);
    ASSERT_GT(l.step_until([&] { return l.player() != nullptr; }, 120), 0);
    l.step();
    EXPECT_EQ(l.f.gs().tibbo, 1) << "still riding";
    dino = l.f.rt().first<tibbo>();
    ASSERT_NE(dino, nullptr);
    EXPECT_EQ(dino->inmouth, l.f.rt().type<shell>().index);
    EXPECT_EQ(dino->mouthsprite, l.f.rt().sprite_index("spr_shell_red"));
    EXPECT_EQ(l.f.gs().carrieditem, noone);
    EXPECT_EQ(l.f.rt().count<shell>(), 0) << "nothing was spat on the way";
    EXPECT_EQ(dino->x, l.player()->x);
    EXPECT_EQ(l.player()->holding, 3);
}

}  // namespace
}  // namespace tav
