/*
 * Tests the loaded parameter block field by field and prints a warning for each group that fails.
 * The tests are independent, so one bad block can give several lines, and nothing is changed or
 * returned.
 */
#include "install/verify_driver.h"

#include <cstring>

#include "install/console_output.h"
#include "install/driver_memory.h"

namespace install {

namespace {

// Written so that a value that is not a number fails too.
bool bad_measure(float v) { return !(v > 0.0f && v <= 32767.0f); }

// The dot count is formed in 16 bits, as the original did: 65535 dots wrap to 0.
bool wider_than_dots(uint16_t max, float dpi, float wid) {
  auto dots = static_cast<uint16_t>(max + 1);
  // The small addition absorbs rounding in the stored floats: max 1023 at 100 dpi gives 1024 / 100
  // = 10.24 inches, so a wid of 10.24 passes and 10.25 warns. The negation makes NaN warn as well.
  return !(dots / static_cast<double>(dpi) + 0.000001 >= static_cast<double>(wid));
}

}  // namespace

void VerifyDriver() {
  if (driver == nullptr) return;
  drvdata d = dd();
  // The name must hold its NUL within MODEL_LEN bytes.
  if (std::memchr(d.model(), 0, MODEL_LEN) == nullptr) con_puts("Bad model name. Continuing...\r\n");
  if (bad_measure(d.xdpi())) con_puts("Bad xdpi. Continuing...\r\n");
  if (bad_measure(d.ydpi())) con_puts("Bad ydpi. Continuing...\r\n");
  if (bad_measure(d.xwid())) con_puts("Bad xwid. Continuing...\r\n");
  if (bad_measure(d.ywid())) con_puts("Bad ywid. Continuing...\r\n");
  if (d.xmax() == 0 || d.ymax() == 0) con_puts("Bad xmax or ymax. Continuing...\r\n");
  if (wider_than_dots(d.xmax(), d.xdpi(), d.xwid())) con_puts("xwid > xmax. Continuing...\r\n");
  if (wider_than_dots(d.ymax(), d.ydpi(), d.ywid())) con_puts("ywid > ymax. Continuing...\r\n");
  if (d.minvel() > d.maxvel()) con_puts("minvel > maxvel. Continuing...\r\n");
  if (!d.id_ok()) con_puts("Bad id. Continuing...\r\n");
  if (d.npens() < 0 || d.baud() < 0 || d.baud() > 8) con_puts("Bad npens or baud. Continuing...\r\n");
  if (d.nbit() < 0 || d.nbit() > 8 || d.nilace() < 0 || d.nilace() > 10)
    con_puts("Bad nbit or nilace. Continuing...\r\n");
}

}  // namespace install
