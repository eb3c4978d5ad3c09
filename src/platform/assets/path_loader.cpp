#include "platform/assets/path_loader.hpp"

#include "platform/assets/asset_error.hpp"
#include "platform/assets/text.hpp"

namespace tav {

Path parse_path(std::string_view text, const std::string& path) {
    using namespace asset_text;
    Path p;
    p.name = file_stem(path);
    p.source = path;
    int last_line = 0;
    for (const auto& raw : split_lines(text)) {
        const auto w = words(trim(strip_comment(raw.text)));
        if (w.empty()) continue;
        last_line = raw.number;
        if (w[0] != "point") throw AssetError(path, raw.number, "a path holds `point X Y` lines, not " + quoted(w[0]));
        if (w.size() != 3) throw AssetError(path, raw.number, "`point` wants two numbers, X and Y");
        p.points.push_back({parse_number(w[1], path, raw.number, "the point's x"),
                            parse_number(w[2], path, raw.number, "the point's y")});
    }
    if (p.points.size() < 2) throw AssetError(path, last_line, "a path needs at least two points");
    // Nothing could move along a path of no length: its fraction per frame would divide by zero.
    if (!(p.length() > 0)) throw AssetError(path, last_line, "a path whose points all lie in one place has no length");
    return p;
}

Path load_path(const std::string& path) { return parse_path(asset_text::read_file(path), path); }

}  // namespace tav
