#include "platform/audio/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/synth.hpp"

namespace tav {

namespace {

constexpr std::size_t frame = samples_per_frame;

// A sound of `frames` game frames holding one level, so its share of the mix is easy to see.
Sound flat(const std::string& name, int index, double frames, float level = 0.25f) {
    Sound s;
    s.name = name;
    s.index = index;
    s.samples.assign(static_cast<std::size_t>(frames * frame), level);
    return s;
}

SoundBank bank_of(std::vector<Sound> sounds) {
    SoundBank bank;
    for (Sound& s : sounds) bank.add(std::move(s));
    return bank;
}

// What a mix at `level` (a fraction of full scale) comes out as, through the mixer's headroom.
int heard(double level) { return static_cast<int>(std::nearbyint(level * Mixer::headroom * 32767)); }

std::vector<std::int16_t> mix(Mixer& m) {
    std::vector<std::int16_t> out;
    m.mix_frame(out);
    return out;
}

}  // namespace

TEST(Mixer, ASoundOfTenFramesPlaysDuringTenFrames) {
    SoundBank bank = bank_of({flat("snd_ten", 0, 10), flat("snd_tenandahalf", 1, 10.5)});
    Mixer m(bank);
    std::vector<int> ten, longer;
    for (int f = 0; f < 20; ++f) {
        if (f == 3) {
            m.play(0, 1);
            m.play(1, 1);
        }
        if (m.is_playing(0)) ten.push_back(f);
        if (m.is_playing(1)) longer.push_back(f);
        mix(m);
    }
    EXPECT_EQ(ten, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(longer, (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
}

TEST(Mixer, MixesEveryVoiceIntoBothChannelsAndLimitsInsteadOfClipping) {
    SoundBank bank = bank_of({flat("snd_a", 0, 2, 0.25f), flat("snd_b", 1, 1, 0.75f)});
    Mixer m(bank);
    m.play(0, 1);
    std::vector<std::int16_t> out = mix(m);
    ASSERT_EQ(out.size(), 2 * frame);
    EXPECT_NEAR(out[0], heard(0.25), 1);
    EXPECT_EQ(out[1], out[0]);
    m.play(1, 1);
    m.play(1, 1);   // a second voice of the same sound: 1.75 of full scale in all
    out = mix(m);
    const int ceiling = static_cast<int>(std::nearbyint(Mixer::ceiling * 32767));
    for (std::size_t i = 0; i < out.size(); ++i) ASSERT_LE(out[i], ceiling) << i;
    EXPECT_NEAR(out[0], ceiling, 1) << "held at the ceiling, not clipped";
    EXPECT_NEAR(out[2 * frame - 1], ceiling, 1);
    out = mix(m);
    EXPECT_EQ(out, std::vector<std::int16_t>(2 * frame, 0));
}

TEST(Mixer, TheLimiterTurnsDownAtOnceAndLetsGoSlowly) {
    SoundBank bank = bank_of({flat("snd_loud", 0, 1, 1.5f), flat("snd_quiet", 1, 40, 0.25f)});
    Mixer m(bank);
    m.play(0, 1);
    m.play(1, 1);
    mix(m);
    const std::vector<std::int16_t> after = mix(m);   // only the quiet sound is left
    EXPECT_LT(after[0], heard(0.25) * 0.9) << "still turned down right after the loud frame";
    for (int f = 0; f < 28; ++f) mix(m);
    EXPECT_NEAR(mix(m)[0], heard(0.25), heard(0.25) * 0.01) << "back to full half a second later";
}

TEST(Mixer, AFullPoolGivesTheLowestPriorityVoiceToAHigherSound) {
    SoundBank bank = bank_of({flat("snd_low", 0, 100), flat("snd_high", 1, 100), flat("snd_mid", 2, 100),
                              flat("snd_tiny", 3, 100), flat("snd_other", 4, 100)});
    Mixer m(bank, 2);
    m.play(1, 5);
    m.play(0, 3);
    m.play(2, 4);   // takes snd_low's voice
    EXPECT_TRUE(m.is_playing(2));
    EXPECT_FALSE(m.is_playing(0));
    EXPECT_TRUE(m.is_playing(1));
    m.play(3, 2);   // nothing at or below 2: dropped
    EXPECT_FALSE(m.is_playing(3));
    m.play(4, 4);   // an equal priority may take a voice
    EXPECT_TRUE(m.is_playing(4));
    EXPECT_FALSE(m.is_playing(2));
    EXPECT_TRUE(m.is_playing(1));
    EXPECT_EQ(m.voices_busy(), 2);
    EXPECT_EQ(m.take_started(), (std::vector<std::string>{"snd_high", "snd_low", "snd_mid", "snd_other"}));
    EXPECT_TRUE(m.started().empty());
}

TEST(Mixer, AmongEqualPrioritiesTheOldestVoiceIsTaken) {
    SoundBank bank = bank_of({flat("snd_first", 0, 100), flat("snd_second", 1, 100), flat("snd_third", 2, 100),
                              flat("snd_fourth", 3, 100)});
    Mixer m(bank, 2);
    m.play(0, 3);
    mix(m);
    m.play(1, 3);
    m.play(2, 3);
    EXPECT_FALSE(m.is_playing(0));
    EXPECT_TRUE(m.is_playing(1));
    m.play(3, 3);
    EXPECT_FALSE(m.is_playing(1));
    EXPECT_TRUE(m.is_playing(2));
    EXPECT_TRUE(m.is_playing(3));
}

TEST(Mixer, ALoopedSoundKeepsPlayingAndRestartsAtItsLoopStart) {
    Sound ramp;
    ramp.name = "snd_ramp";
    ramp.index = 0;
    ramp.loop_start = 400;
    for (int i = 0; i < 1000; ++i) ramp.samples.push_back(static_cast<float>(i) / 2000.0f);
    SoundBank bank = bank_of({std::move(ramp)});
    const Sound& s = *bank.by_index(0);
    Mixer m(bank);
    m.play(0, 1, true);
    std::vector<std::int16_t> stream;
    for (int f = 0; f < 4; ++f) {
        std::vector<std::int16_t> out = mix(m);
        for (std::size_t i = 0; i < out.size(); i += 2) stream.push_back(out[i]);
    }
    auto expect_sample = [&](std::size_t at, std::size_t pos) {
        EXPECT_NEAR(stream[at], heard(s.samples[pos]), 1) << "stream sample " << at;
    };
    expect_sample(999, 999);
    expect_sample(1000, 400);    // the first wrap
    expect_sample(1599, 999);
    expect_sample(1600, 400);    // and every one after
    expect_sample(2205, 400 + (2205 - 1600) % 600);
    for (int f = 0; f < 600; ++f) mix(m);
    EXPECT_TRUE(m.is_playing(0));
}

TEST(Mixer, StopEndsEveryVoiceOfThatSoundAndStopAllEndsThemAll) {
    SoundBank bank = bank_of({flat("snd_a", 0, 100), flat("snd_b", 1, 100)});
    Mixer m(bank);
    m.play(0, 1);
    m.play(0, 1, true);
    m.play(1, 1);
    m.stop(0);
    EXPECT_FALSE(m.is_playing(0));
    EXPECT_TRUE(m.is_playing(1));
    EXPECT_NEAR(mix(m)[0], heard(0.25), 1);   // only snd_b is left in the mix
    m.play(0, 1, true);
    m.stop_all();
    EXPECT_FALSE(m.is_playing(0));
    EXPECT_FALSE(m.is_playing(1));
    EXPECT_EQ(m.voices_busy(), 0);
    std::vector<std::int16_t> out = mix(m);
    EXPECT_EQ(std::vector<std::int16_t>(out.begin() + 128, out.end()), std::vector<std::int16_t>(2 * frame - 128, 0));
}

TEST(Mixer, AStoppedOrTakenVoiceFadesOutInsteadOfClicking) {
    SoundBank bank = bank_of({flat("snd_a", 0, 100), flat("snd_b", 1, 100, 0.5f)});
    Mixer m(bank, 1);
    m.play(0, 1);
    mix(m);
    m.stop(0);
    std::vector<std::int16_t> out = mix(m);
    EXPECT_GT(out[0], heard(0.25) * 0.97);
    for (std::size_t i = 2; i < 128; i += 2) EXPECT_LE(out[i], out[i - 2]) << i;
    EXPECT_EQ(out[126], 0);
    EXPECT_EQ(std::vector<std::int16_t>(out.begin() + 126, out.end()), std::vector<std::int16_t>(2 * frame - 126, 0));

    m.play(0, 1);
    mix(m);
    m.play(1, 2);   // takes the only voice: snd_a fades under snd_b
    out = mix(m);
    EXPECT_GT(out[0], heard(0.5) + heard(0.25) * 0.97);
    EXPECT_NEAR(out[200], heard(0.5), 1);
    // A voice that never reached the mix leaves nothing behind.
    m.stop(1);
    m.play(0, 1);
    m.stop(0);
    m.mix_frame(out);
    out = mix(m);
    EXPECT_EQ(out, std::vector<std::int16_t>(2 * frame, 0));
}

TEST(Mixer, MutedVoicesStillAdvance) {
    SoundBank bank = bank_of({flat("snd_a", 0, 3)});
    Mixer m(bank);
    m.set_gain(0);
    EXPECT_EQ(m.gain(), 0);
    m.play(0, 1);
    EXPECT_EQ(mix(m), std::vector<std::int16_t>(2 * frame, 0));
    mix(m);
    EXPECT_TRUE(m.is_playing(0));
    m.set_gain(1);
    EXPECT_NEAR(mix(m)[0], heard(0.25), 1);   // the third and last frame, heard
    EXPECT_FALSE(m.is_playing(0));
}

TEST(Mixer, UnknownSoundsPlayNothing) {
    SoundBank bank = bank_of({flat("snd_a", 0, 3)});
    Mixer m(bank);
    m.play(7, 1);
    m.play(-1, 1);
    EXPECT_EQ(m.voices_busy(), 0);
    EXPECT_FALSE(m.is_playing(7));
    EXPECT_TRUE(m.started().empty());
}

}  // namespace tav
