#pragma once
// Backgrounds: whole pictures (sky, hills) and tilesets (a grid of 16 x 16 tiles).
#include <string>

#include "platform/image.hpp"

namespace tav {

constexpr int tile_size = 16;

struct Background {
    std::string name;        // asset name, "bg_..."
    int index = -1;          // line in assets/backgrounds/index.txt
    bool tileset = false;    // assembled from "tile COL ROW" blocks
    bool repeat_v = false;   // a picture that repeats downward too (a sea under a map)
    Image image;
    std::string source;
};

}  // namespace tav
