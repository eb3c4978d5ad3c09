#include "level/levelmanager.hpp"

#include <algorithm>
#include <cmath>

#include "core/carry.hpp"
#include "core/deactivation.hpp"
#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/global_joystick.hpp"
#include "core/item_tables.hpp"
#include "core/routines.hpp"
#include "enemies/enemy_protocol.hpp"
#include "objects/powerups.hpp"
#include "player/pimo.hpp"
#include "player/tibbo.hpp"

namespace tav {

namespace {

namespace A = levelalarm;

// Far things sleep, and everything within this many pixels of the view wakes.
constexpr double wake_margin = 32;
// The player is kept this far inside the view's sides.
constexpr double view_edge = 5;

Instance* first_of(const Runtime& rt, const TypeInfo* t) { return t != nullptr ? rt.first(*t) : nullptr; }

// Every instance of this type and of the types derived from it, asleep ones too.
std::vector<Instance*> every_of(const Runtime& rt, const TypeInfo* t) {
    std::vector<Instance*> out;
    if (t == nullptr) return out;
    for (Instance* i : rt.instances()) {
        // An order to a type reaches its derived kinds, as every other order to a type does.
        if (i->type().derives_from(*t)) out.push_back(i);
    }
    return out;
}

// The same test the runtime's region wake-up makes, so what is kept asleep here is exactly what it leaves.
bool within(const Runtime& rt, const Instance& i, double left, double top, double w, double h) {
    const Box b = rt.bbox(i);
    if (b.empty()) return i.x >= left && i.x < left + w && i.y >= top && i.y < top + h;
    return b.right >= left && b.left < left + w && b.bottom >= top && b.top < top + h;
}

// Replaces one instance with another type at its place, asleep if it slept.
void replace(Runtime& rt, Instance& old, const TypeInfo& t) {
    const bool asleep = !old.active();
    const double ox = old.x, oy = old.y;
    rt.destroy(old);   // its destroy event runs: a brick takes its solid along
    Instance* made = rt.create(t, ox, oy);
    if (asleep && made != nullptr) rt.deactivate(*made);
}

}  // namespace

void levelmanager::events(EventTable<levelmanager>& e) {
    e.create(&levelmanager::create);
    e.room_start(&levelmanager::room_start);
    e.step(&levelmanager::step);
    e.end_step(&levelmanager::end_step);
    e.room_end(&levelmanager::room_end);
    e.draw(&levelmanager::draw);
    e.key_pressed(action_key("mute"), &levelmanager::mute_toggle);
    e.user(0, &levelmanager::remove_player);
    e.user(1, &levelmanager::pswitch_on);
    e.user(2, &levelmanager::swap_bricks);
    e.user(3, &levelmanager::music_off);
    e.user(4, &levelmanager::drop_reserve);
    e.alarm(A::music_start, &levelmanager::music_start);
    e.alarm(A::music_stop, &levelmanager::music_stop);
    e.alarm(A::clock, &levelmanager::clock_tick);
    e.alarm(A::hurry_up, &levelmanager::hurry_up);
    e.alarm(A::time_up, &levelmanager::time_up);
    e.alarm(A::anim, &levelmanager::anim_tick);
    e.alarm(A::barrier_off, &levelmanager::barrier_off);
    e.alarm(A::meter_tick, &levelmanager::meter_tick);
    e.alarm(A::meter_hold, &levelmanager::meter_hold);
    e.alarm(A::meter_blink, &levelmanager::meter_blink);
    e.alarm(A::pswitch_end, &levelmanager::pswitch_end);
    e.alarm(A::shake, &levelmanager::shake);
}

void levelmanager::fields(FieldTable<levelmanager>& f) {
    f.add("leveltime", &levelmanager::leveltime);
    f.add("levelmusic", &levelmanager::levelmusic);
    // Set by name by the pause menu and the doors, which do not depend on this type.
    f.add("readyforpause", &levelmanager::readyforpause);
    f.add("barrier", &levelmanager::barrier);
}

bool levelmanager::playing(std::string_view sound) const { return eng().mixer.is_playing(eng().sound_index(sound)); }

int levelmanager::level_music() const { return static_cast<int>(std::lround(levelmusic)); }

std::string levelmanager::clock_text() const { return string_add_zeros(global(*this).timer, 3); }

// ---------------------------------------------------------------- creation and room start

void levelmanager::create() {
    const Registry& r = rt().registry();
    const auto kind = [&](std::string_view name) { return r.find(name); };
    kinds.pauseshade = kind("pauseshade");
    kinds.pimostart = kind("pimostart");
    kinds.deadpimo = kind("deadpimo");
    kinds.goalpimo = kind("goalpimo");
    kinds.warppimo = kind("warppimo");
    kinds.jumpspawn = kind("jumpspawn");
    kinds.vinespawn = kind("vinespawn");
    kinds.autoscroll = kind("autoscroll");
    kinds.classicscroll = kind("classicscroll");
    kinds.slider = kind("slider");
    kinds.tibbo = &rt().type<tibbo>();
    kinds.skandipshoe = kind("skandipshoe");
    kinds.invincibility = kind("invincibility");
    kinds.brick = kind("brick");
    kinds.coin = kind("coin");
    kinds.pcoin = kind("pcoin");
    kinds.spring_blue = kind("spring_blue");
    kinds.spring_hidden = kind("spring_hidden");
    kinds.door_hidden = kind("door_hidden");
    kinds.door_hidden_locked = kind("door_hidden_locked");
    kinds.pplatform = kind("pplatform");
    kinds.conveyor_left = kind("conveyor_left");
    kinds.conveyor_right = kind("conveyor_right");

    rt().create<GlobalJoystick>(0, 0);
    const GameState& g = global(*this);
    // Music carried in by a P-switch or by star power is theirs to end; the level music waits for them.
    if (g.pswitch == 0 && g.star == 0) alarm[A::music_start] = 2;
    alarm[A::anim] = 7;
    alarm[A::barrier_off] = 3;
    alarm[A::meter_tick] = 15;
    keys = VKLevels(*this);
}

void levelmanager::room_start() {
    start_music();
    start_clock();
    place_player();
    give_back_carried();
    GameState& g = global(*this);
    if (g.pswitch > 0) {
        user(1);
        alarm[A::pswitch_end] = std::max(g.pswitch, 30.0);
        g.pswitch = 0;
    }
    if (g.star > 0) {
        if (Instance* s = kinds.invincibility != nullptr ? rt().create(*kinds.invincibility, x, y) : nullptr) {
            s->alarm[0] = std::max(g.star, 30.0);
        }
        g.star = 0;
    }
    // The room's first frame already looks at the player, centred, so nothing sees the room's corner.
    aim_camera();
    follow_view(true);
}

void levelmanager::start_music() {
    GameState& g = global(*this);
    if (!eq(g.levelmusic, levelmusic)) {
        eng().mixer.stop(static_cast<int>(std::lround(g.levelmusic)));
        g.levelmusic = levelmusic;
    }
}

void levelmanager::start_clock() {
    GameState& g = global(*this);
    // A level entered from the map starts with a clock that has not run out.
    if (g.pimostart == 0) g.timeup = 0;
    // A clock that ran out is stopped for the rest of the level: the next room's start value must not wind
    // it up again, and the death it owes still comes once a player is there.
    // The clock counts whole units: a fraction in the start value would step past 101, 1 and 0.
    if (leveltime > 0 && g.timer == 0 && g.timeup == 0) g.timer = round_even(leveltime);
    if (round_even(g.timer) > 0) alarm[A::clock] = 60;
    // A room entered while the clock shows 101 or 001 still owes the hurry-up or the death that the last
    // room's tick had armed: they follow the clock's value, not the tick that reached it.
    watch_clock();
    if (g.timeup == 1) alarm[A::time_up] = 1;
}

void levelmanager::place_player() {
    GameState& g = global(*this);
    if (g.pimostart == 0) {
        g.pimostart = 1;
        if (Instance* flag = rt().find_any(g.checkpoint)) {
            const double fx = flag->x, fy = flag->y;
            user(0);
            rt().create<pimo>(fx + 8, fy + 16);
        }
        if (kinds.pimostart != nullptr) rt().create(*kinds.pimostart, x, y);
    }
    if (g.postchange != -1) {
        user(0);
        const TypeInfo* arrival = nullptr;
        switch (static_cast<int>(std::lround(g.postchange))) {
            case 0: arrival = &rt().type<pimo>(); break;
            case 1: arrival = kinds.warppimo; break;
            case 2: arrival = kinds.jumpspawn; break;
            case 3: arrival = kinds.vinespawn; break;
            default: break;
        }
        if (arrival != nullptr) rt().create(*arrival, g.postx, g.posty);
        g.postchange = -1;
    }
}

void levelmanager::give_back_carried() {
    GameState& g = global(*this);
    if (g.tibbo == 1 || g.tibbo == 2) {
        // The ride finds the player and puts itself under him.
        if (const TypeInfo* ride = g.tibbo == 1 ? kinds.tibbo : kinds.skandipshoe) rt().create(*ride, x, y);
        return;
    }
    if (g.carrieditem == noone) return;
    const TypeInfo* t = rt().registry().at(static_cast<int>(std::lround(g.carrieditem)));
    if (t != nullptr) {
        Instance* thing = rt().create(*t, x - 8, y + 15);
        if (t->derives_from(rt().type<carryparent>())) {
            g.shallihold = 1;   // made in the hands, carried overhead
        } else {
            g.shallihold = 2;
            if (t->derives_from(rt().type<holdparent>())) {
                static_cast<holdparent*>(thing)->held = 1;
            } else if (auto f = t->fields.find("held"); f != t->fields.end()) {
                f->second(*thing, FieldValue{"1", 1, true});
            }
        }
        if (g.carriedsprite != noone) {
            thing->sprite_index = static_cast<int>(std::lround(g.carriedsprite));
            g.carriedsprite = noone;
        }
        if (pimo* p = first<pimo>()) {
            p->holding = g.shallihold;
            g.shallihold = 0;
        }
    }
    g.carrieditem = noone;
}

void levelmanager::room_end() {
    if (switchon == 1) global(*this).pswitch = std::max(0.0, alarm[A::pswitch_end]);
    if (playing("snd_pmeter")) eng().mixer.stop(eng().sound_index("snd_pmeter"));
}

// ---------------------------------------------------------------- each frame

void levelmanager::step() {
    Input& in = eng().input;
    if ((keywire_pressed(*this, "pause") && readyforpause == 1) || in.backgrounded()) {
        // Without a pause menu in the game there is nothing to open, and nothing would ever unpause.
        if (kinds.pauseshade == nullptr) return;
        readyforpause = 0;
        rt().create(*kinds.pauseshade, x, y);
        in.clear();
    }
}

void levelmanager::mute_toggle() {
    GameState& g = global(*this);
    g.vmbutton = g.vmbutton == 0 ? 1 : 0;
    eng().mixer.set_gain(g.vmbutton == 1 ? 0 : 1);
}

void levelmanager::end_step() {
    aim_camera();
    follow_view(false);
    // The far background drifts at half the view's pace.
    for (BackgroundLayer& l : eng().backgrounds) {
        if (!l.foreground) {
            const View& v = rt().view();
            l.x = v.x / 2;
            // A view that reaches below the picture (over a pit at the room's bottom) takes it down
            // with it, so the sky always fills the view.
            const Background* b = eng().assets.background_at(l.index);
            l.y = b != nullptr ? std::max(0.0, v.y + v.h - b->image.height) : 0;
            break;
        }
    }
    deactivate_far();
    keep_player_in_view();
    coins_to_lives();
    if (playing("snd_krunsel") && alarm[A::shake] <= 0) alarm[A::shake] = 2;
}

void levelmanager::aim_camera() {
    if (Instance* a = first_of(rt(), kinds.autoscroll)) {
        x = a->x;
        y = a->y;
    } else {
        Instance* target = first<pimo>();
        for (const TypeInfo* t : {kinds.goalpimo, kinds.warppimo, kinds.jumpspawn, kinds.vinespawn}) {
            if (target == nullptr) target = first_of(rt(), t);
        }
        if (target != nullptr) {
            x = target->x;
            y = target->y + 16;
        }
    }
    if (Instance* c = first_of(rt(), kinds.classicscroll); c != nullptr && x < c->x) x = c->x;
}

// The view of a level room follows the manager. The room's borders are the hard rule: the target never
// comes nearer the view's sides than they say. Inside them the view leads the running player, so he sees
// what he runs into: the lead grows with his speed and swings round slowly when he turns, so a quick turn
// does not whip the picture about. Vertically the view waits until the target leaves the middle band, so
// a jump does not bob the screen.
void levelmanager::follow_view(bool centre) {
    View& v = rt().view();
    if (v.follow == nullptr || v.follow != &type()) return;
    const double half_w = v.w / 2.0;
    const double lead_room = std::max(0.0, half_w - v.hborder);
    double want = 0;
    const pimo* p = first<pimo>();
    // An auto-scroll owns the camera exactly; only the running player is led.
    if (p != nullptr && first_of(rt(), kinds.autoscroll) == nullptr) want = std::clamp(p->hspeed * 12, -lead_room, lead_room);
    if (first_of(rt(), kinds.autoscroll) != nullptr) {
        lead = 0;
    } else {
        lead += std::clamp(want - lead, -1.0, 1.0);
        lead = std::clamp(lead, -lead_room, lead_room);
    }
    const double old_x = v.x;
    double vx = x + lead - half_w;
    // The hard borders, as the room's follow rule has them.
    if (x - vx < v.hborder) vx = x - v.hborder;
    if (vx + v.w - x < v.hborder) vx = x + v.hborder - v.w;
    // A scroll limiter never lets the view go back.
    if (first_of(rt(), kinds.classicscroll) != nullptr) vx = std::max(vx, old_x);
    double vy = centre ? y - v.h / 2.0 : static_cast<double>(v.y);
    if (y - vy < v.vborder) vy = y - v.vborder;
    if (vy + v.h - y < v.vborder) vy = y + v.vborder - v.h;
    v.x = std::clamp(vx, 0.0, std::max(0.0, rt().room_width() - v.w));
    v.y = std::clamp(vy, 0.0, std::max(0.0, rt().room_height() - v.h));
}

void levelmanager::deactivate_far() {
    Runtime& r = rt();
    const View& v = r.view();
    const double left = v.x - wake_margin, top = v.y - wake_margin;
    const double w = v.w + 2 * wake_margin, h = v.h + 2 * wake_margin;
    // Both families go to sleep and everything near the view wakes: only the far ones of the families stay
    // asleep, so those are all that need putting to sleep.
    for (const TypeInfo* t : {&r.type<deactenemyparent>(), &r.type<deactivation>()}) {
        for (Instance* i : r.all(*t)) {
            if (!within(r, *i, left, top, w, h)) r.deactivate(*i);
        }
    }
    r.activate_region(left, top, w, h, true);
}

void levelmanager::keep_player_in_view() {
    pimo* p = first<pimo>();
    if (barrier != 0 || p == nullptr) return;
    if (keywire_pressed(*this, "reserve")) user(4);
    const View& v = rt().view();
    Instance* s = first_of(rt(), kinds.slider);
    if (p->x < v.x + view_edge) {
        p->x = v.x + view_edge;
        if (p->hspeed < 0) p->hspeed = 0;
        if (s != nullptr) s->x = p->x;
    }
    if (p->x > v.x + v.w - view_edge) {
        p->x = v.x + v.w - view_edge;
        if (p->hspeed > 0) p->hspeed = 0;
        if (s != nullptr) s->x = p->x;
    }
}

void levelmanager::coins_to_lives() {
    GameState& g = global(*this);
    if (g.coins <= 99) return;
    g.coins -= 100;
    const pimo* p = first<pimo>();
    const double px = p != nullptr ? static_cast<double>(p->x) : static_cast<double>(x);
    const double py = p != nullptr ? static_cast<double>(p->y) : static_cast<double>(y);
    rt().create<score>(px - 8, py)->user(7);
}

void levelmanager::shake() {
    if (!playing("snd_krunsel")) return;
    rt().view().y += std::fmod(anim, 2) == 1 ? 4 : -4;
    alarm[A::shake] = 7;
}

void levelmanager::anim_tick() {
    anim += 1;
    alarm[A::anim] = 7;
}

// ---------------------------------------------------------------- user events

void levelmanager::remove_player() {
    for (const TypeInfo* t : {&rt().type<pimo>(), kinds.warppimo, kinds.jumpspawn, kinds.vinespawn}) {
        if (t == nullptr) continue;
        for (Instance* i : rt().all(*t)) rt().destroy(*i);
    }
}

void levelmanager::music_off() {
    musicdisabled = 1;
    eng().mixer.stop(level_music());
    eng().mixer.stop(eng().sound_index("snd_gambrix"));
    eng().mixer.stop(eng().sound_index("snd_switchsong"));
}

void levelmanager::drop_reserve() {
    GameState& g = global(*this);
    if (g.reserveitem <= 0) return;
    // The stored item is spent only by an item that falls: a code with no item picture keeps it in the box.
    const int sprite = constant_get_sprite(rt(), g.reserveitem);
    if (sprite < 0) return;
    const View& v = rt().view();
    auto* item = rt().create<reserveitem>(v.x + 185, v.y + 10);
    if (!item->alive()) return;
    item->sprite_index = sprite;
    g.reserveitem = 0;
}

// ---------------------------------------------------------------- music and clock

void levelmanager::music_start() {
    const int m = level_music();
    if (!eng().mixer.is_playing(m) && musicdisabled == 0 && switchon == 0) eng().play(m, 99, true);
}

void levelmanager::music_stop() { eng().mixer.stop(level_music()); }

void levelmanager::clock_tick() {
    GameState& g = global(*this);
    const double shown = round_even(g.timer);
    if (shown <= 0) return;
    g.timer = shown - 1;
    watch_clock();
    if (g.timer == 0) {
        g.timeup = 1;
        // At 000 the death is due a frame later, also for a clock that never showed 001 in this room.
        if (alarm[A::time_up] <= 0) alarm[A::time_up] = 1;
    }
    alarm[A::clock] = 60;
}

void levelmanager::watch_clock() {
    const double shown = round_even(global(*this).timer);
    if (shown == 101 && alarm[A::hurry_up] <= 0) alarm[A::hurry_up] = 60;
    if (shown == 1 && alarm[A::time_up] <= 0) alarm[A::time_up] = 61;
}

void levelmanager::hurry_up() {
    // After the goal, a death or a beaten boss the level's music is over: no hurry-up, no music again.
    if (musicdisabled == 1) return;
    if (playing("snd_gambrix") || playing("snd_switchsong")) {
        alarm[A::hurry_up] = 60;
        return;
    }
    eng().play(eng().sound_index("snd_hurryup"), 1);
    alarm[A::music_stop] = 1;
    alarm[A::music_start] = 120;
}

void levelmanager::time_up() {
    pimo* p = first<pimo>();
    if (p == nullptr) {
        alarm[A::time_up] = 1;
        return;
    }
    if (kinds.deadpimo != nullptr) rt().create(*kinds.deadpimo, p->x, p->y);
    rt().destroy(*p);
}

// ---------------------------------------------------------------- run meter

namespace {
bool running_fast(const pimo* p) { return p != nullptr && std::abs(p->hspeed) > 1.7; }
}  // namespace

void levelmanager::meter_tick() {
    const pimo* p = first<pimo>();
    if (p != nullptr) {
        if (running_fast(p) && p->state == 1) {
            pmeter = std::min(pmeter + 1, 6.0);
        } else if (slowdown == 2) {
            pmeter = std::max(pmeter - 1, 0.0);
        }
        slowdown = std::fmod(slowdown + 1, 3);
    } else {
        pmeter = std::max(pmeter - 1, 0.0);
    }
    if (pmeter >= 6) {
        eng().play(eng().sound_index("snd_pmeter"), 1, true);
        alarm[A::meter_hold] = 300;
        alarm[A::meter_blink] = 7;
    } else {
        alarm[A::meter_tick] = 15;
    }
}

void levelmanager::end_full_meter() {
    eng().mixer.stop(eng().sound_index("snd_pmeter"));
    pmeter = 5;
    alarm[A::meter_tick] = 15;
}

void levelmanager::meter_hold() {
    if (pmeter <= 5) return;
    const pimo* p = first<pimo>();
    if (running_fast(p) && p->state < 2) {
        alarm[A::meter_hold] = 100;
    } else {
        end_full_meter();
    }
}

void levelmanager::meter_blink() {
    // A meter the hold has just ended is no longer full; there is nothing left to end or blink.
    if (pmeter <= 5) return;
    const pimo* p = first<pimo>();
    if (p != nullptr && std::abs(p->hspeed) < 2.2 && p->state < 2) {
        end_full_meter();
        return;
    }
    pmeter = pmeter == 6 ? 7 : 6;
    alarm[A::meter_blink] = 7;
}

// ---------------------------------------------------------------- P-switch state

void levelmanager::pswitch_on() {
    if (switchon != 0) return;
    switchon = 1;
    user(2);
    Runtime& r = rt();
    // Asleep ones too: a P coin or hidden door far away must be there when the player gets to it.
    for (const TypeInfo* t : {kinds.pcoin, kinds.door_hidden, kinds.door_hidden_locked}) {
        for (Instance* i : every_of(r, t)) i->visible = true;
    }
    if (kinds.spring_blue != nullptr) {
        for (Instance* h : every_of(r, kinds.spring_hidden)) {
            Instance* s = r.create(*kinds.spring_blue, h->x, h->y);
            if (!h->active()) r.deactivate(*s);
        }
    }
    if (kinds.pplatform != nullptr) {
        for (Instance* i : r.all(*kinds.pplatform)) i->user(0);
    }
    for (const TypeInfo* t : {kinds.conveyor_left, kinds.conveyor_right}) {
        for (Instance* i : every_of(r, t)) i->image_speed = 0;
    }
    // Once the level's music is off for good no tune of the level starts again.
    if (musicdisabled == 0 && !playing("snd_switchsong")) {
        eng().play(eng().sound_index("snd_switchsong"), 99, true);
        alarm[A::music_stop] = 1;
    }
    eng().mixer.stop(eng().sound_index("snd_gambrix"));
}

void levelmanager::pswitch_end() {
    if (switchon != 1) return;
    switchon = 0;
    user(2);
    Runtime& r = rt();
    for (const TypeInfo* t : {kinds.pcoin, kinds.door_hidden, kinds.door_hidden_locked}) {
        for (Instance* i : every_of(r, t)) i->visible = false;
    }
    for (Instance* s : every_of(r, kinds.spring_blue)) {
        if (s->active()) rt().create<smoke>(s->x, s->y);
        r.destroy(*s);
    }
    if (kinds.pplatform != nullptr) {
        for (Instance* i : r.all(*kinds.pplatform)) i->user(1);
    }
    for (const TypeInfo* t : {kinds.conveyor_left, kinds.conveyor_right}) {
        for (Instance* i : every_of(r, t)) i->image_speed = 0.75;
    }
    eng().mixer.stop(eng().sound_index("snd_switchsong"));
    // After the goal or a death the state still ends, but no music comes back.
    if (musicdisabled == 1) return;
    if (first_of(r, kinds.invincibility) != nullptr) {
        eng().play(eng().sound_index("snd_gambrix"), 99, true);
    } else {
        alarm[A::music_start] = 1;
    }
}

void levelmanager::swap_bricks() {
    if (kinds.brick == nullptr || kinds.coin == nullptr) return;
    Runtime& r = rt();
    // Both lists are taken before anything changes, which does what a placeholder type would: a brick that
    // became a coin is not turned back by the coins' turn. Asleep ones swap too, so that the second swap
    // gives back exactly the level the first one found.
    const std::vector<Instance*> bricks = every_of(r, kinds.brick);
    const std::vector<Instance*> coins = every_of(r, kinds.coin);
    for (Instance* b : bricks) replace(r, *b, *kinds.coin);
    for (Instance* c : coins) replace(r, *c, *kinds.brick);
}

// ---------------------------------------------------------------- registration

void register_level_types(Registry& r) {
    // The enemies register their own sleeping family, deactenemyparent.
    r.add<deactivation>({"deactivation"});
    // Drawn over everything in the room: the HUD.
    r.add<levelmanager>({"levelmanager", "", "", -10000});
}

}  // namespace tav
