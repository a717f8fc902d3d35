// Clips and sprite files: any file opens and decodes, or is refused, without a memory fault.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_file.h"
#include "smack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = fuzzfile::Path("plov-smack");
  if (!fuzzfile::Write(path, data, size)) return 0;
  Smack* smk = SmackOpen(path.c_str(), 0, 0);
  if (!smk) return 0;
  // A few frames decoded, as the players walk them, then back to the first.
  int frames = smk->Frames < 8 ? smk->Frames : 8;
  for (int i = 0; i < frames; ++i) {
    SmackDoFrame(smk);
    SmackNextFrame(smk);
  }
  if (smk->Frames > 0) {
    SmackGoto(smk, 1);
    SmackDoFrame(smk);
  }
  SmackClose(smk);
  return 0;
}
