#pragma once
// The runtime library's pseudo-random generator as the system relies on it:
// seed 1 until seeded, seed = seed * 214013 + 2531011, result bits 16..30.
// Kept apart from the C library's rand(), which other libraries in the process call.
namespace crt {
constexpr int RAND_MAX_VALUE = 0x7fff;
int rand();
void srand(unsigned int seed);
}  // namespace crt
