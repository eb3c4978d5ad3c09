#pragma once
// A composed level as text: the record text of its placed objects and tiles ("object;obj_solid;48;64;|",
// "tile;16;0;48;64;|"), and the level file of seven lines that carries it with the level's name,
// background, music and room size. Reading is strict: a file that is not one the editor wrote is refused
// with the reason, and records that make no sense are left out and counted, so nothing from a file can
// place what the palette does not offer, nor at a place outside the room.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

constexpr int level_cell = 16;
constexpr int level_max_size = 16384;          // widest and tallest room a level file may ask for
constexpr int tileset_max_x = 512, tileset_max_y = 320;  // tile corners in the tileset image
constexpr std::size_t level_file_max_bytes = std::size_t{8} << 20;
constexpr std::size_t level_max_records = 200000;
constexpr std::size_t level_file_blanks = 38;   // blanks after the records in line 7
constexpr const char* level_file_version = "1.00";
constexpr const char* level_file_key = "t";     // the scrambler's one-letter key for line 7

// One placed object (its type's asset name) or one 16 x 16 tile (its corner in the tileset), at the
// top-left corner of its cell.
struct LevelRecord {
    bool tile = false;
    std::string name;
    int tileset_x = 0, tileset_y = 0;
    int x = 0, y = 0;
    bool operator==(const LevelRecord&) const = default;
};

std::string object_record(std::string_view name, double x, double y);
std::string tile_record(double tileset_x, double tileset_y, double x, double y);
std::string record_text(const LevelRecord& r);

struct ParsedRecords {
    std::vector<LevelRecord> records;
    int skipped = 0;          // records left out: broken, off the grid, or naming nothing placeable
};
// The records of a record text in order. `placeable` says which object names may be made.
ParsedRecords parse_records(std::string_view text, const std::function<bool(std::string_view)>& placeable);

struct LevelFile {
    std::string background;   // asset names
    std::string name;
    std::string music;
    int width = 0, height = 0;
    std::string records;      // the record text
};

// The file name of a level: its name and ".lvl".
std::string level_file_name(std::string_view level_name);
// Whether a level of that name can be stored: not empty, and a file name the storage takes.
bool storable_level_name(std::string_view level_name);

// The seven lines, the last without a line break.
std::string level_file_text(const LevelFile& level);

struct LevelFileRead {
    std::optional<LevelFile> level;
    std::string error;        // why the file was refused, for the player
};
// A room smaller than the editor's view (min_width x min_height) or larger than level_max_size is refused.
LevelFileRead read_level_file(std::string_view text, int min_width, int min_height);

}  // namespace tav
