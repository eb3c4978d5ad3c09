// Star power in a level: the star's aura kills what it touches on its own chain while the player cannot be
// hurt, flashes him inverted, ends after 400 frames with the level music back and 120 frames of grace,
// and goes on in the next room of the level when enough of it is left.
#include "player/star_power.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/effects.hpp"
#include "enemies/walkers.hpp"
#include "level/levelmanager.hpp"
#include "objects/powerups.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// A level room with a floor whose top is y 176; the player stands at x 100.
std::string level(const std::string& objects, const std::string& name = "rm_star") {
    // Eleven open rows put the floor at 11 * 16 = 176, and two solid rows bring the height to 13 *
    // 16 = 208, the size given below. The player's y of 144 plus his 32 pixels stands him exactly
    // on the floor. The number after levelmusic is also the one level_track() looks up, so the two
    // must be changed together.
    std::string map;
    for (int r = 0; r < 11; ++r) map += std::string(48, '.') + "\n";
    map += std::string(48, '#') + "\n" + std::string(48, '#') + "\n";
    return "room " + name + "\nsize 768 208\nview 384 208 follow levelmanager border 160 72\nlegend\n  # solid\nmap\n" +
           map + "objects\n  levelmanager 0 0 levelmusic=2\n  pimo 100 144\n" + objects;
}

// p is null until start() has run, so a test has to call start() before take_star() or any use of
// p.
struct Star : ::testing::Test {
    test::GameFixture f;
    pimo* p = nullptr;
    void start(const std::string& objects = "") {
        // The form and the start flag are set before the room starts, so that they are in place
        // when its objects are created.
        f.gs().pimostart = 1;   // no start card
        f.gs().powerup = 1;
        f.start(level(objects));
        f.step(3);
        p = f.rt().first<pimo>();
    }
    void take_star() {
        // Placed over the lower half of the player, so he touches it and the aura exists after a
        // single step.
        f.rt().create<star>(p->x - 8, p->y + 16);
        f.step();
        ASSERT_EQ(f.rt().count<invincibility>(), 1);
    }
    bool playing(const std::string& sound) { return f.engine->mixer.is_playing(f.engine->sound_index(sound)); }
    std::string level_track() { return f.engine->sounds.by_index(2)->name; }
};

TEST_F(Star, TheAuraKillsWhatItTouchesOnItsOwnChainAndThePlayerIsUnhurt) {
    start();
    take_star();
    // Cleared after the star is taken, so that only the aura's kills are counted.
    f.gs().score_ = 0;
    for (double x : {130.0, 160.0, 190.0}) f.rt().create<vrolket>(x, 160);
    f.step(90);
    EXPECT_EQ(f.rt().count<vrolket>(), 0) << "they walked into him";
    EXPECT_EQ(f.gs().powerup, 1) << "unhurt";
    EXPECT_EQ(f.gs().score_, 700) << "100, 200, 400";
    // -1 is the value while the star lasts; the grace period after it uses 1.
    EXPECT_EQ(p->invincible, -1);
}

TEST_F(Star, ItFlashesThePlayerEveryFourFrames) {
    start();
    take_star();
    std::vector<double> flashes;
    // 17 samples have 16 steps between them, so a change every 4 frames gives exactly 4 changes
    // wherever in the rhythm the sampling starts.
    for (int n = 0; n < 17; ++n) {
        flashes.push_back(p->isflashing);
        f.step();
    }
    int changes = 0;
    for (std::size_t i = 1; i < flashes.size(); ++i) changes += flashes[i] != flashes[i - 1];
    EXPECT_EQ(changes, 4);
    // The count alone would allow uneven gaps. Differing from the sample four frames earlier, at
    // every position, holds only if the value flips every fourth frame.
    for (std::size_t i = 4; i < flashes.size(); ++i) EXPECT_NE(flashes[i], flashes[i - 4]);
}

TEST_F(Star, After400FramesItEndsWithGraceAndTheLevelMusic) {
    start();
    take_star();
    f.step();
    EXPECT_TRUE(playing("snd_gambrix"));
    EXPECT_FALSE(playing(level_track())) << "the star's tune in its place";
    // One frame has passed already, so this reaches frame 399, the last on which the aura may
    // still exist.
    f.step(398);
    ASSERT_EQ(f.rt().count<invincibility>(), 1) << "frame 399";
    EXPECT_EQ(p->invincible, -1);
    f.step();
    EXPECT_EQ(f.rt().count<invincibility>(), 0) << "frame 400";
    EXPECT_EQ(p->isflashing, 0);
    EXPECT_EQ(p->invincible, 1) << "grace";
    EXPECT_FALSE(playing("snd_gambrix"));
    f.step(2);
    EXPECT_TRUE(playing(level_track())) << "the level music back";
    bool blinked = false;
    // 2 + 116 = 118 frames into the grace period he must still be protected. The two steps after
    // the loop bring it to 120, where it ends.
    for (int n = 0; n < 116; ++n) {
        f.step();
        blinked = blinked || p->image_alpha < 1;
    }
    EXPECT_TRUE(blinked);
    EXPECT_EQ(p->invincible, 1);
    f.step(2);
    EXPECT_EQ(p->invincible, 0) << "120 frames of grace";
    // Put almost on top of him, so that he is touched at once. The drop from form 1 to 0 shows
    // that the protection is really over.
    auto* w = f.rt().create<vrolket>(p->x + 4, 160);
    w->alarm[10] = -1;
    f.step(2);
    EXPECT_EQ(f.gs().powerup, 0) << "hurt again once it is over";
}

TEST(StarCarryOver, WithMoreThanFiveFramesLeftItGoesOnInTheNextRoom) {
    struct Case {
        double left;
        double carried;
    };
    // 6 and 5 stand on either side of the limit: six frames left are carried on, five are dropped.
    for (const Case c : {Case{200, 200}, Case{6, 6}, Case{5, 0}}) {
        test::GameFixture f;
        f.gs().pimostart = 1;
        const int next = f.add_room(level("", "rm_next"));
        f.start(level(""));
        f.step(3);
        // The aura is made directly, without a star being taken, so the test starts the tune
        // itself on the next line.
        auto* aura = f.rt().create<invincibility>(0, 0);
        f.engine->play(f.engine->sound_index("snd_gambrix"), 99, true);
        f.step();
        aura->alarm[0] = c.left + 2;   // one frame here, one in the frame that changes room
        f.step();
        f.rt().goto_room(next);
        f.step();
        EXPECT_EQ(f.gs().star, 0) << "handed to the next room's level manager";
        ASSERT_EQ(f.rt().count<invincibility>(), c.carried > 0 ? 1 : 0) << c.left;
        if (c.carried > 0) {
            // A short remainder is raised to at least 30 frames: 6 left must give 28 or more here,
            // and 200 left must give 198. The 2 taken off allows for frames already run in the new
            // room.
            EXPECT_GE(f.rt().first<invincibility>()->alarm[0], std::max(c.carried, 30.0) - 2) << c.left;
        } else {
            // With nothing carried over, the star's tune must not go on playing in the next room.
            EXPECT_FALSE(f.engine->mixer.is_playing(f.engine->sound_index("snd_gambrix")));
        }
    }
}

}  // namespace
}  // namespace tav
