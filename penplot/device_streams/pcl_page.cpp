/*
 * Turns a PCL byte stream into a PclPage in one forward pass: runs of raster dots, printed
 * characters, the HP-GL/2 text and picture frame of each page, and notes of what was used, skipped
 * or faulty. Bytes are taken as control codes, as characters to print or as escape sequences,
 * which are cut into named commands that move the cursor, change settings or decode the data
 * behind them. The cursor is kept from the current page's top, and marks are shifted down by the
 * pages above when stored. A fault is recorded and reading goes on.
 */
#include "penplot/device_streams/pcl_page.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace penplot {

namespace {

constexpr long U = PCL_UNITS;
constexpr char ESC = 0x1B;
// Runs of dots a stream may make, which keeps a hostile one within memory.
constexpr std::size_t MAX_RUNS = 4000000;
// The cursor stays within this, PCL_UNITS from the page's corner: ten
// thousand inches, a plot file's own bound.
constexpr long MAX_CURSOR = 10000 * PCL_UNITS;

// code is the value &lA sends; set_paper looks it up and swaps the sides for landscape.
struct Paper {
  int code;
  double width, height;  // inches, portrait
};
constexpr Paper PAPERS[] = {
    {1, 7.25, 10.5},   {2, 8.5, 11},       {3, 8.5, 14},      {6, 11, 17},      {25, 5.83, 8.27},
    {26, 8.27, 11.69}, {27, 11.69, 16.54}, {45, 7.17, 10.12}, {80, 3.875, 7.5}, {81, 4.125, 9.5},
    {90, 4.33, 8.66},  {91, 6.38, 9.02},   {100, 6.93, 9.84},
};

// The commands that set what the picture does not show (fonts, trays,
// copies, print quality and the like): taken without a word.
bool takes_silently(const std::string& name) {
  // Names stand as escape() builds them: introducer, group character, final letter in capitals.
  // Some of these, such as &lC, &kH and *cG, also have a branch of their own in command(), which
  // is tested first.
  static const char* const names[] = {
      "&lX", "&lH", "&lL", "&lS", "&lG", "&lM", "&lU", "&lZ", "&lT", "&lF", "&lP", "&lC", "&lD", "&kH", "&kS",
      "&kG", "&dD", "&d@", "&sC", "&fS", "&fY", "&fX", "&rF", "&uD", "&aL", "&aM", "&aP", "*cG", "*cK", "*cL", "*cD",
      "*cE", "*cF", "*cR", "*cS", "*cQ", "*vT", "*vO", "*vN", "*vS", "*vA", "*vB", "*vC", "*vI", "*lO", "*lR", "*oM",
      "*oQ", "*tJ", "*tK", "*rF", "*rT", "*bL", "*pR", "*pP", "*gW", "*vW", "*mW", "*lW", "*cW", "(sW", ")sW", "(fW",
      "&pX", "&nW", "*iW", "&bW", "*tI", "*tA", "*tB", "*tC", "*rQ", "&aG", "&lY", "&lV", "&lW", "&lN", "*sT", "*sI",
  };
  for (const char* n : names)
    if (name == n) return true;
  // Font selection, ESC ( and ESC ) with their symbol sets and typefaces.
  return name[0] == '(' || name[0] == ')';
}

// The commands whose value counts bytes of data that follow.
bool carries_data(const std::string& n) {
  // The bytes counted have to be stepped over, or they would be read as text and commands. *bW and
  // *bV are handed to raster_row before command() asks here.
  return n == "*bW" || n == "*bV" || n == "(sW" || n == ")sW" || n == "(fW" || n == "&pX" || n == "*cW" || n == "*vW" ||
         n == "*mW" || n == "*lW" || n == "&nW" || n == "*iW" || n == "&bW" || n == "*gW";
}

}  // namespace

// A signed count byte leads each group: n from 0 up copies the next n + 1 bytes, a negative n
// repeats the next byte 1 - n times, and -128 does nothing. So 02 41 42 43 gives ABC and FE 41
// gives AAA. When the row ends too soon the result is false, and *out holds what could be
// unpacked.
bool unpack_mode2(std::string_view row, std::string* out) {
  out->clear();
  std::size_t i = 0;
  while (i < row.size()) {
    const int n = static_cast<signed char>(row[i++]);
    if (n >= 0) {
      const std::size_t k = static_cast<std::size_t>(n) + 1;
      if (i + k > row.size()) {
        out->append(row.substr(i));
        return false;
      }
      out->append(row.substr(i, k));
      i += k;
    } else if (n != -128) {
      if (i >= row.size()) return false;
      out->append(static_cast<std::size_t>(1 - n), row[i++]);
    }
  }
  return true;
}

namespace {

// Holds the cursor and settings while the stream is read. hpgl_by_page and frame_by_page grow and
// shrink together, so that back() of both is the page being read. The stream is only viewed and
// must outlive the reader.
class PclReader {
 public:
  // The first page's entries come before reset(), which looks at the last of them.
  PclReader(std::string_view s, PclPage* page) : s_(s), page_(page) {
    page_->hpgl_by_page.emplace_back();
    page_->frame_by_page.emplace_back();
    reset();
  }

  void run() {
    while (i_ < s_.size()) {
      const std::size_t start = i_;
      const char c = s_[i_++];
      if (c == ESC)
        escape(start);
      else
        control(c);
    }
    // A form feed or reset that ends the stream ends its last page, whose
    // paper it was.
    if (!marks_ && page_->pages > 1) {
      page_->pages--;
      page_->hpgl_by_page.pop_back();
      page_->frame_by_page.pop_back();
      // The paper has to be put back because a reset, or a paper command after the page's end, has
      // already set the size for the page now dropped.
      page_->paper_width = marked_width_;
      page_->paper_height = marked_height_;
    }
  }

 private:
  void fault(std::size_t at, const std::string& why) {
    page_->faults.push_back("at byte " + std::to_string(at) + ": " + why);
  }
  void reset() {
    resolution_ = 75;
    unit_ = U / 300;
    mode_ = 0;
    in_raster_ = false;
    // Ten characters and six lines to the inch until a command says otherwise.
    hmi_ = U / 10;
    vmi_ = U / 6;
    x_ = 0;
    top_margin_ = U / 2;
    // With the half-inch margin and six lines to the inch this is 0.5 + 0.125 = 0.625 inch down.
    y_ = top_margin_ + vmi_ * 3 / 4;  // the first line's baseline under the top margin
    set_paper(2, 0);
    frame_ = PclFrame();
    anchored_ = false;
    // A page that already has HP-GL/2 keeps the frame it was entered with.
    if (!page_->frame_by_page.empty() && page_->hpgl_by_page.back().empty()) page_->frame_by_page.back() = frame_;
  }
  // A code not in PAPERS gets 8.5 by 11. Odd orientations are landscape: code 26 with orientation
  // 1 gives 11.69 by 8.27.
  void set_paper(int code, int orientation) {
    double w = 8.5, h = 11;
    for (const Paper& p : PAPERS)
      if (p.code == code) w = p.width, h = p.height;
    if (orientation % 2 == 1) std::swap(w, h);
    page_->paper_width = w;
    page_->paper_height = h;
  }
  // How far down this page starts when pages lie one under the other: the third page on 11-inch
  // paper starts at 22 inches.
  long page_top() const { return static_cast<long>((page_->pages - 1) * page_->paper_height * U); }
  // The pitch, line spacing, margin and frame carry over to the new page; only the cursor goes
  // back to its start. The paper is noted first, since reset() may follow and change it.
  void new_page() {
    marked_width_ = page_->paper_width;
    marked_height_ = page_->paper_height;
    page_->pages++;
    page_->hpgl_by_page.emplace_back();
    page_->frame_by_page.push_back(frame_);
    marks_ = false;
    x_ = 0;
    y_ = top_margin_ + vmi_ * 3 / 4;
  }
  void mark(long x, long y, long w, long h) {
    // Set before the limit is tested, so a page whose runs are passed over still counts as marked.
    marks_ = true;
    if (page_->raster.size() >= MAX_RUNS) {
      if (!over_) fault(i_, "more than " + std::to_string(MAX_RUNS) + " runs of dots; the rest passed over");
      over_ = true;
      return;
    }
    page_->raster.push_back({x, page_top() + y, w, h});
  }

  void control(char c) {
    switch (c) {
      case '\r':
        x_ = 0;
        return;
      case '\n':
        // Down only: the column stays until a carriage return.
        y_ += vmi_;
        return;
      case '\f':
        page_->form_feeds++;
        new_page();
        return;
      case '\b':
        x_ = std::max(0L, x_ - hmi_);
        return;
      case '\t':
        // Stops stand every eight columns, and a cursor on a stop goes to the next: column 3 goes
        // to 8, column 8 to 16. hmi_ must not be zero here, which &kH sees to.
        x_ = (x_ / (8 * hmi_) + 1) * 8 * hmi_;
        return;
      case ' ':
        x_ += hmi_;
        return;
      default:
        // The cast lets bytes from 0x80 up through where char is signed. Other control codes and
        // 0x7F print nothing and leave the cursor alone.
        if (static_cast<unsigned char>(c) > ' ' && c != 0x7F) {
          page_->characters.push_back({c, x_, page_top() + y_, hmi_});
          marks_ = true;
          x_ += hmi_;
        }
    }
  }

  // ESC % #B enters HP-GL/2, whose text runs to ESC % #A; ESC %-12345X is
  // the printer job language's exit.
  void percent(std::size_t start) {
    // The number is stepped over unread; the letter after it alone decides what happens.
    std::size_t k = i_;
    while (k < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[k])) || s_[k] == '-' || s_[k] == '+')) ++k;
    if (k >= s_.size()) return fault(start, "the stream ends inside ESC %");
    const char letter = s_[k];
    i_ = k + 1;
    if (letter == 'X') {
      // What follows up to the next ESC is the job language's (@PJL lines).
      while (i_ < s_.size() && s_[i_] != ESC) ++i_;
      return;
    }
    if (letter != 'B') {
      page_->skipped.note(std::string("ESC %") + letter);
      return;
    }
    std::size_t back = i_;
    for (;;) {
      // Only ESC %, a number and 'A' leave the mode; any other ESC % sequence stays part of the
      // HP-GL/2 text and the search goes on behind it.
      back = s_.find("\x1b%", back);
      if (back == std::string_view::npos) break;
      std::size_t e = back + 2;
      while (e < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[e])) || s_[e] == '-' || s_[e] == '+')) ++e;
      if (e < s_.size() && s_[e] == 'A') break;
      back = e;
    }
    const std::size_t end = back == std::string_view::npos ? s_.size() : back;
    const std::string_view text = s_.substr(i_, end - i_);
    page_->hpgl.append(text);
    page_->hpgl_by_page.back().append(text);
    // Taken afresh at each entry, so the last HP-GL/2 block on a page decides the frame for all of
    // that page's blocks.
    page_->frame_by_page.back() = frame_;
    page_->hpgl_frame = page_->frame_size;
    // Closes an instruction left open at the block's end; a PE without its ';' would otherwise
    // swallow the start of the page's next block.
    page_->hpgl_by_page.back() += ';';
    page_->hpgl_entered++;
    if (!text.empty()) marks_ = true;
    if (back == std::string_view::npos) {
      fault(start, "HP-GL/2 mode never left");
      i_ = s_.size();
      return;
    }
    // Only digits and signs lie between back and the 'A' found above, so this is the same 'A'.
    i_ = s_.find('A', back) + 1;
  }

  // Decodes one row or plane by the current mode, merges it into planes_row_ and, for *bW, stores
  // the inked dots as runs and steps down a row. A *bV plane returns before that, leaving its ink
  // for the *bW that ends the row.
  void raster_row(const std::string& name, long value, std::size_t start) {
    if (!in_raster_) {
      // A row without ESC *r#A starts the graphic where the cursor stands.
      in_raster_ = true;
      // The graphic begins at the left edge; only its height comes from the cursor.
      raster_x_ = 0;
      raster_y_ = y_;
      row_ = 0;
      seed_.clear();
      if (page_->raster_top < 0) page_->raster_top = page_top() + raster_y_;
    }
    const std::size_t n = static_cast<std::size_t>(std::clamp<long>(value, 0, static_cast<long>(s_.size() - i_)));
    if (value < 0 || static_cast<std::size_t>(value) > s_.size() - i_) fault(start, "row data past the stream");
    const std::string_view data = s_.substr(i_, n);
    i_ += n;
    std::string row;
    switch (mode_) {
      case 0:
        row.assign(data);
        break;
      case 1:
        // Pairs of a count less one and a byte: 02 FF gives three bytes of FF. An odd byte at the
        // end is ignored.
        for (std::size_t k = 0; k + 1 < data.size(); k += 2)
          row.append(static_cast<std::size_t>(static_cast<unsigned char>(data[k])) + 1, data[k + 1]);
        break;
      case 2:
        if (!unpack_mode2(data, &row)) fault(start, "mode 2: a count past the row");
        break;
      case 3:
        delta_row(data, &row);
        break;
      default:
        // The row stays empty, but a *bW still counts it below, so later rows keep their height.
        page_->skipped.note("ESC *b" + std::to_string(mode_) + "M");
        break;
    }
    if (std::find(page_->modes.begin(), page_->modes.end(), mode_) == page_->modes.end()) page_->modes.push_back(mode_);
    // Kept whatever the mode, so a mode 3 row can build on a row sent in another. *rA and *bY
    // clear it.
    seed_ = row;
    if (name == "*bV") {
      // A plane of a row: its ink joins the row's, which the last plane ends.
      if (planes_row_.size() < row.size()) planes_row_.resize(row.size(), '\0');
      for (std::size_t k = 0; k < row.size(); ++k) planes_row_[k] = static_cast<char>(planes_row_[k] | row[k]);
      return;
    }
    if (planes_row_.size() < row.size()) planes_row_.resize(row.size(), '\0');
    for (std::size_t k = 0; k < row.size(); ++k) planes_row_[k] = static_cast<char>(planes_row_[k] | row[k]);
    // The row's inked dots as runs, which a page at 600 dpi needs to fit.
    const long dot = U / resolution_;
    const long bits = static_cast<long>(planes_row_.size()) * 8;
    // The high bit is the leftmost dot: a first byte of 3C inks dots 2 to 5 and makes one run four
    // dots wide.
    auto inked = [&](long x) { return (static_cast<unsigned char>(planes_row_[x / 8]) & (0x80 >> (x % 8))) != 0; };
    for (long x = 0; x < bits; ++x) {
      if (!inked(x)) continue;
      // A negative raster_width sets no limit. Past the limit one fault stands for the rest of the
      // row.
      if (page_->raster_width >= 0 && x >= page_->raster_width) {
        fault(start, "a dot past the raster width");
        break;
      }
      long end = x + 1;
      while (end < bits && inked(end) && (page_->raster_width < 0 || end < page_->raster_width)) ++end;
      mark(raster_x_ + x * dot, raster_y_ + row_ * dot, (end - x) * dot, dot);
      x = end;
    }
    planes_row_.clear();
    row_++;
    page_->rows_sent++;
  }

  // Mode 3: the row is the one before with some of its bytes replaced.
  void delta_row(std::string_view data, std::string* row) {
    *row = seed_;
    std::size_t at = 0, k = 0;
    while (k < data.size()) {
      // The top three bits are the count less one, the low five the bytes to skip: 41 skips one
      // byte and replaces the next three. Skips are counted from the last byte replaced, and a row
      // without data repeats the one before.
      const int command = static_cast<unsigned char>(data[k++]);
      const std::size_t count = static_cast<std::size_t>(command >> 5) + 1;
      std::size_t offset = static_cast<std::size_t>(command & 31);
      // A full offset goes on in further bytes, added up until one is not 255: 31, 255, 4 skips
      // 290.
      if (offset == 31) {
        int more = 255;
        while (more == 255 && k < data.size())
          offset += static_cast<std::size_t>(more = static_cast<unsigned char>(data[k++]));
      }
      at += offset;
      for (std::size_t r = 0; r < count && k < data.size(); ++r, ++at, ++k) {
        // Bounds the row, since offsets can add up far past any real width; what was replaced so
        // far is kept.
        if (at >= 65536) return;
        if (row->size() <= at) row->resize(at + 1, '\0');
        (*row)[at] = data[k];
      }
    }
  }

  // Fills from the cursor, as the upper left corner, and leaves the cursor there.
  void rectangle(long kind) {
    if (kind == 1 || rect_w_ <= 0 || rect_h_ <= 0) return;  // white fills nothing we draw
    const long dot = U / 300;
    // Shading as every so many rows, inked as much as the shade asks.
    long every = 1;
    // A shade of 50 inks every second row, 30 every third, 100 or more every row; zero or less
    // draws nothing.
    if (kind == 2) every = pattern_ <= 0 ? 0 : std::max(1L, 100 / std::min(pattern_, 100L));
    if (kind == 3) every = 8;
    if (every == 0) return;
    const long rows = std::min(rect_h_ / dot, 100000L);
    for (long r = 0; r < rows; r += every) mark(x_, y_ + r * dot, rect_w_, dot);
  }

  long to_units(double v, long unit) const { return static_cast<long>(std::clamp(v * unit, -1e12, 1e12)); }

  // name comes with its letter in capitals. sign tells that the value was written with + or -,
  // which makes cursor moves relative; value already includes that sign. The branches are tried in
  // order, with data to skip and names to ignore last.
  void command(const std::string& name, double value, bool has_value, bool sign, std::size_t start) {
    page_->used.note(name);
    // Cut towards zero, so a test for v > 0 also turns away values under 1.
    const long v = static_cast<long>(std::clamp(value, -1e9, 1e9));
    if (name == "*tR") {
      // The page keeps the figure as sent; resolution_ is the one drawn with. 250 is drawn at 300,
      // and zero or less at 75.
      page_->resolution = static_cast<int>(v);
      // PCL 5's own resolutions, and an inkjet's that our units divide (180,
      // 360); any other the next of PCL 5's above it.
      if (v > 0 && v <= 1200 && U % v == 0)
        resolution_ = v;
      else
        resolution_ = v > 600   ? 1200
                      : v > 300 ? 600
                      : v > 200 ? 300
                      : v > 150 ? 200
                      : v > 100 ? 150
                      : v > 75  ? 100
                                : 75;
    } else if (name == "*rS") {
      page_->raster_width = static_cast<int>(v);
    } else if (name == "*rU") {
      page_->planes = static_cast<int>(v);
    } else if (name == "*rA") {
      page_->rasters_started++;
      in_raster_ = true;
      // *r1A starts at the cursor's column, other values at the left edge.
      raster_x_ = v == 1 ? x_ : 0;
      raster_y_ = y_;
      row_ = 0;
      seed_.clear();
      if (page_->raster_top < 0) page_->raster_top = page_top() + raster_y_;
      page_->raster_at = place();
    } else if (name == "*rB" || name == "*rC") {
      page_->rasters_ended++;
      // The cursor ends under the last row: 150 rows at 300 dpi take it half an inch down. A
      // second end command finds in_raster_ false and moves nothing.
      if (in_raster_) y_ = raster_y_ + row_ * (U / resolution_);
      in_raster_ = false;
    } else if (name == "*bM") {
      mode_ = static_cast<int>(v);
      if (std::find(page_->modes_chosen.begin(), page_->modes_chosen.end(), mode_) == page_->modes_chosen.end())
        page_->modes_chosen.push_back(mode_);
    } else if (name == "*bY") {
      if (!in_raster_) fault(start, "a row skip outside a raster graphic");
      row_ += std::max(0L, v);
      page_->rows_skipped += std::max(0L, v);
      // After a skip a mode 3 row builds on a blank one.
      seed_.clear();
    } else if (name == "*bW" || name == "*bV") {
      if (!in_raster_) fault(start, "a row outside a raster graphic");
      raster_row(name, v, start);
    } else if (name == "&lA") {
      page_->paper = static_cast<int>(v);
      set_paper(page_->paper, page_->orientation);
    } else if (name == "&lO") {
      page_->orientation = static_cast<int>(v) & 3;
      // A negative paper means none was chosen, and code 2 stands in.
      set_paper(page_->paper < 0 ? 2 : page_->paper, page_->orientation);
    } else if (name == "*pX" || name == "*pY" || name == "&aH" || name == "&aV") {
      // Across from the logical page's left edge, down from the top margin.
      const bool across = name[2] == 'X' || name[2] == 'H';
      long& at = across ? x_ : y_;
      const long from = sign ? at : across ? 0 : top_margin_;
      // *p counts in unit_, &a in 1/720 inch: &a+720H goes an inch right of the cursor, &a720V an
      // inch below the top margin.
      at = std::clamp(from + to_units(value, name[0] == '*' ? unit_ : U / 720), -MAX_CURSOR, MAX_CURSOR);
      if (sign) page_->relative_moves++;
    } else if (name == "&aC") {
      x_ = std::clamp((sign ? x_ : 0) + to_units(value, hmi_), -MAX_CURSOR, MAX_CURSOR);
    } else if (name == "&aR") {
      y_ = std::clamp((sign ? y_ : top_margin_) + to_units(value, vmi_), -MAX_CURSOR, MAX_CURSOR);
    } else if (name == "&lE") {
      page_->top_margin = static_cast<int>(v);
      // Turned into a length at once, so later changes of line spacing leave it alone: six lines
      // at six to the inch make one inch.
      top_margin_ = std::clamp(v, 0L, 1000L) * vmi_;
      // The frame follows the margin until *c0T has anchored it.
      if (!anchored_) frame_.y = top_margin_;
    } else if (name == "&uD") {
      // A unit that does not divide U evenly is ignored and the one before stays.
      if (v > 0 && U % v == 0) unit_ = U / v;
    } else if (name == "&kH") {
      // In 1/120 inch, at most ten inches: 12 gives U / 10. Zero is refused because tabs divide by
      // hmi_.
      if (v > 0) hmi_ = std::min(to_units(value, U / 120), MAX_CURSOR / 1000);
    } else if (name == "&lC") {
      // In 1/48 inch: 8 gives six lines to the inch.
      if (v > 0) vmi_ = std::min(to_units(value, U / 48), MAX_CURSOR / 1000);
    } else if (name == "&lD") {
      if (v > 0) vmi_ = U / v;
    } else if (name == "*cA" || name == "*cB") {
      (name == "*cA" ? rect_w_ : rect_h_) = to_units(value, unit_);
    } else if (name == "*cH" || name == "*cV") {
      (name == "*cH" ? rect_w_ : rect_h_) = to_units(value, U / 720);
    } else if (name == "*cX" || name == "*cY") {
      (name == "*cX" ? frame_.width : frame_.height) = std::clamp(to_units(value, U / 720), 0L, MAX_CURSOR);
      (name == "*cX" ? page_->frame_size.h : page_->frame_size.v) = static_cast<long>(std::clamp(value, 0.0, 1e9));
    } else if (name == "*cT") {
      if (v == 0) {
        frame_.x = x_;
        frame_.y = y_;
        anchored_ = true;
        page_->frame_at = place();
      } else {
        fault(start, "a picture frame anchored by another than the cursor");
      }
    } else if (name == "*cG") {
      pattern_ = v;
    } else if (name == "*cP") {
      rectangle(has_value ? v : 0);
    } else if (carries_data(name)) {
      i_ += static_cast<std::size_t>(std::clamp<long>(v, 0, static_cast<long>(s_.size() - i_)));
    } else if (!takes_silently(name)) {
      page_->skipped.note("ESC " + name);
    }
  }

  void escape(std::size_t start) {
    if (i_ >= s_.size()) return fault(start, "the stream ends after ESC");
    const char p = s_[i_++];
    page_->used.note(std::string(1, p));
    if (p == 'E') {
      if (start == 0) page_->reset_first = true;
      if (i_ == s_.size()) page_->reset_last = true;
      // Only a marked page is ended, so a reset at the start or right after a form feed adds no
      // blank page. new_page() has to come first, to note the paper before reset() changes it.
      if (marks_) new_page();
      reset();
      return;
    }
    if (p == '%') return percent(start);
    // Complete in two characters, with no value to read.
    if (p == '9' || p == '=' || p == 'Y' || p == 'Z' || p == 'z') return;
    if (p < 0x21 || p > 0x2F) {
      page_->skipped.note(std::string("ESC ") + p);
      return;
    }
    // ESC ( and ESC ) may go straight on to their value.
    char group = 0;
    if (i_ < s_.size() && s_[i_] >= 0x60 && s_[i_] <= 0x7E)
      group = s_[i_++];
    else if (p != '(' && p != ')') {
      page_->skipped.note(std::string("ESC ") + p);
      return;
    }
    // Value-and-letter pairs; a lower-case letter goes on to the next.
    for (;;) {
      const std::size_t vstart = i_;
      bool sign = false;
      if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) sign = true, ++i_;
      while (i_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i_])) || s_[i_] == '.')) ++i_;
      if (i_ >= s_.size()) return fault(start, "the stream ends inside a command");
      const bool has_value = i_ > vstart;
      double value = 0;
      if (has_value) {
        value = std::atof(std::string(s_.substr(vstart, i_ - vstart)).c_str());
        // A long enough run of digits overflows to infinity, which is taken as zero.
        if (!std::isfinite(value)) value = 0;
      }
      const char t = s_[i_++];
      const bool more = t >= 0x60 && t <= 0x7E;
      // Lower case differs from its capital by 0x20: ESC &l1o2A runs &lO with 1, then &lA with 2,
      // both under the same group.
      const char letter = static_cast<char>(more ? t - 0x20 : t);
      if (letter < 0x40 || letter > 0x5E) {
        fault(i_ - 1, "not a command letter");
        return;
      }
      std::string name{p};
      if (group != 0) name += group;
      name += letter;
      // May move i_ past data bytes, so the next pair is read from behind them.
      command(name, value, has_value, sign, start);
      if (!more) break;
    }
  }

  std::string_view s_;
  PclPage* page_;
  std::size_t i_ = 0;
  // y_ runs from the current page's top; page_top() is added when something is stored.
  long x_ = 0, y_ = 0;  // the cursor, PCL_UNITS
  long unit_ = 0, hmi_ = 0, vmi_ = 0;
  long resolution_ = 75;
  int mode_ = 0;
  bool in_raster_ = false;
  long raster_x_ = 0, raster_y_ = 0, row_ = 0;
  // The last row or plane decoded, for mode 3, and the ink of the planes joined so far.
  std::string seed_, planes_row_;
  long rect_w_ = 0, rect_h_ = 0, pattern_ = 0;
  // Whether the current page has had dots, characters or HP-GL/2; decides if a reset or the
  // stream's end makes a page of it.
  bool marks_ = false;
  bool over_ = false;
  PclFrame frame_;
  bool anchored_ = false;  // ESC *c0T placed the frame
  long top_margin_ = 0;    // PCL_UNITS under the logical page's top
  // The cursor in decipoints from the left edge and the top margin.
  PclPlace place() const { return {x_ / 10, (y_ - top_margin_) / 10}; }
  double marked_width_ = 8.5, marked_height_ = 11;  // the paper of the page before
};

}  // namespace

// Returns a page even for a broken stream; what went wrong is in its faults.
PclPage read_pcl(std::string_view stream) {
  PclPage page;
  PclReader(stream, &page).run();
  return page;
}

}  // namespace penplot
