// The shared palette file.
#include "fuzz_support.hpp"
#include "platform/assets/asset_error.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    try {
        const Palette p = parse_palette(fuzz::text_of(data, size), "palette.txt");
        fuzz::require(!p.find('.'));
    } catch (const AssetError&) {
    }
    return 0;
}
