#pragma once
// The level editor: one manager in the editor room holds the level being composed (its name, background,
// music, the placed objects as proxies and the placed tiles), the palette selection and the mode; it draws
// the editor's screen over the view, answers the editor's keys, places and erases on the 16-pixel grid,
// moves the view, and saves and loads level files.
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
    OnscreenKeys keys;
    std::string notice;                 // what the last save or load says to the player; "" none
    double notice_frames = 0;           // frames the notice still shows

    static void events(EventTable<CustomLevelManager>& e);

    bool edit_mode() const { return parameters == 0 && loading == 0 && tilesetmode == 0; }
    // The pointer lies in the part of the view where it places and erases: not under the editor's bars.
    bool pointer_in_editing_area() const;

    // User events 0, 1, 3 and 4: save the level file at once, load `myfile`, snapshot into CLtemp and
    // rebuild the scene from CLtemp.
    void save();
    void load();
    void snapshot();
    void rebuild();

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

    void open_picker();          // alarm 2, 10 frames after T
    void pick_tile();
    void set_up_keys();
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

    void draw_bars();
    void draw_texts();
};

void register_editor_types(Registry& r);

}  // namespace tav
