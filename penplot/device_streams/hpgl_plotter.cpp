/*
 * Carries out HP-GL instructions one at a time, keeping the plotter's state between them and
 * adding what is drawn to the HpglPlot. run picks the work by mnemonic, and coordinates, once in
 * plotter units, go through pen_to, which fills the polygon buffer, draws a line or just moves.
 * Lines gather in stroke_ until end_stroke stores them, so state that a stroke carries must change
 * only after that call. at_ is kept before rotation, while strokes and the window are in paper
 * coordinates. finish must come last, to store the stroke still open.
 */
#include "penplot/device_streams/hpgl_plotter.h"

#include <algorithm>
#include <cmath>

#include "penplot/device_streams/hpgl_encoded.h"

namespace penplot {

namespace {

// A plot's points at most, and its polygon buffer's: bounds that keep a
// hostile file from making a picture without end.
constexpr std::size_t MAX_POINTS = 2000000;
constexpr std::size_t MAX_POLYGON_POINTS = 100000;
// Where P1 and P2 stand before IP or PS moves them: an A-size plot.
constexpr HpglPoint DEFAULT_P2 = {10 * HPGL_UNITS_PER_INCH, 7.5 * HPGL_UNITS_PER_INCH};

// The instructions that set what the picture does not show (fonts, media,
// the plotter's own settings): taken without a word.
bool takes_silently(const std::string& name) {
  static const char* const names[] = {
      "BP",     "CO",     "CS",     "CA",     "SS",     "SA",     "SD",     "AD",    "TD",    "FS",     "AS",
      "NP",     "PC",     "MC",     "SV",     "TR",     "UL",     "SM",     "CT",    "WU",    "AC",     "LA",
      "OP",     "OS",     "OA",     "OI",     "OH",     "OW",     "OF",     "OC",    "OE",    "DV",     "SL",
      "QL",     "MG",     "RF",     "BL",     "NR",     "EC",     "FR",     "ESC %", "ESC E", "ESC .@", "ESC .I",
      "ESC .N", "ESC .M", "ESC .J", "ESC .K", "ESC .R", "ESC .Y", "ESC .Z", "ESC .("};
  for (const char* n : names)
    if (name == n) return true;
  return false;
}

}  // namespace

// initialize reads the page size from the plot, so a frame size has to be in the plot before the
// plotter is built.
HpglPlotter::HpglPlotter(HpglPlot* plot) : plot_(plot) { initialize(); }

void HpglPlotter::fault(const HpglInstruction& in, const std::string& why) {
  plot_->faults.push_back("at byte " + std::to_string(in.at) + ": " + why);
}

void HpglPlotter::default_p1_p2() {
  p1_ = {0, 0};
  // A page size already set outlives IN, as it is held in the plot and not reset here.
  p2_ = plot_->page_length > 0 && plot_->page_width > 0 ? HpglPoint{plot_->page_length, plot_->page_width} : DEFAULT_P2;
}

void HpglPlotter::initialize() {
  // Comes first so that an open stroke is stored before the pen and position are reset.
  end_stroke();
  default_settings();
  down_ = false;
  at_ = {};
  pen_ = 0;
  inked_ = true;
  rotation_ = 0;
  polygons_.clear();
  default_p1_p2();
  label_start_ = {};
}

// DF stops here, leaving the pen, position, rotation and P1 and P2 as they are; IN resets those as
// well.
void HpglPlotter::default_settings() {
  relative_ = scaled_ = polygon_mode_ = false;
  window_ = {};
  fill_kind_ = 1;
  fill_spacing_ = fill_angle_ = 0;
  chord_ = 5;
  lettering_ = {};
  tick_up_ = tick_down_ = 0.5;
  line_type_ = SOLID;
}

HpglPoint HpglPlotter::to_plotter(double x, double y) const {
  return scaled_ ? HpglPoint{ox_ + sx_ * x, oy_ + sy_ * y} : HpglPoint{x, y};
}

// A distance takes the scale factors without the offset: at 101.6 units to the user unit, a step
// of 10 is 1016 wherever the pen stands.
HpglPoint HpglPlotter::step_to_plotter(double dx, double dy) const {
  return scaled_ ? HpglPoint{sx_ * dx, sy_ * dy} : HpglPoint{dx, dy};
}

HpglPoint HpglPlotter::to_user(HpglPoint p) const {
  return scaled_ ? HpglPoint{(p.x - ox_) / sx_, (p.y - oy_) / sy_} : p;
}

HpglPoint HpglPlotter::on_paper(HpglPoint p) const {
  // Turned counter-clockwise about the origin, which moves to the paper's
  // lower right (90), upper right (180) or upper left (270) when its size is
  // known.
  const double l = plot_->page_length, w = plot_->page_width;
  // On a page 10160 long, a quarter turn takes (100, 200) to (9960, 100). With no page size known,
  // l and w are 0 and the same point lands at (-200, 100).
  switch (rotation_) {
    case 90:
      return {l - p.y, p.x};
    case 180:
      return {l - p.x, w - p.y};
    case 270:
      return {p.y, w - p.x};
    default:
      return p;
  }
}

void HpglPlotter::end_stroke() {
  // A single point is kept only when dot asked for it; other strokes need two points. Points past
  // the limit still count but their strokes are dropped, and over_ lets the fault be told once.
  if (stroke_.points.size() >= 2 || (stroke_.points.size() == 1 && dot_)) {
    points_ += stroke_.points.size();
    if (points_ <= MAX_POINTS) {
      plot_->strokes.push_back(stroke_);
    } else if (!over_) {
      over_ = true;
      plot_->faults.push_back("more than " + std::to_string(MAX_POINTS) + " points; the rest passed over");
    }
  }
  stroke_.points.clear();
  dot_ = false;
}

void HpglPlotter::line_to(HpglPoint p) {
  if (line_type_ != SOLID) return dashed_to(p);
  solid_to(p);
}

void HpglPlotter::solid_to(HpglPoint p) {
  HpglPoint a = on_paper(at_), b = on_paper(p);
  // The pen goes the whole way even where the window hides the line, so the next line starts from
  // the right place.
  at_ = p;
  if (!clip_line(window_, &a, &b)) {
    end_stroke();
    return;
  }
  // A line that does not start where the stroke ends, such as one re-entering the window, must
  // begin a new stroke, or the two would be joined across the gap.
  if (!stroke_.points.empty() && !(stroke_.points.back() == a)) end_stroke();
  if (stroke_.points.empty()) {
    stroke_.pen = pen_;
    stroke_.inked = inked_;
    stroke_.points.push_back(a);
  }
  stroke_.points.push_back(b);
  // The window cut the far end off, so the stroke ends at the edge.
  if (!(b == on_paper(p))) end_stroke();
}

void HpglPlotter::dot() {
  end_stroke();
  HpglPoint a = on_paper(at_), b = a;
  if (!clip_line(window_, &a, &b)) return;
  stroke_.pen = pen_;
  stroke_.inked = inked_;
  stroke_.points.push_back(a);
  // The dot stays open: a solid line drawn next from the same point extends it into an ordinary
  // stroke instead of leaving a dot beneath the line.
  dot_ = true;
}

void HpglPlotter::pen_to(HpglPoint p) {
  if (polygon_mode_) {
    // Past the limit the point is dropped and at_ stays where it was.
    if (++polygon_points_ > MAX_POLYGON_POINTS) return;
    // A move of the pen up begins a subpolygon where it lands.
    if (!down_) {
      // Several moves in a row with the pen up leave one start point, the last, because a
      // subpolygon of a single point is overwritten. The flag kept with a point is true when the
      // pen was down on the way to it.
      if (!polygons_.empty() && polygons_.back().size() == 1)
        polygons_.back()[0] = {p, false};
      else
        polygons_.push_back({{p, false}});
    } else {
      if (polygons_.empty()) polygons_.push_back({{at_, false}});
      polygons_.back().push_back({p, true});
    }
    at_ = p;
    return;
  }
  if (down_) {
    line_to(p);
  } else {
    end_stroke();
    at_ = p;
  }
}

void HpglPlotter::coordinates(const HpglInstruction& in, bool relative) {
  if (in.numbers.size() % 2 != 0) fault(in, in.name + " takes pairs");
  // An odd number left at the end is ignored, while the pairs before it are still drawn.
  for (std::size_t i = 0; i + 1 < in.numbers.size(); i += 2) {
    const double x = in.numbers[i], y = in.numbers[i + 1];
    if (relative) {
      // pen_to moves at_, so a relative pair counts from the point before it: PR 10,0,10,0 ends 20
      // to the right.
      const HpglPoint d = step_to_plotter(x, y);
      pen_to({at_.x + d.x, at_.y + d.y});
    } else {
      pen_to(to_plotter(x, y));
    }
  }
}

void HpglPlotter::encoded_polyline(const HpglInstruction& in) {
  int bad = 0;
  // The steps raise and lower the pen themselves, and a pen change lifts it, so the state from
  // before PE is put back afterwards.
  const bool was_down = down_;
  for (const PeStep& step : decode_pe(in.text, &bad)) {
    if (step.kind == PeStep::PEN) {
      // Clamped first because converting a double beyond int's range is undefined in C++.
      select_pen(static_cast<int>(std::clamp(step.x, -1e6, 1e6)));
      continue;
    }
    down_ = step.kind == PeStep::DRAW;
    if (step.absolute) {
      pen_to(to_plotter(step.x, step.y));
    } else {
      const HpglPoint d = step_to_plotter(step.x, step.y);
      pen_to({at_.x + d.x, at_.y + d.y});
    }
  }
  down_ = was_down;
  // With the pen up again, the last line drawn has nothing to join and is stored now.
  if (!down_) end_stroke();
  if (bad > 0) fault(in, "PE with bytes outside its encoding");
}

void HpglPlotter::scale(const HpglInstruction& in) {
  const std::vector<double>& n = in.numbers;
  if (n.empty()) {
    scaled_ = false;
    return;
  }
  if (n.size() != 4 && n.size() != 5 && n.size() != 7) {
    fault(in, "SC takes 4, 5 or 7 numbers");
    return;
  }
  const int kind = n.size() >= 5 ? static_cast<int>(n[4]) : 0;
  const double dx = p2_.x - p1_.x, dy = p2_.y - p1_.y;
  // Kind 2 gives factors directly: n[0] and n[2] are the user coordinates that fall on P1, n[1]
  // and n[3] the plotter units to one user unit.
  if (kind == 2) {
    sx_ = n[1];
    sy_ = n[3];
    if (sx_ == 0 || sy_ == 0) return fault(in, "SC with a factor of 0");
    ox_ = p1_.x - n[0] * sx_;
    oy_ = p1_.y - n[2] * sy_;
  } else {
    if (n[1] == n[0] || n[3] == n[2]) return fault(in, "SC with an empty range");
    // The ranges are stretched from P1 to P2. With P1 at 0 and P2 at 10160, a range of 0 to 100
    // gives 101.6, so a user x of 50 falls at 5080.
    sx_ = dx / (n[1] - n[0]);
    sy_ = dy / (n[3] - n[2]);
    ox_ = p1_.x - n[0] * sx_;
    oy_ = p1_.y - n[2] * sy_;
    // Kind 1 uses the smaller factor both ways, keeping each axis's sign, and shares out the spare
    // room by per cent. For 0 to 100 both ways on 10160 by 7620 the factors are 101.6 and 76.2; at
    // 76.2 the width used is 7620, and half of the 2540 left over moves the origin to x = 1270.
    if (kind == 1) {
      const double s = std::min(std::fabs(sx_), std::fabs(sy_));
      const double left = n.size() == 7 ? n[5] : 50, bottom = n.size() == 7 ? n[6] : 50;
      const double sxs = std::copysign(s, sx_), sys = std::copysign(s, sy_);
      ox_ = p1_.x - n[0] * sxs + (dx - (n[1] - n[0]) * sxs) * left / 100;
      oy_ = p1_.y - n[2] * sys + (dy - (n[3] - n[2]) * sys) * bottom / 100;
      sx_ = sxs;
      sy_ = sys;
    }
    if (sx_ == 0 || sy_ == 0) return fault(in, "SC with P1 on P2");
  }
  // One infinite or NaN term spoils the sum, and coordinates are then taken as plotter units.
  scaled_ = std::isfinite(sx_ + sy_ + ox_ + oy_);
}

void HpglPlotter::input_points(const HpglInstruction& in) {
  const std::vector<double>& n = in.numbers;
  if (n.empty()) {
    default_p1_p2();
  } else if (n.size() == 2) {
    // P2 keeps its distance from P1: with P2 at 10160,7620 and P1 at the origin, IP 100,200 puts
    // P2 at 10260,7820.
    const double dx = p2_.x - p1_.x, dy = p2_.y - p1_.y;
    p1_ = {n[0], n[1]};
    p2_ = {n[0] + dx, n[1] + dy};
  } else if (n.size() == 4) {
    p1_ = {n[0], n[1]};
    p2_ = {n[2], n[3]};
  } else {
    fault(in, "IP takes 0, 2 or 4 numbers");
  }
  scaled_ = false;  // user units no longer mean what SC made them
}

void HpglPlotter::input_window(const HpglInstruction& in) {
  if (in.numbers.empty()) {
    window_.on = false;
    return;
  }
  if (in.numbers.size() != 4) return fault(in, "IW takes 4 numbers");
  const HpglPoint a = on_paper(to_plotter(in.numbers[0], in.numbers[1]));
  const HpglPoint b = on_paper(to_plotter(in.numbers[2], in.numbers[3]));
  // The corners are scaled and rotated now, so a later SC or RO does not move the window. Sorting
  // them lets the file give either diagonal, as clip_line needs left below right and bottom below
  // top.
  window_ = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y), true};
}

void HpglPlotter::fill_type(const HpglInstruction& in) {
  const std::vector<double>& n = in.numbers;
  fill_kind_ = n.empty() ? 1 : static_cast<int>(n[0]);
  fill_spacing_ = 0;
  fill_angle_ = 0;
  // Type 10 keeps its second number unscaled, while types 3 and 4 turn theirs into plotter units
  // along x at once, so a later SC leaves the spacing alone.
  if (fill_kind_ == 10) fill_spacing_ = n.size() > 1 ? n[1] : 100;
  if ((fill_kind_ == 3 || fill_kind_ == 4) && n.size() > 1) fill_spacing_ = std::fabs(step_to_plotter(n[1], 0).x);
  if ((fill_kind_ == 3 || fill_kind_ == 4) && n.size() > 2) fill_angle_ = n[2];
}

void HpglPlotter::select_pen(int pen) {
  // Without this, a line from the same point in the new pen would be added to the old pen's
  // stroke.
  end_stroke();
  down_ = false;  // a plotter lifts the pen to change it
  pen_ = pen;
  inked_ = pen != 0;
}

void HpglPlotter::run(const HpglInstruction& in, HpglScanner* scanner) {
  // Recorded before anything is checked, so a refused instruction is listed too and the two lists
  // keep matching indexes.
  plot_->commands.push_back(in.name);
  plot_->command_bytes.push_back(in.at);
  const std::string& m = in.name;
  const std::vector<double>& n = in.numbers;
  if (m.size() == 1) return fault(in, "a letter that begins no instruction");
  if (in.bad_parameter && m.size() == 2) fault(in, "a parameter of " + m + " that is not a number");
  if (m == "PU" || m == "PD" || m == "PA" || m == "PR") {
    // The mode outlasts the instruction: after PR, the coordinates of PU and PD are relative as
    // well, until PA or a reset.
    if (m == "PA") relative_ = false;
    if (m == "PR") relative_ = true;
    if (m == "PU") {
      if (!polygon_mode_) end_stroke();
      down_ = false;
      element_ = 0;  // a line type's pattern starts again with the next line
      element_done_ = 0;
    }
    // Only a pen that was up makes a dot, so a second PD adds none. The pen is lowered before
    // coordinates runs, so that PD's own points are drawn.
    if (m == "PD" && !down_) {
      down_ = true;
      if (n.empty() && !polygon_mode_) dot();
    }
    coordinates(in, relative_);
  } else if (m == "PE") {
    encoded_polyline(in);
  } else if (m == "IN") {
    initialize();
  } else if (m == "DF") {
    default_settings();
    scanner->set_label_terminator('\x03');
  } else if (m == "SP") {
    if (n.size() > 1) fault(in, "SP takes one pen");
    // SP without a number puts the pen away: pen 0, whose strokes are marked as not inked.
    select_pen(n.empty() ? 0 : static_cast<int>(std::clamp(n[0], -1e6, 1e6)));
  } else if (m == "VS") {
    if (n.size() > 2) fault(in, "VS takes a velocity and a pen");
    if (!n.empty()) plot_->velocity = static_cast<int>(std::clamp(n[0], -1e6, 1e6));
  } else if (m == "PW") {
    plot_->pen_width_mm = n.empty() ? 0.35 : n[0];
  } else if (m == "LT") {
    line_type(in);
  } else if (m == "SC") {
    scale(in);
  } else if (m == "IP") {
    input_points(in);
  } else if (m == "IW") {
    input_window(in);
  } else if (m == "RO") {
    const int r = n.empty() ? 0 : static_cast<int>(n[0]);
    // Other angles count as no rotation.
    rotation_ = (r == 90 || r == 180 || r == 270) ? r : 0;
  } else if (m == "PS") {
    end_stroke();
    // A single number makes a square page. P1 and P2 then go to the page's corners, which needs
    // the new size in place.
    if (n.size() >= 1) plot_->page_length = std::fabs(n[0]);
    plot_->page_width = n.size() >= 2 ? std::fabs(n[1]) : plot_->page_length;
    default_p1_p2();
  } else if (m == "CI") {
    if (n.empty() || n.size() > 2) return fault(in, "CI takes a radius and a chord angle");
    circle(n[0], n.size() > 1 ? n[1] : chord_);
  } else if (m == "AA" || m == "AR") {
    if (n.size() < 3 || n.size() > 4) return fault(in, m + " takes a centre, a sweep and a chord angle");
    HpglPoint c = {n[0], n[1]};
    if (m == "AR") {
      // arc is given its centre in user units, as AA passes them unchanged, so the pen's position
      // is taken back to user units before the offset is added.
      const HpglPoint u = to_user(at_);
      c = {u.x + n[0], u.y + n[1]};
    }
    arc(c, n[2], n.size() > 3 ? n[3] : chord_);
  } else if (m == "EA" || m == "RA" || m == "ER" || m == "RR") {
    if (n.size() != 2) return fault(in, m + " takes a corner");
    HpglPoint corner;
    // The second letter tells an absolute corner from a relative one, and a first letter R asks
    // rectangle for the filled form.
    if (m[1] == 'A') {
      corner = to_plotter(n[0], n[1]);
    } else {
      const HpglPoint d = step_to_plotter(n[0], n[1]);
      corner = {at_.x + d.x, at_.y + d.y};
    }
    rectangle(corner, m[0] == 'R');
  } else if (m == "EW" || m == "WG") {
    if (n.size() < 3 || n.size() > 4) return fault(in, m + " takes a radius, two angles and a chord angle");
    wedge(n[0], n[1], n[2], n.size() > 3 ? n[3] : chord_, m == "WG");
  } else if (m == "AT" || m == "RT") {
    if (n.size() < 4 || n.size() > 5) return fault(in, m + " takes two points and a chord angle");
    HpglPoint through = to_plotter(n[0], n[1]), end = to_plotter(n[2], n[3]);
    if (m == "RT") {
      const HpglPoint d1 = step_to_plotter(n[0], n[1]), d2 = step_to_plotter(n[2], n[3]);
      through = {at_.x + d1.x, at_.y + d1.y};
      end = {at_.x + d2.x, at_.y + d2.y};
    }
    three_point_arc(through, end, n.size() > 4 ? n[4] : chord_);
  } else if (m == "BZ" || m == "BR") {
    if (n.size() % 6 != 0) fault(in, m + " takes its points in threes");
    for (std::size_t i = 0; i + 5 < n.size(); i += 6) {
      HpglPoint p[3];
      for (int k = 0; k < 3; ++k) {
        const HpglPoint d = step_to_plotter(n[i + 2 * k], n[i + 2 * k + 1]);
        // The three points of a BR curve are all measured from the pen's position before that
        // curve, not from one another.
        p[k] = m == "BR" ? HpglPoint{at_.x + d.x, at_.y + d.y} : to_plotter(n[i + 2 * k], n[i + 2 * k + 1]);
      }
      bezier(p[0], p[1], p[2]);
    }
  } else if (m == "XT" || m == "YT") {
    tick(m == "XT");
  } else if (m == "TL") {
    tick_up_ = n.empty() ? 0.5 : n[0];
    // TL 2 sets the two lengths to 2 and 0; TL alone restores 0.5 for both.
    tick_down_ = n.size() > 1 ? n[1] : n.empty() ? 0.5 : 0;
  } else if (m == "PM") {
    const int k = n.empty() ? 0 : static_cast<int>(n[0]);
    if (k == 0) {
      end_stroke();
      // The old buffer is thrown away, and the new one starts at the pen's position. The stroke
      // before it is closed first, as pen_to leaves stroke_ alone in polygon mode.
      polygons_.assign(1, {{at_, false}});
      polygon_points_ = 0;
      polygon_mode_ = true;
    } else if (polygon_mode_ && k == 1) {
      // The new subpolygon starts at the pen's position, but a move with the pen up straight after
      // replaces that point.
      polygons_.push_back({{at_, false}});
    } else if (polygon_mode_ && k == 2) {
      // The buffer is kept, so EP and FP can use it after the mode ends.
      polygon_mode_ = false;
    }
  } else if (m == "EP") {
    edge_buffer();
  } else if (m == "FP") {
    fill_buffer(!n.empty() && n[0] == 1);
  } else if (m == "FT") {
    fill_type(in);
  } else if (m == "LB") {
    if (!in.ended) fault(in, "a label without its terminator");
    label(in);
  } else if (m == "CP") {
    character_plot(in);
  } else if (m == "DT") {
    scanner->set_label_terminator(in.text.empty() ? '\x03' : in.text[0]);
  } else if (m == "DI" || m == "DR") {
    if (n.size() != 0 && n.size() != 2) return fault(in, m + " takes run and rise");
    lettering_.run = n.empty() ? 1 : n[0];
    lettering_.rise = n.empty() ? 0 : n[1];
    // Without numbers, DR falls back to the same level direction as DI.
    lettering_.relative_direction = m == "DR" && !n.empty();
  } else if (m == "SI" || m == "SR") {
    if (n.size() != 0 && n.size() != 2) return fault(in, m + " takes width and height");
    lettering_.relative_size = m == "SR";
    if (m == "SI" && n.size() == 2) {
      lettering_.width_cm = lettering_.given_width = n[0];
      lettering_.height_cm = lettering_.given_height = n[1];
      lettering_.size_given = true;
    } else if (m == "SI") {
      lettering_.width_cm = 0.19;
      lettering_.height_cm = 0.27;
    } else {
      // Per cent of the distance from P1 to P2: on 10160 by 7620 the defaults give 76.2 wide and
      // 114.3 high.
      lettering_.rel_width = n.empty() ? 0.75 : n[0];
      lettering_.rel_height = n.empty() ? 1.5 : n[1];
    }
  } else if (m == "LO") {
    lettering_.origin = n.empty() ? 1 : static_cast<int>(n[0]);
  } else if (m == "ES") {
    lettering_.extra_space = n.empty() ? 0 : n[0];
    lettering_.extra_lines = n.size() > 1 ? n[1] : 0;
  } else if (m == "PG") {
    end_stroke();
    // Only the count changes; strokes of later pages join the same list.
    plot_->pages++;
  } else if (!takes_silently(m)) {
    plot_->skipped.note(m);
  }
}

void HpglPlotter::finish() {
  end_stroke();
  plot_->pen = pen_;
  plot_->pen_down = down_;
}

HpglPlot read_hpgl(std::string_view text, double frame_length, double frame_width) {
  HpglPlot plot;
  // A frame counts only when both sides are above 0 and below the limit, a test that NaN fails
  // too.
  if (frame_length > 0 && frame_width > 0 && frame_length < HPGL_NUMBER_LIMIT && frame_width < HPGL_NUMBER_LIMIT) {
    plot.page_length = frame_length;
    plot.page_width = frame_width;
  }
  HpglPlotter plotter(&plot);
  HpglScanner scanner(text);
  HpglInstruction in;
  bool ended = true;
  std::size_t last = 0;
  while (scanner.next(&in)) {
    plotter.run(in, &scanner);
    // CO and escape sequences are excused from the check for a closing ';'. Each pass overwrites
    // the flag, so it speaks for the last instruction alone.
    ended = in.ended || in.name == "CO" || in.name.rfind("ESC", 0) == 0;
    last = in.at;
  }
  plotter.finish();
  // first_stray holds the position plus one, leaving 0 to mean none.
  if (scanner.first_stray() > 0)
    plot.faults.push_back("at byte " + std::to_string(scanner.first_stray() - 1) + ": bytes outside any instruction");
  if (!ended) plot.faults.push_back("at byte " + std::to_string(last) + ": the last instruction without its ';'");
  return plot;
}

}  // namespace penplot
