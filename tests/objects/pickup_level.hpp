#pragma once
// A small level room for the pickups, springs and switches: a floor along the bottom (its top at y 192),
// a level manager, and the real player standing on the floor unless a test moves him. Types of other
// families that these objects make by name (the popping coin, the brick, the plant in the ice, the items
// of a bubble) get stand-ins while the game has no type of that name, so the tests run on against the
// real ones once they exist.
#include <algorithm>
#include <string>
#include <vector>

#include "core/input_layer.hpp"
#include "level/levelmanager.hpp"
#include "objects/pickups.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav::test {

template <int N> class named_stand_in : public Instance {};
// A kind derived from the P coin, which every order to the P coins must reach too.
class test_pcoin_kind : public pcoin {};

inline void register_pickup_stand_ins(Registry& r) {
    const auto stand = [&](auto tag, const char* name, const char* sprite) {
        using T = decltype(tag);
        if (r.find(name) == nullptr) r.add<T>({name, sprite});
    };
    stand(named_stand_in<1>{}, "brick", "spr_questionblock");
    stand(named_stand_in<2>{}, "sklorp", "spr_sklorp_b");
    stand(named_stand_in<3>{}, "key", "spr_key");
    stand(named_stand_in<4>{}, "mushroom", "spr_mushroom");
    r.add<test_pcoin_kind, pcoin>({"test_pcoin_kind", "spr_pcoin", "", 0, false});
}

constexpr double floor_top = 192;
constexpr double standing_y = floor_top - 32;   // the player's y standing on the floor

struct PickupLevel {
    GameFixture f{register_pickup_stand_ins};
    pimo* p = nullptr;

    // The room with `objects` placed after the manager and the player at (px, standing_y).
    explicit PickupLevel(const std::string& objects, double px = 48, const std::string& name = "rm_pickups") {
        f.gs().pimostart = 1;   // a later room of the level: no start card
        f.start(room(objects, px, name));
        p = f.rt().first<pimo>();
    }
    static std::string room(const std::string& objects, double px, const std::string& name = "rm_pickups") {
        std::string map;
        for (int r = 0; r < 14; ++r) map += std::string(40, r >= 12 ? '#' : '.') + "\n";
        return "room " + name + "\nsize 640 224\nview 384 216\nlegend\n  # solid\n  = solidtop\nmap\n" + map +
               "objects\n  levelmanager 0 0\n  pimo " + std::to_string(px) + " " + std::to_string(standing_y) +
               "\n" + objects;
    }

    void step(int n = 1) { f.step(n); }
    void hold(const char* action) { f.hold(action_key(action)); }
    void let_go(const char* action) { f.let_go(action_key(action)); }
    const TypeInfo& type(const char* name) { return *f.registry.find(name); }
    int count(const char* name) { return f.rt().count(type(name)); }
    Instance* first(const char* name) { return f.rt().first(type(name)); }
    template <class T> T* make(double x, double y) { return f.rt().create<T>(x, y); }
    levelmanager& lm() { return *f.rt().first<levelmanager>(); }
    GameState& gs() { return f.gs(); }
    int sounds(const std::string& name) {
        const auto& s = f.engine->sounds_started();
        return static_cast<int>(std::count_if(s.begin(), s.end(), [&](const auto& e) { return e.second == name; }));
    }
    std::string sprite_of(const Instance& i) {
        const Sprite* s = f.rt().sprite(i.sprite_index);
        return s != nullptr ? s->name : "";
    }
    // Puts the player at (x, y) in the air, falling straight down at `vspeed`.
    void drop_player(double x, double y, double vspeed = 1) {
        p->x = x;
        p->hspeed = 0;
        p->y = y;
        p->vspeed = vspeed;
        p->state = 2;
    }
};

}  // namespace tav::test
