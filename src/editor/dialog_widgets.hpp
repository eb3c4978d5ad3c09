#pragma once
// The two widgets of the editor's dialogs, drawn and pressed in room pixels at their own position: the
// one-line text box, which asks for its text through the machine's modal text entry, and the drop-down
// list, a button that opens a list of texts with a scroll bar when the list is longer than its rows.
// An open list takes the pointer alone: no other widget answers a press while it is open.
#include <string>
#include <vector>

#include "platform/image.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

class inputbox : public Instance {
public:
    std::string askstr;           // the prompt of the text entry
    std::string text;
    double boxwidth = 200, boxheight = 32;

    static void events(EventTable<inputbox>& e);

private:
    void begin_step();
    void pressed();
    void draw();
};

class dropdownmenu : public Instance {
public:
    std::vector<std::string> list;
    double totalSelections = 0;
    std::string menuOption;       // the caption until an option is chosen, then the chosen option
    double maxScroll = 3;         // the most rows shown at once
    double menuOpened = 0;
    double scrollPosition = 0;    // the option in the first shown row, from 0
    double drawScroll = 0;
    double buttonWidth = 128, buttonHeight = 20;
    double scrollWidth = 14, scrollButtonHeight = 14;
    double menuAlpha = 1;
    Color buttonColor = 0xFFFFFF, buttonColorHover = 0x00FFFF, buttonTextColor = 0x000000;
    Color dropdownButtonColor = 0xFFFFFF, dropdownButtonColorHover = 0x00FFFF;
    Color scrollBGColor = 0xFFFFFF, scrollColor = 0x000000;

    static void events(EventTable<dropdownmenu>& e);

    int shown_rows() const;

private:
    void pressed();
    void draw();
    void draw_rows(int rows);
    void draw_scroll_bar(int rows);
};

dropdownmenu* ddm_create_menu(Runtime& rt, double x, double y, double width, double height, const std::string& caption,
                              double rows);
void ddm_add_option(dropdownmenu& menu, const std::string& value);
std::string ddm_get_selection(const dropdownmenu& menu);
// Whether the pointer's room position lies in the rectangle, corners included.
bool mouse_in_area(const Instance& self, double x1, double y1, double x2, double y2);

// The open list other than `self`, if any: it has the pointer to itself.
const dropdownmenu* open_list_besides(const Instance& self);

void register_dialog_widgets(Registry& r);

}  // namespace tav
