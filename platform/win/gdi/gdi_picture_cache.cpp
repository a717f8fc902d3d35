// The kept pictures hand out read-only views of one decoded image; each view tells when its
// last copy goes, so an entry lives exactly as long as some picture shows it and needs no sweep.
#include "platform/win/gdi/gdi_picture_cache.h"

#include <sys/stat.h>

#include <mutex>
#include <unordered_map>

#include "platform/crt/crt_time.h"

namespace wingdi {

namespace {

constexpr long long kRacyNs = 100000000;  // well above a tick (at most 10 ms)
constexpr size_t kMaxSizes = 4096;

struct Size {
  FileStamp stamp;
  int w = 0, h = 0;
};
std::unordered_map<std::string, Size>& Sizes() {
  static auto* sizes = new std::unordered_map<std::string, Size>();
  return *sizes;
}

struct Entry {
  std::string path;
  FileStamp stamp;
  QImage pixels;  // never handed out, so its buffer stays as decoded
  int views = 0;
};

std::mutex g_lock;
// Left to the end of the process: views may die during its exit.
std::unordered_map<std::string, Entry*>& Entries() {
  static auto* entries = new std::unordered_map<std::string, Entry*>();
  return *entries;
}

void ViewGone(void* info) {
  auto* e = static_cast<Entry*>(info);
  std::lock_guard<std::mutex> hold(g_lock);
  if (--e->views > 0) return;
  auto& entries = Entries();
  auto it = entries.find(e->path);
  if (it != entries.end() && it->second == e) entries.erase(it);
  delete e;
}

// Called with g_lock held.
QImage ViewOf(Entry* e) {
  const QImage& p = e->pixels;
  QImage view(p.constBits(), p.width(), p.height(), p.bytesPerLine(), p.format(), &ViewGone, e);
  view.setDotsPerMeterX(p.dotsPerMeterX());
  view.setDotsPerMeterY(p.dotsPerMeterY());
  if (!p.colorTable().isEmpty()) view.setColorTable(p.colorTable());
  ++e->views;
  return view;
}

bool LongBefore(const struct timespec& t, const struct timespec& seen) {
  long long d = (long long)(seen.tv_sec - t.tv_sec) * 1000000000LL + (seen.tv_nsec - t.tv_nsec);
  return d > kRacyNs;
}

}  // namespace

bool StampOfFile(const std::string& path, FileStamp* stamp) {
  stamp->seen = crt::file_clock();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp->dev = st.st_dev;
  stamp->ino = st.st_ino;
  stamp->size = st.st_size;
  stamp->mtime = st.st_mtim;
  stamp->ctime = st.st_ctim;
  return true;
}

// A change leaves the stamp as it was only when both its times fall in the tick it is made in.
bool Settled(const FileStamp& s) { return LongBefore(s.mtime, s.seen) || LongBefore(s.ctime, s.seen); }

bool KnownBmpSize(const std::string& path, const FileStamp& stamp, int* w, int* h) {
  std::lock_guard<std::mutex> hold(g_lock);
  auto it = Sizes().find(path);
  if (it == Sizes().end() || !(it->second.stamp == stamp)) return false;
  *w = it->second.w;
  *h = it->second.h;
  return true;
}

void NoteBmpSize(const std::string& path, const FileStamp& stamp, int w, int h) {
  if (!Settled(stamp)) return;
  std::lock_guard<std::mutex> hold(g_lock);
  auto& sizes = Sizes();
  if (sizes.size() >= kMaxSizes && !sizes.count(path)) sizes.clear();
  sizes[path] = Size{stamp, w, h};
}

QImage KeptPicture(const std::string& path, const FileStamp& stamp) {
  std::lock_guard<std::mutex> hold(g_lock);
  auto& entries = Entries();
  auto it = entries.find(path);
  if (it == entries.end() || !(it->second->stamp == stamp)) return QImage();
  return ViewOf(it->second);
}

QImage KeepPicture(const std::string& path, const FileStamp& stamp, QImage decoded) {
  if (decoded.isNull() || !Settled(stamp)) return decoded;
  // Its own buffer (a copy only if the caller kept one), so nobody else writes into it; made
  // before the lock is taken, as letting go of a kept picture's view takes it too.
  decoded.detach();
  std::lock_guard<std::mutex> hold(g_lock);
  auto& entries = Entries();
  auto it = entries.find(path);
  if (it != entries.end()) {
    if (it->second->stamp == stamp) return ViewOf(it->second);
    // Another version of the file: its pictures keep their entry until they go.
    entries.erase(it);
  }
  auto* e = new Entry{path, stamp, std::move(decoded), 0};
  entries.emplace(path, e);
  return ViewOf(e);
}

size_t KeptPictureCount() {
  std::lock_guard<std::mutex> hold(g_lock);
  return Entries().size();
}

}  // namespace wingdi
