#include "platform/headless/input_script.hpp"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(InputScript, HoldsKeysTouchesAndPadOverTheirFrames) {
    const auto s = InputScript::parse(
        "// a run to the right with a jump\n"
        "10-20 right shift\n"
        "15 ctrl\n"
        "30 touch 100 50 3\n"
        "40 pad start\n"
        "100 alt 1\n",
        "walk.txt");
    EXPECT_FALSE(s.at(9).keys[vk_right]);
    EXPECT_TRUE(s.at(10).keys[vk_right]);
    EXPECT_TRUE(s.at(20).keys[vk_shift]);
    EXPECT_FALSE(s.at(21).keys[vk_right]);
    EXPECT_TRUE(s.at(15).keys[vk_control]);
    EXPECT_FALSE(s.at(16).keys[vk_control]);
    EXPECT_TRUE(s.at(32).touches[0].down);
    EXPECT_EQ(s.at(32).touches[0].x, 100);
    EXPECT_TRUE(s.at(32).mouse_left) << "touch 0 is also the mouse";
    EXPECT_FALSE(s.at(33).touches[0].down);
    EXPECT_FALSE(s.at(39).pad_connected);
    EXPECT_TRUE(s.at(40).pad[static_cast<int>(PadButton::start)]);
    EXPECT_TRUE(s.at(41).pad_connected);
    EXPECT_TRUE(s.at(100).keys[vk_alt] && s.at(100).keys['1']);
    EXPECT_EQ(s.last_frame(), 100);
}

TEST(InputScript, BadLinesNameTheirLine) {
    struct Case { const char* text; const char* error; };
    for (const Case c : {Case{"10 right\n12 banana\n", "s.txt:2: unknown key banana"},
                         Case{"x right\n", "s.txt:1: bad frame x"},
                         Case{"20-10 right\n", "s.txt:1: bad frame range 20-10"},
                         Case{"5 touch 1\n", "s.txt:1: touch wants X Y [FRAMES]"},
                         Case{"5 pad turbo\n", "s.txt:1: unknown pad button turbo"},
                         Case{"5\n", "s.txt:1: a frame and what is held are needed"}}) {
        try {
            InputScript::parse(c.text, "s.txt");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

// Huge counts used to overflow FRAME + FRAMES (undefined behaviour the sanitizers abort on); they are
// refused with their line, and the longest accepted ones still end where they say.
TEST(InputScript, HugeFramesAndPixelsAreRefusedNotOverflowed) {
    struct Case { const char* text; const char* error; };
    for (const Case c : {Case{"5 touch 1 2 9223372036854775807\n", "s.txt:1: bad touch length 9223372036854775807"},
                         Case{"5 pad start 9223372036854775807\n", "s.txt:1: bad pad length 9223372036854775807"},
                         Case{"9223372036854775807 right\n",
                              "s.txt:1: frame 9223372036854775807 is past the last frame a script names"},
                         Case{"0-9223372036854775807 right\n",
                              "s.txt:1: frame 9223372036854775807 is past the last frame a script names"},
                         Case{"1 touch 99999999999 5\n", "s.txt:1: touch 99999999999 5 is beyond any window"}}) {
        try {
            InputScript::parse(c.text, "s.txt");
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ScriptError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    const auto s = InputScript::parse("1000000000000 pad start 1000000000000\n", "s.txt");
    EXPECT_EQ(s.last_frame(), 1999999999999);
}

TEST(InputScript, FunctionKeysAreF1ToF12AndLongDigitRunsAreUnknown) {
    EXPECT_TRUE(InputScript::parse("1 f12\n", "s.txt").at(1).keys[vk_f12]);
    for (const char* text : {"1 f13\n", "1 f0\n", "1 f99999999999\n", "1 f4294967297\n"}) {
        EXPECT_THROW(InputScript::parse(text, "s.txt"), ScriptError) << text;
    }
}

TEST(InputScript, AFolderIsNotAnEmptyScript) {
    try {
        InputScript::load(TAVISCO_SOURCE_DIR "/tests/rooms");
        ADD_FAILURE() << "a folder loaded as a script";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("a folder, not an input script"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace tav
