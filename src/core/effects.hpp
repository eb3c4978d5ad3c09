#pragma once
// The score popup and chain scoring, and the small effects many things leave behind: puffs, debris, breath
// bubbles, the goal flag, and the two blasts that strike enemies (the bomb's explosion and the stomp wave).
#include <vector>

#include "platform/math.hpp"
#include "platform/runtime/runtime.hpp"

namespace tav {

// A rising popup that shows and adds one score step. Its maker calls one of its user events 0..8 at once:
// 0 100 points (its own picture), 1 200, 2 400, 3 800, 4 1000, 5 2000, 6 4000, 7 one life, 8 three lives.
class score : public Instance {
public:
    static void events(EventTable<score>& e);

private:
    void create();
    void step();
    void points(int add, const char* sprite);
    void add_100() { points(100, nullptr); }
    void add_200() { points(200, "spr_200pts"); }
    void add_400() { points(400, "spr_400pts"); }
    void add_800() { points(800, "spr_800pts"); }
    void add_1000() { points(1000, "spr_1000pts"); }
    void add_2000() { points(2000, "spr_2000pts"); }
    void add_4000() { points(4000, "spr_4000pts"); }
    void one_up();
    void three_up();
};

// The most chain steps a popup knows; every hit from the eighth on gives a life.
constexpr int chain_steps = 8;

// Shows and adds the step of a chain that stands at `hitpoint` hits on the struck instance, with its kick
// sound when `sound` is on. Attackers use musicalscale below, which also advances their chain.
void score_chain_hit(const Instance& struck, int hitpoint, bool sound);

// The next hit of the attacker's chain: 100, 200, 400, 800, 1000, 2000, 4000, then a life each, counted in
// the attacker's `hitpoint`.
template <class Attacker> void musicalscale(Attacker& attacker, const Instance& struck, bool sound) {
    score_chain_hit(struck, static_cast<int>(attacker.hitpoint), sound);
    attacker.hitpoint += 1;
}

// A one-shot puff; makers often give it another sprite (dust, a splash, a bump) or a speed.
class smoke : public Instance {
public:
    static void events(EventTable<smoke>& e);

private:
    void create();
    void done() { destroy(); }
};

// The slower, bigger puff of a statue, a shoe or the flying car changing.
class statuesmoke : public Instance {
public:
    static void events(EventTable<statuesmoke>& e);

private:
    void create();
    void done() { destroy(); }
};

// The puff of a spin-jump kill, with four stars flying apart from its middle for its first 16 frames.
class spinsmoke : public Instance {
public:
    double starx = 0, stary = 0;   // how far the stars have flown from the middle
    int starstop = 0;              // 1 once the stars are gone

    static void events(EventTable<spinsmoke>& e);

private:
    void create();
    void step();
    void stars_gone() { starstop = 1; }
    void draw();
    void done() { destroy(); }
};

// The puff of a spin bounce off something the spin cannot kill, made under the player's feet.
class spinthump : public Instance {
public:
    static void events(EventTable<spinthump>& e);

private:
    void create();
    void done() { destroy(); }
};

// Debris thrown in the direction its maker gives, falling until it leaves the room.
class shard : public Instance {
public:
    static void events(EventTable<shard>& e);

private:
    void create();
    void gone() { destroy(); }
};

// A breath bubble: wobbles up along its path, again and again from where the path ended, until it leaves
// the water or meets a wall.
class bubble : public Instance {
public:
    static void events(EventTable<bubble>& e);

private:
    void create();
    void step();
};

// The goal pole's flag: the pole lowers it, and it rests on the ground it comes down onto.
class flag : public Instance {
public:
    static void events(EventTable<flag>& e);

private:
    void create();
    void end_step();
};

// The enemies a blast has struck. A blast lasts many frames, and an enemy that is still there after its
// defeat (a body falling away, a boss) is struck only once, so one blast never scores or kills it twice.
class StruckList {
public:
    bool first_strike(InstanceId id);   // true once per id
    std::size_t size() const { return ids_.size(); }

private:
    std::vector<InstanceId> ids_;
};

// A bomb's blast, 30 frames long: it bumps idle blocks, kills enemies below hardness 99 with the chain score
// and hurts the player. The block, enemy and player families wire their touches to the handlers below.
class explosion : public Instance {
public:
    int hitpoint = 0;   // the blast's own chain
    StruckList struck;

    static void events(EventTable<explosion>& e);

    // An idle block is bumped as from below; one already bumping is left to finish.
    template <class Block> void touch_block(Block& b) {
        if (b.ready != 0) return;
        bump_sound();
        b.ready = 1;
        b.vspeed = -2;
        b.alarm[0] = 4;
        b.user(0);
    }
    template <class Enemy> void touch_enemy(Enemy& e) {
        if (lt(e.hardness, 99) && struck.first_strike(e.id)) {
            musicalscale(*this, e, true);
            e.user(0);
        }
    }
    template <class Player> void touch_player(Player& p) { p.user(0); }

private:
    void create();
    void over() { destroy(); }
    void bump_sound() const;
};

// The yellow ride's stomp wave: two puffs drift apart along the ground while the wave kills the enemies below
// hardness 99 that it touches, each once, with the chain score.
class stomp : public Instance {
public:
    int hitpoint = 0;
    StruckList struck;

    static void events(EventTable<stomp>& e);

    template <class Enemy> void touch_enemy(Enemy& e) {
        if (lt(e.hardness, 99) && struck.first_strike(e.id)) {
            musicalscale(*this, e, true);
            e.user(0);
        }
    }

private:
    void create();
    void done() { destroy(); }
};

void register_effect_types(Registry& r);

}  // namespace tav
