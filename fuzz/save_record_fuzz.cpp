// The save record's reader on any bytes: it never crashes, and whatever it reads as a record saves and
// reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "campaign/save_record.hpp"
#include "platform/services/random.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<tav::SaveRecord> record = tav::parse_save_record(text);
    if (!record) return 0;
    tav::Random random(size);
    if (tav::parse_save_record(tav::save_record_text(*record, random)) != record) __builtin_trap();
    return 0;
}
