#include "platform/audio/synth.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/audio/synth_detail.hpp"
#include "platform/math.hpp"

namespace tav {

namespace {

std::string locate(const std::string& path, int line, const std::string& message) {
    return line > 0 ? path + ":" + std::to_string(line) + ": " + message : path + ": " + message;
}

}  // namespace

SoundFileError::SoundFileError(const std::string& path, int line, const std::string& message)
    : std::runtime_error(locate(path, line, message)), path_(path), line_(line) {}

// ---- shared pieces ---------------------------------------------------------------------------

namespace synth_detail {

std::string_view strip_comment(std::string_view line) {
    auto at = line.find("//");
    return at == std::string_view::npos ? line : line.substr(0, at);
}

std::vector<std::string_view> split_words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

std::optional<double> parse_number(std::string_view word) {
    if (word.empty()) return std::nullopt;
    // from_chars for double refuses a leading '+', and so do we; it also takes "inf", which we refuse.
    for (char c : word) {
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-')) return std::nullopt;
    }
    double v = 0;
    auto [end, err] = std::from_chars(word.data(), word.data() + word.size(), v);
    if (err != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return v;
}

double Envelope::level(double t, double n) const {
    double g;
    if (t < attack) {
        g = t / attack;
    } else if (t < attack + decay) {
        g = 1 - (1 - sustain) * (t - attack) / decay;
    } else {
        g = sustain;
    }
    if (release > 0 && n - t < release) g *= std::max(0.0, (n - t) / release);
    return g;
}

}  // namespace synth_detail

using namespace synth_detail;

// ---- oscillator ------------------------------------------------------------------------------

namespace {

// Band-limited step correction at a wave edge: smooths the jump over one sample either side.
double blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

void Oscillator::set_wave(Wave wave, double duty) {
    wave_ = wave;
    duty_ = std::clamp(duty, 0.01, 0.99);
}

double Oscillator::next(double freq) {
    double dt = std::clamp(freq / sample_rate, 0.0, 0.49);
    double v = 0;
    switch (wave_) {
        case Wave::square: {
            v = phase_ < duty_ ? 1.0 : -1.0;
            v += blep(phase_, dt);
            double fall = phase_ + 1 - duty_;
            v -= blep(fall - std::floor(fall), dt);
            // A narrow pulse sits mostly low; taking its average out keeps the mix centred, the
            // way the speaker's coupling did on old machines.
            v -= 2 * duty_ - 1;
            break;
        }
        case Wave::saw:
            v = 2 * phase_ - 1 - blep(phase_, dt);
            break;
        case Wave::triangle:
            v = phase_ < 0.25 ? 4 * phase_ : (phase_ < 0.75 ? 2 - 4 * phase_ : 4 * phase_ - 4);
            break;
        case Wave::sine:
            v = std::sin(2 * M_PI * phase_);
            break;
        case Wave::noise: {
            noise_phase_ += std::min(16 * freq / sample_rate, 8.0);
            while (noise_phase_ >= 1) {
                noise_phase_ -= 1;
                auto bit = static_cast<std::uint16_t>((lfsr_ ^ (lfsr_ >> 1)) & 1u);
                lfsr_ = static_cast<std::uint16_t>((lfsr_ >> 1) | (bit << 14));
                noise_level_ = (lfsr_ & 1u) ? 1.0 : -1.0;
            }
            v = noise_level_;
            break;
        }
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    return v;
}

double note_frequency(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12); }

// ---- effects ---------------------------------------------------------------------------------

namespace {

struct Settings {
    Wave wave = Wave::square;
    double duty = 0.5;
    double volume = 1;
    Envelope envelope;               // in frames here; turned into samples when rendering
    double vibrato_depth = 0, vibrato_rate = 0, vibrato_delay = 0;
    std::vector<double> arpeggio;    // semitone offsets
    double arpeggio_every = 1;
};

struct Tone {
    double frames = 0;
    bool rest = false;
    double pitch0 = 0, pitch1 = 0;   // MIDI note numbers, fractions allowed
    double level0 = 1, level1 = 1;
    Settings settings;
};

struct SfxVoice {
    double at = 0;
    std::vector<Tone> tones;
};

// The longest effect, in frames: a hundred seconds, which no effect comes near; longer ones are refused
// before hundreds of megabytes of samples are rendered for them.
constexpr int max_sfx_frames = 6000;

class SfxParser {
public:
    SfxParser(const std::string& path) : path_(path) {}

    std::vector<SfxVoice> parse(std::string_view text) {
        voices_.emplace_back();
        int line_no = 0;
        for (std::string_view raw : split_lines(text)) {
            ++line_no;
            line_ = line_no;
            auto words = split_words(strip_comment(raw));
            if (!words.empty()) command(words);
        }
        bool any = false;
        for (const auto& v : voices_) {
            for (const auto& t : v.tones) any = any || !t.rest;
        }
        if (!any) throw SoundFileError(path_, 0, "the effect has no tone");
        return std::move(voices_);
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw SoundFileError(path_, line_, message); }

    double number(std::string_view w, double lo, double hi, const char* what) const {
        auto v = parse_number(w);
        if (!v) fail(std::string(what) + " '" + std::string(w) + "' is not a number");
        if (*v < lo || *v > hi) {
            std::ostringstream s;
            s << what << " " << *v << " is outside " << lo << ".." << hi;
            fail(s.str());
        }
        return *v;
    }

    double pitch(std::string_view w) const {
        if (w.size() > 2 && w.substr(w.size() - 2) == "hz") {
            double hz = number(w.substr(0, w.size() - 2), 1, 20000, "frequency");
            return 69 + 12 * std::log2(hz / 440.0);
        }
        static constexpr int semitone[7] = {9, 11, 0, 2, 4, 5, 7};   // a b c d e f g
        if (w.empty() || w[0] < 'a' || w[0] > 'g') fail(std::string(1, '\'').append(w).append("' is not a note or frequency"));
        int note = semitone[w[0] - 'a'];
        std::size_t i = 1;
        if (i < w.size() && w[i] == '#') { ++note; ++i; }
        else if (i < w.size() && w[i] == 'b' && i + 1 < w.size()) { --note; ++i; }
        if (i + 1 != w.size() || w[i] < '0' || w[i] > '9') {
            fail("note '" + std::string(w) + "' needs one octave digit, as in c4 or f#5");
        }
        return 12 * (w[i] - '0' + 1) + note;
    }

    void want(const std::vector<std::string_view>& w, std::size_t lo, std::size_t hi, const char* usage) const {
        if (w.size() < lo || w.size() > hi) fail(std::string("usage: ") + usage);
    }

    void command(const std::vector<std::string_view>& w) {
        SfxVoice& voice = voices_.back();
        Settings& s = settings_;
        const std::string_view cmd = w[0];
        if (cmd == "voice") {
            if (w.size() != 1 && !(w.size() == 3 && w[1] == "at")) fail("usage: voice [at FRAMES]");
            if (!voice.tones.empty() || voices_.size() > 1 || seen_settings_) voices_.emplace_back();
            voices_.back().at = w.size() == 3 ? number(w[2], 0, 6000, "start") : 0;
            settings_ = Settings{};
            seen_settings_ = false;
            return;
        }
        if (cmd == "tone" || cmd == "rest") {
            Tone t;
            t.settings = s;
            t.frames = number(w.size() > 1 ? w[1] : std::string_view{}, 0.01, 6000, "length");
            voice_end_ = (voice.tones.empty() ? voice.at : voice_end_) + t.frames;
            if (voice_end_ > max_sfx_frames) {
                fail("the effect would last past " + std::to_string(max_sfx_frames) + " frames (" +
                     std::to_string(max_sfx_frames / 60) + " seconds)");
            }
            if (cmd == "rest") {
                want(w, 2, 2, "rest FRAMES");
                t.rest = true;
            } else {
                if (w.size() < 3) fail("usage: tone FRAMES PITCH [to PITCH] [vol V [to V]]");
                std::size_t i = 2;
                t.pitch0 = t.pitch1 = pitch(w[i++]);
                if (i < w.size() && w[i] == "to") {
                    if (++i >= w.size()) fail("'to' needs a pitch after it");
                    t.pitch1 = pitch(w[i++]);
                }
                if (i < w.size() && w[i] == "vol") {
                    if (++i >= w.size()) fail("'vol' needs a level after it");
                    t.level0 = t.level1 = number(w[i++], 0, 1, "level");
                    if (i < w.size() && w[i] == "to") {
                        if (++i >= w.size()) fail("'to' needs a level after it");
                        t.level1 = number(w[i++], 0, 1, "level");
                    }
                }
                if (i < w.size()) fail("unexpected '" + std::string(w[i]) + "'");
            }
            voice.tones.push_back(std::move(t));
            return;
        }
        seen_settings_ = true;
        if (cmd == "wave") {
            want(w, 2, 3, "wave square [DUTY] | triangle | saw | sine | noise");
            if (w[1] == "square") {
                s.wave = Wave::square;
                s.duty = w.size() == 3 ? number(w[2], 1, 99, "duty") / 100 : 0.5;
                return;
            }
            if (w.size() == 3) fail("only a square wave takes a duty");
            if (w[1] == "triangle") s.wave = Wave::triangle;
            else if (w[1] == "saw") s.wave = Wave::saw;
            else if (w[1] == "sine") s.wave = Wave::sine;
            else if (w[1] == "noise") s.wave = Wave::noise;
            else fail("unknown wave '" + std::string(w[1]) + "'");
        } else if (cmd == "volume") {
            want(w, 2, 2, "volume V");
            s.volume = number(w[1], 0, 1, "volume");
        } else if (cmd == "envelope") {
            if (w.size() == 2 && w[1] == "off") { s.envelope = Envelope{}; return; }
            want(w, 5, 5, "envelope ATTACK DECAY SUSTAIN RELEASE");
            s.envelope = Envelope{number(w[1], 0, 6000, "attack"), number(w[2], 0, 6000, "decay"),
                                  number(w[3], 0, 1, "sustain"), number(w[4], 0, 6000, "release")};
        } else if (cmd == "vibrato") {
            if (w.size() == 2 && w[1] == "off") { s.vibrato_depth = 0; return; }
            want(w, 3, 4, "vibrato DEPTH RATE [DELAY]");
            s.vibrato_depth = number(w[1], 0, 24, "depth");
            s.vibrato_rate = number(w[2], 0, 100, "rate");
            s.vibrato_delay = w.size() == 4 ? number(w[3], 0, 6000, "delay") : 0;
        } else if (cmd == "arpeggio") {
            if (w.size() == 2 && w[1] == "off") { s.arpeggio.clear(); return; }
            std::size_t end = w.size();
            s.arpeggio_every = 1;
            if (end >= 3 && w[end - 2] == "every") {
                s.arpeggio_every = number(w[end - 1], 0.1, 600, "step length");
                end -= 2;
            }
            if (end < 2) fail("usage: arpeggio N... [every FRAMES]");
            s.arpeggio.clear();
            for (std::size_t i = 1; i < end; ++i) s.arpeggio.push_back(number(w[i], -48, 48, "offset"));
        } else {
            fail("unknown command '" + std::string(cmd) + "'");
        }
    }

    std::string path_;
    int line_ = 0;
    std::vector<SfxVoice> voices_;
    Settings settings_;
    bool seen_settings_ = false;
    double voice_end_ = 0;   // where the current voice's tones end, in frames
};

std::size_t to_samples(double frames) {
    return static_cast<std::size_t>(std::llround(frames * samples_per_frame));
}

void render_voice(const SfxVoice& voice, std::vector<float>& out) {
    Oscillator osc;
    double at = voice.at;
    for (std::size_t k = 0; k < voice.tones.size(); ++k) {
        const Tone& tone = voice.tones[k];
        std::size_t start = to_samples(at);
        std::size_t end = to_samples(at + tone.frames);
        at += tone.frames;
        if (tone.rest) continue;
        const Settings& s = tone.settings;
        osc.set_wave(s.wave, s.duty);
        bool fade_in = k == 0 || voice.tones[k - 1].rest;
        bool fade_out = k + 1 == voice.tones.size() || voice.tones[k + 1].rest;
        Envelope env{s.envelope.attack * samples_per_frame, s.envelope.decay * samples_per_frame,
                     s.envelope.sustain, s.envelope.release * samples_per_frame};
        std::size_t n = end - start;
        for (std::size_t i = 0; i < n; ++i) {
            double u = static_cast<double>(i) / static_cast<double>(n);
            double frames = static_cast<double>(i) / samples_per_frame;
            double pitch = tone.pitch0 + (tone.pitch1 - tone.pitch0) * u;
            if (!s.arpeggio.empty()) {
                auto step = static_cast<std::size_t>(frames / s.arpeggio_every) % s.arpeggio.size();
                pitch += s.arpeggio[step];
            }
            if (s.vibrato_depth > 0 && frames >= s.vibrato_delay) {
                double seconds = (frames - s.vibrato_delay) / 60;
                pitch += s.vibrato_depth * std::sin(2 * M_PI * s.vibrato_rate * seconds);
            }
            double level = s.volume * (tone.level0 + (tone.level1 - tone.level0) * u) *
                           env.level(static_cast<double>(i), static_cast<double>(n)) *
                           edge_fade(i, n, fade_in, fade_out);
            out[start + i] += static_cast<float>(osc.next(note_frequency(pitch)) * level);
        }
    }
}

}  // namespace

std::vector<float> render_sfx(std::string_view text, const std::string& path) {
    std::vector<SfxVoice> voices = SfxParser(path).parse(text);
    double frames = 0;
    for (const auto& v : voices) {
        double end = v.at;
        for (const auto& t : v.tones) end += t.frames;
        frames = std::max(frames, end);
    }
    std::vector<float> out(to_samples(frames), 0.0f);
    for (const auto& v : voices) render_voice(v, out);
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

std::string read_sound_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SoundFileError(path, 0, "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<float> load_sfx(const std::string& path) { return render_sfx(read_sound_file(path), path); }

std::vector<std::int16_t> to_int16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        double v = std::clamp(static_cast<double>(samples[i]), -1.0, 1.0) * 32767.0;
        out[i] = static_cast<std::int16_t>(iround(v));
    }
    return out;
}

}  // namespace tav
