// File images: reading, freeing, typing, decoding, and the MIDI-to-XMI wrapper.
#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/mss/src/mss_internal.h"
#include "platform/mss/src/mss_libs.h"
#include "win_file.h"

namespace mss {
namespace {

// Both maps are keyed by the image's address and guarded by MssMutex. An address can be reused
// after a free, so ForgetImage has to clear both entries before the memory goes.
struct ImageState {
  std::map<const void*, size_t> sizes;  // images this library allocated
  std::map<const void*, PcmPtr> decoded;
};

ImageState& Images() {
  static ImageState* s = new ImageState;
  return *s;
}

const char kXmiMagic[4] = {'P', 'X', 'M', 'I'};
// Three four-byte fields: the magic, a little-endian 1 and the little-endian length of the MIDI
// file, which follows unchanged.
const size_t kXmiHeader = 12;
const char kVocMagic[] = "Creative Voice File\x1a";

std::uint32_t Le32(const std::uint8_t* p) {
  // The top byte is widened to unsigned before its shift, since 0x80 or more would not fit a
  // signed int there.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint32_t Be32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
unsigned Be16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }
void PutLe32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

bool IsWave(const std::uint8_t* p, size_t n) {
  return n >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WAVE", 4) == 0;
}
bool IsVoc(const std::uint8_t* p, size_t n) {
  // Compares the 20 characters of the signature, without the string's closing NUL.
  return n >= 26 && std::memcmp(p, kVocMagic, 20) == 0;
}

// The format tag of a WAV image's "fmt " chunk, or -1.
int WaveFormatTag(const std::uint8_t* p, size_t n) {
  // Chunks start after "RIFF", the size and "WAVE".
  size_t at = 12;
  while (at + 8 <= n) {
    std::uint32_t len = Le32(p + at + 4);
    if (std::memcmp(p + at, "fmt ", 4) == 0) return len >= 2 && at + 10 <= n ? p[at + 8] | (p[at + 9] << 8) : -1;
    // Cannot wrap, as the loop condition has left at least 8 bytes; it also keeps the next step
    // within the image.
    if (len > n - at - 8) return -1;
    // Chunks are padded to an even length: one of 5 bytes moves on by 8 + 5 + 1 = 14.
    at += 8 + len + (len & 1);
  }
  return -1;
}

}  // namespace

void RegisterImage(void* image, size_t size) {
  Lock lock(MssMutex());
  Images().sizes[image] = size;
}

bool ImageSize(const void* image, size_t* size) {
  Lock lock(MssMutex());
  auto it = Images().sizes.find(image);
  if (it == Images().sizes.end()) return false;
  *size = it->second;
  return true;
}

PcmPtr CachedPcm(const void* image, const MssDigDriver* driver) {
  Lock lock(MssMutex());
  auto it = Images().decoded.find(image);
  if (it == Images().decoded.end()) return nullptr;
  const Pcm& p = *it->second;
  // Sound decoded for a driver of another format is no use to the mixer, which adds the samples as
  // they are; the caller gets a miss, and CachePcm replaces the entry.
  if (p.format != driver->format || p.channels != driver->channels || p.rate != driver->rate)
    return nullptr;
  // A shared pointer: a voice still playing this sound keeps it after the cache lets go.
  return it->second;
}

void CachePcm(const void* image, PcmPtr pcm) {
  Lock lock(MssMutex());
  Images().decoded[image] = std::move(pcm);
}

void ForgetImage(void* image) {
  Lock lock(MssMutex());
  Images().sizes.erase(image);
  Images().decoded.erase(image);
}

void ClearPcmCache() {
  Lock lock(MssMutex());
  Images().decoded.clear();
}

// Returns the whole sound in the driver's own format, so MixVoice can add it without converting.
// The driver must not be NULL. Nothing is cached here; that is left to the caller.
PcmPtr Decode(const void* image, size_t size, const MssDigDriver* driver) {
  const auto* p = static_cast<const std::uint8_t*>(image);
  if (!p || (!IsWave(p, size) && !IsVoc(p, size))) {
    SetError("Not a WAV or VOC image");
    return nullptr;
  }
  // SDL takes the length as an int.
  if (size > INT_MAX) {
    SetError("Image too large");
    return nullptr;
  }
  Wake();  // the mixer converts to the format of its open device
  const SdlApi* sdl = Sdl();
  if (!sdl) {
    SetError("Cannot decode the sound: SDL cannot be loaded");
    return nullptr;
  }
  SDL_RWops* rw = sdl->SDL_RWFromConstMem(image, static_cast<int>(size));
  // The 1 has the mixer close rw itself, on failure too.
  Mix_Chunk* chunk = rw ? sdl->Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) {
    SetError(std::string("Cannot decode the sound: ") + sdl->SDL_GetError());
    return nullptr;
  }
  auto pcm = std::make_shared<Pcm>();
  const size_t frameBytes = static_cast<size_t>(driver->channels) * (driver->bits / 8);
  // Rounded down to whole frames: 1002 bytes of 16-bit stereo give 250 frames, and the last 2
  // bytes are dropped.
  pcm->frames = chunk->alen / frameBytes;
  pcm->data.assign(chunk->abuf, chunk->abuf + pcm->frames * frameBytes);
  pcm->format = driver->format;
  pcm->channels = driver->channels;
  pcm->rate = driver->rate;
  sdl->Mix_FreeChunk(chunk);
  return pcm;
}

// The buffer comes from malloc and belongs to the caller, who frees it or hands it to
// RegisterImage. On failure size is 0 and the error text is set.
void* ReadWholeFile(const char* fileName, size_t* size) {
  *size = 0;
  if (!fileName) {
    SetError("No file name");
    return nullptr;
  }
  std::string path = WinMapPath(fileName);
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(std::string("Cannot open ") + fileName);
    return nullptr;
  }
  // Zeroed, so that the message below can look at it even when fstat fails.
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0 || st.st_size > INT32_MAX) {
    ::close(fd);
    SetError(std::string(fileName) + (S_ISREG(st.st_mode) && st.st_size == 0 ? " is empty"
                                                                               : " is not a readable file"));
    return nullptr;
  }
  size_t n = static_cast<size_t>(st.st_size);
  auto* buf = static_cast<std::uint8_t*>(std::malloc(n));
  size_t got = 0;
  // read may return less than asked or be interrupted by a signal, so it is repeated until the
  // size fstat gave is reached. A file that shrank meanwhile ends the loop early and counts as a
  // failure.
  while (buf && got < n) {
    ssize_t r = ::read(fd, buf + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  ::close(fd);
  if (!buf || got != n) {
    std::free(buf);
    SetError(std::string("Cannot read ") + fileName);
    return nullptr;
  }
  *size = n;
  return buf;
}

// Checks the chunk structure only: the events inside the tracks are not looked at, and the number
// of tracks found need not match the header's, as long as there is one.
bool ValidMidiFile(const std::uint8_t* p, size_t n) {
  if (!p || n < 14 || std::memcmp(p, "MThd", 4) != 0) return false;
  std::uint32_t headerLen = Be32(p + 4);
  if (headerLen < 6 || headerLen > n - 8) return false;
  unsigned format = Be16(p + 8), tracks = Be16(p + 10), division = Be16(p + 12);
  if (format > 2 || tracks == 0 || division == 0) return false;
  // A header longer than 6 bytes is allowed, and its extra bytes are skipped.
  size_t at = 8 + headerLen;
  unsigned found = 0;
  while (at < n) {
    // The chunks must fill the image exactly; even a few stray bytes at the end reject it.
    if (n - at < 8) return false;
    std::uint32_t len = Be32(p + at + 4);
    if (len > n - at - 8) return false;
    // Chunks of other types are stepped over.
    if (std::memcmp(p + at, "MTrk", 4) == 0) ++found;
    at += 8 + len;
  }
  return found >= 1;
}

}  // namespace mss

using namespace mss;

void* AIL_file_read(const char* fileName, void* dest) {
  size_t size = 0;
  void* image = ReadWholeFile(fileName, &size);
  if (!image) return nullptr;
  // The caller's buffer must hold the whole file, which AIL_file_size tells beforehand. It is not
  // registered, so AIL_mem_free_lock leaves it alone.
  if (dest) {
    std::memcpy(dest, image, size);
    std::free(image);
    return dest;
  }
  RegisterImage(image, size);
  return image;
}

// An empty file gives 0 here, though AIL_file_read refuses it; -1 means no regular file, or one
// too large for the result.
S32 AIL_file_size(const char* fileName) {
  if (!fileName) return -1;
  std::string path = WinMapPath(fileName);
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) ||
      st.st_size > INT32_MAX)
    return -1;
  return static_cast<S32>(st.st_size);
}

void AIL_mem_free_lock(void* ptr) {
  if (!ptr) return;
  size_t size;
  if (!ImageSize(ptr, &size)) return;  // not ours to free
  // Forgotten before it is freed: once freed, another thread could be given the same address and
  // register it, and that entry would be erased instead.
  ForgetImage(ptr);
  std::free(ptr);
}

S32 AIL_file_type(const void* image, U32 size) {
  const auto* p = static_cast<const std::uint8_t*>(image);
  if (!p || size < 4) return AILFILETYPE_UNKNOWN;
  if (IsWave(p, size)) {
    int tag = WaveFormatTag(p, size);
    // 1 is plain PCM, 2 Microsoft ADPCM and 0x11 IMA ADPCM; a missing or broken "fmt " chunk gives
    // -1 and ends up as another kind of WAV.
    if (tag == 1) return AILFILETYPE_PCM_WAV;
    if (tag == 2 || tag == 0x11) return AILFILETYPE_ADPCM_WAV;
    return AILFILETYPE_OTHER_WAV;
  }
  if (IsVoc(p, size)) return AILFILETYPE_VOC;
  // Only the signature and least length are checked here; AIL_MIDI_to_XMI puts the file through
  // ValidMidiFile.
  if (size >= 14 && std::memcmp(p, "MThd", 4) == 0) return AILFILETYPE_MIDI;
  if (size >= kXmiHeader && std::memcmp(p, kXmiMagic, 4) == 0) return AILFILETYPE_XMIDI;
  return AILFILETYPE_UNKNOWN;
}

// Returns 1 on success and 0 on failure, with both outputs cleared first. The MIDI data is copied
// behind the header, so a 100-byte file gives a 112-byte image and the source may be freed
// afterwards.
S32 AIL_MIDI_to_XMI(const void* midi, U32 size, void** xmi, U32* xmiSize, S32 flags) {
  if (xmi) *xmi = nullptr;
  if (xmiSize) *xmiSize = 0;
  const auto* p = static_cast<const std::uint8_t*>(midi);
  if (!xmi || !xmiSize || !ValidMidiFile(p, size) || size > INT32_MAX - kXmiHeader) {
    SetError("Not a standard MIDI file");
    return 0;
  }
  auto* out = static_cast<std::uint8_t*>(std::malloc(kXmiHeader + size));
  if (!out) {
    SetError("Out of memory");
    return 0;
  }
  std::memcpy(out, kXmiMagic, 4);
  PutLe32(out + 4, 1);
  PutLe32(out + 8, size);
  std::memcpy(out + kXmiHeader, p, size);
  // Registered so that AIL_mem_free_lock will free it and XmiMidi can check the length in its
  // header.
  RegisterImage(out, kXmiHeader + size);
  *xmi = out;
  *xmiSize = static_cast<U32>(kXmiHeader + size);
  return 1;
}

namespace mss {

// The standard MIDI file inside an XMI image of ours, or NULL.
const std::uint8_t* XmiMidi(const void* image, size_t* n) {
  const auto* p = static_cast<const std::uint8_t*>(image);
  if (!p || std::memcmp(p, kXmiMagic, 4) != 0 || Le32(p + 4) != 1) return nullptr;
  std::uint32_t len = Le32(p + 8);
  size_t known;
  // For a registered image the length in the header may not exceed what was allocated: 112 bytes
  // leave at most 100 for the MIDI file.
  if (ImageSize(image, &known) && len > known - kXmiHeader) return nullptr;
  if (!ValidMidiFile(p + kXmiHeader, len)) return nullptr;
  *n = len;
  // Points into the image, so it is good only as long as the image is.
  return p + kXmiHeader;
}

}  // namespace mss
