#pragma once
// The level's gadgets that act on the player without being blocks or platforms: quicksand that swallows
// him slowly, blow pipes that push him with a stream of bubbles, the one-way flip panels, the falling spike
// and the wall-run ramps that start the wall-running move.
#include "platform/runtime/runtime.hpp"
#include "player/pimo.hpp"

namespace tav {

// Sand the player sinks through half a pixel a frame; each jump press lifts him out a little. The piece
// under another shows the body of the sand, the top piece its rippling surface.
class quicksand : public Instance {
public:
    static void events(EventTable<quicksand>& e);

private:
    void create();
    void touch_player(pimo& p);
};

// A pipe mouth that blows two streams of bubbles and pushes the player in its stream, up to 4 pixels a
// frame. The frog and the penguin hold their place in it unless they hold something.
class blowpipe : public Instance {
public:
    double offset = 0, delta = 1;     // stream 1: where along the mouth its next bubble leaves, 0..10
    double offset2 = 5, delta2 = 1;   // stream 2, from the other end of the mouth

    // Each kind of pipe registers these events under its own type.
    template <class T> static void events(EventTable<T>& e) {
        e.create(&blowpipe::create);
        e.step(&blowpipe::step);
        e.alarm(0, &blowpipe::blow_stream1);
        e.alarm(1, &blowpipe::blow_stream2);
    }

protected:
    // The pipe's blowing direction and reach, by kind.
    struct Shape {
        double dx, dy;                 // the blowing direction, one axis
        double mouth_x, mouth_y;       // where its mouth's first corner lies, from the pipe's place
        double x1, y1, x2, y2;         // the stream's area, from the pipe's place
    };
    virtual const Shape& shape() const = 0;

private:
    void create();
    void step();
    void blow_stream1();   // alarm 0
    void blow_stream2();   // alarm 1
    void blow_bubble(double along);
    bool wall_in_the_way(const pimo& p) const;
};

class blowpipe_top : public blowpipe {
protected:
    const Shape& shape() const override;
};
class blowpipe_bottom : public blowpipe {
protected:
    const Shape& shape() const override;
};
class blowpipe_left : public blowpipe {
protected:
    const Shape& shape() const override;
};
class blowpipe_right : public blowpipe {
protected:
    const Shape& shape() const override;
};

// A blown bubble: it slows to a stop and is gone, about 30 frames after it left its pipe.
class blownbubble : public Instance {
public:
    static void events(EventTable<blownbubble>& e);

private:
    void create();
    void step();
};

// A one-way gate of four cells: it swings open for the player coming from its open side and is shut to
// him from the other, where he only presses it. Lying panels let him through downward (`flippers_top`) or
// upward (`flippers_bottom`); upright ones rightward (`flippers_left`) or leftward (`flippers_right`).
class flippers : public Instance {
public:
    double ready = 0;        // 0 at rest, 1 pressed from the shut side, 2 open, 3 closing
    double issolid = 1;      // 1 while its wall stands
    InstanceId mysolid = noone;

    template <class T> static void events(EventTable<T>& e) {
        e.create(&flippers::create);
        e.step(&flippers::step);
        e.destroy(&flippers::destroyed);
        e.alarm(0, &flippers::half_open);
        e.alarm(1, &flippers::opened);
        e.alarm(2, &flippers::closed);
    }

protected:
    struct Rect {
        double x1, y1, x2, y2;   // from the panel's place
    };
    struct Shape {
        Rect open_side, shut_side, clearance;
        bool upright;
        bool bumps;              // the press from the shut side sounds
    };
    virtual const Shape& shape() const = 0;

private:
    void create();
    void step();
    void destroyed();
    void half_open() { image_index = 1; }   // alarm 0
    void opened() { image_index = 2; }      // alarm 1
    void closed();                          // alarm 2
    bool player_in(const Rect& r) const;
};

class flippers_top : public flippers {
protected:
    const Shape& shape() const override;
};
class flippers_bottom : public flippers {
protected:
    const Shape& shape() const override;
};
class flippers_left : public flippers {
protected:
    const Shape& shape() const override;
};
class flippers_right : public flippers {
protected:
    const Shape& shape() const override;
};

// A spike hanging from the ceiling: a player passing under it sets it shaking, and 80 frames later it
// drops. It hurts whenever he touches it.
class fallingspike : public Instance {
public:
    double ready = 0;        // 0 hanging, 1 shaking or falling
    InstanceId mysolid = noone;

    static void events(EventTable<fallingspike>& e);

private:
    void create();
    void step();
    void drop();             // alarm 0
    void destroyed();
    void touch_player(pimo& p);
};

// The wall-run ramps: a curved slope into a wall that a player running at it fast turns into a run up
// the wall; each also starts the run down over a ledge's edge below it. The upside-down pieces are the
// ramps' shapes for ceilings, turned by the wall runner himself.
class walltriangle : public Instance {
public:
    template <class T> static void events(EventTable<T>& e) {
        e.create(&walltriangle::create);
        e.template collision<pimo>(&walltriangle::touch_player);
    }

protected:
    virtual const char* slope() const = 0;
    virtual void start_run(pimo&) {}
    void run(double at_x, double at_y, double facing, double heading);

private:
    void create();
    void touch_player(pimo& p);
};

class walltriangle_r : public walltriangle {
protected:
    const char* slope() const override { return "slope_sr"; }
    void start_run(pimo& p) override;
};
class walltriangle_l : public walltriangle {
protected:
    const char* slope() const override { return "slope_sl"; }
    void start_run(pimo& p) override;
};
class walltriangle_ir : public walltriangle {
protected:
    const char* slope() const override { return "islope_sr"; }
};
class walltriangle_il : public walltriangle {
protected:
    const char* slope() const override { return "islope_sl"; }
};

void register_gadget_types(Registry& r);

}  // namespace tav
