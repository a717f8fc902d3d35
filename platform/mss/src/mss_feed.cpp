// Clip audio: PCM pushed by a decoder, queued as it came and resampled (linear interpolation)
// to the driver's rate as the mixer pulls it.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/mss/mss_feed.h"
#include "platform/mss/src/mss_internal.h"

using namespace mss;

namespace mss {

// Called by PostMix with the mutex held. head counts samples and phase counts frames past head,
// with the fraction carried from one buffer to the next so the resampling has no seam.
void MixFeed(MssFeed* f, MssDigDriver* d, int frames) {
  const int ch = f->channels;
  const size_t avail = (f->queued.size() - f->head) / ch;
  if (avail == 0) return;
  // Queued frames consumed per output frame: a 22050 Hz feed on a 44100 Hz driver steps by 0.5, so
  // every second output frame falls halfway between two queued ones.
  const double step = static_cast<double>(f->rate) / d->rate;
  const std::int16_t* q = f->queued.data() + f->head;
  std::int32_t* acc = d->acc.data();
  int out = 0;
  for (; out < frames; ++out) {
    const size_t i = static_cast<size_t>(f->phase);
    // The queue ran dry: the rest of the buffer keeps what the other sounds added.
    if (i >= avail) break;
    const double frac = f->phase - static_cast<double>(i);
    const size_t j = i + 1 < avail ? i + 1 : i;  // the last frame holds until more comes
    double v[2] = {0, 0};
    for (int c = 0; c < ch; ++c) v[c] = q[i * ch + c] + (q[j * ch + c] - q[i * ch + c]) * frac;
    if (d->channels == 2) {
      acc[2 * out] += static_cast<std::int32_t>(v[0]);
      acc[2 * out + 1] += static_cast<std::int32_t>(ch == 2 ? v[1] : v[0]);
    } else {
      acc[out] += static_cast<std::int32_t>(ch == 2 ? (v[0] + v[1]) / 2 : v[0]);
    }
    f->phase += step;
  }
  // Whole frames go to head and the fraction stays: phase 5.5 with 8 frames queued moves head on
  // by 5 frames and leaves 0.5. A step above 1 can carry phase past the end, hence the min.
  const size_t used = std::min(avail, static_cast<size_t>(f->phase));
  f->head += used * ch;
  f->phase -= static_cast<double>(used);
  if (f->head == f->queued.size()) {
    f->queued.clear();
    f->head = 0;
    f->phase = 0;
  }
}

}  // namespace mss

MssFeed* MssFeedOpen(HDIGDRIVER driver, int rate, int bits, int channels) {
  Lock lock(MssMutex());
  if (!driver || OpenDriver() != driver) {
    SetError("No digital driver");
    return nullptr;
  }
  if ((bits != 8 && bits != 16) || channels < 1 || channels > 2 || rate < 1000 || rate > 384000) {
    SetError("Unsupported feed format");
    return nullptr;
  }
  auto* f = new MssFeed;
  f->driver = driver;
  f->bits = bits;
  f->channels = channels;
  f->rate = rate;
  // The driver lists the feed but does not own it: AIL_waveOutClose only detaches it, and the
  // caller still has to call MssFeedClose.
  driver->feeds.push_back(f);
  return f;
}

int MssFeedWrite(MssFeed* feed, const void* data, size_t bytes) {
  if (!feed) return -1;
  const size_t frameBytes = static_cast<size_t>(feed->channels) * (feed->bits / 8);
  size_t frames = std::min<size_t>(bytes / frameBytes, INT32_MAX / frameBytes);
  // Converted before taking the lock, so the audio thread never waits for it.
  std::vector<std::int16_t> values(frames * feed->channels);
  const auto* p = static_cast<const std::uint8_t*>(data);
  if (frames && !p) return -1;
  if (feed->bits == 8) {
    for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::int16_t>((p[i] - 128) * 256);
  } else if (!values.empty()) {
    std::memcpy(values.data(), p, values.size() * 2);
  }
  // Before the lock, because Wake may take the device lock, which is always taken ahead of
  // MssMutex.
  if (frames && !Wake()) return -1;  // nothing can play
  Lock lock(MssMutex());
  // The driver may have been closed since the call began; AIL_waveOutClose clears this pointer
  // under the same lock.
  if (!feed->driver) return -1;
  // Played samples are dropped only once they outnumber the waiting ones, so the move stays cheap:
  // with 6000 of 10000 played, 4000 are moved.
  if (feed->head > 0 && feed->head * 2 > feed->queued.size()) {
    feed->queued.erase(feed->queued.begin(), feed->queued.begin() + static_cast<long>(feed->head));
    feed->head = 0;
  }
  feed->queued.insert(feed->queued.end(), values.begin(), values.end());
  return static_cast<int>(frames * frameBytes);
}

size_t MssFeedQueued(MssFeed* feed) {
  if (!feed) return 0;
  Lock lock(MssMutex());
  if (!feed->driver) return 0;
  const size_t frames = (feed->queued.size() - feed->head) / feed->channels;
  const size_t played = std::min(frames, static_cast<size_t>(feed->phase));
  // Counted in the caller's sample size, not the 16-bit one of the queue; a frame only partly
  // played counts whole.
  return (frames - played) * feed->channels * (feed->bits / 8);
}

void MssFeedClose(MssFeed* feed) {
  if (!feed) return;
  Lock lock(MssMutex());
  // Unlisted under the lock, so the mixer never meets a deleted feed. After the driver has closed
  // there is no list left to leave.
  if (feed->driver) {
    auto& list = feed->driver->feeds;
    list.erase(std::remove(list.begin(), list.end(), feed), list.end());
  }
  delete feed;
}
