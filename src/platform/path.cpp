#include "platform/path.hpp"

#include <algorithm>
#include <cmath>

namespace tav {

double Path::length() const {
    double len = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        len += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    return len;
}

PathPoint Path::at(double t) const {
    if (points.empty()) return {};
    double along = std::clamp(t, 0.0, 1.0) * length();
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PathPoint& a = points[i - 1];
        const PathPoint& b = points[i];
        const double seg = std::hypot(b.x - a.x, b.y - a.y);
        if (along <= seg && seg > 0) return {a.x + (b.x - a.x) * along / seg, a.y + (b.y - a.y) * along / seg};
        along -= seg;
    }
    return points.back();
}

}  // namespace tav
