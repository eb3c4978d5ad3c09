#pragma once
// The message box: a text its creator gives, typed out a letter a frame with a tick, four lines a page,
// over a still picture of the room. Jump shows the rest of a page at once, then turns the page, then closes.
#include <optional>
#include <string>

#include "level/modal.hpp"
#include "platform/image.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

class messagebox : public Instance {
public:
    std::string varmsg = "No message set !";  // the whole message; the creator sets it in the frame it creates the box
    std::string text;       // the page being shown, already wrapped ("#" ends a line)
    std::string new_text;   // the rest of the message after this page; "" none
    double a = 0;           // characters of the page shown so far
    double showing = 0;     // 0 during the first frame, then 1
    std::optional<Image> back;  // the frozen picture of the screen

    static void events(EventTable<messagebox>& e);
    static void fields(FieldTable<messagebox>& f);

    // User event 0: cuts the next page off `text`.

private:
    void create();
    void begin_step();
    void open();
    void cut_page();
    void tick();
    void step();
    void draw();
    bool page_shown() const;

    RoomFreeze freeze_;
};

constexpr double message_width = 210;    // pixels of a line in the message font
constexpr int message_page_lines = 4;

void register_messagebox_type(Registry& r);

}  // namespace tav
