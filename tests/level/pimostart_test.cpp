// The level start card: 30 frames unseen while the old room darkens, 60 frames of the level's preview,
// lives and coins, then the room wakes and fades in.
#include "level/pimostart.hpp"

#include <gtest/gtest.h>

#include "core/persistent.hpp"
#include "platform/runtime/builtin_types.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

// Holds the controller that the tests go on using in the level. level_room places none of its own,
// so this one has to live on through the change of room.
const std::string controller_room = "room rm_play\nsize 384 216\nview 384 216\nobjects\n  persistent 0 0\n";
// A level's first room: a moving thing and the card the level manager makes on entry from the map.
const std::string level_room =
    "room rm_level\nsize 384 216\nview 384 216\nbackground 0\nobjects\n"
    "  decor 100 100 sprite_index=spr_coin hspeed=1\n  pimostart 0 0\n";

persistent& controller(GameFixture& f) { return *f.rt().first<persistent>(); }

// The controller's room, then the level entered from it; the frame of the change is the card's frame 0.
int enter_level(GameFixture& f, const std::string& room = level_room) {
    // The controller's own first fade must be over before the change, hence the 40 frames.
    // goto_room is followed by one step, in which the change happens, so a later step(n) ends on
    // the card's frame n.
    f.start(controller_room);
    controller(f).cancel_move_to_title();
    const int level = f.add_room(room);
    f.step(40);
    f.rt().goto_room(level);
    f.step();
    return level;
}

TEST(StartCard, UnseenFor30FramesShownUntil90ThenTheRoomRunsAndFadesIn) {
    GameFixture f({}, 384, 216);
    // White, so that a pixel of the old room differs both from the black of a fade and from the
    // card's cover.
    f.engine->background_color = c_white;
    enter_level(f);
    f.look();
    pimostart* card = f.rt().first<pimostart>();
    ASSERT_NE(card, nullptr) << "only the card is awake in the frozen room";
    // Frame 0 was spent in enter_level, so the loop begins at 1 and ends one frame before the card
    // shows.
    for (int k = 1; k <= 29; ++k) {
        f.step();
        EXPECT_FALSE(card->visible) << "frame " << k;
        EXPECT_EQ(f.rt().count<decor>(), 0) << "frame " << k;
    }
    EXPECT_EQ(f.engine->view_frame().at(0, 0), c_white) << "the old room's picture still darkens";
    const Sprite* cover = f.rt().sprite(f.rt().sprite_index("spr_viewcover"));
    ASSERT_NE(cover, nullptr);
    for (int k = 30; k <= 89; ++k) {
        f.step();
        ASSERT_EQ(f.rt().first<pimostart>(), card) << "frame " << k;
        EXPECT_TRUE(card->visible) << "frame " << k;
        EXPECT_EQ(f.rt().count<decor>(), 0) << "the room stays frozen under the card, frame " << k;
    }
    EXPECT_EQ(f.engine->view_frame().at(0, 0), cover->frames[0].at(0, 0)) << "the card covers the view";
    EXPECT_EQ(controller(f).mode, 0);
    // done at 1 or more is a finished fade; a new one starts counting from 1/30.
    EXPECT_TRUE(ge(controller(f).done, 1)) << "no darkening while the card shows";

    decor* d = nullptr;
    // The decor sleeps under the card, so it is searched for among the live instances; first would
    // not find it.
    for (Instance* i : f.rt().instances()) {
        if (i->type().derives_from(f.rt().type<decor>())) d = static_cast<decor*>(i);
    }
    ASSERT_NE(d, nullptr);
    const double x_before = d->x;
    f.step();  // frame 90
    EXPECT_EQ(f.rt().first<pimostart>(), nullptr) << "the card is gone";
    EXPECT_EQ(f.rt().count<decor>(), 1);
    // The thaw comes early enough in frame 90 for the decor to make its move of one pixel in that
    // same frame.
    EXPECT_EQ(d->x, x_before + 1) << "the room runs on frame 90 itself";
    EXPECT_NEAR(controller(f).done, 1.0 / 30, 1e-9) << "the fade-in starts";
    const Color shown = f.engine->layer().at(0, 0);
    for (int shift : {16, 8, 0}) {
        // With the fade at 1/30, even a full channel of 255 comes out at about 8.5, so 10 leaves a
        // little room for rounding.
        EXPECT_LE((shown >> shift) & 0xFF, 10u) << "the live room comes up from black";
    }
}

TEST(StartCard, PreviewFrameByLevelNumber) {
    const struct {
        double totallevelnumb;
        int frame;
    } cases[] = {
        {0, 0}, {1, 6}, {7, 12}, {99, 104}, {101, 1}, {102, 2}, {105, 5},
        // No panel sets these; they get the general picture rather than some other level's.
        {100, 0}, {106, 0}, {150, 0}, {-3, 0},
    };
    // Levels 1 to 99 show the picture at their number plus 5, so 7 gives 12. Levels 101 to 105
    // show their number less 100, so 105 gives 5. The other numbers here give 0.
    for (const auto& c : cases) EXPECT_EQ(level_preview_frame(c.totallevelnumb), c.frame) << c.totallevelnumb;
}

// The card over a white room, drawn by hand from its sprites, for comparing pieces of it.
Image card_picture(GameFixture& f, int preview_frame, const std::string& lives, const std::string& coins) {
    Image img(384, 216, c_black);
    Canvas c(img);
    const auto spr = [&](const char* name) { return f.rt().sprite(f.rt().sprite_index(name)); };
    // The cover goes first because the pieces after it lie on top; the order must match the card's
    // own for the pixels to agree.
    c.draw_sprite(*spr("spr_viewcover"), 0, 0, 0);
    c.draw_sprite(*spr("spr_pimostart"), 0, 196, 31, 1, 1, 0, 0xFFFFFF, 0.7);
    c.draw_sprite(*spr("spr_levelpreview"), preview_frame, 196, 111, 1, 1, 0, 0xFFFFFF, 0.7);
    c.draw_sprite(*spr("spr_pimohud"), 0, 178, 181, 1, 1, 0, 0xFFFFFF, 0.7);
    c.draw_sprite(*spr("spr_coinhud"), 0, 193, 199, 1, 1, 0, 0xFFFFFF, 0.7);
    c.draw_text(*f.gs().font, 205, 184, lives);
    c.draw_text(*f.gs().font, 205, 200, coins);
    return img;
}

TEST(StartCard, ShowsTheLevelsPreviewAndTwoDigitLivesAndCoins) {
    const struct {
        double totallevelnumb;
        int frame;
    } cases[] = {{0, 0}, {7, 12}, {99, 104}, {101, 1}, {105, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.totallevelnumb);
        GameFixture f({}, 384, 216);
        enter_level(f);
        // Set after the card was made and before it shows, so the card has to read the values
        // later than its creation.
        f.gs().totallevelnumb = c.totallevelnumb;
        f.gs().lives_ = 5;
        f.gs().coins = 42;
        f.look();
        // Ends on frame 30, the first on which the card is visible.
        f.step(30);
        const Image want = card_picture(f, c.frame, "05", "42");
        // The whole view is compared, so a bit of the room showing through would fail as well.
        // Five lives read "05", padded to two digits.
        EXPECT_EQ(f.engine->view_frame().pixels, want.pixels);
    }
}

TEST(StartCard, TheTitleIsFrenchOnlyInFrench) {
    const struct {
        const char* language;
        double mstartl;
    } cases[] = {{"en", 0}, {"fr", 2}, {"de", 0}, {"it", 0}};
    // German is among the cases because the pause menu has German entries while this title does
    // not. The value is read with no step in between, so it is set when the card is made.
    for (const auto& c : cases) {
        GameFixture f;
        f.engine->language = c.language;
        f.start(controller_room);
        f.rt().create<pimostart>(0, 0);
        EXPECT_EQ(f.rt().first<pimostart>()->mstartl, c.mstartl) << c.language;
    }
}


TEST(StartCard, LeavesTheBannerToTheAdObject) {
    GameFixture f;
    enter_level(f);
    const TypeInfo* ads = f.rt().registry().find("showads");
    // Ends on frame 89, the card's last; the single step after it is frame 90, when the ad object
    // must be there.
    f.step(89);
    EXPECT_EQ(f.rt().count(*ads), 0);
    f.step();
    EXPECT_EQ(f.rt().count(*ads), 1);
}

}  // namespace
}  // namespace tav
