// The sim's input scripts, then the devices' state on their first and last frames.
#include "fuzz_support.hpp"
#include "platform/headless/input_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    try {
        const InputScript s = InputScript::parse(std::string(fuzz::text_of(data, size)), "fuzz.input");
        const std::int64_t last = s.last_frame();
        (void)s.at(0);
        if (last >= 0) (void)s.at(last);
    } catch (const ScriptError&) {
    }
    return 0;
}
