#pragma once
// The level's runtime, one in every level room. At room start it changes the music, starts the clock,
// places the player (at the checkpoint on entry from the map, or where the last warp sends him) and gives
// back what he brought from the last room. Each frame it moves itself to the camera target and the view
// with it, puts far enemies and objects to sleep, keeps the player inside the view, turns coins into
// lives and drops the reserve item; it runs the clock, the run meter, the P-switch state and the music,
// and draws the HUD and the on-screen buttons.
#include <array>
#include <string>
#include <string_view>

#include "core/input_layer.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

// The manager's timers. Other things arm some of them: the boss door the music (0, 1), the goal, the death
// and the bosses stop the clock (2), doors rest the view-edge rule (6), the switches end the P-switch
// state (10), star power restarts the music (0).
namespace levelalarm {
constexpr int music_start = 0;
constexpr int music_stop = 1;
constexpr int clock = 2;
constexpr int hurry_up = 3;
constexpr int time_up = 4;
constexpr int anim = 5;
constexpr int barrier_off = 6;
constexpr int meter_tick = 7;
constexpr int meter_hold = 8;
constexpr int meter_blink = 9;
constexpr int pswitch_end = 10;
constexpr int shake = 11;
}  // namespace levelalarm

// The object types of other families the manager makes, follows or changes, found by name so that a level
// runs with whichever of them the game has; nullptr for one it does not have.
struct LevelKinds {
    const TypeInfo *pauseshade = nullptr, *pimostart = nullptr, *deadpimo = nullptr, *goalpimo = nullptr;
    const TypeInfo *warppimo = nullptr, *jumpspawn = nullptr, *vinespawn = nullptr;
    const TypeInfo *autoscroll = nullptr, *classicscroll = nullptr, *slider = nullptr;
    const TypeInfo *tibbo = nullptr, *skandipshoe = nullptr, *invincibility = nullptr;
    const TypeInfo *brick = nullptr, *coin = nullptr, *pcoin = nullptr;
    const TypeInfo *spring_blue = nullptr, *spring_hidden = nullptr, *door_hidden = nullptr;
    const TypeInfo *door_hidden_locked = nullptr, *pplatform = nullptr;
    const TypeInfo *conveyor_left = nullptr, *conveyor_right = nullptr;
};

class levelmanager : public Instance {
public:
    double leveltime = 0;      // the clock's start, in 60-frame units; 0 keeps the clock that runs
    double levelmusic = 0;     // this room's music track (a sound index)
    double readyforpause = 1;  // 0 while a pause menu is open
    double musicdisabled = 0;  // 1: the level music never starts again in this room
    double anim = 0;           // +1 every 7 frames: the reserve's flower frame and the shake's parity
    double barrier = 1;        // 1: the view-edge clamp and the reserve drop rest (first 3 frames, doors)
    double switchon = 0;       // 1 while the P-switch state runs
    double pmeter = 0;         // run meter: 0..6 filled, 6 and 7 alternate while full
    double slowdown = 0;       // 0, 1, 2: the run meter loses a step every third tick
    double lead = 0;           // how far ahead of the camera target the view looks, in pixels
    OnscreenKeys keys;
    LevelKinds kinds;

    static void events(EventTable<levelmanager>& e);
    static void fields(FieldTable<levelmanager>& f);

    // For a manager made after its room has started (the editor's test play): its clock starts as a level
    // room's start starts it; nothing else of the room start happens.
    void start_after_room_start() { start_clock(); }
    // The clock as the HUD shows it: three digits.
    std::string clock_text() const;

private:
    void create();
    void room_start();
    void step();
    void end_step();
    void room_end();
    void draw();
    void mute_toggle();

    // Room start
    void start_music();
    void start_clock();
    void place_player();
    void give_back_carried();

    // End step
    void aim_camera();
    void follow_view(bool centre);
    void deactivate_far();
    void keep_player_in_view();
    void coins_to_lives();

    // User events
    void remove_player();     // 0
    void pswitch_on();        // 1
    void swap_bricks();       // 2
    void music_off();         // 3
    void drop_reserve();      // 4

    // Alarms
    void music_start();
    void music_stop();
    void clock_tick();
    void watch_clock();       // the hurry-up at 101 and the time-up at 001
    void hurry_up();
    void time_up();
    void anim_tick();
    void barrier_off() { barrier = 0; }
    void meter_tick();
    void meter_hold();
    void meter_blink();
    void pswitch_end();
    void shake();
    void end_full_meter();

    bool playing(std::string_view sound) const;
    int level_music() const;

    std::array<int, 11> hud_sprites_{};   // the HUD's sprites by index, found by name at the first draw
    bool hud_found_ = false;
};

// The sleeping level objects and the level manager.
void register_level_types(Registry& r);

}  // namespace tav
