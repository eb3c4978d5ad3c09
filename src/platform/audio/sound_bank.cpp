#include "platform/audio/sound_bank.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "platform/audio/mml.hpp"
#include "platform/audio/synth.hpp"
#include "platform/audio/synth_detail.hpp"

namespace tav {

float Sound::sample(std::size_t i) const {
    if (i < samples.size()) return samples[i];
    if (i < pcm.size()) return static_cast<float>(pcm[i]) / 32767.0f;
    return 0.0f;
}

void Sound::add_to(float* to, std::size_t from, std::size_t n) const {
    if (!samples.empty()) {
        const float* s = samples.data() + from;
        for (std::size_t i = 0; i < n; ++i) to[i] += s[i];
    } else if (!pcm.empty()) {
        const std::int16_t* s = pcm.data() + from;
        for (std::size_t i = 0; i < n; ++i) to[i] += static_cast<float>(s[i]) / 32767.0f;
    }
}

struct SoundBank::Worker {
    std::mutex m;
    std::condition_variable wake, idle;
    std::deque<std::size_t> queue;                 // asked for: rendered first
    std::deque<std::size_t> later;                 // the effects, rendered once the start-up is over
    std::chrono::steady_clock::time_point later_from;
    std::vector<char> asked;                       // by index, under m
    std::unique_ptr<std::atomic<bool>[]> ready;    // by index: its samples are in place
    std::vector<Sound> stand_ins;                  // by index: the sound without its samples
    std::size_t busy = 0;
    bool stop = false;
    std::thread thread;
};

SoundBank::SoundBank() = default;

SoundBank::SoundBank(SoundBank&& other) { *this = std::move(other); }

SoundBank& SoundBank::operator=(SoundBank&& other) {
    if (worker_ || other.worker_) throw std::logic_error("a sound bank rendering in the background cannot move");
    take(std::move(other));
    return *this;
}

SoundBank::~SoundBank() {
    if (!worker_) return;
    {
        std::lock_guard lock(worker_->m);
        worker_->stop = true;
    }
    worker_->wake.notify_all();
    worker_->thread.join();
}

void SoundBank::take(SoundBank&& loaded) {
    sounds_ = std::move(loaded.sounds_);
    pending_ = std::move(loaded.pending_);
    by_name_ = std::move(loaded.by_name_);
}

void SoundBank::load(const std::string& sounds_dir, SoundRendering how) {
    if (worker_) throw std::logic_error("a sound bank rendering in the background cannot be loaded again");
    namespace fs = std::filesystem;
    using namespace synth_detail;
    const std::string index_path = (fs::path(sounds_dir) / "index.txt").string();
    const std::string text = read_sound_file(index_path);

    SoundBank loaded;
    int line_no = 0;
    for (std::string_view raw : split_lines(text)) {
        ++line_no;
        auto words = split_words(strip_comment(raw));
        if (words.empty()) continue;
        if (words.size() > 1) throw SoundFileError(index_path, line_no, "one sound name per line");
        std::string name(words[0]);
        if (name == "-") {
            // A numbered slot kept free (a music number whose tune is not written yet): no sound there.
            loaded.sounds_.emplace_back();
            loaded.pending_.emplace_back();
            continue;
        }
        if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name[0] == '.') {
            throw SoundFileError(index_path, line_no, "'" + name + "' is not a sound name");
        }
        if (loaded.index_of(name) >= 0) {
            throw SoundFileError(index_path, line_no, "'" + name + "' is listed twice");
        }
        const fs::path sfx = fs::path(sounds_dir) / (name + ".sfx");
        const fs::path mml = fs::path(sounds_dir) / (name + ".mml");
        const bool has_sfx = fs::exists(sfx), has_mml = fs::exists(mml);
        if (has_sfx == has_mml) {
            throw SoundFileError(index_path, line_no,
                                 has_sfx ? "both " + name + ".sfx and " + name + ".mml exist; keep one"
                                         : "neither " + name + ".sfx nor " + name + ".mml exists");
        }
        Sound s;
        s.name = name;
        s.index = loaded.size();
        s.music = has_mml;
        const std::string path = (has_sfx ? sfx : mml).string();
        // Every fault of the file shows now; only the samples wait.
        const std::string source = read_sound_file(path);
        if (has_mml) {
            const Tune shape = measure_mml(source, path);
            s.known_length = shape.length;
            s.loop_start = shape.loop_start;
        } else {
            s.known_length = measure_sfx(source, path);
        }
        loaded.add(std::move(s));
        loaded.pending_.resize(loaded.sounds_.size());
        loaded.pending_.back() = path;
        if (how == SoundRendering::at_load) loaded.render(loaded.sounds_.size() - 1);
    }
    take(std::move(loaded));
    if (how == SoundRendering::in_background) start_worker();
}

void SoundBank::render_into(Sound& s, const std::string& path) {
    if (s.music) {
        Tune tune = load_mml(path);
        s.pcm = to_int16(tune.samples);
        s.loop_start = tune.loop_start;
    } else {
        s.samples = load_sfx(path);
    }
}

void SoundBank::render(std::size_t at) const {
    if (at >= pending_.size() || pending_[at].empty()) return;
    render_into(sounds_[at], pending_[at]);
    pending_[at].clear();
}

void SoundBank::start_worker() {
    worker_ = std::make_unique<Worker>();
    Worker& w = *worker_;
    const std::size_t n = sounds_.size();
    w.asked.assign(n, 0);
    w.ready = std::make_unique<std::atomic<bool>[]>(n);
    for (std::size_t i = 0; i < n; ++i) {
        Sound stand_in = sounds_[i];
        w.stand_ins.push_back(std::move(stand_in));
        const bool nothing_to_do = i >= pending_.size() || pending_[i].empty();
        w.ready[i].store(nothing_to_do, std::memory_order_relaxed);
        // The effects are small and wanted at once when played: they are rendered ahead, once the first
        // frames (the window, the title) have had the machine to themselves.
        if (!nothing_to_do && !sounds_[i].music) w.later.push_back(i);
    }
    w.later_from = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    w.thread = std::thread([this] {
#if defined(__linux__)
        // The worker yields to the frame: it renders with whatever time the game leaves over.
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
        Worker& me = *worker_;
        for (;;) {
            std::size_t at = 0;
            {
                std::unique_lock lock(me.m);
                const auto due = [&] {
                    return me.stop || !me.queue.empty() ||
                           (!me.later.empty() && std::chrono::steady_clock::now() >= me.later_from);
                };
                while (!due()) {
                    if (me.later.empty()) {
                        me.wake.wait(lock);
                    } else {
                        me.wake.wait_until(lock, me.later_from);
                    }
                }
                if (me.stop) return;
                if (!me.queue.empty()) {
                    at = me.queue.front();
                    me.queue.pop_front();
                } else {
                    at = me.later.front();
                    me.later.pop_front();
                    if (me.asked[at]) continue;   // rendered already when asked for
                }
                me.asked[at] = 1;
                ++me.busy;
            }
            // Until `ready` says so, the frame thread reads only the stand-in: this sound is ours to fill.
            try {
                render(at);
            } catch (const std::exception&) {
                // The file was checked at load; one that changed since plays silent.
            }
            me.ready[at].store(true, std::memory_order_release);
            {
                std::lock_guard lock(me.m);
                --me.busy;
            }
            me.idle.notify_all();
        }
    });
}

void SoundBank::wait_rendered() const {
    if (!worker_) return;
    {
        // Everything waiting for later is asked for now.
        std::lock_guard lock(worker_->m);
        for (std::size_t at : worker_->later) {
            if (!worker_->asked[at]) worker_->queue.push_back(at);
        }
        worker_->later.clear();
    }
    worker_->wake.notify_one();
    std::unique_lock lock(worker_->m);
    worker_->idle.wait(lock, [&] { return worker_->queue.empty() && worker_->busy == 0; });
}

void SoundBank::add(Sound s) {
    if (worker_) throw std::logic_error("sounds cannot be added while the bank renders in the background");
    if (s.index < 0) s.index = size();
    auto at = static_cast<std::size_t>(s.index);
    if (at >= sounds_.size()) sounds_.resize(at + 1);
    if (!sounds_[at].name.empty()) by_name_.erase(sounds_[at].name);
    if (!s.name.empty()) {
        // A name names one sound: re-adding it under another index moves it.
        if (auto old = by_name_.find(s.name); old != by_name_.end() && old->second != s.index) {
            sounds_[static_cast<std::size_t>(old->second)] = Sound{};
            if (static_cast<std::size_t>(old->second) < pending_.size()) pending_[static_cast<std::size_t>(old->second)].clear();
        }
        by_name_[s.name] = s.index;
    }
    sounds_[at] = std::move(s);
    if (at < pending_.size()) pending_[at].clear();  // a sound put by hand has nothing left to render
}

const Sound* SoundBank::by_index(int i) const {
    if (i < 0 || i >= size()) return nullptr;
    const auto at = static_cast<std::size_t>(i);
    if (sounds_[at].index < 0) return nullptr;
    if (!worker_) {
        render(at);
        return &sounds_[at];
    }
    Worker& w = *worker_;
    if (w.ready[at].load(std::memory_order_acquire)) return &sounds_[at];
    {
        std::lock_guard lock(w.m);
        if (!w.asked[at]) {
            w.asked[at] = 1;
            w.queue.push_front(at);   // a tune being played goes before the effects still waiting
        }
    }
    w.wake.notify_one();
    return &w.stand_ins[at];
}

int SoundBank::index_of(const std::string& name) const {
    auto it = by_name_.find(name);
    return it == by_name_.end() ? -1 : it->second;
}

}  // namespace tav
