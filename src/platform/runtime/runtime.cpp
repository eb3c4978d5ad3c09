#include "platform/runtime/runtime.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace tav {

// A uniform grid of cells over the room (and a margin around it); positions beyond it clamp to the edge
// cells, so far-away instances are still found by queries that reach the edge.
struct Runtime::Grid {
    static constexpr int cell = 64;
    static constexpr int margin = 4;  // cells beyond each side of the room
    int cols = 1, rows = 1;
    std::vector<std::vector<Instance*>> cells;

    void reset(double w, double h) {
        // No wider than the largest room: beyond it, positions clamp to the edge cells like any outside.
        cols = static_cast<int>(std::ceil(std::clamp(w, 1.0, double(max_room_side)) / cell)) + 2 * margin;
        rows = static_cast<int>(std::ceil(std::clamp(h, 1.0, double(max_room_side)) / cell)) + 2 * margin;
        cells.assign(static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows), {});
    }
    int col(int px) const { return std::clamp(floor_div(px) + margin, 0, cols - 1); }
    int row(int py) const { return std::clamp(floor_div(py) + margin, 0, rows - 1); }
    std::size_t index(int c, int r) const { return static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c); }
    std::vector<Instance*>& at(int c, int r) { return cells[index(c, r)]; }
    const std::vector<Instance*>& at(int c, int r) const { return cells[index(c, r)]; }
    static int floor_div(int v) { return v >= 0 ? v / cell : -((-v + cell - 1) / cell); }
};

Runtime::Runtime(const Registry& registry) : registry_(registry), grid_(std::make_unique<Grid>()) {
    if (!registry_.finalized()) throw std::logic_error("the type registry must be finalized before a runtime uses it");
    by_type_.resize(static_cast<std::size_t>(registry_.size()));
    grid_->reset(room_width_, room_height_);
}

Runtime::~Runtime() = default;

// ---------------------------------------------------------------- assets

void Runtime::set_sprites(std::vector<const Sprite*> by_index) {
    sprites_ = std::move(by_index);
    sprite_names_.clear();
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i] != nullptr) sprite_names_[sprites_[i]->name] = static_cast<int>(i);
    }
}

const Sprite* Runtime::sprite(int index) const {
    if (index < 0 || index >= static_cast<int>(sprites_.size())) return nullptr;
    return sprites_[static_cast<std::size_t>(index)];
}

int Runtime::sprite_index(std::string_view name) const {
    auto it = sprite_names_.find(std::string(name));
    return it == sprite_names_.end() ? -1 : it->second;
}

void Runtime::set_paths(std::vector<const Path*> by_index) { paths_ = std::move(by_index); }

const Path* Runtime::path(int index) const {
    if (index < 0 || index >= static_cast<int>(paths_.size())) return nullptr;
    return paths_[static_cast<std::size_t>(index)];
}

int Runtime::path_index(std::string_view name) const {
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i] != nullptr && paths_[i]->name == name) return static_cast<int>(i);
    }
    return -1;
}

void Instance::path_start(int path, double speed, PathEnd end, bool absolute) {
    const Path* p = rt_ != nullptr ? rt_->path(path) : nullptr;
    if (p == nullptr) {
        path_index = -1;
        return;
    }
    path_index = path;
    path_position = speed < 0 ? 1 : 0;
    path_speed = speed;
    path_endaction = end;
    const PathPoint first = p->at(path_position);
    path_origin_x = absolute ? 0 : x - first.x;
    path_origin_y = absolute ? 0 : y - first.y;
    if (absolute) {
        x = first.x;
        y = first.y;
    }
}

int Instance::image_number() const {
    const Sprite* s = rt_ != nullptr ? rt_->sprite(sprite_index) : nullptr;
    return s != nullptr ? s->frame_count() : 0;
}

void Instance::user(int n) { rt_->event_user(*this, n); }
void Instance::event_alarm(int n) { rt_->event_alarm(*this, n); }
void Instance::destroy() {
    if (alive_) rt_->destroy(*this);
}
bool Instance::place_free_of(const TypeInfo& t, double px, double py) const { return !rt_->place_meeting(*this, px, py, t); }

// ---------------------------------------------------------------- rooms

int Runtime::add_room(RoomData room) {
    if (!room.follow.empty() && registry_.find(room.follow) == nullptr) {
        throw std::runtime_error(room.source + ":" + std::to_string(room.view_line) +
                                 ": the view follows an unknown object type " + room.follow);
    }
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        if (rooms_[i].name == room.name) {
            rooms_[i] = std::move(room);
            return static_cast<int>(i);
        }
    }
    rooms_.push_back(std::move(room));
    room_size_override_.emplace_back(-1, -1);
    room_view_override_.emplace_back(-1, -1);
    return static_cast<int>(rooms_.size()) - 1;
}

int Runtime::room_index(std::string_view name) const {
    for (std::size_t i = 0; i < rooms_.size(); ++i) {
        if (rooms_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

const RoomData* Runtime::room_data(int index) const {
    if (index < 0 || index >= room_count()) return nullptr;
    return &rooms_[static_cast<std::size_t>(index)];
}

std::string Runtime::room_name() const {
    const RoomData* r = room_data(room_);
    return r != nullptr ? r->name : std::string();
}

void Runtime::set_room_size(int index, int w, int h) {
    if (room_data(index) != nullptr) room_size_override_[static_cast<std::size_t>(index)] = {w, h};
}

void Runtime::set_room_view_size(int index, int w, int h) {
    if (room_data(index) != nullptr) room_view_override_[static_cast<std::size_t>(index)] = {w, h};
}

void Runtime::goto_room(int index) {
    if (room_data(index) == nullptr) throw std::out_of_range("no room with index " + std::to_string(index));
    pending_room_ = index;
}

void Runtime::start(int index) {
    if (room_data(index) == nullptr) throw std::out_of_range("no room with index " + std::to_string(index));
    change_room(index, true);
}

void Runtime::enter_room_now(int index) {
    if (room_data(index) == nullptr) throw std::out_of_range("no room with index " + std::to_string(index));
    change_room(index, false);
    free_dead();
}

void Runtime::set_room_code(const std::string& room, std::function<void(Runtime&)> code) { room_code_[room] = std::move(code); }
void Runtime::set_code_line_handler(std::function<void(Runtime&, const FieldAssignment&)> handler) { code_line_handler_ = std::move(handler); }
void Runtime::set_map_builder(std::function<void(Runtime&, const RoomData&)> builder) { map_builder_ = std::move(builder); }

namespace {

std::string at_line(const RoomData& r, int line) { return r.source + ":" + std::to_string(line) + ": "; }

}  // namespace

void Runtime::change_room(int index, bool game_start) {
    const int old_room = room_;
    if (old_room >= 0) {
        for (Instance* i : snapshot()) {
            if (i->active()) run(i->type().events.room_end, *i);
        }
        if (trace) trace(*this, "room end " + room_name());
    }
    // Non-persistent instances leave with the room, without their destroy events.
    for (Instance* i : std::vector<Instance*>(order_)) {
        if (!i->persistent) {
            erase_from_lists(*i);
            auto it = by_id_.find(i->id);
            dead_.push_back(std::move(it->second));
            by_id_.erase(it);
        }
    }
    free_dead();

    room_ = index;
    pending_room_ = -1;
    const RoomData& data = rooms_[static_cast<std::size_t>(index)];
    const auto [ow, oh] = room_size_override_[static_cast<std::size_t>(index)];
    room_width_ = ow > 0 ? ow : data.width;
    room_height_ = oh > 0 ? oh : data.height;
    const auto [vw, vh] = room_view_override_[static_cast<std::size_t>(index)];
    view_ = View{};
    view_.w = vw > 0 ? vw : data.view_width;
    view_.h = vh > 0 ? vh : data.view_height;
    view_.follow = data.follow.empty() ? nullptr : registry_.find(data.follow);
    view_.hborder = data.border_h;
    view_.vborder = data.border_v;
    reset_grid();
    if (trace) trace(*this, "room start " + data.name);
    if (on_room_enter) on_room_enter(*this, old_room, index);

    if (map_builder_) map_builder_(*this, data);

    const InstanceId base = placed_id_base + static_cast<InstanceId>(index) * placed_ids_per_room;
    InstanceId ordinal = 0;
    for (const PlacedObject& obj : data.objects) {
        const TypeInfo* t = registry_.find(obj.type);
        if (t == nullptr) throw std::runtime_error(at_line(data, obj.line) + "unknown object type " + obj.type);
        const InstanceId id = obj.explicit_id ? *obj.explicit_id : base + ordinal;
        ++ordinal;
        if (by_id_.count(id) != 0) {
            // A persistent instance placed in a room it has already been created in is not made twice.
            if (by_id_.at(id)->persistent) continue;
            throw std::runtime_error(at_line(data, obj.line) + "instance id " + std::to_string(id) + " used twice");
        }
        Instance* inst = insert(t->make(), *t, id, obj.x, obj.y);
        run(t->events.create, *inst);
        if (!inst->alive()) continue;
        for (const FieldAssignment& f : obj.fields) {
            auto it = t->fields.find(f.name);
            if (it == t->fields.end()) {
                throw std::runtime_error(at_line(data, f.line) + "object type " + t->traits.name + " has no field " + f.name);
            }
            try {
                it->second(*inst, f.value);
            } catch (const std::invalid_argument& e) {
                throw std::runtime_error(at_line(data, f.line) + e.what());
            }
        }
    }
    for (const FieldAssignment& line : data.code) {
        if (!code_line_handler_) throw std::runtime_error(at_line(data, line.line) + "room code is not understood here");
        try {
            code_line_handler_(*this, line);
        } catch (const std::invalid_argument& e) {
            throw std::runtime_error(at_line(data, line.line) + e.what());
        }
    }
    if (auto it = room_code_.find(data.name); it != room_code_.end()) it->second(*this);

    if (game_start && !game_started_) {
        game_started_ = true;
        for (Instance* i : snapshot()) {
            if (i->active()) run(i->type().events.game_start, *i);
        }
    }
    for (Instance* i : snapshot()) {
        if (i->active()) run(i->type().events.room_start, *i);
    }
    follow_view();
}

// ---------------------------------------------------------------- instances

Instance* Runtime::insert(std::unique_ptr<Instance> inst, const TypeInfo& t, InstanceId id, double x, double y) {
    Instance* i = inst.get();
    i->rt_ = this;
    i->type_ = &t;
    i->id = id;
    i->active_ = true;
    i->x = x;
    i->y = y;
    i->xstart = i->xprevious = x;
    i->ystart = i->yprevious = y;
    i->sprite_index = t.traits.sprite.empty() ? -1 : sprite_index(t.traits.sprite);
    i->mask_index = t.traits.mask.empty() ? -1 : sprite_index(t.traits.mask);
    i->depth = t.traits.depth;
    i->visible = t.traits.visible;
    i->persistent = t.traits.persistent;
    // Alive only now, so setting its built-ins did not list it among the moved instances: it is filed below,
    // and one that removes itself in its creation event must leave no pointer in that list once freed.
    i->alive_ = true;
    by_id_[id] = std::move(inst);
    if (id >= next_id_) next_id_ = id + 1;

    auto by_id_less = [](const Instance* a, const Instance* b) { return a->id < b->id; };
    auto place_sorted = [&](std::vector<Instance*>& v) {
        if (v.empty() || v.back()->id < id) {
            v.push_back(i);
        } else {
            v.insert(std::lower_bound(v.begin(), v.end(), i, by_id_less), i);
        }
    };
    place_sorted(order_);
    if (by_type_.size() < static_cast<std::size_t>(registry_.size())) by_type_.resize(static_cast<std::size_t>(registry_.size()));
    for (const TypeInfo* a = &t; a != nullptr; a = a->base) place_sorted(by_type_[static_cast<std::size_t>(a->index)]);
    for (std::size_t k = 0; k < answering_.size(); ++k) {
        if (answers(t, static_cast<Answers>(k))) place_sorted(answering_[k]);
    }
    i->box_dirty_ = false;
    file(*i);
    return i;
}

Instance* Runtime::create(const TypeInfo& t, double x, double y) {
    const InstanceId id = next_id_;
    Instance* i = insert(t.make(), t, id, x, y);
    run(t.events.create, *i);
    return i;
}

Instance* Runtime::create_placed(const TypeInfo& t, double x, double y, InstanceId id) {
    if (by_id_.count(id) != 0) throw std::logic_error("instance id " + std::to_string(id) + " used twice");
    Instance* i = insert(t.make(), t, id, x, y);
    run(t.events.create, *i);
    return i;
}

InstanceId Runtime::terrain_id(int n) const {
    return placed_id_base + static_cast<InstanceId>(std::max(room_, 0)) * placed_ids_per_room + placed_terrain_offset + n;
}

void Runtime::erase_from_lists(Instance& i) {
    unfile(i);
    auto drop = [&](std::vector<Instance*>& v) {
        auto it = std::lower_bound(v.begin(), v.end(), &i, [](const Instance* a, const Instance* b) { return a->id < b->id; });
        if (it != v.end() && *it == &i) v.erase(it);
    };
    drop(order_);
    for (const TypeInfo* a = i.type_; a != nullptr; a = a->base) drop(by_type_[static_cast<std::size_t>(a->index)]);
    for (std::size_t k = 0; k < answering_.size(); ++k) {
        if (answers(*i.type_, static_cast<Answers>(k))) drop(answering_[k]);
    }
    if (i.box_dirty_) {
        std::erase(moved_, &i);
        i.box_dirty_ = false;
    }
    i.alive_ = false;
}

void Runtime::destroy(Instance& i) {
    if (!i.alive_) return;
    run(i.type().events.destroy, i);
    if (!i.alive_) return;  // its destroy event destroyed it already
    if (on_destroyed) on_destroyed(*this, i);
    erase_from_lists(i);
    auto it = by_id_.find(i.id);
    if (it != by_id_.end()) {
        dead_.push_back(std::move(it->second));
        by_id_.erase(it);
    }
}

void Runtime::free_dead() { dead_.clear(); }

Instance* Runtime::find(InstanceId id) const {
    Instance* i = find_any(id);
    return i != nullptr && i->active_ ? i : nullptr;
}

Instance* Runtime::find_any(InstanceId id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second.get();
}

std::vector<Instance*> Runtime::all(const TypeInfo& t) const {
    std::vector<Instance*> out;
    if (static_cast<std::size_t>(t.index) >= by_type_.size()) return out;
    for (Instance* i : by_type_[static_cast<std::size_t>(t.index)]) {
        if (i->active_) out.push_back(i);
    }
    return out;
}

Instance* Runtime::first(const TypeInfo& t) const {
    if (static_cast<std::size_t>(t.index) >= by_type_.size()) return nullptr;
    for (Instance* i : by_type_[static_cast<std::size_t>(t.index)]) {
        if (i->active_) return i;
    }
    return nullptr;
}

int Runtime::count(const TypeInfo& t) const {
    if (static_cast<std::size_t>(t.index) >= by_type_.size()) return 0;
    int n = 0;
    for (const Instance* i : by_type_[static_cast<std::size_t>(t.index)]) n += i->active_ ? 1 : 0;
    return n;
}

// ---------------------------------------------------------------- deactivation

void Runtime::deactivate(Instance& i) {
    if (!i.alive_ || !i.active_) return;
    i.active_ = false;
    unfile(i);
}

void Runtime::activate(Instance& i) {
    if (!i.alive_ || i.active_) return;
    i.active_ = true;
    if (i.box_dirty_) return;  // filed with the other moved instances
    file(i);
}

void Runtime::deactivate_all(const std::vector<InstanceId>& keep) {
    for (Instance* i : order_) {
        if (std::find(keep.begin(), keep.end(), i->id) == keep.end()) deactivate(*i);
    }
}

void Runtime::deactivate_type(const TypeInfo& t, const Instance* notme) {
    for (Instance* i : all(t)) {
        if (i != notme) deactivate(*i);
    }
}

namespace {

bool box_inside_rect(const Box& b, double left, double top, double w, double h, double x, double y) {
    // An instance without a box counts by its position.
    if (b.empty()) return x >= left && x < left + w && y >= top && y < top + h;
    return b.right >= left && b.left < left + w && b.bottom >= top && b.top < top + h;
}

}  // namespace

void Runtime::deactivate_region(double left, double top, double w, double h, bool inside, const Instance* notme) {
    flush_moved();
    for (Instance* i : std::vector<Instance*>(order_)) {
        if (!i->active_ || i == notme) continue;
        if (box_inside_rect(bbox(*i), left, top, w, h, i->x, i->y) == inside) deactivate(*i);
    }
}

void Runtime::activate_all() {
    for (Instance* i : order_) activate(*i);
}

void Runtime::activate_type(const TypeInfo& t) {
    if (static_cast<std::size_t>(t.index) >= by_type_.size()) return;
    for (Instance* i : by_type_[static_cast<std::size_t>(t.index)]) activate(*i);
}

void Runtime::activate_region(double left, double top, double w, double h, bool inside) {
    for (Instance* i : order_) {
        if (i->active_) continue;
        if (box_inside_rect(bbox(*i), left, top, w, h, i->x, i->y) == inside) activate(*i);
    }
}

bool Runtime::activate_id(InstanceId id) {
    Instance* i = find_any(id);
    if (i == nullptr) return false;
    activate(*i);
    return true;
}

// ---------------------------------------------------------------- collision

Box Runtime::bbox_at(const Instance& i, double x, double y) const {
    const Sprite* s = sprite(i.mask_index >= 0 ? static_cast<int>(i.mask_index) : static_cast<int>(i.sprite_index));
    if (s == nullptr || s->bbox_right < s->bbox_left || s->bbox_bottom < s->bbox_top) return Box{};
    const double xs = i.image_xscale, ys = i.image_yscale;
    const double l = (s->bbox_left - s->xorigin) * xs, r = (s->bbox_right + 1 - s->xorigin) * xs;
    const double t = (s->bbox_top - s->yorigin) * ys, b = (s->bbox_bottom + 1 - s->yorigin) * ys;
    double minx, maxx, miny, maxy;
    const double angle = i.image_angle;
    if (angle == 0) {
        minx = std::min(l, r), maxx = std::max(l, r);
        miny = std::min(t, b), maxy = std::max(t, b);
    } else {
        const double c = std::cos(degtorad(angle)), sn = std::sin(degtorad(angle));
        minx = miny = std::numeric_limits<double>::infinity();
        maxx = maxy = -minx;
        for (double cx : {l, r}) {
            for (double cy : {t, b}) {
                const double rx = cx * c + cy * sn, ry = -cx * sn + cy * c;
                minx = std::min(minx, rx), maxx = std::max(maxx, rx);
                miny = std::min(miny, ry), maxy = std::max(maxy, ry);
            }
        }
    }
    // Edges round half to even; the width is rounded on its own so a box keeps its size wherever it stands.
    Box box;
    box.left = iround(x + minx);
    box.right = box.left + iround(maxx - minx) - 1;
    box.top = iround(y + miny);
    box.bottom = box.top + iround(maxy - miny) - 1;
    return box;
}

bool Runtime::solid_pixel(const Instance& i, int px, int py) const {
    const Sprite* s = sprite(i.mask_index >= 0 ? static_cast<int>(i.mask_index) : static_cast<int>(i.sprite_index));
    if (s == nullptr) return false;
    if (s->mask != MaskKind::precise) return true;
    // Map the pixel's centre back into the sprite.
    double lx = px + 0.5 - i.x, ly = py + 0.5 - i.y;
    const double angle = i.image_angle;
    if (angle != 0) {
        const double c = std::cos(degtorad(angle)), sn = std::sin(degtorad(angle));
        const double rx = lx * c - ly * sn, ry = lx * sn + ly * c;
        lx = rx, ly = ry;
    }
    const double xs = i.image_xscale, ys = i.image_yscale;
    if (xs == 0 || ys == 0) return false;
    const int sx = static_cast<int>(std::floor(lx / xs + s->xorigin));
    const int sy = static_cast<int>(std::floor(ly / ys + s->yorigin));
    const int frames = std::max(1, s->frame_count());
    const int frame = static_cast<int>(std::floor(i.image_index)) % frames;
    return s->solid_at(frame < 0 ? frame + frames : frame, sx, sy);
}

bool Runtime::overlaps(const Instance& a, double ax, double ay, const Instance& b) const {
    const Box ba = bbox_at(a, ax, ay), bb = bbox(b);
    if (!ba.overlaps(bb)) return false;
    const Sprite* sa = sprite(a.mask_index >= 0 ? static_cast<int>(a.mask_index) : static_cast<int>(a.sprite_index));
    const Sprite* sb = sprite(b.mask_index >= 0 ? static_cast<int>(b.mask_index) : static_cast<int>(b.sprite_index));
    const bool pa = sa != nullptr && sa->mask == MaskKind::precise, pb = sb != nullptr && sb->mask == MaskKind::precise;
    if (!pa && !pb) return true;
    const int l = std::max(ba.left, bb.left), r = std::min(ba.right, bb.right);
    const int t = std::max(ba.top, bb.top), btm = std::min(ba.bottom, bb.bottom);
    // Test a at its trial position: shift pixels into a's frame of reference.
    const int dx = static_cast<int>(std::lround(ax - a.x)), dy = static_cast<int>(std::lround(ay - a.y));
    for (int py = t; py <= btm; ++py) {
        for (int px = l; px <= r; ++px) {
            if ((!pa || solid_pixel(a, px - dx, py - dy)) && (!pb || solid_pixel(b, px, py))) return true;
        }
    }
    return false;
}

void Runtime::reset_grid() {
    grid_->reset(room_width_, room_height_);
    for (Instance* i : order_) {
        i->in_grid_ = false;
        i->box_dirty_ = false;
    }
    moved_.clear();
    for (Instance* i : order_) {
        if (i->active_) file(*i);
    }
}

void Runtime::file(Instance& i) {
    const Box b = bbox(i);
    if (b.empty()) {
        i.in_grid_ = false;
        return;
    }
    i.cell_x0_ = grid_->col(b.left), i.cell_x1_ = grid_->col(b.right);
    i.cell_y0_ = grid_->row(b.top), i.cell_y1_ = grid_->row(b.bottom);
    for (int r = i.cell_y0_; r <= i.cell_y1_; ++r) {
        for (int c = i.cell_x0_; c <= i.cell_x1_; ++c) grid_->at(c, r).push_back(&i);
    }
    i.in_grid_ = true;
}

void Runtime::unfile(Instance& i) {
    if (!i.in_grid_) return;
    for (int r = i.cell_y0_; r <= i.cell_y1_; ++r) {
        for (int c = i.cell_x0_; c <= i.cell_x1_; ++c) {
            auto& cell = grid_->at(c, r);
            auto it = std::find(cell.begin(), cell.end(), &i);
            if (it != cell.end()) {
                *it = cell.back();
                cell.pop_back();
            }
        }
    }
    i.in_grid_ = false;
}

void Runtime::note_moved(Instance& i) {
    i.box_dirty_ = true;
    moved_.push_back(&i);
}

void Runtime::flush_moved() const {
    if (moved_.empty()) return;
    auto* self = const_cast<Runtime*>(this);  // the grid is a cache of the instances' boxes
    for (Instance* i : moved_) {
        i->box_dirty_ = false;
        if (!i->alive_) continue;
        if (!i->active_) continue;
        const Box b = bbox(*i);
        if (i->in_grid_ && !b.empty() && grid_->col(b.left) == i->cell_x0_ && grid_->col(b.right) == i->cell_x1_ &&
            grid_->row(b.top) == i->cell_y0_ && grid_->row(b.bottom) == i->cell_y1_) {
            continue;  // still in the same cells
        }
        self->unfile(*i);
        self->file(*i);
    }
    moved_.clear();
}

template <class F>
void Runtime::candidates(const Box& area, const TypeInfo& t, F&& f) const {
    flush_moved();
    if (area.empty()) return;
    ++stamp_;
    const int c0 = grid_->col(area.left), c1 = grid_->col(area.right);
    const int r0 = grid_->row(area.top), r1 = grid_->row(area.bottom);
    for (int r = r0; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            for (Instance* i : grid_->at(c, r)) {
                if (i->query_stamp_ == stamp_) continue;
                i->query_stamp_ = stamp_;
                if (!i->active_ || !i->type_->derives_from(t)) continue;
                if (!f(i)) return;
            }
        }
    }
}

Instance* Runtime::place(const Instance& self, double x, double y, const TypeInfo& t) const {
    flush_moved();
    Instance* best = nullptr;
    candidates(bbox_at(self, x, y), t, [&](Instance* i) {
        if (i != &self && (best == nullptr || i->id < best->id) && overlaps(self, x, y, *i)) best = i;
        return true;
    });
    return best;
}

std::vector<Instance*> Runtime::place_all(const Instance& self, double x, double y, const TypeInfo& t) const {
    flush_moved();
    std::vector<Instance*> out;
    candidates(bbox_at(self, x, y), t, [&](Instance* i) {
        if (i != &self && overlaps(self, x, y, *i)) out.push_back(i);
        return true;
    });
    std::sort(out.begin(), out.end(), [](const Instance* a, const Instance* b) { return a->id < b->id; });
    return out;
}

bool Runtime::point_in(const Instance& i, const Box& b, double px, double py, bool precise) const {
    const int ix = static_cast<int>(std::floor(px)), iy = static_cast<int>(std::floor(py));
    if (ix < b.left || ix > b.right || iy < b.top || iy > b.bottom) return false;
    return !precise || solid_pixel(i, ix, iy);
}

Instance* Runtime::collision_point(double x, double y, const TypeInfo& t, bool precise, const Instance* notme) const {
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    Instance* best = nullptr;
    candidates(Box{ix, iy, ix, iy}, t, [&](Instance* i) {
        if (i != notme && (best == nullptr || i->id < best->id) && point_in(*i, bbox(*i), x, y, precise)) best = i;
        return true;
    });
    return best;
}

bool Runtime::rect_hits(const Instance& i, const Box& b, const Box& r, bool precise) const {
    if (!b.overlaps(r)) return false;
    if (!precise) return true;
    const Sprite* s = sprite(i.mask_index >= 0 ? static_cast<int>(i.mask_index) : static_cast<int>(i.sprite_index));
    if (s == nullptr || s->mask != MaskKind::precise) return true;
    for (int py = std::max(b.top, r.top); py <= std::min(b.bottom, r.bottom); ++py) {
        for (int px = std::max(b.left, r.left); px <= std::min(b.right, r.right); ++px) {
            if (solid_pixel(i, px, py)) return true;
        }
    }
    return false;
}

namespace {

Box rect_box(double x1, double y1, double x2, double y2) {
    return Box{static_cast<int>(std::floor(std::min(x1, x2))), static_cast<int>(std::floor(std::min(y1, y2))),
               static_cast<int>(std::floor(std::max(x1, x2))), static_cast<int>(std::floor(std::max(y1, y2)))};
}

}  // namespace

Instance* Runtime::collision_rectangle(double x1, double y1, double x2, double y2, const TypeInfo& t, bool precise,
                                       const Instance* notme) const {
    const Box r = rect_box(x1, y1, x2, y2);
    Instance* best = nullptr;
    candidates(r, t, [&](Instance* i) {
        if (i != notme && (best == nullptr || i->id < best->id) && rect_hits(*i, bbox(*i), r, precise)) best = i;
        return true;
    });
    return best;
}

std::vector<Instance*> Runtime::collision_rectangle_list(double x1, double y1, double x2, double y2, const TypeInfo& t,
                                                         bool precise, const Instance* notme) const {
    const Box r = rect_box(x1, y1, x2, y2);
    std::vector<Instance*> out;
    candidates(r, t, [&](Instance* i) {
        if (i != notme && rect_hits(*i, bbox(*i), r, precise)) out.push_back(i);
        return true;
    });
    std::sort(out.begin(), out.end(), [](const Instance* a, const Instance* b) { return a->id < b->id; });
    return out;
}

bool Runtime::line_hits(const Instance& i, const Box& b, double x1, double y1, double x2, double y2, bool precise) const {
    // Clip the segment to the box [left, right + 1) x [top, bottom + 1) (Liang-Barsky).
    double t0 = 0, t1 = 1;
    const double dx = x2 - x1, dy = y2 - y1;
    auto clip = [&](double p, double q) {
        if (p == 0) return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1) return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0) return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!clip(-dx, x1 - b.left) || !clip(dx, b.right + 1 - x1 - 1e-9) || !clip(-dy, y1 - b.top) ||
        !clip(dy, b.bottom + 1 - y1 - 1e-9)) {
        return false;
    }
    if (t0 > t1) return false;
    if (!precise) return true;
    const double len = std::hypot(dx, dy) * (t1 - t0);
    const int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
    for (int k = 0; k <= steps; ++k) {
        const double tt = t0 + (t1 - t0) * k / steps;
        if (point_in(i, b, x1 + dx * tt, y1 + dy * tt, true)) return true;
    }
    return false;
}

Instance* Runtime::collision_line(double x1, double y1, double x2, double y2, const TypeInfo& t, bool precise,
                                  const Instance* notme) const {
    const Box area = rect_box(x1, y1, x2, y2);
    Instance* best = nullptr;
    candidates(area, t, [&](Instance* i) {
        if (i != notme && (best == nullptr || i->id < best->id) && line_hits(*i, bbox(*i), x1, y1, x2, y2, precise)) best = i;
        return true;
    });
    return best;
}

Instance* Runtime::nearest(double x, double y, const TypeInfo& t) const { return nth_nearest(x, y, t, 1); }

Instance* Runtime::nth_nearest(double x, double y, const TypeInfo& t, int n) const {
    std::vector<Instance*> list = all(t);
    if (n < 1 || n > static_cast<int>(list.size())) return nullptr;
    std::vector<std::pair<double, Instance*>> d;
    d.reserve(list.size());
    for (Instance* i : list) d.emplace_back(point_distance(x, y, i->x, i->y), i);
    auto less = [](const auto& a, const auto& b) { return a.first < b.first || (a.first == b.first && a.second->id < b.second->id); };
    std::nth_element(d.begin(), d.begin() + (n - 1), d.end(), less);
    return d[static_cast<std::size_t>(n - 1)].second;
}

// ---------------------------------------------------------------- events

void Runtime::run(const Handler& h, Instance& i) {
    if (h) h(i);
}

void Runtime::event_user(Instance& i, int n) {
    if (n < 0 || n >= user_event_count || !i.alive_) return;
    run(i.type().events.user[static_cast<std::size_t>(n)], i);
}

void Runtime::event_alarm(Instance& i, int n) {
    if (n < 0 || n >= alarm_count || !i.alive_) return;
    run(i.type().events.alarm[static_cast<std::size_t>(n)], i);
}

bool Runtime::answers(const TypeInfo& t, Answers a) {
    const Events& e = t.events;
    switch (a) {
        case Answers::begin_step: return static_cast<bool>(e.begin_step);
        case Answers::step: return static_cast<bool>(e.step);
        case Answers::end_step: return static_cast<bool>(e.end_step);
        case Answers::outside: return static_cast<bool>(e.outside_room);
        case Answers::collisions: return !e.collisions.empty();
        case Answers::keys: return !e.key_down.empty() || !e.key_pressed.empty() || !e.key_released.empty() || !e.mouse.empty();
        case Answers::draw_gui: return static_cast<bool>(e.draw_gui);
        case Answers::draw_gui_end: return static_cast<bool>(e.draw_gui_end);
        case Answers::count: break;
    }
    return false;
}

std::vector<Instance*>& Runtime::borrow_list() {
    if (spare_lists_.empty()) spare_lists_.push_back(std::make_unique<std::vector<Instance*>>());
    lent_lists_.push_back(std::move(spare_lists_.back()));
    spare_lists_.pop_back();
    std::vector<Instance*>& list = *lent_lists_.back();
    list.clear();
    return list;
}

std::vector<Instance*>& Runtime::borrow_snapshot(const std::vector<Instance*>& from) {
    std::vector<Instance*>& list = borrow_list();
    for (Instance* i : from) {
        if (i->active_) list.push_back(i);
    }
    return list;
}

void Runtime::give_back(std::vector<Instance*>& list) {
    for (auto it = lent_lists_.begin(); it != lent_lists_.end(); ++it) {
        if (it->get() == &list) {
            spare_lists_.push_back(std::move(*it));
            lent_lists_.erase(it);
            return;
        }
    }
}

template <class F>
void Runtime::run_list(const std::vector<Instance*>& from, F&& f) {
    std::vector<Instance*>& list = borrow_snapshot(from);
    for (Instance* i : list) {
        if (i->active()) f(*i);
    }
    give_back(list);
}

std::vector<Instance*> Runtime::snapshot() const {
    std::vector<Instance*> s;
    s.reserve(order_.size());
    for (Instance* i : order_) {
        if (i->active_) s.push_back(i);
    }
    return s;
}

template <class F>
void Runtime::run_phase(Phase p, F&& f) {
    phase_ = p;
    run_list(order_, f);
}

template <class F>
void Runtime::run_phase(Phase p, Answers a, F&& f) {
    phase_ = p;
    run_list(answering_[static_cast<std::size_t>(a)], f);
}

void Runtime::step() {
    phase_ = Phase::input;
    if (on_input) on_input(*this);
    for (Instance* i : order_) {
        i->xprevious = i->x;
        i->yprevious = i->y;
    }
    run_phase(Phase::begin_step, Answers::begin_step, [&](Instance& i) { run(i.type().events.begin_step, i); });
    phase_alarms();
    phase_keys();
    run_phase(Phase::step, Answers::step, [&](Instance& i) { run(i.type().events.step, i); });
    phase_motion();
    phase_outside();
    phase_collisions();
    run_phase(Phase::end_step, Answers::end_step, [&](Instance& i) { run(i.type().events.end_step, i); });
    phase_ = Phase::draw;
    follow_view();
    if (on_draw) on_draw(*this);
    phase_animation();
    phase_ = Phase::async;
    if (on_async) on_async(*this);
    if (pending_room_ >= 0) {
        phase_ = Phase::room_change;
        change_room(pending_room_, false);
    }
    if (on_frame_end) on_frame_end(*this);
    free_dead();
    phase_ = Phase::idle;
    ++frame_;
}

void Runtime::end_game() {
    if (ended_) return;
    ended_ = true;
    for (Instance* i : snapshot()) {
        if (i->active()) run(i->type().events.game_end, *i);
    }
}

void Runtime::phase_alarms() {
    run_phase(Phase::alarms, [&](Instance& i) {
        // An alarm that a handler of this pass sets (alarm 0 starting alarm 1) has just been set to n and
        // must fire n frames from now, so it is not counted down until the next frame.
        std::array<bool, alarm_count> set_now{};
        for (int n = 0; n < alarm_count && i.active(); ++n) {
            const auto k = static_cast<std::size_t>(n);
            double& a = i.alarm[k];
            if (!std::isfinite(a)) a = -1;
            if (a <= 0 || set_now[k]) continue;
            a -= 1;
            if (a <= 0) {
                a = -1;
                const auto before = i.alarm;
                event_alarm(i, n);
                for (std::size_t m = k + 1; m < before.size(); ++m) {
                    if (i.alarm[m] != before[m]) set_now[m] = true;
                }
            }
        }
    });
}

void Runtime::phase_keys() {
    if (!key_state && !mouse_state) return;
    run_phase(Phase::keys, Answers::keys, [&](Instance& i) {
        const Events& e = i.type().events;
        if (key_state) {
            for (const auto& [key, h] : e.key_down) {
                if (i.active() && key_state(key, 1)) h(i);
            }
            for (const auto& [key, h] : e.key_pressed) {
                if (i.active() && key_state(key, 0)) h(i);
            }
            for (const auto& [key, h] : e.key_released) {
                if (i.active() && key_state(key, 2)) h(i);
            }
        }
        if (mouse_state) {
            for (const auto& [m, h] : e.mouse) {
                if (i.active() && mouse_state(m, i)) h(i);
            }
        }
    });
}

void Runtime::phase_motion() {
    phase_ = Phase::motion;
    // Motion runs no events: nothing is made, removed or put to sleep while it walks the list.
    for (Instance* i : order_) {
        if (!i->active_) continue;
        if (i->friction != 0) {
            const double s = i->speed();
            if (s > 0) {
                const double dir = i->direction();
                i->motion_set(dir, std::max(0.0, s - i->friction));
            }
        }
        if (i->gravity != 0) {
            i->remember_direction();
            i->hspeed += lengthdir_x(i->gravity, i->gravity_direction);
            i->vspeed += lengthdir_y(i->gravity, i->gravity_direction);
        }
        i->remember_direction();
        if (i->hspeed != 0) i->x += i->hspeed;
        if (i->vspeed != 0) i->y += i->vspeed;
        if (i->path_index >= 0) move_along_path(*i);
    }
}

void Runtime::move_along_path(Instance& i) const {
    const Path* p = path(i.path_index);
    if (p == nullptr) {
        i.path_index = -1;
        return;
    }
    const PathPoint first = p->points.front();
    const PathPoint last = p->points.back();
    double t = i.path_position + i.path_speed / p->length();
    if (t > 1 || t < 0) {
        const bool past_end = t > 1;
        switch (i.path_endaction) {
            case PathEnd::stop:
                t = past_end ? 1 : 0;
                i.path_index = -1;
                break;
            case PathEnd::restart:
                t = past_end ? t - 1 : t + 1;
                break;
            case PathEnd::continue_: {
                const double sign = past_end ? 1 : -1;
                i.path_origin_x += sign * (last.x - first.x);
                i.path_origin_y += sign * (last.y - first.y);
                t = past_end ? t - 1 : t + 1;
                break;
            }
            case PathEnd::reverse:
                t = past_end ? 2 - t : -t;
                i.path_speed = -i.path_speed;
                break;
        }
    }
    i.path_position = t;
    const PathPoint at = p->at(t);
    i.x = i.path_origin_x + at.x;
    i.y = i.path_origin_y + at.y;
}

void Runtime::phase_outside() {
    run_phase(Phase::outside, Answers::outside, [&](Instance& i) {
        const Events& e = i.type().events;
        if (!e.outside_room) return;
        const Box b = bbox(i);
        const bool outside = b.empty() ? (i.x < 0 || i.y < 0 || i.x >= room_width_ || i.y >= room_height_)
                                       : (b.right < 0 || b.bottom < 0 || b.left >= room_width_ || b.top >= room_height_);
        if (outside) e.outside_room(i);
    });
}

void Runtime::phase_collisions() {
    run_phase(Phase::collisions, Answers::collisions, [&](Instance& self) {
        const Events& e = self.type().events;
        for (const auto& [other_type, handler] : e.collisions) {
            if (!self.active()) return;
            for (Instance* other : place_all(self, self.x, self.y, *other_type)) {
                if (!self.active()) return;
                if (other->active()) handler(self, *other);
            }
        }
    });
}

void Runtime::phase_animation() {
    run_phase(Phase::animation, [&](Instance& i) {
        i.image_index += i.image_speed;
        const int n = i.image_number();
        if (n <= 0) return;
        bool wrapped = false;
        if (i.image_index >= n) {
            i.image_index = std::fmod(i.image_index, n);
            wrapped = true;
        } else if (i.image_index < 0) {
            i.image_index = std::fmod(i.image_index, n) + n;
            if (i.image_index >= n) i.image_index = 0;
            wrapped = true;
        }
        if (wrapped) run(i.type().events.animation_end, i);
    });
}

void Runtime::follow_view() {
    if (view_.follow != nullptr) {
        if (Instance* t = first(*view_.follow)) {
            if (t->x - view_.x < view_.hborder) view_.x = t->x - view_.hborder;
            if (view_.x + view_.w - t->x < view_.hborder) view_.x = t->x + view_.hborder - view_.w;
            if (t->y - view_.y < view_.vborder) view_.y = t->y - view_.vborder;
            if (view_.y + view_.h - t->y < view_.vborder) view_.y = t->y + view_.vborder - view_.h;
        }
    }
    view_.x = std::clamp(view_.x, 0.0, std::max(0.0, room_width_ - view_.w));
    view_.y = std::clamp(view_.y, 0.0, std::max(0.0, room_height_ - view_.h));
}

// ---------------------------------------------------------------- drawing order

void Runtime::for_each_drawn(const std::vector<double>& layer_depths, const std::function<void(Instance*, double)>& f) {
    std::vector<Instance*>& list = borrow_list();
    for (Instance* i : order_) {
        if (!i->active_ || !i->visible) continue;
        if (drawn_outside && !i->type_->events.draw && drawn_outside(*i)) continue;
        list.push_back(i);
    }
    std::stable_sort(list.begin(), list.end(), [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
    std::vector<double> layers = layer_depths;
    std::sort(layers.begin(), layers.end(), std::greater<>());
    std::size_t li = 0;
    for (Instance* i : list) {
        // A tile layer is drawn before the instances of the same depth.
        while (li < layers.size() && layers[li] >= i->depth) f(nullptr, layers[li++]);
        if (i->active()) f(i, i->depth);
    }
    while (li < layers.size()) f(nullptr, layers[li++]);
    give_back(list);
}

void Runtime::run_draw(Instance& i) {
    const Events& e = i.type().events;
    if (e.draw) {
        e.draw(i);
    } else if (draw_self) {
        draw_self(i);
    }
}

void Runtime::run_draw_gui() {
    run_phase(Phase::draw, Answers::draw_gui, [&](Instance& i) { run(i.type().events.draw_gui, i); });
    run_phase(Phase::draw, Answers::draw_gui_end, [&](Instance& i) { run(i.type().events.draw_gui_end, i); });
}

}  // namespace tav
