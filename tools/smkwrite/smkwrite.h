#pragma once
// A small writer of Smacker version 2 ("SMK2") files: 8-bit palettized frames, a palette
// record wherever the palette changes, and optional raw PCM audio in track 0.
//
// Frames are coded as 4x4 blocks: a block equal to the previous frame's is skipped, a block
// of one colour is a solid fill, any other block is written in full; the Huffman trees are
// built from the clip itself. Only whole blocks are coded, so pixels beyond the last
// multiple of 4 in either direction are not stored (sizes that are multiples of 4 decode
// exactly). The format keeps three 16-bit values of each tree for itself, so a clip whose
// full blocks use more than 65533 distinct pixel pairs (noise of all 256 colours over many
// frames) cannot be written.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace smkwrite {

struct Frame {
  // width * height palette indices, top row first.
  std::vector<std::uint8_t> pixels;
  // Write a palette record with this frame. The first frame should carry one; a frame
  // without one keeps the palette in effect.
  bool hasPalette = false;
  // 256 entries of red, green, blue as the format stores them: 6-bit components, 0..63.
  std::array<std::uint8_t, 768> palette6{};
  // Track 0 audio of this frame: raw PCM (8-bit unsigned or 16-bit signed little-endian,
  // interleaved when stereo). Empty: no audio with this frame. 8-bit chunks need at least
  // 4 bytes.
  std::vector<std::uint8_t> audio;
};

struct Clip {
  int width = 0;
  int height = 0;
  // The header's frame rate: above 0 milliseconds per frame, below 0 units of
  // 10 microseconds per frame, 0 the format's default of 10 frames a second.
  std::int32_t frameRate = 100;
  // Track 0 audio: sample rate in Hz (0 = no audio track), 8 or 16 bits, 1 or 2 channels.
  std::uint32_t audioRate = 0;
  int audioBits = 8;
  int audioChannels = 1;
  std::vector<Frame> frames;
};

// The header value for a frame rate given in frames per second.
std::int32_t FrameRateForFps(double fps);

// The format's fixed expansion of a 6-bit palette component to 8 bits.
inline std::uint8_t Expand6(std::uint8_t v) {
  v &= 0x3F;
  return static_cast<std::uint8_t>((v << 2) | (v >> 4));
}

// Builds the whole file in memory. False (with a reason in *error when given) for a clip
// that cannot be written: no frames, a size below 1, pixels of the wrong count,
// components above 63, bad audio settings.
bool Encode(const Clip& clip, std::vector<std::uint8_t>* out, std::string* error = nullptr);

// Encode and write to a Linux path.
bool WriteFile(const Clip& clip, const std::string& path, std::string* error = nullptr);

}  // namespace smkwrite
