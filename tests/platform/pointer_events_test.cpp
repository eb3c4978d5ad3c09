// Pointer events over an instance: pressed, held and released over its own mask, beside the global ones.
#include <gtest/gtest.h>

#include "support/game_fixture.hpp"

namespace tav {
namespace {

class PointerCounter : public Instance {
public:
    int pressed = 0, held = 0, released = 0, anywhere = 0;
    static void events(EventTable<PointerCounter>& e) {
        e.mouse(MouseEvent::left_pressed, &PointerCounter::on_pressed);
        e.mouse(MouseEvent::left_down, &PointerCounter::on_held);
        e.mouse(MouseEvent::left_released, &PointerCounter::on_released);
        e.mouse(MouseEvent::global_left_pressed, &PointerCounter::on_anywhere);
    }

private:
    void on_pressed() { ++pressed; }
    void on_held() { ++held; }
    void on_released() { ++released; }
    void on_anywhere() { ++anywhere; }
};

struct Pointer {
    Pointer()
        : f([](Registry& r) { r.add<PointerCounter>({"pointercounter", "spr_CLunknown"}); }) {
        // 16 x 16 at (100, 60); one room pixel is two window pixels.
        f.backend.set_window_size(640, 480);
        f.start("room rm_pointer\nsize 320 240\nview 320 240\nobjects\n  pointercounter 100 60\n");
        f.step();
    }
    test::GameFixture f;
    PointerCounter& counter() { return *f.rt().first<PointerCounter>(); }
    void touch(double rx, double ry, int frames) {
        f.held().touches[0] = {true, static_cast<int>(2 * rx), static_cast<int>(2 * ry)};
        f.step(frames);
        f.held().touches[0].down = false;
        f.step();
    }
};

TEST(PointerEvents, APressHeldAndLiftedOverTheMaskCountsOnceEachAndHeldEveryFrame) {
    Pointer p;
    p.touch(108, 68, 3);
    EXPECT_EQ(p.counter().pressed, 1);
    EXPECT_EQ(p.counter().held, 3);
    EXPECT_EQ(p.counter().released, 1);
    EXPECT_EQ(p.counter().anywhere, 1);
}

TEST(PointerEvents, APressBesideTheMaskIsOnlyAGlobalOne) {
    for (auto [rx, ry] : {std::pair{99.0, 68.0}, std::pair{116.0, 68.0}, std::pair{108.0, 59.0}, std::pair{108.0, 76.0}}) {
        SCOPED_TRACE(std::to_string(rx) + "," + std::to_string(ry));
        Pointer p;
        p.touch(rx, ry, 2);
        EXPECT_EQ(p.counter().pressed + p.counter().held + p.counter().released, 0);
        EXPECT_EQ(p.counter().anywhere, 1);
    }
}

TEST(PointerEvents, TheMaskFollowsTheInstance) {
    Pointer p;
    p.counter().x = 200;
    p.touch(108, 68, 1);
    EXPECT_EQ(p.counter().pressed, 0);
    p.touch(208, 68, 1);
    EXPECT_EQ(p.counter().pressed, 1);
}

}  // namespace
}  // namespace tav
