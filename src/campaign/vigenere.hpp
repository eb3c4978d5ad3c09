#pragma once
// The text scrambler of the save record and the level files: every character is shifted within the 95
// printable characters by the key letter under it.
#include <string>
#include <string_view>

namespace tav {

// Scrambled (encode) or unscrambled text of the same length. Position i (from 0) uses key character
// (i + 1) mod the key's length, so a one-letter key shifts every character alike. A character outside
// 32..126 comes out printable and does not decode back to itself. The key must not be empty.
std::string vigenere(std::string_view text, std::string_view key, bool encode);

}  // namespace tav
