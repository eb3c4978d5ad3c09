#include "support/test_types.hpp"

#include <utility>

#include "core/game.hpp"
#include "core/routines.hpp"
#include "core/terrain.hpp"
#include "enemies/defeat.hpp"
#include "platform/engine.hpp"
#include "platform/math.hpp"

namespace tav {

// ---------------------------------------------------------------- testwalker

void testwalker::events(EventTable<testwalker>& e) {
    e.create(&testwalker::create);
    e.step(&testwalker::step);
    e.user(1, &testwalker::flatten);
    e.collision<solidtop>(&enemyparent::land<16>);
}

void testwalker::create() {
    hardness = 0;
    stomp = 0;
    direct = -1;
    alarm[10] = 2;
    image_speed = 0.15;
}

void testwalker::step() {
    enemyparent::step();
    if (alive() && careful == 1) user(6);
}

void testwalker::flatten() {
    if (auto* body = rt().create<stomped>(round_even(x), y); body->alive()) {
        body->sprite_index = eng().sprite_index("spr_testwalker_flat");
        body->image_xscale = direct;
    }
    destroy();
}

// ---------------------------------------------------------------- inputprobe

void inputprobe::events(EventTable<inputprobe>& e) {
    e.room_start(&inputprobe::room_start);
    e.end_step(&inputprobe::end_step);
    e.draw(&inputprobe::draw);
}

void inputprobe::fields(FieldTable<inputprobe>& f) {
    f.add("keyset", &inputprobe::keyset);
    f.add("action", &inputprobe::action);
    f.add("windoww", &inputprobe::windoww);
    f.add("windowh", &inputprobe::windowh);
}

void inputprobe::room_start() {
    image_speed = 0;
    if (windoww > 0 && windowh > 0) {
        eng().backend.set_window_size(static_cast<int>(windoww), static_cast<int>(windowh));
    }
    using SetRoutine = OnscreenKeys (*)(const Instance&);
    static constexpr std::pair<std::string_view, SetRoutine> sets[] = {
        {"VKStartmenu", VKStartmenu}, {"VKbeforeletter", VKbeforeletter}, {"VKletter", VKletter},
        {"VKMap", VKMap}, {"VKLevels", VKLevels}, {"VKPause", VKPause}, {"VKRMANAGER", VKRMANAGER},
        {"VKCARDS", VKCARDS}, {"VKmarket", VKmarket}, {"VKCustomLevels", VKCustomLevels},
    };
    for (const auto& [name, routine] : sets) {
        if (name == keyset) keys = routine(*this);
    }
}

void inputprobe::end_step() { image_index = keywire_down(*this, action) ? 1 : 0; }

void inputprobe::draw() {
    // Where every screen draws its buttons: relative to the view, at the stored corners.
    const View& v = rt().view();
    const GameState& g = global(*this);
    if (keys.vA >= 0) eng().draw_sprite(eng().sprite_index("spr_va"), 0, v.x + g.vAx, v.y + g.vAy);
    if (keys.vB >= 0) eng().draw_sprite(eng().sprite_index("spr_vb"), 0, v.x + g.vBx, v.y + g.vBy);
}

void visitresult::events(EventTable<visitresult>& e) {
    e.room_start(&visitresult::room_start);
    e.alarm(0, &visitresult::back);
}

void visitresult::fields(FieldTable<visitresult>& f) {
    f.add("clear", &visitresult::clear);
    f.add("frames", &visitresult::frames);
}

void visitresult::room_start() { alarm[0] = frames; }

void visitresult::back() {
    GameState& g = global(*this);
    if (clear >= 0) g.clear = clear;
    return_to_map(*this);
}

void register_test_types(Registry& r) {
    r.add<testwalker, enemyparent>({"testwalker", "spr_testwalker"});
    r.add<inputprobe>({"inputprobe"});
    r.add<visitresult>({"visitresult", "", "", 0, false});
}

}  // namespace tav
