// The bumpable blocks that give no item: the message block's box, its texts and its pause before the
// next bump; the flip block's spin; the coin chain; the spiked block's turns and spikes; the winged block's
// circle; and the question blocks the last two become.
#include "objects/bump_blocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/effects.hpp"
#include "core/terrain.hpp"
#include "level/messagebox.hpp"
#include "objects/bricks.hpp"
#include "objects/pickups.hpp"
#include "pickup_level.hpp"

namespace tav {
namespace {

using test::PickupLevel;
using test::floor_top;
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

// ---- the flip block ----

struct FlipBlocks : ::testing::Test {
    PickupLevel l{""};
    double head() { return l.f.rt().bbox(*l.p).top; }
    bool walled(const flipblock& b) { return l.f.rt().find(b.mysolid) != nullptr; }
};

TEST_F(FlipBlocks, KnockedItSpinsNineTurnsWithoutAWallThenStopsAndIsAWallAgain) {
    auto* b = l.make<flipblock>(96, 96);
    l.make<blockbumper>(96, 96);
    l.step(8);
    ASSERT_NE(b->y, b->ystart);
    l.step();
    EXPECT_EQ(b->flips, 8);
    EXPECT_FALSE(walled(*b)) << "no wall while it spins";
    int frames = 0;
    while (b->ready != 0 && frames < 600) {
        l.step();
        ++frames;
    }
    // Nine turns of its four pictures at 0.15 a frame: 240 frames.
    EXPECT_EQ(frames, 240);
    EXPECT_EQ(b->image_index, 0);
    EXPECT_TRUE(walled(*b));
}

TEST_F(FlipBlocks, ItKeepsSpinningWhileThePlayerIsInsideIt) {
    auto* b = l.make<flipblock>(40, head() - 16);
    l.step(9);   // the head under it knocks it
    ASSERT_FALSE(walled(*b));
    l.gs().powerup = 1;   // big, he stands up through the cell
    l.step(300);
    EXPECT_NE(b->ready, 0) << "still spinning";
    EXPECT_GT(b->image_speed, 0);
    l.p->x = 300;
    int frames = 0;
    while (b->ready != 0 && frames < 60) {
        l.step();
        ++frames;
    }
    EXPECT_LE(frames, 27) << "it stops at the first turn's end once he is clear";
    EXPECT_TRUE(walled(*b));
}

struct FlipLanding {
    double powerup;
    bool spinning;
    bool breaks;
};

TEST_F(FlipBlocks, OnlyABigPlayersSpinLandingBreaksItAndOnlyAtRest) {
    for (const FlipLanding c : {FlipLanding{1, false, true}, FlipLanding{0, false, false}, FlipLanding{1, true, false}}) {
        SCOPED_TRACE(std::to_string(c.powerup) + (c.spinning ? " spinning" : " at rest"));
        PickupLevel fresh{""};
        fresh.gs().powerup = c.powerup;
        fresh.step();
        auto* b = fresh.make<flipblock>(40, floor_top - 48);
        const InstanceId id = b->id;
        if (c.spinning) {
            fresh.make<blockbumper>(40, floor_top - 48);
            fresh.step(9);
        }
        fresh.drop_player(48, floor_top - 48 - 32 - 2, 2);
        fresh.p->stompstyle = 1;
        fresh.step(2);
        EXPECT_EQ(fresh.f.rt().find(id) == nullptr, c.breaks);
        EXPECT_EQ(fresh.sounds("snd_break"), c.breaks ? 1 : 0);
        if (c.breaks) {
            const auto shards = fresh.f.rt().all<shard>();
            ASSERT_EQ(shards.size(), 4u);
            EXPECT_EQ(fresh.sprite_of(*shards[0]), "spr_shard_y");
        }
    }
}

// ---- the coin chain ----

struct CoinChains : ::testing::Test {
    PickupLevel l{""};
    // A coin-chain block high over the floor, knocked by a bumper; its chain comes out at the end of the
    // bump, 9 frames later (the bumper meets it at the end of the first).
    coinchain& knock(double x = 96, double y = 64) {
        l.make<block_coinchain>(x, y);
        l.make<blockbumper>(x, y);
        l.step(8);
        EXPECT_EQ(l.f.rt().count<coinchain>(), 0);
        l.step();
        coinchain* c = l.f.rt().first<coinchain>();
        if (c == nullptr) throw std::runtime_error("no chain");
        return *c;
    }
    std::vector<std::pair<double, double>> coins() {
        std::vector<std::pair<double, double>> out;
        for (const coin* c : l.f.rt().all<coin>()) out.emplace_back(c->x, c->y);
        return out;
    }
};

TEST_F(CoinChains, TheBlockLetsOutAChainThatLaysACoinEverySixteenFrames) {
    coinchain& c = knock();
    EXPECT_EQ(c.x, 96);
    EXPECT_EQ(c.y, 64 - 1) << "rising a pixel a frame out of the block";
    EXPECT_EQ(l.sprite_of(*l.first("block_coinchain")), "spr_qblock_empty");
    EXPECT_EQ(l.sounds("snd_sprout"), 1);
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        l.step(16);
        counts.push_back(static_cast<int>(coins().size()));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(coins().front(), (std::pair<double, double>{96, 48})) << "the first in the cell over the block";
}

TEST_F(CoinChains, SteeredItTurnsAtItsNextCellAndEndsACellBeforeAWall) {
    auto* wall = l.make<solid>(176, 0);
    wall->image_yscale = 4;
    const InstanceId id = knock().id;
    l.step(16);                      // the first coin, over the block; heading up
    l.hold("right");
    l.step();
    l.let_go("right");
    for (int i = 0; i < 80 && l.f.rt().find(id) != nullptr; ++i) l.step();
    EXPECT_EQ(l.f.rt().find(id), nullptr);
    auto laid = coins();
    std::sort(laid.begin(), laid.end());
    // Up one cell to 32, then right along y 32 (snapped) to the cell before the wall at 176.
    ASSERT_FALSE(laid.empty());
    EXPECT_EQ(laid.back().first, 160);
    for (const auto& [x, y] : laid) EXPECT_LT(x, 176);
}

TEST_F(CoinChains, TheTouchStickSteersItToo) {
    l.f.backend.set_window_size(1536, 864);
    coinchain& c = knock();
    l.f.held().touches[0] = {true, 400, 400};
    l.step();
    l.f.held().touches[0] = {true, 420, 400};
    l.step();
    EXPECT_EQ(c.nextdir, 0) << "pulled right";
}

TEST_F(CoinChains, LeftToRunItLaysThirtyTwoPiecesAndIsGoneInFrame513) {
    const InstanceId id = knock(32, 64).id;
    l.f.rt().find(id)->y = 64;
    static_cast<coinchain*>(l.f.rt().find(id))->nextdir = 0;   // along the row, with room for 32 cells
    int frames = 0;
    while (l.f.rt().find(id) != nullptr && frames < 600) {
        l.step();
        ++frames;
    }
    EXPECT_EQ(frames, 513);
    EXPECT_EQ(coins().size(), 32u);
}

TEST_F(CoinChains, DuringTheSwitchStateItLaysBricks) {
    l.lm().switchon = 1;
    knock();
    l.step(32);
    EXPECT_EQ(coins().size(), 0u);
    EXPECT_EQ(l.f.rt().count<brick>(), 2);
}

// ---- the spiked block ----

struct SpikedBlocks : ::testing::Test {
    PickupLevel l{""};
};

TEST_F(SpikedBlocks, ItTurnsUpForAHundredFramesRightForSixteenDownForAHundredLeftForSixteen) {
    auto* b = l.make<block_spiked>(300, 64);
    std::string frames;
    int last = -1;
    std::vector<int> lengths;
    int run = 0;
    for (int i = 0; i < 240; ++i) {
        const int f = static_cast<int>(b->image_index);
        if (f != last) {
            if (last >= 0) lengths.push_back(run);
            frames += std::to_string(f);
            last = f;
            run = 0;
        }
        ++run;
        l.step();
    }
    EXPECT_EQ(frames.substr(0, 5), "01230");
    EXPECT_EQ(std::vector<int>(lengths.begin(), lengths.begin() + 4), (std::vector<int>{100, 16, 100, 16}));
}

TEST_F(SpikedBlocks, KnockedFromBelowWithItsSpikesUpItBecomesABumpingQuestionBlock) {
    const double head = l.f.rt().bbox(*l.p).top;
    auto* b = l.make<block_spiked>(40, head - 16);
    b->sprout = 1;
    l.step();
    EXPECT_EQ(l.count("block_spiked"), 0);
    block* q = l.f.rt().first<block>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->sprout, 1);
    EXPECT_EQ(q->ready, 1);
    EXPECT_LT(q->y, q->ystart) << "bumping";
}

TEST_F(SpikedBlocks, ItsSpikesDownHurtAHeadUnderItInsteadAndStandingOnItTossesThePlayer) {
    l.gs().powerup = 1;
    l.step();
    const double head = l.f.rt().bbox(*l.p).top;
    auto* b = l.make<block_spiked>(40, head - 16);
    b->image_index = 2;
    b->alarm[0] = 100;
    l.step();
    EXPECT_EQ(l.count("block_spiked"), 1);
    EXPECT_EQ(l.sounds("snd_ow"), 1) << "hurt by the spikes under it";

    PickupLevel fresh{""};
    auto* s = fresh.make<block_spiked>(40, floor_top - 16);
    s->image_index = 1;    // its spikes to the right, away from him on its top
    s->alarm[0] = 4;
    fresh.drop_player(48, floor_top - 16 - 32, 0);
    fresh.step(3);
    ASSERT_EQ(fresh.p->state, 0) << "standing on it";
    ASSERT_EQ(fresh.p->vspeed, 0);
    fresh.step();
    EXPECT_LT(fresh.p->vspeed, -3) << "tossed up at the turn";
    EXPECT_GT(fresh.p->hspeed, 1) << "and to the right";
    EXPECT_EQ(fresh.sounds("snd_ow"), 0);
}

// ---- the winged block ----

TEST(WingedBlocks, ItCirclesSixtyFourPixelsRoundACentreLeftOfItsStartTwoDegreesAFrame) {
    PickupLevel l{""};
    auto* b = l.make<block_winged>(300, 96);
    for (int n = 1; n <= 180; ++n) {
        l.step();
        const double a = 2.0 * n * M_PI / 180;
        ASSERT_NEAR(b->x, 236 + 64 * std::cos(a), 1e-6) << "frame " << n;
        ASSERT_NEAR(b->y, 96 - 64 * std::sin(a), 1e-6) << "frame " << n;
    }
    EXPECT_NEAR(b->x, 300, 1e-6) << "one turn in 180 frames";
}

TEST(WingedBlocks, KnockedFromBelowItBecomesAQuestionBlockWhereItWasHitInItsOwnPicture) {
    // Its circle's top, 45 frames on, is over the player at x 112; he jumps to meet it there.
    PickupLevel l{"", 112};
    auto* b = l.make<block_winged>(168, 160);
    b->sprout = 1;
    double hx = 0, hy = 0;
    for (int i = 0; i < 80 && l.count("block_winged") == 1; ++i) {
        if (i == 16) l.hold("jump");
        hx = b->x;
        hy = b->y;
        l.step();
    }
    EXPECT_EQ(l.count("block_winged"), 0) << "his jump knocks it";
    block* q = l.f.rt().first<block>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->xstart, hx) << "where it was hit";
    EXPECT_EQ(q->ystart, hy);
    EXPECT_EQ(l.sprite_of(*q), "spr_qblock_winged");
    EXPECT_EQ(q->sprout, 1);
    EXPECT_EQ(q->ready, 1);
}

}  // namespace
}  // namespace tav
