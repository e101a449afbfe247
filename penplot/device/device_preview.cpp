/*
 * Draws what the configured module would send for a plot, without a device. The DOS device names
 * are led to files in a temporary folder, the plot goes through plot_through_module, and the bytes
 * found there are read back into drawing commands for make_picture. CatchFolder lives for the
 * whole of preview_device_plot, while InFolder makes that folder the current one just for the
 * module's run. The folder is therefore left before it is removed, also on an early return.
 */
#include "penplot/device/device_preview.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "drivers/format/drvdata.h"
#include "penplot/device/device_run.h"
#include "penplot/device/module_plot.h"
#include "penplot/device/plot_break.h"
#include "penplot/device_streams/device_preview.h"
#include "penplot/device_streams/stream_input.h"
#include "penplot/page/device_settings.h"
#include "penplot/picture/plot_picture.h"

namespace penplot {

namespace {

constexpr int EXIT_DRAWN = 0;
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_BAD_INPUT = 2;

// A folder of its own, removed with what it holds when the preview is done.
class CatchFolder {
 public:
  CatchFolder() {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/penplot-preview-XXXXXX";
    // mkdtemp writes the name it chose over the X's, so it needs a writable buffer that ends in a
    // zero. When it fails, path_ stays empty, which preview_device_plot takes as having no folder.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back(0);
    if (mkdtemp(name.data()) != nullptr) path_ = name.data();
  }
  ~CatchFolder() {
    if (path_.empty()) return;
    // rmdir removes an empty folder only, so the files have to go first.
    for (const std::string& f : files()) std::remove((path_ + "/" + f).c_str());
    rmdir(path_.c_str());
  }
  CatchFolder(const CatchFolder&) = delete;
  CatchFolder& operator=(const CatchFolder&) = delete;

  const std::string& path() const { return path_; }
  std::vector<std::string> files() const {
    std::vector<std::string> out;
    if (DIR* d = opendir(path_.c_str())) {
      while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') out.emplace_back(e->d_name);
      closedir(d);
    }
    return out;
  }

 private:
  std::string path_;
};

// The current folder for the run, given back at the end.
class InFolder {
 public:
  explicit InFolder(const std::string& path) {
    char here[4096];
    if (getcwd(here, sizeof here) != nullptr) back_ = here;
    // Without a known way back the folder is not entered at all, and the destructor then has
    // nothing to undo.
    entered_ = !back_.empty() && chdir(path.c_str()) == 0;
  }
  ~InFolder() {
    if (entered_ && chdir(back_.c_str()) != 0) std::perror("penplot");
  }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  bool entered() const { return entered_; }

 private:
  std::string back_;
  bool entered_ = false;
};

}  // namespace

int preview_device_plot(const DeviceRun& run, const PlotCommands& commands, PictureOptions options,
                        std::string* picture) {
  std::vector<uint8_t> image;
  DeviceSettings device;
  // The configuration is read before the current folder changes, since run.config may be a
  // relative name. After that the module runs from the image in memory.
  if (!read_configured_device(run.config, &image, &device)) return EXIT_BAD_INPUT;
  CatchFolder folder;
  if (folder.path().empty()) {
    std::fprintf(stderr, "penplot: --preview: no folder for what the module sends\n");
    return EXIT_FAILED;
  }
  PortMap ports;
  std::string error;
  for (const char* name : DOS_DEVICE_NAMES)
    if (!ports.assign(std::string(name) + "=" + folder.path() + "/" + name, &error)) {
      std::fprintf(stderr, "penplot: --preview: %s\n", error.c_str());
      return EXIT_FAILED;
    }
  // A file output goes into the folder too, under its own name only.
  auto in_folder = [](const std::string& name) {
    // Standard output could not be caught in the folder, so "-" becomes a file name.
    if (name == "-") return std::string("PENPLOT.OUT");
    // Device names pass unchanged because the ports assigned above already lead them into the
    // folder.
    if (name.empty() || dos_device_index(name) >= 0) return name;
    // Slash, backslash and colon all end a path here: both "C:\OUT\A.PLT" and "C:A.PLT" become
    // "A.PLT".
    const std::size_t slash = name.find_last_of("/\\:");
    return slash == std::string::npos ? name : name.substr(slash + 1);
  };
  DevicePlotOptions plot;
  plot.config_name = run.config;
  plot.input_name = in_folder(run.input);
  plot.output = in_folder(run.output);
  plot.device_text = run.device_text;
  plot.ports = &ports;
  DevicePlotReport report;
  DevicePlotEnd end;
  {
    InFolder in(folder.path());
    if (!in.entered()) {
      std::fprintf(stderr, "penplot: --preview: cannot work in %s\n", folder.path().c_str());
      return EXIT_FAILED;
    }
    clear_plot_break();
    catch_plot_breaks();
    end = plot_through_module(image, commands, plot, &report);
  }
  if (end == DevicePlotEnd::BAD_INPUT) {
    std::fprintf(stderr, "penplot: %s\n", report.message.c_str());
    return EXIT_BAD_INPUT;
  }
  if (end != DevicePlotEnd::SENT) {
    // A stopped plot need not have left a message in the report, so it is told by a word of its
    // own.
    std::fprintf(stderr, "penplot: %s: %s\n", run.config.c_str(),
                 end == DevicePlotEnd::STOPPED ? "stopped" : report.message.c_str());
    return EXIT_FAILED;
  }
  // The module may have written under more than one name, so the contents of all the files found
  // are joined into one stream.
  std::string sent;
  for (const std::string& f : folder.files()) {
    std::ifstream in(folder.path() + "/" + f, std::ios::binary);
    sent.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  StreamDrawing drawing;
  std::vector<uint8_t> copy(image);
  const double units = drivers::drvdata(copy.data()).xdpi();
  preview_drawing(sent, device.xwid, device.ywid, units, &drawing);
  tell_skipped(run.config, drawing);
  DeviceSettings page;
  stream_page(drawing, &page);
  // options is this function's own copy, so pointing it at the local page does not reach the
  // caller. The page must stay alive until make_picture returns.
  options.device = &page;
  options.pen_width = drawing.pen_width;
  PictureReport made;
  if (!make_picture(drawing.commands, options, picture, &made, &error)) {
    std::fprintf(stderr, "penplot: %s: %s\n", run.config.c_str(), error.c_str());
    // A picture that is too large counts as bad input, status 2, and other failures to make one
    // give 1.
    return made.too_large ? EXIT_BAD_INPUT : EXIT_FAILED;
  }
  if (run.verbose)
    std::fprintf(stderr, "penplot: %s: %llu bytes sent, drawn on %.3f x %.3f inches\n", device.model.c_str(),
                 static_cast<unsigned long long>(report.bytes_sent), device.xwid, device.ywid);
  return EXIT_DRAWN;
}

}  // namespace penplot
