#pragma once
// Small routines that many object types share: the off-view test, two text routines, turning toward a
// direction, the tests that let the player pull or pick something up, the way back from a level and the
// n-th nearest instance. Those that act on an instance act on the one that calls them.
#include <string>
#include <string_view>

#include "core/game_state.hpp"
#include "platform/engine.hpp"
#include "core/input_layer.hpp"
#include "platform/font.hpp"
#include "platform/keys.hpp"
#include "platform/runtime/runtime.hpp"

namespace tav {

// True when self's box lies wholly outside the view. Touching an edge counts as inside, so a shot that
// grazes the screen's border is still on screen.
bool outside_view(const Instance& self);

// n rounded to a whole number and padded with leading zeros to at least `width` characters
// (7 with width 3 is "007"; a longer number is written whole).
std::string string_add_zeros(double n, int width);
// The text in small or in capital letters (ASCII).
std::string string_lower(std::string s);
std::string string_upper(std::string s);

// Wraps text at blanks so that no line of it is wider than `width` pixels in font f. Every word comes back
// followed by one blank, runs of blanks survive as empty words, and a "#" already in the text stays a line
// break; a word wider than the width stands alone on its line.
std::string string_make_width(const Font& f, std::string_view text, double width);

// Turns self's direction toward `target` by at most `step` degrees, the shorter way round (across 0/360
// when that is shorter), landing exactly on the target once it is within a step.
void turn_towards_direction(Instance& self, double target, double step);

// Whether the player may pull up what he stands on: "special" pressed this frame, hands empty, not ducking,
// standing or walking, controls on. The player type is a parameter, so the things that can be pulled do not
// depend on the player's own files; they call canpull<pimo>(*this).
template <class Player> bool canpull(const Instance& self) {
    const Player* p = self.first<Player>();
    return p != nullptr && keywire_pressed(self, "special") && p->holding == 0 && p->isduck == 0 &&
           p->state < 2 && p->disablecontrols == 0;
}

// As canpull, but also in the air or swimming, and never during a spin jump.
template <class Player> bool canhold(const Instance& self) {
    const Player* p = self.first<Player>();
    return p != nullptr && keywire_pressed(self, "special") && p->holding == 0 && p->isduck == 0 &&
           p->state < 3 && p->disablecontrols == 0 && p->stompstyle == 0;
}

// Every end of a level or side room: to the game-over room when no life is left, else to the world map;
// the end of a level test-played in the editor goes to the title.
// A room that does not exist (yet) is not gone to.
void return_to_map(const Instance& self);
void return_to_map(Runtime& rt, GameState& g);

// The n-th nearest instance of t to (x, y), measured from each instance's box (0 for a box holding the
// point). n is held to 1 at least and to the number of instances at most, so n 0 gives the nearest and
// an n past the count the farthest; equal distances go by id. nullptr when there is none.
Instance* instance_nth_nearest(const Runtime& rt, double x, double y, const TypeInfo& t, int n);
template <class T> T* instance_nth_nearest(const Instance& self, double x, double y, int n) {
    return static_cast<T*>(instance_nth_nearest(self.rt(), x, y, self.rt().type<T>(), n));
}

}  // namespace tav
