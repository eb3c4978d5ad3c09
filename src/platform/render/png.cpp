#include "platform/render/png.hpp"

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/backend.hpp"
#include "platform/files/atomic_write.hpp"

namespace tav {

namespace {

constexpr std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

void put32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

std::uint32_t get32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put32(out, static_cast<std::uint32_t>(crc));
}

int paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

std::vector<unsigned char> encode_png(const Image& img) {
    std::vector<unsigned char> out(signature.begin(), signature.end());
    if (img.empty()) return {};
    const auto w = static_cast<std::size_t>(img.width), h = static_cast<std::size_t>(img.height);

    std::vector<unsigned char> header;
    put32(header, static_cast<std::uint32_t>(img.width));
    put32(header, static_cast<std::uint32_t>(img.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);

    // Every row is stored unfiltered: frames compress well enough and the writer stays obvious.
    std::vector<unsigned char> raw;
    raw.reserve(h * (1 + 4 * w));
    for (std::size_t y = 0; y < h; ++y) {
        raw.push_back(0);
        for (std::size_t x = 0; x < w; ++x) {
            const Color c = img.pixels[y * w + x];
            raw.insert(raw.end(), {static_cast<unsigned char>(red_of(c)), static_cast<unsigned char>(green_of(c)),
                                   static_cast<unsigned char>(blue_of(c)), static_cast<unsigned char>(alpha_of(c))});
        }
    }
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) return {};
    packed.resize(packed_size);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

std::optional<Image> decode_png(const std::vector<unsigned char>& data) {
    if (data.size() < signature.size() || !std::equal(signature.begin(), signature.end(), data.begin())) {
        return std::nullopt;
    }
    std::size_t pos = signature.size();
    std::uint32_t width = 0, height = 0;
    int channels = 0;
    bool have_header = false, ended = false;
    std::vector<unsigned char> packed;
    while (pos + 12 <= data.size()) {
        const std::uint32_t len = get32(&data[pos]);
        if (len > data.size() - pos - 12) return std::nullopt;
        const unsigned char* type = &data[pos + 4];
        const unsigned char* body = &data[pos + 8];
        const uLong crc = crc32(0L, type, static_cast<uInt>(len + 4));
        if (crc != get32(body + len)) return std::nullopt;
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len != 13) return std::nullopt;
            width = get32(body);
            height = get32(body + 4);
            const int depth = body[8], colour = body[9], interlace = body[12];
            if (depth != 8 || interlace != 0 || (colour != 6 && colour != 2)) return std::nullopt;
            channels = colour == 6 ? 4 : 3;
            have_header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), body, body + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
            break;
        }
        pos += 12 + len;
    }
    // Refuse sizes that no frame of ours has, before allocating for them.
    if (!have_header || !ended || width == 0 || height == 0 || width > max_window_side || height > max_window_side)
        return std::nullopt;

    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    // Deflate packs at best about 1032 to 1: a few bytes claiming a huge picture are refused unallocated.
    if (static_cast<std::size_t>(height) * (stride + 1) > packed.size() * 1032 + 1024) return std::nullopt;
    std::vector<unsigned char> raw(static_cast<std::size_t>(height) * (stride + 1));
    uLongf raw_size = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        raw_size != raw.size()) {
        return std::nullopt;
    }

    Image img(static_cast<int>(width), static_cast<int>(height));
    std::vector<unsigned char> prev(stride, 0), cur(stride);
    const auto bpp = static_cast<std::size_t>(channels);
    for (std::size_t y = 0; y < height; ++y) {
        const unsigned char* row = &raw[y * (stride + 1)];
        const int filter = row[0];
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= bpp ? cur[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
            int pred = 0;
            switch (filter) {
                case 0: pred = 0; break;
                case 1: pred = a; break;
                case 2: pred = b; break;
                case 3: pred = (a + b) / 2; break;
                case 4: pred = paeth(a, b, c); break;
                default: return std::nullopt;
            }
            cur[i] = static_cast<unsigned char>(row[1 + i] + pred);
        }
        for (std::size_t x = 0; x < width; ++x) {
            const unsigned char* p = &cur[x * bpp];
            img.pixels[y * width + x] = rgba(p[0], p[1], p[2], channels == 4 ? p[3] : 255u);
        }
        std::swap(prev, cur);
    }
    return img;
}

bool write_png(const std::string& path, const Image& img) {
    const std::vector<unsigned char> data = encode_png(img);
    if (data.empty()) return false;
    return static_cast<bool>(write_file_atomically(path, {reinterpret_cast<const char*>(data.data()), data.size()}));
}

std::optional<Image> read_png(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return decode_png(data);
}

}  // namespace tav
