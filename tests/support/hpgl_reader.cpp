#include "tests/support/hpgl_reader.h"

#include <cctype>
#include <cstdlib>

namespace corvid_test {

namespace {

class Reader {
 public:
  Reader(std::string_view text, HpglPlot* plot) : s_(text), plot_(plot) {}

  bool run(std::string* error) {
    plot_->ends_with_newlines = true;
    bool saw_command = false;
    while (true) {
      skip_blanks();
      if (pos_ >= s_.size()) break;
      if (pos_ + 1 >= s_.size() || !std::isupper(static_cast<unsigned char>(s_[pos_])) ||
          !std::isupper(static_cast<unsigned char>(s_[pos_ + 1])))
        return fail("not a command", error);
      std::string name(s_.substr(pos_, 2));
      pos_ += 2;
      plot_->commands.push_back(name);
      saw_command = true;
      if (!command(name, error)) return false;
      if (!newline_follows()) plot_->ends_with_newlines = false;
    }
    if (!saw_command) plot_->ends_with_newlines = false;
    end_stroke();
    plot_->pen_down = down_;
    plot_->pen = pen_;
    return true;
  }

 private:
  bool fail(const std::string& why, std::string* error) {
    *error = "at byte " + std::to_string(pos_) + ": " + why;
    return false;
  }

  void skip_blanks() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\r' || s_[pos_] == '\n')) ++pos_;
  }

  bool newline_follows() const { return s_.substr(pos_, 2) == "\r\n"; }

  // Numbers up to the ';' that ends the command.
  bool numbers(std::vector<double>* out, std::string* error) {
    while (pos_ < s_.size() && s_[pos_] != ';') {
      char* end = nullptr;
      std::string copy(s_.substr(pos_, 32));
      double v = std::strtod(copy.c_str(), &end);
      if (end == copy.c_str()) return fail("a number that does not read", error);
      pos_ += static_cast<std::size_t>(end - copy.c_str());
      out->push_back(v);
      if (pos_ < s_.size() && s_[pos_] == ',') ++pos_;
    }
    if (pos_ >= s_.size()) return fail("a command without its ';'", error);
    ++pos_;
    return true;
  }

  void end_stroke() {
    if (stroke_.points.size() >= 2 || (stroke_.points.size() == 1 && dot_)) plot_->strokes.push_back(stroke_);
    stroke_.points.clear();
    dot_ = false;
  }

  void move_to(HpglPoint p) {
    if (down_) {
      if (stroke_.points.empty()) stroke_.points.push_back(at_);
      stroke_.pen = pen_;
      stroke_.points.push_back(p);
    } else {
      end_stroke();
    }
    at_ = p;
  }

  bool command(const std::string& name, std::string* error) {
    if (name == "LB") {
      std::size_t etx = s_.find('\x03', pos_);
      if (etx == std::string_view::npos) return fail("a label without its ETX", error);
      end_stroke();
      HpglLabel l = label_;
      l.pen = pen_;
      l.at = at_;
      l.text = std::string(s_.substr(pos_, etx - pos_));
      plot_->labels.push_back(l);
      pos_ = etx + 1;
      return true;
    }
    std::vector<double> n;
    if (!numbers(&n, error)) return false;
    if (name == "IN") {
      if (!n.empty()) return fail("IN takes nothing", error);
      end_stroke();
      down_ = false;
      pen_ = 0;
      at_ = {};
      label_ = {};
    } else if (name == "SP") {
      if (n.size() > 1) return fail("SP takes one pen", error);
      end_stroke();
      down_ = false;  // a plotter lifts the pen to change it
      pen_ = n.empty() ? 0 : static_cast<int>(n[0]);
    } else if (name == "VS") {
      if (n.size() != 1) return fail("VS takes one velocity", error);
      plot_->velocity = static_cast<int>(n[0]);
    } else if (name == "PU" || name == "PD" || name == "PA") {
      if (n.size() % 2 != 0) return fail(name + " takes pairs", error);
      if (name == "PU") {
        end_stroke();
        down_ = false;
      }
      if (name == "PD" && !down_) {
        down_ = true;
        stroke_.points.clear();
        if (n.empty()) {
          stroke_.pen = pen_;
          stroke_.points.push_back(at_);
          dot_ = true;
        }
      }
      for (std::size_t i = 0; i + 1 < n.size(); i += 2) move_to({n[i], n[i + 1]});
    } else if (name == "DI") {
      if (n.size() != 2) return fail("DI takes run and rise", error);
      label_.run = n[0];
      label_.rise = n[1];
    } else if (name == "SI") {
      if (n.size() != 2) return fail("SI takes width and height", error);
      label_.width = n[0];
      label_.height = n[1];
    } else {
      return fail("a command the vector modules do not send: " + name, error);
    }
    return true;
  }

  std::string_view s_;
  HpglPlot* plot_;
  std::size_t pos_ = 0;
  bool down_ = false;
  bool dot_ = false;
  int pen_ = 0;
  HpglPoint at_;
  HpglStroke stroke_;
  HpglLabel label_;
};

}  // namespace

bool read_hpgl(std::string_view text, HpglPlot* plot, std::string* error) {
  *plot = HpglPlot();
  return Reader(text, plot).run(error);
}

}  // namespace corvid_test
