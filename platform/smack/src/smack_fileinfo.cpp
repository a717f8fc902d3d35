// The file's header and frame tables, read by us before the demuxer sees the file, so that a
// file lying about its sizes is refused (or cut to the frames it really holds) before anything
// is allocated from its numbers.
#include <climits>
#include <cstring>

#include "platform/smack/src/smack_internal.h"

namespace smack {
namespace {

constexpr long kHeaderSize = 104;

std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

bool ReadFileInfo(std::FILE* file, FileInfo* info) {
  if (!file || std::fseek(file, 0, SEEK_END) != 0) return false;
  const long long size = ftello(file);
  if (size < kHeaderSize || std::fseek(file, 0, SEEK_SET) != 0) return false;

  std::uint8_t h[kHeaderSize];
  if (std::fread(h, 1, sizeof h, file) != sizeof h) return false;
  if (std::memcmp(h, "SMK2", 4) != 0 && std::memcmp(h, "SMK4", 4) != 0) return false;

  FileInfo fi;
  fi.width = U32(h + 4);
  fi.height = U32(h + 8);
  fi.frames = U32(h + 12);
  fi.rate = static_cast<std::int32_t>(U32(h + 16));
  fi.flags = U32(h + 20);
  const std::uint32_t treeSize = U32(h + 52);
  for (int t = 0; t < kTracks; ++t) {
    std::uint32_t v = U32(h + 72 + 4 * t);
    fi.trackRate[t] = v & 0xFFFFFF;
    fi.trackFlags[t] = static_cast<std::uint8_t>(v >> 24);
  }
  if (fi.width < 1 || fi.width > kMaxSide || fi.height < 1 || fi.height > kMaxSide) return false;
  if (fi.frames < 1 || fi.frames > 0xFFFFFF) return false;
  if (fi.rate > INT_MAX / 100 || fi.rate == INT_MIN) return false;
  fi.entries = fi.frames + (fi.flags & 1);

  const long long tables = static_cast<long long>(fi.entries) * 5;
  const long long dataStart = kHeaderSize + tables + treeSize;
  if (dataStart > size) return false;

  std::vector<std::uint8_t> sizes(static_cast<std::size_t>(fi.entries) * 4);
  fi.types.resize(fi.entries);
  if (std::fread(sizes.data(), 1, sizes.size(), file) != sizes.size()) return false;
  if (std::fread(fi.types.data(), 1, fi.types.size(), file) != fi.types.size()) return false;

  long long pos = dataStart;
  for (std::uint32_t i = 0; i < fi.frames; ++i) {
    long long s = U32(&sizes[i * 4]) & ~3u;
    if (s == 0 || pos + s > size) break;
    pos += s;
    ++fi.completeFrames;
  }
  if (fi.completeFrames == 0) return false;

  // The demuxer sees only the complete frames, so that a size it would refuse (or trust)
  // beyond them never reaches it.
  const std::size_t kept = static_cast<std::size_t>(fi.completeFrames);
  fi.prefix.assign(h, h + kHeaderSize);
  Put32(&fi.prefix[12], static_cast<std::uint32_t>(kept));
  Put32(&fi.prefix[20], fi.flags & ~1u);
  fi.prefix.insert(fi.prefix.end(), sizes.begin(), sizes.begin() + static_cast<std::ptrdiff_t>(kept * 4));
  fi.prefix.insert(fi.prefix.end(), fi.types.begin(), fi.types.begin() + static_cast<std::ptrdiff_t>(kept));
  fi.tablesEnd = kHeaderSize + tables;

  if (fi.rate > 0)
    fi.usPerFrame = static_cast<std::int64_t>(fi.rate) * 1000;
  else if (fi.rate < 0)
    fi.usPerFrame = -static_cast<std::int64_t>(fi.rate) * 10;
  else
    fi.usPerFrame = 100000;
  *info = std::move(fi);
  return std::fseek(file, 0, SEEK_SET) == 0;
}

}  // namespace smack
