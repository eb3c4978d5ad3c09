#include "core/physics.hpp"

#include "core/carry.hpp"
#include "core/game.hpp"
#include "core/item_tables.hpp"
#include "core/effects.hpp"
#include "core/routines.hpp"
#include "objects/blocks.hpp"
#include "objects/pulled_things.hpp"
#include "player/moves.hpp"
#include "player/pimo.hpp"

namespace tav {

// ---- Terrain tests ----

namespace {

InstanceId owner_of(const Instance& piece) {
    if (const auto* g = dynamic_cast<const solidtop*>(&piece)) return g->owner;
    if (const auto* s = dynamic_cast<const slopeparent*>(&piece)) return s->owner;
    return noone;
}

bool not_own(const Instance& self, const std::vector<Instance*>& found) {
    for (const Instance* i : found) {
        if (owner_of(*i) != self.id || self.id == noone) return true;
    }
    return false;
}

}  // namespace

bool terrain_in(const Instance& self, const TypeInfo& t, double x1, double y1, double x2, double y2) {
    return not_own(self, self.rt().collision_rectangle_list(x1, y1, x2, y2, t, true, &self));
}

bool terrain_at(const Instance& self, const TypeInfo& t, double px, double py) {
    return not_own(self, self.rt().place_all(self, px, py, t));
}

bool push_while(Instance& self, double dx, double dy, const std::function<bool()>& blocked) {
    const double x0 = self.x, y0 = self.y;
    for (int n = 0; n < push_limit; ++n) {
        if (!blocked()) return true;
        self.x = self.x + dx;
        self.y = self.y + dy;
    }
    if (!blocked()) return true;
    self.x = x0;
    self.y = y0;
    return false;
}

// ---- physicsparent ----

void physicsparent::events(EventTable<physicsparent>& e) {
    e.step(&physicsparent::step);
    e.user(3, &physicsparent::wall_turn);
    e.user(4, &physicsparent::fall_and_land);
    e.collision<blockparent>(&physicsparent::lifted);
}

// A block bumped from below throws what lies on it up.
void physicsparent::lifted(blockparent& b) {
    if (b.vspeed < 0) vspeed = -4;
}

void physicsparent::step() {
    user(3);
    user(4);
}

void physicsparent::wall_turn() { physics_wall_turn(*this); }

void physicsparent::fall_and_land() { physics_fall_and_land(*this); }

void physics_wall_turn(Instance& self) {
    const Box b = self.rt().bbox(self);
    const double hspeed = self.hspeed;
    if (hspeed > 0) {
        if (terrain_in<solid>(self, b.right, b.top + 1, b.right + 2 * hspeed, b.bottom - 1)) self.hspeed = -hspeed;
    } else if (hspeed < 0) {
        if (terrain_in<solid>(self, b.left, b.top + 1, b.left + 2 * hspeed, b.bottom - 1)) self.hspeed = -hspeed;
    }
}

void physics_fall_and_land(Instance& self) {
    Runtime& rt = self.rt();
    const auto band = [&](int top, int bottom) {
        const Box b = rt.bbox(self);
        return terrain_in<slopeparent>(self, b.left, b.bottom + top, b.right, b.bottom + bottom);
    };

    // Down a slope: drop onto it, and the rising rule below puts the mover back on its surface.
    if (band(0, 4) && self.vspeed == 0) self.y = self.y + 4;

    // Out of a slope it has walked into, unless the slope rises more steeply than it can climb.
    if (band(-4, 0) && !band(-8, -8)) push_while(self, 0, -1, [&] { return band(-4, 0); });

    // Ground the mover is already inside does not hold it: that is how one-way ground is passed.
    {
        const Box b = rt.bbox(self);
        const bool on_ground = terrain_in<solidtop>(self, b.left, b.bottom + 1, b.right, b.bottom + 1) &&
                               !terrain_in<solidtop>(self, b.left, b.bottom - 4, b.right, b.bottom - 4);
        if (on_ground || band(1, 1)) {
            self.gravity = 0;
            if (self.vspeed > 0) self.vspeed = 0;
        } else {
            self.gravity = 0.25;
        }
    }

    if (self.vspeed < 0) {
        const auto head_in_ceiling = [&] {
            const Box b = rt.bbox(self);
            return terrain_in<solid>(self, b.left + 1, b.top - 1, b.right - 1, b.top - 1);
        };
        if (head_in_ceiling()) {
            push_while(self, 0, 1, head_in_ceiling);
            self.vspeed = 0;
        }
    }

    if (self.vspeed > 4) self.vspeed = 4;

    if (rt.bbox(self).top > rt.room_height()) self.destroy();
}

// ---- powerupparent ----

void powerupparent::events(EventTable<powerupparent>& e) {
    e.create(&powerupparent::create);
    e.collision<solidtop>(&powerupparent::land);
    e.collision<pimo>(&powerupparent::pickup);
}

void powerupparent::create() { image_speed = 0.15; }

void powerupparent::land(solidtop& ground) {
    if (ground.owner == id) return;
    if (vspeed > 0 && ground.y - y > 11) {
        y = ground.y - 16;
        vspeed = 0;
        gravity = 0;
    }
}

bool small_under_ceiling(const pimo& p) {
    if (global(p).powerup != 0) return false;
    const Box head = p.rt().bbox(p);
    return terrain_in<solid>(p, head.left, head.top - 16, head.right, head.top);
}

void powerupparent::pickup(pimo& p) {
    GameState& g = global(*this);
    if (small_under_ceiling(p)) return;
    if (score* s = rt().create<score>(x, y)) s->user(0);
    // An item wearing a sprite that is no form's (a room may dress one so) leaves form and reserve as they
    // are: the form must stay one of 0..16, which everything that draws or moves the player relies on.
    const int form = sprite_get_constant(rt(), sprite_index);
    if (form >= 0 && form <= 16) {
        if (g.powerup == 1) {
            if (g.reserveitem == 0) g.reserveitem = 1;
        } else if (g.powerup >= 2) {
            g.reserveitem = g.powerup;
        }
        g.powerup = form;
    }
    eng().play(eng().sound_index("snd_powerup"));
    eng().play(eng().sound_index("snd_gotcha"));
    p.user(6);
    destroy();
}

// ---- pullparent ----

void pullparent::events(EventTable<pullparent>& e) {
    e.create(&pullparent::create);
    e.step(&pullparent::step);
    e.user(7, &pullparent::pulled_out);
}

void pullparent::create() {
    isheavy = 0;
    image_speed = 0.15;
}

void pullparent::step() {
    pimo* p = first<pimo>();
    if (p != nullptr && rt().overlaps(*this, x, y - 2, *p) && canpull<pimo>(*this)) start_pull(*this, *p);
}

Instance* pullparent::give_carried(const TypeInfo& t, double dx, double dy) {
    pimo* p = first<pimo>();
    if (p == nullptr) return nullptr;
    Instance* thing = rt().create(t, p->x + dx, p->y + dy);
    p->holding = 1;
    return thing;
}

void pullparent::pulled_out() {
    give_carried(rt().type<vegetable_small>(), -8, -5);
    destroy();
}

void register_physics_types(Registry& r) {
    register_terrain_types(r);
    r.add<physicsparent>({"physicsparent"});
    r.add<powerupparent, physicsparent>({"powerupparent"});
    r.add<pullparent>({"pullparent"});
    register_carry_types(r);
}

}  // namespace tav
