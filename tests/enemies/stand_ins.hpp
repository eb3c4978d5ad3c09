#pragma once
// Test-only types for the enemy protocol: a player that records being hurt and bounces as the real one does,
// an enemy that counts what is done to it instead of dying, a block moving up, a boss that logs its own
// reactions, and stand-ins for the types of other families the enemy bases find by name, registered only
// while the game has no type of that name itself.
#include <string>
#include <vector>

#include "enemies/defeat.hpp"
#include "enemies/enemy_protocol.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav::test {

// A 32-pixel-tall player: hurts are counted, a bounce is the player's (vertical speed -4, airborne, a pixel up).
class stomp_player : public pimo {
public:
    int hurts = 0, bounces = 0;
    static void events(EventTable<stomp_player>& e) {
        // It keeps the speeds and the place the test gives it: the player's own running, falling and
        // landing are left out, so only the enemy's rules move it.
        e.clear_step();
        e.user(0, &stomp_player::ow);
        e.user(1, &stomp_player::bounce);
    }
    void ow() { ++hurts; }
    void bounce() {
        ++bounces;
        state = 2;
        vspeed = -4;
        y = y - 1;
    }
};

// An enemy on the test walker's picture that stays where it is when killed, stomped or knocked.
class probe_enemy : public enemyparent {
public:
    int killed = 0, stomps = 0, knocks = 0;
    static void events(EventTable<probe_enemy>& e) {
        e.user(0, &probe_enemy::kill);
        e.user(1, &probe_enemy::squash);
        e.user(5, &probe_enemy::knock);
        e.collision<solidtop>(&enemyparent::land<16>);
    }
    void kill() { ++killed; }
    void squash() { ++stomps; }
    void knock() { ++knocks; }
};

// A probe that has no step: no gravity, no turns, it drifts at whatever speed it is given.
class drifting_enemy : public probe_enemy {
public:
    static void events(EventTable<drifting_enemy>& e) { e.clear_step(); }
};

// A block that is bumped while it moves up; the enemy's touch is wired the way the block family wires it.
class rising_block : public Instance {};
class knockable_enemy : public enemyparent {
public:
    static void events(EventTable<knockable_enemy>& e) {
        e.collision<rising_block>(&enemyparent::touch_block<rising_block>);
        e.collision<solidtop>(&enemyparent::land<16>);
    }
};

// A boss that writes its hurt reaction (7), death show (8) and win (6) into `log`.
class logging_boss : public bossparent {
public:
    std::vector<int>* log = nullptr;
    static void events(EventTable<logging_boss>& e) {
        e.user(7, &logging_boss::hurt);
        e.user(8, &logging_boss::death_show);
        e.user(6, &logging_boss::win_logged);
    }
    void hurt() { note(7); }
    void death_show() { note(8); }
    void win_logged() {
        note(6);
        bossparent::win();
    }

private:
    void note(int n) {
        if (log != nullptr) log->push_back(n);
    }
};

// The boss prize and the level manager as the boss base sees them: an alarm 0 that shows the prize, a music
// stop on user event 3 and a clock on alarm 2.
class stand_in_endboss : public Instance {
public:
    int shown = 0;
    static void events(EventTable<stand_in_endboss>& e) { e.alarm(0, &stand_in_endboss::show); }
    void show() { ++shown; }
};
class stand_in_levelmanager : public Instance {
public:
    int music_off = 0;
    static void events(EventTable<stand_in_levelmanager>& e) {
        e.user(3, &stand_in_levelmanager::stop_music);
        e.alarm(2, &stand_in_levelmanager::tick);
    }
    void stop_music() { ++music_off; }
    void tick() { alarm[2] = 60; }
};
class stand_in_shell : public enemyparent {};

inline void add_if_absent(Registry& r, const std::string& name, auto add) {
    if (r.find(name) == nullptr) add();
}

inline void register_enemy_stand_ins(Registry& r) {
    r.add<stomp_player, pimo>({"test_pimo", "spr_pimo_stand", "spr_bigmask"});
    r.add<probe_enemy, enemyparent>({"test_probe_enemy", "spr_testwalker"});
    r.add<drifting_enemy, probe_enemy>({"test_drifting_enemy", "spr_testwalker"});
    r.add<rising_block>({"test_rising_block", "spr_questionblock"});
    r.add<knockable_enemy, enemyparent>({"test_knockable_enemy", "spr_testwalker"});
    r.add<logging_boss, bossparent>({"test_boss", "spr_testwalker"});
    add_if_absent(r, "endboss", [&] { r.add<stand_in_endboss>({"endboss", "spr_coin"}); });
    add_if_absent(r, "levelmanager", [&] { r.add<stand_in_levelmanager>({"levelmanager"}); });
    add_if_absent(r, "shell", [&] { r.add<stand_in_shell, enemyparent>({"shell", "spr_testwalker"}); });
}

// A room 384 x 224 whose floor's top is at y 192, with a wall at each side (x 0..15 and 368..383).
inline std::string enemy_room(const std::string& objects = "", const std::string& rows = "") {
    std::string map = rows;
    if (map.empty()) {
        for (int r = 0; r < 12; ++r) map += "#......................#\n";
    }
    map += "########################\n########################\n";
    return "room rm_enemies_test\nsize 384 224\nview 384 216\nlegend\n  # solid\n  = solidtop\nmap\n" + map +
           "objects\n" + objects;
}

constexpr double floor_top = 192;
constexpr double walker_y = floor_top - 16;   // a 16-pixel walker standing on the floor

}  // namespace tav::test
