#include "platform/render/filters.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

namespace tav {
namespace {

void resize(Image& dst, int width, int height) {
    dst.width = width;
    dst.height = height;
    dst.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
}

// ---------------------------------------------------------------------------------------------------------
// The hq shapes. Each corner of a pixel's output block is decided on its own, from the pixel's 3x3
// neighbourhood. Everything here is written for the top-left corner; the other corners see the
// neighbourhood mirrored, so one set of rules serves all four. The rules and the blends are symmetric
// about the diagonal (checked below), which makes the whole filter symmetric under flips and quarter turns.

// Neighbourhood positions, row by row: 0 1 2 / 3 4 5 / 6 7 8, the pixel itself at 4. The pattern has one bit
// per neighbour, in the same order with the pixel left out, set when the neighbour differs from the pixel.
constexpr int TL = 0, T = 1, TR = 2, L = 3, C = 4, R = 5, B = 7;

constexpr int bit_of(int pos) { return pos < C ? pos : pos - 1; }

enum Shape : std::uint8_t {
    sharp,          // the pixel as it is
    toward_corner,  // 3C+TL / 4
    along_left,     // 3C+L / 4: an edge passes above and runs on to the left
    along_top,      // 3C+T / 4
    soft,           // 2C+T+L / 4
    soft_top,       // 2C+TL+T / 4: only the left neighbour stands out
    soft_left,      // 2C+TL+L / 4
    slope_top,      // 5C+2T+L / 8: a shallow edge crosses the top
    slope_left,     // 5C+2L+T / 8: a steep edge crosses the left
    rounded,        // 6C+T+L / 8
    diagonal,       // 2C+3T+3L / 8: a 45-degree edge cuts the corner off
    tip,            // 14C+T+L / 16: the point of a thin shape
    shape_count
};

// Some shapes hold only if two neighbours also differ from each other.
enum Check : std::uint8_t { no_check, top_vs_right, left_vs_bottom, left_vs_top };

struct Rule {
    Shape shape;
    Check check;
    // The neighbourhoods it covers, as 3x3 pictures: '#' differs from the pixel, '.' is alike, '?' either.
    std::string_view looks;
};

// The first rule that covers a neighbourhood (and whose check holds) gives the corner its shape.
constexpr Rule rules[] = {
    {along_left, top_vs_right, "### .o# #?. | ##? .o# ?.."},
    {along_top, left_vs_bottom, "#.# #o? ##. | #.? #o. ?#."},
    {sharp, left_vs_top, "##? #o? ??? | ?#. #o. .#. | ?#. #o# ..."},
    {toward_corner, left_vs_top,
     ".#. #o? #.? | .## #o. .?? | .#? #o. ?.? | .#. #o# #?. | .## #o? .#. | .#. #o# ?#. | .#? #o# .#. | "
     ".#. #o# .#? | .#. #o. ??# | .#? #o? ..# | .#. #o? ?.# | .#? #o. .?# | .#. #o? .?#"},
    {soft_top, no_check, "..? #o? ???"},
    {soft_left, no_check, ".#? .o? ???"},
    {tip, no_check, "### #o? #??"},
    // Where the two neighbours of the first rules are alike after all, they are one edge that slopes.
    {slope_top, no_check, "### .o# #?. | ##? .o# ?.."},
    {slope_left, no_check, "#.# #o? ##. | #.? #o. ?#."},
    {along_left, no_check, "##? .o. ??? | ##. .o? ?#? | ##? .o? ??# | ##? .o? .#?"},
    {along_top, no_check, "#.? #o? ?.? | #.. #o# ??? | #.? #o? ??# | #.? #o# .??"},
    {diagonal, no_check, "?#. #o. #.? | ?## #o. ..? | ##. #o? #.# | ### #o. .?#"},
    {rounded, no_check,
     ".#? #o. ##. | .## #o# ?.. | .## #o? ##? | .## #o# #?? | .#? #o# ### | .## #o# ?##"},
    {soft, no_check,
     "?.? .o? ??? | ?#. #o. .?. | ?#. #o? ... | ?#. #o. ..? | ##. #o? .?? | ##. #o? ?#? | ##? #o# .?? | "
     "##. #o# ??. | ##? #o? .#."},
};
constexpr Shape no_rule_shape = rounded;

// The rules' pictures as pattern masks: a neighbourhood is covered when (pattern & mask) == value.
struct Look {
    int mask = 0, value = 0;
};
struct ParsedRule {
    Shape shape = sharp;
    Check check = no_check;
    int count = 0;
    std::array<Look, 16> looks{};
};

constexpr std::array<ParsedRule, std::size(rules)> parse_rules() {
    std::array<ParsedRule, std::size(rules)> parsed{};
    for (std::size_t r = 0; r < std::size(rules); ++r) {
        ParsedRule& out = parsed[r];
        out.shape = rules[r].shape;
        out.check = rules[r].check;
        int pos = 0;
        Look look;
        for (char ch : rules[r].looks) {
            if (ch == ' ' || ch == '|') continue;
            if (pos != C) {
                if (ch != '?') look.mask |= 1 << bit_of(pos);
                if (ch == '#') look.value |= 1 << bit_of(pos);
            }
            if (++pos == 9) {
                if (out.count == static_cast<int>(out.looks.size())) throw std::logic_error("too many hq pictures");
                out.looks[static_cast<std::size_t>(out.count++)] = look;
                look = Look{};
                pos = 0;
            }
        }
        if (pos != 0) throw std::logic_error("an hq picture is not 3x3");
    }
    return parsed;
}
constexpr auto parsed_rules = parse_rules();

constexpr bool covers(const ParsedRule& rule, int pattern) {
    for (int i = 0; i < rule.count; ++i) {
        const Look& look = rule.looks[static_cast<std::size_t>(i)];
        if ((pattern & look.mask) == look.value) return true;
    }
    return false;
}

struct CornerRule {
    Shape shape = no_rule_shape;
    Shape if_differ = no_rule_shape;  // the shape instead, when the check finds its two neighbours differ
    Check check = no_check;
};

constexpr std::array<CornerRule, 256> top_left_rules() {
    std::array<CornerRule, 256> table{};
    for (int pattern = 0; pattern < 256; ++pattern) {
        CornerRule& r = table[static_cast<std::size_t>(pattern)];
        for (const ParsedRule& rule : parsed_rules) {
            if (!covers(rule, pattern)) continue;
            if (rule.check == no_check) {
                r.shape = rule.shape;
                break;
            }
            // One check per corner is all the per-pixel code makes room for.
            if (r.check != no_check) throw std::logic_error("two checked hq rules cover one neighbourhood");
            r.check = rule.check;
            r.if_differ = rule.shape;
        }
    }
    return table;
}
constexpr std::array<CornerRule, 256> top_left = top_left_rules();

// The blends of each shape over the corner's side of the neighbourhood, as weights out of 1 << shift.
struct Weights {
    std::uint8_t c, t, l, tl, shift;
};

constexpr Weights hq2x_weights[shape_count] = {
    /* sharp */ {1, 0, 0, 0, 0},       /* toward_corner */ {3, 0, 0, 1, 2}, /* along_left */ {3, 0, 1, 0, 2},
    /* along_top */ {3, 1, 0, 0, 2},   /* soft */ {2, 1, 1, 0, 2},          /* soft_top */ {2, 1, 0, 1, 2},
    /* soft_left */ {2, 0, 1, 1, 2},   /* slope_top */ {5, 2, 1, 0, 3},     /* slope_left */ {5, 1, 2, 0, 3},
    /* rounded */ {6, 1, 1, 0, 3},     /* diagonal */ {2, 3, 3, 0, 3},      /* tip */ {14, 1, 1, 0, 4},
};

// hq4x fills the corner's 2x2: the corner pixel, the one beside it along the top, the one below it along the
// left side, and the inner one.
using Quad = std::array<Weights, 4>;
constexpr Quad hq4x_weights[shape_count] = {
    /* sharp */ {{{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}},
    /* toward_corner */ {{{5, 0, 0, 3, 3}, {3, 0, 0, 1, 2}, {3, 0, 0, 1, 2}, {7, 0, 0, 1, 3}}},
    /* along_left */ {{{5, 0, 3, 0, 3}, {7, 0, 1, 0, 3}, {5, 0, 3, 0, 3}, {7, 0, 1, 0, 3}}},
    /* along_top */ {{{5, 3, 0, 0, 3}, {5, 3, 0, 0, 3}, {7, 1, 0, 0, 3}, {7, 1, 0, 0, 3}}},
    /* soft */ {{{2, 1, 1, 0, 2}, {5, 2, 1, 0, 3}, {5, 1, 2, 0, 3}, {6, 1, 1, 0, 3}}},
    /* soft_top */ {{{5, 0, 0, 3, 3}, {5, 2, 0, 1, 3}, {3, 0, 0, 1, 2}, {7, 0, 0, 1, 3}}},
    /* soft_left */ {{{5, 0, 0, 3, 3}, {3, 0, 0, 1, 2}, {5, 0, 2, 1, 3}, {7, 0, 0, 1, 3}}},
    // The slope runs on into the next corner's 2x2, so the top row here is already mostly the edge's colour.
    /* slope_top */ {{{3, 1, 0, 0, 2}, {1, 3, 0, 0, 2}, {5, 0, 3, 0, 3}, {7, 0, 1, 0, 3}}},
    /* slope_left */ {{{3, 0, 1, 0, 2}, {5, 3, 0, 0, 3}, {1, 0, 3, 0, 2}, {7, 1, 0, 0, 3}}},
    /* rounded */ {{{2, 1, 1, 0, 2}, {3, 1, 0, 0, 2}, {3, 0, 1, 0, 2}, {7, 0, 0, 1, 3}}},
    /* diagonal */ {{{0, 1, 1, 0, 1}, {1, 1, 0, 0, 1}, {1, 0, 1, 0, 1}, {1, 0, 0, 0, 0}}},
    /* tip */ {{{2, 1, 1, 0, 2}, {3, 1, 0, 0, 2}, {3, 0, 1, 0, 2}, {1, 0, 0, 0, 0}}},
};

// ---- The diagonal symmetry the mirroring relies on ----
constexpr int transposed_pattern(int pattern) {
    constexpr int to[8] = {0, 3, 5, 1, 6, 2, 4, 7};  // TL stays, T <-> L, TR <-> BL, R <-> B, BR stays
    int out = 0;
    for (int i = 0; i < 8; ++i) out |= ((pattern >> i) & 1) << to[i];
    return out;
}
constexpr Shape transposed(Shape s) {
    switch (s) {
        case along_left: return along_top;
        case along_top: return along_left;
        case soft_top: return soft_left;
        case soft_left: return soft_top;
        case slope_top: return slope_left;
        case slope_left: return slope_top;
        default: return s;
    }
}
constexpr Check transposed(Check c) {
    return c == top_vs_right ? left_vs_bottom : c == left_vs_bottom ? top_vs_right : c;
}
constexpr bool same_transposed(Weights a, Weights b) {
    return a.c == b.c && a.t == b.l && a.l == b.t && a.tl == b.tl && a.shift == b.shift;
}
constexpr bool symmetric_about_diagonal() {
    for (int p = 0; p < 256; ++p) {
        const CornerRule& a = top_left[static_cast<std::size_t>(p)];
        const CornerRule& b = top_left[static_cast<std::size_t>(transposed_pattern(p))];
        if (transposed(a.shape) != b.shape || transposed(a.check) != b.check) return false;
        if (a.check != no_check && transposed(a.if_differ) != b.if_differ) return false;
    }
    for (int s = 0; s < shape_count; ++s) {
        const Shape t = transposed(static_cast<Shape>(s));
        const Quad& a = hq4x_weights[s];
        const Quad& b = hq4x_weights[t];
        if (!same_transposed(hq2x_weights[s], hq2x_weights[t])) return false;
        if (!same_transposed(a[0], b[0]) || !same_transposed(a[1], b[2]) || !same_transposed(a[2], b[1]) ||
            !same_transposed(a[3], b[3]))
            return false;
    }
    return true;
}
static_assert(symmetric_about_diagonal());

// Each blend's weights add up to its whole, so a flat area stays flat and no lane overflows.
constexpr bool blends_add_up() {
    const auto whole = [](Weights w) { return w.c + w.t + w.l + w.tl == 1 << w.shift && w.shift <= 4; };
    for (int s = 0; s < shape_count; ++s) {
        if (!whole(hq2x_weights[s])) return false;
        for (const Weights& w : hq4x_weights[s])
            if (!whole(w)) return false;
    }
    return true;
}
static_assert(blends_add_up());

// ---- The four corners, in the neighbourhood's own positions ----
// Corner 0 is the top-left, 1 top-right, 2 bottom-left, 3 bottom-right: bit 0 flips left and right, bit 1
// flips up and down.
constexpr int mirrored(int pos, int corner) {
    const int row = (corner & 2) ? 2 - pos / 3 : pos / 3;
    const int col = (corner & 1) ? 2 - pos % 3 : pos % 3;
    return row * 3 + col;
}
static_assert(mirrored(TL, 1) == TR && mirrored(T, 2) == B && mirrored(L, 3) == R);

// The checks always compare two of the pixel's edge neighbours that touch each other diagonally.
constexpr int edge_pairs[4][2] = {{T, R}, {R, B}, {B, L}, {L, T}};

constexpr int pair_bit(int a, int b) {
    for (int k = 0; k < 4; ++k) {
        const int p = edge_pairs[k][0], q = edge_pairs[k][1];
        if ((p == a && q == b) || (p == b && q == a)) return k;
    }
    throw std::logic_error("an hq check between neighbours that do not touch");
}

// A pixel's key: its pattern in bits 0-7, one bit per edge pair that differs in bits 8-11 (in the order of
// edge_pairs), and bit 12 set when any neighbour is not the pixel's very colour, so that a key of 0 marks a
// flat pixel. The low twelve bits settle the shapes of all four corners at once: byte k of
// shapes_by_key[key] is corner k's shape.
constexpr int key_count = 1 << 12;
constexpr unsigned not_flat_bit = 1u << 12;

// as_seen[corner][pattern]: the pattern as that corner sees it, mirrored into the top-left's place.
constexpr std::array<std::array<std::uint8_t, 256>, 4> mirrored_patterns() {
    std::array<std::array<std::uint8_t, 256>, 4> seen{};
    for (int corner = 0; corner < 4; ++corner) {
        for (int pattern = 0; pattern < 256; ++pattern) {
            int out = 0;
            for (int pos = 0; pos < 9; ++pos) {
                if (pos != C && ((pattern >> bit_of(mirrored(pos, corner))) & 1)) out |= 1 << bit_of(pos);
            }
            seen[static_cast<std::size_t>(corner)][static_cast<std::size_t>(pattern)] = static_cast<std::uint8_t>(out);
        }
    }
    return seen;
}
constexpr auto as_seen = mirrored_patterns();

// The key bit a corner's check reads.
constexpr int check_bit(Check check, int corner) {
    const int a = check == top_vs_right ? T : L;
    const int b = check == top_vs_right ? R : check == left_vs_bottom ? B : T;
    return 8 + pair_bit(mirrored(a, corner), mirrored(b, corner));
}

constexpr std::array<std::uint32_t, key_count> corner_shapes() {
    std::array<std::uint32_t, key_count> table{};
    for (int key = 0; key < key_count; ++key) {
        std::uint32_t packed = 0;
        for (int corner = 0; corner < 4; ++corner) {
            const auto c = static_cast<std::size_t>(corner);
            const CornerRule& r = top_left[as_seen[c][static_cast<std::size_t>(key & 255)]];
            Shape shape = r.shape;
            if (r.check != no_check && ((key >> check_bit(r.check, corner)) & 1)) shape = r.if_differ;
            packed |= static_cast<std::uint32_t>(shape) << (8 * corner);
        }
        table[static_cast<std::size_t>(key)] = packed;
    }
    return table;
}
constexpr auto shapes_by_key = corner_shapes();

// ---------------------------------------------------------------------------------------------------------
// Blending. Colours are widened to four 16-bit lanes (0x00AA00RR00GG00BB), so one multiply weighs every
// channel and sums of weights up to 16 stay inside their lane.
constexpr std::uint64_t lane_mask = 0x00FF00FF00FF00FFull;

inline std::uint64_t widen(Color c) {
    std::uint64_t x = c;
    x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
    return (x | (x << 8)) & lane_mask;
}

// A shape's weights rescaled to sixteenths (the same sums, since every blend's total is a power of two up
// to 16), each repeated across a widened colour's four lanes.
struct LaneWeights {
    std::uint64_t c, t, l, tl;
};

constexpr std::uint64_t spread(int weight, int shift) {
    return static_cast<std::uint64_t>(weight << (4 - shift)) * 0x0001000100010001ull;
}

template <int Scale>
using LaneTable = std::array<std::array<LaneWeights, Scale * Scale / 4>, shape_count>;

template <int Scale>
constexpr LaneTable<Scale> make_lane_weights() {
    LaneTable<Scale> table{};
    for (int s = 0; s < shape_count; ++s) {
        for (int i = 0; i < Scale * Scale / 4; ++i) {
            const Weights w = Scale == 2 ? hq2x_weights[s] : hq4x_weights[s][static_cast<std::size_t>(i)];
            table[static_cast<std::size_t>(s)][static_cast<std::size_t>(i)] = {
                spread(w.c, w.shift), spread(w.t, w.shift), spread(w.l, w.shift), spread(w.tl, w.shift)};
        }
    }
    return table;
}
template <int Scale>
constexpr LaneTable<Scale> lane_weights = make_lane_weights<Scale>();

// Two widened colours side by side, so two corners blend in one go.
using Pair = std::uint16_t __attribute__((vector_size(16)));
using PairBytes = std::uint8_t __attribute__((vector_size(8)));  // the same two colours, packed
using TwoWords = std::uint64_t __attribute__((vector_size(16)));

inline Pair join(std::uint64_t a, std::uint64_t b) { return std::bit_cast<Pair>(TwoWords{a, b}); }

// The neighbours the two top corners (or the two bottom ones) blend with.
struct CornerNeighbours {
    Pair t, l, tl;
};

template <int First>
inline CornerNeighbours neighbours_of(const std::uint64_t* nb) {
    constexpr int a = First, b = First + 1;
    return {join(nb[mirrored(T, a)], nb[mirrored(T, b)]), join(nb[mirrored(L, a)], nb[mirrored(L, b)]),
            join(nb[mirrored(TL, a)], nb[mirrored(TL, b)])};
}

// Output pixel i of corners First and First + 1 (counted from the block's outer corner, row by row).
template <int Scale, int First, int I>
inline void write_pair(Color* block, std::size_t stride, Pair c, const CornerNeighbours& n,
                       const std::size_t* shape) {
    constexpr int side = Scale / 2;
    constexpr int fx = I % side, fy = I / side;
    constexpr int dy = (First & 2) ? Scale - 1 - fy : fy;
    constexpr int dx_a = fx, dx_b = Scale - 1 - fx;  // the left corner, then the right one
    const LaneWeights& wa = lane_weights<Scale>[shape[First]][I];
    const LaneWeights& wb = lane_weights<Scale>[shape[First + 1]][I];
    const Pair sum = (c * join(wa.c, wb.c) + n.t * join(wa.t, wb.t) + n.l * join(wa.l, wb.l) +
                      n.tl * join(wa.tl, wb.tl)) >> 4;
    constexpr PairBytes opaque = {0, 0, 0, 255, 0, 0, 0, 255};
    const auto both = std::bit_cast<std::uint64_t>(__builtin_convertvector(sum, PairBytes) | opaque);
    Color* row = block + static_cast<std::size_t>(dy) * stride;
    if constexpr (dx_b == dx_a + 1) {
        std::memcpy(row + dx_a, &both, sizeof both);
    } else {
        row[dx_a] = static_cast<Color>(both);
        row[dx_b] = static_cast<Color>(both >> 32);
    }
}

// Writes a pixel's whole block. The four corners blend side by side, two per vector, each with its own
// neighbours picked out at compile time.
template <int Scale>
inline void write_block(Color* block, std::size_t stride, const std::uint64_t* nb, std::uint32_t shapes) {
    const std::size_t shape[4] = {shapes & 255u, (shapes >> 8) & 255u, (shapes >> 16) & 255u, shapes >> 24};
    const Pair c = join(nb[C], nb[C]);
    const CornerNeighbours top = neighbours_of<0>(nb);
    const CornerNeighbours bottom = neighbours_of<2>(nb);
    [&]<int... I>(std::integer_sequence<int, I...>) {
        ((write_pair<Scale, 0, I>(block, stride, c, top, shape), write_pair<Scale, 2, I>(block, stride, c, bottom, shape)),
         ...);
    }(std::make_integer_sequence<int, Scale * Scale / 4>{});
}

// ---------------------------------------------------------------------------------------------------------
// The row passes: each source row is converted once, compared with its right and lower neighbours once,
// and the comparisons become each pixel's key. They work on four pixels at a time with the compiler's
// vector types (GCC and Clang, which the build needs anyway); plain code finishes each row.

using Lanes = int __attribute__((vector_size(16)));

inline Lanes load4(const void* p) {
    Lanes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void store4(int* p, Lanes v) { std::memcpy(p, &v, sizeof v); }

// Y, U and V scaled by 1000, so the weights and the thresholds stay whole numbers and exact. The +128 of U
// and V cancels in every comparison, so it is left out.
template <class V>
inline void to_yuv(V red, V green, V blue, V& y, V& u, V& v) {
    y = 299 * red + 587 * green + 114 * blue;
    u = -169 * red - 331 * green + 500 * blue;
    v = 500 * red - 419 * green - 81 * blue;
}

// One source row, padded with a copy of its edge pixel at each end.
struct PaddedRow {
    int* color;  // the colours' bits, to tell identical pixels from merely alike ones
    int* y;
    int* u;
    int* v;
    std::uint64_t* wide;
};

void convert_row(const Color* p, int w, const PaddedRow& r) {
    std::memcpy(r.color + 1, p, static_cast<std::size_t>(w) * sizeof(Color));
    int x = 0;
    Lanes last = {0, 0, 0, 0}, y = {0, 0, 0, 0}, u = y, v = y;
    for (; x + 4 <= w; x += 4) {
        const Lanes c = load4(p + x);
        // Runs of one colour (the sky, a wall) give the same four values again.
        const auto halves = std::bit_cast<TwoWords>(c == last);
        if ((halves[0] & halves[1]) != ~std::uint64_t{0}) {
            to_yuv((c >> 16) & 255, (c >> 8) & 255, c & 255, y, u, v);
            last = c;
        }
        store4(r.y + x + 1, y);
        store4(r.u + x + 1, u);
        store4(r.v + x + 1, v);
    }
    for (; x < w; ++x) {
        to_yuv(static_cast<int>(red_of(p[x])), static_cast<int>(green_of(p[x])), static_cast<int>(blue_of(p[x])),
               r.y[x + 1], r.u[x + 1], r.v[x + 1]);
    }
    for (x = 0; x + 2 <= w; x += 2) {
        PairBytes two;
        std::memcpy(&two, p + x, sizeof two);
        const Pair widened = __builtin_convertvector(two, Pair);
        std::memcpy(r.wide + x + 1, &widened, sizeof widened);
    }
    for (; x < w; ++x) r.wide[x + 1] = widen(p[x]);
    for (int* plane : {r.color, r.y, r.u, r.v}) {
        plane[0] = plane[1];
        plane[w + 1] = plane[w];
    }
    r.wide[0] = r.wide[1];
    r.wide[w + 1] = r.wide[w];
}

// How two pixels compare, in two bits: bit 0 set when they differ as the hq filters see it
// (|dY| > 48, |dU| > 7 or |dV| > 6), bit 1 when they are not the very same colour.
template <class V>
inline V compare(V ac, V ay, V au, V av, V bc, V by, V bu, V bv) {
    const auto beyond = [](V d, int limit) { return V((d ^ (d >> 31)) - (d >> 31) > limit); };
    return ((beyond(ay - by, 48000) | beyond(au - bu, 7000) | beyond(av - bv, 6000)) & 1) | (V(ac != bc) & 1) << 1;
}

// The links of a row: each padded pixel i compared with its neighbours to the right and in the row below,
// two bits each: across (i with i + 1), down, down-right, and down-left (i + 1 with the pixel below i).
constexpr int across = 0, down = 2, down_right = 4, down_left = 6;

void link_rows(const PaddedRow& upper, const PaddedRow& lower, int* links, int n) {
    // Four pixels from a, starting at i, against four from b starting at j.
    const auto compare4 = [](const PaddedRow& a, int i, const PaddedRow& b, int j) {
        return compare(load4(a.color + i), load4(a.y + i), load4(a.u + i), load4(a.v + i), load4(b.color + j),
                       load4(b.y + j), load4(b.u + j), load4(b.v + j));
    };
    const auto compare1 = [](const PaddedRow& a, int i, const PaddedRow& b, int j) {
        return compare(a.color[i], a.y[i], a.u[i], a.v[i], b.color[j], b.y[j], b.u[j], b.v[j]);
    };
    int i = 0;
    for (; i + 5 <= n; i += 4) {
        // Most of a frame is runs of one colour, with nothing to compare.
        const Lanes c = load4(upper.color + i);
        const Lanes same = (c == load4(upper.color + i + 1)) & (c == load4(lower.color + i)) &
                           (c == load4(lower.color + i + 1));
        const auto halves = std::bit_cast<TwoWords>(same);
        if ((halves[0] & halves[1]) == ~std::uint64_t{0}) {
            store4(links + i, Lanes{0, 0, 0, 0});
            continue;
        }
        store4(links + i, compare4(upper, i, upper, i + 1) << across | compare4(upper, i, lower, i) << down |
                              compare4(upper, i, lower, i + 1) << down_right |
                              compare4(upper, i + 1, lower, i) << down_left);
    }
    for (; i + 1 < n; ++i) {
        links[i] = compare1(upper, i, upper, i + 1) << across | compare1(upper, i, lower, i) << down |
                   compare1(upper, i, lower, i + 1) << down_right | compare1(upper, i + 1, lower, i) << down_left;
    }
}

// A pixel's key from the links of the row above (a) and of its own row (b), at padded indices i - 1 and i.
template <class V>
inline V key_of(V a_prev, V a, V b_prev, V b) {
    const auto bit = [](V word, int link, int to) { return ((word >> link) & 1) << to; };
    const V pattern = bit(a_prev, down_right, 0) | bit(a, down, 1) | bit(a, down_left, 2) |
                      bit(b_prev, across, 3) | bit(b, across, 4) | bit(b_prev, down_left, 5) | bit(b, down, 6) |
                      bit(b, down_right, 7);
    const V pairs = bit(a, down_right, 8) | bit(b, down_left, 9) | bit(b_prev, down_right, 10) |
                    bit(a_prev, down_left, 11);
    constexpr int other = 2;  // a comparison's "not the very same colour" bit
    const V not_identical = (a_prev & other << down_right) | (a & (other << down | other << down_left)) |
                            (b_prev & (other << across | other << down_left)) |
                            (b & (other << across | other << down | other << down_right));
    return pattern | pairs | ((not_identical != 0) & 1) << 12;
}

void make_keys(const int* above, const int* below, int* keys, int w) {
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        const Lanes a_prev = load4(above + x), a = load4(above + x + 1), b_prev = load4(below + x),
                    b = load4(below + x + 1);
        const auto halves = std::bit_cast<TwoWords>(a_prev | a | b_prev | b);
        store4(keys + x, (halves[0] | halves[1]) == 0 ? Lanes{0, 0, 0, 0} : key_of(a_prev, a, b_prev, b));
    }
    for (; x < w; ++x) keys[x] = key_of(above[x], above[x + 1], below[x], below[x + 1]);
}

// ---------------------------------------------------------------------------------------------------------
// Scales the source rows [y0, y1) into dst, which already has its size. A band only redoes the conversion
// and comparisons of the rows just outside it.
template <int Scale>
void hq_band(const Image& src, Image& dst, int y0, int y1, detail::HqScratch& s) {
    const int w = src.width;
    const int h = src.height;
    const int n = w + 2;
    const auto un = static_cast<std::size_t>(n);
    s.planes.resize(12 * un);
    s.wide.resize(3 * un);
    s.links.resize(2 * un);
    s.keys.resize(static_cast<std::size_t>(w));

    PaddedRow rows[3];
    for (std::size_t k = 0; k < 3; ++k) {
        int* planes = s.planes.data() + 4 * k * un;
        rows[k] = {planes, planes + un, planes + 2 * un, planes + 3 * un, s.wide.data() + k * un};
    }
    const auto load = [&](const PaddedRow& r, int y) {
        convert_row(src.pixels.data() + static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * static_cast<std::size_t>(w), w, r);
    };
    int* above = s.links.data();  // the links of the row above the current one
    int* below = above + un;      // and of the current row, down to the one below

    int up = 0, mid = 1, down_row = 2;
    load(rows[up], y0 - 1);
    load(rows[mid], y0);
    load(rows[down_row], y0 + 1);
    link_rows(rows[up], rows[mid], above, n);

    const auto stride = static_cast<std::size_t>(dst.width);
    for (int y = y0; y < y1; ++y) {
        if (y > y0) {
            std::swap(above, below);
            const int old_up = up;
            up = mid;
            mid = down_row;
            down_row = old_up;
            load(rows[down_row], y + 1);
        }
        link_rows(rows[mid], rows[down_row], below, n);
        make_keys(above, below, s.keys.data(), w);
        const int* keys = s.keys.data();

        const std::uint64_t* wu = rows[up].wide + 1;
        const std::uint64_t* wm = rows[mid].wide + 1;
        const std::uint64_t* wd = rows[down_row].wide + 1;
        Color* out_row = dst.pixels.data() + static_cast<std::size_t>(y) * Scale * stride;
        for (int x = 0; x < w; ++x) {
            Color* block = out_row + static_cast<std::size_t>(x) * Scale;
            const auto key = static_cast<unsigned>(keys[x]);
            if (key == 0) {
                const Color c = static_cast<Color>(rows[mid].color[x + 1]) | 0xFF000000u;
                for (int dy = 0; dy < Scale; ++dy) std::fill_n(block + static_cast<std::size_t>(dy) * stride, Scale, c);
                continue;
            }
            const std::uint64_t nb[9] = {wu[x - 1], wu[x], wu[x + 1], wm[x - 1], wm[x],
                                         wm[x + 1], wd[x - 1], wd[x], wd[x + 1]};
            write_block<Scale>(block, stride, nb, shapes_by_key[key & ~not_flat_bit]);
        }
    }
}

}  // namespace

void scale_nearest(const Image& src, Image& dst, int factor) {
    if (factor < 1) throw std::invalid_argument("scale_nearest: factor must be at least 1");
    if (&src == &dst) {
        const Image copy = src;
        scale_nearest(copy, dst, factor);
        return;
    }
    if (src.empty()) {
        dst = Image();
        return;
    }
    resize(dst, src.width * factor, src.height * factor);
    const auto out_w = static_cast<std::size_t>(dst.width);
    for (int y = 0; y < src.height; ++y) {
        Color* first = dst.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(factor) * out_w;
        const Color* in = src.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(src.width);
        for (int x = 0; x < src.width; ++x) std::fill_n(first + x * factor, factor, in[x]);
        for (int k = 1; k < factor; ++k) std::memcpy(first + static_cast<std::size_t>(k) * out_w, first, out_w * sizeof(Color));
    }
}

void hq2x(const Image& src, Image& dst) {
    if (&src == &dst) {
        const Image copy = src;
        hq2x(copy, dst);
        return;
    }
    if (src.empty()) {
        dst = Image();
        return;
    }
    resize(dst, src.width * 2, src.height * 2);
    detail::HqScratch scratch;
    hq_band<2>(src, dst, 0, src.height, scratch);
}

void hq4x(const Image& src, Image& dst) {
    if (&src == &dst) {
        const Image copy = src;
        hq4x(copy, dst);
        return;
    }
    if (src.empty()) {
        dst = Image();
        return;
    }
    resize(dst, src.width * 4, src.height * 4);
    detail::HqScratch scratch;
    hq_band<4>(src, dst, 0, src.height, scratch);
}

namespace {
int worker_count(int threads) {
    if (threads > 0) return threads;
    const int hardware = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(hardware, 1, 8);
}
}  // namespace

HqScaler::HqScaler(int threads) : pool_(worker_count(threads)), scratch_(static_cast<std::size_t>(pool_.size())) {}

void HqScaler::scale(int factor, const Image& src, Image& dst) {
    if (&src == &dst) {
        const Image copy = src;
        scale(factor, copy, dst);
        return;
    }
    if (src.empty()) {
        dst = Image();
        return;
    }
    resize(dst, src.width * factor, src.height * factor);
    // A few bands per thread, so one busy strip of the frame does not leave the others waiting.
    const int bands = std::min(src.height, pool_.size() * 3);
    pool_.run(bands, [&](int band, int worker) {
        const int y0 = src.height * band / bands, y1 = src.height * (band + 1) / bands;
        detail::HqScratch& scratch = scratch_[static_cast<std::size_t>(worker)];
        if (factor == 2) {
            hq_band<2>(src, dst, y0, y1, scratch);
        } else {
            hq_band<4>(src, dst, y0, y1, scratch);
        }
    });
}

Image invert_colors(const Image& src) {
    Image out = src;
    for (Color& p : out.pixels) p ^= 0x00FFFFFFu;
    return out;
}

Image outline(const Image& src, Color c) {
    Image out(src.width + 2, src.height + 2, c_transparent);
    if (src.empty()) return out;
    const auto opaque = [&](int x, int y) { return src.inside(x, y) && alpha_of(src.at(x, y)) > 0; };
    const Color ink = c | 0xFF000000u;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const int sx = x - 1, sy = y - 1;  // the source pixel under this one
            if (opaque(sx, sy)) {
                out.at(x, y) = src.at(sx, sy);
            } else if (opaque(sx - 1, sy) || opaque(sx + 1, sy) || opaque(sx, sy - 1) || opaque(sx, sy + 1)) {
                out.at(x, y) = ink;
            } else if (src.inside(sx, sy)) {
                out.at(x, y) = src.at(sx, sy);
            }
        }
    }
    return out;
}

}  // namespace tav
