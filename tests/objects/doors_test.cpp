// Doors, keys and the keyhole with the real player: up in front of a door takes him through it, to another
// room or another place in this one or back out of it; a key opens a locked door; a held key in the keyhole
// ends the level by its secret exit.
#include <gtest/gtest.h>

#include "core/effects.hpp"
#include "enemies/shell.hpp"
#include "level/levelmanager.hpp"
#include "objects/doors.hpp"
#include "objects/warps.hpp"
#include "player/transit.hpp"
#include "warp_level.hpp"

namespace tav {
namespace {

using test::level_room;
using test::WarpLevel;

// 24 cells by 12 with a floor on the last row (its top at y 176): a player there stands at y 144.
std::string flat(const std::string& name, const std::string& objects) {
    std::string map;
    for (int r = 0; r < 11; ++r) map += std::string(24, '.') + "\n";
    map += std::string(24, '#') + "\n";
    return level_room(name, map, objects);
}

// Presses up in front of whatever door is there and answers the door form made.
doorpimo* go_in(WarpLevel& l) {
    l.step(2);
    l.hold("up");
    l.step();
    l.let_go("up");
    return l.f.rt().first<doorpimo>();
}

TEST(Doors, UpOnTheGroundInFrontOfADoorOpensItAndWithoutAnExitPutsHimBackInFront) {
    WarpLevel l({flat("rm_door", "  door 96 160\n  pimo 100 144\n")});
    doorpimo* d = go_in(l);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(l.player(), nullptr);
    EXPECT_EQ(d->x, 104);
    EXPECT_EQ(d->y, 144);
    EXPECT_EQ(l.sounds("snd_door"), 1);
    Instance* door_ = l.first("door");
    l.step(10);
    EXPECT_GT(door_->image_index, 1) << "opening";
    l.step(16);
    EXPECT_EQ(d->depth, 0) << "in front of the doorway for 27 frames";
    l.step();
    EXPECT_EQ(d->depth, 3) << "then inside it, the door shutting over him";
    l.step(27);
    EXPECT_EQ(l.player(), nullptr);
    l.step();   // 55 frames after the entry
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(l.player()->x, 104);
    EXPECT_EQ(l.player()->y, 144);
    EXPECT_EQ(l.count("doorpimo"), 0);
    EXPECT_EQ(l.f.rt().first<levelmanager>()->barrier, 1) << "the view edge rests for the jump";
}

TEST(Doors, InTheAirOrWithoutUpNothingHappens) {
    WarpLevel l({flat("rm_door", "  door 96 160\n  pimo 100 144\n")});
    l.step(2);
    l.player()->vspeed = -3;   // jumping
    l.player()->state = 2;
    l.hold("up");
    l.step();
    EXPECT_EQ(l.count("doorpimo"), 0);
}

TEST(Doors, ADoorOnAPostchangePointLeadsThere) {
    WarpLevel l({flat("rm_door", "  door 96 160\n  postchange 96 160 postx=300 posty=144\n  pimo 100 144\n")});
    ASSERT_NE(go_in(l), nullptr);
    l.step(55);
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(l.player()->x, 308) << "postx + 8";
    EXPECT_EQ(l.player()->y, 144);
}

TEST(Doors, ADoorOnARoomExitWithPostchangeZeroLandsHimAtPostxPlusEight) {
    WarpLevel l({flat("rm_door_a", "  door 96 160\n  warproom 96 160 postchange=0 postx=200 posty=144 myroom=rm_door_b\n"
                                   "  pimo 100 144\n"),
                 flat("rm_door_b", "  pimo 40 144\n")});
    ASSERT_NE(go_in(l), nullptr);
    ASSERT_GT(l.step_until([&] { return l.room() == "rm_door_b"; }, 60), 50);
    ASSERT_EQ(l.f.rt().count<pimo>(), 1) << "the placed player gives way to the arrival";
    EXPECT_EQ(l.player()->x, 208);
    EXPECT_EQ(l.player()->y, 144);
}

TEST(Doors, ADoorOnARoomExitWithPostchangeMinusOneLeavesThePlayerAsPlaced) {
    WarpLevel l({flat("rm_door_a", "  door 96 160\n  warproom 96 160 myroom=rm_door_b\n  pimo 100 144\n"),
                 flat("rm_door_b", "  pimo 40 144\n")});
    ASSERT_NE(go_in(l), nullptr);
    ASSERT_GT(l.step_until([&] { return l.room() == "rm_door_b"; }, 60), 0);
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(l.player()->x, 40);
}

TEST(Doors, ADoorOnAnExitPastTheLastRoomPutsHimBackInFrontAndWritesNoArrival) {
    WarpLevel l({flat("rm_door_last", "  door 96 160\n  warproom 96 160 postchange=0 postx=200 posty=144\n  pimo 100 144\n")});
    ASSERT_NE(go_in(l), nullptr);
    l.step(55);
    EXPECT_EQ(l.room(), "rm_door_last");
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(l.player()->x, 104);
    EXPECT_EQ(l.f.gs().postchange, -1);
}

TEST(Doors, AHeldShellGoesThroughADoorIntoTheNextRoom) {
    WarpLevel l({flat("rm_door_a", "  door 96 160\n  warproom 96 160 postchange=0 postx=200 posty=144 myroom=rm_door_b\n"
                                   "  pimo 100 144\n"),
                 flat("rm_door_b", "")});
    l.step();
    hold_shell(*l.player(), l.f.rt().sprite_index("spr_shell"));
    l.hold("special");
    l.step();
    ASSERT_EQ(l.player()->holding, 2);
    l.hold("up");
    l.step();
    l.let_go("up");
    ASSERT_EQ(l.count("doorpimo"), 1);
    auto* s = l.f.rt().first<shell_held>();
    ASSERT_NE(s, nullptr);
    l.step();
    EXPECT_FALSE(s->visible) << "in the door form's hands, out of sight";
    ASSERT_GT(l.step_until([&] { return l.room() == "rm_door_b"; }, 60), 0);
    l.step();
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(l.player()->holding, 2);
    ASSERT_EQ(l.f.rt().count<shell_held>(), 1);
    s = l.f.rt().first<shell_held>();
    EXPECT_EQ(s->held, 1);
    EXPECT_TRUE(s->visible);
    EXPECT_EQ(s->sprite_index, l.f.rt().sprite_index("spr_shell"));
}

// ---- locked doors and the key ----

TEST(Doors, ACarriedKeyOpensALockedDoorIntoAPlainOne) {
    WarpLevel l({flat("rm_lock", "  door_locked 128 160\n  key 100 159\n  pimo 104 144\n")});
    l.hold("special");
    l.step(2);
    ASSERT_EQ(l.player()->holding, 2) << "the key in his hands";
    l.hold("right");
    ASSERT_GT(l.step_until([&] { return l.count("door_locked") == 0; }, 40), 0);
    EXPECT_EQ(l.count("key"), 0) << "used up";
    ASSERT_EQ(l.count("door"), 1);
    EXPECT_EQ(l.first("door")->x, 128);
    EXPECT_EQ(l.sounds("snd_chest"), 1);
    EXPECT_EQ(l.f.rt().count<smoke>(), 1);
    EXPECT_EQ(l.player()->holding, 0);
}

TEST(Doors, AHiddenLockedDoorOpensOnlyInThePswitchState) {
    WarpLevel l({flat("rm_lock", "  door_hidden_locked 128 160\n  key 128 150\n")});
    l.step(5);
    EXPECT_EQ(l.count("door_hidden_locked"), 1) << "unseen, the key does nothing to it";
    EXPECT_EQ(l.count("key"), 1);
    l.f.rt().first<levelmanager>()->user(1);   // a P-switch
    l.step();
    EXPECT_EQ(l.count("door_hidden_locked"), 0);
    ASSERT_EQ(l.count("door_hidden"), 1);
    EXPECT_TRUE(l.first("door_hidden")->visible);
    EXPECT_EQ(l.count("key"), 0);
}

TEST(Doors, AHiddenDoorIsUsableOnlyWhileSeen) {
    WarpLevel l({flat("rm_hidden", "  door_hidden 96 160\n  pimo 100 144\n")});
    EXPECT_EQ(go_in(l), nullptr);
    l.f.rt().first<levelmanager>()->user(1);
    EXPECT_NE(go_in(l), nullptr);
}

TEST(Doors, AnExplosionBreaksTheBombDoorOpen) {
    WarpLevel l({flat("rm_bomb", "  door_bomb 96 160\n")});
    l.step();
    l.f.rt().create<explosion>(96, 150);
    l.step(2);
    EXPECT_EQ(l.count("door_bomb"), 0);
    EXPECT_EQ(l.count("door"), 1);
    EXPECT_EQ(l.sounds("snd_break"), 1);
    EXPECT_GE(l.f.rt().count<shard>(), 4);
}

// ---- keyhole ----

TEST(Keyhole, AHeldKeyEndsTheLevelByTheSecretExit120FramesLater) {
    WarpLevel l({flat("rm_keyhole", "  keyhole 144 144\n  key 100 159\n  pimo 104 144\n")});
    l.hold("special");
    l.step(2);
    ASSERT_EQ(l.player()->holding, 2);
    l.hold("right");
    ASSERT_GT(l.step_until([&] { return l.f.gs().clear == 2; }, 60), 0);
    EXPECT_EQ(l.player(), nullptr);
    EXPECT_EQ(l.count("key"), 0);
    EXPECT_EQ(l.sounds("snd_key"), 1);
    EXPECT_EQ(l.f.rt().first<levelmanager>()->musicdisabled, 1);
    auto* k = static_cast<keyhole*>(l.first("keyhole"));
    EXPECT_EQ(k->ready, 1);
    l.step(50);
    EXPECT_EQ(k->ready, 2) << "grown to full size in 50 frames";
    l.step(10);
    EXPECT_EQ(k->ready, 3) << "the key and the player faded in 10 (the fade compared with the tolerance)";
    l.step(59);
    EXPECT_EQ(l.room(), "rm_keyhole");
    l.step();   // 120 frames after the key went in
    EXPECT_EQ(l.room(), "rm_worldmap");
    EXPECT_EQ(l.f.gs().clear, 2);
}

TEST(Keyhole, AKeyLyingBesideItDoesNothing) {
    WarpLevel l({flat("rm_keyhole", "  keyhole 144 144\n  key 146 160\n  pimo 40 144\n")});
    l.step(10);
    EXPECT_EQ(l.f.gs().clear, 0);
    EXPECT_EQ(l.count("key"), 1);
    EXPECT_EQ(static_cast<keyhole*>(l.first("keyhole"))->ready, 0);
}

}  // namespace
}  // namespace tav
