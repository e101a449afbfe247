// Xtract on a whole save file of arbitrary bytes; whatever state it leaves
// must go through Save's writer and back unchanged.
#include <cstdlib>
#include <cstring>
#include <string>

#include "corvid/commands/xtract_command.h"
#include "corvid/data/save_file.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/headless_driver.h"

namespace {

// Commits the file before opening it again, so the bytes returned are the ones a later reader
// would get; a failed open or commit aborts.
std::string write_state(const std::string& name, const corvid::ChartState& state) {
  platform::DosFileWriter out;
  if (!out.open(name)) std::abort();
  corvid::write_save_file(out, state);
  if (!out.commit()) std::abort();
  platform::DosFileReader in;
  if (!in.open(name, false)) std::abort();
  std::string bytes;
  for (int c; (c = in.get()) >= 0;) bytes.push_back(static_cast<char>(c));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_scratch_file("F.SAV", data, size);
  corvid_test::Headless h;
  h.keys("F\r ");
  h.run(corvid::xtract_command);
  fuzz::check_screen(h.screen());

  std::string first = write_state("G.SAV", h.state);
  // The reader works on a copy, so h.state stays as Xtract left it. The two states are compared
  // through the bytes they save as: G.SAV, written from h.state, against H.SAV, written from
  // reread.
  corvid::ChartState reread = h.state;
  platform::DosFileReader in;
  if (!in.open("G.SAV") || !corvid::read_save_file(in, reread)) std::abort();
  if (write_state("H.SAV", reread) != first) std::abort();
  return 0;
}
