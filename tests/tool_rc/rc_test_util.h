/*
 * Gives each test a throwaway folder, builds small images in memory and compiles script text from
 * that folder. A test writes the files its script refers to first, then calls compile, which saves
 * the script beside them and passes the compiler the platform options. Faults leave compile as
 * exceptions for the test to catch.
 */
#pragma once
// Shared helpers of the resource compiler's tests: a private folder, tiny image files, and a
// compile call that reads the platform headers the way the build does.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "tools/rc/rc_model.h"

namespace rctest {

class TempDir {
 public:
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy of the
  // pattern. An empty TMPDIR counts as unset. If no folder can be made the path stays empty, and
  // the destructor then removes nothing.
  TempDir() {
    const char* base = getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/plov_rc_XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    path_ = mkdtemp(buf.data()) ? buf.data() : "";
  }
  ~TempDir() {
    if (!path_.empty()) {
      std::string cmd = "rm -rf '" + path_ + "'";
      if (system(cmd.c_str()) != 0) {
      }
    }
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream out(file(name), std::ios::binary);
    out << text;
  }
  void write(const std::string& name, const std::vector<uint8_t>& data) const {
    std::ofstream out(file(name), std::ios::binary);
    out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
  }

 private:
  std::string path_;
};

// Low byte first, whatever the host's byte order: 0x1234 is stored as 34 12.
inline void put16(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
inline void put32(std::vector<uint8_t>& v, uint32_t x) {
  put16(v, x & 0xffff);
  put16(v, x >> 16);
}

// A 24-bit bottom-up BMP of one colour (r, g, b).
inline std::vector<uint8_t> makeBmp(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  // BMP rows are padded to a multiple of 4 bytes: a width of 2 needs 6 bytes and takes 8.
  int row = (w * 3 + 3) & ~3;
  std::vector<uint8_t> v;
  v.push_back('B');
  v.push_back('M');
  // File size: 14 bytes of file header, 40 of info header, then the rows. A 2 by 2 picture gives
  // 54 + 16 = 70.
  put32(v, uint32_t(54 + row * h));
  put32(v, 0);
  put32(v, 54);
  put32(v, 40);
  put32(v, uint32_t(w));
  put32(v, uint32_t(h));
  put16(v, 1);
  put16(v, 24);
  put32(v, 0);
  put32(v, uint32_t(row * h));
  put32(v, 2835);
  put32(v, 2835);
  put32(v, 0);
  put32(v, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      v.push_back(b);
      v.push_back(g);
      v.push_back(r);
    }
    for (int p = w * 3; p < row; ++p) v.push_back(0);
  }
  return v;
}

// An ICO holding one 32-bit image of one colour.
inline std::vector<uint8_t> makeIco(int size, uint8_t r, uint8_t g, uint8_t b) {
  std::vector<uint8_t> dib;
  put32(dib, 40);
  put32(dib, uint32_t(size));
  // An icon's header counts the colour rows and the mask rows together, hence twice the height.
  put32(dib, uint32_t(size * 2));
  put16(dib, 1);
  put16(dib, 32);
  put32(dib, 0);
  put32(dib, 0);
  put32(dib, 0);
  put32(dib, 0);
  put32(dib, 0);
  put32(dib, 0);
  for (int i = 0; i < size * size; ++i) {
    dib.push_back(b);
    dib.push_back(g);
    dib.push_back(r);
    dib.push_back(255);
  }
  // The mask has one bit per pixel, with rows padded to 32 bits: size 16 takes 4 bytes a row, size
  // 33 takes 8.
  int maskRow = ((size + 31) / 32) * 4;
  for (int i = 0; i < maskRow * size; ++i) dib.push_back(0);
  std::vector<uint8_t> v;
  put16(v, 0);
  put16(v, 1);
  put16(v, 1);
  // The directory stores sizes in one byte. 256 wraps to 0, which the format reads as 256.
  v.push_back(uint8_t(size));
  v.push_back(uint8_t(size));
  v.push_back(0);
  v.push_back(0);
  put16(v, 1);
  put16(v, 32);
  put32(v, uint32_t(dib.size()));
  // Offset of the image: 6 bytes of header plus one directory entry of 16.
  put32(v, 22);
  v.insert(v.end(), dib.begin(), dib.end());
  return v;
}

inline rc::Options platformOptions() {
  rc::Options o;
  o.includeDirs.push_back(std::string(PLOV_SOURCE_DIR) + "/platform/win/include");
  o.includeDirs.push_back(PLOV_SOURCE_DIR);  // the scripts' headers name each other from the root
  o.preincludes = {"windows.h", "win_ctl.h"};
  return o;
}

inline rc::Script compile(const TempDir& dir, const std::string& text, const std::string& name = "test.rc") {
  dir.write(name, text);
  return rc::compileScript(dir.file(name), platformOptions());
}

}  // namespace rctest
