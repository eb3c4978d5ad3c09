// Names from players and the patterns that list them: "PATTERN\nNAME". A valid name stays inside the folder,
// and every name matches itself as a pattern and matches "*".
#include "fuzz_support.hpp"
#include "platform/files/storage.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    const std::string_view text = fuzz::text_of(data, size);
    const std::size_t cut = std::min(text.find('\n'), text.size());
    const std::string_view pattern = text.substr(0, cut), name = text.substr(std::min(cut + 1, text.size()));
    (void)wildcard_match(pattern, name);
    fuzz::require(wildcard_match("*", name) && wildcard_match(name, name));
    if (Storage::valid_name(name)) {
        fuzz::require(name.find('/') == std::string_view::npos && name.find("..") == std::string_view::npos);
        fuzz::require(name.front() != '.');
    }
    return 0;
}
