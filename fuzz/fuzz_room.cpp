// Room files, then the map they hold turned into terrain and tiles.
#include "fuzz_support.hpp"
#include "platform/assets/asset_error.hpp"
#include "platform/assets/build_map.hpp"
#include "platform/assets/room_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    try {
        const RoomData room = parse_room(fuzz::text_of(data, size), "fuzz.room");
        std::vector<TerrainPiece> pieces;
        std::vector<TilePlacement> tiles;
        build_map(room, pieces, tiles);
    } catch (const AssetError&) {
    }
    return 0;
}
