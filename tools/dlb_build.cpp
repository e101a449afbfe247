// Packs driver modules into a driver library (INSTALL.DLB).
//
//   dlb_build MANIFEST OUTPUT.DLB [--modules DIR]
//
// The manifest is read line by line; '#' starts a comment line and blank
// lines are ignored. Module files are looked up in DIR, by default the
// directory of OUTPUT.DLB.
//
//   header new VV FIRST SECOND  new form: version digits (up to 2), the first
//                               library text (up to 6) and the second (up to 4)
//   header old                  old form: the TOC size word right after the magic
//   module FNAME FILE           a TOC entry for the module in FILE ("-": none);
//                               FNAME up to 8 characters
//   device NAME                 a device of the last module: the rest of the
//                               line; sub-driver numbers 0, 1, ... in order
//
// Directives for broken and large test libraries:
//
//   devices N TEXT              N devices of the last module, named TEXT and
//                               1 .. N zero-padded to the digits of N
//   size N                      the last entry's size word is N; its bytes are
//                               written as built, padded with zeros up to N
//   ndrv N                      the last entry's device count is N
//   drvpos N / drvsiz N         the last entry's module offset / length
//   raw XX XX ...               bytes (hex) added to the TOC at this point
//   noend                       no terminating 0 size word
//   tocsize N                   the TOC size word is N (the bytes as built)
//   magic TEXT                  the first 6 bytes (TEXT is padded with NULs)
//   truncate N                  the file is cut after N bytes
//
// The modules follow the TOC in entry order. An old-form library is padded
// with zeros to the 208 bytes that are read as its header.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/format/library_layout.h"
#include "drivers/format/little_endian.h"

namespace {

using namespace drivers;
using Bytes = std::vector<unsigned char>;

struct Entry {
  std::string fname;
  Bytes module;
  std::vector<std::string> names;
  std::optional<unsigned long> size, ndrv, drvpos, drvsiz;
};

// A TOC piece: an entry or raw bytes.
struct Piece {
  bool raw = false;
  Entry entry;
  Bytes bytes;
};

struct Library {
  bool new_form = false;
  bool have_header = false;
  std::string version, first, second;
  std::string magic = LIBRARY_MAGIC;
  std::vector<Piece> toc;
  bool end = true;
  std::optional<unsigned long> tocsize, truncate;
};

std::string manifest_name;
int line_no = 0;

[[noreturn]] void fail(const std::string& message) {
  if (line_no > 0)
    std::fprintf(stderr, "dlb_build: %s:%d: %s\n", manifest_name.c_str(), line_no, message.c_str());
  else
    std::fprintf(stderr, "dlb_build: %s\n", message.c_str());
  std::exit(1);
}

unsigned long number(const std::string& word, unsigned long max) {
  char* end = nullptr;
  unsigned long value = std::strtoul(word.c_str(), &end, 0);
  if (word.empty() || *end != '\0' || value > max) fail("bad number: " + word);
  return value;
}

// Every number was checked against its field's width as it was read.
void put16(Bytes& out, std::size_t at, unsigned long value) {
  put_word(out.data() + at, static_cast<uint16_t>(value));
}

void put32(Bytes& out, std::size_t at, unsigned long value) {
  put_dword(out.data() + at, static_cast<uint32_t>(value));
}

void put_text(Bytes& out, std::size_t at, const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) out[at + i] = static_cast<unsigned char>(text[i]);
}

Bytes read_file(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) fail("cannot read module " + name);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Entry& last_entry(Library& lib) {
  for (auto it = lib.toc.rbegin(); it != lib.toc.rend(); ++it)
    if (!it->raw) return it->entry;
  fail("no module yet");
}

void add_devices(Entry& entry, unsigned long count, const std::string& text) {
  int digits = static_cast<int>(std::to_string(count).size());
  for (unsigned long i = 1; i <= count; ++i) {
    char num[16];
    std::snprintf(num, sizeof num, "%0*lu", digits, i);
    entry.names.push_back(text + num);
  }
}

Library read_manifest(const std::string& manifest, const std::string& modules) {
  std::ifstream in(manifest, std::ios::binary);
  if (!in) fail("cannot read " + manifest);
  Library lib;
  std::string line;
  while (std::getline(in, line)) {
    ++line_no;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string word;
    if (!(words >> word) || word[0] == '#') continue;
    // The rest of the line after the directive and one blank.
    std::size_t start = line.find(word) + word.size();
    std::string rest = start < line.size() ? line.substr(start + 1) : "";
    std::vector<std::string> args;
    for (std::string a; words >> a;) args.push_back(a);
    auto want = [&](std::size_t n) {
      if (args.size() != n) fail(word + ": expected " + std::to_string(n) + " arguments");
    };

    if (word == "header") {
      if (args.empty()) fail("header: new or old");
      lib.have_header = true;
      if (args[0] == "old") {
        want(1);
      } else if (args[0] == "new") {
        want(4);
        lib.new_form = true;
        lib.version = args[1], lib.first = args[2], lib.second = args[3];
        if (lib.version.size() > HDR_VERSION_WIDTH || lib.first.size() > HDR_FIRST_WIDTH ||
            lib.second.size() > HDR_SECOND_WIDTH)
          fail("header: texts of up to 2, 6 and 4 characters");
      } else {
        fail("header: new or old");
      }
    } else if (word == "module") {
      want(2);
      if (args[0].size() > TOCITEM_FNAME_LEN) fail("module: a name of up to 8 characters");
      Piece piece;
      piece.entry.fname = args[0];
      if (args[1] != "-") piece.entry.module = read_file(modules + "/" + args[1]);
      lib.toc.push_back(piece);
    } else if (word == "device") {
      if (rest.empty()) fail("device: a name");
      last_entry(lib).names.push_back(rest);
    } else if (word == "devices") {
      if (args.size() < 2) fail("devices: a count and a text");
      std::size_t at = rest.find(args[0]) + args[0].size() + 1;
      add_devices(last_entry(lib), number(args[0], 65535), rest.substr(at));
    } else if (word == "size") {
      want(1), last_entry(lib).size = number(args[0], 0xFFFF);
    } else if (word == "ndrv") {
      want(1), last_entry(lib).ndrv = number(args[0], 0xFFFF);
    } else if (word == "drvpos") {
      want(1), last_entry(lib).drvpos = number(args[0], 0xFFFFFFFF);
    } else if (word == "drvsiz") {
      want(1), last_entry(lib).drvsiz = number(args[0], 0xFFFF);
    } else if (word == "raw") {
      Piece piece;
      piece.raw = true;
      for (const auto& a : args) {
        char* end = nullptr;
        unsigned long b = std::strtoul(a.c_str(), &end, 16);
        if (*end != '\0' || b > 0xFF) fail("raw: hex bytes");
        piece.bytes.push_back(static_cast<unsigned char>(b));
      }
      lib.toc.push_back(piece);
    } else if (word == "noend") {
      want(0), lib.end = false;
    } else if (word == "tocsize") {
      want(1), lib.tocsize = number(args[0], 0xFFFF);
    } else if (word == "magic") {
      want(1);
      if (args[0].size() > LIBRARY_MAGIC_SIZE) fail("magic: up to 6 characters");
      lib.magic = args[0];
    } else if (word == "truncate") {
      want(1), lib.truncate = number(args[0], 0xFFFFFFFF);
    } else {
      fail("unknown directive " + word);
    }
  }
  line_no = 0;
  if (!lib.have_header) fail(manifest + ": no header line");
  return lib;
}

Bytes entry_bytes(const Entry& e, std::size_t module_pos) {
  std::size_t length = TOCITEM_NAMES;
  for (const auto& n : e.names) length += n.size() + 1;
  if (e.size) {
    if (*e.size > length) length = *e.size;
  } else if (length > 0xFFFF) {
    fail("module " + e.fname + ": too many names for one entry");
  }
  if (!e.drvsiz && e.module.size() > 0xFFFF) fail("module " + e.fname + " is over 65535 bytes");
  Bytes out(length, 0);
  put16(out, TOCITEM_SIZE, e.size ? *e.size : length);
  put_text(out, TOCITEM_FNAME, e.fname);
  put16(out, TOCITEM_NDRV, e.ndrv ? *e.ndrv : e.names.size());
  put32(out, TOCITEM_DRVPOS, e.drvpos ? *e.drvpos : module_pos);
  put16(out, TOCITEM_DRVSIZ, e.drvsiz ? *e.drvsiz : e.module.size());
  std::size_t at = TOCITEM_NAMES;
  for (const auto& n : e.names) {
    put_text(out, at, n);
    at += n.size() + 1;
  }
  return out;
}

Bytes build(const Library& lib) {
  std::size_t toc_at = (lib.new_form ? NEW_TOC_OFFSET : OLD_TOC_OFFSET) + 2;
  // The TOC's length is known before the module offsets are: entries grow
  // only with their names.
  std::size_t toc_length = lib.end ? 2 : 0;
  for (const auto& p : lib.toc)
    toc_length += p.raw ? p.bytes.size() : entry_bytes(p.entry, 0).size();
  if (!lib.tocsize && toc_length > 0xFFFF) fail("the TOC is over 65535 bytes");

  Bytes toc;
  std::size_t module_pos = toc_at + toc_length;
  for (const auto& p : lib.toc) {
    Bytes piece = p.raw ? p.bytes : entry_bytes(p.entry, module_pos);
    toc.insert(toc.end(), piece.begin(), piece.end());
    if (!p.raw) module_pos += p.entry.module.size();
  }
  if (lib.end) toc.insert(toc.end(), {0, 0});
  unsigned long tocsize = lib.tocsize ? *lib.tocsize : toc.size();

  Bytes out(toc_at, 0);
  put_text(out, 0, lib.magic);
  if (lib.new_form) {
    for (unsigned i = 0; i < 3; ++i) put16(out, LIBRARY_MAGIC_SIZE + 2 * i, NEW_FORM_WORDS[i]);
    put_text(out, HDR_FIRST_TEXT, lib.first);
    put_text(out, HDR_SECOND_TEXT, lib.second);
    put_text(out, HDR_VERSION, lib.version);
  } else if (tocsize == NEW_FORM_WORDS[0] && toc.size() >= 4 && get_word(toc.data()) == NEW_FORM_WORDS[1] &&
             get_word(toc.data() + 2) == NEW_FORM_WORDS[2]) {
    fail("this old-form library would read as new-form");
  }
  put16(out, toc_at - 2, tocsize);
  out.insert(out.end(), toc.begin(), toc.end());
  for (const auto& p : lib.toc)
    if (!p.raw) out.insert(out.end(), p.entry.module.begin(), p.entry.module.end());
  if (!lib.new_form && out.size() < OLD_HEADER_READ) out.resize(OLD_HEADER_READ, 0);
  if (lib.truncate && *lib.truncate < out.size()) out.resize(*lib.truncate);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::string manifest, output, modules;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--modules" && i + 1 < argc) {
      modules = argv[++i];
    } else if (manifest.empty()) {
      manifest = arg;
    } else if (output.empty()) {
      output = arg;
    } else {
      manifest.clear();
      break;
    }
  }
  if (manifest.empty() || output.empty()) {
    std::fprintf(stderr, "usage: dlb_build MANIFEST OUTPUT.DLB [--modules DIR]\n");
    return 2;
  }
  if (modules.empty()) {
    std::size_t slash = output.find_last_of('/');
    modules = slash == std::string::npos ? "." : output.substr(0, slash);
  }
  manifest_name = manifest;
  Bytes bytes = build(read_manifest(manifest, modules));
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) fail("cannot write " + output);
  return 0;
}
