/*
 * Tests how a terminal's graphics abilities are found: replies parsed from raw bytes, a choice
 * made from parsed replies and the window size, and the whole exchange over a pseudo-terminal. The
 * first two run on tables of values. The last uses FakeTerminal, whose thread answers on the
 * master side while the probe talks to the slave side. Its received() stops that thread, so it is
 * called only after the probe has returned.
 */
#include "platform/page/graphics_probe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::GraphicsCaps;
using platform::TerminalReplies;

TEST(ParseTerminalReplies, ReadsEachKindOfReply) {
  struct Case {
    const char* what;
    std::string bytes;
    TerminalReplies expected;
  };
  // Starts from default replies, so a case names only the fields its bytes should change, and the
  // checks below also catch a field set by mistake.
  auto with = [](auto f) {
    TerminalReplies r;
    f(r);
    return r;
  };
  // The size replies give height before width: 6;20;10 is a cell 10 wide and 20 high. Sixel is a 4
  // after the first parameter, so ?63;1;2;4 has it and ?4;6 does not. With two Device Attributes
  // replies both are counted, and the 4 in either one is enough.
  const Case cases[] = {
      {"kitty OK then DA", "\x1b_Gi=31;OK\x1b\\\x1b[?62;22c",
       with([](auto& r) { r.kitty_ok = true, r.device_attributes = 1; })},
      {"kitty refuses", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62c",
       with([](auto& r) { r.device_attributes = 1; })},
      {"OK for another image id", "\x1b_Gi=7;OK\x1b\\\x1b[?62c", with([](auto& r) { r.device_attributes = 1; })},
      {"DA with sixel", "\x1b[?63;1;2;4;6;9;15c", with([](auto& r) { r.sixel = true, r.device_attributes = 1; })},
      {"DA without sixel (4 only as class)", "\x1b[?4;6c", with([](auto& r) { r.device_attributes = 1; })},
      {"secondary DA is not primary", "\x1b[>41;379;0c", TerminalReplies{}},
      {"cell and text area sizes", "\x1b[6;20;10t\x1b[4;600;960t",
       with([](auto& r) { r.cell_height = 20, r.cell_width = 10, r.text_height = 600, r.text_width = 960; })},
      {"sixel graphics size", "\x1b[?2;0;1000;800S",
       with([](auto& r) { r.graphics_status = 0, r.graphics_width = 1000, r.graphics_height = 800; })},
      {"sixel graphics refused", "\x1b[?2;3;0;0S", with([](auto& r) { r.graphics_status = 3; })},
      {"typed keys and other replies between", "ab\x1b[?1;2c\x1bP>|xterm(379)\x1b\\x\x1b]11;rgb:0/0/0\a\x1b[?62;4c",
       with([](auto& r) { r.device_attributes = 2, r.sixel = true; })},
      {"a reply cut off is not counted", "\x1b[?62;4", TerminalReplies{}},
      {"a kitty reply cut off", "\x1b_Gi=31;OK\x1b", TerminalReplies{}},
  };
  for (const Case& c : cases) {
    TerminalReplies r = platform::parse_terminal_replies(c.bytes);
    const TerminalReplies& e = c.expected;
    EXPECT_EQ(r.device_attributes, e.device_attributes) << c.what;
    EXPECT_EQ(r.sixel, e.sixel) << c.what;
    EXPECT_EQ(r.kitty_ok, e.kitty_ok) << c.what;
    EXPECT_EQ(r.cell_width, e.cell_width) << c.what;
    EXPECT_EQ(r.cell_height, e.cell_height) << c.what;
    EXPECT_EQ(r.text_width, e.text_width) << c.what;
    EXPECT_EQ(r.text_height, e.text_height) << c.what;
    EXPECT_EQ(r.graphics_status, e.graphics_status) << c.what;
    EXPECT_EQ(r.graphics_width, e.graphics_width) << c.what;
    EXPECT_EQ(r.graphics_height, e.graphics_height) << c.what;
  }
}

TEST(ChooseGraphicsCaps, KittyBeforeSixelAndTheCellSizeFromTheBestSource) {
  struct Case {
    const char* what;
    TerminalReplies replies;
    platform::WindowSize window;
    GraphicsCaps::Kind kind;
    int cw, ch, mw, mh;
  };
  // Each case begins with one Device Attributes reply counted, as from a terminal that answered;
  // the lambda adds the rest.
  auto with = [](auto f) {
    TerminalReplies r;
    r.device_attributes = 1;
    f(r);
    return r;
  };
  const platform::WindowSize plain{25, 80, 0, 0};
  // 805 / 80 and 506 / 25 both leave a remainder, so whole division must give a cell of 10 x 20.
  const platform::WindowSize pixels{25, 80, 805, 506};  // a border counted
  // A told cell size of 7 x 15 wins over the 10 x 20 worked out from the window. Kitty has no size
  // limit, written as 0 x 0, while sixel without a usable answer gets 1000 x 1000. Graphics with
  // no cell size from any source fall back to braille, yet braille still reports a cell size when
  // one is known.
  const Case cases[] = {
      {"both: kitty wins", with([](auto& r) { r.kitty_ok = r.sixel = true, r.cell_width = 9, r.cell_height = 18; }),
       plain, GraphicsCaps::Kitty, 9, 18, 0, 0},
      {"sixel with its size", with([](auto& r) {
         r.sixel = true, r.cell_width = 9, r.cell_height = 18;
         r.graphics_status = 0, r.graphics_width = 800, r.graphics_height = 480;
       }),
       plain, GraphicsCaps::Sixel, 9, 18, 800, 480},
      {"sixel size untold", with([](auto& r) { r.sixel = true, r.cell_width = 9, r.cell_height = 18; }), plain,
       GraphicsCaps::Sixel, 9, 18, 1000, 1000},
      {"sixel size refused", with([](auto& r) {
         // A status other than 0 voids the whole answer, so the width of 5 beside it must not
         // become the limit.
         r.sixel = true, r.cell_width = 9, r.cell_height = 18, r.graphics_status = 1, r.graphics_width = 5;
       }),
       plain, GraphicsCaps::Sixel, 9, 18, 1000, 1000},
      {"text area, rounded down", with([](auto& r) { r.sixel = true, r.text_width = 965, r.text_height = 510; }),
       plain, GraphicsCaps::Sixel, 12, 20, 1000, 1000},
      {"tty pixel size, rounded down", with([](auto& r) { r.kitty_ok = true; }), pixels, GraphicsCaps::Kitty, 10,
       20, 0, 0},
      {"CSI 16 t before the tty", with([](auto& r) { r.kitty_ok = true, r.cell_width = 7, r.cell_height = 15; }),
       pixels, GraphicsCaps::Kitty, 7, 15, 0, 0},
      {"no size anywhere: braille", with([](auto& r) { r.kitty_ok = true; }), plain, GraphicsCaps::Braille, 0, 0,
       0, 0},
      {"no graphics", with([](auto&) {}), pixels, GraphicsCaps::Braille, 10, 20, 0, 0},
  };
  for (const Case& c : cases) {
    GraphicsCaps caps = platform::choose_graphics_caps(c.replies, c.window);
    EXPECT_EQ(caps.kind, c.kind) << c.what;
    EXPECT_EQ(caps.cell_width, c.cw) << c.what;
    EXPECT_EQ(caps.cell_height, c.ch) << c.what;
    EXPECT_EQ(caps.max_width, c.mw) << c.what;
    EXPECT_EQ(caps.max_height, c.mh) << c.what;
  }
}

// A terminal on the far side of a pty: it reads what the program sends and
// answers each Device Attributes request with the next prepared reply.
class FakeTerminal {
 public:
  // Pixel sizes default to 0, a tty that does not know them, so the cell size must then come from
  // the replies.
  FakeTerminal(std::vector<std::string> replies, unsigned short xpixel = 0, unsigned short ypixel = 0) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    ws.ws_xpixel = xpixel;
    ws.ws_ypixel = ypixel;
    EXPECT_EQ(openpty(&master_, &slave_, nullptr, nullptr, &ws), 0);
    thread_ = std::thread([this, replies] { serve(replies); });
  }
  // The thread polls and reads master_, so it is joined before the descriptors close. It may
  // already have been joined by received(), hence the joinable test.
  ~FakeTerminal() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    close(master_);
    close(slave_);
  }
  int tty() const { return slave_; }
  // Everything the program sent, once it is done.
  std::string received() {
    // The thread appends to received_ without a lock; joining it first is what makes reading the
    // string here free of a race. No request is answered from then on.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  void serve(std::vector<std::string> replies) {
    size_t next = 0, answered_upto = 0;
    while (!stop_) {
      pollfd p{master_, POLLIN, 0};
      // The 10 ms limit lets the loop notice stop_ even when nothing arrives.
      if (poll(&p, 1, 10) <= 0) continue;
      char buf[512];
      ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      received_.append(buf, static_cast<size_t>(n));
      size_t at;
      // The search runs over all that was received, not just the last read, so a request split
      // across two reads is still found. Moving answered_upto past the three bytes keeps a request
      // from being answered twice.
      while ((at = received_.find("\x1b[c", answered_upto)) != std::string::npos) {
        answered_upto = at + 3;
        // Once the replies run out, requests are counted but left unanswered, which is how an
        // empty list plays a silent terminal.
        if (next < replies.size() && write(master_, replies[next].data(), replies[next].size()) < 0) break;
        ++next;
      }
    }
  }

  int master_ = -1, slave_ = -1;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::string received_;
};

TEST(ProbeGraphicsCaps, AsksAKittyTerminalOnce) {
  // The 4 in the attributes offers sixel as well, so this also checks that kitty wins and that no
  // second round follows.
  FakeTerminal term({"\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4c"});
  GraphicsCaps caps = platform::probe_graphics_caps(term.tty(), term.tty(), false, 2000);
  EXPECT_EQ(caps.kind, GraphicsCaps::Kitty);
  EXPECT_EQ(caps.cell_width, 10);
  EXPECT_EQ(caps.cell_height, 20);
  EXPECT_EQ(caps.out_fd, term.tty());
  std::string sent = term.received();
  EXPECT_NE(sent.find("\x1b_Gi=31,"), std::string::npos);
  EXPECT_EQ(sent.find("\x1b[?2;1S"), std::string::npos) << "no sixel question to a kitty terminal";
  EXPECT_LT(sent.find("\x1b_G"), sent.find("\x1b[c")) << "the DA request closes the batch";
}

TEST(ProbeGraphicsCaps, AsksASixelTerminalForItsGraphicsSize) {
  // The second reply goes out only on a second Device Attributes request, so the 800 x 480 limit
  // shows that the size question had one of its own. No reply tells the cell size: 960 / 80 and
  // 500 / 25 give 12 x 20.
  FakeTerminal term({"\x1b[?63;1;4c", "\x1b[?2;0;800;480S\x1b[?63;1;4c"}, 960, 500);
  GraphicsCaps caps = platform::probe_graphics_caps(term.tty(), term.tty(), false, 2000);
  EXPECT_EQ(caps.kind, GraphicsCaps::Sixel);
  EXPECT_EQ(caps.cell_width, 12);  // from the tty's pixel size
  EXPECT_EQ(caps.cell_height, 20);
  EXPECT_EQ(caps.max_width, 800);
  EXPECT_EQ(caps.max_height, 480);
  std::string sent = term.received();
  size_t size_question = sent.find("\x1b[?2;1S");
  ASSERT_NE(size_question, std::string::npos);
  EXPECT_GT(size_question, sent.find("\x1b[c")) << "asked after sixel was seen";
}

TEST(ProbeGraphicsCaps, ATerminalThatAnswersNothingGivesBrailleInTime) {
  FakeTerminal term({});
  auto start = std::chrono::steady_clock::now();
  GraphicsCaps caps = platform::probe_graphics_caps(term.tty(), term.tty(), false, 150);
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(caps.kind, GraphicsCaps::Braille);
  // Far above the 150 ms allowed to the probe, so a slow machine does not fail the test, but a
  // probe that waits for ever does.
  EXPECT_LT(took, std::chrono::seconds(2));
}

TEST(ProbeGraphicsCaps, InsideTmuxOrWithoutATerminalNothingIsAsked) {
  {
    // This terminal would answer as kitty, so braille here comes from the flag passed as true and
    // not from silence.
    FakeTerminal term({"\x1b_Gi=31;OK\x1b\\\x1b[?62;4c"});
    GraphicsCaps caps = platform::probe_graphics_caps(term.tty(), term.tty(), true, 2000);
    EXPECT_EQ(caps.kind, GraphicsCaps::Braille);
    EXPECT_EQ(term.received(), "");
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  GraphicsCaps caps = platform::probe_graphics_caps(fds[0], fds[1], false, 2000);
  EXPECT_EQ(caps.kind, GraphicsCaps::Braille);
  int pending = -1;
  // FIONREAD counts the bytes waiting in the pipe without reading; a read would block on the empty
  // pipe that is expected.
  ASSERT_EQ(ioctl(fds[0], FIONREAD, &pending), 0);
  EXPECT_EQ(pending, 0) << "nothing written to a pipe";
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
