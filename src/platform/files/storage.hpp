#pragma once
// The game's own storage folder: saves, options and the player's levels. Every file lives directly in it,
// and names that come from players are checked so nothing can reach outside.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

class Storage {
public:
    static constexpr std::size_t no_limit = static_cast<std::size_t>(-1);

    explicit Storage(std::string dir);  // creates the folder when missing

    // Refuses empty names, separators, "..", a leading dot (our temporary files start with one) and
    // control characters. A refused name makes every call below fail and touches nothing.
    static bool valid_name(std::string_view name);

    bool exists(std::string_view name) const;
    bool remove(std::string_view name);
    // Reads at most `max_bytes` from the start of the file, so a huge file costs no more than a small one.
    std::optional<std::vector<std::string>> read_lines(std::string_view name,  // without '\n' or '\r'
                                                       std::size_t max_bytes = no_limit) const;
    std::optional<std::string> read_text(std::string_view name, std::size_t max_bytes = no_limit) const;
    // Writes a temporary file of its own, flushes it and renames it over the old one, so neither a crash nor
    // another game writing the same name leaves half a file. False when any of it fails.
    bool write_text(std::string_view name, std::string_view text);
    bool write_lines(std::string_view name, const std::vector<std::string>& lines);  // each line ends in '\n'
    // Names matching a pattern with '*' and '?' wildcards, sorted.
    std::vector<std::string> list(std::string_view pattern) const;

    const std::vector<std::string>& written() const { return written_; }  // each name once, first write first
    const std::string& dir() const { return dir_; }
    const std::string& last_error() const { return last_error_; }  // why the last failed write failed

private:
    std::string path_of(std::string_view name) const;

    std::string dir_;
    std::vector<std::string> written_;
    std::string last_error_;
};

// Whether `name` matches `pattern`, where '*' stands for any run of characters and '?' for one.
bool wildcard_match(std::string_view pattern, std::string_view name);

}  // namespace tav
