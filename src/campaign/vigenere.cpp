/*
 * Adds or subtracts key letters modulo 95, so the same key turns printable text back.
 */
#include "campaign/vigenere.hpp"

namespace tav {

std::string vigenere(std::string_view text, std::string_view key, bool encode) {
    std::string out(text);
    if (key.empty()) return out;
    const int d = encode ? 1 : -1;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int c = static_cast<unsigned char>(text[i]);
        const int k = static_cast<unsigned char>(key[(i + 1) % key.size()]);
        int r = ((c - 32) + d * (k - 32)) % 95;
        // Decoding 'A' under 'b' gives 33 - 66 = -33, wrapped to 62.
        if (r < 0) r += 95;
        out[i] = static_cast<char>(32 + r);
    }
    return out;
}

}  // namespace tav
