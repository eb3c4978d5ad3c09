#include "platform/assets/text.hpp"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/assets/asset_error.hpp"

namespace tav::asset_text {

namespace {
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

template <class T>
std::optional<T> parse_whole(std::string_view word) {
    T value{};
    if (word.empty()) return std::nullopt;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    // from_chars refuses a leading '+'; rooms written by hand sometimes have one.
    if (*first == '+' && word.size() > 1 && first[1] != '-') ++first;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}
}  // namespace

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AssetError(path, 0, "cannot open file");
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<RawLine> split_lines(std::string_view text) {
    std::vector<RawLine> lines;
    int number = 1;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (end < text.size() || !line.empty()) lines.push_back({number, line});
        ++number;
        start = end + 1;
    }
    return lines;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

bool is_indented(std::string_view raw) { return !raw.empty() && (raw.front() == ' ' || raw.front() == '\t'); }

std::string_view strip_comment(std::string_view line) {
    auto at = line.find("//");
    return at == std::string_view::npos ? line : line.substr(0, at);
}

std::string_view strip_art_comment(std::string_view line) {
    for (std::size_t at = line.find("//"); at != std::string_view::npos; at = line.find("//", at + 1)) {
        bool starts_row = trim(line.substr(0, at)).empty();
        if (starts_row || is_space(line[at - 1])) return line.substr(0, at);
    }
    return line;
}

std::vector<std::string_view> words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && is_space(s[i])) ++i;
        std::size_t start = i;
        while (i < s.size() && !is_space(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

std::optional<int> to_int(std::string_view word) { return parse_whole<int>(word); }
std::optional<long long> to_int64(std::string_view word) { return parse_whole<long long>(word); }

std::optional<double> to_number(std::string_view word) {
    auto v = parse_whole<double>(word);
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

int parse_int(std::string_view word, const std::string& path, int line, std::string_view what) {
    auto v = to_int(word);
    if (!v) throw AssetError(path, line, "bad number " + quoted(word) + " for " + std::string(what));
    return *v;
}

double parse_number(std::string_view word, const std::string& path, int line, std::string_view what) {
    auto v = to_number(word);
    if (!v) throw AssetError(path, line, "bad number " + quoted(word) + " for " + std::string(what));
    return *v;
}

std::optional<Color> parse_hex_color(std::string_view word) {
    if (word.size() != 7 || word[0] != '#') return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(word.data() + 1, word.data() + 7, value, 16);
    if (ec != std::errc() || end != word.data() + 7) return std::nullopt;
    return 0xFF000000u | value;
}

std::string file_stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::string quoted(std::string_view word) {
    // Appended rather than `"'" + std::string(word)`: GCC 12 at -O3 warns (-Wrestrict) on the inserting form.
    std::string out;
    out.reserve(word.size() + 2);
    out.append(1, '\'').append(word).append(1, '\'');
    return out;
}

std::optional<ArtRow> art_row(const RawLine& raw, const std::string& path) {
    const auto row = trim(strip_art_comment(raw.text));
    if (row.empty()) return std::nullopt;
    if (const auto parts = words(row); parts.size() > 1) {
        throw AssetError(path, raw.number, "unknown keyword " + quoted(parts[0]));
    }
    return ArtRow{raw.number, static_cast<int>(row.data() - raw.text.data()) + 1, row};
}

}  // namespace tav::asset_text
