/*
 * Gives map nodes their behaviour before, during and after a visit. create reads the node's
 * worldmap entry, where "W" means used and brings the used look through user event 0. User event 3
 * starts the visit and user event 2 records it; panels then raise user event 1 to play a passing
 * picture, which animation_end swaps for the lasting one where the kind has one. Checkpoints and
 * pipe types travel through the global state, and alarm 0 picks them up on the map one frame after
 * create.
 */
#include "campaign/map_nodes.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "campaign/map_state.hpp"
#include "campaign/worldmap_player.hpp"
#include "core/game.hpp"
#include "core/routines.hpp"

namespace tav {

namespace {

void go_to_room(const Instance& i, const char* room) {
    const int index = i.rt().room_index(room);
    // A name that is not in the room order leaves the player where he is.
    if (index >= 0) i.rt().goto_room(index);
}

void play(const Instance& i, const char* sound) { i.eng().play(i.eng().sound_index(sound)); }
void set_sprite(Instance& i, const char* name) { i.sprite_index = i.rt().sprite_index(name); }

std::string cased(std::string s, bool upper) { return upper ? string_upper(std::move(s)) : string_lower(std::move(s)); }

// A field holding a name in one language: it replaces the name only when that is the device's language.
template <class T> void add_language_name(FieldTable<T>& f, const std::string& field, const char* language) {
    // The lambda keeps the language pointer itself, so it must outlive the field table; both calls
    // pass literals.
    f.add(field, [language](Instance& i, const FieldValue& v) {
        if (i.eng().language == language) static_cast<worldparent&>(i).levelname = v.text;
    });
}

}  // namespace

std::string node_name(const Instance& i, const char* en, const char* fr, const char* de) {
    const std::string& l = i.eng().language;
    return l == "fr" ? fr : l == "de" ? de : en;
}

void worldparent::fields(FieldTable<worldparent>& f) {
    // This field writes in every language, so a translated name lasts only if it is applied after
    // this one.
    f.add("levelname", &worldparent::levelname);
    add_language_name(f, "levelname_fr", "fr");
    add_language_name(f, "levelname_de", "de");
    f.add("ready", &worldparent::ready);
}

// ---------------------------------------------------------------- panels

void panelparent::events(EventTable<panelparent>& e) {
    e.create(&panelparent::create);
    e.alarm(0, &panelparent::adopt_checkpoint);
    e.user(3, &panelparent::enter);
    e.user(2, &panelparent::mark);
    e.room_end(&panelparent::room_end);
}

void panelparent::fields(FieldTable<panelparent>& f) {
    f.add("levelnumb", &panelparent::levelnumb);
    f.add("myroom", [](Instance& i, const FieldValue& v) {
        double room = v.number;
        // Room data may give a number or a room name. A number is stored as it stands and looked
        // up only on entry, while an unknown name throws at once.
        if (!v.is_number) {
            room = i.rt().room_index(v.text);
            if (room < 0) throw std::invalid_argument("no room " + v.text + " in the room order");
        }
        static_cast<panelparent&>(i).myroom = room;
    });
}

void panelparent::create() {
    totallevelnumb = 0;
    ValueMap& wm = global(*this).worldmap;
    const std::string key = node_key(id);
    // A node met for the first time gets an entry of four zeros, so the code below has something
    // to read in either case.
    if (!wm.count(key)) wm[key] = "0000";
    const Value& v = wm[key];
    // Both tests are needed: an entry may hold a number, and only the text "W" counts as beaten.
    // Anything else is read as the panel's open sides.
    if (!v.is_number && v.text == "W") {
        beaten = 1;
        user(0);
    } else {
        beaten = 0;
        open = open_sides(v);
    }
    ready = 0;
    cpoint = noone;
    // The checkpoint is looked for a frame later, so the map player may be created after this
    // panel and still be found.
    alarm[0] = 1;
}

void panelparent::adopt_checkpoint() {
    GameState& g = global(*this);
    const mappimo* p = first<mappimo>();
    // Only the panel under the map player takes the checkpoint. Moving it into cpoint and clearing
    // the global one keeps a second panel from taking it too.
    if (g.checkpoint != noone && p != nullptr && rt().overlaps(*this, x, y, *p)) {
        cpoint = g.checkpoint;
        g.checkpoint = noone;
    }
}

void panelparent::enter() {
    GameState& g = global(*this);
    g.totallevelnumb = totallevelnumb;
    const int room = static_cast<int>(myroom);
    // Without a checkpoint the visit starts in the panel's own room. A number with no room data
    // behind it changes nothing, so the player stays on the map.
    if (cpoint == noone) {
        if (rt().room_data(room) != nullptr) rt().goto_room(room);
        return;
    }
    // Hands back the checkpoint that adopt_checkpoint took away, so the room about to open can
    // find it; the destination is then checkpointroom, not myroom.
    g.checkpoint = cpoint;
    const int at = static_cast<int>(g.checkpointroom);
    if (rt().room_data(at) != nullptr) rt().goto_room(at);
}

void panelparent::mark() {
    // A panel that is already beaten keeps its look, and neither sound nor picture plays again.
    if (beaten != 0) return;
    beaten = 1;
    global(*this).worldmap[node_key(id)] = "W";
    user(1);
}

void panelparent::room_end() {
    // Open sides may have changed during the stay, so they are saved on leaving. A beaten panel is
    // skipped, since this would overwrite its "W".
    if (beaten == 0) global(*this).worldmap[node_key(id)] = open_text(open);
}

void panelparent::beat_with(const char* beat_sprite) {
    set_sprite(*this, beat_sprite);
    // Starts from the first frame, so the passing picture runs in full before animation_end
    // replaces it.
    image_index = 0;
    play(*this, "snd_inventory");
}

void panelparent::beaten_look_with(const char* beaten_sprite) {
    set_sprite(*this, beaten_sprite);
    image_speed = 0.15;
}

void panelparent::finish_beat(const char* beat_sprite, const char* beaten_sprite) {
    // The event comes at the end of any animation, so the sprite is compared first; only the
    // passing picture is swapped, and an idle or beaten one keeps looping.
    if (sprite_index == rt().sprite_index(beat_sprite)) beaten_look_with(beaten_sprite);
}

// The kinds differ in their pictures and the case of their names; the table of each is its block below.
#define TAV_PANEL_KIND(kind, beat_sprite, beaten_sprite, upper)                                        \
    void kind::room_start() { levelname = cased(levelname, upper); }                               \
    void kind::beaten_look() { beaten_look_with(beaten_sprite); }                                  \
    void kind::beat() { beat_with(beat_sprite); }                                                  \
    void kind::animation_end() { finish_beat(beat_sprite, beaten_sprite); }                        \
    void kind::events(EventTable<kind>& e) {                                                       \
        e.create(&kind::create);                                                                   \
        e.room_start(&kind::room_start);                                                           \
        e.user(0, &kind::beaten_look);                                                             \
        e.user(1, &kind::beat);                                                                    \
        e.animation_end(&kind::animation_end);                                                     \
    }

// The false turns these kinds' names to lower case, so "Old Tower" becomes "old tower"; levelpanel
// and start use upper case. It happens at room start because room data, which sets the name, runs
// after create.
TAV_PANEL_KIND(leveltower, "spr_maptowerbeat", "spr_maptowerbeaten", false)
TAV_PANEL_KIND(levelcastle, "spr_mapfortbeat", "spr_mapfortbeaten", false)
TAV_PANEL_KIND(ship, "spr_shipbeat", "spr_shipbeaten", false)
#undef TAV_PANEL_KIND

void leveltower::create() {
    levelname = "";
    // A default for a panel whose room data names no room. These defaults are set in create so
    // that the fields, applied later, can replace them.
    myroom = -1;
    image_speed = 0.15;
    panelparent::create();
}
void levelcastle::create() {
    levelname = "";
    myroom = -1;
    image_speed = 0.15;
    panelparent::create();
}
void ship::create() {
    levelname = "";
    myroom = -1;
    image_speed = 0.15;
    panelparent::create();
}

void levelpanel::events(EventTable<levelpanel>& e) {
    e.create(&levelpanel::create);
    e.room_start(&levelpanel::room_start);
    e.user(0, &levelpanel::beaten_look);
    e.user(1, &levelpanel::beat);
    e.animation_end(&levelpanel::animation_end);
    e.draw(&levelpanel::draw);
}

void levelpanel::create() {
    levelnumb = 1;
    levelname = "";
    myroom = -1;
    image_speed = 0.15;
    panelparent::create();
}
void levelpanel::room_start() { levelname = cased(levelname, true); }
void levelpanel::beaten_look() { beaten_look_with("spr_levelbeaten"); }
void levelpanel::beat() { beat_with("spr_levelbeat"); }
void levelpanel::animation_end() { finish_beat("spr_levelbeat", "spr_levelbeaten"); }
void levelpanel::draw() {
    eng().draw_self(*this);
    // Level numbers start at 1 and frames at 0, so level 3 uses frame 2. Drawn after the panel to
    // lie on top of it.
    eng().draw_sprite(rt().sprite_index("spr_levelnumbers"), levelnumb - 1, x + 5, y + 5);
}

void start::events(EventTable<start>& e) {
    e.create(&start::create);
    e.room_start(&start::room_start);
    e.user(0, &start::beaten_look);
    e.user(1, &start::beat);
}

void start::create() {
    // The shared create runs first here, so the fixed name, number and room below are the ones
    // that stand.
    panelparent::create();
    image_speed = 0.15;
    levelname = "intro";
    levelnumb = 0;
    myroom = 11;   // rm_intro, the tutorial
    ready = 0;
}
void start::room_start() { levelname = cased(levelname, true); }
void start::beat() {
    // The sprite is spr_start again, not a passing picture, so this kind needs no animation_end
    // handler.
    set_sprite(*this, "spr_start");
    image_index = 0;
    play(*this, "snd_inventory");
}

// ---------------------------------------------------------------- prize house

void mushhouse::events(EventTable<mushhouse>& e) {
    e.create(&mushhouse::create);
    e.user(0, &mushhouse::used_look);
    e.user(3, &mushhouse::enter);
    e.user(2, &mushhouse::mark);
    e.animation_end(&mushhouse::animation_end);
}

void mushhouse::fields(FieldTable<mushhouse>& f) {
    // Each slot of the array has its own field, so room data can set one and leave the others
    // alone.
    f.add("powerup0", [](Instance& i, const FieldValue& v) { static_cast<mushhouse&>(i).powerup[0] = v.number; });
    f.add("powerup1", [](Instance& i, const FieldValue& v) { static_cast<mushhouse&>(i).powerup[1] = v.number; });
    f.add("powerup2", [](Instance& i, const FieldValue& v) { static_cast<mushhouse&>(i).powerup[2] = v.number; });
}

void mushhouse::create() {
    ready = 0;
    ValueMap& wm = global(*this).worldmap;
    const std::string key = node_key(id);
    if (!wm.count(key)) wm[key] = "0000";
    // Same marks as the panels use, but a house has no open sides: anything other than "W" just
    // means it is still unused.
    if (!wm[key].is_number && wm[key].text == "W") {
        user(0);
        ready = 1;
    }
    totallevelnumb = 0;
    image_speed = 0.15;
    levelname = node_name(*this, "pomegranate house", "maison grenade", "granatapfelhaus");
}

void mushhouse::enter() {
    GameState& g = global(*this);
    g.totallevelnumb = 0;
    // The prizes go into the global state before the room changes, because the house's room has to
    // read them without this node.
    g.prize = powerup;
    go_to_room(*this, "rm_mushroomhouse");
}

void mushhouse::used_look() {
    set_sprite(*this, "spr_mushhousebeaten");
    image_speed = 0.15;
}

void mushhouse::mark() {
    ready = 1;
    // Recorded before the picture plays, so leaving the map during the animation does not lose the
    // visit.
    global(*this).worldmap[node_key(id)] = "W";
    set_sprite(*this, "spr_mushhousebeat");
    image_index = 0;
    play(*this, "snd_inventory");
}

void mushhouse::animation_end() {
    if (sprite_index == rt().sprite_index("spr_mushhousebeat")) used_look();
}

// ---------------------------------------------------------------- map pipe

void mappipe::events(EventTable<mappipe>& e) {
    e.create(&mappipe::create);
    e.alarm(0, &mappipe::back_from_area);
    e.user(3, &mappipe::enter);
}

void mappipe::fields(FieldTable<mappipe>& f) {
    f.add("pipetype", &mappipe::pipetype);
    f.add("destx", &mappipe::destx);
    f.add("desty", &mappipe::desty);
}

void mappipe::create() {
    ValueMap& wm = global(*this).worldmap;
    // The entry is a one-time mark left by enter. Finding it means the player went into this pipe,
    // and erasing it keeps a later load of the map from treating him as coming back again.
    if (auto it = wm.find(node_key(id)); it != wm.end()) {
        wm.erase(it);
        alarm[0] = 1;
    }
    levelname = node_name(*this, "pipe", "tuyau", "rohr");
    ready = 0;
}

void mappipe::enter() {
    GameState& g = global(*this);
    g.pipetype = pipetype;
    // Written before the room change, so that create finds it when the map is loaded again.
    g.worldmap[node_key(id)] = 1;
    g.pimostart = 1;
    go_to_room(*this, "rm_mappipearea");
}

void mappipe::back_from_area() {
    mappimo* p = first<mappimo>();
    if (p == nullptr) return;
    // A pipe with no destination, (0, 0), leads nowhere: the map's corner is sea, off every path.
    const bool has_destination = destx != 0 || desty != 0;
    // A global type that still equals this pipe's leaves the player where he is. If the pipe has
    // type 1 and the global one is now 2, with a destination of (160, 96), he is moved to that
    // point.
    if (pipetype != global(*this).pipetype && has_destination) {
        p->x = destx;
        p->y = desty;
    }
    // Done whether or not he was moved, so the return point matches where he now stands.
    p->returnx = p->x;
    p->returny = p->y;
}

void register_map_node_types(Registry& r) {
    // Base types are registered ahead of the types that name them as their parent.
    r.add<worldparent>({"worldparent", ""});
    r.add<panelparent, worldparent>({"panelparent", ""});
    r.add<levelpanel, panelparent>({"levelpanel", "spr_levelpanel"});
    r.add<leveltower, panelparent>({"leveltower", "spr_maptower"});
    r.add<levelcastle, panelparent>({"levelcastle", "spr_mapfort"});
    r.add<ship, panelparent>({"ship", "spr_ship"});
    r.add<start, panelparent>({"start", "spr_start"});
    r.add<mushhouse, worldparent>({"mushhouse", "spr_mushhouse"});
    r.add<mappipe, worldparent>({"mappipe", "spr_mappipe"});
}

}  // namespace tav
