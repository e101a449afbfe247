// The narrow channel between a program and the process that runs its
// module code: messages of a type byte and a payload, in shared memory.
// Nothing else passes between the two.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace drivers::runtime {

// A message's payload is at most this long: the whole emulated PC and a
// little more.
constexpr uint32_t MAX_MESSAGE = (1u << 20) + 256;

enum class Message : uint8_t {
  // Program to contained process.
  SERVICES = 1,  // the table: (interrupt, function, waits) triples
  LOAD,          // segment, bytes
  ROUTINE,       // segment, offset, interrupt, function
  READ,          // at, length
  WRITE,         // at, bytes
  CALL,          // entry, frame, budget, restart point, arguments
  SERVED,        // a service's end: Served, waited ns, registers
  // Contained process to program.
  ANSWER,        // a bool, then for READ the bytes
  SERVICE,       // interrupt, function, registers: serve this one
  DONE,          // the call's CallResult, then the registers
};

// Bytes written in the channel's order (little-endian).
class Packer {
 public:
  Packer& u8(uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  Packer& u16(uint16_t v) { return u8(static_cast<uint8_t>(v)).u8(static_cast<uint8_t>(v >> 8)); }
  Packer& u32(uint32_t v) { return u16(static_cast<uint16_t>(v)).u16(static_cast<uint16_t>(v >> 16)); }
  Packer& u64(uint64_t v) { return u32(static_cast<uint32_t>(v)).u32(static_cast<uint32_t>(v >> 32)); }
  Packer& raw(const void* data, size_t len);

  std::vector<uint8_t> bytes;
};

// Reads what a Packer wrote; a read past the end gives 0 and marks the
// message as bad.
class Unpacker {
 public:
  explicit Unpacker(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
  uint8_t u8();
  uint16_t u16();
  uint32_t u32();
  uint64_t u64();
  // The rest of the message.
  std::vector<uint8_t> rest();
  bool ok() const { return ok_; }
  size_t left() const { return bytes_.size() - at_; }

 private:
  const std::vector<uint8_t>& bytes_;
  size_t at_ = 0;
  bool ok_ = true;
};

// Two mailboxes in memory both processes share, one each way: the
// program and the contained process take turns, so that a box is always
// empty when it is filled. The one waiting looks at its box for a few
// microseconds before it sleeps on it: most answers come sooner, and a
// sleep and a wake-up cost more than a whole service. Either side may be
// hostile to the other's reading: what is taken from a box is copied out
// and checked before use.
class Channel {
 public:
  struct Shared;
  // The shared memory, made by the program as a memory file whose
  // descriptor (close-on-exec) goes to *fd; nullptr when it cannot be.
  static Shared* make_shared(int* fd);
  // The same memory, mapped by the emulator's program from the descriptor
  // it inherited; nullptr when it is not a channel's.
  static Shared* map_shared(int fd);
  static void unmap(Shared* shared);

  enum class Side { PROGRAM, CONTAINED };
  Channel(Shared* shared, Side side) : shared_(shared), side_(side) {}

  // False when the message does not fit or the other side does not empty
  // its box in time.
  bool send(Message type, const std::vector<uint8_t>& payload);
  // Waits at most timeout_ms (-1: for as long as `alive` says the other
  // side lives). False when it is gone, sent something malformed, or said
  // nothing in time (timed_out()).
  bool receive(Message* type, std::vector<uint8_t>* payload, int timeout_ms);
  bool timed_out() const { return timed_out_; }

  // Words the program publishes for the value services (services.h), which
  // the contained process answers from, counting each call.
  static constexpr size_t VALUE_SLOTS = 4;
  void publish(size_t slot, uint16_t value);
  uint16_t published(size_t slot) const;
  void note_asked(size_t slot);
  uint32_t asked(size_t slot) const;
  // The calls a batch has begun, kept as it runs, for when the contained
  // process fails in the middle of one.
  void set_begun(uint32_t calls);
  uint32_t begun() const;

  // Asked every few milliseconds while waiting.
  void set_alive(bool (*alive)(void*), void* context) {
    alive_ = alive;
    alive_context_ = context;
  }

 private:
  Shared* shared_;
  Side side_;
  bool timed_out_ = false;
  bool (*alive_)(void*) = nullptr;
  void* alive_context_ = nullptr;
};

}  // namespace drivers::runtime
