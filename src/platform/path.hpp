#pragma once
// A stored path: a line of points that an instance can be moved along (Runtime's motion phase), by a
// fraction of its length each frame. The points are relative to nothing in particular: an instance
// started on a path "relative" lays the path's first point where it stands.
#include <string>
#include <utility>
#include <vector>

namespace tav {

struct PathPoint {
    double x = 0, y = 0;
};

struct Path {
    std::string name;                 // asset name, "pth_..."
    int index = -1;                   // position in the asset table
    std::vector<PathPoint> points;    // at least two, joined by straight lines
    std::string source;               // file it came from, for reports

    double length() const;
    // The point `t` of the way along (0 the first point, 1 the last; clamped to that range).
    PathPoint at(double t) const;
};

// What an instance on a path does when it reaches an end.
enum class PathEnd {
    stop,        // stays at the end and leaves the path
    restart,     // jumps back to the path's start and goes on
    continue_,   // goes on from where it ended: the path is laid again from its end point
    reverse,     // turns round and goes back along it
};

}  // namespace tav
