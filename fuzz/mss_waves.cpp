// Sounds: any file image given to a sample is typed, loaded or refused without a memory fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "mss.h"

namespace {

HDIGDRIVER g_driver;
HSAMPLE g_sample;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  AIL_startup();
  PCMWAVEFORMAT format = {};
  format.wf.wFormatTag = WAVE_FORMAT_PCM;
  format.wf.nChannels = 1;
  format.wf.nSamplesPerSec = 22050;
  format.wf.nAvgBytesPerSec = 22050;
  format.wf.nBlockAlign = 1;
  format.wBitsPerSample = 8;
  AIL_waveOutOpen(&g_driver, nullptr, 0, reinterpret_cast<LPWAVEFORMAT>(&format));
  if (g_driver) g_sample = AIL_allocate_sample_handle(g_driver);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The image lives as long as the sample plays it, as the programs keep theirs.
  static std::vector<uint8_t> image;
  AIL_file_type(data, U32(size));
  if (!g_sample) return 0;
  AIL_end_sample(g_sample);
  image.assign(data, data + size);
  AIL_init_sample(g_sample);
  if (AIL_set_sample_file(g_sample, image.data(), 0)) {
    S32 total = 0, current = 0;
    AIL_sample_ms_position(g_sample, &total, &current);
    AIL_set_sample_ms_position(g_sample, total / 2);
    AIL_start_sample(g_sample);
    AIL_end_sample(g_sample);
  }
  return 0;
}
