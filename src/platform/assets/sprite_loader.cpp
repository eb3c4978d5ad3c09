#include "platform/assets/sprite_loader.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/assets/asset_error.hpp"
#include "platform/assets/text.hpp"

namespace tav {

namespace {

using namespace asset_text;

struct Row {
    int line = 0;
    int column = 1;          // where the row starts in its file line, for error columns
    std::string_view text;
};

struct FrameBlock {
    int line = 0;
    std::vector<Row> rows;
};

enum class MaskRule { tight, full, explicit_box, precise };

// Sizes beyond any sprite of ours, refused before anything is allocated for them.
constexpr int max_sprite_side = 4096;
constexpr int max_sprite_frames = 1024;

bool is_sprite_keyword(std::string_view w) {
    return w == "origin" || w == "mask" || w == "palette" || w == "frame" || w == "size" || w == "frames";
}

// Tiny 3 x 5 capitals and digits for placeholder initials; each row's three bits read left to right.
struct Glyph3x5 {
    char c;
    std::array<std::uint8_t, 5> rows;
};
constexpr std::array<Glyph3x5, 36> tiny_font{{
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}},
    {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}},
    {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}}, {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}},
    {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}},
    {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}}, {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}},
    {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}}, {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}},
    {'2', {6, 1, 2, 4, 7}}, {'3', {6, 1, 2, 1, 6}}, {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 6, 1, 6}},
    {'6', {3, 4, 7, 5, 7}}, {'7', {7, 1, 2, 2, 2}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 6}},
}};

const Glyph3x5* tiny_glyph(char c) {
    for (const auto& g : tiny_font)
        if (g.c == c) return &g;
    return nullptr;
}

// Distinct mid-tones, so a family reads at a glance and its initials stay legible.
constexpr std::array<Color, 10> family_colors{
    0xFFE8583Cu, 0xFF3CA0E8u, 0xFF5CC83Cu, 0xFFF0B030u, 0xFFA05CE0u,
    0xFF30C8B4u, 0xFFE85CA8u, 0xFF8C6A48u, 0xFF7C889Cu, 0xFFC8D040u,
};

std::string family_of(const std::string& name) {
    std::string_view rest = name;
    if (rest.substr(0, 4) == "spr_") rest.remove_prefix(4);
    return std::string(rest.substr(0, rest.find('_')));
}

Color family_color(const std::string& name) {
    std::uint32_t hash = 2166136261u;   // FNV-1a: stable across builds and platforms
    for (unsigned char c : family_of(name)) hash = (hash ^ c) * 16777619u;
    return family_colors[hash % family_colors.size()];
}

Color darker(Color c) {
    return rgba(red_of(c) * 2 / 5, green_of(c) * 2 / 5, blue_of(c) * 2 / 5);
}

std::string initials_of(const std::string& name) {
    std::string_view rest = name;
    if (rest.substr(0, 4) == "spr_") rest.remove_prefix(4);
    std::vector<std::string_view> parts;
    while (!rest.empty()) {
        auto cut = rest.find('_');
        if (cut != 0) parts.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos) break;
        rest.remove_prefix(cut + 1);
    }
    std::string out;
    if (parts.size() == 1) {
        out = std::string(parts[0].substr(0, 2));
    } else {
        for (std::size_t i = 0; i < parts.size() && out.size() < 3; ++i) out += parts[i][0];
    }
    std::string shown;
    for (char c : out) {
        char up = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (tiny_glyph(up)) shown += up;
    }
    return shown;
}

void set_mask(Sprite& s, MaskRule rule, std::array<int, 4> box) {
    int left = s.width, top = s.height, right = -1, bottom = -1;
    for (const auto& f : s.frames)
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (alpha_of(f.at(x, y)) != 0) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
    if (right < 0) left = top = 0;   // nothing opaque: an empty box, which never collides

    s.mask = rule == MaskRule::precise ? MaskKind::precise : MaskKind::box;
    switch (rule) {
        case MaskRule::full: box = {0, 0, s.width - 1, s.height - 1}; break;
        case MaskRule::explicit_box: break;
        case MaskRule::tight:
        case MaskRule::precise: box = {left, top, right, bottom}; break;
    }
    s.bbox_left = box[0];
    s.bbox_top = box[1];
    s.bbox_right = box[2];
    s.bbox_bottom = box[3];

    s.solid.clear();
    if (rule != MaskRule::precise) return;
    for (const auto& f : s.frames) {
        std::vector<unsigned char> solid(f.pixels.size());
        for (std::size_t i = 0; i < f.pixels.size(); ++i) solid[i] = alpha_of(f.pixels[i]) != 0 ? 1 : 0;
        s.solid.push_back(std::move(solid));
    }
}

}  // namespace

void make_placeholder_frames(Sprite& sprite, int count) {
    const int w = sprite.width, h = sprite.height;
    const Color fill = family_color(sprite.name);
    const Color edge = darker(fill);
    const unsigned luma = (red_of(fill) * 3 + green_of(fill) * 6 + blue_of(fill)) / 10;
    const Color ink = luma > 150 ? c_black : c_white;

    std::string text = initials_of(sprite.name);
    while (!text.empty() && static_cast<int>(text.size()) * 4 - 1 > w - 2) text.pop_back();
    if (h < 7) text.clear();

    sprite.frames.clear();
    for (int f = 0; f < count; ++f) {
        Image img(w, h, fill);
        for (int x = 0; x < w; ++x) img.at(x, 0) = img.at(x, h - 1) = edge;
        for (int y = 0; y < h; ++y) img.at(0, y) = img.at(w - 1, y) = edge;
        const int tx = (w - (static_cast<int>(text.size()) * 4 - 1)) / 2, ty = (h - 5) / 2;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const Glyph3x5* g = tiny_glyph(text[i]);
            for (int gy = 0; gy < 5; ++gy)
                for (int gx = 0; gx < 3; ++gx)
                    if (g->rows[static_cast<std::size_t>(gy)] & (4 >> gx))
                        img.at(tx + static_cast<int>(i) * 4 + gx, ty + gy) = ink;
        }
        // A tick that walks along the bottom edge, so an animation is visible before its art.
        if (count > 1 && w > 2 && h > 2) img.at(1 + f * (w - 2) / count, h - 2) = ink;
        sprite.frames.push_back(std::move(img));
    }
}

Sprite parse_sprite(std::string_view text, const std::string& name, const std::string& source_name,
                    const Palette& palette) {
    const std::string& path = source_name;
    Sprite s;
    s.name = name;
    s.source = source_name;

    Palette extra;
    std::vector<FrameBlock> frames;
    std::optional<std::pair<int, int>> size;
    int size_line = 0;
    std::optional<int> frame_count;
    int frames_line = 0;
    MaskRule rule = MaskRule::tight;
    std::array<int, 4> box{0, 0, -1, -1};
    enum class Block { none, colours, frame } block = Block::none;

    for (const auto& raw : split_lines(text)) {
        const auto line = trim(strip_comment(raw.text));
        const auto w = words(line);
        const bool keyword = !w.empty() && is_sprite_keyword(w[0]);

        if (!keyword && block == Block::frame) {
            if (const auto row = art_row(raw, path)) frames.back().rows.push_back({row->line, row->column, row->text});
            continue;
        }
        if (line.empty()) continue;
        if (!keyword && block == Block::colours) {
            add_palette_entry(extra, line, path, raw.number);
            continue;
        }
        if (!keyword) throw AssetError(path, raw.number, "unknown keyword " + quoted(w[0]));

        block = Block::none;
        const auto args = w.size() - 1;
        if (w[0] == "origin") {
            if (args != 2) throw AssetError(path, raw.number, "origin takes X Y");
            s.xorigin = parse_int(w[1], path, raw.number, "origin x");
            s.yorigin = parse_int(w[2], path, raw.number, "origin y");
        } else if (w[0] == "mask") {
            if (args == 1 && w[1] == "box") {
                rule = MaskRule::full;
            } else if (args == 1 && w[1] == "precise") {
                rule = MaskRule::precise;
            } else if (args == 5 && w[1] == "box") {
                rule = MaskRule::explicit_box;
                static constexpr const char* edge_names[] = {"mask left", "mask top", "mask right", "mask bottom"};
                for (std::size_t i = 0; i < 4; ++i) box[i] = parse_int(w[i + 2], path, raw.number, edge_names[i]);
            } else {
                throw AssetError(path, raw.number, "mask is 'box', 'box L T R B' or 'precise'");
            }
        } else if (w[0] == "palette") {
            if (args != 0) throw AssetError(path, raw.number, "palette takes its colours on the lines below");
            block = Block::colours;
        } else if (w[0] == "frame") {
            if (args != 0) throw AssetError(path, raw.number, "frame takes its rows on the lines below");
            if (frames.size() == static_cast<std::size_t>(max_sprite_frames))
                throw AssetError(path, raw.number, "a sprite has at most " + std::to_string(max_sprite_frames) + " frames");
            frames.push_back({raw.number, {}});
            block = Block::frame;
        } else if (w[0] == "size") {
            if (args != 2) throw AssetError(path, raw.number, "size takes W H");
            int sw = parse_int(w[1], path, raw.number, "size width");
            int sh = parse_int(w[2], path, raw.number, "size height");
            if (sw <= 0 || sh <= 0) throw AssetError(path, raw.number, "size must be positive");
            if (sw > max_sprite_side || sh > max_sprite_side)
                throw AssetError(path, raw.number, "a sprite is at most " + std::to_string(max_sprite_side) + " pixels a side");
            size = std::pair{sw, sh};
            size_line = raw.number;
        } else if (w[0] == "frames") {
            if (args != 1) throw AssetError(path, raw.number, "frames takes N");
            frame_count = parse_int(w[1], path, raw.number, "frames");
            if (*frame_count <= 0) throw AssetError(path, raw.number, "frames must be positive");
            if (*frame_count > max_sprite_frames)
                throw AssetError(path, raw.number, "a sprite has at most " + std::to_string(max_sprite_frames) + " frames");
            frames_line = raw.number;
        }
    }

    if (frames.empty()) {
        if (!size) throw AssetError(path, 0, "no frame blocks and no 'size W H' for a placeholder");
        if (static_cast<long long>(size->first) * size->second * frame_count.value_or(1) > max_picture_pixels)
            throw AssetError(path, frame_count ? frames_line : size_line,
                             "the frames would hold more than " + std::to_string(max_picture_pixels) + " pixels");
        s.width = size->first;
        s.height = size->second;
        s.placeholder = true;
        make_placeholder_frames(s, frame_count.value_or(1));
        set_mask(s, rule, box);
        return s;
    }

    for (std::size_t f = 0; f < frames.size(); ++f) {
        if (frames[f].rows.empty()) throw AssetError(path, frames[f].line, "frame has no rows");
    }
    const int width = static_cast<int>(frames[0].rows[0].text.size());
    const int height = static_cast<int>(frames[0].rows.size());
    for (std::size_t f = 0; f < frames.size(); ++f) {
        const auto& fr = frames[f];
        const int first_width = static_cast<int>(fr.rows[0].text.size());
        if (first_width != width)
            throw AssetError(path, fr.rows[0].line,
                             "frame size mismatch: frame " + std::to_string(f + 1) + " is " +
                                 std::to_string(first_width) + " pixels wide, frame 1 is " + std::to_string(width));
        if (static_cast<int>(fr.rows.size()) != height)
            throw AssetError(path, fr.line,
                             "frame size mismatch: frame " + std::to_string(f + 1) + " has " +
                                 std::to_string(fr.rows.size()) + " rows, frame 1 has " + std::to_string(height));
        Image img(width, height);
        for (int y = 0; y < height; ++y) {
            const Row& row = fr.rows[static_cast<std::size_t>(y)];
            if (static_cast<int>(row.text.size()) != width)
                throw AssetError(path, row.line,
                                 "ragged row: " + std::to_string(row.text.size()) +
                                     " pixels, the frame's rows are " + std::to_string(width));
            for (int x = 0; x < width; ++x) {
                const char c = row.text[static_cast<std::size_t>(x)];
                if (c == '.') continue;
                auto color = extra.find(c);
                if (!color) color = palette.find(c);
                if (!color)
                    throw AssetError(path, row.line,
                                     "unknown colour letter " + quoted(std::string_view(&c, 1)) + " at column " +
                                         std::to_string(row.column + x));
                img.at(x, y) = *color;
            }
        }
        s.frames.push_back(std::move(img));
    }
    s.width = width;
    s.height = height;
    if (size && (size->first != width || size->second != height))
        throw AssetError(path, size_line,
                         "size " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                             " does not match the frames, which are " + std::to_string(width) + "x" +
                             std::to_string(height));
    if (frame_count && *frame_count != static_cast<int>(frames.size()))
        throw AssetError(path, frames_line,
                         "frames " + std::to_string(*frame_count) + " but the file has " +
                             std::to_string(frames.size()) + " frame blocks");
    set_mask(s, rule, box);
    return s;
}

Sprite load_sprite(const std::string& path, const Palette& palette) {
    return parse_sprite(asset_text::read_file(path), asset_text::file_stem(path), path, palette);
}

}  // namespace tav
