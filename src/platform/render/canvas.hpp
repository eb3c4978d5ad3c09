#pragma once
// Software drawing into a frame. Positions are room coordinates; the canvas offset (the view's position)
// turns them into frame pixels. Pictures are placed on whole pixels, halves rounding to even, so a sprite
// at x = 10.5 lands on pixel 10 and one at 11.5 on pixel 12, the same in the window and in the sim.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// What a draw call does with the target: draws at once, notes the call to draw it when the pixels are first
// looked at (a frame that may never be looked at costs only the notes), or does nothing (a picture nobody
// will ever see). A noted frame, once drawn, holds exactly the pixels drawing at once gives.
enum class CanvasMode { draw, record, discard };

class Canvas {
public:
    explicit Canvas(Image& target) : target_(&target) {}

    // The pixels, drawn to date (noted calls are carried out first).
    Image& target() {
        flush();
        return *target_;
    }
    // Its size, without drawing what is noted.
    int width() const { return target_->width; }
    int height() const { return target_->height; }

    CanvasMode mode() const { return mode_; }
    // How many draw calls (clears included) have been made on this canvas, whatever its mode.
    std::uint64_t calls() const { return calls_; }
    void set_mode(CanvasMode m);
    // Begins a new picture in mode m: whatever was noted and not drawn is forgotten.
    void start_picture(CanvasMode m);
    // Carries out the noted calls; the canvas then draws at once until told otherwise.
    void flush();
    // Pictures that outlive any noted frame (the assets'), so a note may point at them instead of copying.
    void set_lasting(std::function<bool(const Image&)> lasting) { lasting_ = std::move(lasting); }
    // Sprites drawn here outlive the canvas (the assets'): a sprite drawn faded or tinted keeps its faded
    // frame for the next time (the HUD draws the same ones every frame).
    void set_sprites_last(bool on) {
        sprites_last_ = on;
        tinted_.clear();
    }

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
    // The frame ringed by a one-pixel outline of colour ink (0xRRGGBB), its origin where the plain frame's is:
    // the look of the map's inventory entries that are not chosen.
    void draw_sprite_outlined(const Sprite& s, double frame, double x, double y, Color ink, double alpha = 1);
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
    // One noted call: its arguments, and the offset it was made at.
    struct Note {
        enum class Kind : unsigned char { sprite, sprite_inverted, sprite_outlined, image_part, background, rectangle, line, point, text, blit } kind;
        bool flag = false;             // outline, tile_h
        bool flag2 = false;            // tile_v
        int n[4] = {0, 0, 0, 0};       // a picture's part; the text's index
        double v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        double ox = 0, oy = 0;
        Color colour = 0;
        double alpha = 1;
        const void* source = nullptr;  // the sprite, picture or font
    };
    void note_image(Note& n, const Image& img);
    void replay(const Note& n);

    Image* target_;
    double offset_x_ = 0, offset_y_ = 0;
    CanvasMode mode_ = CanvasMode::draw;
    std::uint64_t calls_ = 0;
    std::vector<Note> notes_;
    std::vector<std::shared_ptr<const Image>> copies_;   // pictures noted that may be gone by the drawing
    std::vector<std::pair<std::string, TextStyle>> texts_;
    bool noted_clear_ = false;
    Color clear_colour_ = 0;
    std::function<bool(const Image&)> lasting_;
    struct Tinted {
        const Image* frame;
        Color blend;
        unsigned alpha;
        Image image;   // every pixel as the tint path gives it: colour times blend, alpha times the opacity
    };
    const Image& tinted(const Image& frame, Color blend, unsigned alpha);
    bool sprites_last_ = false;
    std::vector<Tinted> tinted_;
};

// Width of the widest line and height of the block, unscaled.
int text_width(const Font& f, std::string_view text);
int text_height(const Font& f, std::string_view text);
int line_height(const Font& f);

// Computes the glyph advances once: the opaque width of each glyph frame for proportional fonts, else the
// strip's width, plus the font's spacing (which may be negative: a tight font overlaps its glyphs' edges).
void measure_font(Font& f);

}  // namespace tav
