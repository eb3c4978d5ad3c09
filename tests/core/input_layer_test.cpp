// Actions on their keys, the on-screen key set of every screen (where each key lies and what it holds), the
// drawn A button under its key, and keys leaving with the screen that laid them out.
#include "core/input_layer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "support/game_fixture.hpp"

namespace tav {
namespace {

constexpr int window_w = 1536, window_h = 864;

// A pause menu stand-in: lays out the pause keys when it appears.
class pausescreen : public Instance {
public:
    static void events(EventTable<pausescreen>& e) { e.create(&pausescreen::create); }

private:
    void create() { VKPause(*this); }
};

// A screen that outlives its room, as the start-up controller does.
class keptscreen : public Instance {
public:
    static void events(EventTable<keptscreen>& e) { e.create(&keptscreen::create); }

private:
    void create() { addVK(*this, 0, 100, 40, 40, 'K'); }
};

void test_types(Registry& r) {
    r.add<pausescreen>({"pausescreen"});
    r.add<keptscreen>({"keptscreen", "", "", 0, true, true});
}

std::string probe_room(const std::string& name, const std::string& keyset) {
    return "room " + name + "\nsize 384 216\nobjects\n  inputprobe 0 0 keyset=\"" + keyset +
           "\" windoww=1536 windowh=864\n";
}

struct Fixture {
    test::GameFixture f{test_types};
    void touch(int x, int y) { f.held().touches[0] = {true, x, y}; }
    void lift() { f.held().touches[0].down = false; }
    // Every key that reads down.
    std::set<int> keys_down() {
        std::set<int> out;
        for (int k = vk_anykey + 1; k < key_count; ++k) {
            if (f.input().down(k)) out.insert(k);
        }
        return out;
    }
    std::set<int> keys_under(int x, int y) {
        touch(x, y);
        f.step();
        return keys_down();
    }
};

std::string names(const std::set<int>& keys) {
    std::ostringstream s;
    for (int k : keys) s << key_name(k) << " ";
    return s.str();
}

TEST(Actions, EachActionFollowsItsOwnKey) {
    const std::pair<const char*, int> table[] = {
        {"left", 'A'},      {"right", 'D'},           {"up", 'W'},          {"down", 'S'},
        {"jump", vk_shift}, {"run", vk_enter},        {"special", vk_backspace},
        {"reserve", vk_space}, {"pause", vk_control}, {"mute", 'N'},
    };
    Fixture t;
    t.f.start("room rm_a\nsize 384 216\nobjects\n  decor 0 0\n");
    const Instance& self = *t.f.rt().first(*t.f.registry.find("decor"));
    for (const auto& [action, key] : table) {
        t.f.hold(key);
        t.f.step();
        EXPECT_TRUE(keywire_pressed(self, action)) << action;
        EXPECT_TRUE(keywire_down(self, action)) << action;
        for (const auto& [other, other_key] : table) {
            if (other_key != key) {
                EXPECT_FALSE(keywire_down(self, other)) << action << " also holds " << other;
            }
        }
        t.f.step();
        EXPECT_FALSE(keywire_pressed(self, action)) << action;
        EXPECT_TRUE(keywire_down(self, action)) << action;
        t.f.let_go(key);
        t.f.step();
        EXPECT_TRUE(keywire_released(self, action)) << action;
        EXPECT_FALSE(keywire_down(self, action)) << action;
        t.f.step();
        EXPECT_FALSE(keywire_released(self, action)) << action;
    }
    EXPECT_THROW(keywire_down(self, "jmup"), std::invalid_argument);
    EXPECT_THROW(keywire_pressed(self, "Jump"), std::invalid_argument);
}

// Every key of every screen, as laid out on that screen's design space. A and B keys are given relative to
// the stored corner of their drawn button.
struct Rect {
    double x, y, w, h;
    int key;
    char anchor = ' ';   // 'A' or 'B': relative to vAx/vAy or vBx/vBy
};
struct Set {
    const char* name;
    double design_w, design_h;
    std::vector<Rect> keys;
};
const Rect a_key{-8, -8, 48, 48, vk_shift, 'A'};
const Rect b_key{-8, -8, 48, 48, vk_backspace, 'B'};
const std::vector<Set> sets = {
    {"VKStartmenu", 384, 216, {a_key, b_key, {360, 5, 20, 20, 'N'}, {16, 114, 32, 32, 'W'}, {16, 162, 32, 32, 'S'}}},
    {"VKbeforeletter", 384, 216, {a_key}},
    {"VKletter", 384, 216, {{336, 140, 32, 32, 'W'}, {336, 180, 32, 32, 'S'}}},
    {"VKMap", 384, 216, {{360, 5, 20, 20, 'N'}, {0, 182, 300, 34, vk_space}, a_key, {48, 66, 32, 32, 'W'},
                         {88, 106, 32, 32, 'D'}, {48, 146, 32, 32, 'S'}, {8, 106, 32, 32, 'A'},
                         {332, 5, 20, 20, 'M'}}},
    {"VKLevels", 384, 216, {a_key, b_key, {8, 6, 20, 20, 'N'}, {357, 6, 20, 20, vk_control},
                            {176, 0, 32, 32, vk_space}}},
    {"VKPause", 384, 216, {a_key, {16, 114, 32, 32, 'W'}, {16, 162, 32, 32, 'S'}, {8, 6, 20, 20, 'N'},
                           {357, 6, 20, 20, vk_control}}},
    {"VKRMANAGER", 384, 216, {a_key, {360, 38, 20, 20, 'N'}}},
    {"VKCARDS", 384, 216, {{360, 5, 20, 20, 'N'}, a_key, {48, 66, 32, 32, 'W'}, {88, 106, 32, 32, 'D'},
                           {48, 146, 32, 32, 'S'}, {8, 106, 32, 32, 'A'}}},
    {"VKmarket", 640, 480, {{560, 0, 80, 60, vk_enter}, {428, 80, 202, 72, 'A'}, {428, 184, 202, 72, 'B'},
                            {428, 288, 202, 72, 'C'}, {428, 392, 202, 72, 'D'}}},
    {"VKCustomLevels", 640, 480,
     {{30, 34, 40, 20, '1'},     {30, 98, 40, 20, '2'},     {30, 158, 40, 20, 'Y'},    {30, 222, 40, 20, 'X'},
      {30, 278, 40, 20, 'Q'},    {30, 374, 40, 20, 'W'},    {16, 304, 68, 64, 'T'},    {120, 2, 30, 36, 'N'},
      {172, 2, 288, 36, 'O'},    {160, 304, 130, 56, 'M'},  {158, 268, 130, 56, 'U'},  {464, 0, 44, 40, 'S'},
      {508, 0, 44, 40, 'L'},     {554, 0, 40, 40, 'P'},     {594, 0, 44, 40, 'G'},     {582, 422, 24, 24, 'U'},
      {582, 448, 24, 24, 'J'},   {556, 448, 24, 24, 'H'},   {608, 448, 40, 24, 'K'},   {336, 310, 28, 36, 'E'},
      {426, 310, 28, 36, 'R'},   {458, 310, 28, 36, 'D'},   {548, 310, 28, 36, 'F'}}},
};

// The buttons away from their first places, as the button-placement screen may leave them.
constexpr double vAx = 200, vAy = 60, vBx = 120, vBy = 150;

// The key's rectangle in window pixels, [left, right) x [top, bottom).
struct WindowRect {
    double left, top, right, bottom;
    bool holds(int px, int py) const { return px >= left && px < right && py >= top && py < bottom; }
};
WindowRect in_window(const Set& s, const Rect& r) {
    double x = r.x, y = r.y;
    if (r.anchor == 'A') x += vAx, y += vAy;
    if (r.anchor == 'B') x += vBx, y += vBy;
    const double sx = window_w / s.design_w, sy = window_h / s.design_h;
    return {x * sx, y * sy, (x + r.w) * sx, (y + r.h) * sy};
}

TEST(OnscreenKeys, EveryScreenHoldsEachKeyInsideItsRectangleAndNowhereElse) {
    for (const Set& s : sets) {
        Fixture t;
        t.f.gs().vAx = vAx, t.f.gs().vAy = vAy, t.f.gs().vBx = vBx, t.f.gs().vBy = vBy;
        t.f.start(probe_room("rm_keys", s.name));
        ASSERT_EQ(t.f.input().onscreen_key_count(), s.keys.size()) << s.name;
        for (const Rect& r : s.keys) {
            const WindowRect w = in_window(s, r);
            // The first and last pixels inside each edge, the first outside it, and the middle.
            const int in_l = static_cast<int>(std::ceil(w.left)), in_r = static_cast<int>(std::ceil(w.right)) - 1;
            const int in_t = static_cast<int>(std::ceil(w.top)), in_b = static_cast<int>(std::ceil(w.bottom)) - 1;
            const int mid_x = (in_l + in_r) / 2, mid_y = (in_t + in_b) / 2;
            const std::pair<int, int> points[] = {
                {mid_x, mid_y}, {in_l, mid_y}, {in_r, mid_y}, {mid_x, in_t}, {mid_x, in_b}, {in_l, in_t},
                {in_r, in_b}, {in_l - 1, mid_y}, {in_r + 1, mid_y}, {mid_x, in_t - 1}, {mid_x, in_b + 1},
            };
            for (const auto& [px, py] : points) {
                if (px < 0 || py < 0 || px >= window_w || py >= window_h) continue;
                std::set<int> want;
                for (const Rect& other : s.keys) {
                    if (in_window(s, other).holds(px, py)) want.insert(other.key);
                }
                EXPECT_EQ(t.keys_under(px, py), want)
                    << s.name << " key " << key_name(r.key) << " at window " << px << ", " << py << ": got "
                    << names(t.keys_down()) << "want " << names(want);
            }
        }
        t.lift();
        t.f.step();
        EXPECT_TRUE(t.keys_down().empty()) << s.name << ": keys stay down with no finger";
    }
}

TEST(OnscreenKeys, DrawnAButtonLiesInsideItsKeyAndEveryPixelOfItHoldsJump) {
    Fixture t;
    t.f.gs().vAx = 250, t.f.gs().vAy = 90;
    t.f.start(probe_room("rm_keys", "VKbeforeletter"));
    t.f.look();
    t.f.step();
    const Image& shown = t.f.engine->layer();
    ASSERT_EQ(shown.width, window_w);
    // The room is black: whatever is not black is the button.
    int left = window_w, top = window_h, right = -1, bottom = -1;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            if ((shown.at(x, y) & 0xFFFFFF) == 0) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    }
    ASSERT_GE(right, left) << "the A button is drawn";
    EXPECT_GE(left, (250 - 8) * 4);
    EXPECT_GE(top, (90 - 8) * 4);
    EXPECT_LT(right, (250 + 40) * 4);
    EXPECT_LT(bottom, (90 + 40) * 4);
    const Instance& probe = *t.f.rt().first(*t.f.registry.find("inputprobe"));
    for (const auto& [x, y] : {std::pair{left, (top + bottom) / 2}, {right, (top + bottom) / 2},
                               {(left + right) / 2, top}, {(left + right) / 2, bottom}}) {
        t.touch(x, y);
        t.f.step();
        EXPECT_TRUE(keywire_down(probe, "jump")) << "the drawn button's edge at " << x << ", " << y;
    }
}

TEST(OnscreenKeys, KeysOfTheLastScreenNeverPressOnTheNext) {
    Fixture t;
    const int title = t.f.add_room(probe_room("rm_menu", "VKStartmenu"));
    const int level = t.f.add_room(probe_room("rm_level", "VKLevels"));
    t.f.engine->start(title);
    t.f.step();
    // The menu's up arrow and sound button; in the level the pause button lies where the sound button was.
    EXPECT_EQ(t.keys_under(32 * 4, 130 * 4), std::set<int>{'W'});
    EXPECT_EQ(t.keys_under(370 * 4, 15 * 4), std::set<int>{'N'});
    t.lift();
    t.f.rt().goto_room(level);
    t.f.step();
    EXPECT_EQ(t.keys_under(32 * 4, 130 * 4), std::set<int>{});
    EXPECT_EQ(t.keys_under(370 * 4, 15 * 4), std::set<int>{vk_control});
    EXPECT_EQ(t.f.input().onscreen_key_count(), 5u);

    // Back and forth many times: each visit lays out its own set, and nothing piles up.
    for (int i = 0; i < 6; ++i) {
        t.f.rt().goto_room(i % 2 == 0 ? title : level);
        t.f.step();
        EXPECT_EQ(t.f.input().onscreen_key_count(), 5u);
    }
}

TEST(OnscreenKeys, PauseKeysGoWhenThePauseMenuClosesOrItsRoomIsLeft) {
    Fixture t;
    const int level = t.f.add_room(probe_room("rm_level", "VKLevels"));
    const int title = t.f.add_room(probe_room("rm_menu", "VKletter"));
    t.f.engine->start(level);
    auto* pause = t.f.rt().create<pausescreen>(0, 0);
    EXPECT_EQ(t.f.input().onscreen_key_count(), 10u);
    EXPECT_EQ(t.keys_under(32 * 4, 130 * 4), std::set<int>{'W'}) << "the pause menu's up arrow";
    t.f.rt().destroy(*pause);
    EXPECT_EQ(t.keys_under(32 * 4, 130 * 4), std::set<int>{}) << "closed: its up arrow must not press up";
    EXPECT_EQ(t.f.input().onscreen_key_count(), 5u);

    // Quitting from the pause menu leaves the room with the menu still open.
    t.f.rt().create<pausescreen>(0, 0);
    t.f.rt().goto_room(title);
    t.f.step();
    EXPECT_EQ(t.f.input().onscreen_key_count(), 2u) << "only the new screen's keys";
    EXPECT_EQ(t.keys_under(32 * 4, 130 * 4), std::set<int>{});
}

TEST(OnscreenKeys, AFrozenLevelKeepsItsKeysForTheBoxThatFroze) {
    // The message box lays out no keys of its own: it closes on the level's A button while the level
    // manager, the keys' owner, is deactivated.
    Fixture t;
    t.f.start(probe_room("rm_level", "VKLevels"));
    t.f.rt().deactivate_all();
    EXPECT_EQ(t.keys_under((336 + 16) * 4, (136 + 16) * 4), std::set<int>{vk_shift});
}

TEST(OnscreenKeys, AScreenThatSetsItselfUpAgainReplacesItsKeys) {
    Fixture t;
    t.f.start(probe_room("rm_editor", "VKCustomLevels"));
    const Instance& probe = *t.f.rt().first(*t.f.registry.find("inputprobe"));
    const OnscreenKeys first = VKCustomLevels(probe);
    const OnscreenKeys again = VKCustomLevels(probe);
    EXPECT_EQ(t.f.input().onscreen_key_count(), 23u);
    EXPECT_NE(first.vGO, again.vGO) << "a fresh handle";
    EXPECT_EQ(again.vA, -1) << "the editor has no A key";
}

TEST(OnscreenKeys, APersistentScreenKeepsItsKeysAcrossRooms) {
    Fixture t;
    const int a = t.f.add_room("room rm_a\nsize 384 216\nobjects\n  keptscreen 0 0\n");
    const int b = t.f.add_room("room rm_b\nsize 384 216\n");
    t.f.backend.set_window_size(window_w, window_h);
    t.f.engine->start(a);
    t.f.rt().goto_room(b);
    t.f.step();
    EXPECT_EQ(t.keys_under(20 * 4, 120 * 4), std::set<int>{'K'});
}

}  // namespace
}  // namespace tav
