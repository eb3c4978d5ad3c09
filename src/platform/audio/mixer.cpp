#include "platform/audio/mixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/synth.hpp"
#include "platform/audio/synth_detail.hpp"

namespace tav {

Mixer::Mixer(const SoundBank& bank, int voices)
    : bank_(bank), voices_(static_cast<std::size_t>(std::max(voices, 0))), mix_(samples_per_frame, 0.0f) {
    tails_.reserve(voices_.size());
}

void Mixer::cut(Voice& v) {
    // A voice started this frame has not been heard yet and leaves nothing to fade.
    if (v.sound >= 0 && v.pos > 0) tails_.push_back({v.sound, v.pos, v.loop});
    v = Voice{};
}

void Mixer::play(int index, int priority, bool loop) {
    const Sound* sound = bank_.by_index(index);
    if (!sound) return;
    Voice* slot = nullptr;
    for (Voice& v : voices_) {
        if (v.sound < 0) {
            slot = &v;
            break;
        }
    }
    if (!slot) {
        for (Voice& v : voices_) {
            if (v.priority > priority) continue;
            if (!slot || v.priority < slot->priority || (v.priority == slot->priority && v.order < slot->order)) {
                slot = &v;
            }
        }
    }
    if (!slot) return;
    cut(*slot);
    *slot = Voice{index, priority, loop, 0, next_order_++};
    started_.push_back(sound->name);
}

void Mixer::stop(int index) {
    for (Voice& v : voices_) {
        if (v.sound == index) cut(v);
    }
}

void Mixer::stop_all() {
    for (Voice& v : voices_) cut(v);
}

bool Mixer::is_playing(int index) const {
    return index >= 0 && std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.sound == index; });
}

int Mixer::voices_busy() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound >= 0; }));
}

void Mixer::mix_frame(std::vector<std::int16_t>& out) {
    std::fill(mix_.begin(), mix_.end(), 0.0f);
    constexpr std::size_t frame = samples_per_frame;
    constexpr std::size_t fade = synth_detail::fade_out_samples;
    for (Tail& t : tails_) {
        const Sound* sound = bank_.by_index(t.sound);
        if (!sound) continue;
        const std::size_t len = sound->length();
        for (std::size_t i = 0; i < fade; ++i) {
            if (t.pos >= len) {
                if (!t.loop) break;
                t.pos = sound->loop_start < len ? sound->loop_start : 0;
            }
            mix_[i] += sound->sample(t.pos++) * static_cast<float>(fade - 1 - i) / static_cast<float>(fade);
        }
    }
    tails_.clear();
    for (Voice& v : voices_) {
        if (v.sound < 0) continue;
        const Sound* sound = bank_.by_index(v.sound);
        if (!sound) {
            v = Voice{};
            continue;
        }
        const std::size_t len = sound->length();
        std::size_t done = 0;
        while (done < frame) {
            if (v.pos >= len) {
                if (!v.loop || len == 0) break;
                v.pos = sound->loop_start < len ? sound->loop_start : 0;
            }
            const std::size_t n = std::min(frame - done, len - v.pos);
            sound->add_to(mix_.data() + done, v.pos, n);
            done += n;
            v.pos += n;
        }
        if (v.pos >= len && (!v.loop || len == 0)) v = Voice{};
    }

    limit_into(out);
}

void Mixer::limit_into(std::vector<std::int16_t>& out) {
    // The limiter lets go over about 0.1 s: each sample moves its gain 1/4410 of the way back to 1.
    constexpr double release = 1.0 / 4410;
    constexpr std::size_t frame = samples_per_frame;
    out.resize(2 * frame);
    const double scale = gain_ * 32767.0;
    for (std::size_t i = 0; i < frame; ++i) {
        const double x = mix_[i] * headroom;
        const double level = std::fabs(x);
        if (level * limit_ > ceiling) limit_ = ceiling / level;
        const double s = std::clamp(std::nearbyint(x * limit_ * scale), -32768.0, 32767.0);
        out[2 * i] = out[2 * i + 1] = static_cast<std::int16_t>(s);
        limit_ += (1 - limit_) * release;
    }
}

std::vector<std::string> Mixer::take_started() {
    std::vector<std::string> taken;
    taken.swap(started_);
    return taken;
}

}  // namespace tav
