// The player and the room around him: under low ceilings, over a duck-jump under a block and on a slope
// under a ceiling, whatever the input, he never ends a frame stuck inside a wall, a floor or a ceiling.
#include "player/pimo.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/physics.hpp"
#include "player/pimo_play.hpp"

namespace tav {
namespace {

using test::Play;

// The map from the top, 24 cells wide, walled in at both sides; the floor's top at y 160.
std::string rows_of(const std::vector<std::string>& rows) {
    std::string m;
    for (std::string r : rows) {
        r.front() = r.back() = '#';
        m += r + "\n";
    }
    return m;
}

const std::string open_air = "........................";
const std::string ground = "########################";

// A tunnel 16 pixels high from x 96 to 255 over a floor four cells deep.
const std::string tunnel_thick = rows_of({open_air, open_air, open_air, open_air, open_air, open_air, open_air, open_air,
                                          "......##########........", open_air, ground, ground, ground, ground});
// The same tunnel over a floor one cell thin, with the open room below it.
const std::string tunnel_thin = rows_of({open_air, open_air, open_air, open_air, open_air, open_air, open_air, open_air,
                                         "......##########........", open_air, ground, open_air, open_air, open_air});
// A flat floor; the rooms below add the block and the ceiling as objects.
const std::string flat = rows_of({open_air, open_air, open_air, open_air, open_air, open_air, open_air, open_air,
                                  open_air, open_air, ground, ground, ground, ground});
// A slope cell rising right from the floor onto a step one cell higher.
const std::string step_up = rows_of({open_air, open_air, open_air, open_air, open_air, open_air, open_air, open_air,
                                     open_air, "..........r#############", ground, ground, ground, ground});

// Solid cells in a row from x0 (inclusive) to x1 (exclusive), their tops at y.
std::string solids(int x0, int x1, int y) {
    std::string out;
    for (int x = x0; x < x1; x += 16) out += "  solid " + std::to_string(x) + " " + std::to_string(y) + "\n";
    return out;
}

struct Room {
    const char* what;
    const std::string* map;
    std::string objects;
    double x, y;   // where he starts, ducked when the room is too low for him
};

const std::vector<Room>& rooms() {
    static const std::vector<Room> all = {
        {"in a tunnel over a thick floor", &tunnel_thick, "", 170, 128},
        {"in a tunnel over a thin floor", &tunnel_thin, "", 170, 128},
        // The block's bottom 24 pixels over the floor: too low to stand under, high enough to duck-jump in.
        {"under a block over a duck-jump", &flat, solids(144, 192, 120), 168, 128},
        // The ceiling 20 pixels over the foot of the slope and 4 over the step.
        {"on a slope under a ceiling", &step_up, solids(128, 224, 124), 120, 128},
    };
    return all;
}

bool inside_solid(Play& t) { return terrain_at<solid>(*t.p, t.p->x, t.p->y); }

// Random input, the same for a seed: every few frames another choice of held actions.
class RandomHands {
public:
    explicit RandomHands(unsigned seed) : rng_(seed) {}
    void next(Play& t) {
        if (chance(0.15)) {
            set(t, "right", chance(0.55));
            set(t, "left", chance(0.3));
            set(t, "down", chance(0.4));
            set(t, "jump", chance(0.45));
            set(t, "up", chance(0.1));
        }
    }

private:
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
    static void set(Play& t, const char* action, bool on) {
        if (on) {
            t.hold(action);
        } else {
            t.let_go(action);
        }
    }
    std::mt19937 rng_;
};

TEST(PimoHeadroom, InATunnelHeStaysDuckedAndHisJumpLeavesHisFeetOnTheFloor) {
    for (const std::string* map : {&tunnel_thick, &tunnel_thin}) {
        Play t(*map, 170, 128, 1);
        t.hold("down");
        t.step(3);
        ASSERT_EQ(t.p->isduck, 1);
        t.let_go("down");
        t.step();
        EXPECT_EQ(t.p->isduck, 1) << "too low to stand up in";
        EXPECT_EQ(t.box().top, 144) << "the ducking mask under the ceiling";
        t.tap("jump");
        t.step(30);
        ASSERT_TRUE(t.alive()) << "not through the floor";
        EXPECT_EQ(t.p->y, 128) << "back on the floor, not in it";
        EXPECT_EQ(t.p->isduck, 1);
        // Out of the tunnel he stands up again.
        t.hold("right");
        for (int n = 0; n < 200 && t.p->x < 300; ++n) {
            t.tap("jump");
            t.step(20);
        }
        t.let_go("right");
        t.step(30);
        EXPECT_GT(t.p->x, 256);
        EXPECT_EQ(t.p->isduck, 0);
        EXPECT_EQ(t.box().top, 128);
    }
}

// What went wrong in a run of random input, or "" when he stayed free: he fell through the floor, or a
// frame ended with some of him inside a solid.
std::string run(const Room& room, double form, unsigned seed) {
    Play t(*room.map, room.x, room.y, form, room.objects);
    t.hold("down");   // he came in ducking
    RandomHands hands(seed);
    for (int frame = 1; frame <= 600; ++frame) {
        if (frame > 1) hands.next(t);
        t.step();
        t.p = t.f.rt().first<pimo>();
        if (t.p == nullptr) return "frame " + std::to_string(frame) + ": fell through the floor";
        const std::string where = "frame " + std::to_string(frame) + " at (" + std::to_string(t.p->x) + ", " +
                                  std::to_string(t.p->y) + "), ducking " + std::to_string(t.p->isduck);
        if (inside_solid(t)) return where + ": inside a solid";
    }
    return "";
}

TEST(PimoHeadroom, WhateverTheInputHeNeverEndsAFrameInsideASolid) {
    for (const Room& room : rooms()) {
        for (const double form : {0.0, 1.0}) {
            for (unsigned seed = 1; seed <= 4; ++seed) {
                EXPECT_EQ(run(room, form, seed), "")
                    << room.what << (form == 0 ? ", small" : ", big") << ", seed " << seed;
            }
        }
    }
}

}  // namespace
}  // namespace tav
