// The platform builders with the real player on a small level: the arrow platform's life, its turns by
// landings and its end under a ceiling; the block train's cells, turns and stop; the expanding platforms'
// cycle.
#include "objects/platform_builders.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/effects.hpp"
#include "objects/markers.hpp"
#include "objects/pickup_level.hpp"

namespace tav {
namespace {

using test::PickupLevel;

// Drops the player facing `direct` onto whatever lies below (x, y), and steps until he stands again.
void drop_onto(PickupLevel& l, double x, double y, double direct) {
    l.drop_player(x, y);
    l.p->direct = direct;
    for (int frame = 0; frame < 60; ++frame) {
        l.step();
        if (l.p->state < 2 && l.p->vspeed == 0) return;
    }
    ADD_FAILURE() << "he never landed";
}

TEST(ArrowPlatform, LivesFifteenHundredFramesBlinkingFromThirteenHundredRisingHalfAPixel) {
    PickupLevel l("");
    auto* a = l.make<arrowplatform_move>(300, 150);
    l.step(10);
    EXPECT_EQ(a->y, 150 - 5);
    l.step(1289);
    EXPECT_EQ(a->image_alpha, 1);
    l.step();
    EXPECT_EQ(a->image_alpha, 0) << "frame 1300: the blinking starts";
    l.step(4);
    EXPECT_EQ(a->image_alpha, 1);
    l.step(4);
    EXPECT_EQ(a->image_alpha, 0);
    l.step(191);
    EXPECT_EQ(l.f.rt().count<arrowplatform_move>(), 1);
    l.step();
    EXPECT_EQ(l.f.rt().count<arrowplatform_move>(), 0) << "gone at frame 1500";
    EXPECT_EQ(l.sounds("snd_bump"), 0) << "far above the view: no puff";
}

TEST(ArrowPlatform, TheFirstLandingSendsItTheWayThePlayerFacesAndEachLaterOneTurnsItOn) {
    struct Case {
        double direct;
        double headings[4];   // after the first landing and each of the three next
    };
    const Case cases[] = {{-1, {180, 90, 0, 90}}, {1, {0, 90, 180, 90}}};
    for (const Case& c : cases) {
        PickupLevel l("");
        auto* a = l.make<arrowplatform_move>(200, 120);
        l.step();
        for (double want : c.headings) {
            drop_onto(l, a->x + 16, a->y - 40, c.direct);
            l.step(5);
            EXPECT_NEAR(a->direction(), want, 1e-9) << "facing " << c.direct;
            EXPECT_NEAR(a->speed(), 0.5, 1e-9);
            EXPECT_EQ(a->image_index, want == 90 ? 2 : want == 180 ? 3 : 4);
            // Off it and clear of its top, so that the next landing is a new one.
            l.p->x = 40;
            l.p->y = test::standing_y;
            l.step(3);
        }
        EXPECT_GE(l.sounds("snd_move"), 4);
    }
}

TEST(ArrowPlatform, RisingUnderACeilingItVanishesWithAPuffInsteadOfCrushingThePlayer) {
    PickupLevel l("  solid 192 32 image_xscale=4\n  arrowplatform 208 128\n");
    auto* spawner = l.f.rt().first<arrowplatform>();
    drop_onto(l, 224, 80, 1);
    ASSERT_NE(spawner->myplat, noone) << "landing on the spawner makes a platform";
    auto* a = l.f.rt().find<arrowplatform_move>(spawner->myplat);
    ASSERT_NE(a, nullptr);
    int frames = 0;
    while (l.f.rt().count<arrowplatform_move>() > 0 && frames < 400) {
        l.step();
        ++frames;
    }
    EXPECT_EQ(l.f.rt().count<arrowplatform_move>(), 0);
    EXPECT_LT(frames, 400);
    EXPECT_GE(l.f.rt().bbox(*l.p).top, 48) << "his head never went into the ceiling";
    EXPECT_EQ(l.sounds("snd_bump"), 1);
    EXPECT_EQ(l.f.rt().count<smoke>(), 1);
}

TEST(ArrowPlatform, LandingOnTheSpawnerAgainReplacesItsPlatform) {
    PickupLevel l("  arrowplatform 208 160\n");
    auto* spawner = l.f.rt().first<arrowplatform>();
    drop_onto(l, 224, 100, 1);
    const InstanceId first = spawner->myplat;
    l.p->x = 40;
    l.step(100);   // it has risen 50 pixels: the next drop meets the spawner
    drop_onto(l, 224, 110, 1);
    EXPECT_NE(spawner->myplat, first);
    EXPECT_EQ(l.f.rt().count<arrowplatform_move>(), 1) << "the old one is removed";
}

// The train's standing cells: the tail makes eight.
int cells(PickupLevel& l) { return l.f.rt().count<blocktrain_middle>(); }

TEST(BlockTrain, KeepsEightCellsAndLaysOneEveryFifteenFramesAtSpeedOne) {
    PickupLevel l("  blocktrain 48 128\n");
    drop_onto(l, 80, 64, 1);
    auto* front = l.f.rt().first<blocktrain_front>();
    ASSERT_NE(front, nullptr) << "touching its top starts it";
    EXPECT_EQ(l.f.rt().count<blocktrain>(), 0);
    EXPECT_EQ(cells(l), 7) << "six cells and the one under the head, with the tail eight";
    EXPECT_NEAR(front->x, 48 + 112, 3) << "its head at the starter's right end";
    l.p->x = 20;
    int laid = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        const double before = front->alarm[0];
        l.step();
        ASSERT_EQ(cells(l), 7) << "frame " << frame;
        if (before == 1) ++laid;
    }
    EXPECT_EQ(laid, 10) << "one every 15 frames";
    EXPECT_NEAR(front->x, 160 + 160, 4) << "a cell of 16 pixels every 15 frames";
}

TEST(BlockTrain, ASpeedMarkerPacesItsCellsByFifteenOverTheSpeed) {
    PickupLevel l("  blocktrain 48 128\n  speedmarker 176 128 setspeed=2\n");
    drop_onto(l, 80, 64, 1);
    auto* front = l.f.rt().first<blocktrain_front>();
    l.p->x = 20;
    l.step(20);
    EXPECT_EQ(front->speed(), 2);
    EXPECT_EQ(l.f.rt().first<blocktrain_back>()->speed(), 2);
    int laid = 0;
    for (int frame = 0; frame < 75; ++frame) {
        const double before = front->alarm[0];
        l.step();
        if (before > 0 && before <= 1) ++laid;
        ASSERT_EQ(cells(l), 7);
    }
    EXPECT_EQ(laid, 10) << "one every 7.5 frames";
}

TEST(BlockTrain, TurnsAtItsArrowWithTheHeadAndLaterTheTailAndStopsForGoodAtAnEndMarker) {
    PickupLevel l("  blocktrain 16 128\n  up 256 128\n  endmarker 256 32\n");
    drop_onto(l, 48, 64, 1);
    auto* front = l.f.rt().first<blocktrain_front>();
    auto* back = l.f.rt().first<blocktrain_back>();
    l.p->x = 400;
    double front_turn_x = -1, back_turn_x = -1;
    for (int frame = 0; frame < 400 && front->speed() > 0; ++frame) {
        const bool front_right = front->hspeed > 0, back_right = back->hspeed > 0;
        l.step();
        if (front_right && front->vspeed < 0) front_turn_x = front->x;
        if (back_right && back->vspeed < 0) back_turn_x = back->x;
        ASSERT_EQ(cells(l), 7) << "frame " << frame;
    }
    EXPECT_EQ(front_turn_x, 256) << "the head turns on the arrow's cell";
    EXPECT_EQ(front->speed(), 0) << "the end marker stops it";
    EXPECT_EQ(back->speed(), 0);
    EXPECT_EQ(front->alarm[0], -1);
    const int stopped = cells(l);
    l.step(100);
    EXPECT_EQ(cells(l), stopped) << "a stopped train lays no more cells";
    EXPECT_EQ(back_turn_x, -1) << "the tail had not reached the arrow when the head stopped";

    // A longer climb lets the tail reach the arrow too.
    PickupLevel m("  blocktrain 16 128\n  up 256 128\n");
    drop_onto(m, 48, 64, 1);
    front = m.f.rt().first<blocktrain_front>();
    back = m.f.rt().first<blocktrain_back>();
    m.p->x = 400;
    for (int frame = 0; frame < 260 && back->hspeed > 0; ++frame) m.step();
    EXPECT_EQ(back->x, 256) << "the tail turns where the head did";
    EXPECT_NEAR(back->direction(), 90, 1e-9);
}

struct Opened {
    double d1, d2, d3, d4;
};

TEST(ExpandPlatform, IsClosedSixtyOpensInThirtyTwoStaysOpenSixtyAndClosesInThirtyTwo) {
    struct Case {
        const char* hub;
        bool vertical;
    };
    for (const Case& c : {Case{"expandplatform_h", false}, Case{"expandplatform_v", true}}) {
        PickupLevel l(std::string("  ") + c.hub + " 304 96\n");
        auto* hub = static_cast<expandplatform_h*>(l.first(c.hub));
        const InstanceId ids[] = {hub->myblock1, hub->myblock2, hub->myblock3, hub->myblock4};
        const auto offsets = [&] {
            Opened o{};
            double* d[] = {&o.d1, &o.d2, &o.d3, &o.d4};
            for (int i = 0; i < 4; ++i) {
                const Instance* b = l.f.rt().find<expandplatblock>(ids[i]);
                *d[i] = c.vertical ? b->y - hub->y : b->x - hub->x;
            }
            return o;
        };
        const auto expect = [&](Opened want, const char* when) {
            const Opened o = offsets();
            EXPECT_NEAR(o.d1, want.d1, 1e-9) << c.hub << " " << when;
            EXPECT_NEAR(o.d2, want.d2, 1e-9) << c.hub << " " << when;
            EXPECT_NEAR(o.d3, want.d3, 1e-9) << c.hub << " " << when;
            EXPECT_NEAR(o.d4, want.d4, 1e-9) << c.hub << " " << when;
        };
        l.step(59);
        expect({0, 0, 0, 0}, "closed");
        l.step(17);
        expect({8.5, -8.5, 17, -17}, "opening");
        l.step(16);
        expect({16, -16, 32, -32}, "open");
        l.step(59);
        expect({16, -16, 32, -32}, "still open");
        l.step(33);
        expect({0, 0, 0, 0}, "closed again");
        l.step(59);
        expect({0, 0, 0, 0}, "and rests");
        l.step(2);
        expect({1, -1, 2, -2}, "opening again");
    }
}

TEST(ExpandPlatform, TheTwoWayHubOpensSidewaysThenUpAndDown) {
    PickupLevel l("  expandplatform_hv 304 96\n");
    auto* hub = l.f.rt().first<expandplatform_hv>();
    auto* outer = l.f.rt().find<expandplatblock>(hub->myblock3);
    l.step(92);
    EXPECT_EQ(outer->x, 304 + 32);
    EXPECT_EQ(outer->y, 96);
    l.step(92);
    EXPECT_EQ(outer->x, 304);
    l.step(92);
    EXPECT_EQ(outer->y, 96 + 32) << "then up and down";
    EXPECT_EQ(outer->x, 304);
    l.step(92);
    EXPECT_EQ(outer->y, 96);
    l.step(92);
    EXPECT_EQ(outer->x, 304 + 32) << "and sideways again";
}

}  // namespace
}  // namespace tav
