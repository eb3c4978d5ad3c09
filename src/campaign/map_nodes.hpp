#pragma once
// The nodes of the world map that the map player steps onto and enters: the panels of the levels (numbered
// panels, towers, castles, ships and the start), and the prize houses and map pipes that lead to side rooms.
// Every node is a `worldparent`: a name for the map's HUD, `ready` 0 when a jump enters it, user event 3 to
// enter and user event 2 to mark it after a cleared visit. A panel also keeps which of its four sides the
// map player may leave it by, in the world-map state under its placed id, until it is beaten ("W").
#include <array>
#include <string>

#include "platform/runtime/types.hpp"

namespace tav {

class worldparent : public Instance {
public:
    std::string levelname;     // shown in the map's HUD while the map player stands on it
    double ready = 0;          // 0: a jump enters it
    double totallevelnumb = 0; // the start card's preview, handed over on entering
    static void events(EventTable<worldparent>&) {}
    // The name in the device's language: the plain field is English, levelname_fr and levelname_de replace it.
    static void fields(FieldTable<worldparent>& f);
};

// The four sides of a panel, as `open` counts them.
namespace side {
constexpr int down = 0, up = 1, right = 2, left = 3;
}

class panelparent : public worldparent {
public:
    double beaten = 0;
    std::array<double, 4> open{};   // 1: the map player may leave by that side (down, up, right, left)
    InstanceId cpoint = noone;      // a checkpoint adopted after a death in its level
    double myroom = -1;             // the room entered, by room index; room files name it (myroom=rm_hills)
    double levelnumb = 0;           // the number a numbered panel shows

    static void events(EventTable<panelparent>& e);
    static void fields(FieldTable<panelparent>& f);

protected:
    void create();
    // Each kind: its beat animation (user event 1) and its beaten look (user event 0).
    void beat_with(const char* beat_sprite);
    void beaten_look_with(const char* beaten_sprite);
    void finish_beat(const char* beat_sprite, const char* beaten_sprite);

private:
    void adopt_checkpoint();   // alarm 0, a frame after creation
    void enter();              // user event 3
    void mark();               // user event 2
    void room_end();
};

// A numbered level panel; its name shows in upper case.
class levelpanel : public panelparent {
public:
    static void events(EventTable<levelpanel>& e);

private:
    void create();
    void room_start();
    void beaten_look();
    void beat();
    void animation_end();
    void draw();
};

// The tower, the castle and the ship: panels without a number, their names in lower case.
class leveltower : public panelparent {
public:
    static void events(EventTable<leveltower>& e);

private:
    void create();
    void room_start();
    void beaten_look();
    void beat();
    void animation_end();
};

class levelcastle : public panelparent {
public:
    static void events(EventTable<levelcastle>& e);

private:
    void create();
    void room_start();
    void beaten_look();
    void beat();
    void animation_end();
};

class ship : public panelparent {
public:
    static void events(EventTable<ship>& e);

private:
    void create();
    void room_start();
    void beaten_look();
    void beat();
    void animation_end();
};

// Where a new game's map starts: the tutorial's panel ("INTRO"), and where a new map card is put.
class start : public panelparent {
public:
    static void events(EventTable<start>& e);

private:
    void create();
    void room_start();
    void beaten_look() {}
    void beat();
};

// A prize house: three chests behind it; used once ("W"), then closed. It blocks no step.
class mushhouse : public worldparent {
public:
    std::array<double, 3> powerup{-1, -1, -1};   // the item codes of its chests, -1 no chest
    static void events(EventTable<mushhouse>& e);
    static void fields(FieldTable<mushhouse>& f);

private:
    void create();
    void enter();       // user event 3
    void used_look();   // user event 0
    void mark();        // user event 2
    void animation_end();
};

// A map pipe into the pipe area; leaving the area by its other end puts the map player at (destx, desty).
class mappipe : public worldparent {
public:
    double pipetype = 0;
    double destx = 0, desty = 0;
    static void events(EventTable<mappipe>& e);
    static void fields(FieldTable<mappipe>& f);

private:
    void create();
    void enter();            // user event 3
    void back_from_area();   // alarm 0
};

// A node's name in the device's language: French for "fr", German for "de", else English.
std::string node_name(const Instance& i, const char* en, const char* fr, const char* de);

void register_map_node_types(Registry& r);

}  // namespace tav
