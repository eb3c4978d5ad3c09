#pragma once
// The level editor: one manager in the editor room holds the level being composed (its name, background,
// music, the placed objects as proxies and the placed tiles), the palette selection and the mode; it draws
// the editor's screen over the view, answers the editor's keys, places and erases on the 16-pixel grid,
// moves the view, saves and loads level files through its settings and load dialogs, and starts test play,
// in which the composed level is built for real in the same room and played like any level.
#include <optional>
#include <string>
#include <vector>

#include "core/input_layer.hpp"
#include "editor/level_records.hpp"
#include "editor/palette.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

constexpr double editor_tile_depth = 100000;

class CustomLevelManager : public Instance {
public:
    std::string CLlvlname = "new level";
    std::string myfile;                 // CLlvlname and ".lvl", set again every step
    double CLbackground = 0;            // background index
    double CLmusic = 2;                 // sound index
    PaletteSelection selection;         // the palette's class, subclass and obj
    std::vector<std::string> tileslist; // one tile record per placed tile, in placing order
    double parameters = 0, loading = 0, tilesetmode = 0;  // 1 while that dialog or the tile picker is open
    double CLroomx = 0, CLroomy = 0, CLtilesetx = 0, CLtilesety = 0;
    std::vector<std::string> levels;    // the level files found when the load dialog opened
    InstanceId lvlnameibox = noone, bgddmenu = noone, musicddmenu = noone, loadingddmenu = noone;
    // The widgets of closed dialogs, waiting for their removal; a dialog opened again meanwhile keeps its own.
    std::vector<InstanceId> closed_settings, closed_load;
    OnscreenKeys keys;
    std::string notice;                 // what the last save or load says to the player; "" none
    double notice_frames = 0;           // frames the notice still shows

    static void events(EventTable<CustomLevelManager>& e);

    // The 10 frames between T and the picker belong to the picker already.
    bool edit_mode() const {
        return parameters == 0 && loading == 0 && tilesetmode == 0 && alarm[picker_alarm] <= 0;
    }
    // The pointer lies in the part of the view where it places and erases: not under the editor's bars.
    bool pointer_in_editing_area() const;

    // User events 0, 1, 3 and 4: save the level file at once, load `myfile` (checked whole, then the room
    // is entered again at the level's size and shows it), snapshot into CLtemp and rebuild the scene from
    // CLtemp.
    void save();
    void load();
    void snapshot();
    void rebuild();

    // User event 2: the level built for real in this room, played like any level.
    void test_play();

    // Places the selected entry (or the chosen tile) at the cell of a room point.
    void place_at(double room_x, double room_y);

private:
    void create();
    void begin_step();
    void step();
    void end_step();
    void draw();
    void pointer_released();
    void pointer_held();

    static constexpr int settings_alarm = 1, picker_alarm = 2, load_alarm = 3;

    void open_settings();
    void apply_settings();
    void remove_settings_widgets();   // alarm 1, 10 frames after M
    void open_load();
    void confirm_load();
    void remove_load_list();          // alarm 3, 10 frames after U
    void place_widgets();
    void build_test_level(const std::string& records);
    void load_into_room();       // the load's second half, in the room entered again
    void read_level(bool reentered);
    void open_picker();          // alarm 2, 10 frames after T
    void pick_tile();
    void set_up_keys();          // the key set, with the OK key of the open dialog only
    void view_keys();
    void leave();
    void mute_key();
    void say(const std::string& text, bool wrong);
    void clear_scene();
    void add_tile(int tileset_x, int tileset_y, int x, int y);
    void erase_tile_at(double room_x, double room_y);
    void apply_records(const ParsedRecords& parsed);
    void apply_level_settings(const LevelFile& level);
    bool key(int k) const;       // pressed by itself, never through the arrow keys' aliases
    int tileset() const;

    void draw_dialogs();
    void draw_bars();
    void draw_texts();
};

// The name a background or sound goes by in the dialogs: its asset name less the first "bg_" or "snd_",
// its first "_" a blank, in lower case.
std::string background_display_name(std::string_view asset);
std::string sound_display_name(std::string_view asset);

void register_editor_types(Registry& r);

}  // namespace tav
