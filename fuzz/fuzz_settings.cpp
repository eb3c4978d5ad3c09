// Settings.dat and Buttons.dat as the game reads them: a time that reads back is written back the same.
#include "core/persistent.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    const std::string text(fuzz::text_of(data, size));
    const double t = parse_settings(text);
    fuzz::require(t >= 0 && parse_settings(settings_text(t)) == t);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    (void)parse_buttons(lines);
    return 0;
}
