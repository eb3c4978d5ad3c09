#include "editor/scene_parts.hpp"

#include <algorithm>
#include <cmath>

#include "core/game.hpp"
#include "editor/custom_level_manager.hpp"
#include "editor/level_records.hpp"
#include "editor/palette.hpp"
#include "platform/engine.hpp"

namespace tav {

// The left bar ends at view x 51, the top bar at view y 21, the view keys' corner starts at (270, 196).
bool under_editor_bars(double vx, double vy) { return vx < 51 || vy < 21 || (vx > 270 && vy > 196); }

int editor_sprite_of(const Instance& self, const std::string& name) {
    const ValueMap& sprites = global(self).CLobjectsprites;
    const auto it = sprites.find(name);
    const int sprite = it != sprites.end() && it->second.is_number ? static_cast<int>(it->second.number) : -1;
    // A type with no picture of its own (or none yet) still shows, so it can be seen and erased.
    return self.eng().sprite(sprite) != nullptr ? sprite : self.eng().sprite_index("spr_CLunknown");
}

void CLFakeObj::events(EventTable<CLFakeObj>& e) {
    e.create(&CLFakeObj::create);
    e.step(&CLFakeObj::step);
    e.draw(&CLFakeObj::draw);
    e.user(0, &CLFakeObj::record_to_string);
    e.user(1, &CLFakeObj::record_to_temp);
}

void CLFakeObj::create() {
    image_speed = 0;
    image_index = 0;
}

void CLFakeObj::take_name(const std::string& name) {
    objname = name;
    sprite_index = editor_sprite_of(*this, name);
}

void CLFakeObj::step() {
    const CustomLevelManager* m = first<CustomLevelManager>();
    if (m == nullptr || !m->edit_mode() || m->selection.cls != palette_erase) return;
    const Input& in = eng().input;
    if (!in.mouse_down(1) || !m->pointer_in_editing_area()) return;
    const double px = in.touch_room_x(0), py = in.touch_room_y(0);
    const Box b = rt().bbox(*this);
    if (!b.empty() && px >= b.left && px < b.right + 1 && py >= b.top && py < b.bottom + 1) destroy();
}

void CLFakeObj::draw() {
    const View& v = rt().view();
    const double px = x - v.x, py = y - v.y;
    // Hidden where it began under a bar, as the bars' own pictures would cover it anyway.
    if (px < 51 || py < 21 || (px > 270 && py > 196)) return;
    eng().draw_sprite(sprite_index, 0, x, y);
}

void CLFakeObj::record_to_string() { global(*this).CLstring += object_record(objname, x, y); }
void CLFakeObj::record_to_temp() { global(*this).CLtemp += object_record(objname, x, y); }

void CLdrawgrid::events(EventTable<CLdrawgrid>& e) { e.draw(&CLdrawgrid::draw); }

void CLdrawgrid::draw() {
    const View& v = rt().view();
    const double w = rt().room_width(), h = rt().room_height();
    Canvas& c = eng().canvas();
    // Only the lines the view meets: a long level has thousands.
    const double x0 = std::max(0.0, std::floor(v.x / level_cell) * level_cell);
    const double y0 = std::max(0.0, std::floor(v.y / level_cell) * level_cell);
    for (double gx = x0; gx < w && gx <= v.x + v.w; gx += level_cell) c.draw_line(gx, v.y, gx, std::min(h, v.y + v.h), 0x000000);
    for (double gy = y0; gy < h && gy <= v.y + v.h; gy += level_cell) c.draw_line(v.x, gy, std::min(w, v.x + v.w), gy, 0x000000);
}

void CLpreview::events(EventTable<CLpreview>& e) { e.step(&CLpreview::step); }

void CLpreview::step() {
    const CustomLevelManager* m = first<CustomLevelManager>();
    if (m == nullptr) return;
    if (m->selection.cls == palette_erase) {
        sprite_index = eng().sprite_index("spr_erase");
    } else if (m->selection.cls == palette_tilesets) {
        sprite_index = eng().sprite_index("spr_CLtilesets");
    } else {
        sprite_index = editor_sprite_of(*this, std::string(selected_name(m->selection)));
    }
}

void register_scene_parts(Registry& r) {
    r.add<CLFakeObj>({"CLFakeObj", "", "", 0});
    r.add<CLdrawgrid>({"CLdrawgrid", "", "", 50000});
    // The manager draws the icon in its bar; the instance itself is never drawn.
    r.add<CLpreview>({"CLpreview", "spr_CLunknown", "", 0, false});
}

}  // namespace tav
