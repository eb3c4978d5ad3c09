#include "platform/render/canvas.hpp"
#include "platform/render/filters.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/math.hpp"
#include "platform/render/pixel.hpp"

namespace tav {

namespace {

bool finite(double a) { return std::isfinite(a); }
bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }
bool whole(double v) { return v == std::floor(v) && std::fabs(v) < 1e9; }

// Sine and cosine of a turn in degrees, exact on the quarter turns so a sprite turned by 90 lands on the
// pixels a player expects rather than on a rounding error's neighbour.
void turn(double degrees, double& c, double& s) {
    const double a = std::fmod(degrees, 360.0);
    const double q = a < 0 ? a + 360.0 : a;
    if (q == 0) { c = 1; s = 0; return; }
    if (q == 90) { c = 0; s = 1; return; }
    if (q == 180) { c = -1; s = 0; return; }
    if (q == 270) { c = 0; s = -1; return; }
    c = std::cos(degtorad(q));
    s = std::sin(degtorad(q));
}

void over_pixel(Color& d, Color s) {
    const unsigned a = alpha_of(s);
    if (a == 255) {
        d = s;
    } else if (a != 0) {
        d = px::over(d, s, a);
    }
}

// Source-over of a run of pixels (each with its own alpha byte) onto a run of the target.
void over_run(Color* d, const Color* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time. Fully opaque and fully clear groups (most of every tile and sprite) cost a
    // compare; the rest is blended with the same exact rounding as px::over, so both paths give equal pixels.
    // (Blending every group without the shortcuts measured slower, even on noisy art.)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha_mask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
    const auto blend_half = [&](__m128i sv, __m128i dv) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i x = _mm_add_epi16(_mm_mullo_epi16(sv, a), _mm_mullo_epi16(dv, _mm_sub_epi16(full, a)));
        x = _mm_add_epi16(x, half);
        return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
        const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i sa = _mm_and_si128(sv, alpha_mask);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha_mask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) continue;
        const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(dv, alpha_mask), alpha_mask)) != 0xFFFF) {
            for (int k = 0; k < 4; ++k) over_pixel(d[i + k], s[i + k]);  // a see-through surface
            continue;
        }
        const __m128i lo = blend_half(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
        const __m128i hi = blend_half(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha_mask));
    }
#endif
    for (; i < n; ++i) over_pixel(d[i], s[i]);
}

// A source pixel after the blend colour and the opacity byte am, its alpha byte the opacity to draw with.
Color tinted(Color s, Color blend, unsigned am) {
    unsigned a = 0;
    const Color c = px::tint(s, blend, am, a);
    return (c & 0xFFFFFFu) | (Color(a) << 24);
}

// Every sprite, tile and background without turning or stretching comes through here.
void blit_straight(Image& dst, const Image& src, int sl, int st, int sw, int sh, int dl, int dt, bool flip_x,
                   bool flip_y, Color blend, unsigned am) {
    const int x0 = std::max(dl, 0), x1 = std::min(dl + sw, dst.width);
    const int y0 = std::max(dt, 0), y1 = std::min(dt + sh, dst.height);
    if (x0 >= x1 || y0 >= y1) return;
    const bool plain = am == 255 && (blend & 0xFFFFFFu) == 0xFFFFFFu;
    constexpr int chunk = 64;
    Color buf[chunk];
    for (int y = y0; y < y1; ++y) {
        const int sy = st + (flip_y ? sh - 1 - (y - dt) : y - dt);
        const Color* srow = &src.pixels[static_cast<std::size_t>(sy) * static_cast<std::size_t>(src.width)];
        Color* drow = &dst.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(dst.width)];
        if (plain && !flip_x) {
            over_run(drow + x0, srow + sl + (x0 - dl), x1 - x0);
            continue;
        }
        // Mirrored or tinted runs are first laid out in drawing order, then blended like any other.
        for (int x = x0; x < x1; x += chunk) {
            const int n = std::min(chunk, x1 - x);
            if (flip_x) {
                const Color* from = srow + sl + sw - 1 - (x - dl);
                for (int i = 0; i < n; ++i) buf[i] = from[-i];
            } else {
                std::copy(srow + sl + (x - dl), srow + sl + (x - dl) + n, buf);
            }
            if (!plain) {
                for (int i = 0; i < n; ++i) buf[i] = tinted(buf[i], blend, am);
            }
            over_run(drow + x, buf, n);
        }
    }
}

// Nearest-neighbour inverse mapping: each target pixel centre is carried back into the part.
void blit_general(Image& dst, const Image& src, int sl, int st, int sw, int sh, double xo, double yo, double ox,
                  double oy, double xs, double ys, double angle, Color blend, unsigned am) {
    double c = 1, s = 0;
    turn(angle, c, s);
    // Forward: local (lx, ly) -> (lx*xs*c + ly*ys*s, -lx*xs*s + ly*ys*c) around the origin (screen y down).
    double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
    for (const auto& [lx, ly] : {std::pair{-xo, -yo}, {sw - xo, -yo}, {-xo, sh - yo}, {sw - xo, sh - yo}}) {
        const double fx = lx * xs, fy = ly * ys;
        const double tx = ox + fx * c + fy * s, ty = oy - fx * s + fy * c;
        minx = std::min(minx, tx), maxx = std::max(maxx, tx);
        miny = std::min(miny, ty), maxy = std::max(maxy, ty);
    }
    const int x0 = std::max(0, px::to_pixel(std::floor(minx)) - 1);
    const int x1 = std::min(dst.width, px::to_pixel(std::ceil(maxx)) + 1);
    const int y0 = std::max(0, px::to_pixel(std::floor(miny)) - 1);
    const int y1 = std::min(dst.height, px::to_pixel(std::ceil(maxy)) + 1);
    if (x0 >= x1 || y0 >= y1) return;
    // Inverse: local x = (u*c - v*s) / xs, local y = (u*s + v*c) / ys.
    const double ux = c / xs, vx = -s / xs, uy = s / ys, vy = c / ys;
    for (int y = y0; y < y1; ++y) {
        const double v = y + 0.5 - oy;
        Color* drow = &dst.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(dst.width)];
        for (int x = x0; x < x1; ++x) {
            const double u = x + 0.5 - ox;
            // Inside the part the coordinates are not negative, so truncating is flooring (and cheaper).
            const double lx = u * ux + v * vx + xo, ly = u * uy + v * vy + yo;
            if (!(lx >= 0 && ly >= 0 && lx < sw && ly < sh)) continue;
            unsigned a = 0;
            const Color p = px::tint(src.at(sl + static_cast<int>(lx), st + static_cast<int>(ly)), blend, am, a);
            if (a == 255) {
                drow[x] = p;
            } else if (a != 0) {
                drow[x] = px::over(drow[x], p, a);
            }
        }
    }
}

// The whole picture in one colour, four pixels a store.
void fill_all(Image& img, Color c) {
    Color* p = img.pixels.data();
    const std::size_t n = img.pixels.size();
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi32(static_cast<int>(c));
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
#endif
    for (; i < n; ++i) p[i] = c;
}

void put(Image& img, int x, int y, Color c, unsigned a) {
    if (!img.inside(x, y)) return;
    Color& d = img.at(x, y);
    d = a == 255 ? (c | 0xFF000000u) : px::over(d, c, a);
}

void fill_span(Image& img, int x0, int x1, int y, Color c, unsigned a) {
    if (y < 0 || y >= img.height) return;
    x0 = std::max(x0, 0);
    x1 = std::min(x1, img.width - 1);
    if (x0 > x1) return;
    Color* row = &img.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width)];
    if (a == 255) {
        std::fill(row + x0, row + x1 + 1, c | 0xFF000000u);
        return;
    }
    // A see-through span (the fade over the whole screen) is a run of one colour blended four pixels at a time,
    // with the very rounding of px::over.
    constexpr int chunk = 64;
    Color run[chunk];
    std::fill_n(run, chunk, (c & 0xFFFFFFu) | (Color(a) << 24));
    for (int x = x0; x <= x1; x += chunk) over_run(row + x, run, std::min(chunk, x1 + 1 - x));
}

}  // namespace

// ---------------------------------------------------------------- noting calls for later

void Canvas::set_mode(CanvasMode m) {
    if (mode_ == CanvasMode::record && m != CanvasMode::record) flush();
    mode_ = m;
}

void Canvas::start_picture(CanvasMode m) {
    notes_.clear();
    copies_.clear();
    texts_.clear();
    noted_clear_ = false;
    mode_ = m;
}

void Canvas::note_image(Note& n, const Image& img) {
    if (lasting_ && lasting_(img)) {
        n.source = &img;
        return;
    }
    copies_.push_back(std::make_shared<const Image>(img));
    n.source = copies_.back().get();
}

void Canvas::flush() {
    if (mode_ != CanvasMode::record) return;
    mode_ = CanvasMode::draw;
    if (noted_clear_) fill_all(*target_, clear_colour_);
    const double ox = offset_x_, oy = offset_y_;
    const std::uint64_t calls = calls_;  // carrying out a note is not another call
    for (const Note& n : notes_) {
        offset_x_ = n.ox;
        offset_y_ = n.oy;
        replay(n);
    }
    offset_x_ = ox;
    offset_y_ = oy;
    calls_ = calls;
    start_picture(CanvasMode::draw);
}

void Canvas::replay(const Note& n) {
    using K = Note::Kind;
    const double* v = n.v;
    switch (n.kind) {
        case K::sprite:
            draw_sprite(*static_cast<const Sprite*>(n.source), v[0], v[1], v[2], v[3], v[4], v[5], n.colour, n.alpha);
            break;
        case K::sprite_inverted:
            draw_sprite_inverted(*static_cast<const Sprite*>(n.source), v[0], v[1], v[2], v[3], v[4], v[5], n.alpha);
            break;
        case K::sprite_outlined:
            draw_sprite_outlined(*static_cast<const Sprite*>(n.source), v[0], v[1], v[2], n.colour, n.alpha);
            break;
        case K::image_part:
            draw_image_part(*static_cast<const Image*>(n.source), n.n[0], n.n[1], n.n[2], n.n[3], v[0], v[1], v[2], v[3],
                            n.colour, n.alpha);
            break;
        case K::background:
            draw_background(*static_cast<const Image*>(n.source), v[0], v[1], n.flag, n.flag2, n.alpha);
            break;
        case K::rectangle: draw_rectangle(v[0], v[1], v[2], v[3], n.colour, n.alpha, n.flag); break;
        case K::line: draw_line(v[0], v[1], v[2], v[3], n.colour, n.alpha, v[4]); break;
        case K::point: draw_point(v[0], v[1], n.colour, n.alpha); break;
        case K::text: {
            const auto& [text, style] = texts_[static_cast<std::size_t>(n.n[0])];
            draw_text(*static_cast<const Font*>(n.source), v[0], v[1], text, style);
            break;
        }
        case K::blit:
            blit(*static_cast<const Image*>(n.source), n.n[0], n.n[1], n.n[2], n.n[3], v[0], v[1], v[2], v[3], v[4], v[5],
                 v[6], n.colour, n.alpha);
            break;
    }
}

// ---------------------------------------------------------------- drawing

void Canvas::clear(Color c) {
    ++calls_;
    if (mode_ == CanvasMode::draw) {
        fill_all(*target_, c);
    } else if (mode_ == CanvasMode::record) {
        start_picture(CanvasMode::record);
        noted_clear_ = true;
        clear_colour_ = c;
    }
}

void Canvas::blit(const Image& src, int sl, int st, int sw, int sh, double xo, double yo, double at_x, double at_y,
                  double xscale, double yscale, double angle, Color blend, double alpha) {
    ++calls_;
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::blit});
        n.n[0] = sl, n.n[1] = st, n.n[2] = sw, n.n[3] = sh;
        n.v[0] = xo, n.v[1] = yo, n.v[2] = at_x, n.v[3] = at_y, n.v[4] = xscale, n.v[5] = yscale, n.v[6] = angle;
        n.colour = blend, n.alpha = alpha;
        note_image(n, src);
        return;
    }
    const unsigned am = px::alpha_byte(alpha);
    if (am == 0 || src.empty() || target_->empty() || !finite(at_x, at_y) || !finite(xo, yo)) return;
    if (!finite(xscale, yscale) || xscale == 0 || yscale == 0 || !finite(angle)) return;
    // Keep the part inside the picture; the origin moves with the part's corner.
    const int l = std::max(sl, 0), t = std::max(st, 0);
    const int r = static_cast<int>(std::min<long long>(static_cast<long long>(sl) + sw, src.width));
    const int b = static_cast<int>(std::min<long long>(static_cast<long long>(st) + sh, src.height));
    if (l >= r || t >= b) return;
    xo -= l - sl;
    yo -= t - st;
    sl = l, st = t, sw = r - l, sh = b - t;

    const bool unit = std::fabs(xscale) == 1 && std::fabs(yscale) == 1;
    if (unit && std::fmod(angle, 360.0) == 0 && whole(at_x - xo) && whole(at_y - yo) && whole(xo) && whole(yo)) {
        // Mirroring around the origin: part pixel i lands at origin - (i - xo) - 1.
        const int dl = static_cast<int>(xscale > 0 ? at_x - xo : at_x + xo - sw);
        const int dt = static_cast<int>(yscale > 0 ? at_y - yo : at_y + yo - sh);
        blit_straight(*target_, src, sl, st, sw, sh, dl, dt, xscale < 0, yscale < 0, blend, am);
        return;
    }
    blit_general(*target_, src, sl, st, sw, sh, xo, yo, at_x, at_y, xscale, yscale, angle, blend, am);
}

void Canvas::draw_sprite(const Sprite& s, double frame, double x, double y, double xscale, double yscale,
                         double angle, Color blend, double alpha) {
    ++calls_;
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::sprite});
        n.v[0] = frame, n.v[1] = x, n.v[2] = y, n.v[3] = xscale, n.v[4] = yscale, n.v[5] = angle;
        n.ox = offset_x_, n.oy = offset_y_, n.colour = blend, n.alpha = alpha, n.source = &s;
        return;
    }
    if (s.frames.empty() || !finite(frame, 0) || !finite(x, y)) return;
    const long long n = s.frame_count();
    long long f = static_cast<long long>(std::clamp(std::floor(frame), -1e15, 1e15)) % n;
    if (f < 0) f += n;
    const Image& img = s.frames[static_cast<std::size_t>(f)];
    const unsigned am = px::alpha_byte(alpha);
    if (sprites_last_ && am != 0 && (am != 255 || (blend & 0xFFFFFFu) != 0xFFFFFFu)) {
        // The faded frame made once blends exactly as the frame faded pixel by pixel on the way.
        const Image& t = tinted(img, blend, am);
        blit(t, 0, 0, t.width, t.height, s.xorigin, s.yorigin, round_even(x - offset_x_), round_even(y - offset_y_),
             xscale, yscale, angle, 0xFFFFFF, 1);
        return;
    }
    blit(img, 0, 0, img.width, img.height, s.xorigin, s.yorigin, round_even(x - offset_x_), round_even(y - offset_y_),
         xscale, yscale, angle, blend, alpha);
}

const Image& Canvas::tinted(const Image& frame, Color blend, unsigned alpha) {
    blend &= 0xFFFFFFu;
    for (const Tinted& t : tinted_) {
        if (t.frame == &frame && t.blend == blend && t.alpha == alpha) return t.image;
    }
    if (tinted_.size() >= 64) tinted_.clear();
    Image out(frame.width, frame.height);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) out.pixels[i] = tav::tinted(frame.pixels[i], blend, alpha);
    tinted_.push_back(Tinted{&frame, blend, alpha, std::move(out)});
    return tinted_.back().image;
}

namespace {

// Frame floor(frame) mod the frame count; null when there is nothing to draw.
const Image* frame_of(const Sprite& s, double frame, double x, double y) {
    if (s.frames.empty() || !finite(frame, 0) || !finite(x, y)) return nullptr;
    const long long n = s.frame_count();
    long long f = static_cast<long long>(std::clamp(std::floor(frame), -1e15, 1e15)) % n;
    if (f < 0) f += n;
    return &s.frames[static_cast<std::size_t>(f)];
}

}  // namespace

void Canvas::draw_sprite_inverted(const Sprite& s, double frame, double x, double y, double xscale, double yscale,
                                  double angle, double alpha) {
    ++calls_;
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::sprite_inverted});
        n.v[0] = frame, n.v[1] = x, n.v[2] = y, n.v[3] = xscale, n.v[4] = yscale, n.v[5] = angle;
        n.ox = offset_x_, n.oy = offset_y_, n.alpha = alpha, n.source = &s;
        return;
    }
    const Image* img = frame_of(s, frame, x, y);
    if (img == nullptr) return;
    const Image inverted = invert_colors(*img);
    blit(inverted, 0, 0, inverted.width, inverted.height, s.xorigin, s.yorigin, round_even(x - offset_x_),
         round_even(y - offset_y_), xscale, yscale, angle, 0xFFFFFF, alpha);
}

void Canvas::draw_sprite_outlined(const Sprite& s, double frame, double x, double y, Color ink, double alpha) {
    ++calls_;
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::sprite_outlined});
        n.v[0] = frame, n.v[1] = x, n.v[2] = y;
        n.ox = offset_x_, n.oy = offset_y_, n.colour = ink, n.alpha = alpha, n.source = &s;
        return;
    }
    const Image* img = frame_of(s, frame, x, y);
    if (img == nullptr) return;
    const Image ringed = outline(*img, ink);
    blit(ringed, 0, 0, ringed.width, ringed.height, s.xorigin + 1, s.yorigin + 1, round_even(x - offset_x_),
         round_even(y - offset_y_), 1, 1, 0, 0xFFFFFF, alpha);
}

void Canvas::draw_image_part(const Image& img, int left, int top, int w, int h, double x, double y, double xscale,
                             double yscale, Color blend, double alpha) {
    ++calls_;
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::image_part});
        n.n[0] = left, n.n[1] = top, n.n[2] = w, n.n[3] = h;
        n.v[0] = x, n.v[1] = y, n.v[2] = xscale, n.v[3] = yscale;
        n.ox = offset_x_, n.oy = offset_y_, n.colour = blend, n.alpha = alpha;
        note_image(n, img);
        return;
    }
    if (!finite(x, y)) return;
    blit(img, left, top, w, h, 0, 0, round_even(x - offset_x_), round_even(y - offset_y_), xscale, yscale, 0, blend,
         alpha);
}

void Canvas::draw_image(const Image& img, double x, double y, double xscale, double yscale, double alpha) {
    draw_image_part(img, 0, 0, img.width, img.height, x, y, xscale, yscale, 0xFFFFFF, alpha);
}

void Canvas::draw_background(const Image& img, double x, double y, bool tile_h, bool tile_v, double alpha) {
    ++calls_;
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::background});
        n.v[0] = x, n.v[1] = y, n.flag = tile_h, n.flag2 = tile_v;
        n.ox = offset_x_, n.oy = offset_y_, n.alpha = alpha;
        note_image(n, img);
        return;
    }
    if (img.empty() || !finite(x, y)) return;
    const int bx = px::to_pixel(x - offset_x_), by = px::to_pixel(y - offset_y_);
    // Start the repeats at the last copy that still reaches the target's left or top edge.
    int x0 = bx, y0 = by;
    if (tile_h) {
        x0 = bx % img.width;
        if (x0 > 0) x0 -= img.width;
    }
    if (tile_v) {
        y0 = by % img.height;
        if (y0 > 0) y0 -= img.height;
    }
    const int x_end = tile_h ? target_->width : x0 + 1;
    const int y_end = tile_v ? target_->height : y0 + 1;
    for (int ty = y0; ty < y_end; ty += img.height) {
        for (int tx = x0; tx < x_end; tx += img.width) {
            blit(img, 0, 0, img.width, img.height, 0, 0, tx, ty, 1, 1, 0, 0xFFFFFF, alpha);
        }
    }
}

void Canvas::draw_rectangle(double x1, double y1, double x2, double y2, Color c, double alpha, bool outline) {
    ++calls_;
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::rectangle});
        n.v[0] = x1, n.v[1] = y1, n.v[2] = x2, n.v[3] = y2, n.flag = outline;
        n.ox = offset_x_, n.oy = offset_y_, n.colour = c, n.alpha = alpha;
        return;
    }
    const unsigned a = px::alpha_byte(alpha);
    if (a == 0 || !finite(x1, y1) || !finite(x2, y2)) return;
    int l = px::to_pixel(x1 - offset_x_), t = px::to_pixel(y1 - offset_y_);
    int r = px::to_pixel(x2 - offset_x_), b = px::to_pixel(y2 - offset_y_);
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    Image& img = *target_;
    if (!outline) {
        for (int y = std::max(t, 0); y <= std::min(b, img.height - 1); ++y) fill_span(img, l, r, y, c, a);
        return;
    }
    // Each edge pixel once, so a see-through frame has no darker corners.
    fill_span(img, l, r, t, c, a);
    if (b != t) fill_span(img, l, r, b, c, a);
    for (int y = std::max(t + 1, 0); y <= std::min(b - 1, img.height - 1); ++y) {
        put(img, l, y, c, a);
        if (r != l) put(img, r, y, c, a);
    }
}

void Canvas::draw_line(double x1, double y1, double x2, double y2, Color c, double alpha, double width) {
    ++calls_;
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::line});
        n.v[0] = x1, n.v[1] = y1, n.v[2] = x2, n.v[3] = y2, n.v[4] = width;
        n.ox = offset_x_, n.oy = offset_y_, n.colour = c, n.alpha = alpha;
        return;
    }
    const unsigned a = px::alpha_byte(alpha);
    if (a == 0 || !finite(x1, y1) || !finite(x2, y2) || !finite(width)) return;
    Image& img = *target_;
    if (width <= 1) {
        const long long ax = px::to_pixel(x1 - offset_x_), ay = px::to_pixel(y1 - offset_y_);
        const long long bx = px::to_pixel(x2 - offset_x_), by = px::to_pixel(y2 - offset_y_);
        const long long dx = bx - ax, dy = by - ay;
        const long long n = std::max(std::llabs(dx), std::llabs(dy));
        if (n == 0) {
            put(img, static_cast<int>(ax), static_cast<int>(ay), c, a);
            return;
        }
        // Step i lands on ax + i*dx/n along the long axis; only the steps inside the target are walked,
        // so a line reaching far outside the room costs what it shows.
        const bool along_x = std::llabs(dx) >= std::llabs(dy);
        const long long start = along_x ? ax : ay, d = along_x ? dx : dy, size = along_x ? img.width : img.height;
        long long i0 = 0, i1 = n;
        if (d > 0) {
            i0 = std::max(i0, -start), i1 = std::min(i1, size - 1 - start);
        } else {
            i0 = std::max(i0, start - (size - 1)), i1 = std::min(i1, start);
        }
        for (long long i = i0; i <= i1; ++i) {
            const long long x = ax + static_cast<long long>(std::nearbyint(static_cast<double>(i * dx) / static_cast<double>(n)));
            const long long y = ay + static_cast<long long>(std::nearbyint(static_cast<double>(i * dy) / static_cast<double>(n)));
            put(img, static_cast<int>(x), static_cast<int>(y), c, a);
        }
        return;
    }
    // A wide line is the band of pixel centres within width / 2 of the segment, ends included.
    const double ax = x1 - offset_x_ + 0.5, ay = y1 - offset_y_ + 0.5;
    const double bx = x2 - offset_x_ + 0.5, by = y2 - offset_y_ + 0.5;
    const double half = width / 2;
    const double len = std::hypot(bx - ax, by - ay);
    const double ex = len > 0 ? (bx - ax) / len : 1, ey = len > 0 ? (by - ay) / len : 0;
    const int xa = std::max(0, px::to_pixel(std::floor(std::min(ax, bx) - half)) - 1);
    const int xb = std::min(img.width - 1, px::to_pixel(std::ceil(std::max(ax, bx) + half)) + 1);
    const int ya = std::max(0, px::to_pixel(std::floor(std::min(ay, by) - half)) - 1);
    const int yb = std::min(img.height - 1, px::to_pixel(std::ceil(std::max(ay, by) + half)) + 1);
    for (int y = ya; y <= yb; ++y) {
        for (int x = xa; x <= xb; ++x) {
            const double u = x + 0.5 - ax, v = y + 0.5 - ay;
            const double along = u * ex + v * ey, across = -u * ey + v * ex;
            const bool in = len > 0 ? (along >= 0 && along <= len && across >= -half && across < half)
                                    : (u >= -half && u < half && v >= -half && v < half);
            if (in) put(img, x, y, c, a);
        }
    }
}

void Canvas::draw_point(double x, double y, Color c, double alpha) {
    ++calls_;
    if (mode_ != CanvasMode::draw) {
        if (mode_ == CanvasMode::discard) return;
        Note& n = notes_.emplace_back(Note{Note::Kind::point});
        n.v[0] = x, n.v[1] = y;
        n.ox = offset_x_, n.oy = offset_y_, n.colour = c, n.alpha = alpha;
        return;
    }
    const unsigned a = px::alpha_byte(alpha);
    if (a == 0 || !finite(x, y)) return;
    put(*target_, px::to_pixel(x - offset_x_), px::to_pixel(y - offset_y_), c, a);
}

}  // namespace tav
