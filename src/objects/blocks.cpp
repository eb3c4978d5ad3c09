#include "objects/blocks.hpp"

#include "core/game.hpp"
#include "core/item_tables.hpp"
#include "core/terrain.hpp"
#include "enemies/enemy_protocol.hpp"
#include "objects/block_kinds.hpp"
#include "objects/powerups.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// Makes an instance of a type another family owns, by its name; nothing while the game has no such type.
Instance* create_named(const Instance& self, const char* name, double px, double py) {
    const TypeInfo* t = self.rt().registry().find(name);
    return t != nullptr ? self.rt().create(*t, px, py) : nullptr;
}

// A small player gets the mushroom out of any block that holds a bigger form; the lives, eggs, shoes and
// the rest of the negative codes come out as they are.
double small_player_rule(const Instance& self, double code) {
    return code > 1 && global(self).powerup == 0 ? 1 : code;
}

}  // namespace

powerupsprout* make_sprout(const Instance& maker, double px, double py, int sprite, bool bounce) {
    auto* s = maker.rt().create<powerupsprout>(px, py);
    s->sprite_index = sprite;
    if (bounce) s->bounce = 1;
    return s;
}

// ---- blockparent ----

void blockparent::events(EventTable<blockparent>& e) {
    e.create(&blockparent::create);
    e.step(&blockparent::step);
    e.alarm(0, &blockparent::rise_over);
    e.alarm(1, &blockparent::bump_over);
    e.collision<pimo>(&blockparent::touch_player);
    e.destroy(&blockparent::destroyed);
}

void blockparent::create() {
    ready = 0;
    make_solid(1, 1);
}

void blockparent::make_solid(double cells_x, double cells_y) {
    auto* s = rt().create<solid>(x, y);
    s->owner = id;
    s->image_xscale = cells_x;
    s->image_yscale = cells_y;
    mysolid = s->id;
}

void blockparent::bump() {
    ready = 1;
    vspeed = -2;
    alarm[0] = 4;
    user(0);
}

bool blockparent::bump_from_outside() {
    if (ready != 0) return false;
    play(*this, "snd_bump");
    bump();
    return true;
}

void blockparent::step() {
    if (ready != 0) return;
    const Box b = rt().bbox(*this);
    // The player's own ceiling stop plays the knock; the block only feels the head under its bottom row.
    if (rt().collision_rectangle(b.left, b.bottom, b.right, b.bottom + 1, rt().type<pimo>(), false) != nullptr) {
        bump();
    }
}

void blockparent::rise_over() {
    vspeed = 2;
    alarm[1] = 4;
}

void blockparent::back_in_place() {
    vspeed = 0;
    y = ystart;
}

void blockparent::bump_over() {
    back_in_place();
    ready = 0;
}

void blockparent::touch_player(pimo& p) {
    if (vspeed < 0) p.vspeed = -2;
}

void blockparent::destroyed() {
    if (Instance* s = rt().find_any(mysolid)) s->destroy();
}

// ---- block, doitblock ----

void block::events(EventTable<block>& e) {
    e.create(&block::create);
    e.user(0, &block::hit);
    e.alarm(1, &block::deliver);
}

void block::create() {
    blockparent::create();
    sprout = -1;
    image_speed = 0.15;
}

void block::hit() {
    if (sprout == -1) rt().create<blockcoin>(x, y);
}

void block::deliver() {
    back_in_place();
    sprout = small_player_rule(*this, sprout);
    if (sprout != -1) make_sprout(*this, x, y, constant_get_sprite(rt(), sprout));
    sprite_index = rt().sprite_index("spr_qblock_empty");
}

void doitblock::events(EventTable<doitblock>& e) { e.alarm(1, &doitblock::deliver); }

void doitblock::deliver() {
    back_in_place();
    if (sprout != -1) make_sprout(*this, x, y, constant_get_sprite(rt(), sprout));
    sprite_index = rt().sprite_index("spr_qblock_empty");
}

// ---- the multi-coin blocks ----

void block_multicoin::events(EventTable<block_multicoin>& e) {
    e.create(&block_multicoin::create);
    e.user(0, &block_multicoin::hit);
    e.alarm(1, &block_multicoin::deliver);
    e.alarm(2, &block_multicoin::window_over);
}

void block_multicoin::create() {
    blockparent::create();
    image_speed = 0.15;
    mcoins = 0;
    gotit = 0;
    cointime = 0;
}

void block_multicoin::count_hit(bool tenth_coin) {
    mcoins = mcoins + 1;
    if (cointime == 0 && mcoins < 11) {
        alarm[2] = 90;
        if (mcoins == 10) gotit = 1;
        if (tenth_coin || gotit == 0) rt().create<blockcoin>(x, y);
    } else if (cointime == 1) {
        rt().create<blockcoin>(x, y);
    }
}

void block_multicoin::hit() {
    count_hit(true);
    ending = gotit == 1 || cointime == 1 ? 1 : 0;
}

void block_multicoin::deliver() {
    back_in_place();
    // Settled at the hit: the window running out during the bump changes nothing about this one.
    if (ending == 0) {
        ready = 0;
        return;
    }
    sprite_index = rt().sprite_index("spr_qblock_empty");
    if (ending == 2) make_sprout(*this, x, y, rt().sprite_index("spr_mushroom"));
}

void block_multicoin_shroom::events(EventTable<block_multicoin_shroom>& e) {
    e.user(0, &block_multicoin_shroom::hit);
}

void block_multicoin_shroom::hit() {
    count_hit(false);
    ending = cointime == 0 && gotit == 1 ? 2 : cointime == 1 ? 1 : 0;
}

// ---- block_triple ----

void block_triple::events(EventTable<block_triple>& e) {
    e.create(&block_triple::create);
    e.user(0, &block_triple::hit);
    e.alarm(1, &block_triple::deliver);
}

void block_triple::fields(FieldTable<block_triple>& f) {
    for (std::size_t i = 0; i < 3; ++i) {
        f.add("sprout[" + std::to_string(i) + "]", [i](Instance& b, const FieldValue& v) {
            if (!v.is_number) throw std::invalid_argument("sprout wants an item code, not \"" + v.text + "\"");
            static_cast<block_triple&>(b).sprout[i] = v.number;
        });
    }
}

void block_triple::create() {
    ready = 0;
    make_solid(3, 1);
    sprout = {-1, -1, -1};
    image_speed = 0.3;
}

void block_triple::hit() {
    for (std::size_t i = 0; i < 3; ++i) {
        if (sprout[i] == -1) rt().create<blockcoin>(x + 16.0 * static_cast<double>(i), y);
    }
}

void block_triple::deliver() {
    back_in_place();
    for (std::size_t i = 0; i < 3; ++i) {
        sprout[i] = small_player_rule(*this, sprout[i]);
        if (sprout[i] != -1) {
            make_sprout(*this, x + 16.0 * static_cast<double>(i), y, constant_get_sprite(rt(), sprout[i]));
        }
    }
    sprite_index = rt().sprite_index("spr_qblock_triple_e");
    image_speed = 0;
    image_index = 0;
}

// ---- powerupsprout ----

void powerupsprout::events(EventTable<powerupsprout>& e) {
    e.create(&powerupsprout::create);
    e.alarm(0, &powerupsprout::grown);
    e.alarm(1, &powerupsprout::first_frame);
}

void powerupsprout::create() {
    image_speed = 0;
    bounce = 0;
    const TypeInfo& wall = rt().type<solid>();
    const auto wall_at = [&](double px, double py) { return rt().collision_point(px, py, wall, false) != nullptr; };
    if (!wall_at(x + 8, y - 8)) {
        vspeed = -0.5;
    } else {
        const bool left = wall_at(x - 8, y + 8);
        const bool right = wall_at(x + 24, y + 8);
        if (left && right) {
            vspeed = 0.5;
        } else if (left) {
            hspeed = 0.5;
        } else if (right) {
            hspeed = -0.5;
        } else {
            const pimo* p = first<pimo>();
            hspeed = p == nullptr || x > p->x ? -0.5 : 0.5;
        }
    }
    alarm[0] = 32;
    alarm[1] = 1;
}

void powerupsprout::first_frame() {
    const Sprite* shown = rt().sprite(sprite_index);
    const std::string_view item = shown != nullptr ? std::string_view(shown->name) : std::string_view();
    if (item == "spr_leaf") {
        rt().create<leaf>(xstart, ystart);
        destroy();
        return;
    }
    play(*this, "snd_sprout");
    if (item == "spr_beanstalk") {
        create_named(*this, "beanstalk", x, ystart);
        destroy();
    }
}

void powerupsprout::grown() {
    Instance* item = sprite_make_object(rt(), x, y, sprite_index);
    if (item != nullptr && item->alive() && bounce == 1) {
        item->y = item->y - 1;
        item->vspeed = -3;
    }
    destroy();
}

// ---- blockcoin, sparkletrail ----

void blockcoin::events(EventTable<blockcoin>& e) {
    e.create(&blockcoin::create);
    e.step(&blockcoin::step);
}

void blockcoin::create() {
    global(*this).coins += 1;
    play(*this, "snd_coin");
    image_speed = 0.15;
    vspeed = -3.2;
    gravity = 0.125;
}

void blockcoin::step() {
    if (vspeed > 0 && y > ystart - 16) {
        if (auto* s = rt().create<score>(x, ystart - 16)) s->user(0);
        rt().create<sparkletrail>(x + 8, ystart - 24);
        destroy();
    }
}

void sparkletrail::events(EventTable<sparkletrail>& e) {
    e.create(&sparkletrail::create);
    e.animation_end(&sparkletrail::done);
}

void sparkletrail::create() { image_speed = 0.25; }

// ---- blockbumper ----

void blockbumper::events(EventTable<blockbumper>& e) {
    e.create(&blockbumper::create);
    e.alarm(0, &blockbumper::over);
    e.collision<blockparent>(&blockbumper::touch_block);
    e.collision<enemyparent>(&blockbumper::touch_enemy<enemyparent>);
}

void blockbumper::create() {
    hitpoint = 0;
    alarm[0] = 2;
}

void register_block_types(Registry& r) {
    // Blocks draw in front of what rises out of them, so a sprout or a coin seems to come out of the block.
    r.add<blockparent>({"blockparent", "spr_questionblock"});
    r.add<block, blockparent>({"block", "spr_questionblock"});
    r.add<doitblock, block>({"doitblock", "spr_doitblock"});
    r.add<block_multicoin, blockparent>({"block_multicoin", "spr_questionblock"});
    r.add<block_multicoin_shroom, block_multicoin>({"block_multicoin_shroom", "spr_questionblock"});
    r.add<block_triple, blockparent>({"block_triple", "spr_qblock_triple"});
    r.add<powerupsprout>({"powerupsprout", "", "", 1});
    r.add<blockcoin>({"blockcoin", "spr_coin", "", 1});
    r.add<sparkletrail>({"sparkletrail", "spr_sparkle", "", -3});
    r.add<blockbumper>({"blockbumper", "spr_blockbumper", "", 0, false});
    register_block_kinds(r);
}

}  // namespace tav
