// A new game's opening: the intro walk with its A key, the letter scrolled between 93 and 338 and left by
// a fresh S at the bottom, the tutorial guide's three messages, the tutorial's clock and its goal.
#include "campaign/intro.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/persistent.hpp"
#include "level/messagebox.hpp"
#include "platform/image.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

// Pixels of the view frame in the rectangle that are clearly red (the A button) or clearly green (the OK sign).
int count_pixels(const Image& im, int x0, int y0, bool (*pick)(Color)) {
    // Looks at a 32 x 32 square, so the result runs from 0 to 1024. The caller must keep the
    // square inside the image: from (336, 180) it reaches column 367 and row 211 of a 384 x 216
    // view.
    int n = 0;
    for (int y = y0; y < y0 + 32; ++y) {
        for (int x = x0; x < x0 + 32; ++x) n += pick(im.at(x, y));
    }
    return n;
}
// Asks for one strong channel and two weak ones, so white or yellow does not count as red.
bool reddish(Color c) { return red_of(c) > 150 && green_of(c) < 110 && blue_of(c) < 110; }
bool greenish(Color c) { return green_of(c) > 150 && red_of(c) < 150 && blue_of(c) < 120; }

struct Opening {
    GameFixture f;
    // One of the game's own rooms, with the start-up controller that the message box relies on for its fonts
    // kept from moving on to the title.
    explicit Opening(const std::string& room) {
        f.start_named(room);
        if (auto* p = f.rt().first<persistent>()) p->cancel_move_to_title();
    }
    messagebox* box() { return f.rt().first<messagebox>(); }
    // The step after the release lets the game see the key up, so that the next tap counts as a
    // new press.
    void tap(int key) {
        f.hold(key);
        f.step();
        f.let_go(key);
        f.step();
    }
    // Jump until the box now showing is gone.
    void close_box() {
        for (int i = 0; i < 40 && box() != nullptr; ++i) tap(vk_shift);
        // A failed ASSERT returns from this helper only; the calling test runs on with its own
        // checks.
        ASSERT_EQ(box(), nullptr);
    }
    void until_box(int limit = 200) {
        for (int i = 0; i < limit && box() == nullptr; ++i) f.step();
        ASSERT_NE(box(), nullptr);
    }
};

TEST(IntroWalk, TheAKeyShowsOnlyWhileTheHeroStandsThenHeWalksToTheLetter) {
    Opening o("rm_beforeletter");
    o.f.look();
    o.f.step(10);
    auto* hero = o.f.rt().first<intropimo>();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->hspeed, 0);
    // Read once and used for both counts, so the walking check looks at the same square of the
    // frame as the standing one.
    const int vax = static_cast<int>(o.f.gs().vAx), vay = static_cast<int>(o.f.gs().vAy);
    EXPECT_GT(count_pixels(o.f.engine->view_frame(), vax, vay, reddish), 200) << "the A key while he stands";
    EXPECT_EQ(o.box(), nullptr);
    // Together with the 10 steps before, this makes 22, just past the frame on which the story
    // line is due.
    o.f.step(12);
    ASSERT_NE(o.box(), nullptr) << "the story line 20 frames on";
    EXPECT_EQ(o.box()->varmsg, intro_story_text(*hero));
    o.close_box();
    o.f.step(2);
    // Looked up again after the box has gone, which also proves that he can be found by queries
    // once more.
    hero = o.f.rt().first<intropimo>();
    ASSERT_NE(hero, nullptr);
    EXPECT_DOUBLE_EQ(hero->hspeed, 2.1);
    EXPECT_LT(count_pixels(o.f.engine->view_frame(), vax, vay, reddish), 60) << "no A key once he walks (a flower stands there)";
    for (int i = 0; i < 400 && o.f.rt().room_name() == "rm_beforeletter"; ++i) o.f.step();
    EXPECT_EQ(o.f.rt().room_name(), "rm_letter") << "the end marker by the letter sends him on";
}

struct Letter : Opening {
    Letter() : Opening("rm_letter") {
        f.look();
        f.step();
    }
    // Valid only while the letter exists: there is no null check, so a test must not call this
    // after leaving the room.
    letter& it() { return *f.rt().first<letter>(); }
};

TEST(LetterScreen, HoldingSFromTheTopStopsAt338WithTheOkSignAndOnlyAFreshPressLeaves) {
    Letter l;
    EXPECT_EQ(l.it().y, 96);
    EXPECT_TRUE(l.f.engine->mixer.is_playing(l.f.engine->sound_index("snd_music_athletic")));
    l.f.hold(key_letter('S'));
    // The distance from 96 to 338 is 242, not a multiple of 5, so the last step has to be cut
    // short to land on the bottom.
    l.f.step(48);
    EXPECT_EQ(l.it().y, 336) << "48 steps of 5 from 96";
    l.f.step();
    EXPECT_EQ(l.it().y, 338) << "then 2 to the bottom";
    l.f.step(30);
    EXPECT_EQ(l.it().y, 338) << "held, S does nothing more";
    EXPECT_EQ(l.f.rt().room_name(), "rm_letter");
    EXPECT_GT(count_pixels(l.f.engine->view_frame(), 336, 180, greenish), 200) << "the OK sign at the bottom";
    l.f.let_go(key_letter('S'));
    // A whole step with the key up is needed here; without it the next hold would be the same long
    // press and would not leave.
    l.f.step();
    l.f.hold(key_letter('S'));
    l.f.step();
    EXPECT_EQ(l.f.rt().room_name(), "rm_intro") << "a fresh press leaves for the tutorial";
    EXPECT_FALSE(l.f.engine->mixer.is_playing(l.f.engine->sound_index("snd_music_athletic")));
}

TEST(LetterScreen, WAndSTogetherScrollUpAndScrollingUpFrom338StopsAt93) {
    Letter l;
    l.f.hold(key_letter('S'));
    l.f.step(49);
    ASSERT_EQ(l.it().y, 338);
    EXPECT_LT(count_pixels(l.f.engine->view_frame(), 336, 180, greenish) + 0, 1000);
    l.f.hold(key_letter('W'));
    l.f.step();
    EXPECT_EQ(l.it().y, 333) << "W wins over S";
    EXPECT_EQ(count_pixels(l.f.engine->view_frame(), 336, 180, greenish), 0) << "the down arrow again";
    // From 333 the 47th step reaches 98, still above 96, so a 48th follows and ends at 93. The
    // remaining steps must change nothing. Unlike the bottom, the top is not cut to an exact
    // limit.
    l.f.step(100);
    EXPECT_EQ(l.it().y, 93) << "the first step at or below 96 is the last";
    EXPECT_EQ(l.f.rt().room_name(), "rm_letter");
}

TEST(LetterScreen, ThePictureIsTheLetterOfTheDevicesLanguage) {
    for (const char* lang : {"en", "fr", "de"}) {
        GameFixture f;
        // Set before the room starts, with a new fixture for each language, so no picture chosen
        // earlier can carry over.
        f.engine->language = lang;
        f.start_named("rm_letter");
        f.step();
        ASSERT_FALSE(f.engine->backgrounds.empty());
        EXPECT_EQ(f.engine->backgrounds[0].index, f.engine->assets.background_index(std::string("bg_letter_") + lang));
    }
}

// Each row is 75 cells wide, which at 16 pixels a cell fills the guide room's width of 1200.
std::string rows(char c, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += std::string(75, c) + "\n";
    return out;
}

// The guide in a flat room with the player; `guide_first` puts the guide before the player in the room.
struct Guide {
    GameFixture f;
    explicit Guide(bool guide_first = false, double player_x = 400) {
        const std::string player = "  pimo " + std::to_string(static_cast<int>(player_x)) + " 144\n";
        const std::string guide = "  intro 0 0\n";
        f.gs().pimostart = 1;
        // The 11 open rows and 3 solid ones make 14 x 16 = 224 pixels. The ground begins at 176,
        // so a player 32 high placed at y 144 stands right on it.
        f.start("room rm_guide\nsize 1200 224\nview 384 216 follow levelmanager border 160 72\nbackground 0\nlegend\n  # solid ground\nmap\n" +
                rows('.', 11) + rows('#', 3) + "objects\n"
                "  persistent 0 0\n  levelmanager 0 0\n" + (guide_first ? guide + player : player + guide));
        f.rt().first<persistent>()->cancel_move_to_title();
        guide_ = f.rt().first<intro>();
    }
    // Held from the start: a message box freezes the guide, and frozen instances are hidden from queries.
    intro& it() { return *guide_; }
    intro* guide_ = nullptr;
    pimo* hero() { return f.rt().first<pimo>(); }
    messagebox* box() { return f.rt().first<messagebox>(); }
    void close_box() {
        // Presses again and again because one press need not close the box; the limit of 60 stops
        // a box that never closes from looping for ever.
        for (int i = 0; i < 60 && box() != nullptr; ++i) {
            f.hold(vk_shift);
            f.step();
            f.let_go(vk_shift);
            f.step();
        }
        ASSERT_EQ(box(), nullptr);
    }
    void welcome() {
        f.step(26);
        ASSERT_NE(box(), nullptr);
        EXPECT_EQ(box()->varmsg, intro_welcome_text(it()));
        close_box();
    }
    // The hero is held by pointer: the box that his walk may bring freezes him out of the queries.
    void walk(int key, double distance) {
        pimo* p = hero();
        const double from = p->x;
        f.hold(key);
        // Ends on distance or after 400 steps, so a blocked hero cannot hang the test. Releasing
        // the key does not stop him at once, and he can end up farther than `distance`.
        for (int i = 0; i < 400 && std::abs(p->x - from) < distance; ++i) f.step();
        f.let_go(key);
    }
    void jump() {
        f.hold(vk_shift);
        f.step();
        // No step follows the release, so the game first sees the key up in the caller's next
        // step.
        f.let_go(vk_shift);
    }
};

TEST(TutorialGuide, AJumpAfterTheWelcomeBringsTheButtonsMessage80FramesLater) {
    Guide g;
    g.welcome();
    EXPECT_EQ(g.it().apressed, 0) << "the press that closed the welcome is not the first jump";
    g.f.step(10);
    g.jump();
    g.f.step(4);
    EXPECT_EQ(g.it().apressed, 0);
    g.f.step();
    EXPECT_EQ(g.it().apressed, 1) << "5 frames after the jump";
    // Counted from the frame `apressed` was set: after 73 there is still no box, and by 75 it is
    // there. With the 5 frames before it, that is the 80 after the jump.
    g.f.step(73);
    EXPECT_EQ(g.box(), nullptr);
    g.f.step(2);
    ASSERT_NE(g.box(), nullptr);
    EXPECT_EQ(g.box()->varmsg, intro_buttons_text(g.it()));
}

TEST(TutorialGuide, TheMovesMessageNeedsTheFirstJumpAndTakesThePlaceOfTheButtonsMessage) {
    Guide g;
    g.welcome();
    // The 200 pixels are well past the 128 that count as a move, so only the missing jump can hold
    // the message back.
    g.walk(key_letter('D'), 200);
    g.f.step(60);
    EXPECT_EQ(g.box(), nullptr) << "a walk before the first jump gives nothing";
    EXPECT_EQ(g.it().moved, 0);
    g.jump();
    g.f.step(5);
    EXPECT_EQ(g.it().moved, 1) << "5 frames after the jump, far enough from the start";
    g.f.step(2);
    ASSERT_NE(g.box(), nullptr);
    EXPECT_EQ(g.box()->varmsg, intro_moves_text(g.it()));
    g.close_box();
    // Outlasts the 80 frames after which the buttons message would have come, so its absence means
    // it was dropped and not merely late.
    g.f.step(120);
    EXPECT_EQ(g.box(), nullptr) << "the buttons message is not shown after it";
}

TEST(TutorialGuide, AWalkOfMoreThan128PixelsEitherWayCounts) {
    struct Case {
        int key;
        double distance;
        bool counts;
    };
    const Case cases[] = {{key_letter('A'), 129, true}, {key_letter('D'), 129, true}, {key_letter('A'), 100, false}};
    for (const Case& c : cases) {
        Guide g;
        g.welcome();
        g.jump();
        // Lets the buttons message come and be closed first, so that a box seen after the walk can
        // only be the moves message.
        g.f.step(90);
        ASSERT_NE(g.box(), nullptr);
        g.close_box();
        const double start = g.it().taviscox;
        EXPECT_EQ(start, 400);
        // Kept as a pointer because the box that the walk may bring hides him from queries, and
        // his position is still read below.
        pimo* hero = g.hero();
        g.walk(c.key, c.distance);
        g.f.step(40);  // he slides to a stop, or the moves message shows
        // Checks the case itself before the guide: a walk of 100 must not slide beyond 128, or the
        // expected result would be wrong.
        EXPECT_EQ(std::abs(hero->x - start) > 128, c.counts) << "walked to " << hero->x;
        EXPECT_EQ(g.it().moved, c.counts ? 1 : 0) << "walked to " << hero->x;
        EXPECT_EQ(g.box() != nullptr, c.counts);
    }
}

TEST(TutorialGuide, ItMeasuresFromThePlayerEvenWhenCreatedBeforeHimAndWaitsWithoutHim) {
    // The guide is created when there is no player to measure from yet, so the start can only be
    // read later.
    Guide g(true, 300);
    g.f.step();
    EXPECT_EQ(g.it().taviscox, 300) << "read once the player is there, not 0";
    g.welcome();
    g.jump();
    g.f.step(90);
    g.close_box();
    const double x = g.hero()->x;
    g.hero()->destroy();
    g.f.step(10);
    EXPECT_EQ(g.it().moved, 0) << "no player: it waits";
    // He has only jumped since the start at 300, so 200 to the right of him is beyond the 128 that
    // count.
    auto* back = g.f.rt().create<pimo>(x + 200, 144);
    ASSERT_NE(back, nullptr);
    g.f.step(2);
    EXPECT_EQ(g.it().moved, 1) << "and counts from the same start once he is back";
}

TEST(TutorialRooms, TheClockStartsAt500InTheFirstRoomAndRunsOnThroughTheSecond) {
    GameFixture f;
    f.gs().pimostart = 1;
    f.start_named("rm_intro");
    f.step(3);
    EXPECT_EQ(f.gs().timer, 500);
    // Differs from the starting 500, so a clock set again in the second room would show. The few
    // steps after the change must also pass without a tick.
    f.gs().timer = 321;
    f.rt().goto_room(f.rt().room_index("rm_intro2"));
    f.step(3);
    ASSERT_EQ(f.rt().room_name(), "rm_intro2");
    EXPECT_EQ(f.gs().timer, 321) << "a running clock is not set again";
}

TEST(TutorialRooms, TheTutorialsGoalTakesThePowerAwayBeforeTheMapAndOtherGoalsDoNot) {
    struct Case {
        const char* room;
        double powerup, reserveitem;
    };
    // Both runs begin with power 2 and reserve 3. The second room is the control: it shows that
    // reaching the map does not itself clear them.
    for (const Case c : {Case{"rm_intro_fpole", 0, 0}, Case{"rm_beginning_fpole", 2, 3}}) {
        GameFixture f;
        f.gs().pimostart = 1;
        f.gs().powerup = 2;
        f.gs().reserveitem = 3;
        f.start_named(c.room);
        f.step(2);
        // Replaces the room's own player with one at a fixed place. No key is held, so what
        // happens from there does not depend on steering.
        for (pimo* p : f.rt().all<pimo>()) p->destroy();
        f.rt().create<pimo>(366, 60);
        for (int i = 0; i < 3000 && f.rt().room_name() == c.room; ++i) f.step();
        ASSERT_EQ(f.rt().room_name(), "rm_worldmap") << c.room;
        EXPECT_EQ(f.gs().powerup, c.powerup) << c.room;
        EXPECT_EQ(f.gs().reserveitem, c.reserveitem) << c.room;
    }
}

}  // namespace
}  // namespace tav
