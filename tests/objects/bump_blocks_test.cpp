// The bumpable blocks that give no item: the message block's box, its texts and its pause before the
// next bump.
#include "objects/bump_blocks.hpp"

#include <gtest/gtest.h>

#include "level/messagebox.hpp"
#include "pickup_level.hpp"

namespace tav {
namespace {

using test::PickupLevel;
using test::standing_y;

// A block right over the head of the small player standing at x 48: the head touches its bottom row's
// test row whenever the block is idle, so it is knocked again as soon as it can be.
constexpr double over_head_y = standing_y;

struct MessageBlocks : ::testing::Test {
    PickupLevel l{"  messageblock 40 160 varmsg=\"Hello there\" varmsg_fr=\"Salut\" varmsg_de=\"Hallo\"\n"};
    // Held by id: the open box puts the block to sleep with the rest of the room.
    const InstanceId placed = l.f.rt().first<messageblock>()->id;
    messageblock* block() { return static_cast<messageblock*>(l.f.rt().find_any(placed)); }
    messagebox* box() { return l.f.rt().first<messagebox>(); }
};

TEST_F(MessageBlocks, TheEndOfTheBumpOpensABoxWithTheBlocksTextAndItsTwoSounds) {
    ASSERT_EQ(block()->y, over_head_y);
    int frames = 0;
    while (box() == nullptr && frames < 20) {
        l.step();
        ++frames;
    }
    ASSERT_NE(box(), nullptr);
    EXPECT_EQ(frames, 9) << "the bump of the first frame ends 8 frames after it";
    EXPECT_EQ(block()->y, block()->ystart) << "back in place";
    EXPECT_EQ(box()->varmsg, "Hello there");
    EXPECT_EQ(l.sounds("snd_message"), 1);
    EXPECT_EQ(l.sounds("snd_feddelo"), 1);
}

TEST_F(MessageBlocks, ItIsKnockedAgainOnlyTwentyFourFramesOfPlayAfterItsBoxClosed) {
    l.step(9);
    ASSERT_NE(box(), nullptr);
    l.step(60);   // the box holds the room: the block's pause does not run meanwhile
    EXPECT_EQ(block()->ready, 1);
    // Jump turns the box's page or closes it; the frame it closes in is frame 0 here.
    for (int presses = 0; box() != nullptr && presses < 20; ++presses) {
        l.let_go("jump");
        l.step();
        l.hold("jump");
        l.step();
    }
    ASSERT_EQ(box(), nullptr);
    l.let_go("jump");

    int frames = 0;
    while (block()->y == block()->ystart && frames < 60) {
        EXPECT_EQ(l.f.rt().count<messagebox>(), 0) << "no second box, frame " << frames;
        l.step();
        ++frames;
    }
    EXPECT_EQ(frames, 24) << "the head under it knocks it again as soon as it is idle";
    l.step(8);
    EXPECT_NE(box(), nullptr);
    EXPECT_EQ(l.sounds("snd_message"), 2);
}

struct Language {
    const char* language;
    const char* placed;   // the shown text with the room's three texts
    const char* unset;    // the shown text of a block whose room sets none
};

TEST(MessageBlockTexts, TheDevicesLanguageChoosesTheText) {
    const Language cases[] = {
            {"en", "Hello there", "No message has been set."},
            {"fr", "Salut", "Aucun message n'a ete defini."},
            {"de", "Hallo", "Es wurde keine Nachricht festgelegt."},
            {"es", "Hello there", "No message has been set."},
    };
    for (const Language& c : cases) {
        SCOPED_TRACE(c.language);
        test::GameFixture f{test::register_pickup_stand_ins};
        f.engine->language = c.language;
        f.gs().pimostart = 1;
        f.start(PickupLevel::room("  messageblock 40 160 varmsg=\"Hello there\" varmsg_fr=\"Salut\" "
                                  "varmsg_de=\"Hallo\"\n  messageblock 200 100\n",
                                  48));
        const auto blocks = f.rt().all<messageblock>();
        ASSERT_EQ(blocks.size(), 2u);
        EXPECT_EQ(blocks[1]->varmsg, c.unset);
        f.step(10);
        ASSERT_NE(f.rt().first<messagebox>(), nullptr);
        EXPECT_EQ(f.rt().first<messagebox>()->varmsg, c.placed);
    }
}

}  // namespace
}  // namespace tav
