#pragma once
// The pieces of the editor's scene besides its manager: the proxy that stands for one placed object, the
// grid drawn over the room, and the selection icon.
#include <string>

#include "platform/runtime/types.hpp"

namespace tav {

// One placed object in the editor: a still picture of its type at the top-left corner of its cell. It
// appends its record to a record text, hides under the editor's bars, and removes itself while the
// eraser is held over its picture.
class CLFakeObj : public Instance {
public:
    std::string objname;          // the type's asset name

    static void events(EventTable<CLFakeObj>& e);
    // Takes the name and its picture: the type's sprite, or the generic icon for a type that has none.
    void take_name(const std::string& name);

private:
    void create();
    void step();
    void draw();
    void record_to_string();      // user event 0: into CLstring
    void record_to_temp();        // user event 1: into CLtemp
};

// Black lines every 16 pixels over the whole room.
class CLdrawgrid : public Instance {
public:
    static void events(EventTable<CLdrawgrid>& e);

private:
    void draw();
};

// The selection icon: the selected entry's picture, drawn by the manager in the palette bar.
class CLpreview : public Instance {
public:
    static void events(EventTable<CLpreview>& e);

private:
    void step();
};

// The picture of an object name on the grid: its type's sprite, else the generic icon.
int editor_sprite_of(const Instance& self, const std::string& name);
// Whether the view point (vx, vy) lies under one of the editor's bars: the left bar, the top bar or the
// corner of the view keys.
bool under_editor_bars(double vx, double vy);

void register_scene_parts(Registry& r);

}  // namespace tav
