#pragma once
// What the controller draws the view's frame through on its way to the window (nearest, hq2x, hq4x),
// and the colour shaders sprites are drawn with (inverted colours, an outline).
#include <cstdint>
#include <vector>

#include "platform/image.hpp"
#include "platform/render/worker_pool.hpp"

namespace tav {

namespace detail {
// The rows an hq filter works in, kept between frames so a frame allocates nothing.
struct HqScratch {
    std::vector<int> planes;              // three source rows, each as colour, Y, U and V planes
    std::vector<std::uint64_t> wide;      // the same rows with each colour spread out for blending
    std::vector<int> links;               // how each pixel compares with its neighbours, two rows of them
    std::vector<int> keys;                // each pixel's key: which neighbours differ from it
};
}  // namespace detail

// Every pixel becomes a factor x factor block; alpha is copied. A factor below 1 is an error
// (std::invalid_argument). dst is resized; its old memory is reused when it is big enough. For all the
// scalers dst may be src itself.
void scale_nearest(const Image& src, Image& dst, int factor);

// hq2x and hq4x: each pixel is compared with its 8 neighbours (the image's edge pixels repeat outwards) in
// YUV, two colours counting as different when |dY| > 48, |dU| > 7 or |dV| > 6; the pattern of differing
// neighbours picks, for each corner of the pixel's 2x2 or 4x4 block, a shape (sharp, soft, slope, diagonal
// ...) that blends the pixel with the neighbours on that corner's side. Frames are opaque: the result has
// alpha 255. dst is resized to 2x / 4x the source. Each call sets up a few rows of scratch memory; Hq4x
// keeps its own between frames.
void hq2x(const Image& src, Image& dst);
// The single-threaded hq4x; Hq4x::run gives exactly the same pixels.
void hq4x(const Image& src, Image& dst);

// hq2x and hq4x on several threads, for the full-window frame every step. Made once: it owns its threads
// and the scratch rows they work in, so a frame allocates nothing once dst has its size. Gives exactly the
// pixels of the single-threaded filters.
class HqScaler {
public:
    // threads = 0: one per hardware thread, at most 8.
    explicit HqScaler(int threads = 0);

    int threads() const { return pool_.size(); }
    // Split the source rows into bands shared out over the threads; dst is resized to 2x / 4x.
    void hq2x(const Image& src, Image& dst) { scale(2, src, dst); }
    void hq4x(const Image& src, Image& dst) { scale(4, src, dst); }
    void run(const Image& src, Image& dst) { hq4x(src, dst); }

private:
    void scale(int factor, const Image& src, Image& dst);

    WorkerPool pool_;
    std::vector<detail::HqScratch> scratch_;  // one per worker
};
using Hq4x = HqScaler;

// RGB inverted, alpha kept.
Image invert_colors(const Image& src);

// A one-pixel outline of colour c around the pixels with alpha > 0: the result is 2 pixels wider and taller,
// with the source drawn unchanged at (1, 1). The outline takes every transparent pixel that shares a side
// with an opaque one (one that only touches it at a corner stays clear), and is opaque whatever the alpha
// byte of c, since colours the game gives are 0xRRGGBB.
Image outline(const Image& src, Color c);

}  // namespace tav
