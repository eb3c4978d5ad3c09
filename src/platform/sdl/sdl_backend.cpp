#include "platform/sdl/sdl_backend.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/sdl/tiny_font.hpp"

namespace tav {
namespace {

constexpr int audio_rate = 44100;
constexpr int bytes_per_sample_frame = 2 * static_cast<int>(sizeof(std::int16_t));
// The sound card may lag the game by this many frames of samples; beyond it a frame's sound is dropped.
constexpr Uint32 max_queued_frames = 4;

#if SDL_VERSION_ATLEAST(2, 0, 22)
// Every video driver SDL was built with except those that show nothing, as SDL's comma-separated list.
std::string real_video_drivers() {
    std::string list;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        list += (list.empty() ? "" : ",") + name;
    }
    return list;
}
#endif

// Whether the machine has a graphics device. Without one, a GL renderer is a software rasteriser: some 70 MB
// and a quarter of a second to start, only to copy the finished layer (already drawn at the window's size) to
// the screen, which SDL's plain framebuffer does by itself.
bool has_graphics_device() {
#if defined(__linux__)
    std::error_code none;
    return std::filesystem::exists("/dev/dri", none);
#else
    return true;
#endif
}

std::string sdl_error(const char* what) { return std::string(what) + " (" + SDL_GetError() + ")"; }

// The game's key code for an SDL key: by the letter printed on the key where the layout has one, so the game's
// letter keys follow the player's keyboard; by position where it has none (digits on a French keyboard, letters on
// a Cyrillic one).
int game_key(SDL_Keycode sym, SDL_Scancode scan) {
    if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<int>(sym - SDLK_a) + 'A';
    if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<int>(sym - SDLK_0) + '0';
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return static_cast<int>(sym - SDLK_F1) + vk_f1;
    switch (sym) {
        case SDLK_LEFT: return vk_left;
        case SDLK_RIGHT: return vk_right;
        case SDLK_UP: return vk_up;
        case SDLK_DOWN: return vk_down;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return vk_shift;
        case SDLK_LCTRL: case SDLK_RCTRL: return vk_control;
        case SDLK_LALT: case SDLK_RALT: return vk_alt;
        case SDLK_RETURN: case SDLK_RETURN2: case SDLK_KP_ENTER: return vk_enter;
        case SDLK_SPACE: return vk_space;
        case SDLK_ESCAPE: return vk_escape;
        case SDLK_BACKSPACE: return vk_backspace;
        case SDLK_TAB: return vk_tab;
        case SDLK_DELETE: return vk_delete;
        case SDLK_HOME: return vk_home;
        case SDLK_END: return vk_end;
        case SDLK_PAGEUP: return vk_pageup;
        case SDLK_PAGEDOWN: return vk_pagedown;
        case SDLK_INSERT: return vk_insert;
        case SDLK_PAUSE: return vk_pause;
        default: break;
    }
    if (scan >= SDL_SCANCODE_A && scan <= SDL_SCANCODE_Z) return static_cast<int>(scan - SDL_SCANCODE_A) + 'A';
    if (scan >= SDL_SCANCODE_1 && scan <= SDL_SCANCODE_9) return static_cast<int>(scan - SDL_SCANCODE_1) + '1';
    if (scan == SDL_SCANCODE_0) return '0';
    return vk_nokey;
}

constexpr std::array<std::pair<SDL_GameControllerButton, PadButton>, 14> pad_buttons{{
    {SDL_CONTROLLER_BUTTON_A, PadButton::a},
    {SDL_CONTROLLER_BUTTON_B, PadButton::b},
    {SDL_CONTROLLER_BUTTON_X, PadButton::x},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::shoulder_l},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::shoulder_r},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadButton::stick_l},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadButton::stick_r},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::dpad_up},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::dpad_down},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::dpad_left},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::dpad_right},
}};

double axis_value(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    return std::clamp(SDL_GameControllerGetAxis(pad, axis) / 32767.0, -1.0, 1.0);
}

// Drops the last letter (all its UTF-8 bytes) of typed text.
void erase_last_letter(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0u) != 0x80u) break;
    }
}

// Keeps only what a one-line name can hold: pasted text loses its line breaks and tabs.
void append_typed(std::string& text, const char* typed) {
    constexpr std::size_t max_bytes = 256;
    for (const char* p = typed; *p != '\0' && text.size() < max_bytes; ++p) {
        if (static_cast<unsigned char>(*p) >= 32 && *p != 127) text.push_back(*p);
    }
}

// The tail of the text that fits in the given number of letters, cut at a letter boundary.
std::string_view visible_tail(std::string_view text, int letters) {
    std::size_t start = text.size();
    int count = 0;
    while (start > 0) {
        std::size_t prev = start - 1;
        while (prev > 0 && (static_cast<unsigned char>(text[prev]) & 0xC0u) == 0x80u) --prev;
        if (count == letters) break;
        ++count;
        start = prev;
    }
    return text.substr(start);
}

void fill_rect(Image& img, int x, int y, int w, int h, Color c) {
    for (int py = std::max(0, y); py < std::min(img.height, y + h); ++py) {
        for (int px = std::max(0, x); px < std::min(img.width, x + w); ++px) img.at(px, py) = c;
    }
}

}  // namespace

SdlBackend::SdlBackend(int width, int height) {
    // Pixel art is scaled by whole source pixels; smoothing would blur it.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
#if SDL_VERSION_ATLEAST(2, 0, 22)
    // With no window system SDL quietly falls back to drawing nowhere; the player must hear that there is no
    // display instead. Whoever names a video driver in SDL_VIDEODRIVER still gets it.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, real_video_drivers().c_str());
#endif
    software_ = !has_graphics_device();
    if (software_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw std::runtime_error(sdl_error("no display available"));
    window_ = SDL_CreateWindow("Tavisco", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, width),
                               std::max(1, height), SDL_WINDOW_RESIZABLE);
    if (window_ == nullptr) {
        const std::string message = std::string("no display available (cannot open the game window: ") +
                                    SDL_GetError() + ")";
        SDL_Quit();
        throw std::runtime_error(message);
    }
    try {
        create_renderer();
    } catch (...) {
        SDL_DestroyWindow(window_);
        SDL_Quit();
        throw;
    }
    // Desktop SDL starts with text input on; outside the text entry it would only let an input method eat keys.
    SDL_StopTextInput();

    // Controllers already plugged in arrive as device-added events on the first poll.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);

    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        SDL_AudioSpec want{};
        want.freq = audio_rate;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 512;  // ~12 ms per device buffer: small, so sound follows the picture closely
        audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
        if (audio_ != 0) SDL_PauseAudioDevice(audio_, 0);
    }
}

SdlBackend::~SdlBackend() {
    close_pad();
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_Quit();
}

void SdlBackend::create_renderer() {
    const Uint32 sync = vsync_ ? Uint32{SDL_RENDERER_PRESENTVSYNC} : 0u;
    if (!software_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | sync);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | sync);
    if (renderer_ == nullptr) throw std::runtime_error(sdl_error("cannot draw into the game window"));
    texture_ = nullptr;
    texture_w_ = texture_h_ = 0;
    uploaded_ = nullptr;
}

// ---- input ----

void SdlBackend::poll(RawInput& in) {
    tapped_.fill(false);
    mouse_tapped_.fill(false);
    // A finger lifted during the last poll was shown down once; now its place is free.
    for (auto& f : fingers_) {
        if (!f.held) f.used = false;
    }

    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) handle(e);

    for (std::size_t k = 0; k < state_.keys.size(); ++k) state_.keys[k] = key_holds_[k] > 0 || tapped_[k];
    state_.mouse_left = mouse_held_[0] || mouse_tapped_[0];
    state_.mouse_right = mouse_held_[1] || mouse_tapped_[1];
    state_.mouse_middle = mouse_held_[2] || mouse_tapped_[2];
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        auto& t = state_.touches[i];
        t.down = fingers_[i].used;
        if (t.down) {
            t.x = fingers_[i].x;
            t.y = fingers_[i].y;
        }
    }
    if (!fingers_[0].used) state_.touches[0] = {state_.mouse_left, state_.mouse_x, state_.mouse_y};
    read_pad();
    in = state_;
}

void SdlBackend::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT: state_.quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            state_.backgrounded = true;
            release_everything();
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: state_.backgrounded = false; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: state_.quit = true; break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    state_.backgrounded = true;
                    release_everything();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_FOCUS_GAINED: state_.backgrounded = false; break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat == 0) key_down(e.key.keysym.scancode, e.key.keysym.sym);
            break;
        case SDL_KEYUP: key_up(e.key.keysym.scancode); break;
        case SDL_MOUSEMOTION:
            state_.mouse_x = e.motion.x;
            state_.mouse_y = e.motion.y;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            state_.mouse_x = e.button.x;
            state_.mouse_y = e.button.y;
            const int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
            if (b < 0) break;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouse_held_[static_cast<std::size_t>(b)] = down;
            if (down) mouse_tapped_[static_cast<std::size_t>(b)] = true;
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(e.tfinger.fingerId, e.type != SDL_FINGERUP, e.tfinger.x, e.tfinger.y);
            break;
        case SDL_CONTROLLERDEVICEADDED: open_pad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ != nullptr && e.cdevice.which == pad_id_) {
                close_pad();
                // Another controller still plugged in takes over as pad 0.
                for (int i = 0; i < SDL_NumJoysticks() && pad_ == nullptr; ++i) open_pad(i);
            }
            break;
        default: break;
    }
}

void SdlBackend::key_down(int scancode, int keycode) {
    if (held_keys_.count(scancode) != 0) return;
    const int key = game_key(keycode, static_cast<SDL_Scancode>(scancode));
    if (key == vk_nokey) return;
    held_keys_[scancode] = key;
    ++key_holds_[static_cast<std::size_t>(key)];
    tapped_[static_cast<std::size_t>(key)] = true;
}

void SdlBackend::key_up(int scancode) {
    const auto it = held_keys_.find(scancode);
    if (it == held_keys_.end()) return;   // went down before a release_everything, or inside the text entry
    --key_holds_[static_cast<std::size_t>(it->second)];
    held_keys_.erase(it);
}

void SdlBackend::finger(std::int64_t id, bool down, float x, float y) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Finger* slot = nullptr;
    for (auto& f : fingers_) {
        if (f.used && f.held && f.id == id) slot = &f;
    }
    if (slot == nullptr) {
        if (!down) return;
        // A new finger takes the first free place; a fifth finger is not seen.
        for (auto& f : fingers_) {
            if (!f.used) {
                slot = &f;
                break;
            }
        }
        if (slot == nullptr) return;
        *slot = Finger{id, true, true, 0, 0};
    }
    slot->x = std::clamp(static_cast<int>(x * static_cast<float>(w)), 0, std::max(0, w - 1));
    slot->y = std::clamp(static_cast<int>(y * static_cast<float>(h)), 0, std::max(0, h - 1));
    slot->held = down;
}

void SdlBackend::release_everything() {
    held_keys_.clear();
    key_holds_.fill(0);
    mouse_held_.fill(false);
    for (auto& f : fingers_) f.held = false;
}

void SdlBackend::open_pad(int device_index) {
    if (pad_ != nullptr || SDL_IsGameController(device_index) == SDL_FALSE) return;
    pad_ = SDL_GameControllerOpen(device_index);
    if (pad_ != nullptr) pad_id_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_));
}

void SdlBackend::close_pad() {
    if (pad_ != nullptr) SDL_GameControllerClose(pad_);
    pad_ = nullptr;
    pad_id_ = -1;
}

void SdlBackend::read_pad() {
    state_.pad_connected = pad_ != nullptr;
    state_.pad.fill(false);
    state_.pad_axes.fill(0);
    if (pad_ == nullptr) return;
    for (const auto& [sdl_button, button] : pad_buttons) {
        state_.pad[static_cast<std::size_t>(button)] = SDL_GameControllerGetButton(pad_, sdl_button) != 0;
    }
    // Triggers are analogue on most pads; the game only asks whether they are pulled.
    constexpr Sint16 trigger_pulled = 16384;
    state_.pad[static_cast<std::size_t>(PadButton::trigger_l)] =
        SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > trigger_pulled;
    state_.pad[static_cast<std::size_t>(PadButton::trigger_r)] =
        SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > trigger_pulled;
    state_.pad_axes = {axis_value(pad_, SDL_CONTROLLER_AXIS_LEFTX), axis_value(pad_, SDL_CONTROLLER_AXIS_LEFTY),
                       axis_value(pad_, SDL_CONTROLLER_AXIS_RIGHTX), axis_value(pad_, SDL_CONTROLLER_AXIS_RIGHTY)};
}

std::string SdlBackend::storage_dir() {
    char* path = SDL_GetPrefPath("tavisco", "tavisco");
    if (path == nullptr) return ".";
    std::string dir(path);
    SDL_free(path);
    return dir;
}

// ---- picture ----

void SdlBackend::present(const Image& layer) {
    show(layer);
    last_layer_ = &layer;
}

void SdlBackend::present_unchanged(const Image& layer) {
    // Only the texture made from this very layer may be shown again as it is.
    show(layer, uploaded_ != &layer);
    last_layer_ = &layer;
}

void SdlBackend::show(const Image& layer, bool upload) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!layer.empty()) {
        if (texture_ == nullptr || texture_w_ != layer.width || texture_h_ != layer.height) {
            if (texture_ != nullptr) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         layer.width, layer.height);
            upload = true;
            texture_w_ = texture_ != nullptr ? layer.width : 0;
            texture_h_ = texture_ != nullptr ? layer.height : 0;
            if (texture_ != nullptr) {
                SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
                // The layer's alpha is how it was drawn, not a wish to see the desktop through the window.
                SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            }
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (texture_ != nullptr && (!upload || SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0)) {
            if (upload) {
                const auto row_bytes = static_cast<std::size_t>(layer.width) * sizeof(Color);
                for (int y = 0; y < layer.height; ++y) {
                    std::memcpy(static_cast<unsigned char*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch,
                                layer.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(layer.width),
                                row_bytes);
                }
                SDL_UnlockTexture(texture_);
                uploaded_ = &layer;
            }

            // Keep the layer's shape: black bars where the window's aspect differs.
            int out_w = 0, out_h = 0;
            SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
            SDL_Rect dst{0, 0, out_w, out_h};
            if (static_cast<long long>(out_w) * layer.height > static_cast<long long>(out_h) * layer.width) {
                dst.w = static_cast<int>(static_cast<long long>(layer.width) * out_h / layer.height);
            } else {
                dst.h = static_cast<int>(static_cast<long long>(layer.height) * out_w / layer.width);
            }
            dst.x = (out_w - dst.w) / 2;
            dst.y = (out_h - dst.h) / 2;
            SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        }
    }
    SDL_RenderPresent(renderer_);
}

// ---- sound ----

void SdlBackend::queue_audio(const std::int16_t* stereo, int sample_frames) {
    if (audio_ == 0 || stereo == nullptr || sample_frames <= 0) return;
    const auto bytes = static_cast<Uint32>(sample_frames * bytes_per_sample_frame);
    const Uint32 queued = SDL_GetQueuedAudioSize(audio_);
    // After a catch-up burst the game is ahead of the sound card; dropping this frame's samples keeps the sound
    // within a few frames of the picture instead of letting the delay grow.
    if (queued > max_queued_frames * bytes) return;
    if (queued == 0) {
        // The card ran dry (a stall, or the first frame): a frame of silence ahead of the samples gives it a
        // cushion, so the next frame arriving a little late does not click.
        const std::vector<std::int16_t> silence(static_cast<std::size_t>(sample_frames) * 2, 0);
        SDL_QueueAudio(audio_, silence.data(), bytes);
    }
    SDL_QueueAudio(audio_, stereo, bytes);
}

// ---- window ----

int SdlBackend::display_width() const {
    SDL_DisplayMode mode{};
    return SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 ? mode.w : 0;
}

int SdlBackend::display_height() const {
    SDL_DisplayMode mode{};
    return SDL_GetDesktopDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 ? mode.h : 0;
}

void SdlBackend::set_window_size(int w, int h) { SDL_SetWindowSize(window_, std::max(1, w), std::max(1, h)); }

int SdlBackend::window_width() const {
    int w = 0;
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int SdlBackend::window_height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

void SdlBackend::center_window() {
    const int pos = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(std::max(0, SDL_GetWindowDisplayIndex(window_))));
    SDL_SetWindowPosition(window_, pos, pos);
}

void SdlBackend::set_fullscreen(bool on) {
    SDL_SetWindowFullscreen(window_, on ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : 0u);
}

bool SdlBackend::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlBackend::set_vsync(bool on) {
    if (on == vsync_) return;
    vsync_ = on;
#if SDL_VERSION_ATLEAST(2, 0, 18)
    if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) return;
#endif
    // Older SDL (or a renderer that cannot switch) fixes vertical sync when the renderer is made.
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    create_renderer();
    if (last_layer_ != nullptr) show(*last_layer_);
}

bool SdlBackend::vsync() const { return vsync_; }

// ---- text entry ----

std::optional<std::string> SdlBackend::ask_text(const std::string& prompt, const std::string& initial) {
    Image backdrop = last_layer_ == nullptr || last_layer_->empty() ? Image(window_width(), window_height(), c_black)
                                                                    : *last_layer_;
    for (auto& c : backdrop.pixels) c = c_black | ((c >> 1) & 0x7F7F7Fu);

    const int scale = std::max(1, std::min(backdrop.width / 256, backdrop.height / 144));
    const int pad = 6 * scale;
    const int line = (tiny_font::glyph_h + 4) * scale;
    const int min_field_letters = 24;
    const int inner_w = std::min(backdrop.width - 2 * pad - 2 * scale,
                                 std::max(tiny_font::text_width(prompt, scale),
                                          min_field_letters * tiny_font::advance * scale));
    const int box_w = inner_w + 2 * pad;
    const int box_h = 2 * line + 2 * pad;
    const int box_x = (backdrop.width - box_w) / 2;
    const int box_y = (backdrop.height - box_h) / 2;
    const int field_letters = std::max(1, inner_w / (tiny_font::advance * scale) - 1);  // one place for the cursor

    std::string text = initial;
    std::optional<std::string> answer;
    bool done = false;
    SDL_FlushEvent(SDL_TEXTINPUT);
    SDL_StartTextInput();
    Image screen;
    while (!done) {
        screen = backdrop;
        fill_rect(screen, box_x - scale, box_y - scale, box_w + 2 * scale, box_h + 2 * scale, 0xFFC8D0E0u);
        fill_rect(screen, box_x, box_y, box_w, box_h, 0xFF202838u);
        tiny_font::draw_text(screen, box_x + pad, box_y + pad, prompt, c_white, scale);
        const int field_y = box_y + pad + line;
        fill_rect(screen, box_x + pad - scale, field_y - 2 * scale, inner_w + 2 * scale, line, 0xFF0C1018u);
        const std::string_view shown = visible_tail(text, field_letters);
        tiny_font::draw_text(screen, box_x + pad, field_y, shown, 0xFFFFE070u, scale);
        if ((SDL_GetTicks() / 400) % 2 == 0) {
            const int cursor_x = box_x + pad + tiny_font::text_width(shown, scale) + (shown.empty() ? 0 : scale);
            fill_rect(screen, cursor_x, field_y + (tiny_font::glyph_h - 1) * scale, tiny_font::glyph_w * scale, scale,
                      0xFFFFE070u);
        }
        show(screen);

        SDL_Event e;
        // Wake for input, and often enough for the cursor to blink.
        if (SDL_WaitEventTimeout(&e, 100) != 0) {
            do {
                switch (e.type) {
                    case SDL_TEXTINPUT: append_typed(text, e.text.text); break;
                    case SDL_KEYDOWN:
                        // Keys typed here are the entry's own: the game never sees them go down.
                        switch (e.key.keysym.sym) {
                            case SDLK_BACKSPACE: erase_last_letter(text); break;
                            case SDLK_RETURN: case SDLK_KP_ENTER:
                                answer = text;
                                done = true;
                                break;
                            case SDLK_ESCAPE: done = true; break;
                            case SDLK_v:
                                if ((e.key.keysym.mod & KMOD_CTRL) != 0 && SDL_HasClipboardText() == SDL_TRUE) {
                                    char* pasted = SDL_GetClipboardText();
                                    append_typed(text, pasted);
                                    SDL_free(pasted);
                                }
                                break;
                            default: break;
                        }
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_FINGERDOWN: break;
                    default:
                        // Releases, plugs, focus and closing still reach the game's input state.
                        handle(e);
                        if (state_.quit) done = true;
                        break;
                }
            } while (!done && SDL_PollEvent(&e) != 0);
        }
    }
    SDL_StopTextInput();
    if (last_layer_ != nullptr) show(*last_layer_);
    return answer;
}

}  // namespace tav
