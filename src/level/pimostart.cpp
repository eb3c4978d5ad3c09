#include "level/pimostart.hpp"

#include <cmath>

#include "core/game.hpp"
#include "core/persistent.hpp"
#include "core/routines.hpp"
#include "platform/engine.hpp"

namespace tav {
namespace {

// The second timer is armed by the first, so it has the lower number: the pass over the alarms has then
// already gone by it and the 60 frames count from the next frame.
namespace timer {
constexpr int start = 0;   // 60 frames on the card
constexpr int show = 1;    // 30 frames: the darkening of the old room is over
}  // namespace timer

constexpr double card_alpha = 0.7;

}  // namespace

int level_preview_frame(double n) {
    if (n >= 1 && n <= 99) return static_cast<int>(n) + 5;
    // Only 101..105 name a picture past the levels' own; anything else outside the levels (a value no
    // map panel sets) gets the general picture rather than some other level's.
    if (n >= 101 && n <= 105) return static_cast<int>(n) - 100;
    return 0;
}

void pimostart::events(EventTable<pimostart>& e) {
    e.create(&pimostart::create);
    e.alarm(timer::show, &pimostart::show);
    e.alarm(timer::start, &pimostart::start_level);
    e.draw(&pimostart::draw);
}

void pimostart::create() {
    mstartl = eng().language == "fr" ? 2 : 0;
    visible = false;
    alarm[timer::show] = 30;
}

void pimostart::show() {
    visible = true;
    alarm[timer::start] = 60;
}

void pimostart::start_level() {
    rt().activate_all();
    if (auto* p = first<tav::persistent>()) p->done = 0;
    // The banner comes with the front end's ad object; a game without it yet simply shows none.
    if (const TypeInfo* ads = rt().registry().find("showads")) rt().create(*ads, x, y);
    destroy();
}

void pimostart::draw() {
    Engine& e = eng();
    const GameState& g = global(*this);
    const View& v = rt().view();
    const double l = v.x, t = v.y;
    e.draw_sprite(e.sprite_index("spr_viewcover"), 0, l, t);
    e.draw_sprite(e.sprite_index("spr_pimostart"), mstartl, l + 196, t + 31, 1, 1, 0, 0xFFFFFF, card_alpha);
    e.draw_sprite(e.sprite_index("spr_levelpreview"), level_preview_frame(g.totallevelnumb), l + 196, t + 111, 1, 1,
                  0, 0xFFFFFF, card_alpha);
    e.draw_sprite(e.sprite_index("spr_pimohud"), 0, l + 178, t + 181, 1, 1, 0, 0xFFFFFF, card_alpha);
    e.draw_sprite(e.sprite_index("spr_coinhud"), 0, l + 193, t + 199, 1, 1, 0, 0xFFFFFF, card_alpha);
    if (g.font != nullptr) {
        e.canvas().draw_text(*g.font, l + 205, t + 184, string_add_zeros(g.lives_, 2));
        e.canvas().draw_text(*g.font, l + 205, t + 200, string_add_zeros(g.coins, 2));
    }
}

void register_pimostart_type(Registry& r) {
    TypeSpec traits;
    traits.name = "pimostart";
    traits.depth = -10000;
    traits.visible = false;
    r.add<pimostart>(traits);
}

}  // namespace tav
