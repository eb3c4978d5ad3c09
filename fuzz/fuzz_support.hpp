#pragma once
// What every fuzz target shares: the input as text, a small palette, and a few sprites to name. A target
// catches only the error its parser documents; anything else (std::bad_alloc, an index out of range, a
// sanitizer report, a hang) is a crash that libFuzzer keeps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/background_loader.hpp"
#include "platform/assets/palette.hpp"
#include "platform/sprite.hpp"

namespace tav::fuzz {

inline std::string_view text_of(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline std::vector<unsigned char> bytes_of(const std::uint8_t* data, std::size_t size) { return {data, data + size}; }

// A property that must hold whatever the input: when it does not, the input is kept as a crash.
inline void require(bool holds) {
    if (!holds) std::abort();
}

inline const Palette& palette() {
    static const Palette p = parse_palette("k #000000\nw #ffffff\nr #d03030\ng #30a040\nb #3050d0\n", "palette.txt");
    return p;
}

// spr_a: 3 x 2, one frame; spr_glyphs: 4 x 5 with 96 frames, enough for any font's strip.
inline const SpriteLookup& sprites() {
    static const std::vector<Sprite> table = [] {
        std::vector<Sprite> t(2);
        t[0].name = "spr_a";
        t[0].width = 3, t[0].height = 2, t[0].xorigin = 1;
        t[0].frames.emplace_back(3, 2, 0xFFD03030u);
        t[1].name = "spr_glyphs";
        t[1].width = 4, t[1].height = 5;
        for (int i = 0; i < 96; ++i) t[1].frames.emplace_back(4, 5, i % 3 == 0 ? 0u : 0xFFFFFFFFu);
        return t;
    }();
    static const SpriteLookup lookup = [](std::string_view name) -> const Sprite* {
        for (const Sprite& s : table)
            if (s.name == name) return &s;
        return nullptr;
    };
    return lookup;
}

}  // namespace tav::fuzz
