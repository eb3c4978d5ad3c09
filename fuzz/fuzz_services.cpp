// config/services.cfg: bad lines are collected, never thrown.
#include "fuzz_support.hpp"
#include "platform/services/config.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tav;
    const ServiceConfig c = parse_service_config(std::string(fuzz::text_of(data, size)), "services.cfg");
    for (const auto& [key, value] : c.values) fuzz::require(c.get(key) == value);
    return 0;
}
