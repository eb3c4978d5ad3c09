#pragma once
// Types that only the tests and the sim's test rooms place: no level has them, so the game never registers
// them and they never reach the editor's name tables. The test fixture registers them, and the sim does
// under --test-types.
#include <string>

#include "core/input_layer.hpp"
#include "enemies/enemy_protocol.hpp"
#include "platform/runtime/types.hpp"

namespace tav {

class Registry;

// A plain walker that shows the enemy protocol: it walks toward the player, turns at walls and other
// enemies, lands on the ground and leaves a flat body when stomped. With `careful` 1 it also turns at ledges.
class testwalker : public enemyparent {
public:
    double careful = 0;

    static void events(EventTable<testwalker>& e);
    static void fields(FieldTable<testwalker>& f) { f.add("careful", &testwalker::careful); }

private:
    void create();
    void step();
    void flatten();       // user event 1
};

// Stands in for a screen in the input checks: sizes the window, adds the key set named by `keyset`
// ("VKLevels", ...) and draws its A and B buttons where the screens draw them. While its `action` is held
// its frame (image_index, in the sim's dump) reads 1, else 0.
class inputprobe : public Instance {
public:
    std::string keyset;
    std::string action = "jump";
    double windoww = 0, windowh = 0;   // 0 keeps the window as it is
    OnscreenKeys keys;

    static void events(EventTable<inputprobe>& e);
    static void fields(FieldTable<inputprobe>& f);

private:
    void room_start();   // room files set the fields after creation
    void end_step();
    void draw();
};

// Stands in for a side room that is not laid out: `frames` after the room begins it sets the visit's
// result `clear` (-1 leaves it as it is) and goes back through return_to_map.
class visitresult : public Instance {
public:
    double clear = -1;
    double frames = 10;

    static void events(EventTable<visitresult>& e);
    static void fields(FieldTable<visitresult>& f);

private:
    void room_start();
    void back();   // alarm 0
};

// The names above, for checks that the game itself has none of them.
inline constexpr const char* test_type_names[] = {"testwalker", "inputprobe", "visitresult"};

void register_test_types(Registry& r);

}  // namespace tav
