#include "player/moves.hpp"

#include "core/game.hpp"
#include "core/physics.hpp"
#include "enemies/enemy_protocol.hpp"
#include "platform/math.hpp"
#include "player/pimo.hpp"
#include "player/pimo_sprites.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// The player's picture in the move's pose at his place, mirrored by his facing, inverted while star
// power flashes him.
void draw_pose(const Instance& move, const pimo& p, int sprite, double frame) {
    Engine& e = move.eng();
    if (p.isflashing == 1) {
        e.draw_sprite_inverted(sprite, frame, round_even(move.x), move.y, p.direct, 1, 0, p.image_alpha);
        return;
    }
    e.draw_sprite(sprite, frame, round_even(move.x), move.y, p.direct, 1, 0, 0xFFFFFF, p.image_alpha);
}

void destroy_spinners(const Runtime& rt) {
    const TypeInfo* spin = rt.registry().find("spinner");
    if (spin == nullptr) return;
    for (Instance* s : rt.all(*spin)) s->destroy();
}

}  // namespace

bool pull_is_heavy(const Instance& pullable) {
    const Runtime& rt = pullable.rt();
    if (pullable.type().derives_from(rt.type<pullparent>())) return static_cast<const pullparent&>(pullable).isheavy == 1;
    if (pullable.type().derives_from(rt.type<yandrelenemyparent>())) {
        return static_cast<const yandrelenemyparent&>(pullable).isheavy == 1;
    }
    return false;
}

void start_pull(Instance& pullable, const pimo& p) {
    auto* pull = pullable.rt().create<puller>(p.x, p.y);
    if (!pull->alive()) return;
    pull->pulled = pullable.id;
    pull->user(0);
}

// ---------------------------------------------------------------- puller

void puller::events(EventTable<puller>& e) {
    e.create(&puller::create);
    e.user(0, &puller::start);
    e.step(&puller::step);
    e.alarm(0, &puller::pulled_out);
    e.destroy(&puller::destroyed);
    e.draw(&puller::draw);
}

void puller::create() {
    destroy_spinners(rt());
    direct = 1;
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    // Whether the pulled thing still lies under him is tested with his own mask, small or big.
    mask_index = p->mask_index;
    p->hspeed = 0;
    p->visible = false;
    p->disablecontrols = 1;
}

bool puller::heavy() const {
    const Instance* thing = rt().find(pulled);
    return thing != nullptr && pull_is_heavy(*thing);
}

void puller::start() {
    if (heavy()) {
        play(*this, "snd_eeegh");
        alarm[0] = 90;
    } else {
        play(*this, "snd_ya");
        alarm[0] = 20;
    }
}

void puller::step() {
    pimo* p = first<pimo>();
    const Instance* thing = rt().find(pulled);
    if (p == nullptr || thing == nullptr || !rt().overlaps(*this, x, y + 4, *thing)) {
        destroy();
        return;
    }
    x = p->x;
    y = p->y;
}

void puller::pulled_out() {
    Instance* thing = rt().find(pulled);
    if (first<pimo>() != nullptr && thing != nullptr) {
        play(*this, "snd_pickup");
        if (pull_is_heavy(*thing)) play(*this, "snd_yah");
        thing->user(7);
    }
    destroy();
}

void puller::destroyed() {
    pimo* p = first<pimo>();
    if (p == nullptr) return;
    p->visible = true;
    p->disablecontrols = 0;
}

void puller::draw() {
    const pimo* p = first<pimo>();
    if (p == nullptr) return;
    draw_pose(*this, *p, eng().sprite_index("spr_pimo_pull"), pimo_form(global(*this).powerup));
}

void register_move_types(Registry& r) { r.add<puller>({"puller", "spr_pimo_pull"}); }

}  // namespace tav
