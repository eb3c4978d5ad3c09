#include "objects/hazards.hpp"

#include "core/game.hpp"
#include "player/deadpimo.hpp"

namespace tav {

namespace {

constexpr double glow_speed = 0.15;   // the frame speed of everything that flickers or ripples here

void glow(Instance& self) { self.image_speed = glow_speed; }

// The hazard piece of a decoration: the decoration shows it, so the piece itself is not drawn.
void make_piece(Instance& self, const TypeInfo& t, double at_x, double at_y) {
    if (Instance* piece = self.rt().create(t, at_x, at_y); piece != nullptr) piece->visible = false;
}

}  // namespace

void hurtsolid::events(EventTable<hurtsolid>& e) { e.step(&hurtsolid::step); }

void hurtsolid::step() {
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    // Touching is being inside the block or right against it: he stands on it or walks into it as a wall,
    // so he never overlaps it.
    const Box b = rt().bbox(*this), m = rt().bbox(*p);
    const bool touching = m.left <= b.right + 1 && m.right >= b.left - 1 && m.top <= b.bottom + 1 && m.bottom >= b.top - 1;
    if (!touching) return;
    if (global(*this).tibbo == 2 && p->y <= y - 11) return;   // the shoe stands on the thorns
    p->user(0);
}

void hurtplant::events(EventTable<hurtplant>& e) { e.create(&hurtplant::create); }

void hurtplant::create() {
    glow(*this);
    make_piece(*this, rt().type<hurtsolid>(), x, y - 16);
}

void electro::events(EventTable<electro>& e) { e.create(&electro::create); }

void electro::create() {
    glow(*this);
    make_piece(*this, rt().type<hurtsolid2>(), x, y);
}

void lava::events(EventTable<lava>& e) {
    e.create(&lava::create);
    e.collision<pimo>(&lava::touch_player);
}

void lava::create() { glow(*this); }

void lava::touch_player(pimo& p) {
    if (!p.alive()) return;
    rt().create<deadpimo>(p.x, p.y);
    p.destroy();
}

void lavapiece::create() { glow(*this); }

void watertop::events(EventTable<watertop>& e) { e.create(&watertop::create); }
void watertop::create() { glow(*this); }

void register_hazard_types(Registry& r) {
    r.add<hurtsolid, solid>({"hurtsolid", "spr_hurtsolid"});
    r.add<hurtsolid2, hurtsolid>({"hurtsolid2", "spr_hurtsolid2"});
    r.add<hurtplant>({"hurtplant", "spr_hurtplant"});
    r.add<electro>({"electro", "spr_electro"});
    r.add<lava>({"lava", "spr_lava"});
    r.add<lava_r>({"lava_r", "spr_lava_r"});
    r.add<lava_l>({"lava_l", "spr_lava_l"});
    r.add<lava_sr>({"lava_sr", "spr_lava_sr"});
    r.add<lava_sl>({"lava_sl", "spr_lava_sl"});
    r.add<watertop>({"watertop", "spr_watertop"});
}

}  // namespace tav
