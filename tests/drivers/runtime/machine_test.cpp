#include "drivers/runtime/machine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace drivers::runtime {
namespace {

constexpr uint16_t IMAGE = 0x2000;
constexpr uint16_t DATA = 0x3000;
constexpr CallFrame FRAME{DATA, 0x4000, 0x10000};
constexpr Budget BUDGET{100'000, 1'000'000'000};

// A module of small entries, assembled by hand.
enum Entry : uint16_t {
  SUB_ARGS = 0x00,  // push bp / mov bp,sp / mov ax,[bp+6] / sub ax,[bp+8] / pop bp / retf
  DATA_SEG = 0x0B,  // mov ax,[0] / add ax,[es:2] / retf
  COUNTER = 0x14,   // mov ax,0 / inc word [cs:COUNTER+1] / retf
  FIXED = 0x1D,     // mov ax,5 / retf
  ENDLESS = 0x21,   // jmp $
  WAITS = 0x23,     // mov cx,40 / .l: int 60h / loop .l / xor ax,ax / retf
  UNSERVED = 0x2D,  // mov ah,5Ah / int 21h / retf
  CALLS_HOST = 0x32,  // call F100:0000 / retf
  IMAGE_LEN = 0x38,
};
const std::vector<uint8_t> MODULE = {
    0x55, 0x89, 0xE5, 0x8B, 0x46, 0x06, 0x2B, 0x46, 0x08, 0x5D, 0xCB,  // SUB_ARGS
    0xA1, 0x00, 0x00, 0x26, 0x03, 0x06, 0x02, 0x00, 0xCB,              // DATA_SEG
    0xB8, 0x00, 0x00, 0x2E, 0xFF, 0x06, 0x15, 0x00, 0xCB,              // COUNTER
    0xB8, 0x05, 0x00, 0xCB,                                            // FIXED
    0xEB, 0xFE,                                                        // ENDLESS
    0xB9, 0x28, 0x00, 0xCD, 0x60, 0xE2, 0xFC, 0x31, 0xC0, 0xCB,        // WAITS
    0xB4, 0x5A, 0xCD, 0x21, 0xCB,                                      // UNSERVED
    0x9A, 0x00, 0x00, 0x00, 0xF1, 0xCB,                                // CALLS_HOST
};

class MachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(MODULE.size(), size_t{IMAGE_LEN});
    ASSERT_TRUE(pc.load(IMAGE, MODULE.data(), MODULE.size()));
  }
  CallResult call(uint16_t entry, std::initializer_list<uint16_t> args = {}, Budget budget = BUDGET) {
    return pc.call({IMAGE, entry}, args, FRAME, budget);
  }

  ServiceTable services;
  Machine pc{services};
};

// One engine serves a plot's thousands of calls, each with its own
// arguments, pushed right to left.
TEST_F(MachineTest, ManyCallsOnOneEngineTakeTheirArgumentsInOrder) {
  for (int i = 0; i < 3000; ++i) {
    auto a = static_cast<uint16_t>(i * 7), b = static_cast<uint16_t>(i);
    CallResult r = call(SUB_ARGS, {a, b, 0xFFFF});
    ASSERT_EQ(r.end, CallEnd::RETURNED) << i;
    ASSERT_EQ(r.ax, static_cast<int16_t>(a - b)) << i;
  }
  EXPECT_EQ(call(SUB_ARGS, {1, 3}).ax, -2);
  EXPECT_EQ(pc.registers().get(Reg::SS), FRAME.stack_segment);
  EXPECT_EQ(pc.registers().get(Reg::DS), DATA);
}

// Where each call stopped, and, when asked, how many instructions it ran.
TEST_F(MachineTest, TellsWhereACallStoppedAndWhatItRan) {
  pc.count_instructions(true);
  struct Case {
    uint16_t entry;
    CallEnd end;
    uint16_t cs, ip;
    uint64_t instructions;
  };
  const Case cases[] = {
      {FIXED, CallEnd::RETURNED, SENTINEL_SEGMENT, SENTINEL_OFFSET, 2},
      {SUB_ARGS, CallEnd::RETURNED, SENTINEL_SEGMENT, SENTINEL_OFFSET, 6},
      {UNSERVED, CallEnd::UNSUPPORTED_INT, IMAGE, UNSERVED + 4, 2},  // after its INT
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    CallResult r = call(c.entry, {3, 1});
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.cs, c.cs);
    EXPECT_EQ(r.ip, c.ip);
    EXPECT_EQ(r.instructions, c.instructions);
  }
  pc.count_instructions(false);
  EXPECT_EQ(call(SUB_ARGS, {3, 1}).instructions, 0u);
}

// Stores to a page holding code take the emulator's slow path: counted on
// request, those to the image apart from the rest.
TEST_F(MachineTest, CountsStoresToPagesHoldingCode) {
  pc.count_code_page_stores(true);
  for (int i = 0; i < 3; ++i) {
    CallResult r = call(COUNTER);
    EXPECT_EQ(r.image_code_stores, 1u);  // its own counter, in the image
    EXPECT_EQ(r.other_code_stores, 0u);
  }
  CallResult r = call(SUB_ARGS, {5, 2});  // pushes onto a stack of its own page
  EXPECT_EQ(r.ax, 3);
  EXPECT_EQ(r.image_code_stores + r.other_code_stores, 0u);
  pc.count_code_page_stores(false);
  EXPECT_EQ(call(COUNTER).image_code_stores, 0u);
}

TEST_F(MachineTest, DataSegmentIsDsAndEs) {
  const uint16_t words[] = {1000, 234};
  ASSERT_TRUE(pc.write(linear(DATA, 0), words, sizeof words));
  EXPECT_EQ(call(DATA_SEG).ax, 1234);
}

// Code the module rewrites, and code the host writes over, runs as it now
// stands on the next call, although the engine translated it before.
TEST_F(MachineTest, RewrittenCodeRunsAsRewritten) {
  for (int16_t n = 0; n < 50; ++n) ASSERT_EQ(call(COUNTER).ax, n);

  ASSERT_EQ(call(FIXED).ax, 5);
  const uint8_t seven[] = {0xB8, 0x07, 0x00};
  ASSERT_TRUE(pc.write(linear(IMAGE, FIXED), seven, sizeof seven));
  EXPECT_EQ(call(FIXED).ax, 7);
  ASSERT_TRUE(pc.load(IMAGE, MODULE.data(), MODULE.size()));
  EXPECT_EQ(call(FIXED).ax, 5);
  EXPECT_EQ(call(COUNTER).ax, 0);
}

// Each call has its own budget; one that spends it leaves the machine
// usable for the next.
TEST_F(MachineTest, EachCallHasItsOwnBudget) {
  EXPECT_EQ(call(ENDLESS, {}, {1000, 1'000'000'000}).end, CallEnd::BUDGET);
  EXPECT_EQ(call(ENDLESS, {}, {1'000'000'000'000, 50'000'000}).end, CallEnd::TIME_LIMIT);
  EXPECT_EQ(call(FIXED, {}, {2, 1'000'000'000}).end, CallEnd::RETURNED);
  EXPECT_EQ(call(FIXED, {}, {1, 1'000'000'000}).end, CallEnd::BUDGET);
  EXPECT_EQ(call(SUB_ARGS, {9, 4}).ax, 5);
}

// A service that waits (for a key, for a slow device) does not spend the
// call's time, whether all its time is waiting or it says how much was;
// one that does not wait does.
TEST_F(MachineTest, WaitingIsNotTheCallsTime) {
  struct Case {
    const char* what;
    Waits waits;
    bool says;
    CallEnd end;
  };
  const Case cases[] = {
      {"waits", Waits::YES, false, CallEnd::RETURNED},
      {"says it waited", Waits::NO, true, CallEnd::RETURNED},
      {"does not wait", Waits::NO, false, CallEnd::TIME_LIMIT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ServiceTable table;
    int served = 0;
    table.add(0x60, 0x00, c.waits, [&served, &c](Registers& r) {
      ++served;
      auto begun = std::chrono::steady_clock::now();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (c.says) r.add_waiting(std::chrono::nanoseconds(std::chrono::steady_clock::now() - begun).count());
      return Served::SERVED;
    });
    Machine machine(table);
    ASSERT_TRUE(machine.load(IMAGE, MODULE.data(), MODULE.size()));
    // 800 ms of sleeps against 400 ms of time: the rest is room for the
    // services' round trips on a busy machine.
    CallResult r = machine.call({IMAGE, WAITS}, {}, FRAME, {100'000, 400'000'000});
    EXPECT_EQ(r.end, c.end);
    if (c.end == CallEnd::RETURNED) {
      EXPECT_EQ(served, 40);
    } else {
      EXPECT_LT(served, 40);
    }
  }
}

// A routine of the host that the module calls far is answered by the
// table's service, with the module's registers to read.
TEST(MachineHostRoutineTest, AModuleCallsBackIntoTheHost) {
  ServiceTable table;
  int asked = 0;
  table.add(0x61, 0x02, Waits::NO, [&asked](Registers& r) {
    ++asked;
    r.set(Reg::AX, static_cast<uint16_t>(r.get(Reg::DS) == DATA ? 77 : 0));
    return Served::SERVED;
  });
  Machine pc(table);
  ASSERT_TRUE(pc.load(IMAGE, MODULE.data(), MODULE.size()));
  ASSERT_TRUE(pc.host_routine({0xF100, 0x0000}, 0x61, 0x02));
  for (int i = 1; i <= 3; ++i) {
    CallResult r = pc.call({IMAGE, CALLS_HOST}, {}, FRAME, BUDGET);
    EXPECT_EQ(r.end, CallEnd::RETURNED);
    EXPECT_EQ(r.ax, 77);
    EXPECT_EQ(asked, i);
  }
  // Rewritten, the routine runs as it now stands: a function the table lacks.
  ASSERT_TRUE(pc.host_routine({0xF100, 0x0000}, 0x61, 0x03));
  EXPECT_EQ(pc.call({IMAGE, CALLS_HOST}, {}, FRAME, BUDGET).end, CallEnd::UNSUPPORTED_INT);
}

TEST_F(MachineTest, AnUnservedServiceIsNamed) {
  CallResult r = call(UNSERVED);
  EXPECT_EQ(r.end, CallEnd::UNSUPPORTED_INT);
  EXPECT_EQ(r.ax, -1);
  EXPECT_EQ(r.interrupt, 0x21);
  EXPECT_EQ(r.function, 0x5A);
  r = call(WAITS);  // INT 60h, AH 0
  EXPECT_EQ(r.end, CallEnd::UNSUPPORTED_INT);
  EXPECT_EQ(r.interrupt, 0x60);
  EXPECT_EQ(r.function, 0x00);
}

// What a service throws stops the call and reaches the caller, and the
// machine serves the next call.
TEST(MachineServiceTest, AThrowingServiceStopsTheCallOnly) {
  ServiceTable table;
  int calls = 0;
  table.add(0x60, 0x00, Waits::NO, [&calls](Registers&) -> Served {
    if (++calls == 3) throw std::runtime_error("device gone");
    return Served::SERVED;
  });
  Machine pc(table);
  ASSERT_TRUE(pc.load(IMAGE, MODULE.data(), MODULE.size()));
  EXPECT_THROW(pc.call({IMAGE, WAITS}, {}, FRAME, BUDGET), std::runtime_error);
  EXPECT_EQ(calls, 3);
  CallResult r = pc.call({IMAGE, WAITS}, {}, FRAME, BUDGET);
  EXPECT_EQ(r.end, CallEnd::RETURNED);
  EXPECT_EQ(calls, 43);
}

TEST_F(MachineTest, RefusesWhatCannotBeCalled) {
  struct Case {
    const char* what;
    FarAddress entry;
    CallFrame frame;
    Budget budget;
  };
  const Case cases[] = {
      {"entry past the image", {IMAGE, IMAGE_LEN}, FRAME, BUDGET},
      {"entry before the image", {IMAGE - 1, 0x0F}, FRAME, BUDGET},
      {"stack over the image", {IMAGE, FIXED}, {DATA, IMAGE, 0x1000}, BUDGET},
      {"stack under 4 KiB", {IMAGE, FIXED}, {DATA, 0x4000, MIN_STACK - 2}, BUDGET},
      {"stack past the segment", {IMAGE, FIXED}, {DATA, 0x4000, 0x10002}, BUDGET},
      {"stack past conventional memory", {IMAGE, FIXED}, {DATA, 0x9F00, 0x10000}, BUDGET},
      {"no instructions", {IMAGE, FIXED}, FRAME, {0, 1'000'000'000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CallResult r = pc.call(c.entry, {}, c.frame, c.budget);
    EXPECT_EQ(r.end, CallEnd::BAD_CALL);
    EXPECT_EQ(r.ax, -1);
  }
  std::vector<uint16_t> too_many(MIN_STACK / 2, 0);
  EXPECT_EQ(pc.call({IMAGE, FIXED}, too_many, FRAME, BUDGET).end, CallEnd::BAD_CALL);
  // The stack may end right at the image or at conventional memory's end.
  EXPECT_EQ(pc.call({IMAGE, FIXED}, {}, {DATA, IMAGE - 0x100, 0x1000}, BUDGET).ax, 5);
  EXPECT_EQ(pc.call({IMAGE, FIXED}, {}, {DATA, 0x9000, 0x10000}, BUDGET).ax, 5);

  EXPECT_FALSE(pc.load(0xA000, MODULE.data(), 1));
  EXPECT_FALSE(pc.load(0x9FFF, MODULE.data(), 17));
  EXPECT_TRUE(pc.load(0x9FFF, MODULE.data(), 16));
}

}  // namespace
}  // namespace drivers::runtime
