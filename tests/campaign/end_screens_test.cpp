// The credits, the game-over screen, the ad scheduler and the cheat notice.
#include "campaign/end_screens.hpp"

#include <gtest/gtest.h>

#include "campaign/showads.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// Scans the log in order and gives -1 for a sound that never started, so a missing sound fails the
// comparison instead of ending the test.
std::int64_t first_frame(const test::GameFixture& f, const std::string& sound) {
    for (const auto& [frame, name] : f.engine->sounds_started())
        if (name == sound) return frame;
    return -1;
}

// A room change into `room` at the end of the first frame; returns that frame. A room change counts on the
// frame whose end it takes effect at, so the screens' timers count from there.
std::int64_t enter(test::GameFixture& f, const std::string& room) {
    f.start("room rm_before\nsize 384 216\n");
    f.rt().goto_room(f.rt().room_index(room));
    f.step();
    EXPECT_EQ(f.rt().room_name(), room);
    // frame() has already moved on to the next frame after a step, so 1 is taken off to name the
    // one just run.
    return f.engine->frame() - 1;
}

TEST(Credits, TheBossThemePlaysForFourHundredEightyFramesThenTheTitle) {
    test::GameFixture f;
    const std::int64_t entered = enter(f, "rm_credits");
    const int music = f.engine->sound_index("snd_music_boss");
    f.step();
    EXPECT_TRUE(f.engine->mixer.is_playing(music));
    while (f.rt().room_name() == "rm_credits" && f.engine->frame() < entered + 1000) f.step();
    // Entering on frame 0 and leaving at the end of frame 480 leaves frame() at 481, and 481 - 1 -
    // 0 is 480.
    EXPECT_EQ(f.engine->frame() - 1 - entered, 480);
    EXPECT_EQ(f.rt().room_name(), "rm_title");
    EXPECT_FALSE(f.engine->mixer.is_playing(music));
}

TEST(GameOver, TheJinglePlaysOnFrameTwoAndTheTitleFollowsAtThreeHundredWithAFreshGame) {
    test::GameFixture f;
    // These values all differ from a fresh game's, so the checks at the end can only pass through
    // a reset.
    f.gs().lives_ = 0;
    f.gs().score_ = 5000;
    f.gs().worldmap["301001"] = "W";
    // Shown beforehand, so that the later check proves the screen hides it.
    f.engine->ads.show_banner(0, 0);
    const std::int64_t entered = enter(f, "rm_gameover");
    f.step();
    EXPECT_FALSE(f.engine->ads.banner_visible());
    f.step(3);
    EXPECT_EQ(first_frame(f, "snd_gameover") - entered, 2);
    while (f.rt().room_name() == "rm_gameover" && f.engine->frame() < entered + 1000) {
        // Checked before each step: the reset must not come before the title does.
        EXPECT_EQ(f.gs().lives_, 0);
        f.step();
    }
    EXPECT_EQ(f.engine->frame() - 1 - entered, 300);
    EXPECT_EQ(f.rt().room_name(), "rm_title");
    EXPECT_EQ(f.gs().lives_, 5);
    EXPECT_EQ(f.gs().score_, 0);
    EXPECT_TRUE(f.gs().worldmap.empty());
}

TEST(ShowAds, OnTheTitleTheBannerSitsBottomRightAndTheAdsTakeTurnsEverySixHundredFrames) {
    test::GameFixture f;
    f.start_named("rm_title");
    const BannerAds& ads = f.engine->ads;
    EXPECT_TRUE(ads.banner_visible());
    EXPECT_EQ(ads.banner_x(), f.backend.display_width() - ads.banner_width());
    EXPECT_EQ(ads.banner_y(), f.backend.display_height() - ads.banner_height());
    const auto shown = [&] {
        int n = 0;
        for (const std::string& s : ads.log()) n += s == "show_interstitial";
        return n;
    };
    // Stopping one frame short and then stepping once pins the turn to exactly frame 600. The
    // video follows at 1200 and the next interstitial at 1800.
    f.step(599);
    EXPECT_EQ(shown(), 0);
    f.step();
    EXPECT_EQ(shown(), 1);
    // Both players' logs are added together, so it does not matter which of the two takes the
    // turn.
    const auto videos = [&] { return f.engine->video1.log().size() + f.engine->video2.log().size(); };
    const std::size_t before = videos();
    f.step(599);
    EXPECT_EQ(videos(), before);
    f.step();
    EXPECT_GT(videos(), before) << "the video step follows 600 frames later";
    f.step(600);
    EXPECT_EQ(shown(), 2) << "a new interstitial was loaded after the first";
}

TEST(ShowAds, ElsewhereOnlyTheBanner) {
    test::GameFixture f;
    f.start(R"(room rm_side
size 384 216
objects
  showads 0 0
)");
    // Long enough for two turns of 600 frames, so an interstitial would have shown up in the log
    // by now.
    f.step(1300);
    EXPECT_TRUE(f.engine->ads.banner_visible());
    for (const std::string& s : f.engine->ads.log()) EXPECT_NE(s, "show_interstitial");
}

TEST(Cheat, SilenceItsSoundToTheEndThenTheNoticeAndTheGameEnds) {
    test::GameFixture f;
    f.start(R"(room rm_side
size 384 216
objects
  cheat 0 0
)");
    f.step();
    EXPECT_EQ(first_frame(f, "snd_cheat"), 0);
    int frames = 0;
    // The limit keeps a game that never ends from hanging the test; the check after the loop then
    // reports it.
    while (!f.rt().ended() && frames < 2000) {
        f.step();
        ++frames;
    }
    EXPECT_TRUE(f.rt().ended());
    // A lower bound, so that a game which ends at once, without time for the sound and notice,
    // also fails.
    EXPECT_GT(frames, 120);
}

}  // namespace
}  // namespace tav
