#include "enemies/walkers.hpp"

#include <cmath>
#include <numbers>

#include "core/routines.hpp"
#include "enemies/defeat.hpp"
#include "platform/engine.hpp"
#include "enemies/shell.hpp"
#include "enemies/shelled_walkers.hpp"
#include "enemies/trenvo.hpp"
#include "player/pimo.hpp"
#include "player/shoe.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// -1 when there is no player or he is to the left (or right above it), else +1.
double toward_player(const Instance& self) {
    const pimo* p = self.first<pimo>();
    return p == nullptr || p->x < self.x ? -1 : 1;
}

void flatten_into(Instance& self, const char* sprite, double facing) {
    if (auto* body = self.rt().create<stomped>(round_even(self.x), self.y); body->alive()) {
        body->sprite_index = self.eng().sprite_index(sprite);
        body->image_xscale = facing;
    }
    self.destroy();
}

}  // namespace

void walker_defaults(enemyparent& self) {
    self.hardness = 0;
    self.stomp = 0;
    self.direct = -1;
    self.alarm[10] = 2;
    self.image_speed = 0.15;
}

// ---------------------------------------------------------------- vrolket

void vrolket::events(EventTable<vrolket>& e) {
    e.create(&vrolket::create);
    e.user(1, &vrolket::flatten);
    e.collision<solidtop>(&enemyparent::land<16>);
}

void vrolket::create() { walker_defaults(*this); }

void vrolket::flatten() { flatten_into(*this, "spr_vrolket_flat", direct); }

// ---------------------------------------------------------------- paravrolket

void paravrolket::events(EventTable<paravrolket>& e) {
    e.create(&paravrolket::create);
    e.step(&paravrolket::step);
    e.alarm(0, &paravrolket::hop);
    e.user(1, &paravrolket::unwing);
    e.collision<solidtop>(&enemyparent::land<16>);
}

void paravrolket::create() {
    walker_defaults(*this);
    jumptype = 0;
    alarm[0] = 100;
}

void paravrolket::hop() {
    vspeed = -3;
    y = y - 1;   // off the ground, so that this frame's step sees it in the air
    sprite_index = eng().sprite_index("spr_paravrolket2");
    jumptype = 1;
}

void paravrolket::step() {
    enemyparent::step();
    if (!alive() || gravity != 0) return;
    if (jumptype == 1) {
        vspeed = -5;
        jumptype = 2;
    } else if (jumptype == 2) {
        vspeed = -3;
        jumptype = 3;
        alarm[0] = 100;
    } else if (jumptype == 3) {
        jumptype = 0;
        sprite_index = eng().sprite_index("spr_paravrolket");
    }
}

void paravrolket::unwing() {
    if (auto* w = rt().create<vrolket>(x, y); w->alive()) w->hspeed = hspeed;
    destroy();
}

// ---------------------------------------------------------------- bubblevrolket

void bubblevrolket::events(EventTable<bubblevrolket>& e) {
    e.create(&bubblevrolket::create);
    e.step(&bubblevrolket::step);
    e.draw(&bubblevrolket::draw);
    e.alarm(10, &bubblevrolket::drift);
    e.user(0, &bubblevrolket::pop);
    e.user(1, &bubblevrolket::pop);
}

void bubblevrolket::create() {
    walker_defaults(*this);
    image_speed = 0.1;
}

void bubblevrolket::drift() {
    if (hspeed == 0) hspeed = 0.5 * toward_player(*this);
}

void bubblevrolket::step() {
    // Afloat: it meets walls but nothing else, and bobs a few pixels up and down every 96 frames.
    user(3);
    vspeed = 0.25 * std::cos(static_cast<double>(rt().frame() % 96) * 2 * std::numbers::pi / 96);
    if (hspeed != 0) direct = sign(hspeed);
}

void bubblevrolket::draw() {
    eng().draw_sprite(sprite_index, image_index, round_even(x) + 8 - 8 * direct, round_even(y), direct, 1);
}

void bubblevrolket::pop() {
    play(*this, "snd_pop");
    if (auto* w = rt().create<vrolket>(x + 8, y + 8); w->alive()) w->hspeed = hspeed < 0 ? -0.5 : 0.5;
    destroy();
}

// ---------------------------------------------------------------- roundvrolket

void roundvrolket::events(EventTable<roundvrolket>& e) {
    e.create(&roundvrolket::create);
    e.user(1, &roundvrolket::stun);
    e.user(5, &roundvrolket::knocked_up);
    e.collision<solidtop>(&enemyparent::land<16>);
}

void roundvrolket::create() { walker_defaults(*this); }

void roundvrolket::stun() {
    if (auto* h = rt().create<roundvrolket_hold>(x - 8, y); h->alive()) h->direct = direct;
    destroy();
}

void roundvrolket::knocked_up() {
    if (auto* h = rt().create<roundvrolket_hold>(x - 8, y - 2); h->alive()) {
        h->direct = direct;
        h->vspeed = -3;
    }
    destroy();
}

// ---------------------------------------------------------------- roundvrolket_parachute

void roundvrolket_parachute::events(EventTable<roundvrolket_parachute>& e) {
    e.create(&roundvrolket_parachute::create);
    e.step(&roundvrolket_parachute::step);
    e.alarm(0, &roundvrolket_parachute::walk_off);
    e.user(15, &roundvrolket_parachute::landed);
    e.collision<slopeparent>(&roundvrolket_parachute::touch_slope);
    e.collision<solidtop>(&roundvrolket_parachute::touch_ground);
}

void roundvrolket_parachute::create() {
    hardness = 0;
    stomp = 0;
    direct = -1;
    ready = 0;
    vspeed = 0.5;
    image_speed = 0.1;
}

void roundvrolket_parachute::step() {
    if (rt().bbox(*this).top > rt().room_height()) destroy();
}

void roundvrolket_parachute::touch_slope(slopeparent&) {
    if (ready == 0) user(15);
}

void roundvrolket_parachute::touch_ground(solidtop& ground) {
    if (ready != 0) return;
    y = ground.y - 16;
    user(15);
}

void roundvrolket_parachute::landed() {
    if (ready != 0) return;
    ready = 1;
    vspeed = 0;
    sprite_index = eng().sprite_index("spr_roundvrolket");
    image_speed = 0;
    direct = toward_player(*this);
    alarm[0] = 8;
}

void roundvrolket_parachute::walk_off() {
    if (auto* w = rt().create<roundvrolket>(x, y); w->alive()) w->hspeed = direct / 2;
    destroy();
}

// ---------------------------------------------------------------- shoevrolket

void shoevrolket::events(EventTable<shoevrolket>& e) {
    e.create(&shoevrolket::create);
    e.step(&shoevrolket::step);
    e.draw(&shoevrolket::draw);
    e.alarm(0, &shoevrolket::peek);
    e.alarm(1, &shoevrolket::jump);
    e.alarm(2, &shoevrolket::shoe_frame);
    e.alarm(10, &shoevrolket::face_player);
    e.animation_end(&shoevrolket::peeked);
    e.user(0, &shoevrolket::on_killed);
    e.user(1, &shoevrolket::on_stomped);
    e.user(5, &shoevrolket::on_knocked);
    e.collision<solidtop>(&enemyparent::land<16>);
}

void shoevrolket::create() {
    walker_defaults(*this);
    image_speed = 0;
    ready = 0;
    secanim = 0;
    alarm[0] = 50;
    alarm[2] = 7;
}

void shoevrolket::face_player() {
    if (const pimo* p = first<pimo>()) direct = p->x > x ? 1 : -1;
}

void shoevrolket::shoe_frame() {
    secanim += 1;
    alarm[2] = 7;
}

void shoevrolket::peek() {
    image_speed = 0.3;
    ready = 1;
}

void shoevrolket::peeked() {
    if (ready != 1) return;
    ready = 2;
    image_speed = 0;
    image_index = 0;
    alarm[1] = 10;
}

void shoevrolket::jump() {
    vspeed = -7.5;
    y = y - 1;
    hspeed = 1.375 * toward_player(*this);
    ready = 3;
}

void shoevrolket::step() {
    enemyparent::step();
    if (!alive() || gravity != 0 || ready != 3) return;
    ready = 0;
    hspeed = 0;
    alarm[0] = 50;
}

void shoevrolket::draw() {
    // The instance stands where the shoe's cell is (its mask is the shoe); the walker rides in it.
    eng().draw_sprite(eng().sprite_index("spr_skandipshoe"), secanim, round_even(x) + 8 - 8 * direct, y, direct, 1);
    if (ready == 1) eng().draw_sprite(sprite_index, image_index, round_even(x) + 8, y - 8, direct, 1);
}

void shoevrolket::on_knocked() {
    const TypeInfo* blocks = rt().registry().find("blockparent");
    if (blocks == nullptr || !rt().place_meeting(*this, x, y, *blocks)) {
        user(0);
        return;
    }
    // Knocked out of its shoe by a bumped block: the shoe flies up, free to wear.
    if (auto* s = rt().create<getshoe>(x, y - 6); s->alive()) {
        s->vspeed = -5;
        s->direct = direct;
    }
    destroy();
}

void shoevrolket::on_killed() {
    if (auto* body = rt().create<enemy_dead>(round_even(x), round_even(y + 16)); body->alive()) {
        body->sprite_index = eng().sprite_index("spr_skandipshoe");
        body->image_index = image_index;
        body->image_xscale = direct;
    }
    destroy();
}

void shoevrolket::on_stomped() {
    sprite_index = eng().sprite_index("spr_skandipshoe");
    enemyparent::on_stomped();
}

// ---------------------------------------------------------------- yomber

void yomber::events(EventTable<yomber>& e) {
    e.create(&yomber::create);
    e.user(1, &yomber::squash);
    e.collision<solidtop>(&yomber::land);
}

void yomber::create() { walker_defaults(*this); }

void yomber::land(solidtop& ground) {
    const Sprite* s = rt().sprite(sprite_index);
    land_on(ground, s != nullptr ? s->height : 16);
}

void yomber::squash() {
    if (sprite_index == eng().sprite_index("spr_yomber")) {
        // Knocked down to its short form where its lower half was; the stomp test has scored already.
        y = y + 16;
        sprite_index = eng().sprite_index("spr_yomber2");
        mask_index = eng().sprite_index("spr_enemymask");
        hspeed = hspeed * 2;
        return;
    }
    flatten_into(*this, "spr_yomber_sq", direct);
}

// ---------------------------------------------------------------- spike, spikeball

void spike::events(EventTable<spike>& e) {
    e.create(&spike::create);
    e.alarm(0, &spike::throw_ball);
    e.alarm(1, &spike::walk_on);
    e.animation_end(&spike::thrown);
    e.collision<solidtop>(&enemyparent::land<16>);
}

void spike::create() {
    walker_defaults(*this);
    alarm[0] = 100;
}

void spike::throw_ball() {
    const pimo* p = first<pimo>();
    if (gravity != 0 || p == nullptr || std::fabs(p->x - x) <= 32) {
        alarm[0] = 1;
        return;
    }
    sprite_index = eng().sprite_index("spr_spike_throw");
    image_index = 0;
    image_speed = 0.05;
    hspeed = 0;
    if (auto* ball = rt().create<spikeball>(x - 8, y); ball->alive()) {
        ball->dir = direct;
        ball->creator = id;
    }
    alarm[1] = 52;
}

void spike::thrown() {
    if (sprite_index != eng().sprite_index("spr_spike_throw")) return;
    image_index = 2;
    image_speed = 0;
}

void spike::walk_on() {
    hspeed = direct / 2;
    alarm[0] = 200;
    sprite_index = eng().sprite_index("spr_spike");
    image_speed = 0.15;
}

void spikeball::events(EventTable<spikeball>& e) {
    e.create(&spikeball::create);
    e.step(&spikeball::step);
    e.alarm(0, &spikeball::stop_rising);
    e.alarm(1, &spikeball::fly);
    e.user(1, &spikeball::never);
}

void spikeball::create() {
    hardness = 0;
    stomp = 1;
    direct = 1;   // a ball looks the same both ways; its origin is its cell's corner, so it is never mirrored
    image_speed = 0.5;
    vspeed = -0.5;
    alarm[0] = 32;
}

void spikeball::step() {
    if (outside_view(*this)) destroy();
}

void spikeball::stop_rising() {
    vspeed = 0;
    alarm[1] = 4;
}

void spikeball::fly() { hspeed = dir; }

// ---------------------------------------------------------------- vaskel

void vaskel::events(EventTable<vaskel>& e) {
    e.create(&vaskel::create);
    e.step(&vaskel::step);
    e.draw(&vaskel::draw);
}

void vaskel::create() {
    hardness = 0;
    stomp = 0;
    direct = 1;
    image_speed = 0.15;
    vspeed = -0.75;
}

void vaskel::step() {
    const Box b = rt().bbox(*this);
    const TypeInfo& vine = rt().type<climb>();
    if (vspeed < 0) {
        if (!rt().collision_rectangle(b.left, b.top - 1, b.right, b.top - 1, vine, false, this)) {
            vspeed = 1.5;
            direct = -1;
        }
    } else if (vspeed > 0) {
        if (!rt().collision_rectangle(b.left, b.bottom + 1, b.right, b.bottom + 1, vine, false, this)) {
            vspeed = -0.75;
            direct = 1;
        }
    }
}

void vaskel::draw() {
    // Upside down while it slides down, flipped about its own middle row.
    eng().draw_sprite(sprite_index, image_index, x, round_even(y) + 8 - 8 * direct, 1, direct);
}

// ---------------------------------------------------------------- oshmel_red

void oshmel_red::events(EventTable<oshmel_red>& e) {
    e.create(&oshmel_red::create);
    e.step(&oshmel_red::step);
    e.alarm(0, &oshmel_red::hop);
    e.collision<solidtop>(&enemyparent::land<16>);
}

void oshmel_red::create() {
    hardness = 0;
    stomp = 0;
    direct = -1;
    image_speed = 0;
    hopcount = 0;
    alarm[0] = 50;
}

void oshmel_red::hop() {
    y = y - 1;
    if (hopcount > 2) {
        vspeed = -5;
        hopcount = 0;
    } else {
        vspeed = -3;
        hopcount += 1;
    }
    image_index = 1;
    alarm[0] = 100;
}

void oshmel_red::step() {
    enemyparent::step();
    if (!alive()) return;
    if (gravity == 0) image_index = 0;
    if (const pimo* p = first<pimo>()) direct = p->x > x ? 1 : -1;
}

void register_walker_types(Registry& r) {
    r.add<vrolket, deactenemyparent>({"vrolket", "spr_vrolket"});
    r.add<paravrolket, deactenemyparent>({"paravrolket", "spr_paravrolket"});
    r.add<bubblevrolket, deactenemyparent>({"bubblevrolket", "spr_bubblevrolket"});
    r.add<roundvrolket, deactenemyparent>({"roundvrolket", "spr_roundvrolket"});
    r.add<roundvrolket_parachute, deactenemyparent>({"roundvrolket_parachute", "spr_roundvrolket_parachute"});
    // Its box is the shoe's cell: the walker rides in the shoe and the shoe is what stands and is hit.
    r.add<shoevrolket, deactenemyparent>({"shoevrolket", "spr_skandiphead", "spr_skandipshoe"});
    r.add<yomber, deactenemyparent>({"yomber", "spr_yomber"});
    r.add<spike, deactenemyparent>({"spike", "spr_spike"});
    r.add<spikeball, enemyparent>({"spikeball", "spr_spikeball"});
    r.add<vaskel, deactenemyparent>({"vaskel", "spr_vaskel"});
    r.add<oshmel_red, deactenemyparent>({"oshmel_red", "spr_oshmel_red"});
    register_shelled_walker_types(r);
    register_trenvo_types(r);
}

}  // namespace tav
