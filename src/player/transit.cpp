/*
 * Stands in for the player while he travels or arrives, drawing him through two shared helpers
 * that read the form's `direct`, `holding` and `myitem`. The pipe traveller is steered by
 * `cannon`: at 0 each step poses and moves it and the markers turn it, while a cannon's collision
 * sets 1 or 2 and hands it to the alarms. Where it turns back into the player it goes through user
 * event 0, which builds him and destroys the form. The other forms run on fixed speeds and alarms
 * set at creation. The current power is read from the global state each time a pose sprite is
 * chosen.
 */
#include "player/transit.hpp"

#include <cmath>

#include "core/game.hpp"
#include "core/persistent.hpp"
#include "core/physics.hpp"
#include "core/terrain.hpp"
#include "objects/markers.hpp"
#include "objects/warps.hpp"
#include "platform/math.hpp"
#include "platform/render/filters.hpp"
#include "player/pimo.hpp"
#include "player/pimo_sprites.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

double form_of(const Instance& self) { return global(self).powerup; }

// The player's picture at (px, py), mirrored by `xscale`, inverted while star power flashes him.
void draw_player(const Instance& self, double px, double py, double xscale, bool flashing) {
    Engine& e = self.eng();
    const Sprite* s = e.sprite(self.sprite_index);
    if (flashing && s != nullptr && s->frame_count() > 0) {
        // The modulo brings a running index back into the sprite: image_index 5.3 on a four-frame
        // sprite floors to 5, and 5 % 4 picks frame 1.
        const int frame = static_cast<int>(std::floor(self.image_index)) % s->frame_count();
        const Image inverted = invert_colors(s->frames[static_cast<std::size_t>(frame)]);
        // This call is given the picture's edge, not its origin, so the origin is taken off here.
        // It is scaled by `xscale` because a mirrored picture grows to the left: with px 100 and
        // origin 16 the edge is 84 unmirrored and 116 mirrored.
        e.canvas().draw_image_part(inverted, 0, 0, s->width, s->height, px - s->xorigin * xscale, py - s->yorigin,
                                   xscale, 1, 0xFFFFFF, self.image_alpha);
        return;
    }
    e.draw_sprite(self.sprite_index, self.image_index, px, py, xscale, 1, 0, 0xFFFFFF, self.image_alpha);
}

// The thing in the form's hands, centred on `centre_x` with its bottom on `bottom`.
void draw_item(const transitform& form, double centre_x, double bottom) {
    // `myitem` is written by the held thing itself, so `holding` can be set while there is still
    // no sprite to draw.
    if (form.holding == 0 || form.myitem < 0) return;
    Engine& e = form.eng();
    const Sprite* s = e.sprite(static_cast<int>(form.myitem));
    if (s == nullptr) return;
    // `bottom` is the last pixel row covered, hence the + 1: a 16-high sprite with yorigin 0 and
    // bottom 99 goes to y 84 and fills rows 84 to 99.
    e.draw_sprite(static_cast<int>(form.myitem), 0, centre_x - s->width / 2.0 + s->xorigin,
                  bottom + 1 - s->height + s->yorigin);
}

// Tests four single points, so one corner in the open is enough to count as out of the pipe, and a
// gap between the corners goes unnoticed.
bool all_corners_solid(const Instance& self) {
    const Box b = self.rt().bbox(self);
    for (const auto& [cx, cy] : {std::pair{b.left, b.top}, {b.right, b.top}, {b.left, b.bottom}, {b.right, b.bottom}}) {
        if (!terrain_in<solid>(self, cx, cy, cx, cy)) return false;
    }
    return true;
}

}  // namespace

// Creating the player may already end him, so the values are copied only while he is alive. The
// pointer comes back either way, and a caller must check alive() before writing to it.
Instance* make_pimo_from(transitform& form) {
    auto* p = form.rt().create<pimo>(form.x, form.y);
    if (p->alive()) {
        p->hspeed = form.hspeed;
        p->vspeed = form.vspeed;
        p->direct = form.direct;
        p->holding = form.holding;
    }
    return p;
}

// ---- warppimo ----

void warppimo::events(EventTable<warppimo>& e) {
    e.create(&warppimo::create);
    e.step(&warppimo::step);
    e.draw(&warppimo::draw);
    e.alarm(0, &warppimo::become_ready);
    e.alarm(1, &warppimo::fire);
    e.alarm(2, &warppimo::fall_big);
    e.user(0, &warppimo::end_travel);
    on_arrows(e, &warppimo::turn);
    e.collision<warpcannon>(&warppimo::small_cannon);
    e.collision<giantwarpcannon>(&warppimo::big_cannon);
    e.collision<warproom>(&warppimo::take_exit);
    e.collision<postchange>(&warppimo::take_point);
}

void warppimo::create() {
    direct = 1;
    depth = 11;
    ready = 0;
    cannon = 0;
    image_speed = 0.15;
    holding = 0;
    myitem = noone;
    isflashing = 0;
    motion_set(0, 1);
    // Until this alarm sets `ready`, a form that starts on open ground at a pipe's mouth cannot
    // turn straight back into the player.
    alarm[0] = 10;
    sprite_index = pimowarp(eng(), form_of(*this));
}

void warppimo::step() {
    if (cannon == 0) {
        travel();
    } else if (cannon == 1) {
        // With no `down` marker above it, the small cannon's shot ends once it is out of the room's top.
        if (lt(rt().bbox(*this).bottom, 0)) user(0);
    } else if (cannon == 2 && gt(vspeed, 0)) {
        // `vspeed` is 0 while waiting and -4 after the shot. Once gravity 0.25 sets in, 16 steps
        // bring it to 0 and the next makes it positive, so the player appears just past the top of
        // the arc.
        user(0);
    }
}

void warppimo::travel() {
    pose();
    // Kept so that the calls below change the speed without changing the course set by the last
    // marker.
    const double heading = direction();
    if (all_corners_solid(*this)) {
        motion_set(heading, 3);
        visible = false;
        fast = true;
    } else {
        motion_set(heading, 1);
        visible = true;
        // `fast` still holds the previous step's answer here, so the sound plays once, on the step
        // that comes out of the solid part. Clearing it first would silence it.
        if (fast) play(*this, "snd_warp");
        fast = false;
    }
    // Runs after the speed is back to 1, which is the speed the new player takes over. The whole
    // box must be clear of solids, not just its corners.
    if (ready == 1 && !place_meeting<solid>(x, y)) user(0);
}

void warppimo::pose() {
    Engine& e = eng();
    if (!eq(hspeed, 0)) {
        const double way = hspeed > 0 ? 1 : -1;
        image_speed = 0.15;
        if (holding != 0) {
            sprite_index = pimohold(e, form_of(*this));
            // With something held in either way he faces against his travel: moving right gives
            // way 1 and direct -1, and draw() then centres the thing 10 pixels to his left.
            direct = -way;
        } else {
            sprite_index = pimowalk(e, form_of(*this));
            direct = way;
        }
    } else {
        sprite_index = pimowarp(e, form_of(*this));
        image_index = 0;
        image_speed = 0;
    }
}

void warppimo::turn(Instance& marker) {
    // A small cannon's flight ends at a down marker; the other headings have no effect on it.
    if (cannon == 1 && arrow_heading(marker) == 270) {
        user(0);
        return;
    }
    if (cannon != 0) return;
    const double heading = arrow_heading(marker);
    // Snapped on the turn only: snapping again on every frame of the touch would pull it back onto the same
    // grid point each frame, and it would never leave the marker.
    if (eq(direction(), heading) && !eq(speed(), 0)) return;
    x = snap_to(x, 8);
    y = snap_to(y, 8);
    // A form inside the pipe keeps its speed of 3, and a stopped one is set going at 1.
    motion_set(heading, std::max(1.0, speed()));
}

void warppimo::small_cannon(Instance&) {
    // The touch repeats while the boxes overlap. Without this guard each frame would set the alarm
    // back to 16 and the shot would never come.
    if (cannon != 0) return;
    cannon = 1;
    set_speed(0);
    sprite_index = pimowarp(eng(), form_of(*this));
    image_index = 0;
    image_speed = 0;
    alarm[1] = 16;
}

void warppimo::big_cannon(Instance&) {
    if (cannon != 0) return;
    cannon = 2;
    set_speed(0);
    sprite_index = holding != 0 ? pimohold(eng(), form_of(*this)) : pimorunjump(eng(), form_of(*this));
    image_index = 0;
    image_speed = 0;
    direct = 1;
    alarm[1] = 30;
}

void warppimo::fire() {
    play(*this, "snd_explode");
    // travel() no longer runs once `cannon` is set, so a form caught while hidden has to be shown
    // here.
    visible = true;
    vspeed = -4;
    if (cannon == 2) {
        hspeed = 4;
        alarm[2] = 30;
    }
}

void warppimo::take_exit(Instance& exit) {
    auto& w = static_cast<warproom&>(exit);
    leave_by(*this, w.myroom, w.postchange, w.postx, w.posty, 16);
}

void warppimo::take_point(Instance& point) {
    auto& p = static_cast<postchange&>(point);
    if (auto* c = rt().first<tav::persistent>()) c->user(0);
    // Speed and heading are left alone, so the journey goes on from the new place.
    x = p.postx + 16;
    y = p.posty;
}

void warppimo::end_travel() {
    // A step and a marker can both ask for the end in the same frame; a second run would make a
    // second player.
    if (!alive()) return;
    make_pimo_from(*this);
    destroy();
}

void warppimo::draw() {
    const bool sideways = !eq(hspeed, 0);
    const double bottom = rt().bbox(*this).bottom;
    // Drawn before the player when moving sideways, so he covers it, and after him otherwise, so
    // it covers him.
    if (sideways) draw_item(*this, x + 10 * direct, bottom - 1);
    draw_player(*this, round_even(x), y, direct, isflashing == 1);
    if (!sideways) draw_item(*this, x, bottom);
}

// ---- jumpspawn ----

void jumpspawn::events(EventTable<jumpspawn>& e) {
    e.create(&jumpspawn::create);
    e.step(&jumpspawn::step);
    e.draw(&jumpspawn::draw);
}

void jumpspawn::create() {
    direct = 1;
    image_speed = 0;
    sprite_index = pimojump(eng(), form_of(*this));
    // Must be saved before `y` is overwritten. Placed at 144 in a room 216 high, he starts at 216,
    // is level with 144 after 12 moves of 6, and becomes the player on the 13th, at 138.
    arrival = y;
    y = rt().room_height();
    vspeed = -6;
}

void jumpspawn::step() {
    // Made by the level manager during the room start it misses, it takes its pose on its first step.
    if (!posed) {
        posed = true;
        const double hold = global(*this).shallihold;
        if (hold == 1 || hold == 2) {
            sprite_index = hold == 1 ? pimocarry(eng(), form_of(*this)) : pimohold(eng(), form_of(*this));
            image_index = 2;
        }
    }
    if (lt(y, arrival)) {
        auto* p = make_pimo_from(*this);
        if (p->alive()) p->vspeed = -6;
        destroy();
    }
}

void jumpspawn::draw() { draw_player(*this, round_even(x), y, direct, false); }

// ---- vinespawn ----

void vinespawn::events(EventTable<vinespawn>& e) {
    e.create(&vinespawn::create);
    e.alarm(0, &vinespawn::climb);
    e.alarm(1, &vinespawn::arrive);
    e.draw(&vinespawn::draw);
}

void vinespawn::create() {
    image_speed = 0.15;
    sprite_index = pimoclimb(eng(), form_of(*this));
    y = rt().room_height();
    rt().create<beanstalk>(x - 8, rt().room_height());
    alarm[0] = 128;
}

void vinespawn::arrive() {
    // Built directly, not through make_pimo_from, so neither the climbing speed nor a held thing
    // is passed on. After 80 frames at speed 1 he is about 80 pixels above the room's bottom.
    auto* p = rt().create<pimo>(x, y);
    if (p->alive()) {
        p->gravity = 0;
        p->state = 3;
    }
    destroy();
}

void vinespawn::draw() { draw_player(*this, round_even(x), y, 1, false); }

// ---- warpnoteblock ----

void warpnoteblock::events(EventTable<warpnoteblock>& e) {
    e.create(&warpnoteblock::create);
    e.step(&warpnoteblock::step);
    e.alarm(0, &warpnoteblock::pose);
    e.draw(&warpnoteblock::draw);
}

void warpnoteblock::fields(FieldTable<warpnoteblock>& f) { add_room_field(f, &warpnoteblock::myroom); }

void warpnoteblock::create() {
    sprite_index = pimojump(eng(), form_of(*this));
    image_speed = 0;
    vspeed = -6;
    holding = 0;
    // The maker can set `holding` only after this event has run, so the choice of pose waits for
    // the alarm.
    alarm[0] = 1;
}

void warpnoteblock::pose() {
    if (holding != 1 && holding != 2) return;
    sprite_index = holding == 1 ? pimocarry(eng(), form_of(*this)) : pimohold(eng(), form_of(*this));
    image_index = 2;
}

void warpnoteblock::step() {
    // The form stays alive above the room and meets this condition on every later step; the
    // pending check keeps it from asking for the change again.
    if (lt(y, -33) && !rt().room_change_pending()) go_to_room(*this, myroom);
}

void warpnoteblock::draw() { draw_player(*this, round_even(x), y, direct, false); }

// ---- doorpimo ----

void doorpimo::events(EventTable<doorpimo>& e) {
    e.create(&doorpimo::create);
    e.alarm(0, &doorpimo::go_inside);
    e.draw(&doorpimo::draw);
}

void doorpimo::create() {
    direct = 1;
    holding = 0;
    myitem = noone;
    image_speed = 0;
    sprite_index = pimowarp(eng(), form_of(*this));
    alarm[0] = 27;
}

void doorpimo::go_inside() {
    depth = 3;
    inside = true;
}

void doorpimo::draw() {
    Engine& e = eng();
    // Drawn first so that the held thing and the player appear in front of it.
    if (inside) e.draw_sprite(e.sprite_index("spr_door_inside"), 0, x - 8, y + 16);
    draw_item(*this, x, rt().bbox(*this).bottom);
    e.draw_sprite(sprite_index, 2, x, y);
}

void register_transit_types(Registry& r) {
    // Every form has the traveller's full 32 x 32 box: the player's narrow mask would let a traveller leaving
    // a pipe sideways end while still half inside it.
    r.add<warppimo>({"warppimo", "spr_pimo_stand", "spr_warpmask", 11});
    r.add<jumpspawn>({"jumpspawn", "spr_pimo_stand", "spr_warpmask"});
    r.add<vinespawn>({"vinespawn", "spr_pimo_stand", "spr_warpmask"});
    r.add<warpnoteblock>({"warpnoteblock", "spr_pimo_stand", "spr_warpmask"});
    r.add<doorpimo>({"doorpimo", "spr_pimo_stand", "spr_warpmask"});
}

}  // namespace tav
