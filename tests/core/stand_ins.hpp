#pragma once
// Small test-only types for the routines and effects: an attacker with a chain, an enemy, a block and a
// player that record what was done to them, and stand-ins for the terrain and items the effects find by
// name, registered only while the game has no type of that name itself.
#include <string>

#include "core/effects.hpp"
#include "platform/runtime/runtime.hpp"

namespace tav::test {

class chain_attacker : public Instance {
public:
    int hitpoint = 0;
};

class target_enemy : public Instance {
public:
    double hardness = 0;
    int killed = 0;
    static void events(EventTable<target_enemy>& e) { e.user(0, &target_enemy::kill); }
    static void fields(FieldTable<target_enemy>& f) { f.add("hardness", &target_enemy::hardness); }
    // It stays where it is when killed, as a body falling away or a boss with hits left does.
    void kill() { ++killed; }
};

class target_block : public Instance {
public:
    int ready = 0;
    int hits = 0;
    static void events(EventTable<target_block>& e) { e.user(0, &target_block::hit); }
    static void fields(FieldTable<target_block>& f) { f.add("ready", &target_block::ready); }
    void hit() { ++hits; }
};

class target_player : public Instance {
public:
    int holding = 0, isduck = 0, state = 0, disablecontrols = 0, stompstyle = 0;
    int hurt = 0;
    static void events(EventTable<target_player>& e) { e.user(0, &target_player::ow); }
    void ow() { ++hurt; }
};

class stand_in_solidtop : public Instance {};
class stand_in_solid : public stand_in_solidtop {};
class stand_in_swim : public Instance {};
class stand_in_item : public Instance {};
class stand_in_getshoe : public Instance {};

inline void add_if_absent(Registry& r, const std::string& name, auto add) {
    if (r.find(name) == nullptr) add();
}

inline void register_stand_ins(Registry& r) {
    r.add<chain_attacker>({"test_attacker", "spr_coin"});
    r.add<target_enemy>({"test_enemy", "spr_coin"});
    r.add<target_block>({"test_block", "spr_questionblock"});
    r.add<target_player>({"test_player", "spr_coin"});
    add_if_absent(r, "solidtop", [&] {
        r.add<stand_in_solidtop>({"solidtop", "spr_solid"});
        r.add<stand_in_solid, stand_in_solidtop>({"solid", "spr_solid"});
    });
    add_if_absent(r, "swim", [&] { r.add<stand_in_swim>({"swim", "spr_solid"}); });
    add_if_absent(r, "fireball", [&] { r.add<stand_in_item>({"fireball", "spr_coin"}); });
    add_if_absent(r, "getshoe", [&] { r.add<stand_in_getshoe>({"getshoe", "spr_skandipshoe"}); });
}

}  // namespace tav::test
