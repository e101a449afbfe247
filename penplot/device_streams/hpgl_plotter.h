// The plotter HP-GL drives: its pen, scaling, window and polygon buffer,
// taking one instruction at a time into an HpglPlot. read_hpgl (hpgl_plot.h)
// runs it over a file; the lettering of LB lives in hpgl_lettering.cpp, the
// shapes drawn whatever the pen's state in hpgl_shapes.cpp, the line types
// in hpgl_line_types.cpp.
#pragma once
#include <vector>

#include "penplot/device_streams/hpgl_geometry.h"
#include "penplot/device_streams/hpgl_plot.h"
#include "penplot/device_streams/hpgl_syntax.h"

namespace penplot {

class HpglPlotter {
 public:
  explicit HpglPlotter(HpglPlot* plot);
  // One instruction done; what DT sets goes to *scanner.
  void run(const HpglInstruction& in, HpglScanner* scanner);
  // The plot's end: the stroke in hand kept.
  void finish();

 private:
  struct Lettering {
    double run = 1, rise = 0;
    bool relative_direction = false;
    double width_cm = 0.19, height_cm = 0.27;  // the size before any SI
    bool relative_size = false;
    double rel_width = 0.75, rel_height = 1.5;  // SR, per cent of P2 - P1
    bool size_given = false;
    double given_width = 0, given_height = 0;  // SI as given, for the label's record
    int origin = 1;                            // LO
    double extra_space = 0, extra_lines = 0;   // ES
  };
  struct PolygonPoint {
    HpglPoint p;
    bool down;
  };

  void fault(const HpglInstruction& in, const std::string& why);
  void initialize();        // IN: the plotter as it starts
  void default_settings();  // what DF sets back, IN too: modes, window, fill, lettering, line type
  void default_p1_p2();
  HpglPoint to_plotter(double x, double y) const;  // user units to plotter units
  HpglPoint step_to_plotter(double dx, double dy) const;
  HpglPoint to_user(HpglPoint p) const;
  HpglPoint on_paper(HpglPoint p) const;  // the rotation RO set

  void end_stroke();
  void pen_to(HpglPoint p);   // the pen, up or down, to p
  void line_to(HpglPoint p);  // a line drawn, whatever the pen's state, in the line type
  void solid_to(HpglPoint p);
  void dot();
  void coordinates(const HpglInstruction& in, bool relative);
  void encoded_polyline(const HpglInstruction& in);
  void arc(HpglPoint centre_user, double sweep, double chord);
  void circle(double radius, double chord);
  void rectangle(HpglPoint corner, bool fill);
  // The shape the points close, filled (through the polygon buffer, which
  // it takes) or its outline drawn in the line type; the pen ends up or
  // down as it was.
  void closed_shape(const std::vector<HpglPoint>& outline, bool fill);
  void fill_buffer(bool nonzero);
  void wedge(double radius, double start, double sweep, double chord, bool fill);
  void three_point_arc(HpglPoint through, HpglPoint end, double chord);
  void bezier(HpglPoint c1, HpglPoint c2, HpglPoint end);
  void tick(bool x_tick);
  void edge_buffer();
  void scale(const HpglInstruction& in);
  void input_points(const HpglInstruction& in);
  void input_window(const HpglInstruction& in);
  void fill_type(const HpglInstruction& in);
  void select_pen(int pen);

  // hpgl_line_types.cpp
  void line_type(const HpglInstruction& in);
  void dashed_to(HpglPoint p);

  // hpgl_lettering.cpp
  void label(const HpglInstruction& in);
  void character_plot(const HpglInstruction& in);
  double label_angle() const;
  void label_size(double* width, double* height) const;

  HpglPlot* plot_;
  HpglPoint at_;  // plotter units, before the rotation
  bool down_ = false;
  bool relative_ = false;
  bool inked_ = true;
  int pen_ = 0;
  HpglStroke stroke_;
  bool dot_ = false;
  HpglPoint p1_, p2_;
  bool scaled_ = false;
  double sx_ = 1, sy_ = 1, ox_ = 0, oy_ = 0;  // plotter = o + s * user
  HpglWindow window_;
  int rotation_ = 0;
  bool polygon_mode_ = false;
  std::vector<std::vector<PolygonPoint>> polygons_;
  int fill_kind_ = 1;
  double fill_spacing_ = 0;  // plotter units; 0: one per cent of P1-P2's diagonal
  double fill_angle_ = 0;
  double chord_ = 5;
  double tick_up_ = 0.5, tick_down_ = 0.5;  // TL, per cent of P2 - P1
  Lettering lettering_;
  static constexpr int SOLID = 99;
  int line_type_ = SOLID;      // LT's type, -8 .. 8, or none
  double pattern_length_ = 0;  // plotter units
  int element_ = 0;            // the pattern's dash, gap or dot the pen is in
  double element_done_ = 0;    // and how far into it, plotter units
  HpglPoint label_start_;      // where CR returns to
  std::size_t points_ = 0, polygon_points_ = 0;
  bool over_ = false;
};

}  // namespace penplot
