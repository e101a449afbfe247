#include "drivers/format/drvdata.h"

#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

namespace drivers {
namespace {

// Every field lands on its own bytes, little-endian, and reads back as written.
TEST(Drvdata, FieldsSitAtTheirOffsetsLittleEndian) {
  uint8_t block[DRVDATA_SIZE] = {};
  drvdata d(block);
  d.set_flags(0x0880);
  d.set_install(0x1234);
  d.set_sizetab(0xABCD);
  d.set_xdpi(100.0f);  // 0x42C80000
  d.set_ywid(-1.5f);   // 0xBFC00000
  d.set_xmax(65535);
  d.set_ymax(599);
  d.set_npens(-2);
  d.set_minvel(1);
  d.set_maxvel(38);
  d.set_penvel(20);
  d.set_baud(7);
  d.set_nbit(8);
  d.set_nilace(10);

  EXPECT_EQ(block[0], 0x80);
  EXPECT_EQ(block[1], 0x08);
  EXPECT_EQ(block[26], 0x34);
  EXPECT_EQ(block[27], 0x12);
  EXPECT_EQ(block[28], 0xCD);
  EXPECT_EQ(block[29], 0xAB);
  const uint8_t xdpi[4] = {0x00, 0x00, 0xC8, 0x42};
  EXPECT_EQ(std::memcmp(block + 140, xdpi, 4), 0);
  const uint8_t ywid[4] = {0x00, 0x00, 0xC0, 0xBF};
  EXPECT_EQ(std::memcmp(block + 152, ywid, 4), 0);
  EXPECT_EQ(block[156], 0xFF);
  EXPECT_EQ(block[157], 0xFF);
  EXPECT_EQ(get_word(block + 158), 599);
  EXPECT_EQ(block[160], 0xFE);
  EXPECT_EQ(block[161], 0xFF);
  EXPECT_EQ(get_word(block + 162), 1);
  EXPECT_EQ(get_word(block + 164), 38);
  EXPECT_EQ(get_word(block + 166), 20);
  EXPECT_EQ(get_word(block + 168), 7);
  EXPECT_EQ(get_word(block + 170), 8);
  EXPECT_EQ(get_word(block + 172), 10);

  EXPECT_EQ(d.flags(), 0x0880);
  EXPECT_EQ(d.install(), 0x1234);
  EXPECT_EQ(d.sizetab(), 0xABCD);
  EXPECT_EQ(d.xdpi(), 100.0f);
  EXPECT_EQ(d.ywid(), -1.5f);
  EXPECT_EQ(d.xmax(), 65535);  // unsigned, not -1
  EXPECT_EQ(d.npens(), -2);    // signed
  EXPECT_EQ(d.maxvel(), 38);
}

// Bytes written by someone else (a module, a file) read as the 16-bit
// original would: signed ints sign-extend, floats keep every bit.
TEST(Drvdata, ReadsForeignBytes) {
  uint8_t block[DRVDATA_SIZE] = {};
  block[0] = 0x00;
  block[1] = 0x80;                                         // flags 0x8000
  block[2] = 0x10; block[3] = 0x00; block[4] = 0x34; block[5] = 0x12;  // saveadd 1234:0010
  const uint8_t nan[4] = {0x01, 0x00, 0xC0, 0x7F};         // a quiet NaN with payload
  std::memcpy(block + 148, nan, 4);
  block[168] = 0xFF;
  block[169] = 0xFF;
  std::memcpy(block + 174, "DR", 2);
  drvdata d(block);
  EXPECT_EQ(d.flags(), -32768);
  EXPECT_EQ(d.saveadd(), (FarAddress{0x0010, 0x1234}));
  EXPECT_TRUE(std::isnan(d.xwid()));
  d.set_xwid(d.xwid());
  EXPECT_EQ(std::memcmp(block + 148, nan, 4), 0);
  EXPECT_EQ(d.baud(), -1);
  EXPECT_TRUE(d.id_ok());
  block[175] = 'r';
  EXPECT_FALSE(d.id_ok());
}

TEST(Drvdata, ModelTextStopsAtNulOrFieldEnd) {
  uint8_t block[DRVDATA_SIZE] = {};
  drvdata d(block);
  std::memcpy(d.model(), "Flatbed", 8);
  EXPECT_EQ(d.model_text(), "Flatbed");
  std::memset(d.model(), 'M', MODEL_LEN);
  EXPECT_EQ(d.model_text(), std::string(MODEL_LEN, 'M'));  // the device field is not read
}

}  // namespace
}  // namespace drivers
