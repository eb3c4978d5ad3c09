/*
 * The dinosaur passes through several objects, each creating the next and then destroying itself:
 * egg, waiting, ridden, and waiting again after a dismount. While ridden, it copies the player, or
 * the form standing in for him, at each end step, then handles pose, button and colour ability.
 * The button spits what the mouth holds or starts a lick, whose alarm creates the tongue; the
 * tongue writes its catch into the dinosaur's mouth and, once back, sets the alarms that end the
 * lick. Ridden colour and mouth contents pass through the global state, so they outlast the single
 * object.
 */
#include "player/tibbo.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/effects.hpp"
#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/carry.hpp"
#include "core/routines.hpp"
#include "enemies/enemy_protocol.hpp"
#include "enemies/shell.hpp"
#include "level/goal.hpp"
#include "level/levelmanager.hpp"
#include "objects/bricks.hpp"
#include "objects/springs.hpp"
#include "platform/engine.hpp"
#include "player/deadpimo.hpp"
#include "player/pimo.hpp"
#include "player/pimo_sprites.hpp"
#include "player/transit.hpp"

namespace tav {

namespace {

void play(const Instance& self, const char* sound) { self.eng().play(self.eng().sound_index(sound)); }

// The position in this list is the colour number, for `tibbo_sprite` going in and `tibbo_colour`
// coming out, so the order must stay.
constexpr std::array<std::string_view, 4> colour_endings{"", "_r", "_y", "_b"};

// The shelled and spiked kinds the tongue knocks out of their shells instead of eating them. Some of them
// are still to come; a name is all the tongue needs to know them by.
constexpr std::array<std::string_view, 15> knocked_kinds{
    "roundvrolket",    "plevrum",        "plevrum_red",       "plevrum_hyper",  "paraplevrum",
    "paraplevrum_red", "paraplevrum_hyper", "jumpingplevrum", "nebridbeetle",   "drollek",
    "nebrid_ceiling",  "drollek_ceiling", "skivret",          "mechaplevrum",   "faldrin"};

// These kinds are knocked over, never eaten, whatever their hardness lets the tongue do.
bool knocked_kind(const Instance& e) {
    // The exact type name is compared, so a type derived from one of these does not count unless
    // it is listed itself.
    for (std::string_view name : knocked_kinds) {
        if (e.type().traits.name == name) return true;
    }
    return false;
}

// A player lands on a waiting or a ready runaway dinosaur: he sits on it, and it becomes the ridden one.
void mount(Instance& ride, pimo& p) {
    // He must be falling, with nothing held, and visible. Riding sets `holding` to 3 and hides
    // him, so a rider cannot mount a second dinosaur.
    if (p.vspeed <= 0 || p.holding != 0 || !p.visible) return;
    p.x = ride.x;
    p.y = ride.y;
    p.holding = 3;
    // The colour must be stored before the ridden one is created, because its create event picks
    // its sprite from it.
    global(ride).ycolor = tibbo_colour(ride, ride.sprite_index);
    ride.rt().create<tibbo>(ride.x, ride.y);
    play(ride, "snd_tibbo");
    play(ride, "snd_tibbo_happy");
    ride.destroy();
}

void draw_facing(const Instance& self, double facing) {
    self.eng().draw_sprite(self.sprite_index, self.image_index, round_even(self.x), self.y, facing, 1, 0, 0xFFFFFF,
                           self.image_alpha);
}

}  // namespace

int tibbo_sprite(const Instance& self, std::string_view picture, double ycolor) {
    // The range test comes before the cast, so the index always fits the list.
    const int c = ycolor >= 0 && ycolor <= 3 ? static_cast<int>(ycolor) : 0;
    const int coloured = self.eng().sprite_index(std::string(picture) + std::string(colour_endings[c]));
    // A picture that has no sprite in the wanted colour falls back to the name without an ending.
    return coloured >= 0 ? coloured : self.eng().sprite_index(picture);
}

double tibbo_colour(const Instance& self, int sprite) {
    const Sprite* s = self.rt().sprite(sprite);
    if (s == nullptr) return 0;
    // A name ending in `_y` gives 2, for example. A name with none of the three endings, or a
    // number with no sprite, gives 0.
    for (int c = 1; c <= 3; ++c) {
        if (s->name.ends_with(colour_endings[c])) return c;
    }
    return 0;
}

// ---------------------------------------------------------------- the egg

void hatch::events(EventTable<hatch>& e) {
    e.create(&hatch::create);
    e.alarm(0, &hatch::shell_bits);
    e.alarm(1, &hatch::grown);
    e.animation_end(&hatch::hatched);
    e.collision<solidtop>(&hatch::land);
}

void hatch::create() {
    image_speed = 0.15;
    play(*this, "snd_hatch");
    alarm[0] = 12;
}

void hatch::land(solidtop& ground) {
    const Sprite* s = rt().sprite(sprite_index);
    // The height is read at each landing because the picture changes from the egg to the young
    // dinosaur during this object's life.
    landing_rule(*this, ground, s != nullptr ? s->height : 16);
}

void hatch::shell_bits() {
    struct Bit {
        double frame, dx, direction;
    };
    // Two bits start at x and two at x + 8, each with its own frame and flying off along its own
    // diagonal.
    for (const Bit b : {Bit{1, 8, 45}, Bit{0, 0, 135}, Bit{3, 0, 225}, Bit{2, 8, 315}}) {
        shard* s = rt().create<shard>(x + b.dx, y);
        if (!s->alive()) continue;
        s->sprite_index = eng().sprite_index("spr_eggbits");
        s->image_index = b.frame;
        s->image_speed = 0;
        s->set_direction(b.direction);
    }
}

void hatch::hatched() {
    // This must run once only: a second run would shift the dinosaur again and start its wait
    // anew.
    if (young) return;
    young = true;
    // The colour is read from the egg's sprite before that sprite is replaced.
    sprite_index = tibbo_sprite(*this, "spr_tibbo_lick", tibbo_colour(*this, sprite_index));
    image_index = 0;
    image_speed = 0;
    mask_index = eng().sprite_index("spr_smallmask");
    // The new picture has its origin at the middle of its top and is 32 high. From (100, 84) it
    // moves to (108, 68), so its bottom is at 100, just where that of a 16 pixel high egg would
    // be.
    x = x + 8;
    y = y - 16;
    alarm[1] = 10;
}

void hatch::grown() {
    auto* waiting = rt().create<tibbo_abandon>(x, y);
    // The waiting dinosaur has no colour field: its sprite's name carries the colour until `mount`
    // reads it back.
    if (waiting->alive()) waiting->sprite_index = tibbo_sprite(*this, "spr_tibbo_walk", tibbo_colour(*this, sprite_index));
    destroy();
}

// ---------------------------------------------------------------- waiting

void tibbo_abandon::events(EventTable<tibbo_abandon>& e) {
    e.create(&tibbo_abandon::create);
    e.draw(&tibbo_abandon::draw);
    e.collision<solidtop>(&tibbo_abandon::land);
    e.collision<pimo>(&tibbo_abandon::touch_player);
}

void tibbo_abandon::create() {
    image_speed = 0;
    direct = 1;
}

void tibbo_abandon::land(solidtop& ground) { landing_rule(*this, ground, 32); }

void tibbo_abandon::touch_player(pimo& p) { mount(*this, p); }

void tibbo_abandon::draw() { draw_facing(*this, direct); }

// ---------------------------------------------------------------- ridden

void tibbo::events(EventTable<tibbo>& e) {
    e.create(&tibbo::create);
    e.end_step(&tibbo::end_step);
    e.draw(&tibbo::draw);
    e.room_end(&tibbo::room_end);
    e.destroy(&tibbo::destroyed);
    e.alarm(0, &tibbo::put_out_tongue);
    e.alarm(1, &tibbo::lick_frame_back);
    e.alarm(2, &tibbo::lick_over);
    e.alarm(3, &tibbo::flap);
    e.user(0, &tibbo::spit);
    e.user(1, &tibbo::dismount);
}

double tibbo::colour() const { return global(*this).ycolor; }

void tibbo::create() {
    GameState& g = global(*this);
    g.tibbo = 1;
    image_speed = 0;
    depth = -5;
    sprite_index = tibbo_sprite(*this, "spr_tibbo_walk", colour());
    // What the last room's dinosaur had in its mouth is taken over here, and the global slots are
    // emptied so that no later dinosaur gets the same thing again.
    if (g.carrieditem != noone) {
        inmouth = g.carrieditem;
        mouthsprite = g.carriedsprite;
        g.carrieditem = noone;
        g.carriedsprite = noone;
    }
}

void tibbo::end_step() {
    if (pimo* p = first<pimo>()) {
        carry(*p);
    } else {
        follow_forms();
    }
}

void tibbo::carry(pimo& p) {
    x = p.x;
    y = p.y;
    // The player is hidden because `draw` paints the rider together with the dinosaur; `dismount`
    // shows him again.
    p.visible = false;
    p.holding = 3;
    direct = p.direct;
    rider_alpha = p.image_alpha;
    flashing = p.isflashing == 1;
    image_alpha = 1;
    visible = true;
    // The pose is chosen before the button is read, so a lick that starts now shows from the next
    // frame on.
    pose(p);
    special_press(p);
    abilities(p);
    // This must come after `abilities`, which knows a landing by comparing the old state with the
    // new one.
    stateprev = p.state;
    depth = -5;
}

void tibbo::pose(const pimo& p) {
    // The lick pose goes before all others, and its frame follows `anim`: 0 at first, 1 while the
    // tongue is out, then 0 again.
    if (licking == 1) {
        sprite_index = tibbo_sprite(*this, "spr_tibbo_lick", colour());
        image_index = anim;
        image_speed = 0;
        return;
    }
    const char* picture = mouth_full() ? "spr_tibbo_hold" : p.state < 2 ? "spr_tibbo_walk" : "spr_tibbo_jump";
    sprite_index = tibbo_sprite(*this, picture, colour());
    if (p.state == 0) {
        image_index = 0;
        image_speed = 0;
    } else if (p.state == 1) {
        image_speed = 0.15;
    } else {
        image_speed = 0;
        // In the air a full mouth holds frame 1 throughout; an empty one shows frame 0 rising and
        // frame 1 falling.
        image_index = mouth_full() || p.vspeed > 0 ? 1 : 0;
    }
}

void tibbo::special_press(const pimo& p) {
    // A press during a lick or a spit is ignored, so a second tongue cannot start before the first
    // lick is over.
    if (licking != 0 || p.disablecontrols != 0 || !keywire_pressed(*this, "special")) return;
    if (mouth_full()) {
        user(0);
        return;
    }
    play(*this, "snd_lick");
    licking = 1;
    anim = 0;
    // The pose shows for 5 frames before `put_out_tongue` creates the tongue.
    alarm[0] = 5;
}

void tibbo::abilities(pimo& p) {
    // Leaving state 2 counts as the landing, so one landing sends one wave, from 16 pixels below
    // the dinosaur's y.
    if (colour() == 2 && mouth_full() && stateprev == 2 && p.state != 2) rt().create<stomp>(x, y + 16);
    if (colour() == 3) fly(p);
}

void tibbo::fly(pimo& p) {
    // Letting go of jump, swimming or an empty mouth ends the flight at once and puts the wings at
    // rest.
    if (!keywire_down(*this, "jump") || p.isswim != 0 || !mouth_full()) {
        flying = 0;
        flyanim = 1;
        return;
    }
    // Flight starts only when he begins to fall, so the jump's own rise runs out first; until then
    // the wings show frame 0.
    if (flying == 0 && p.vspeed > 0) {
        flying = 1;
        play(*this, "snd_lick");
        alarm[3] = 15;
    }
    if (flying == 0) {
        flyanim = 0;
        return;
    }
    const Box b = rt().bbox(p);
    // The strip tested lies 1 to 3 pixels above his box. With something solid there the upward
    // speed of 2 is not given, so he is not pushed into a ceiling.
    if (!terrain_in<solid>(p, b.left, b.top - 3, b.right, b.top - 1)) p.vspeed = -2;
    const levelmanager* lm = first<levelmanager>();
    flyanim = lm != nullptr ? lm->anim : 0;
}

void tibbo::flap() {
    // An alarm still running when the flight ends stops here and is not set again.
    if (flying != 1) return;
    play(*this, "snd_lick");
    alarm[3] = 15;
}

// The note-block launch, else the jump arrival: the two forms the dinosaur carries in its jump pose.
transitform* tibbo::launched_form() const {
    if (auto* n = first<warpnoteblock>()) return n;
    return first<jumpspawn>();
}

// The forms that stand in for the player carry the dinosaur too.
void tibbo::follow_forms() {
    // Copies a form's place, facing and alpha, and hides the form, since `draw` paints the rider
    // in its stead.
    const auto take_place = [&](Instance& form, double facing, double alpha) {
        x = form.x;
        y = form.y;
        direct = facing;
        rider_alpha = alpha;
        form.visible = false;
    };
    const auto walk_pose = [&](double sideways) {
        sprite_index = tibbo_sprite(*this, "spr_tibbo_walk", colour());
        if (eq(sideways, 0)) {
            image_index = 0;
            image_speed = 0;
        } else {
            image_speed = 0.15;
        }
    };
    // Cleared first because only the pipe and launch branches set it again; otherwise an old flash
    // would stay on in the others.
    flashing = false;
    if (auto* goal = first<goalpimo>()) {
        take_place(*goal, goal->direct, goal->image_alpha);
        walk_pose(goal->hspeed);
        image_alpha = goal->image_alpha;
        visible = true;
        depth = -5;
    } else if (auto* w = first<warppimo>()) {
        // Inside the pipe the traveller is out of sight, and so is what it carries.
        visible = !w->fast;
        take_place(*w, w->direct, w->image_alpha);
        walk_pose(w->hspeed);
        flashing = w->isflashing == 1;
        depth = 11;
    } else if (transitform* launch = launched_form()) {
        take_place(*launch, launch->direct, launch->image_alpha);
        sprite_index = tibbo_sprite(*this, "spr_tibbo_jump", colour());
        image_index = 0;
        image_speed = 0;
        flashing = launch->isflashing == 1;
        visible = true;
        depth = -5;
    } else if (first<deadpimo>() != nullptr) {
        // This runs only when there is no player, so `destroyed` does not spit and the mouth's
        // contents are lost.
        destroy();
    } else if (first<doorpimo>() != nullptr || first<vinespawn>() != nullptr) {
        // With a door or vine form the dinosaur is only hidden, not destroyed, so its mouth and
        // colour are kept.
        visible = false;
    }
}

void tibbo::draw() {
    Engine& e = eng();
    // One rounded x serves all the parts, so rider and wings keep a fixed distance from the body.
    // With px = 100 and facing 1, the rider is drawn at 95 and the wings at 94.
    const double px = round_even(x);
    const auto draw_part = [&](int sprite, double frame, double at_x, double at_y, double alpha) {
        if (flashing) {
            e.draw_sprite_inverted(sprite, frame, at_x, at_y, direct, 1, 0, alpha);
        } else {
            e.draw_sprite(sprite, frame, at_x, at_y, direct, 1, 0, 0xFFFFFF, alpha);
        }
    };
    draw_part(sprite_index, image_index, px, y, image_alpha);
    draw_part(pimoride(e, global(*this).powerup), 0, px - 5 * direct, y - 9, rider_alpha);
    if (colour() == 3 && mouth_full()) draw_part(e.sprite_index("spr_wing"), flyanim, px - 6 * direct, y + 6, rider_alpha);
}

void tibbo::put_out_tongue() {
    anim = 1;
    rt().create<tongue>(x, y);
}

void tibbo::spit() {
    const pimo* p = first<pimo>();
    // The player's facing is asked first, since the dinosaur's own is a copy made at the last end
    // step.
    const double facing = p != nullptr ? p->direct : direct;
    // The mouth holds a type number, not an object. Fire comes out as three flames at the same
    // forward speed, one rising, one sinking and one level.
    if (inmouth == rt().type<tibbofire>().index) {
        play(*this, "snd_flames");
        for (const double vs : {-1.0, 1.0, 0.0}) {
            auto* fire = rt().create<tibbofire>(x, y);
            fire->hspeed = 3 * facing;
            fire->vspeed = vs;
        }
    } else if (const TypeInfo* t = rt().registry().at(static_cast<int>(std::lround(inmouth)))) {
        play(*this, "snd_spit");
        Instance* thing = rt().create(*t, x - 8 + 2 * facing, y);
        // The new object gets the sprite that was stored when the thing was caught, in place of
        // its type's own.
        if (thing->alive() && mouthsprite != noone) thing->sprite_index = static_cast<int>(std::lround(mouthsprite));
        if (thing->alive() && t->derives_from(rt().type<shell>())) {
            thing->hspeed = 3 * facing;
            thing->user(15);
        } else if (thing->alive()) {
            thing->user(2);
        }
    }
    // The mouth is emptied before the pose is set, so the next press starts a lick instead of
    // spitting again.
    inmouth = noone;
    mouthsprite = noone;
    licking = 1;
    // `licking` stays 1 for 5 frames, which shows the spit pose and also holds back a new lick.
    alarm[2] = 5;
    anim = 0;
}

void tibbo::dismount() {
    pimo* p = first<pimo>();
    auto* waiting = rt().create<tibbo_abandon>(x, y);
    if (waiting->alive()) {
        waiting->sprite_index = tibbo_sprite(*this, "spr_tibbo_walk", colour());
        waiting->direct = p != nullptr ? p->direct : direct;
    }
    if (p != nullptr) {
        p->stompstyle = 1;
        p->visible = true;
    }
    // Destroying it runs `destroyed`, which frees the player's hands and spits out whatever the
    // mouth still holds.
    destroy();
}

void tibbo::room_end() {
    // The ride goes on in the next room of the level: the dinosaur leaves with the room, never through its
    // destruction, which would end the ride and spit what the next dinosaur is to keep in its mouth.
    GameState& g = global(*this);
    g.carrieditem = inmouth;
    g.carriedsprite = mouthsprite;
}

void tibbo::destroyed() {
    global(*this).tibbo = 0;
    pimo* p = first<pimo>();
    if (p != nullptr) p->holding = 0;
    for (tongue* t : rt().all<tongue>()) t->destroy();
    // Spitting waits until the player is known to exist. A dinosaur that dies under him gives its
    // catch back this way.
    if (p != nullptr && mouth_full()) spit();
}

// ---------------------------------------------------------------- the tongue

void tongue::events(EventTable<tongue>& e) {
    e.end_step(&tongue::end_step);
    e.draw(&tongue::draw);
}

double tongue::base_x() const {
    const tibbo* dino = first<tibbo>();
    // The mouth is 3 pixels left of x, then 20 ahead: with x = 100 the base is at 117 facing right
    // and at 77 facing left.
    return dino != nullptr ? dino->x - 3 + 20 * dino->direct : x;
}

double tongue::tip_x() const { return round_even(x + t4 * direct); }

void tongue::end_step() {
    tibbo* dino = first<tibbo>();
    if (dino == nullptr || first<pimo>() == nullptr) {
        // The pose must be ended here, because a tongue that goes early never reaches the alarms
        // set in `draw_back`.
        if (dino != nullptr) dino->licking = 0;
        destroy();
        return;
    }
    direct = dino->direct;
    x = base_x();
    y = dino->y + 20;
    if (ready == 0) {
        grow();
    } else {
        draw_back(*dino);
        // `draw_back` destroys the tongue once it is fully in, and a destroyed one must not catch
        // anything.
        if (!alive()) return;
    }
    // Its box runs from its base to its tip, 8 pixels high, so all it reaches touches what it meets.
    image_xscale = t4 * direct;
    // The test is on `hunger`, not on `ready`, so a tongue that caught nothing going out can still
    // catch something on its way back.
    if (hunger == 0) catch_something(*dino);
}

void tongue::grow() {
    // All three parts move 2 pixels a frame and stop at their own limits after 4, 8 and 12 frames,
    // which spreads them out along the tongue.
    t2 = std::min(t2 + 2, 8.0);
    t3 = std::min(t3 + 2, 16.0);
    t4 = std::min(t4 + 2, 24.0);
    if (t4 >= 24) ready = 1;
}

void tongue::draw_back(tibbo& dino) {
    t2 = std::max(t2 - 2, 0.0);
    t3 = std::max(t3 - 2, 0.0);
    t4 = std::max(t4 - 2, 0.0);
    if (t4 > 0) return;
    // The mouth stays open for 5 more frames and the lick pose lasts 10, so the dinosaur does not
    // snap back to walking.
    dino.alarm[1] = 5;
    dino.alarm[2] = 10;
    // A power-up never goes into the mouth: a new item of the caught type appears at the dinosaur
    // once the tongue is back.
    if (powerup != noone) {
        if (const TypeInfo* t = rt().registry().at(static_cast<int>(std::lround(powerup)))) rt().create(*t, dino.x, dino.y + 16);
    } else if (hunger == 1 && !dino.mouth_full()) {
        // Something was caught but the mouth is empty, so it was swallowed; a catch that is kept
        // makes no eating sound.
        play(*this, "snd_eat");
    }
    destroy();
}

void tongue::catch_something(tibbo& dino) {
    // The tests stop at the first success, so one lick catches one thing, held things before
    // enemies, power-ups and bricks. A catch also turns the tongue back at once.
    if (catch_held(dino) || catch_enemy(dino) || catch_powerup() || catch_brick(dino)) {
        hunger = 1;
        ready = 1;
    }
}

void tongue::show_on_tip(const Instance& food, double offset) {
    // The looks are copied because the food itself is destroyed right after this.
    foodsprite = food.sprite_index;
    foodindex = food.image_index;
    foodoffset = offset;
}

std::vector<Instance*> tongue::touching(const TypeInfo& t) const { return rt().place_all(*this, x, y, t); }

bool tongue::catch_held(tibbo& dino) {
    for (Instance* i : touching(rt().type<holdparent>())) {
        // These two kinds of spring cannot be picked up; the search goes on with the next thing
        // touched.
        if (i->type().derives_from(rt().type<spring_timed>()) || i->type().derives_from(rt().type<spring_blue>())) continue;
        dino.inmouth = i->type().index;
        dino.mouthsprite = i->sprite_index;
        show_on_tip(*i, 8);
        i->destroy();
        return true;
    }
    return false;
}

bool tongue::catch_enemy(tibbo& dino) {
    for (Instance* i : touching(rt().type<enemyparent>())) {
        auto& e = static_cast<enemyparent&>(*i);
        // The list was made before the loop, so an enemy may have gone since. A hardness of 2 or
        // more is beyond the tongue.
        if (!e.alive() || e.hardness >= 2) continue;
        if (knocked_kind(e)) {
            // A knock is not a catch: `hunger` stays 0, and the tongue can still take another
            // enemy in the same frame.
            e.user(5);
            continue;
        }
        // Shells are kept as they are, whatever the colour. Anything else becomes fire for the red
        // dinosaur and leaves the mouth of the others empty, which means it is eaten.
        if (e.type().derives_from(rt().type<shell>())) {
            dino.inmouth = e.type().index;
            dino.mouthsprite = e.sprite_index;
        } else if (dino.colour() == 1) {
            dino.inmouth = rt().type<tibbofire>().index;
            dino.mouthsprite = eng().sprite_index("spr_tibbofire");
        }
        // The offset is the middle of the enemy's box measured from its x, with the right edge
        // counted in: a box from 100 to 115 with x = 100 gives 216 / 2 - 100 = 8.
        const Box b = rt().bbox(e);
        show_on_tip(e, (b.left + b.right + 1) / 2.0 - e.x);
        // The walker in the shoe is only a head without it: the tongue shows it as the shoe it rides.
        if (foodsprite == eng().sprite_index("spr_skandiphead")) foodsprite = eng().sprite_index("spr_skandipshoe");
        rt().destroy(e);
        return true;
    }
    return false;
}

bool tongue::catch_powerup() {
    const std::vector<Instance*> items = touching(rt().type<powerupparent>());
    if (items.empty()) return false;
    // Only the first item touched is taken; any others stay where they are.
    Instance* item = items.front();
    powerup = item->type().index;
    show_on_tip(*item, 8);
    item->destroy();
    return true;
}

bool tongue::catch_brick(tibbo& dino) {
    const std::vector<Instance*> bricks = touching(rt().type<bluebrick>());
    if (bricks.empty()) return false;
    auto* b = static_cast<bluebrick*>(bricks.front());
    // The mouth gets the thrown kind of brick, not the one that stood there, with the sprite this
    // brick names for it.
    dino.inmouth = rt().type<thrownbrick>().index;
    dino.mouthsprite = eng().sprite_index(b->throwsprite());
    show_on_tip(*b, 8);
    b->destroy();
    return true;
}

void tongue::draw() {
    Engine& e = eng();
    const double tip = tip_x();
    const double f = direct;
    // The food is drawn first, so the tongue lies over it. With the tip at 141, facing right and
    // an offset of 8, it is drawn at 141 + 6 - 8 = 139.
    if (foodsprite != noone) e.draw_sprite(static_cast<int>(std::lround(foodsprite)), foodindex, tip + 3 + 3 * f - foodoffset, y - 4);
    const int look = e.sprite_index("spr_tongue");
    for (const double t : {t2, t3, t4}) e.draw_sprite(look, 1, round_even(x + t * f) + 3 - 3 * f, y, f, 1);
    e.draw_sprite(look, 0, tip + 3 - 3 * f, y, f, 1);
}

// ---------------------------------------------------------------- the red one's fire

void tibbofire::events(EventTable<tibbofire>& e) {
    e.create(&tibbofire::create);
    e.step(&tibbofire::step);
    e.alarm(0, &tibbofire::face);
    e.draw(&tibbofire::draw);
    e.collision<enemyparent>(&tibbofire::strike);
}

void tibbofire::create() {
    image_speed = 0.3;
    hitpoint = 0;
    // `spit` sets the speed only after this event has run, so the facing is worked out by the
    // alarm a frame later.
    alarm[0] = 1;
}

void tibbofire::step() {
    if (outside_view(*this)) destroy();
}

void tibbofire::strike(enemyparent& e) {
    if (!lt(e.hardness, 99)) return;
    musicalscale(*this, e, true);
    e.user(0);
}

void tibbofire::draw() { draw_facing(*this, facing); }

// ---------------------------------------------------------------- running away

void tibbo_runaway::events(EventTable<tibbo_runaway>& e) {
    e.create(&tibbo_runaway::create);
    e.step(&tibbo_runaway::step);
    e.draw(&tibbo_runaway::draw);
    e.alarm(0, &tibbo_runaway::blink_out);
    e.alarm(1, &tibbo_runaway::blink_in);
    e.alarm(2, &tibbo_runaway::settle_down);
    e.collision<solidtop>(&tibbo_runaway::land);
    e.collision<pimo>(&tibbo_runaway::touch_player);
}

void tibbo_runaway::create() {
    image_speed = 0.3;
    pimo* p = first<pimo>();
    direct = p != nullptr ? p->direct : 1;
    if (p != nullptr) p->user(1);
    hspeed = 2 * direct;
    GameState& g = global(*this);
    g.tibbo = 0;
    play(*this, "snd_losetibbo");
    play(*this, "snd_tibbo_hurt");
    // The sprite's name must carry the colour, because `mount` reads it from there if the player
    // catches this dinosaur.
    sprite_index = tibbo_sprite(*this, "spr_tibbo_hold", g.ycolor);
    alarm[0] = 1;
    alarm[2] = 80;
}

void tibbo_runaway::step() {
    physicsparent::step();
    // Read after the base step, so a change of direction made there turns the picture in the same
    // frame. A speed of 0 keeps the old facing.
    if (hspeed != 0) direct = hspeed > 0 ? 1 : -1;
}

void tibbo_runaway::land(solidtop& ground) { landing_rule(*this, ground, 32); }

void tibbo_runaway::touch_player(pimo& p) {
    if (ready == 1) mount(*this, p);
}

void tibbo_runaway::blink_out() {
    image_alpha = 0.4;
    // The two alarms start each other, 4 frames pale and 4 frames full, until `ready` breaks the
    // chain in `blink_in`.
    alarm[1] = 4;
}

void tibbo_runaway::blink_in() {
    image_alpha = 1;
    if (ready == 0) alarm[0] = 4;
}

void tibbo_runaway::settle_down() {
    ready = 1;
    image_alpha = 1;
    // Both alarms are stopped, or one still running could turn the dinosaur pale again after it is
    // ready.
    alarm[0] = -1;
    alarm[1] = -1;
}

void tibbo_runaway::draw() { draw_facing(*this, direct); }

void register_tibbo_types(Registry& r) {
    r.add<hatch, physicsparent>({"hatch", "spr_hatch"});
    r.add<tibbo_abandon, physicsparent>({"tibbo_abandon", "spr_tibbo_walk"});
    r.add<tibbo>({"tibbo", "spr_tibbo_walk", "", -5});
    r.add<tongue>({"tongue", "spr_tongue", "spr_tongue_mask", -6});
    r.add<tibbofire>({"tibbofire", "spr_tibbofire"});
    r.add<tibbo_runaway, physicsparent>({"tibbo_runaway", "spr_tibbo_hold"});
}

}  // namespace tav
