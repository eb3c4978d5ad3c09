/*
 * Builds small rooms from text, steps the game and compares the flag's sprite, the stored
 * checkpoint id, the spawned things and the started sounds. State set before the room starts
 * decides which branch the flag takes, so each test writes it first. Flags are then looked up by
 * the id that follows the @ in the room text.
 */
#include "level/checkpoints.hpp"

#include <gtest/gtest.h>

#include <string>

#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// Ground at y 176; the flag's pole stands on it.
std::string room(const std::string& objects) {
    // Eleven empty map rows of 16 pixels put the # row at 11 * 16 = 176, and 40 columns of 16 fill
    // the width of 640.
    return "room rm_cptest\nsize 640 216\nview 384 216\nlegend\n  # solid ground\nmap\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n.\n" +
           std::string(40, '#') + "\nobjects\n" + objects;
}

struct Fixture : test::GameFixture {
    // The result of find is dereferenced unchecked, so the name has to be a registered type.
    int count(const char* name) { return rt().count(*registry.find(name)); }
    int sounds(const std::string& sound) {
        int n = 0;
        for (const auto& [frame, name] : engine->sounds_started()) n += name == sound;
        return n;
    }
};

TEST(Checkpoint, ASmallPlayerGetsAMushroomOnceAndTheFlagIsHis) {
    Fixture f;
    f.gs().powerup = 0;
    f.start(room("  checkpoint 200 128 @5001\n  pimo 212 144\n"));
    const Instance* flag = f.rt().find_any(5001);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->sprite_index, f.engine->sprite_index("spr_flag_zolmak"));
    f.step();
    EXPECT_EQ(flag->sprite_index, f.engine->sprite_index("spr_flag_pimo"));
    EXPECT_EQ(f.gs().checkpoint, 5001);
    EXPECT_EQ(f.gs().checkpointroom, f.rt().room());
    ASSERT_EQ(f.count("mushroom"), 1);
    const Instance* m = f.rt().first(*f.registry.find("mushroom"));
    const pimo* p = f.rt().first<pimo>();
    EXPECT_NEAR(m->y, p->y + 16, 1);
    EXPECT_EQ(f.count("spinthump"), 1);
    EXPECT_EQ(f.sounds("snd_whistle"), 1);
    // The mushroom lies on him and he takes it; still touching the flag, and later: nothing more.
    f.step(20);
    EXPECT_EQ(f.count("mushroom"), 0);
    EXPECT_EQ(f.gs().powerup, 1);
    EXPECT_EQ(f.sounds("snd_powerup"), 1);
    EXPECT_EQ(f.sounds("snd_whistle"), 1);
    EXPECT_EQ(f.sounds("snd_gotcha"), 0);
}

TEST(Checkpoint, ABigPlayerHearsTheGotchaInstead) {
    Fixture f;
    f.gs().powerup = 2;
    f.start(room("  checkpoint 200 128 @5001\n  pimo 212 144\n"));
    f.step();
    EXPECT_EQ(f.count("mushroom"), 0);
    EXPECT_EQ(f.sounds("snd_gotcha"), 1);
    EXPECT_EQ(f.gs().checkpoint, 5001);
}

TEST(Checkpoint, TheFlagTakenBeforeShowsThePlayersFlagAtRoomStart) {
    Fixture f;
    f.gs().checkpoint = 5002;
    f.start(room("  checkpoint 100 128 @5001\n  wingedcheckpoint 300 128 @5002\n"));
    // No frame is stepped here, so both sprites must already be right when the room has started.
    EXPECT_EQ(f.rt().find_any(5001)->sprite_index, f.engine->sprite_index("spr_flag_zolmak"));
    EXPECT_EQ(f.rt().find_any(5002)->sprite_index, f.engine->sprite_index("spr_flag_pimo"));
    EXPECT_EQ(f.count("wcheckpointpole"), 1) << "the winged flag's pole flaps on its own";
}

}  // namespace
}  // namespace tav
