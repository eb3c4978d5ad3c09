// Sprite files: art frames, placeholders, masks.
#include "fuzz_support.hpp"
#include "platform/assets/asset_error.hpp"
#include "platform/assets/sprite_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    try {
        const Sprite s = parse_sprite(fuzz::text_of(data, size), "spr_fuzz", "spr_fuzz.sprite", fuzz::palette());
        fuzz::require(!s.frames.empty());
        for (const Image& f : s.frames) fuzz::require(f.width == s.width && f.height == s.height);
        for (int y = 0; y < s.height; ++y) (void)s.solid_at(0, s.width - 1, y);
    } catch (const AssetError&) {
    }
    return 0;
}
