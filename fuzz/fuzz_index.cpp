// Index files (the background, sound and room orders).
#include "fuzz_support.hpp"
#include "platform/assets/asset_error.hpp"
#include "platform/assets/index_loader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    const std::string_view text = fuzz::text_of(data, size);
    (void)index_lines(text);
    try {
        (void)parse_index(text, "index.txt");
    } catch (const AssetError&) {
    }
    return 0;
}
