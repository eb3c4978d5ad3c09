#include "platform/audio/synth.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "audio_test_util.hpp"

namespace tav {

using audio_test::peak;
using audio_test::pitch_hz;

constexpr std::size_t frame = samples_per_frame;

TEST(Synth, ToneLastsItsFramesAtItsPitch) {
    struct Case { const char* text; double hz; };
    for (const Case c : {Case{"wave sine\ntone 60 a4", 440.0},
                         {"wave sine\ntone 60 c4", 261.626},
                         {"wave sine\ntone 60 f#5", 739.989},
                         {"wave sine\ntone 60 bb3", 233.082},
                         {"wave triangle\ntone 60 1000hz", 1000.0},
                         {"wave square 25\ntone 60 e6", 1318.51},
                         {"wave saw\ntone 60 a2", 110.0}}) {
        std::vector<float> s = render_sfx(c.text, "t.sfx");
        EXPECT_EQ(s.size(), 60 * frame) << c.text;
        EXPECT_NEAR(pitch_hz(s, 1000, s.size() - 1000), c.hz, c.hz * 0.002) << c.text;
    }
}

TEST(Synth, GlideMovesThePitchEvenlyInSemitones) {
    std::vector<float> s = render_sfx("wave sine\ntone 60 a4 to a5", "t.sfx");
    // A glide in semitones passes the halfway octave (a4 + 6 semitones) at half time.
    EXPECT_NEAR(pitch_hz(s, 0, 2 * frame), 440.0, 15.0);
    EXPECT_NEAR(pitch_hz(s, 29 * frame, 31 * frame), 440.0 * std::sqrt(2.0), 10.0);
    EXPECT_NEAR(pitch_hz(s, 58 * frame, 60 * frame), 880.0, 25.0);
}

TEST(Synth, ArpeggioStepsThroughItsOffsets) {
    std::vector<float> s = render_sfx("wave sine\narpeggio 0 12 every 30\ntone 60 a4", "t.sfx");
    EXPECT_NEAR(pitch_hz(s, 2 * frame, 28 * frame), 440.0, 1.0);
    EXPECT_NEAR(pitch_hz(s, 32 * frame, 58 * frame), 880.0, 2.0);
}

TEST(Synth, VoicesLayerFromTheirStartAndRestsAreSilent) {
    std::vector<float> s = render_sfx(
        "wave sine\ntone 10 c4\nrest 5\ntone 5 c4\n"
        "voice at 25\nvolume 0.5\ntone 10 e5",
        "t.sfx");
    ASSERT_EQ(s.size(), 35 * frame);
    EXPECT_GT(peak(s, 0, 10 * frame), 0.9);
    EXPECT_EQ(peak(s, 10 * frame, 15 * frame), 0.0);
    EXPECT_EQ(peak(s, 20 * frame, 25 * frame), 0.0);
    // The second voice starts from the default settings (a square, not the first voice's sine)
    // at its own volume.
    EXPECT_NEAR(peak(s, 26 * frame, 34 * frame), 0.5, 0.02);
    EXPECT_NEAR(pitch_hz(s, 26 * frame, 34 * frame), 659.255, 2.0);
}

TEST(Synth, VolumeAndEnvelopeShapeEachTone) {
    std::vector<float> glide = render_sfx("wave sine\nvolume 0.5\ntone 60 a4 vol 1 to 0", "t.sfx");
    EXPECT_NEAR(peak(glide, 2 * frame, 3 * frame), 0.5 * (1 - 2.5 / 60), 0.01);
    EXPECT_NEAR(peak(glide, 44 * frame, 46 * frame), 0.5 * (16.0 / 60), 0.01);

    // Rises over 10 frames, decays to half over 10, fades over the last 20; it retriggers per tone.
    std::vector<float> env = render_sfx("wave sine\nenvelope 10 10 0.5 20\ntone 60 a4\ntone 60 a4", "t.sfx");
    for (std::size_t base : {std::size_t{0}, 60 * frame}) {
        EXPECT_NEAR(peak(env, base + 4 * frame, base + 5 * frame), 0.5, 0.06);
        EXPECT_NEAR(peak(env, base + 9 * frame, base + 10 * frame), 1.0, 0.06);
        EXPECT_NEAR(peak(env, base + 25 * frame, base + 35 * frame), 0.5, 0.01);
        EXPECT_NEAR(peak(env, base + 50 * frame, base + 51 * frame), 0.25, 0.03);
    }
}

TEST(Synth, RunsOfSoundStartAndEndSilentButBackToBackTonesDoNotDip) {
    std::vector<float> s = render_sfx("wave square 50\ntone 4 c5\ntone 4 g5\nrest 2\ntone 4 c5", "t.sfx");
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    EXPECT_LT(std::fabs(s[8 * frame - 1]), 0.02);
    // The join between the first two tones keeps full level: no fade where the pitch changes.
    EXPECT_NEAR(peak(s, 4 * frame - 40, 4 * frame + 40), 1.0, 0.1);
}

TEST(Synth, NoiseIsTheSameOnEveryLoad) {
    const char* text = "wave noise\ntone 20 c6 to c4 vol 1 to 0";
    std::vector<float> a = render_sfx(text, "t.sfx");
    EXPECT_EQ(a, render_sfx(text, "t.sfx"));
    EXPECT_GT(peak(a, 0, a.size()), 0.5);
}

TEST(Synth, BadLinesAreReportedWithPathAndLine) {
    struct Case { const char* text; int line; const char* words; };
    for (const Case c : {Case{"wave square 25\n\ntone 4 h5", 3, "not a note"},
                         {"// a comment\nvolume 2", 2, "volume 2 is outside"},
                         {"tone x c4", 1, "length 'x' is not a number"},
                         {"tone 4 c4\nfrobnicate 3", 2, "unknown command 'frobnicate'"},
                         {"wave triangle 50", 1, "only a square wave takes a duty"},
                         {"wave square 125", 1, "duty"},
                         {"tone 4 c4 to", 1, "'to' needs a pitch"},
                         {"tone 4 c4 vol 0.5 loud", 1, "unexpected 'loud'"},
                         {"tone 4 c45", 1, "octave digit"},
                         {"envelope 1 2 3", 1, "usage: envelope"},
                         {"voice later\ntone 1 c4", 1, "usage: voice"},
                         {"arpeggio every 2", 1, "usage: arpeggio"},
                         // No effect lasts past 100 seconds: tones add up, and so does a voice's start.
                         {"tone 6000 c4\ntone 1 c4", 2, "past 6000 frames"},
                         {"voice at 6000\ntone 1 c4", 2, "past 6000 frames"},
                         {"voice\ntone 3000 c4\nrest 3000\nrest 0.5", 4, "past 6000 frames"}}) {
        try {
            render_sfx(c.text, "sounds/snd_x.sfx");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const SoundFileError& e) {
            const std::string what = e.what();
            EXPECT_EQ(what.rfind("sounds/snd_x.sfx:" + std::to_string(c.line) + ": ", 0), 0u) << what;
            EXPECT_NE(what.find(c.words), std::string::npos) << what;
            EXPECT_EQ(e.line(), c.line);
            EXPECT_EQ(e.path(), "sounds/snd_x.sfx");
        }
    }
}

TEST(Synth, AnEffectWithoutATuneOrAFileIsAnError) {
    try {
        render_sfx("// only a comment\nwave sine\nrest 10", "snd_quiet.sfx");
        ADD_FAILURE();
    } catch (const SoundFileError& e) {
        EXPECT_STREQ(e.what(), "snd_quiet.sfx: the effect has no tone");
    }
    EXPECT_THROW(load_sfx("/nonexistent/snd_none.sfx"), SoundFileError);
}

TEST(Synth, SixteenBitSamplesClampAndRoundHalvesToEven) {
    EXPECT_EQ(to_int16({0.0f, 1.0f, -1.0f, 2.0f, -3.0f, 0.5f}),
              (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

}  // namespace tav
