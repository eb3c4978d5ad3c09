// The level manager: clock, music, camera, sleeping far things, the view-edge rule, coins into lives, the
// run meter, the reserve drop, the P-switch state, placing the player and what he carries between rooms.
#include "level/levelmanager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/carry.hpp"
#include "core/deactivation.hpp"
#include "enemies/enemy_protocol.hpp"
#include "core/effects.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

namespace A = levelalarm;

// Stand-ins for the types of other families the manager makes or changes by name. Each is registered only
// while the game has no type of that name itself, so the tests keep running once the real one is there.
class stand_in : public Instance {};
class stand_brick : public stand_in {};

// Belongs to the enemy family that the manager puts to sleep far from the view. The sleep test
// compares its x before and after ten frames.
class testenemy : public deactenemyparent {
public:
    // Sleeping things must not move: a plain enemy that walks shows it.
    static void events(EventTable<testenemy>& e) { e.step(&testenemy::walk); }

private:
    void walk() { x += 1; }
};
// Stands for the second family that sleeps when far away; a plain stand_in belongs to neither
// family and stays awake at any distance.
class testobject : public deactivation {};
// The two kinds a player can bring along: this one is carried in the hands, holding 1, and the
// next is held in front, holding 2.
class testcarried : public carryparent {};
class testheld : public holdparent {};

template <class T> void stand(Registry& r, const char* name, const char* sprite = "spr_coin") {
    // When the name is already taken nothing is added, and the rooms then create the registered
    // type. Tests may therefore rely on the name and the position of such a thing, but not on its
    // C++ class.
    if (r.find(name) == nullptr) r.add<T>({name, sprite});
}

// Handed to the base fixture's constructor, so these names are known before any test loads a room
// text that uses them.
void extra_types(Registry& r) {
    r.add<stand_in>({"stand_in"});
    stand<stand_brick>(r, "brick", "spr_questionblock");
    r.add<testenemy, deactenemyparent>({"testenemy", "spr_coin"});
    r.add<testobject, deactivation>({"testobject", "spr_coin"});
    r.add<testcarried, carryparent>({"testcarried", "spr_solid"});
    r.add<testheld, holdparent>({"testheld", "spr_solid"});
}

// A level room: wide, with a floor along its bottom three rows (y 160 on in a room 216 high), and the view
// following the manager as every level's does.
std::string level(const std::string& objects, const std::string& name = "rm_level", int w = 4000, int h = 216) {
    std::string map;
    // Whole rows are counted: 216 / 16 gives 13, so the floor is rows 10 to 12 and the last 8
    // pixels get no map row. A room 800 high has 50 rows and its floor starts at 47 * 16 = 752,
    // far below the players placed in it.
    const int cols = w / 16, rows = h / 16;
    for (int r = 0; r < rows; ++r) map += std::string(static_cast<std::size_t>(cols), r >= rows - 3 ? '#' : '.') + "\n";
    // The borders leave a band in the middle of the view in which the manager can move without
    // moving the view: 384 - 2 * 160 = 64 pixels wide and 216 - 2 * 72 = 72 high. The camera tests
    // depend on these numbers.
    return "room " + name + "\nsize " + std::to_string(w) + " " + std::to_string(h) +
           "\nview 384 216 follow levelmanager border 160 72\nlegend\n  # solid\nmap\n" + map + "objects\n" + objects;
}
// One screen with a floor and a view that stays put.
std::string screen(const std::string& objects, int h = 216) {
    std::string map;
    const int rows = h / 16;
    // 24 columns of 16 pixels make up the 384 of the view, so the room cannot scroll sideways.
    for (int r = 0; r < rows; ++r) map += std::string(24, r >= rows - 3 ? '#' : '.') + "\n";
    return "room rm_fixed\nsize 384 " + std::to_string(h) + "\nview 384 216\nlegend\n  # solid\nmap\n" + map +
           "objects\n" + objects;
}

struct Fixture : test::GameFixture {
    // Most rooms here are a level's later rooms; the tests of the way in from the map say so.
    Fixture() : GameFixture(extra_types) { gs().pimostart = 1; }
    // The manager, also while a pause menu holds it asleep.
    levelmanager& lm() {
        // Goes through instances() because that list holds sleeping things too, while count()
        // leaves them out. The type check is what makes the cast valid.
        for (Instance* i : rt().instances()) {
            if (i->type().derives_from(rt().type<levelmanager>())) return *static_cast<levelmanager*>(i);
        }
        // Throwing lets the function return a reference, and a room without a manager ends the
        // test with a message instead of a null access.
        throw std::logic_error("no level manager");
    }
    // Null while no player is there, for instance after his death or while a pipe traveller has
    // taken his place.
    pimo* player() { return rt().first<pimo>(); }
    // Counts things that are awake; a sleeping one drops out of the number. The name must be
    // registered, because the lookup is dereferenced unchecked.
    int count(const char* type) { return rt().count(*registry.find(type)); }
    Instance* first(const char* type) { return rt().first(*registry.find(type)); }
    // Frames on which a sound started.
    std::vector<std::int64_t> starts(const std::string& sound) {
        // Holds one frame number for each start, so the size tells how often a sound began and the
        // entries tell when. Whether it still sounds is a different question, which playing()
        // answers.
        std::vector<std::int64_t> out;
        for (const auto& [frame, name] : engine->sounds_started()) {
            if (name == sound) out.push_back(frame);
        }
        return out;
    }
    bool playing(const std::string& sound) { return engine->mixer.is_playing(engine->sound_index(sound)); }
    // The name of music number n, which the rooms below play.
    std::string track(int n) { return engine->sounds.by_index(n)->name; }
    // Goes to another room at the end of the next frame.
    void go(int room) {
        rt().goto_room(room);
        step();
    }
};

// ---------------------------------------------------------------- the clock

TEST(LevelClock, FromThreeHundredItHurriesUpAtOneHundredAndOneAndKillsAfterOne) {
    Fixture f;
    f.start(level("  levelmanager 0 0 leveltime=300 levelmusic=2\n  pimo 200 100\n"));
    EXPECT_EQ(f.lm().clock_text(), "300");
    // One unit lasts 60 frames, so 300 falls to 101 on step 60 * 199. Stopping one step earlier
    // must still show 102, which pins the tick to its exact frame.
    f.step(60 * 199 - 1);
    EXPECT_EQ(f.lm().clock_text(), "102");
    f.step();
    EXPECT_EQ(f.lm().clock_text(), "101");
    const std::int64_t shown_101 = f.rt().frame() - 1;
    // Covers the 60 frames to the hurry-up and the 120 more until the music returns, with 10
    // frames to spare.
    f.step(60 + 120 + 10);
    const auto hurry = f.starts("snd_hurryup");
    ASSERT_EQ(hurry.size(), 1u);
    EXPECT_EQ(hurry[0], shown_101 + 60);
    // The level music started at the room's start and again 120 frames after the hurry-up.
    const auto music = f.starts(f.track(2));
    ASSERT_EQ(music.size(), 2u);
    EXPECT_EQ(music[1], hurry[0] + 120);

    // On to "001": the player dies 61 frames later, one frame after the clock shows "000".
    while (f.gs().timer > 1) f.step();
    EXPECT_EQ(f.lm().clock_text(), "001");
    f.step(60);
    EXPECT_EQ(f.lm().clock_text(), "000");
    ASSERT_NE(f.player(), nullptr);
    // Copied while the player still exists, as the next step removes him; the dead form must
    // appear on exactly this spot.
    const double px = f.player()->x, py = f.player()->y;
    f.step();
    EXPECT_EQ(f.player(), nullptr);
    ASSERT_EQ(f.count("deadpimo"), 1);
    EXPECT_EQ(f.first("deadpimo")->x, px);
    EXPECT_EQ(f.first("deadpimo")->y, py);
}

TEST(LevelClock, TheHurryUpAndTheTimeUpFollowTheClocksValueOnEveryWayIn) {
    // Steps are counted from the room's start, 1 for the first; -1: not within the run.
    struct Case {
        const char* what;
        double timer;        // the clock brought in from the last room; 0 takes the room's start value
        double leveltime;
        const char* shows;   // the clock at the room's start
        int hurry_step;
        int death_step;
    };
    // With 60 steps to a unit, 102 needs 60 steps to reach 101 and 60 more to the hurry-up, which
    // makes 120. From 001 the clock is at zero after 60 steps and the death follows on step 61.
    // The fractional values keep the timing of the number they show: 101.5 acts as 102, and 2.5
    // acts as 2, so death comes on step 2 * 60 + 1 = 121.
    const Case cases[] = {
        {"entered at 001", 1, 300, "001", -1, 61},
        {"entered at 101", 101, 300, "101", 60, -1},
        {"entered at 102", 102, 300, "102", 120, -1},
        {"a start value with a fraction below 101", 0, 101.5, "102", 120, -1},
        {"a start value with a fraction that runs out", 0, 2.5, "002", -1, 121},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.gs().timer = c.timer;
        f.start(level("  levelmanager 0 0 leveltime=" + std::to_string(c.leveltime) + " levelmusic=2\n  pimo 200 100\n"));
        EXPECT_EQ(f.lm().clock_text(), c.shows) << c.what;
        const std::int64_t first_frame = f.rt().frame();
        int death = -1;
        // Tracks the minimum over the whole run, since a dip below zero that was corrected later
        // would not show in the final value.
        double lowest = f.gs().timer;
        for (int n = 1; n <= 300; ++n) {
            f.step();
            lowest = std::min(lowest, f.gs().timer);
            // Keeps the first step without a player; later steps must not overwrite it.
            if (death < 0 && f.player() == nullptr) death = n;
        }
        const auto hurry = f.starts("snd_hurryup");
        // Sounds are logged by frame number, so the start frame is taken off and one added to
        // count steps from 1. A sound on the first step gives 1.
        const int hurry_step = hurry.empty() ? -1 : static_cast<int>(hurry[0] - first_frame) + 1;
        EXPECT_EQ(hurry_step, c.hurry_step) << c.what;
        EXPECT_EQ(death, c.death_step) << c.what;
        EXPECT_GE(lowest, 0) << c.what << ": the clock never runs below zero";
    }
}

TEST(LevelClock, HurryUpStopsTheMusicOneFrameLater) {
    Fixture f;
    // Bringing in a clock of 102 skips the three minutes that a start value of 300 would need.
    f.gs().timer = 102;
    f.start(level("  levelmanager 0 0 levelmusic=2\n  pimo 200 100\n"));
    // This ends on the very frame of the hurry-up, when the level music still plays; the single
    // step after it has to silence the music.
    f.step(60 + 60);
    ASSERT_EQ(f.starts("snd_hurryup").size(), 1u);
    EXPECT_TRUE(f.playing(f.track(2)));
    f.step();
    EXPECT_FALSE(f.playing(f.track(2)));
}

TEST(LevelClock, NoStartValueAndNoClockShowsZerosAndNeverTicks) {
    Fixture f;
    f.start(level("  levelmanager 0 0 leveltime=0\n  pimo 200 100\n"));
    f.step(400);
    EXPECT_EQ(f.gs().timer, 0);
    EXPECT_EQ(f.lm().clock_text(), "000");
    // An alarm at zero or below is not running, so the clock was not armed at all, as opposed to
    // ticking without effect.
    EXPECT_LE(f.lm().alarm[A::clock], 0);
    EXPECT_NE(f.player(), nullptr) << "a clock that never ran does not kill";
}

TEST(LevelClock, TheNextRoomOfTheLevelKeepsTheRunningClock) {
    Fixture f;
    // Its manager also asks for 300, so a value of 298 after the change proves that the running
    // clock wins over the room's start value.
    const int second = f.add_room(level("  levelmanager 0 0 leveltime=300\n  pimo 200 100\n", "rm_second"));
    f.start(level("  levelmanager 0 0 leveltime=300\n  pimo 200 100\n"));
    f.step(120);
    EXPECT_EQ(f.gs().timer, 298);
    f.go(second);
    EXPECT_EQ(f.gs().timer, 298);
    // The new room counts a full 60 frames before its first tick; the frame spent on the room
    // change is not part of them.
    f.step(60);
    EXPECT_EQ(f.gs().timer, 297);
}

TEST(LevelClock, AClockThatRanOutStaysStoppedInTheNextRoomAndStillKills) {
    Fixture f;
    // The clock runs out while no player is there (he is in a pipe): the death waits for him.
    const int second = f.add_room(level("  levelmanager 0 0 leveltime=300\n  pimo 200 100\n", "rm_second"));
    const int third = f.add_room(level("  levelmanager 0 0 leveltime=300\n  pimo 200 100\n", "rm_third"));
    // This room has no player on purpose. Two units run out after 2 * 60 = 120 frames with nobody
    // to kill, and the zero is taken along into the next room.
    f.start(level("  levelmanager 0 0 leveltime=2\n"));
    f.step(120);
    EXPECT_EQ(f.gs().timer, 0);
    f.go(second);
    EXPECT_EQ(f.gs().timer, 0) << "the next room's start value does not wind it up again";
    // The first step in a room entered with a used-up clock is enough to kill the player placed
    // there.
    f.step();
    EXPECT_EQ(f.player(), nullptr);
    EXPECT_EQ(f.count("deadpimo"), 1);
    // Back on the map the next level starts its clock afresh.
    f.gs().pimostart = 0;
    f.go(third);
    EXPECT_EQ(f.gs().timer, 300);
    // A few frames are needed here, because the leftover death in the second room also struck
    // after the start and not during it.
    f.step(5);
    EXPECT_NE(f.player(), nullptr);
}

TEST(LevelClock, HurryUpWaitsForTheStarMusicInStepsOfSixty) {
    Fixture f;
    f.gs().timer = 102;
    f.start(level("  levelmanager 0 0 levelmusic=2\n  pimo 200 100\n"));
    // The star music is started by hand with no star in the room, so it is the sound that holds
    // the hurry-up back.
    f.engine->play(f.engine->sound_index("snd_gambrix"), 99, true);
    f.step(60 + 60 + 60 * 3);
    EXPECT_TRUE(f.starts("snd_hurryup").empty());
    f.engine->mixer.stop(f.engine->sound_index("snd_gambrix"));
    f.step(60);
    // 101 shows on frame 59; the hurry-up tries on frame 119 and again every 60 frames: 179, 239, 299 find
    // the star music, 359 does not.
    const auto hurry = f.starts("snd_hurryup");
    ASSERT_EQ(hurry.size(), 1u);
    EXPECT_EQ(hurry[0], 359);
}

TEST(LevelClock, MusicOffForGoodSilencesTheHurryUpAndKeepsTheMusicOff) {
    Fixture f;
    f.gs().timer = 102;
    f.start(level("  levelmanager 0 0 levelmusic=2\n  pimo 200 100\n"));
    f.step(5);
    EXPECT_TRUE(f.playing(f.track(2)));
    // Takes effect at once, without a step. It also has to outlast everything that would start the
    // music later: the hurry-up, its restart 120 frames on, and the alarm set by hand below.
    f.lm().user(3);
    EXPECT_FALSE(f.playing(f.track(2)));
    // 320 frames reach past the hurry-up due on step 120 and the music restart that would follow
    // it 120 frames later.
    f.step(60 + 60 + 200);
    EXPECT_TRUE(f.starts("snd_hurryup").empty());
    EXPECT_FALSE(f.playing(f.track(2)));
    // A star running out asks for the music again (alarm 0): it stays off.
    f.lm().alarm[A::music_start] = 1;
    f.step(2);
    EXPECT_FALSE(f.playing(f.track(2)));
}

// ---------------------------------------------------------------- music

TEST(LevelMusic, AnotherTrackStopsTheOldOneAndTheSameTrackPlaysOn) {
    Fixture f;
    const int same = f.add_room(level("  levelmanager 0 0 levelmusic=2\n", "rm_same"));
    const int other = f.add_room(level("  levelmanager 0 0 levelmusic=24\n", "rm_other"));
    f.start(level("  levelmanager 0 0 levelmusic=2\n"));
    f.step();
    EXPECT_TRUE(f.starts(f.track(2)).empty()) << "the music waits 2 frames";
    f.step();
    EXPECT_EQ(f.starts(f.track(2)).size(), 1u);
    EXPECT_EQ(f.gs().levelmusic, 2);
    f.go(same);
    f.step(5);
    EXPECT_EQ(f.starts(f.track(2)).size(), 1u) << "not started twice";
    EXPECT_TRUE(f.playing(f.track(2)));
    f.go(other);
    // The old track is already silent at the end of the changing frame, although the new one still
    // has its 2 frames to wait. The stored track number changes in the same frame.
    EXPECT_FALSE(f.playing(f.track(2)));
    EXPECT_EQ(f.gs().levelmusic, 24);
}

// ---------------------------------------------------------------- coins and the reserve

TEST(LevelCoins, EveryHundredCoinsBecomeALife) {
    struct Case {
        double coins, lives, want_coins, want_lives;
    };
    // Coins above the hundred are kept, so 105 leaves 5. At 99 lives the hundred coins are still
    // taken but the count of lives stays where it is.
    for (const Case c : {Case{100, 5, 0, 6}, Case{99, 5, 99, 5}, Case{100, 99, 0, 99}, Case{105, 3, 5, 4}}) {
        Fixture f;
        f.gs().coins = c.coins;
        f.gs().lives_ = c.lives;
        f.start(level("  levelmanager 0 0\n  pimo 200 100\n"));
        f.step();
        EXPECT_EQ(f.gs().coins, c.want_coins) << c.coins;
        EXPECT_EQ(f.gs().lives_, c.want_lives) << c.coins;
    }
}

TEST(LevelCoins, TheHundredthCoinShowsALifeBesideThePlayer) {
    Fixture f;
    f.gs().coins = 99;
    f.start(level("  levelmanager 0 0\n  pimo 200 100\n"));
    f.step();
    f.gs().coins += 1;
    f.step();
    EXPECT_EQ(f.gs().coins, 0);
    // The game state of the fixture begins with 5 lives, so one more makes 6.
    EXPECT_EQ(f.gs().lives_, 6);
    ASSERT_EQ(f.rt().count<score>(), 1);
    // The sign appears 8 pixels left of the player, who stands at 200.
    EXPECT_NEAR(f.rt().first<score>()->x, 192, 0.001);
    EXPECT_FALSE(f.starts("snd_1up").empty());
}

TEST(LevelReserve, DropsAtTheViewCornerButNotInTheRoomsFirstThreeFrames) {
    // The room is entered at the end of frame 0, which counts as its first; a press on frame 1 or 2 (the
    // second and third) does nothing, one on frame 3 drops the item.
    for (const int press : {1, 2, 3}) {
        Fixture f;
        const int lvl = f.add_room(level("  levelmanager 0 0\n  pimo 1000 100\n"));
        f.gs().reserveitem = 1;
        f.start("room rm_before\nsize 384 216\nview 384 216\nobjects\n  stand_in 0 0\n");
        f.go(lvl);
        // Going to the room used up frame 0, so press - 1 idle steps make the next step run as
        // frame number press. For a press on frame 1 no idle step is made.
        f.step(press - 1);
        f.hold(vk_space);
        f.step();
        if (press < 3) {
            // Two things share this name: the instance that falls into the room and the code in
            // the game state. A refused press must create no instance and must also leave the code
            // in the box.
            EXPECT_EQ(f.count("reserveitem"), 0) << press;
            EXPECT_EQ(f.gs().reserveitem, 1) << press;
            continue;
        }
        ASSERT_EQ(f.count("reserveitem"), 1);
        const View& v = f.rt().view();
        Instance* item = f.first("reserveitem");
        EXPECT_GT(v.x, 0) << "the view has moved, so the corner is the view's";
        // With the player at 1000 the view begins near 808, so an item placed by room coordinates
        // would land far from here.
        EXPECT_EQ(item->x, v.x + 185);
        EXPECT_EQ(item->y, v.y + 10);
        EXPECT_EQ(item->sprite_index, f.engine->sprite_index("spr_mushroom"));
        EXPECT_EQ(f.gs().reserveitem, 0);
    }
}

TEST(LevelReserve, AnEmptyBoxDropsNothing) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 1000 100\n"));
    f.step(5);
    f.hold(vk_space);
    f.step();
    EXPECT_EQ(f.count("reserveitem"), 0);
}

TEST(LevelReserve, ACodeWithNoItemDropsNothingAndStaysInTheBox) {
    // None of these codes stands for an item. The code must survive the press, so the box is not
    // emptied when nothing was dropped.
    for (const double code : {17.0, 0.5, 99.0}) {
        Fixture f;
        f.gs().reserveitem = code;
        f.start(level("  levelmanager 0 0\n  pimo 1000 100\n"));
        f.step(5);
        f.hold(vk_space);
        f.step();
        EXPECT_EQ(f.count("reserveitem"), 0) << code;
        EXPECT_EQ(f.gs().reserveitem, code) << code;
    }
}

// ---------------------------------------------------------------- the run meter

// Frames of running at a speed, the player on the ground (or in the air), with the meter read after each.
std::vector<double> meter_run(Fixture& f, int frames, double speed, double state = 1) {
    std::vector<double> out;
    for (int i = 0; i < frames; ++i) {
        pimo* p = f.player();
        p->x = 400;   // running on the spot, so the room never ends
        // Speed and state are forced before every step, because the player's own step would
        // otherwise slow him down or change his state. State 1 is on the ground, 2 in the air, and
        // 0 is used for standing still.
        p->hspeed = speed;
        p->state = state;
        f.step();
        // Entry i holds the meter after frame i + 1 of this run, which is why the tests below use
        // indexes one smaller than the frame they speak of.
        out.push_back(f.lm().pmeter);
    }
    return out;
}

TEST(LevelRunMeter, FullSpeedFillsAStepPerFifteenFramesAndBlinksWhenFull) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 400 100\n"));
    const std::vector<double> m = meter_run(f, 200, 2.3);
    for (int step = 1; step <= 6; ++step) {
        // For step 1 this reads entry 13, frame 14, still at 0, and entry 14, frame 15, at 1. For
        // step 6 the fill falls on entry 89.
        EXPECT_EQ(m[static_cast<std::size_t>(15 * step - 2)], step - 1) << "before tick " << step;
        EXPECT_EQ(m[static_cast<std::size_t>(15 * step - 1)], step) << "at tick " << step;
    }
    const auto sound = f.starts("snd_pmeter");
    ASSERT_EQ(sound.size(), 1u);
    // Frame numbers start at 0, so 89 is the ninetieth frame, the same one on which the meter
    // reached 6.
    EXPECT_EQ(sound[0], 89);
    // Full from frame 90 on, it alternates 6 and 7 every 7 frames.
    for (std::size_t i = 89; i < m.size(); ++i) {
        // The integer division groups seven entries at a time: 89 to 95 give 0 and want 6, 96 to
        // 102 give 1 and want 7.
        const double want = ((i - 89) / 7) % 2 == 0 ? 6 : 7;
        EXPECT_EQ(m[i], want) << "frame " << i + 1;
    }
    EXPECT_TRUE(f.playing("snd_pmeter"));
    // The hold check 300 frames after it filled keeps it full while he runs on the ground.
    const std::vector<double> later = meter_run(f, 400, 2.3);
    // The runs add up to 600 frames, well past the hold check at frame 390.
    EXPECT_GE(*std::min_element(later.begin(), later.end()), 6);
}

TEST(LevelRunMeter, AtTwoItFillsButEachFillEndsWithinSevenFrames) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 400 100\n"));
    // Speed 2.0 is enough to climb but not to stay full. The meter fills at entry 89, is knocked
    // down to 5 seven frames later at entry 96, and needs another 15 frames to reach 6 at entry
    // 111.
    const std::vector<double> m = meter_run(f, 200, 2.0);
    EXPECT_EQ(m[89], 6);
    EXPECT_EQ(m[95], 6);
    EXPECT_EQ(m[96], 5) << "the blink check ends it";
    EXPECT_EQ(m[110], 5);
    EXPECT_EQ(m[111], 6) << "refilled 15 frames later";
    EXPECT_FALSE(std::count(m.begin(), m.end(), 7.0)) << "a meter that never stays full never blinks";
}

TEST(LevelRunMeter, AJumpKeepsItFullUntilTheHoldCheckFindsHimInTheAir) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 400 100\n"));
    meter_run(f, 90, 2.3);
    ASSERT_GE(f.lm().pmeter, 6);
    // 299 more frames in the air: the blink goes on; the hold check at frame 390 ends it.
    const std::vector<double> air = meter_run(f, 300, 2.3, 2);
    EXPECT_GE(air[298], 6);
    EXPECT_EQ(air[299], 5);
    EXPECT_FALSE(f.playing("snd_pmeter"));
}

TEST(LevelRunMeter, StandingStillDrainsAStepEveryThirdTickAndNoPlayerEveryTick) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 400 100\n"));
    f.lm().pmeter = 4;
    // 45 frames hold three ticks of 15, and a standing player loses a step on the third alone, so
    // 4 becomes 3. Without a player the next 30 frames hold two ticks that both drain, and 3
    // becomes 1.
    meter_run(f, 45, 0, 0);
    EXPECT_EQ(f.lm().pmeter, 3) << "three ticks, one of them the third";
    f.lm().user(0);   // the player leaves (a pipe)
    f.step(30);
    EXPECT_EQ(f.lm().pmeter, 1);
}

// ---------------------------------------------------------------- the P-switch state

TEST(LevelPswitch, TenFramesCarriedIntoTheNextRoomRunThirtyThere) {
    Fixture f;
    const int second = f.add_room(level("  levelmanager 0 0 levelmusic=2\n  pimo 200 100\n", "rm_second"));
    f.start(level("  levelmanager 0 0 levelmusic=2\n  pimo 200 100\n"));
    f.step(5);
    f.lm().user(1);
    // Setting the alarm by hand fixes the frames left, so the later numbers don't depend on how
    // long the switch normally lasts.
    f.lm().alarm[A::pswitch_end] = 800;
    EXPECT_EQ(f.lm().switchon, 1);
    EXPECT_TRUE(f.playing("snd_switchsong"));
    f.step();
    EXPECT_FALSE(f.playing(f.track(2))) << "the level music stops a frame after the switch music starts";
    // One step has gone already, so 800 - 1 - 788 leaves 11. The frame that changes the room takes
    // one more, and the ten handed on are raised to the least value of 30.
    f.step(800 - 12);
    EXPECT_EQ(f.lm().alarm[A::pswitch_end], 11);
    f.go(second);
    EXPECT_EQ(f.gs().pswitch, 0) << "taken over by the new room";
    EXPECT_EQ(f.lm().switchon, 1);
    EXPECT_EQ(f.lm().alarm[A::pswitch_end], 30);
    // 29 of the 30 frames must leave the switch on; the step after the checks is the one that ends
    // it.
    f.step(29);
    EXPECT_EQ(f.lm().switchon, 1);
    EXPECT_FALSE(f.playing(f.track(2))) << "the level music waits for the switch";
    f.step();
    EXPECT_EQ(f.lm().switchon, 0);
    EXPECT_FALSE(f.playing("snd_switchsong"));
    f.step();
    EXPECT_TRUE(f.playing(f.track(2))) << "and comes back a frame after it ends";
}

TEST(LevelPswitch, BricksAndCoinsTradePlacesAsleepOrAwakeAndASecondSwapRestoresThem) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 200 100\n  brick 64 64\n  brick 80 64\n"
                  "  coin 96 64\n  coin 112 64\n  coin 3000 64\n"));
    f.step();
    Instance* far_coin = nullptr;
    for (Instance* c : f.rt().all(*f.registry.find("coin"))) {
        if (c->x == 3000) far_coin = c;
    }
    ASSERT_NE(far_coin, nullptr);
    // Put to sleep by hand, so the swap has to deal with a coin that the normal lookups pass over.
    f.rt().deactivate(*far_coin);
    // Reads instances() to include sleeping things, and sorts the positions because swapped things
    // may come in another order than those placed by the room.
    const auto places = [&](const char* type) {
        std::vector<std::pair<double, double>> out;
        for (Instance* i : f.rt().instances()) {
            if (i->type().traits.name == type) out.emplace_back(i->x, i->y);
        }
        std::sort(out.begin(), out.end());
        return out;
    };
    const auto bricks = places("brick"), coins = places("coin");
    f.lm().user(2);
    // Two bricks and three coins trade places, so the counts change over as well: three bricks now
    // stand where the coins were.
    EXPECT_EQ(places("brick"), coins);
    EXPECT_EQ(places("coin"), bricks);
    int asleep = 0;
    for (Instance* i : f.rt().instances()) {
        // Checks that the sleeping state went along with the place: the new brick at 3000 counts
        // here just when it is inactive.
        if (i->type().traits.name == "brick" && i->x == 3000) asleep += i->active() ? 0 : 1;
    }
    EXPECT_EQ(asleep, 1) << "the far one was asleep and stays asleep";
    f.lm().user(2);
    EXPECT_EQ(places("brick"), bricks);
    EXPECT_EQ(places("coin"), coins);
}

TEST(LevelPswitch, TheStateShowsPcoinsAndSpringsAndTakesThemAwayAtItsEnd) {
    Fixture f;
    f.start(level("  levelmanager 0 0 levelmusic=2\n  pimo 200 100\n  pcoin 300 64 visible=0\n"
                  "  spring_hidden 320 96\n"));
    f.step(3);
    f.lm().user(1);
    f.lm().user(1);   // a second press while it runs changes nothing
    // Set after both presses, so the switch runs for 20 frames whatever the presses did to the
    // alarm.
    f.lm().alarm[A::pswitch_end] = 20;
    EXPECT_TRUE(f.first("pcoin")->visible);
    // Exactly one spring also shows that the second press did not make another on the same spot.
    EXPECT_EQ(f.count("spring_blue"), 1);
    EXPECT_EQ(f.first("spring_blue")->x, 320);
    f.step(20);
    EXPECT_EQ(f.lm().switchon, 0);
    EXPECT_FALSE(f.first("pcoin")->visible);
    EXPECT_EQ(f.count("spring_blue"), 0);
    EXPECT_EQ(f.rt().count<smoke>(), 1);
}

TEST(LevelPswitch, ItsEndWithStarPowerBringsTheStarMusicButNotAfterTheMusicWentOff) {
    for (const bool off : {false, true}) {
        Fixture f;
        // The invincibility in the room stands for the star power; while it exists, the star's
        // tune is what should come back at the end, and not the level's.
        f.start(level("  levelmanager 0 0 levelmusic=2\n  pimo 200 100\n  invincibility 0 0\n"));
        f.step(3);
        f.lm().user(1);
        f.lm().alarm[A::pswitch_end] = 10;
        if (off) f.lm().user(3);
        // Ten frames bring the end of the switch, and two more leave time for the music that
        // follows it.
        f.step(12);
        EXPECT_EQ(f.lm().switchon, 0);
        EXPECT_EQ(f.playing("snd_gambrix"), !off) << off;
        EXPECT_FALSE(f.playing(f.track(2))) << off;
    }
}

TEST(LevelPswitch, RoomEndHandsOnTheFramesLeft) {
    Fixture f;
    // This room has no manager on purpose. A manager would take the handed-on frames over and set
    // them back to 0 before the test could read them.
    const int second = f.add_room(level("  stand_in 0 0\n", "rm_second"));
    f.start(level("  levelmanager 0 0\n"));
    f.lm().user(1);
    // The frame in which the room changes still counts down, so 501 arrives as 500.
    f.lm().alarm[A::pswitch_end] = 501;
    f.go(second);
    EXPECT_EQ(f.gs().pswitch, 500);
}

// ---------------------------------------------------------------- placing the player

TEST(LevelPlacement, FromTheMapThePlayerStartsAtTheCheckpoint) {
    Fixture f;
    // A pimostart of 0 in the game state means the level is entered from the map. The type of the
    // same name counted below is the start card.
    f.gs().pimostart = 0;
    f.gs().checkpoint = 777;
    f.start(level("  levelmanager 0 0\n  pimo 40 100\n  stand_in 600 96 @777\n"));
    ASSERT_EQ(f.rt().count<pimo>(), 1);
    // The player stands at the checkpoint's position plus 8 and 16, so 600, 96 becomes 608, 112.
    // The count of one shows that the player placed at 40 did not stay behind as a second one.
    EXPECT_EQ(f.player()->x, 608);
    EXPECT_EQ(f.player()->y, 112);
    EXPECT_EQ(f.gs().pimostart, 1);
    EXPECT_EQ(f.count("pimostart"), 1) << "the start card shows";
}

TEST(LevelPlacement, ACheckpointOfAnotherRoomLeavesThePlacedPlayer) {
    Fixture f;
    f.gs().pimostart = 0;
    // No thing here has the id 777, so the checkpoint cannot be found and the placed player keeps
    // his position, but the card is still shown.
    f.gs().checkpoint = 777;
    f.start(level("  levelmanager 0 0\n  pimo 40 100\n"));
    ASSERT_EQ(f.rt().count<pimo>(), 1);
    EXPECT_EQ(f.player()->x, 40);
    EXPECT_EQ(f.count("pimostart"), 1);
}

TEST(LevelPlacement, NotFromTheMapNoCardAndNoCheckpoint) {
    Fixture f;
    // The room is the same as in the first placement test; the fixture's pimostart of 1 is what
    // makes the checkpoint count for nothing here.
    f.gs().checkpoint = 777;
    f.start(level("  levelmanager 0 0\n  pimo 40 100\n  stand_in 600 96 @777\n"));
    EXPECT_EQ(f.player()->x, 40);
    EXPECT_EQ(f.count("pimostart"), 0);
}

TEST(LevelPlacement, TheLastWarpsArrivalCodeSaysWhoArrivesWhere) {
    struct Case {
        double code;
        const char* type;
    };
    for (const Case c : {Case{0, "pimo"}, Case{1, "warppimo"}, Case{2, "jumpspawn"}, Case{3, "vinespawn"}}) {
        Fixture f;
        f.gs().postchange = c.code;
        f.gs().postx = 320;
        f.gs().posty = 48;
        f.start(level("  levelmanager 0 0\n  pimo 40 100\n"));
        // The code is used up on arrival, so it cannot send the player off again in a later room.
        EXPECT_EQ(f.gs().postchange, -1) << c.type;
        ASSERT_EQ(f.count(c.type), 1) << c.type;
        EXPECT_EQ(f.first(c.type)->x, 320) << c.type;
        // The jump and the vine arrive from the room's bottom edge; the jump rises to the arrival height.
        EXPECT_EQ(f.first(c.type)->y, c.code >= 2 ? f.rt().room_height() : 48) << c.type;
        if (c.code != 0) {
            EXPECT_EQ(f.rt().count<pimo>(), 0) << "the placed player gives way to " << c.type;
        }
    }
}

// ---------------------------------------------------------------- carried over from the last room

TEST(LevelCarryOver, ACarriedThingComesBackInTheHandsAHeldOneInFront) {
    struct Case {
        const char* type;
        double holding, held;
    };
    for (const Case c : {Case{"testcarried", 1, 0}, Case{"testheld", 2, 1}}) {
        Fixture f;
        // The game state carries the type's index and not the thing itself, so the new room builds
        // a fresh one and gives it the stored sprite.
        f.gs().carrieditem = f.registry.find(c.type)->index;
        f.gs().carriedsprite = f.engine->sprite_index("spr_coin");
        f.start(level("  levelmanager 100 50\n  pimo 40 100\n"));
        Instance* thing = f.first(c.type);
        ASSERT_NE(thing, nullptr) << c.type;
        // The thing appears relative to the manager at 100, 50: 8 to the left and 15 down, so 92
        // and 65. The start position is read because it stays the same if the thing is moved into
        // the player's hands.
        EXPECT_EQ(thing->xstart, 92) << c.type;
        EXPECT_EQ(thing->ystart, 65) << c.type;
        EXPECT_EQ(thing->sprite_index, f.engine->sprite_index("spr_coin")) << c.type;
        EXPECT_EQ(f.player()->holding, c.holding) << c.type;
        // The two types are cast separately, each to its own class, to read held.
        const double held = c.holding == 1 ? static_cast<testcarried*>(thing)->held : static_cast<testheld*>(thing)->held;
        EXPECT_EQ(held, c.held) << c.type;
        // Cleared once the thing exists, so that entering a further room doesn't make another
        // copy.
        EXPECT_EQ(f.gs().carrieditem, noone);
        EXPECT_EQ(f.gs().carriedsprite, noone);
        EXPECT_EQ(f.gs().shallihold, 0);
    }
}

TEST(LevelCarryOver, WithoutAPlayerTheNextPlayerTakesTheHoldingOver) {
    Fixture f;
    f.gs().carrieditem = f.registry.find("testcarried")->index;
    f.start(level("  levelmanager 100 50\n"));
    // With nobody to hold the thing, this flag keeps the request for a player who comes later.
    EXPECT_EQ(f.gs().shallihold, 1);
}

TEST(LevelCarryOver, TheRideAndStarPowerComeBack) {
    Fixture f;
    f.gs().tibbo = 1;
    f.gs().star = 12;
    f.gs().carrieditem = f.registry.find("testcarried")->index;
    f.start(level("  levelmanager 100 50 levelmusic=2\n  pimo 40 100\n"));
    EXPECT_EQ(f.count("tibbo"), 1);
    EXPECT_EQ(f.count("testcarried"), 0) << "a rider carries nothing";
    ASSERT_EQ(f.count("invincibility"), 1);
    // The 12 frames left of the star are raised to 30, and the carried value is then cleared so it
    // is not used twice.
    EXPECT_EQ(f.first("invincibility")->alarm[0], 30) << "at least 30 frames";
    EXPECT_EQ(f.gs().star, 0);
    f.step(5);
    EXPECT_FALSE(f.playing(f.track(2))) << "the star's music is on; the level's waits";
}

// ---------------------------------------------------------------- camera and sleeping things

TEST(LevelCamera, TheManagerSitsOnThePlayerAndTheViewKeepsHimNearTheMiddle) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 1000 100\n"));
    f.step();
    EXPECT_EQ(f.lm().x, f.player()->x);
    // The manager takes the player's middle, 16 below his y, and the view follows the manager.
    EXPECT_EQ(f.lm().y, f.player()->y + 16);
    const View& v = f.rt().view();
    EXPECT_NEAR(v.x + 192, 1000, 0.001);
}

TEST(LevelCamera, TheRoomOpensCentredOnThePlayer) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 1000 400\n", "rm_tall", 4000, 800));
    const View& v = f.rt().view();
    // Checked without a step, so the view is centred during the room's start: 192 and 108 are half
    // of 384 and 216, and 400 + 16 gives the middle at 416.
    EXPECT_NEAR(v.x + 192, 1000, 0.001);
    EXPECT_NEAR(v.y + 108, 416, 0.001);
}

TEST(LevelCamera, TheViewLeadsARunningPlayerAndSwingsRoundSlowly) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 1000 128\n"));
    const View& v = f.rt().view();
    // The player's distance from the view's middle. It is negative when the view runs ahead to the
    // right, so it is the lead with its sign turned.
    const auto offset = [&] { return f.player()->x - (v.x + 192); };
    f.hold('D');
    f.hold(vk_enter);
    double last = offset();
    for (int i = 0; i < 150; ++i) {
        f.step();
        EXPECT_LE(std::abs(offset() - last), 1 + 0.001) << "frame " << i;
        EXPECT_LE(std::abs(offset()), 32 + 0.001);
        EXPECT_NEAR(offset(), -f.lm().lead, 0.001) << "the view's middle is the player plus the lead";
        last = offset();
    }
    const double speed = f.player()->hspeed;
    ASSERT_GT(speed, 2);
    // The lead is twelve times the speed up to 32: a speed of 2.3 would give 27.6, and the limit
    // is reached at about 2.67.
    EXPECT_NEAR(f.lm().lead, std::min(32.0, speed * 12), 0.001) << "he runs right and sees far ahead";
    f.let_go('D');
    f.hold('A');
    // Above speed 2 the lead is more than 24, so ten frames at one pixel each cannot bring it to
    // zero; the 80 frames after them are enough to pass it.
    f.step(10);
    EXPECT_GT(f.lm().lead, 0) << "a turn swings the view round a pixel a frame";
    f.step(80);
    EXPECT_LT(f.lm().lead, 0);
}

TEST(LevelCamera, AJumpInsideTheMiddleBandDoesNotMoveTheViewUpOrDown) {
    Fixture f;
    // A pipe traveller stands still wherever it is put, so it shows the rule on its own.
    f.start(level("  levelmanager 0 0\n  warppimo 1000 300\n", "rm_tall", 4000, 800));
    f.step();
    const View& v = f.rt().view();
    // The traveller at 300 puts the manager at 316 and the view's top at 208, so the band reaches
    // from 280 to 352. Thirty up gives 286, still inside. A hundred more gives 186, above the
    // band, and the top moves to 186 - 72 = 114.
    const double settled = v.y;
    Instance* t = f.first("warppimo");
    // Centred, it has 36 pixels of the band above it.
    t->y = t->y - 30;
    f.step();
    EXPECT_EQ(v.y, settled);
    t->y = t->y - 100;
    f.step();
    EXPECT_LT(v.y, settled) << "beyond the band the view follows";
    EXPECT_NEAR(f.lm().y - v.y, 72, 0.001);
}

TEST(LevelCamera, TheViewFollowsATransitFormWhenThereIsNoPlayer) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  warppimo 2000 60\n"));
    f.step();
    // The traveller on open ground walks on at 1 a frame; the manager is where it is.
    const double tx = f.first("warppimo")->x;
    // Starts at 2000 and takes one step of 1; an equal manager position shows that the manager is
    // placed after the traveller has moved in the same frame.
    EXPECT_EQ(tx, 2001);
    EXPECT_EQ(f.lm().x, tx);
    EXPECT_EQ(f.lm().y, 76);
    EXPECT_NEAR(f.rt().view().x, tx - 192, 0.001);
}

TEST(LevelCamera, AnAutoScrollOwnsTheCamera) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 1000 100\n  autoscroll 600 108\n"));
    f.step();
    // The scroller moves on by itself; the manager sits on it wherever it has got to.
    const double scroll_x = f.first("autoscroll")->x;
    EXPECT_NEAR(scroll_x, 600, 1);
    // The player at 1000 is still in the room, so this also shows that the scroller comes before
    // him.
    EXPECT_EQ(f.lm().x, scroll_x);
    EXPECT_NEAR(f.rt().view().x, scroll_x - 192, 0.001);
}

TEST(LevelSleep, FarEnemiesAndObjectsSleepAndWakeWithinThirtyTwoPixels) {
    Fixture f;
    // The view covers x 808..1191 around the player at 1000.
    f.start(level("  levelmanager 0 0\n  pimo 1000 100\n  testenemy 1210 100\n  testenemy 1300 100\n"
                  "  testobject 700 100\n  stand_in 1100 100\n  stand_in 3000 100\n"));
    f.step();
    std::vector<testenemy*> enemies;
    for (Instance* i : f.rt().instances()) {
        if (i->type().traits.name == "testenemy") enemies.push_back(static_cast<testenemy*>(i));
    }
    ASSERT_EQ(enemies.size(), 2u);
    // 1210 lies below 1191 + 32 = 1223 and stays awake, while 1300 lies beyond it. On the other
    // side 700 is below 808 - 32 = 776, so that object sleeps.
    EXPECT_TRUE(enemies[0]->active()) << "within 32 pixels of the view";
    EXPECT_FALSE(enemies[1]->active());
    EXPECT_EQ(f.count("stand_in"), 2) << "other things never sleep, however far";
    EXPECT_EQ(f.count("testobject"), 0) << "far objects sleep too";
    const double asleep_x = enemies[1]->x;
    f.step(10);
    EXPECT_EQ(enemies[1]->x, asleep_x) << "asleep, it does not move";
    // The player walks up to it and it wakes.
    f.player()->x = 1200;
    // With the player at 1200 the view reaches from about 1008 to 1391, which takes in the sleeper
    // at 1300.
    f.step(2);
    EXPECT_TRUE(enemies[1]->active());
    // Anything asleep near the view wakes, whoever put it to sleep.
    f.rt().deactivate(*f.first("stand_in"));
    // Falls at once, before any step, so the step that follows is what wakes it again.
    EXPECT_EQ(f.count("stand_in"), 1);
    f.step();
    EXPECT_EQ(f.count("stand_in"), 2);
}

TEST(LevelViewEdge, ThePlayerIsKeptFivePixelsInsideTheViewOnceTheBarrierIsOff) {
    struct Case {
        double x;
        int key;
        double want_x;   // where he is after 30 frames walking; 0: anywhere past where he started
    };
    // In a view of 384 the limits are 5 and 384 - 5 = 379. The first two players walk into a limit
    // and the last two start on one and walk away, to show that a player at the edge is not stuck
    // there.
    for (const Case c : {Case{20, 'A', 5}, Case{364, 'D', 379}, Case{5, 'D', 0}, Case{379, 'A', 0}}) {
        Fixture f;
        f.start(screen("  levelmanager 0 0\n  pimo " + std::to_string(c.x) + " 128\n"));
        // The barrier goes off in the first three frames, and the edge rule works from then on.
        f.step(3);
        EXPECT_EQ(f.lm().barrier, 0);
        f.hold(c.key);
        f.step(30);
        const pimo* p = f.player();
        if (c.want_x != 0) {
            EXPECT_EQ(p->x, c.want_x) << c.x;
            EXPECT_EQ(p->hspeed, 0) << "his speed toward the edge is gone: " << c.x;
        } else {
            EXPECT_GT(std::abs(p->x - c.x), 10) << "walking away from the edge is free: " << c.x;
        }
    }
}

TEST(LevelViewEdge, TheFirstFramesLeaveThePlayerWhereHeIs) {
    Fixture f;
    f.start(screen("  levelmanager 0 0\n  pimo 1 100\n"));
    // At x 1 he already stands outside the limit of 5; two frames leave him alone and the third
    // pushes him in.
    f.step(2);
    EXPECT_EQ(f.player()->x, 1);
    f.step();
    EXPECT_EQ(f.player()->x, 5);
}

TEST(LevelShake, TheViewShakesFourPixelsWhileTheCrashSoundPlays) {
    Fixture f;
    // A height of 400 leaves the view 184 pixels to travel, so from 100 it can shake up and down
    // without meeting the room's edge.
    f.start(screen("  levelmanager 0 0\n", 400));
    f.rt().view().y = 100;
    f.step();
    f.engine->play(f.engine->sound_index("snd_krunsel"));
    std::vector<double> ys;
    for (int i = 0; i < 30; ++i) {
        f.step();
        ys.push_back(f.rt().view().y);
    }
    EXPECT_EQ(ys[1], 100) << "armed for 2 frames";
    EXPECT_EQ(std::abs(ys[2] - 100), 4);
    // Entries 2 to 8 are seven frames with one offset, and the next change falls on entry 9.
    EXPECT_EQ(ys[2], ys[8]) << "and again every 7 frames";
    EXPECT_NE(ys[9], ys[8]);
    for (double y : ys) EXPECT_LE(std::abs(y - 100), 8);
}

// ---------------------------------------------------------------- pause and mute

TEST(LevelPause, PauseOpensTheMenuOnlyWhenReadyButTheBackgroundAlwaysDoes) {
    {
        Fixture f;
        f.start(level("  levelmanager 0 0\n  pimo 200 100\n"));
        f.step(3);
        f.hold(vk_control);
        f.step();
        EXPECT_EQ(f.count("pauseshade"), 1);
        // Opening the menu clears this flag, and the second half of the test sets the same value
        // by hand to stand for a menu that is open.
        EXPECT_EQ(f.lm().readyforpause, 0);
    }
    Fixture f;
    f.start(level("  levelmanager 0 0\n  pimo 200 100\n"));
    f.step(3);
    f.lm().readyforpause = 0;
    f.hold(vk_control);
    f.step();
    EXPECT_EQ(f.count("pauseshade"), 0) << "not while a menu is open";
    // The pause key is released first, so the shade that appears next can be put down to the game
    // going into the background.
    f.let_go_all();
    f.held().backgrounded = true;
    f.step();
    EXPECT_EQ(f.count("pauseshade"), 1);
}

TEST(LevelMute, KeyNTogglesTheSound) {
    Fixture f;
    f.start(level("  levelmanager 0 0\n"));
    f.hold('N');
    f.step();
    EXPECT_EQ(f.gs().vmbutton, 1);
    EXPECT_EQ(f.engine->mixer.gain(), 0);
    // The key has to come up for a frame between the two presses, so that the second one counts as
    // new and switches the sound back on.
    f.let_go('N');
    f.step();
    f.hold('N');
    f.step();
    EXPECT_EQ(f.gs().vmbutton, 0);
    EXPECT_EQ(f.engine->mixer.gain(), 1);
}

}  // namespace
}  // namespace tav
