// The resource compiler over any script text: tables or a CompileError naming the line, never
// a crash or undefined behaviour. Files the script names are looked for in an empty folder.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/rc/rc_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    char pattern[] = "/tmp/plov-rc-fuzz-XXXXXX";
    return std::string(mkdtemp(pattern) ? pattern : "/nonexistent");
  }();
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    rc::Script script = rc::compileText(text, "fuzz.rc", folder, rc::Options());
    rc::emitCpp(script, "plov_rc_fuzz");
  } catch (const rc::CompileError&) {
  }
  return 0;
}
