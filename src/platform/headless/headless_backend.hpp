#pragma once
// The backend of the sim and the tests: no window; input from a script, text entry from given answers.
#include <deque>
#include <vector>

#include "platform/backend.hpp"
#include "platform/headless/input_script.hpp"

namespace tav {

class HeadlessBackend : public Backend {
public:
    HeadlessBackend(int display_w = 1920, int display_h = 1080);

    void set_script(InputScript s) { script_ = std::move(s); }
    void add_answer(std::string a) { answers_.emplace_back(std::move(a)); }
    void add_cancel() { answers_.emplace_back(std::nullopt); }   // the next entry is cancelled
    // Frames whose pixels someone will look at (shots); every other frame may skip the final filter.
    void set_wants_pixels(bool on) { wants_pixels_ = on; }
    void record_audio(bool on) { record_audio_ = on; }
    // Tests change what is held directly.
    RawInput& next_input() { return override_; }
    void use_override(bool on) { use_override_ = on; }

    void poll(RawInput& in) override;
    void present(const Image& layer) override;
    bool wants_pixels() const override { return wants_pixels_; }
    void queue_audio(const std::int16_t* stereo, int sample_frames) override;
    int display_width() const override { return display_w_; }
    int display_height() const override { return display_h_; }
    void set_window_size(int w, int h) override { window_w_ = w, window_h_ = h; }
    int window_width() const override { return window_w_; }
    int window_height() const override { return window_h_; }
    void center_window() override { ++centred_; }
    void set_fullscreen(bool on) override { fullscreen_ = on; }
    bool fullscreen() const override { return fullscreen_; }
    void set_vsync(bool on) override { vsync_ = on; }
    bool vsync() const override { return vsync_; }
    std::string system_type() const override { return system_; }
    void set_system_type(std::string s) { system_ = std::move(s); }  // tests play a phone
    std::optional<std::string> ask_text(const std::string& prompt, const std::string& initial) override;

    const Image* last_frame() const { return last_; }
    const std::vector<std::int16_t>& audio() const { return audio_; }
    std::int64_t frames_polled() const { return polled_; }
    int centred() const { return centred_; }
    const std::vector<std::string>& prompts() const { return prompts_; }

private:
    int display_w_, display_h_;
    int window_w_ = 384, window_h_ = 216;
    bool fullscreen_ = false, vsync_ = true;
    bool wants_pixels_ = false, record_audio_ = false;
    bool use_override_ = false;
    int centred_ = 0;
    std::string system_ = "linux";
    InputScript script_;
    RawInput override_;
    std::deque<std::optional<std::string>> answers_;
    std::vector<std::string> prompts_;
    const Image* last_ = nullptr;
    std::vector<std::int16_t> audio_;
    std::int64_t polled_ = 0;
};

}  // namespace tav
