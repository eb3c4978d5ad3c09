// Sprite-font text: measuring glyphs, laying out lines, drawing them through the canvas.
#include <algorithm>
#include <cmath>

#include "platform/math.hpp"
#include "platform/render/canvas.hpp"

namespace tav {

namespace {

struct Glyph {
    const Image* image = nullptr;  // null: a blank or a character the font lacks
    int left = 0;                  // column drawn at the pen
    int advance = 0;
};

bool line_break(char ch) { return ch == '#' || ch == '\n'; }

int frame_index(const Font& f, char ch) {
    const int g = static_cast<unsigned char>(ch) - static_cast<unsigned char>(f.first);
    const int frames = f.glyphs ? f.glyphs->frame_count() : 0;
    if (ch == ' ' || g < 0 || g >= f.count || g >= frames) return -1;
    return g;
}

int strip_width(const Font& f, const Image& frame) {
    return f.glyphs->width > 0 ? f.glyphs->width : frame.width;
}

// Measures one glyph frame from its pixels; measure_font keeps the answers.
Glyph measure(const Font& f, int g) {
    const Image& img = f.glyphs->frames[static_cast<std::size_t>(g)];
    int lo = img.width, hi = -1;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (alpha_of(img.at(x, y)) != 0) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
        }
    }
    if (hi < 0) return {nullptr, 0, f.space_width};
    if (!f.proportional) return {&img, 0, strip_width(f, img) + f.spacing};
    return {&img, lo, hi - lo + 1 + f.spacing};
}

Glyph glyph(const Font& f, char ch) {
    const int g = frame_index(f, ch);
    if (g < 0) return {nullptr, 0, f.space_width};
    const auto i = static_cast<std::size_t>(g);
    if (i < f.advance.size() && i < f.left.size() && i < f.blank.size()) {
        if (f.blank[i]) return {nullptr, 0, f.space_width};
        return {&f.glyphs->frames[i], f.left[i], f.advance[i]};
    }
    return measure(f, g);
}

int line_width(const Font& f, std::string_view line) {
    int w = 0;
    for (char ch : line) w += glyph(f, ch).advance;
    return w;
}

template <class Fn>
void for_each_line(std::string_view text, Fn&& fn) {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || line_break(text[i])) {
            fn(text.substr(start, i - start));
            start = i + 1;
        }
    }
}

int line_count(std::string_view text) {
    return 1 + static_cast<int>(std::count_if(text.begin(), text.end(), line_break));
}

}  // namespace

int line_height(const Font& f) {
    if (f.line_height > 0) return f.line_height;
    if (!f.glyphs) return 0;
    const int h = f.glyphs->height > 0 ? f.glyphs->height : (f.glyphs->frames.empty() ? 0 : f.glyphs->frames[0].height);
    return h + 1;
}

int text_width(const Font& f, std::string_view text) {
    int widest = 0;
    for_each_line(text, [&](std::string_view line) { widest = std::max(widest, line_width(f, line)); });
    return widest;
}

int text_height(const Font& f, std::string_view text) { return line_count(text) * line_height(f); }

void measure_font(Font& f) {
    f.advance.clear();
    f.left.clear();
    f.blank.clear();
    if (!f.glyphs) return;
    const int n = std::min(f.count, f.glyphs->frame_count());
    for (int g = 0; g < n; ++g) {
        const Glyph m = measure(f, g);
        f.advance.push_back(m.advance);
        f.left.push_back(m.left);
        f.blank.push_back(m.image == nullptr);
    }
}

void Canvas::draw_text(const Font& f, double x, double y, std::string_view text, const TextStyle& style) {
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::text});
        n.n[0] = static_cast<int>(texts_.size());
        texts_.emplace_back(std::string(text), style);
        n.v[0] = x, n.v[1] = y;
        n.ox = offset_x_, n.oy = offset_y_, n.source = &f;
        return;
    }
    if (!f.glyphs || !std::isfinite(x) || !std::isfinite(y)) return;
    // The block is laid out in whole font pixels around the anchor, then scaled and turned around it as one.
    const double ax = round_even(x - offset_x_), ay = round_even(y - offset_y_);
    const int lh = line_height(f);
    const int block = line_count(text) * lh;
    int line_y = style.valign == VAlign::top ? 0 : (style.valign == VAlign::middle ? -(block / 2) : -block);
    for_each_line(text, [&](std::string_view line) {
        const int w = line_width(f, line);
        int pen = style.halign == HAlign::left ? 0 : (style.halign == HAlign::center ? -(w / 2) : -w);
        for (char ch : line) {
            const Glyph g = glyph(f, ch);
            if (g.image) {
                const Image& img = *g.image;
                blit(img, 0, 0, img.width, img.height, g.left - pen, -line_y, ax, ay, style.xscale, style.yscale,
                     style.angle, style.color, style.alpha);
            }
            pen += g.advance;
        }
        line_y += lh;
    });
}

}  // namespace tav
