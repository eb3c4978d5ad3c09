/*
 * Plays a new game's opening as a chain of instances. intropimo waits, opens the story box and
 * walks until a marker sends it to the letter's room; letter turns W and S into a scroll position
 * and then leaves for the tutorial; intro gives its messages as the player jumps and walks. The
 * guide's order is held in flags: welcomed_, then apressed, then moved. Texts and the letter's
 * picture follow the engine's language, with English for anything but fr and de.
 */
#include "campaign/intro.hpp"

#include <cmath>

#include "core/game.hpp"
#include "level/messagebox.hpp"
#include "objects/markers.hpp"
#include "platform/engine.hpp"
#include "player/pimo.hpp"

namespace tav {
namespace {

constexpr double letter_top = 96;       // where the letter opens, and the lowest y W still scrolls from
constexpr double letter_bottom = 336;   // the last 5-pixel step down
constexpr double letter_end = 338;      // the OK sign's place

const char* by_language(const Instance& i, const char* en, const char* fr, const char* de) {
    const std::string& l = i.eng().language;
    return l == "fr" ? fr : l == "de" ? de : en;
}

// The text is assigned after create returns, so whatever the box does while being created runs
// without it.
void open_box(Instance& self, const std::string& text) {
    auto* box = self.rt().create<messagebox>(self.x, self.y);
    box->varmsg = text;
}

void draw_at(Instance& self, const char* sprite, double x, double y) {
    self.eng().draw_sprite(self.rt().sprite_index(sprite), 0, x, y);
}

}  // namespace

std::string intro_story_text(const Instance& self) {
    return by_language(self,
                       "One quiet morning on the island, Pimo steps out for a walk. On the path lies a letter "
                       "with his name on it... a letter that will change his life.",
                       "Un matin tranquille sur l'ile, Pimo part se promener. Sur le chemin l'attend une "
                       "lettre a son nom... une lettre qui va changer sa vie.",
                       "An einem ruhigen Morgen auf der Insel geht Pimo spazieren. Auf dem Weg liegt ein "
                       "Brief mit seinem Namen... ein Brief, der sein Leben veraendern wird.");
}

std::string intro_welcome_text(const Instance& self) {
    return by_language(self,
                       "Welcome to Tavisco! This place will teach you how the game works. Press the A button "
                       "to go on.",
                       "Bienvenue dans Tavisco ! Ici, tu vas apprendre comment le jeu fonctionne. Appuie sur "
                       "le bouton A pour continuer.",
                       "Willkommen bei Tavisco! Hier lernst du, wie das Spiel funktioniert. Druecke den "
                       "A Knopf, um weiterzumachen.");
}

std::string intro_buttons_text(const Instance& self) {
    return by_language(self,
                       "The A button confirms and makes you jump. Press in the left half of the screen and "
                       "slide right or left to move. You can move the buttons in the title screen: Options, "
                       "then Buttons.",
                       "Le bouton A confirme et te fait sauter. Appuie sur la moitie gauche de l'ecran et "
                       "glisse a droite ou a gauche pour bouger. Tu peux deplacer les boutons dans l'ecran "
                       "titre : Options, puis Boutons.",
                       "Der A Knopf bestaetigt und laesst dich springen. Tippe in die linke Haelfte des "
                       "Bildschirms und wische nach rechts oder links, um dich zu bewegen. Die Knoepfe "
                       "kannst du im Titelbild verschieben: Optionen, dann Knoepfe.");
}

std::string intro_moves_text(const Instance& self) {
    return by_language(self,
                       "The stick moves you right and left, into pipes and through doors. Down ducks; it also "
                       "lets you hang on grids and slide down slopes. A purple block stands to the right: go "
                       "under it and jump!",
                       "Le stick te fait aller a droite et a gauche, dans les tuyaux et par les portes. En "
                       "bas, tu te baisses ; il sert aussi a t'accrocher aux grilles et a glisser sur les "
                       "pentes. Un bloc violet t'attend a droite : passe dessous et saute !",
                       "Mit dem Stick laeufst du nach rechts und links, in Rohre und durch Tueren. Nach unten "
                       "duckst du dich; so haengst du dich auch an Gitter und rutschst Haenge hinab. Rechts "
                       "steht ein lila Block: stell dich darunter und spring!");
}

// ---------------------------------------------------------------- the intro walk

void intropimo::events(EventTable<intropimo>& e) {
    e.create(&intropimo::create);
    e.alarm(0, &intropimo::tell);
    e.collision<endmarker>(&intropimo::reach_letter);
    e.draw(&intropimo::draw);
}

void intropimo::create() {
    image_speed = 0.15;
    eng().ads.remove_banner();
    keys = VKbeforeletter(*this);
    // The hero stands for 20 frames before tell opens the story and sets him walking.
    alarm[0] = 20;
}

void intropimo::tell() {
    open_box(*this, intro_story_text(*this));
    hspeed = 2.1;
}

void intropimo::reach_letter(Instance&) { rt().goto_room(rt().room_index("rm_letter")); }

void intropimo::draw() {
    // A zero hspeed marks the wait before tell: only then is the button picture drawn, at the
    // position kept in the global state.
    if (hspeed == 0) {
        const GameState& g = global(*this);
        draw_at(*this, "spr_va", g.vAx, g.vAy);
    }
    eng().draw_self(*this);
}

// ---------------------------------------------------------------- the letter

void letter::events(EventTable<letter>& e) {
    e.create(&letter::create);
    e.step(&letter::step);
    e.draw(&letter::draw);
}

void letter::create() {
    Engine& e = eng();
    const char* picture = by_language(*this, "bg_letter_en", "bg_letter_fr", "bg_letter_de");
    // Only the first layer that is not a foreground gets the letter's picture; the break leaves
    // the others as they were.
    for (BackgroundLayer& l : e.backgrounds) {
        if (l.foreground) continue;
        l.index = e.assets.background_index(picture);
        break;
    }
    e.ads.remove_banner();
    e.play(e.sound_index("snd_music_athletic"), 98, true);
    View& v = rt().view();
    // The view follows this type, so changing y is what scrolls the picture. The instance itself
    // draws only the signs beside it.
    v.follow = &type();
    v.vborder = 240;
    y = letter_top;
    keys = VKletter(*this);
}

// Going down from 96, steps of 5 reach 336 and a step of 2 ends on 338. Going back up from 338
// gives 333, and so on to 98 and then 93, since 98 is still above the top limit. From 93 the way
// down passes 333 and lands on 338 directly, so both paths reach the exact value the exit tests
// for. Changing a limit or a step must keep that true.
void letter::step() {
    const Input& in = eng().input;
    const int up = key_letter('W'), down = key_letter('S');
    if (in.down(up) && gt(y, letter_top)) {
        y -= 5;
    } else if (in.down(down) && lt(y, letter_bottom)) {
        y += 5;
    } else if (in.down(down) && eq(y, letter_bottom)) {
        y += 2;
    } else if (in.pressed(down) && eq(y, letter_end)) {
        // Leaving needs a fresh press, not a held key, so a player who scrolls down with S held
        // stops at the end and can still read the last lines.
        eng().mixer.stop(eng().sound_index("snd_music_athletic"));
        rt().goto_room(rt().room_index("rm_intro"));
    }
}

void letter::draw() {
    const double vy = rt().view().y;
    // The up sign is hidden once y is at or above the top limit, where W no longer moves anything.
    if (gt(y, letter_top)) draw_at(*this, "spr_letterup", 336, vy + 140);
    draw_at(*this, eq(y, letter_end) ? "spr_letterok" : "spr_letterdown", 336, vy + 180);
}

// ---------------------------------------------------------------- the tutorial's guide

void intro::events(EventTable<intro>& e) {
    e.create(&intro::create);
    e.step(&intro::step);
    e.alarm(0, &intro::show);
    e.alarm(1, &intro::jumped);
}

void intro::create() {
    varmsg = intro_welcome_text(*this);
    alarm[0] = 25;
    apressed = 0;
    moved = 0;
    read_start();
}

// The player may come after the guide in the room, or not be there yet: the start point is his x the
// first time the guide sees him, never a default the walk would be measured from.
void intro::read_start() {
    // The start is taken once. Both create and step call this, so a player who appears later is
    // still caught, and later calls cannot shift the point the distance is measured from.
    if (has_start_) return;
    const pimo* p = first<pimo>();
    if (p == nullptr) return;
    taviscox = p->x;
    has_start_ = true;
}

void intro::step() {
    read_start();
    // Jumps before the first box has opened are ignored. apressed stays 0 until alarm 1 fires five
    // frames later, so another jump within that time starts both alarms again.
    if (welcomed_ && apressed == 0 && keywire_pressed(*this, "jump")) {
        varmsg = intro_buttons_text(*this);
        // The messages share varmsg and alarm 0, so setting a new one replaces any that is still
        // waiting.
        alarm[0] = 80;
        alarm[1] = 5;
    }
    if (apressed == 1 && moved == 0 && has_start_) {
        const pimo* p = first<pimo>();
        // Either direction counts, and the distance must exceed 128: from a start at 200, an x of
        // 328 is not enough, but 329 or 71 is.
        if (p != nullptr && std::abs(p->x - taviscox) > 128) {
            moved = 1;
            varmsg = intro_moves_text(*this);
            alarm[0] = 1;
        }
    }
}

void intro::show() {
    // Set on every message, though only the first one changes it; from here on a jump can bring
    // the second text.
    welcomed_ = true;
    open_box(*this, varmsg);
}

void intro::jumped() { apressed = 1; }

void register_intro_types(Registry& r) {
    r.add<intropimo>({"intropimo", "spr_pimo_small_walk"});
    r.add<letter>({"letter"});
    r.add<intro>({"intro"});
}

}  // namespace tav
