// Background files: pictures painted from layers, and tilesets.
#include "fuzz_support.hpp"
#include "platform/assets/asset_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    try {
        const Background bg =
            parse_background(fuzz::text_of(data, size), "bg_fuzz", "bg_fuzz.bg", fuzz::palette(), fuzz::sprites());
        fuzz::require(bg.image.pixels.size() == Image::area(bg.image.width, bg.image.height));
    } catch (const AssetError&) {
    }
    return 0;
}
