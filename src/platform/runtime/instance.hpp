#pragma once
// An instance of an object type: the built-in variables every object of the game has.
#include <array>
#include <cstdint>

#include "platform/image.hpp"
#include "platform/path.hpp"
#include "platform/room_data.hpp"
#include "platform/runtime/watched.hpp"

namespace tav {

class Runtime;
struct TypeInfo;

constexpr int alarm_count = 12;
constexpr int user_event_count = 16;

class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    virtual ~Instance() = default;

    InstanceId id = noone;

    Watched<double> x{this, 0};
    Watched<double> y{this, 0};
    double xprevious = 0, yprevious = 0;
    double xstart = 0, ystart = 0;

    // Speeds in pixels per frame; speed and direction are their polar view (see below).
    double hspeed = 0, vspeed = 0;
    double gravity = 0;
    double gravity_direction = 270;
    double friction = 0;

    Watched<int> sprite_index{this, -1};
    Watched<int> mask_index{this, -1};   // -1: the sprite is the mask
    double image_index = 0;
    double image_speed = 1;
    Watched<double> image_xscale{this, 1};
    Watched<double> image_yscale{this, 1};
    Watched<double> image_angle{this, 0};
    Color image_blend = 0xFFFFFF;
    double image_alpha = 1;

    double depth = 0;
    bool visible = true;
    bool persistent = false;

    // Alarms count frames down; a value <= 0 is off.
    std::array<double, alarm_count> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

    // Motion along a stored path, after the speeds in the motion phase: the path (-1 none), how far along
    // it (0 its start, 1 its end), pixels per frame (below 0 backwards), what happens at an end, and where
    // the path's own (0, 0) lies in the room.
    int path_index = -1;
    double path_position = 0;
    double path_speed = 0;
    PathEnd path_endaction = PathEnd::stop;
    double path_origin_x = 0, path_origin_y = 0;
    // Starts the path from its start. Relative: its first point is laid where the instance stands;
    // absolute: the instance goes to the path's first point as the path's numbers say.
    void path_start(int path, double speed, PathEnd end, bool absolute);
    void path_end() { path_index = -1; }

    // Polar view of (hspeed, vspeed). The direction is kept while the speed is 0.
    double speed() const;
    double direction() const;
    void set_speed(double s);
    void set_direction(double d);
    void motion_set(double dir, double spd);
    void motion_add(double dir, double spd);

    const TypeInfo& type() const { return *type_; }
    Runtime& rt() const { return *rt_; }
    class Engine& eng() const;   // defined in platform/engine.hpp
    bool alive() const { return alive_; }
    bool active() const { return alive_ && active_; }
    int image_number() const;
    // Runs this instance's user event n (0..15), if its type has one.
    void user(int n);
    void event_alarm(int n);

    // Helpers the game's object types use all the time (defined in runtime.hpp).
    template <class T> bool place_meeting(double px, double py) const;
    template <class T> T* instance_place(double px, double py) const;
    template <class T> T* first() const;
    template <class T> T* find(InstanceId other) const;
    template <class T> int instance_number() const;
    template <class T> bool instance_exists() const;
    template <class T> T* create(double px, double py) const;
    void destroy();
    bool place_free_of(const TypeInfo& t, double px, double py) const;

private:
    friend class Runtime;
    friend void note_box_changed(Instance& owner);
    void remember_direction() const;

    Runtime* rt_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool alive_ = false;
    bool active_ = true;
    bool box_dirty_ = false;      // waiting in the runtime's list of moved instances
    bool in_grid_ = false;
    mutable double direction_memory_ = 0;
    // Grid cells the instance is filed under (inclusive), and its stamp for de-duplicating query results.
    int cell_x0_ = 0, cell_y0_ = 0, cell_x1_ = -1, cell_y1_ = -1;
    mutable std::uint32_t query_stamp_ = 0;
};

}  // namespace tav
