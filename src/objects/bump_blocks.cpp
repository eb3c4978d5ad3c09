#include "objects/bump_blocks.hpp"

#include <cmath>

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "level/levelmanager.hpp"
#include "level/messagebox.hpp"
#include "objects/bricks.hpp"
#include "objects/pickups.hpp"
#include "objects/ride_on.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// A field holding the message in one language: it replaces the text only on a device in that language.
void add_language_message(FieldTable<messageblock>& f, const std::string& field, const char* language) {
    f.add(field, [language](Instance& i, const FieldValue& v) {
        if (i.eng().language == language) static_cast<messageblock&>(i).varmsg = v.text;
    });
}

bool player_in(const Instance& self, double x1, double y1, double x2, double y2) {
    return self.rt().collision_rectangle(x1, y1, x2, y2, self.rt().type<pimo>(), false) != nullptr;
}

pimo* player_in_rect(const Instance& self, double x1, double y1, double x2, double y2) {
    return static_cast<pimo*>(self.rt().collision_rectangle(x1, y1, x2, y2, self.rt().type<pimo>(), false));
}

}  // namespace

block* knocked_open(const Instance& maker, double x, double y, double sprout) {
    auto* b = maker.rt().create<block>(x, y);
    b->ready = 1;
    b->vspeed = -2;
    b->alarm[0] = 4;
    b->sprout = sprout;
    b->user(0);
    return b;
}

// ---- flipblock ----

void flipblock::events(EventTable<flipblock>& e) {
    e.create(&flipblock::create);
    e.step(&flipblock::step);
    e.alarm(1, &flipblock::spin);
    e.animation_end(&flipblock::turn_over);
}

void flipblock::create() {
    blockparent::create();
    image_speed = 0;
    flips = 0;
}

void flipblock::step() {
    blockparent::step();
    const GameState& g = global(*this);
    if (ready != 0 || g.powerup == 0 || g.tibbo != 0) return;
    const Box b = rt().bbox(*this);
    pimo* p = player_in_rect(*this, b.left, b.top - 4, b.right, b.top);
    if (p == nullptr || p->stompstyle != 1 || !(p->vspeed > 0)) return;
    p->user(1);
    play(*this, "snd_break");
    break_into_shards(*this, "spr_shard_y");
    destroy();
}

void flipblock::spin() {
    back_in_place();
    image_speed = 0.15;
    flips = 8;
    if (Instance* wall = rt().find_any(mysolid)) wall->destroy();
    mysolid = noone;
}

void flipblock::turn_over() {
    if (flips > 0) {
        flips -= 1;
        return;
    }
    if (image_speed == 0 || rt().place_meeting(*this, x, y, rt().type<pimo>())) return;
    image_speed = 0;
    image_index = 0;
    ready = 0;
    make_solid(1, 1);
}

// ---- block_coinchain, coinchain ----

void block_coinchain::events(EventTable<block_coinchain>& e) {
    e.create(&block_coinchain::create);
    e.alarm(1, &block_coinchain::deliver);
}

void block_coinchain::create() {
    blockparent::create();
    image_speed = 0.15;
}

void block_coinchain::deliver() {
    back_in_place();
    rt().create<coinchain>(x, y);
    sprite_index = rt().sprite_index("spr_qblock_empty");
}

void coinchain::events(EventTable<coinchain>& e) {
    e.create(&coinchain::create);
    e.end_step(&coinchain::end_step);
    e.alarm(0, &coinchain::next_cell);
    e.alarm(1, &coinchain::in_front);
    e.alarm(2, &coinchain::over);
    e.collision<slopeparent>(&coinchain::gone);
    e.outside_room(&coinchain::over);
}

void coinchain::create() {
    vspeed = -1;
    image_speed = 0.15;
    nextdir = 90;
    play(*this, "snd_sprout");
    alarm[0] = 16;
    alarm[1] = 16;
    alarm[2] = 513;
}

void coinchain::end_step() {
    const levelmanager* lm = first<levelmanager>();
    sprite_index = rt().sprite_index(lm != nullptr && lm->switchon == 1 ? "spr_brick" : "spr_coin");
    // The chain follows the direction actions and the touch stick too, not only the arrow keys, so a pad
    // or a finger steers it as it steers the player.
    const GameState& g = global(*this);
    const std::array<double, 4> stick{g.vjsup, g.vjsdown, g.vjsleft, g.vjsright};
    static constexpr std::array<const char*, 4> actions{"up", "down", "left", "right"};
    static constexpr std::array<double, 4> headings{90, 270, 180, 0};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (keywire_pressed(*this, actions[i]) || (stick[i] == 1 && stick_was[i] != 1)) {
            nextdir = headings[i];
            break;
        }
    }
    stick_was = stick;
}

void coinchain::next_cell() {
    x = 16 * round_even(x / 16);
    y = 16 * round_even(y / 16);
    set_direction(nextdir);
    set_speed(1);
    drop_piece();
    if (wall_ahead()) {
        destroy();
        return;
    }
    alarm[0] = 16;
}

void coinchain::drop_piece() {
    Instance* piece = nullptr;
    if (sprite_index == rt().sprite_index("spr_brick")) {
        piece = rt().create<brick>(x, y);
    } else if (rt().collision_point(x + 8, y + 8, rt().type<coin>(), false) == nullptr) {
        piece = rt().create<coin>(x, y);
    }
    if (piece != nullptr) piece->image_index = image_index;
}

bool coinchain::wall_ahead() const {
    const auto ground = [this](const TypeInfo& t, double px, double py) {
        return rt().collision_point(px, py, t, false) != nullptr;
    };
    const TypeInfo& wall = rt().type<solid>();
    const double heading = direction();
    if (eq(heading, 0)) return ground(wall, x + 24, y + 8);
    if (eq(heading, 90)) return ground(wall, x + 8, y - 8);
    if (eq(heading, 180)) return ground(wall, x - 8, y + 8);
    return ground(rt().type<solidtop>(), x + 8, y + 24);
}

// ---- block_spiked ----

void block_spiked::events(EventTable<block_spiked>& e) {
    e.create(&block_spiked::create);
    e.step(&block_spiked::step);
    e.alarm(0, &block_spiked::turn);
}

void block_spiked::create() {
    sprout = -1;
    image_speed = 0;
    image_index = 0;
    alarm[0] = 100;
}

void block_spiked::turn() {
    const int frame = (static_cast<int>(std::lround(image_index)) + 1) % 4;
    image_index = frame;
    alarm[0] = frame == 1 || frame == 3 ? 16 : 100;
    const Box b = rt().bbox(*this);
    pimo* p = player_in_rect(*this, b.left, b.top - 5, b.right, b.top);
    if (p != nullptr && p->state < 2) {
        p->hspeed = 1.5;
        p->vspeed = -4;
    }
}

void block_spiked::step() {
    const Box b = rt().bbox(*this);
    const int frame = static_cast<int>(std::lround(image_index)) % 4;
    if (frame == 0 && player_in(*this, b.left, b.bottom, b.right, b.bottom + 1)) {
        knocked_open(*this, x, y, sprout);
        destroy();
        return;
    }
    pimo* hurt = nullptr;
    switch (frame) {
        case 0:
            if (global(*this).tibbo != 2) hurt = player_in_rect(*this, b.left + 1, b.top - 1, b.right - 1, b.top - 1);
            break;
        case 1: hurt = player_in_rect(*this, b.right + 1, b.top + 1, b.right + 1, b.bottom - 1); break;
        case 2: hurt = player_in_rect(*this, b.left + 1, b.bottom + 1, b.right - 1, b.bottom + 1); break;
        default: hurt = player_in_rect(*this, b.left - 1, b.top + 1, b.left - 1, b.bottom - 1); break;
    }
    if (hurt != nullptr) hurt->user(0);
}

// ---- block_winged ----

void block_winged::events(EventTable<block_winged>& e) {
    e.create(&block_winged::create);
    e.step(&block_winged::step);
    e.end_step(&block_winged::end_step);
}

void block_winged::create() {
    sprout = -1;
    distance = 64;
    rot_speed = 2;
    centrex = x - 64;
    centrey = y;
    image_speed = 0.15;
    set_direction(0);
}

void block_winged::end_step() {
    set_direction(direction() + rot_speed);
    x = centrex + lengthdir_x(distance, direction());
    y = centrey + lengthdir_y(distance, direction());
    ride_on(*this, ride::carry_and_push, 0);
}

void block_winged::step() {
    const Box b = rt().bbox(*this);
    pimo* p = player_in_rect(*this, b.left, b.bottom, b.right, b.bottom + 4);
    if (p == nullptr || !(p->vspeed < 0)) return;
    block* q = knocked_open(*this, x, y, sprout);
    q->sprite_index = rt().sprite_index("spr_qblock_winged");
    destroy();
}

std::string no_message_text(const std::string& language) {
    if (language == "fr") return "Aucun message n'a ete defini.";
    if (language == "de") return "Es wurde keine Nachricht festgelegt.";
    return "No message has been set.";
}

// ---- messageblock ----

void messageblock::events(EventTable<messageblock>& e) {
    e.create(&messageblock::create);
    e.alarm(1, &messageblock::deliver);
    e.alarm(2, &messageblock::usable_again);
}

void messageblock::fields(FieldTable<messageblock>& f) {
    f.add("varmsg", &messageblock::varmsg);
    add_language_message(f, "varmsg_fr", "fr");
    add_language_message(f, "varmsg_de", "de");
}

void messageblock::create() {
    blockparent::create();
    varmsg = no_message_text(eng().language);
}

void messageblock::deliver() {
    back_in_place();
    play(*this, "snd_message");
    play(*this, "snd_feddelo");
    rt().create<messagebox>(x, y)->varmsg = varmsg;
    // Counted in frames of play: the box holds the room, this alarm included, until it closes.
    alarm[2] = 24;
}

void register_bump_block_types(Registry& r) {
    r.add<flipblock, blockparent>({"flipblock", "spr_flipblock"});
    r.add<messageblock, blockparent>({"messageblock", "spr_messageblock"});
    r.add<block_coinchain, blockparent>({"block_coinchain", "spr_block_coinchain"});
    // Behind the block it comes out of until it is clear of it.
    r.add<coinchain>({"coinchain", "spr_coin", "", 1});
    r.add<block_spiked, solid>({"block_spiked", "spr_block_spiked"});
    r.add<block_winged, solid>({"block_winged", "spr_block_winged"});
}

}  // namespace tav
