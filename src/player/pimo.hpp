#pragma once
// The player in a level room: one instance while the player is in normal play. He runs, skids, jumps
// (higher while jump is held), ducks, lands on one-way ground and slopes, stops at walls and ceilings,
// and wears one of the seventeen forms of GameState's `powerup`, each with its own air moves.
//
// Other objects call his operations: user event 0 hurts him, 1 bounces him off something, 6 starts the
// grace blinking, 7 shows the kick pose. Swimming, climbing and the wall state are user events 3, 4 and 5;
// the attack on "special" is alarm 10 and the spin jump's two shots alarms 7 and 8.
//
// His box is 32 pixels high with the origin at the middle of its top, so his feet are at y + 31 and he
// stands on ground whose top is Y at y = Y - 32. The masks are 12 pixels wide (spr_bigmask the whole
// height, spr_smallmask the lower 16 rows for the small form and for ducking).
#include <string>

#include "platform/runtime/runtime.hpp"

namespace tav {

class solidtop;
class touchwarp;

class pimo : public Instance {
public:
    double state = 0;            // 0 standing, 1 walking, 2 in the air or swimming, 3 climbing, 4 on a wall
    double direct = 1;           // facing: 1 right, -1 left; drawn as the horizontal scale
    double holding = 0;          // 0 free, 1 carrying overhead, 2 holding in front, 3 riding
    double jumpnow = 0;          // 0 may jump, 1 rising with jump held, 2 jump spent
    double statedelay = 0;       // frames without ground contact, 0..5
    double hspeedmax = 2.3;      // walking speed limit, worked out again every movement step
    double isslip = 0;           // 1 on ice
    double isduck = 0;           // 1 while ducking
    double isswim = 0;           // 1 while in water
    double swimtype = 0;         // free-swimming pose: 0 sideways, 1 up, 2 down
    double noisy = 0;            // 1 while the swim sound loops
    double netsmack = 0;         // 1 for 2 frames after smacking a climbing fence
    double walljump = 0;         // 1 from getting onto a wall until the next landing
    double stompstyle = 0;       // 1 while spinning or in the shoe
    double invincible = 0;       // 0 normal; 1 grace, statue or slide; -1 star power
    double hitpoint = 0;         // stomps in a row; every landing starts the chain again
    double disablecontrols = 0;  // 1 while a move or a gadget has the controls
    double isfloating = 0;       // 1 while the carrot or the bee floats
    double floatnow = 0;         // 1 while the float sound loops
    double beefly = 0;           // bee flight used up this air time, 0..128
    double wiggle = 0;           // tail-wag animation counter
    double firing = 0;           // throwing-pose counter
    double iamkicking = 0;       // 1 while the kick pose shows
    double skidnow = 0;          // 1 while the skid sound loops; 2 while a slide holds it off
    double isflashing = 0;       // 1 while star power draws him inverted
    // The form he is drawn in when a room sets it (a contact sheet of every form side by side);
    // -1 draws GameState's `powerup`, as in play.
    double showform = -1;

    static void events(EventTable<pimo>& e);
    static void fields(FieldTable<pimo>& f);   // pimo_animation.cpp

    // Whether the player rides: the dinosaur or the shoe.
    bool riding() const;

private:
    void create();
    void step();
    void end_step();
    void draw();
    void destroyed();
    void room_end() { destroy(); }
    void land_on(solidtop& ground);
    void take_touchwarp(touchwarp& exit);

    // The step's parts, in the order it runs them.
    void follow_slopes();
    void move();                 // user event 2: on the ground and in the air
    void swim_step();            // user event 3: in water (pimo_swim.cpp)
    void climb_step();           // user event 4: on a vine or a fence
    void wall_step();            // user event 5: on a wall
    void stop_at_walls();
    void back_out_of_wall(double side);
    void head_out_of_ceiling();
    void settle();               // end step: out of what the frame's move carried him into
    void bump_ceiling();
    void duck_and_attack();
    void enter_water();
    void keep_in_room();

    // The movement's parts.
    void touch_ground();
    void jump();
    void walk();
    void fall();
    void start_climbing();
    void start_slide();
    void air_moves();
    void float_sound();

    // Swimming's parts.
    bool free_swimmer() const;
    bool water_under_feet() const;
    void swim_freely();
    void swim_strokes();
    void swim_sideways();
    void leave_water();
    void splash();
    void swim_sound(bool on);
    void breathe();                          // alarm 9: a breath bubble under water

    void landed();               // what every landing resets
    void die(double at_x, double at_y);

    void hands_free() { holding = 0; }       // alarm 0: two frames after a throw
    void blink_out();                        // alarm 1
    void blink_in();                         // alarm 2
    void grace_over() { invincible = 0; }    // alarm 3
    void skid_smoke();                       // alarm 5
    void smack_over() { netsmack = 0; }      // alarm 4
    void kick_over() { iamkicking = 0; }     // alarm 6
    void hurt();                             // user event 0
    void bounce();                           // user event 1
    void grace();                            // user event 6
    void kick_pose();                        // user event 7

    // What "special" does and the spin jump's two shots (pimo_attack.cpp).
    void attack();                           // alarm 10
    void spin_shot_forward();                // alarm 7
    void spin_shot_back();                   // alarm 8
    // Sprite, frame, animation speed and mask once everything has moved (pimo_animation.cpp).
    void animate();

    // The terrain around his mask. Rows and columns are offsets from the mask's edges.
    bool bottom_rows(const TypeInfo& t, int from, int to) const;
    bool top_row_solid() const;
    bool row_above_solid() const;                // the row just over his head
    // Whether the big mask would be clear of every solid where he is: a form that does not fit stays ducked.
    bool fits_standing();
    bool side_column_solid(double side) const;   // side 1 right, -1 left: one pixel outside that edge
    bool held(const char* action) const;        // the stick's flag or the action
    double form() const;
    // Other object types by their names, for what the player hands over to or calls (his rides, the
    // slide): nothing in a game that has no such type.
    Instance* first_named(const char* name) const;
    Instance* create_named(const char* name, double at_x, double at_y) const;
    double level_pmeter() const;
    double level_barrier() const;
};

void register_player_types(Registry& r);

}  // namespace tav
