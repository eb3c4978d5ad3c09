#include "player/deadpimo.hpp"

#include <gtest/gtest.h>

#include <string>

#include "level/levelmanager.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

const std::string level_room =
    "room rm_deathtest\nsize 640 216\nview 384 216\nobjects\n  levelmanager 0 0 leveltime=300 levelmusic=2\n";

int frames_to_leave(test::GameFixture& f) {
    const int here = f.rt().room();
    for (int i = 1; i <= 400; ++i) {
        f.step();
        if (f.rt().room() != here) return i;
    }
    return -1;
}

TEST(DeadPimo, TheLastLifeLostEndsTheGameTwoHundredFramesLaterElseTheMapFollows) {
    struct Case {
        double lives;
        const char* room;
    };
    for (const Case c : {Case{1, "rm_gameover"}, Case{2, "rm_worldmap"}, Case{5, "rm_worldmap"}}) {
        test::GameFixture f;
        f.gs().lives_ = c.lives;
        f.start(level_room);
        f.rt().create<deadpimo>(100, 100);
        EXPECT_EQ(f.gs().lives_, c.lives - 1);
        EXPECT_EQ(f.gs().died, 1);
        EXPECT_EQ(frames_to_leave(f), 200) << c.lives;
        EXPECT_EQ(f.rt().room(), f.rt().room_index(c.room)) << c.lives;
    }
}

TEST(DeadPimo, TwoDeathsInOneFrameCostOneLife) {
    test::GameFixture f;
    f.gs().lives_ = 4;
    f.start(level_room);
    f.rt().create<deadpimo>(100, 100);
    f.rt().create<deadpimo>(120, 100);
    EXPECT_EQ(f.gs().lives_, 3);
    f.step();
    EXPECT_EQ(f.rt().count(f.rt().type<deadpimo>()), 1);
    int dead_sounds = 0;
    for (const auto& [frame, name] : f.engine->sounds_started()) dead_sounds += name == "snd_dead";
    EXPECT_EQ(dead_sounds, 1);
}

TEST(DeadPimo, TheClockAndTheMusicStopForGood) {
    test::GameFixture f;
    f.start(level_room);
    f.step(2);
    EXPECT_TRUE(f.engine->mixer.is_playing(2));
    f.rt().create<deadpimo>(100, 100);
    const double timer = f.gs().timer;
    f.step(150);
    EXPECT_EQ(f.gs().timer, timer);
    EXPECT_FALSE(f.engine->mixer.is_playing(2));
    EXPECT_EQ(f.rt().first<levelmanager>()->musicdisabled, 1);
}

// Knocked out: the arms-up frame holds still while he hangs, and he flails between both frames once he
// hops off and falls.
TEST(DeadPimo, HangsStillWithArmsUpThenFlailsAsHeFalls) {
    test::GameFixture f;
    f.start(level_room);
    deadpimo* d = f.rt().create<deadpimo>(100, 100);
    ASSERT_EQ(d->sprite_index, f.engine->sprite_index("spr_pimo_dead"));
    f.step(59);
    EXPECT_EQ(d->image_index, 0);
    EXPECT_EQ(d->y, 100);
    bool both = false;
    for (int i = 0; i < 30; ++i) {
        f.step();
        both = both || static_cast<int>(d->image_index) == 1;
    }
    EXPECT_LT(d->y, 100);
    EXPECT_TRUE(both) << "the falling pose never changed frame";
}

}  // namespace
}  // namespace tav
