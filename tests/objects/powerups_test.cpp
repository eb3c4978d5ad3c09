// The power-up items and their delivery, played in small rooms: how each item moves, what taking it gives,
// the reserve item, the grass item and the chest's prize.
#include "objects/powerups.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/effects.hpp"
#include "core/input_layer.hpp"
#include "level/levelmanager.hpp"
#include "objects/blocks.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// Stand-ins for the types of other families the items look for or make by name, registered only while
// the game has none of that name: the 3-up moon and the map's inventory preview.
class stand_in : public Instance {};
class stand_3upmoon : public stand_in {};
class stand_inventoryprev : public stand_in {};

// Asks the registry first, so a type already registered under this name is kept and T is added
// only when the lookup returns null. T has to be an Instance type of its own for each name; the
// sprite is merely a small placeholder picture.
template <class T> void stand(Registry& r, const char* name) {
    if (r.find(name) == nullptr) r.add<T>({name, "spr_coin"});
}

// Fixture's constructor hands this to GameFixture. The by-name helpers below dereference what the
// registry finds, so a name used in a test, such as "inventoryprev" in the chest tests, has to be
// registered by then.
void extra(Registry& r) {
    stand<stand_3upmoon>(r, "3upmoon");
    stand<stand_inventoryprev>(r, "inventoryprev");
}

// A room 640 wide with a floor whose top is y 80 (row 5); the player stands on it at y 48, his small mask
// over y 64..79 and x - 6..x + 5. `ceiling` is row 3 (y 48..63), right over a small player's head.
std::string room(const std::string& objects, const std::string& ceiling = "") {
    // Rows are 40 cells of 16 pixels, which makes the 640 of the room's width. These are rows 0 to
    // 2; the ceiling is row 3, row 4 is open and row 5 is the floor. The room is 128 high, eight
    // rows, so rows 6 and 7 stay empty: whatever passes through the floor still has 32 pixels to
    // fall before it leaves the room.
    std::string map = std::string(40, '.') + "\n" + std::string(40, '.') + "\n" + std::string(40, '.') + "\n";
    // A ceiling that is passed in must be a full 40 characters, as nothing pads it: callers write,
    // for example, 16 '#' and 24 '.', which roofs x 0 to 255.
    map += (ceiling.empty() ? std::string(40, '.') : ceiling) + "\n";
    map += std::string(40, '.') + "\n" + std::string(40, '#') + "\n";
    return "room rm_items\nsize 640 128\nview 384 216\nlegend\n  # solid\nmap\n" + map + "objects\n" + objects;
}

// Open air: a tall room with nothing in it but what the test places.
std::string sky(const std::string& objects = "") {
    return "room rm_sky\nsize 640 640\nview 384 216\nobjects\n" + objects;
}
// The player out of the way, on a ledge in the bottom left corner.
const std::string aside = "  solid 0 624 image_xscale=4\n  pimo 16 592\n";

// Adds lookups by registered name, because many items are tested through their names and not their
// C++ classes. count, first and make dereference the registry's answer, so an unknown name is a
// null dereference and not a count of 0. The sound tally ignores the frame number and so adds up
// over the fixture's whole life: a second pickup raises the same count to 2.
struct Fixture : test::GameFixture {
    Fixture() : GameFixture(extra) {}
    int sounds(const std::string& sound) {
        int n = 0;
        for (const auto& [frame, name] : engine->sounds_started()) n += name == sound;
        return n;
    }
    int count(const char* name) { return rt().count(*registry.find(name)); }
    Instance* first(const char* name) { return rt().first(*registry.find(name)); }
    Instance* make(const char* name, double px, double py) { return rt().create(*registry.find(name), px, py); }
    int sprite(const char* name) { return engine->sprite_index(name); }
};

// ---------------------------------------------------------------- taking the items

TEST(PowerupItems, EveryFormItemGivesTheFormOfItsOwnSprite) {
    struct Case {
        const char* item;
        double form;
    };
    // The wall-jump mushroom shares form 1 with the plain mushroom; it has no form number of its
    // own in this table.
    const Case cases[] = {
        {"mushroom", 1},     {"fireflower", 2},  {"hammersuit", 3},   {"leaf", 4},          {"kordapsuit", 5},
        {"frogsuit", 6},     {"bombshroom", 7},  {"iceflower", 8},    {"superflower", 9},   {"carrot", 10},
        {"ninjasuit", 11},   {"beeshroom", 12},  {"blueshell", 13},   {"penguinsuit", 14},  {"propellershroom", 15},
        {"boomerangflower", 16}, {"walljumpshroom", 1},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The player at x 40 has his small mask over x 34 to 45 and y 64 to 79, so an item placed
        // at (32, 64) touches him from the start and two frames are enough to take it.
        f.start(room("  pimo 40 48\n  " + std::string(c.item) + " 32 64\n"));
        f.step(2);
        EXPECT_EQ(f.count(c.item), 0) << c.item;
        EXPECT_EQ(f.gs().powerup, c.form) << c.item;
        EXPECT_EQ(f.gs().score_, 100) << c.item;
        EXPECT_EQ(f.sounds("snd_powerup"), 1) << c.item;
        EXPECT_EQ(f.rt().first<pimo>()->invincible, 1) << "grace blinking: " << c.item;
    }
}

TEST(PowerupItems, TheFormBeforeDecidesTheReserve) {
    struct Case {
        const char* item;
        double form, reserve, want_form, want_reserve;
        const char* why;
    };
    // Two rules are separated here. A mushroom never replaces a higher form and only fills an
    // empty reserve. Any other form item always takes effect, and what it does to the reserve
    // hangs on the form before: 0 leaves it alone, 1 puts in a mushroom only if it is empty, and
    // anything higher overwrites it. So form 2 with reserve 8 taking a leaf ends as form 4 with
    // reserve 2, and the 8 is lost.
    const Case cases[] = {
        {"mushroom", 0, 0, 1, 0, "small takes a mushroom: big"},
        {"mushroom", 0, 5, 1, 5, "small keeps the reserve"},
        {"mushroom", 1, 0, 1, 1, "big stays big; the mushroom goes into the empty reserve"},
        {"mushroom", 2, 0, 2, 1, "fire stays fire; the mushroom goes into the empty reserve"},
        {"mushroom", 2, 3, 2, 3, "a full reserve keeps its item"},
        {"fireflower", 1, 0, 2, 1, "big takes a fire flower: a mushroom into the reserve"},
        {"fireflower", 1, 3, 2, 3, "big with a full reserve keeps it"},
        {"leaf", 2, 0, 4, 2, "fire takes a leaf: the fire flower into the reserve"},
        {"leaf", 2, 8, 4, 2, "the form taken replaces what was in the reserve"},
        {"fireflower", 0, 0, 2, 0, "small takes a fire flower: fire, reserve unchanged"},
    };
    for (const Case& c : cases) {
        Fixture f;
        // The form and the reserve are set before the room starts, so the player enters it already
        // in that form.
        f.gs().powerup = c.form;
        f.gs().reserveitem = c.reserve;
        f.start(room("  pimo 40 48\n  " + std::string(c.item) + " 32 64\n"));
        f.step(2);
        EXPECT_EQ(f.gs().powerup, c.want_form) << c.why;
        EXPECT_EQ(f.gs().reserveitem, c.want_reserve) << c.why;
        const bool shroom = std::string(c.item) == "mushroom";
        // The sound follows the kind of item and not the outcome: a mushroom that changes nothing
        // because the reserve is full still plays snd_jwin.
        EXPECT_EQ(f.sounds("snd_jwin"), shroom ? 1 : 0) << c.why;
        EXPECT_EQ(f.sounds("snd_gotcha"), shroom ? 0 : 1) << c.why;
    }
}

TEST(PowerupItems, ASmallPlayerUnderALowCeilingLetsTheMushroomWalkPast) {
    // The ceiling over him (row 3) lies within 16 pixels of his head: the mushroom walks under him and on.
    for (const bool low : {true, false}) {
        Fixture f;
        // The mushroom starts left of the player and walks right at 1 a frame. It reaches his
        // mask, whose left edge is x 74, after roughly 43 frames, and by frame 120 it would be
        // near x 136 if nothing took it. The open room is the control: the same walk ends in a
        // pickup there, so only the ceiling can explain the difference.
        f.start(room("  pimo 80 48\n  mushroom 16 64\n", low ? std::string(16, '#') + std::string(24, '.') : ""));
        f.step(120);
        if (low) {
            EXPECT_EQ(f.count("mushroom"), 1);
            EXPECT_GT(f.first("mushroom")->x, 100) << "it walked on past him";
            EXPECT_EQ(f.gs().powerup, 0);
            EXPECT_EQ(f.gs().score_, 0);
        } else {
            EXPECT_EQ(f.count("mushroom"), 0);
            EXPECT_EQ(f.gs().powerup, 1);
            EXPECT_EQ(f.gs().score_, 100);
            EXPECT_EQ(f.sounds("snd_powerup"), 1);
        }
    }
}

TEST(PowerupItems, AWallJumpMushroomDressedInNoFormsSpriteLeavesTheFormAlone) {
    Fixture f;
    f.gs().powerup = 2;
    f.gs().reserveitem = 3;
    // The form is read from the item's sprite, and the override in the room text gives it one that
    // stands for no form. The item is still used up, but neither the form nor the reserve may
    // move, which is why both start at values other than 0.
    f.start(room("  pimo 40 48\n  walljumpshroom 32 64 sprite_index=spr_coin\n"));
    f.step(2);
    EXPECT_EQ(f.count("walljumpshroom"), 0) << "it is taken";
    EXPECT_EQ(f.gs().powerup, 2);
    EXPECT_EQ(f.gs().reserveitem, 3);
}

TEST(PowerupItems, TheOneUpGivesALife) {
    Fixture f;
    f.start(room("  pimo 40 48\n  1up 32 64\n"));
    f.step(2);
    EXPECT_EQ(f.count("1up"), 0);
    // A game starts with 5 lives, as the chest test further down checks before its prize is handed
    // over, so 6 means exactly one was added.
    EXPECT_EQ(f.gs().lives_, 6);
    EXPECT_EQ(f.gs().powerup, 0) << "no form";
    EXPECT_EQ(f.sounds("snd_1up"), 1);
}

TEST(PowerupItems, ThePoisonMushroomHurtsPuffsAwayInASpinAndStaysBesideAStatue) {
    struct Case {
        bool spinner, statue, graced;
        double want_form;
        bool stays;
        const char* why;
    };
    // The last two rows differ only in the statue. Grace alone keeps the form at 1 but uses the
    // mushroom up, so the mushroom that remains in the last row is the statue's doing and not that
    // of grace.
    const Case cases[] = {
        {false, false, false, 0, false, "it hurts the big player and is gone"},
        {true, false, false, 1, false, "the tail spin puffs it away, no hurt"},
        {false, false, true, 1, false, "a hurt that grace ignores still uses it up"},
        {false, true, true, 1, true, "beside a statue it stays"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.gs().powerup = 1;
        f.start(room("  pimo 40 48\n  poison 32 64\n"));
        if (c.spinner) f.make("spinner", 0, 0);
        if (c.statue) {
            // A statue lasts while "special" and down stay held.
            f.hold(action_key("special"));
            f.hold(action_key("down"));
            f.make("statue", 0, 0);
        }
        if (c.graced) f.rt().first<pimo>()->invincible = 1;
        // Counted after the spinner and the statue are made, so smoke that already exists by then
        // is not mistaken for the mushroom's puff.
        const int smokes = f.rt().count<smoke>();
        f.step(2);
        EXPECT_EQ(f.gs().powerup, c.want_form) << c.why;
        EXPECT_EQ(f.count("poison"), c.stays ? 1 : 0) << c.why;
        EXPECT_EQ(f.rt().count<smoke>() > smokes, c.spinner) << c.why;
        EXPECT_EQ(f.sounds("snd_ow"), c.want_form == 0 ? 1 : 0) << c.why;
    }
}

TEST(PowerupItems, AStarStartsStarPowerAndASecondOneRestartsIt) {
    Fixture f;
    f.gs().pimostart = 1;   // entered from another room of the level: no start card
    f.start(room("  levelmanager 0 0\n  pimo 40 48\n  star 32 64\n"));
    f.step(2);
    auto* m = f.rt().first<levelmanager>();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(f.count("star"), 0);
    ASSERT_EQ(f.count("invincibility"), 1);
    EXPECT_EQ(f.sounds("snd_letsgo"), 1);
    EXPECT_EQ(f.sounds("snd_gambrix"), 1);
    EXPECT_TRUE(f.engine->mixer.is_playing(f.engine->sound_index("snd_gambrix")));
    EXPECT_EQ(f.sounds("snd_powerup"), 1);
    EXPECT_EQ(f.sounds("snd_gotcha"), 0);
    // Lets the first aura run down well below 400, otherwise a restart could not be told from an
    // alarm that was never touched.
    f.step(50);
    Instance* aura = f.first("invincibility");
    EXPECT_LT(aura->alarm[0], 400);
    // The second star is made right on the player and taken in the next frame. One aura in the
    // count, together with the old pointer's alarm back at 400, shows that the running aura is
    // extended and not replaced. This time snd_gotcha plays and snd_letsgo stays at one.
    f.make("star", 32, 64);
    f.step();
    EXPECT_EQ(f.count("invincibility"), 1) << "one aura";
    EXPECT_EQ(aura->alarm[0], 400) << "its 400 frames start again";
    EXPECT_EQ(f.sounds("snd_gotcha"), 1);
    EXPECT_EQ(f.sounds("snd_letsgo"), 1);
    EXPECT_EQ(f.sounds("snd_powerup"), 2);
}

TEST(PowerupItems, TheStarStopsTheLevelMusicButLeavesTheSwitchMusicPlaying) {
    // With switchon at 1 the star must not start its own music, yet the level music has to stop in
    // both cases. The two decisions are independent, so both are checked for both values.
    for (const double switchon : {0.0, 1.0}) {
        Fixture f;
        f.gs().pimostart = 1;
        f.start(room("  levelmanager 0 0 levelmusic=14\n  pimo 40 48\n"));
        f.step(3);
        auto* m = f.rt().first<levelmanager>();
        m->switchon = switchon;
        const int music = f.engine->sound_index("snd_music_athletic");
        f.make("star", 32, 64);
        f.step();
        EXPECT_EQ(f.sounds("snd_gambrix"), switchon == 1 ? 0 : 1) << switchon;
        // The frame that takes the star only sets the alarm, here read as 1. The music therefore
        // ends a frame later, and the test steps on before it asks the mixer.
        EXPECT_EQ(m->alarm[levelalarm::music_stop], 1) << "the level music stops on the next frame";
        f.step(2);
        EXPECT_FALSE(f.engine->mixer.is_playing(music)) << switchon;
    }
}

// ---------------------------------------------------------------- how they move

TEST(PowerupMotion, TheWalkingItemsStartAtOneAFrameTowardThePlayer) {
    struct Where {
        const char* player;   // "" none
        double want;
    };
    for (const char* item : {"mushroom", "bombshroom", "walljumpshroom", "1up", "poison", "star"}) {
        // A player on the right gives 1, one on the left gives -1, and without a player the items
        // fall back to -1. The last case also makes sure that creating an item does not need a
        // player.
        for (const Where w : {Where{"  pimo 400 48\n", 1}, Where{"  pimo 100 48\n", -1}, Where{"", -1}}) {
            Fixture f;
            f.start(room(w.player));
            // Made after the room has started, so that the player already exists when the item
            // picks its direction. The speed is read before any step, which ties the choice to the
            // item's creation.
            Instance* i = f.make(item, 240, 64);
            EXPECT_EQ(i->hspeed, w.want) << item << " / " << w.player;
            f.step();
            EXPECT_DOUBLE_EQ(i->x, 240 + w.want) << item << " / " << w.player;
        }
    }
}

TEST(PowerupMotion, WalkersTurnAtWallsAndTheWallJumpMushroomJumpsThere) {
    // A wall at x 160..175 standing on the floor.
    const std::string walled = "room rm_walled\nsize 640 128\nview 384 216\nlegend\n  # solid\nmap\n" +
                               std::string(40, '.') + "\n" + std::string(40, '.') + "\n" + std::string(40, '.') + "\n" +
                               std::string(10, '.') + "#" + std::string(29, '.') + "\n" + std::string(10, '.') + "#" +
                               std::string(29, '.') + "\n" + std::string(40, '#') + "\n";
    for (const char* item : {"mushroom", "walljumpshroom"}) {
        Fixture f;
        // The player stands beyond the wall, so an item made at x 100 heads right into it. With
        // its right edge at x + 15 it has to turn at x 142 to 144, some 42 to 44 frames in, which
        // leaves time within the 80 frames to see it walk back.
        f.start(walled + "objects\n  pimo 400 48\n");
        Instance* i = f.make(item, 100, 64);
        double right_most = 0, jump = 0;
        for (int n = 0; n < 80; ++n) {
            f.step();
            right_most = std::max<double>(right_most, i->x);
            // Keeps the strongest upward speed seen. A plain mushroom never leaves the floor, so
            // its minimum stays 0, while the wall jump shows up as -5 even though gravity wears it
            // down in the frames after.
            jump = std::min(jump, i->vspeed);
        }
        EXPECT_EQ(i->hspeed, -1) << item;
        // It turns when the wall lies within two frames of travel of its right edge.
        EXPECT_LE(right_most + 15, 159) << item;
        EXPECT_GE(right_most + 15 + 2, 159) << item;
        const bool jumper = std::string(item) == "walljumpshroom";
        EXPECT_EQ(jump, jumper ? -5 : 0) << item;
    }
}

TEST(PowerupMotion, TheStarBouncesFourUpWithAGravityOfAnEighth) {
    Fixture f;
    f.start(room("  pimo 600 48\n"));
    Instance* s = f.make("star", 100, 64);
    EXPECT_DOUBLE_EQ(s->image_speed, 0.3);
    double top = 64;
    int bounces = 0;
    // At an eighth a frame a speed of -4 needs 32 frames to reach 0 and about as many to fall
    // back, so a bounce takes about 65 frames and 140 frames hold at least two.
    for (int n = 0; n < 140; ++n) {
        const double before = s->vspeed;
        f.step();
        // Only the change to -4 counts, so a speed that stayed at -4 for two frames would still be
        // a single bounce.
        if (s->vspeed == -4 && before != -4) ++bounces;
        top = std::min<double>(top, s->y);
        if (s->vspeed != -4 && s->vspeed < 0) {
            EXPECT_EQ(s->gravity, 0.125) << n;
        }
    }
    EXPECT_GE(bounces, 2) << "on landing it bounces again";
    // Up 1 at the bounce, then 4 + 3.875 + ... + 0.125 (66) before it turns.
    EXPECT_NEAR(top, 64 - 1 - 66, 0.001);
}

TEST(PowerupMotion, ThePropellerMushroomClimbsAndPeaksAtFrame150) {
    Fixture f;
    f.start(sky());
    Instance* p = f.make("propellershroom", 300, 500);
    EXPECT_EQ(p->vspeed, -1.5);
    std::vector<double> ys;
    for (int n = 0; n < 200; ++n) {
        f.step();
        ys.push_back(p->y);
        // A gravity of 0.01 needs 150 frames to use up the starting speed: -1.5 + 150 x 0.01 = 0.
        if (n + 1 == 150) {
            EXPECT_NEAR(p->vspeed, 0, 1e-9);
        }
        // The step sets it from the speed before the frame's gravity.
        if (n + 1 == 50) {
            // After 50 frames the speed is -1.5 + 0.5 = -1, and before that frame's gravity it was
            // -1.01, which gives an animation speed of 0.15 x -1.01 = -0.1515.
            EXPECT_NEAR(p->image_speed, 0.15 * (p->vspeed - 0.01), 1e-12);
        }
    }
    // The index counts from 0, so 1 is added to get the frame number. Frame 150 moves by a speed
    // of about 0, so rounding decides whether the smallest y is found there or a frame earlier,
    // and both are accepted.
    const auto peak = std::min_element(ys.begin(), ys.end()) - ys.begin() + 1;
    EXPECT_GE(peak, 149);
    EXPECT_LE(peak, 150);
    EXPECT_NEAR(p->gravity, 0.01, 1e-12);
    // From frame 151 to 200 the speeds are 0.01, 0.02 and so on up to 0.5, which add up to 12.75
    // pixels.
    EXPECT_NEAR(ys[199] - ys[149], 0.01 * 50 * 51 / 2, 1e-6) << "then it sinks, gaining only 0.01 a frame";
}

TEST(PowerupMotion, TheLeafRisesOutOfItsSproutThenSwingsDownAlongItsPath) {
    Fixture f;
    f.start(sky(aside));
    make_sprout(*f.rt().first<pimo>(), 304, 400, f.sprite("spr_leaf"));
    f.step();
    ASSERT_EQ(f.count("leaf"), 1);
    Instance* l = f.first("leaf");
    EXPECT_EQ(l->image_index, 2);
    EXPECT_EQ(l->image_speed, 0);
    // Starts at 1 because one step was already taken to bring the leaf out; 16 frames at 3 make
    // 48, from y 400 up to 352.
    for (int n = 1; n < 16; ++n) f.step();
    EXPECT_DOUBLE_EQ(l->y, 400 - 3 * 16) << "3 a frame for 16 frames";
    EXPECT_DOUBLE_EQ(l->x, 304);

    const Path* path = f.rt().path(f.rt().path_index("pth_leafpath"));
    ASSERT_NE(path, nullptr);
    const double len = path->length();
    const double x0 = 304, y0 = 400 - 48;
    int right = 0, left = 0;
    for (int k = 1; k <= 60; ++k) {
        const double before = l->x;
        f.step();
        // The path is followed at one pixel a frame, so after k frames the leaf is k / len of the
        // way along. The path's points are offsets from the place where the rise ended, not
        // positions in the room.
        const PathPoint want = path->at(k / len);
        ASSERT_NEAR(l->x, x0 + want.x, 1e-9) << k;
        ASSERT_NEAR(l->y, y0 + want.y, 1e-9) << k;
        // Adds to the side the leaf is moving to, and only when the picture matches that side. The
        // first three frames are left out, and the checks below ask for more than 10 matches a
        // side and not for all frames, so a picture that changes slightly late at a turn does not
        // fail the test.
        if (k > 3) (l->x > before ? right : left) += l->image_index == (l->x > before ? 2 : 1);
    }
    EXPECT_GT(right, 10) << "frame 2 while it swings right";
    EXPECT_GT(left, 10) << "frame 1 while it swings left";
    EXPECT_EQ(l->depth, 0);
    // Round after round it goes on from where the last one ended, lower each time.
    f.step(400);
    ASSERT_EQ(f.count("leaf"), 1);
    EXPECT_GT(l->y, y0 + 4 * path->points.back().y);
    f.step(400);
    EXPECT_EQ(f.count("leaf"), 0) << "below the room it is gone";
}

TEST(PowerupMotion, ABlockSproutBringsTheRealItemOutOnTopOfTheBlock) {
    Fixture f;
    f.gs().powerup = 1;
    f.start(room("  pimo 400 48\n  block 160 32 sprout=1\n  block 240 32 sprout=2\n"));
    // The blocks are bumped directly, so the player can stay far to the right, where he takes
    // neither item and gives the mushroom a clear direction to walk.
    for (auto* b : f.rt().all<block>()) b->bump();
    for (int n = 0; n < 80 && f.count("fireflower") == 0; ++n) f.step();
    ASSERT_EQ(f.count("mushroom"), 1);
    ASSERT_EQ(f.count("fireflower"), 1);
    EXPECT_EQ(f.first("fireflower")->x, 240);
    EXPECT_NEAR(f.first("fireflower")->y, 32 - 16, 0.5);
    EXPECT_EQ(f.first("mushroom")->hspeed, 1) << "toward the player";
}

// ---------------------------------------------------------------- the reserve item

TEST(ReserveItem, ItDropsFromTheBoxAndUncaughtFallsThroughEverythingOutOfTheRoom) {
    Fixture f;
    f.gs().pimostart = 1;
    f.gs().reserveitem = 2;
    f.start(room("  levelmanager 0 0\n  pimo 600 48\n"));
    f.step(4);
    // This call makes the levelmanager deliver the reserve. The reserve has to be 0 right
    // afterwards: the item is already spent when it drops, so one that is missed does not come
    // back.
    f.rt().first<levelmanager>()->user(4);
    ASSERT_EQ(f.count("reserveitem"), 1);
    Instance* r = f.first("reserveitem");
    const View& v = f.rt().view();
    EXPECT_EQ(r->x, v.x + 185);
    EXPECT_EQ(r->y, v.y + 10);
    EXPECT_EQ(r->sprite_index, f.sprite("spr_fireflower"));
    EXPECT_EQ(f.gs().reserveitem, 0);
    const double y0 = r->y;
    std::vector<double> alphas;
    for (int n = 1; n <= 12; ++n) {
        f.step();
        if (n == 1) {
            EXPECT_EQ(f.sounds("snd_reserve"), 1);   // the frame's sounds are counted when it ends
        }
        EXPECT_DOUBLE_EQ(r->y, y0 + n) << "1 a frame, straight down";
        alphas.push_back(r->image_alpha);
    }
    EXPECT_EQ(alphas, (std::vector<double>{1, 1, 1, 0.4, 0.4, 0.4, 0.4, 1, 1, 1, 1, 0.4})) << "it blinks every 4 frames";
    // The id is kept because r must not be used once the item is gone; the lookup by id then
    // simply gives null. For the same reason the y check below comes after the assertion that the
    // item still exists.
    const InstanceId id = r->id;
    f.step(100);
    ASSERT_NE(f.rt().find(id), nullptr) << "through the floor at y 80 and on";
    EXPECT_GT(r->y, 96);
    f.step(40);
    EXPECT_EQ(f.rt().find(id), nullptr) << "out of the bottom of the room, lost";
    EXPECT_EQ(f.gs().reserveitem, 0);
}

TEST(ReserveItem, CaughtItGivesItsFormAndBanksTheOneBefore) {
    struct Case {
        const char* sprite;
        double form, reserve, want_form, want_reserve;
        const char* sound;
        const char* why;
    };
    // These follow the same reserve rules as items touched in the level: a mushroom never lowers a
    // form, and a form above 1 is pushed into the reserve, as when form 3 catches a leaf and ends
    // as form 4 with reserve 3.
    const Case cases[] = {
        {"spr_mushroom", 0, 0, 1, 0, "snd_jwin", "a mushroom makes the small player big"},
        {"spr_mushroom", 1, 0, 1, 1, "snd_jwin", "a big player banks it"},
        {"spr_mushroom", 2, 3, 2, 3, "snd_jwin", "a full reserve keeps its item"},
        {"spr_fireflower", 0, 0, 2, 0, "snd_gotcha", "small becomes fire"},
        {"spr_fireflower", 1, 0, 2, 1, "snd_gotcha", "big banks a mushroom"},
        {"spr_fireflower", 1, 3, 2, 3, "snd_gotcha", "big with a full reserve keeps it"},
        {"spr_leaf", 3, 0, 4, 3, "snd_gotcha", "a form above big goes into the reserve"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.gs().powerup = c.form;
        f.gs().reserveitem = c.reserve;
        f.start(room("  pimo 40 48\n"));
        // All reserve items are the same type, and the sprite set here after creation is all that
        // tells which form they give.
        f.make("reserveitem", 32, 56)->sprite_index = f.sprite(c.sprite);
        f.step(2);
        EXPECT_EQ(f.count("reserveitem"), 0) << c.why;
        EXPECT_EQ(f.gs().powerup, c.want_form) << c.why;
        EXPECT_EQ(f.gs().reserveitem, c.want_reserve) << c.why;
        EXPECT_EQ(f.sounds(c.sound), 1) << c.why;
        EXPECT_EQ(f.sounds("snd_retrieve"), 1) << c.why;
        EXPECT_EQ(f.gs().score_, 0) << "no score: " << c.why;
        EXPECT_EQ(f.rt().first<pimo>()->invincible, 1) << c.why;
    }
}

TEST(ReserveItem, ASmallPlayerUnderALowCeilingCannotCatchIt) {
    Fixture f;
    f.start(room("  pimo 40 48\n", std::string(8, '#') + std::string(32, '.')));
    // Over the 8 frames it sinks from y 60 to 68 across the player's mask, so it touches him all
    // along and only the ceiling over x 0 to 127 keeps it from being caught.
    f.make("reserveitem", 32, 60)->sprite_index = f.sprite("spr_fireflower");
    f.step(8);
    EXPECT_EQ(f.gs().powerup, 0);
    EXPECT_EQ(f.count("reserveitem"), 1);
}

TEST(ReserveItem, ALeafStopsItsAnimationAFrameAfterItIsMade) {
    Fixture f;
    f.start(sky());
    Instance* r = f.make("reserveitem", 100, 100);
    r->sprite_index = f.sprite("spr_leaf");
    // The sprite is assigned after creation, so the item cannot yet know that it is a leaf and
    // starts out animated; its first frame is the earliest moment at which it can stop.
    EXPECT_DOUBLE_EQ(r->image_speed, 0.15);
    f.step();
    EXPECT_EQ(r->image_speed, 0);
}

// ---------------------------------------------------------------- the grass item

TEST(GrassItem, ItBecomesItsItemOnTheFrameItStartsToFall) {
    Fixture f;
    f.start(sky(aside));
    Instance* g = f.make("grasspowerup", 200, 300);
    g->sprite_index = f.sprite("spr_fireflower");
    g->hspeed = -1;
    EXPECT_EQ(g->vspeed, -4);
    const InstanceId id = g->id;
    int frame = 0;
    double last_vspeed = g->vspeed;
    // The speed is saved before each step, because the step that turns the item into the real one
    // also removes it and g must not be read after that.
    while (f.rt().find(id) != nullptr && frame < 100) {
        last_vspeed = g->vspeed;
        f.step();
        ++frame;
        if (f.rt().find(id) != nullptr) {
            EXPECT_EQ(g->gravity, 0.125) << frame;
        }
    }
    EXPECT_GT(last_vspeed, 0) << "the step that saw it falling made the item";
    // After 32 frames the speed is exactly 0, which does not count as falling. Frame 33 brings it
    // to 0.125, and frame 34 sees that and makes the flower, which takes over both speeds.
    EXPECT_EQ(frame, 34) << "-4 + 33 x 0.125 is the first speed above 0";
    ASSERT_EQ(f.count("fireflower"), 1);
    const Instance* item = f.first("fireflower");
    EXPECT_EQ(item->hspeed, -1);
    EXPECT_EQ(item->vspeed, 0.125);
}

TEST(GrassItem, ALeafComesToNothing) {
    Fixture f;
    f.start(sky(aside));
    Instance* g = f.make("grasspowerup", 200, 300);
    g->sprite_index = f.sprite("spr_leaf");
    // 40 frames go past the 34 at which any other item would have come out.
    f.step(40);
    EXPECT_EQ(f.count("grasspowerup"), 0);
    EXPECT_EQ(f.count("leaf"), 0);
    EXPECT_EQ(f.rt().count<powerupparent>(), 0) << "no item of any kind";
}

// ---------------------------------------------------------------- the chest's prize

TEST(ChestPrize, AfterAHundredFramesItGoesIntoTheInventoryAndClearsTheLevel) {
    struct Case {
        double count;
        double want_count;
        std::size_t entry;
    };
    // Entry 0 holds the number of items and the items follow from entry 1. A count of 4 puts the
    // prize into entry 5; at 15 the inventory is full, so the count stays and the last entry is
    // overwritten.
    for (const Case c : {Case{0, 1, 1}, Case{4, 5, 5}, Case{15, 15, 15}}) {
        Fixture f;
        f.gs().inventory[0] = c.count;
        // Fills the entries in use with 1, so that the 9 written by the prize can be told from
        // what was there, above all in the full inventory.
        for (std::size_t i = 1; i <= 15; ++i) f.gs().inventory[i] = static_cast<double>(i) <= c.count ? 1 : 0;
        f.start(sky(aside));
        Instance* prize = f.make("getpowerup", 200, 300);
        prize->sprite_index = f.sprite("spr_superflower");
        // Stops one frame short of the hundred to prove that nothing is granted early; the prize
        // has then risen 49.5 pixels, to y 250.5.
        f.step(99);
        EXPECT_EQ(f.sounds("snd_chest"), 1);
        ASSERT_EQ(f.count("getpowerup"), 1);
        EXPECT_DOUBLE_EQ(prize->y, 300 - 0.5 * 99) << "it rises slowly";
        EXPECT_EQ(f.gs().clear, 0);
        f.step();
        EXPECT_EQ(f.count("getpowerup"), 0);
        EXPECT_EQ(f.gs().inventory[0], c.want_count);
        EXPECT_EQ(f.gs().inventory[c.entry], 9) << "the super flower's code";
        EXPECT_EQ(f.gs().clear, 1);
        EXPECT_EQ(f.rt().count<smoke>(), 1);
        ASSERT_EQ(f.count("inventoryprev"), 1);
        EXPECT_EQ(f.first("inventoryprev")->x, -16);
    }
}

TEST(ChestPrize, AOneUpPrizeWalksToThePlayerOrComesOutWhereThePrizeIsWithoutHim) {
    for (const bool player : {true, false}) {
        Fixture f;
        f.start(room(player ? "  pimo 40 48\n" : ""));
        Instance* prize = f.make("getpowerup", 200, 40);
        prize->sprite_index = f.sprite("spr_1up");
        f.step(99);
        EXPECT_EQ(f.gs().lives_, 5);
        f.step();
        EXPECT_EQ(f.gs().clear, 1);
        EXPECT_EQ(f.gs().inventory[0], 0) << "lives go to the player, not the map";
        if (player) {
            // With the player at (40, 48) that place is (32, 64), the same spot the pickup tests
            // use, so the extra life arrives within the same frame.
            EXPECT_EQ(f.gs().lives_, 6) << "the 1-up made on him (x - 8, y + 16) is taken at once";
        } else {
            ASSERT_EQ(f.count("1up"), 1);
            // The 1-up walks as soon as it exists, so its start place is compared and not its
            // current one. It comes out at y 40 - 49.5 = -9.5, above the top of the room, exactly
            // where the prize had risen to.
            EXPECT_EQ(f.first("1up")->xstart, 200);
            EXPECT_EQ(f.first("1up")->ystart, 40 - 0.5 * 99);
        }
    }
}

}  // namespace
}  // namespace tav
