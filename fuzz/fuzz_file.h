#pragma once
// The fuzzer's bytes as a file the code under test opens by name.
#include <unistd.h>

#include <cstdio>
#include <string>

namespace fuzzfile {

// A file of its own in the temporary folder, rewritten for every input.
inline const std::string& Path(const char* stem) {
  static const std::string path = std::string("/tmp/") + stem + "-" + std::to_string(getpid()) + ".bin";
  return path;
}

inline bool Write(const std::string& path, const unsigned char* data, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  std::fclose(f);
  return ok;
}

}  // namespace fuzzfile
