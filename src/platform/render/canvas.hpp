#pragma once
// Software drawing into a frame. Positions are room coordinates; the canvas offset (the view's position)
// turns them into frame pixels. Pictures are placed on whole pixels, halves rounding to even, so a sprite
// at x = 10.5 lands on pixel 10 and one at 11.5 on pixel 12, the same in the window and in the sim.
#include <string_view>

#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/sprite.hpp"

namespace tav {

enum class HAlign { left, center, right };
enum class VAlign { top, middle, bottom };

struct TextStyle {
    HAlign halign = HAlign::left;
    VAlign valign = VAlign::top;
    Color color = 0xFFFFFF;      // multiplies the glyphs' colours, 0xRRGGBB
    double alpha = 1;
    double xscale = 1, yscale = 1;
    double angle = 0;            // degrees counterclockwise around (x, y)
};

class Canvas {
public:
    explicit Canvas(Image& target) : target_(&target) {}

    Image& target() { return *target_; }
    const Image& target() const { return *target_; }

    // The room coordinate of the target's top-left pixel (the view position).
    void set_offset(double x, double y) {
        offset_x_ = x;
        offset_y_ = y;
    }
    double offset_x() const { return offset_x_; }
    double offset_y() const { return offset_y_; }

    // Fills the whole target with c as given (0xAARRGGBB: c_black for a frame, c_transparent for a surface).
    void clear(Color c);

    // Frame floor(frame) mod frame_count with its origin at (x, y). Negative scales mirror around the origin,
    // the angle turns counterclockwise around it. blend (0xRRGGBB) multiplies the colour, alpha the opacity.
    void draw_sprite(const Sprite& s, double frame, double x, double y, double xscale = 1, double yscale = 1,
                     double angle = 0, Color blend = 0xFFFFFF, double alpha = 1);
    // The same with the frame's colours inverted (alpha kept): the look of the star power's flashing.
    void draw_sprite_inverted(const Sprite& s, double frame, double x, double y, double xscale = 1, double yscale = 1,
                              double angle = 0, double alpha = 1);
    // The rectangle (left, top, w, h) of img with its top-left at (x, y); a negative scale mirrors around (x, y).
    void draw_image_part(const Image& img, int left, int top, int w, int h, double x, double y,
                         double xscale = 1, double yscale = 1, Color blend = 0xFFFFFF, double alpha = 1);
    void draw_image(const Image& img, double x, double y, double xscale = 1, double yscale = 1, double alpha = 1);
    // A background picture at (x, y), repeated over the whole target along the axes asked for.
    void draw_background(const Image& img, double x, double y, bool tile_h, bool tile_v, double alpha = 1);

    // Shapes take the colour as 0xRRGGBB (its alpha byte is ignored) and their opacity from alpha.
    // Corners are inclusive: (0, 0, 3, 1) covers 4 x 2 pixels.
    void draw_rectangle(double x1, double y1, double x2, double y2, Color c, double alpha = 1, bool outline = false);
    // Both end points are drawn; wider lines cover the pixels whose centres lie within width / 2 of the segment.
    void draw_line(double x1, double y1, double x2, double y2, Color c, double alpha = 1, double width = 1);
    void draw_point(double x, double y, Color c, double alpha = 1);

    // Text in a sprite font. '#' (or a newline) starts a new line; halign places each line, valign the block.
    void draw_text(const Font& f, double x, double y, std::string_view text, const TextStyle& style = {});

    // The drawing core, in target pixels with no offset or rounding: the part (sl, st, sw, sh) of src with its
    // point (xo, yo) (part pixels, may lie outside the part) placed at (at_x, at_y), scaled and turned around it.
    void blit(const Image& src, int sl, int st, int sw, int sh, double xo, double yo, double at_x, double at_y,
              double xscale, double yscale, double angle, Color blend, double alpha);

private:
    Image* target_;
    double offset_x_ = 0, offset_y_ = 0;
};

// Width of the widest line and height of the block, unscaled.
int text_width(const Font& f, std::string_view text);
int text_height(const Font& f, std::string_view text);
int line_height(const Font& f);

// Computes the glyph advances once: the opaque width of each glyph frame for proportional fonts, else the
// strip's width, plus the font's spacing (which may be negative: a tight font overlaps its glyphs' edges).
void measure_font(Font& f);

}  // namespace tav
