#include "objects/warps.hpp"

#include <cmath>
#include <stdexcept>

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "player/pimo.hpp"
#include "player/transit.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

}  // namespace

// ---- Room targets ----

double room_by_name(const Runtime& rt, const FieldValue& v) {
    if (v.is_number) return v.number;
    const int index = rt.room_index(v.text);
    if (index < 0) throw std::invalid_argument("no room named " + v.text);
    return index;
}

bool is_room(const Runtime& rt, double room) { return room >= 0 && std::lround(room) < rt.room_count(); }

bool go_to_room(Instance& self, double room) {
    if (!is_room(self.rt(), room)) return false;
    self.rt().goto_room(static_cast<int>(std::lround(room)));
    return true;
}

bool leave_by(Instance& self, double room, double postchange, double postx, double posty, double xshift) {
    if (!is_room(self.rt(), room)) return false;
    write_arrival(self, postchange, postx, posty, xshift);
    return go_to_room(self, room);
}

double snap_to(double v, double step) { return std::nearbyint(v / step) * step; }

void write_arrival(const Instance& self, double postchange, double postx, double posty, double xshift) {
    if (postchange == -1) return;
    GameState& g = global(self);
    g.postchange = postchange;
    g.postx = postx + xshift;
    g.posty = posty;
}

// ---- warproom ----

void warproom::events(EventTable<warproom>& e) { e.create(&warproom::create); }

void warproom::fields(FieldTable<warproom>& f) {
    f.add("postchange", &warproom::postchange);
    f.add("postx", &warproom::postx);
    f.add("posty", &warproom::posty);
    add_room_field(f, &warproom::myroom);
}

void warproom::create() { myroom = rt().room() + 1; }

// ---- The pipe mouths ----

void warpmouth::enter(const char* action, double stick, double dx, double dy, double tx, double ty, double heading) {
    if (global(*this).joystick != stick && !keywire_down(*this, action)) return;
    pimo* p = instance_place<pimo>(x + dx, y + dy);
    if (p == nullptr) return;
    play(*this, "snd_warp");
    auto* w = rt().create<warppimo>(tx, ty);
    if (w->alive()) w->motion_set(heading, 1);
    p->destroy();
}

void warptop::step() { enter("down", 2, 0, -2, x + 16, y - 32, 270); }
void warpbottom::step() { enter("up", 6, 0, 2, x + 16, y + 16, 90); }
void warpleft::step() { enter("right", 8, -2, 0, x - 16, y, 0); }
void warpright::step() { enter("left", 4, 2, 0, x + 32, y, 180); }

// ---- beanstalk ----

void beanstalk::events(EventTable<beanstalk>& e) {
    e.create(&beanstalk::create);
    e.step(&beanstalk::step);
    e.alarm(0, &beanstalk::leave_vine);
    e.collision<solid>(&beanstalk::stopped);
}

void beanstalk::fields(FieldTable<beanstalk>& f) { add_room_field(f, &beanstalk::myroom); }

void beanstalk::create() {
    image_speed = 0.15;
    vspeed = -1;
    alarm[0] = 16;
    if (const auto* exit = static_cast<const warproom*>(rt().collision_point(x + 8, y + 8, rt().type<warproom>(), false))) {
        myroom = exit->myroom;
        postchange = exit->postchange;
        postx = exit->postx;
        posty = exit->posty;
    }
}

void beanstalk::leave_vine() {
    y = snap_to(y, 16);
    rt().create<vine>(x, y);
    alarm[0] = 16;
}

void beanstalk::step() {
    // Gone out of the room's top. (Its y above 0 would end it on its first frame: below 0 is meant.)
    if (!lt(y, 0)) return;
    auto* w = rt().create<vinewarp>(x, -16);
    if (w->alive() && myroom >= 0) {
        w->myroom = myroom;
        w->postchange = postchange;
        w->postx = postx;
        w->posty = posty;
    }
    destroy();
}

// The block it grew from stands at its start height and does not stop it; any other ground does.
void beanstalk::stopped(solid& s) {
    if (!eq(s.y, ystart)) destroy();
}

// ---- vinewarp ----

void vinewarp::events(EventTable<vinewarp>& e) { e.collision<pimo>(&vinewarp::touch); }

void vinewarp::fields(FieldTable<vinewarp>& f) {
    add_room_field(f, &vinewarp::myroom);
    f.add("postchange", &vinewarp::postchange);
    f.add("postx", &vinewarp::postx);
    f.add("posty", &vinewarp::posty);
}

void vinewarp::touch(pimo& p) {
    if (p.state != 3 || !lt(rt().bbox(p).bottom, 1)) return;
    // The vine's exit hands on its arrival as every exit does, so a climb can end on a vine above; the vine
    // is a cell wide, so the exit's postx names the cell and the arrival is its middle.
    leave_by(*this, myroom, postchange, postx, posty, 8);
}

void register_warp_types(Registry& r) {
    // The exits and cannons are seen only in the editor; their sprites give their boxes.
    r.add<warproom>({"warproom", "spr_warproom", "", 0, false});
    r.add<touchwarp, warproom>({"touchwarp", "spr_touchwarp", "", 0, false});
    r.add<postchange>({"postchange", "spr_postchange", "", 0, false});
    // In front of the traveller (depth 11), which they hide as it goes in.
    r.add<warptop>({"warptop", "spr_warptop", "", 10});
    r.add<warpbottom>({"warpbottom", "spr_warpbottom", "", 10});
    r.add<warpleft>({"warpleft", "spr_warpleft", "", 10});
    r.add<warpright>({"warpright", "spr_warpright", "", 10});
    r.add<warpcannon>({"warpcannon", "spr_warpcannon", "", 10});
    r.add<giantwarpcannon>({"giantwarpcannon", "spr_giantwarpcannon", "", 10});
    r.add<vine, climb>({"vine", "spr_vine", "", 5});
    r.add<beanstalk>({"beanstalk", "spr_beanstalk", "", 4});
    r.add<vinewarp>({"vinewarp", "spr_vinewarp", "", 0, false});
}

}  // namespace tav
