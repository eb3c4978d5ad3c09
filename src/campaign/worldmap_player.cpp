/*
 * Moves the player over the map by a frame handler that starts steps and alarms that finish them.
 * Creation picks one of two paths: after a cleared level, alarms 1, 2 and 3 mark the node, give
 * input back and start the music; otherwise alarm 3 runs alone. Alarms 4 and 5 re-arm each other
 * for the ads. The ride's map form follows through the game state's mapdirect and mapc and the
 * player's speed. The position outlives the room in the worldmap map, written on leaving and read
 * back at creation.
 */
#include "campaign/worldmap_player.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "campaign/map_markers.hpp"
#include "campaign/map_nodes.hpp"
#include "campaign/map_roamers.hpp"
#include "campaign/map_state.hpp"
#include "campaign/savemenu.hpp"
#include "campaign/showads.hpp"
#include "core/input_layer.hpp"
#include "core/game.hpp"
#include "core/item_tables.hpp"
#include "core/routines.hpp"
#include "core/terrain.hpp"
#include "level/messagebox.hpp"
#include "platform/keys.hpp"

namespace tav {

namespace {

constexpr double step_speed = 4;       // pixels a frame; 8 frames make one 32-pixel step
constexpr int step_frames = 8;
constexpr double hud_alpha = 0.7;
constexpr double ad_frames = 600;      // the map's ads take turns this often
constexpr int reserve_entry = 16;      // the inventory box's entry for the reserve item
constexpr double box_slots = 15;

// How many items the inventory holds, within the box's fifteen slots even for a damaged count.
int stored_count(const GameState& g) { return static_cast<int>(std::clamp(g.inventory[0], 0.0, box_slots)); }

// The form code is the index, so the order matters: code 2 gives "fire" and the picture
// spr_mappimo_fire_r. An entry put in the middle would shift every later form onto another
// picture.
constexpr std::array<const char*, 17> forms{"small", "big", "fire", "hammer", "leaf", "kordap", "frog", "bomb", "ice",
                                            "super", "carrot", "ninja", "bee", "shell", "penguin", "propeller",
                                            "boomerang"};
constexpr std::array<const char*, 4> ride_colours{"plain", "red", "yellow", "blue"};

// Codes are kept as doubles, so they are rounded to the nearest index first: 2.4 reads entry 2.
// Outside the table, as with -1 or 17 for the forms, entry 0 is used.
template <std::size_t N> const char* entry(const std::array<const char*, N>& table, double code) {
    const long i = std::lround(code);
    return i >= 0 && i < static_cast<long>(N) ? table[static_cast<std::size_t>(i)] : table[0];
}

// The pictures are named "spr_" + family + "_" + form or colour + "_" + facing (r, u, d, l).
int map_sprite(const Runtime& rt, const char* family, const char* kind, const char* facing) {
    return rt.sprite_index(std::string("spr_") + family + "_" + kind + "_" + facing);
}

void play(const Instance& i, const char* sound) { i.eng().play(i.eng().sound_index(sound)); }

// One row of the move table: the wall probe (from the position), the panel side left through, the motion.
struct Move {
    const char* action;
    double probe_x, probe_y;
    int side;           // the open flag of the panel left behind
    int entered;        // the flag of the panel arrived on
    double dx, dy;
    int facing;
};
// The frame handler tries the rows from the top and stops at the first pressed key, so up wins
// over right in the same frame. The row for right must stay last, because move_of falls back on
// it.
constexpr std::array<Move, 4> moves{{
    {"up", 8, -8, side::up, side::down, 0, -1, mapfacing::up},
    {"down", 8, 23, side::down, side::up, 0, 1, mapfacing::down},
    {"left", -4, 8, side::left, side::right, -1, 0, mapfacing::left},
    {"right", 23, 8, side::right, side::left, 1, 0, mapfacing::right},
}};

const Move& move_of(int facing) {
    for (const Move& m : moves)
        if (m.facing == facing) return m;
    // An unknown facing counts as right, the same choice as the default in facing_sprite, so
    // motion and picture agree.
    return moves[3];
}

int facing_sprite(const Runtime& rt, double powerup, int facing) {
    switch (facing) {
        case mapfacing::up: return pimomap_u(rt, powerup);
        case mapfacing::down: return pimomap_d(rt, powerup);
        case mapfacing::left: return pimomap_l(rt, powerup);
        default: return pimomap(rt, powerup);
    }
}

}  // namespace

int pimomap(const Runtime& rt, double p) { return map_sprite(rt, "mappimo", entry(forms, p), "r"); }
int pimomap_u(const Runtime& rt, double p) { return map_sprite(rt, "mappimo", entry(forms, p), "u"); }
int pimomap_d(const Runtime& rt, double p) { return map_sprite(rt, "mappimo", entry(forms, p), "d"); }
int pimomap_l(const Runtime& rt, double p) { return map_sprite(rt, "mappimo", entry(forms, p), "l"); }
int maptibbo_r(const Runtime& rt, double c) { return map_sprite(rt, "maptibbo", entry(ride_colours, c), "r"); }
int maptibbo_u(const Runtime& rt, double c) { return map_sprite(rt, "maptibbo", entry(ride_colours, c), "u"); }
int maptibbo_d(const Runtime& rt, double c) { return map_sprite(rt, "maptibbo", entry(ride_colours, c), "d"); }
int maptibbo_l(const Runtime& rt, double c) { return map_sprite(rt, "maptibbo", entry(ride_colours, c), "l"); }

// ---------------------------------------------------------------- the map player

void mappimo::events(EventTable<mappimo>& e) {
    e.create(&mappimo::create);
    e.step(&mappimo::step);
    e.alarm(0, &mappimo::arrive);
    e.alarm(1, &mappimo::return_mark);
    e.alarm(2, &mappimo::return_end);
    e.alarm(3, &mappimo::music_start);
    e.alarm(4, &mappimo::ad_interstitial);
    e.alarm(5, &mappimo::ad_video);
    e.user(0, &mappimo::leave_map);
    e.user(1, &mappimo::item_taken);
    e.key_pressed('M', &mappimo::go_to_market);
    e.key_pressed(action_key("mute"), &mappimo::mute_toggle);
    e.draw(&mappimo::draw);
}

// Restores the position, decides whether a return sequence runs, and only then clears what the
// level left behind. That order matters: died is tested before it is reset, and clear must last
// until return_mark and return_end have used it.
void mappimo::create() {
    GameState& g = global(*this);
    eng().ads.remove_banner();
    sprite_index = pimomap(rt(), g.powerup);
    image_index = 1;
    image_speed = 0;
    g.mapdirect = mapfacing::right;
    g.mapc = 0;
    keys = VKMap(*this);

    ValueMap& wm = g.worldmap;
    // Without a stored position, as on a first visit, the player stays where the room placed him.
    if (wm.count("returnx")) {
        x = wm["returnx"].number;
        y = wm["returny"].number;
    }
    returnx = x;
    returny = y;
    if (!wm.count("cardgamex")) {
        wm["cardgamex"] = 0;
        wm["cardgamey"] = 0;
    }
    // An x of 0 stands for no card on the map, which is why both coordinates start at 0 above.
    if (wm["cardgamex"].number > 0) rt().create<mapcard>(wm["cardgamex"].number, wm["cardgamey"].number);

    ready = 0;
    mytext = "";
    inventory = 0;
    boxselection = 1;
    if (g.clear > 0 && g.died == 0) {
        // Input stays shut through both waits of the return: 30 frames to return_mark, then 60
        // more to return_end.
        ready = 1;
        alarm[1] = 30;
    } else {
        // A result that runs no return sequence is used up here, so a death's return never marks a node on
        // a later visit.
        g.clear = 0;
        alarm[3] = 1;
    }

    g.timer = 0;
    g.pimostart = 0;
    g.carrieditem = noone;
    g.carriedsprite = noone;
    g.shallihold = 0;
    g.pswitch = 0;
    g.star = 0;
    g.onoffblock = 0;
    g.died = 0;
    // Only the value 1 counts as riding on the map; a 2 brought from a level is dropped, while a 1
    // is kept.
    if (g.tibbo == 2) g.tibbo = 0;

    eng().ads.load_interstitial();
    alarm[4] = ad_frames;
}

// Tests the wall first, then the panel underfoot; either one gives a bump and leaves the player
// standing. Otherwise it sets the motion going and leaves the stop to arrive.
bool mappimo::try_step(int facing) {
    const Move& m = move_of(facing);
    if (rt().collision_point(x + m.probe_x, y + m.probe_y, rt().type<solid>(), false) != nullptr) {
        play(*this, "snd_bump");
        return true;
    }
    const auto* here =
        static_cast<panelparent*>(rt().collision_point(x + 8, y + 8, rt().type<panelparent>(), false));
    // A beaten panel lets the player out on every side, an unbeaten one only through sides already
    // opened. Since arrive opens the side he came in by, he can go back the way he came. Off a
    // panel, only walls count.
    if (here != nullptr && here->beaten == 0 && here->open[static_cast<std::size_t>(m.side)] == 0) {
        play(*this, "snd_bump");
        return true;
    }
    GameState& g = global(*this);
    play(*this, "snd_move");
    hspeed = m.dx * step_speed;
    vspeed = m.dy * step_speed;
    sprite_index = facing_sprite(rt(), g.powerup, facing);
    image_speed = 0.4;
    g.mapc = 1;
    // arrive reads this facing 8 frames later to know which side was entered, so it must not
    // change during the step.
    g.mapdirect = facing;
    mytext = "";
    // Nothing else ends the motion: 8 frames at 4 pixels make the 32 of one step, and a different
    // count would leave the player off the grid.
    alarm[0] = step_frames;
    return true;
}

void mappimo::step() {
    // The open box also sets ready to 1, so it has to be served before the ready test below, or it
    // could never be closed.
    if (inventory == 1) {
        box_step();
        return;
    }
    if (ready != 0 || !standing()) return;
    bool moved = false;
    for (const Move& m : moves) {
        if (keywire_pressed(*this, m.action)) {
            try_step(m.facing);
            moved = true;
            break;
        }
    }
    if (!moved && keywire_pressed(*this, "reserve")) {
        open_box();
        return;
    }
    // A step that has just begun has a speed and ends the frame here. After a bump the player
    // still stands, so the node's name and the jump key are still handled.
    if (!standing()) return;
    auto* node = static_cast<worldparent*>(rt().collision_point(x + 8, y + 8, rt().type<worldparent>(), false));
    if (node == nullptr) return;
    mytext = node->levelname;
    if (keywire_pressed(*this, "jump") && node->ready == 0) {
        // The player's own event comes first, so that the position is stored and the map music
        // stopped before the node acts.
        user(0);
        node->user(3);
    }
}

void mappimo::arrive() {
    GameState& g = global(*this);
    const Move& m = move_of(static_cast<int>(g.mapdirect));
    // The side opened is the one facing back: a step to the right enters a panel through its left
    // side and sets that flag.
    if (auto* p = static_cast<panelparent*>(rt().collision_point(x + 8, y + 8, rt().type<panelparent>(), false)))
        p->open[static_cast<std::size_t>(m.entered)] = 1;
    // With both speeds at 0, standing() holds again and the frame handler takes the next key.
    hspeed = 0;
    vspeed = 0;
    image_speed = 0;
    image_index = 1;
    g.mapc = 0;
}

void mappimo::return_mark() {
    GameState& g = global(*this);
    auto* node = static_cast<worldparent*>(rt().collision_point(x + 8, y + 8, rt().type<worldparent>(), false));
    // The map enemy that fought is known: a pacing enemy need not be under the centre at this moment.
    if (auto* foe = rt().find<mapkesp>(g.mapbattle); foe != nullptr && foe->fought_at(*this)) node = foe;
    // Forgotten once used, so a later return does not pick the same enemy in place of the node
    // underfoot.
    g.mapbattle = noone;
    if (node != nullptr) {
        // Only a clear value of 2 opens locks. The four neighbouring points are probed, and each
        // lock found is told to open and the panel's side towards it is opened too.
        if (g.clear == 2) {
            play(*this, "snd_openpath");
            struct Probe { double px, py; int side; };
            const std::array<Probe, 4> probes{{{8, -8, side::up}, {8, 23, side::down}, {-8, 8, side::left},
                                               {23, 8, side::right}}};
            // The node may be a map enemy or another kind without side flags, so its type is
            // checked before the cast; the locks open either way.
            auto* panel = node->type().derives_from(rt().type<panelparent>()) ? static_cast<panelparent*>(node)
                                                                                : nullptr;
            for (const Probe& pr : probes) {
                auto* l = static_cast<lock*>(rt().collision_point(x + pr.px, y + pr.py, rt().type<lock>(), false));
                if (l == nullptr) continue;
                if (panel != nullptr) panel->open[static_cast<std::size_t>(pr.side)] = 1;
                l->user(0);
            }
        }
        node->user(2);
    }
    // Armed even when no node was found, because return_end is what gives input back.
    alarm[2] = 60;
}

void mappimo::return_end() {
    GameState& g = global(*this);
    // Set before the message box and the save menu are created, so that a busy mark made by them
    // would not be overwritten.
    ready = 0;
    if (auto* t = static_cast<wmaptext*>(rt().collision_point(x + 8, y + 8, rt().type<wmaptext>(), true))) {
        auto* box = rt().create<messagebox>(x, y);
        box->varmsg = t->varmsg;
    }
    if (rt().collision_point(x + 8, y + 8, rt().type<saver>(), true) != nullptr) rt().create<savemenu>(x, y);
    map_card_rule();
    // Used up here, so the next visit to the map does not play the return again.
    g.clear = 0;
    alarm[3] = 1;
}

// Puts one card on the map when the score has passed the mark, and raises the mark by 80000. With
// a score of 250000 and a mark of 80000, the mark becomes 160000; the next card waits for a later
// return with the first card gone.
void mappimo::map_card_rule() {
    GameState& g = global(*this);
    if (g.score_ <= g.cardscore || first<mapcard>() != nullptr) return;
    g.cardscore += 80000;
    if (const start* s = first<start>()) rt().create<mapcard>(s->x, s->y);
}

// ---------------------------------------------------------------- the inventory box

void mappimo::open_box() {
    const GameState& g = global(*this);
    play(*this, "snd_inventory");
    ready = 1;
    inventory = 1;
    boxselection = 1;
    // With nothing stored the choice starts on the reserve item, or at 0 when that is missing too,
    // and at 0 only closing the box works.
    if (g.inventory[0] == 0) boxselection = g.reserveitem != 0 ? reserve_entry : 0;
}

void mappimo::box_step() {
    const GameState& g = global(*this);
    const int count = stored_count(g);
    // Closing is tested before the empty choice, so an empty box can still be closed.
    if (keywire_pressed(*this, "reserve")) {
        play(*this, "snd_inventory");
        ready = 0;
        inventory = 0;
    } else if (boxselection == 0) {
        return;
    } else if (keywire_pressed(*this, "jump")) {
        take_item();
    } else if (keywire_pressed(*this, "left") && boxselection > 1 && count != 0) {
        // The reserve entry lies straight after the last stored item, whatever the count. With 3
        // items, right goes 1, 2, 3, 16, and left from 16 goes back to 3.
        boxselection = boxselection == reserve_entry ? count : boxselection - 1;
        play(*this, "snd_move");
    } else if (keywire_pressed(*this, "right") && boxselection < reserve_entry) {
        if (boxselection < count) {
            boxselection += 1;
        } else if (g.reserveitem > 0) {
            boxselection = reserve_entry;
        } else {
            // Leaves before the sound, so a key press that moves nothing stays silent.
            return;
        }
        play(*this, "snd_move");
    }
}

void mappimo::take_item() {
    GameState& g = global(*this);
    auto& inv = g.inventory;
    const int count = stored_count(g);
    if (boxselection == reserve_entry) {
        // Only a power-up becomes a form: any other code as `powerup` would index past every form table.
        if (!is_powerup_code(g.reserveitem)) return;
        // The form worn goes into the reserve. For the small form that is code 0, which leaves the
        // reserve empty.
        std::swap(g.powerup, g.reserveitem);
    } else {
        const int i = static_cast<int>(boxselection);
        // The same for a stored entry, and an entry beyond the count holds nothing to take.
        if (i < 1 || i > count || !is_powerup_code(inv[static_cast<std::size_t>(i)])) return;
        const double before = g.powerup;
        g.powerup = inv[static_cast<std::size_t>(i)];
        if (is_powerup_code(before)) {
            // The form worn takes the freed slot, so the count stays the same.
            inv[static_cast<std::size_t>(i)] = before;
        } else {
            // The small form (and a form no power-up gives) leaves nothing to store: the slot goes.
            for (int k = i; k < count; ++k) inv[static_cast<std::size_t>(k)] = inv[static_cast<std::size_t>(k + 1)];
            // The shift copies the last item down but leaves the old one in place. Taking A from
            // A, B, C gives B, C, C, and this clears the third slot before the count drops to 2.
            inv[static_cast<std::size_t>(count)] = 0;
            inv[0] = count - 1;
        }
    }
    // Reached only when something was taken; the early returns above leave the box open.
    user(1);
}

void mappimo::item_taken() {
    GameState& g = global(*this);
    play(*this, "snd_retrieve");
    play(*this, g.powerup == 1 ? "snd_jwin" : "snd_gotcha");
    // The new form keeps the facing of the last step, and the lines below put it on its standing
    // frame.
    sprite_index = facing_sprite(rt(), g.powerup, static_cast<int>(g.mapdirect));
    image_speed = 0;
    image_index = 1;
    ready = 0;
    inventory = 0;
}

// ---------------------------------------------------------------- the ads

void mappimo::ad_interstitial() {
    Engine& e = eng();
    // An ad that is not ready is passed over, not waited for, and the turn still goes to the
    // video. Each kind therefore comes round every 1200 frames.
    if (e.ads.interstitial_status() == "Ready") e.ads.show_interstitial();
    alarm[5] = ad_frames;
}

void mappimo::ad_video() {
    show_video_ad(eng(), global(*this));
    alarm[4] = ad_frames;
}

void mappimo::music_start() {
    const int music = eng().sound_index("snd_mapmusic");
    // The music may still be playing when the map is entered, and a second start would lay one
    // copy over the other.
    if (!eng().mixer.is_playing(music)) eng().play(music, 99, true);
}

void mappimo::leave_map() {
    GameState& g = global(*this);
    returnx = x;
    returny = y;
    // creation reads returnx and returny back, so both must be written together before the room is
    // left.
    for (const char* k : {"returnx", "mapx"}) g.worldmap[k] = static_cast<double>(x);
    for (const char* k : {"returny", "mapy"}) g.worldmap[k] = static_cast<double>(y);
    eng().mixer.stop(eng().sound_index("snd_mapmusic"));
    play(*this, "snd_enterstage");
    play(*this, "snd_letsgo");
    if (g.tibbo == 1) play(*this, "snd_tibbo_happy");
}

void mappimo::go_to_market() {
    // Only on the grid: a position stored mid-step would put every later visit off the paths.
    if (!standing()) return;
    GameState& g = global(*this);
    returnx = x;
    returny = y;
    for (const char* k : {"returnx", "mapx"}) g.worldmap[k] = static_cast<double>(x);
    for (const char* k : {"returny", "mapy"}) g.worldmap[k] = static_cast<double>(y);
    const int market = rt().room_index("rm_market");
    // With a negative room index the player simply stays on the map.
    if (market >= 0) rt().goto_room(market);
}

void mappimo::mute_toggle() {
    GameState& g = global(*this);
    // The same value picks the picture of the sound key in draw_hud, so it has to stay 0 or 1.
    // Muting works on the mixer's gain and stops no sound.
    g.vmbutton = g.vmbutton == 0 ? 1 : 0;
    eng().mixer.set_gain(g.vmbutton == 1 ? 0 : 1);
}

void mappimo::draw() {
    Engine& e = eng();
    const GameState& g = global(*this);
    // While busy, which includes the open box, the event picture stands in for the player.
    if (ready == 1) {
        e.draw_sprite(rt().sprite_index("spr_mapevent"), 0, x, y);
    } else if (g.tibbo == 1) {
        // Rider and ride share one position and are drawn 8 pixels to either side of it, 16 apart.
        e.draw_sprite(sprite_index, image_index, x + 8, y);
        // The ride is made on the first frame that needs it; the search keeps a second one from
        // appearing each frame.
        if (first<maptibbo>() == nullptr) rt().create<maptibbo>(x, y);
    } else {
        e.draw_self(*this);
    }
    draw_hud();
}

void mappimo::draw_hud() {
    Engine& e = eng();
    Canvas& c = e.canvas();
    const GameState& g = global(*this);
    // Adding the view's offset keeps the HUD still on the screen while the map scrolls beneath it.
    const double vx = c.offset_x(), vy = c.offset_y();
    const auto sprite = [&](std::string_view name, double frame, double dx, double dy, double alpha = 1) {
        e.draw_sprite(e.sprite_index(name), frame, vx + dx, vy + dy, 1, 1, 0, 0xFFFFFF, alpha);
    };
    TextStyle faded;
    faded.alpha = hud_alpha;
    const auto text = [&](const Font* f, double dx, double dy, const std::string& s) {
        if (f != nullptr) c.draw_text(*f, vx + dx, vy + dy, s, faded);
    };

    sprite("spr_dwomcoinhud", 0, 8, 8);
    text(g.wdigits, 42, 16, string_add_zeros(g.totaldwomcoins, 3));
    // The frame is the inventory flag itself, 0 for the closed box and 1 for the open one.
    sprite("spr_mapscreenbox", inventory, 32, 184, hud_alpha);
    if (inventory == 1) {
        draw_box_items(vx, vy);
    } else {
        // The name stands in the box's row, after the score; lower down it would fall below the view.
        text(g.font, 164, 196, mytext);
        const std::string lives = string_add_zeros(g.lives_, 1);
        // One digit gets a space in front, so 5 and 12 end in the same column.
        text(g.wdigits, 64, 196, lives.size() < 2 ? " " + lives : lives);
        text(g.wdigits, 97, 196, string_add_zeros(g.score_, 7));
        if (g.reserveitem != 0)
            e.draw_sprite(constant_get_sprite(rt(), g.reserveitem), 0, vx + 330, vy + 191, 1, 1, 0, 0xFFFFFF,
                          hud_alpha);
    }
    // The touch keys are drawn only where a finger can press them: on a phone, or once a touch was seen.
    if (touch_keys_shown(*this)) {
        sprite("spr_va", 0, g.vAx, g.vAy);
        sprite("spr_vup", 0, 48, 66);
        sprite("spr_vright", 0, 88, 106);
        sprite("spr_vdown", 0, 48, 146);
        sprite("spr_vleft", 0, 8, 106);
    }
    sprite("spr_vsound", g.vmbutton, 362, 7, hud_alpha);
    sprite("spr_vmarket", 0, 334, 7, hud_alpha);
}

void mappimo::draw_box_items(double vx, double vy) {
    Engine& e = eng();
    const GameState& g = global(*this);
    const auto item = [&](double code, double entry, double dx, double dy) {
        const int spr = constant_get_sprite(rt(), code);
        // The chosen entry is drawn plain and the others outlined.
        if (entry == boxselection) {
            e.draw_sprite(spr, 0, vx + dx, vy + dy, 1, 1, 0, 0xFFFFFF, hud_alpha);
        } else {
            e.draw_sprite_outlined(spr, 0, vx + dx, vy + dy, hud_alpha);
        }
    };
    const int count = stored_count(g);
    // Items stand 19 pixels apart from 39, so the third is drawn at 77.
    for (int i = 1; i <= count; ++i) item(g.inventory[static_cast<std::size_t>(i)], i, 39 + 19 * (i - 1), 191);
    // The reserve stands in the box's own frame for it: at the box's foot it would fall below the view.
    if (g.reserveitem != 0) item(g.reserveitem, reserve_entry, 298, 191);
}

// ---------------------------------------------------------------- the ride's map form

void maptibbo::events(EventTable<maptibbo>& e) {
    e.step(&maptibbo::step);
    e.draw(&maptibbo::draw);
}

void maptibbo::step() {
    const GameState& g = global(*this);
    switch (static_cast<int>(g.mapdirect)) {
        case mapfacing::up: sprite_index = maptibbo_u(rt(), g.ycolor); break;
        case mapfacing::down: sprite_index = maptibbo_d(rt(), g.ycolor); break;
        case mapfacing::left: sprite_index = maptibbo_l(rt(), g.ycolor); break;
        default: sprite_index = maptibbo_r(rt(), g.ycolor); break;
    }
    // mapc is 1 from the start of a step until arrive, so the ride walks only while the player
    // moves.
    if (g.mapc == 0) {
        image_index = 1;
        image_speed = 0;
    } else {
        image_speed = 0.15;
    }
    // The ride takes the player's speed, not his position, so it must start level with him, as
    // draw creates it.
    if (const mappimo* p = first<mappimo>()) {
        hspeed = p->hspeed;
        vspeed = p->vspeed;
    }
}

void maptibbo::draw() { eng().draw_sprite(sprite_index, image_index, x - 8, y); }

void register_worldmap_player_types(Registry& r) {
    r.add<mappimo>({"mappimo", "spr_mappimo_small_r", "", -10});
    r.add<maptibbo>({"maptibbo", "spr_maptibbo_plain_r", "", -9});
}

}  // namespace tav
