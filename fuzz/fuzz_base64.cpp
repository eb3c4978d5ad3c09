// Base64: whatever decodes encodes back to the same text's meaning, and any bytes survive a round trip.
#include "fuzz_support.hpp"
#include "platform/files/base64.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    const std::string_view text = fuzz::text_of(data, size);
    if (const auto decoded = base64_decode(text)) fuzz::require(base64_decode(base64_encode(*decoded)) == decoded);
    fuzz::require(base64_decode(base64_encode(text)) == std::string(text));
    return 0;
}
