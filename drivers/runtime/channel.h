// The narrow channel between a program and the process that runs its
// module code: messages of a type byte and a payload, each led by its
// length, over a stream socket. Nothing else passes between the two.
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

class Channel {
 public:
  explicit Channel(int fd) : fd_(fd) {}
  // False when the other side has gone.
  bool send(Message type, const std::vector<uint8_t>& payload);
  // Waits at most timeout_ms (-1: for ever). False when the other side has
  // gone, sent something malformed, or said nothing in time (timed_out()).
  bool receive(Message* type, std::vector<uint8_t>* payload, int timeout_ms);
  bool timed_out() const { return timed_out_; }
  int fd() const { return fd_; }

 private:
  bool read_fully(void* out, size_t len, int timeout_ms);

  int fd_;
  bool timed_out_ = false;
};

}  // namespace drivers::runtime
