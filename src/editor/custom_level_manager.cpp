/*
 * Lets the player compose a level in a room and turns it into text records and back. Placed
 * objects stand as CLFakeObj proxies, while a tile exists twice, in the engine's tile layer and as
 * a string in tileslist. Saving gathers both kinds into CLstring for the file; snapshot gathers
 * them into CLtemp, from which rebuild restores the scene after the picker or the settings dialog
 * and from which test play builds real instances. In a frame, begin_step turns keys into changes
 * of mode, step looks after widgets and palette, and end_step derives the view from the manager's
 * own position. A load takes two passes joined by CLreload: the first checks the file and resizes
 * the room, the second fills the room entered again.
 */
#include "editor/custom_level_manager.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/game.hpp"
#include "editor/dialog_widgets.hpp"
#include "editor/scene_parts.hpp"
#include "level/levelmanager.hpp"
#include "objects/warps.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

constexpr double start_x = 152, start_y = 112;   // where the manager stands at creation: the view's origin
constexpr double view_step = 16;
constexpr double notice_time = 180;
constexpr const char* tileset_name = "bg_ground";
constexpr const char* picker_name = "bg_CLpicker";
constexpr double picker_origin = 64;   // the tileset's top-left corner in the picker image
constexpr const char* name_prompt = "Name of the level :";
// The dialogs' widgets, at fixed places of the view.
constexpr double widget_x = 112, name_y = 58, background_y = 93, music_y = 126, load_y = 110;
constexpr double widget_w = 144, widget_h = 16, widget_rows = 5;
constexpr int test_view_w = 384, test_view_h = 216;   // the game's view, which test play plays in
constexpr double test_time = 500;

// Gives nullptr when there is no layer behind the level, so callers test the result. The pointer
// leads into the engine's own list; they use it at once and do not keep it.
BackgroundLayer* first_background(Engine& e) {
    for (BackgroundLayer& l : e.backgrounds) {
        if (!l.foreground) return &l;
    }
    return nullptr;
}

// Rounds down with floor rather than by truncation, so a negative coordinate goes to the cell on
// its left too. With cells of 16 pixels, 37 gives 32 and -5 gives -16.
double cell_of(double v) { return std::floor(v / level_cell) * level_cell; }

std::string lower(std::string_view s) {
    std::string out(s);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for letters outside ASCII.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Cuts out the first occurrence wherever it stands, not just at the front; this is how it serves
// both the asset prefixes and the ".lvl" ending. Text without the part comes back unchanged.
std::string without_first(std::string_view s, std::string_view part) {
    std::string out(s);
    if (const auto at = out.find(part); at != std::string::npos) out.erase(at, part.size());
    return out;
}

// The prefix goes before the underscore is looked for, otherwise its own underscore would be the
// one turned into a blank. "bg_Night_Sky_2" becomes "Night_Sky_2", then "Night Sky_2", then "night
// sky_2".
std::string display_name(std::string_view asset, std::string_view prefix) {
    std::string out = without_first(asset, prefix);
    if (const auto at = out.find('_'); at != std::string::npos) out[at] = ' ';
    return lower(out);
}

std::string background_name(const Engine& e, double index) {
    const Background* b = e.assets.background_at(static_cast<int>(index));
    return b != nullptr ? background_display_name(b->name) : "";
}

std::string sound_name(const Engine& e, double index) {
    const Sound* s = e.sounds.by_index(static_cast<int>(index));
    return s != nullptr ? sound_display_name(s->name) : "";
}

// Dialogs keep ids instead of pointers, and this turns an id back into a typed widget at the
// moment of use. The result is nullptr if nothing is found, if the instance is no longer alive or
// if it is of another type.
template <class T> T* widget(const Instance& self, InstanceId id) {
    Instance* i = self.rt().find_any(id);
    return i != nullptr && i->alive() ? dynamic_cast<T*>(i) : nullptr;
}

}  // namespace

std::string background_display_name(std::string_view asset) { return display_name(asset, "bg_"); }
std::string sound_display_name(std::string_view asset) { return display_name(asset, "snd_"); }

// Placing hangs on the release and erasing on the held button, so one click places one thing while
// a drag with the eraser sweeps over many cells.
void CustomLevelManager::events(EventTable<CustomLevelManager>& e) {
    e.create(&CustomLevelManager::create);
    e.begin_step(&CustomLevelManager::begin_step);
    e.step(&CustomLevelManager::step);
    e.end_step(&CustomLevelManager::end_step);
    e.draw(&CustomLevelManager::draw);
    e.mouse(MouseEvent::global_left_released, &CustomLevelManager::pointer_released);
    e.mouse(MouseEvent::global_left_down, &CustomLevelManager::pointer_held);
    e.user(0, &CustomLevelManager::save);
    e.user(1, &CustomLevelManager::load);
    e.user(2, &CustomLevelManager::test_play);
    e.user(3, &CustomLevelManager::snapshot);
    e.user(4, &CustomLevelManager::rebuild);
    e.alarm(settings_alarm, &CustomLevelManager::remove_settings_widgets);
    e.alarm(picker_alarm, &CustomLevelManager::open_picker);
    e.alarm(load_alarm, &CustomLevelManager::remove_load_list);
}

void CustomLevelManager::create() {
    eng().ads.remove_banner();
    for (const BackgroundLayer& l : eng().backgrounds) {
        if (!l.foreground) {
            // The room's own picture is the starting choice, until a loaded file or the settings
            // dialog sets another.
            CLbackground = l.index;
            break;
        }
    }
    rt().create<CLdrawgrid>(0, 0);
    x = start_x, y = start_y;
    rt().create<CLpreview>(x, y);
    set_up_keys();
    myfile = level_file_name(CLlvlname);
    // A load entered the room again, at the level's size: the level comes back from its file.
    GameState& g = global(*this);
    if (!g.CLreload.empty()) {
        myfile = std::move(g.CLreload);
        // CLreload doubles as the flag for a pending load. A moved-from string has no guaranteed
        // content, so this clear is what keeps a later entry of the room from loading again.
        g.CLreload.clear();
        load_into_room();
    }
}

// Reads parameters and loading, so it has to be called after they take their new values. It starts
// from the full set each time, which is how an OK key taken away earlier returns when its dialog
// opens; -1 marks a key that is not there.
void CustomLevelManager::set_up_keys() {
    keys = VKCustomLevels(*this);
    // The dialogs' OK keys lie over the editing area and press U (also the view's up key) and M: they belong
    // to their dialogs while these are open, not to every tap on the level.
    if (parameters != 1) {
        eng().input.remove_onscreen_key(keys.vPARAMETERSOK);
        keys.vPARAMETERSOK = -1;
    }
    if (loading != 1) {
        eng().input.remove_onscreen_key(keys.vLOADINGOK);
        keys.vLOADINGOK = -1;
    }
}

bool CustomLevelManager::key(int k) const { return eng().input.pressed_itself(k); }

int CustomLevelManager::tileset() const { return eng().assets.background_index(tileset_name); }

// Works in view coordinates, so the answer does not depend on how far the level is scrolled. With
// the view at x 32, room x 300 is 268 in the view and left of the corner button. The limits 51,
// 21, 270 and 196 go with the places in draw_bars and must change together with them.
bool CustomLevelManager::pointer_in_editing_area() const {
    const Input& in = eng().input;
    const View& v = rt().view();
    const double vx = in.touch_room_x(0) - v.x, vy = in.touch_room_y(0) - v.y;
    return vx > 51 && vy > 21 && !(vx > 270 && vy > 196);
}

// The editing keys are tested before the OK keys. U both moves the view up and confirms the load
// dialog; as edit_mode is still false when the dialog's U arrives, the press that closes the
// dialog does not scroll the level as well.
void CustomLevelManager::begin_step() {
    if (edit_mode()) {
        view_keys();
        if (key('S')) save();
        // Test play and leaving put the editor away: no further key of this frame is the editor's.
        if (key('P')) {
            test_play();
            return;
        }
        if (key('G')) {
            leave();
            return;
        }
        // One chain, so that keys pressed in the same frame open a single dialog: L goes before O,
        // and O before T.
        if (key('L')) {
            open_load();
        } else if (key('O')) {
            open_settings();
        } else if (key('T') && selection.cls == palette_tilesets) {
            eng().input.clear();
            // Has to be taken now: open_picker destroys the proxies and the tile layer when the
            // alarm fires, and pick_tile brings the scene back from this text.
            snapshot();
            alarm[picker_alarm] = 10;
        }
    }
    // A press on an open list's row that lies over the dialog's OK key is the list's, not the key's.
    const bool list_took_press = eng().input.mouse_pressed(1) && open_list_besides(*this) != nullptr;
    if (loading == 1 && key('U') && !list_took_press) confirm_load();
    if (parameters == 1 && key('M') && !list_took_press) apply_settings();
    mute_key();
}

// Moves the manager, not the view; end_step makes the view follow. In a room 640 wide x climbs
// from 152 in steps of 16 and stops at 472, which asks for a view at 320. The limits are tested
// before the step, so x or y can pass them by less than one step, and the clamp in end_step
// absorbs that.
void CustomLevelManager::view_keys() {
    if (key('U') && y > start_y) y = y - view_step;
    if (key('J') && y < rt().room_height() - 88) y = y + view_step;
    if (key('H') && x > start_x) x = x - view_step;
    if (key('K') && x < rt().room_width() - 168) x = x + view_step;
}

void CustomLevelManager::mute_key() {
    if (!key('N')) return;
    GameState& g = global(*this);
    // A value of 1 means muted. The flag is in the global state, so it outlives this manager, and
    // draw_bars uses it directly as the frame of the sound button.
    g.vmbutton = g.vmbutton == 1 ? 0 : 1;
    eng().mixer.set_gain(g.vmbutton == 1 ? 0 : 1);
}

void CustomLevelManager::leave() {
    eng().mixer.stop_all();
    // Undoes the colour that end_step takes from the level's picture.
    eng().background_color = c_black;
    rt().goto_room(rt().room_index("rm_title"));
    destroy();
}

void CustomLevelManager::step() {
    // Puts back the file name that belongs to the level's name. A file chosen in confirm_load is
    // therefore read within that same call, before this line runs, and its name crosses the change
    // of room in CLreload rather than here.
    myfile = level_file_name(CLlvlname);
    place_widgets();
    if (edit_mode() || loading == 1) press_palette_keys(selection, [this](int k) { return key(k); });
    // The decrement happens only above zero, so the counter rests at 0. Going from 1 to 0 is the
    // one moment at which the text is cleared.
    if (notice_frames > 0 && --notice_frames <= 0) notice.clear();
}

void CustomLevelManager::end_step() {
    // The manager is the point the view keys move; the view shows the room from it less the start offset.
    View& v = rt().view();
    // At x 152 the view stands at 0, at x 200 it stands at 48. The inner max matters in a room
    // smaller than the view: std::clamp requires an upper bound that is not below the lower one,
    // and here it becomes 0.
    v.x = std::clamp(x - start_x, 0.0, std::max(0.0, rt().room_width() - v.w));
    v.y = std::clamp(y - start_y, 0.0, std::max(0.0, rt().room_height() - v.h));
    // The level's picture is lower than the view: it stands on the view's foot, so no black shows below it.
    for (BackgroundLayer& l : eng().backgrounds) {
        const Background* b = eng().assets.background_at(l.index);
        if (!l.foreground && b != nullptr && !b->image.empty()) {
            // With the view at y 100, a view height of 240 and a picture 224 high, the layer goes
            // to y 116 and its foot meets the view's foot at 340.
            l.y = v.y + v.h - b->image.height;
            // The strip left above the picture takes the colour of the picture's top-left pixel.
            // If several layers qualify, the last one decides.
            eng().background_color = b->image.at(0, 0);
        }
    }
}

// Expects a snapshot in CLtemp, since it empties the scene. It leaves tileslist alone; clear_scene
// empties that within rebuild, before the tiles are added again, so none gets recorded twice.
void CustomLevelManager::open_picker() {
    tilesetmode = 1;
    CLtilesetx = CLtilesety = 0;
    if (BackgroundLayer* l = first_background(eng())) {
        // Kept so that pick_tile can put the level's own picture back in place of the picker
        // image.
        CLbackground = l->index;
        l->index = eng().assets.background_index(picker_name);
    }
    for (CLFakeObj* p : rt().all<CLFakeObj>()) p->destroy();
    eng().tiles.remove_layer(editor_tile_depth);
    global(*this).CLstring.clear();
    // The view follows the manager, so its place in the level is set aside and it returns to the
    // start, which shows the picker from the top-left corner. pick_tile restores the place.
    CLroomx = x, CLroomy = y;
    x = start_x, y = start_y;
}

// Turns a tap on the picker image into the corner of a tile within the tileset. A tap at (100, 70)
// lies in the cell at (96, 64), which less the origin of 64 gives the corner (32, 0). Taps outside
// the tileset's area or on the corner button return early and leave the picker open.
void CustomLevelManager::pick_tile() {
    const Input& in = eng().input;
    const double mx = in.touch_room_x(0), my = in.touch_room_y(0);
    const View& v = rt().view();
    if (!(mx > 64 && mx < 592 && my > 64 && my < 400) || (mx - v.x > 270 && my - v.y > 196)) return;
    const double cx = cell_of(mx) - picker_origin, cy = cell_of(my) - picker_origin;
    // A corner past the tileset's picture would place tiles that show nothing and could never be found to erase.
    const Background* set = eng().assets.background_at(tileset());
    if (set == nullptr || cx >= set->image.width || cy >= set->image.height) return;
    CLtilesetx = cx, CLtilesety = cy;
    eng().input.clear();
    tilesetmode = 0;
    if (BackgroundLayer* l = first_background(eng())) l->index = static_cast<int>(CLbackground);
    rt().activate_all();
    set_up_keys();
    x = CLroomx, y = CLroomy;
    // Comes after tilesetmode and the picture are back to normal, and brings back the proxies and
    // tiles that open_picker removed.
    rebuild();
}

void CustomLevelManager::pointer_released() {
    if (tilesetmode == 1) {
        pick_tile();
        // pick_tile may have ended the picker, which makes edit_mode true again. Without this
        // return the same release would go on to place a tile in the level.
        return;
    }
    if (!edit_mode() || !pointer_in_editing_area()) return;
    place_at(eng().input.touch_room_x(0), eng().input.touch_room_y(0));
}

void CustomLevelManager::pointer_held() {
    // Only inside the editing area: a press on a bar's button never erases what lies beneath it.
    if (!edit_mode() || selection.cls != palette_erase || !pointer_in_editing_area()) return;
    erase_tile_at(eng().input.touch_room_x(0), eng().input.touch_room_y(0));
}

void CustomLevelManager::place_at(double room_x, double room_y) {
    const double cx = cell_of(room_x), cy = cell_of(room_y);
    if (selection.cls == palette_tilesets) {
        add_tile(static_cast<int>(CLtilesetx), static_cast<int>(CLtilesety), static_cast<int>(cx), static_cast<int>(cy));
        return;
    }
    const std::string_view name = selected_name(selection);
    // Some selections stand for no object; they have no name and place nothing.
    if (name.empty()) return;
    rt().create<CLFakeObj>(cx, cy)->take_name(std::string(name));
}

// Keeps the visible tile and its record in step. Saving and snapshots read tileslist, not the tile
// layer, so a tile added to the layer alone would be lost at the next rebuild.
void CustomLevelManager::add_tile(int tileset_x, int tileset_y, int tx, int ty) {
    eng().tiles.add(tileset(), tileset_x, tileset_y, level_cell, level_cell, tx, ty, editor_tile_depth);
    tileslist.push_back(tile_record(tileset_x, tileset_y, tx, ty));
}

void CustomLevelManager::erase_tile_at(double room_x, double room_y) {
    TileLayers& tiles = eng().tiles;
    const std::optional<int> tile = tiles.find_at(cell_of(room_x), cell_of(room_y), editor_tile_depth);
    if (!tile) return;
    const Tile* t = tiles.get(*tile);
    // Built from the tile that was found, not from the current selection, so it equals the record
    // add_tile stored even if another tile has been picked since. It must be made before the
    // removal, while the tile's data is still there to read.
    const std::string record = tile_record(t->left, t->top, t->x, t->y);
    tiles.remove(*tile);
    // Equal records describe the same tile at the same place, so it makes no difference which of
    // several equal ones goes.
    if (const auto it = std::find(tileslist.begin(), tileslist.end(), record); it != tileslist.end()) tileslist.erase(it);
}

void CustomLevelManager::say(const std::string& text, bool wrong) {
    notice = text;
    notice_frames = notice_time;
    if (wrong) eng().play(eng().sound_index("snd_wrong"));
}

void CustomLevelManager::save() {
    GameState& g = global(*this);
    if (!storable_level_name(CLlvlname)) {
        say("\"" + CLlvlname + "\" cannot name a level file", true);
        return;
    }
    // Emptied first because the records are appended. Objects come first, through each proxy's
    // user event 0, then the tiles in placing order.
    g.CLstring.clear();
    for (CLFakeObj* p : rt().all<CLFakeObj>()) p->user(0);
    for (const std::string& r : tileslist) g.CLstring += r;
    // The file is written at once, from the records as they stand: a later wait would let a dialog or a
    // load empty the scene first and then write an empty level over the file.
    LevelFile level;
    const Background* bg = eng().assets.background_at(static_cast<int>(CLbackground));
    const Sound* music = eng().sounds.by_index(static_cast<int>(CLmusic));
    // The file holds names instead of indices; apply_level_settings looks them up again, so a
    // saved level does not depend on the order of the assets.
    level.background = bg != nullptr ? bg->name : "";
    level.music = music != nullptr ? music->name : "";
    level.name = CLlvlname;
    level.width = static_cast<int>(rt().room_width());
    level.height = static_cast<int>(rt().room_height());
    level.records = g.CLstring;
    if (eng().storage.write_text(level_file_name(CLlvlname), level_file_text(level))) {
        say("saved " + level_file_name(CLlvlname), false);
    } else {
        say("could not write " + level_file_name(CLlvlname), true);
    }
}

void CustomLevelManager::load() { read_level(false); }

void CustomLevelManager::load_into_room() { read_level(true); }

// Runs twice for one load and reads and checks the file both times, because only the file name
// crosses the change of room. The first pass, with reentered false, changes nothing but the room
// size and CLreload; the second one replaces the scene.
void CustomLevelManager::read_level(bool reentered) {
    const Storage& storage = eng().storage;
    const std::optional<std::uintmax_t> size = storage.file_size(myfile);
    if (!size) {
        say("no level file " + myfile, true);
        return;
    }
    // The size is tested before read_text, so a file over the limit is not taken into memory. A
    // file of exactly the limit passes.
    if (*size > level_file_max_bytes) {
        say(myfile + " refused: the file is too large for a level", true);
        return;
    }
    const std::optional<std::string> text = storage.read_text(myfile);
    const View& v = rt().view();
    // A failed read is given the same form as a refused file, so the one test below reports both.
    const LevelFileRead read = text ? read_level_file(*text, v.w, v.h) : LevelFileRead{std::nullopt, "it cannot be read"};
    // A refused file leaves the level being edited as it was.
    if (!read.level) {
        say(myfile + " refused: " + read.error, true);
        return;
    }
    const LevelFile& level = *read.level;
    if (!reentered) {
        // The room entered again holds the level; until then the screen shows the level as it was.
        rt().set_room_size(rt().room(), level.width, level.height);
        // The file that was read, not the name inside it: a renamed file would send the reload elsewhere.
        global(*this).CLreload = myfile;
        rt().goto_room(rt().room());
        return;
    }
    clear_scene();
    apply_level_settings(level);
    // A broken record costs only itself: it is counted in skipped and the others are still placed.
    // The message then tells how many were left out.
    const ParsedRecords parsed = parse_records(level.records, palette_name);
    apply_records(parsed);
    say(parsed.skipped == 0 ? "loaded " + myfile
                            : "loaded " + myfile + ", " + std::to_string(parsed.skipped) + " broken records left out",
        false);
}

void CustomLevelManager::apply_level_settings(const LevelFile& level) {
    CLlvlname = level.name;
    // From here on the level goes by the name stored in the file, which is also where save writes
    // it. A level named "cave" that was read from "copy.lvl" is saved as "cave.lvl".
    myfile = level_file_name(CLlvlname);
    // A name the game does not know gives a negative index and leaves the present picture as it
    // is; the music below follows the same rule.
    if (const int bg = eng().assets.background_index(level.background); bg >= 0) CLbackground = bg;
    if (const int music = eng().sound_index(level.music); music >= 0) CLmusic = music;
    if (BackgroundLayer* l = first_background(eng())) l->index = static_cast<int>(CLbackground);
    eng().mixer.stop_all();
    eng().play(static_cast<int>(CLmusic), 98, true);
}

// Empties the tile layer and tileslist together, since they must agree. CLtemp is left alone on
// purpose: rebuild calls this and then reads CLtemp.
void CustomLevelManager::clear_scene() {
    for (CLFakeObj* p : rt().all<CLFakeObj>()) p->destroy();
    eng().tiles.remove_layer(editor_tile_depth);
    tileslist.clear();
    global(*this).CLstring.clear();
}

// Uses the same proxies and add_tile as placing by hand, so a restored scene can be edited and
// saved like a fresh one. Positions are taken as recorded, without rounding to the grid again.
void CustomLevelManager::apply_records(const ParsedRecords& parsed) {
    for (const LevelRecord& r : parsed.records) {
        if (r.tile) {
            add_tile(r.tileset_x, r.tileset_y, r.x, r.y);
        } else {
            rt().create<CLFakeObj>(r.x, r.y)->take_name(r.name);
        }
    }
}

// Writes to CLtemp, through the proxies' user event 1, and so leaves the text that save builds in
// CLstring untouched.
void CustomLevelManager::snapshot() {
    GameState& g = global(*this);
    g.CLtemp.clear();
    for (CLFakeObj* p : rt().all<CLFakeObj>()) p->user(1);
    for (const std::string& r : tileslist) g.CLtemp += r;
}

// Needs a snapshot of the present scene beforehand; whatever was placed after the last one is lost
// here. Running it twice gives the same scene, as it clears before it adds.
void CustomLevelManager::rebuild() {
    clear_scene();
    apply_records(parse_records(global(*this).CLtemp, palette_name));
}

// ---- the dialogs ----

void CustomLevelManager::open_settings() {
    parameters = 1;
    eng().input.clear();
    // apply_settings ends with rebuild, which would otherwise bring back an older scene.
    snapshot();
    const View& v = rt().view();
    inputbox* box = rt().create<inputbox>(v.x + widget_x, v.y + name_y);
    box->text = CLlvlname;
    box->askstr = name_prompt;
    box->boxwidth = widget_w;
    box->boxheight = widget_h;
    lvlnameibox = box->id;
    dropdownmenu* bg = ddm_create_menu(rt(), v.x + widget_x, v.y + background_y, widget_w, widget_h,
                                       background_name(eng(), CLbackground), widget_rows);
    dropdownmenu* music = ddm_create_menu(rt(), v.x + widget_x, v.y + music_y, widget_w, widget_h,
                                          sound_name(eng(), CLmusic), widget_rows);
    bgddmenu = bg->id;
    musicddmenu = music->id;
    // Indices kept free name nothing and are offered nowhere.
    for (int i = 0; i < static_cast<int>(eng().assets.backgrounds().size()); ++i) {
        if (eng().assets.background_at(i) != nullptr) ddm_add_option(*bg, background_name(eng(), i));
    }
    for (int i = 0; i < eng().sounds.size(); ++i) {
        if (eng().sounds.by_index(i) != nullptr) ddm_add_option(*music, sound_name(eng(), i));
    }
    set_up_keys();
}

// The widgets are read before they are deactivated and their ids given up. A widget that is gone
// leaves its setting as it was.
void CustomLevelManager::apply_settings() {
    parameters = 0;
    eng().input.clear();
    if (const inputbox* box = widget<inputbox>(*this, lvlnameibox)) CLlvlname = box->text;
    const dropdownmenu* bg = widget<dropdownmenu>(*this, bgddmenu);
    const dropdownmenu* music = widget<dropdownmenu>(*this, musicddmenu);
    const std::string picture_choice = bg != nullptr ? ddm_get_selection(*bg) : "";
    const std::string music_choice = music != nullptr ? ddm_get_selection(*music) : "";
    // The last index of a matching name wins; no match keeps the value.
    for (int i = 0; i < static_cast<int>(eng().assets.backgrounds().size()); ++i) {
        // The menu holds only display names, so the index is found by comparing them. If pictures
        // 3 and 7 both show as "night sky", choosing that name sets 7.
        if (bg != nullptr && eng().assets.background_at(i) != nullptr && background_name(eng(), i) == picture_choice) {
            CLbackground = i;
        }
    }
    for (int i = 0; i < eng().sounds.size(); ++i) {
        if (music != nullptr && eng().sounds.by_index(i) != nullptr && sound_name(eng(), i) == music_choice) CLmusic = i;
    }
    // Closed at once, removed 10 frames later: a closed dialog's box must not answer a tap on the level.
    for (InstanceId* w_id : {&lvlnameibox, &bgddmenu, &musicddmenu}) {
        if (Instance* w = rt().find_any(*w_id)) rt().deactivate(*w);
        closed_settings.push_back(*w_id);
        *w_id = noone;
    }
    // Closing the dialog again before the alarm fires starts the 10 frames anew; closed_settings
    // then holds both sets of widgets and the one alarm removes them all.
    alarm[settings_alarm] = 10;
    if (BackgroundLayer* l = first_background(eng())) l->index = static_cast<int>(CLbackground);
    eng().mixer.stop_all();
    eng().play(static_cast<int>(CLmusic), 98, true);
    rebuild();
    set_up_keys();
}

void CustomLevelManager::remove_settings_widgets() {
    for (InstanceId w_id : closed_settings) {
        if (Instance* w = rt().find_any(w_id)) w->destroy();
    }
    closed_settings.clear();
}

// Takes no snapshot, unlike the settings dialog: the scene stays in place while the list is open.
void CustomLevelManager::open_load() {
    levels = eng().storage.list("*.lvl");
    loading = 1;
    eng().input.clear();
    const View& v = rt().view();
    dropdownmenu* list = ddm_create_menu(rt(), v.x + widget_x, v.y + load_y, widget_w, widget_h,
                                         without_first(myfile, ".lvl"), widget_rows);
    loadingddmenu = list->id;
    // The entries are shown without their ending, and confirm_load adds ".lvl" again.
    for (const std::string& f : levels) ddm_add_option(*list, without_first(f, ".lvl"));
    set_up_keys();
}

void CustomLevelManager::confirm_load() {
    if (const dropdownmenu* list = widget<dropdownmenu>(*this, loadingddmenu)) myfile = ddm_get_selection(*list) + ".lvl";
    loading = 0;
    if (Instance* w = rt().find_any(loadingddmenu)) rt().deactivate(*w);
    closed_load.push_back(loadingddmenu);
    loadingddmenu = noone;
    alarm[load_alarm] = 10;
    eng().input.clear();
    set_up_keys();
    // A name with no file closes the dialog and changes nothing.
    if (eng().storage.exists(myfile)) load();
}

void CustomLevelManager::remove_load_list() {
    for (InstanceId w_id : closed_load) {
        if (Instance* w = rt().find_any(w_id)) w->destroy();
    }
    closed_load.clear();
}

// Widgets have room coordinates, so they are set from the view again every step: with the view at
// x 32 they stand at x 144. Deactivated ones are left where they are.
void CustomLevelManager::place_widgets() {
    const View& v = rt().view();
    const auto put = [&](InstanceId w_id, double vy) {
        if (Instance* w = rt().find_any(w_id); w != nullptr && w->active()) w->x = v.x + widget_x, w->y = v.y + vy;
    };
    if (parameters == 1) {
        put(lvlnameibox, name_y);
        put(bgddmenu, background_y);
        put(musicddmenu, music_y);
    }
    if (loading == 1) put(loadingddmenu, load_y);
}

// ---- test play ----

void CustomLevelManager::test_play() {
    // Must come first, since the tile layer and then the proxies are removed below, and
    // build_test_level reads the level from CLtemp.
    snapshot();
    eng().tiles.remove_layer(editor_tile_depth);
    // Whatever still plays (the title's tune) stops before the level's music.
    eng().mixer.stop_all();
    GameState& g = global(*this);
    // A clock left from an earlier level would keep its own time: test play's starts at 500.
    g.timer = 0;
    g.timeup = 0;
    // The editor's keys go, and the level is played in the game's own view.
    eng().input.retire_owner(id);
    View& v = rt().view();
    v.w = test_view_w, v.h = test_view_h;
    levelmanager* lm = rt().create<levelmanager>(0, 0);
    // Time and music are set before start_after_room_start is called, as the created manager
    // cannot know either of them.
    lm->leveltime = test_time;
    lm->levelmusic = CLmusic;
    lm->start_after_room_start();
    g.CLstring.clear();
    build_test_level(g.CLtemp);
    // Nothing leads back to the editor: its scene goes with it.
    for (CLpreview* p : rt().all<CLpreview>()) p->destroy();
    for (CLdrawgrid* d : rt().all<CLdrawgrid>()) d->destroy();
    for (CLFakeObj* p : rt().all<CLFakeObj>()) p->destroy();
    for (InstanceId w : {lvlnameibox, bgddmenu, musicddmenu, loadingddmenu}) closed_load.push_back(w);
    // The alarms that remove closed widgets end with this manager, so all widgets, open or
    // waiting, are gathered in one list and destroyed now.
    closed_load.insert(closed_load.end(), closed_settings.begin(), closed_settings.end());
    remove_load_list();
    destroy();
}

void CustomLevelManager::build_test_level(const std::string& records) {
    const GameState& g = global(*this);
    for (const LevelRecord& r : parse_records(records, palette_name).records) {
        if (r.tile) {
            // Goes straight to the tile layer without a record in tileslist, because the editor
            // ends with test play and nothing will be saved from it.
            eng().tiles.add(tileset(), r.tileset_x, r.tileset_y, level_cell, level_cell, r.x, r.y, editor_tile_depth);
            continue;
        }
        // Leads from the recorded name to a type index and from there to the type. A name that is
        // unknown, or whose entry is not a number, gives nullptr and the record is passed over.
        const auto it = g.CLobjectindexes.find(r.name);
        const TypeInfo* t = it != g.CLobjectindexes.end() && it->second.is_number
                                ? rt().registry().at(static_cast<int>(it->second.number))
                                : nullptr;
        if (t == nullptr) continue;
        Instance* made = rt().create(*t, r.x, r.y);
        // A placed exit has no room to lead to: by default it would lead to the room after the editor's.
        if (auto* w = dynamic_cast<warproom*>(made); w != nullptr && w->alive()) w->myroom = -1;
    }
}

// ---- the screen ----

void CustomLevelManager::draw() {
    if (tilesetmode == 1) {
        const View& v = rt().view();
        eng().draw_sprite(eng().sprite_index("spr_CLview"), 0, v.x + 270, v.y + 196);
        return;
    }
    // Later calls draw over earlier ones, so the bars cover the dialogs and the texts lie on top
    // of both.
    draw_dialogs();
    draw_bars();
    draw_texts();
}

void CustomLevelManager::draw_dialogs() {
    const View& v = rt().view();
    Engine& e = eng();
    Canvas& c = e.canvas();
    const Font* f = e.font("fnt_CLwindows");
    TextStyle heading;
    heading.halign = HAlign::center, heading.valign = VAlign::middle, heading.color = 0x000000;
    const auto title = [&](double cy, const char* text) {
        if (f != nullptr) c.draw_text(*f, v.x + 184, v.y + cy, text, heading);
    };
    if (loading == 1) {
        e.draw_sprite(e.sprite_index("spr_CLok"), 0, v.x + 79, v.y + 134);
        // The second rectangle lies 3 pixels inside this one, 82 against 79 on the left and 287
        // against 290 on the right, which leaves a frame in the first colour.
        c.draw_rectangle(v.x + 79, v.y + 93, v.x + 290, v.y + 134, 0x2a8a3c);
        c.draw_rectangle(v.x + 82, v.y + 96, v.x + 287, v.y + 131, 0x2c80d8);
        title(103, "Level to load");
    }
    if (parameters == 1) {
        e.draw_sprite(e.sprite_index("spr_CLok"), 0, v.x + 79, v.y + 152);
        c.draw_rectangle(v.x + 79, v.y + 36, v.x + 290, v.y + 152, 0x2a8a3c);
        c.draw_rectangle(v.x + 82, v.y + 39, v.x + 287, v.y + 149, 0x2c80d8);
        // The heights of these headings are plain numbers that fit the widgets' constants: 48
        // stands 10 above name_y. Moving a widget means moving its heading here.
        title(48, "Level name");
        title(83, "Background");
        title(118, "Music");
    }
}

void CustomLevelManager::draw_bars() {
    const View& v = rt().view();
    Engine& e = eng();
    e.draw_sprite(e.sprite_index("spr_CLbar"), 0, v.x, v.y);
    e.draw_sprite(e.sprite_index("spr_CLbar2"), 0, v.x + 51, v.y);
    e.draw_sprite(e.sprite_index("spr_vsound"), global(*this).vmbutton, v.x + 60, v.y + 2);
    e.draw_sprite(e.sprite_index("spr_CLview"), 0, v.x + 270, v.y + 196);
    // The selection icon, its longer side 32 pixels, centred on its well and half transparent.
    if (const CLpreview* p = first<CLpreview>(); p != nullptr) {
        if (const Sprite* s = e.sprite(p->sprite_index); s != nullptr && s->width > 0 && s->height > 0) {
            const double scale = 32.0 / std::max(s->width, s->height);
            // The sprite is placed by its origin, so the offset moves its middle onto the point
            // (25, 168). A sprite of 64 x 48 with its origin at the top left gets scale 0.5 and
            // starts at x 25 - 32 * 0.5 = 9, so it spans 9 to 41.
            e.draw_sprite(p->sprite_index, 0, v.x + 25 + (s->xorigin - s->width / 2.0) * scale,
                          v.y + 168 + (s->yorigin - s->height / 2.0) * scale, scale, scale, 0, 0xFFFFFF, 0.5);
        }
    }
}

void CustomLevelManager::draw_texts() {
    const Font* f = global(*this).font;
    if (f == nullptr) return;
    const View& v = rt().view();
    Canvas& c = eng().canvas();
    // Stretched so the whole text as stored fills w x h.
    const auto fitted = [&](std::string_view text, double px, double py, const std::string& shown, double w, double h) {
        // The lower bound of 1 keeps an empty text from causing a division by zero. A text
        // measured at 72 x 20 and fitted to 36 x 10 gets the scale 0.5 both ways.
        const int tw = std::max(1, text_width(*f, text)), th = std::max(1, text_height(*f, text));
        TextStyle st;
        st.halign = HAlign::center, st.valign = VAlign::middle;
        st.xscale = w / tw, st.yscale = h / th;
        c.draw_text(*f, v.x + px, v.y + py, shown, st);
    };
    fitted(category_name(selection), 25, 36, lower(category_name(selection)), 36, 10);
    fitted(list_heading(selection), 25, 99, lower(list_heading(selection)), 36, 10);
    const std::string label = entry_label(selection);
    const std::vector<std::string> lines = label_lines(label);
    if (lines.size() == 1) fitted(label, 25, 228, lower(lines[0]), 36, 10);
    if (lines.size() == 2) {
        // Both lines share one scale, measured on the whole label, so their letters come out the
        // same size. A label that splits into any other number of lines than one or two is not
        // drawn.
        const int tw = std::max(1, text_width(*f, label)), th = std::max(1, text_height(*f, label));
        TextStyle st;
        st.halign = HAlign::center, st.valign = VAlign::middle;
        st.xscale = 36.0 / tw, st.yscale = 10.0 / th;
        c.draw_text(*f, v.x + 25, v.y + 220, lower(lines[0]), st);
        c.draw_text(*f, v.x + 25, v.y + 231, lower(lines[1]), st);
    }
    TextStyle name_style;
    name_style.halign = HAlign::center, name_style.valign = VAlign::middle;
    // Scaled by height alone, so the name keeps its proportions and a long one simply runs wider.
    // The "A" gives an empty name a height to measure.
    name_style.xscale = name_style.yscale = 10.0 / std::max(1, text_height(*f, CLlvlname.empty() ? "A" : CLlvlname));
    c.draw_text(*f, v.x + 151, v.y + 10, lower(CLlvlname), name_style);
    if (!notice.empty()) {
        const Font* small = global(*this).messagefont != nullptr ? global(*this).messagefont : f;
        const double w = text_width(*small, notice), h = text_height(*small, notice);
        // The box is sized from the measured text and leaves 2 pixels free on its left, top and
        // right: the text starts at 56, the box at 54 and it ends at 58 plus the width.
        c.draw_rectangle(v.x + 54, v.y + 24, v.x + 58 + w, v.y + 27 + h, 0x1c1424, 0.75);
        c.draw_text(*small, v.x + 56, v.y + 26, notice);
    }
}

void register_editor_types(Registry& r) {
    // Drawn over the room, the grid and the proxies.
    r.add<CustomLevelManager>({"CustomLevelManager", "", "", -1000});
    register_scene_parts(r);
    register_dialog_widgets(r);
}

}  // namespace tav
