// Saved actor tables: whatever the bytes, loading into a table of every kind of record never
// writes past a record and leaves the pointers as they were.
#include <cstring>

#include "fuzz/fuzz_file.h"
#include "saver/sprite/saver_sprite.h"

namespace {

struct Tail12 {
  MotionActor base;
  int words[3];
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
  const std::string& path = fuzzfile::Path("plov-actors");
  if (!fuzzfile::Write(path, data, size)) return 0;
  static LooksActor small;
  static Tail12 large;
  static MotionActor motion;
  static POINT points[2] = {{1, 1}, {-1, -1}};
  small = LooksActor{};
  small.head.size = 132;
  large = Tail12{};
  large.base.head.size = 348;
  large.base.motion.path.next = points;
  motion = MotionActor{};
  motion.head.size = 336;
  motion.motion.follow.leader = points;
  Actor* table[] = {&small.head, nullptr, &large.base.head, &motion.head, ActorTableEnd()};
  g_pActors = table;
  ActorTableLoad(path.c_str());
  if (small.head.size != 132 || large.base.head.size != 348 || motion.head.size != 336) __builtin_trap();
  if (large.base.motion.path.next != points || motion.motion.follow.leader != points) __builtin_trap();
  g_pActors = nullptr;
  return 0;
}
