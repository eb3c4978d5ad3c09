/*
 * Sets the items in motion and applies what a touch does to the player and to the form, reserve
 * and inventory kept in the shared GameState. Each type binds its handlers in events, and the
 * registration at the end ties types to names, parents and default sprites. Most items run
 * powerupparent::create first and then set their own motion; those that bind no touch here rely on
 * the family's pickup rule. The delivery types know their item only by the sprite their maker
 * gives them after creation, so they read it in an alarm, a step or a touch, not in create.
 */
#include "objects/powerups.hpp"

#include <algorithm>

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/item_tables.hpp"
#include "level/levelmanager.hpp"
#include "player/pimo.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// The walking items start at 1 a frame toward the player: left when there is none or he is to the left.
void walk_toward_player(Instance& self) {
    const pimo* p = self.first<pimo>();
    // A player at exactly the same x counts as to the right: for an item at 100, a player at 99
    // gives -1 and one at 100 gives 1.
    self.hspeed = p == nullptr || p->x < self.x ? -1 : 1;
}

// For the reserve item and the chest prize the sprite is the only record of which item they are,
// so this comparison chooses what they give.
bool wears(const Instance& self, const char* sprite) { return self.sprite_index == self.eng().sprite_index(sprite); }

// Types of other families the items make or look for, by name: nothing while the game has none of them.
const TypeInfo* kind(const Instance& self, const char* name) { return self.rt().registry().find(name); }
// Null means either that the game has no such type or that the room has no such instance; callers
// treat both as absent.
Instance* first_named(const Instance& self, const char* name) {
    const TypeInfo* t = kind(self, name);
    return t != nullptr ? self.rt().first(*t) : nullptr;
}
// Null when the type is not registered. The callers here ignore the result, so the rest of a
// pickup still runs.
Instance* create_named(const Instance& self, const char* name, double px, double py) {
    const TypeInfo* t = kind(self, name);
    return t != nullptr ? self.rt().create(*t, px, py) : nullptr;
}

// The event number selects the popup's behaviour: the mushroom sends 0, the 1-up sends 7. It is
// sent only if the score is still alive after its creation.
void popup(const Instance& at, int event) {
    if (score* s = at.rt().create<score>(at.x, at.y); s != nullptr && s->alive()) s->user(event);
}

}  // namespace

// ---------------------------------------------------------------- mushroom

void mushroom::events(EventTable<mushroom>& e) {
    e.create(&mushroom::create);
    e.collision<pimo>(&mushroom::touch_player);
}

void mushroom::create() {
    // The family's setup comes first, so that the walking speed set after it is the one that
    // stands.
    powerupparent::create();
    walk_toward_player(*this);
}

// The early return leaves the mushroom in place, so a later touch can still take it. Form 0
// becomes 1; form 3 with an empty reserve stays 3 and banks a 1; form 3 with a full reserve
// changes nothing, yet the mushroom is used up. The new form is written before event 6 reaches the
// player.
void mushroom::touch_player(pimo& p) {
    if (small_under_ceiling(p)) return;
    popup(*this, 0);
    GameState& g = global(*this);
    if (g.powerup == 0) {
        g.powerup = 1;
    } else if (g.reserveitem == 0) {
        g.reserveitem = 1;
    }
    play(*this, "snd_powerup");
    play(*this, "snd_jwin");
    p.user(6);
    destroy();
}

// ---------------------------------------------------------------- bombshroom

void bombshroom::events(EventTable<bombshroom>& e) { e.create(&bombshroom::create); }

void bombshroom::create() {
    powerupparent::create();
    walk_toward_player(*this);
}

// ---------------------------------------------------------------- leaf

void leaf::events(EventTable<leaf>& e) {
    e.create(&leaf::create);
    e.step(&leaf::step);
    e.alarm(0, &leaf::start_drifting);
}

void leaf::create() {
    powerupparent::create();
    // At 3 pixels a frame, the 16 frames until alarm 0 lift it about 48 pixels. The animation is
    // stopped because step picks the frame by hand.
    vspeed = -3;
    image_speed = 0;
    image_index = 2;
    alarm[0] = 16;
}

// The climbing speed is cleared so that the path alone moves the leaf. Both old positions start at
// the present x; left at 0, they would make the first comparison look like a move to the right.
void leaf::start_drifting() {
    vspeed = 0;
    depth = 0;
    path_start(rt().path_index("pth_leafpath"), 1, PathEnd::continue_, false);
    backx1 = backx2 = x;
}

void leaf::step() {
    // A negative path_index means no path is running. While drifting, x is compared with its value
    // two steps ago: after 100 and 101, an x of 102 is above 100 and shows frame 2. Moving left or
    // standing still shows frame 1.
    if (path_index >= 0) {
        image_index = x > backx2 ? 2 : 1;
        backx2 = backx1;
        backx1 = x;
    }
    // Testing the top edge lets the leaf sink wholly out of sight before it goes.
    if (rt().bbox(*this).top > rt().room_height()) destroy();
}

// ---------------------------------------------------------------- propellershroom

void propellershroom::events(EventTable<propellershroom>& e) {
    e.create(&propellershroom::create);
    e.step(&propellershroom::step);
}

void propellershroom::create() {
    powerupparent::create();
    vspeed = -1.5;
}

// The family's step runs first and settles whether gravity acts. A gravity of 0 is left alone; any
// other value is cut to 0.01, which makes the sinking slow. The animation follows the signed
// speed: at -1.5 it is -0.225, so the propeller runs backwards while climbing and forwards while
// sinking.
void propellershroom::step() {
    physicsparent::step();
    if (gravity != 0) gravity = 0.01;
    image_speed = 0.15 * vspeed;
}

// ---------------------------------------------------------------- walljumpshroom

void walljumpshroom::events(EventTable<walljumpshroom>& e) {
    e.create(&walljumpshroom::create);
    e.step(&walljumpshroom::step);
}

void walljumpshroom::create() {
    powerupparent::create();
    walk_toward_player(*this);
}

// A wall is noticed only by its effect: if hspeed differs after the family's events 3 and 4, the
// item was turned and jumps. Those events may also end it, hence the alive check. Raising y by a
// pixel lifts it off the ground as the jump starts.
void walljumpshroom::step() {
    const double before = hspeed;
    user(3);
    user(4);
    if (!alive()) return;
    if (hspeed != before) {
        vspeed = -5;
        y = y - 1;
    }
}

// ---------------------------------------------------------------- 1up

void obj_1up::events(EventTable<obj_1up>& e) {
    e.create(&obj_1up::create);
    e.collision<pimo>(&obj_1up::touch_player);
}

void obj_1up::create() {
    powerupparent::create();
    walk_toward_player(*this);
}

// No life is counted in this method; event 7 of the score popup is all it sends before the item
// goes.
void obj_1up::touch_player(pimo&) {
    popup(*this, 7);
    destroy();
}

// ---------------------------------------------------------------- poison

void poison::events(EventTable<poison>& e) {
    e.create(&poison::create);
    e.collision<pimo>(&poison::touch_player);
}

void poison::create() {
    powerupparent::create();
    walk_toward_player(*this);
}

void poison::touch_player(pimo& p) {
    // A spinner anywhere in the room is enough, whether or not it touches the poison. The return
    // comes before event 0, so the player is not hurt.
    if (first_named(*this, "spinner") != nullptr) {
        rt().create<smoke>(x, y);
        destroy();
        return;
    }
    p.user(0);
    // A statue ignores the hurt; the poison stays beside it.
    if (first_named(*this, "statue") == nullptr) destroy();
}

// ---------------------------------------------------------------- star

void star::events(EventTable<star>& e) {
    e.create(&star::create);
    e.step(&star::step);
    e.collision<pimo>(&star::touch_player);
}

void star::create() {
    powerupparent::create();
    walk_toward_player(*this);
    image_speed = 0.3;
}

// Zero gravity after the family's step is taken as standing on ground, and starts the next bounce.
// At 0.125 a frame, a speed of -4 is used up in 32 frames, roughly 64 pixels up.
void star::step() {
    physicsparent::step();
    if (!alive()) return;
    if (gravity == 0) {
        vspeed = -4;
        y = y - 1;
    } else {
        gravity = 0.125;
    }
}

// Star power that is already running has its alarm set back to 400, not extended: with 30 frames
// left it becomes 400, not 430. Otherwise the aura is made and the star tune starts, unless a
// level manager has switchon at 1. The manager's music_stop alarm is then due a frame later.
void star::touch_player(pimo&) {
    if (Instance* aura = first_named(*this, "invincibility")) {
        aura->alarm[0] = 400;
        play(*this, "snd_gotcha");
    } else {
        create_named(*this, "invincibility", x, y);
        levelmanager* m = first<levelmanager>();
        if (m == nullptr || m->switchon != 1) eng().play(eng().sound_index("snd_gambrix"), 99, true);
        play(*this, "snd_letsgo");
        if (m != nullptr) m->alarm[levelalarm::music_stop] = 1;
    }
    play(*this, "snd_powerup");
    destroy();
}

// ---------------------------------------------------------------- reserveitem

void reserveitem::events(EventTable<reserveitem>& e) {
    e.create(&reserveitem::create);
    e.alarm(0, &reserveitem::first_frame);
    e.alarm(1, &reserveitem::blink);
    e.collision<pimo>(&reserveitem::touch_player);
    e.outside_room(&reserveitem::gone);
}

void reserveitem::create() {
    play(*this, "snd_reserve");
    image_speed = 0.15;
    vspeed = 1;
    alarm[0] = 1;
    alarm[1] = 4;
}

// Its maker gives it the sprite after creating it, so the sprite is looked at a frame later.
void reserveitem::first_frame() {
    if (wears(*this, "spr_leaf")) image_speed = 0;
}

// Re-arms itself, so the item changes between full and 0.4 opacity every 4 frames until it is
// destroyed.
void reserveitem::blink() {
    image_alpha = image_alpha == 1 ? 0.4 : 1;
    alarm[1] = 4;
}

// A mushroom never replaces a higher form. Any other item first saves the old form, because
// powerup is overwritten below: form 5 replaces whatever the reserve holds, form 1 goes only into
// an empty reserve, and form 0 saves nothing.
void reserveitem::touch_player(pimo& p) {
    if (small_under_ceiling(p)) return;
    GameState& g = global(*this);
    if (wears(*this, "spr_mushroom")) {
        if (g.powerup == 0) {
            g.powerup = 1;
        } else if (g.reserveitem == 0) {
            g.reserveitem = 1;
        }
        play(*this, "snd_jwin");
    } else {
        if (g.powerup == 1 && g.reserveitem == 0) {
            g.reserveitem = 1;
        } else if (g.powerup > 1) {
            g.reserveitem = g.powerup;
        }
        // The box only ever holds forms, but a sprite that is none keeps the form a form.
        const int form = sprite_get_constant(rt(), sprite_index);
        if (form >= 0 && form <= 16) g.powerup = form;
        play(*this, "snd_gotcha");
    }
    play(*this, "snd_retrieve");
    p.user(6);
    destroy();
}

// ---------------------------------------------------------------- grasspowerup

void grasspowerup::events(EventTable<grasspowerup>& e) {
    e.create(&grasspowerup::create);
    e.step(&grasspowerup::step);
}

void grasspowerup::create() {
    image_speed = 0.15;
    vspeed = -4;
}

// The carrier lasts only while it rises. Once vspeed is above 0, the real item is made from the
// sprite at the same spot and takes over both speeds, replacing those its own create set, so the
// arc goes on unbroken. If no item results, the carrier still goes.
void grasspowerup::step() {
    physicsparent::step();
    if (!alive()) return;
    if (gravity != 0) gravity = 0.125;
    if (vspeed > 0) {
        if (Instance* item = sprite_make_object(rt(), x, y, sprite_index); item != nullptr && item->alive()) {
            item->hspeed = hspeed;
            item->vspeed = vspeed;
        }
        destroy();
    }
}

// ---------------------------------------------------------------- getpowerup

void getpowerup::events(EventTable<getpowerup>& e) {
    e.create(&getpowerup::create);
    e.alarm(0, &getpowerup::first_frame);
    e.alarm(1, &getpowerup::give);
}

void getpowerup::create() {
    // Half a pixel a frame over the 100 frames of alarm 1 raises the prize 50 pixels.
    vspeed = -0.5;
    play(*this, "snd_chest");
    image_speed = 0.15;
    alarm[0] = 1;
    alarm[1] = 100;
}

void getpowerup::first_frame() {
    if (wears(*this, "spr_leaf")) image_speed = 0;
}

// The sprite decides the way: lives are placed by the player, a power-up code is stored, and
// anything else gives nothing. All three ways end with the level marked clear and the prize gone
// in smoke.
void getpowerup::give() {
    GameState& g = global(*this);
    const bool one_up = wears(*this, "spr_1up");
    if (one_up || wears(*this, "spr_3upmoon")) {
        // With no player to walk to (a transit form stands in for him), the lives come out where the prize is.
        const pimo* p = first<pimo>();
        const double px = p != nullptr ? p->x - 8 : x;
        const double py = p != nullptr ? p->y + 16 : y;
        if (one_up) {
            rt().create<obj_1up>(px, py);
        } else {
            create_named(*this, "3upmoon", px, py);
        }
    } else if (const int code = sprite_get_constant(rt(), sprite_index); is_powerup_code(code)) {
        // Only a power-up is stored: any other code would come out of the box as a form no table holds.
        if (g.inventory[0] < 15) g.inventory[0] += 1;
        // A count that no prize could have made (a damaged save) still writes inside the inventory.
        const int at = std::clamp(static_cast<int>(g.inventory[0]), 1, 15);
        // Slot 0 holds the count and slots 1 to 15 the codes. With 3 stored, the count becomes 4
        // and the code goes into slot 4; with 15 stored, the count stays and slot 15 is
        // overwritten.
        g.inventory[static_cast<std::size_t>(at)] = code;
        create_named(*this, "inventoryprev", -16, 0);
    }
    g.clear = 1;
    rt().create<smoke>(x, y);
    destroy();
}

// ---------------------------------------------------------------- registration

void register_powerup_types(Registry& r) {
    // The quoted names are what the registry's find is given, so they must match the strings used
    // for lookups by name.
    r.add<mushroom, powerupparent>({"mushroom", "spr_mushroom"});
    r.add<fireflower, powerupparent>({"fireflower", "spr_fireflower"});
    r.add<hammersuit, powerupparent>({"hammersuit", "spr_hammersuit"});
    r.add<leaf, powerupparent>({"leaf", "spr_leaf"});
    r.add<kordapsuit, powerupparent>({"kordapsuit", "spr_kordapsuit"});
    r.add<frogsuit, powerupparent>({"frogsuit", "spr_frogsuit"});
    r.add<bombshroom, powerupparent>({"bombshroom", "spr_bombshroom"});
    r.add<iceflower, powerupparent>({"iceflower", "spr_iceflower"});
    r.add<superflower, powerupparent>({"superflower", "spr_superflower"});
    r.add<carrot, powerupparent>({"carrot", "spr_carrot"});
    r.add<ninjasuit, powerupparent>({"ninjasuit", "spr_ninjasuit"});
    r.add<beeshroom, powerupparent>({"beeshroom", "spr_beeshroom"});
    r.add<blueshell, powerupparent>({"blueshell", "spr_blueshell"});
    r.add<penguinsuit, powerupparent>({"penguinsuit", "spr_penguinsuit"});
    r.add<propellershroom, powerupparent>({"propellershroom", "spr_propellershroom"});
    r.add<boomerangflower, powerupparent>({"boomerangflower", "spr_boomerangflower"});
    r.add<walljumpshroom, powerupparent>({"walljumpshroom", "spr_mushroom"});
    // The registered name differs from the class name because a C++ identifier cannot begin with a
    // digit.
    r.add<obj_1up, powerupparent>({"1up", "spr_1up"});
    r.add<poison, powerupparent>({"poison", "spr_poison"});
    r.add<star, powerupparent>({"star", "spr_star"});
    // For this type and the two below, the mushroom sprite is only a default until the maker sets
    // the real one.
    r.add<reserveitem>({"reserveitem", "spr_mushroom"});
    r.add<grasspowerup, physicsparent>({"grasspowerup", "spr_mushroom"});
    r.add<getpowerup>({"getpowerup", "spr_mushroom"});
}

}  // namespace tav
