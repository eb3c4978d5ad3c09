#include "platform/audio/sound_bank.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "audio_test_util.hpp"
#include "platform/audio/synth.hpp"

namespace tav {

namespace fs = std::filesystem;

namespace {

// A fresh folder of sound files for one test, removed afterwards.
class SoundDir {
public:
    explicit SoundDir(const std::string& test) : dir_(audio_test::temp_path("sounds_" + test)) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~SoundDir() { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
    }
    std::string path() const { return dir_.string(); }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

private:
    fs::path dir_;
};

std::string load_error(const SoundDir& dir) {
    SoundBank bank;
    try {
        bank.load(dir.path());
    } catch (const SoundFileError& e) {
        return e.what();
    }
    return "no error";
}

}  // namespace

TEST(SoundBank, EveryGameSoundLoadsInTableOrder) {
    SoundBank bank;
    bank.load(TAVISCO_SOURCE_DIR "/assets/sounds");
    // Music numbers first (rooms name their music by number), then the effects from 24 on.
    const std::vector<std::pair<int, std::string>> pinned = {
        {2, "snd_music_overworld"}, {3, "snd_music_underground"}, {4, "snd_music_underwater"},
        {5, "snd_music_beach"},     {6, "snd_music_castle"},      {7, "snd_music_boss"},
        {8, "snd_music_battle"},    {10, "snd_music_palace"},     {14, "snd_music_athletic"},
        {18, "snd_bonusmusic"},     {24, "snd_coin"},             {25, "snd_jump"},
        {26, "snd_bump"},           {27, "snd_pause"},            {28, "snd_1up"},
        {29, "snd_kick"},           {30, "snd_stomp"},            {31, "snd_powerup"}};
    ASSERT_GE(bank.size(), 32);
    for (const auto& [i, name] : pinned) {
        ASSERT_NE(bank.by_index(i), nullptr) << name;
        EXPECT_EQ(bank.by_index(i)->name, name);
        EXPECT_EQ(bank.index_of(name), i);
    }
    for (int i = 0; i < bank.size(); ++i) {
        const Sound* found = bank.by_index(i);
        if (found == nullptr) {
            EXPECT_LT(i, 24) << "only music numbers may be kept free";
            continue;
        }
        const Sound& s = *found;
        EXPECT_EQ(s.index, i);
        if (i < 24) {
            EXPECT_TRUE(s.music) << s.name << " sits among the music numbers";
        }
        ASSERT_GT(s.length(), 0u) << s.name;
        EXPECT_EQ(s.sample(0), 0.0f) << s.name << " starts with a click";
        EXPECT_LT(std::fabs(s.sample(s.length() - 1)), 1e-3) << s.name << " ends with a click";
        if (s.music) {
            EXPECT_EQ(s.pcm.size(), s.length()) << s.name << " is kept in 16 bits";
            EXPECT_LT(s.loop_start, s.length()) << s.name;
            EXPECT_LT(std::fabs(s.sample(s.loop_start)), 1e-3) << s.name << " clicks at its loop point";
        } else {
            EXPECT_EQ(s.samples.size(), s.length()) << s.name;
            EXPECT_LT(s.length(), 3u * sample_rate) << s.name << " is long for an effect";
        }
    }
    const Sound& tune = *bank.by_index(bank.index_of("snd_music_athletic"));
    EXPECT_TRUE(tune.music);
    EXPECT_GT(tune.loop_start, 0u);
    EXPECT_GE(tune.length() - tune.loop_start, 16u * 4 * 60 / 160 * sample_rate) << "fewer than 16 bars loop";
}

// A jingle the game moves on from at a fixed time must be over by then, or it is cut off (or,
// for the goal, holds the level's end up for as long as it plays).
TEST(SoundBank, JinglesEndBeforeTheGameMovesOn) {
    SoundBank bank;
    bank.load(TAVISCO_SOURCE_DIR "/assets/sounds");
    struct Case {
        const char* name;
        int longest_frames;
        const char* why;
    };
    const Case cases[] = {
        {"snd_hurryup", 120, "the level music comes back 120 frames after the sting"},
        {"snd_dead", 200, "the dying player leaves for the map 200 frames after it starts"},
        {"snd_gameover", 298, "the game-over room leaves for the title 298 frames after it starts"},
        {"snd_flagsong", 360, "the goal waits for the fanfare before the level ends"},
        {"snd_bossclear", 360, "the time bonus is counted while it plays"},
        {"snd_enterstage", 120, "the level starts under it"},
    };
    for (const Case& c : cases) {
        const Sound* s = bank.by_index(bank.index_of(c.name));
        ASSERT_NE(s, nullptr) << c.name;
        EXPECT_LE(s->length(), static_cast<std::size_t>(c.longest_frames) * samples_per_frame)
            << c.name << " runs too long: " << c.why;
        EXPECT_GE(s->length(), static_cast<std::size_t>(sample_rate / 2)) << c.name << " is only a blip";
    }
}

// Effects are mixed on top of the music and the mixer clips at full scale, so no tune may come
// near it.
TEST(SoundBank, TunesLeaveHeadroomForTheEffects) {
    SoundBank bank;
    bank.load(TAVISCO_SOURCE_DIR "/assets/sounds");
    int tunes = 0;
    for (int i = 0; i < bank.size(); ++i) {
        const Sound* s = bank.by_index(i);
        if (s == nullptr || !s->music) continue;
        ++tunes;
        ASSERT_GT(s->length(), 0u) << s->name;
        float peak = 0;
        for (std::size_t k = 0; k < s->length(); ++k) peak = std::max(peak, std::fabs(s->sample(k)));
        EXPECT_LE(peak, 0.9f) << s->name;
    }
    EXPECT_GE(tunes, 20);
}

TEST(SoundBank, CommentsAndBlankLinesTakeNoIndex) {
    SoundDir dir("index");
    dir.write("index.txt", "// the table\n\nsnd_a   // first\n\n  snd_b\n");
    dir.write("snd_a.sfx", "tone 2 c4");
    dir.write("snd_b.mml", "A t120 L c4");
    SoundBank bank;
    bank.load(dir.path());
    ASSERT_EQ(bank.size(), 2);
    EXPECT_EQ(bank.index_of("snd_b"), 1);
    EXPECT_FALSE(bank.by_index(0)->music);
    EXPECT_TRUE(bank.by_index(1)->music);
    EXPECT_EQ(bank.by_index(1)->length(), 22050u);
}

TEST(SoundBank, AFaultNamesTheFileAndLine) {
    SoundDir dir("faults");
    dir.write("snd_a.sfx", "tone 2 c4");
    dir.write("snd_both.sfx", "tone 2 c4");
    dir.write("snd_both.mml", "A c");
    dir.write("snd_bad.sfx", "wave square\n// fine so far\ntone 2 q9");

    dir.write("index.txt", "snd_a\n\nsnd_missing\n");
    EXPECT_EQ(load_error(dir), dir.file("index.txt") + ":3: neither snd_missing.sfx nor snd_missing.mml exists");
    dir.write("index.txt", "snd_both\n");
    EXPECT_EQ(load_error(dir), dir.file("index.txt") + ":1: both snd_both.sfx and snd_both.mml exist; keep one");
    dir.write("index.txt", "snd_a\nsnd_a\n");
    EXPECT_EQ(load_error(dir), dir.file("index.txt") + ":2: 'snd_a' is listed twice");
    dir.write("index.txt", "snd_a\nsnd_bad\n");
    EXPECT_EQ(load_error(dir).rfind(dir.file("snd_bad.sfx") + ":3: ", 0), 0u) << load_error(dir);
    dir.write("index.txt", "../snd_a\n");
    EXPECT_EQ(load_error(dir).rfind(dir.file("index.txt") + ":1: ", 0), 0u);
    fs::remove(dir.file("index.txt"));
    EXPECT_NE(load_error(dir).find("index.txt"), std::string::npos);
}

TEST(SoundBank, AFailedLoadLeavesTheBankAsItWas) {
    SoundDir dir("keep");
    dir.write("index.txt", "snd_a\nsnd_gone\n");
    dir.write("snd_a.sfx", "tone 2 c4");
    SoundBank bank;
    Sound s;
    s.name = "snd_old";
    s.index = 0;
    bank.add(s);
    EXPECT_THROW(bank.load(dir.path()), SoundFileError);
    EXPECT_EQ(bank.size(), 1);
    EXPECT_EQ(bank.index_of("snd_old"), 0);
}

TEST(SoundBank, SoundsAddedByHandAreFoundByIndexAndName) {
    SoundBank bank;
    Sound a;
    a.name = "snd_a";
    a.index = 2;
    bank.add(a);
    Sound b;
    b.name = "snd_b";
    bank.add(b);   // no index: after the last one
    EXPECT_EQ(bank.size(), 4);
    EXPECT_EQ(bank.by_index(0), nullptr);   // a gap
    EXPECT_EQ(bank.by_index(2)->name, "snd_a");
    EXPECT_EQ(bank.by_index(3)->name, "snd_b");
    EXPECT_EQ(bank.by_index(4), nullptr);
    EXPECT_EQ(bank.by_index(-1), nullptr);
    EXPECT_EQ(bank.index_of("snd_b"), 3);
    EXPECT_EQ(bank.index_of("snd_nope"), -1);
    Sound c;
    c.name = "snd_c";
    c.index = 2;
    bank.add(c);   // replaces snd_a
    EXPECT_EQ(bank.index_of("snd_a"), -1);
    EXPECT_EQ(bank.index_of("snd_c"), 2);
}

}  // namespace tav

namespace tav {
namespace {

TEST(SoundBank, RenderingOnFirstUseGivesTheSameSounds) {
    SoundBank now, later;
    now.load(TAVISCO_SOURCE_DIR "/assets/sounds");
    later.load(TAVISCO_SOURCE_DIR "/assets/sounds", false);
    ASSERT_EQ(now.size(), later.size());
    for (const char* name : {"snd_coin", "snd_music_overworld", "snd_kick7"}) {
        const int i = now.index_of(name);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(later.index_of(name), i);
        EXPECT_EQ(later.by_index(i)->samples, now.by_index(i)->samples) << name;
        EXPECT_EQ(later.by_index(i)->pcm, now.by_index(i)->pcm) << name;
        EXPECT_EQ(later.by_index(i)->loop_start, now.by_index(i)->loop_start) << name;
    }
}

// The length and loop point learnt at load, before any sample exists, are the rendered sound's: the mixer
// plays a sound for as long before its samples are there as after.
TEST(SoundBank, LengthsKnownAtLoadAreTheRenderedOnes) {
    SoundBank lazy, now;
    lazy.load(TAVISCO_SOURCE_DIR "/assets/sounds", SoundRendering::on_first_use);
    now.load(TAVISCO_SOURCE_DIR "/assets/sounds");
    for (int i = 0; i < now.size(); ++i) {
        const Sound* rendered = now.by_index(i);
        if (rendered == nullptr) continue;
        EXPECT_EQ(rendered->known_length, rendered->length()) << rendered->name;
        EXPECT_GT(rendered->length(), 0u) << rendered->name;
    }
    // Asked for before its samples exist, a sound in the background bank already has its length and loop.
    SoundBank background;
    background.load(TAVISCO_SOURCE_DIR "/assets/sounds", SoundRendering::in_background);
    const int tune = now.index_of("snd_music_overworld");
    const Sound* early = background.by_index(tune);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->length(), now.by_index(tune)->length());
    EXPECT_EQ(early->loop_start, now.by_index(tune)->loop_start);
    background.wait_rendered();
    for (const char* name : {"snd_coin", "snd_music_overworld", "snd_kick7"}) {
        const int i = now.index_of(name);
        const Sound* s = background.by_index(i);
        ASSERT_TRUE(s->rendered()) << name;
        EXPECT_EQ(s->samples, now.by_index(i)->samples) << name;
        EXPECT_EQ(s->pcm, now.by_index(i)->pcm) << name;
    }
}

}  // namespace
}  // namespace tav
