#pragma once
// The one interface between the game and the machine it runs on: the SDL window or the headless sim.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/image.hpp"
#include "platform/keys.hpp"

namespace tav {

constexpr int max_touches = 4;
// The widest and tallest window (and so view) the game opens, in pixels.
constexpr int max_window_side = 8192;

// What the machine reports at the start of a frame: the raw state of every device.
struct RawInput {
    std::array<bool, key_count> keys{};   // physical key state, by game key code
    struct Touch {
        bool down = false;
        int x = 0, y = 0;                  // window pixels
    };
    std::array<Touch, max_touches> touches{};  // touch 0 is also the mouse
    bool mouse_left = false, mouse_right = false, mouse_middle = false;
    int mouse_x = 0, mouse_y = 0;          // window pixels
    bool pad_connected = false;
    std::array<bool, pad_button_count> pad{};
    std::array<double, 4> pad_axes{};      // left x, left y, right x, right y in -1..1
    bool quit = false;                     // the window was closed
    bool backgrounded = false;             // the system sent the game to the background
};

class Backend {
public:
    virtual ~Backend() = default;

    virtual void poll(RawInput& in) = 0;
    // Shows the finished window-sized layer. The layer lives on until the next present, so a backend may
    // keep its address (to show it again) instead of a copy.
    virtual void present(const Image& layer) = 0;
    // Whether present() will look at the pixels this frame (the headless runner skips work otherwise).
    virtual bool wants_pixels() const { return true; }
    // One game frame of interleaved stereo samples at 44.1 kHz.
    virtual void queue_audio(const std::int16_t* stereo, int sample_frames) = 0;

    virtual int display_width() const = 0;
    virtual int display_height() const = 0;
    virtual void set_window_size(int w, int h) = 0;
    virtual int window_width() const = 0;
    virtual int window_height() const = 0;
    virtual void center_window() = 0;
    virtual void set_fullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    virtual void set_vsync(bool on) = 0;
    virtual bool vsync() const = 0;
    virtual std::string system_type() const { return "linux"; }

    // A modal one-line text entry. Returns the text, or nothing when cancelled.
    virtual std::optional<std::string> ask_text(const std::string& prompt, const std::string& initial) = 0;
};

}  // namespace tav
