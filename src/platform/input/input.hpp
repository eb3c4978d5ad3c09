#pragma once
// What the player is doing this frame: keys with their pressed/released edges, touches and the mouse,
// on-screen keys, and the gamepad. The runtime calls begin_frame() once at the top of every step; the game
// only reads.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/backend.hpp"
#include "platform/keys.hpp"

namespace tav {

// To turn window positions into room positions: the view shows view_w x view_h of the room from
// (view_x, view_y), drawn into the frame rectangle (frame_x, frame_y, frame_w, frame_h) of a layer_w x
// layer_h layer that covers the window. A frame of width 0 fills the whole layer.
struct ViewMapping {
    double view_x = 0, view_y = 0, view_w = 384, view_h = 216;
    int layer_w = 384, layer_h = 216;
    int frame_x = 0, frame_y = 0, frame_w = 0, frame_h = 0;
};

// The room position under a window pixel.
double window_to_room_x(const ViewMapping& m, double window_x);
double window_to_room_y(const ViewMapping& m, double window_y);

using KeyOwner = std::int64_t;  // an instance id, or a room token chosen by the runtime

// On-screen key rectangles are laid out on the play view's size and scaled to the layer.
constexpr double onscreen_design_w = 384;
constexpr double onscreen_design_h = 216;

class Input {
public:
    // Start of a frame: takes the devices' state, computes pressed/released edges against last frame, applies
    // on-screen keys (held while any touch is inside their rectangle), aliases and simulated keys.
    void begin_frame(const RawInput& raw, const ViewMapping& map);

    // vk_anykey reads any key, vk_nokey reads "no key at all".
    bool down(int key) const;
    bool pressed(int key) const;
    bool released(int key) const;
    // The key pressed by itself (its device, an on-screen key or a simulation), not through an alias: the
    // editor's letter keys must not fire from the arrow keys that stand for them in play.
    bool pressed_itself(int key) const { return real_key(key) && own_[static_cast<std::size_t>(key)].pressed; }
    bool down_itself(int key) const { return real_key(key) && own_[static_cast<std::size_t>(key)].down; }

    // While `from` is down, `to` reads as down too (the game maps X onto its jump key).
    void set_alias(int from, int to);
    void clear_aliases();
    // While pad button `b` is down, `key` reads as held by a device (the pad plays the game's keys).
    void mirror_pad(PadButton b, int key);
    // While pad axis `axis` is pushed more than half way toward `sign` (-1 or 1), `key` reads as held the
    // same way.
    void mirror_pad_axis(int axis, int sign, int key);
    void clear_pad_mirrors();

    // Take effect at once, in the middle of a frame: a simulated press reads down and pressed now and stays
    // down until simulate_release; a simulated release reads up and released now.
    void simulate_press(int key);
    void simulate_release(int key);

    // Every key and mouse button reads up with no edges. One still held stays up until it is let go and
    // pressed again, so a click that closed a menu does not also land on the screen beneath it.
    void clear();
    // The same for one key alone: it reads up with no edges until let go and pressed again. The keys aliased
    // onto it go with it, or one of them held would press it again next frame.
    void clear_key(int key);

    int last_key() const { return last_key_; }

    // Rectangles in the 384 x 216 design space, corners inclusive, scaled to the view's frame in the layer.
    int add_onscreen_key(KeyOwner owner, double x1, double y1, double x2, double y2, int key);
    void remove_onscreen_key(int handle);
    void retire_owner(KeyOwner owner);
    // Retires the keys of every owner for which `gone` holds.
    void retire_owners_if(const std::function<bool(KeyOwner)>& gone);
    std::size_t onscreen_key_count() const { return onscreen_.size(); }

    // Touch points 0..max_touches-1; touch 0 is also the mouse's left button.
    bool touch_down(int i) const;
    bool touch_pressed(int i) const;
    bool touch_released(int i) const;
    // Whether any finger (not the mouse) has touched the screen since the run began.
    bool touch_seen() const { return touch_seen_; }
    int touch_window_x(int i) const;
    int touch_window_y(int i) const;
    double touch_room_x(int i) const;
    double touch_room_y(int i) const;

    // Buttons 1 left, 2 right, 3 middle.
    bool mouse_down(int button) const;
    bool mouse_pressed(int button) const;
    bool mouse_released(int button) const;

    // Gamepad 0. A disconnected pad reads all buttons up and all axes 0.
    bool pad_connected() const { return pad_connected_; }
    bool pad_down(PadButton b) const;
    bool pad_pressed(PadButton b) const;
    bool pad_released(PadButton b) const;
    double pad_axis(int axis) const;  // 0 left x, 1 left y, 2 right x, 3 right y, in -1..1

    bool backgrounded() const { return backgrounded_; }  // the system sent the game to the background this frame
    bool quit_requested() const { return quit_; }        // stays set once the window was closed

private:
    // One button of any device: its reading this frame and the edges against the last one.
    struct Button {
        bool down = false, pressed = false, released = false;
        bool held_over_clear = false;  // held when clear() ran: reads up until let go
        void update(bool source);
        void drop();  // clear(): up, no edges
    };
    struct OnscreenKey {
        int handle;
        KeyOwner owner;
        double x1, y1, x2, y2;
        int key;
    };
    struct Touch {
        Button button;
        int x = 0, y = 0;
    };

    const Touch* touch(int i) const;  // nothing out of range
    const Button* mouse(int button) const;
    bool real_key(int key) const { return key > vk_anykey && key < key_count; }
    bool aliased_down(int key) const;  // held through an alias from a key that is down on its own
    void refresh_alias_targets(int from);
    void drop_key(int key);

    std::array<Button, key_count> own_{};     // each key on its own: device, on-screen key or simulation
    std::array<bool, key_count> down_{};      // what the game reads: own state or an alias
    std::array<bool, key_count> pressed_{};
    std::array<bool, key_count> released_{};
    std::array<bool, key_count> simulated_{};
    std::array<bool, key_count> device_{};    // held by the keyboard, an on-screen key or the pad; simulation aside
    std::vector<std::pair<int, int>> aliases_;
    std::vector<std::pair<PadButton, int>> pad_mirrors_;
    struct AxisMirror {
        int axis, sign, key;
    };
    std::vector<AxisMirror> axis_mirrors_;
    int last_key_ = vk_nokey;

    std::vector<OnscreenKey> onscreen_;
    int next_handle_ = 1;

    std::array<Touch, max_touches> touches_{};
    bool touch_seen_ = false;
    bool finger0_down_ = false;               // touch 0 came from a finger last frame, not the mouse
    std::array<Button, 3> mouse_{};
    ViewMapping map_{};

    bool pad_connected_ = false;
    std::array<Button, pad_button_count> pad_{};
    std::array<double, 4> pad_axes_{};

    bool backgrounded_ = false;
    bool quit_ = false;
};

}  // namespace tav
