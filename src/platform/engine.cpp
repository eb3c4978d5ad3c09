#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/assets/asset_error.hpp"
#include "platform/assets/build_map.hpp"

namespace tav {
namespace {

std::shared_ptr<const SoundBank> load_sound_bank(const EngineConfig& config) {
    auto bank = std::make_shared<SoundBank>();
    if (config.load_sounds) bank->load(config.root + "/assets/sounds", config.render_sounds_now);
    return bank;
}

}  // namespace

Engine::Engine(Backend& b, const Registry& reg, EngineConfig cfg)
    : backend(b),
      registry(reg),
      config(std::move(cfg)),
      rt(reg),
      sound_bank(config.shared_sounds ? config.shared_sounds : load_sound_bank(config)),
      sounds(*sound_bank),
      mixer(sounds),
      storage(config.data_dir),
      random(config.seed),
      language(config.language),
      view_canvas_(view_frame_),
      layer_canvas_(layer_) {
    assets.load(config.root);
    std::vector<const Sprite*> table;
    for (const Sprite& s : assets.sprites()) table.push_back(&s);
    rt.set_sprites(std::move(table));
    std::vector<const Path*> paths;
    for (const Path& p : assets.paths()) paths.push_back(&p);
    rt.set_paths(std::move(paths));
    for (const std::string& name : assets.room_order) {
        if (const RoomData* r = assets.room(name)) rt.add_room(*r);
    }
    services = load_service_config(config.root + "/config/services.cfg");
    rt.engine = this;
    wire_runtime();
}

void Engine::wire_runtime() {
    rt.on_input = [this](Runtime&) {
        backend.poll(raw_);
        ViewMapping map;
        map.view_x = rt.view().x, map.view_y = rt.view().y;
        map.view_w = rt.view().w, map.view_h = rt.view().h;
        map.layer_w = backend.window_width(), map.layer_h = backend.window_height();
        input.begin_frame(raw_, map);
    };
    rt.key_state = [this](int key, int what) {
        return what == 0 ? input.pressed(key) : what == 1 ? input.down(key) : input.released(key);
    };
    rt.mouse_state = [this](MouseEvent m) {
        switch (m) {
            case MouseEvent::global_left_pressed: return input.mouse_pressed(1);
            case MouseEvent::global_left_released: return input.mouse_released(1);
            case MouseEvent::global_left_down: return input.mouse_down(1);
            case MouseEvent::global_right_pressed: return input.mouse_pressed(2);
            case MouseEvent::global_right_released: return input.mouse_released(2);
            case MouseEvent::global_right_down: return input.mouse_down(2);
            default: return false;  // the game uses the global mouse events only
        }
    };
    rt.on_draw = [this](Runtime&) { draw(); };
    rt.draw_self = [this](Instance& i) { draw_self(i); };
    rt.on_async = [this](Runtime&) { deliver_async(); };
    rt.on_frame_end = [this](Runtime&) { finish_frame(); };
    rt.on_destroyed = [this](Runtime&, Instance& i) { input.retire_owner(i.id); };
    rt.on_room_enter = [this](Runtime&, int old_room, int new_room) { enter_room(old_room, new_room); };
    rt.set_map_builder([this](Runtime&, const RoomData& room) { build_map(room); });
}

void Engine::enter_room(int, int new_room) {
    // The old room's keys go with it, and so do those of every instance that left with it: removed
    // without a destroy event, they would otherwise keep pressing keys on the screens that follow.
    input.retire_owners_if([this](KeyOwner owner) { return owner == room_key_owner || rt.find_any(owner) == nullptr; });
    tiles.clear();
    backgrounds.clear();
    const RoomData* data = rt.room_data(new_room);
    if (data == nullptr) return;
    add_background_layers(*data, data->backgrounds, data->background_lines, false);
    add_background_layers(*data, data->foregrounds, data->foreground_lines, true);
}

void Engine::add_background_layers(const RoomData& room, const std::vector<int>& indexes, const std::vector<int>& lines,
                                   bool foreground) {
    for (std::size_t k = 0; k < indexes.size(); ++k) {
        if (assets.background_at(indexes[k]) == nullptr) {
            const int line = k < lines.size() ? lines[k] : 0;
            throw AssetError(room.source, line, "no background with index " + std::to_string(indexes[k]));
        }
        BackgroundLayer l;
        l.index = indexes[k];
        l.foreground = foreground;
        backgrounds.push_back(l);
    }
}

void Engine::build_map(const RoomData& room) {
    std::vector<TerrainPiece> pieces;
    std::vector<TilePlacement> placements;
    tav::build_map(room, pieces, placements);
    int n = 0;
    for (const TerrainPiece& p : pieces) {
        const TypeInfo* t = registry.find(p.type);
        if (t == nullptr) throw std::runtime_error(room.source + ": the legend names an unknown object type " + p.type);
        Instance* i = rt.create_placed(*t, p.x, p.y, rt.terrain_id(n++));
        i->image_xscale = p.xscale;
        i->image_yscale = p.yscale;
    }
    for (const TilePlacement& tp : placements) {
        const int bg = assets.background_index(tp.background);
        if (bg < 0) throw std::runtime_error(room.source + ": the legend names an unknown tileset " + tp.background);
        tiles.add(bg, tp.left, tp.top, tile_size, tile_size, tp.x, tp.y, map_tile_depth);
    }
}

void Engine::step() { rt.step(); }

void Engine::warn_once(const std::string& what, const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    warnings_.push_back(message);
    std::cerr << "tavisco: " << message << "\n";
}

void Engine::draw_sprite(int sprite, double frame, double x, double y, double xs, double ys, double angle, Color blend,
                         double alpha) {
    if (const Sprite* s = rt.sprite(sprite)) canvas_->draw_sprite(*s, frame, x, y, xs, ys, angle, blend, alpha);
}

void Engine::draw_sprite_inverted(int sprite, double frame, double x, double y, double xs, double ys, double angle,
                                  double alpha) {
    if (const Sprite* s = rt.sprite(sprite)) canvas_->draw_sprite_inverted(*s, frame, x, y, xs, ys, angle, alpha);
}

void Engine::draw_self(Instance& i) {
    draw_sprite(i.sprite_index, i.image_index, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle, i.image_blend,
                i.image_alpha);
}

void Engine::draw_backgrounds(bool foreground) {
    for (const BackgroundLayer& l : backgrounds) {
        if (!l.visible || l.foreground != foreground) continue;
        if (const Background* b = assets.background_at(l.index)) {
            view_canvas_.draw_background(b->image, l.x, l.y, l.tile_h, l.tile_v || b->repeat_v, l.alpha);
        }
    }
}

void Engine::draw() {
    const View& v = rt.view();
    if (view_frame_.width != v.w || view_frame_.height != v.h) view_frame_ = Image(v.w, v.h);
    const int lw = std::max(1, backend.window_width()), lh = std::max(1, backend.window_height());
    if (layer_.width != lw || layer_.height != lh) layer_ = Image(lw, lh);

    canvas_ = &view_canvas_;
    view_canvas_.set_offset(std::floor(v.x), std::floor(v.y));
    view_canvas_.clear(background_color);
    draw_backgrounds(false);
    const auto image_of = [this](int bg) -> const Image* {
        const Background* b = assets.background_at(bg);
        return b != nullptr ? &b->image : nullptr;
    };
    rt.for_each_drawn(tiles.depths(), [&](Instance* i, double layer) {
        if (i != nullptr) {
            rt.run_draw(*i);
        } else {
            tiles.draw_layer(view_canvas_, layer, image_of, std::floor(v.x), std::floor(v.y), v.w, v.h);
        }
    });
    draw_backgrounds(true);

    canvas_ = &layer_canvas_;
    layer_canvas_.set_offset(0, 0);
    if (auto_draw_frame) {
        layer_canvas_.clear(c_black);
        draw_frame(Filter::none);
    }
    rt.run_draw_gui();
    canvas_ = &view_canvas_;
    backend.present(layer_);
}

void Engine::draw_frame(Filter f, double x, double y) {
    if (!backend.wants_pixels()) return;  // nobody looks at this frame: skip the pixel work
    const Image* src = &view_frame_;
    if (f == Filter::hq2x) {
        hq2x(view_frame_, filtered_);
        src = &filtered_;
    } else if (f == Filter::hq4x) {
        hq4x_.run(view_frame_, filtered_);
        src = &filtered_;
    }
    // Whatever the filter gives is stretched over the layer.
    const double xs = static_cast<double>(layer_.width) / src->width;
    const double ys = static_cast<double>(layer_.height) / src->height;
    if (xs == std::floor(xs) && xs == ys && x == 0 && y == 0 && xs >= 1) {
        if (xs == 1) {
            layer_.pixels = src->pixels;
        } else {
            scale_nearest(*src, layer_, static_cast<int>(xs));
        }
    } else {
        layer_canvas_.draw_image(*src, x, y, xs, ys, 1);
    }
}

void Engine::deliver_async() {
    ads.update();
    video1.update(async);
    video2.update(async);
    for (const AsyncEvent& e : async.take()) {
        current_async_ = &e;
        for (Instance* i : std::vector<Instance*>(rt.instances())) {
            if (i->active() && i->type().events.async) i->type().events.async(*i);
        }
        current_async_ = nullptr;
    }
}

void Engine::finish_frame() {
    mixer.mix_frame(audio_);
    for (std::string& name : mixer.take_started()) sounds_started_.emplace_back(rt.frame(), std::move(name));
    backend.queue_audio(audio_.data(), static_cast<int>(audio_.size() / 2));
}

}  // namespace tav
