/*
 * Decides what comes out when something is pulled from the ground. Each type's create sets its
 * weight and animation, and user event 7 is the moment it comes free: the handler makes the result
 * and then destroys the pullable. Some results go through give_carried, others are simply made in
 * the room. The types the player stands on also make a piece of ground in create, and
 * groundpullable's destroy handler removes the ground held in mytop.
 */
#include "objects/pullables.hpp"

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/item_tables.hpp"
#include "core/terrain.hpp"
#include "objects/powerups.hpp"
#include "objects/pulled_things.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// A heavy thing tears the ground open as it comes out: the break and four clods flying apart.
void break_ground(const Instance& self) {
    play(self, "snd_break");
    // The pairs mirror each other about straight up, 45 with 135 and 60 with 120. The right-hand
    // pair starts 8 pixels further right, so the clods part from both halves of the hole.
    for (double dir : {45.0, 60.0}) self.rt().create<shard>(self.x + 8, self.y)->set_direction(dir);
    for (double dir : {120.0, 135.0}) self.rt().create<shard>(self.x, self.y)->set_direction(dir);
}

// Shared by the two heavy vegetables, the large one and the multicoin; both also call break_ground
// when they come out.
void heavy_defaults(pullparent& self) {
    self.isheavy = 1;
    self.image_speed = 0.15;
}

}  // namespace

// ---------------------------------------------------------------- the vegetables

void veggie_large::events(EventTable<veggie_large>& e) {
    e.create(&veggie_large::create);
    e.user(7, &veggie_large::pulled_out);
}

void veggie_large::create() { heavy_defaults(*this); }

void veggie_large::pulled_out() {
    give_carried(rt().type<vegetable_large>(), -8, -5);
    break_ground(*this);
    destroy();
}

// ---------------------------------------------------------------- the coins

void veggie_coin::events(EventTable<veggie_coin>& e) { e.user(7, &veggie_coin::pulled_out); }

void veggie_coin::pulled_out() {
    rt().create<veggiecoin>(x, y);
    destroy();
}

void veggie_multicoin::events(EventTable<veggie_multicoin>& e) {
    e.create(&veggie_multicoin::create);
    e.user(7, &veggie_multicoin::pulled_out);
}

void veggie_multicoin::create() { heavy_defaults(*this); }

void veggie_multicoin::pulled_out() {
    break_ground(*this);
    // The five speeds are symmetric about 0, so the coins fan out evenly to both sides. They are
    // set after creation and so replace any hspeed the coin's own create gave.
    for (double hs : {0.0, 1.5, 0.75, -0.75, -1.5}) rt().create<multiveggiecoin>(x, y - 1)->hspeed = hs;
    destroy();
}

// ---------------------------------------------------------------- the item, the bomb, the shell

void veggie_sprout::events(EventTable<veggie_sprout>& e) {
    e.create(&veggie_sprout::create);
    e.user(7, &veggie_sprout::pulled_out);
}

void veggie_sprout::create() {
    // Only a default. The code is not read until the sprout is pulled, so a value set after
    // creation decides the item.
    sprout = 1;
    isheavy = 0;
    image_speed = 0.15;
}

// The carrier's create has already run when its sprite is set here, and it reads that sprite only
// once it starts to fall. It leaves in the direction the player's direct gives; with no player,
// its hspeed stays as created.
void veggie_sprout::pulled_out() {
    auto* item = rt().create<grasspowerup>(x, y - 1);
    if (item->alive()) {
        if (const pimo* p = first<pimo>()) item->hspeed = p->direct;
        item->sprite_index = constant_get_sprite(rt(), sprout);
    }
    destroy();
}

void veggie_bomb::events(EventTable<veggie_bomb>& e) { e.user(7, &veggie_bomb::pulled_out); }

void veggie_bomb::pulled_out() {
    give_carried(rt().type<grassbomb>(), -8, -5);
    destroy();
}

void veggie_shell::events(EventTable<veggie_shell>& e) { e.user(7, &veggie_shell::pulled_out); }

// Unlike the bomb, the shell does not go through give_carried, so the player's holding is set by
// hand. The shell is made even when there is no player.
void veggie_shell::pulled_out() {
    rt().create<fosk2shellup>(x, y);
    if (pimo* p = first<pimo>()) p->holding = 1;
    destroy();
}

// ---------------------------------------------------------------- the ones he stands on

void groundpullable::events(EventTable<groundpullable>& e) { e.destroy(&groundpullable::destroyed); }

// The ground is a separate instance and would stay behind as an invisible obstacle. It may already
// be gone, hence the null check, and clearing mytop keeps a stale id from being used again.
void groundpullable::destroyed() {
    if (Instance* g = rt().find_any(mytop)) g->destroy();
    mytop = noone;
}

void zuntblock::events(EventTable<zuntblock>& e) {
    e.create(&zuntblock::create);
    e.user(7, &zuntblock::pulled_out);
}

void zuntblock::create() {
    isheavy = 0;
    image_speed = 0.15;
    // The ground must exist from creation on, since the player stands on the block before pulling
    // it. Calling destroy in pulled_out is what leads to its removal.
    make_ground<solid>();
}

void zuntblock::pulled_out() {
    give_carried(rt().type<zunt>(), 0, 11);
    destroy();
}

void mblock::events(EventTable<mblock>& e) {
    e.create(&mblock::create);
    e.user(7, &mblock::pulled_out);
}

void mblock::create() {
    isheavy = 0;
    make_ground<solid>();
}

void mblock::pulled_out() {
    give_carried(rt().type<mblockup>(), 0, 11);
    destroy();
}

void pullmush::events(EventTable<pullmush>& e) {
    e.create(&pullmush::create);
    e.user(7, &pullmush::pulled_out);
}

void pullmush::create() {
    isheavy = 0;
    make_ground<solid>();
}

void pullmush::pulled_out() {
    // One 16-pixel cell higher, so the mushroom appears on top of the spot and not inside it.
    rt().create<mushroom>(x, y - 16);
    destroy();
}

void digsand::events(EventTable<digsand>& e) {
    e.create(&digsand::create);
    e.user(7, &digsand::pulled_out);
}

void digsand::create() {
    isheavy = 0;
    image_speed = 0;
    // Sand gets one-way ground, where the other three types here get a full solid.
    make_ground<solidtop>();
}

void digsand::pulled_out() {
    // The smoke serves as a ready-made effect: only its sprite is changed, and the rest of its
    // behaviour stays that of smoke.
    auto* hole = rt().create<smoke>(x, y);
    hole->sprite_index = eng().sprite_index("spr_digsand");
    destroy();
}

void register_pullable_types(Registry& r) {
    r.add<veggie_small, pullparent>({"veggie_small", "spr_veggie_small"});
    r.add<veggie_large, pullparent>({"veggie_large", "spr_veggie_large"});
    r.add<veggie_coin, pullparent>({"veggie_coin", "spr_veggie_coin"});
    r.add<veggie_multicoin, pullparent>({"veggie_multicoin", "spr_veggie_multicoin"});
    r.add<veggie_sprout, pullparent>({"veggie_sprout", "spr_veggie_sprout"});
    r.add<veggie_bomb, pullparent>({"veggie_bomb", "spr_veggie_bomb"});
    r.add<veggie_shell, pullparent>({"veggie_shell", "spr_veggie_shell"});
    // Has no sprite of its own: it is the common parent of the four types below, which depend on
    // its destroy handler to remove their ground.
    r.add<groundpullable, pullparent>({"groundpullable"});
    r.add<zuntblock, groundpullable>({"zuntblock", "spr_zuntblock"});
    r.add<mblock, groundpullable>({"mblock", "spr_mblock"});
    r.add<pullmush, groundpullable>({"pullmush", "spr_pullmush"});
    r.add<digsand, groundpullable>({"digsand", "spr_digsand"});
}

}  // namespace tav
