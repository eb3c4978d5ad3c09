#include "platform/audio/mml.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_util.hpp"
#include "platform/audio/synth.hpp"

namespace tav {

using audio_test::peak;
using audio_test::pitch_hz;

std::vector<float> mml(const std::string& text) { return render_mml(text, "t.mml").samples; }

// At t120 a quarter note is half a second.
constexpr std::size_t quarter = 22050;

TEST(Mml, NotesLengthsDotsRestsTiesAndLoopsAddUp) {
    // c4 | d8. an octave up | r16 | e4 tied to e8 | g16 a16 twice | c2
    Tune t = render_mml("A t120 l8 o4 @5 v15 @e0,0,15,0 c4 > d8. r16 < e4&e8 [g16 a16]2 c2", "t.mml");
    const std::vector<float>& s = t.samples;
    ASSERT_EQ(s.size(), 143325u);
    EXPECT_FALSE(t.has_loop_point);
    EXPECT_EQ(t.loop_start, 0u);

    EXPECT_NEAR(pitch_hz(s, 1000, 21000), 261.626, 0.3);      // o4 c
    EXPECT_NEAR(pitch_hz(s, 23000, 37500), 587.330, 0.6);     // > d
    EXPECT_GT(peak(s, 38400, 38500), 0.25);                    // the dot holds d to 38587
    EXPECT_EQ(peak(s, 38600, 44100), 0.0);                     // r16
    EXPECT_NEAR(pitch_hz(s, 45000, 76000), 329.628, 0.3);     // < e, back in o4
    EXPECT_NEAR(pitch_hz(s, 100000, 142000), 261.626, 0.3);   // the closing c2
}

TEST(Mml, WritingsOfTheSameMusicRenderTheSameSamples) {
    struct Case { const char* a; const char* b; };
    for (const Case c : {Case{"A t120 o4 @5 e4&e8", "A t120 o4 @5 e4."},
                         {"A t120 o4 @5 e4&8", "A t120 o4 @5 e4."},
                         {"A t120 o4 @2 [g16 a16]2 [c [d e]3]2", "A t120 o4 @2 g16 a16 g16 a16 c d e d e d e c d e d e d e"},
                         {"A t120 o4 @1 l8. c d", "A t120 o4 @1 c8. d8."},
                         {"A t120 o4 @2 [c >]3", "A t120 @2 o4 c o5 c o6 c"},
                         {"A t120 o4 @3 c+ d# e- f", "A t120 o4 @3 c# d+ d# f"},
                         {"A t120 o4\nA c d\nA e", "A t120 o4 c d e"}}) {
        EXPECT_EQ(mml(c.a), mml(c.b)) << c.a << " vs " << c.b;
    }
    // Without the tie the second e starts afresh, so the samples differ.
    EXPECT_NE(mml("A t120 o4 @5 e4 e8"), mml("A t120 o4 @5 e4."));
}

TEST(Mml, ANoteSoundsLikeTheSynthsOwnTone) {
    // @5 is the sine at full instrument level; v15 with the default envelope is a flat tone.
    std::vector<float> note = mml("A t120 o4 @5 v15 @e0,0,15,0 a4");
    std::vector<float> tone = render_sfx("wave sine\ntone 30 a4", "t.sfx");
    ASSERT_EQ(note.size(), tone.size());
    double scale = peak(note, 1000, 20000) / peak(tone, 1000, 20000);
    for (std::size_t i = 100; i < quarter - 100; i += 997) EXPECT_NEAR(note[i], tone[i] * scale, 1e-4) << i;
}

TEST(Mml, TempoAndGateSetHowLongNotesSound) {
    EXPECT_EQ(mml("A t150 l16 c c c c").size(), 4u * 4410u);
    // q4: each quarter sounds for its first half only.
    std::vector<float> s = mml("A t120 @5 q4 c4 c4");
    EXPECT_GT(peak(s, 1000, 10000), 0.1);
    EXPECT_EQ(peak(s, 11100, quarter), 0.0);
    EXPECT_GT(peak(s, quarter + 1000, quarter + 10000), 0.1);
}

TEST(Mml, ChannelsAreMixedTogether) {
    std::vector<float> a = mml("A t120 @5 c2");
    std::vector<float> b = mml("B t120 @3 o2 g4 r4");
    std::vector<float> both = mml("A t120 @5 c2\nB t120 @3 o2 g4 r4");
    ASSERT_EQ(both.size(), a.size());
    for (std::size_t i = 0; i < both.size(); i += 101) EXPECT_NEAR(both[i], a[i] + (i < b.size() ? b[i] : 0), 1e-6);
}

TEST(Mml, LoopPointIsKeptInSamplesAndTheTuneJoinsWithoutAClick) {
    Tune t = render_mml("A t120 l4 @2 c d L e f\nB t120 l4 @7 c d L c c", "t.mml");
    EXPECT_TRUE(t.has_loop_point);
    EXPECT_EQ(t.loop_start, 2 * quarter);
    ASSERT_EQ(t.samples.size(), 4 * quarter);
    // Played looped, the last sample runs into the loop point: both are silent.
    EXPECT_LT(std::fabs(t.samples.back()), 1e-3);
    EXPECT_LT(std::fabs(t.samples[t.loop_start]), 1e-3);
}

TEST(Mml, DrumKitHitsAreShortAndDifferByLetter) {
    std::vector<float> kick = mml("D t120 @7 c4");
    std::vector<float> hat = mml("D t120 @7 e4");
    ASSERT_EQ(kick.size(), quarter);
    EXPECT_GT(peak(kick, 0, 2000), 0.1);
    EXPECT_EQ(peak(kick, 9 * samples_per_frame, quarter), 0.0);   // a kick rings for 9 frames
    EXPECT_EQ(peak(hat, 3 * samples_per_frame, quarter), 0.0);    // a closed hat for 3
    EXPECT_NE(kick, hat);
    EXPECT_EQ(mml("D t120 @7 o2 c4"), kick);                      // octaves do not move drums
}

TEST(Mml, BadLinesAreReportedWithPathAndLine) {
    struct Case { const char* text; int line; const char* words; };
    for (const Case c : {Case{"A c4 x", 1, "unknown command 'x'"},
                         {"// intro\n\nA [c d", 3, "'[' is not closed"},
                         {"A c ]", 1, "']' without its '['"},
                         {"A o10 c", 1, "'o' takes 0..9"},
                         {"A c & r", 1, "followed by a note"},
                         {"A & c", 1, "must follow a note"},
                         {"A c\nA c &", 2, "no note after it"},
                         {"A v16 c", 1, "'v' takes 0..15"},
                         {"A @8 c", 1, "'@' takes 0..7"},
                         {"A c0", 1, "a length must be"},
                         {"A [L c]2", 1, "inside [ ]"},
                         {"A L c L d", 1, "already has a loop point"},
                         {"A o9 c > c", 1, "above octave 9"},
                         {"A @e1,2 c", 1, "usage: @e"},
                         {"A t120 c4 L d4\nB t120 L c4 d4", 2, "reaches L at beat 0 but channel A at beat 1"},
                         {"A t120 L c4 d4\nB t120 L c4\nB e4 f4", 3, "ends at beat 3"},
                         {"A [[[[c]99]99]99]99", 1, "longer than ten minutes"},
                         {"A- c", 1, "channel's name"},
                         // Loops of commands that take no time used to run for hours.
                         {"A c\nA [[[v1]9999]9999]9999", 2, "more than 4000000 commands"},
                         {"A c\nB c\nC c\nD c\nE c\nF c\nG c\nH c\nI c\nJ c\nK c\nL c\nM c\nN c\nO c\nP c\nQ c",
                          17, "at most 16 channels"}}) {
        try {
            render_mml(c.text, "sounds/snd_tune.mml");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SoundFileError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("sounds/snd_tune.mml:" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.words), std::string::npos) << what;
        }
    }
    EXPECT_THROW(render_mml("// nothing to play\nA t120 r4", "t.mml"), SoundFileError);
}

}  // namespace tav
