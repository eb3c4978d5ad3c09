#pragma once
// The game's synth. Every effect and tune is rendered once, when it is first needed, from its text file
// into mono 44.1 kHz samples; a loaded sound is never synthesised again.
//
// Effects: assets/sounds/<name>.sfx
// One command per line; `//` starts a comment; blank lines are ignored. An effect is one or more
// voices that are mixed together; a voice plays its tones one after another. Lengths are in game
// frames (1/60 s = 735 samples) and may have decimals.
//
//   voice [at FRAMES]            starts another voice, FRAMES after the sound starts (default 0).
//                                Lines before the first `voice` belong to the first voice. Each
//                                voice starts again from the default settings.
//   wave square [DUTY]           pulse with DUTY percent high (default 50; 12.5 and 25 are brighter)
//   wave triangle | saw | sine | noise
//   volume V                     0..1, scales every following tone (default 1)
//   envelope A D S R             shapes each following tone: rises over A frames, falls over D
//                                frames to level S (0..1), and fades out over the tone's last R
//                                frames. Default 0 0 1 0 (flat).  `envelope off` restores it.
//   vibrato DEPTH RATE [DELAY]   pitch wobble of DEPTH semitones at RATE Hz, starting DELAY frames
//                                into each tone.  `vibrato off`
//   arpeggio N... [every F]      cycles the pitch through these semitone offsets, F frames each
//                                (default 1), from the start of each tone.  `arpeggio off`
//   tone FRAMES PITCH [to PITCH] [vol V [to V]]
//                                PITCH is a note (c4, f#5, bb3; a4 is 440 Hz) or a frequency (880hz).
//                                With `to` the pitch glides evenly in semitones across the tone.
//                                `vol` scales the tone; with `to` the level glides across it.
//   rest FRAMES                  silence in this voice
//
// Settings apply to the tones written after them, so a voice may change wave or volume midway.
// Back-to-back tones keep the oscillator running (no click between them); a run of tones fades in
// and out over a millisecond or two where it starts and stops. For noise the pitch sets how fast
// the noise changes, 16 new levels per cycle: c4 rumbles, c7 hisses.
//
// Example, a two-note chime:
//   wave square 25
//   volume 0.4
//   tone 4 b5
//   tone 30 e6 vol 1 to 0
//
// Music (.mml) is described in mml.hpp. A file the synth cannot read throws SoundFileError.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

constexpr int sample_rate = 44100;
constexpr int samples_per_frame = 735;   // one game frame at 60 frames per second

// A sound file that cannot be used. what() is "path:line: message" ("path: message" when the
// fault is not on one line, such as a missing file).
class SoundFileError : public std::runtime_error {
public:
    SoundFileError(const std::string& path, int line, const std::string& message);
    const std::string& path() const { return path_; }
    int line() const { return line_; }

private:
    std::string path_;
    int line_;
};

enum class Wave { square, triangle, saw, sine, noise };

// A waveform with a running phase, so the pitch may change from sample to sample without a click.
// Square and saw edges are smoothed (band-limited steps) so high notes do not turn into hiss.
class Oscillator {
public:
    explicit Oscillator(Wave wave = Wave::square, double duty = 0.5) { set_wave(wave, duty); }
    void set_wave(Wave wave, double duty = 0.5);
    // The next sample, about -1..1, at `freq` Hz.
    double next(double freq);

private:
    Wave wave_ = Wave::square;
    double duty_ = 0.5;
    double phase_ = 0;
    double noise_phase_ = 0;
    std::uint16_t lfsr_ = 0x4000;
    double noise_level_ = 1;
};

// Frequency of a MIDI note number (69 is a4, 440 Hz; 60 is c4); fractions bend the pitch.
double note_frequency(double midi);

// Renders an effect from its text; `path` only names the file in errors.
std::vector<float> render_sfx(std::string_view text, const std::string& path);
// Reads and checks an effect as render_sfx does, and tells its length in samples without rendering it.
std::size_t measure_sfx(std::string_view text, const std::string& path);
// Reads and renders an effect file.
std::vector<float> load_sfx(const std::string& path);

// Clamps to -1..1 and scales to 16 bits, rounding halves to even.
std::vector<std::int16_t> to_int16(const std::vector<float>& samples);

// The whole file as text; throws SoundFileError when it cannot be read.
std::string read_sound_file(const std::string& path);

}  // namespace tav
