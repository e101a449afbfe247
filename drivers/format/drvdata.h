// The parameter block at the head of every driver module, read and written
// byte for byte: install configures it, and the plotting programs that later
// load the configured module know only these offsets, so nothing here may
// depend on how the compiler lays out a struct or orders the bytes of a number.
#pragma once
#include <cstdint>
#include <string_view>

#include "drivers/format/little_endian.h"

namespace drivers {

constexpr unsigned DRVDATA_SIZE = 176;
constexpr unsigned MODEL_LEN = 30;
constexpr unsigned DEVICE_LEN = 80;

// Field offsets inside the block.
constexpr unsigned DD_FLAGS = 0;
constexpr unsigned DD_SAVEADD = 2;
constexpr unsigned DD_INIT = 6;
constexpr unsigned DD_SETPEN = 10;
constexpr unsigned DD_LINE = 14;
constexpr unsigned DD_PLOT = 18;
constexpr unsigned DD_TERM = 22;
constexpr unsigned DD_INSTALL = 26;
constexpr unsigned DD_SIZETAB = 28;
constexpr unsigned DD_MODEL = 30;
constexpr unsigned DD_DEVICE = 60;
constexpr unsigned DD_XDPI = 140;
constexpr unsigned DD_YDPI = 144;
constexpr unsigned DD_XWID = 148;
constexpr unsigned DD_YWID = 152;
constexpr unsigned DD_XMAX = 156;
constexpr unsigned DD_YMAX = 158;
constexpr unsigned DD_NPENS = 160;
constexpr unsigned DD_MINVEL = 162;
constexpr unsigned DD_MAXVEL = 164;
constexpr unsigned DD_PENVEL = 166;
constexpr unsigned DD_BAUD = 168;
constexpr unsigned DD_NBIT = 170;
constexpr unsigned DD_NILACE = 172;
constexpr unsigned DD_ID = 174;

// Bits of the block's flags word that install acts on and the plotting
// programs honour; the module owns the rest.
constexpr int DF_ROTATE = 0x0080;
constexpr int DF_SIZE8 = 0x0200;
constexpr int DF_PENS = 0x0800;

// Little-endian floats at any byte address (the words: little_endian.h).
float get_float(const uint8_t* p);
void put_float(uint8_t* p, float v);

struct FarAddress {
  uint16_t offset;
  uint16_t segment;
  bool operator==(const FarAddress&) const = default;
};

// A view of the 176 bytes at `block`; the caller keeps them alive. Signed
// fields take an int and keep its low 16 bits, as the 16-bit original did.
class drvdata {
 public:
  explicit drvdata(uint8_t* block) : b_(block) {}

  uint8_t* bytes() const { return b_; }

  int flags() const { return sword(DD_FLAGS); }
  void set_flags(int v) { put_word(b_ + DD_FLAGS, static_cast<uint16_t>(v)); }

  FarAddress saveadd() const { return far(DD_SAVEADD); }
  FarAddress init() const { return far(DD_INIT); }
  FarAddress setpen() const { return far(DD_SETPEN); }
  FarAddress line() const { return far(DD_LINE); }
  FarAddress plot() const { return far(DD_PLOT); }
  FarAddress term() const { return far(DD_TERM); }

  uint16_t install() const { return get_word(b_ + DD_INSTALL); }
  void set_install(uint16_t v) { put_word(b_ + DD_INSTALL, v); }
  uint16_t sizetab() const { return get_word(b_ + DD_SIZETAB); }
  void set_sizetab(uint16_t v) { put_word(b_ + DD_SIZETAB, v); }

  // The raw 30 and 80 bytes; neither need hold a NUL.
  char* model() const { return reinterpret_cast<char*>(b_ + DD_MODEL); }
  char* device() const { return reinterpret_cast<char*>(b_ + DD_DEVICE); }
  // The model name up to its NUL, or all 30 bytes when there is none.
  std::string_view model_text() const;

  float xdpi() const { return get_float(b_ + DD_XDPI); }
  void set_xdpi(float v) { put_float(b_ + DD_XDPI, v); }
  float ydpi() const { return get_float(b_ + DD_YDPI); }
  void set_ydpi(float v) { put_float(b_ + DD_YDPI, v); }
  float xwid() const { return get_float(b_ + DD_XWID); }
  void set_xwid(float v) { put_float(b_ + DD_XWID, v); }
  float ywid() const { return get_float(b_ + DD_YWID); }
  void set_ywid(float v) { put_float(b_ + DD_YWID, v); }

  // The dot areas are read as unsigned.
  uint16_t xmax() const { return get_word(b_ + DD_XMAX); }
  void set_xmax(uint16_t v) { put_word(b_ + DD_XMAX, v); }
  uint16_t ymax() const { return get_word(b_ + DD_YMAX); }
  void set_ymax(uint16_t v) { put_word(b_ + DD_YMAX, v); }

  int npens() const { return sword(DD_NPENS); }
  void set_npens(int v) { put_word(b_ + DD_NPENS, static_cast<uint16_t>(v)); }
  int minvel() const { return sword(DD_MINVEL); }
  void set_minvel(int v) { put_word(b_ + DD_MINVEL, static_cast<uint16_t>(v)); }
  int maxvel() const { return sword(DD_MAXVEL); }
  void set_maxvel(int v) { put_word(b_ + DD_MAXVEL, static_cast<uint16_t>(v)); }
  int penvel() const { return sword(DD_PENVEL); }
  void set_penvel(int v) { put_word(b_ + DD_PENVEL, static_cast<uint16_t>(v)); }
  int baud() const { return sword(DD_BAUD); }
  void set_baud(int v) { put_word(b_ + DD_BAUD, static_cast<uint16_t>(v)); }
  int nbit() const { return sword(DD_NBIT); }
  void set_nbit(int v) { put_word(b_ + DD_NBIT, static_cast<uint16_t>(v)); }
  int nilace() const { return sword(DD_NILACE); }
  void set_nilace(int v) { put_word(b_ + DD_NILACE, static_cast<uint16_t>(v)); }

  // The two signature bytes, "DR" in a sound module.
  char* id() const { return reinterpret_cast<char*>(b_ + DD_ID); }
  bool id_ok() const { return b_[DD_ID] == 'D' && b_[DD_ID + 1] == 'R'; }

 private:
  int sword(unsigned off) const { return static_cast<int16_t>(get_word(b_ + off)); }
  FarAddress far(unsigned off) const { return {get_word(b_ + off), get_word(b_ + off + 2)}; }

  uint8_t* b_;
};

}  // namespace drivers
