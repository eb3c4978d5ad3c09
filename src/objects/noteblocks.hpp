#pragma once
// Note blocks: knocked from below they bump like any block; landed on, they dip and bounce the player up.
// The yellow one bounces higher when jump is held, the warp one launches him out of the room. Each has a
// hidden kind with no wall, found by jumping into it from below.
#include "objects/blocks.hpp"

namespace tav {

class noteblock : public blockparent {
public:
    double mypowerup = -1;   // item code of what pops out at its first dip; -1 none

    static void events(EventTable<noteblock>& e);
    static void fields(FieldTable<noteblock>& f) { f.add("mypowerup", &noteblock::mypowerup); }

protected:
    void create();
    void step();
    void dip_over();        // alarm 2
    virtual void launch(pimo& p);   // user event 1, on the player who landed on it

private:
    void launch_player();
};

class noteblock_yellow : public noteblock {
protected:
    void launch(pimo& p) override;
};

class noteblock_warp : public noteblock {
public:
    double myroom = -1;     // the room the launched player goes to; the next room by default

    static void events(EventTable<noteblock_warp>& e) { e.create(&noteblock_warp::create); }
    static void fields(FieldTable<noteblock_warp>& f);

protected:
    void create();
    void launch(pimo& p) override;
};

// The hidden kinds: no wall and nothing shown until a head comes up into them.
template <class Self, class Visible> class hidden_noteblock : public Instance {
public:
    static void events(EventTable<Self>& e) { e.template collision<pimo>(&hidden_noteblock::touch_player); }

protected:
    // The visible kind at its place, already bumping as if the head had knocked it; the hidden one is gone.
    Visible* reveal(pimo& p);
    void touch_player(pimo& p) { reveal(p); }
};

class noteblock_hidden : public hidden_noteblock<noteblock_hidden, noteblock> {};
class yellownoteblock_hidden : public hidden_noteblock<yellownoteblock_hidden, noteblock_yellow> {};

class warpnoteblock_hidden : public hidden_noteblock<warpnoteblock_hidden, noteblock_warp> {
public:
    double myroom = -1;

    static void events(EventTable<warpnoteblock_hidden>& e);
    static void fields(FieldTable<warpnoteblock_hidden>& f);

private:
    void create();
    void touch_player(pimo& p);
};

void register_noteblock_types(Registry& r);

}  // namespace tav
