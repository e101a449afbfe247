#include "install/driver_memory.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace install {
namespace {

// The image starts on a paragraph, inside the block, with room for the
// parameter block however short the image; the block starts all zero.
TEST(GetDrvMem, AlignsTheImageAndReplacesTheBlock) {
  for (unsigned size : {0u, 1u, 175u, 176u, 177u, 4099u, 65535u}) {
    GetDrvMem(size);
    auto address = reinterpret_cast<uintptr_t>(driver);
    EXPECT_EQ(address % 16, 0u) << size;
    EXPECT_GE(driver, drvmem.get());
    EXPECT_LT(driver - drvmem.get(), 16);
    EXPECT_EQ(drvlen, size);
    unsigned room = size < DRVDATA_SIZE ? DRVDATA_SIZE : size;
    for (unsigned i = 0; i < room; ++i) ASSERT_EQ(driver[i], 0) << size << " at " << i;
    driver[room - 1] = 0xAA;  // the last byte is ours (ASan sees a write past it)
  }
}

}  // namespace
}  // namespace install
