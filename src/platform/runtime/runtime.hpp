#pragma once
// The runtime: instances of object types living in rooms, the frame in its fixed order, collision queries,
// deactivation, views. It owns no platform device itself; the game wires input, drawing and audio in.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math.hpp"
#include "platform/path.hpp"
#include "platform/room_data.hpp"
#include "platform/sprite.hpp"
#include "platform/runtime/instance.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

struct GameState;  // the game's one record; defined by the game core

// A collision box in whole pixels with inclusive edges.
struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left || bottom < top; }
    bool overlaps(const Box& o) const {
        return !empty() && !o.empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
};

struct View {
    double x = 0, y = 0;
    int w = 384, h = 216;
    const TypeInfo* follow = nullptr;
    int hborder = 0, vborder = 0;
};

// The frame's phases, in order; the trace and the tests name them.
enum class Phase { idle, input, begin_step, alarms, keys, step, motion, outside, collisions, end_step, draw, animation, async, room_change };

// Placed instances get ids derived from their room; run-time instances count from here up.
constexpr InstanceId placed_id_base = 10'000'000;
constexpr InstanceId placed_ids_per_room = 100'000;
constexpr InstanceId placed_terrain_offset = 50'000;
constexpr InstanceId runtime_id_base = 100'000'000;

class Runtime {
public:
    explicit Runtime(const Registry& registry);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    const Registry& registry() const { return registry_; }
    template <class T> const TypeInfo& type() const { return registry_.of<T>(); }

    // ---- Assets the runtime needs to know: sprites (for boxes, frames) ----
    void set_sprites(std::vector<const Sprite*> by_index);
    const Sprite* sprite(int index) const;
    int sprite_index(std::string_view name) const;   // -1 when unknown

    // ---- Paths an instance can move along ----
    void set_paths(std::vector<const Path*> by_index);
    const Path* path(int index) const;
    int path_index(std::string_view name) const;     // -1 when unknown

    // ---- Rooms ----
    int add_room(RoomData room);                      // appended to the room order; returns its index
    int room_index(std::string_view name) const;     // -1 when unknown
    const RoomData* room_data(int index) const;
    int room_count() const { return static_cast<int>(rooms_.size()); }
    int room() const { return room_; }
    std::string room_name() const;
    double room_width() const { return room_width_; }
    double room_height() const { return room_height_; }
    // Sizes a room before it is entered (the level editor does so).
    void set_room_size(int index, int w, int h);
    void set_room_view_size(int index, int w, int h);
    // The room change takes effect at the end of the frame.
    void goto_room(int index);
    bool room_change_pending() const { return pending_room_ >= 0; }
    void cancel_room_change() { pending_room_ = -1; }
    int pending_room() const { return pending_room_; }
    // Enters the first room at once, with the game-start events.
    void start(int index);
    // Changes room at once, between frames (the sim's --room).
    void enter_room_now(int index);
    // Room creation code: C++ code per room, and the handler for the room file's `code` lines.
    void set_room_code(const std::string& room, std::function<void(Runtime&)> code);
    void set_code_line_handler(std::function<void(Runtime&, const FieldAssignment&)> handler);
    // Builds the terrain and tiles of a room's map (wired by the game to the map builder).
    void set_map_builder(std::function<void(Runtime&, const RoomData&)> builder);

    // ---- Instances ----
    Instance* create(const TypeInfo& t, double x, double y);
    // A placed instance with its room-derived id (the map's terrain); runs the create event.
    Instance* create_placed(const TypeInfo& t, double x, double y, InstanceId id);
    // The id of the n-th piece of terrain the current room's map makes.
    InstanceId terrain_id(int n) const;
    template <class T> T* create(double x, double y) { return static_cast<T*>(create(type<T>(), x, y)); }
    void destroy(Instance& i);                // runs the destroy event
    Instance* find(InstanceId id) const;      // active instances only
    Instance* find_any(InstanceId id) const;  // deactivated ones too
    template <class T> T* find(InstanceId id) const {
        Instance* i = find(id);
        return i != nullptr && i->type().derives_from(type<T>()) ? static_cast<T*>(i) : nullptr;
    }
    // Active instances of t and its descendants, in id order.
    std::vector<Instance*> all(const TypeInfo& t) const;
    template <class T> std::vector<T*> all() const {
        std::vector<T*> out;
        for (Instance* i : all(type<T>())) out.push_back(static_cast<T*>(i));
        return out;
    }
    // Calls f for every active instance of T at the time of the call, skipping any destroyed or
    // deactivated on the way.
    template <class T, class F> void with(F&& f) {
        for (T* i : all<T>()) {
            if (i->active()) f(*i);
        }
    }
    Instance* first(const TypeInfo& t) const;
    template <class T> T* first() const { return static_cast<T*>(first(type<T>())); }
    int count(const TypeInfo& t) const;
    template <class T> int count() const { return count(type<T>()); }
    bool exists(const TypeInfo& t) const { return first(t) != nullptr; }
    std::size_t instance_total() const { return order_.size(); }
    const std::vector<Instance*>& instances() const { return order_; }  // alive, deactivated included, id order
    // The next id a run-time instance will get.
    InstanceId next_id() const { return next_id_; }

    // ---- Deactivation ----
    void deactivate(Instance& i);
    void activate(Instance& i);
    void deactivate_all(const std::vector<InstanceId>& keep = {});
    void deactivate_type(const TypeInfo& t, const Instance* notme = nullptr);
    // Instances whose box lies inside (inside=true) or outside the rectangle.
    void deactivate_region(double left, double top, double w, double h, bool inside, const Instance* notme = nullptr);
    void activate_all();
    void activate_type(const TypeInfo& t);
    void activate_region(double left, double top, double w, double h, bool inside);
    bool activate_id(InstanceId id);

    // ---- Collision ----
    Box bbox(const Instance& i) const { return bbox_at(i, i.x, i.y); }
    Box bbox_at(const Instance& i, double x, double y) const;
    bool overlaps(const Instance& a, double ax, double ay, const Instance& b) const;
    Instance* place(const Instance& self, double x, double y, const TypeInfo& t) const;
    bool place_meeting(const Instance& self, double x, double y, const TypeInfo& t) const { return place(self, x, y, t) != nullptr; }
    std::vector<Instance*> place_all(const Instance& self, double x, double y, const TypeInfo& t) const;
    Instance* collision_point(double x, double y, const TypeInfo& t, bool precise, const Instance* notme = nullptr) const;
    // Whether a room point lies on the instance's mask (its precise pixels where the mask has them).
    bool point_over(const Instance& i, double x, double y) const { return point_in(i, bbox(i), x, y, true); }
    Instance* collision_rectangle(double x1, double y1, double x2, double y2, const TypeInfo& t, bool precise,
                                  const Instance* notme = nullptr) const;
    std::vector<Instance*> collision_rectangle_list(double x1, double y1, double x2, double y2, const TypeInfo& t,
                                                    bool precise, const Instance* notme = nullptr) const;
    Instance* collision_line(double x1, double y1, double x2, double y2, const TypeInfo& t, bool precise,
                             const Instance* notme = nullptr) const;
    Instance* nearest(double x, double y, const TypeInfo& t) const;
    // The n-th nearest (1 the nearest); ties by id; nullptr when there are fewer than n.
    Instance* nth_nearest(double x, double y, const TypeInfo& t, int n) const;

    // ---- The frame ----
    void step();
    // Ends the run: every instance's game-end event. The program stops once `ended()` says so.
    void end_game();
    bool ended() const { return ended_; }
    std::int64_t frame() const { return frame_; }
    Phase phase() const { return phase_; }
    View& view() { return view_; }
    const View& view() const { return view_; }
    // Hooks the game wires to the platform: input is read before the frame, the picture drawn in phase 11,
    // asynchronous results delivered in phase 13, audio advanced after the frame.
    std::function<void(Runtime&)> on_input;
    std::function<void(Runtime&)> on_draw;
    std::function<void(Runtime&)> on_async;
    std::function<void(Runtime&)> on_frame_end;
    std::function<void(Runtime&, Instance&)> on_destroyed;    // on-screen keys are retired with their owner
    // After the old room's instances are gone and before the new room's are made: tiles, backgrounds and the
    // old room's on-screen keys change here.
    std::function<void(Runtime&, int old_room, int new_room)> on_room_enter;
    std::function<void(Runtime&, const std::string&)> trace;  // room changes, for the sim's --trace
    // Runs key and mouse events: the game's input answers "is this key pressed/down/released" for the runtime.
    std::function<bool(int key, int what)> key_state;          // what: 0 pressed, 1 down, 2 released
    // The events "over me" (left_pressed ...) ask with the instance; the global ones ignore it.
    std::function<bool(MouseEvent, const Instance&)> mouse_state;

    // Draws instances: used by on_draw. Calls f(i) for every active visible instance by depth (larger first,
    // equal depths in id order), merged with the extra layers given (tile layers) at their depths.
    void for_each_drawn(const std::vector<double>& layer_depths, const std::function<void(Instance*, double layer)>& f);
    void run_draw(Instance& i);      // its draw event, or the default drawing through draw_self
    std::function<void(Instance&)> draw_self;
    // Whether an instance drawn by draw_self would land wholly outside the picture: such an instance is left
    // out of the drawing (its draw_self would touch no pixel). Instances with a draw event always run it.
    std::function<bool(const Instance&)> drawn_outside;
    void run_draw_gui();             // every instance's draw-over-screen event, then the end stage

    void event_user(Instance& i, int n);
    void event_alarm(Instance& i, int n);
    GameState* global = nullptr;
    class Engine* engine = nullptr;   // the platform around the runtime, when there is one

    // Internal: an instance's box changed.
    void note_moved(Instance& i);

private:
    struct Grid;
    Instance* insert(std::unique_ptr<Instance> inst, const TypeInfo& t, InstanceId id, double x, double y);
    void erase_from_lists(Instance& i);
    void file(Instance& i);
    void unfile(Instance& i);
    void flush_moved() const;
    template <class F> void candidates(const Box& area, const TypeInfo& t, F&& f) const;
    bool point_in(const Instance& i, const Box& b, double px, double py, bool precise) const;
    bool rect_hits(const Instance& i, const Box& b, const Box& r, bool precise) const;
    bool line_hits(const Instance& i, const Box& b, double x1, double y1, double x2, double y2, bool precise) const;
    bool solid_pixel(const Instance& i, int px, int py) const;
    // The phases that run only the instances whose type answers them, each kept as its own list by id.
    enum class Answers { begin_step, step, end_step, outside, collisions, keys, draw_gui, draw_gui_end, count };
    static bool answers(const TypeInfo& t, Answers a);
    std::vector<Instance*> snapshot() const;
    // The active instances of `from` now; the list is lent by the runtime until give_back().
    std::vector<Instance*>& borrow_snapshot(const std::vector<Instance*>& from);
    std::vector<Instance*>& borrow_list();   // an empty one
    void give_back(std::vector<Instance*>& list);
    template <class F> void run_phase(Phase p, F&& f);
    template <class F> void run_phase(Phase p, Answers a, F&& f);
    template <class F> void run_list(const std::vector<Instance*>& from, F&& f);
    void run(const Handler& h, Instance& i);
    void phase_alarms();
    void phase_keys();
    void phase_motion();
    void move_along_path(Instance& i) const;
    void phase_outside();
    void phase_collisions();
    void phase_animation();
    void follow_view();
    void change_room(int index, bool game_start);
    void reset_grid();
    void free_dead();

    const Registry& registry_;
    std::vector<const Sprite*> sprites_;
    std::unordered_map<std::string, int> sprite_names_;
    std::vector<const Path*> paths_;
    std::vector<RoomData> rooms_;
    std::vector<std::pair<int, int>> room_size_override_, room_view_override_;
    std::unordered_map<std::string, std::function<void(Runtime&)>> room_code_;
    std::function<void(Runtime&, const FieldAssignment&)> code_line_handler_;
    std::function<void(Runtime&, const RoomData&)> map_builder_;

    std::unordered_map<InstanceId, std::unique_ptr<Instance>> by_id_;
    std::vector<Instance*> order_;                 // alive instances by id
    std::vector<std::vector<Instance*>> by_type_;  // per type index: alive instances of it and its descendants, by id
    std::array<std::vector<Instance*>, static_cast<std::size_t>(Answers::count)> answering_;  // alive, by id
    std::vector<std::unique_ptr<std::vector<Instance*>>> spare_lists_, lent_lists_;
    std::vector<std::unique_ptr<Instance>> dead_;  // destroyed this frame, freed at its end
    mutable std::vector<Instance*> moved_;
    std::unique_ptr<Grid> grid_;
    mutable std::uint32_t stamp_ = 0;

    InstanceId next_id_ = runtime_id_base;
    std::int64_t frame_ = 0;
    Phase phase_ = Phase::idle;
    int room_ = -1;
    int pending_room_ = -1;
    bool game_started_ = false;
    bool ended_ = false;
    double room_width_ = 384, room_height_ = 216;
    View view_;
};

// ---- Instance helpers ----
template <class T> bool Instance::place_meeting(double px, double py) const { return rt_->place_meeting(*this, px, py, rt_->type<T>()); }
template <class T> T* Instance::instance_place(double px, double py) const { return static_cast<T*>(rt_->place(*this, px, py, rt_->type<T>())); }
template <class T> T* Instance::first() const { return rt_->first<T>(); }
template <class T> T* Instance::find(InstanceId other) const { return rt_->find<T>(other); }
template <class T> int Instance::instance_number() const { return rt_->count<T>(); }
template <class T> bool Instance::instance_exists() const { return rt_->first<T>() != nullptr; }
template <class T> T* Instance::create(double px, double py) const { return rt_->create<T>(px, py); }

}  // namespace tav
