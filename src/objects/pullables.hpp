#pragma once
// The things stuck in the ground that the player pulls out by standing on them and pressing "special"
// (the pull base `pullparent`), each with what its pull gives: a small vegetable (the base's), a large one
// that is heavy to pull and breaks the ground open, a coin, a heavy spray of five coins, an item that jumps
// out, a bomb, a shell, and the blocks he stands on: the `zunt`, the block that can be planted again, the
// mushroom block and the sand that leaves only a hole.
#include "core/physics.hpp"

namespace tav {

class veggie_small : public pullparent {};

class veggie_large : public pullparent {
public:
    static void events(EventTable<veggie_large>& e);

private:
    void create();
    void pulled_out();   // user event 7
};

class veggie_coin : public pullparent {
public:
    static void events(EventTable<veggie_coin>& e);

private:
    void pulled_out();
};

class veggie_multicoin : public pullparent {
public:
    static void events(EventTable<veggie_multicoin>& e);

private:
    void create();
    void pulled_out();
};

class veggie_sprout : public pullparent {
public:
    double sprout = 1;   // the item code of what jumps out; 1 the mushroom
    static void events(EventTable<veggie_sprout>& e);
    static void fields(FieldTable<veggie_sprout>& f) { f.add("sprout", &veggie_sprout::sprout); }

private:
    void create();
    void pulled_out();
};

class veggie_bomb : public pullparent {
public:
    static void events(EventTable<veggie_bomb>& e);

private:
    void pulled_out();
};

class veggie_shell : public pullparent {
public:
    static void events(EventTable<veggie_shell>& e);

private:
    void pulled_out();
};

// A pullable the player stands on: its own piece of ground at its place, gone with it.
class groundpullable : public pullparent {
public:
    InstanceId mytop = noone;   // `mysolid` of the blocks, `mytop` of the sand
    static void events(EventTable<groundpullable>& e);

protected:
    void destroyed();
    template <class Ground> void make_ground() {
        auto* g = rt().create<Ground>(x, y);
        g->owner = id;
        mytop = g->id;
    }
};

class zuntblock : public groundpullable {
public:
    static void events(EventTable<zuntblock>& e);

private:
    void create();
    void pulled_out();
};

class mblock : public groundpullable {
public:
    static void events(EventTable<mblock>& e);

private:
    void create();
    void pulled_out();
};

class pullmush : public groundpullable {
public:
    static void events(EventTable<pullmush>& e);

private:
    void create();
    void pulled_out();
};

class digsand : public groundpullable {
public:
    static void events(EventTable<digsand>& e);

private:
    void create();
    void pulled_out();
};

void register_pullable_types(Registry& r);

}  // namespace tav
