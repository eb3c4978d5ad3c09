#include "core/effects.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/game.hpp"
#include "core/routines.hpp"
#include "objects/blocks.hpp"
#include "enemies/enemy_protocol.hpp"
#include "player/pimo.hpp"

namespace tav {

// ---------------------------------------------------------------- score popup

void score::events(EventTable<score>& e) {
    e.create(&score::create);
    e.step(&score::step);
    e.user(0, &score::add_100);
    e.user(1, &score::add_200);
    e.user(2, &score::add_400);
    e.user(3, &score::add_800);
    e.user(4, &score::add_1000);
    e.user(5, &score::add_2000);
    e.user(6, &score::add_4000);
    e.user(7, &score::one_up);
    e.user(8, &score::three_up);
}

void score::create() {
    // It rises and slows to a stop: 3 pixels per frame lost at 0.05 a frame takes exactly 60 frames.
    vspeed = -3;
    friction = 0.05;
}

void score::step() {
    if (ge(vspeed, 0)) destroy();
}

void score::points(int add, const char* sprite) {
    global(*this).score_ += add;
    if (sprite != nullptr) sprite_index = eng().sprite_index(sprite);
}

void score::one_up() {
    GameState& g = global(*this);
    if (lt(g.lives_, 99)) g.lives_ += 1;
    // At 99 lives the popup still shows and sounds: the player sees the reward even when it cannot be kept.
    sprite_index = eng().sprite_index("spr_1uppts");
    eng().play(eng().sound_index("snd_1up"));
    eng().play(eng().sound_index("snd_lucky"));
}

void score::three_up() {
    GameState& g = global(*this);
    if (lt(g.lives_, 96)) g.lives_ += 3;
    else g.lives_ = 99;
    sprite_index = eng().sprite_index("spr_3uppts");
    eng().play(eng().sound_index("snd_3up"));
    eng().play(eng().sound_index("snd_lucky"));
}

void score_chain_hit(const Instance& struck, int hitpoint, bool sound) {
    static constexpr std::array<const char*, chain_steps> kick = {
        "snd_kick", "snd_kick2", "snd_kick3", "snd_kick4", "snd_kick5", "snd_kick6", "snd_kick7", "snd_kick7"};
    const int step = std::clamp(hitpoint, 0, chain_steps - 1);
    Runtime& rt = struck.rt();
    const Box b = rt.bbox(struck);
    // The popup is 16 wide: centred over the struck box, whose right edge is its last pixel.
    const double middle = b.empty() ? struck.x + 8 : (b.left + b.right + 1) / 2.0;
    Instance* popup = rt.create<score>(round_even(middle - 8), round_even(struck.y));
    popup->user(step);
    if (sound) struck.eng().play(struck.eng().sound_index(kick[static_cast<std::size_t>(step)]));
}

// ---------------------------------------------------------------- puffs

void smoke::events(EventTable<smoke>& e) {
    e.create(&smoke::create);
    e.animation_end(&smoke::done);
}

void smoke::create() { image_speed = 0.3; }

void statuesmoke::events(EventTable<statuesmoke>& e) {
    e.create(&statuesmoke::create);
    e.animation_end(&statuesmoke::done);
}

void statuesmoke::create() { image_speed = 0.2; }

void spinthump::events(EventTable<spinthump>& e) {
    e.create(&spinthump::create);
    e.animation_end(&spinthump::done);
}

void spinthump::create() { image_speed = 0.5; }

void spinsmoke::events(EventTable<spinsmoke>& e) {
    e.create(&spinsmoke::create);
    e.step(&spinsmoke::step);
    e.alarm(0, &spinsmoke::stars_gone);
    e.draw(&spinsmoke::draw);
    e.animation_end(&spinsmoke::done);
}

void spinsmoke::create() {
    eng().play(eng().sound_index("snd_spinstomp"));
    image_speed = 0.3;
    alarm[0] = 16;
    // The red shoe's spin kill throws two fire balls along the ground, one each way.
    const GameState& g = global(*this);
    if (eq(g.tibbo, 2) && eq(g.ycolor, 1)) {
        if (const TypeInfo* fire = rt().registry().find("fireball")) {
            for (const double dir : {3.0, -3.0}) {
                Instance* f = rt().create(*fire, x + 8, y);
                if (f->alive()) {
                    f->hspeed = dir;
                    f->vspeed = 0;
                }
            }
        }
    }
}

void spinsmoke::step() {
    starx += 2;
    stary += 1;
}

void spinsmoke::draw() {
    Engine& e = eng();
    e.draw_sprite(e.sprite_index("spr_smoke"), image_index, x, y);
    if (starstop != 0) return;
    const int star = e.sprite_index("spr_spinstar");
    for (const double sx : {starx, -starx}) {
        for (const double sy : {stary, -stary}) e.draw_sprite(star, 0, x + 8 + sx, y + 8 + sy);
    }
}

// ---------------------------------------------------------------- debris, bubbles, the flag

void shard::events(EventTable<shard>& e) {
    e.create(&shard::create);
    e.outside_room(&shard::gone);
}

void shard::create() {
    gravity = 0.3;
    set_speed(3);
    image_speed = 0.5;
}

void bubble::events(EventTable<bubble>& e) {
    e.create(&bubble::create);
    e.step(&bubble::step);
}

void bubble::create() {
    image_alpha = 0.8;
    path_start(rt().path_index("pth_bubbles"), 1, PathEnd::continue_, false);
}

void bubble::step() {
    const TypeInfo* water = rt().registry().find("swim");
    const TypeInfo* wall = rt().registry().find("solid");
    if (water == nullptr || !rt().place_meeting(*this, x, y, *water) ||
        (wall != nullptr && rt().place_meeting(*this, x, y, *wall))) {
        destroy();
    }
}

void flag::events(EventTable<flag>& e) {
    e.create(&flag::create);
    e.end_step(&flag::end_step);
}

void flag::create() { image_speed = 0.15; }

void flag::end_step() {
    // Solid ground is one-way ground too (it derives from it), so the flag rests on either.
    const TypeInfo* ground = rt().registry().find("solidtop");
    if (ground == nullptr) return;
    if (Instance* g = rt().place(*this, x, y, *ground)) {
        vspeed = 0;
        y = g->y - 16;
    }
}

// ---------------------------------------------------------------- blasts

bool StruckList::first_strike(InstanceId id) {
    if (std::find(ids_.begin(), ids_.end(), id) != ids_.end()) return false;
    ids_.push_back(id);
    return true;
}

void explosion::events(EventTable<explosion>& e) {
    e.create(&explosion::create);
    e.alarm(0, &explosion::over);
    e.collision<blockparent>(&explosion::touch_block<blockparent>);
    e.collision<enemyparent>(&explosion::touch_enemy<enemyparent>);
    e.collision<pimo>(&explosion::touch_player<pimo>);
}

void explosion::create() {
    if (!outside_view(*this)) eng().play(eng().sound_index("snd_explode"));
    image_speed = 0.3;
    hitpoint = 0;
    alarm[0] = 30;
}

void explosion::bump_sound() const { eng().play(eng().sound_index("snd_bump")); }

void stomp::events(EventTable<stomp>& e) {
    e.create(&stomp::create);
    e.animation_end(&stomp::done);
    e.collision<enemyparent>(&stomp::touch_enemy<enemyparent>);
}

void stomp::create() {
    Instance* left = rt().create<smoke>(x - 16, y);
    if (left->alive()) left->hspeed = -1;
    Instance* right = rt().create<smoke>(x, y);
    if (right->alive()) right->hspeed = 1;
    eng().play(eng().sound_index("snd_stomp2"));
    image_speed = 0.5;
    hitpoint = 0;
}

void register_effect_types(Registry& r) {
    r.add<score>({"score", "spr_100pts", "", -10});
    r.add<smoke>({"smoke", "spr_smoke"});
    r.add<statuesmoke>({"statuesmoke", "spr_statuesmoke"});
    r.add<spinsmoke>({"spinsmoke", "spr_smoke"});
    r.add<spinthump>({"spinthump", "spr_spinthump"});
    r.add<shard>({"shard", "spr_shard_th"});
    r.add<bubble>({"bubble", "spr_bubble"});
    r.add<flag>({"flag", "spr_flag"});
    r.add<explosion>({"explosion", "spr_explosion"});
    r.add<stomp>({"stomp", "spr_stomp"});
}

}  // namespace tav
