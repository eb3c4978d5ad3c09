// The shoe: getting into a loose shoe (only with empty hands), the worn shoe's hop, stepping out with a
// spin jump, the power of each kind, and the shoe's end with its rider's death.
#include "player/shoe.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/effects.hpp"
#include "core/item_tables.hpp"
#include "enemies/walkers.hpp"
#include "player/pimo_play.hpp"
#include "player/shots.hpp"
#include "player/transit.hpp"
#include "../objects/warp_level.hpp"

namespace tav {
namespace {

using test::floor_map;
using test::Play;

// A floor on row 15 (top at y 240): the player stands on it at y 208, a loose shoe at y 224.
constexpr double ground_y = 208;
// Cells are 16 pixels square, so row 15 of the 16 rows starts at 15 * 16 = 240. A player standing
// there has his y 32 pixels higher, at 208.
const std::string floor40 = floor_map(40, 16);

// The position in this array is the shoe's kind, the same number that ycolor holds, so the order
// must not change: index 3 is the sprite expected when ycolor is 3.
const char* const shoe_sprites[] = {"spr_skandipshoe", "spr_crennetshoe", "spr_varnekshoe", "spr_orvithshoe"};

int sprite(Play& t, const char* name) { return t.f.rt().sprite_index(name); }

// Counts over the engine's whole list of started sounds, which goes on growing during a test. To
// count within a stretch of frames, take the number before and after it and compare.
int sounds(Play& t, const std::string& name) {
    const auto& s = t.f.engine->sounds_started();
    return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const auto& e) { return e.second == name; }));
}

// A player standing in a shoe of kind `kind` at x 104.
struct Rider : Play {
    // The kind goes into ycolor before the shoe is created, because the shoe takes its kind from
    // there. Creating it at 0, 0 is enough: the one step that follows puts it on the player, so a
    // test starts with the ride already under way.
    explicit Rider(double kind, double form = 1, const std::string& more = "")
        : Play(floor40, 104, ground_y, form, more) {
        f.gs().ycolor = kind;
        f.rt().create<skandipshoe>(0, 0);
        step();
    }
    // Looks the shoe up anew at each call, so it gives null once the shoe has been left or has
    // vanished. Tests that expect it to go count the shoes instead of calling this.
    skandipshoe* shoe() { return f.rt().first<skandipshoe>(); }
};

// Steps until the player stands on the floor again, at most `limit` frames; whether he did.
bool until_landed(Play& t, int limit) {
    // Steps first and checks afterwards, so a player who is already standing when this is called
    // still moves one frame. State 2 is the airborne state; testing the height as well keeps a
    // frame in which he is merely out of that state from passing as a landing.
    for (int n = 0; n < limit; ++n) {
        t.step();
        if (t.p->state != 2 && t.p->y == ground_y) return true;
    }
    return false;
}

TEST(LooseShoe, APlayerLandingOnItGetsInOnlyWithEmptyHands) {
    struct Case {
        double holding;
        bool gets_in;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        // The player starts 58 pixels above his standing height and 8 pixels right of the loose
        // shoe's corner, so he comes down onto the shoe without any key being held.
        Play t(floor40, 104, 150, 1, "  getshoe 96 224\n");
        t.p->holding = c.holding;
        // Ends early once a worn shoe exists. When he is refused the loop runs its full 60 frames,
        // which gives him time to fall the 58 pixels to the floor before his height is checked.
        for (int n = 0; n < 60 && t.f.rt().count<skandipshoe>() == 0; ++n) t.step();
        t.step();
        const skandipshoe* worn = t.f.rt().first<skandipshoe>();
        if (!c.gets_in) {
            EXPECT_EQ(worn, nullptr) << "holding " << c.holding;
            EXPECT_EQ(t.f.rt().count<getshoe>(), 1) << "the shoe still lies there";
            EXPECT_EQ(t.f.gs().tibbo, 0);
            EXPECT_TRUE(t.p->visible);
            EXPECT_EQ(t.p->y, ground_y) << "he falls past it to the floor";
            continue;
        }
        // The checks below read through this pointer, so a missing shoe has to end the test here.
        ASSERT_NE(worn, nullptr);
        EXPECT_EQ(t.f.rt().count<getshoe>(), 0) << "the loose shoe is gone";
        EXPECT_EQ(t.f.gs().tibbo, 2);
        EXPECT_EQ(t.p->holding, 3);
        EXPECT_FALSE(t.p->visible) << "the shoe draws him";
        EXPECT_EQ(t.p->x, 104) << "set 8 pixels right of the shoe's corner";
        EXPECT_EQ(t.p->y, ground_y) << "with his feet on the shoe's floor";
        EXPECT_EQ(worn->x, t.p->x);
        // Riding, the shoe sits 16 pixels below the player's y: 208 + 16 = 224, the height at
        // which the loose shoe lay.
        EXPECT_EQ(worn->y, t.p->y + 16);
        EXPECT_EQ(t.p->stompstyle, 1);
        EXPECT_TRUE(t.started("snd_magic"));
        EXPECT_NE(t.f.rt().first<statuesmoke>(), nullptr);
    }
}

TEST(LooseShoe, EachKindIsWornAsItsKind) {
    for (int kind = 0; kind < 4; ++kind) {
        // The sprite named on the object's line is what tells the kinds apart. Getting in turns it
        // back into a number: spr_varnekshoe, at index 2, must leave ycolor at 2.
        Play t(floor40, 104, 150, 1, std::string("  getshoe 96 224 sprite_index=") + shoe_sprites[kind] + "\n");
        for (int n = 0; n < 60 && t.f.rt().count<skandipshoe>() == 0; ++n) t.step();
        const skandipshoe* worn = t.f.rt().first<skandipshoe>();
        ASSERT_NE(worn, nullptr) << shoe_sprites[kind];
        EXPECT_EQ(t.f.gs().ycolor, kind) << shoe_sprites[kind];
        EXPECT_EQ(worn->sprite_index, sprite(t, shoe_sprites[kind])) << shoe_sprites[kind];
    }
}

TEST(WornShoe, HopsZeroToFivePixelsInATwentyFrameCycleWhileWalking) {
    Rider t(0);
    t.hold("right");
    std::vector<double> hop;
    for (int n = 0; n < 80; ++n) {
        t.step();
        // Only frames in state 1, walking, are sampled. A frame in another state before he gets
        // going would otherwise break the 20-frame comparison below.
        if (t.p->state == 1) hop.push_back(t.shoe()->offset);
    }
    ASSERT_GE(hop.size(), 60u);
    EXPECT_EQ(*std::max_element(hop.begin(), hop.end()), 5);
    EXPECT_EQ(*std::min_element(hop.begin(), hop.end()), 0);
    // The bound keeps both hop[n + 20] and hop[n + 1] inside the samples. With 60 or more samples
    // this compares at least 40 pairs, so the cycle is seen repeating twice.
    for (std::size_t n = 0; n + 20 < hop.size(); ++n) {
        EXPECT_EQ(hop[n + 20], hop[n]) << "frame " << n << ": the cycle repeats every 20 frames";
        EXPECT_LE(std::abs(hop[n + 1] - hop[n]), 1) << "frame " << n << ": one pixel a step";
    }
    // Two frames at each height, up 1..5 and down to 0.
    const auto peak = std::find(hop.begin(), hop.end(), 5);
    // find gives the first of the two frames at height 5, so the eight samples before it are the
    // climb through 1, 2, 3 and 4. Taking 8 before and 12 from the peak on makes exactly one cycle
    // of 20.
    ASSERT_GE(peak - hop.begin(), 8);
    EXPECT_EQ(std::vector<double>(peak - 8, peak + 12),
              (std::vector<double>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1, 0, 0}));
    t.let_go("right");
    // He slides to a stop after the key is released, so the test waits for state 0, then gives the
    // shoe two more frames to come to rest.
    for (int n = 0; n < 60 && t.p->state != 0; ++n) t.step();
    t.step(2);
    EXPECT_EQ(t.shoe()->offset, 0) << "standing, the shoe rests";
}

TEST(WornShoe, ASpinJumpLeavesALooseShoeOfTheSameKind) {
    for (int kind = 0; kind < 4; ++kind) {
        Rider t(kind);
        // Facing left is set by hand so that the loose shoe's direction can be seen to come from
        // the player.
        t.p->direct = -1;
        // Saved now because the worn shoe no longer exists after the step that leaves it.
        const double at_x = t.shoe()->x, at_y = t.shoe()->y;
        // Up together with jump makes the spin jump that leaves the shoe. Jump without up, as in
        // the next test, keeps it on.
        t.hold("up");
        t.hold("jump");
        t.step();
        EXPECT_EQ(t.f.rt().count<skandipshoe>(), 0) << kind;
        const getshoe* loose = t.f.rt().first<getshoe>();
        ASSERT_NE(loose, nullptr) << kind;
        EXPECT_EQ(loose->sprite_index, sprite(t, shoe_sprites[kind])) << kind;
        // Undoes the offset of getting in: a shoe worn at x 104 is left lying at 96, and stepping
        // into one at 96 sets the player at 104.
        EXPECT_EQ(loose->x, at_x - 8) << kind;
        EXPECT_EQ(loose->y, at_y) << kind;
        EXPECT_EQ(loose->direct, -1) << kind << ": it faces his way";
        EXPECT_EQ(t.f.gs().tibbo, 0) << kind;
        EXPECT_EQ(t.p->holding, 0) << kind;
        EXPECT_TRUE(t.p->visible) << kind;
        EXPECT_EQ(t.p->stompstyle, 1) << kind << ": he leaves it spinning";
        EXPECT_LT(t.p->vspeed, 0) << kind;
    }
}

TEST(WornShoe, APlainJumpKeepsTheShoeOn) {
    Rider t(0);
    t.hold("jump");
    t.step();
    EXPECT_LT(t.p->vspeed, 0);
    EXPECT_EQ(t.f.rt().count<skandipshoe>(), 1);
    EXPECT_EQ(t.f.rt().count<getshoe>(), 0);
    EXPECT_EQ(t.f.gs().tibbo, 2);
}

// The power of each kind: the red one's spin kills throw two fire balls, the yellow one makes a stomp wave
// at every landing, the blue one flies while jump is held on the way down; and every kind kills a walker
// it lands on with a spin.
struct Power {
    double kind;
    int fire_balls;
    bool wave;
    bool flies;
};
// Listed in order of kind, with the same numbering as shoe_sprites: 0 has no extra power, 1 throws
// fire, 2 makes the wave and 3 flies.
constexpr Power powers[] = {{0, 0, false, false}, {1, 2, false, false}, {2, 0, true, false}, {3, 0, false, true}};

TEST(WornShoe, EachKindSpinKillsAWalkerItLandsOnAndTheRedOneThrowsFire) {
    for (const Power& c : powers) {
        Rider t(c.kind, 1, "  vrolket 300 224\n");
        ASSERT_EQ(t.f.gs().tibbo, 2);
        // He is put in the air over the walker by hand, already falling, so no jump has to be
        // timed. At 3 pixels a frame and speeding up he drops at least 30 pixels in the ten frames
        // allowed.
        t.p->x = 308;
        t.p->y = 170;
        t.p->vspeed = 3;
        t.p->state = 2;
        t.p->gravity = 0.3;
        // Stops on the frame of the kill, so the smoke and the fire balls are counted before they
        // have had time to leave.
        for (int n = 0; n < 10 && t.f.rt().count<vrolket>() == 1; ++n) t.step();
        EXPECT_EQ(t.f.rt().count<vrolket>(), 0) << c.kind;
        EXPECT_EQ(t.f.rt().count<spinsmoke>(), 1) << c.kind << ": a spin kill";
        EXPECT_EQ(t.f.rt().count<fireball>(), c.fire_balls) << c.kind;
        if (c.fire_balls == 2) {
            double speeds = 0;
            // Two equal speeds in opposite directions cancel out, while two balls thrown the same
            // way would leave a sum other than 0.
            for (const Instance* b : t.f.rt().all<fireball>()) speeds += b->hspeed;
            EXPECT_EQ(speeds, 0) << "one each way";
        }
    }
}

TEST(WornShoe, OnlyTheYellowOneStompsAWaveAtALanding) {
    for (const Power& c : powers) {
        Rider t(c.kind);
        t.tap("jump");
        ASSERT_TRUE(until_landed(t, 90)) << c.kind;
        // The wave is looked for one frame after the landing, so the shoe has had a step in which
        // to notice that its rider is down.
        t.step();
        EXPECT_EQ(t.f.rt().count<stomp>(), c.wave ? 1 : 0) << c.kind;
        if (c.wave) {
            const stomp* w = t.f.rt().first<stomp>();
            EXPECT_EQ(w->x, t.shoe()->x);
            EXPECT_EQ(w->y, t.shoe()->y);
        }
        // Comparing with the flag checks both ways at once: the sound must play for the yellow
        // shoe and must stay silent for the others.
        EXPECT_EQ(t.started("snd_stomp2"), c.wave) << c.kind;
    }
}

TEST(WornShoe, OnlyTheBlueOneFliesWhileJumpIsHeldFalling) {
    for (const Power& c : powers) {
        Rider t(c.kind);
        t.hold("jump");
        // Long enough for a jump to rise, fall and land when the shoe cannot fly. The blue one
        // turns upward again once the fall begins, and at 2 pixels a frame it needs 75 frames to
        // climb 150 pixels.
        t.step(150);
        if (!c.flies) {
            EXPECT_EQ(t.p->y, ground_y) << c.kind << ": back on the floor";
            EXPECT_EQ(t.shoe()->flying, 0) << c.kind;
            EXPECT_EQ(sounds(t, "snd_lick"), 0) << c.kind;
            continue;
        }
        EXPECT_EQ(t.shoe()->flying, 1);
        EXPECT_LT(t.p->y, ground_y - 150) << "still rising, far above his jump's peak";
        EXPECT_EQ(t.p->vspeed, -2) << "lifted at 2 pixels a frame";
        // The flap sounds when the flight starts, after the jump's peak, and every 15 frames after.
        const int flaps = sounds(t, "snd_lick");
        // Six flaps span only 5 * 15 = 75 frames, so this leaves half of the 150 frames for the
        // jump before the flight.
        EXPECT_GE(flaps, 6);
        // A stretch of 15 frames holds exactly one flap wherever in the rhythm it begins, so the
        // test need not know when the last one sounded.
        t.step(15);
        EXPECT_EQ(sounds(t, "snd_lick"), flaps + 1);
        t.let_go("jump");
        t.step();
        EXPECT_EQ(t.shoe()->flying, 0) << "without jump the flight ends";
        EXPECT_TRUE(until_landed(t, 200));
    }
}

TEST(WornShoe, TheBlueOneNeedsNothingButJumpHeldOnTheWayDown) {
    Rider t(3);
    // Height, speed and state are set directly, so no jump came before this fall. One frame with
    // jump held while moving down must be enough to start both the flight and its sound.
    t.p->y = 100;
    t.p->vspeed = 1;
    t.p->state = 2;
    t.p->gravity = 0.3;
    t.hold("jump");
    t.step();
    EXPECT_EQ(t.shoe()->flying, 1) << "no jump press needed";
    EXPECT_TRUE(t.started("snd_lick"));
}

TEST(WornShoe, VanishesInAPuffWhenItsRiderDies) {
    Rider t(0, 1);
    // Stands in for a death without needing an enemy. The body is created first because it takes
    // the player's position, and nothing may be read through t.p once he is destroyed.
    t.f.rt().create<deadpimo>(t.p->x, t.p->y);
    t.f.rt().destroy(*t.p);
    t.step();
    EXPECT_EQ(t.f.rt().count<skandipshoe>(), 0);
    EXPECT_EQ(t.f.gs().tibbo, 0);
    EXPECT_TRUE(t.started("snd_magic"));
    EXPECT_NE(t.f.rt().first<statuesmoke>(), nullptr);
}

// Each row is `cells` dots and a line break, so it takes cells + 1 characters. Code that edits the
// map must use that width to find a cell.
std::string open_map(int cells, int rows) {
    std::string m;
    for (int r = 0; r < rows; ++r) m += std::string(static_cast<std::size_t>(cells), '.') + "\n";
    return m;
}

TEST(WornShoe, FollowsThePipeTravellerHiddenInsideTheGroundAndIsWornAgainWhereHeComesOut) {
    // A block of ground 6 cells wide; the traveller starts in it heading left, in a blue shoe.
    std::string map = open_map(40, 20);
    for (int r = 5; r < 7; ++r) {
        // A row of 40 cells takes 41 characters, so row 5, column 10 is at 5 * 41 + 10 = 215. The
        // block covers x 160 to 256 and y 80 to 112, with the traveller inside it at 232, 80.
        for (int c = 10; c < 16; ++c) map[static_cast<std::size_t>(r * 41 + c)] = '#';
    }
    test::WarpLevel l({test::level_room("rm_rock", map, "  warppimo 232 80\n  skandipshoe 0 0\n")});
    l.f.gs().ycolor = 3;
    auto* w = l.f.rt().first<warppimo>();
    // Direction 180 is left, toward the block's near edge at x 160.
    w->motion_set(180, 1);
    l.step();
    auto* shoe = l.f.rt().first<skandipshoe>();
    ASSERT_NE(shoe, nullptr);
    EXPECT_EQ(l.f.gs().tibbo, 2);
    EXPECT_EQ(shoe->x, w->x);
    EXPECT_EQ(shoe->y, w->y + 16);
    EXPECT_FALSE(shoe->visible) << "hidden while the traveller moves fast inside the ground";
    EXPECT_EQ(shoe->depth, 11);
    // alive() is asked first so that the speed is not read from a traveller who has already gone.
    // The drop below 2 marks his slowing down outside the ground.
    ASSERT_GT(l.step_until([&] { return w->alive() && w->speed() < 2; }, 60), 0);
    l.step();
    EXPECT_TRUE(shoe->visible) << "shown again in the open";
    EXPECT_FALSE(w->visible) << "the shoe draws the traveller riding";
    // The traveller gives way to the player here, so from now on positions are read from the
    // player and not through w.
    ASSERT_GT(l.step_until([&] { return l.player() != nullptr; }, 60), 0);
    l.step();
    // Compares the instance itself: the shoe made in the pipe must carry over to the player, not
    // be replaced by a new one of the same kind.
    ASSERT_EQ(l.f.rt().first<skandipshoe>(), shoe) << "the same shoe";
    EXPECT_EQ(l.player()->holding, 3);
    EXPECT_FALSE(l.player()->visible);
    EXPECT_EQ(shoe->x, l.player()->x);
    EXPECT_EQ(shoe->y, l.player()->y + 16);
}

TEST(WornShoe, IsMadeAgainUnderThePlayerInTheLevelsNextRoom) {
    // The two rooms put the player at different x, 64 and 96, so a shoe that kept its old place
    // would not match him in the second room.
    test::WarpLevel l({test::level_room("rm_a", open_map(30, 14) + std::string(30, '#') + "\n", "  pimo 64 176\n"),
                       test::level_room("rm_b", open_map(30, 14) + std::string(30, '#') + "\n", "  pimo 96 176\n")});
    l.f.gs().ycolor = 1;
    l.f.rt().create<skandipshoe>(0, 0);
    l.step();
    l.f.rt().goto_room(l.f.rt().room_index("rm_b"));
    l.step(3);
    EXPECT_EQ(l.f.gs().tibbo, 2) << "the room change keeps the ride";
    // Looked up again after the room change, since the shoe worn in the first room is not the one
    // found here.
    const skandipshoe* shoe = l.f.rt().first<skandipshoe>();
    ASSERT_NE(shoe, nullptr);
    EXPECT_EQ(shoe->sprite_index, l.f.rt().sprite_index("spr_crennetshoe")) << "of the same kind";
    ASSERT_NE(l.player(), nullptr);
    EXPECT_EQ(shoe->x, l.player()->x);
    EXPECT_EQ(l.player()->holding, 3);
}

}  // namespace
}  // namespace tav
