// Sound effects, rendered.
#include "fuzz_support.hpp"
#include "platform/audio/synth.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    try {
        const std::vector<float> samples = render_sfx(fuzz::text_of(data, size), "snd_fuzz.sfx");
        for (float s : samples) fuzz::require(s >= -1 && s <= 1);
    } catch (const SoundFileError&) {
    }
    return 0;
}
