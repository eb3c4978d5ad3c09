#pragma once
// A sprite as the game sees it: frames of equal size, an origin, and a collision mask.
#include <string>
#include <vector>

#include "platform/image.hpp"

namespace tav {

enum class MaskKind { box, precise };

struct Sprite {
    std::string name;            // asset name, "spr_..."
    int index = -1;              // position in the asset table
    int width = 0;
    int height = 0;
    int xorigin = 0;
    int yorigin = 0;
    MaskKind mask = MaskKind::box;
    // The collision box in sprite pixels, inclusive (left, top, right, bottom).
    // For a precise mask it is the tight box of all opaque pixels.
    int bbox_left = 0, bbox_top = 0, bbox_right = -1, bbox_bottom = -1;
    std::vector<Image> frames;   // at least one frame once loaded
    // Per frame, one byte per pixel: 1 where the mask is solid (precise masks only).
    std::vector<std::vector<unsigned char>> solid;
    bool placeholder = false;    // declared only; art still to come
    std::string source;          // file it came from, for reports

    int frame_count() const { return static_cast<int>(frames.size()); }
    bool solid_at(int frame, int px, int py) const {
        if (px < 0 || py < 0 || px >= width || py >= height || solid.empty()) return false;
        const auto& s = solid[static_cast<std::size_t>(frame) % solid.size()];
        return s[static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px)] != 0;
    }
};

}  // namespace tav
