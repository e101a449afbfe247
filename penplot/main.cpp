// penplot: a plot file of pen commands drawn as a pen plotter would, into an
// SVG, PDF or PNG picture, or sent through the configured driver module to
// the device itself.
#include <getopt.h>
#include <langinfo.h>
#include <malloc.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include <cstdio>
#include <string>
#include <vector>

#include "penplot/device/device_preview.h"
#include "penplot/device/device_run.h"
#include "penplot/device_streams/stream_input.h"
#include "penplot/lettering/symbol_sets.h"
#include "penplot/page/device_settings.h"
#include "penplot/picture/pen_colours.h"
#include "penplot/picture/picture_format.h"
#include "penplot/picture/plot_picture.h"
#include "penplot/plot_file/plot_file_reader.h"
#include "penplot/view/plot_view.h"
#include "platform/page/graphics_probe.h"
#include "platform/page/page_present.h"
#include "platform/pc/crt_format.h"
#include "platform/pc/dos_files.h"
#include "platform/pc/dos_same_file.h"
#include "platform/pc/dos_write_signals.h"
#include "platform/terminal/terminal_guard.h"
#include "platform/terminal/write_all.h"
#include "suite_version.h"

namespace {

// SUITE_VERSION has to be a string literal macro, because the two strings are joined only by
// standing side by side.
constexpr const char* VERSION = "penplot " SUITE_VERSION;
// The help's closing lines promise these two statuses to scripts, so a changed value has to change
// there as well.
constexpr int EXIT_NOT_WRITTEN = 1;
constexpr int EXIT_BAD_INPUT = 2;
// Lies above every character code, so no short option can return it. Three long options share it,
// and main tells them apart by long_index.
constexpr int LIMIT_OPTION = 0x100;

// words, blank-separated, in lines of the help's width, the first after
// the column `first`, the rest indented two.
std::string wrapped(const std::string& words, std::size_t first) {
  std::string out;
  // column counts the characters already on the current line. The caller passes 13 because "Colour
  // names:" is 13 characters long.
  std::size_t column = first, at = 0;
  while (at < words.size()) {
    std::size_t end = words.find(' ', at);
    // The last word has no blank after it, so it ends with the string.
    if (end == std::string::npos) end = words.size();
    const std::size_t length = end - at;
    // The 1 is the blank before the word. From column 13 a word of 64 letters still fits (13 + 1 +
    // 64 = 78), and one of 65 goes to the next line. A word is never split, so one longer than 76
    // letters runs over the width.
    if (column + 1 + length > 78) {
      out += "\n ";
      // One blank of the indent is written here and the second comes from the blank put before
      // each word, so a 5-letter word at the start of a line leaves column at 7.
      column = 1;
    }
    out += ' ';
    out.append(words, at, length);
    column += 1 + length;
    // After the last word this is one past the string's size, which the loop's test takes as the
    // end.
    at = end + 1;
  }
  return out;
}

// The picture formats, symbol sets and colour names come from the tables the program itself works
// with, so a new row there shows up here unasked. The option texts are written by hand and have to
// follow the switch in main.
void usage(std::FILE* out) {
  std::fprintf(out,
               "Usage: penplot [OPTION]... PLOTFILE   (- reads it from standard input)\n"
               "       penplot PLOTFILE --device INSTALL.CNF [--port NAME=TARGET]...\n"
               "               [--preview PICTURE]\n"
               "       penplot PLOTFILE --view [--speed N]\n"
               "Draws a plot file of pen commands (SS, MA, PA, PS, SP, in inches) as a pen\n"
               "plotter would, into a picture (the formats below), or plots it on the\n"
               "device configured in INSTALL.CNF through its driver module. PLOTFILE may\n"
               "also be what devices read: HP-GL or HP-GL/2, ESC/P or ESC/P2, PCL 5, told\n"
               "by its content.\n"
               "\n"
               "  -o, --output NAME    the picture; its extension, a format's name, picks the\n"
               "                       format. - writes to standard output (give --format).\n"
               "                       Default: the plot file's name with the format's extension\n"
               "  -f, --format FORMAT  a format, whatever the output's name (default %s)\n",
               penplot::format_row(penplot::PictureOptions().format).name);
  std::fputs(
      "  -c, --config FILE    the page of the device configured in FILE (install's\n"
      "                       INSTALL.CNF): its plot size, rotation and pens\n"
      "  -d, --dpi N          PNG resolution, dots per inch (default 150)\n"
      "      --from KIND      read PLOTFILE as plot, hpgl, escp or pcl, whatever it\n"
      "                       holds\n"
      "      --view           draw the plot in the terminal as the pen moves, at the\n"
      "                       configured pen velocity (38 cm/s without one); any key\n"
      "                       ends it\n"
      "      --speed N        --view N times faster (0.5: half as fast)\n"
      "  -s, --size WxH       a page of W x H inches (6x4), the drawing scaled down\n"
      "                       to fit and centred on it (default: the drawing's box\n"
      "                       and a margin)\n"
      "  -l, --lettering HOW  cells (the default): each character in a cell as wide\n"
      "                       as the text is high, the letters spread to fill them;\n"
      "                       proportional: the letters at their own widths, the text\n"
      "                       centred where its cells stand\n"
      "  -m, --monochrome     every pen in black, as a one-pen plotter draws\n"
      "  -C, --pen-colours PEN=COLOUR[,PEN=COLOUR]...\n"
      "                       the colour a pen (an SP line) draws in: #rgb, #rrggbb\n"
      "                       or a name (below). Default: pen 1 black, then blue,\n"
      "                       orange, vermilion, sky blue, bluish green, reddish\n"
      "                       purple and yellow\n"
      "  -v, --verbose        tell the drawing's size and the page on standard error;\n"
      "                       with --device, what each call of the module did\n"
      "\n"
      "  -D, --device FILE    plot on the device configured in FILE, through its\n"
      "                       driver module; -o names the output instead of the\n"
      "                       configured one (LPT1, COM1, a file, ...)\n"
      "  -p, --port NAME=TARGET  where a DOS device (LPT1-LPT3, PRN, COM1-COM4, AUX)\n"
      "                       leads: a device file (/dev/ttyUSB0, /dev/usb/lp0), a\n"
      "                       file, - for standard output, or tcp:HOST:PORT; a serial\n"
      "                       line takes ,xonxoff or ,none after it (default\n"
      "                       hardware handshake). Also read from the ports file\n"
      "  -t, --device-text    letter the texts in the device's own lettering\n"
      "      --timeout SECONDS  fail the plot when a device takes nothing for this\n"
      "                       long (default 60; 0 waits as long as it wants)\n"
      "      --max-bytes N    the most bytes a plot may send (default 268435456)\n"
      "      --max-files N    the most outputs a module may open (default 64)\n"
      "      --preview PICTURE  with --device: run the module as for the device and\n"
      "                       draw what it would send on its plot size; nothing is\n"
      "                       sent unless --port is given too\n"
      "  -h, --help           this text\n"
      "  -V, --version        the version\n"
      "\n"
      "Picture formats (the --format names and the extensions):\n",
      out);
  for (const penplot::PictureFormatRow& f : penplot::PICTURE_FORMATS) std::fprintf(out, "  %-10s %s\n", f.name, f.description);
  std::fputs("\nSymbol sets (the SS line) and their stroke fonts:\n", out);
  for (std::size_t i = 0; i < penplot::SYMBOL_SET_FONT_COUNT; ++i) {
    const penplot::SymbolSetFont& f = penplot::SYMBOL_SET_FONTS[i];
    std::fprintf(out, "  %-10s %-10s %s\n", f.symbol_set, f.font, f.looks);
  }
  // The c_str() pointers lead into temporary strings that live until this whole call ends. Kept in
  // a const char* variable before the call, they would dangle.
  std::fprintf(out,
               "Any other name letters in %s.\n"
               "\n"
               "Colour names:%s.\n"
               "\n"
               "Ports file: %s, one NAME=TARGET a line.\n"
               "\n"
               "Exit status: 0 done, 1 the output could not be written or the device\n"
               "failed, 2 bad input or a bad command line.\n",
               penplot::DEFAULT_FONT, wrapped(penplot::colour_names(), 13).c_str(), penplot::ports_file_path().empty() ? "$XDG_CONFIG_HOME/penplot/ports" : penplot::ports_file_path().c_str());
}

// Returns the exit status, so that main can tell the reason and leave in one statement. The reason
// is passed as an argument and not as the format, so a '%' in the user's own text prints as it
// stands.
int bad_usage(const std::string& why) {
  std::fprintf(stderr, "penplot: %s\nTry 'penplot --help'.\n", why.c_str());
  return EXIT_BAD_INPUT;
}

bool write_output(const std::string& name, const std::string& bytes) {
  if (name == "-") {
    // The flush is part of the test: stdout is buffered, and a full disk or a closed pipe may show
    // only when the bytes leave the buffer.
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() && std::fflush(stdout) == 0;
  }
  platform::DosFileWriter out;
  if (!out.open(name, false)) return false;
  out.write(bytes);
  // Whether the file was written is known only from commit, so its answer is the result of the
  // whole write.
  return out.commit();
}

// --view's terminal: the alternate screen, keys unbuffered, the page as
// corvid's View shows it, the pen's line on the last row.
class TerminalView : public penplot::ViewScreen {
 public:
  // False leaves the object unopened, and the destructor then does nothing. Past the first test
  // the call always succeeds, and the steps below depend on their order.
  bool open() {
    if (!isatty(0) || !isatty(1) || !platform::terminal_guard::arm(0)) return false;
    opened_ = true;
    // Needed before nl_langinfo below: until the environment's locale is set, the program runs in
    // the "C" locale and CODESET would not tell what the user's terminal session uses.
    std::setlocale(LC_ALL, "");
    termios raw{};
    tcgetattr(0, &raw);
    // Only line buffering and echo go off. Signal keys are left as they were, so Ctrl-C keeps
    // raising its signal where it did before.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With VMIN 1 and VTIME 0 a read waits for at least one byte. key_within therefore polls first
    // and reads only when something is there.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(0, TCSANOW, &raw);
    // Registered before the screen is switched below, so the guard already has the string that
    // undoes the switch when it happens.
    platform::terminal_guard::set_reset_strings(LEAVE);
    // Comes after the mode change because it is given the terminal's input: in canonical mode,
    // bytes without a newline could not be read yet, and with echo on they would appear on the
    // screen.
    caps_ = platform::probe_graphics_caps(0, 1, std::getenv("TMUX") != nullptr, 400);
    caps_.braille = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    // Switches to the alternate screen, hides the cursor and clears the page. LEAVE undoes the
    // first two, so a mode added here needs its opposite there.
    platform::write_all(1, "\x1b[?1049h\x1b[?25l\x1b[2J");
    return true;
  }
  // Runs on every way out of main's view block. The page is removed while the alternate screen is
  // still showing, and the guard is disarmed last, once the screen is back. The earlier terminal
  // mode is not kept in this class.
  ~TerminalView() override {
    if (!opened_) return;
    platform::write_all(1, platform::compose_page_removal(caps_) + LEAVE);
    // The rest of a key that sends several bytes (an arrow) is not the shell's.
    tcflush(0, TCIFLUSH);
    platform::terminal_guard::disarm();
  }
  void show(const platform::GraphicsPage& page, const std::string& status) override {
    // Zeroed because cols is read from it even when the ioctl fails; the zero then picks 80
    // columns.
    winsize ws{};
    const int rows = ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 1 ? ws.ws_row : 25;
    const int cols = ws.ws_col > 0 ? ws.ws_col : 80;
    // The size is asked for at each call, so a resized window is followed. The status goes to
    // column 1 of the last row, after the old one is erased, and is cut to one byte less than the
    // width (79 of 80), so that it does not fill the last column and make the terminal wrap or
    // scroll.
    platform::write_all(caps_.out_fd, platform::compose_page_view(caps_, page, rows, cols) + "\x1b[" +
                                          std::to_string(rows) + ";1H\x1b[K" + status.substr(0, cols - 1));
  }
  // Waits up to ms milliseconds and uses up one byte of the key; the destructor drops any others.
  bool key_within(int ms) override {
    pollfd in{0, POLLIN, 0};
    // A timeout and an interrupted poll both count as no key. A hang-up makes poll return above 0
    // too, so a closed terminal also ends the view.
    if (poll(&in, 1, ms) <= 0) return false;
    char c;
    const ssize_t got = read(0, &c, 1);
    (void)got;  // a key, or the terminal gone: the view ends either way
    return true;
  }
  double now_ms() override {
    // The steady clock does not jump when the system time is set. Its starting point is arbitrary,
    // so only the difference between two calls means anything.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }

 private:
  // One string serves both the destructor and the guard, so either way out restores the screen
  // alike.
  static constexpr const char* LEAVE = "\x1b[?25h\x1b[?1049l";
  platform::GraphicsCaps caps_;
  // Set once the guard is armed; it tells the destructor whether there is anything to undo.
  bool opened_ = false;
};

// The plot file or device stream, its skipped commands told; false, with
// the reason told, when it cannot be read.
bool read_input(const std::string& input, const std::string& from, penplot::StreamKind* kind,
                penplot::StreamDrawing* read) {
  std::string error;
  // from is empty unless --from was given, and by then main has checked that it names a known
  // kind.
  if (!penplot::read_drawing_file(input, from, kind, read, &error)) {
    std::fprintf(stderr, "penplot: %s\n", error.c_str());
    return false;
  }
  penplot::tell_skipped(input, *read);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before anything else, so that it is in force before the first output file can be opened.
  platform::dos_remove_temps_on_signals();
  // One plot a run: the memory a stage frees (a large plot file's bytes,
  // once read into commands) is kept for the next (the drawing's points),
  // rather than each large block mapped apart and given back, to be taken
  // again from the system a zeroed page at a time.
  mallopt(M_MMAP_THRESHOLD, 512 << 20);
  // The letters F, P, W and S are codes for long options only: they are missing from the short
  // option string below, so -F on the command line is an unknown option. The row of zeros ends the
  // table for getopt_long.
  static const option long_options[] = {
      {"output", required_argument, nullptr, 'o'}, {"format", required_argument, nullptr, 'f'},
      {"config", required_argument, nullptr, 'c'}, {"dpi", required_argument, nullptr, 'd'},
      {"verbose", no_argument, nullptr, 'v'},      {"help", no_argument, nullptr, 'h'},
      {"version", no_argument, nullptr, 'V'},      {"device", required_argument, nullptr, 'D'},
      {"port", required_argument, nullptr, 'p'},   {"device-text", no_argument, nullptr, 't'},
      {"from", required_argument, nullptr, 'F'},   {"preview", required_argument, nullptr, 'P'},
      {"view", no_argument, nullptr, 'W'},         {"speed", required_argument, nullptr, 'S'},
      {"size", required_argument, nullptr, 's'},   {"lettering", required_argument, nullptr, 'l'},
      {"monochrome", no_argument, nullptr, 'm'},   {"pen-colours", required_argument, nullptr, 'C'},
      {"timeout", required_argument, nullptr, LIMIT_OPTION}, {"max-bytes", required_argument, nullptr, LIMIT_OPTION},
      {"max-files", required_argument, nullptr, LIMIT_OPTION}, {nullptr, 0, nullptr, 0},
  };
  std::string output, config, from, preview;
  penplot::DeviceRun device_run;
  std::vector<std::string> port_args;
  bool limit_given = false;
  // Whether an option was given is kept apart from its value: options starts out with defaults, so
  // the value alone cannot tell, and the refusals after the loop turn on it.
  bool dpi_given = false, size_given = false, lettering_given = false;
  penplot::PictureOptions options;
  bool format_given = false, verbose = false, view = false, monochrome = false, colours_given = false;
  double speed = 1;
  // Silences getopt's own messages, so that bad_usage words them all.
  opterr = 0;
  int opt, long_index = 0;
  // The leading ':' makes a missing value come back as ':' and not as '?', which gives it a
  // message of its own. long_index is set only for long options, and only the LIMIT_OPTION case,
  // which no short option reaches, reads it.
  while ((opt = getopt_long(argc, argv, ":o:f:c:d:vhVD:p:tmC:s:l:", long_options, &long_index)) != -1) {
    switch (opt) {
      case 'o': output = optarg; break;
      case 'f':
        if (!penplot::format_named(optarg, &options.format))
          return bad_usage(std::string("unknown format '") + optarg + "' (" + penplot::format_list("", ", ", " or ") + ")");
        format_given = true;
        break;
      case 'c': config = optarg; break;
      case 'd': {
        if (!penplot::read_dpi(optarg, &options.dpi))
          return bad_usage("--dpi wants " + penplot::dpi_wanted() + ", not '" + optarg + "'");
        dpi_given = true;
        break;
      }
      case 's': {
        const penplot::PageSizeRead read = penplot::read_page_size(optarg, &options.width, &options.height);
        if (read != penplot::PageSizeRead::OK) return bad_usage("--size " + penplot::page_size_refusal(read, optarg, '\''));
        size_given = true;
        break;
      }
      case 'l':
        if (!penplot::read_lettering(optarg, &options.lettering))
          return bad_usage(std::string("--lettering is ") + penplot::LETTERING_WANTED + ", not '" + optarg + "'");
        lettering_given = true;
        break;
      case 'v': verbose = true; break;
      case 'D': device_run.config = optarg; break;
      case 'p': port_args.push_back(optarg); break;
      case 't': device_run.device_text = true; break;
      case 'P': preview = optarg; break;
      case 'W': view = true; break;
      case 'S': {
        char* end = nullptr;
        speed = std::strtod(optarg, &end);
        // Refuses a value with no number in it, one with something after it ("2x"), and one out of
        // range. The range is tested as a negated "inside", so that "nan", which strtod accepts
        // and which fails every comparison, is refused too.
        if (end == optarg || *end != 0 || !(speed > 0 && speed <= 1e6))
          return bad_usage(std::string("--speed wants a number above 0, not '") + optarg + "'");
        break;
      }
      case 'F': {
        // Only the name's validity matters here; the kind is dropped and the name itself goes on
        // to read_input.
        penplot::StreamKind kind;
        if (!penplot::stream_kind_named(optarg, &kind))
          return bad_usage(std::string("--from wants plot, hpgl, escp or pcl, not '") + optarg + "'");
        from = optarg;
        break;
      }
      case LIMIT_OPTION: {
        std::string error;
        // The option's long name tells the callee which of the three limits to set.
        if (!penplot::set_port_limit(long_options[long_index].name, optarg, &device_run.limits, &error))
          return bad_usage(error);
        limit_given = true;
        break;
      }
      case 'm': monochrome = true; break;
      case 'C': {
        std::string why;
        if (!penplot::read_pen_colours(optarg, &options.colours, &why)) return bad_usage("--pen-colours: " + why);
        colours_given = true;
        break;
      }
      // Ends the run at once, so what follows on the command line is not looked at; a bad option
      // before it has already been refused.
      case 'h': usage(stdout); return 0;
      case 'V': std::puts(VERSION); return 0;
      // A value can be missing only at the end of the command line, and getopt_long has then
      // stepped past that word, so optind - 1 is the option itself.
      case ':': return bad_usage(std::string(argv[optind - 1]) + " needs a value");
      default: return bad_usage(std::string("unknown option ") + argv[optind - 1]);
    }
  }
  // getopt_long moves the words that are not options to the end, which is why PLOTFILE may stand
  // before its options. Exactly one such word has to be left. Combinations are checked only from
  // here on, so the order of the options does not matter to them.
  if (optind != argc - 1) return bad_usage(optind == argc ? "no plot file given" : "only one plot file at a time");
  const std::string input = argv[optind];

  // Every path through this block returns, so all the code after it deals with pictures and the
  // terminal view only.
  if (!device_run.config.empty()) {
    if (!config.empty()) return bad_usage("--device sets the page up itself; give --config or --device, not both");
    // With --preview the format, resolution and lettering have a picture to apply to; the page
    // size is still refused just below.
    if ((format_given || dpi_given || size_given || lettering_given) && preview.empty())
      return bad_usage("--format, --dpi, --size and --lettering make pictures; --device plots on the device");
    if (size_given && !preview.empty())
      return bad_usage("--preview draws on the device's own page; --size goes without --device");
    if (monochrome || colours_given)
      return bad_usage("--monochrome and --pen-colours colour pictures; --device plots with the device's pens");
    std::string error;
    // Read only for --device, so a bad ports file cannot stop a plain picture. The --port words
    // are assigned after the file's lines, in the order given.
    if (!device_run.ports.read_file(penplot::ports_file_path(), &error)) {
      std::fprintf(stderr, "penplot: %s\n", error.c_str());
      return EXIT_BAD_INPUT;
    }
    for (const std::string& a : port_args)
      if (!device_run.ports.assign(a, &error)) return bad_usage("--port " + error);
    penplot::StreamDrawing read;
    penplot::StreamKind kind;
    if (!read_input(input, from, &kind, &read)) return EXIT_BAD_INPUT;
    // A reference into read, which therefore has to live until the device run is over.
    const penplot::PlotCommands& commands = read.commands;
    device_run.input = input;
    device_run.output = output;
    device_run.verbose = verbose;
    if (!preview.empty()) {
      // The preview alone, unless --port says where the plot goes as well.
      if (!format_given && !penplot::format_of_file(preview, &options.format))
        return bad_usage("the preview's name '" + preview + "' ends in none of " +
                         penplot::format_list(".", ", ", " and ") + "; give --format");
      // Made before the module runs or anything is written, so a mistyped name cannot replace the
      // plot file or the configuration. Inside this loop read is a file name and hides the drawing
      // of the same name.
      for (const std::string& read : {input, device_run.config})
        if (preview != "-" && platform::dos_same_file(read, preview)) {
          std::fprintf(stderr, "penplot: %s: the preview is the input file %s; nothing written\n", preview.c_str(),
                       read.c_str());
          return EXIT_BAD_INPUT;
        }
      std::string picture;
      // A nonzero result is already an exit status and is passed on, with no preview written.
      const int drawn = penplot::preview_device_plot(device_run, commands, options, &picture);
      if (drawn != 0) return drawn;
      if (!write_output(preview, picture)) {
        std::fprintf(stderr, "penplot: %s: cannot be written\n", preview.c_str());
        return EXIT_NOT_WRITTEN;
      }
      // Only --port on the command line asks for the real plot as well; entries of the ports file
      // do not. With both options the preview is written first, so if that fails nothing goes to
      // the device.
      if (port_args.empty()) return 0;
    }
    return penplot::run_device_plot(device_run, commands);
  }
  if (!port_args.empty() || device_run.device_text || limit_given || !preview.empty())
    return bad_usage("--port, --device-text, --timeout, --max-bytes, --max-files and --preview need --device");
  if (size_given && !config.empty()) return bad_usage("--config and --size both set the page; give one of them");
  if (monochrome && colours_given) return bad_usage("--monochrome draws every pen black; give it or --pen-colours");
  if (monochrome) options.colours = penplot::PenColours::monochrome();

  if (view && (!output.empty() || format_given || dpi_given))
    return bad_usage("--view shows the plot in the terminal; give it no -o, --format or --dpi");
  if (view && input == "-") return bad_usage("--view reads its keys from the terminal; give a plot file, not -");
  // Has to come before the default name is made, which would otherwise be built from "-".
  if (!view && output.empty() && input == "-") return bad_usage("a plot file from standard input needs -o");
  // The plot file's name with the format's extension in place of its own.
  if (!view && output.empty()) output = penplot::with_format_extension(input, options.format);
  // When --format is given the name is not looked at, so -o plan.txt is accepted with it.
  // Otherwise the extension decides, and options.format is filled in from it.
  if (!view && !format_given && !penplot::format_of_file(output, &options.format)) {
    if (output == "-") return bad_usage("standard output needs --format");
    return bad_usage("the picture's name '" + output + "' ends in none of " + penplot::format_list(".", ", ", " and ") +
                     "; give --format");
  }

  // Checked before the output is opened, since writing it would destroy what is to be read.
  // Standard input has no name to compare, so its descriptor is used: "penplot - -o a.svg < a.svg"
  // is caught as well. An empty config is skipped.
  for (const std::string& read : {input, config})
    if (output != "-" && !read.empty() &&
        (read == "-" ? platform::dos_same_file_as_fd(output, STDIN_FILENO) : platform::dos_same_file(read, output))) {
      std::fprintf(stderr, "penplot: %s: the output is the input file %s; nothing written\n", output.c_str(),
                   read.c_str());
      return EXIT_BAD_INPUT;
    }

  std::string error;
  // Declared outside the if because options keeps a pointer to it and the velocity, model and pens
  // are read from it further down.
  penplot::DeviceSettings device;
  if (!config.empty()) {
    if (!penplot::read_device_settings(config, &device, &error)) {
      std::fprintf(stderr, "penplot: %s\n", error.c_str());
      return EXIT_BAD_INPUT;
    }
    options.device = &device;
  }

  penplot::StreamDrawing read;
  penplot::StreamKind kind;
  if (!read_input(input, from, &kind, &read)) return EXIT_BAD_INPUT;
  const penplot::PlotCommands& commands = read.commands;
  // A device stream's page and dots, unless --config gives the device's.
  penplot::DeviceSettings stream_page;
  // --config wins, and the stream's own page is asked for only without it. If neither gives one,
  // options.device stays null, which the scaling note below has to test. stream_page must live as
  // long as options is used.
  if (options.device == nullptr && penplot::stream_page(read, &stream_page)) options.device = &stream_page;
  options.pen_width = read.pen_width;
  if (view) {
    options.format = penplot::PictureFormat::SVG;
    penplot::Drawing drawing;
    penplot::PictureReport laid;
    // Laid out before the terminal is taken over, so that a failure is told on the ordinary
    // screen.
    if (!penplot::lay_out_picture(commands, options, &drawing, &laid, &error)) {
      std::fprintf(stderr, "penplot: %s: %s\n", input.c_str(), error.c_str());
      return EXIT_NOT_WRITTEN;
    }
    TerminalView screen;
    // If this fails, screen's destructor leaves the terminal alone and the message appears as
    // usual.
    if (!screen.open()) return bad_usage("--view needs a terminal");
    // The configuration's velocity comes first, then the stream's, then the default; zero or less
    // counts as none. A configuration with 0 and a stream with 20 give 20.
    const double velocity = device.velocity > 0 ? device.velocity : read.velocity > 0 ? read.velocity
                                                                                    : penplot::DEFAULT_VIEW_VELOCITY;
    penplot::view_plot(drawing, laid.page, velocity, speed, &screen);
    return 0;
  }

  std::string picture;
  penplot::PictureReport report;
  // The whole picture is made in memory first, so a failure here leaves no output file begun.
  if (!penplot::make_picture(commands, options, &picture, &report, &error)) {
    std::fprintf(stderr, "penplot: %s: %s\n", input.c_str(), error.c_str());
    // A picture that is too large is put down to the input and ends with 2; any other failure ends
    // with 1.
    return report.too_large ? EXIT_BAD_INPUT : EXIT_NOT_WRITTEN;
  }
  // Notes go to standard error, so they cannot mix with a picture written to standard output, and
  // they leave the exit status at 0.
  for (const std::string& name : report.notes.unknown_symbol_sets)
    std::fprintf(stderr, "penplot: %s: %s\n", input.c_str(), penplot::unknown_symbol_set_note(name).c_str());
  if (report.notes.missing_characters > 0)
    std::fprintf(stderr, "penplot: %s: %s\n", input.c_str(),
                 penplot::missing_characters_note(report.notes.missing_characters).c_str());
  // Told without --verbose when the page came from a configuration or a stream. Scaling to a
  // --size page was asked for, so it is told only with --verbose. A scale of 0.5 prints as 50%.
  if (report.page.scale < 1 && options.device != nullptr)
    std::fprintf(stderr,
                 "penplot: %s: the drawing, %.3f x %.3f inches, is larger than the plot size %.3f x %.3f "
                 "inches less its margins; scaled to %.0f%%\n",
                 input.c_str(), report.drawing.width(), report.drawing.height(), options.device->xwid,
                 options.device->ywid, report.page.scale * 100);
  if (verbose) {
    std::fprintf(stderr, "penplot: drawing %.3f x %.3f inches; page %.3f x %.3f inches%s", report.drawing.width(),
                 report.drawing.height(), report.page.width, report.page.height,
                 report.page.rotated ? ", turned 90 degrees" : "");
    if (!config.empty()) {
      std::fprintf(stderr, "; device %s", device.model.c_str());
      if (device.npens > 0) std::fprintf(stderr, ", %d pens", device.npens);
    } else if (report.page.scale < 1) {
      std::fprintf(stderr, "; drawing scaled to %.0f%%", report.page.scale * 100);
    }
    std::fputc('\n', stderr);
  }

  if (!write_output(output, picture)) {
    std::fprintf(stderr, "penplot: %s: cannot be written\n", output.c_str());
    return EXIT_NOT_WRITTEN;
  }
  return 0;
}
