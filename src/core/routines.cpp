#include "core/routines.hpp"

#include <cctype>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <queue>
#include <vector>

#include "platform/math.hpp"
#include "platform/render/canvas.hpp"

namespace tav {

bool outside_view(const Instance& self) {
    const Runtime& rt = self.rt();
    const View& v = rt.view();
    Box b = rt.bbox(self);
    if (b.empty()) {
        // Without a box the instance is its origin point.
        b.left = b.right = static_cast<int>(std::floor(self.x));
        b.top = b.bottom = static_cast<int>(std::floor(self.y));
    }
    return b.right < v.x || b.left > v.x + v.w || b.bottom < v.y || b.top > v.y + v.h;
}

std::string string_add_zeros(double n, int width) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.0f", round_even(n));
    std::string s = buf;
    // The zeros go where the blanks of a right-aligned field would be, so a minus sign stays in front of them.
    const bool negative = !s.empty() && s[0] == '-';
    const std::size_t digits = s.size();
    if (width > 0 && digits < static_cast<std::size_t>(width)) {
        s.insert(negative ? 1 : 0, static_cast<std::size_t>(width) - digits, '0');
    }
    return s;
}

std::string string_make_width(const Font& f, std::string_view text, double width) {
    std::string rest(text);
    rest += ' ';
    std::string out;
    std::size_t line_start = 0;   // where the line being filled begins in `out`
    std::size_t pos = 0;
    while (pos < rest.size()) {
        const std::size_t blank = rest.find(' ', pos);
        const std::string_view word(rest.data() + pos, blank - pos);
        pos = blank + 1;
        // The line being filled is measured on its own: a word too wide for any line stands alone on its
        // line and does not push every later word onto a line of its own.
        // Only the word's part before a "#" of its own joins this line; a word that starts with one starts
        // a line itself, so wrapping a text wrapped before (as the message box does while it types) adds
        // no empty line.
        const std::string_view head = word.substr(0, word.find('#'));
        std::string candidate = out.substr(line_start);
        candidate += head;
        if (!head.empty() && out.size() > line_start && text_width(f, candidate) > width) {
            out += '#';
            line_start = out.size();
        }
        out += word;
        out += ' ';
        // A "#" inside the word starts a new line too.
        const std::size_t hash = out.rfind('#');
        if (hash != std::string::npos && hash + 1 > line_start) line_start = hash + 1;
    }
    return out;
}

void turn_towards_direction(Instance& self, double target, double step) {
    double dir = self.direction();
    if (std::fabs(target - dir) > 180) {
        if (target > 180) {
            // Down from the direction, through 0 to the target above 180.
            if (le(dir + 360 - target, step)) dir = target;
            else dir -= step;
        } else {
            if (le(360 - dir + target, step)) dir = target;
            else dir += step;
        }
    } else if (le(std::fabs(target - dir), step)) {
        dir = target;
    } else {
        dir += target > dir ? step : -step;
    }
    self.set_direction(dir);
}

void return_to_map(Runtime& rt, GameState& g) {
    // A level test-played in the editor is no campaign level: it ends at the title and marks no map node.
    if (rt.room_name() == "rm_CustomLevels") {
        g.clear = 0;
        if (const int title = rt.room_index("rm_title"); title >= 0) rt.goto_room(title);
        return;
    }
    // No life left counts as none at or below 0, so a count that went negative still ends the game.
    const int room = rt.room_index(le(g.lives_, 0) ? "rm_gameover" : "rm_worldmap");
    if (room >= 0) rt.goto_room(room);
}

void return_to_map(const Instance& self) { return_to_map(self.rt(), *self.rt().global); }

namespace {

// Distance from a point to a box of whole pixels, 0 inside it.
double box_distance(const Box& b, double x, double y) {
    const double dx = std::max({b.left - x, x - b.right, 0.0});
    const double dy = std::max({b.top - y, y - b.bottom, 0.0});
    return std::hypot(dx, dy);
}

}  // namespace

Instance* instance_nth_nearest(const Runtime& rt, double x, double y, const TypeInfo& t, int n) {
    const std::vector<Instance*> list = rt.all(t);
    if (list.empty()) return nullptr;
    n = std::clamp(n, 1, static_cast<int>(list.size()));
    using Entry = std::pair<double, Instance*>;
    auto farther = [](const Entry& a, const Entry& b) {
        return a.first > b.first || (a.first == b.first && a.second->id > b.second->id);
    };
    std::priority_queue<Entry, std::vector<Entry>, decltype(farther)> queue(farther);
    for (Instance* i : list) {
        const Box b = rt.bbox(*i);
        queue.emplace(b.empty() ? point_distance(x, y, i->x, i->y) : box_distance(b, x, y), i);
    }
    Instance* taken = nullptr;
    for (int k = 0; k < n; ++k) {
        taken = queue.top().second;
        queue.pop();
    }
    return taken;
}

std::string string_lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string string_upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace tav
