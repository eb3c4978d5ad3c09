#include "platform/audio/mml.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

#include "platform/audio/synth.hpp"
#include "platform/audio/synth_detail.hpp"

namespace tav {

using namespace synth_detail;

namespace {

// Each channel at full volume peaks near this, so four busy channels rarely clip.
constexpr double channel_scale = 0.26;
// No tune may run longer than this; a runaway [ ]N stops here instead of eating the memory.
constexpr double longest_tune = 10.0 * 60 * sample_rate;
// Loops of commands that take no time ("[[v1]999]999") would otherwise run for hours before the length cap.
constexpr long long most_commands = 4'000'000;
// More channels than any tune needs would multiply the rendering of a ten-minute tune.
constexpr std::size_t most_channels = 16;

constexpr int drum_kit = 7;
constexpr int instrument_count = 8;

// Loudness of each instrument, so a triangle bass and a square lead at the same v sound alike.
constexpr double instrument_level[instrument_count] = {0.8, 0.8, 0.75, 1.3, 1.0, 1.1, 0.6, 1.0};

struct Piece {
    double end;     // sample where this pitch gives way to the next one of the tie
    double pitch;   // MIDI note number
};

struct Note {
    double start = 0, end = 0;   // the note's slot, in samples
    double last_length = 0;      // length of the last note of a tie, which q shortens
    std::vector<Piece> pieces;
    int drum = -1;
    int instrument = 2;
    int volume = 12;
    int q = 8;
    Envelope envelope;           // in frames
    double vibrato_depth = 0, vibrato_rate = 0, vibrato_delay = 0;
};

struct Channel {
    std::string name;
    double tempo = 120;
    double default_length = 0.25;   // in whole notes
    int octave = 4;
    int volume = 12;
    int instrument = 2;
    int q = 8;
    Envelope envelope{0, 0, 1, 1};
    double vibrato_depth = 0, vibrato_rate = 0, vibrato_delay = 0;

    double time = 0;                // samples from the start of the tune
    bool last_was_note = false;
    int tie_line = 0;               // the line of a tie still waiting for its note; 0 when none
    std::optional<double> loop_point;
    int loop_line = 0;
    int last_line = 0;
    std::vector<Note> notes;

    double beats(double samples) const { return samples / (60.0 / tempo * sample_rate); }
};

class MmlParser {
public:
    explicit MmlParser(const std::string& path) : path_(path) {}

    std::vector<Channel> parse(std::string_view text) {
        int line_no = 0;
        for (std::string_view raw : split_lines(text)) {
            line_ = ++line_no;
            std::string_view body = strip_comment(raw);
            auto words = split_words(body);
            if (words.empty()) continue;
            std::string_view name = words[0];
            for (char c : name) {
                if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
                    fail("a line starts with its channel's name, not '" + std::string(name) + "'");
                }
            }
            auto [it, added] = by_name_.try_emplace(std::string(name), channels_.size());
            if (added) {
                if (channels_.size() == most_channels) fail("a tune has at most " + std::to_string(most_channels) + " channels");
                channels_.emplace_back();
                channels_.back().name = std::string(name);
            }
            Channel& ch = channels_[it->second];
            ch.last_line = line_;
            std::size_t from = static_cast<std::size_t>(name.data() - body.data()) + name.size();
            commands(ch, body.substr(from));
        }
        for (const Channel& ch : channels_) {
            if (ch.tie_line != 0) {
                line_ = ch.tie_line;
                fail("the tie '&' has no note after it");
            }
        }
        return std::move(channels_);
    }

private:
    [[noreturn]] void fail(const std::string& message) const { throw SoundFileError(path_, line_, message); }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    std::optional<int> integer(std::string_view s, std::size_t& pos) const {
        if (pos >= s.size() || !digit(s[pos])) return std::nullopt;
        long v = 0;
        while (pos < s.size() && digit(s[pos])) {
            v = v * 10 + (s[pos++] - '0');
            if (v > 100000) fail("number too large");
        }
        return static_cast<int>(v);
    }

    int integer_in(std::string_view s, std::size_t& pos, char cmd, int lo, int hi) const {
        auto v = integer(s, pos);
        if (!v) fail(std::string("'") + cmd + "' needs a number");
        if (*v < lo || *v > hi) {
            fail(std::string("'") + cmd + "' takes " + std::to_string(lo) + ".." + std::to_string(hi) +
                 ", not " + std::to_string(*v));
        }
        return *v;
    }

    // Comma-separated decimals after @e or @v.
    std::vector<double> numbers(std::string_view s, std::size_t& pos, std::size_t count, const char* usage) const {
        std::vector<double> out;
        while (out.size() < count) {
            std::size_t start = pos;
            while (pos < s.size() && (digit(s[pos]) || s[pos] == '.')) ++pos;
            auto v = parse_number(s.substr(start, pos - start));
            if (!v) fail(std::string("usage: ") + usage);
            out.push_back(*v);
            if (out.size() < count) {
                if (pos >= s.size() || s[pos] != ',') fail(std::string("usage: ") + usage);
                ++pos;
            }
        }
        return out;
    }

    // A length with dots, in whole notes; without a number, the channel's default length.
    double length(const Channel& ch, std::string_view s, std::size_t& pos) const {
        double len = ch.default_length;
        if (auto n = integer(s, pos)) {
            if (*n < 1 || *n > 192) fail("a length must be 1..192, not " + std::to_string(*n));
            len = 1.0 / *n;
        }
        double add = len / 2;
        while (pos < s.size() && s[pos] == '.') {
            len += add;
            add /= 2;
            ++pos;
        }
        return len;
    }

    double samples(const Channel& ch, double whole_notes) const {
        return whole_notes * 4 * 60.0 / ch.tempo * sample_rate;
    }

    void advance(Channel& ch, double duration) const {
        ch.time += duration;
        if (ch.time > longest_tune) fail("the tune runs longer than ten minutes");
    }

    void note(Channel& ch, char letter, std::string_view s, std::size_t& pos) {
        static constexpr int semitone[7] = {9, 11, 0, 2, 4, 5, 7};   // a b c d e f g
        static constexpr int drum_of[7] = {5, 6, 0, 1, 2, 3, 4};     // a b c d e f g
        int semis = semitone[letter - 'a'];
        while (pos < s.size() && (s[pos] == '+' || s[pos] == '#' || s[pos] == '-')) {
            semis += s[pos++] == '-' ? -1 : 1;
        }
        double duration = samples(ch, length(ch, s, pos));
        double pitch = 12 * (ch.octave + 1) + semis;
        if (ch.tie_line != 0 && !ch.notes.empty()) {
            Note& n = ch.notes.back();
            n.pieces.push_back({ch.time + duration, pitch});
            n.end = ch.time + duration;
            n.last_length = duration;
            ch.tie_line = 0;
        } else {
            Note n;
            n.start = ch.time;
            n.end = ch.time + duration;
            n.last_length = duration;
            n.pieces.push_back({n.end, pitch});
            n.drum = ch.instrument == drum_kit ? drum_of[letter - 'a'] : -1;
            n.instrument = ch.instrument;
            n.volume = ch.volume;
            n.q = ch.q;
            n.envelope = ch.envelope;
            n.vibrato_depth = ch.vibrato_depth;
            n.vibrato_rate = ch.vibrato_rate;
            n.vibrato_delay = ch.vibrato_delay;
            ch.notes.push_back(std::move(n));
        }
        ch.last_was_note = true;
        advance(ch, duration);
    }

    void commands(Channel& ch, std::string_view s) {
        struct Open {
            std::size_t body;
            int passes_left = -1;   // unknown until the closing bracket is first reached
        };
        std::vector<Open> open;
        std::size_t pos = 0;
        while (true) {
            while (pos < s.size() && (s[pos] == ' ' || s[pos] == '\t')) ++pos;
            if (pos >= s.size()) break;
            if (++commands_run_ > most_commands) fail("the loops play more than " + std::to_string(most_commands) + " commands");
            char c = s[pos++];
            if (c >= 'a' && c <= 'g') {
                note(ch, c, s, pos);
                continue;
            }
            if (ch.tie_line != 0 && (c == 'r' || c == 'L')) fail("a tie '&' must be followed by a note");
            switch (c) {
                case 'r':
                    advance(ch, samples(ch, length(ch, s, pos)));
                    ch.last_was_note = false;
                    break;
                case '&':
                    if (!ch.last_was_note || ch.tie_line != 0) fail("a tie '&' must follow a note");
                    ch.tie_line = line_;
                    if (pos < s.size() && (digit(s[pos]) || s[pos] == '.')) {
                        double duration = samples(ch, length(ch, s, pos));
                        Note& n = ch.notes.back();
                        n.pieces.push_back({ch.time + duration, n.pieces.back().pitch});
                        n.end = ch.time + duration;
                        n.last_length = duration;
                        ch.tie_line = 0;
                        advance(ch, duration);
                    }
                    break;
                case 'l': {
                    if (!(pos < s.size() && digit(s[pos]))) fail("'l' needs a length");
                    ch.default_length = length(ch, s, pos);
                    break;
                }
                case 'o': ch.octave = integer_in(s, pos, 'o', 0, 9); break;
                case '>':
                    if (++ch.octave > 9) fail("'>' climbs above octave 9");
                    break;
                case '<':
                    if (--ch.octave < 0) fail("'<' drops below octave 0");
                    break;
                case 't': ch.tempo = integer_in(s, pos, 't', 20, 600); break;
                case 'v': ch.volume = integer_in(s, pos, 'v', 0, 15); break;
                case 'q': ch.q = integer_in(s, pos, 'q', 1, 8); break;
                case '@':
                    if (pos < s.size() && s[pos] == 'e') {
                        auto e = numbers(s, ++pos, 4, "@eATTACK,DECAY,SUSTAIN,RELEASE");
                        if (e[2] > 15) fail("the sustain level of @e is 0..15");
                        ch.envelope = Envelope{e[0], e[1], e[2] / 15, e[3]};
                    } else if (pos < s.size() && s[pos] == 'v') {
                        auto v = numbers(s, ++pos, 3, "@vDEPTH,RATE,DELAY");
                        ch.vibrato_depth = v[0];
                        ch.vibrato_rate = v[1];
                        ch.vibrato_delay = v[2];
                    } else {
                        ch.instrument = integer_in(s, pos, '@', 0, instrument_count - 1);
                    }
                    break;
                case '[': open.push_back({pos}); break;
                case ']': {
                    if (open.empty()) fail("']' without its '['");
                    int count = 2;
                    if (auto n = integer(s, pos)) count = *n;
                    if (count < 1) fail("a loop plays at least once");
                    Open& top = open.back();
                    if (top.passes_left < 0) top.passes_left = count - 1;
                    if (top.passes_left > 0) {
                        --top.passes_left;
                        pos = top.body;
                    } else {
                        open.pop_back();
                    }
                    break;
                }
                case 'L':
                    if (!open.empty()) fail("the loop point L cannot be inside [ ]");
                    if (ch.loop_point) fail("channel " + ch.name + " already has a loop point L");
                    ch.loop_point = ch.time;
                    ch.loop_line = line_;
                    break;
                default: fail(std::string("unknown command '") + c + "'");
            }
        }
        if (!open.empty()) fail("'[' is not closed on its line");
    }

    std::string path_;
    int line_ = 0;
    std::vector<Channel> channels_;
    std::map<std::string, std::size_t, std::less<>> by_name_;
    long long commands_run_ = 0;
};

// One hit of the drum kit: a short synthesised burst with its own pitch and decay.
class Drum {
public:
    explicit Drum(int kind) : kind_(kind) {}

    std::size_t length() const {
        static constexpr double frames[7] = {9, 10, 3, 15, 14, 12, 70};
        return static_cast<std::size_t>(frames[kind_] * samples_per_frame);
    }

    double next() {
        double t = static_cast<double>(i_++) / sample_rate;
        double white = noise_.next(sample_rate / 16.0);
        double hiss = (white - last_white_) * 0.5;   // a crude high-pass: cymbals have no body
        last_white_ = white;
        switch (kind_) {
            case 0:   // kick: a thump that drops in pitch, with a tick on top
                return tone_.next(48 + 120 * std::exp(-t / 0.03)) * std::exp(-t / 0.07) +
                       white * 0.4 * std::exp(-t / 0.003);
            case 1:   // snare
                return white * 0.6 * std::exp(-t / 0.045) +
                       body_.next(200 - 60 * (1 - std::exp(-t / 0.02))) * 0.5 * std::exp(-t / 0.025);
            case 2: return hiss * 0.7 * std::exp(-t / 0.012);
            case 3: return hiss * 0.6 * std::exp(-t / 0.09);
            case 4: return tone_.next(90 + 60 * std::exp(-t / 0.05)) * std::exp(-t / 0.12);
            case 5: return tone_.next(140 + 80 * std::exp(-t / 0.05)) * std::exp(-t / 0.1);
            default: return hiss * 0.5 * std::exp(-t / 0.4);
        }
    }

private:
    int kind_;
    std::size_t i_ = 0;
    Oscillator tone_{Wave::sine};
    Oscillator body_{Wave::triangle};
    Oscillator noise_{Wave::noise};
    double last_white_ = 0;
};

void render_channel(const Channel& ch, std::vector<float>& out) {
    static constexpr Wave waves[instrument_count] = {Wave::square, Wave::square, Wave::square, Wave::triangle,
                                                     Wave::saw,    Wave::sine,   Wave::noise,  Wave::noise};
    static constexpr double duty[instrument_count] = {0.125, 0.25, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
    for (const Note& n : ch.notes) {
        auto s0 = static_cast<std::size_t>(std::llround(n.start));
        double sounding = n.end - (8 - n.q) / 8.0 * n.last_length;
        auto s1 = std::min(static_cast<std::size_t>(std::llround(sounding)), out.size());
        if (s1 <= s0) continue;
        double level = n.volume / 15.0 * instrument_level[n.instrument] * channel_scale;
        if (n.drum >= 0) {
            Drum drum(n.drum);
            std::size_t len = std::min(s1 - s0, drum.length());
            for (std::size_t i = 0; i < len; ++i) {
                out[s0 + i] += static_cast<float>(drum.next() * level * edge_fade(i, len, true, true));
            }
            continue;
        }
        Oscillator osc(waves[n.instrument], duty[n.instrument]);
        std::size_t len = s1 - s0;
        Envelope env{n.envelope.attack * samples_per_frame, n.envelope.decay * samples_per_frame,
                     n.envelope.sustain, n.envelope.release * samples_per_frame};
        std::size_t piece = 0;
        double steady_freq = note_frequency(n.pieces[0].pitch);   // saves a pow per sample
        for (std::size_t i = 0; i < len; ++i) {
            double at = static_cast<double>(s0 + i);
            if (piece + 1 < n.pieces.size() && at >= n.pieces[piece].end) {
                while (piece + 1 < n.pieces.size() && at >= n.pieces[piece].end) ++piece;
                steady_freq = note_frequency(n.pieces[piece].pitch);
            }
            double freq = steady_freq;
            double frames = static_cast<double>(i) / samples_per_frame;
            if (n.vibrato_depth > 0 && frames >= n.vibrato_delay) {
                freq = note_frequency(n.pieces[piece].pitch + n.vibrato_depth * std::sin(2 * M_PI * n.vibrato_rate *
                                                                                           (frames - n.vibrato_delay) / 60));
            }
            double gain = level * env.level(static_cast<double>(i), static_cast<double>(len)) *
                          edge_fade(i, len, true, true);
            out[s0 + i] += static_cast<float>(osc.next(freq) * gain);
        }
    }
}

std::string beats_text(double beats) {
    std::ostringstream s;
    s << std::round(beats * 100) / 100;
    return s.str();
}

}  // namespace

Tune render_mml(std::string_view text, const std::string& path) {
    std::vector<Channel> channels = MmlParser(path).parse(text);
    bool any_note = false;
    double end = 0;
    const Channel* looped = nullptr;
    for (const Channel& ch : channels) {
        any_note = any_note || !ch.notes.empty();
        end = std::max(end, ch.time);
        if (!ch.loop_point) continue;
        if (!looped) {
            looped = &ch;
            continue;
        }
        if (std::llround(*ch.loop_point) != std::llround(*looped->loop_point)) {
            throw SoundFileError(path, ch.loop_line,
                                 "channel " + ch.name + " reaches L at beat " + beats_text(ch.beats(*ch.loop_point)) +
                                     " but channel " + looped->name + " at beat " +
                                     beats_text(looped->beats(*looped->loop_point)));
        }
        if (std::llround(ch.time) != std::llround(looped->time)) {
            throw SoundFileError(path, ch.last_line,
                                 "channel " + ch.name + " ends at beat " + beats_text(ch.beats(ch.time)) +
                                     " but channel " + looped->name + " at beat " + beats_text(looped->beats(looped->time)) +
                                     "; looping channels must end together");
        }
    }
    if (!any_note) throw SoundFileError(path, 0, "the tune has no notes");

    Tune tune;
    tune.samples.assign(static_cast<std::size_t>(std::llround(end)), 0.0f);
    for (const Channel& ch : channels) render_channel(ch, tune.samples);
    for (float& s : tune.samples) s = std::clamp(s, -1.0f, 1.0f);
    if (looped) {
        tune.has_loop_point = true;
        tune.loop_start = static_cast<std::size_t>(std::llround(*looped->loop_point));
        if (tune.loop_start >= tune.samples.size()) {
            throw SoundFileError(path, looped->loop_line, "nothing follows the loop point L");
        }
    }
    return tune;
}

Tune load_mml(const std::string& path) { return render_mml(read_sound_file(path), path); }

}  // namespace tav
