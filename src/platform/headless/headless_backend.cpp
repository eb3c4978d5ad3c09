#include "platform/headless/headless_backend.hpp"

namespace tav {

HeadlessBackend::HeadlessBackend(int display_w, int display_h) : display_w_(display_w), display_h_(display_h) {}

void HeadlessBackend::poll(RawInput& in) {
    in = use_override_ ? override_ : script_.at(polled_);
    ++polled_;
}

void HeadlessBackend::present(const Image& layer) { last_ = &layer; }

void HeadlessBackend::queue_audio(const std::int16_t* stereo, int sample_frames) {
    if (record_audio_) audio_.insert(audio_.end(), stereo, stereo + 2 * sample_frames);
}

std::optional<std::string> HeadlessBackend::ask_text(const std::string& prompt, const std::string& initial) {
    prompts_.push_back(prompt);
    if (answers_.empty()) return initial;
    std::optional<std::string> a = std::move(answers_.front());
    answers_.pop_front();
    return a;
}

}  // namespace tav
