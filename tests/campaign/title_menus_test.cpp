// The title room's menus: moving the selection, the 10 deaf frames of the slot, options and delete menus
// (and none on the title menus), backing out, deleting a slot, playing a slot, the editor entry, the
// author credit's fade and the languages.
#include "campaign/title_menus.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "campaign/slot_files.hpp"
#include "campaign/worldmap_player.hpp"
#include "platform/keys.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

struct TitleFixture : test::GameFixture {
    TitleFixture() { start_named("rm_title"); }
    // Takes two frames, one with the key down and one with it up, so a second press of the same
    // key is new again. Tests that count frames must allow for both.
    void press(int key) {
        hold(key);
        step();
        let_go(key);
        step();
    }
    void jump() { press(vk_shift); }
    template <class T> T* menu() { return rt().first<T>(); }
    // Counts the starts since the engine began, whether or not the sound is still playing. The
    // bool comparison adds 1 for each match.
    int sounds(const std::string& sound) const {
        int n = 0;
        for (const auto& [frame, name] : engine->sounds_started()) n += name == sound;
        return n;
    }
    std::string file_text(const std::string& name) const {
        std::ifstream in(data_dir + "/" + name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool file_exists(const std::string& name) const { return std::ifstream(data_dir + "/" + name).good(); }
    // Title -> options (the third entry), the options' creation frame counted as 0.
    void open_options() {
        // Two presses down lead from entry 0 to entry 2. The jump is spelled out because jump()
        // would run one more frame after the release, and that frame would already be the first of
        // the options' deaf ones.
        press('S');
        press('S');
        hold(vk_shift);
        step();
        let_go(vk_shift);
    }
};

TEST(TitleMenus, TheTitleHearsJumpOnItsFirstFrameAndOpensTheSlotMenuInItsPlace) {
    TitleFixture f;
    auto* title = f.menu<titlescreen>();
    ASSERT_NE(title, nullptr);
    // Copied now, because the title object is gone once the slot menu has taken its place and the
    // pointer may no longer be read.
    const double x = title->x, y = title->y;
    f.jump();
    EXPECT_EQ(f.menu<titlescreen>(), nullptr);
    auto* slots = f.menu<titlescreenplay>();
    ASSERT_NE(slots, nullptr);
    EXPECT_DOUBLE_EQ(slots->x, x);
    EXPECT_DOUBLE_EQ(slots->y, y);
    EXPECT_EQ(f.sounds("snd_enterstage"), 1);
    EXPECT_EQ(f.sounds("snd_correct"), 1);
}

// The selection is held between 0 and 2, and a press against an end is silent: three presses down
// go 0, 1, 2, 2 and give two move sounds.
TEST(TitleMenus, UpAndDownMoveTheSelectionWithoutWrapping) {
    TitleFixture f;
    auto* title = f.menu<titlescreen>();
    f.press('W');
    EXPECT_EQ(title->menu_choice, 0);
    EXPECT_EQ(f.sounds("snd_move"), 0);
    f.press('S');
    f.press('S');
    f.press('S');
    EXPECT_EQ(title->menu_choice, 2);
    EXPECT_EQ(f.sounds("snd_move"), 2);
    f.press('W');
    EXPECT_EQ(title->menu_choice, 1);
}

// After the options open, a jump on frame `frame` of their life: deaf for 10 frames, then the delete menu.
struct DeafCase {
    int frame;
    bool opens_delete;
};
class OptionsDeafness : public ::testing::TestWithParam<DeafCase> {};

TEST_P(OptionsDeafness, JumpOpensTheDeleteMenuOnlyFromTheTenthFrame) {
    TitleFixture f;
    f.open_options();
    ASSERT_NE(f.menu<titlescreenoptions>(), nullptr);
    // For frame 10 this runs 9 frames, so jump is down during the 10th. For frame 9 it runs 8, and
    // the jump falls in the last deaf frame. The step after the release shows that an ignored jump
    // is not acted on late.
    f.step(GetParam().frame - 1);
    f.hold(vk_shift);
    f.step();
    f.let_go(vk_shift);
    f.step();
    EXPECT_EQ(f.menu<titlescreendelete>() != nullptr, GetParam().opens_delete);
    EXPECT_EQ(f.menu<titlescreenoptions>() == nullptr, GetParam().opens_delete);
}

// Frames 9 and 10 are the two sides of the limit; 1 and 11 show that it holds further away on both
// sides.
INSTANTIATE_TEST_SUITE_P(Frames, OptionsDeafness,
                         ::testing::Values(DeafCase{1, false}, DeafCase{9, false}, DeafCase{10, true}, DeafCase{11, true}));

// The two presses take four frames together, well inside the ten in which jump is ignored, so the
// wait applies to jump and not to the whole menu.
TEST(TitleMenus, SpecialAndTheArrowsActAtOnceWhileJumpIsDeaf) {
    TitleFixture f;
    f.open_options();
    f.press('S');
    EXPECT_EQ(f.menu<titlescreenoptions>()->menu_choice, 1);
    f.press(vk_backspace);  // special
    EXPECT_EQ(f.menu<titlescreenoptions>(), nullptr);
    ASSERT_NE(f.menu<titlescreenreturn>(), nullptr);
    EXPECT_EQ(f.sounds("snd_wrong"), 1);
    // The return menu hears jump at once and leads to the slot menu.
    f.jump();
    EXPECT_NE(f.menu<titlescreenplay>(), nullptr);
}

TEST(TitleMenus, DeletingSlotAWritesTheFreshRecordAndPlayingItReachesTheMapAtTheStart) {
    TitleFixture f;
    std::ofstream(f.data_dir + "/engine.so") << "an old campaign\n";
    std::ofstream(f.data_dir + "/engine.so.bak") << "its twin\n";
    // Values no new game has, so a record written from the running state instead of a fresh one
    // would show up when the slot is played below.
    f.gs().score_ = 12345;
    f.gs().lives_ = 2;
    f.open_options();
    // Waits out the deaf frames of the options; the delete menu has its own ten, hence the second
    // wait before File A.
    f.step(10);
    f.jump();  // Delete
    ASSERT_NE(f.menu<titlescreendelete>(), nullptr);
    f.step(10);
    f.jump();  // File A
    EXPECT_NE(f.menu<titlescreendelete>(), nullptr) << "the menu stays for more deletions";
    EXPECT_FALSE(f.file_exists("engine.so.bak"));
    ASSERT_TRUE(f.file_exists("engine.so"));
    EXPECT_NE(f.file_text("engine.so"), "an old campaign\n");
    // Deleting also makes the slot the current one: the names of the record and of its twin are
    // both set.
    EXPECT_EQ(f.gs().file, "engine.so");
    EXPECT_EQ(f.gs().antihackfile, "engine.so.bak");

    // The record holds a new game: spoil the state, then play the slot.
    f.gs().lives_ = 1;
    f.gs().score_ = 999;
    f.press(vk_backspace);  // back to the options
    f.press(vk_backspace);  // back to the title
    f.jump();             // Play
    f.step(10);
    f.jump();             // File A
    // A deleted slot still has a record, so playing it leads to the map. A slot with no file goes
    // to the intro room instead, as the next test shows.
    EXPECT_EQ(f.rt().room_name(), "rm_worldmap");
    EXPECT_EQ(f.gs().lives_, 5);
    EXPECT_EQ(f.gs().score_, 0);
    EXPECT_EQ(f.gs().file, "engine.so");
    auto* player = f.rt().first<mappimo>();
    ASSERT_NE(player, nullptr);
    // The fresh record holds no place on the map to return to, so the player stands at his start,
    // (64, 144).
    EXPECT_DOUBLE_EQ(player->x, 64);
    EXPECT_DOUBLE_EQ(player->y, 144);
}

TEST(TitleMenus, AnEmptySlotStartsANewGameWithTheIntroWalkAndStopsTheTitleMusic) {
    TitleFixture f;
    // A few frames let the title music start; without them the check at the end that it has
    // stopped would prove nothing.
    f.step(3);
    ASSERT_TRUE(f.engine->mixer.is_playing(f.engine->sound_index("snd_titlemusic")));
    f.jump();
    f.step(10);
    // One press down chooses File B, whose slot name is stored although no file is made for it.
    f.press('S');
    f.jump();  // File B
    EXPECT_EQ(f.rt().room_name(), "rm_beforeletter");
    EXPECT_EQ(f.gs().file, "libcodecs.so");
    EXPECT_FALSE(f.file_exists("libcodecs.so")) << "a new game writes nothing until it is saved";
    EXPECT_EQ(f.sounds("snd_letsgo"), 1);
    EXPECT_FALSE(f.engine->mixer.is_playing(f.engine->sound_index("snd_titlemusic")));
}

TEST(TitleMenus, ASlotWithOnlyItsTwinLoadsFromTheTwin) {
    TitleFixture f;
    GameState saved;
    saved.score_ = 4200;
    saved.lives_ = 7;
    // Saved under the twin's name alone, so the score 4200 and the 7 lives can reach the game only
    // if the load falls back to the .bak file.
    ASSERT_TRUE(save_slot(*f.engine, saved, "installation.so.bak"));
    f.jump();
    f.step(10);
    f.press('S');
    f.press('S');
    f.jump();  // File C
    EXPECT_EQ(f.rt().room_name(), "rm_worldmap");
    EXPECT_EQ(f.gs().score_, 4200);
    EXPECT_EQ(f.gs().lives_, 7);
}

// The record loads, but its 0 lives decide the room: game over in place of the world map.
TEST(TitleMenus, ASlotWithNoLivesLeftGoesToGameOver) {
    TitleFixture f;
    GameState saved;
    saved.lives_ = 0;
    ASSERT_TRUE(save_slot(*f.engine, saved, "engine.so"));
    f.jump();
    f.step(10);
    f.jump();
    EXPECT_EQ(f.rt().room_name(), "rm_gameover");
}

// With the slot name empty the save menu refuses to write, so leaving the name in place here would
// let a level tried from the editor overwrite a campaign.
TEST(TitleMenus, TheEditorEntryForgetsTheSlotSoATestPlayCannotSaveOverIt) {
    TitleFixture f;
    f.gs().file = "engine.so";
    f.press('S');
    f.jump();
    EXPECT_EQ(f.rt().room_name(), "rm_CustomLevels");
    EXPECT_EQ(f.gs().file, "");
}

TEST(TitleMenus, TheTitleResetsTheGameAndEmptiesTheMapsAtCreation) {
    // Takes the plain game fixture because the state must be filled before the title room is
    // entered; TitleFixture enters it in its constructor.
    test::GameFixture f;
    f.gs().score_ = 777;
    f.gs().worldmap["301001"] = "W";
    f.gs().cardgame["0"] = 1;
    f.start_named("rm_title");
    EXPECT_EQ(f.gs().score_, 0);
    EXPECT_TRUE(f.gs().worldmap.empty());
    EXPECT_TRUE(f.gs().cardgame.empty());
}

TEST(TitleMenus, TheAuthorCreditFadesFromFrame120AndIsExactlyGoneBy220) {
    TitleFixture f;
    auto* title = f.menu<titlescreen>();
    // The room was entered just before the first step, so step n is the n-th frame of the menu's life.
    f.step(119);
    EXPECT_EQ(title->fade, 1);
    f.step();
    EXPECT_DOUBLE_EQ(title->fade, 0.99);
    // Frame 120 took the first 0.01 off. These 98 frames take off 98 more, 0.99 in all, and leave
    // 0.01 at frame 218; the next frame ends the fade at 219. The tolerance allows for the
    // rounding that repeated subtraction of 0.01 gathers.
    f.step(98);
    EXPECT_NEAR(title->fade, 0.01, 1e-9);
    f.step();
    // Compared exactly, since a rounding remainder would leave the fade slightly above or below
    // zero. The ten further frames show that it does not go on into negative values.
    EXPECT_EQ(title->fade, 0.0);
    f.step(10);
    EXPECT_EQ(title->fade, 0.0);
}

// The button state and the gain move together in opposite directions: button 1 goes with gain 0,
// button 0 with gain 1.
TEST(TitleMenus, TheMuteKeyTogglesTheSoundButtonAndTheGain) {
    TitleFixture f;
    f.press('N');
    EXPECT_EQ(f.gs().vmbutton, 1);
    EXPECT_EQ(f.engine->mixer.gain(), 0);
    f.press('N');
    EXPECT_EQ(f.gs().vmbutton, 0);
    EXPECT_EQ(f.engine->mixer.gain(), 1);
}

// Asks the text functions directly, with no room or engine. Spanish has no entries of its own here
// and gets the English ones.
TEST(TitleMenus, TheEntriesComeInTheDeviceLanguage) {
    EXPECT_EQ(title_texts("fr"), (MenuTexts{"Jouer", "Mes niveaux", "Options"}));
    EXPECT_EQ(title_texts("de"), (MenuTexts{"Spielen", "Meine Lvl", "Optionen"}));
    EXPECT_EQ(title_texts("es"), (MenuTexts{"Play", "My lvls", "Options"}));
    EXPECT_EQ(slot_texts("de"), (MenuTexts{"Datei A", "Datei B", "Datei C"}));
    EXPECT_EQ(options_texts("fr"), (MenuTexts{"Supprimer", "Boutons", "Credits"}));
}

}  // namespace
}  // namespace tav
