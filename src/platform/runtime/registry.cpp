#include <atomic>
#include <cmath>

#include "platform/runtime/runtime.hpp"
#include "platform/runtime/types.hpp"

namespace tav {
namespace {

double number(const FieldValue& v, const char* name) {
    if (!v.is_number) throw std::invalid_argument(std::string(name) + " wants a number, not \"" + v.text + "\"");
    return v.number;
}

int sprite_by_name(Instance& i, const std::string& name) {
    const int s = i.rt().sprite_index(name);
    if (s < 0) throw std::invalid_argument("no sprite named " + name);
    return s;
}

}  // namespace

Registry::Registry() = default;

void Registry::add_builtin_fields(std::map<std::string, FieldSetter, std::less<>>& f) {
    f["x"] = [](Instance& i, const FieldValue& v) { i.x = number(v, "x"); };
    f["y"] = [](Instance& i, const FieldValue& v) { i.y = number(v, "y"); };
    f["hspeed"] = [](Instance& i, const FieldValue& v) { i.hspeed = number(v, "hspeed"); };
    f["vspeed"] = [](Instance& i, const FieldValue& v) { i.vspeed = number(v, "vspeed"); };
    f["speed"] = [](Instance& i, const FieldValue& v) { i.set_speed(number(v, "speed")); };
    f["direction"] = [](Instance& i, const FieldValue& v) { i.set_direction(number(v, "direction")); };
    f["gravity"] = [](Instance& i, const FieldValue& v) { i.gravity = number(v, "gravity"); };
    f["gravity_direction"] = [](Instance& i, const FieldValue& v) { i.gravity_direction = number(v, "gravity_direction"); };
    f["friction"] = [](Instance& i, const FieldValue& v) { i.friction = number(v, "friction"); };
    f["image_index"] = [](Instance& i, const FieldValue& v) { i.image_index = number(v, "image_index"); };
    f["image_speed"] = [](Instance& i, const FieldValue& v) { i.image_speed = number(v, "image_speed"); };
    f["image_xscale"] = [](Instance& i, const FieldValue& v) { i.image_xscale = number(v, "image_xscale"); };
    f["image_yscale"] = [](Instance& i, const FieldValue& v) { i.image_yscale = number(v, "image_yscale"); };
    f["image_angle"] = [](Instance& i, const FieldValue& v) { i.image_angle = number(v, "image_angle"); };
    f["image_alpha"] = [](Instance& i, const FieldValue& v) { i.image_alpha = number(v, "image_alpha"); };
    f["image_blend"] = [](Instance& i, const FieldValue& v) { i.image_blend = static_cast<Color>(number(v, "image_blend")); };
    // Sprites are named in room files; a number is taken as an index.
    f["sprite_index"] = [](Instance& i, const FieldValue& v) {
        i.sprite_index = v.is_number ? static_cast<int>(v.number) : sprite_by_name(i, v.text);
    };
    f["mask_index"] = [](Instance& i, const FieldValue& v) {
        i.mask_index = v.is_number ? static_cast<int>(v.number) : sprite_by_name(i, v.text);
    };
    f["depth"] = [](Instance& i, const FieldValue& v) { i.depth = number(v, "depth"); };
    f["visible"] = [](Instance& i, const FieldValue& v) { i.visible = number(v, "visible") != 0; };
    f["persistent"] = [](Instance& i, const FieldValue& v) { i.persistent = number(v, "persistent") != 0; };
    for (int n = 0; n < alarm_count; ++n) {
        f["alarm" + std::to_string(n)] = [n](Instance& i, const FieldValue& v) {
            i.alarm[static_cast<std::size_t>(n)] = number(v, "alarm");
        };
    }
}

std::size_t next_type_slot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

TypeInfo& Registry::insert(std::unique_ptr<TypeInfo> info, std::type_index cpp, std::size_t slot) {
    if (by_name_.count(info->traits.name) != 0) throw std::logic_error("object type registered twice: " + info->traits.name);
    if (by_cpp_.count(cpp) != 0) throw std::logic_error("C++ type registered twice: " + info->traits.name);
    info->index = static_cast<int>(types_.size());
    TypeInfo& ref = *info;
    by_cpp_[cpp] = &ref;
    if (by_slot_.size() <= slot) by_slot_.resize(slot + 1, nullptr);
    by_slot_[slot] = &ref;
    by_name_[ref.traits.name] = &ref;
    types_.push_back(std::move(info));
    finalized_ = false;
    return ref;
}

void Registry::finalize() {
    const std::size_t n = types_.size();
    for (auto& t : types_) {
        t->is_a.assign(n, 0);
        t->descendants.clear();
        for (const TypeInfo* a = t.get(); a != nullptr; a = a->base) t->is_a[static_cast<std::size_t>(a->index)] = 1;
    }
    for (auto& t : types_) {
        for (auto& d : types_) {
            if (d->is_a[static_cast<std::size_t>(t->index)]) t->descendants.push_back(d.get());
        }
        t->events.collisions.clear();
        for (const auto& [cpp, handler] : t->events.collision_specs) {
            auto it = by_cpp_.find(cpp);
            if (it == by_cpp_.end()) {
                throw std::logic_error("object type " + t->traits.name + " collides with an unregistered type " + cpp.name());
            }
            t->events.collisions.emplace_back(it->second, handler);
        }
    }
    finalized_ = true;
}

const TypeInfo* Registry::find(std::string_view name) const {
    std::string key(name);
    if (key.rfind("obj_", 0) == 0 && by_name_.count(key) == 0) key = key.substr(4);
    auto it = by_name_.find(key);
    return it == by_name_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::at(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return types_[static_cast<std::size_t>(index)].get();
}

}  // namespace tav
