#pragma once
// Where the view's picture lies in the window: as large as the window allows with the view's own shape
// kept, centred, with black bars on the sides that are left over. Drawing and the pointer use the same place,
// so a touch lands on the room pixel it covers in every window shape.
namespace tav {

struct FrameRect {
    int x = 0, y = 0, w = 0, h = 0;   // in window (layer) pixels
    bool operator==(const FrameRect&) const = default;
};

inline FrameRect fit_frame(int layer_w, int layer_h, int view_w, int view_h) {
    if (layer_w <= 0 || layer_h <= 0 || view_w <= 0 || view_h <= 0) return {0, 0, layer_w, layer_h};
    FrameRect r{0, 0, layer_w, layer_h};
    const long long lw = layer_w, lh = layer_h;
    if (lw * view_h > lh * view_w) {
        r.w = static_cast<int>(lh * view_w / view_h);
    } else {
        r.h = static_cast<int>(lw * view_h / view_w);
    }
    r.x = (layer_w - r.w) / 2;
    r.y = (layer_h - r.h) / 2;
    return r;
}

}  // namespace tav
