#pragma once
// Turns a room's map letters into terrain instances and the tiles that draw them.
//
// Terrain: every horizontal run of one letter whose legend entry has a type becomes one
// instance at the run's first cell, xscale = the run's length (terrain sprites are 16 x 16
// boxes, so the scaled instance covers the run exactly).
//
// Tiles: a letter with tile style S is drawn from the tileset "bg_" + S (S as written when it
// already starts with "bg_"). Every such tileset is 4 x 4 tiles, one per neighbour mask,
// where a neighbour counts when its letter has the same tile style:
//     bit 1 = above, 2 = right, 4 = below, 8 = left;  tile column = mask % 4, row = mask / 4
//
//             col 0        col 1          col 2          col 3
//     row 0   0 alone      1 up           2 right        3 up+right
//     row 1   4 down       5 up+down      6 right+down   7 up+right+down
//     row 2   8 left       9 up+left      10 left+right  11 up+left+right
//     row 3   12 down+left 13 up+down+left 14 grass top  15 inside
//                                          (left+right+down)
// A style "S+T" is drawn from S's tileset and counts neighbours of the style S or T (their own first part) as
// the same, so ground meets a path drawn from another tileset without an edge toward it.
// So (0,0) is a lone block, (2,3) the middle of a grass top, (3,3) buried ground, (2,1) a top
// left corner and (0,3) a top right corner. At the room's edges the outside counts as the same
// style on the left, the right and below, because ground runs on off screen; above does not,
// so the top row of the room still gets its grass.
//
// Slopes: a letter whose type is one of the eight slopes (slope_r, slope_l, slope_sr, slope_sl,
// islope_r, islope_l, islope_sr, islope_sl) is drawn from the slope rows of its tileset, below the
// sixteen mask tiles. Its part is 0 for a slope of one cell, 1 for the low (thin) half and 2 for the
// high (thick) half of a slope stretched over a run of two cells; its tile is at column kind % 4
// (r, l, sr, sl) and row 4 + 2 * part, one row lower for the hanging (i) kinds:
//     rows 4, 5  one cell, floor and hanging;  rows 6, 7  thin halves;  rows 8, 9  thick halves. A run of slope letters longer than two cells is refused: one slope rises one cell, so
// a longer run would be a sawtooth. Next to a slope, a neighbour counts as ground only where the
// slope's side facing it is full: a floor slope's bottom, a hanging slope's top, and the high side
// of either, so the ground beside a slope's low end shows its edge.
#include <string>
#include <vector>

#include "platform/room_data.hpp"

namespace tav {

struct TerrainPiece {
    std::string type;
    double x, y, xscale, yscale;
};

struct TilePlacement {
    std::string background;   // tileset name
    int left, top;            // the tile's top left in the tileset, in pixels
    double x, y;              // where it is drawn in the room
};

// Fills `pieces` and `tiles` (cleared first), row by row from the top, left to right. Throws AssetError
// naming the room's file and the row's line for a run of slope letters too long.
void build_map(const RoomData& room, std::vector<TerrainPiece>& pieces, std::vector<TilePlacement>& tiles);

}  // namespace tav
