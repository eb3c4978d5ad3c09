#pragma once
// The game's window: an SDL2 window that shows the finished layer, reads keyboard, mouse, touch and the first game
// controller, and plays each frame's sound. Only this folder and the game's main know SDL; the game sees Backend.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/backend.hpp"
#include "platform/image.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct _SDL_GameController;
union SDL_Event;

namespace tav {

class SdlBackend : public Backend {
public:
    // Opens a centred window of the given size. Throws std::runtime_error when there is no display to open.
    explicit SdlBackend(int width = 768, int height = 432);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // The game's own storage folder: SDL's per-user preference path, made when missing.
    static std::string storage_dir();

    void poll(RawInput& in) override;
    void present(const Image& layer) override;
    void present_unchanged(const Image& layer) override;
    void queue_audio(const std::int16_t* stereo, int sample_frames) override;

    int display_width() const override;
    int display_height() const override;
    void set_window_size(int w, int h) override;
    int window_width() const override;
    int window_height() const override;
    void center_window() override;
    void set_fullscreen(bool on) override;
    bool fullscreen() const override;
    void set_vsync(bool on) override;
    bool vsync() const override;

    std::optional<std::string> ask_text(const std::string& prompt, const std::string& initial) override;

private:
    void create_renderer();
    // Draws the layer to the window; with upload false the texture already holds it.
    void show(const Image& layer, bool upload = true);
    void handle(const SDL_Event& e);
    void key_down(int scancode, int keycode);
    void key_up(int scancode);
    void finger(std::int64_t id, bool down, float x, float y);
    void open_pad(int device_index);
    void close_pad();
    void read_pad();
    void release_everything();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    bool vsync_ = true;
    std::uint32_t audio_ = 0;           // 0 when the machine has no sound
    _SDL_GameController* pad_ = nullptr;
    std::int32_t pad_id_ = -1;          // SDL's instance id of the open controller

    RawInput state_;
    // Keys held, by SDL scancode, with the game key each was mapped to when it went down.
    std::unordered_map<int, int> held_keys_;
    std::array<int, key_count> key_holds_{};   // how many physical keys hold each game key (both shifts...)
    // Pressed during this poll: shown held for one frame even when released before the game looks.
    std::array<bool, key_count> tapped_{};
    std::array<bool, 3> mouse_held_{}, mouse_tapped_{};
    struct Finger {
        std::int64_t id = 0;
        bool used = false;   // down now, or lifted during this poll (still shown down once)
        bool held = false;
        int x = 0, y = 0;
    };
    std::array<Finger, max_touches> fingers_{};

    // The layer shown last (it belongs to the engine and lives as long as the game): what a renderer
    // made again shows, and what the text entry darkens behind its box. Kept by address, not copied each frame.
    const Image* last_layer_ = nullptr;
    const Image* uploaded_ = nullptr;   // the picture the texture was last filled from
    bool software_ = false;             // no graphics device: SDL's plain framebuffer, no GL
};

}  // namespace tav
