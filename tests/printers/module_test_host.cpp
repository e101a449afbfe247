/*
 * Loads a driver module into an emulated PC, installs it from scripted keys, and then calls its
 * entries as a plotting program would. The constructor fills the service table, runs the
 * installation routine, and leaves in image_ the bytes a configuration file would hold. Edits to
 * the parameter block change image_ and reach the machine when saveadd loads it; init, the drawing
 * calls and term follow. Each entry goes through call to State::far_call, and the interrupts the
 * module raises meanwhile come back to handlers that record output, errors and memory use in the
 * host.
 */
#include "tests/printers/module_test_host.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>

#include "drivers/runtime/machine.h"
#include "penplot/device/module_memory.h"

namespace corvid_test {

using drivers::runtime::Budget;
using drivers::runtime::CallEnd;
using drivers::runtime::CallFrame;
using drivers::runtime::CallResult;
using drivers::runtime::FarAddress;
using drivers::runtime::Machine;
using drivers::runtime::Reg;
using drivers::runtime::Registers;
using drivers::runtime::Served;
using drivers::runtime::ServiceTable;
using drivers::runtime::Waits;

namespace {

// The emulated PC as penplot lays it out in spirit: the program's data and
// stack low, the module at a paragraph of its own, DOS's memory for the
// module above it up to 640 KiB, and the program's routines beside the
// sentinel above conventional memory.
constexpr uint16_t DATA_SEG = 0x0900;
// The stack spans linear 0x800 to 0x8800, so it ends below the data segment at 0x9000.
constexpr uint16_t STACK_SEG = 0x0080;
constexpr uint32_t STACK_TOP = 0x8000;
// From here to ARENA_FIRST is 0x1000 paragraphs, exactly 64 KiB, which is also how much the
// constructor clears.
constexpr uint16_t IMAGE_SEG = 0x1000;
constexpr uint16_t ARENA_FIRST = 0x2000;
constexpr uint16_t CONVENTIONAL_END = 0xA000;
constexpr uint16_t ROUTINE_SEG = 0xF000;
constexpr uint16_t BRK_ROUTINE = 0x0010;
constexpr uint16_t ERR_ROUTINE = 0x0020;
constexpr uint8_t ROUTINE_INT = 0x60;  // the program's routines, served by the table
// The instruction count is what bounds an entry here; the time is only a
// backstop, wide enough for a page of many strokes under the sanitizers on
// a machine busy with other builds.
constexpr uint64_t ENTRY_INSTRUCTIONS = 2'000'000'000;
constexpr int64_t ENTRY_NS = 120'000'000'000;
// The one handle a create hands out; close and write throw on any other.
constexpr uint16_t HANDLE = 5;

// The sum is made in 32 bits, so it does not wrap at 64 KiB: 0x0900:0x0100 gives 0x9100.
uint32_t linear(uint16_t seg, uint16_t off) { return uint32_t{seg} * 16 + off; }

const char* why(CallEnd end) {
  switch (end) {
    case CallEnd::RETURNED: return "returned";
    case CallEnd::FAULT: return "faulted";
    case CallEnd::BUDGET: return "ran out of its instructions";
    case CallEnd::TIME_LIMIT: return "ran out of its time";
    case CallEnd::CPU_EXCEPTION: return "made the CPU raise an exception";
    case CallEnd::CRASHED: return "brought down the emulator";
    case CallEnd::HALTED: return "halted";
    case CallEnd::UNSUPPORTED_INT: return "asked for a service not served";
    case CallEnd::PORT_IO: return "used a port";
    case CallEnd::INVALID_OPCODE: return "ran an invalid instruction";
    case CallEnd::BAD_CALL: return "could not be called";
  }
  return "?";
}

}  // namespace

// The table is filled before the Machine is built from it, and is declared before pc so that it
// outlives it. The handlers reach the test's settings and records through host, which must be set
// before a module runs.
struct ModuleTestHost::State {
  ModuleTestHost* host = nullptr;
  penplot::ModuleMemory memory{ARENA_FIRST, CONVENTIONAL_END};
  std::string keys;
  size_t next_key = 0;
  std::map<std::string, EntryCost> costs;
  ServiceTable table;
  std::unique_ptr<Machine> pc;

  // Going through unsigned char keeps keys above 127 positive. A script that runs out throws, so a
  // routine that asks one question too many cannot wait for ever.
  int key() {
    if (next_key >= keys.size()) throw std::runtime_error("the installation asked for more keys than the test gave");
    return static_cast<unsigned char>(keys[next_key++]);
  }
  static uint32_t ds_dx(const Registers& r) { return linear(r.get(Reg::DS), r.get(Reg::DX)); }
  // Stops at the NUL, at an unreadable byte or after 256 characters, so an unterminated name
  // cannot run on.
  static std::string read_text(const Registers& r, uint32_t at) {
    std::string s;
    char c = 0;
    while (s.size() < 256 && r.read(at + static_cast<uint32_t>(s.size()), &c, 1) && c != '\0') s += c;
    return s;
  }
  unsigned in_use() const { return memory.paragraphs(); }

  void add_services() {
    auto dos = [this](uint8_t fn, std::function<Served(Registers&)> h) { table.add(0x21, fn, Waits::NO, h); };
    for (uint8_t fn : {0x01, 0x08})
      dos(fn, [this](Registers& r) {
        r.set_al(static_cast<uint8_t>(key()));
        return Served::SERVED;
      });
    // Console output is accepted and dropped; none of it reaches output_.
    dos(0x02, [](Registers&) { return Served::SERVED; });
    dos(0x09, [](Registers&) { return Served::SERVED; });
    // Buffered input: the first byte at DS:DX is the room, the second receives the count, and the
    // text with its carriage return starts at the third. The keys "4\r" give a count of 1, then
    // '4' and the return.
    dos(0x0A, [this](Registers& r) {
      uint32_t at = ds_dx(r);
      uint8_t max = 0;
      r.read(at, &max, 1);
      std::string typed;
      // One place is held back for the return, so a room of 5 keeps four characters; further keys
      // are consumed but dropped until the return comes.
      for (int c = key(); c != '\r'; c = key())
        if (typed.size() + 1 < max) typed += static_cast<char>(c);
      uint8_t n = static_cast<uint8_t>(typed.size());
      // The count is written before the return is appended, because DOS leaves the return out of
      // it.
      r.write(at + 1, &n, 1);
      typed += '\r';
      r.write(at + 2, typed.data(), typed.size());
      return Served::SERVED;
    });
    // DOS reports its major version in AL and its minor in AH, so this is version 5.0.
    dos(0x30, [](Registers& r) {
      r.set(Reg::AX, 0x0005);
      return Served::SERVED;
    });
    // Each create starts the record afresh, so output_ holds only what followed the latest one.
    dos(0x3C, [this](Registers& r) {
      host->opened_ = read_text(r, ds_dx(r));
      host->output_.clear();
      host->closed_ = false;
      r.set(Reg::AX, HANDLE);
      r.set_flag(drivers::runtime::CARRY_FLAG, false);
      return Served::SERVED;
    });
    dos(0x3E, [this](Registers& r) {
      if (r.get(Reg::BX) != HANDLE) throw std::runtime_error("closing a handle never opened");
      host->closed_ = true;
      r.set_flag(drivers::runtime::CARRY_FLAG, false);
      return Served::SERVED;
    });
    dos(0x40, [this](Registers& r) {
      if (r.get(Reg::BX) != HANDLE || host->closed_) throw std::runtime_error("writing to a handle not open");
      // A failing write comes first: it leaves output_ and the segment list alone and does not use
      // up a short write. Carry set with an error code in AX is how DOS reports failure.
      if (host->failing_writes_ > 0) {
        host->failing_writes_--;
        r.set(Reg::AX, 5);
        r.set_flag(drivers::runtime::CARRY_FLAG, true);
        return Served::SERVED;
      }
      host->write_segments_.push_back(r.get(Reg::DS));
      uint16_t n = r.get(Reg::CX);
      // A one-byte write goes through whole and leaves the counter as it is, since half of it
      // would be nothing. 4096 bytes become 2048, and 7 become 3.
      if (host->short_writes_ > 0 && n > 1) {
        host->short_writes_--;
        n /= 2;
      }
      std::string bytes(n, '\0');
      if (n && !r.read(ds_dx(r), bytes.data(), n)) return Served::BAD_ACCESS;
      host->output_ += bytes;
      // The module learns of a short write only from this count, with carry clear; just these
      // bytes were kept, so sending the rest repeats nothing.
      r.set(Reg::AX, n);
      r.set_flag(drivers::runtime::CARRY_FLAG, false);
      return Served::SERVED;
    });
    dos(0x48, [this](Registers& r) {
      uint16_t largest = 0;
      uint16_t seg = memory.allocate(r.get(Reg::BX), &largest);
      if (seg == 0) {
        r.set(Reg::AX, 8);
        // As DOS does on error 8, not enough memory, BX tells the size of the largest block that
        // could be had.
        r.set(Reg::BX, largest);
        r.set_flag(drivers::runtime::CARRY_FLAG, true);
        return Served::SERVED;
      }
      // Taken after each successful allocation, so it keeps the peak even when blocks are freed
      // later.
      host->most_paragraphs_ = std::max(host->most_paragraphs_, in_use());
      r.set(Reg::AX, seg);
      r.set_flag(drivers::runtime::CARRY_FLAG, false);
      return Served::SERVED;
    });
    dos(0x49, [this](Registers& r) {
      if (!memory.free(r.get(Reg::ES))) throw std::runtime_error("freeing a block never taken");
      r.set_flag(drivers::runtime::CARRY_FLAG, false);
      return Served::SERVED;
    });
    table.add(0x10, 0x0E, Waits::NO, [](Registers&) { return Served::SERVED; });
    // No screen: the cursor stays at the top left.
    table.add(0x10, 0x03, Waits::NO, [](Registers& r) {
      r.set(Reg::DX, 0);
      return Served::SERVED;
    });
    // The key is at most 255, so AL holds the character and AH, the scan code, stays 0.
    table.add(0x16, 0x00, Waits::YES, [this](Registers& r) {
      r.set(Reg::AX, static_cast<uint16_t>(key()));
      return Served::SERVED;
    });
    // the program's break test and error routine
    table.add(ROUTINE_INT, 0x00, Waits::NO, [this](Registers& r) {
      r.set(Reg::AX, host->break_ ? 1 : 0);
      return Served::SERVED;
    });
    table.add(ROUTINE_INT, 0x01, Waits::NO, [this](Registers& r) {
      host->err_calls_++;
      r.set(Reg::AX, static_cast<uint16_t>(host->err_answer_));
      return Served::SERVED;
    });
  }

  // A far call of CS:IP with the arguments pushed right to left.
  int far_call(const std::string& entry, uint16_t cs, uint16_t ip, uint16_t ds, const std::vector<uint16_t>& args,
               bool keeps_registers = true) {
    auto started = std::chrono::steady_clock::now();
    CallResult r;
    try {
      r = pc->call(FarAddress{cs, ip}, args, CallFrame{ds, STACK_SEG, STACK_TOP}, Budget{ENTRY_INSTRUCTIONS, ENTRY_NS});
    } catch (const std::exception& e) {
      throw std::runtime_error(entry + ": " + e.what());
    }
    // Each call overwrites the entry's cost, so after many lines only the last one's remains. It
    // is stored before the end is judged, so a call that faulted or ran out of budget leaves its
    // cost too.
    EntryCost& cost = costs[entry];
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    cost.instructions = r.instructions;
    if (r.end != CallEnd::RETURNED) {
      std::string what = entry + ": " + why(r.end);
      if (r.end == CallEnd::UNSUPPORTED_INT)
        what += " (INT " + std::to_string(r.interrupt) + " function " + std::to_string(r.function) + ")";
      throw std::runtime_error(what);
    }
    const Registers& regs = pc->registers();
    // A module must hand back the caller's DS and SS, with BP, SI and DI at zero. The installation
    // routine is called with this check off.
    if (keeps_registers && (regs.get(Reg::DS) != ds || regs.get(Reg::BP) != 0 || regs.get(Reg::SI) != 0 ||
                            regs.get(Reg::DI) != 0 || regs.get(Reg::SS) != STACK_SEG))
      throw std::runtime_error(entry + ": BP, SI, DI, DS or SS not kept");
    return r.ax;
  }
};

ModuleTestHost::ModuleTestHost(const std::string& module, int subdrv, const std::string& keys, bool count)
    : counting_(count), state_(std::make_unique<State>()) {
  std::ifstream in(std::string(DRIVER_MODULES_DIR) + "/" + module + ".drv", std::ios::binary);
  if (!in) throw std::runtime_error("no module " + module);
  image_.assign(std::istreambuf_iterator<char>(in), {});
  State& s = *state_;
  s.host = this;
  s.keys = keys;
  s.add_services();
  s.pc = std::make_unique<Machine>(s.table);
  s.pc->count_instructions(counting_);
  s.pc->host_routine({ROUTINE_SEG, BRK_ROUTINE}, ROUTINE_INT, 0x00);
  s.pc->host_routine({ROUTINE_SEG, ERR_ROUTINE}, ROUTINE_INT, 0x01);

  // The word after the six far entry pointers at 2 to 22 is the offset of the installation table;
  // zero means there is nothing to install, and the image stays whole.
  uint16_t table = get_word(26);
  if (table != 0) {
    s.pc->load(IMAGE_SEG, image_.data(), image_.size());
    // Table entries are four bytes apart after a leading word, so sub-driver 2 is read at table +
    // 10. A zero there skips the call.
    uint16_t routine = get_word(table + 2 + 4 * subdrv);
    if (routine != 0) s.far_call("install", IMAGE_SEG, routine, IMAGE_SEG, {}, false);
    // The routine leaves its answers in the machine's copy, so that copy is read back before the
    // cut at the table.
    s.pc->read(linear(IMAGE_SEG, 0), image_.data(), image_.size());
    image_.resize(table);
    // What a configuration file loads: the saved bytes, nothing after them.
    std::vector<uint8_t> zeros(0x10000, 0);
    s.pc->write(linear(IMAGE_SEG, 0), zeros.data(), zeros.size());
  }
  s.pc->load(IMAGE_SEG, image_.data(), image_.size());
}

void ModuleTestHost::set_memory_end(uint16_t end) { state_->memory = penplot::ModuleMemory(ARENA_FIRST, end); }

void ModuleTestHost::set_memory_after_image() {
  // Rounds up to a whole paragraph: an image of 0x1234 bytes takes 0x124 of them, and memory
  // starts at 0x1124.
  const auto first = static_cast<uint16_t>(IMAGE_SEG + (image_.size() + 15) / 16);
  state_->memory = penplot::ModuleMemory(first, CONVENTIONAL_END);
}

// Defined here because the unique_ptr needs the complete State to delete it.
ModuleTestHost::~ModuleTestHost() = default;

float ModuleTestHost::get_float(unsigned offset) const {
  float f;
  // Checking the last of the four bytes with at() covers them all before stepping back to the
  // first; memcpy copes with an offset that is not aligned.
  std::memcpy(&f, &image_.at(offset + 3) - 3, 4);
  return f;
}
void ModuleTestHost::set_float(unsigned offset, float value) { std::memcpy(&image_.at(offset + 3) - 3, &value, 4); }
uint16_t ModuleTestHost::get_word(unsigned offset) const {
  return static_cast<uint16_t>(image_.at(offset) | image_.at(offset + 1) << 8);
}
void ModuleTestHost::set_word(unsigned offset, uint16_t value) {
  image_.at(offset) = value & 0xFF;
  image_.at(offset + 1) = value >> 8;
}

void ModuleTestHost::set_break(bool on) { break_ = on; }

int ModuleTestHost::call(const char* entry, unsigned offset, const std::vector<uint16_t>& args) {
  // The far pointer comes from image_, offset word first. Its segment counts from the start of the
  // image, so 0x0012 becomes 0x1012.
  uint16_t ip = get_word(offset), seg = get_word(offset + 2);
  return state_->far_call(entry, static_cast<uint16_t>(IMAGE_SEG + seg), ip, DATA_SEG, args);
}

// Must come before the other entries and after all edits to the block. A second call would load
// the image over whatever state the module keeps in it.
int ModuleTestHost::saveadd() {
  // The image goes in as loaded from the configuration file, once.
  state_->pc->load(IMAGE_SEG, image_.data(), image_.size());
  // With arguments pushed right to left, each routine's offset lies just below its segment, the
  // layout of a far pointer.
  return call("saveadd", 2, {BRK_ROUTINE, ROUTINE_SEG, ERR_ROUTINE, ROUTINE_SEG});
}
int ModuleTestHost::init(const std::string& name) {
  // The name goes in with its NUL. The module gets only the offset 0x100, which holds because call
  // enters with DS at DATA_SEG.
  state_->pc->write(linear(DATA_SEG, 0x100), name.c_str(), name.size() + 1);
  return call("init", 6, {0x100});
}
// Negative values travel as 16-bit two's complement, so -1 is pushed as 0xFFFF.
int ModuleTestHost::setpen(int pen) { return call("setpen", 10, {static_cast<uint16_t>(pen)}); }
int ModuleTestHost::line(int x1, int y1, int x2, int y2) {
  return call("line", 14, {static_cast<uint16_t>(x1), static_cast<uint16_t>(y1), static_cast<uint16_t>(x2),
                           static_cast<uint16_t>(y2)});
}
int ModuleTestHost::plot(int x, int y, int c, int h, int a) {
  return call("plot", 18, {static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint16_t>(c),
                           static_cast<uint16_t>(h), static_cast<uint16_t>(a)});
}
int ModuleTestHost::term() { return call("term", 22, {}); }

std::string ModuleTestHost::config_file() const {
  // The image's length comes first, low byte first: 0x1234 is written as 34 12.
  std::string bytes{static_cast<char>(image_.size() & 0xFF), static_cast<char>(image_.size() >> 8)};
  return bytes + std::string(image_.begin(), image_.end());
}

unsigned ModuleTestHost::paragraphs_in_use() const { return state_->in_use(); }

// Throws std::out_of_range for an entry that has not been called; the installation is kept under
// "install".
const EntryCost& ModuleTestHost::cost(const std::string& entry) const { return state_->costs.at(entry); }

}  // namespace corvid_test
