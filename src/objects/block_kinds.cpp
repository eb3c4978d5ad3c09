/*
 * Implements the rarer blocks, which release their contents in two ways. A hidden block waits for
 * the player's rising head, then creates a real block in its place, hands over its contents and
 * destroys itself. The large blocks and the roulette are blocks already: user event 0 is the hit,
 * and alarm 1 later delivers the item and shows the used-up sprite. The roulette turns its current
 * picture into an item through a table, and registration at the end ties the types to their
 * sprites and parents.
 */
#include "objects/block_kinds.hpp"

#include <cmath>
#include <string>

#include "core/physics.hpp"
#include "core/terrain.hpp"
#include "objects/powerups.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

// The roulette's pictures in order, each the item it gives; "" is the leaf, which needs no sprout.
constexpr std::array<const char*, 28> view_items{
    "spr_mushroom",     "spr_fireflower",  "spr_hammersuit",      "",                    "spr_kordapsuit",
    "spr_frogsuit",     "spr_bombshroom",  "spr_iceflower",       "spr_superflower",     "spr_carrot",
    "spr_ninjasuit",    "spr_beeshroom",   "spr_blueshell",       "spr_penguinsuit",     "spr_propellershroom",
    "spr_boomerangflower", "spr_hatch",    "spr_hatch_r",         "spr_hatch_y",         "spr_hatch_b",
    "spr_skandipshoe",  "spr_crennetshoe", "spr_varnekshoe",      "spr_orvithshoe",      "spr_1up",
    "spr_star",         "spr_poison",      "spr_3upmoon",
};

}  // namespace

// A null result has two meanings, the leaf at picture 3 or a number outside the table, so the
// caller has to test for 3 itself.
const char* view_block_item(int picture) {
    if (picture < 0 || picture >= static_cast<int>(view_items.size())) return nullptr;
    const char* s = view_items[static_cast<std::size_t>(picture)];
    return *s != '\0' ? s : nullptr;
}

// ---- the hidden kinds ----

bool risen_into(const Instance& hidden, const pimo& p) {
    // Taking vspeed back off the head's top gives where it was before the move, which must be
    // below the block. With the bottom at 100 and vspeed -4, a top at 97 came from 101 and counts;
    // a top at 95 came from 99, already inside, and does not.
    return p.vspeed < 0 && gt(hidden.rt().bbox(p).top, hidden.rt().bbox(hidden).bottom + p.vspeed);
}

namespace {

// The revealed block starts bumping, as if the head had knocked it.
void start_bump(blockparent& b) {
    b.ready = 1;
    b.vspeed = -2;
    b.alarm[0] = 4;
}

}  // namespace

void free_the_head(pimo& p, const blockparent& revealed) {
    Runtime& rt = p.rt();
    Instance* wall = rt.find(revealed.mysolid);
    // Without a wall, or with the player clear of it, nothing moves and no knock sounds.
    if (wall == nullptr || !rt.overlaps(p, p.x, p.y, *wall)) return;
    // Pushes straight down, so x is kept, and stops as soon as the player no longer overlaps this
    // one wall.
    push_while(p, 0, 1, [&] { return rt.overlaps(p, p.x, p.y, *wall); });
    if (p.vspeed < 0) p.vspeed = 0;
    // The player's own ceiling knock would have sounded had he stopped there himself.
    p.eng().play(p.eng().sound_index("snd_bump"));
}

void block_hidden::events(EventTable<block_hidden>& e) {
    e.create(&block_hidden::create);
    e.collision<pimo>(&block_hidden::touch_player);
}

void block_hidden::touch_player(pimo& p) {
    if (!risen_into(*this, p)) return;
    auto* b = rt().create<block>(x, y);
    start_bump(*b);
    // The contents go in before user event 0 runs on the new block, and this instance is destroyed
    // last because its own position and sprout are read until then.
    b->sprout = sprout;
    free_the_head(p, *b);
    b->user(0);
    destroy();
}

void block_triple_hidden::events(EventTable<block_triple_hidden>& e) {
    e.create(&block_triple_hidden::create);
    e.collision<pimo>(&block_triple_hidden::touch_player);
}

void block_triple_hidden::fields(FieldTable<block_triple_hidden>& f) {
    for (std::size_t i = 0; i < 3; ++i) {
        // The index is captured by value because the setter is called after the loop has ended.
        // The fields are named sprout[0] to sprout[2], and text that is not a number throws.
        f.add("sprout[" + std::to_string(i) + "]", [i](Instance& b, const FieldValue& v) {
            if (!v.is_number) throw std::invalid_argument("sprout wants an item code, not \"" + v.text + "\"");
            static_cast<block_triple_hidden&>(b).sprout[i] = v.number;
        });
    }
}

void block_triple_hidden::touch_player(pimo& p) {
    if (!risen_into(*this, p)) return;
    auto* b = rt().create<block_triple>(x, y);
    start_bump(*b);
    b->sprout = sprout;
    free_the_head(p, *b);
    b->user(0);
    destroy();
}

// ---- the large blocks ----

void largeblock_hammer::events(EventTable<largeblock_hammer>& e) {
    e.create(&largeblock_hammer::create);
    e.user(0, &largeblock_hammer::hit);
    e.alarm(1, &largeblock_hammer::deliver);
}

void largeblock_hammer::create() {
    ready = 0;
    make_solid(2, 2);
    image_speed = 0;
}

void largeblock_hammer::hit() { eng().play(eng().sound_index("snd_krunsel")); }

void largeblock_hammer::deliver() {
    back_in_place();
    // suit() is virtual, so the kordap and frog blocks share this delivery and differ only in the
    // sprite they name.
    make_sprout(*this, x + 8, y, rt().sprite_index(suit()), true);
    sprite_index = rt().sprite_index("spr_qblock_large_e");
}

void largeblock_1ups::events(EventTable<largeblock_1ups>& e) {
    // deliver is not virtual, so this line is what puts the version with the lives on alarm 1 in
    // place of the suit's.
    e.alarm(1, &largeblock_1ups::deliver);
    e.alarm(2, &largeblock_1ups::next_life);
}

void largeblock_1ups::deliver() {
    back_in_place();
    sprite_index = rt().sprite_index("spr_qblock_large_e");
    alarm[2] = 1;
}

void largeblock_1ups::next_life() {
    // Starting from 1, ready goes to 2, 3 and 4 with one life each; the fourth call returns
    // without arming the alarm, which ends the series.
    if (ready >= 4) return;
    ready = ready + 1;
    make_sprout(*this, x + 8, y, rt().sprite_index("spr_1up"), true);
    alarm[2] = 48;
}

// ---- block_view ----

void block_view::events(EventTable<block_view>& e) {
    e.create(&block_view::create);
    e.user(0, &block_view::hit);
    e.alarm(1, &block_view::deliver);
}

void block_view::create() {
    blockparent::create();
    // One sixteenth of a picture a frame, so each picture stays for 16 frames and all 28 take 448.
    // It is set after the parent's create so that nothing there can replace it.
    image_speed = 0.0625;
}

void block_view::deliver() {
    back_in_place();
    // The hit has set image_speed to 0, so the index still holds the picture that was struck. The
    // fraction is dropped: 7.94 gives picture 7, the ice flower. It is read before the sprite is
    // swapped below.
    const int picture = static_cast<int>(std::floor(image_index));
    if (const char* item = view_block_item(picture)) {
        make_sprout(*this, x, y, rt().sprite_index(item));
    } else if (picture == 3) {
        rt().create<leaf>(x, y);
    }
    sprite_index = rt().sprite_index("spr_viewblock_em");
}

void register_block_kinds(Registry& r) {
    // Hidden blocks are found only by jumping into them: never drawn, boxed by the cells they will fill.
    r.add<block_hidden>({"block_hidden", "spr_questionblock", "", 0, false});
    r.add<block_triple_hidden>({"block_triple_hidden", "spr_qblock_triple", "", 0, false});
    // The second type names the parent, so the kordap, frog and lives blocks reach blockparent
    // through largeblock_hammer.
    r.add<largeblock_hammer, blockparent>({"largeblock_hammer", "spr_qblock_large"});
    r.add<largeblock_kordap, largeblock_hammer>({"largeblock_kordap", "spr_qblock_large"});
    r.add<largeblock_frog, largeblock_hammer>({"largeblock_frog", "spr_qblock_large"});
    r.add<largeblock_1ups, largeblock_hammer>({"largeblock_1ups", "spr_qblock_large"});
    r.add<block_view, blockparent>({"block_view", "spr_viewblock"});
    // The editor shows each item block by the item it holds.
    r.add<fire_block>({"fire_block", "spr_fireflower"});
    // The sprite here must agree with the sprout code in the class's template argument. For these
    // item blocks the code is one above the roulette's picture number: the hammer suit is code 3
    // but picture 2, the boomerang flower code 16 but picture 15.
    r.add<hammer_block>({"hammer_block", "spr_hammersuit"});
    r.add<leaf_block>({"leaf_block", "spr_leaf"});
    r.add<kordap_block>({"kordap_block", "spr_kordapsuit"});
    r.add<frog_block>({"frog_block", "spr_frogsuit"});
    r.add<bomb_block>({"bomb_block", "spr_bombshroom"});
    r.add<ice_block>({"ice_block", "spr_iceflower"});
    r.add<super_block>({"super_block", "spr_superflower"});
    r.add<carrot_block>({"carrot_block", "spr_carrot"});
    r.add<ninja_block>({"ninja_block", "spr_ninjasuit"});
    r.add<bee_block>({"bee_block", "spr_beeshroom"});
    r.add<shell_block>({"shell_block", "spr_blueshell"});
    r.add<penguin_block>({"penguin_block", "spr_penguinsuit"});
    r.add<propeller_block>({"propeller_block", "spr_propellershroom"});
    r.add<boomerang_block>({"boomerang_block", "spr_boomerangflower"});
}

}  // namespace tav
