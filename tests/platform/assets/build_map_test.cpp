#include "platform/assets/build_map.hpp"

#include "platform/assets/asset_error.hpp"

#include <gtest/gtest.h>

#include "platform/assets/room_loader.hpp"

namespace tav {
namespace {

RoomData room_with_map(int width, int height, const std::string& rows) {
    return parse_room("room rm_t\nsize " + std::to_string(width) + " " + std::to_string(height) +
                          "\nlegend\n  # solid ground\n  / slope_r ground\n  = solidtop bridge\n  ~ - water\n"
                          "  b block\nmap\n" + rows,
                      "rm_t.room");
}

// The tile chosen for the cell at (col, row) of the map, as its neighbour mask.
int mask_at(const std::vector<TilePlacement>& tiles, int col, int row) {
    for (const auto& t : tiles)
        if (t.x == col * 16 && t.y == row * 16) return t.left / 16 + 4 * (t.top / 16);
    return -1;
}

}  // namespace

TEST(BuildMap, RunsOfOneLetterBecomeOneScaledInstance) {
    const RoomData r = room_with_map(160, 64, "..........\n.###//##b.\n##==##bb~~\n");
    std::vector<TerrainPiece> pieces;
    std::vector<TilePlacement> tiles;
    build_map(r, pieces, tiles);
    struct Want {
        const char* type;
        double x, y, xscale;
    };
    const Want want[] = {{"solid", 16, 16, 3}, {"slope_r", 64, 16, 2}, {"solid", 96, 16, 2}, {"block", 128, 16, 1},
                         {"solid", 0, 32, 2},  {"solidtop", 32, 32, 2}, {"solid", 64, 32, 2}, {"block", 96, 32, 2}};
    ASSERT_EQ(pieces.size(), std::size(want));   // '~' is tiles only: no instance
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        EXPECT_EQ(pieces[i].type, want[i].type) << i;
        EXPECT_EQ(pieces[i].x, want[i].x) << i;
        EXPECT_EQ(pieces[i].y, want[i].y) << i;
        EXPECT_EQ(pieces[i].xscale, want[i].xscale) << i;
        EXPECT_EQ(pieces[i].yscale, 1) << i;
    }
}

TEST(BuildMap, TileFollowsNeighboursOfTheSameStyle) {
    // 8 x 5 cells. The room's bottom and sides count as ground; its top does not.
    const RoomData r = room_with_map(128, 80,
                                     "#......#\n"
                                     "...#....\n"
                                     "..###/..\n"
                                     "..#b#.##\n"
                                     "##.=####\n");
    std::vector<TerrainPiece> pieces;
    std::vector<TilePlacement> tiles;
    build_map(r, pieces, tiles);
    struct Case {
        int col, row, mask;
        const char* why;
    };
    const Case cases[] = {
        {0, 0, 8, "top left corner of the room: outside on the left, nothing above"},
        {7, 0, 2, "top right corner: outside on the right only"},
        {3, 1, 4, "a bump: ground below only"},
        {2, 2, 6, "top left corner of a ledge"},
        {4, 2, 12, "the slope beside rises from its foot on this side: the ground's right edge shows"},
        {5, 2, 16, "a lone slope_r is no mask tile: its slope tile, column 0 of row 4"},
        {2, 3, 1, "ground above; the block beside is not ground, the gap below is empty"},
        {4, 3, 5, "ground above and below; a block on the left is no ground"},
        {7, 3, 14, "the room's right edge continues the ground"},
        {0, 4, 14, "bottom left: outside left and below, ground right"},
        {1, 4, 12, "outside below, ground left"},
        {4, 4, 7, "the bridge on the left is another style"},
        {6, 4, 15, "ground all round, room bottom below"},
        {7, 4, 15, "bottom right corner: outside right and below"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mask_at(tiles, c.col, c.row), c.mask) << c.col << "," << c.row << ": " << c.why;
}

TEST(BuildMap, TilesNameTheirTilesetAndPlaceTheTile) {
    const RoomData r = room_with_map(64, 32, "....\n.=~.\n");
    std::vector<TerrainPiece> pieces;
    std::vector<TilePlacement> tiles;
    build_map(r, pieces, tiles);
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].background, "bg_bridge");
    EXPECT_EQ(tiles[1].background, "bg_water");
    // On the room's bottom row, below counts; the neighbours differ in style, so only below.
    EXPECT_EQ(tiles[0].left, 0);
    EXPECT_EQ(tiles[0].top, 16);
    EXPECT_EQ(tiles[0].x, 16);
    EXPECT_EQ(tiles[0].y, 16);
}

TEST(BuildMap, SlopesGetSlopeTilesAndJoinTheGroundOnlyAtTheirFullSides) {
    const RoomData r = parse_room(
        "room rm_t\nsize 128 64\nlegend\n  # solid ground\n  r slope_r ground\n  L slope_sl ground\n"
        "  i islope_r ground\nmap\n"
        "......#.\n"
        "..rr.#r#\n"
        "########\n"
        "LLi#....\n",
        "rm_t.room");
    std::vector<TerrainPiece> pieces;
    std::vector<TilePlacement> tiles;
    build_map(r, pieces, tiles);
    // Slope cells: tile column r 0, l 1, sr 2, sl 3; rows 4 (floor) and 5 (hanging) one cell, 6 and 7 the
    // thin halves, 8 and 9 the thick halves of two-cell slopes.
    struct SlopeCase {
        int col, row, tile_col, tile_row;
        const char* why;
    };
    const SlopeCase slopes[] = {
        {2, 1, 0, 6, "the left cell of a two-cell slope rising right is its thin half"},
        {3, 1, 0, 8, "and the right cell its thick half"},
        {6, 1, 0, 4, "a one-cell slope"},
        {0, 3, 3, 8, "a curved ramp rising left is thick on the left"},
        {1, 3, 3, 6, "and thin on the right"},
        {2, 3, 0, 5, "a hanging slope"},
    };
    for (const SlopeCase& c : slopes) {
        const TilePlacement* t = nullptr;
        for (const auto& tp : tiles)
            if (tp.x == c.col * 16 && tp.y == c.row * 16) t = &tp;
        ASSERT_NE(t, nullptr) << c.col << "," << c.row;
        EXPECT_EQ(t->background, "bg_ground");
        EXPECT_EQ(t->left, c.tile_col * 16) << c.col << "," << c.row << ": " << c.why;
        EXPECT_EQ(t->top, c.tile_row * 16) << c.col << "," << c.row << ": " << c.why;
    }
    struct Case {
        int col, row, mask;
        const char* why;
    };
    const Case ground[] = {
        {6, 0, 0, "over a slope's top there is no ground"},
        {5, 1, 4, "beside a slope's low end: edge on the right"},
        {7, 1, 14, "beside a slope's high end: no edge on the left"},
        {3, 2, 15, "under a slope's thick half and over ground"},
        {6, 2, 11, "under a one-cell slope whose low side is ground covered by ground: no grass to carry on"},
        {4, 2, 10, "open above and below"},
        {3, 3, 13, "beside the high end of a hanging slope"},
    };
    for (const Case& c : ground)
        EXPECT_EQ(mask_at(tiles, c.col, c.row), c.mask) << c.col << "," << c.row << ": " << c.why;
    // Terrain: the two-cell slopes are one instance each, stretched.
    ASSERT_GE(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].type, "slope_r");
    EXPECT_EQ(pieces[1].xscale, 2);
}

// The earth under a floor slope's low end carries on the grass of the open ground beside it (tile rows 10
// for one-cell slopes and 11 for thin halves, column by kind), so the grass meets the slope without a seam.
TEST(BuildMap, TheGrassBesideASlopesFootRunsOnUnderIt) {
    const RoomData r = parse_room(
        "room rm_t\nsize 192 48\nlegend\n  # solid ground\n  r slope_r ground\n  l slope_l ground\n"
        "  s slope_sr ground\nmap\n"
        "..rr..l.s...\n"
        "############\n"
        "#.##########\n",
        "rm_t.room");
    std::vector<TerrainPiece> pieces;
    std::vector<TilePlacement> tiles;
    build_map(r, pieces, tiles);
    struct Case {
        int col, tile;   // tile: column + 4 * row in the tileset
        const char* why;
    };
    const Case cases[] = {
        {1, 10, "the open ground beside the foot keeps its grass top"},
        {2, 0 + 4 * 11, "under the thin half of a slope rising right"},
        {3, 15, "under the thick half: plain earth"},
        {6, 1 + 4 * 10, "under a one-cell slope rising left, its low side on the right"},
        {8, 2 + 4 * 10, "under a one-cell curved ramp"},
    };
    for (const Case& c : cases) EXPECT_EQ(mask_at(tiles, c.col, 1), c.tile) << c.col << ": " << c.why;
}

TEST(BuildMap, RefusesASlopeRunLongerThanTwoCells) {
    const RoomData r = room_with_map(64, 32, "....\n.///\n");
    std::vector<TerrainPiece> pieces;
    std::vector<TilePlacement> tiles;
    try {
        build_map(r, pieces, tiles);
        FAIL() << "a three-cell slope was accepted";
    } catch (const AssetError& e) {
        // The map's second row is the file's line 11, where an editor would go to mend it.
        EXPECT_EQ(e.line, 11);
        EXPECT_NE(std::string(e.what()).find("rm_t.room:11: "), std::string::npos) << e.what();
    }
}

}  // namespace tav

namespace tav {
namespace {

TEST(BuildMap, AStyleWithAPlusMeetsTheOtherStyleWithoutAnEdge) {
    // Land round a path: the land counts the path as its own kind, the path only itself.
    const RoomData r = parse_room("room rm_t\nsize 64 48\nlegend\n  # solid land+path\n  - - path\nmap\n###\n#-#\n###\n",
                                  "rm_t.room");
    std::vector<TerrainPiece> pieces;
    std::vector<TilePlacement> tiles;
    build_map(r, pieces, tiles);
    for (const auto& t : tiles) {
        if (t.x == 16 && t.y == 16) EXPECT_EQ(t.background, "bg_path");
        else EXPECT_EQ(t.background, "bg_land");
    }
    EXPECT_EQ(mask_at(tiles, 1, 0), 2 | 4 | 8) << "above the path: every side but the room's top";
    EXPECT_EQ(mask_at(tiles, 1, 1), 0) << "the path has no path beside it";
    EXPECT_EQ(mask_at(tiles, 0, 1), 1 | 2 | 4 | 8);
}

}  // namespace
}  // namespace tav
