// A room's `code` lines set the game state as the room starts, before any instance sees its room start.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

TEST(RoomCode, ItsLinesSetTheGameStateBeforeTheRoomStarts) {
    test::GameFixture f;
    f.start("room rm_coded\nsize 384 216\nview 384 216\nobjects\n  pimo 100 100\ncode\n  powerup=2\n  reserveitem=1\n"
            "  lives_=9\n");
    EXPECT_EQ(f.gs().powerup, 2);
    EXPECT_EQ(f.gs().reserveitem, 1);
    EXPECT_EQ(f.gs().lives_, 9);
    f.step();
    const Sprite* worn = f.rt().sprite(f.rt().first<pimo>()->sprite_index);
    ASSERT_NE(worn, nullptr);
    EXPECT_EQ(worn->name.rfind("spr_pimo_fire_", 0), 0u) << "he wears the fire form, not " << worn->name;
}

TEST(RoomCode, AnUnknownFieldOrAWordForANumberIsAnErrorAtItsLine) {
    struct Case {
        const char* line;
        const char* says;
    };
    for (const Case c : {Case{"  powerups=2\n", "no number field powerups"}, Case{"  powerup=fire\n", "wants a number"}}) {
        test::GameFixture f;
        try {
            f.start("room rm_coded\nsize 384 216\nview 384 216\ncode\n  coins=3\n" + std::string(c.line));
            ADD_FAILURE() << c.line << " was taken";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(":6"), std::string::npos) << what;
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace tav
