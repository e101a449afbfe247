// The services a plotting module may call, put into the runtime's table:
// INT 21h for its console, memory and handles (dos_services.cpp), INT 14h
// and 17h for the ports (bios_services.cpp), and the two routines the
// plotting program hands to saveadd (plot_callbacks.cpp).
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "drivers/runtime/services.h"
#include "penplot/device/device_outputs.h"
#include "penplot/device/module_memory.h"

namespace penplot {

// The runtime's terms every service is written in.
using drivers::runtime::Reg;
using drivers::runtime::Registers;
using drivers::runtime::Served;
using drivers::runtime::ServiceTable;
using drivers::runtime::Waits;

// The interrupts the two routines run: their code in emulated memory is
// MOV AH,0 / INT n / RETF, so that the table serves them like any service.
constexpr uint8_t BREAK_INTERRUPT = 0xF0;
constexpr uint8_t ERROR_INTERRUPT = 0xF1;
constexpr uint8_t CALLBACK_CODE_BYTES = 5;

struct ModuleServices {
  DeviceOutputs& outputs;
  ModuleMemory& memory;
  // Console output of the module (shown on standard error by penplot).
  std::function<void(std::string_view)> console;
  // Called after each write that sent bytes, for the progress line.
  std::function<void()> sent;
  // How long err waits before it asks for a retry, and how many retries
  // one failing write gets.
  int retry_wait_ms = 500;
  int retries = 5;

  // The bytes one call of the plotting program may write (a batch of line
  // calls counts as one); what the whole plot may open and write is the
  // outputs' (PortWatch, --max-files and --max-bytes).
  uint64_t max_call_bytes = uint64_t{16} << 20;

  // What the routines were asked, for -v and the tests.
  int break_tests = 0;
  int error_calls = 0;
  int retries_left = 5;
  // The error routine's pauses, in the plot and in this call, and how many
  // it may make.
  int retry_pauses = 0;
  int call_pauses = 0;
  int max_call_pauses = 10;
  int max_plot_pauses = 60;
  // This call's bytes, set to 0 with call_pauses before each call.
  uint64_t call_bytes = 0;

  // Counts `n` bytes about to be written; false, with the problem noted,
  // when they would pass a bound.
  bool may_write(std::size_t n);
  // Before each call of the plotting program.
  void begin_call() {
    call_bytes = 0;
    call_pauses = 0;
  }
  // After a write: one that went through gives the error routine its
  // retries again.
  void wrote(bool ok);
};

void add_dos_services(ServiceTable& table, ModuleServices& s);
void add_bios_services(ServiceTable& table, ModuleServices& s);
void add_plot_callbacks(ServiceTable& table, ModuleServices& s);

// The code of the break test and of the error routine, for a host to place.
void callback_code(uint8_t interrupt, uint8_t out[CALLBACK_CODE_BYTES]);

}  // namespace penplot
