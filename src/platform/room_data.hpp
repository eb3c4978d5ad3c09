#pragma once
// A room as written in its file, before anything is created from it.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tav {

// The widest and tallest room, in pixels.
constexpr int max_room_side = 65536;

using InstanceId = std::int64_t;
constexpr InstanceId noone = -4;

// A field value from a room file: `name=12.5`, `name="text"` or `name=word`.
struct FieldValue {
    std::string text;      // as written, quotes removed
    double number = 0;     // the value when it reads as a number
    bool is_number = false;
};

struct FieldAssignment {
    std::string name;
    FieldValue value;
    int line = 0;          // line in the room file, for errors
};

struct PlacedObject {
    std::string type;                       // object name without the "obj_" prefix
    double x = 0, y = 0;
    std::vector<FieldAssignment> fields;
    std::optional<InstanceId> explicit_id;  // from "@id"
    int line = 0;
};

struct LegendEntry {
    char letter = '.';
    std::string type;          // object type made for each cell (may be empty: tiles only)
    std::string tile_style;    // optional tile style (a tileset name or a style word)
};

struct RoomData {
    std::string name;          // "rm_..."
    std::string source;        // file path, for errors
    int width = 384, height = 216;
    int view_width = 384, view_height = 216;
    std::string follow;        // type followed by the view; empty: none
    int border_h = 0, border_v = 0;
    std::vector<int> backgrounds;      // background indexes drawn behind, in order
    std::vector<int> foregrounds;      // drawn in front of everything
    std::vector<int> background_lines, foreground_lines;  // the file line of each index, for errors
    int view_line = 0;                 // the file line of `view`, for errors
    std::map<char, LegendEntry> legend;
    std::vector<std::string> map;      // one string per 16-px row, top row first
    std::vector<int> map_lines;        // the file line of each map row
    std::vector<PlacedObject> objects; // in file order
    std::vector<FieldAssignment> code; // room creation code lines
};

}  // namespace tav
