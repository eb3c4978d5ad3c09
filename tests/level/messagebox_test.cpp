// The message box: the text its creator gives, wrapped to 210 pixels, typed a letter a frame with a tick
// every 7 frames, four lines a page; jump completes a page, turns it, and at the end closes the box.
#include "level/messagebox.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/persistent.hpp"
#include "core/routines.hpp"
#include "platform/render/canvas.hpp"
#include "platform/runtime/builtin_types.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

using test::GameFixture;

const std::string room =
    "room rm_level\nsize 768 216\nview 384 216\nbackground 0\nobjects\n  persistent 0 0\n"
    "  decor 100 100 sprite_index=spr_coin hspeed=1\n  decor 700 100 sprite_index=spr_coin\n";

struct Box {
    GameFixture f;
    Box() {
        f.start(room);
        f.rt().first<persistent>()->cancel_move_to_title();
        f.step(40);
    }
    // Opens a box the way its creators do: made, then given its text in the same frame.
    messagebox& open(const std::string& text, bool set = true) {
        messagebox* b = f.rt().create<messagebox>(0, 0);
        if (set) b->varmsg = text;
        return *b;
    }
    messagebox* box() { return f.rt().first<messagebox>(); }
    // Jump pressed for one frame; the next frame lets it up, so another press is a new one.
    void press_jump() {
        f.hold(vk_shift);
        f.step();
        f.let_go(vk_shift);
        f.step();
    }
    int lines(const std::string& page) const {
        std::string p = page;
        while (!p.empty() && (p.back() == '#' || p.back() == ' ')) p.pop_back();
        return p.empty() ? 0 : 1 + static_cast<int>(std::count(p.begin(), p.end(), '#'));
    }
    int ticks() const {
        const auto& s = f.engine->sounds_started();
        return static_cast<int>(std::count_if(s.begin(), s.end(), [](const auto& e) { return e.second == "snd_kick3"; }));
    }
};

TEST(MessageBox, NineLinesMakeThreePagesOfFourFourAndOne) {
    Box b;
    b.open("One#Two#Three#Four#Five#Six#Seven#Eight#Nine");
    b.f.step();
    b.f.step();
    ASSERT_EQ(b.box()->showing, 1);
    EXPECT_EQ(b.lines(b.box()->text), 4);
    EXPECT_EQ(b.box()->text, "One#Two#Three#Four#");
    b.press_jump();  // shows the rest of the page
    EXPECT_EQ(b.lines(b.box()->text), 4);
    b.press_jump();  // turns it
    EXPECT_EQ(b.box()->text, "Five#Six#Seven#Eight#");
    EXPECT_EQ(b.lines(b.box()->text), 4);
    b.press_jump();
    b.press_jump();
    EXPECT_EQ(b.box()->text, "Nine ");
    EXPECT_EQ(b.box()->new_text, "");
    b.press_jump();
    b.press_jump();
    EXPECT_EQ(b.box(), nullptr) << "the last page closes the box";
}

TEST(MessageBox, WrapsAt210PixelsInTheMessageFont) {
    Box b;
    const std::string text = "A long message to test that every line of the box stays inside its two hundred "
                             "and ten pixels, however many words it holds.";
    b.open(text);
    b.f.step(2);
    const Font& font = *b.f.gs().messagefont;
    std::string page = b.box()->text;
    EXPECT_GE(b.lines(page), 3);
    std::size_t start = 0;
    while (start < page.size()) {
        const std::size_t end = std::min(page.find('#', start), page.size());
        std::string line = page.substr(start, end - start);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        EXPECT_LE(text_width(font, line), 210) << line;
        start = end + 1;
    }
    EXPECT_EQ(page, string_make_width(font, text, 210));
}

TEST(MessageBox, TypesALetterAFrameWithATickEverySevenFrames) {
    Box b;
    b.open("Hello there, Tavisco!");  // 21 letters and the blank the wrapping adds
    const std::int64_t opened = b.f.rt().frame();
    EXPECT_EQ(b.box()->showing, 0) << "its creation frame shows no text";
    b.f.step();
    EXPECT_EQ(b.box()->showing, 1);
    EXPECT_EQ(b.box()->a, 1);
    const int size = static_cast<int>(b.box()->text.size());
    b.f.step(size + 5);
    EXPECT_EQ(b.box()->a, size + 1) << "it stops once it is past the page's end";
    // A tick as the page starts and every 7 frames while letters remain: with one letter shown on the
    // first frame and one more each frame, the 22 letters leave room for three.
    std::vector<std::int64_t> ticks;
    for (const auto& [frame, name] : b.f.engine->sounds_started()) {
        if (name == "snd_kick3") ticks.push_back(frame);
    }
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0], opened + 1) << "the first tick the frame after the page was cut";
    EXPECT_EQ(ticks[1] - ticks[0], 7);
    EXPECT_EQ(ticks[2] - ticks[1], 7);
}

TEST(MessageBox, JumpShowsTheWholePageAtOnceThenTheNextPressGoesOn) {
    Box b;
    b.open("First line#second#third#fourth#and a fifth");
    b.f.step(3);
    ASSERT_LT(b.box()->a, static_cast<double>(b.box()->text.size()));
    b.press_jump();
    EXPECT_GT(b.box()->a, static_cast<double>(b.box()->text.size()));
    EXPECT_EQ(b.box()->text.substr(0, 6), "First ");
    const int ticks = b.ticks();
    b.f.step(20);
    EXPECT_EQ(b.ticks(), ticks) << "no ticks once the page is shown";
    b.press_jump();
    EXPECT_EQ(b.box()->text, "and a fifth ");
}

TEST(MessageBox, WithoutATextItSaysSo) {
    Box b;
    b.open("", false);
    b.f.step(2);
    EXPECT_EQ(b.box()->text, "No message set ! ");
}

TEST(MessageBox, FreezesTheRoomUnderItsPictureAndClosingWakesOnlyWhatItStopped) {
    Box b;
    Instance* near = nullptr;
    Instance* far = nullptr;
    for (Instance* i : b.f.rt().instances()) {
        if (i->type().derives_from(b.f.rt().type<decor>())) (i->x > 600 ? far : near) = i;
    }
    b.f.rt().deactivate(*far);  // put to sleep far from the view, as the level manager does
    b.f.look();
    b.f.step();
    const Image before = b.f.engine->view_frame();
    b.open("Frozen");
    const double x = near->x;
    b.f.step(30);
    EXPECT_FALSE(near->active());
    EXPECT_EQ(near->x, x);
    EXPECT_NE(b.f.rt().first<persistent>(), nullptr);
    // Outside the box the view is the frozen picture.
    const Image& now = b.f.engine->view_frame();
    for (int y : {5, 150, 210}) {
        for (int px : {5, 190, 380}) EXPECT_EQ(now.at(px, y), before.at(px, y)) << px << ", " << y;
    }
    b.f.hold(vk_shift);
    b.f.step();
    EXPECT_EQ(b.box(), nullptr);
    EXPECT_TRUE(near->active());
    EXPECT_EQ(near->x, x + 1) << "the room moves on in the frame the box closes";
    EXPECT_FALSE(far->active()) << "what slept before the box sleeps on";
    EXPECT_FALSE(b.f.input().down(vk_shift)) << "the closing press is not seen by the room";
}

TEST(MessageBox, TheTypedLettersAppearInTheBox) {
    Box b;
    b.f.look();
    b.open("MMMMMMMMMM");
    b.f.step(2);
    const Image one = b.f.engine->view_frame();
    b.f.step(5);
    const Image six = b.f.engine->view_frame();
    int changed = 0;
    for (int y = 43; y < 54; ++y) {
        for (int x = 54; x < 54 + 6 * 10; ++x) changed += one.at(x, y) != six.at(x, y);
    }
    EXPECT_GT(changed, 20) << "five more letters of the message font at (54, 43)";
}

}  // namespace
}  // namespace tav
