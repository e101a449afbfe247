// A test's stand-in for the plotting program around one printer module: the
// module run in the suite's emulated PC (drivers/runtime), its installation routine
// answered from a script, its entries called in the order of the plotting
// contract, and what it writes to its output kept. Only the services a
// printer module needs are served; any other, a fault or a spent budget
// throws std::runtime_error naming the entry.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace corvid_test {

struct EntryCost {
  uint64_t instructions = 0;  // counted only when the host was made counting
  double seconds = 0;
};

class ModuleTestHost {
 public:
  // The module file NAME.drv of the build's drivers folder, installed as
  // sub-driver `subdrv` with the keys `keys`, and cut to what a
  // configuration file keeps of it.
  ModuleTestHost(const std::string& module, int subdrv, const std::string& keys = "",
                  bool count_instructions = false);

  // DOS's memory for the module: from paragraph 2000h up to `end` (A000h,
  // 640 KiB, unless told).
  void set_memory_end(uint16_t end);
  // DOS's memory from the paragraph after the image on, as a DOS that loaded
  // the module as a program would give it.
  void set_memory_after_image();
  ~ModuleTestHost();

  // The parameter block before the plot.
  float get_float(unsigned offset) const;
  void set_float(unsigned offset, float value);
  uint16_t get_word(unsigned offset) const;
  void set_word(unsigned offset, uint16_t value);
  unsigned image_size() const { return static_cast<unsigned>(image_.size()); }
  // The configuration file install would save for this module as it stands.
  std::string config_file() const;

  // The entries. Each returns the module's AX.
  int saveadd();
  int init(const std::string& name = "LPT1");
  int setpen(int pen);
  int line(int x1, int y1, int x2, int y2);
  int plot(int x, int y, int c, int h, int a);
  int term();

  // Makes the next `n` writes fail (the program's err routine says go on).
  void fail_writes(int n) { failing_writes_ = n; }
  // Makes the next `n` writes of more than one byte take only half.
  void shorten_writes(int n) { short_writes_ = n; }
  // The segments the module wrote its output from (DS at each INT 21h 40h).
  const std::vector<uint16_t>& write_segments() const { return write_segments_; }
  // How often the module called the program's err routine.
  int err_calls() const { return err_calls_; }
  // The program's err answer: 1 give up, 0 try again.
  void set_err_answer(int answer) { err_answer_ = answer; }
  void set_break(bool on);

  const std::string& output() const { return output_; }
  const std::string& opened_name() const { return opened_; }
  bool closed() const { return closed_; }
  unsigned paragraphs_in_use() const;       // blocks still taken
  unsigned most_paragraphs() const { return most_paragraphs_; }
  const EntryCost& cost(const std::string& entry) const;

  struct State;

 private:
  int call(const char* entry, unsigned offset, const std::vector<uint16_t>& args);

  std::vector<uint8_t> image_;
  std::string output_, opened_;
  std::vector<uint16_t> write_segments_;
  bool closed_ = false;
  int failing_writes_ = 0, short_writes_ = 0, err_answer_ = 1, err_calls_ = 0;
  bool break_ = false;
  bool counting_;
  unsigned most_paragraphs_ = 0;
  std::unique_ptr<State> state_;
};

}  // namespace corvid_test
