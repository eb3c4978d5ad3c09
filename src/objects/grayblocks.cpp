/*
 * Checks in each block's step whether its own kind of attack has reached it, and breaks it if so.
 * Shots and moving things are found by type name through `touching()`; the player and star power
 * are found by testing an area a little larger than the block. Each way ends in user event 0,
 * `shatter()`, which destroys the block.
 */
#include "objects/grayblocks.hpp"

#include <cmath>

#include "core/game.hpp"
#include "level/levelmanager.hpp"
#include "objects/bricks.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"
#include "player/star_power.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// Whether `other` touches `box` where it stands or on its way this frame. The block is a wall, and a
// shot turns or puffs out at a wall two frames of its speed ahead, so the way counts twice its speed.
bool meets_on_its_way(const Runtime& rt, const Instance& other, const Box& box) {
    return rt.bbox(other).overlaps(box) ||
           rt.bbox_at(other, other.x + 2 * other.hspeed, other.y + other.vspeed).overlaps(box);
}

}  // namespace

void grayblockparent::events(EventTable<grayblockparent>& e) { e.user(0, &grayblockparent::shatter); }

// The shards are made from the block itself, so it is destroyed last.
void grayblockparent::shatter() {
    play(*this, "snd_break");
    break_into_shards(*this, "spr_shard_g");
    destroy();
}

// Goes through the names in order, so an instance of an earlier name is returned even if one of a
// later name touches too.
Instance* grayblockparent::touching(std::initializer_list<const char*> names) const {
    const Box me = rt().bbox(*this);
    for (const char* name : names) {
        const TypeInfo* t = rt().registry().find(name);
        if (t == nullptr) continue;
        for (Instance* i : rt().all(*t)) {
            if (meets_on_its_way(rt(), *i, me)) return i;
        }
    }
    return nullptr;
}

// One shot is spent for each break: user event 0 goes to the shot that was found, and then to the
// block.
void grayblockparent::break_on_shot(std::initializer_list<const char*> shots) {
    if (Instance* shot = touching(shots)) {
        shot->user(0);
        user(0);
    }
}

void grayblockparent::break_on_touch(std::initializer_list<const char*> names) {
    if (touching(names) != nullptr) bump_and_break();
}

// Two sounds start together, the bump here and the break in `shatter()`.
void grayblockparent::bump_and_break() {
    play(*this, "snd_bump");
    user(0);
}

void starblock::step() {
    const Box b = rt().bbox(*this);
    // The block is solid, so whoever stands against it does not overlap it; the wider area is what
    // lets contact count.
    if (rt().collision_rectangle(b.left - 2, b.top - 2, b.right + 2, b.bottom + 2, rt().type<invincibility>(), false) !=
        nullptr) {
        bump_and_break();
    }
}

void shellblock::step() {
    if (touching({"blockbumper"}) != nullptr) user(0);
}

void switchblock::step() {
    const levelmanager* lm = first<levelmanager>();
    // Without a level manager the switch counts as off.
    if (lm == nullptr || lm->switchon != 1) return;
    const Box b = rt().bbox(*this);
    if (rt().collision_rectangle(b.left - 1, b.top - 1, b.right + 1, b.bottom + 1, rt().type<pimo>(), false) != nullptr) {
        bump_and_break();
    }
}

void skandipblock::step() {
    if (global(*this).tibbo != 2) return;
    // Tests the block as if it stood 3 pixels higher, which meets a player on its top or just
    // about to land.
    auto* p = static_cast<pimo*>(rt().place(*this, x, y - 3, rt().type<pimo>()));
    // Only a falling player breaks it, so standing on it or rising past it does nothing.
    if (p == nullptr || !(p->vspeed > 0)) return;
    p->user(1);
    bump_and_break();
}

// The kinds register only a step of their own. Naming `grayblockparent` as their parent gives them
// its user event 0, without which `user(0)` would not break them.
void register_grayblock_types(Registry& r) {
    r.add<grayblockparent, solid>({"grayblockparent", "spr_flowerblock"});
    r.add<flowerblock, grayblockparent>({"flowerblock", "spr_flowerblock"});
    r.add<hammerblock, grayblockparent>({"hammerblock", "spr_hammerblock"});
    r.add<boomerangblock, grayblockparent>({"boomerangblock", "spr_boomerangblock"});
    r.add<leafblock, grayblockparent>({"leafblock", "spr_leafblock"});
    r.add<starblock, grayblockparent>({"starblock", "spr_starblock"});
    r.add<bombblock, grayblockparent>({"bombblock", "spr_bombblock"});
    r.add<shellblock, grayblockparent>({"shellblock", "spr_shellblock"});
    r.add<switchblock, grayblockparent>({"switchblock", "spr_switchblock"});
    r.add<skandipblock, grayblockparent>({"skandipblock", "spr_skandipblock"});
}

}  // namespace tav
