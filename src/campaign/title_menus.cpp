/*
 * Runs the menus around the title screen, which take each other's place at the same position: a
 * choice or a step back creates the next menu and destroys the current one. They share one step,
 * which moves the selection and then calls the menu's own choose or back, and one way of drawing.
 * Choosing a slot puts its two file names into the game state, where the loading here and later
 * saves find them. The first title menu also resets the game state and starts the ads, the music
 * and the credit; the one used on the way back does not.
 */
#include "campaign/title_menus.hpp"

#include <cctype>
#include <functional>

#include "campaign/showads.hpp"
#include "campaign/slot_files.hpp"
#include "core/game.hpp"
#include "core/routines.hpp"
#include "platform/engine.hpp"
#include "platform/math.hpp"

namespace tav {
namespace {

constexpr double menu_alpha = 0.7;
// These three are alarm numbers, not durations. The title menu uses all of them at once, so they
// have to differ.
constexpr int listen_timer = 0;
constexpr int fade_timer = 1;
constexpr int music_timer = 2;

void sound(Engine& e, const char* name) { e.play(e.sound_index(name)); }

// A room name that is not found gives a negative index, and the current room then stays.
void go_to(Runtime& rt, const char* room) {
    const int index = rt.room_index(room);
    if (index >= 0) rt.goto_room(index);
}

// The author credit in the title's top-left corner: a by-line, and the author's alias under it.
std::array<std::string, 2> author_credit(const std::string& language) {
    if (language == "fr") return {"Un jeu de l'equipe Tavisco", "(TC)"};
    if (language == "de") return {"Ein Spiel der Tavisco-Crew", "(TC)"};
    return {"A game by the Tavisco crew", "(TC)"};
}

}  // namespace

// The position of a text is its entry number: choose_from_title takes 0 as play, 2 as options and
// the middle one as the editor.
MenuTexts title_texts(const std::string& language) {
    if (language == "fr") return {"Jouer", "Mes niveaux", "Options"};
    if (language == "de") return {"Spielen", "Meine Lvl", "Optionen"};
    return {"Play", "My lvls", "Options"};
}

// Used by both the slot menu and the delete menu; the entry number goes straight to slot_files, so
// the order has to match save_slots.
MenuTexts slot_texts(const std::string& language) {
    if (language == "fr") return {"Fichier A", "Fichier B", "Fichier C"};
    if (language == "de") return {"Datei A", "Datei B", "Datei C"};
    return {"File A", "File B", "File C"};
}

MenuTexts options_texts(const std::string& language) {
    if (language == "fr") return {"Supprimer", "Boutons", "Credits"};
    if (language == "de") return {"Loeschen", "Knoepfe", "Credits"};
    return {"Delete", "Buttons", "Credits"};
}

// ---- What the five menus share ----

template <class T> void titlemenu::replace_by() {
    // The new menu is created first, while this one's position is at hand. After the destroy
    // below, a caller should have nothing left to do with this menu.
    rt().create<T>(x, y);
    destroy();
}

void titlemenu::set_up(const MenuTexts& texts) {
    GameState& g = global(*this);
    // Each menu empties the map and the card board when it opens, so nothing of a campaign played
    // before is mixed into the slot chosen next. This has to come before a record is loaded, as it
    // does: the slot menu loads in choose, after its create.
    g.worldmap.clear();
    g.cardgame.clear();
    keys = VKStartmenu(*this);
    menu = texts;
}

// Jump opened this menu, and until ready is 1 again jumped ignores it, so the same press cannot
// also pick the first entry, which in the delete menu would erase slot A. Moving the selection and
// backing out are not held up.
void titlemenu::deaf_at_first() {
    ready = 0;
    alarm[listen_timer] = 10;
}

bool titlemenu::jumped() const { return ready == 1 && keywire_pressed(*this, "jump"); }
bool titlemenu::backed_out() const { return keywire_pressed(*this, "special"); }

// The selection stays within 0..2 and does not wrap round: up at 0 and down at 2 change nothing
// and make no sound. The bounds keep the index into menu valid too.
void titlemenu::move_selection() {
    if (keywire_pressed(*this, "up") && menu_choice > 0) {
        menu_choice -= 1;
        sound(eng(), "snd_move");
    } else if (keywire_pressed(*this, "down") && menu_choice < 2) {
        menu_choice += 1;
        sound(eng(), "snd_move");
    }
}

void titlemenu::step() {
    // The move comes first, so a jump in the same step picks the entry just moved to. When jump
    // and special come together, the jump wins.
    move_selection();
    if (jumped()) {
        choose(static_cast<int>(menu_choice));
    } else if (backed_out()) {
        back();
    }
}

void titlemenu::mute() {
    GameState& g = global(*this);
    // 1 means muted, with the gain at 0. The value also serves as the image number of the sound
    // button in draw_menu, so it has to stay 0 or 1.
    g.vmbutton = g.vmbutton == 0 ? 1 : 0;
    eng().mixer.set_gain(g.vmbutton == 1 ? 0 : 1);
}

void titlemenu::draw_menu() {
    Engine& e = eng();
    const GameState& g = global(*this);
    e.draw_sprite(e.sprite_index("spr_pause"), 0, x, y, 1, 1, 0, 0xFFFFFF, menu_alpha);
    if (g.font != nullptr) {
        TextStyle centred;
        centred.halign = HAlign::center;
        centred.alpha = menu_alpha;
        for (int i = 0; i < 3; ++i) {
            // The selected entry is told apart by its lower case; the others are in capitals. The
            // rows lie at y - 25, y - 5 and y + 15.
            const std::string entry = menu_choice == i ? string_lower(menu[static_cast<std::size_t>(i)]) : string_upper(menu[static_cast<std::size_t>(i)]);
            e.canvas().draw_text(*g.font, x, y - 25 + 20 * i, entry, centred);
        }
    }
    const View& v = rt().view();
    if (touch_keys_shown(*this)) {
        e.draw_sprite(e.sprite_index("spr_va"), 0, v.x + g.vAx, v.y + g.vAy, 1, 1, 0, 0xFFFFFF, menu_alpha);
        e.draw_sprite(e.sprite_index("spr_vb"), 0, v.x + g.vBx, v.y + g.vBy, 1, 1, 0, 0xFFFFFF, menu_alpha);
        e.draw_sprite(e.sprite_index("spr_vup"), 0, v.x + 16, v.y + 114, 1, 1, 0, 0xFFFFFF, menu_alpha);
        e.draw_sprite(e.sprite_index("spr_vdown"), 0, v.x + 16, v.y + 162, 1, 1, 0, 0xFFFFFF, menu_alpha);
    }
    e.draw_sprite(e.sprite_index("spr_vsound"), g.vmbutton, v.x + 362, v.y + 7, 1, 1, 0, 0xFFFFFF, menu_alpha);
}

// ---- The title menu ----

void titlescreen::events(EventTable<titlescreen>& e) {
    e.create(&titlescreen::create);
    menu_events(e);
    e.alarm(fade_timer, &titlescreen::start_fading);
    e.alarm(music_timer, &titlescreen::start_music);
}

// The game state is reset before set_up fills in the menu, which itself works on that state. The
// credit has 120 frames before its fade is due; at 0.01 a step it then takes about 100 more to
// vanish.
void titlescreen::create() {
    rt().create<showads>(x, y);
    init_globals(global(*this), eng());
    menu_choice = 0;
    fade = 1;
    alarm[fade_timer] = 120;
    alarm[music_timer] = 2;
    set_up(title_texts(eng().language));
}

void titlescreen::start_music() { eng().play(eng().sound_index("snd_titlemusic"), 98, true); }

void titlescreen::step() {
    // Stops at exactly 0, so the credit is gone for good rather than drawn at a hair above nothing.
    if (fading_ && gt(fade, 0)) fade = gt(fade - 0.01, 0) ? fade - 0.01 : 0;
    // Runs last because a choice made in it can replace and destroy this menu.
    titlemenu::step();
}

// Jump on either title menu: the slot menu, the editor or the options.
static void choose_from_title(titlemenu& menu, int entry, const std::function<void()>& to_slots,
                       const std::function<void()>& to_options) {
    Engine& e = menu.eng();
    sound(e, "snd_enterstage");
    sound(e, "snd_correct");
    // Entries run from 0 to 2, so the last branch is the middle one, the editor. The two callbacks
    // are there because each title menu has to replace itself.
    if (entry == 0) {
        to_slots();
    } else if (entry == 2) {
        to_options();
    } else {
        // A test play in the editor must not leave the last slot's name behind, or the next save would
        // write a fresh campaign over that slot.
        global(menu).file.clear();
        // The editor's room is looked up by its name: a game built without it stays on the title.
        go_to(menu.rt(), "rm_CustomLevels");
    }
}

void titlescreen::choose(int entry) {
    choose_from_title(*this, entry, [this] { replace_by<titlescreenplay>(); },
                      [this] { replace_by<titlescreenoptions>(); });
}

void titlescreen::draw_menu() {
    titlemenu::draw_menu();
    const GameState& g = global(*this);
    if (eq(fade, 0) || g.messagefont == nullptr) return;
    const View& v = rt().view();
    TextStyle faded;
    faded.alpha = fade;
    const std::array<std::string, 2> credit = author_credit(eng().language);
    eng().canvas().draw_text(*g.messagefont, v.x + 2, v.y + 2, credit[0], faded);
    eng().canvas().draw_text(*g.messagefont, v.x + 2, v.y + 10, credit[1], faded);
}

// ---- The title menu on the way back ----

void titlescreenreturn::events(EventTable<titlescreenreturn>& e) {
    e.create(&titlescreenreturn::create);
    menu_events(e);
}

// Leaves the game state, the ads and the music as the first title menu set them up, so coming back
// from a submenu does not start them a second time.
void titlescreenreturn::create() { set_up(title_texts(eng().language)); }

void titlescreenreturn::choose(int entry) {
    choose_from_title(*this, entry, [this] { replace_by<titlescreenplay>(); },
                      [this] { replace_by<titlescreenoptions>(); });
}

// ---- The slot menu ----

void titlescreenplay::events(EventTable<titlescreenplay>& e) {
    e.create(&titlescreenplay::create);
    menu_events(e);
}

void titlescreenplay::create() {
    set_up(slot_texts(eng().language));
    deaf_at_first();
}

void titlescreenplay::choose(int slot) {
    Engine& e = eng();
    GameState& g = global(*this);
    sound(e, "snd_enterstage");
    sound(e, "snd_letsgo");
    e.mixer.stop(e.sound_index("snd_titlemusic"));
    const SlotFiles files = slot_files(slot);
    // Both names are stored before anything is loaded, for a new game as well: the save menu
    // writes to g.file and refuses to save while it is empty.
    g.file = files.file;
    g.antihackfile = files.antihackfile;
    // The record's reader chooses between the slot file and its twin; a slot with either file is a game
    // under way, one with neither a new game.
    const bool record = e.storage.exists(g.file) || e.storage.exists(g.antihackfile);
    if (record) load_slot(e, g, g.file);
    if (record) {
        return_to_map(*this);
    } else {
        go_to(rt(), "rm_beforeletter");
    }
}

void titlescreenplay::back() {
    sound(eng(), "snd_wrong");
    // Goes to the returning title menu rather than the first one, whose create would reset the
    // game state and start the credit over.
    replace_by<titlescreenreturn>();
}

// ---- The options menu ----

void titlescreenoptions::events(EventTable<titlescreenoptions>& e) {
    e.create(&titlescreenoptions::create);
    menu_events(e);
}

void titlescreenoptions::create() {
    set_up(options_texts(eng().language));
    deaf_at_first();
}

void titlescreenoptions::choose(int entry) {
    sound(eng(), "snd_enterstage");
    sound(eng(), "snd_correct");
    if (entry == 0) {
        replace_by<titlescreendelete>();
    } else {
        // Entry 0 is handled above, so 1 opens the room for placing the buttons and 2 the credits.
        go_to(rt(), entry == 1 ? "rm_PlaceVKs" : "rm_credits");
    }
}

void titlescreenoptions::back() {
    sound(eng(), "snd_wrong");
    replace_by<titlescreenreturn>();
}

// ---- The delete menu ----

void titlescreendelete::events(EventTable<titlescreendelete>& e) {
    e.create(&titlescreendelete::create);
    menu_events(e);
}

void titlescreendelete::create() {
    set_up(slot_texts(eng().language));
    deaf_at_first();
}

// Erases the slot at once, without asking, and leaves this menu open for another choice.
void titlescreendelete::choose(int slot) {
    Engine& e = eng();
    GameState& g = global(*this);
    sound(e, "snd_enterstage");
    sound(e, "snd_correct");
    // Reset first, because the save at the end writes this state: the slot then holds a fresh
    // campaign, not whatever was last in memory.
    init_globals(g, e);
    const SlotFiles files = slot_files(slot);
    g.file = files.file;
    g.antihackfile = files.antihackfile;
    // The twin goes before the slot file. A twin left alone would be loaded in place of the
    // missing file and bring the erased game back.
    if (e.storage.exists(g.antihackfile)) e.storage.remove(g.antihackfile);
    if (e.storage.exists(g.file)) e.storage.remove(g.file);
    save_slot(e, g, g.file);
}

void titlescreendelete::back() {
    sound(eng(), "snd_wrong");
    replace_by<titlescreenoptions>();
}

void register_title_menu_types(Registry& r) {
    r.add<titlescreen>({"titlescreen"});
    r.add<titlescreenreturn>({"titlescreenreturn"});
    r.add<titlescreenplay>({"titlescreenplay"});
    r.add<titlescreenoptions>({"titlescreenoptions"});
    r.add<titlescreendelete>({"titlescreendelete"});
}

}  // namespace tav
