#pragma once
// The two scroll kinds of a level: the auto-scroll that carries the camera along the direction markers by
// itself, and the limiter that never lets the view go back left.
#include "platform/runtime/types.hpp"

namespace tav {

class speedmarker;

class autoscroll : public Instance {
public:
    static void events(EventTable<autoscroll>& e);

private:
    void create();
    void step();
    void crush(double at_x, double at_y);
    // The markers steer it; each rotation marker stands for one of the four slants.
    void on_up(Instance&) { set_direction(90); }
    void on_right(Instance&) { set_direction(0); }
    void on_down(Instance&) { set_direction(270); }
    void on_left(Instance&) { set_direction(180); }
    void on_cclockwise(Instance&) { set_direction(45); }
    void on_cclockwiseb(Instance&) { set_direction(135); }
    void on_clockwiseb(Instance&) { set_direction(225); }
    void on_clockwise(Instance&) { set_direction(315); }
    void on_speed(speedmarker& m);
    void on_end(Instance&) { set_speed(0); }
};

class classicscroll : public Instance {
public:
    static void events(EventTable<classicscroll>& e);

private:
    void end_step();
};

void register_scroll_types(Registry& r);

}  // namespace tav
