#pragma once
// The game's sound table: every effect and tune, known by index and name, rendered when first needed.
//
// assets/sounds/index.txt lists one sound name per line (`//` comments and blank lines are
// ignored); entry N is sound index N, since levels name their music by number. Each name's file
// is <name>.sfx (an effect) or <name>.mml (a tune) beside index.txt.
//
// Loading reads and checks every file and learns each sound's length and loop point, which is all the
// mixer needs to know what plays when; the samples come later. Tunes are kept in 16 bits.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace tav {

struct Sound {
    std::string name;
    int index = -1;
    std::vector<float> samples;     // mono, 44.1 kHz, -1..1: effects, and sounds put by hand
    std::vector<std::int16_t> pcm;  // tunes, in 16 bits (full scale 32767)
    std::size_t loop_start = 0;     // where a looped play restarts, in samples
    bool music = false;
    std::size_t known_length = 0;   // its length before it is rendered

    std::size_t length() const {
        return !samples.empty() ? samples.size() : !pcm.empty() ? pcm.size() : known_length;
    }
    bool rendered() const { return !samples.empty() || !pcm.empty() || known_length == 0; }
    // Sample i (0 where nothing is rendered yet).
    float sample(std::size_t i) const;
    // Adds samples [from, from + n) to `to`; nothing while they are still being rendered.
    void add_to(float* to, std::size_t from, std::size_t n) const;
};

// How a bank renders what it has loaded.
enum class SoundRendering {
    at_load,        // everything before load() returns
    on_first_use,   // by the caller, when a sound is first asked for (the sim, the tests: deterministic)
    in_background,  // on a worker, the effects at once and each tune when first asked for; the caller never
                    // waits and hears a sound once its samples are there (the window)
};

class SoundBank {
public:
    SoundBank();
    ~SoundBank();
    // A bank moves only while no worker renders into it.
    SoundBank(SoundBank&& other);
    SoundBank& operator=(SoundBank&& other);

    // Reads index.txt in `sounds_dir` and checks every sound. Throws SoundFileError naming the
    // file and line of the first fault; the bank is left unchanged then.
    void load(const std::string& sounds_dir, SoundRendering how = SoundRendering::at_load);
    void load(const std::string& sounds_dir, bool render_now) {
        load(sounds_dir, render_now ? SoundRendering::at_load : SoundRendering::on_first_use);
    }
    // Puts a sound at its index, replacing one already there (tests build banks by hand). A sound
    // with a negative index goes after the last one. Not while rendering in the background.
    void add(Sound s);

    // The sound, with its samples once rendered (at once, unless rendering in the background).
    const Sound* by_index(int i) const;
    int index_of(const std::string& name) const;   // -1 when unknown
    int size() const { return static_cast<int>(sounds_.size()); }
    // Waits until every sound asked for so far is rendered (benchmarks, tests).
    void wait_rendered() const;

private:
    struct Worker;
    void render(std::size_t at) const;
    static void render_into(Sound& s, const std::string& path);
    void start_worker();
    void take(SoundBank&& loaded);

    // Rendering waits for first use when asked to; the bank's contents are the same either way.
    mutable std::vector<Sound> sounds_;   // by index; a gap left by add() has an empty name
    mutable std::vector<std::string> pending_;  // by index: the file still to render, or empty
    std::unordered_map<std::string, int> by_name_;
    std::unique_ptr<Worker> worker_;      // rendering in the background
};

}  // namespace tav
