#pragma once
// The map player: steps from node to node of the world map, 32 pixels at a time, where no wall and no
// closed side of an unbeaten panel stands in the way; enters the node it stands on with jump; and, when
// the map is entered after a cleared level, marks that node beaten and opens the locks a secret exit
// opened. The reserve action opens the inventory box, where a stored power-up or the reserve item is
// taken; every 600 frames an ad is shown, an interstitial and a video by turns. Beside it walks the
// dinosaur's map form while the player rides one. Also here: the eight pickers that choose the map
// pictures for the player's form and the ride's colour.
#include <string>

#include "core/input_layer.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

// Map facings, as `mapdirect` holds them.
namespace mapfacing {
constexpr int up = 0, down = 1, left = 2, right = 3;
}

// The map player's picture for the form `powerup` (0..16), facing right, up, down or left; a form outside
// the table shows the small form's.
int pimomap(const Runtime& rt, double powerup);
int pimomap_u(const Runtime& rt, double powerup);
int pimomap_d(const Runtime& rt, double powerup);
int pimomap_l(const Runtime& rt, double powerup);
// The ride's map picture for the colour `ycolor` (0..3); a colour outside the table shows the plain one.
int maptibbo_r(const Runtime& rt, double ycolor);
int maptibbo_u(const Runtime& rt, double ycolor);
int maptibbo_d(const Runtime& rt, double ycolor);
int maptibbo_l(const Runtime& rt, double ycolor);

class mappimo : public Instance {
public:
    double ready = 0;          // 0 takes input; 1 busy (the return from a level, the box, the save menu)
    double inventory = 0;      // 1 while the inventory box is open
    double boxselection = 1;   // the box entry chosen: 0 none, 1..15 a stored item, 16 the reserve item
    std::string mytext;        // the name of the node underfoot, for the HUD; "" while stepping
    double returnx = 0, returny = 0;   // where the map was last left
    OnscreenKeys keys;

    static void events(EventTable<mappimo>& e);

private:
    void create();
    void step();
    void arrive();          // alarm 0: a step's end
    void return_mark();     // alarm 1: the node underfoot marks itself, locks open
    void return_end();      // alarm 2: messages, the save spot, the music
    void music_start();     // alarm 3
    void ad_interstitial(); // alarm 4
    void ad_video();        // alarm 5
    void leave_map();       // user event 0
    void item_taken();      // user event 1
    void go_to_market();
    void mute_toggle();
    void draw();

    bool try_step(int facing);
    void open_box();
    void box_step();
    void take_item();
    void map_card_rule();
    void draw_hud();
    void draw_box_items(double vx, double vy);
    bool standing() const { return hspeed == 0 && vspeed == 0; }
};

// The dinosaur's map form, walking beside the map player while he rides it.
class maptibbo : public Instance {
public:
    static void events(EventTable<maptibbo>& e);

private:
    void step();
    void draw();
};

void register_worldmap_player_types(Registry& r);

}  // namespace tav
