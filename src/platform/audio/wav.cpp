#include "platform/audio/wav.hpp"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/files/atomic_write.hpp"

namespace tav {

namespace {

// WAV stores every number little-endian, whatever the machine.
void put16(std::vector<unsigned char>& b, std::uint32_t v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void put32(std::vector<unsigned char>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}
// Byte by byte: GCC 12 warns falsely (-Wstringop-overflow) on an insert into the freshly reserved vector.
void put_tag(std::vector<unsigned char>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(tag[i]));
}

std::uint32_t get16(const unsigned char* p) { return static_cast<std::uint32_t>(p[0] | (p[1] << 8)); }
std::uint32_t get32(const unsigned char* p) { return get16(p) | (get16(p + 2) << 16); }

}  // namespace

std::vector<unsigned char> encode_wav(const std::vector<std::int16_t>& stereo) {
    constexpr std::uint32_t channels = 2, rate = 44100, bits = 16;
    const auto data_bytes = static_cast<std::uint32_t>(stereo.size() * 2);
    std::vector<unsigned char> b;
    b.reserve(44 + data_bytes);
    put_tag(b, "RIFF");
    put32(b, 36 + data_bytes);
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);   // PCM
    put16(b, channels);
    put32(b, rate);
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    put_tag(b, "data");
    put32(b, data_bytes);
    for (std::int16_t s : stereo) put16(b, static_cast<std::uint16_t>(s));
    return b;
}

bool write_wav(const std::string& path, const std::vector<std::int16_t>& stereo) {
    const std::vector<unsigned char> b = encode_wav(stereo);
    return static_cast<bool>(write_file_atomically(path, {reinterpret_cast<const char*>(b.data()), b.size()}));
}

bool read_wav(const std::string& path, WavInfo& info) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode_wav(b, info);
}

bool decode_wav(const std::vector<unsigned char>& b, WavInfo& info) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return false;
    }
    bool have_format = false;
    std::size_t at = 12;
    while (at + 8 <= b.size()) {
        const unsigned char* chunk = b.data() + at;
        const std::size_t size = get32(chunk + 4);
        if (at + 8 + size > b.size()) return false;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            if (get16(chunk + 8) != 1) return false;   // PCM only
            info.channels = static_cast<int>(get16(chunk + 10));
            info.sample_rate = static_cast<int>(get32(chunk + 12));
            info.bits = static_cast<int>(get16(chunk + 22));
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format || info.bits != 16) return false;
            info.samples.resize(size / 2);
            for (std::size_t i = 0; i < info.samples.size(); ++i) {
                info.samples[i] = static_cast<std::int16_t>(get16(chunk + 8 + 2 * i));
            }
            return true;
        }
        at += 8 + size + (size & 1);   // chunks are padded to even sizes
    }
    return false;
}

}  // namespace tav
