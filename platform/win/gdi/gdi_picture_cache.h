#pragma once
// Pictures decoded from files, shared while anybody holds them: a file that many controls
// show is read and decoded once and its pixels are in memory once.
#include <sys/types.h>

#include <QImage>

#include <ctime>
#include <string>

namespace wingdi {

// What tells one version of a file from another.
struct FileStamp {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec mtime {};
  struct timespec ctime {};  // set by the system at every change, whatever the file's time says
  struct timespec seen {};   // when the stamp was taken (not compared)
  bool operator==(const FileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
  }
};
// False when path is no regular file.
bool StampOfFile(const std::string& path, FileStamp* stamp);
// The stamp was taken long enough after the file's last change that a change after it shows
// in the stamp: a change within the same tick of the kernel's coarse clock would not. What
// was read of a file is kept only under a settled stamp.
bool Settled(const FileStamp& stamp);

// The size of the plain BMP file at path as stamp describes it, as read before; false when
// not known. Kept whether or not its picture is.
bool KnownBmpSize(const std::string& path, const FileStamp& stamp, int* w, int* h);
void NoteBmpSize(const std::string& path, const FileStamp& stamp, int w, int h);

// The picture decoded from the file at path as stamp describes it, while some picture handed
// out for it still lives; a null image otherwise. The pixels are shared and read-only: who
// changes them changes a copy of their own.
QImage KeptPicture(const std::string& path, const FileStamp& stamp);
// Keeps decoded as the picture of the file at path as stamp describes it and returns a
// picture that shares it; it is let go with the last picture that shares it. Under a stamp
// not settled nothing is kept (decoded is returned as it is).
QImage KeepPicture(const std::string& path, const FileStamp& stamp, QImage decoded);

// Files whose pictures are kept now (for tests).
size_t KeptPictureCount();

}  // namespace wingdi
