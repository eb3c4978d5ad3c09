#include "platform/input/input.hpp"

#include <algorithm>

namespace tav {

namespace {
// A stick rests a little off its centre; only a push past half way counts.
constexpr double axis_pushed = 0.5;

struct Frame {
    double x, y, w, h;
};
Frame frame_of(const ViewMapping& m) {
    if (m.frame_w <= 0 || m.frame_h <= 0) return {0, 0, static_cast<double>(m.layer_w), static_cast<double>(m.layer_h)};
    return {static_cast<double>(m.frame_x), static_cast<double>(m.frame_y), static_cast<double>(m.frame_w),
            static_cast<double>(m.frame_h)};
}
}  // namespace

double window_to_room_x(const ViewMapping& m, double window_x) {
    const Frame f = frame_of(m);
    return m.view_x + (f.w > 0 ? (window_x - f.x) * m.view_w / f.w : window_x);
}

double window_to_room_y(const ViewMapping& m, double window_y) {
    const Frame f = frame_of(m);
    return m.view_y + (f.h > 0 ? (window_y - f.y) * m.view_h / f.h : window_y);
}

void Input::Button::update(bool source) {
    if (held_over_clear && !source) held_over_clear = false;
    const bool now = source && !held_over_clear;
    pressed = now && !down;
    released = !now && down;
    down = now;
}

void Input::Button::drop() {
    held_over_clear = held_over_clear || down;
    down = pressed = released = false;
}

void Input::begin_frame(const RawInput& raw, const ViewMapping& map) {
    map_ = map;

    // Touch 0 and the mouse's left button are one pointer: either device presses it, and the mouse gives
    // its position whenever no finger is down.
    struct Pointer { bool held; int x, y; };
    std::array<Pointer, max_touches> pointers{};
    for (std::size_t i = 0; i < pointers.size(); ++i) {
        const auto& t = raw.touches[i];
        touch_seen_ = touch_seen_ || t.down;
        pointers[i] = (i == 0 && !t.down) ? Pointer{raw.mouse_left, raw.mouse_x, raw.mouse_y}
                                          : Pointer{t.down, t.x, t.y};
        // A finger lifted this frame is released where it last touched: the release places things there.
        const bool finger_was_down = i == 0 ? finger0_down_ : touches_[i].button.down;
        if (!pointers[i].held && touches_[i].button.down && finger_was_down) {
            pointers[i].x = touches_[i].x, pointers[i].y = touches_[i].y;
        }
        touches_[i].button.update(pointers[i].held);
        touches_[i].x = pointers[i].x;
        touches_[i].y = pointers[i].y;
    }
    finger0_down_ = raw.touches[0].down;
    mouse_[0].update(pointers[0].held);
    mouse_[1].update(raw.mouse_right);
    mouse_[2].update(raw.mouse_middle);

    // On-screen keys follow the fingers as the devices report them; a finger held through clear() keeps
    // its key up through the key's own state, like a keyboard key would.
    std::array<bool, key_count> virtual_held{};  // by an on-screen key or a mirrored pad button
    const Frame frame = frame_of(map);
    const double sx = frame.w / onscreen_design_w;
    const double sy = frame.h / onscreen_design_h;
    for (const auto& k : onscreen_) {
        if (!real_key(k.key)) continue;
        for (const auto& p : pointers) {
            const double px = p.x - frame.x, py = p.y - frame.y;
            if (p.held && px >= k.x1 * sx && px <= k.x2 * sx && py >= k.y1 * sy && py <= k.y2 * sy) {
                virtual_held[static_cast<std::size_t>(k.key)] = true;
            }
        }
    }

    pad_connected_ = raw.pad_connected;
    for (std::size_t b = 0; b < pad_.size(); ++b) pad_[b].update(raw.pad_connected && raw.pad[b]);
    for (std::size_t a = 0; a < pad_axes_.size(); ++a) {
        pad_axes_[a] = raw.pad_connected ? std::clamp(raw.pad_axes[a], -1.0, 1.0) : 0.0;
    }

    // A mirrored pad button holds its key the way a finger on an on-screen key does.
    for (const auto& [button, key] : pad_mirrors_) {
        if (raw.pad_connected && raw.pad[static_cast<std::size_t>(button)]) {
            virtual_held[static_cast<std::size_t>(key)] = true;
        }
    }
    for (const AxisMirror& m : axis_mirrors_) {
        if (pad_axes_[static_cast<std::size_t>(m.axis)] * m.sign > axis_pushed) {
            virtual_held[static_cast<std::size_t>(m.key)] = true;
        }
    }

    for (int k = vk_anykey + 1; k < key_count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        device_[i] = raw.keys[i] || virtual_held[i];
        own_[i].update(device_[i] || simulated_[i]);
    }
    for (int k = vk_anykey + 1; k < key_count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool was = down_[i];
        down_[i] = own_[i].down || aliased_down(k);
        pressed_[i] = down_[i] && !was;
        released_[i] = !down_[i] && was;
        if (own_[i].pressed) last_key_ = k;
    }

    backgrounded_ = raw.backgrounded;
    quit_ = quit_ || raw.quit;
}

bool Input::aliased_down(int key) const {
    for (const auto& [from, to] : aliases_) {
        if (to == key && own_[static_cast<std::size_t>(from)].down) return true;
    }
    return false;
}

void Input::refresh_alias_targets(int from) {
    for (const auto& [f, to] : aliases_) {
        if (f != from) continue;
        const auto i = static_cast<std::size_t>(to);
        const bool now = own_[i].down || aliased_down(to);
        if (now != down_[i]) {
            pressed_[i] = now;
            released_[i] = !now;
        }
        down_[i] = now;
    }
}

bool Input::down(int key) const {
    if (key == vk_anykey || key == vk_nokey) {
        const bool any = std::any_of(down_.begin() + vk_anykey + 1, down_.end(), [](bool b) { return b; });
        return key == vk_anykey ? any : !any;
    }
    return real_key(key) && down_[static_cast<std::size_t>(key)];
}

bool Input::pressed(int key) const {
    if (key == vk_anykey || key == vk_nokey) {
        const bool any = std::any_of(pressed_.begin() + vk_anykey + 1, pressed_.end(), [](bool b) { return b; });
        return key == vk_anykey ? any : !any;
    }
    return real_key(key) && pressed_[static_cast<std::size_t>(key)];
}

bool Input::released(int key) const {
    if (key == vk_anykey || key == vk_nokey) {
        const bool any = std::any_of(released_.begin() + vk_anykey + 1, released_.end(), [](bool b) { return b; });
        return key == vk_anykey ? any : !any;
    }
    return real_key(key) && released_[static_cast<std::size_t>(key)];
}

void Input::set_alias(int from, int to) {
    if (!real_key(from) || !real_key(to) || from == to) return;
    const auto same = [&](const std::pair<int, int>& a) { return a.first == from && a.second == to; };
    if (std::none_of(aliases_.begin(), aliases_.end(), same)) aliases_.emplace_back(from, to);
}

void Input::clear_aliases() { aliases_.clear(); }

void Input::mirror_pad(PadButton button, int key) {
    if (static_cast<std::size_t>(button) >= pad_.size() || !real_key(key)) return;
    pad_mirrors_.emplace_back(button, key);
}

void Input::mirror_pad_axis(int axis, int sign, int key) {
    if (axis < 0 || axis >= static_cast<int>(pad_axes_.size()) || (sign != -1 && sign != 1) || !real_key(key)) return;
    axis_mirrors_.push_back({axis, sign, key});
}

void Input::clear_pad_mirrors() {
    pad_mirrors_.clear();
    axis_mirrors_.clear();
}

void Input::simulate_press(int key) {
    if (!real_key(key)) return;
    const auto i = static_cast<std::size_t>(key);
    simulated_[i] = true;
    own_[i].held_over_clear = false;
    own_[i].down = true;
    down_[i] = true;
    pressed_[i] = true;
    released_[i] = false;
    last_key_ = key;
    refresh_alias_targets(key);
}

void Input::simulate_release(int key) {
    if (!real_key(key)) return;
    const auto i = static_cast<std::size_t>(key);
    simulated_[i] = false;
    // A key the keyboard still holds would come straight back next frame; like clear(), it waits for a
    // real release.
    own_[i].held_over_clear = device_[i];
    own_[i].down = false;
    down_[i] = aliased_down(key);
    pressed_[i] = false;
    released_[i] = !down_[i];
    refresh_alias_targets(key);
}

void Input::drop_key(int key) {
    const auto i = static_cast<std::size_t>(key);
    own_[i].drop();
    own_[i].held_over_clear = device_[i];
    simulated_[i] = false;
    down_[i] = pressed_[i] = released_[i] = false;
}

void Input::clear() {
    for (int k = vk_anykey + 1; k < key_count; ++k) drop_key(k);
    for (auto& t : touches_) t.button.drop();
    for (auto& m : mouse_) m.drop();
}

void Input::clear_key(int key) {
    if (!real_key(key)) return;
    for (const auto& [from, to] : aliases_) {
        if (to == key) drop_key(from);
    }
    drop_key(key);
}

int Input::add_onscreen_key(KeyOwner owner, double x1, double y1, double x2, double y2, int key) {
    const int handle = next_handle_++;
    onscreen_.push_back({handle, owner, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), key});
    return handle;
}

void Input::remove_onscreen_key(int handle) {
    std::erase_if(onscreen_, [&](const OnscreenKey& k) { return k.handle == handle; });
}

void Input::retire_owner(KeyOwner owner) {
    std::erase_if(onscreen_, [&](const OnscreenKey& k) { return k.owner == owner; });
}

void Input::retire_owners_if(const std::function<bool(KeyOwner)>& gone) {
    std::erase_if(onscreen_, [&](const OnscreenKey& k) { return gone(k.owner); });
}

const Input::Touch* Input::touch(int i) const {
    return i >= 0 && i < max_touches ? &touches_[static_cast<std::size_t>(i)] : nullptr;
}

const Input::Button* Input::mouse(int button) const {
    return button >= 1 && button <= 3 ? &mouse_[static_cast<std::size_t>(button - 1)] : nullptr;
}

bool Input::touch_down(int i) const { return touch(i) && touch(i)->button.down; }
bool Input::touch_pressed(int i) const { return touch(i) && touch(i)->button.pressed; }
bool Input::touch_released(int i) const { return touch(i) && touch(i)->button.released; }
int Input::touch_window_x(int i) const { return touch(i) ? touch(i)->x : 0; }
int Input::touch_window_y(int i) const { return touch(i) ? touch(i)->y : 0; }

double Input::touch_room_x(int i) const { return window_to_room_x(map_, touch_window_x(i)); }

double Input::touch_room_y(int i) const { return window_to_room_y(map_, touch_window_y(i)); }

bool Input::mouse_down(int button) const { return mouse(button) && mouse(button)->down; }
bool Input::mouse_pressed(int button) const { return mouse(button) && mouse(button)->pressed; }
bool Input::mouse_released(int button) const { return mouse(button) && mouse(button)->released; }

bool Input::pad_down(PadButton b) const {
    const auto i = static_cast<std::size_t>(b);
    return i < pad_.size() && pad_[i].down;
}
bool Input::pad_pressed(PadButton b) const {
    const auto i = static_cast<std::size_t>(b);
    return i < pad_.size() && pad_[i].pressed;
}
bool Input::pad_released(PadButton b) const {
    const auto i = static_cast<std::size_t>(b);
    return i < pad_.size() && pad_[i].released;
}

double Input::pad_axis(int axis) const {
    return axis >= 0 && axis < static_cast<int>(pad_axes_.size()) ? pad_axes_[static_cast<std::size_t>(axis)] : 0.0;
}

}  // namespace tav
