// The save menu on the world map: its three entries, what each writes, the refusals with no slot or a
// failed write, its on-screen arrows, and the save spot that opens it after a cleared level.
#include "campaign/savemenu.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "campaign/slot_files.hpp"
#include "map_fixture.hpp"
#include "platform/keys.hpp"

namespace tav {
namespace {

// The CR LF pair and the 0x01 byte would give away a newline translation or a text-mode rewrite,
// so the fixture writes and reads the slot file in binary mode.
const std::string old_record = "an old campaign, byte for byte\r\n\x01\n";

struct SaveFixture : test::MapFixture {
    savemenu* menu = nullptr;
    // The slot file, the score 3100 and the 8 lives are in place before the menu exists. The
    // single step gives the menu one frame of life before a test sends it a key.
    SaveFixture() {
        begin("  mappimo 96 48\n");
        gs().file = "engine.so";
        std::ofstream(data_dir + "/engine.so", std::ios::binary) << old_record;
        gs().score_ = 3100;
        gs().lives_ = 8;
        menu = rt().create<savemenu>(96, 48);
        step();
    }
    void tap(int key) {
        press(key);
        step();
    }
    // Reads the file from disk on each call, so a test compares what was really written and not
    // what the game holds in memory.
    std::string record() const {
        std::ifstream in(data_dir + "/engine.so", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Looks the menu up anew, because `menu` is set once in the constructor and is not cleared
    // when the menu closes.
    bool open() { return rt().first<savemenu>() != nullptr; }
};

TEST(SaveMenu, OpeningHoldsTheMapPlayerWithTheMessageSounds) {
    SaveFixture f;
    EXPECT_EQ(f.player().ready, 1);
    EXPECT_EQ(f.sounds("snd_message"), 1);
    EXPECT_EQ(f.sounds("snd_feddelo"), 1);
    EXPECT_EQ(f.menu->menu, (std::array<std::string, 3>{"Save and continue", "Save and quit", "Continue without saving"}));
}

TEST(SaveMenu, ContinueWithoutSavingLeavesTheSlotFileByteForByte) {
    SaveFixture f;
    f.tap('S');
    f.tap('S');
    f.tap(vk_shift);
    EXPECT_FALSE(f.open());
    EXPECT_EQ(f.record(), old_record);
    EXPECT_EQ(f.player().ready, 0);
    EXPECT_EQ(f.rt().room_name(), "rm_maptest");
}

// The record is loaded into a fresh GameState, so 3100 and 8 can only have come through the file
// and not from the running game.
TEST(SaveMenu, SaveAndContinueWritesTheSlotAndStaysOnTheMap) {
    SaveFixture f;
    f.tap(vk_shift);
    EXPECT_FALSE(f.open());
    EXPECT_NE(f.record(), old_record);
    EXPECT_EQ(f.rt().room_name(), "rm_maptest");
    EXPECT_EQ(f.player().ready, 0);
    GameState back;
    load_slot(*f.engine, back, "engine.so");
    EXPECT_EQ(back.score_, 3100);
    EXPECT_EQ(back.lives_, 8);
}

TEST(SaveMenu, SaveAndQuitWritesTheSlotSilencesEverythingAndGoesToTheTitle) {
    SaveFixture f;
    const int music = f.engine->sound_index("snd_mapmusic");
    f.engine->play(music, 99, true);
    // One press down moves from entry 0 to entry 1. Jump is then held for a single frame, so the
    // mixer is checked right after the choice and the room one frame later.
    f.press('S');
    f.hold(vk_shift);
    f.step();
    EXPECT_FALSE(f.engine->mixer.is_playing(music));
    f.let_go(vk_shift);
    f.step();
    EXPECT_NE(f.record(), old_record);
    EXPECT_EQ(f.rt().room_name(), "rm_title");
}

TEST(SaveMenu, WithNoSlotASaveIsRefusedAndTheMenuStaysOpen) {
    SaveFixture f;
    // The slot name is cleared after the menu was created, so the refusal shows that the menu
    // reads it when an entry is chosen. The empty list of written files shows that no write was
    // made.
    f.gs().file = "";
    f.tap(vk_shift);
    EXPECT_TRUE(f.open());
    EXPECT_EQ(f.sounds("snd_wrong"), 1);
    EXPECT_EQ(f.sounds("snd_correct"), 0);
    EXPECT_EQ(f.player().ready, 1);
    EXPECT_EQ(f.engine->storage.written().size(), 0u);
}

// Picks the entry that would leave the room, so the test also shows that a failed write stops the
// quit.
TEST(SaveMenu, AFailedWriteIsRefusedAndTheMenuStaysOpen) {
    SaveFixture f;
    // A folder where the slot file should be: nothing can be renamed over it.
    std::filesystem::remove(f.data_dir + "/engine.so");
    std::filesystem::create_directory(f.data_dir + "/engine.so");
    f.press('S');
    f.tap(vk_shift);  // Save and quit
    EXPECT_TRUE(f.open());
    EXPECT_EQ(f.sounds("snd_wrong"), 1);
    EXPECT_EQ(f.rt().room_name(), "rm_maptest");
}

TEST(SaveMenu, ItsArrowsAreOnScreenKeysThatMoveTheSelection) {
    SaveFixture f;
    // Touches are given in window pixels, the menu's places in the 384 by 216 view. In a window
    // 768 wide sx is 2, and view x 32 becomes 64.
    const double sx = f.backend.window_width() / 384.0, sy = f.backend.window_height() / 216.0;
    const auto touch = [&](double vx, double vy) {
        // One frame down and one frame up, so that the next call counts as a new touch.
        f.held().touches[0] = {true, static_cast<int>(vx * sx), static_cast<int>(vy * sy)};
        f.step();
        f.held().touches[0].down = false;
        f.step();
    };
    touch(32, 178);  // the down arrow at (16, 162)
    EXPECT_EQ(f.menu->menu_choice, 1);
    touch(32, 130);  // the up arrow at (16, 114)
    EXPECT_EQ(f.menu->menu_choice, 0);
    EXPECT_TRUE(f.open());
}

// Uses the plain map fixture, since SaveFixture would create a menu of its own. The clear result
// is set before begin because the map player takes it up at creation; the menu then comes on the
// 90th frame and not on the 89th.
TEST(SaveMenu, ACleanReturnOntoASaveSpotOpensTheMenu) {
    test::MapFixture f;
    f.gs().clear = 1;
    f.begin("  mappimo 96 48\n  levelpanel 96 48 @7001\n  saver 96 48\n");
    f.step(89);
    EXPECT_EQ(f.rt().first<savemenu>(), nullptr);
    f.step();
    EXPECT_NE(f.rt().first<savemenu>(), nullptr);
    EXPECT_EQ(f.player().ready, 1);
}

}  // namespace
}  // namespace tav
