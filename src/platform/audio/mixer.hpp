#pragma once
// The mixer: a fixed pool of voices playing sounds from the bank, mixed one game frame at a time.
//
// Playing state moves only in mix_frame(), once per game frame, so the headless runner and the
// window agree on what is playing: a sound 10 frames long started during frame t is playing
// during frames t..t+9 and has stopped by frame t+10.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/sound_bank.hpp"
#include "platform/audio/wav.hpp"

namespace tav {

class Mixer {
public:
    // The bank must outlive the mixer. Sounds are looked up by index on every frame, so the bank
    // may be reloaded between frames.
    explicit Mixer(const SoundBank& bank, int voices = 32);

    // Starts a sound on a free voice. When every voice is busy it takes the voice of the lowest
    // priority at or below `priority` (the oldest among equals); otherwise the sound is dropped.
    // A sound already playing starts another voice. An unknown index plays nothing.
    void play(int index, int priority, bool loop = false);
    // Stopped voices are free at once; what they were playing fades out over the first 64 samples
    // of the next frame instead of stopping dead, which would click.
    void stop(int index);   // every voice playing it
    void stop_all();
    bool is_playing(int index) const;
    int voices_busy() const;

    // The mix is turned down by `headroom` so that a few sounds together still fit, and a limiter holds
    // whatever would still pass `ceiling` at the ceiling: it turns the mix down at once and back up over
    // about a tenth of a second, so nothing clips. Both are fractions of full scale.
    static constexpr double headroom = 0.7;   // about -3 dB
    static constexpr double ceiling = 0.9;    // about -1 dBFS

    // Master gain, after the limiter; the game uses 0 (muted) or 1. Muted voices still advance.
    void set_gain(double g) { gain_ = g; }
    double gain() const { return gain_; }

    // Advances every voice by one game frame and mixes it into `out`: 735 interleaved stereo
    // sample frames (1470 values), through the headroom and the limiter.
    void mix_frame(std::vector<std::int16_t>& out);

    // Names of the sounds started since the last take_started(), in order.
    const std::vector<std::string>& started() const { return started_; }
    std::vector<std::string> take_started();

private:
    struct Voice {
        int sound = -1;             // bank index; -1 when the voice is free
        int priority = 0;
        bool loop = false;
        std::size_t pos = 0;        // next sample to play
        std::uint64_t order = 0;    // when it started, for taking the oldest of equals
    };

    // A voice cut short by stop or by a higher sound; it fades out at the start of the next frame.
    struct Tail {
        int sound;
        std::size_t pos;
        bool loop;
    };
    void cut(Voice& v);
    void limit_into(std::vector<std::int16_t>& out);

    const SoundBank& bank_;
    std::vector<Voice> voices_;
    std::vector<Tail> tails_;
    std::vector<float> mix_;        // one frame of the mono mix, kept to avoid allocating
    std::vector<std::string> started_;
    std::uint64_t next_order_ = 0;
    double gain_ = 1;
    double limit_ = 1;              // the limiter's present gain
};

}  // namespace tav
