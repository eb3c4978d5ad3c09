// The engine around the runtime: a room's map becomes terrain and tiles, the frame is drawn and shown,
// sounds started are recorded, on-screen keys leave with their room and with the instances that leave with it.
#include "platform/engine.hpp"

#include <gtest/gtest.h>

#include "support/game_fixture.hpp"

namespace tav {
namespace {

TEST(Engine, DrawsTheSmokeRoomWithSkyTilesSpritesAndText) {
    test::GameFixture f;
    f.engine->start(f.rt().add_room(load_room(TAVISCO_SOURCE_DIR "/tests/rooms/smoke.room")));
    f.look();
    f.step(2);
    const Image& frame = f.engine->view_frame();
    ASSERT_EQ(frame.width, 384);
    ASSERT_EQ(frame.height, 216);
    EXPECT_GT(f.engine->tiles.size(), 0u) << "the ground letters became tiles";
    // Sky at the top left, ground tiles at the bottom left, and the shown layer holds the same frame.
    EXPECT_NE(frame.at(2, 60), frame.at(2, 200));
    EXPECT_EQ(f.backend.last_frame(), &f.engine->layer());
    const Image& shown = f.engine->layer();
    EXPECT_EQ(shown.at(shown.width * 2 / 384, shown.height * 200 / 216), frame.at(2, 200));
}

// A room that names what the game does not have stops with the room file's line, rather than drawing
// nothing or following nobody.
TEST(Engine, ARoomNamingAMissingBackgroundOrFollowTypeIsAnErrorAtItsLine) {
    struct Case { const char* what; std::string text; const char* message; };
    for (const Case& c : {Case{"background", "room rm_t\nbackground 0 99\n", "test.room:2: no background with index 99"},
                          Case{"foreground", "room rm_t\n// over all\nforeground 77\n",
                               "test.room:3: no background with index 77"},
                          Case{"follow", "room rm_t\nview 384 216 follow nosuchtype\n",
                               "test.room:2: the view follows an unknown object type nosuchtype"}}) {
        test::GameFixture f;
        try {
            f.start(c.text);
            ADD_FAILURE() << c.what << ": the room started";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST(Engine, OnScreenKeysOfARoomLeaveWithIt) {
    test::GameFixture f;
    const std::string a = "room rm_a\nsize 384 216\n", b = "room rm_b\nsize 384 216\n";
    f.start(a);
    const int rb = f.add_room(b);
    f.input().add_onscreen_key(room_key_owner, 0, 0, 40, 40, vk_shift);
    EXPECT_EQ(f.input().onscreen_key_count(), 1u);
    f.rt().goto_room(rb);
    f.step();
    EXPECT_EQ(f.input().onscreen_key_count(), 0u);
}

class screenowner : public Instance {};
class keptowner : public Instance {};

TEST(Engine, OnScreenKeysOfInstancesLeaveWithTheirRoomUnlessTheyStay) {
    test::GameFixture f([](Registry& r) {
        r.add<screenowner>({"screenowner"});
        r.add<keptowner>({"keptowner", "", "", 0, true, true});
    });
    f.start("room rm_a\nsize 384 216\nobjects\n  screenowner 0 0\n  keptowner 0 0\n");
    const int rb = f.add_room("room rm_b\nsize 384 216\n");
    const InstanceId leaves = f.rt().first(*f.registry.find("screenowner"))->id;
    const InstanceId stays = f.rt().first(*f.registry.find("keptowner"))->id;
    f.input().add_onscreen_key(leaves, 0, 0, 40, 40, vk_shift);
    f.input().add_onscreen_key(stays, 100, 0, 140, 40, vk_space);
    f.rt().goto_room(rb);
    f.step();
    ASSERT_EQ(f.input().onscreen_key_count(), 1u) << "removed without a destroy event, its key still goes";
    f.held().touches[0] = {true, 120, 20};
    f.step();
    EXPECT_TRUE(f.input().down(vk_space)) << "the persistent instance's key";
}

TEST(Engine, SkipsFilterWorkOnFramesNobodyLooksAt) {
    test::GameFixture f;
    f.start("room rm_a\nsize 384 216\nbackground 0\n");
    f.engine->auto_draw_frame = true;
    f.look(false);
    f.step();
    const Image before = f.engine->layer();
    f.look(true);
    f.step();
    EXPECT_NE(before.pixels, f.engine->layer().pixels) << "the looked-at frame carries the picture";
}

}  // namespace
}  // namespace tav
