#include "tests/printers/module_test_host.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>

#include <unicorn/unicorn.h>

namespace corvid_test {

namespace {

// The emulated PC: the program's data segment and stack low, the module at
// a paragraph of its own, DOS's memory for the module above it up to
// 640 KiB, and the program's routines in the BIOS area.
constexpr uint16_t DATA_SEG = 0x0900;
constexpr uint16_t STACK_SEG = 0x0080;
constexpr uint16_t STACK_TOP = 0x7FF0;
constexpr uint16_t IMAGE_SEG = 0x1000;
constexpr uint16_t ARENA_FIRST = 0x2000;
constexpr uint16_t CONVENTIONAL_END = 0xA000;
constexpr uint16_t ROUTINE_SEG = 0xF000;
constexpr uint16_t SENTINEL = 0x0000;
constexpr uint16_t BRK_ROUTINE = 0x0010;
constexpr uint16_t ERR_ROUTINE = 0x0020;
// Counting instructions costs the emulator a call for each one, so a run
// that does not count them is bounded by time alone.
constexpr uint64_t ENTRY_BUDGET = 2'000'000'000;
constexpr uint64_t ENTRY_MICROSECONDS = 20'000'000;
constexpr uint16_t HANDLE = 5;

uint16_t rd(uc_engine* uc, int id) {
  uint64_t v = 0;
  uc_reg_read(uc, id, &v);
  return static_cast<uint16_t>(v);
}
void wr(uc_engine* uc, int id, uint16_t value) {
  uint64_t v = value;
  uc_reg_write(uc, id, &v);
}
void set_carry(uc_engine* uc, bool on) {
  uint64_t flags = 0;
  uc_reg_read(uc, UC_X86_REG_EFLAGS, &flags);
  flags = on ? (flags | 1) : (flags & ~uint64_t{1});
  uc_reg_write(uc, UC_X86_REG_EFLAGS, &flags);
}
uint32_t linear(uint16_t seg, uint16_t off) { return uint32_t{seg} * 16 + off; }

struct Block {
  uint16_t seg, paras;
};

}  // namespace

struct ModuleTestHost::State {
  ModuleTestHost* host = nullptr;
  uint16_t arena_end = CONVENTIONAL_END;
  uc_engine* uc = nullptr;
  std::string keys;
  size_t next_key = 0;
  std::vector<Block> blocks;  // sorted by segment
  std::string problem;
  uint64_t counted = 0;
  std::map<std::string, EntryCost> costs;

  ~State() {
    if (uc) uc_close(uc);
  }

  void stop(const std::string& why) {
    if (problem.empty()) problem = why;
    uc_emu_stop(uc);
  }
  int key() {
    if (next_key >= keys.size()) {
      stop("the installation asked for more keys than the test gave");
      return '\r';
    }
    return static_cast<unsigned char>(keys[next_key++]);
  }
  std::string read_text(uint32_t at, char end) {
    std::string s;
    char c = 0;
    while (s.size() < 256 && uc_mem_read(uc, at + s.size(), &c, 1) == UC_ERR_OK && c != end) s += c;
    return s;
  }
  unsigned largest_free() const {
    unsigned best = 0, at = ARENA_FIRST;
    for (const Block& b : blocks) {
      best = std::max(best, static_cast<unsigned>(b.seg - at));
      at = b.seg + b.paras;
    }
    return std::max(best, static_cast<unsigned>(arena_end - at));
  }
  int allocate(unsigned paras) {
    unsigned at = ARENA_FIRST;
    for (size_t i = 0; i <= blocks.size(); i++) {
      unsigned end = i < blocks.size() ? blocks[i].seg : arena_end;
      if (end - at >= paras) {
        blocks.insert(blocks.begin() + static_cast<long>(i), Block{static_cast<uint16_t>(at), static_cast<uint16_t>(paras)});
        return static_cast<int>(at);
      }
      if (i < blocks.size()) at = blocks[i].seg + blocks[i].paras;
    }
    return -1;
  }
  unsigned in_use() const {
    unsigned n = 0;
    for (const Block& b : blocks) n += b.paras;
    return n;
  }

  void dos() {
    uint16_t ax = rd(uc, UC_X86_REG_AX);
    uint8_t fn = ax >> 8;
    uint32_t dsdx = linear(rd(uc, UC_X86_REG_DS), rd(uc, UC_X86_REG_DX));
    switch (fn) {
      case 0x01: wr(uc, UC_X86_REG_AX, static_cast<uint16_t>((ax & 0xFF00) | key())); return;
      case 0x02: case 0x09: return;
      case 0x0A: {
        uint8_t max = 0;
        uc_mem_read(uc, dsdx, &max, 1);
        std::string typed;
        for (int c = key(); c != '\r' && problem.empty(); c = key())
          if (typed.size() + 1 < max) typed += static_cast<char>(c);
        uint8_t n = static_cast<uint8_t>(typed.size());
        uc_mem_write(uc, dsdx + 1, &n, 1);
        typed += '\r';
        uc_mem_write(uc, dsdx + 2, typed.data(), typed.size());
        return;
      }
      case 0x30: wr(uc, UC_X86_REG_AX, 0x0005); return;
      case 0x3C:
        host->opened_ = read_text(dsdx, '\0');
        host->output_.clear();
        host->closed_ = false;
        wr(uc, UC_X86_REG_AX, HANDLE);
        set_carry(uc, false);
        return;
      case 0x3E:
        if (rd(uc, UC_X86_REG_BX) != HANDLE) return stop("closing a handle never opened");
        host->closed_ = true;
        set_carry(uc, false);
        return;
      case 0x40: {
        if (rd(uc, UC_X86_REG_BX) != HANDLE || host->closed_) return stop("writing to a handle not open");
        if (host->failing_writes_ > 0) {
          host->failing_writes_--;
          wr(uc, UC_X86_REG_AX, 5);
          set_carry(uc, true);
          return;
        }
        uint16_t n = rd(uc, UC_X86_REG_CX);
        std::string bytes(n, '\0');
        if (n && uc_mem_read(uc, dsdx, bytes.data(), n) != UC_ERR_OK) return stop("writing from outside memory");
        host->output_ += bytes;
        wr(uc, UC_X86_REG_AX, n);
        set_carry(uc, false);
        return;
      }
      case 0x48: {
        unsigned want = rd(uc, UC_X86_REG_BX);
        int seg = allocate(want);
        if (seg < 0) {
          wr(uc, UC_X86_REG_AX, 8);
          wr(uc, UC_X86_REG_BX, static_cast<uint16_t>(largest_free()));
          set_carry(uc, true);
          return;
        }
        host->most_paragraphs_ = std::max(host->most_paragraphs_, in_use());
        wr(uc, UC_X86_REG_AX, static_cast<uint16_t>(seg));
        set_carry(uc, false);
        return;
      }
      case 0x49: {
        uint16_t seg = rd(uc, UC_X86_REG_ES);
        for (size_t i = 0; i < blocks.size(); i++)
          if (blocks[i].seg == seg) {
            blocks.erase(blocks.begin() + static_cast<long>(i));
            set_carry(uc, false);
            return;
          }
        return stop("freeing a block never taken");
      }
      default: return stop("INT 21h function " + std::to_string(fn));
    }
  }

  static void on_interrupt(uc_engine* uc, uint32_t intno, void* data) {
    State& s = *static_cast<State*>(data);
    uint8_t fn = rd(uc, UC_X86_REG_AX) >> 8;
    if (intno == 0x21) return s.dos();
    if (intno == 0x10 && fn == 0x0E) return;
    if (intno == 0x16 && fn == 0x00) return wr(uc, UC_X86_REG_AX, static_cast<uint16_t>(s.key()));
    s.stop("INT " + std::to_string(intno) + " function " + std::to_string(fn));
  }
  static void on_code(uc_engine*, uint64_t, uint32_t, void* data) { static_cast<State*>(data)->counted++; }

  // A far call of CS:IP with the arguments pushed right to left.
  int far_call(const std::string& entry, uint16_t cs, uint16_t ip, uint16_t ds, const std::vector<uint16_t>& args,
               bool keeps_registers = true) {
    std::vector<uint16_t> stack = {SENTINEL, ROUTINE_SEG};
    stack.insert(stack.end(), args.begin(), args.end());
    uint16_t sp = static_cast<uint16_t>(STACK_TOP - 2 * stack.size());
    uc_mem_write(uc, linear(STACK_SEG, sp), stack.data(), 2 * stack.size());
    wr(uc, UC_X86_REG_CS, cs);
    wr(uc, UC_X86_REG_IP, ip);
    wr(uc, UC_X86_REG_DS, ds);
    wr(uc, UC_X86_REG_ES, ds);
    wr(uc, UC_X86_REG_SS, STACK_SEG);
    wr(uc, UC_X86_REG_SP, sp);
    wr(uc, UC_X86_REG_BP, 0x1234);
    wr(uc, UC_X86_REG_SI, 0x5678);
    wr(uc, UC_X86_REG_DI, 0x9ABC);
    problem.clear();
    counted = 0;
    auto started = std::chrono::steady_clock::now();
    uc_err err = uc_emu_start(uc, linear(cs, ip), linear(ROUTINE_SEG, SENTINEL), ENTRY_MICROSECONDS,
                              host->counting_ ? ENTRY_BUDGET : 0);
    EntryCost& cost = costs[entry];
    cost.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    cost.instructions = counted;
    if (!problem.empty()) throw std::runtime_error(entry + ": " + problem);
    if (err != UC_ERR_OK) throw std::runtime_error(entry + ": " + uc_strerror(err));
    if (rd(uc, UC_X86_REG_CS) != ROUTINE_SEG || rd(uc, UC_X86_REG_IP) != SENTINEL)
      throw std::runtime_error(entry + ": did not return");
    if (rd(uc, UC_X86_REG_SP) != STACK_TOP - 2 * args.size()) throw std::runtime_error(entry + ": the stack is off");
    if (keeps_registers && (rd(uc, UC_X86_REG_DS) != ds || rd(uc, UC_X86_REG_BP) != 0x1234 || rd(uc, UC_X86_REG_SI) != 0x5678 ||
        rd(uc, UC_X86_REG_DI) != 0x9ABC))
      throw std::runtime_error(entry + ": BP, SI, DI or DS not kept");
    return static_cast<int16_t>(rd(uc, UC_X86_REG_AX));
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
  if (uc_open(UC_ARCH_X86, UC_MODE_16, &s.uc) != UC_ERR_OK) throw std::runtime_error("no emulator");
  uc_mem_map(s.uc, 0, 0x100000, UC_PROT_ALL);
  const uint8_t routines[] = {0xF4};
  uc_mem_write(s.uc, linear(ROUTINE_SEG, SENTINEL), routines, 1);
  uc_hook hook;
  uc_hook_add(s.uc, &hook, UC_HOOK_INTR, reinterpret_cast<void*>(State::on_interrupt), &s, 1, 0);
  if (counting_) uc_hook_add(s.uc, &hook, UC_HOOK_CODE, reinterpret_cast<void*>(State::on_code), &s, 1, 0);
  set_break(false);

  uint16_t table = get_word(26);
  if (table != 0) {
    uc_mem_write(s.uc, linear(IMAGE_SEG, 0), image_.data(), image_.size());
    uint16_t routine = get_word(table + 2 + 4 * subdrv);
    if (routine != 0) s.far_call("install", IMAGE_SEG, routine, IMAGE_SEG, {}, false);
    uc_mem_read(s.uc, linear(IMAGE_SEG, 0), image_.data(), image_.size());
    image_.resize(table);
    // What a configuration file loads: the saved bytes, nothing after them.
    std::vector<uint8_t> zeros(0x10000, 0);
    uc_mem_write(s.uc, linear(IMAGE_SEG, 0), zeros.data(), zeros.size());
  }
  uc_mem_write(s.uc, linear(IMAGE_SEG, 0), image_.data(), image_.size());
}

void ModuleTestHost::set_memory_end(uint16_t end) { state_->arena_end = end; }

ModuleTestHost::~ModuleTestHost() = default;

float ModuleTestHost::get_float(unsigned offset) const {
  float f;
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

void ModuleTestHost::set_break(bool on) {
  break_ = on;
  // brk: mov ax, on; retf. err: mov ax, answer; retf.
  const uint8_t brk[] = {0xB8, static_cast<uint8_t>(on), 0, 0xCB};
  const uint8_t err[] = {0xB8, static_cast<uint8_t>(err_answer_), 0, 0xCB};
  uc_mem_write(state_->uc, linear(ROUTINE_SEG, BRK_ROUTINE), brk, 4);
  uc_mem_write(state_->uc, linear(ROUTINE_SEG, ERR_ROUTINE), err, 4);
}

int ModuleTestHost::call(const char* entry, unsigned offset, const std::vector<uint16_t>& args) {
  uint16_t ip = get_word(offset), seg = get_word(offset + 2);
  return state_->far_call(entry, static_cast<uint16_t>(IMAGE_SEG + seg), ip, DATA_SEG, args);
}

int ModuleTestHost::saveadd() {
  // The image goes in as loaded from the configuration file, once.
  uc_mem_write(state_->uc, linear(IMAGE_SEG, 0), image_.data(), image_.size());
  return call("saveadd", 2, {BRK_ROUTINE, ROUTINE_SEG, ERR_ROUTINE, ROUTINE_SEG});
}
int ModuleTestHost::init(const std::string& name) {
  uc_mem_write(state_->uc, linear(DATA_SEG, 0x100), name.c_str(), name.size() + 1);
  return call("init", 6, {0x100});
}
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
  std::string bytes{static_cast<char>(image_.size() & 0xFF), static_cast<char>(image_.size() >> 8)};
  return bytes + std::string(image_.begin(), image_.end());
}

unsigned ModuleTestHost::paragraphs_in_use() const { return state_->in_use(); }

const EntryCost& ModuleTestHost::cost(const std::string& entry) const { return state_->costs.at(entry); }

}  // namespace corvid_test
