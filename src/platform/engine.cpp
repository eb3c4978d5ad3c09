#include "platform/engine.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/assets/asset_error.hpp"
#include "platform/assets/build_map.hpp"
#include "platform/frame_fit.hpp"

namespace tav {
namespace {

std::shared_ptr<const SoundBank> load_sound_bank(const EngineConfig& config) {
    auto bank = std::make_shared<SoundBank>();
    if (config.load_sounds) bank->load(config.root + "/assets/sounds", config.render_sounds);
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
    if (config.loaded_assets) {
        assets = std::move(*config.loaded_assets);
        config.loaded_assets.reset();
    } else {
        assets.load(config.root);
    }
    std::vector<const Sprite*> table;
    for (const Sprite& s : assets.sprites()) table.push_back(&s);
    rt.set_sprites(std::move(table));
    std::vector<const Path*> paths;
    for (const Path& p : assets.paths()) paths.push_back(&p);
    rt.set_paths(std::move(paths));
    // The assets' pictures stay put while the engine lives: a noted frame may point at them.
    view_canvas_.set_sprites_last(true);
    layer_canvas_.set_sprites_last(true);
    view_canvas_.set_lasting([this](const Image& img) {
        if (last_lasting_ == &img) return true;
        for (const Background& bg : assets.backgrounds()) {
            if (&bg.image == &img) {
                last_lasting_ = &img;
                return true;
            }
        }
        return false;
    });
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
        const FrameRect frame = fit_frame(map.layer_w, map.layer_h, rt.view().w, rt.view().h);
        map.frame_x = frame.x, map.frame_y = frame.y, map.frame_w = frame.w, map.frame_h = frame.h;
        input.begin_frame(raw_, map);
    };
    rt.key_state = [this](int key, int what) {
        return what == 0 ? input.pressed(key) : what == 1 ? input.down(key) : input.released(key);
    };
    rt.mouse_state = [this](MouseEvent m, const Instance& i) {
        const auto over = [&] { return rt.point_over(i, input.touch_room_x(0), input.touch_room_y(0)); };
        switch (m) {
            case MouseEvent::left_pressed: return input.mouse_pressed(1) && over();
            case MouseEvent::left_released: return input.mouse_released(1) && over();
            case MouseEvent::left_down: return input.mouse_down(1) && over();
            case MouseEvent::right_pressed: return input.mouse_pressed(2) && over();
            case MouseEvent::right_released: return input.mouse_released(2) && over();
            case MouseEvent::right_down: return input.mouse_down(2) && over();
            case MouseEvent::global_left_pressed: return input.mouse_pressed(1);
            case MouseEvent::global_left_released: return input.mouse_released(1);
            case MouseEvent::global_left_down: return input.mouse_down(1);
            case MouseEvent::global_right_pressed: return input.mouse_pressed(2);
            case MouseEvent::global_right_released: return input.mouse_released(2);
            case MouseEvent::global_right_down: return input.mouse_down(2);
        }
        return false;
    };
    rt.on_draw = [this](Runtime&) { draw(); };
    rt.draw_self = [this](Instance& i) { draw_self(i); };
    rt.drawn_outside = [this](const Instance& i) { return sprite_outside_view(i); };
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

void Engine::draw_sprite_outlined(int sprite, double frame, double x, double y, double alpha, Color ink) {
    if (const Sprite* s = rt.sprite(sprite)) canvas_->draw_sprite_outlined(*s, frame, x, y, ink, alpha);
}

void Engine::draw_self(Instance& i) {
    draw_sprite(i.sprite_index, i.image_index, i.x, i.y, i.image_xscale, i.image_yscale, i.image_angle, i.image_blend,
                i.image_alpha);
}

bool Engine::sprite_outside_view(const Instance& i) const {
    const Sprite* s = rt.sprite(i.sprite_index);
    if (s == nullptr || s->frames.empty()) return false;   // draws nothing anyway; left to draw_self
    const double xs = i.image_xscale, ys = i.image_yscale, x = i.x, y = i.y;
    if (!std::isfinite(xs) || !std::isfinite(ys) || !std::isfinite(x) || !std::isfinite(y)) return false;
    // However it is turned or mirrored, the sprite stays within this distance of its origin; two pixels more
    // cover the rounding of where it lands.
    const double dx = std::max(s->xorigin, s->width - s->xorigin), dy = std::max(s->yorigin, s->height - s->yorigin);
    const double reach = std::hypot(dx, dy) * std::max(std::fabs(xs), std::fabs(ys)) + 2;
    const View& v = rt.view();
    const double left = std::floor(v.x), top = std::floor(v.y);
    return x + reach < left || x - reach > left + v.w || y + reach < top || y - reach > top + v.h;
}

void Engine::draw_backgrounds(bool foreground) {
    for (const BackgroundLayer& l : backgrounds) {
        if (!l.visible || l.foreground != foreground) continue;
        if (const Background* b = assets.background_at(l.index)) {
            view_canvas_.draw_background(b->image, l.x, l.y, l.tile_h, l.tile_v || b->repeat_v, l.alpha);
        }
    }
}

bool Engine::first_background_covers_view() {
    for (const BackgroundLayer& l : backgrounds) {
        if (!l.visible || l.foreground) continue;
        const Background* b = assets.background_at(l.index);
        if (b == nullptr || b->image.empty() || !(l.alpha >= 1) || !std::isfinite(l.x) || !std::isfinite(l.y)) return false;
        // Drawn first, opaque and over every pixel, it leaves nothing of the clear colour to see.
        const int top = static_cast<int>(std::nearbyint(std::clamp(l.y - view_canvas_.offset_y(), -1e9, 1e9)));
        const int left = static_cast<int>(std::nearbyint(std::clamp(l.x - view_canvas_.offset_x(), -1e9, 1e9)));
        const bool across = l.tile_h || (left <= 0 && left + b->image.width >= view_frame_.width);
        const bool down = l.tile_v || (top <= 0 && top + b->image.height >= view_frame_.height);
        return across && down && opaque_background(l.index, b->image);
    }
    return false;
}

bool Engine::opaque_background(int index, const Image& img) {
    if (index < 0) return false;
    const auto at = static_cast<std::size_t>(index);
    if (opaque_.size() <= at) opaque_.resize(at + 1, -1);
    if (opaque_[at] < 0) {
        opaque_[at] = std::all_of(img.pixels.begin(), img.pixels.end(), [](Color c) { return alpha_of(c) == 255; }) ? 1 : 0;
    }
    return opaque_[at] == 1;
}

void Engine::draw() {
    const View& v = rt.view();
    if (view_frame_.width != v.w || view_frame_.height != v.h) view_frame_ = Image(v.w, v.h);
    const int lw = std::max(1, backend.window_width()), lh = std::max(1, backend.window_height());
    if (layer_.width != lw || layer_.height != lh) {
        layer_ = Image(lw, lh);
        shown_.valid = false;
    }
    // A frame nobody looks at is only noted (a later picture() draws it); its layer is not drawn at all.
    const bool pixels = backend.wants_pixels();
    view_canvas_.start_picture(pixels ? CanvasMode::draw : CanvasMode::record);
    layer_canvas_.start_picture(pixels ? CanvasMode::draw : CanvasMode::discard);
    layer_reused_ = false;

    canvas_ = &view_canvas_;
    view_canvas_.set_offset(std::floor(v.x), std::floor(v.y));
    if (!first_background_covers_view()) view_canvas_.clear(background_color);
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
    if (layer_reused_ && layer_canvas_.calls() == shown_.layer_calls) {
        backend.present_unchanged(layer_);
    } else {
        backend.present(layer_);
    }
}

void Engine::draw_frame(Filter f, double x, double y) {
    if (!backend.wants_pixels()) return;  // nobody looks at this frame: skip the pixel work
    view_canvas_.flush();
    if (f == Filter::none && x == 0 && y == 0 && layer_.width == view_frame_.width && layer_.height == view_frame_.height) {
        // Shown as it is: the layer itself tells whether it holds this picture already.
        if (shown_.valid && shown_.filter == f && shown_.layer_calls == layer_canvas_.calls() &&
            layer_.pixels == view_frame_.pixels) {
            layer_reused_ = true;
            return;
        }
        layer_.pixels = view_frame_.pixels;
        shown_.frame = Image();
        shown_.filter = f;
        shown_.x = x, shown_.y = y;
        shown_.layer_calls = layer_canvas_.calls();
        shown_.valid = true;
        return;
    }
    // The same picture through the same filter again: the filtered one is still at hand, and when nothing
    // has been drawn over the layer since, the layer holds it already.
    const bool same_picture = shown_.valid && shown_.filter == f && shown_.frame.width == view_frame_.width &&
                              shown_.frame.pixels == view_frame_.pixels;
    if (same_picture && shown_.x == x && shown_.y == y && shown_.layer_calls == layer_canvas_.calls()) {
        layer_reused_ = true;
        return;
    }
    const Image* src = &view_frame_;
    if (f != Filter::none) {
        if (!same_picture && f == Filter::hq2x) hq_.hq2x(view_frame_, filtered_);
        if (!same_picture && f == Filter::hq4x) hq_.hq4x(view_frame_, filtered_);
        src = &filtered_;
    }
    // Whatever the filter gives fills the view's frame in the layer, its shape kept; a view of another shape
    // than the window's leaves black bars beside it.
    const FrameRect r = fit_frame(layer_.width, layer_.height, view_frame_.width, view_frame_.height);
    const double xs = static_cast<double>(r.w) / src->width;
    const double ys = static_cast<double>(r.h) / src->height;
    const bool fills = r.x == 0 && r.y == 0 && r.w == layer_.width && r.h == layer_.height;
    if (!fills) layer_canvas_.clear(c_black);
    if (fills && xs == std::floor(xs) && xs == ys && x == 0 && y == 0 && xs >= 1) {
        if (xs == 1) {
            layer_.pixels = src->pixels;
        } else {
            scale_nearest(*src, layer_, static_cast<int>(xs));
        }
    } else {
        layer_canvas_.draw_image(*src, x + r.x, y + r.y, xs, ys, 1);
    }
    if (!same_picture) shown_.frame = view_frame_;
    shown_.filter = f;
    shown_.x = x, shown_.y = y;
    shown_.layer_calls = layer_canvas_.calls();
    shown_.valid = true;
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
