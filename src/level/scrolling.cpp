/*
 * Drives the two scroll kinds of a level. autoscroll drifts through the room on its own speed and
 * direction, which markers change on contact, while its step compares the player with the view and
 * swaps him for a deadpimo when he is squeezed or drops out below. classicscroll works through the
 * level manager's x instead, correcting it at the end of each step.
 */
#include "level/scrolling.hpp"

#include "core/game.hpp"
#include "level/levelmanager.hpp"
#include "core/terrain.hpp"
#include "objects/markers.hpp"
#include "player/deadpimo.hpp"
#include "player/pimo.hpp"

namespace tav {

void autoscroll::events(EventTable<autoscroll>& e) {
    e.create(&autoscroll::create);
    e.step(&autoscroll::step);
    e.collision<up>(&autoscroll::on_up);
    e.collision<right>(&autoscroll::on_right);
    e.collision<down>(&autoscroll::on_down);
    e.collision<left>(&autoscroll::on_left);
    e.collision<clockwise>(&autoscroll::on_clockwise);
    e.collision<cclockwise>(&autoscroll::on_cclockwise);
    e.collision<clockwiseb>(&autoscroll::on_clockwiseb);
    e.collision<cclockwiseb>(&autoscroll::on_cclockwiseb);
    e.collision<speedmarker>(&autoscroll::on_speed);
    e.collision<endmarker>(&autoscroll::on_end);
}

void autoscroll::on_speed(speedmarker& m) { set_speed(m.setspeed); }

void autoscroll::create() { motion_set(0, 0.5); }

void autoscroll::crush(double at_x, double at_y) {
    pimo* p = first<pimo>();
    rt().create<deadpimo>(at_x, at_y);
    if (p != nullptr) p->destroy();
}

void autoscroll::step() {
    pimo* p = first<pimo>();
    // With no player the scroll halts only once a deadpimo exists; otherwise it keeps its motion.
    if (p == nullptr) {
        if (instance_exists<deadpimo>()) set_speed(0);
        return;
    }
    const View& v = rt().view();
    const double top = v.y, bottom = v.y + v.h, left_edge = v.x, right_edge = v.x + v.w;
    // Runs before the barrier test, so the ceiling holds in either case: with the view's top at
    // 100, y never stays below 52.
    if (p->y < top - 48) p->y = top - 48;
    const levelmanager* m = first<levelmanager>();
    if (m == nullptr || m->barrier != 0) return;
    const TypeInfo& wall = rt().type<solid>();
    const auto wall_beside = [&](double line_x) {
        const Box b = rt().bbox(*p);
        return rt().collision_line(line_x, b.top + 2, line_x, p->y + 30, wall, true) != nullptr;
    };
    // The wall is probed on the inner side of the player. With the left edge at 100, a player at x
    // 104 is inside the 6 pixel margin, the probe runs at 109, and the body appears at 108.
    if (p->x < left_edge + 6 && wall_beside(p->x + 5)) {
        crush(left_edge + 8, p->y);
    } else if (p->x > right_edge - 6 && wall_beside(p->x - 5)) {
        crush(right_edge - 8, p->y);
    } else if (rt().bbox(*p).top > bottom) {
        crush(p->x, bottom - 32);
    }
}

void classicscroll::events(EventTable<classicscroll>& e) { e.end_step(&classicscroll::end_step); }

void classicscroll::end_step() {
    levelmanager* m = first<levelmanager>();
    if (m == nullptr) return;
    // The furthest x is kept here: at 300, a manager at 280 is put back to 300, while one at 320
    // raises the mark to 320. Under a barrier the mark follows the manager both ways.
    if (m->barrier == 0 && m->x < x) m->x = x;
    else x = m->x;
}

void register_scroll_types(Registry& r) {
    // One cell's box, so that it meets the markers it runs over; never drawn.
    r.add<autoscroll>({"autoscroll", "", "spr_solid", 0, false});
    r.add<classicscroll>({"classicscroll", "", "", 0, false});
}

}  // namespace tav
