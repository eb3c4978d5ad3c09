#pragma once
// Object types: the registry, event tables with inheritance, and the fields room files may set.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/room_data.hpp"
#include "platform/runtime/instance.hpp"

namespace tav {

using Handler = std::function<void(Instance&)>;
using CollisionHandler = std::function<void(Instance&, Instance&)>;

enum class MouseEvent { left_pressed, left_released, left_down, right_pressed, right_released, right_down,
                        global_left_pressed, global_left_released, global_left_down,
                        global_right_pressed, global_right_released, global_right_down };

// The event table of one type. A derived type starts from a copy of its base's table.
struct Events {
    Handler create, destroy, begin_step, step, end_step, draw, draw_gui, draw_gui_end;
    Handler outside_room, room_start, room_end, game_start, game_end, animation_end, async;
    std::array<Handler, alarm_count> alarm{};
    std::array<Handler, user_event_count> user{};
    // Collisions as declared (by C++ type of the other), resolved to types by Registry::finalize().
    std::vector<std::pair<std::type_index, CollisionHandler>> collision_specs;
    std::vector<std::pair<const struct TypeInfo*, CollisionHandler>> collisions;
    std::map<int, Handler> key_pressed, key_down, key_released;
    std::map<MouseEvent, Handler> mouse;
};

using FieldSetter = std::function<void(Instance&, const FieldValue&)>;

struct TypeSpec {
    std::string name;          // the game's name, without "obj_"
    std::string sprite;        // default sprite ("" none)
    std::string mask;          // default mask ("" the sprite)
    double depth = 0;
    bool visible = true;
    bool persistent = false;
};

struct TypeInfo {
    TypeSpec traits;
    std::string asset_name;                    // "obj_" + name
    int index = -1;                            // position in the registry
    const TypeInfo* base = nullptr;            // nullptr: derives from Instance alone
    Events events;
    std::map<std::string, FieldSetter, std::less<>> fields;
    std::function<std::unique_ptr<Instance>()> make;
    std::vector<char> is_a;                    // is_a[t] != 0 when this type is t or derives from it
    std::vector<const TypeInfo*> descendants;  // itself and every type derived from it
    bool has_collisions() const { return !events.collisions.empty(); }
    bool derives_from(const TypeInfo& t) const { return t.index < static_cast<int>(is_a.size()) && is_a[static_cast<std::size_t>(t.index)]; }
};

template <class T>
class EventTable {
public:
    explicit EventTable(Events& e) : e_(e) {}
#define TAV_EVENT_SLOT(slot)                                                  \
    template <class U> void slot(void (U::*fn)()) { e_.slot = wrap(fn); }
    TAV_EVENT_SLOT(create)
    TAV_EVENT_SLOT(destroy)
    TAV_EVENT_SLOT(begin_step)
    TAV_EVENT_SLOT(step)
    TAV_EVENT_SLOT(end_step)
    TAV_EVENT_SLOT(draw)
    TAV_EVENT_SLOT(draw_gui)
    TAV_EVENT_SLOT(draw_gui_end)
    TAV_EVENT_SLOT(outside_room)
    TAV_EVENT_SLOT(room_start)
    TAV_EVENT_SLOT(room_end)
    TAV_EVENT_SLOT(game_start)
    TAV_EVENT_SLOT(game_end)
    TAV_EVENT_SLOT(animation_end)
    TAV_EVENT_SLOT(async)
#undef TAV_EVENT_SLOT
    template <class U> void alarm(int n, void (U::*fn)()) { e_.alarm.at(static_cast<std::size_t>(n)) = wrap(fn); }
    template <class U> void user(int n, void (U::*fn)()) { e_.user.at(static_cast<std::size_t>(n)) = wrap(fn); }
    template <class U> void key_pressed(int key, void (U::*fn)()) { e_.key_pressed[key] = wrap(fn); }
    template <class U> void key_down(int key, void (U::*fn)()) { e_.key_down[key] = wrap(fn); }
    template <class U> void key_released(int key, void (U::*fn)()) { e_.key_released[key] = wrap(fn); }
    template <class U> void mouse(MouseEvent m, void (U::*fn)()) { e_.mouse[m] = wrap(fn); }
    // Collision with Other and every type derived from it; replaces an inherited entry for the same Other.
    template <class Other, class U, class O> void collision(void (U::*fn)(O&)) {
        static_assert(std::is_base_of_v<O, Other>);
        static_assert(std::is_base_of_v<U, T>);
        const std::type_index other(typeid(Other));
        std::erase_if(e_.collision_specs, [&](const auto& c) { return c.first == other; });
        e_.collision_specs.emplace_back(other, [fn](Instance& self, Instance& o) {
            (static_cast<T&>(self).*fn)(static_cast<O&>(static_cast<Other&>(o)));
        });
    }
    // Removes an inherited handler.
    void clear_step() { e_.step = nullptr; }
    void clear_draw() { e_.draw = nullptr; }

private:
    template <class U> static Handler wrap(void (U::*fn)()) {
        static_assert(std::is_base_of_v<U, T>);
        return [fn](Instance& i) { (static_cast<T&>(i).*fn)(); };
    }
    Events& e_;
};

template <class T>
class FieldTable {
public:
    explicit FieldTable(std::map<std::string, FieldSetter, std::less<>>& f) : f_(f) {}
    template <class U> void add(const std::string& name, double U::*m) {
        f_[name] = [m](Instance& i, const FieldValue& v) { static_cast<T&>(i).*m = number_of(name_hint(), v); };
    }
    template <class U> void add(const std::string& name, int U::*m) {
        f_[name] = [m](Instance& i, const FieldValue& v) { static_cast<T&>(i).*m = static_cast<int>(std::nearbyint(number_of(name_hint(), v))); };
    }
    template <class U> void add(const std::string& name, bool U::*m) {
        f_[name] = [m](Instance& i, const FieldValue& v) { static_cast<T&>(i).*m = number_of(name_hint(), v) != 0; };
    }
    template <class U> void add(const std::string& name, std::string U::*m) {
        f_[name] = [m](Instance& i, const FieldValue& v) { static_cast<T&>(i).*m = v.text; };
    }
    template <class U> void add(const std::string& name, InstanceId U::*m) {
        f_[name] = [m](Instance& i, const FieldValue& v) { static_cast<T&>(i).*m = static_cast<InstanceId>(number_of(name_hint(), v)); };
    }
    void add(const std::string& name, FieldSetter setter) { f_[name] = std::move(setter); }

private:
    static const char* name_hint() { return "field"; }
    static double number_of(const char* what, const FieldValue& v) {
        if (!v.is_number) throw std::invalid_argument(std::string(what) + " wants a number, not \"" + v.text + "\"");
        return v.number;
    }
    std::map<std::string, FieldSetter, std::less<>>& f_;
};

// A small number for each C++ type, given out on first use, so a registry finds a type by indexing instead of
// hashing its type_index on every query.
std::size_t next_type_slot();
template <class T> std::size_t type_slot() {
    static const std::size_t slot = next_type_slot();
    return slot;
}

// Every object type of the game, by C++ type and by asset name.
class Registry {
public:
    Registry();

    template <class T, class Base = Instance>
    TypeInfo& add(TypeSpec traits) {
        static_assert(std::is_base_of_v<Base, T>);
        static_assert(std::is_base_of_v<Instance, T>);
        auto info = std::make_unique<TypeInfo>();
        const TypeInfo* base = nullptr;
        if constexpr (!std::is_same_v<Base, Instance>) {
            base = &of<Base>();
            info->events = base->events;
            info->fields = base->fields;
        } else {
            add_builtin_fields(info->fields);
        }
        info->base = base;
        info->traits = std::move(traits);
        info->asset_name = "obj_" + info->traits.name;
        info->make = [] { return std::unique_ptr<Instance>(new T()); };
        // A type that declares no events or fields of its own keeps its base's (copied above).
        EventTable<T> table(info->events);
        if constexpr (requires { T::events(table); }) T::events(table);
        FieldTable<T> fields(info->fields);
        if constexpr (requires { T::fields(fields); }) T::fields(fields);
        return insert(std::move(info), std::type_index(typeid(T)), type_slot<T>());
    }

    template <class T> const TypeInfo& of() const {
        const std::size_t slot = type_slot<T>();
        if (slot >= by_slot_.size() || by_slot_[slot] == nullptr) {
            throw std::logic_error(std::string("object type not registered: ") + typeid(T).name());
        }
        return *by_slot_[slot];
    }
    // By the game's name ("pimo") or the asset name ("obj_pimo").
    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* at(int index) const;
    int size() const { return static_cast<int>(types_.size()); }
    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }
    // Resolves collisions and type relations once every type is registered. Types may still be added later
    // (tests do), followed by another finalize().
    void finalize();
    bool finalized() const { return finalized_; }

private:
    TypeInfo& insert(std::unique_ptr<TypeInfo> info, std::type_index cpp, std::size_t slot);
    static void add_builtin_fields(std::map<std::string, FieldSetter, std::less<>>& fields);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::type_index, TypeInfo*> by_cpp_;
    std::vector<TypeInfo*> by_slot_;   // by type_slot<T>()
    std::unordered_map<std::string, TypeInfo*> by_name_;
    bool finalized_ = false;
};

}  // namespace tav
