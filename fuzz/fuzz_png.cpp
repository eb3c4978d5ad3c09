// PNG reading: a picture that decodes encodes and decodes back to itself.
#include "fuzz_support.hpp"
#include "platform/render/png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    if (const auto img = decode_png(fuzz::bytes_of(data, size))) {
        const auto again = decode_png(encode_png(*img));
        fuzz::require(again && again->width == img->width && again->pixels == img->pixels);
    }
    return 0;
}
