// The pause menu: the level freezes under a dimmed picture; pause and jump are heard after 10 frames, the
// arrows at once; "Quit" leaves for the title; a new player's open-and-resume leaves the room as it was.
#include "level/pauseshade.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "level/levelmanager.hpp"
#include "level/modal_stand_ins.hpp"
#include "core/persistent.hpp"
#include "player/pimo.hpp"
#include "platform/runtime/builtin_types.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

// The room is twice as wide as its 384 pixel view, so the decor at x 700 starts outside it. The
// other decor moves one pixel a frame, which makes a frozen room visible in its x.
const std::string level_room =
    "room rm_level\nsize 768 216\nview 384 216\nbackground 0\nobjects\n  persistent 0 0\n  levelmanager 0 0\n"
    "  decor 100 100 sprite_index=spr_coin hspeed=1\n  decor 700 100 sprite_index=spr_coin\n";

// Runs level_room past its opening fade, so a test begins with an awake room and no menu. The
// language and pimostart are set before start because entering the room is what would make the
// start card.
struct Level {
    GameFixture f{test::register_modal_stand_ins};
    explicit Level(const std::string& language = "en") {
        f.engine->language = language;
        f.gs().pimostart = 1;  // a later room of the level: no start card

        f.start(level_room);
        f.rt().first<persistent>()->cancel_move_to_title();
        f.step(40);  // past the first fade-in
    }
    // Asleep while the menu is open, so looked for among every live instance.
    levelmanager& manager() {
        for (Instance* i : f.rt().instances()) {
            if (i->type().derives_from(f.rt().type<levelmanager>())) return *static_cast<levelmanager*>(i);
        }
        // The caller gets a reference and uses it at once, so a missing manager has to end the
        // test here rather than come back as null.
        throw std::logic_error("no level manager");
    }
    // Null once the menu is gone. A resumed menu is still found for one more frame with draw at 0,
    // so a test for "closed" looks at draw and a test for "gone" at this pointer.
    pauseshade* menu() { return f.rt().first<pauseshade>(); }
    // Holds a key for one frame.
    void press(int key) {
        // Runs exactly one frame, so the checks after it see the state left by the frame that
        // heard the key.
        f.hold(key);
        f.step();
        f.let_go(key);
    }
    // The same, then a frame with it up, so that the next press is a new one.
    void tap(int key) {
        press(key);
        f.step();
    }
    // Counts log entries of a sound, each a pair of frame and name. The bound is inclusive: a
    // frame number read just before a press takes in the sounds of that press.
    int started(const std::string& sound, std::int64_t from = 0) const {
        const auto& s = f.engine->sounds_started();
        return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const auto& e) { return e.first >= from && e.second == sound; }));
    }
};

TEST(PauseMenu, OpensOnPauseFreezingTheRoomWithAChime) {
    Level l;
    const std::int64_t frame = l.f.rt().frame();
    l.press(vk_control);
    ASSERT_NE(l.menu(), nullptr);
    EXPECT_EQ(l.manager().readyforpause, 0);
    EXPECT_EQ(l.started("snd_pause", frame), 1);
    EXPECT_EQ(l.f.engine->sounds_started().back().first, l.f.rt().frame() - 1) << "in the frame the menu opened";
    // Typed counts take in awake instances only, so 0 means the two decors sleep, not that they
    // are destroyed; they are counted again after a resume.
    EXPECT_EQ(l.f.rt().count<decor>(), 0);
    EXPECT_NE(l.f.rt().first<persistent>(), nullptr) << "the controller keeps running";
    EXPECT_TRUE(l.menu()->back.has_value());
    EXPECT_EQ(l.menu()->menu_choice, 0);
}

TEST(PauseMenu, IgnoresPauseForTenFramesButMovesAtOnce) {
    Level l;
    l.press(vk_control);
    const std::int64_t opened = l.f.rt().frame();
    l.press('S');  // "down", the first frame after opening
    EXPECT_EQ(l.menu()->menu_choice, 1);
    EXPECT_EQ(l.started("snd_move", opened), 1);
    // An idle second frame, so that the press below falls on frame 3 and the loop starts at frame
    // 4.
    l.f.step();
    l.press('W');  // frame 3
    EXPECT_EQ(l.menu()->menu_choice, 0);
    for (int k = 4; k <= 9; ++k) {
        // Pause on even frames and jump on odd ones: each key is up for a frame between its
        // presses, so each hold is a new press and not a key held down.
        l.f.hold(k % 2 == 0 ? vk_control : vk_shift);
        l.f.step();
        l.f.let_go_all();
        ASSERT_NE(l.menu(), nullptr) << "frame " << k;
        EXPECT_EQ(l.menu()->draw, 1) << (k % 2 == 0 ? "pause" : "jump") << " is not heard on frame " << k;
    }
    l.press(vk_control);  // frame 10: from now on it listens
    ASSERT_NE(l.menu(), nullptr) << "gone only one frame after resuming";
    EXPECT_EQ(l.menu()->draw, 0);
    EXPECT_EQ(l.started("snd_correct", opened), 1);
    // opened was read after the opening frame, so the chime of the opening is not in this count.
    EXPECT_EQ(l.started("snd_pause", opened), 1) << "the resume chime";
    EXPECT_EQ(l.f.rt().count<decor>(), 2);
    // The manager stays deaf to pause through the resuming frame and gets its 1 back in the next,
    // together with the menu's end. The press that closed the menu therefore cannot open another.
    EXPECT_EQ(l.manager().readyforpause, 0);
    l.f.step();
    EXPECT_EQ(l.menu(), nullptr);
    EXPECT_EQ(l.manager().readyforpause, 1);
    l.press(vk_control);
    EXPECT_NE(l.menu(), nullptr) << "the pause action works again from the next frame on";
}

TEST(PauseMenu, JumpOnContinueResumesAndTheRoomMovesOn) {
    Level l;
    decor* moving = nullptr;
    for (Instance* i : l.f.rt().instances()) {
        // Taken before the menu opens and kept through the freeze: sleeping does not destroy an
        // instance, so the pointer stays good.
        if (i->type().derives_from(l.f.rt().type<decor>()) && i->hspeed == 1) moving = static_cast<decor*>(i);
    }
    l.press(vk_control);
    const double x_paused = moving->x;
    // Long enough to show the freeze and also to get past the first ten frames, in which the jump
    // below would not be heard.
    l.f.step(20);
    EXPECT_EQ(moving->x, x_paused);
    l.press(vk_shift);
    EXPECT_EQ(l.menu()->draw, 0);
    EXPECT_FALSE(l.menu()->back.has_value());
    EXPECT_FALSE(l.f.input().down(vk_shift)) << "the press that closed the menu is not seen by the level";
    EXPECT_EQ(moving->x, x_paused + 1) << "the level moves on in the frame the menu resumes";
}

TEST(PauseMenu, QuitStopsEverySoundAndGoesToTheTitle) {
    Level l;
    // Something must be sounding beforehand, or the count of busy voices at the end would prove
    // nothing.
    l.f.engine->play(l.f.engine->sound_index("snd_music_athletic"), 99, true);
    l.tap(vk_control);
    l.tap('S');
    // Waits out the frames in which jump is ignored; the arrow before it was heard at once.
    l.f.step(10);
    const std::int64_t frame = l.f.rt().frame();
    l.press(vk_shift);
    // The log keeps a sound that was started and cut off in the same frame, so this can be 1 while
    // no voice is busy.
    EXPECT_EQ(l.started("snd_correct", frame), 1);
    EXPECT_EQ(l.f.engine->mixer.voices_busy(), 0) << "the music and the choice's own sound are stopped";
    EXPECT_EQ(l.f.rt().room_name(), "rm_title");
}

TEST(PauseMenu, EntriesInThePlayersLanguage) {
    const struct {
        const char* language;
        const char* first;
        const char* second;
    } cases[] = {{"en", "Continue", "Quit"}, {"fr", "Continuer", "Quitter"}, {"de", "Fortfahren", "Beenden"},
                 {"es", "Continue", "Quit"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // A new game for each row, since the language is set before the room starts. Spanish has
        // no entries of its own and gets the English ones.
        Level l(c.language);
        l.press(vk_control);
        ASSERT_NE(l.menu(), nullptr);
        EXPECT_EQ(l.menu()->menu[0], c.first);
        EXPECT_EQ(l.menu()->menu[1], c.second);
    }
}

// How many pixels differ between two frames in a box.
int changed(const Image& a, const Image& b, int x0, int y0, int x1, int y1) {
    // Both corners belong to the box, and it must lie inside both images. A differing pixel adds 1
    // whatever the size of the difference.
    int n = 0;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) n += a.at(x, y) != b.at(x, y);
    }
    return n;
}

TEST(PauseMenu, TheChosenEntryIsDrawnInLowerCase) {
    Level l;
    l.f.look();
    l.tap(vk_control);
    // Copied by value, so that the frame drawn by the next press can be compared with this one.
    const Image on_continue = l.f.engine->view_frame();
    l.press('S');
    const Image on_quit = l.f.engine->view_frame();
    // Each entry is drawn centred on x 190, "Continue" from y 85 and "Quit" from y 112.
    EXPECT_GT(changed(on_continue, on_quit, 140, 85, 240, 96), 20);
    EXPECT_GT(changed(on_continue, on_quit, 150, 112, 230, 123), 20);
    // The strip above the entries must be identical to the pixel, which also shows that the room's
    // picture does not move under the menu.
    EXPECT_EQ(changed(on_continue, on_quit, 0, 0, 383, 60), 0) << "nothing else moves";
}

TEST(PauseMenu, KeyNMutes) {
    Level l;
    l.tap(vk_control);
    // tap ends with a frame in which N is up; without it the second N would be a key still held
    // and not a new press.
    l.tap('N');
    EXPECT_EQ(l.f.gs().vmbutton, 1);
    EXPECT_EQ(l.f.engine->mixer.gain(), 0);
    l.tap('N');
    EXPECT_EQ(l.f.gs().vmbutton, 0);
    EXPECT_EQ(l.f.engine->mixer.gain(), 1);
}

TEST(PauseMenu, WhilePausedAnInterstitialAndAVideoTakeTurnsEvery600Frames) {
    Level l;
    l.press(vk_control);
    const auto shown_interstitials = [&] {
        const auto& log = l.f.engine->ads.log();
        return std::count(log.begin(), log.end(), std::string("show_interstitial"));
    };
    // One frame short of the 600, so that the next single step pins the exact frame.
    l.f.step(599);
    EXPECT_EQ(shown_interstitials(), 0);
    l.f.step();
    EXPECT_EQ(shown_interstitials(), 1);
    const std::string video = "show_video " + l.f.gs().ZoneId;
    // A reference to the live log, so the later counts see entries added after this line.
    const auto& log1 = l.f.engine->video1.log();
    EXPECT_EQ(std::count(log1.begin(), log1.end(), video), 0);
    l.f.step(599);
    EXPECT_EQ(std::count(log1.begin(), log1.end(), video), 0);
    l.f.step();
    EXPECT_EQ(std::count(log1.begin(), log1.end(), video), 1);
}

// ---- A new player's open-and-resume ----

TEST(PauseMenu, ANewPlayersOpenAndResumeLeavesTheRoomAsItFoundItSilently) {
    Level l;
    // The level manager has put what lies far from the view to sleep.
    Instance* far = nullptr;
    for (Instance* i : l.f.rt().instances()) {
        // Picks the decor placed at x 700; the moving one is still near x 140 after the opening
        // frames.
        if (i->type().derives_from(l.f.rt().type<decor>()) && i->x > 600) far = i;
    }
    ASSERT_NE(far, nullptr);
    l.f.rt().deactivate(*far);
    // Put to 0 by hand so that the 1 found a frame later can only have come from the menu's end.
    l.manager().readyforpause = 0;
    const std::int64_t frame = l.f.rt().frame();
    const auto& asked = l.f.engine->ads.log();
    const auto loads = [&] { return std::count(asked.begin(), asked.end(), std::string("load_interstitial")); };
    const auto loads_before = loads();
    // The menu opens and resumes inside this creation. The checks that follow come before the next
    // step on purpose.
    l.f.rt().create<pimo>(50, 50);
    EXPECT_EQ(loads(), loads_before + 1) << "the menu he opened asked for an interstitial";
    ASSERT_NE(l.menu(), nullptr) << "opened and already resumed";
    EXPECT_EQ(l.menu()->draw, 0);
    // Resuming must wake what the menu itself put to sleep and leave alone what slept before it
    // opened.
    EXPECT_EQ(l.f.rt().count<decor>(), 1) << "the near one runs, the far one still sleeps";
    EXPECT_FALSE(far->active());
    EXPECT_EQ(l.f.rt().count<pimo>(), 1) << "the player himself is awake";
    EXPECT_EQ(l.manager().readyforpause, 0) << "the pause action is heard again only a frame later";
    l.f.step();
    EXPECT_EQ(l.started("snd_pause", frame), 0) << "no chime for a player setting himself up";
    EXPECT_FALSE(far->active());
    EXPECT_EQ(l.menu(), nullptr);
    EXPECT_EQ(l.manager().readyforpause, 1);
    // Holds his y, which grows downward, so a larger value later means he fell.
    const double x0 = l.f.rt().first<pimo>()->y;
    l.f.step(5);
    EXPECT_GT(l.f.rt().first<pimo>()->y, x0) << "the room is not left frozen: he falls";
}

TEST(PauseMenu, ANewPlayerDuringTheControllersFreezeKeepsTheRoomFrozen) {
    Level l;
    persistent& controller = *l.f.rt().first<persistent>();
    controller.user(0);  // a door's fade within the room
    l.f.rt().create<pimo>(50, 50);
    // Here the resume must not wake the room, because the freeze running belongs to the controller
    // and ends 30 frames after user(0).
    EXPECT_EQ(l.f.rt().count<decor>(), 0);
    EXPECT_EQ(l.f.rt().count<levelmanager>(), 0);
    l.f.step(29);
    EXPECT_EQ(l.f.rt().count<decor>(), 0) << "still frozen by the fade";
    l.f.step();
    EXPECT_EQ(l.f.rt().count<decor>(), 2) << "the fade's own thaw wakes the room";
}

TEST(PauseMenu, ItsFreezeHoldsWhenTheControllerWakesTheRoomUnderIt) {
    Level l;
    l.f.rt().first<persistent>()->user(0);
    l.f.step(5);
    l.f.rt().create<pauseshade>(0, 0);  // opened while the fade's freeze runs
    // The fade's freeze has 25 of its 30 frames left when the menu opens, so 40 frames pass its
    // thaw and show the menu freezing the room again.
    l.f.step(40);
    EXPECT_EQ(l.f.rt().count<decor>(), 0) << "the fade woke everything, the menu sends it back to sleep";
    EXPECT_NE(l.menu(), nullptr);
}

}  // namespace
}  // namespace tav
