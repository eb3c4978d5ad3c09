// Level files as the editor reads them: whatever the bytes, the reader gives a level or the reason it refuses
// one; an accepted level writes back to a file that reads the same, and its records lie on the grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "editor/level_records.hpp"
#include "editor/palette.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelFileRead r = read_level_file(text, 320, 240);
    if (!r.level) {
        if (r.error.empty()) std::abort();
        return 0;
    }
    const LevelFileRead again = read_level_file(level_file_text(*r.level), 320, 240);
    if (!again.level || again.level->records != r.level->records || again.level->name != r.level->name) std::abort();
    for (const LevelRecord& rec : parse_records(r.level->records, palette_name).records) {
        if (rec.x % level_cell != 0 || rec.y % level_cell != 0 || rec.x < 0 || rec.y < 0 || rec.x >= level_max_size ||
            rec.y >= level_max_size || (!rec.tile && !palette_name(rec.name))) {
            std::abort();
        }
    }
    return 0;
}
