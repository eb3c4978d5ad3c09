/*
 * Turns a landing or a touch by the player into moving ground made of separately created
 * instances. Spawners and starters create the moving parts, then wait for the next landing or
 * destroy themselves; from there the parts run on their own alarms, on the arrows and markers they
 * meet, and on ids kept to one another. An id may outlive its instance, so it is looked up and
 * tested for null at each use. Landing is checked in the end step as well as by collision, with a
 * ready flag so that one landing is not answered twice.
 */
#include "objects/platform_builders.hpp"

#include <cmath>

#include "core/effects.hpp"
#include "core/routines.hpp"
#include "objects/markers.hpp"
#include "objects/ride_on.hpp"
#include "platform/engine.hpp"
#include "platform/math.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// Rounds to the nearest multiple of 16. With the default rounding mode a tie goes to the even
// multiple, so 8 becomes 0, 24 becomes 32 and 40 becomes 32 as well.
double snap16(double v) { return std::nearbyint(v / 16) * 16; }

void snap(Instance& self) {
    self.x = snap16(self.x);
    self.y = snap16(self.y);
}

// Searches a strip as wide as self, from `above` pixels over its top edge to `below` pixels under
// it. The cast holds because the search is for pimo alone; the result is null when no player is
// there.
pimo* player_in(const Instance& self, int above, int below) {
    const Box b = self.rt().bbox(self);
    return static_cast<pimo*>(
        self.rt().collision_rectangle(b.left, b.top - above, b.right, b.top + below, self.rt().type<pimo>(), false));
}

// A player standing on self or just landing: his feet on its top row or the row over it, his y more
// than 27 pixels above self's.
pimo* landed_on(const Instance& self) {
    pimo* p = player_in(self, 1, 0);
    return p != nullptr && p->y < self.y - 27 ? p : nullptr;
}

// A train's head or tail turns onto an arrow once it has reached the arrow's cell, and is set on that
// cell: where it turns does not hang on the frame its overlap with the arrow began, so head and tail
// turn at the same place and the train keeps its cells in line.
void turn_at(Instance& self, const Instance& arrow) {
    const double heading = arrow_heading(arrow);
    // A train that has stopped does not turn, and one that already has the arrow's heading is left
    // alone. Without the last test the end would be set back onto the arrow's cell on every later
    // frame of the same overlap and never leave it.
    if (heading < 0 || self.speed() == 0 || eq(self.direction(), heading)) return;
    const bool reached = (self.hspeed > 0 && ge(self.x, arrow.x)) || (self.hspeed < 0 && le(self.x, arrow.x)) ||
                         (self.vspeed > 0 && ge(self.y, arrow.y)) || (self.vspeed < 0 && le(self.y, arrow.y));
    // Moving right at speed 3 towards an arrow at x 160, an end at 159 goes on; at 162 it has
    // passed the arrow, is put back to 160 and turns there.
    if (!reached) return;
    self.x = arrow.x;
    self.y = arrow.y;
    self.set_direction(heading);
}

}  // namespace

// ---------------------------------------------------------------- arrowplatform

void arrowplatform::events(EventTable<arrowplatform>& e) {
    e.create(&arrowplatform::create);
    e.end_step(&arrowplatform::end_step);
    e.collision<pimo>(&arrowplatform::touch_player);
    e.alarm(0, &arrowplatform::rested);
}

void arrowplatform::create() {
    image_speed = 0;
    ready = 0;
    myplat = noone;
}

void arrowplatform::end_step() {
    // The strip test also finds a player whose feet are in the row above the box, where no
    // collision event need come.
    if (pimo* p = landed_on(*this)) touch_player(*p);
}

void arrowplatform::touch_player(pimo& p) {
    // A player still standing here when alarm 0 clears ready passes this test again, so the
    // platform made before is removed and a new one starts.
    if (ready != 0 || !(p.y < y - 27)) return;
    ready = 1;
    if (Instance* old = rt().find_any(myplat)) old->destroy();
    myplat = rt().create<arrowplatform_move>(x, y)->id;
    alarm[0] = 15;
}

// ---------------------------------------------------------------- arrowplatform_move

void arrowplatform_move::events(EventTable<arrowplatform_move>& e) {
    e.create(&arrowplatform_move::create);
    e.alarm(0, &arrowplatform_move::blink_out);
    e.alarm(1, &arrowplatform_move::blink_in);
    e.alarm(2, &arrowplatform_move::expire);
    e.alarm(3, &arrowplatform_move::turn);
    e.collision<pimo>(&arrowplatform_move::touch_player);
    e.end_step(&arrowplatform_move::end_step);
}

// ready starts at 1 because the player is usually at the spawner's top when this appears: he must
// first leave the strip tested in the end step before a landing can steer it. The two alarms run
// side by side, so the blinking fills the 200 frames from 1300 to 1500.
void arrowplatform_move::create() {
    image_speed = 0;
    image_index = 2;
    dir = 0;
    vspeed = -0.5;
    ready = 1;
    alarm[0] = 1300;
    alarm[2] = 1500;
}

// The two blink alarms set each other, 4 frames hidden and 4 shown, until expire removes the
// instance. Only the alpha changes, so a hidden platform still carries and turns.
void arrowplatform_move::blink_out() {
    image_alpha = 0;
    alarm[1] = 4;
}

void arrowplatform_move::blink_in() {
    image_alpha = 1;
    alarm[0] = 4;
}

void arrowplatform_move::puff_out() {
    play(*this, "snd_bump");
    rt().create<smoke>(x + 8, y);
    destroy();
}

// Out of view it goes without sound or smoke.
void arrowplatform_move::expire() {
    if (outside_view(*this)) {
        destroy();
        return;
    }
    puff_out();
}

void arrowplatform_move::touch_player(pimo& p) {
    if (ready != 0 || !(p.y < y - 27)) return;
    ready = 1;
    play(*this, "snd_move");
    image_index = 1;
    alarm[3] = 4;
    // turn() adds one before it looks up the heading, so dir is set one short of the wanted step:
    // facing left gives 1, which becomes 2 (left), and otherwise 3 becomes 4 (right).
    if (dir == 0) dir = p.direct == -1 ? 1 : 3;
}

// Runs 4 frames after a landing. touch_player has made dir nonzero by then, so after the wrap from
// 5 to 1 it lies in 1 to 4 and the table index in 0 to 3.
void arrowplatform_move::turn() {
    dir = dir + 1;
    if (dir == 5) dir = 1;
    struct Step {
        double heading, frame;
    };
    static constexpr Step steps[] = {{90, 2}, {180, 3}, {90, 2}, {0, 4}};
    const Step& s = steps[static_cast<int>(dir) - 1];
    motion_set(s.heading, 0.5);
    image_index = s.frame;
}

void arrowplatform_move::end_step() {
    const bool standing = ride_on(*this, ride::carry);
    pimo* p = first<pimo>();
    // Only a rising platform can press him against a ceiling, so the search is skipped while it
    // moves sideways.
    if (standing && p != nullptr && lt(vspeed, 0)) {
        const Box pb = rt().bbox(*p);
        // A ceiling over the rider's head ends the platform before it can crush him.
        if (rt().collision_rectangle(pb.left, pb.top - 1, pb.right, pb.top, rt().type<solid>(), false) != nullptr) {
            // The instance is destroyed here, so the method must end before the landing code below
            // can use it.
            puff_out();
            return;
        }
    }
    // The strip that clears ready is wider than the one that detects a landing: 5 pixels above the
    // top against 1. A rider who lifts a few pixels off is still counted as standing, and does not
    // turn the platform again when he settles.
    if (player_in(*this, 5, 4) == nullptr) {
        ready = 0;
    } else if (pimo* on = landed_on(*this)) {
        touch_player(*on);
    }
}

// ---------------------------------------------------------------- block trains

void blocktrain::events(EventTable<blocktrain>& e) { e.step(&blocktrain::step); }

void blocktrain::step() {
    if (player_in(*this, 2, 4) != nullptr) set_off();
}

// Lays eight cells of 16 pixels: the tail at x, middles at x + 16 to x + 96, and the head at x +
// 112, whose own create puts a seventh middle under it. The head gets the tail's id here, since
// lay, touch_speed and touch_end reach the tail through it.
void blocktrain::set_off() {
    auto* front = rt().create<blocktrain_front>(x + 112, y);
    for (int i = 1; i <= 6; ++i) rt().create<blocktrain_middle>(x + 16 * i, y);
    front->myback = rt().create<blocktrain_back>(x, y)->id;
    destroy();
}

void blocktrain_left::events(EventTable<blocktrain_left>& e) { e.step(&blocktrain_left::step); }

// The mirrored row: head at x, tail at x + 112. Both ends start at heading 0 from their create
// methods, so they are turned to 180 here before they have moved.
void blocktrain_left::set_off() {
    auto* front = rt().create<blocktrain_front>(x, y);
    for (int i = 1; i <= 6; ++i) rt().create<blocktrain_middle>(x + 16 * i, y);
    auto* back = rt().create<blocktrain_back>(x + 112, y);
    front->myback = back->id;
    for (Instance* end : {static_cast<Instance*>(front), static_cast<Instance*>(back)}) {
        end->set_direction(180);
        snap(*end);
    }
    destroy();
}

void blocktrain_middle::events(EventTable<blocktrain_middle>& e) { e.create(&blocktrain_middle::create); }

void blocktrain_back::events(EventTable<blocktrain_back>& e) {
    e.create(&blocktrain_back::create);
    on_arrows(e, &blocktrain_back::touch_arrow);
    e.end_step(&blocktrain_back::end_step);
}

void blocktrain_back::create() {
    image_speed = 0;
    motion_set(0, 1);
}

void blocktrain_back::touch_arrow(Instance& arrow) { turn_at(*this, arrow); }

void blocktrain_back::end_step() { ride_on(*this, ride::blocktrain_back); }

void blocktrain_front::events(EventTable<blocktrain_front>& e) {
    e.create(&blocktrain_front::create);
    e.alarm(0, &blocktrain_front::lay);
    on_arrows(e, &blocktrain_front::touch_arrow);
    e.collision<speedmarker>(&blocktrain_front::touch_speed);
    e.collision<endmarker>(&blocktrain_front::touch_end);
    e.end_step(&blocktrain_front::end_step);
}

// The first cell is laid at once, under the head; the following ones come from lay(), which sets
// its own alarm again.
void blocktrain_front::create() {
    image_speed = 0;
    motion_set(0, 1);
    rt().create<blocktrain_middle>(x, y);
    alarm[0] = 15;
}

// Adds one cell at the head and has one removed at the tail, which keeps the train's length. Both
// ends are snapped first, so the new cell and the killer sit on the 16-pixel grid. In 15 / speed
// frames the head covers about 15 pixels and the snap makes up the rest: from 160 it comes to
// about 175, which rounds to 176.
void blocktrain_front::lay() {
    snap(*this);
    rt().create<blocktrain_middle>(x, y);
    if (Instance* back = find<blocktrain_back>(myback)) {
        snap(*back);
        rt().create<blocktrain_killer>(back->x, back->y);
    }
    if (!outside_view(*this)) play(*this, "snd_engine");
    // A stopped head sets no further alarm; the test also keeps the division away from zero.
    if (speed() != 0) alarm[0] = 15 / speed();
}

void blocktrain_front::touch_arrow(Instance& arrow) { turn_at(*this, arrow); }

void blocktrain_front::touch_speed(Instance& marker) {
    const double s = static_cast<speedmarker&>(marker).setspeed;
    // Once the marker's speed is taken, the remaining frames of the overlap end here. Otherwise
    // they would keep restarting the alarm and no cell would be laid.
    if (speed() == 0 || s == speed()) return;
    set_speed(s);
    // Head and tail must share one speed, or the train would stretch or shrink.
    if (Instance* back = find<blocktrain_back>(myback)) back->set_speed(s);
    snap(*this);
    alarm[0] = 15 / s;
}

// With the speed at zero, later frames on the marker return at once, and turn_at and touch_speed
// leave the train alone too, so the stop is final.
void blocktrain_front::touch_end(Instance&) {
    if (speed() == 0) return;
    set_speed(0);
    snap(*this);
    if (Instance* back = find<blocktrain_back>(myback)) back->set_speed(0);
    // The cell already timed would be laid after the stop: a stopped train lays none.
    alarm[0] = -1;
}

void blocktrain_front::end_step() { ride_on(*this, ride::blocktrain_front); }

void blocktrain_killer::events(EventTable<blocktrain_killer>& e) {
    e.create(&blocktrain_killer::create);
    e.alarm(0, &blocktrain_killer::done);
    e.collision<blocktrain_middle>(&blocktrain_killer::remove);
}

// ---------------------------------------------------------------- expanding platforms

void expandplatblock::events(EventTable<expandplatblock>& e) {
    e.create(&expandplatblock::create);
    e.end_step(&expandplatblock::end_step);
}

void expandplatblock::end_step() { ride_on(*this, ride::expandplatblock); }

void expandplatform_h::events(EventTable<expandplatform_h>& e) {
    e.create(&expandplatform_h::create);
    e.alarm(0, &expandplatform_h::open_h);
    e.alarm(1, &expandplatform_h::rest_open_h);
    e.alarm(2, &expandplatform_h::close_h);
    e.alarm(3, &expandplatform_h::shut_h);
}

// Alarms 0 to 3 run the up-and-down methods here instead of the sideways ones. v_base() is 0 for
// this hub, so each method sets the alarm that leads to the next.
void expandplatform_v::events(EventTable<expandplatform_v>& e) {
    e.alarm(0, &expandplatform_v::open_v);
    e.alarm(1, &expandplatform_v::rest_open_v);
    e.alarm(2, &expandplatform_v::close_v);
    e.alarm(3, &expandplatform_v::shut_v);
}

// With after_h() and v_base() both 4, the sideways cycle on alarms 0 to 3 hands over to alarms 4
// to 7, and shut_v goes back to alarm 0.
void expandplatform_hv::events(EventTable<expandplatform_hv>& e) {
    e.alarm(4, &expandplatform_hv::open_v);
    e.alarm(5, &expandplatform_hv::rest_open_v);
    e.alarm(6, &expandplatform_hv::close_v);
    e.alarm(7, &expandplatform_hv::shut_v);
}

void expandplatform_h::create() {
    image_speed = 0;
    myblock1 = rt().create<expandplatblock>(x, y)->id;
    myblock2 = rt().create<expandplatblock>(x, y)->id;
    myblock3 = rt().create<expandplatblock>(x, y)->id;
    myblock4 = rt().create<expandplatblock>(x, y)->id;
    alarm[0] = 60;
}

// Gives the blocks their speeds along one axis, in the order of their ids; a block that is gone is
// skipped. The other axis is left as it is, at zero since the last place().
void expandplatform_h::speeds(double s1, double s2, double s3, double s4, bool vertical) {
    const InstanceId ids[] = {myblock1, myblock2, myblock3, myblock4};
    const double s[] = {s1, s2, s3, s4};
    for (int i = 0; i < 4; ++i) {
        if (Instance* b = find<expandplatblock>(ids[i])) (vertical ? b->vspeed : b->hspeed) = s[i];
    }
}

// Stops the blocks and sets them at exact distances from the hub, so that no error from the moving
// phase builds up from one cycle to the next.
void expandplatform_h::place(double d1, double d2, double d3, double d4, bool vertical) {
    const InstanceId ids[] = {myblock1, myblock2, myblock3, myblock4};
    const double d[] = {d1, d2, d3, d4};
    for (int i = 0; i < 4; ++i) {
        Instance* b = find<expandplatblock>(ids[i]);
        if (b == nullptr) continue;
        b->hspeed = 0;
        b->vspeed = 0;
        if (vertical) {
            b->y = y + d[i];
        } else {
            b->x = x + d[i];
        }
    }
}

// Over 32 frames, half a pixel a frame makes 16 pixels and one pixel a frame makes 32, the
// distances rest_open_h then sets. Speeds, frames and distances have to be changed together.
void expandplatform_h::open_h() {
    speeds(0.5, -0.5, 1, -1, false);
    alarm[1] = 32;
}

void expandplatform_h::rest_open_h() {
    place(16, -16, 32, -32, false);
    alarm[2] = 60;
}

void expandplatform_h::close_h() {
    speeds(-0.5, 0.5, -1, 1, false);
    alarm[3] = 32;
}

void expandplatform_h::shut_h() {
    place(0, 0, 0, 0, false);
    // Alarm 0 repeats the sideways cycle; the two-way hub gives 4 and opens up and down next.
    alarm[after_h()] = 60;
}

void expandplatform_h::open_v() {
    speeds(0.5, -0.5, 1, -1, true);
    alarm[v_base() + 1] = 32;
}

void expandplatform_h::rest_open_v() {
    place(16, -16, 32, -32, true);
    alarm[v_base() + 2] = 60;
}

void expandplatform_h::close_v() {
    speeds(-0.5, 0.5, -1, 1, true);
    alarm[v_base() + 3] = 32;
}

// Alarm 0 is the start of the whole loop for both hubs that come here: open_v for the vertical
// one, open_h for the two-way one.
void expandplatform_h::shut_v() {
    place(0, 0, 0, 0, true);
    alarm[0] = 60;
}

// The parent named in each line matches the class's C++ base, and the two should stay in step.
void register_platform_builder_types(Registry& r) {
    r.add<arrowplatform, solidtop>({"arrowplatform", "spr_arrowplatform"});
    r.add<arrowplatform_move, solidtop>({"arrowplatform_move", "spr_arrowplatform_move"});
    r.add<blocktrain, solid>({"blocktrain", "spr_blocktrain"});
    r.add<blocktrain_left, blocktrain>({"blocktrain_left", "spr_blocktrain"});
    r.add<blocktrain_middle, solid>({"blocktrain_middle", "spr_blocktrain_middle"});
    r.add<blocktrain_back, solid>({"blocktrain_back", "spr_blocktrain_back"});
    r.add<blocktrain_front, solid>({"blocktrain_front", "spr_blocktrain_front"});
    r.add<blocktrain_killer>({"blocktrain_killer", "spr_blocktrain_middle", "", 0, false});
    r.add<expandplatblock, solid>({"expandplatblock", "spr_expandplatblock"});
    r.add<expandplatform_h, solid>({"expandplatform_h", "spr_expandplatform"});
    r.add<expandplatform_v, expandplatform_h>({"expandplatform_v", "spr_expandplatform"});
    r.add<expandplatform_hv, expandplatform_h>({"expandplatform_hv", "spr_expandplatform"});
}

}  // namespace tav
