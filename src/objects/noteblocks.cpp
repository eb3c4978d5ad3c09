#include "objects/noteblocks.hpp"

#include "core/item_tables.hpp"
#include "objects/block_kinds.hpp"
#include "objects/warps.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"
#include "player/transit.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

}  // namespace

// ---- noteblock ----

void noteblock::events(EventTable<noteblock>& e) {
    e.create(&noteblock::create);
    e.step(&noteblock::step);
    e.alarm(2, &noteblock::dip_over);
    e.user(1, &noteblock::launch_player);
}

void noteblock::create() {
    blockparent::create();
    mypowerup = -1;
    image_speed = 0.15;
}

void noteblock::step() {
    if (ready != 0) return;
    const Box b = rt().bbox(*this);
    const TypeInfo& player = rt().type<pimo>();
    if (rt().collision_rectangle(b.left, b.bottom, b.right, b.bottom + 1, player, false) != nullptr) {
        ready = 1;
        vspeed = -2;
        alarm[0] = 4;
    } else if (rt().collision_rectangle(b.left, b.top - 1, b.right, b.top, player, false) != nullptr) {
        ready = 1;
        vspeed = 2;
        alarm[2] = 4;
        play(*this, "snd_bump");
        user(1);
    }
}

void noteblock::dip_over() {
    alarm[1] = 4;
    vspeed = -2;
    if (mypowerup == -1) return;
    // Made on top of the block, where it can move off; one pixel under the dipped top is inside the wall.
    sprite_make_object(rt(), x, ystart - 16, constant_get_sprite(rt(), mypowerup));
    mypowerup = -1;
}

void noteblock::launch_player() {
    if (pimo* p = first<pimo>()) launch(*p);
}

void noteblock::launch(pimo& p) {
    p.user(1);
    p.vspeed = -5.2;
    if (p.jumpnow == 1) play(*this, "snd_spring");
}

void noteblock_yellow::launch(pimo& p) {
    p.user(1);
    if (p.jumpnow == 1) {
        play(*this, "snd_superspring");
        play(*this, "snd_jippel");
        p.vspeed = -6.7;
    } else {
        p.vspeed = -5.2;
    }
}

void noteblock_warp::fields(FieldTable<noteblock_warp>& f) { add_room_field(f, &noteblock_warp::myroom); }

void noteblock_warp::create() {
    myroom = rt().room() + 1;
    noteblock::create();
}

void noteblock_warp::launch(pimo& p) {
    p.user(1);
    p.vspeed = -5.2;
    if (p.jumpnow != 1) return;
    play(*this, "snd_spring");
    auto* w = rt().create<warpnoteblock>(p.x, p.y);
    w->direct = p.direct;
    w->holding = p.holding;
    w->myroom = myroom;
    p.destroy();
}

// ---- the hidden kinds ----

template <class Self, class Visible> Visible* hidden_noteblock<Self, Visible>::reveal(pimo& p) {
    if (!risen_into(*this, p)) return nullptr;
    auto* b = rt().template create<Visible>(x, y);
    b->ready = 1;
    b->vspeed = -2;
    b->alarm[0] = 4;
    free_the_head(p, *b);
    destroy();
    return b;
}

void warpnoteblock_hidden::events(EventTable<warpnoteblock_hidden>& e) {
    e.create(&warpnoteblock_hidden::create);
    e.collision<pimo>(&warpnoteblock_hidden::touch_player);
}

void warpnoteblock_hidden::fields(FieldTable<warpnoteblock_hidden>& f) {
    add_room_field(f, &warpnoteblock_hidden::myroom);
}

void warpnoteblock_hidden::create() { myroom = rt().room() + 1; }

void warpnoteblock_hidden::touch_player(pimo& p) {
    if (noteblock_warp* b = reveal(p)) b->myroom = myroom;
}

void register_noteblock_types(Registry& r) {
    r.add<noteblock, blockparent>({"noteblock", "spr_noteblock"});
    r.add<noteblock_yellow, noteblock>({"noteblock_yellow", "spr_noteblock_yellow"});
    r.add<noteblock_warp, noteblock>({"noteblock_warp", "spr_noteblock_warp"});
    // Hidden: not drawn, like the hidden question blocks.
    const auto hidden = [](const char* name, const char* sprite) { return TypeSpec{name, sprite, "", 0, false}; };
    r.add<noteblock_hidden>(hidden("noteblock_hidden", "spr_noteblock"));
    r.add<yellownoteblock_hidden>(hidden("yellownoteblock_hidden", "spr_noteblock_yellow"));
    r.add<warpnoteblock_hidden>(hidden("warpnoteblock_hidden", "spr_noteblock_warp"));
}

}  // namespace tav
