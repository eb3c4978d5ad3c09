#include "enemies/enemy_protocol.hpp"

#include <array>
#include <cmath>
#include <string_view>

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/routines.hpp"
#include "enemies/defeat.hpp"
#include "enemies/vegenemy.hpp"
#include "objects/blocks.hpp"
#include "objects/ride_on.hpp"
#include "player/moves.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

double sprite_height(const Instance& i) {
    const Sprite* s = i.rt().sprite(i.sprite_index);
    return s != nullptr ? s->height : 0;
}

// The types of the other families that the enemy bases only nudge (the boss's prize, the level manager)
// are found by name, so the bases stay free of those families' files. A type that is
// not in the game does nothing.
const TypeInfo* type_named(const Instance& self, std::string_view name) { return self.rt().registry().find(name); }

bool is_kind(const Instance& i, std::string_view name) {
    const TypeInfo* t = type_named(i, name);
    return t != nullptr && i.type().derives_from(*t);
}

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

}  // namespace

void landing_rule(Instance& self, const solidtop& ground, double h) {
    if (ground.owner == self.id) return;   // its own top
    if (self.vspeed > 0 && ground.y - self.y > h - 5) {
        self.y = ground.y - h;
        self.vspeed = 0;
        self.gravity = 0;
    }
}

// ---------------------------------------------------------------- enemyparent

void enemyparent::events(EventTable<enemyparent>& e) {
    e.create(&enemyparent::create);
    e.step(&enemyparent::step);
    e.draw(&enemyparent::draw);
    e.alarm(10, &enemyparent::walk_start);
    e.user(0, &enemyparent::on_killed);
    e.user(1, &enemyparent::on_stomped);
    e.user(2, &enemyparent::turn_at_enemies);
    e.user(5, &enemyparent::on_knocked);
    e.user(6, &enemyparent::turn_at_ledges);
    e.collision<pimo>(&enemyparent::touch_player);
    e.collision<enemyparent>(&enemyparent::touch_enemy);
    e.collision<blockparent>(&enemyparent::touch_block<blockparent>);
}

void enemyparent::create() {
    hardness = 0;
    stomp = 0;
    direct = -1;
    hspeed = 0;
    vspeed = 0;
    gravity = 0;
}

void enemyparent::step() {
    user(2);
    user(3);
    user(4);
    if (!alive()) return;
    if (hspeed != 0) direct = sign(hspeed);
}

void enemyparent::draw() {
    eng().draw_sprite(sprite_index, image_index, round_even(x), y, direct, 1, 0, 0xFFFFFF, 1);
}

void enemyparent::walk_start() {
    if (hspeed != 0) return;
    const pimo* p = first<pimo>();
    hspeed = p == nullptr || p->x < x ? -0.9 : 0.9;
}

void enemyparent::turn_at_enemies() {
    const Box b = rt().bbox(*this);
    const TypeInfo& enemies = rt().type<enemyparent>();
    if (hspeed > 0) {
        if (rt().collision_rectangle(b.right, b.top, b.right + 2 * hspeed, b.bottom, enemies, false, this)) hspeed = -hspeed;
    } else if (hspeed < 0) {
        if (rt().collision_rectangle(b.left + 2 * hspeed, b.top, b.left, b.bottom, enemies, false, this)) hspeed = -hspeed;
    }
}

void enemyparent::turn_at_ledges() {
    const Box b = rt().bbox(*this);
    if (gravity != 0 || terrain_in<slopeparent>(*this, b.left, b.bottom, b.right, b.bottom + 5)) return;
    if (hspeed > 0) {
        if (!terrain_in<solidtop>(*this, b.right - 6, b.bottom - 1, b.right - 6, b.bottom + 15)) hspeed = -hspeed;
    } else if (hspeed < 0) {
        if (!terrain_in<solidtop>(*this, b.left + 6, b.bottom - 1, b.left + 6, b.bottom + 15)) hspeed = -hspeed;
    }
}

void enemyparent::on_killed() {
    // Drawn upside down, the body goes a sprite height lower to cover the enemy's place.
    if (auto* body = rt().create<enemy_dead>(round_even(x), round_even(y + sprite_height(*this))); body->alive()) {
        body->sprite_index = static_cast<int>(sprite_index);
        body->image_index = image_index;
        body->image_xscale = direct;
    }
    destroy();
}

void enemyparent::on_stomped() {
    if (auto* body = rt().create<enemy_stomped>(round_even(x), round_even(y + sprite_height(*this))); body->alive()) {
        body->sprite_index = static_cast<int>(sprite_index);
        body->image_xscale = direct;
    }
    destroy();
}

void enemyparent::on_knocked() { user(0); }

void enemyparent::knocked_by_block() {
    if (hardness >= 99) return;
    play(*this, "snd_kick");
    if (score* s = rt().create<score>(x, y)) s->user(0);
    user(5);
}

void enemyparent::touch_player(pimo& p) {
    if (stomp == -1 || p.invincible == -1) return;
    const bool above = rt().bbox(p).bottom < rt().bbox(*this).top - vspeed + 5;
    if (!above) {
        p.user(0);
        return;
    }
    const bool spin = p.stompstyle == 1;
    if (spin && stomp != 3 && stomp != 5) {
        if (stomp == 0 || stomp == 4 || (stomp == 1 && global(*this).tibbo == 2)) {
            spin_kill(p);
        } else {
            p.user(1);
            play(*this, "snd_stomp");
            spin_thump(p);
        }
        return;
    }
    // A spiky or stand-on enemy lets a plain landing be; the spiky one hurts once the player sinks below
    // the 5-pixel band, and a swimming player floats in the band unharmed.
    if ((stomp != 0 && stomp != 3 && stomp != 5) || p.isswim != 0) return;
    p.user(1);
    if (stomp == 0) musicalscale(p, *this, true);
    else if (stomp == 3) musicalscale(p, *this, false);
    else if (spin) spin_thump(p);
    user(1);
}

void enemyparent::spin_kill(pimo& p) {
    p.vspeed = 0;
    const Box b = rt().bbox(*this);
    rt().create<spinsmoke>((b.left + b.right + 1) / 2.0 - 8, y);
    destroy();
}

void enemyparent::spin_thump(const pimo& p) const { rt().create<spinthump>(p.x, p.y + 32); }

void enemyparent::touch_enemy(enemyparent& other) {
    // Of two enemies stacked at one depth the newer goes, whatever their kinds, so that none is left
    // turning at the other for good. What this one made itself starts on top of it and stays.
    if (other.id <= id || other.creator == id || !eq(other.depth, depth)) return;
    static constexpr std::array<std::string_view, 4> never = {"shell", "netplevrum", "netplevrum_red", "netplevrum_hyper"};
    for (const std::string_view kind : never) {
        if (is_kind(other, kind)) return;
    }
    // The sprite's own area, one pixel in from each side, wherever its origin sits.
    const Sprite* s = rt().sprite(sprite_index);
    if (s == nullptr) return;
    const double left = x - s->xorigin, top = y - s->yorigin;
    const Box area{iround(left + 1), iround(top + 1), iround(left + s->width - 1), iround(top + s->height - 1)};
    if (rt().bbox(other).overlaps(area)) other.destroy();
}

// ---------------------------------------------------------------- yandrelenemyparent

void yandrelenemyparent::events(EventTable<yandrelenemyparent>& e) {
    e.create(&yandrelenemyparent::create);
    e.end_step(&yandrelenemyparent::end_step);
    e.destroy(&yandrelenemyparent::destroyed);
    e.user(7, &yandrelenemyparent::pulled_up);
}

void yandrelenemyparent::create() {
    enemyparent::create();
    auto* top = rt().create<solidtop>(x - 8, y);
    top->owner = id;
    mytop = top->id;
    isheavy = 0;
}

void yandrelenemyparent::end_step() {
    // Any ground on its top carries and pulls alike: one-way ground, or the ice block's slippery top.
    Instance* top = rt().find(mytop);
    if (top == nullptr) return;
    const Box b = rt().bbox(*this);
    top->x = b.left;
    top->y = round_even(y);
    if (ride_on(*this, ride::carry) && canpull<pimo>(*this)) start_pull();
}

void yandrelenemyparent::start_pull() {
    if (const pimo* p = first<pimo>()) tav::start_pull(*this, *p);
}

void yandrelenemyparent::pulled_up() {
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    auto* veg = rt().create<vegenemy>(p->x, p->y + 11);
    if (veg->alive()) {
        veg->sprite_index = static_cast<int>(sprite_index);
        veg->image_xscale = direct;
    }
    p->holding = 1;
    destroy();
}

void yandrelenemyparent::destroyed() {
    if (Instance* top = rt().find_any(mytop)) rt().destroy(*top);
    mytop = noone;
}

// ---------------------------------------------------------------- bossparent

void bossparent::events(EventTable<bossparent>& e) {
    e.create(&bossparent::create);
    e.user(0, &bossparent::hit);
    e.user(1, &bossparent::on_stomped);
    e.user(6, &bossparent::win);
}

void bossparent::create() {
    enemyparent::create();
    hitpoints = 0;
}

void bossparent::hit() {
    hitpoints -= 1;
    play(*this, "snd_hurt");
    if (hitpoints > 0) {
        user(7);
        return;
    }
    user(8);
    user(6);
    destroy();
}

void bossparent::on_stomped() {
    if (ready == 1) {
        play(*this, "snd_stomp");
        return;
    }
    if (pimo* p = first<pimo>()) musicalscale(*p, *this, true);
    user(0);
}

void bossparent::win() {
    if (const TypeInfo* prize = type_named(*this, "endboss")) {
        for (Instance* i : rt().all(*prize)) i->alarm[0] = 60;
    }
    if (const TypeInfo* manager = type_named(*this, "levelmanager")) {
        for (Instance* m : rt().all(*manager)) {
            m->user(3);
            m->alarm[2] = -1;   // the clock
        }
    }
}

void register_enemy_types(Registry& r) {
    register_defeat_types(r);
    r.add<enemyparent, physicsparent>({"enemyparent"});
    r.add<yandrelenemyparent, enemyparent>({"yandrelenemyparent"});
    r.add<bossparent, enemyparent>({"bossparent"});
    r.add<deactenemyparent, enemyparent>({"deactenemyparent"});
}

}  // namespace tav
