/*
 * Watches for the player each frame, by collision events or by testing areas around a gadget's own
 * place, and then moves, blocks or hurts him or hands him to a wall runner. Pipes, panels and
 * ramps keep their logic in a base class and ask each kind for its geometry through `shape()`,
 * `slope()` and `start_run()`. Panels and the spike do not block by themselves: a separate `solid`
 * does, whose id they keep in `mysolid` and which has to be removed when they open, drop or are
 * destroyed. Timed changes run on alarms, which set the fields that the step events read.
 */
#include "objects/gadgets.hpp"

#include <cmath>

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/physics.hpp"
#include "core/routines.hpp"
#include "player/moves.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// Sets a wall at the gadget's own place, its size given in cells through the image scale. The
// caller keeps the id rather than a pointer, so it can later ask whether the wall still stands.
InstanceId make_solid(Instance& self, double cells_x, double cells_y) {
    auto* s = self.rt().create<solid>(self.x, self.y);
    s->owner = self.id;
    s->image_xscale = cells_x;
    s->image_yscale = cells_y;
    return s->id;
}

bool solid_at(const Instance& self, double px, double py) {
    return self.rt().collision_point(px, py, self.rt().type<solid>(), true) != nullptr;
}

// Resets the id to `noone` as well, so a second call finds nothing to destroy: a spike that has
// dropped calls this again when it is destroyed.
void remove_solid(Instance& self, InstanceId& piece) {
    if (Instance* s = self.rt().find_any(piece)) s->destroy();
    piece = noone;
}

}  // namespace

// ---------------------------------------------------------------- quicksand

void quicksand::events(EventTable<quicksand>& e) {
    e.create(&quicksand::create);
    e.collision<pimo>(&quicksand::touch_player);
}

void quicksand::create() {
    // The point lies in the middle of the cell above. `this` is left out of the test, so only
    // another piece of sand there turns this one into the body.
    if (rt().collision_point(x + 8, y - 8, rt().type<quicksand>(), false, this) != nullptr) {
        sprite_index = rt().sprite_index("spr_quicksand2");
    }
    image_speed = 0.15;
}

void quicksand::touch_player(pimo& p) {
    // The sand swallows him once a frame, however many of its pieces he touches: only the first of them acts.
    if (rt().place(p, p.x, p.y, rt().type<quicksand>()) != this) return;
    // The sinking is a direct move of his place, not a speed, so it stays at half a pixel a frame
    // however long he is in the sand.
    p.y = p.y + 0.5;
    if (keywire_pressed(*this, "jump")) {
        play(*this, "snd_jump");
        p.vspeed = -2.85;
        p.jumpnow = 1;
        // The press is used up here, so code that asks for it later does not act on the same jump
        // again.
        keywire_clear(*this, "jump");
    }
    // Fall speed is cancelled on each frame of contact and cannot build up on top of the half
    // pixel. A jump's negative speed passes this test untouched.
    if (p.vspeed > 0) p.vspeed = 0;
}

// ---------------------------------------------------------------- blow pipes

const blowpipe::Shape& blowpipe_top::shape() const {
    static const Shape s{0, -1, 0, 0, 0, -80, 32, 0};
    return s;
}
const blowpipe::Shape& blowpipe_bottom::shape() const {
    static const Shape s{0, 1, 0, 16, 0, 16, 32, 96};
    return s;
}
const blowpipe::Shape& blowpipe_left::shape() const {
    static const Shape s{-1, 0, 0, 0, -80, 0, 0, 32};
    return s;
}
const blowpipe::Shape& blowpipe_right::shape() const {
    static const Shape s{1, 0, 16, 0, 16, 0, 96, 32};
    return s;
}

void blowpipe::create() {
    alarm[0] = 5;
    alarm[1] = 5;
    offset = 0;
    offset2 = 5;
    delta = 1;
    delta2 = 1;
}

// `along` is added only on the axis the pipe does not blow on: for a pipe blowing up it shifts x,
// for one blowing left it shifts y.
void blowpipe::blow_bubble(double along) {
    const Shape& s = shape();
    // The mouth runs across the blowing direction.
    const double bx = x + s.mouth_x + (s.dx == 0 ? along : 0);
    const double by = y + s.mouth_y + (s.dy == 0 ? along : 0);
    // The speed has to be given at once, because a bubble slower than 0.1 destroys itself in its
    // step.
    if (blownbubble* b = rt().create<blownbubble>(bx, by); b != nullptr && b->alive()) {
        b->hspeed = 6 * s.dx;
        b->vspeed = 6 * s.dy;
    }
}

// The offset turns only after it has passed its limit. It reaches 11 before `delta` becomes -1,
// and -1 before it becomes 1, so bubbles leave between 1 and 13 pixels along the mouth. Setting
// the alarm again at the end keeps the stream going.
void blowpipe::blow_stream1() {
    blow_bubble(2 + offset);
    offset += delta;
    if (offset > 10) delta = -1;
    if (offset < 0) delta = 1;
    alarm[0] = static_cast<double>(eng().random.range(5, 10));
}

// Counts back from 28 with the same turning rule, so this stream keeps to the other half of the
// mouth, 17 to 29 pixels along. Starting at offset 5 puts it out of step with the first.
void blowpipe::blow_stream2() {
    blow_bubble(28 - offset2);
    offset2 += delta2;
    if (offset2 > 10) delta2 = -1;
    if (offset2 < 0) delta2 = 1;
    alarm[1] = static_cast<double>(eng().random.range(5, 10));
}

// Looks for a wall 9 pixels ahead of the player on the side he is blown to, over his height, so
// that a sideways stream does not press him into it. Vertical streams skip the test.
bool blowpipe::wall_in_the_way(const pimo& p) const {
    const Shape& s = shape();
    if (s.dx == 0) return false;
    const double column = p.x + 9 * s.dx;
    return terrain_in<solid>(p, column, rt().bbox(p).top, column, p.y + 31);
}

void blowpipe::step() {
    const Shape& s = shape();
    auto* p = static_cast<pimo*>(rt().collision_rectangle(x + s.x1, y + s.y1, x + s.x2, y + s.y2, rt().type<pimo>(), false));
    if (p == nullptr) return;
    const double form = global(*this).powerup;
    if ((form == 6 || form == 14) && p->holding <= 0) return;   // the frog and the penguin swim against it
    if (wall_in_the_way(*p)) return;
    // Multiplying by the direction gives his speed along the stream, whatever its sign. With `dy`
    // -1, a fall of 2 counts as -2 and is slowed, while a rise of 3.9 still gets a last push to
    // 4.15. From rest, 16 frames bring him to 4.
    if (s.dy != 0 && p->vspeed * s.dy < 4) p->vspeed += 0.25 * s.dy;
    if (s.dx != 0 && p->hspeed * s.dx < 4) p->hspeed += 0.25 * s.dx;
}

// ---------------------------------------------------------------- blownbubble

void blownbubble::events(EventTable<blownbubble>& e) {
    e.create(&blownbubble::create);
    e.step(&blownbubble::step);
}

void blownbubble::create() {
    image_alpha = 0.8;
    // At the pipe's speed of 6, losing 0.2 a frame takes 30 frames to stop.
    friction = 0.2;
}

void blownbubble::step() {
    if (speed() < 0.1) destroy();
}

// ---------------------------------------------------------------- flip panels

const flippers::Shape& flippers_top::shape() const {
    static const Shape s{{0, -6, 63, 3}, {0, 15, 63, 17}, {0, -4, 63, 16}, false, false};
    return s;
}
const flippers::Shape& flippers_bottom::shape() const {
    static const Shape s{{0, 12, 63, 21}, {0, -4, 63, 0}, {0, -1, 63, 19}, false, true};
    return s;
}
const flippers::Shape& flippers_left::shape() const {
    static const Shape s{{-6, 0, 3, 63}, {15, 0, 19, 63}, {-4, 0, 16, 63}, true, true};
    return s;
}
const flippers::Shape& flippers_right::shape() const {
    static const Shape s{{12, 0, 21, 63}, {-4, 0, 0, 63}, {-1, 0, 19, 63}, true, true};
    return s;
}

void flippers::create() {
    image_speed = 0;
    ready = 0;
    issolid = 1;
    // The wall is four cells long and one thick, turned to match the panel.
    mysolid = make_solid(*this, shape().upright ? 1 : 4, shape().upright ? 4 : 1);
}

bool flippers::player_in(const Rect& r) const {
    return rt().collision_rectangle(x + r.x1, y + r.y1, x + r.x2, y + r.y2, rt().type<pimo>(), false) != nullptr;
}

void flippers::step() {
    const Shape& s = shape();
    // The shut side counts only while the panel is at rest or pressed. Once it is open, a player
    // going through also reaches this area and must not be stopped there.
    if (player_in(s.shut_side) && ready < 2) {
        image_index = 3;
        // Holds for the first frame of a press only, so the bump sounds once however long he leans
        // on the panel.
        if (ready == 0) {
            ready = 1;
            issolid = 1;
            if (s.bumps) play(*this, "snd_bump");
        }
    } else if (player_in(s.open_side)) {
        if (ready != 2) {
            // The wall goes in this same step, further down, while the alarms only show the swing:
            // frame 1 after 2 frames, frame 2 after 4.
            issolid = 0;
            ready = 2;
            alarm[0] = 2;
            alarm[1] = 4;
            // Reopened while closing, it must not shut a moment later with the player inside it.
            alarm[2] = -1;
            play(*this, "snd_kick");
        }
    } else if (!player_in(s.clearance) && ready == 2) {
        // Closing starts once he has left the whole clearance. `issolid` stays 0 until alarm 2
        // runs `closed()`, so the wall is back only after the 4 frames of the swing.
        ready = 3;
        alarm[0] = 2;
        alarm[2] = 4;
    } else if (image_index == 3) {
        image_index = 0;
        ready = 0;
    }
    // Brings the real wall in line with `issolid`. The branches above and `closed()` only set the
    // flag; the wall is made or removed here, and only when the two differ.
    const bool stands = rt().find_any(mysolid) != nullptr;
    if (issolid == 1 && !stands) mysolid = make_solid(*this, s.upright ? 1 : 4, s.upright ? 4 : 1);
    if (issolid == 0 && stands) remove_solid(*this, mysolid);
}

void flippers::closed() {
    image_index = 0;
    ready = 0;
    issolid = 1;
}

void flippers::destroyed() { remove_solid(*this, mysolid); }

// ---------------------------------------------------------------- fallingspike

void fallingspike::events(EventTable<fallingspike>& e) {
    e.create(&fallingspike::create);
    e.step(&fallingspike::step);
    e.alarm(0, &fallingspike::drop);
    e.destroy(&fallingspike::destroyed);
    e.collision<pimo>(&fallingspike::touch_player);
}

void fallingspike::create() {
    image_speed = 0;
    mysolid = make_solid(*this, 1, 1);
    ready = 0;
}

void fallingspike::step() {
    if (ready == 0) {
        const pimo* p = first<pimo>();
        // The zone is 160 pixels wide and centred on x + 8, the middle of the spike's cell, and he
        // has to be below the spike.
        if (p != nullptr && p->x > x - 72 && p->x < x + 88 && p->y > y) {
            ready = 1;
            image_speed = 1;   // it shakes
            alarm[0] = 80;
        }
        // Leaving here keeps a hanging spike out of the view test below, so it waits off screen
        // until it is set off.
        return;
    }
    // With a gravity of 0.25 the fall reaches this limit after 16 frames.
    if (vspeed > 4) vspeed = 4;
    if (outside_view(*this)) destroy();
}

void fallingspike::drop() {
    // The wall was set at the hanging place, so it is taken away before the spike starts to move.
    remove_solid(*this, mysolid);
    gravity = 0.25;
    image_speed = 0;
    image_index = 0;
}

void fallingspike::destroyed() { remove_solid(*this, mysolid); }

void fallingspike::touch_player(pimo& p) { p.user(0); }

// ---------------------------------------------------------------- wall-run ramps

void walltriangle::create() {
    // The ramp only starts runs; the surface to walk on is a separate slope instance at the same
    // place. If no type has that name, none is made.
    if (const TypeInfo* t = rt().registry().find(slope())) rt().create(*t, x, y);
}

// A run starts only in state 1 with free hands, not ducking, not swimming and with controls on.
// The ceiling pieces pass through here too, but their `start_run` is the empty one of the base.
void walltriangle::touch_player(pimo& p) {
    if (p.state == 1 && p.holding == 0 && p.isduck == 0 && p.isswim == 0 && p.disablecontrols == 0) start_run(p);
}

void walltriangle::run(double at_x, double at_y, double facing, double heading) {
    auto* w = rt().create<wallrunner>(at_x, at_y);
    if (w == nullptr || !w->alive()) return;
    w->direct = facing;
    w->set_direction(heading);
}

// Running right needs a wall in the cell to the right and one up; running left needs ground under
// the ramp and no `solidtop` beside it, which makes a ledge's edge. For a ramp at (160, 200), the
// first looks at (184, 192) and starts the runner at (160, 168) heading up, 90 degrees.
void walltriangle_r::start_run(pimo& p) {
    if (p.hspeed > 2.9 && solid_at(*this, x + 24, y - 8)) {
        run(x, y - 32, 1, 90);
    } else if (p.hspeed < -2.9 && solid_at(*this, x + 8, y + 24) &&
               rt().collision_point(x - 8, y + 24, rt().type<solidtop>(), true) == nullptr) {
        run(x - 16, y + 16, -1, 270);
    }
}

// The mirror image of the right ramp about x + 8: its offsets 24, -16 and 0 become -8, 32 and 16.
// A change to one has to be carried over to the other.
void walltriangle_l::start_run(pimo& p) {
    if (p.hspeed < -2.9 && solid_at(*this, x - 8, y - 8)) {
        run(x + 16, y - 32, -1, 90);
    } else if (p.hspeed > 2.9 && solid_at(*this, x + 8, y + 24) &&
               rt().collision_point(x + 24, y + 24, rt().type<solidtop>(), true) == nullptr) {
        run(x + 32, y + 16, 1, 270);
    }
}

void register_gadget_types(Registry& r) {
    // Behind the player, so he shows as he wades through it.
    r.add<quicksand>({"quicksand", "spr_quicksand", "", 1});
    r.add<blowpipe_top>({"blowpipe_top", "spr_blowpipe_top"});
    r.add<blowpipe_bottom>({"blowpipe_bottom", "spr_blowpipe_bottom"});
    r.add<blowpipe_left>({"blowpipe_left", "spr_blowpipe_left"});
    r.add<blowpipe_right>({"blowpipe_right", "spr_blowpipe_right"});
    r.add<blownbubble>({"blownbubble", "spr_bubble", "", -1});
    r.add<flippers_top>({"flippers_top", "spr_flippers_top"});
    r.add<flippers_bottom>({"flippers_bottom", "spr_flippers_bottom"});
    r.add<flippers_left>({"flippers_left", "spr_flippers_left"});
    r.add<flippers_right>({"flippers_right", "spr_flippers_right"});
    r.add<fallingspike>({"fallingspike", "spr_fallingspike"});
    r.add<walltriangle_r>({"walltriangle_r", "spr_walltriangle_r"});
    r.add<walltriangle_l>({"walltriangle_l", "spr_walltriangle_l"});
    r.add<walltriangle_ir>({"walltriangle_ir", "spr_walltriangle_ir"});
    r.add<walltriangle_il>({"walltriangle_il", "spr_walltriangle_il"});
}

}  // namespace tav
