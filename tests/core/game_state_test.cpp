// The game's record: what a reset gives every field, what it leaves alone, the sound it makes heard again,
// and the editor's name tables.
#include "core/game_state.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/persistent.hpp"
#include "level/modal_stand_ins.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

// The accessor takes the record as an argument and returns a reference, so one table can write to,
// read from and compare different records.
struct NumberField {
    const char* name;
    std::function<double&(GameState&)> field;
    double at_reset;
};

// Fills the first two members of a row, the name for messages and the accessor, from one word. The
// row itself adds the third. A renamed field stops the build here instead of leaving a stale name.
#define TAV_FIELD(f) #f, [](GameState& g) -> double& { return g.f; }

// Every number of the record that a reset sets, with the value it gets.
const std::vector<NumberField>& reset_fields() {
    // scramble and the reset test both walk this table. A number added to the reset needs a row
    // here, or neither its old value nor its new one is checked.
    static const std::vector<NumberField> table = {
        {TAV_FIELD(lives_), 5},         {TAV_FIELD(score_), 0},        {TAV_FIELD(coins), 0},
        {TAV_FIELD(powerup), 0},        {TAV_FIELD(reserveitem), 0},   {TAV_FIELD(palacered), 0},
        {TAV_FIELD(palaceblue), 0},     {TAV_FIELD(palaceyellow), 0},  {TAV_FIELD(palacegreen), 0},
        {TAV_FIELD(tibbo), 0},          {TAV_FIELD(ycolor), 0},        {TAV_FIELD(cardscore), 80000},
        {TAV_FIELD(timeplayedfile), 0}, {TAV_FIELD(totaldwomcoins), 0}, {TAV_FIELD(timer), 0},
        {TAV_FIELD(pimostart), 0},      {TAV_FIELD(checkpointroom), -4}, {TAV_FIELD(postchange), -1},
        {TAV_FIELD(postx), 0},          {TAV_FIELD(posty), 0},         {TAV_FIELD(carrieditem), -4},
        {TAV_FIELD(carriedsprite), -4}, {TAV_FIELD(shallihold), 0},    {TAV_FIELD(pswitch), 0},
        {TAV_FIELD(star), 0},           {TAV_FIELD(onoffblock), 0},    {TAV_FIELD(fireoff), 0},
        {TAV_FIELD(clown), 0},          {TAV_FIELD(levelmusic), 14},   {TAV_FIELD(clear), 0},
        {TAV_FIELD(died), 0},           {TAV_FIELD(world), 1},         {TAV_FIELD(totallevelnumb), 0},
        {TAV_FIELD(pipetype), 0},       {TAV_FIELD(joystick), 0},      {TAV_FIELD(vjsleft), 0},
        {TAV_FIELD(vjsright), 0},       {TAV_FIELD(vjsup), 0},         {TAV_FIELD(vjsdown), 0},
        {TAV_FIELD(vmbutton), 0},
    };
    return table;
}

// The numbers a reset leaves as they were.
const std::vector<NumberField>& kept_fields() {
    // No fixed value is expected of these: the test compares them with a copy of the record taken
    // just before the reset.
    static const std::vector<NumberField> table = {
        {TAV_FIELD(vAx), 0},   {TAV_FIELD(vAy), 0},        {TAV_FIELD(vBx), 0},   {TAV_FIELD(vBy), 0},
        {TAV_FIELD(filter), 0}, {TAV_FIELD(timeplayed), 0}, {TAV_FIELD(mapc), 0}, {TAV_FIELD(mapdirect), 0},
    };
    return table;
}

#undef TAV_FIELD

// A record in which every field holds something a reset must change or keep.
void scramble(GameState& g) {
    // The 48 numbers get 1001 to 1048, none of them a reset value and no two alike. A field the
    // reset skips, or one that takes another's value, therefore shows up.
    double v = 1001;
    for (const NumberField& f : reset_fields()) f.field(g) = v++;
    for (const NumberField& f : kept_fields()) f.field(g) = v++;
    g.checkpoint = 123456;
    g.inventory.fill(9);
    g.prize.fill(-1);
    // The keys put into the maps must not survive. A reset that only wrote its own entries over
    // the old ones would leave them behind.
    g.worldmap["100200"] = "W";
    g.cardgame["COUNT"] = 3;
    g.dwomcoins["100300"] = 1;
    g.CLobjectsprites["obj_gone"] = 7;
    g.CLobjectindexes["obj_gone"] = 7;
    g.CLstring = "record";
    g.CLtemp = "kept for test play";
    g.ZoneId = "zone", g.rewardZoneId = "reward zone", g.file = "fileA.sav", g.antihackfile = "fileA.bak";
    // Null beforehand, so a font found after the reset can only have been set by it.
    g.font = g.messagefont = g.wdigits = g.gdigits = nullptr;
}

TEST(GameState, InitGlobalsGivesEveryFieldItsValueAtReset) {
    test::GameFixture f;
    GameState& g = f.gs();
    scramble(g);
    init_globals(g, *f.engine);
    for (const NumberField& field : reset_fields()) EXPECT_EQ(field.field(g), field.at_reset) << field.name;
    EXPECT_EQ(g.checkpoint, noone);
    for (double v : g.inventory) EXPECT_EQ(v, 0);
    for (double v : g.prize) EXPECT_EQ(v, 0);
    EXPECT_TRUE(g.worldmap.empty()) << "a key only the old map held is gone";
    EXPECT_TRUE(g.cardgame.empty());
    EXPECT_TRUE(g.dwomcoins.empty());
    EXPECT_EQ(g.CLstring, "");
    EXPECT_EQ(g.CLtemp, "");
    EXPECT_EQ(g.CLobjectsprites.count("obj_gone"), 0u) << "the name tables are rebuilt, not added to";
    // These stop the test when a font is missing, since the names below are read through the
    // pointers.
    ASSERT_NE(g.font, nullptr);
    ASSERT_NE(g.messagefont, nullptr);
    ASSERT_NE(g.wdigits, nullptr);
    ASSERT_NE(g.gdigits, nullptr);
    EXPECT_EQ(g.font->name, "font");
    EXPECT_EQ(g.messagefont->name, "messagefont");
    EXPECT_EQ(g.wdigits->name, "wdigits");
    EXPECT_EQ(g.gdigits->name, "gdigits");
}

TEST(GameState, InitGlobalsLeavesButtonsFilterTimesAndServiceNamesAlone) {
    test::GameFixture f;
    GameState& g = f.gs();
    scramble(g);
    // Must be copied after the scrambling and before the reset, so that it holds distinct values
    // to compare with and not the defaults.
    GameState before = g;
    init_globals(g, *f.engine);
    for (const NumberField& field : kept_fields()) {
        EXPECT_EQ(field.field(g), field.field(before)) << field.name;
    }
    EXPECT_EQ(g.ZoneId, "zone");
    EXPECT_EQ(g.rewardZoneId, "reward zone");
    EXPECT_EQ(g.file, "fileA.sav");
    EXPECT_EQ(g.antihackfile, "fileA.bak");
}

TEST(GameState, InitGlobalsHandsTheFrameToTheController) {
    test::GameFixture f;
    // Checks the starting state first; were the flag already off, finding it off after the reset
    // would prove nothing.
    ASSERT_TRUE(f.engine->auto_draw_frame);
    init_globals(f.gs(), *f.engine);
    EXPECT_FALSE(f.engine->auto_draw_frame);
}

// Two types that differ only in how the test registers them: this one without a sprite, the other
// with spr_coin.
class spriteless : public Instance {};
class coinlike : public Instance {};

TEST(GameState, NameTablesHoldEveryTypeOnceUnderItsAssetName) {
    test::GameFixture f([](Registry& r) {
        r.add<spriteless>({"spriteless"});
        r.add<coinlike>({"coinlike", "spr_coin"});
    });
    GameState& g = f.gs();
    init_globals(g, *f.engine);
    // Equal sizes together with every asset name being found mean that each type is listed once
    // and nothing else is.
    ASSERT_EQ(g.CLobjectsprites.size(), static_cast<std::size_t>(f.registry.size()));
    ASSERT_EQ(g.CLobjectindexes.size(), static_cast<std::size_t>(f.registry.size()));
    for (const auto& t : f.registry.types()) {
        ASSERT_EQ(g.CLobjectindexes.count(t->asset_name), 1u) << t->asset_name;
        EXPECT_EQ(g.CLobjectindexes.at(t->asset_name).number, t->index) << t->asset_name;
    }
    EXPECT_EQ(g.CLobjectsprites.at("obj_spriteless").number, -1);
    EXPECT_EQ(g.CLobjectsprites.at("obj_coinlike").number, f.engine->sprite_index("spr_coin"));
    // Without this the line above would also pass if spr_coin were unknown and both sides held the
    // same failure value.
    EXPECT_GE(g.CLobjectsprites.at("obj_coinlike").number, 0);
    EXPECT_EQ(g.CLobjectindexes.count("obj_persistent"), 1u) << "the game's own types are listed too";
}

// A level with its controller and its manager, whose N key mutes.
struct MutedLevel {
    test::GameFixture f{test::register_modal_stand_ins};
    MutedLevel() {
        f.gs().pimostart = 1;
        f.start("room rm_level\nsize 768 216\nview 384 216\nobjects\n  persistent 0 0\n  levelmanager 0 0\n");
        // Keeps the controller from leaving for the title room, so the test stays in this level.
        f.rt().first<persistent>()->cancel_move_to_title();
        f.step(3);
        // Held for one frame and released for another, so the level sees a single press; a second
        // one could switch the sound back on.
        f.hold('N');
        f.step();
        f.let_go('N');
        f.step();
    }
};

TEST(GameState, EveryResetThatShowsTheSoundOnMakesItHeard) {
    struct Case {
        const char* what;
        std::function<void(MutedLevel&)> reset;
    };
    const Case cases[] = {
        {"Alt+R",
         [](MutedLevel& l) {
             // Both keys go down before the same step, so that frame sees them as one combination.
             l.f.hold(vk_alt);
             l.f.hold(key_letter('R'));
             l.f.step();
             l.f.let_go_all();
             l.f.step();
         }},
        // The game-over screen and a slot's deletion reset the record by the same routine.
        {"the record's reset", [](MutedLevel& l) { init_globals(l.f.gs(), *l.f.engine); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh level for each case, since the case before has already turned the sound back on.
        MutedLevel l;
        // The mute lives in two places, the record's button and the mixer's gain. Both must be
        // muted first, and a reset must bring both back, or the button would read on in a silent
        // game.
        ASSERT_EQ(l.f.gs().vmbutton, 1);
        ASSERT_EQ(l.f.engine->mixer.gain(), 0);
        c.reset(l);
        EXPECT_EQ(l.f.gs().vmbutton, 0) << "the button reads on";
        EXPECT_EQ(l.f.engine->mixer.gain(), 1) << "and the game is heard";
    }
}

}  // namespace
}  // namespace tav
