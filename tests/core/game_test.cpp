// The game registers only its own types: what only tests place (the test walker, the input probe) stays
// out of the registry and so out of the editor's name tables, which are filled from it.
#include <gtest/gtest.h>

#include "core/game.hpp"
#include "support/test_types.hpp"

namespace tav {
namespace {

TEST(GameTypes, NoTestTypeIsAGameType) {
    Registry game;
    Game::register_types(game);
    game.finalize();
    ASSERT_NE(game.find("pimo"), nullptr);
    for (const char* name : test_type_names) EXPECT_EQ(game.find(name), nullptr) << name;
}

TEST(GameTypes, TheTestsRegisterTheirTypesBesideTheGames) {
    Registry both;
    Game::register_types(both);
    register_test_types(both);
    both.finalize();
    for (const char* name : test_type_names) EXPECT_NE(both.find(name), nullptr) << name;
}

}  // namespace
}  // namespace tav
