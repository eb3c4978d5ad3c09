#include "platform/assets/build_map.hpp"

#include <array>
#include <string_view>

#include "platform/assets/asset_error.hpp"
#include "platform/background.hpp"

namespace tav {

namespace {

const LegendEntry* entry_at(const RoomData& room, int row, int col) {
    if (row < 0 || col < 0 || row >= static_cast<int>(room.map.size())) return nullptr;
    const std::string& line = room.map[static_cast<std::size_t>(row)];
    if (col >= static_cast<int>(line.size())) return nullptr;
    auto it = room.legend.find(line[static_cast<std::size_t>(col)]);
    return it == room.legend.end() ? nullptr : &it->second;
}

// The slope kinds in the order of their tile columns; the first four are floors, the rest hang.
constexpr std::array<std::string_view, 8> slope_kinds{"slope_r",  "slope_l",  "slope_sr",  "slope_sl",
                                                      "islope_r", "islope_l", "islope_sr", "islope_sl"};
constexpr int first_slope_row = 4;
constexpr int first_foot_row = 10;

int slope_kind(const LegendEntry* e) {
    if (e == nullptr) return -1;
    for (std::size_t k = 0; k < slope_kinds.size(); ++k) {
        if (slope_kinds[k] == e->type) return static_cast<int>(k);
    }
    return -1;
}

bool rises_right(int kind) { return kind % 2 == 0; }
bool hangs(int kind) { return kind >= 4; }

enum class Part { single = 0, low = 1, high = 2 };

// Which part of its slope a slope cell is: its run of one letter decides.
Part slope_part(const RoomData& room, int row, int col, int kind) {
    const std::string& line = room.map[static_cast<std::size_t>(row)];
    const char letter = line[static_cast<std::size_t>(col)];
    const bool left_same = col > 0 && line[static_cast<std::size_t>(col - 1)] == letter;
    const bool right_same = col + 1 < static_cast<int>(line.size()) && line[static_cast<std::size_t>(col + 1)] == letter;
    if (!left_same && !right_same) return Part::single;
    const bool is_left_cell = right_same;
    return is_left_cell == rises_right(kind) ? Part::low : Part::high;
}

enum Side { above = 1, right = 2, below = 4, left = 8 };

// Whether a slope cell's side is full ground, so that the neighbour there meets it without an edge.
bool slope_side_full(int kind, Part part, Side side) {
    if (side == below) return !hangs(kind);
    if (side == above) return hangs(kind);
    if (part == Part::low) return false;
    return side == (rises_right(kind) ? right : left);
}

// The tile row of the earth under a floor slope's foot, where the grass of the flat ground beside it runs
// on under the slope; -1 where the cell is not such earth. `above` is the slope cell over the cell.
int foot_row(const RoomData& room, int row, int col, const std::string& style) {
    const LegendEntry* above = entry_at(room, row - 1, col);
    const int kind = slope_kind(above);
    if (kind < 0 || hangs(kind) || above->tile_style != style) return -1;
    const Part part = slope_part(room, row - 1, col, kind);
    if (part == Part::high) return -1;
    // The flat ground on the slope's low side must wear grass: open above.
    const int low_side = rises_right(kind) ? col - 1 : col + 1;
    const LegendEntry* beside = entry_at(room, row, low_side);
    const LegendEntry* over_beside = entry_at(room, row - 1, low_side);
    if (beside == nullptr || beside->tile_style != style || slope_kind(beside) >= 0) return -1;
    if (over_beside != nullptr && over_beside->tile_style == style) return -1;
    return first_foot_row + (part == Part::low ? 1 : 0);
}

// A tile style "land+path" is drawn from the tileset "land" and meets neighbours of the style "land" or
// "path" without an edge, so the ground round a path runs on under it instead of showing a shore there.
std::string_view tileset_of(std::string_view style) { return style.substr(0, style.find('+')); }

bool meets(std::string_view style, std::string_view neighbour) {
    const std::string_view other = tileset_of(neighbour);
    while (!style.empty()) {
        const std::size_t plus = style.find('+');
        if (style.substr(0, plus) == other) return true;
        if (plus == std::string_view::npos) break;
        style.remove_prefix(plus + 1);
    }
    return false;
}

// The file line of a map row; rooms made in code have none, and their rows count from line 1.
int map_line(const RoomData& room, int row) {
    const auto r = static_cast<std::size_t>(row);
    return r < room.map_lines.size() ? room.map_lines[r] : row + 1;
}

}  // namespace

void build_map(const RoomData& room, std::vector<TerrainPiece>& pieces, std::vector<TilePlacement>& tiles) {
    pieces.clear();
    tiles.clear();
    const int cols = room.width / tile_size;
    const int rows = room.height / tile_size;

    for (int r = 0; r < static_cast<int>(room.map.size()); ++r) {
        const std::string& line = room.map[static_cast<std::size_t>(r)];
        const int length = static_cast<int>(line.size());
        const double y = r * tile_size;

        for (int c = 0; c < length;) {
            int end = c + 1;
            while (end < length && line[static_cast<std::size_t>(end)] == line[static_cast<std::size_t>(c)]) ++end;
            if (const LegendEntry* e = entry_at(room, r, c); e && !e->type.empty()) {
                if (slope_kind(e) >= 0 && end - c > 2)
                    throw AssetError(room.source, map_line(room, r), "a run of slope letters is one or two cells long");
                pieces.push_back({e->type, static_cast<double>(c * tile_size), y, static_cast<double>(end - c), 1.0});
            }
            c = end;
        }

        for (int c = 0; c < length; ++c) {
            const LegendEntry* e = entry_at(room, r, c);
            if (!e || e->tile_style.empty()) continue;
            const std::string& style = e->tile_style;
            const std::string base(tileset_of(style));
            const std::string tileset = base.rfind("bg_", 0) == 0 ? base : "bg_" + base;
            const double x = c * tile_size;
            if (const int kind = slope_kind(e); kind >= 0) {
                const int part = static_cast<int>(slope_part(room, r, c, kind));
                const int row = first_slope_row + 2 * part + (hangs(kind) ? 1 : 0);
                tiles.push_back({tileset, (kind % 4) * tile_size, row * tile_size, x, y});
                continue;
            }
            // `facing` is the neighbour's side that faces this cell.
            auto same = [&](int nr, int nc, Side facing, bool outside_counts) {
                if (nr < 0) return false;
                if (nr >= rows || nc < 0 || nc >= cols) return outside_counts;
                const LegendEntry* n = entry_at(room, nr, nc);
                if (!n || n->tile_style.empty() || !meets(style, n->tile_style)) return false;
                const int kind = slope_kind(n);
                return kind < 0 || slope_side_full(kind, slope_part(room, nr, nc, kind), facing);
            };
            const int mask = (same(r - 1, c, below, false) ? 1 : 0) | (same(r, c + 1, left, true) ? 2 : 0) |
                             (same(r + 1, c, above, true) ? 4 : 0) | (same(r, c - 1, right, true) ? 8 : 0);
            if (const int foot = mask == 15 ? foot_row(room, r, c, style) : -1; foot >= 0) {
                tiles.push_back({tileset, (slope_kind(entry_at(room, r - 1, c)) % 4) * tile_size, foot * tile_size, x, y});
                continue;
            }
            tiles.push_back({tileset, (mask % 4) * tile_size, (mask / 4) * tile_size, x, y});
        }
    }
}

}  // namespace tav
