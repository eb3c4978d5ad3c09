// Font files over a glyph strip.
#include "fuzz_support.hpp"
#include "platform/assets/asset_error.hpp"
#include "platform/assets/font_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    try {
        (void)parse_font(fuzz::text_of(data, size), "font", "font.font", fuzz::sprites());
    } catch (const AssetError&) {
    }
    return 0;
}
