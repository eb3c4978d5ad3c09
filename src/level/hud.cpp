// The level's HUD: the top bar with world, lives, clock, reserve box, coins and score, the run meter at the
// bottom left, and the on-screen buttons. Everything is placed from the view's top-left corner.
#include <cmath>

#include "core/game.hpp"
#include "core/input_layer.hpp"
#include "core/item_tables.hpp"
#include "level/levelmanager.hpp"
#include "core/routines.hpp"

namespace tav {

namespace {
constexpr double hud_alpha = 0.7;

enum HudSprite { bar, face, coin, world, numbers, clock, meter, button_a, button_b, button_pause, button_sound };
constexpr std::array<std::string_view, 11> hud_sprite_names = {
    "spr_hudbar", "spr_pimohud", "spr_coinhud", "spr_worldhud", "spr_numbersgold", "spr_timehud",
    "spr_pmeter", "spr_va", "spr_vb", "spr_vpause", "spr_vsound"};
}  // namespace

void levelmanager::draw() {
    Engine& e = eng();
    Canvas& c = e.canvas();
    const GameState& g = global(*this);
    // The frame's own pixel grid: the HUD stays put on the screen while the view moves by fractions.
    const double vx = c.offset_x(), vy = c.offset_y();
    if (!hud_found_) {
        for (std::size_t k = 0; k < hud_sprite_names.size(); ++k) hud_sprites_[k] = e.sprite_index(hud_sprite_names[k]);
        hud_found_ = true;
    }
    const auto sprite = [&](HudSprite which, double frame, double dx, double dy, double alpha = hud_alpha) {
        e.draw_sprite(hud_sprites_[which], frame, vx + dx, vy + dy, 1, 1, 0, 0xFFFFFF, alpha);
    };
    TextStyle faded;
    faded.alpha = hud_alpha;
    const auto text = [&](const Font* f, double dx, double dy, const std::string& s) {
        if (f != nullptr) c.draw_text(*f, vx + dx, vy + dy, s, faded);
    };

    sprite(bar, 0, 40, 3);
    sprite(face, 0, 94, 10);
    const std::string lives = string_add_zeros(g.lives_, 1);
    text(g.wdigits, 118, 12, lives.size() < 2 ? " " + lives : lives);
    text(g.wdigits, 290, 12, string_add_zeros(g.score_, 7));
    sprite(coin, 0, 228, 12);
    text(g.wdigits, 239, 12, string_add_zeros(g.coins, 2));
    sprite(world, 0, 46, 12);
    sprite(numbers, g.world, 78, 12);
    sprite(clock, 0, 140, 12);
    text(g.gdigits, 150, 12, clock_text());
    sprite(meter, pmeter, 80, 190);
    if (g.reserveitem != 0) {
        // The two flowers flicker in the box; every other item sits still.
        const bool flower = g.reserveitem == 2 || g.reserveitem == 8;
        e.draw_sprite(constant_get_sprite(rt(), g.reserveitem), flower ? anim : 0, vx + 188, vy + 9, 1, 1, 0, 0xFFFFFF,
                      hud_alpha);
    }
    if (touch_keys_shown(*this)) {
        sprite(button_a, 0, g.vAx, g.vAy, 1);
        sprite(button_b, 0, g.vBx, g.vBy, 1);
    }
    sprite(button_pause, 0, 358, 8);
    sprite(button_sound, g.vmbutton, 10, 8);
}

}  // namespace tav
