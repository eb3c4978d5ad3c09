#pragma once
// Backgrounds, assets/backgrounds/<name>.bg, in one of two shapes.
//
// A tileset, a grid of 16 x 16 tiles written tile by tile (tiles not written stay transparent):
//   tileset COLS ROWS
//   tile COL ROW               followed by 16 rows of 16 pixels
//
// A picture, painted by layers in file order, each over the ones before:
//   size W H
//   gradient TOP BOTTOM [Y0 Y1]   vertical, over rows Y0 up to Y1 (not included), default the
//                                  whole height; four bands with ordered dithering between them
//   rect X Y W H COLOR
//   sprite NAME X Y [repeat_x DX] [repeat_y DY]
//                                  frame 0 of a sprite, placed by its origin like any drawn
//                                  sprite; a repeat tiles it across the whole picture
//   rows [X Y]                     raw pixel rows below, top left at X Y (default 0 0)
//   repeat_v                       as a room's background it repeats downward too, not only across
// Colours are #rrggbb or palette letters. Both shapes may have a `palette` block of extra
// colours, as sprites do.
#include <functional>
#include <string>
#include <string_view>

#include "platform/assets/palette.hpp"
#include "platform/background.hpp"
#include "platform/sprite.hpp"

namespace tav {

using SpriteLookup = std::function<const Sprite*(std::string_view name)>;

Background load_background(const std::string& path, const Palette& palette, const SpriteLookup& sprites);
Background parse_background(std::string_view text, const std::string& name, const std::string& source_name,
                            const Palette& palette, const SpriteLookup& sprites);

}  // namespace tav
