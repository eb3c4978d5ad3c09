// WAV reading.
#include "fuzz_support.hpp"
#include "platform/audio/wav.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    WavInfo info;
    if (decode_wav(fuzz::bytes_of(data, size), info)) fuzz::require(info.bits == 16);
    return 0;
}
