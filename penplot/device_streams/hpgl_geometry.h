// The shapes HP-GL draws made of straight lines: arcs by their chord angle,
// a window's clip of a line, and a polygon's fill as parallel lines.
#pragma once
#include <vector>

#include "penplot/device_streams/hpgl_plot.h"

namespace penplot {

// HP-GL/2's bounds for a chord angle, degrees; a file's value is held within.
constexpr double HPGL_CHORD_MIN = 0.5;
constexpr double HPGL_CHORD_MAX = 180;

// The points after `from` along the arc about `centre` through `sweep`
// degrees (counter-clockwise when positive, at most one turn), one every
// chord degrees, the last at the arc's end.
std::vector<HpglPoint> arc_points(HpglPoint centre, HpglPoint from, double sweep, double chord);

struct HpglWindow {
  double left = 0, bottom = 0, right = 0, top = 0;
  bool on = false;
};

// The part of the line a-b inside the window; false when none is.
bool clip_line(const HpglWindow& window, HpglPoint* a, HpglPoint* b);

struct HpglSegment {
  HpglPoint a, b;
};

// Lines `spacing` apart at `angle` degrees across the polygons (each closed
// on its first point), inside them by the even-odd rule or, with nonzero,
// by the winding rule. At most `max_lines` lines are laid.
std::vector<HpglSegment> fill_lines(const std::vector<std::vector<HpglPoint>>& polygons, double spacing, double angle,
                                    bool nonzero, std::size_t max_lines);

}  // namespace penplot
