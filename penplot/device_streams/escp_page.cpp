/*
 * Walks an ESC/P stream once from front to back, moving a print head and recording dots and
 * characters where it stands. run() hands each command's first byte to control(), which moves the
 * head, prints through character() or goes on to escape(); the image commands end in dot(). Both
 * recorders add the height of the pages already fed, so the head's own position stays relative to
 * the current page. The pin count must be settled before reading starts, because feeds and row
 * heights depend on it.
 */
#include "penplot/device_streams/escp_page.h"

#include <algorithm>

#include "penplot/device_streams/escp_commands.h"

namespace penplot {

namespace {

// Whole units keep repeated steps exact: 1/216 inch is 50 YU, 1/180 is 60 and 1/72 is 150, while a
// 1/240 inch column is 15 XU.
constexpr long XU = ESCP_X_UNITS, YU = ESCP_Y_UNITS;
constexpr double CAPITALS = 7.0 / 72;  // a draft character's seven dots
// Dots a stream may make, which keeps a hostile one within memory.
constexpr std::size_t MAX_DOTS = 4000000;

// Borrows the stream's bytes and the page, so both must outlive it. h_ is the head's distance from
// the left edge in XU, v_ its distance from the current page's top in YU.
class EscpReader {
 public:
  EscpReader(std::string_view s, EscpPage* page) : s_(s), page_(page) { reset(); }

  void run() {
    while (i_ < s_.size()) {
      const std::size_t start = i_;
      const int c = byte();
      // start is the offset of a command's first byte, since parameters and image data are
      // consumed inside control().
      if (page_->form_feeds > 0 && c != 0x0C && page_->first_after_form_feed == 0)
        page_->first_after_form_feed = start + 1;
      control(c, start);
    }
  }

 private:
  // Serves the constructor and `ESC @`. The head's position, the pin count and the modes given by
  // `ESC ?` are left alone; the spacing becomes 1800 YU and the pitch 360 XU.
  void reset() {
    spacing_ = YU / 6;
    pitch_ = XU / 10;
    condensed_ = double_width_ = false;
    unit_ = 0;
    margin_ = 0;
    page_->page_length = 11;
  }
  // Gives -1 at the end and leaves i_ in place. The unsigned cast keeps a data byte of 0xFF from
  // looking like that end.
  int byte() { return i_ < s_.size() ? static_cast<unsigned char>(s_[i_++]) : -1; }
  // The unsigned subtraction would wrap if i_ passed the end, so each jump of i_ must be checked
  // here first or clipped to s_.size().
  bool have(std::size_t n) const { return s_.size() - i_ >= n; }
  void fault(std::size_t at, const std::string& why) {
    page_->faults.push_back("at byte " + std::to_string(at) + ": " + why);
  }
  long page_top() const { return static_cast<long>(page_->form_feeds * page_->page_length * YU); }
  long character_pitch() const {
    // Condensed print puts 17 cells where 10 stood: 360 XU becomes 211, or 422 with double width
    // on as well.
    long p = condensed_ ? pitch_ * 10 / 17 : pitch_;
    return double_width_ ? 2 * p : p;
  }

  void dot(long x, long y, int w, int h) {
    if (page_->dots.size() >= MAX_DOTS) {
      // over_ makes the fault appear once. Reading goes on, so the head still moves and text is
      // still recorded.
      if (!over_) page_->faults.push_back("more than " + std::to_string(MAX_DOTS) + " dots; the rest passed over");
      over_ = true;
      return;
    }
    page_->dots.push_back({x, page_top() + y, w, h});
  }

  void character(int c) {
    const long p = character_pitch();
    page_->characters.push_back({static_cast<char>(c), static_cast<double>(h_) / XU,
                                 static_cast<double>(page_top() + v_) / YU + CAPITALS, static_cast<double>(p) / XU,
                                 CAPITALS});
    h_ += p;
  }

  void control(int c, std::size_t start) {
    if (c < 0x20 || c == 0x7F)
      page_->used.note(c == 0x0D   ? "CR"
                       : c == 0x0A ? "LF"
                       : c == 0x0C ? "FF"
                       : c == 0x1B ? "ESC"
                                   : "control byte " + std::to_string(c));
    switch (c) {
      case 0x0D:
        h_ = margin_;
        return;
      case 0x0A:
      case 0x0B:
        // A line feed takes the head back to the margin too.
        v_ += spacing_;
        h_ = margin_;
        page_->line_feeds++;
        return;
      case 0x0C:
        page_->form_feeds++;
        // The count just raised moves page_top() down a page, so v_ has to start again from 0.
        v_ = 0;
        h_ = margin_;
        return;
      case 0x08:
        h_ = std::max(margin_, h_ - character_pitch());
        return;
      case 0x09:
        // Stops lie every eight cells from the left edge, and a head already on one goes to the
        // next: with 360 XU cells, 2880 becomes 5760.
        h_ = (h_ / (8 * character_pitch()) + 1) * 8 * character_pitch();
        return;
      case 0x0F:
        condensed_ = true;
        return;
      case 0x12:
        condensed_ = false;
        return;
      case 0x0E:
        double_width_ = true;
        return;
      case 0x14:
        double_width_ = false;
        return;
      case 0x00:
      case 0x07:
      case 0x11:
      case 0x13:
      case 0x18:
      case 0x7F:
        return;
      case 0x1B:
        escape(start);
        return;
      default:
        if (c >= 0x20)
          character(c);
        else
          page_->skipped.note("control byte " + std::to_string(c));
    }
  }

  void bit_image(int mode, std::size_t start) {
    const EscpDensity d = escp_density(mode);
    if (d.dpi == 0) {
      fault(start, "ESC * mode " + std::to_string(mode));
      page_->skipped.note("ESC * mode " + std::to_string(mode));
      // Without a density the length of the data is unknown, so only the two count bytes are
      // passed over and reading resumes right after them.
      i_ = std::min(s_.size(), i_ + 2);
      return;
    }
    if (!have(2)) return fault(start, "the stream ends inside a command");
    const long n = byte() + 256L * byte();
    const int bytes = d.pins / 8;
    // Checked before the loop, which indexes s_ directly: 300 columns of mode 33 need 900 bytes.
    if (!have(static_cast<std::size_t>(n * bytes))) {
      fault(start, "the stream ends inside a bit image");
      i_ = s_.size();
      return;
    }
    // 8-dot images on a 24-pin head print every third pin: 1/60 inch apart.
    const long row = d.pins == 24 ? YU / 180 : page_->pins == 24 ? YU / 60 : YU / 72;
    const long column = XU / d.dpi;
    page_->bit_images++;
    page_->columns_sent += n;
    // Modes without a density have returned above, so the shift is at most 40 and fits the 64
    // bits.
    page_->densities_seen |= uint64_t{1} << mode;
    for (long col = 0; col < n; ++col, h_ += column)
      for (int pin = 0; pin < d.pins; ++pin) {
        // The first byte's top bit is the uppermost pin. Pin 10 is in the column's second byte,
        // under the mask 0x20.
        const int b = static_cast<unsigned char>(s_[i_ + col * bytes + pin / 8]);
        if (b & (0x80 >> (pin % 8))) dot(h_, v_ + pin * row, static_cast<int>(column), static_cast<int>(row));
      }
    i_ += n * bytes;
  }

  void nine_dot_image(std::size_t start) {
    if (!have(3)) return fault(start, "the stream ends inside a command");
    const int m = byte();
    const long n = byte() + 256L * byte();
    if (!have(static_cast<std::size_t>(2 * n))) {
      fault(start, "the stream ends inside a bit image");
      i_ = s_.size();
      return;
    }
    // Each column is two bytes, eight pins in the first and the ninth in the top bit of the
    // second. m is not an `ESC *` mode, so densities_seen is left alone.
    const long column = XU / (m == 1 ? 120 : 60), row = YU / 72;
    page_->bit_images++;
    page_->columns_sent += n;
    for (long col = 0; col < n; ++col, h_ += column) {
      const int hi = static_cast<unsigned char>(s_[i_ + 2 * col]),
                lo = static_cast<unsigned char>(s_[i_ + 2 * col + 1]);
      for (int pin = 0; pin < 9; ++pin)
        if (pin < 8 ? (hi & (0x80 >> pin)) : (lo & 0x80))
          dot(h_, v_ + pin * row, static_cast<int>(column), static_cast<int>(row));
    }
    i_ += 2 * n;
  }

  // ESC . c v h m nL nH: m rows of dots, each of n columns, from the head
  // down, run-length coded when c is 1.
  void raster(std::size_t start) {
    if (!have(6)) return fault(start, "the stream ends inside a command");
    const int c = byte(), v = byte(), h = byte(), m = byte();
    const long n = byte() + 256L * byte();
    if (c > 1 || v == 0 || h == 0) {
      page_->skipped.note("ESC . " + std::to_string(c));
      return;
    }
    // Rows are padded to whole bytes: 10 columns take 2.
    const std::size_t row_bytes = static_cast<std::size_t>((n + 7) / 8),
                      total = row_bytes * static_cast<std::size_t>(m);
    std::string data;
    if (c == 0) {
      if (!have(total)) {
        fault(start, "the stream ends inside a raster graphic");
        i_ = s_.size();
        return;
      }
      data.assign(s_.substr(i_, total));
      i_ += total;
    } else {
      while (data.size() < total && i_ < s_.size()) {
        // A count below 128 copies the next k + 1 bytes, and any other repeats one byte 257 - k
        // times: 3 copies four bytes, 254 repeats a byte three times.
        const int k = byte();
        if (k < 128) {
          const std::size_t run = std::min<std::size_t>(static_cast<std::size_t>(k) + 1, s_.size() - i_);
          data.append(s_.substr(i_, run));
          i_ += run;
        } else {
          const int b = byte();
          if (b >= 0) data.append(static_cast<std::size_t>(257 - k), static_cast<char>(b));
        }
      }
      if (data.size() < total) fault(start, "the stream ends inside a raster graphic");
      // Fills missing data with blank dots, so that inked() stays inside the buffer, and cuts off
      // what a last run wrote past the total.
      data.resize(total, '\0');
    }
    // h and v count 1/3600 inch: an h of 10 gives 10 XU, a v of 20 gives 60 YU.
    const long column = XU * h / 3600, row = YU * v / 3600;
    page_->bit_images++;
    page_->columns_sent += n;
    // Each row's inked dots as runs.
    for (int r = 0; r < m; ++r) {
      auto inked = [&](long x) {
        return (static_cast<unsigned char>(data[r * row_bytes + x / 8]) & (0x80 >> (x % 8))) != 0;
      };
      for (long x = 0; x < n; ++x) {
        if (!inked(x)) continue;
        long end = x + 1;
        while (end < n && inked(end)) ++end;
        // A run is stored as one wide dot, so five inked columns in a row count once towards
        // MAX_DOTS.
        dot(h_ + x * column, v_ + r * row, static_cast<int>((end - x) * column), static_cast<int>(row));
        x = end;
      }
    }
    // Only h_ moves; v_ stays at the top of the graphic until the stream feeds the paper.
    h_ += n * column;
  }

  // ESC ( x nL nH and its n bytes: ESC/P2's extended commands.
  void extended(std::size_t start) {
    if (!have(3)) return fault(start, "the stream ends inside a command");
    const int x = byte();
    const std::size_t n = static_cast<std::size_t>(byte() + 256 * byte());
    if (!have(n)) {
      fault(start, "the stream ends inside ESC (");
      i_ = s_.size();
      return;
    }
    const std::string_view p = s_.substr(i_, n);
    // The whole block is passed before x is looked at, so an ignored or unknown command leaves no
    // bytes behind to print as text.
    i_ += n;
    auto word = [&](std::size_t k) {
      return k + 1 < p.size() ? static_cast<unsigned char>(p[k]) + 256L * static_cast<unsigned char>(p[k + 1]) : 0L;
    };
    // unit_ is held in XU, so vertical moves convert it by YU / XU, which is 3. With a unit of 10,
    // a `V` of 360 lands 360 * 30 = 10800 YU down, one inch.
    const long unit = unit_ > 0 ? unit_ : YU / 360;
    switch (x) {
      case 'U':
        if (!p.empty() && p[0] != 0) unit_ = XU * static_cast<unsigned char>(p[0]) / 3600;
        return;
      case 'V':
        v_ = word(0) * (unit_ > 0 ? unit_ * YU / XU : unit);
        return;
      case 'v':
        // The word is signed here: 0xFFFF moves the head one unit up.
        v_ += static_cast<int16_t>(word(0)) * (unit_ > 0 ? unit_ * YU / XU : unit);
        return;
      case 'C':
        if (word(0) > 0) page_->page_length = static_cast<double>(word(0) * (unit_ > 0 ? unit_ * YU / XU : unit)) / YU;
        return;
      case 'G':
      case 'c':
      case 'i':
      case 'e':
      case 't':
      case '-':
      case '^':
      case 'r':
      case 'K':
      case 'S':
      case 'D':
        return;
      default:
        page_->skipped.note(std::string("ESC ( ") + static_cast<char>(x));
    }
  }

  // A list of bytes up to NUL (tabs, and the like).
  void skip_list() {
    while (i_ < s_.size() && s_[i_] != 0) ++i_;
    if (i_ < s_.size()) ++i_;
  }

  // Measures the definitions just to get past them; their shapes are not kept. For 24 pins each
  // has three leading bytes, the second its width, then three bytes a column: a width of 12 takes
  // 39 bytes in all.
  void user_characters(std::size_t start) {
    if (!have(3)) return fault(start, "the stream ends inside a command");
    byte();
    const int first = byte(), last = byte();
    for (int k = first; k <= last && i_ < s_.size(); ++k) {
      if (page_->pins == 24) {
        if (!have(3)) break;
        byte();
        const int width = byte();
        byte();
        i_ = std::min(s_.size(), i_ + 3 * static_cast<std::size_t>(width));
      } else {
        i_ = std::min(s_.size(), i_ + 12);
      }
    }
  }

  void escape(std::size_t start) {
    const int c = byte();
    if (c < 0) return fault(start, "the stream ends after ESC");
    const bool pins24 = page_->pins == 24;
    page_->used.note(c >= 0x21 && c < 0x7F ? std::string("ESC ") + static_cast<char>(c) : "ESC " + std::to_string(c));
    // A missing parameter is told as a fault and counts as 0, so a command cut short still runs to
    // its end.
    auto param = [&]() {
      const int b = byte();
      if (b < 0) fault(start, "the stream ends inside a command");
      return std::max(b, 0);
    };
    switch (c) {
      case '@':
        if (start == 0) page_->reset_first = true;
        reset();
        return;
      case '0':
        spacing_ = YU / 8;
        return;
      case '1':
        spacing_ = YU * 7 / 72;
        return;
      case '2':
        spacing_ = YU / 6;
        return;
      case '3':
        // The same parameter feeds differently by printer: 36 is 2160 YU with 24 pins and 1800
        // with 9.
        spacing_ = param() * (pins24 ? YU / 180 : YU / 216);
        return;
      case 'A':
        spacing_ = param() * (pins24 ? YU / 60 : YU / 72);
        return;
      case '+':
        spacing_ = param() * (YU / 360);
        return;
      case 'J':
        v_ += param() * (pins24 ? YU / 180 : YU / 216);
        return;
      case 'j':
        // A reverse feed stops at the top of the current page.
        v_ = std::max(0L, v_ - param() * (pins24 ? YU / 180 : YU / 216));
        return;
      case '*':
        bit_image(param(), start);
        return;
      case 'K':
      case 'L':
      case 'Y':
      case 'Z':
        bit_image(assigned_[c == 'K' ? 0 : c == 'L' ? 1 : c == 'Y' ? 2 : 3], start);
        return;
      case '?': {
        const int which = param(), mode = param();
        const char* const letters = "KLYZ";
        // The mode is stored unchecked; bit_image() rejects one without a density when the letter
        // is used.
        for (int k = 0; k < 4; ++k)
          if (which == letters[k]) assigned_[k] = mode;
        return;
      }
      case '^':
        nine_dot_image(start);
        return;
      case '.':
        raster(start);
        return;
      case '(':
        extended(start);
        return;
      case '$': {
        const long n = param() + 256L * param();
        // Counted from the margin, in 1/60 inch until `ESC ( U` sets a unit: 120 is then 7200 XU,
        // two inches.
        h_ = margin_ + n * (unit_ > 0 ? unit_ : XU / 60);
        return;
      }
      case '\\': {
        const long n = static_cast<int16_t>(param() + 256 * param());
        h_ = std::max(0L, h_ + n * (unit_ > 0 ? unit_ : pins24 ? XU / 180 : XU / 120));
        return;
      }
      case 'C': {
        // A count of lines is turned into inches at the spacing now in force: 66 lines of 1800 YU
        // make 11 inches, whatever spacing follows. A count of 0 means that the next byte gives
        // inches.
        const int n = param();
        if (n == 0)
          page_->page_length = param();
        else
          page_->page_length = static_cast<double>(n * spacing_) / YU;
        // With a length of 0, page_top() would lay the pages over one another.
        if (page_->page_length <= 0) page_->page_length = 11;
        return;
      }
      case 'P':
        pitch_ = XU / 10;
        return;
      case 'M':
        pitch_ = XU / 12;
        return;
      case 'g':
        pitch_ = XU / 15;
        return;
      case 'W':
        double_width_ = (param() & 1) != 0;
        return;
      case '!': {
        const int n = param();
        // All three modes are set together, and a clear bit turns its mode off: 33 gives 300 XU
        // cells doubled to 600, not condensed.
        pitch_ = (n & 1) ? XU / 12 : XU / 10;
        condensed_ = (n & 4) != 0;
        double_width_ = (n & 32) != 0;
        return;
      }
      case 'l':
        // Kept as a distance, so a later change of pitch does not move the margin. The head itself
        // stays put until a return or a feed takes it there.
        margin_ = param() * character_pitch();
        return;
      case 'D':
      case 'B':
        skip_list();
        return;
      case 'b':
        param();
        skip_list();
        return;
      case '&':
        user_characters(start);
        return;
      default: {
        const int n = escp_fixed_parameters(c);
        if (n < 0) {
          page_->skipped.note(c >= 0x21 && c < 0x7F ? std::string("ESC ") + static_cast<char>(c)
                                                    : "ESC " + std::to_string(c));
          return;
        }
        // The parameters are read off even though nothing is drawn, or they would print as
        // characters.
        for (int k = 0; k < n; ++k) param();
      }
    }
  }

  std::string_view s_;
  EscpPage* page_;
  std::size_t i_ = 0;
  long h_ = 0, v_ = 0;
  long spacing_ = 0, pitch_ = 0, margin_ = 0;
  long unit_ = 0;  // ESC ( U's unit in ESCP_X_UNITS; 0 none set
  bool condensed_ = false, double_width_ = false;
  // The modes of `ESC K`, `L`, `Y` and `Z`, in the order of the letters in escape().
  int assigned_[4] = {0, 1, 2, 3};
  bool over_ = false;
};

bool uses_24_pins(std::string_view s) {
  // Adding to i instead of subtracting from the size keeps streams under three bytes from
  // wrapping. `ESC *` decides by its mode: 33 means 24 pins, 3 does not.
  for (std::size_t i = 0; i + 2 < s.size(); ++i) {
    if (s[i] != '\x1b') continue;
    const char c = s[i + 1];
    if (c == '+' || c == '(' || c == '.' || (c == '*' && static_cast<unsigned char>(s[i + 2]) >= 32)) return true;
  }
  return false;
}

}  // namespace

EscpPage read_escp(std::string_view stream, int pins) {
  EscpPage page;
  // Any count other than 9 or 24, not just 0, is settled from the stream.
  page.pins = pins == 9 || pins == 24 ? pins : uses_24_pins(stream) ? 24 : 9;
  EscpReader(stream, &page).run();
  page.form_feed_last = !stream.empty() && stream.back() == '\x0c';
  return page;
}

}  // namespace penplot
