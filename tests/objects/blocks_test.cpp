// Question blocks knocked from below: the bump, what comes out and when, and the outside hitters.
#include "objects/blocks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/carry.hpp"
#include "core/game_state.hpp"
#include "core/physics.hpp"
#include "core/terrain.hpp"
#include "enemies/enemy_protocol.hpp"
#include "level/pauseshade.hpp"
#include "objects/block_kinds.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

// A stand-in for the beanstalk, which the warps' family makes; used only while the game has no type of
// that name, so the same tests run against the real one once it exists.
class stand_in_beanstalk : public Instance {};
// These two have nothing beyond their parent class, so a bumped block that throws them must know
// them by physicsparent and holdparent and not by a type of their own.
class loose_thing : public physicsparent {};
class held_thing : public holdparent {};

// add is a callable that does the registering, run only when the name is free, so a type the game
// already has under that name is left in place.
void add_if_absent(Registry& r, const std::string& name, auto add) {
    if (r.find(name) == nullptr) add();
}

void register_test_types(Registry& r) {
    add_if_absent(r, "beanstalk", [&] { r.add<stand_in_beanstalk>({"beanstalk", "spr_beanstalk"}); });
    r.add<loose_thing, physicsparent>({"test_loose_thing", "spr_coin"});
    r.add<held_thing, holdparent>({"test_held_thing", "spr_coin"});
}

const std::string plain_room = "room rm_blocks\nsize 640 480\nview 384 216\n";

constexpr double bx = 160, by = 160;   // where the tests put their block

// Counts from the start of the game, so a test that loops over cases takes the number beforehand
// and compares the difference.
int sounds_named(GameFixture& f, const std::string& name) {
    const auto& s = f.engine->sounds_started();
    return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const auto& p) { return p.second == name; }));
}

// An index without a sprite, such as the -1 of an empty sprout, gives an empty name instead of a
// null access.
std::string sprite_name(GameFixture& f, int sprite) {
    const Sprite* s = f.rt().sprite(sprite);
    return s != nullptr ? s->name : "";
}

// Gives each test an empty room with a floor and a player parked far from the block. A test makes
// its block, knocks it with hit and counts frames from there, the frame of the hit being frame 0.
struct Blocks : ::testing::Test {
    GameFixture f{register_test_types};
    pimo* player = nullptr;

    void SetUp() override {
        f.start(plain_room);
        // A floor along the bottom, where the player waits between hits.
        auto* floor = f.rt().create<solid>(0, 448);
        floor->image_xscale = 40;
        // Created in the corner and moved to the floor before a frame runs, so he does not start
        // out falling.
        player = f.rt().create<pimo>(0, 0);
        away();
    }

    // The stand-in for the player's head: it puts the head in the row just under a block's bottom, where
    // a head stopped by the block's wall rests, or takes the player off to the floor far to the right.
    void head_under(const Instance& b) {
        // Boxes include their last pixel. A block at 160, 160 has left 160, right 175 and bottom
        // 175, so x becomes 168 and the head's top row goes to 176.
        const Box bb = f.rt().bbox(b);
        player->x = (bb.left + bb.right + 1) / 2.0;
        player->vspeed = 0;
        const Box pb = f.rt().bbox(*player);
        // Moves him by the distance between the box edges, so it works for the mask of whichever
        // form he has.
        player->y = player->y + (bb.bottom + 1 - pb.top);
    }
    void away() {
        player->x = 560;
        // The player's feet are 32 pixels below his y, so 416 rests him on the floor at 448.
        player->y = 416;
        player->hspeed = 0;
        player->vspeed = 0;
    }
    // One hit from below: the frame of the hit, then the head goes away.
    void hit(const Instance& b) {
        head_under(b);
        // The block finds the head in this one frame. Leaving him there would knock it again as
        // soon as it is ready.
        f.step();
        away();
    }
    void become(double powerup) {
        f.gs().powerup = powerup;
        f.step();   // the player takes the mask of his form at the end of a frame
    }
    template <class T> T* make(double px = bx, double py = by) { return f.rt().create<T>(px, py); }
    std::vector<powerupsprout*> sprouts() { return f.rt().all<powerupsprout>(); }
};

TEST_F(Blocks, BumpRisesTwoPixelsAFrameForFourFramesSinksForFourAndIsBackOnTheEighth) {
    auto* b = make<block_multicoin>();
    Instance* wall = f.rt().find(b->mysolid);
    ASSERT_NE(wall, nullptr);
    hit(*b);   // frame 0
    // The index is the frame number: the block has already risen 2 pixels in the frame of the hit,
    // so the lists start with frame 0.
    std::vector<double> rise{b->y - by};
    std::vector<double> ready{b->ready};
    for (int frame = 1; frame <= 9; ++frame) {
        f.step();
        rise.push_back(b->y - by);
        ready.push_back(b->ready);
        EXPECT_EQ(wall->y, by) << "the wall stays put, frame " << frame;
    }
    EXPECT_EQ(rise, (std::vector<double>{-2, -4, -6, -8, -6, -4, -2, 0, 0, 0}));
    // The block is back in place on frame 7, but ready returns to 0 only on frame 8, and a hit
    // before that does nothing.
    EXPECT_EQ(ready, (std::vector<double>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(b->vspeed, 0);
    EXPECT_EQ(b->y, b->ystart);
}

TEST_F(Blocks, TheHeadMustBeRightUnderTheBottomRow) {
    auto* b = make<block>();
    head_under(*b);
    player->y = player->y + 2;   // a pixel of air between the head and the test row
    f.step();
    EXPECT_EQ(b->ready, 0);
    head_under(*b);
    player->x = bx - 20;   // beside it, though as high
    f.step();
    EXPECT_EQ(b->ready, 0);
    // The same position without the offsets does knock the block, which shows that the two misses
    // above were due to the offsets.
    head_under(*b);
    f.step();
    EXPECT_EQ(b->ready, 1);
}

TEST_F(Blocks, DefaultBlockGivesACoinAtTheHitItsPopupWhenItFallsBackThenIsEmpty) {
    auto* b = make<block>();
    const double coins = f.gs().coins, points = f.gs().score_;
    hit(*b);
    EXPECT_EQ(f.gs().coins, coins + 1) << "counted in the frame of the hit";
    EXPECT_EQ(sounds_named(f, "snd_coin"), 1);
    ASSERT_EQ(f.rt().count<blockcoin>(), 1);
    blockcoin* c = f.rt().all<blockcoin>().front();
    // Kept as an id because the coin destroys itself during the loop; looking the id up tells
    // when, without touching a dead pointer.
    const InstanceId coin = c->id;
    EXPECT_EQ(c->xstart, bx);
    EXPECT_EQ(c->ystart, by);

    double top = by;
    int frames = 0;
    bool popped = false;
    // The limit of 120 frames turns a coin that does not pop into a failure instead of an endless
    // loop.
    while (!popped && frames < 120) {
        // Read before the step, since the coin may be gone after it. They are the values the coin
        // decides on in that frame.
        const double y = c->y, vspeed = c->vspeed;
        f.step();
        ++frames;
        popped = f.rt().find(coin) == nullptr;
        if (popped) {
            EXPECT_GT(vspeed, 0) << "it pops on the way down";
            EXPECT_GT(y, by - 16);
        } else {
            top = std::min<double>(top, c->y);
            // If it started the frame falling and below y 144, it should have popped in that
            // frame.
            EXPECT_FALSE(vspeed > 0 && y > by - 16) << "it pops as soon as it falls back past 16 above";
            EXPECT_EQ(f.rt().count<score>(), 0) << "no popup before it falls back";
        }
    }
    ASSERT_TRUE(popped);
    // Smaller y is higher: its highest point must be above y 124.
    EXPECT_LT(top, by - 36) << "it jumps well clear of the block";
    ASSERT_EQ(f.rt().count<score>(), 1);
    const score* s = f.rt().all<score>().front();
    EXPECT_EQ(s->xstart, bx);
    EXPECT_EQ(s->ystart, by - 16);
    EXPECT_EQ(f.gs().score_, points + 100);
    EXPECT_EQ(f.rt().count<sparkletrail>(), 1);

    EXPECT_EQ(sprite_name(f, b->sprite_index), "spr_qblock_empty");
    // ready stays nonzero on a spent block, and that is what makes it ignore the next hit.
    EXPECT_NE(b->ready, 0);
    hit(*b);
    f.step(10);
    EXPECT_EQ(f.gs().coins, coins + 1) << "a spent block gives nothing more";
    EXPECT_EQ(b->y, by) << "and does not bump";
    EXPECT_EQ(f.rt().count<powerupsprout>(), 0);
}

// One case, in the order of the initialisers: the block's type, the number it holds, the player's
// form, then the sprite of the sprout and the object expected from it.
struct Contents {
    const char* kind;
    double sprout;
    double powerup;
    const char* sprite;   // of the sprout
    const char* item;     // the object it makes
};

TEST_F(Blocks, WhatRisesOutOfABlockAtTheEndOfTheBump) {
    const std::vector<Contents> cases = {
        {"block", 7, 0, "spr_mushroom", "mushroom"},        // a small player gets the mushroom
        {"block", 7, 1, "spr_bombshroom", "bombshroom"},    // a big one the bomb mushroom
        {"block", 1, 0, "spr_mushroom", "mushroom"},
        {"block", -18, 0, "spr_1up", "1up"},                // lives are never swapped for the mushroom
        {"doitblock", 7, 0, "spr_bombshroom", "bombshroom"},
        {"doitblock", 3, 0, "spr_hammersuit", "hammersuit"},
    };
    for (const Contents& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " holding " + std::to_string(c.sprout) + " for form " +
                     std::to_string(c.powerup));
        // The form is set before the hit because a plain block looks at it: 7 gives a mushroom to
        // form 0 and a bombshroom to form 1. A doitblock gives what it holds to a small player
        // too.
        become(c.powerup);
        // Made by registry name so that one loop serves both kinds; the cast needs doitblock to be
        // derived from block.
        auto* b = static_cast<block*>(f.rt().create(*f.registry.find(c.kind), bx, by));
        b->sprout = c.sprout;
        const int sprout_sounds = sounds_named(f, "snd_sprout");
        hit(*b);   // frame 0
        // The sprout appears on frame 8, sounds on frame 9 and is replaced by its item on frame
        // 40. The steps below stop just before and on each of these.
        f.step(7);
        EXPECT_TRUE(sprouts().empty()) << "nothing before the end of the bump";
        f.step();   // frame 8
        ASSERT_EQ(sprouts().size(), 1u);
        powerupsprout* s = sprouts().front();
        EXPECT_EQ(sprite_name(f, s->sprite_index), c.sprite);
        EXPECT_EQ(s->xstart, bx);
        EXPECT_EQ(s->ystart, by);
        EXPECT_GT(s->depth, b->depth) << "drawn behind the block it rises out of";
        EXPECT_EQ(sprite_name(f, b->sprite_index), "spr_qblock_empty");
        EXPECT_EQ(f.rt().count<blockcoin>(), 0);
        f.step();   // frame 9
        EXPECT_EQ(sounds_named(f, "snd_sprout"), sprout_sounds + 1);
        f.step(30);   // frame 39
        ASSERT_EQ(sprouts().size(), 1u);
        // Half a pixel a frame over 32 frames makes the 16 pixels, one cell, so the item starts
        // exactly on top of the block.
        EXPECT_EQ(s->y, by - 16) << "16 pixels up in its 32 frames";
        EXPECT_EQ(f.rt().count(*f.registry.find(c.item)), 0);
        f.step();   // frame 40
        EXPECT_TRUE(sprouts().empty());
        const auto made = f.rt().all(*f.registry.find(c.item));
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made.front()->xstart, bx);
        EXPECT_EQ(made.front()->ystart, by - 16);
        // Item and block are both removed so that the next case counts from an empty cell.
        made.front()->destroy();
        b->destroy();
    }
}

TEST_F(Blocks, ContentsWithoutAnItemSpriteGiveAnEmptySproutThatMakesNothing) {
    auto* b = make<block>();
    b->sprout = 0;
    // The pause menu the new player opened and resumed goes by itself a frame after his creation.
    const std::size_t before = f.rt().instance_total() - static_cast<std::size_t>(f.rt().count<pauseshade>());
    hit(*b);
    f.step(8);
    ASSERT_EQ(sprouts().size(), 1u);
    // -1 is the index for no sprite; the sprout still lives its full time and still sounds once.
    EXPECT_EQ(sprouts().front()->sprite_index, -1);
    f.step();
    EXPECT_EQ(sounds_named(f, "snd_sprout"), 1);
    // Brings the count to frame 40, when a normal sprout would have made its item.
    f.step(31);
    EXPECT_TRUE(sprouts().empty());
    // The spent block is still there and was counted before, so an equal total means the sprout
    // went and left nothing behind.
    EXPECT_EQ(f.rt().instance_total(), before) << "it makes nothing";
}

TEST_F(Blocks, LeafAndBeanstalkGrowStraightOutOfTheirSproutOneFrameLater) {
    struct Case { double sprout; const char* made; int sprout_sounds; };
    for (const Case c : {Case{4, "leaf", 0}, Case{-27, "beanstalk", 1}}) {
        SCOPED_TRACE(c.made);
        // A big player, so that the rule for small ones cannot change what the block holds.
        become(1);
        auto* b = make<block>();
        b->sprout = c.sprout;
        const int before = sounds_named(f, "snd_sprout");
        hit(*b);
        f.step(8);
        EXPECT_EQ(f.rt().count(*f.registry.find(c.made)), 0);
        // Frame 9: the sprout made on frame 8 is already gone, and its item stands at the block's
        // own place, not 16 pixels higher like a risen one.
        f.step();
        EXPECT_TRUE(sprouts().empty());
        EXPECT_EQ(sounds_named(f, "snd_sprout"), before + c.sprout_sounds);
        const auto made = f.rt().all(*f.registry.find(c.made));
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made.front()->xstart, bx);
        EXPECT_EQ(made.front()->ystart, by);
        made.front()->destroy();
        b->destroy();
    }
}

TEST_F(Blocks, MultiCoinBlockGivesTenCoinsToTenQuickHits) {
    auto* b = make<block_multicoin>();
    const double coins = f.gs().coins;
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("hit " + std::to_string(n));
        ASSERT_EQ(b->ready, 0);
        hit(*b);
        EXPECT_EQ(f.gs().coins, coins + n);
        // Eight frames end the bump, so the hits come 9 frames apart, the closest at which the
        // block is ready again.
        f.step(8);
    }
    EXPECT_EQ(sprite_name(f, b->sprite_index), "spr_qblock_empty");
    EXPECT_NE(b->ready, 0);
    hit(*b);
    // Longer than the block's 90 frame window, to show that an emptied block does not fill up
    // again with time.
    f.step(100);
    hit(*b);
    EXPECT_EQ(f.gs().coins, coins + 10);
}

// The window starts again with each hit. With a gap of 89 the first hit lies 107 frames back, yet
// the block still counts as freshly hit; at 90 the next coin is its last.
TEST_F(Blocks, MultiCoinBlockLeftAloneNinetyFramesGivesOneLastCoin) {
    struct Case { int gap; bool last; };
    for (const Case c : {Case{89, false}, Case{90, true}, Case{300, true}}) {
        SCOPED_TRACE("hit " + std::to_string(c.gap) + " frames after the one before");
        auto* b = make<block_multicoin>();
        const double coins = f.gs().coins;
        for (int n = 0; n < 3; ++n) {
            hit(*b);
            f.step(8);
        }
        // Eight frames have passed since the third hit and the next one takes a frame itself, so
        // the hit lands exactly gap frames after it: 8 + 80 + 1 for 89.
        f.step(c.gap - 9);
        hit(*b);
        // The late hit pays its coin in each case; what differs is whether the block is spent
        // afterwards.
        EXPECT_EQ(f.gs().coins, coins + 4);
        f.step(8);
        EXPECT_EQ(sprite_name(f, b->sprite_index) == "spr_qblock_empty", c.last);
        EXPECT_EQ(b->ready != 0, c.last);
        b->destroy();
    }
}

TEST_F(Blocks, MultiCoinMushroomBlockGivesNineCoinsThenTheMushroom) {
    auto* b = make<block_multicoin_shroom>();
    const double coins = f.gs().coins;
    for (int n = 1; n <= 10; ++n) {
        hit(*b);
        // No waiting after the tenth hit, so the coins are counted before the mushroom comes out.
        if (n < 10) f.step(8);
    }
    EXPECT_EQ(f.gs().coins, coins + 9);
    f.step(8);
    ASSERT_EQ(sprouts().size(), 1u);
    EXPECT_EQ(sprite_name(f, sprouts().front()->sprite_index), "spr_mushroom");
    EXPECT_EQ(sprite_name(f, b->sprite_index), "spr_qblock_empty");
}

TEST_F(Blocks, MultiCoinMushroomIsNotLostWhenItsWindowEndsDuringTheLastBump) {
    auto* b = make<block_multicoin_shroom>();
    for (int n = 1; n <= 10; ++n) {
        hit(*b);
        if (n < 10) f.step(8);
    }
    f.step(2);
    // Called directly to place the end of the window inside the bump, a moment that hits alone
    // would not reach, since each one starts the window anew.
    b->event_alarm(2);   // the 90-frame window runs out while the tenth bump is under way
    EXPECT_EQ(b->cointime, 1);
    // With the two frames before the alarm this makes frame 8, the end of the tenth bump. The
    // mushroom must come although cointime already asks for a last coin.
    f.step(6);
    ASSERT_EQ(sprouts().size(), 1u);
    EXPECT_EQ(sprite_name(f, sprouts().front()->sprite_index), "spr_mushroom");
}

TEST_F(Blocks, MultiCoinMushroomBlockLeftAloneGivesALastCoinAndNoMushroom) {
    auto* b = make<block_multicoin_shroom>();
    const double coins = f.gs().coins;
    hit(*b);
    // Past the 90 frames, so the second hit is the last and ends the block with a coin, long
    // before the tenth hit that would bring the mushroom.
    f.step(100);
    hit(*b);
    f.step(8);
    EXPECT_EQ(f.gs().coins, coins + 2);
    EXPECT_TRUE(sprouts().empty());
    EXPECT_EQ(sprite_name(f, b->sprite_index), "spr_qblock_empty");
}

TEST_F(Blocks, TripleBlockGivesCoinsAtTheHitAndItsItemOverItsMiddleCell) {
    // A game of its own, because the block is placed by the room's text. That also tests that
    // sprout[1]=5 reaches the middle entry and leaves the other two at -1, the value for a coin.
    GameFixture g{register_test_types};
    g.start(plain_room + "objects\n  block_triple 160 160 sprout[1]=5\n");
    g.gs().powerup = 1;
    auto* b = g.rt().first<block_triple>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sprout, (std::array<double, 3>{-1, 5, -1}));
    Instance* wall = g.rt().find(b->mysolid);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(g.rt().bbox(*wall).right, 160 + 47) << "a wall three cells wide";
    // x 200 lies under the third cell, 192 to 207, while the item is in the second: a hit on one
    // cell opens the whole block.
    auto* p = g.rt().create<pimo>(bx + 40, 0);
    const Box pb = g.rt().bbox(*p);
    p->y = p->y + (by + 16 - pb.top);   // under the right-hand cell
    g.step();
    // Taken away from the block after the one frame, as hit does for the shared player.
    p->y = 416;
    EXPECT_EQ(g.gs().coins, 2);
    std::vector<double> xs;
    for (auto* c : g.rt().all<blockcoin>()) xs.push_back(c->xstart);
    // The coins jump from the outer cells, x 160 and 192, and the item rises between them at 176.
    EXPECT_EQ(xs, (std::vector<double>{bx, bx + 32}));
    g.step(8);
    ASSERT_EQ(g.rt().count<powerupsprout>(), 1);
    const powerupsprout* s = g.rt().first<powerupsprout>();
    EXPECT_EQ(s->xstart, bx + 16);
    EXPECT_EQ(sprite_name(g, s->sprite_index), "spr_kordapsuit");
    EXPECT_EQ(sprite_name(g, b->sprite_index), "spr_qblock_triple_e");
    EXPECT_EQ(b->image_speed, 0);
}

// above, left and right tell whether a wall stands on that side. hspeed and vspeed are what the
// sprout must have chosen.
struct WayOut {
    const char* name;
    bool above, left, right;
    double player_x;   // NaN: no player
    double hspeed, vspeed;
};

TEST_F(Blocks, SproutLeavesTheWayThatIsOpen) {
    const double none = std::nan("");
    // The choice goes in order: up if that is free, down if all three sides are shut, the one open
    // side if there is one, otherwise toward the player, and left when there is none.
    const std::vector<WayOut> cases = {
        {"open above: up out of the top", false, true, true, 100, 0, -0.5},
        {"boxed in: down out of the bottom", true, true, true, 100, 0, 0.5},
        {"wall on the left: out to the right", true, true, false, 100, 0.5, 0},
        {"wall on the right: out to the left", true, false, true, 300, -0.5, 0},
        {"sides open, player to the left", true, false, false, 100, -0.5, 0},
        {"sides open, player to the right", true, false, false, 300, 0.5, 0},
        {"sides open, no player", true, false, false, none, -0.5, 0},
    };
    for (const WayOut& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Instance*> walls;
        if (c.above) walls.push_back(make<solid>(bx, by - 16));
        if (c.left) walls.push_back(make<solid>(bx - 16, by));
        if (c.right) walls.push_back(make<solid>(bx + 16, by));
        if (std::isnan(c.player_x)) {
            // Walls and player must be settled before the sprout is made, because it picks its way
            // on creation and is checked without a step.
            player->destroy();
        } else {
            player->x = c.player_x;
        }
        auto* s = make<powerupsprout>();
        EXPECT_EQ(s->hspeed, c.hspeed);
        EXPECT_EQ(s->vspeed, c.vspeed);
        s->destroy();
        for (Instance* w : walls) w->destroy();
        // The old pointer is dead after the case without a player, so a new player is made for
        // whatever follows.
        if (std::isnan(c.player_x)) player = make<pimo>(560, 416);
    }
}

TEST_F(Blocks, SproutUnderACeilingComesOutTowardThePlayer) {
    make<solid>(bx, by - 16);   // the player waits off to the right
    auto* b = make<block>();
    b->sprout = 1;
    hit(*b);
    f.step(8);
    ASSERT_EQ(sprouts().size(), 1u);
    powerupsprout* s = sprouts().front();
    // Frame 39, the sprout's last: it has gone the same 16 pixels sideways that it would have gone
    // up, and kept its height.
    f.step(31);
    EXPECT_EQ(s->x, bx + 16);
    EXPECT_EQ(s->y, by);
}

TEST_F(Blocks, LargeBlockGivesThreeLivesFortyEightFramesApart) {
    auto* b = make<largeblock_1ups>();
    Instance* wall = f.rt().find(b->mysolid);
    ASSERT_NE(wall, nullptr);
    const Box wb = f.rt().bbox(*wall);
    // Both edges belong to the box, hence the 1 added: a wall of two cells by two.
    EXPECT_EQ(wb.right - wb.left + 1, 32);
    EXPECT_EQ(wb.bottom - wb.top + 1, 32);
    hit(*b);   // frame 0
    EXPECT_EQ(sounds_named(f, "snd_krunsel"), 1);
    std::vector<int> made_at;
    std::vector<InstanceId> seen;
    for (int frame = 1; frame <= 200; ++frame) {
        f.step();
        for (powerupsprout* s : sprouts()) {
            // Each sprout lives for many frames, so its id is noted and only the frame in which it
            // first appears is recorded.
            if (std::find(seen.begin(), seen.end(), s->id) != seen.end()) continue;
            seen.push_back(s->id);
            made_at.push_back(frame);
            EXPECT_EQ(sprite_name(f, s->sprite_index), "spr_1up");
            // The block is 32 wide and the item 16, so 8 pixels in puts it over the middle.
            EXPECT_EQ(s->xstart, bx + 8);
            EXPECT_EQ(s->bounce, 1);
        }
        if (frame == 8) {
            EXPECT_EQ(sprite_name(f, b->sprite_index), "spr_qblock_large_e");
        }
    }
    // The bump ends on frame 8; the lives come 1, 49 and 97 frames after.
    EXPECT_EQ(made_at, (std::vector<int>{9, 57, 105}));
    // The last sprout comes on frame 105 and needs 32 frames to rise, so by frame 200 the three
    // lives are out.
    const auto lives = f.rt().all(*f.registry.find("1up"));
    ASSERT_EQ(lives.size(), 3u);
    for (const Instance* l : lives) EXPECT_EQ(l->ystart, by - 16);
}

TEST_F(Blocks, LargeBlocksPopTheirSuitOutOfTheTopMiddle) {
    for (const auto& [kind, suit] : std::vector<std::pair<const char*, const char*>>{
             {"largeblock_hammer", "spr_hammersuit"}, {"largeblock_kordap", "spr_kordapsuit"},
             {"largeblock_frog", "spr_frogsuit"}}) {
        SCOPED_TRACE(kind);
        become(0);   // a small player too gets the suit
        Instance* b = f.rt().create(*f.registry.find(kind), bx, by);
        hit(*b);
        f.step(8);
        ASSERT_EQ(sprouts().size(), 1u);
        powerupsprout* s = sprouts().front();
        EXPECT_EQ(sprite_name(f, s->sprite_index), suit);
        EXPECT_EQ(s->xstart, bx + 8);
        EXPECT_EQ(s->bounce, 1);
        // Taken away before it has risen, so no suit is made and the next kind starts with no
        // sprout in the room.
        s->destroy();
        b->destroy();
    }
    const auto suits = f.rt().all(*f.registry.find("hammersuit"));
    EXPECT_TRUE(suits.empty()) << "the sprouts were taken away before they grew";
}

TEST_F(Blocks, BouncingSproutPopsItsItemUp) {
    auto* b = make<largeblock_hammer>();
    hit(*b);
    // 8 frames of bump and 32 of rising end on frame 40, where the suit is made. It has already
    // moved in that frame, so ystart holds its birthplace and y is higher.
    f.step(8 + 32);
    const auto suits = f.rt().all(*f.registry.find("hammersuit"));
    ASSERT_EQ(suits.size(), 1u);
    EXPECT_EQ(suits.front()->ystart, by - 16);
    EXPECT_LT(suits.front()->y, by - 16 - 1);
    EXPECT_LT(suits.front()->vspeed, -2);
}

TEST_F(Blocks, RouletteGivesThePictureItShowedWhenHit) {
    struct Case { int picture; const char* sprite; };   // "" the leaf
    for (const Case c : {Case{0, "spr_mushroom"}, Case{3, ""}, Case{6, "spr_bombshroom"}, Case{24, "spr_1up"},
                         Case{27, "spr_3upmoon"}}) {
        SCOPED_TRACE("picture " + std::to_string(c.picture));
        become(0);   // no small-player rule here
        auto* b = make<block_view>();
        // Half way through the picture, so that the animation, 1/16 of a picture a frame, cannot
        // turn to the next one in the frame of the hit. Only the whole part counts.
        b->image_index = c.picture + 0.5;
        const int sprout_sounds = sounds_named(f, "snd_sprout");
        hit(*b);
        EXPECT_EQ(b->image_speed, 0) << "the hit stops the roulette";
        f.step(8);
        EXPECT_EQ(sprite_name(f, b->sprite_index), "spr_viewblock_em");
        if (*c.sprite == '\0') {
            EXPECT_TRUE(sprouts().empty());
            // The leaf does not go through a sprout here: it lies at the block's own place already
            // on frame 8.
            const auto leaves = f.rt().all(*f.registry.find("leaf"));
            ASSERT_EQ(leaves.size(), 1u);
            EXPECT_EQ(leaves.front()->xstart, bx);
            EXPECT_EQ(leaves.front()->ystart, by);
            leaves.front()->destroy();
        } else {
            ASSERT_EQ(sprouts().size(), 1u);
            EXPECT_EQ(sprite_name(f, sprouts().front()->sprite_index), c.sprite);
            EXPECT_EQ(sprouts().front()->bounce, 0);
            sprouts().front()->destroy();
        }
        f.step();
        // One frame after the sprout, when a plain block's would have sounded; this block's
        // contents come out silently.
        EXPECT_EQ(sounds_named(f, "snd_sprout"), sprout_sounds);
        b->destroy();
    }
}

TEST_F(Blocks, RouletteShowsANewPictureEverySixteenFrames) {
    auto* b = make<block_view>();
    f.step(16 * 5);
    // 80 frames at 16 to a picture reach picture 5. There are 28 pictures, so the index runs from
    // 0 to 27.
    EXPECT_EQ(std::floor(b->image_index), 5);
    EXPECT_EQ(f.rt().sprite(b->sprite_index)->frames.size(), 28u);
}

TEST_F(Blocks, HiddenBlockIsFoundByJumpingIntoItFromBelow) {
    for (const double rise : {-4.0, -7.0}) {
        SCOPED_TRACE("rising at " + std::to_string(rise));
        auto* h = make<block_hidden>();
        const InstanceId hidden = h->id;
        h->sprout = 1;
        const double coins = f.gs().coins;
        head_under(*h);
        // The head's top starts at row 178, clear of the block, whose last row is 175. Rising 4
        // takes it to 174, inside; rising 7 takes it deeper.
        player->y = player->y + 2;
        player->vspeed = rise;   // the head reaches into the hidden block in this frame's move
        f.step();
        // The hidden block is replaced by a real one at the same place within this frame, so the
        // old pointer must not be used again.
        EXPECT_EQ(f.rt().find(hidden), nullptr);
        auto* b = f.rt().first<block>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->xstart, bx);
        EXPECT_EQ(b->ystart, by);
        EXPECT_EQ(b->ready, 1) << "already bumping";
        EXPECT_EQ(b->sprout, 1);
        EXPECT_EQ(f.gs().coins, coins);
        // The count runs over both passes of the loop, so it is 1 after the first and 2 after the
        // second: one bump sound each, whatever the speed.
        EXPECT_EQ(sounds_named(f, "snd_bump"), rise < -5 ? 2 : 1);
        // The wall that appears is not allowed to hold the head that found it.
        EXPECT_EQ(f.rt().bbox(*player).top, by + 16);
        // His rise must be stopped as well as his position corrected, or he would push into the
        // new wall again in the next frame.
        EXPECT_GE(player->vspeed, 0);
        f.step(8);
        ASSERT_EQ(sprouts().size(), 1u);
        EXPECT_EQ(sprite_name(f, sprouts().front()->sprite_index), "spr_mushroom");
        sprouts().front()->destroy();
        b->destroy();
        away();
    }
}

// The block is found only by a head that comes into it from below while rising. Overlapping it,
// falling through it, or rising with the head already inside does not count.
TEST_F(Blocks, HiddenBlockIsNotFoundFromTheSideOrFromAbove) {
    auto* h = make<block_hidden>();
    const InstanceId hidden = h->id;
    struct Pass { const char* how; double dx, dy, hspeed, vspeed; };
    for (const Pass p : {Pass{"walking through", -20, -8, 3, 0}, Pass{"falling through", 0, -24, 0, 3},
                         Pass{"rising while already inside", 0, -4, 0, -3}}) {
        SCOPED_TRACE(p.how);
        head_under(*h);
        player->x = player->x + p.dx;
        player->y = player->y + p.dy;
        player->hspeed = p.hspeed;
        player->vspeed = p.vspeed;
        // Eight frames let him cross the block, so being overlooked in the first frame alone is
        // not enough to pass.
        for (int n = 0; n < 8; ++n) f.step();
        ASSERT_NE(f.rt().find(hidden), nullptr);
        EXPECT_EQ(f.rt().count<block>(), 0);
        away();
    }
}

TEST_F(Blocks, HiddenTripleBlockBecomesATripleBlockWithItsContents) {
    auto* h = make<block_triple_hidden>();
    const InstanceId hidden = h->id;
    h->sprout = {4, -1, 9};
    head_under(*h);
    player->y = player->y + 2;
    player->vspeed = -4;
    f.step();
    auto* b = f.rt().first<block_triple>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sprout, (std::array<double, 3>{4, -1, 9}));
    // Only the -1 in the middle is a coin; the 4 and the 9 come out later as sprouts, so the first
    // frame shows a single coin.
    EXPECT_EQ(f.rt().count<blockcoin>(), 1);
    EXPECT_EQ(f.rt().find(hidden), nullptr);
}

TEST_F(Blocks, EditorItemBlocksTurnIntoQuestionBlocksHoldingTheirItem) {
    const std::vector<std::pair<const char*, double>> cases = {
        {"fire_block", 2},    {"hammer_block", 3},  {"leaf_block", 4},      {"kordap_block", 5},
        {"frog_block", 6},    {"bomb_block", 7},    {"ice_block", 8},       {"super_block", 9},
        {"carrot_block", 10}, {"ninja_block", 11},  {"bee_block", 12},      {"shell_block", 13},
        {"penguin_block", 14}, {"propeller_block", 15}, {"boomerang_block", 16},
    };
    for (const auto& [name, sprout] : cases) {
        SCOPED_TRACE(name);
        const TypeInfo* t = f.registry.find(name);
        ASSERT_NE(t, nullptr);
        Instance* placeholder = f.rt().create(*t, bx, by);
        // The placeholder swaps itself for the block inside its own creation, so no step is needed
        // before these checks.
        EXPECT_FALSE(placeholder->alive());
        ASSERT_EQ(f.rt().count<block>(), 1);
        block* b = f.rt().first<block>();
        EXPECT_EQ(b->sprout, sprout);
        EXPECT_EQ(b->x, bx);
        EXPECT_EQ(b->y, by);
        b->destroy();
    }
}

TEST_F(Blocks, ABlockOwnsItsWallAndTakesItAlongWhenRemoved) {
    auto* b = make<block>();
    auto* wall = f.rt().find<solid>(b->mysolid);
    ASSERT_NE(wall, nullptr);
    // The two know each other by id, not by pointer: the block finds its wall through mysolid, and
    // the wall names its block in owner.
    EXPECT_EQ(wall->owner, b->id);
    EXPECT_EQ(wall->x, bx);
    EXPECT_EQ(wall->y, by);
    b->destroy();
    EXPECT_EQ(f.rt().find(b->mysolid), nullptr);
}

TEST_F(Blocks, BumperKnocksAnIdleBlockWithABumpAndLeavesABumpingOneAlone) {
    auto* b = make<block>();
    // Set off by a few pixels, to show that overlapping the block is enough and lining up with it
    // is not needed.
    const InstanceId bumper = make<blockbumper>(bx + 3, by + 4)->id;
    f.step();
    EXPECT_EQ(b->ready, 1);
    EXPECT_EQ(sounds_named(f, "snd_bump"), 1);
    EXPECT_EQ(f.gs().coins, 1);
    f.step();
    EXPECT_EQ(f.rt().find(bumper), nullptr) << "a bumper lasts two frames";
    // The block is still bumping from the first bumper, so this one finds ready nonzero and must
    // neither sound nor pay a coin.
    make<blockbumper>(bx, by);
    f.step(3);
    EXPECT_EQ(sounds_named(f, "snd_bump"), 1) << "no sound for a block already bumping or spent";
    EXPECT_EQ(f.gs().coins, 1);

    auto* kept = make<blockbumper>(bx + 100, by);
    // Alarm 0 is what ends a bumper after two frames; at -1 it does not run, and the bumper stays
    // until someone removes it.
    kept->alarm[0] = -1;   // its maker keeps it, as the tail spin does
    f.step(10);
    EXPECT_TRUE(kept->alive());
}

TEST_F(Blocks, ExplosionBumpsAnIdleBlockOnce) {
    auto* b = make<block_multicoin>();
    auto* spent = make<block>(bx + 64, by);
    // Marked as spent by hand, since a nonzero ready is what a hitter looks at.
    spent->ready = 1;
    const TypeInfo* blast = f.registry.find("explosion");
    ASSERT_NE(blast, nullptr);
    f.rt().create(*blast, bx, by);
    f.rt().create(*blast, bx + 64, by);
    f.step();
    // The blast overlaps the block for several frames, so the nonzero ready set here is also what
    // keeps it from knocking again in the next ones.
    EXPECT_EQ(b->ready, 1);
    EXPECT_EQ(sounds_named(f, "snd_bump"), 1) << "the idle block only";
    EXPECT_EQ(f.gs().coins, 1);
    f.step(5);
    EXPECT_EQ(sounds_named(f, "snd_bump"), 1) << "not again while it bumps";
}

TEST_F(Blocks, BumperKnocksEnemiesOverWithItsChainAndSparesTheHardOnes) {
    struct Case { int hardness; bool knocked; };
    // The limit is 99: 98 is still knocked over, while 99 survives without points or a kick sound.
    for (const Case c : {Case{0, true}, Case{98, true}, Case{99, false}}) {
        SCOPED_TRACE("hardness " + std::to_string(c.hardness));
        auto* e = f.rt().create<enemyparent>(300, 200);
        // The bare parent type is given a sprite so that it has a shape the bumper can touch.
        e->sprite_index = f.rt().sprite_index("spr_coin");
        e->hardness = c.hardness;
        const InstanceId enemy = e->id;
        const double points = f.gs().score_;
        const int kicks = sounds_named(f, "snd_kick");
        make<blockbumper>(300, 200);
        f.step();
        EXPECT_EQ(f.gs().score_, points + (c.knocked ? 100 : 0));
        EXPECT_EQ(sounds_named(f, "snd_kick"), kicks + (c.knocked ? 1 : 0));
        EXPECT_EQ(f.rt().find(enemy) == nullptr, c.knocked);
        if (Instance* left = f.rt().find(enemy)) left->destroy();
        // A bumper lasts two frames, so after three it is gone and cannot reach the next case's
        // enemy.
        f.step(3);
    }
}

TEST_F(Blocks, ABumpedBlockKnocksOverTheEnemyOnIt) {
    auto* b = make<block>();
    b->sprout = 1;   // no coin, so the only points are the knock's
    auto* e = f.rt().create<enemyparent>(bx, by - 16);
    e->sprite_index = f.rt().sprite_index("spr_coin");
    const InstanceId enemy = e->id;
    make<blockbumper>(bx, by);
    f.step();
    // The knock passes on in two frames: the bumper starts the block in the first, and the moving
    // block reaches the enemy standing on it in the second.
    EXPECT_NE(f.rt().find(enemy), nullptr) << "the bumper itself reaches only the block";
    f.step();
    EXPECT_EQ(f.rt().find(enemy), nullptr);
    EXPECT_EQ(f.gs().score_, 100);
}

TEST_F(Blocks, PlayerStandingOnABumpedBlockIsLiftedWhileItRises) {
    auto* b = make<block>();
    player->x = bx + 8;
    player->y = by - 32;   // feet on the block's top
    make<blockbumper>(bx, by);
    f.step();   // the bump starts
    f.step();   // the block rises into the player's feet
    // He is given the block's own rising speed, 2 pixels a frame, so he goes up with it instead of
    // sinking into it.
    EXPECT_EQ(player->vspeed, -2);
    EXPECT_EQ(b->vspeed, -2);
}

TEST_F(Blocks, LooseThingsOnABumpedBlockAreThrownUp) {
    make<block>();
    auto* loose = f.rt().create<loose_thing>(bx, by - 16);
    auto* kicked = f.rt().create<held_thing>(bx, by - 16);
    make<blockbumper>(bx, by);
    f.step();   // the bump starts
    // In the first frame only the block reacts; what lies on it is touched when the block moves in
    // the second.
    EXPECT_EQ(loose->vspeed, 0);
    f.step();   // the block rises under them
    // Thrown at 4 a frame, twice the block's own rise, so they leave its top instead of riding on
    // it like the player.
    EXPECT_EQ(loose->vspeed, -4);
    EXPECT_EQ(kicked->vspeed, -4);
}

}  // namespace
}  // namespace tav
