#pragma once
// The platform around the runtime: assets, input, drawing, audio, files and services, wired into the frame.
// Both programs (the window and the sim) and the tests make one Engine over their own backend.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/assets.hpp"
#include "platform/audio/mixer.hpp"
#include "platform/audio/sound_bank.hpp"
#include "platform/backend.hpp"
#include "platform/files/storage.hpp"
#include "platform/input/input.hpp"
#include "platform/render/canvas.hpp"
#include "platform/render/filters.hpp"
#include "platform/render/tiles.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/services/ads.hpp"
#include "platform/services/analytics.hpp"
#include "platform/services/async.hpp"
#include "platform/services/config.hpp"
#include "platform/services/random.hpp"

namespace tav {

// A background or foreground drawn behind (or over) the room, scrolled by the level.
struct BackgroundLayer {
    int index = -1;          // background index
    double x = 0, y = 0;     // offset in room pixels
    bool tile_h = true, tile_v = false;
    bool visible = true;
    bool foreground = false;
    double alpha = 1;
};

enum class Filter { none = 0, hq2x = 1, hq4x = 2 };

struct EngineConfig {
    std::string root;               // folder holding assets/, config/ and src/campaign/rooms/
    std::string data_dir;           // the game's storage folder
    std::uint64_t seed = 1;
    std::string language = "en";
    bool load_sounds = true;
    SoundRendering render_sounds = SoundRendering::at_load;
    // Sounds already rendered, shared between engines (the tests make many engines; rendering every tune
    // each time would cost a second apiece). When empty, the engine renders its own.
    std::shared_ptr<const SoundBank> shared_sounds;
    // The assets, loaded already from `root` (the window loads them while it opens); taken by the engine.
    std::shared_ptr<Assets> loaded_assets;
};

constexpr double map_tile_depth = 1000000;
// On-screen keys that belong to the room rather than an instance.
constexpr KeyOwner room_key_owner = -100;

class Engine {
public:
    Engine(Backend& backend, const Registry& registry, EngineConfig config);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame: input, the runtime's frame (drawing included), the picture shown, the audio queued.
    void step();
    void start(int room_index) { rt.start(room_index); }

    Backend& backend;
    const Registry& registry;
    EngineConfig config;
    Assets assets;
    Runtime rt;
    Input input;
    std::shared_ptr<const SoundBank> sound_bank;
    const SoundBank& sounds;
    Mixer mixer;
    Storage storage;
    Random random;
    AsyncQueue async;
    BannerAds ads;
    RewardedVideo video1{1}, video2{2};
    Analytics analytics;
    ServiceConfig services;
    std::string language;
    TileLayers tiles;
    std::vector<BackgroundLayer> backgrounds;
    Color background_color = c_black;

    // ---- Drawing ----
    // The target of the running draw: the view's frame in draw events, the layer over the screen in the
    // draw-over-screen events.
    Canvas& canvas() { return *canvas_; }
    Image& view_frame() { return view_canvas_.target(); }
    Image& layer() { return layer_; }
    // When off, the game draws the view's frame onto the layer itself (draw_frame), as the start-up
    // controller does to pass it through a filter.
    bool auto_draw_frame = true;
    void draw_frame(Filter f, double x = 0, double y = 0);
    Image picture() { return view_canvas_.target(); }   // a picture of the last frame drawn
    void draw_sprite(int sprite, double frame, double x, double y, double xs = 1, double ys = 1, double angle = 0,
                     Color blend = 0xFFFFFF, double alpha = 1);
    // A sprite through the inverting colour filter, for everything that shows the star power's flashing.
    void draw_sprite_inverted(int sprite, double frame, double x, double y, double xs = 1, double ys = 1,
                              double angle = 0, double alpha = 1);
    // A sprite ringed by a one-pixel outline of colour ink.
    void draw_sprite_outlined(int sprite, double frame, double x, double y, double alpha = 1, Color ink = 0xF8F8F8);
    void draw_self(Instance& i);
    const Sprite* sprite(int index) const { return rt.sprite(index); }
    int sprite_index(std::string_view name) const { return rt.sprite_index(name); }
    const Font* font(std::string_view name) const { return assets.font(name); }

    // ---- Sound ----
    int sound_index(std::string_view name) const { return sounds.index_of(std::string(name)); }
    void play(int sound, int priority = 0, bool loop = false) { mixer.play(sound, priority, loop); }
    // What started on which frame, for the sim's dump and the tests.
    const std::vector<std::pair<std::int64_t, std::string>>& sounds_started() const { return sounds_started_; }

    // The asynchronous result being delivered to async events right now.
    const AsyncEvent* async_event() const { return current_async_; }

    std::int64_t frame() const { return rt.frame(); }

    // A fault the player should hear of while the game goes on (a save that failed): told on stderr once for
    // each `what`, and kept for the tests.
    void warn_once(const std::string& what, const std::string& message);
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    void wire_runtime();
    void build_map(const RoomData& room);
    void enter_room(int old_room, int new_room);
    // A room's backgrounds or foregrounds as layers; an index that names no background is an error.
    void add_background_layers(const RoomData& room, const std::vector<int>& indexes, const std::vector<int>& lines,
                               bool foreground);
    void draw();
    void draw_backgrounds(bool foreground);
    bool first_background_covers_view();
    bool sprite_outside_view(const Instance& i) const;
    bool opaque_background(int index, const Image& img);
    void deliver_async();
    void finish_frame();

    Image view_frame_;
    Image layer_;
    Canvas view_canvas_;
    Canvas layer_canvas_;
    Canvas* canvas_ = &view_canvas_;
    const Image* last_lasting_ = nullptr;
    HqScaler hq_;
    Image filtered_;
    // What the layer was last given by draw_frame, so a frame that shows the same picture again neither
    // filters nor copies it (nor has the window upload it) a second time.
    struct Shown {
        Image frame;
        Filter filter = Filter::none;
        double x = 0, y = 0;
        std::uint64_t layer_calls = 0;   // the layer's draw calls once it held it
        bool valid = false;
    } shown_;
    bool layer_reused_ = false;
    std::vector<signed char> opaque_;   // by background index: -1 not looked at yet, 0 see-through, 1 opaque
    RawInput raw_;
    std::vector<std::int16_t> audio_;
    std::vector<std::pair<std::int64_t, std::string>> sounds_started_;
    const AsyncEvent* current_async_ = nullptr;
    std::vector<std::string> warned_, warnings_;
};

}  // namespace tav

namespace tav {
inline Engine& Instance::eng() const { return *rt_->engine; }
}  // namespace tav
