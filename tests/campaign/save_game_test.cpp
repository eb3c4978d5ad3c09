/*
 * Saves and loads through a running engine, with the state the real world map has written and not
 * one made up by hand. play_map brings two fixtures to the same point, so their files can be
 * compared byte by byte.
 */
#include <gtest/gtest.h>

#include "campaign/save_record.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

// The game on its world map for a second, with a campaign under way.
void play_map(GameFixture& f) {
    f.start_named("rm_worldmap");
    f.step(60);
    GameState& g = f.gs();
    g.score_ = 45600, g.lives_ = 12, g.coins = 7, g.totaldwomcoins = 3;
    g.inventory = {2, 1, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    g.dwomcoins = {{"300001", 1}};
}

TEST(SaveGame, TheMapAsPlayedSavesAndLoadsIntoAResetGame) {
    GameFixture f;
    play_map(f);
    GameState& g = f.gs();
    bool new_panel = false;
    // Looks for a text state of "0000", as a new panel writes it. Without one the round trip would
    // not show that such text survives as text.
    for (const auto& [key, value] : g.worldmap) new_panel |= !value.is_number && value.text == "0000";
    ASSERT_TRUE(new_panel) << "the map wrote no panel state to save";
    const SaveRecord played = record_of(g);
    ASSERT_TRUE(save(*f.engine, "engine.so"));

    init_globals(g, *f.engine);  // the title's reset
    // A value set after the reset has to outlast the load, since world is not in the record.
    g.world = 2;
    ASSERT_EQ(load(*f.engine, "engine.so"), LoadResult::loaded);
    EXPECT_EQ(record_of(g), played);
    EXPECT_EQ(g.world, 2);  // not part of the record
}

TEST(SaveGame, AResetGameSavesTheFreshRecord) {
    GameFixture f;
    play_map(f);
    init_globals(f.gs(), *f.engine);  // the delete screen resets, then saves
    ASSERT_TRUE(save(*f.engine, "libcodecs.so"));
    GameState g;
    // Filled with values that differ from a fresh game, so a field the load skipped would show up
    // below.
    g.lives_ = 40, g.cardscore = 1, g.worldmap = {{"100014", "W"}};
    ASSERT_EQ(load(f.engine->storage, g, "libcodecs.so"), LoadResult::loaded);
    EXPECT_EQ(g.lives_, 5);
    EXPECT_EQ(g.cardscore, 80000);
    EXPECT_TRUE(g.worldmap.empty());
    EXPECT_TRUE(g.cardgame.empty());
    EXPECT_TRUE(g.dwomcoins.empty());
}

TEST(SaveGame, SameSeedAndPlayGiveTheSameFile) {
    GameFixture a, b;
    play_map(a);
    play_map(b);
    ASSERT_TRUE(save(*a.engine, "installation.so"));
    ASSERT_TRUE(save(*b.engine, "installation.so"));
    const std::optional<std::string> first = a.engine->storage.read_text("installation.so");
    ASSERT_TRUE(first);
    EXPECT_EQ(first, b.engine->storage.read_text("installation.so"));
}

}  // namespace
}  // namespace tav
