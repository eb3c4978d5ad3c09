#pragma once
// The text scrambler of the save slots and the level files: every printable character (codes 32..126) is
// shifted through the 95 printable codes by the key's letters.
#include <string>
#include <string_view>

namespace tav {

// Scrambles (encode true) or unscrambles (encode false) `text` with `key` (at least one character; with a
// longer key, position i (from 1) takes key character 1 + (i mod m)). The length never changes.
std::string vigenere(std::string_view text, std::string_view key, bool encode);

}  // namespace tav
