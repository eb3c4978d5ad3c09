#pragma once
// A 32-bit picture: the frame we draw into, every sprite frame, every tileset.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tav {

// Colours are 0xAARRGGBB. Blend colours given by the game are 0xRRGGBB (alpha ignored).
using Color = std::uint32_t;

constexpr Color rgba(unsigned r, unsigned g, unsigned b, unsigned a = 255) {
    return (Color(a & 255u) << 24) | (Color(r & 255u) << 16) | (Color(g & 255u) << 8) | Color(b & 255u);
}
constexpr unsigned alpha_of(Color c) { return (c >> 24) & 255u; }
constexpr unsigned red_of(Color c) { return (c >> 16) & 255u; }
constexpr unsigned green_of(Color c) { return (c >> 8) & 255u; }
constexpr unsigned blue_of(Color c) { return c & 255u; }

constexpr Color c_white = 0xFFFFFFFFu;
constexpr Color c_black = 0xFF000000u;
constexpr Color c_transparent = 0x00000000u;

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  // row-major, width * height

    Image() = default;
    // Sizes and offsets are multiplied in 64 bits: a picture of 65536 x 65536 overflows an int.
    Image(int w, int h, Color fill = c_transparent)
        : width(w), height(h), pixels(w > 0 && h > 0 ? area(w, h) : 0, fill) {}

    static std::size_t area(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h); }
    bool empty() const { return width <= 0 || height <= 0; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t offset(int x, int y) const { return area(y, width) + static_cast<std::size_t>(x); }
    Color at(int x, int y) const { return pixels[offset(x, y)]; }
    Color& at(int x, int y) { return pixels[offset(x, y)]; }
    void fill(Color c) { pixels.assign(pixels.size(), c); }
};

}  // namespace tav
