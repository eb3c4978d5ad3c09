// Tunes, rendered.
#include "fuzz_support.hpp"
#include "platform/audio/mml.hpp"
#include "platform/audio/synth.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    try {
        const Tune t = render_mml(fuzz::text_of(data, size), "snd_fuzz.mml");
        fuzz::require(!t.has_loop_point || t.loop_start < t.samples.size());
    } catch (const SoundFileError&) {
    }
    return 0;
}
