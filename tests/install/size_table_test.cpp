#include "install/size_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "install/driver_memory.h"

namespace install {
namespace {

// A 220-byte image: the block, then a table at 176 of two entries and the
// names "Big" at 206 and "Small" at 210, then four spare bytes.
void make_image(unsigned len = 220) {
  GetDrvMem(len);
  dd().set_sizetab(176);
  put_word(driver + 176, 206);
  put_float(driver + 178, 10.0f);
  put_float(driver + 182, 7.5f);
  put_word(driver + 186, 210);
  put_float(driver + 188, 5.0f);
  put_float(driver + 192, 4.0f);
  put_word(driver + 196, 0);  // the end mark
  std::memcpy(driver + 206, "Big", 4);
  std::memcpy(driver + 210, "Small", 6);
}

TEST(SizeTable, ReadsEntriesUpToTheEndMark) {
  make_image();
  ASSERT_EQ(sizetab_count(), 2);
  st e = sizetab_entry(1);
  EXPECT_EQ(e.x, 5.0f);
  EXPECT_EQ(e.y, 4.0f);
  EXPECT_STREQ(st_name(e), "Small");
  EXPECT_STREQ(st_name(sizetab_entry(0)), "Big");
}

// Offsets outside the image end the table where they occur.
TEST(SizeTable, OffsetsOutsideTheImageEndTheTable) {
  struct Case {
    const char* what;
    void (*spoil)();
    unsigned len;
    int count;
  };
  const Case cases[] = {
      {"no table", [] { dd().set_sizetab(0); }, 220, 0},
      {"table past the end", [] { dd().set_sizetab(220); }, 220, 0},
      {"first entry cut by the end", [] { dd().set_sizetab(212); }, 220, 0},
      {"name past the end", [] { put_word(driver + 186, 220); }, 220, 1},
      {"name without NUL before the end", [] { std::memset(driver + 210, 'x', 10); }, 220, 1},
      {"image shorter than the block", [] {}, 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    make_image(220);
    c.spoil();
    drvlen = c.len;  // as if the image ended there
    EXPECT_EQ(sizetab_count(), c.count);
    for (int k = 0; k < c.count; ++k) EXPECT_LT(std::strlen(st_name(sizetab_entry(k))), 220u);
  }
}

}  // namespace
}  // namespace install
