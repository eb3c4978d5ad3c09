/*
 * Walks the map enemies and the map card along one pacing loop, and turns a touch by the idle map
 * player into a change of room. Alarm 0 sends a walker back and alarm 1 starts its next round, so
 * each arms the other. A touch first writes the global state, then runs the player's user event 0,
 * then changes room. When the map is built again, create() reads that state: a key in `worldmap`
 * removes a beaten enemy, and "cardgame" tells the card whether to appear, wait or leave.
 */
#include "campaign/map_roamers.hpp"

#include "campaign/map_state.hpp"
#include "campaign/worldmap_player.hpp"
#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/item_tables.hpp"
#include "core/routines.hpp"
#include "platform/math.hpp"

namespace tav {

namespace {

constexpr double pace_speed = 0.5;
constexpr int pace_frames = 32;   // each way: 16 pixels

void play(const Instance& i, const char* sound) { i.eng().play(i.eng().sound_index(sound)); }

// A name without a room gives a negative index, and the call then does nothing.
void go_to(const Instance& i, const char* room) {
    const int index = i.rt().room_index(room);
    if (index >= 0) i.rt().goto_room(index);
}

// Both pacers start 8 pixels left of where they were put, walking right.
void pace_from_start(Instance& i, double startx) {
    // x is set outright at the start of each round, so an error in one round is not carried into
    // the next. Put at 96, a walker starts at 88 and covers 32 * 0.5 = 16 pixels, up to 104.
    i.x = startx - 8;
    i.hspeed = pace_speed;
    i.alarm[0] = pace_frames;
}

void pace_back(Instance& i) {
    i.hspeed = -pace_speed;
    i.alarm[1] = pace_frames;
}

// Holds only while the map player stands still and can enter things, so walking through a pacer
// starts nothing.
bool idle(const mappimo& p) { return p.ready == 0 && p.hspeed == 0 && p.vspeed == 0; }

void puff(Instance& i) {
    play(i, "snd_magic");
    i.rt().create<smoke>(i.x, i.y);
}

}  // namespace

double battle_prize(double type) {
    switch (static_cast<int>(type)) {
        case 0: return 3;    // the hammer suit
        case 1: return 2;    // the fire flower
        case 2: return 16;   // the boomerang flower
        default: return 3;   // the sledge thrower's hammers
    }
}

// ---------------------------------------------------------------- map enemy

void mapkesp::events(EventTable<mapkesp>& e) {
    e.create(&mapkesp::create);
    e.room_start(&mapkesp::room_start);
    e.alarm(0, &mapkesp::turn_back);
    e.alarm(1, &mapkesp::start_over);
    e.step(&mapkesp::step);
    e.collision<mappimo>(&mapkesp::touch);
    e.user(2, &mapkesp::beaten);
    e.draw(&mapkesp::draw);
}

void mapkesp::fields(FieldTable<mapkesp>& f) {
    f.add("type", &mapkesp::type);
    f.add("powerup", &mapkesp::powerup);
}

void mapkesp::create() {
    const GameState& g = global(*this);
    // Presence of the key is enough, whatever its value: beaten() writes it just before the enemy
    // goes.
    if (g.worldmap.count(node_key(id))) {
        destroy();
        return;
    }
    levelname = "";
    ready = 1;
    image_speed = 0.15;
    direct = 1;
    startx = x;
    pace_from_start(*this, startx);
    // Back from its battle, the map player stands beside it again: a lost battle must not start over at once.
    waitoff = g.mapbattle == id ? 1 : 0;
}

void mapkesp::room_start() {
    // Type 0, like any number outside 1 to 3, keeps the sprite it already has.
    switch (static_cast<int>(type)) {
        case 1: sprite_index = rt().sprite_index("spr_mapfkesp"); break;
        case 2: sprite_index = rt().sprite_index("spr_mapbkesp"); break;
        case 3: sprite_index = rt().sprite_index("spr_mapskesp"); break;
        default: break;
    }
}

void mapkesp::turn_back() {
    pace_back(*this);
    direct = -1;
}

void mapkesp::start_over() {
    pace_from_start(*this, startx);
    direct = 1;
}

void mapkesp::step() {
    // touch() stays shut until the two no longer overlap. The enemy keeps pacing meanwhile, so its
    // own walk can end the overlap as well as a step by the player.
    if (waitoff == 0) return;
    const mappimo* p = first<mappimo>();
    if (p == nullptr || !rt().overlaps(*this, x, y, *p)) waitoff = 0;
}

void mapkesp::touch(mappimo& p) {
    if (waitoff != 0 || !idle(p)) return;
    GameState& g = global(*this);
    g.pimostart = 1;
    // The prize must be an item: -1, as a map enemy is placed, would be stored in the inventory as nothing.
    g.prize[0] = is_powerup_code(powerup) ? powerup : battle_prize(type);
    // create() compares this id with its own on the way back and sets waitoff for this one enemy.
    g.mapbattle = id;
    p.user(0);
    static constexpr const char* rooms[] = {"rm_hammerbattle", "rm_firebattle", "rm_boomerangbattle"};
    // Only a whole type from 0 to 2 may index the table; 3, a negative or a fraction such as 1.5
    // goes to the sledge battle.
    const int t = static_cast<int>(type);
    go_to(*this, t >= 0 && t < 3 && t == type ? rooms[t] : "rm_sledgebattle");
}

// Compares with startx because x changes with the pacing, while y never does.
bool mapkesp::fought_at(const Instance& p) const { return p.x == startx && p.y == y; }

void mapkesp::beaten() {
    const mappimo* p = first<mappimo>();
    // An enemy put anywhere else ignores the event, so one victory removes only the enemy that was
    // fought.
    if (p == nullptr || !fought_at(*p)) return;
    puff(*this);
    global(*this).worldmap[node_key(id)] = 1;
    destroy();
}

void mapkesp::draw() {
    // The pace moves x by half pixels; rounding keeps the picture on whole ones.
    const double at = round_even(x);
    if (direct >= 0) {
        eng().draw_sprite(sprite_index, image_index, at, y);
    } else {
        // A scale of -1 mirrors the picture about its origin, and the 16 pixels to the right make
        // up for that.
        eng().draw_sprite(sprite_index, image_index, at + 16, y, -1, 1);
    }
}

// ---------------------------------------------------------------- map card

void mapcard::events(EventTable<mapcard>& e) {
    e.create(&mapcard::create);
    e.alarm(0, &mapcard::turn_back);
    e.alarm(1, &mapcard::start_over);
    e.alarm(2, &mapcard::leave);
    e.collision<mappimo>(&mapcard::touch);
    e.room_end(&mapcard::room_end);
}

void mapcard::create() {
    ValueMap& wm = global(*this).worldmap;
    startx = x;
    pace_from_start(*this, startx);
    // A missing key counts as 0, a card not yet shown. With 1 the card is simply there again,
    // without a puff.
    ready = wm.count("cardgame") ? wm["cardgame"].number : 0;
    if (ready == 0) {
        wm["cardgame"] = 1;
        ready = 1;
        puff(*this);
    } else if (ready == 2) {
        // The stored value returns to 0 so that the next card created appears afresh, while this
        // one keeps ready at 2 and can't be touched during its last 30 frames.
        wm["cardgame"] = 0;
        alarm[2] = 30;
    }
}

void mapcard::turn_back() { pace_back(*this); }
void mapcard::start_over() { pace_from_start(*this, startx); }

void mapcard::leave() {
    puff(*this);
    destroy();
}

void mapcard::touch(mappimo& p) {
    if (ready != 1 || !idle(p)) return;
    global(*this).worldmap["cardgame"] = 2;
    p.user(0);
    go_to(*this, "rm_cardgame");
}

void mapcard::room_end() {
    ValueMap& wm = global(*this).worldmap;
    // Stores the middle of the walk, not the current x, which may be up to 8 pixels off.
    wm["cardgamex"] = startx;
    wm["cardgamey"] = static_cast<double>(y);
}

void register_map_roamer_types(Registry& r) {
    r.add<mapkesp, worldparent>({"mapkesp", "spr_mapkesp", "", -5});
    r.add<mapcard>({"mapcard", "spr_mapcard", "", -5});
}

}  // namespace tav
