// The saved actor table: each record's 120 bytes of head and its tail, field by field as
// little-endian 32-bit values, whatever the layout in memory.
#include <cstdio>
#include <cstring>
#include <vector>

#include "saver/sprite/saver_sprite.h"
#include "saver/util/saver_le.h"
#include "saver/util/saver_util.h"
#include "win_file.h"

namespace {

// One 32-bit field of a record in memory; NULL for a pointer, saved as 0 and left alone on load.
using Field = void*;

// Saves and loads the actor table as a flat run of 32-bit fields. For each record a list of field
// addresses is built, head and then tail, and the same lists serve both directions, so their order
// is the file format. Loading fills the records already in g_pActors, which must stand in the same
// order and have the same sizes as when they were saved.
void HeadFields(Actor* a, std::vector<Field>* out) {
  // These 30 fields make up the 120 bytes of kActorSavedHead, and both buffers rely on that
  // number. The type and owner pointers are left out, so a load does not touch them.
  std::int32_t* ints[] = {&a->size,        &a->typeId,        &a->tag,          &a->group,         &a->reserved,
                          &a->pos.x,       &a->pos.y,         &a->draw.x,       &a->draw.y,        &a->offset.x,
                          &a->offset.y,    &a->priority,      &a->rect.left,    &a->rect.top,      &a->rect.right,
                          &a->rect.bottom, &a->hitBox.left,   &a->hitBox.top,   &a->hitBox.right,  &a->hitBox.bottom,
                          &a->action,      &a->direction,     &a->anim,         &a->prevAnim,      &a->loops,
                          &a->frames.first, &a->frames.last,  &a->frames.current, &a->onScreen,    &a->active};
  for (std::int32_t* p : ints) out->push_back(p);
}

void MotionFields(Motion* m, std::vector<Field>* out) {
  void* fields[] = {
      &m->hold, &m->direction, &m->x, &m->y, &m->prevX, &m->prevY, &m->revertedX, &m->revertedY,
      &m->straight.moving, &m->straight.arrived, &m->straight.speed, &m->straight.vx, &m->straight.vy,
      &m->straight.start.x, &m->straight.start.y, &m->straight.target.x, &m->straight.target.y,
      &m->straight.box.left, &m->straight.box.top, &m->straight.box.right, &m->straight.box.bottom,
      &m->path.mode, &m->path.done, &m->path.segmentDone, &m->path.passed, &m->path.speed, nullptr,
      &m->keypad.mode, &m->keypad.step, &m->keypad.diagX, &m->keypad.diagY,
      &m->follow.mode, &m->follow.value, nullptr, &m->follow.offsetX, &m->follow.offsetY,
      &m->orbit.mode, &m->orbit.value, &m->orbit.centreX, &m->orbit.centreY, &m->orbit.radius, &m->orbit.angle,
      &m->orbit.angleStep,
      &m->ballistic.mode, &m->ballistic.startX, &m->ballistic.startY, &m->ballistic.vx, &m->ballistic.vy0,
      &m->ballistic.vy, &m->ballistic.gravity, &m->ballistic.groundY, &m->ballistic.steps};
  // The 52 entries, the two NULL ones included, make 52 * 4 = 208 bytes. A missing entry stops the
  // build, but a changed order does not and would shift the values of saved files.
  static_assert(sizeof fields / sizeof fields[0] * 4 == kMotionBytes, "every field of the block");
  for (void* p : fields) out->push_back(p);
}

// The tail's fields: the looks count and what follows, or the Motion block and the scene's
// fields after it, all 32-bit.
void TailFields(Actor* a, int size, std::vector<Field>* out) {
  // A size of 132 gives one word, the looks count. A size of 340 gives 53, of which 52 belong to
  // the Motion block and one to the scene. Below 128 the number is not positive and no field is
  // added.
  int words = (size - kActorHeadBytes) / 4;
  auto* base = reinterpret_cast<unsigned char*>(a) + sizeof(Actor);
  if (Motion* m = size >= kActorHeadBytes + kMotionBytes ? ActorMotion(a) : nullptr) {
    MotionFields(m, out);
    words -= kMotionBytes / 4;
    // The scene's fields begin after the whole MotionActor in memory, not 208 bytes into the tail,
    // since pointers in the block may be wider than the 4 bytes they take in the file.
    base = reinterpret_cast<unsigned char*>(a) + sizeof(MotionActor);
  }
  for (int k = 0; k < words; ++k) out->push_back(base + 4 * k);
}

void Encode(const std::vector<Field>& fields, unsigned char* bytes) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    std::uint32_t v = 0;
    // Copying the bits works for a field of any 32-bit type, which the list does not record.
    if (fields[k]) std::memcpy(&v, fields[k], 4);
    saverle::Put32(bytes + 4 * k, v);
  }
}

void Decode(const unsigned char* bytes, const std::vector<Field>& fields) {
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (!fields[k]) continue;
    const std::uint32_t v = saverle::Get32(bytes + 4 * k);
    std::memcpy(fields[k], &v, 4);
  }
}

template <typename F>
void EachRecord(F f) {
  if (!g_pActors) return;
  // NULL entries are skipped and leave no trace in the file; only the end marker, or a callback
  // returning false, ends the walk.
  for (Actor** p = g_pActors; *p != ActorTableEnd(); ++p)
    if (*p && !f(*p)) return;
}

}  // namespace

void ActorTableSave(const char* path) {
  std::FILE* file = path ? win_fopen(path, "wb") : nullptr;
  if (!file) return;
  EachRecord([file](Actor* a) {
    std::vector<Field> head, tail;
    HeadFields(a, &head);
    TailFields(a, a->size, &tail);
    std::vector<unsigned char> bytes(kActorSavedHead + 4 * tail.size());
    Encode(head, bytes.data());
    Encode(tail, bytes.data() + kActorSavedHead);
    // A tail of a size that is no whole number of fields is padded to it.
    const std::size_t tailBytes = a->size > kActorHeadBytes ? static_cast<std::size_t>(a->size - kActorHeadBytes) : 0;
    // For a size of 134 the tail is 6 bytes: one field of 4 and two zero bytes.
    bytes.resize(kActorSavedHead + tailBytes, 0);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    return true;
  });
  std::fclose(file);
}

// Returns no result. When the load stops early, the records before that point keep their loaded
// values and the rest stay as they were.
void ActorTableLoad(const char* path) {
  std::FILE* file = path ? win_fopen(path, "rb") : nullptr;
  if (!file) return;
  int index = 0;
  EachRecord([&](Actor* a) {
    unsigned char head[kActorSavedHead];
    if (std::fread(head, 1, sizeof head, file) != sizeof head) {
      LogMessage("%-15.15s :: %s ends before actor %d", "ACTORS", path, index);
      return false;
    }
    const int stored = saverle::GetInt(head);
    // Checked before a field is changed, because a record of another size would put all later
    // reads out of step.
    if (stored != a->size) {
      LogMessage("%-15.15s :: %s: actor %d is %d bytes, not %d; not loaded", "ACTORS", path, index, stored, a->size);
      return false;
    }
    std::vector<Field> headFields, tailFields;
    HeadFields(a, &headFields);
    TailFields(a, a->size, &tailFields);
    const std::size_t tailBytes = a->size > kActorHeadBytes ? static_cast<std::size_t>(a->size - kActorHeadBytes) : 0;
    std::vector<unsigned char> tail(tailBytes);
    // The tail is read in full before anything is decoded, so a record cut short by the end of the
    // file is not half filled.
    if (tailBytes && std::fread(tail.data(), 1, tailBytes, file) != tailBytes) {
      LogMessage("%-15.15s :: %s ends inside actor %d", "ACTORS", path, index);
      return false;
    }
    Decode(head, headFields);
    // Cuts off the padding bytes that ActorTableSave adds: a tail of 6 bytes becomes 4 again.
    tail.resize(4 * tailFields.size(), 0);
    Decode(tail.data(), tailFields);
    ++index;
    return true;
  });
  std::fclose(file);
}
