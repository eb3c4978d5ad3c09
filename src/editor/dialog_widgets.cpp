/*
 * Draws the editor's text box and drop-down list and turns presses into changes of their fields. A
 * press on a box or on a list's button arrives as a mouse event; a press on an open list's rows or
 * scroll arrows is picked up while drawing, where their rectangles are worked out. The two widgets
 * share menuOpened: open_list_besides() looks through the live lists for one set to 1, and both
 * pressed() handlers give way to it.
 */
#include "editor/dialog_widgets.hpp"

#include <algorithm>

#include "core/game.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

// A lower depth is drawn later and so on top: an open list at -2100 covers closed lists and boxes
// at -2000.
constexpr double widget_depth = -2000, open_list_depth = -2100;

// An open list is drawn over the widgets its rows cover.
void set_open(dropdownmenu& m, bool open) {
    m.menuOpened = open ? 1 : 0;
    m.depth = open ? open_list_depth : widget_depth;
}

double pointer_x(const Instance& self) { return self.eng().input.touch_room_x(0); }
double pointer_y(const Instance& self) { return self.eng().input.touch_room_y(0); }

// Text is drawn with the font's white glyphs tinted; the drawing state is left as every drawer expects it.
void write(const Instance& self, const char* font, double x, double y, const std::string& text, Color colour,
           HAlign h, double alpha = 1) {
    const Font* f = self.eng().font(font);
    if (f == nullptr) return;
    TextStyle st;
    st.halign = h, st.valign = VAlign::middle, st.color = colour, st.alpha = alpha;
    self.eng().canvas().draw_text(*f, x, y, text, st);
}

}  // namespace

// Both edges count, so callers pass the last pixel, not the width: a button at x 100 and 128 wide
// asks for 100 to 227.
bool mouse_in_area(const Instance& self, double x1, double y1, double x2, double y2) {
    const double px = pointer_x(self), py = pointer_y(self);
    return x1 <= px && px <= x2 && y1 <= py && py <= y2;
}

// The caller is left out by address, so an open list still answers the press that closes it, while
// a text box, being no list, gives way to any open one.
const dropdownmenu* open_list_besides(const Instance& self) {
    for (const dropdownmenu* m : self.rt().all<dropdownmenu>()) {
        if (m != &self && m->menuOpened == 1) return m;
    }
    return nullptr;
}

// ---- inputbox ----

void inputbox::events(EventTable<inputbox>& e) {
    e.begin_step(&inputbox::begin_step);
    e.mouse(MouseEvent::left_pressed, &inputbox::pressed);
    e.draw(&inputbox::draw);
}

void inputbox::begin_step() {
    // The one-pixel mask stretched over the box: a press over the instance is a press on the box.
    image_xscale = boxwidth;
    image_yscale = boxheight;
}

void inputbox::pressed() {
    // Asked once per press: a pointer held on the box must not open the entry again frame after frame.
    if (open_list_besides(*this) != nullptr) return;
    const double px = pointer_x(*this), py = pointer_y(*this);
    // Strict comparisons leave the outline out: a box at x 100 and 200 wide takes a press at 101
    // but not at 100 or 300.
    if (!(x < px && px < x + boxwidth && y < py && py < y + boxheight)) return;
    const std::optional<std::string> answer = eng().backend.ask_text(askstr, text);
    // A cancelled entry keeps the text as it was.
    if (answer) text = *answer;
    eng().input.clear();
}

void inputbox::draw() {
    Canvas& c = eng().canvas();
    c.draw_rectangle(x, y, x + boxwidth, y + boxheight, 0x000000);
    c.draw_rectangle(x + 1, y + 1, x + boxwidth - 1, y + boxheight - 1, 0xFFFFFF);
    const double mx = x + boxwidth / 2, my = y + boxheight / 2;
    if (text.empty()) {
        write(*this, "fnt_inputbox", mx, my, "Press to show keyboard...", 0x808080, HAlign::center);
    } else {
        write(*this, "fnt_inputbox", mx, my, text, 0x000000, HAlign::center);
    }
}

// ---- dropdownmenu ----

void dropdownmenu::events(EventTable<dropdownmenu>& e) {
    // The press is taken wherever it falls, because this widget is registered without a mask
    // sprite; pressed() does the hit test itself.
    e.mouse(MouseEvent::global_left_pressed, &dropdownmenu::pressed);
    e.draw(&dropdownmenu::draw);
}

int dropdownmenu::shown_rows() const { return static_cast<int>(std::min(maxScroll, totalSelections)); }

void dropdownmenu::pressed() {
    if (totalSelections == 0 || open_list_besides(*this) != nullptr) return;
    if (mouse_in_area(*this, x, y, x + buttonWidth - 1, y + buttonHeight - 1)) set_open(*this, menuOpened != 1);
}

void dropdownmenu::draw() {
    const int rows = shown_rows();
    if (totalSelections > rows) {
        drawScroll = 1;
    } else {
        drawScroll = 0;
        // With no scroll bar to move it back, a leftover position would hide the first options.
        scrollPosition = 0;
    }
    Canvas& c = eng().canvas();
    const double bw = buttonWidth, bh = buttonHeight;
    const bool on_button = mouse_in_area(*this, x, y, x + bw - 1, y + bh - 1);
    c.draw_rectangle(x, y, x + bw, y + bh - 1, on_button ? buttonColorHover : buttonColor, menuAlpha);
    if (menuOpened == 1) {
        c.draw_line(x, y + bh - 1, x, y, 0x000000, menuAlpha);
        c.draw_line(x, y, x + bw, y, 0x000000, menuAlpha);
        c.draw_line(x + bw, y, x + bw, y + bh - 1, 0x000000, menuAlpha);
    } else {
        c.draw_rectangle(x, y, x + bw, y + bh - 1, 0x000000, menuAlpha, true);
    }
    write(*this, "fnt_dropdownmenu", x + 4, y + bh / 2, menuOption, buttonTextColor, HAlign::left, menuAlpha);
    if (menuOpened != 1) return;
    draw_rows(rows);
    if (drawScroll == 1) draw_scroll_bar(rows);
}

// Row i lies i button heights below the button's top and shows option scrollPosition + i - 1: at
// position 2 the first row shows list[2]. The press that opened the list lies on the button, above
// the first row, so it cannot also choose.
void dropdownmenu::draw_rows(int rows) {
    Canvas& c = eng().canvas();
    const double bw = buttonWidth, bh = buttonHeight;
    const bool press = eng().input.mouse_pressed(1);
    for (int i = 1; i <= rows; ++i) {
        const auto option = static_cast<std::size_t>(scrollPosition) + static_cast<std::size_t>(i - 1);
        // The row count comes from totalSelections, a counter kept apart from the vector, so the
        // index is checked against the real size.
        if (option >= list.size()) break;
        const double top = y + i * bh;
        Color fill = dropdownButtonColor;
        if (mouse_in_area(*this, x, top, x + bw - 1, top + bh - 1)) {
            if (press) {
                menuOption = list[option];
                set_open(*this, false);
            }
            fill = dropdownButtonColorHover;
        }
        c.draw_rectangle(x, top, x + bw, top + bh, fill, menuAlpha);
        write(*this, "fnt_dropdownmenu", x + 4, top + bh / 2, list[option], buttonTextColor, HAlign::left, menuAlpha);
    }
}

// Needs more options than rows, which draw() has just checked; the division below relies on it.
// The rows are drawn before this, so a step made here shows in them at the next draw.
void dropdownmenu::draw_scroll_bar(int rows) {
    Canvas& c = eng().canvas();
    Engine& e = eng();
    const double bw = buttonWidth, bh = buttonHeight, sw = scrollWidth, sb = scrollButtonHeight;
    const bool press = e.input.mouse_pressed(1);
    const int arrows = e.sprite_index("spr_dropdownarrows");
    c.draw_rectangle(x + bw, y + bh - 1, x + bw + sw - 1, y + (rows + 1) * bh, scrollBGColor, menuAlpha);
    c.draw_rectangle(x + bw, y + bh - 1, x + bw + sw - 1, y + (rows + 1) * bh, 0x000000, menuAlpha, true);
    const bool on_up = mouse_in_area(*this, x + bw + 1, y + bh + 1, x + bw + sw - 2, y + bh + sb - 1);
    e.draw_sprite(arrows, on_up ? 1 : 0, x + bw + 1, y + bh, 1, 1, 0, 0xFFFFFF, menuAlpha);
    if (on_up && press && scrollPosition > 0) scrollPosition -= 1;
    const double foot = y + bh + rows * bh;
    const bool on_down = mouse_in_area(*this, x + bw + 1, foot - sb + 1, x + bw + sw - 2, foot - 1);
    e.draw_sprite(arrows, on_down ? 3 : 2, x + bw + 1, foot - 14, 1, 1, 0, 0xFFFFFF, menuAlpha);
    // The last position just fills the rows: 7 options in 3 rows stop at 4, showing options 4 to
    // 6.
    if (on_down && press && scrollPosition < totalSelections - maxScroll) scrollPosition += 1;
    c.draw_line(x + bw + 1, y + bh + sb, x + bw + sw - 2, y + bh + sb, 0x000000, menuAlpha);
    c.draw_line(x + bw + 1, foot - sb, x + bw + sw - 2, foot - sb, 0x000000, menuAlpha);
    // The filled part grows from the upper arrow: 3 rows of 20 less two arrows of 14 leave 32
    // pixels, and 7 options make 4 steps of 8, so position 2 fills 16.
    const double grown = (rows * bh - 2 * sb) / (totalSelections - rows) * scrollPosition;
    c.draw_rectangle(x + bw + 1, y + bh + sb, x + bw + sw - 1, y + bh + sb + grown, scrollColor, menuAlpha);
}

dropdownmenu* ddm_create_menu(Runtime& rt, double x, double y, double width, double height, const std::string& caption,
                              double rows) {
    dropdownmenu* m = rt.create<dropdownmenu>(x, y);
    m->buttonWidth = width;
    m->buttonHeight = height;
    m->list.clear();
    m->menuOption = caption;
    // Asking for 2 rows gives 3, asking for 5 gives 5.
    m->maxScroll = std::max(rows, 3.0);
    return m;
}

// The vector and its counter must grow together: drawing sizes the list by totalSelections but
// reads the texts from list. Equal texts stay separate rows.
void ddm_add_option(dropdownmenu& menu, const std::string& value) {
    menu.list.push_back(value);
    menu.totalSelections += 1;
}

// Before a choice this is the caption, so a caller must be able to tell the caption from an
// option.
std::string ddm_get_selection(const dropdownmenu& menu) { return menu.menuOption; }

void register_dialog_widgets(Registry& r) {
    // Over the dialogs' boxes, which the editor's manager draws at depth -1000.
    r.add<inputbox>({"inputbox", "", "spr_widgetmask", widget_depth});
    r.add<dropdownmenu>({"dropdownmenu", "", "", widget_depth});
}

}  // namespace tav
