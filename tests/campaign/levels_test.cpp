// Every campaign level room is played to its goal pole by the same simple runner: it holds right and run,
// and jumps when the ground ahead ends, a wall or a ledge stands ahead, or an enemy comes near. A room
// that this runner cannot win has a piece no first-time player could be asked to pass at a run either.
#include <gtest/gtest.h>

#include <string>

#include "core/terrain.hpp"
#include "enemies/enemy_protocol.hpp"
#include "platform/keys.hpp"
#include "player/pimo.hpp"
#include "support/game_fixture.hpp"

namespace tav {
namespace {

struct Runner : test::GameFixture {
    int jump_left = 0;   // frames the jump key is still held

    bool ground_at(double px, double py) {
        return rt().collision_point(px, py, rt().type<solidtop>(), false) != nullptr ||
               rt().collision_point(px, py, rt().type<slopeparent>(), true) != nullptr;
    }

    void decide() {
        hold('D');
        hold(vk_enter);
        const pimo* p = rt().first<pimo>();
        if (jump_left > 0) {
            --jump_left;
            if (jump_left == 0) let_go(vk_shift);
            return;
        }
        if (p == nullptr || p->state >= 2) return;
        const double feet = p->y + 31;
        bool jump = !ground_at(p->x + 28, feet + 6) && !ground_at(p->x + 28, feet + 22);   // a gap ahead
        jump = jump || rt().collision_point(p->x + 22, feet - 4, rt().type<solid>(), false) != nullptr;  // a ledge
        for (Instance* e : rt().all<enemyparent>()) {
            if (e->x > p->x && e->x - p->x < 96 && std::abs(e->y - p->y) < 40) jump = true;
        }
        if (jump) {
            hold(vk_shift);
            jump_left = 18;
        }
    }
};

class LevelRoom : public testing::TestWithParam<std::string> {};

TEST_P(LevelRoom, IsWonAtARunToItsGoalPole) {
    Runner f;
    f.start_named(GetParam());
    const int map = f.rt().room_index("rm_worldmap");
    int frames = 0;
    for (; frames < 4000 && f.rt().room() != map; ++frames) {
        f.decide();
        f.step();
    }
    EXPECT_EQ(f.rt().room(), map) << "still in the level after " << frames << " frames";
    EXPECT_EQ(f.gs().clear, 1);
    EXPECT_EQ(f.gs().lives_, 5) << "the runner died on the way";
}

// The campaign's rooms 14 to 41, as the room order lists them.
std::vector<std::string> campaign_rooms() {
    test::GameFixture f;
    std::vector<std::string> out;
    for (int i = 14; i <= 41; ++i) out.push_back(f.rt().room_data(i)->name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Campaign, LevelRoom, testing::ValuesIn(campaign_rooms()),
                         [](const testing::TestParamInfo<std::string>& i) { return i.param; });

TEST(RoomOrder, TheCampaignRoomsHoldTheirFixedIndices) {
    test::GameFixture f;
    const std::pair<int, const char*> fixed[] = {
        {11, "rm_intro"}, {12, "rm_intro2"}, {13, "rm_intro_fpole"}, {14, "rm_beginning"}, {17, "rm_walljumps"},
        {18, "rm_wetsurprise"}, {20, "rm_undergparty"}, {23, "rm_fierygreeting"}, {25, "rm_world1mboss"},
        {26, "rm_hills"}, {28, "rm_valleyofknowledge"}, {29, "rm_underthejoy_start"}, {33, "rm_airlessness"},
        {37, "rm_thestorybegins"}, {39, "rm_world1boss"}, {40, "rm_sandintheeyes"}, {41, "rm_sandintheeyes_secret"}};
    for (const auto& [index, name] : fixed) EXPECT_EQ(f.rt().room_index(name), index) << name;
}

}  // namespace
}  // namespace tav
