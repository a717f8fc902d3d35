// The registry file's reader: any text gives an empty registry or a tree, and a tree written
// out reads back as the same tree, written out the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win/reg/reg_store.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  winreg::Key roots[2];
  if (!winreg::Store::Parse(text, roots)) return 0;
  std::string once = winreg::Store::Serialise(roots);
  winreg::Key again[2];
  if (!winreg::Store::Parse(once, again)) std::abort();  // what we write we must read
  if (winreg::Store::Serialise(again) != once) std::abort();
  return 0;
}
