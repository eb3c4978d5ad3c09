#pragma once
// Line handling shared by every asset format: comments, words, numbers, colours.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image.hpp"

namespace tav::asset_text {

// The most pixels one picture (a sprite's frames together, a background, a tileset) may hold: 64 MB.
constexpr long long max_picture_pixels = 1LL << 24;

struct RawLine {
    int number = 0;          // 1-based
    std::string_view text;   // without the line break
};

// Reads a whole file; a missing file is an AssetError on line 0.
std::string read_file(const std::string& path);
std::vector<RawLine> split_lines(std::string_view text);

std::string_view trim(std::string_view s);
bool is_indented(std::string_view raw);
// `//` starts a comment anywhere on the line.
std::string_view strip_comment(std::string_view line);
// Rows of art (pixel rows, map rows) may use '/' as a letter, so there `//` only starts
// a comment at the start of the row or after a space: "..//.." stays two slopes.
std::string_view strip_art_comment(std::string_view line);
std::vector<std::string_view> words(std::string_view s);

// A row of pixel art inside a frame, tile or rows block, with where it starts in its file line.
struct ArtRow {
    int line = 0;
    int column = 1;          // for error columns
    std::string_view text;
};
// The art row of a raw line, or nothing for a blank one. Pixel rows have no spaces, so a line of several
// words is a keyword with a typo, not art: that is an error at path:line.
std::optional<ArtRow> art_row(const RawLine& raw, const std::string& path);

std::optional<int> to_int(std::string_view word);
std::optional<long long> to_int64(std::string_view word);
std::optional<double> to_number(std::string_view word);   // finite numbers only
// The same, throwing "bad number" at path:line, naming what the number was for.
int parse_int(std::string_view word, const std::string& path, int line, std::string_view what);
double parse_number(std::string_view word, const std::string& path, int line, std::string_view what);

std::optional<Color> parse_hex_color(std::string_view word);   // "#rrggbb", opaque
std::string file_stem(const std::string& path);
std::string quoted(std::string_view word);   // for messages: 'word'

}  // namespace tav::asset_text
