// The game's own sounds at their loudest together: the worst frames of play (several loud effects started
// in one frame over each level tune) stay below full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/mixer.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

const SoundBank& game_bank() { return *test::GameFixture::game_sounds(); }

float sound_peak(const Sound& s) {
    float p = 0;
    for (float v : s.samples) p = std::max(p, std::fabs(v));
    return p;
}

// The effects, loudest first.
std::vector<int> effects_by_loudness() {
    std::vector<std::pair<float, int>> found;
    for (int i = 0; i < game_bank().size(); ++i) {
        const Sound* s = game_bank().by_index(i);
        if (s != nullptr && !s->name.empty() && !s->music) found.emplace_back(sound_peak(*s), i);
    }
    std::sort(found.rbegin(), found.rend());
    std::vector<int> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

std::vector<int> tunes() {
    std::vector<int> out;
    for (int i = 0; i < game_bank().size(); ++i) {
        const Sound* s = game_bank().by_index(i);
        if (s != nullptr && s->music) out.push_back(i);
    }
    return out;
}

int peak(const std::vector<std::int16_t>& out) {
    int p = 0;
    for (std::int16_t v : out) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

// Plays `tune` looped for `frames` frames, starting `burst` together every `every` frames; the loudest
// sample heard.
int loudest_over(int tune, const std::vector<int>& burst, int frames, int every) {
    Mixer m(game_bank());
    m.play(tune, 10, true);
    std::vector<std::int16_t> out;
    int p = 0;
    for (int f = 0; f < frames; ++f) {
        if (f % every == 0) {
            for (int s : burst) m.play(s, 1);
        }
        m.mix_frame(out);
        p = std::max(p, peak(out));
    }
    return p;
}

const int ceiling = static_cast<int>(std::nearbyint(Mixer::ceiling * 32767));

TEST(MixerPeak, ABumpAndTwoCoinsInOneFrameOverTheMusicStayBelowFullScale) {
    const std::vector<int> burst = {game_bank().index_of("snd_bump"), game_bank().index_of("snd_coin"),
                                    game_bank().index_of("snd_coin")};
    for (int s : burst) ASSERT_GE(s, 0);
    for (int tune : tunes()) {
        SCOPED_TRACE(game_bank().by_index(tune)->name);
        EXPECT_LE(loudest_over(tune, burst, 600, 17), ceiling);
    }
}

TEST(MixerPeak, TheFiveLoudestEffectsAtOnceOverEveryTuneStayBelowFullScale) {
    std::vector<int> burst = effects_by_loudness();
    ASSERT_GE(burst.size(), 5u);
    burst.resize(5);
    for (int tune : tunes()) {
        SCOPED_TRACE(game_bank().by_index(tune)->name);
        EXPECT_LE(loudest_over(tune, burst, 1200, 23), ceiling);
    }
}

}  // namespace
}  // namespace tav
