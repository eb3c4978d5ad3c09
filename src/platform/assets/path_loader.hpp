#pragma once
// Paths: assets/paths/<name>.path, one `point X Y` line per point, in order. At least two points and a
// length above 0, or the file is refused.
#include <string>
#include <string_view>

#include "platform/path.hpp"

namespace tav {

Path parse_path(std::string_view text, const std::string& path);
Path load_path(const std::string& path);

}  // namespace tav
