/*
 * Turns floating-point sound samples into complete ADPCM WAV images. Both encoders scale the sound
 * with ToInt16, pad it to whole blocks, and run the decoder's arithmetic as they encode, so they
 * predict from the value a player will have rebuilt and not from the original sample. A block
 * begins with samples stored exactly, which stops errors from passing into the next one. The
 * finished bytes go to Wav, with the frames per block as extra format data.
 */
#pragma once
// Small IMA and Microsoft ADPCM encoders (mono) so the tests can make compressed WAV files.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tests/support/audio_fixture.h"

namespace audiotest {

// Full scale is 32767 both ways, so -1.0 becomes -32767. Louder input is clipped: 1.5 gives 49151
// and then 32767.
inline std::vector<int> ToInt16(const std::vector<double>& s) {
  std::vector<int> v;
  for (double x : s) v.push_back(std::clamp(static_cast<int>(std::lround(x * 32767)), -32768, 32767));
  return v;
}

// IMA ADPCM, 256-byte blocks of 505 frames. The sound is padded with silence to whole blocks.
inline Bytes ImaAdpcmWav(int rate, const std::vector<double>& sound) {
  static const int kSteps[89] = {
      7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,
      25,    28,    31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,
      88,    97,    107,   118,   130,   143,   157,   173,   190,   209,   230,   253,   279,
      307,   337,   371,   408,   449,   494,   544,   598,   658,   724,   796,   876,   963,
      1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,  2272,  2499,  2749,  3024,  3327,
      3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,  9493,  10442, 11487,
      12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
  static const int kIndexMove[8] = {-1, -1, -1, -1, 2, 4, 6, 8};
  const int blockAlign = 256, perBlock = (blockAlign - 4) * 2 + 1;
  std::vector<int> x = ToInt16(sound);
  // Rounds up to whole blocks: 6615 samples become 14 blocks of 505, or 7070. Empty input stays
  // empty.
  x.resize((x.size() + perBlock - 1) / perBlock * perBlock, 0);
  Bytes data;
  int index = 0;
  for (size_t b = 0; b < x.size(); b += perBlock) {
    int pred = x[b];
    Put16(data, static_cast<unsigned>(pred) & 0xffff);
    data.push_back(static_cast<std::uint8_t>(index));
    data.push_back(0);
    std::uint8_t pending = 0;
    for (int i = 1; i < perBlock; ++i) {
      int diff = x[b + i] - pred;
      int step = kSteps[index];
      // Starts at an eighth of the step because a decoder moves that far even for code 0. With
      // step 16 and difference 13 the code is 3 and the prediction moves by 2 + 8 + 4 = 14.
      int code = 0, vpdiff = step >> 3;
      int sign = diff < 0 ? 8 : 0;
      int d = std::abs(diff);
      if (d >= step) { code |= 4; d -= step; vpdiff += step; }
      step >>= 1;
      if (d >= step) { code |= 2; d -= step; vpdiff += step; }
      step >>= 1;
      if (d >= step) { code |= 1; vpdiff += step; }
      pred = std::clamp(sign ? pred - vpdiff : pred + vpdiff, -32768, 32767);
      index = std::clamp(index + kIndexMove[code], 0, 88);
      int nibble = code | sign;
      // The low nibble comes first. The 504 coded samples of a block fill 252 bytes, so nothing is
      // left in pending.
      if (i % 2 == 1) {
        pending = static_cast<std::uint8_t>(nibble);
      } else {
        data.push_back(static_cast<std::uint8_t>(pending | (nibble << 4)));
      }
    }
  }
  Bytes extra;
  Put16(extra, perBlock);
  return Wav(0x11, 1, rate, 4, blockAlign, static_cast<std::uint32_t>(rate) * blockAlign / perBlock,
             extra, data, static_cast<std::uint32_t>(x.size()));
}

// Microsoft ADPCM with the seven standard predictors, 256-byte blocks of 500 frames.
inline Bytes MsAdpcmWav(int rate, const std::vector<double>& sound) {
  static const int kCoef1[7] = {256, 512, 0, 192, 240, 460, 392};
  static const int kCoef2[7] = {0, -256, 0, 64, 0, -208, -232};
  static const int kAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};
  const int blockAlign = 256, perBlock = (blockAlign - 7) * 2 + 2;
  std::vector<int> x = ToInt16(sound);
  x.resize((x.size() + perBlock - 1) / perBlock * perBlock, 0);
  Bytes data;
  for (size_t b = 0; b < x.size(); b += perBlock) {
    const int c1 = kCoef1[1], c2 = kCoef2[1];  // second-order predictor, good for tones
    int delta = 16;
    // s1 is the newer sample and goes into the header before s2, although s2 is played first.
    int s2 = x[b], s1 = x[b + 1];
    data.push_back(1);
    Put16(data, static_cast<unsigned>(delta));
    Put16(data, static_cast<unsigned>(s1) & 0xffff);
    Put16(data, static_cast<unsigned>(s2) & 0xffff);
    for (int i = 2; i < perBlock; i += 2) {
      int nibbles[2];
      for (int k = 0; k < 2; ++k) {
        int pred = (s1 * c1 + s2 * c2) / 256;
        int err = x[b + i + k] - pred;
        int n = static_cast<int>(std::lround(static_cast<double>(err) / delta));
        n = std::clamp(n, -8, 7);
        int recon = std::clamp(pred + n * delta, -32768, 32767);
        s2 = s1;
        s1 = recon;
        // The table is indexed by the two's complement nibble, so -1 reads entry 15. The floor of
        // 16 keeps delta, a divisor above, from shrinking to zero.
        delta = std::max(16, kAdapt[n & 15] * delta / 256);
        nibbles[k] = n & 15;
      }
      // Here the earlier sample takes the high nibble, the reverse of IMA.
      data.push_back(static_cast<std::uint8_t>((nibbles[0] << 4) | nibbles[1]));
    }
  }
  Bytes extra;
  Put16(extra, perBlock);
  Put16(extra, 7);
  for (int i = 0; i < 7; ++i) {
    Put16(extra, static_cast<unsigned>(kCoef1[i]) & 0xffff);
    Put16(extra, static_cast<unsigned>(kCoef2[i]) & 0xffff);
  }
  return Wav(2, 1, rate, 4, blockAlign, static_cast<std::uint32_t>(rate) * blockAlign / perBlock,
             extra, data, static_cast<std::uint32_t>(x.size()));
}

}  // namespace audiotest
