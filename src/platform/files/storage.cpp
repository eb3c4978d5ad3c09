#include "platform/files/storage.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/files/atomic_write.hpp"

namespace tav {
namespace fs = std::filesystem;

// Longest name we accept: leaves room for the temporary file's dot and suffix under the usual 255.
constexpr std::size_t max_name_length = 200;

Storage::Storage(std::string dir) : dir_(std::move(dir)) {
    std::error_code ec;
    fs::create_directories(dir_, ec);
}

bool Storage::valid_name(std::string_view name) {
    if (name.empty() || name.size() > max_name_length || name.front() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return c == '/' || c == '\\' || u < 0x20 || u == 0x7f;
    });
}

std::string Storage::path_of(std::string_view name) const { return (fs::path(dir_) / std::string(name)).string(); }

bool Storage::exists(std::string_view name) const {
    if (!valid_name(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(path_of(name), ec);
}

bool Storage::remove(std::string_view name) {
    if (!exists(name)) return false;
    std::error_code ec;
    return fs::remove(path_of(name), ec);
}

std::optional<std::string> Storage::read_text(std::string_view name, std::size_t max_bytes) const {
    if (!exists(name)) return std::nullopt;
    std::ifstream in(path_of(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char chunk[4096];
    while (text.size() < max_bytes && in) {
        in.read(chunk, static_cast<std::streamsize>(std::min(sizeof chunk, max_bytes - text.size())));
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return text;
}

std::optional<std::vector<std::string>> Storage::read_lines(std::string_view name, std::size_t max_bytes) const {
    const auto text = read_text(name, max_bytes);
    if (!text) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        if (end == std::string::npos) end = text->size();
        std::string line = text->substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

bool Storage::write_text(std::string_view name, std::string_view text) {
    if (!valid_name(name)) {
        last_error_ = "refused name " + std::string(name);
        return false;
    }
    if (const WriteResult r = write_file_atomically(path_of(name), text); !r) {
        last_error_ = r.error;
        return false;
    }
    if (std::find(written_.begin(), written_.end(), name) == written_.end()) written_.emplace_back(name);
    return true;
}

bool Storage::write_lines(std::string_view name, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) {
        text += line;
        text += '\n';
    }
    return write_text(name, text);
}

std::vector<std::string> Storage::list(std::string_view pattern) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        std::string name = it->path().filename().string();
        if (valid_name(name) && wildcard_match(pattern, name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool wildcard_match(std::string_view pattern, std::string_view name) {
    // Greedy with one backtrack point: the last '*' seen absorbs one more character on each mismatch.
    std::size_t p = 0, n = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        // A '*' in the pattern is the wildcard even where the name holds a '*' of its own.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace tav
