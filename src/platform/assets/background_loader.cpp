#include "platform/assets/background_loader.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "platform/assets/asset_error.hpp"
#include "platform/assets/text.hpp"
#include "platform/room_data.hpp"

namespace tav {

namespace {

using namespace asset_text;

struct Row {
    int line = 0;
    int column = 1;
    std::string_view text;
};

// One keyword line and, for `tile` and `rows`, the pixel rows under it.
struct Statement {
    int line = 0;
    std::vector<std::string_view> words;
    std::vector<Row> rows;
};

bool is_bg_keyword(std::string_view w) {
    return w == "palette" || w == "tileset" || w == "tile" || w == "size" || w == "gradient" || w == "rect" ||
           w == "sprite" || w == "rows" || w == "repeat_v";
}

class Painter {
public:
    Painter(const std::string& path, const Palette& shared, const Palette& extra)
        : path_(path), shared_(shared), extra_(extra) {}

    Color color(std::string_view word, int line) const {
        if (word.size() == 1) {
            if (auto c = extra_.find(word[0])) return *c;
            if (auto c = shared_.find(word[0])) return *c;
            throw AssetError(path_, line, "unknown colour letter " + quoted(word));
        }
        if (auto c = parse_hex_color(word)) return *c;
        throw AssetError(path_, line, "bad colour " + quoted(word) + ", expected #rrggbb or a palette letter");
    }

    // Pixel rows onto `img` with their top left at (x0, y0); '.' keeps what is below.
    void rows(Image& img, const std::vector<Row>& rows, int x0, int y0) const {
        for (std::size_t y = 0; y < rows.size(); ++y) {
            const Row& row = rows[y];
            if (row.text.size() != rows[0].text.size())
                throw AssetError(path_, row.line,
                                 "ragged row: " + std::to_string(row.text.size()) + " pixels, the rows above have " +
                                     std::to_string(rows[0].text.size()));
            for (std::size_t x = 0; x < row.text.size(); ++x) {
                const char c = row.text[x];
                if (c == '.') continue;
                auto col = extra_.find(c);
                if (!col) col = shared_.find(c);
                if (!col)
                    throw AssetError(path_, row.line,
                                     "unknown colour letter " + quoted(std::string_view(&c, 1)) + " at column " +
                                         std::to_string(row.column + static_cast<int>(x)));
                const int px = x0 + static_cast<int>(x), py = y0 + static_cast<int>(y);
                if (img.inside(px, py)) img.at(px, py) = *col;
            }
        }
    }

private:
    const std::string& path_;
    const Palette& shared_;
    const Palette& extra_;
};

void paint_gradient(Image& img, Color top, Color bottom, int y0, int y1) {
    // Ordered dithering over four bands keeps the sky pixel-art rather than smooth.
    static constexpr std::array<int, 16> bayer{0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    std::array<Color, 4> band{};
    for (unsigned k = 0; k < 4; ++k) {
        auto mix = [k](unsigned a, unsigned b) { return (a * (3 - k) + b * k + 1) / 3; };
        band[k] = rgba(mix(red_of(top), red_of(bottom)), mix(green_of(top), green_of(bottom)),
                       mix(blue_of(top), blue_of(bottom)));
    }
    const double last = static_cast<double>(y1) - 1;   // in doubles: y0 and y1 may be any ints
    for (int y = std::max(y0, 0); y < std::min(y1, img.height); ++y) {
        const double t = last > y0 ? (static_cast<double>(y) - y0) / (last - y0) : 0.0;
        const double p = t * 3.0;
        const int k = std::min(static_cast<int>(p), 3);
        const double f = p - k;
        for (int x = 0; x < img.width; ++x) {
            const double threshold = (bayer[static_cast<std::size_t>((y % 4) * 4 + x % 4)] + 0.5) / 16.0;
            img.at(x, y) = band[static_cast<std::size_t>(k < 3 && f > threshold ? k + 1 : k)];
        }
    }
}

void stamp(Image& img, const Image& art, int left, int top) {
    for (int y = 0; y < art.height; ++y)
        for (int x = 0; x < art.width; ++x) {
            const Color c = art.at(x, y);
            if (alpha_of(c) != 0 && img.inside(left + x, top + y)) img.at(left + x, top + y) = c;
        }
}

// Every start position of a repeat with step `step` through `first` that touches [0, limit), worked out in
// 64 bits (stepping back one step at a time from a far first position would take billions of steps).
std::vector<int> repeats(int first, int step, int extent, int limit) {
    if (step <= 0) return {first};
    const long long q = static_cast<long long>(first) + extent;   // where the first copy ends
    const long long j = (q > 0 ? -((q - 1) / step) : (-q) / step + 1);   // copies to go back (or on)
    std::vector<int> out;
    for (long long p = first + j * step; p < limit; p += step) out.push_back(static_cast<int>(p));
    return out;
}

long long clamp_to(long long v, long long lo, long long hi) { return std::max(lo, std::min(v, hi)); }

}  // namespace

Background parse_background(std::string_view text, const std::string& name, const std::string& source_name,
                            const Palette& palette, const SpriteLookup& sprites) {
    const std::string& path = source_name;
    Palette extra;
    std::vector<Statement> statements;
    enum class Block { none, colours, rows } block = Block::none;

    for (const auto& raw : split_lines(text)) {
        const auto line = trim(strip_comment(raw.text));
        auto w = words(line);
        const bool keyword = !w.empty() && is_bg_keyword(w[0]);
        if (!keyword && block == Block::rows) {
            if (const auto row = art_row(raw, path)) statements.back().rows.push_back({row->line, row->column, row->text});
            continue;
        }
        if (line.empty()) continue;
        if (!keyword && block == Block::colours) {
            add_palette_entry(extra, line, path, raw.number);
            continue;
        }
        if (!keyword) throw AssetError(path, raw.number, "unknown keyword " + quoted(w[0]));
        block = w[0] == "palette" ? Block::colours : (w[0] == "tile" || w[0] == "rows") ? Block::rows : Block::none;
        if (w[0] == "palette") {
            if (w.size() != 1) throw AssetError(path, raw.number, "palette takes its colours on the lines below");
            continue;
        }
        statements.push_back({raw.number, std::move(w), {}});
    }

    Background bg;
    bg.name = name;
    bg.source = source_name;
    Painter paint(path, palette, extra);

    const Statement* shape = nullptr;
    for (const auto& st : statements)
        if (st.words[0] == "tileset" || st.words[0] == "size") {
            if (shape) throw AssetError(path, st.line, "a background has one 'tileset' or 'size' line");
            shape = &st;
        }
    if (!shape) throw AssetError(path, 0, "no 'tileset COLS ROWS' or 'size W H' line");
    if (shape->words.size() != 3)
        throw AssetError(path, shape->line, std::string(shape->words[0]) + " takes two numbers");
    const int a = parse_int(shape->words[1], path, shape->line, "the width");
    const int b = parse_int(shape->words[2], path, shape->line, "the height");
    if (a <= 0 || b <= 0) throw AssetError(path, shape->line, "sizes must be positive");
    const long long unit = shape->words[0] == "tileset" ? tile_size : 1;
    if (a * unit > max_room_side || b * unit > max_room_side || a * unit * b * unit > max_picture_pixels)
        throw AssetError(path, shape->line,
                         "a background is at most " + std::to_string(max_room_side) + " pixels a side and " +
                             std::to_string(max_picture_pixels) + " pixels in all");

    if (shape->words[0] == "tileset") {
        bg.tileset = true;
        bg.image = Image(a * tile_size, b * tile_size);
        std::set<std::pair<int, int>> seen;
        for (const auto& st : statements) {
            if (&st == shape) continue;
            if (st.words[0] != "tile")
                throw AssetError(path, st.line, quoted(st.words[0]) + " belongs to pictures; this is a tileset");
            if (st.words.size() != 3) throw AssetError(path, st.line, "tile takes COL ROW");
            const int col = parse_int(st.words[1], path, st.line, "the tile column");
            const int row = parse_int(st.words[2], path, st.line, "the tile row");
            if (col < 0 || row < 0 || col >= a || row >= b)
                throw AssetError(path, st.line,
                                 "tile " + std::to_string(col) + " " + std::to_string(row) + " is outside the " +
                                     std::to_string(a) + "x" + std::to_string(b) + " tileset");
            if (!seen.insert({col, row}).second)
                throw AssetError(path, st.line,
                                 "tile " + std::to_string(col) + " " + std::to_string(row) + " is written twice");
            if (st.rows.size() != static_cast<std::size_t>(tile_size))
                throw AssetError(path, st.line, "a tile has 16 rows, this one has " + std::to_string(st.rows.size()));
            for (const auto& r : st.rows)
                if (r.text.size() != static_cast<std::size_t>(tile_size))
                    throw AssetError(path, r.line, "ragged row: a tile row has 16 pixels, this one has " +
                                                       std::to_string(r.text.size()));
            paint.rows(bg.image, st.rows, col * tile_size, row * tile_size);
        }
        return bg;
    }

    bg.image = Image(a, b);
    for (const auto& st : statements) {
        if (&st == shape) continue;
        const auto& w = st.words;
        const std::size_t args = w.size() - 1;
        if (w[0] == "tile") throw AssetError(path, st.line, "'tile' belongs to tilesets; this is a picture");
        if (w[0] == "repeat_v") {
            if (args != 0) throw AssetError(path, st.line, "repeat_v takes nothing");
            bg.repeat_v = true;
            continue;
        }
        if (st.line < shape->line) throw AssetError(path, st.line, "layers come after the 'size' line");
        if (w[0] == "gradient") {
            if (args != 2 && args != 4) throw AssetError(path, st.line, "gradient takes TOP BOTTOM [Y0 Y1]");
            int y0 = 0, y1 = b;
            if (args == 4) {
                y0 = parse_int(w[3], path, st.line, "gradient y0");
                y1 = parse_int(w[4], path, st.line, "gradient y1");
            }
            paint_gradient(bg.image, paint.color(w[1], st.line), paint.color(w[2], st.line), y0, y1);
        } else if (w[0] == "rect") {
            if (args != 5) throw AssetError(path, st.line, "rect takes X Y W H COLOR");
            const int x = parse_int(w[1], path, st.line, "rect x"), y = parse_int(w[2], path, st.line, "rect y");
            const int rw = parse_int(w[3], path, st.line, "rect width");
            const int rh = parse_int(w[4], path, st.line, "rect height");
            const Color c = paint.color(w[5], st.line);
            const int y1 = static_cast<int>(clamp_to(static_cast<long long>(y) + rh, 0, b));
            const int x1 = static_cast<int>(clamp_to(static_cast<long long>(x) + rw, 0, a));
            for (int py = std::max(y, 0); py < y1; ++py)
                for (int px = std::max(x, 0); px < x1; ++px) bg.image.at(px, py) = c;
        } else if (w[0] == "sprite") {
            if (args != 3 && args != 5 && args != 7)
                throw AssetError(path, st.line, "sprite takes NAME X Y [repeat_x DX] [repeat_y DY]");
            const Sprite* spr = sprites ? sprites(w[1]) : nullptr;
            if (!spr) throw AssetError(path, st.line, "unknown sprite " + quoted(w[1]));
            if (spr->frames.empty()) throw AssetError(path, st.line, "sprite " + quoted(w[1]) + " has no frames");
            const int x = static_cast<int>(clamp_to(
                static_cast<long long>(parse_int(w[2], path, st.line, "sprite x")) - spr->xorigin, -max_room_side, max_room_side));
            const int y = static_cast<int>(clamp_to(
                static_cast<long long>(parse_int(w[3], path, st.line, "sprite y")) - spr->yorigin, -max_room_side, max_room_side));
            int dx = 0, dy = 0;
            for (std::size_t i = 4; i + 1 < w.size(); i += 2) {
                int& step = w[i] == "repeat_x" ? dx : w[i] == "repeat_y" ? dy : (throw AssetError(
                    path, st.line, "expected repeat_x or repeat_y, not " + quoted(w[i])));
                step = parse_int(w[i + 1], path, st.line, std::string(w[i]));
                if (step <= 0) throw AssetError(path, st.line, std::string(w[i]) + " must be positive");
            }
            const Image& art = spr->frames[0];
            const std::vector<int> ys = dy > 0 ? repeats(y, dy, art.height, b) : std::vector<int>{y};
            const std::vector<int> xs = dx > 0 ? repeats(x, dx, art.width, a) : std::vector<int>{x};
            if (static_cast<long long>(xs.size()) * static_cast<long long>(ys.size()) *
                    static_cast<long long>(art.pixels.size()) > 16 * max_picture_pixels)
                throw AssetError(path, st.line, "the repeats would stamp too many copies; use a larger step");
            for (int py : ys)
                for (int px : xs) stamp(bg.image, art, px, py);
        } else if (w[0] == "rows") {
            if (args != 0 && args != 2) throw AssetError(path, st.line, "rows takes [X Y]");
            const int x = args ? parse_int(w[1], path, st.line, "rows x") : 0;
            const int y = args ? parse_int(w[2], path, st.line, "rows y") : 0;
            if (st.rows.empty()) throw AssetError(path, st.line, "rows has no pixel rows below it");
            paint.rows(bg.image, st.rows, x, y);
        }
    }
    return bg;
}

Background load_background(const std::string& path, const Palette& palette, const SpriteLookup& sprites) {
    return parse_background(asset_text::read_file(path), asset_text::file_stem(path), path, palette, sprites);
}

}  // namespace tav
