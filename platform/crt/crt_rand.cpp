/*
 * Steps one seed shared by all callers; from seed 1 the first result is 41.
 */
#include "platform/crt/crt_rand.h"

#include <cstdint>

namespace crt {
namespace {
std::uint32_t g_seed = 1;
}

int rand() {
  g_seed = g_seed * 214013u + 2531011u;
  return static_cast<int>((g_seed >> 16) & 0x7fff);
}

void srand(unsigned int seed) { g_seed = seed; }
}  // namespace crt
