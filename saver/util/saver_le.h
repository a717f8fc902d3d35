/*
 * Packs and unpacks 32-bit values by shifts, so the host's own byte order plays no part; the
 * signed and float forms go through Put32 and Get32.
 */
#pragma once
// Little-endian 32-bit fields of the saver's files, the same bytes on every build.
#include <cstdint>
#include <cstring>

namespace saverle {

// 0x12345678 is stored as 78 56 34 12.
inline void Put32(unsigned char* out, std::uint32_t v) {
  out[0] = static_cast<unsigned char>(v);
  out[1] = static_cast<unsigned char>(v >> 8);
  out[2] = static_cast<unsigned char>(v >> 16);
  out[3] = static_cast<unsigned char>(v >> 24);
}
inline std::uint32_t Get32(const unsigned char* in) {
  return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
         static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}
inline void PutInt(unsigned char* out, std::int32_t v) { Put32(out, static_cast<std::uint32_t>(v)); }
inline std::int32_t GetInt(const unsigned char* in) { return static_cast<std::int32_t>(Get32(in)); }
inline void PutFloat(unsigned char* out, float f) {
  std::uint32_t v;
  // Copies the bit pattern; a cast would convert the value and turn 1.5 into 1.
  std::memcpy(&v, &f, sizeof v);
  Put32(out, v);
}
inline float GetFloat(const unsigned char* in) {
  const std::uint32_t v = Get32(in);
  float f;
  std::memcpy(&f, &v, sizeof f);
  return f;
}

}  // namespace saverle
