#include "app/game_root.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace tav {
namespace {

namespace fs = std::filesystem;

bool holds_game(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "assets", ec);
}

fs::path program_folder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec || self.empty()) self = fs::absolute(argv0 != nullptr ? argv0 : "", ec);
    return self.parent_path();
}

}  // namespace

std::string find_game_root(const char* argv0, const std::string& installed) {
    if (const char* env = std::getenv("TAVISCO_ROOT"); env != nullptr && *env != '\0') {
        if (!holds_game(env)) throw std::runtime_error(std::string("TAVISCO_ROOT=") + env + " holds no assets/ folder");
        return env;
    }
    const fs::path folder = program_folder(argv0);
    const std::vector<fs::path> candidates{folder / "share" / "tavisco", folder / installed};
    std::string looked;
    for (const fs::path& c : candidates) {
        const fs::path dir = c.lexically_normal();
        if (holds_game(dir)) return dir.string();
        looked.append(1, ' ').append(dir.string());  // not " " + ...: GCC 12 -O3 warns (-Wrestrict)
    }
    throw std::runtime_error("cannot find the game's files (assets/, config/, rooms); looked in" + looked +
                             "; TAVISCO_ROOT may name their folder");
}

}  // namespace tav
