// When a walk over a dynaset ends: the program's event loop turns (it is about to wait, or has
// woken), or a change is written through a connection of this process. Until then a walk of
// steps reads the rows it has in hand without asking the file whether anyone wrote to it.
#include <QAbstractEventDispatcher>
#include <QPointer>

#include <atomic>

#include "platform/dao/dao_core.h"

namespace dao {
namespace {

std::atomic<std::uint64_t> g_epoch{1};

void Bump() { g_epoch.fetch_add(1, std::memory_order_relaxed); }

}  // namespace

std::uint64_t WalkEpoch() {
  static QPointer<QAbstractEventDispatcher> hooked;
  QAbstractEventDispatcher* now = QAbstractEventDispatcher::instance();
  if (!now) {
    // No event loop to end the walks: every move is a walk of its own.
    Bump();
  } else if (now != hooked) {
    QObject::connect(now, &QAbstractEventDispatcher::aboutToBlock, now, Bump, Qt::DirectConnection);
    QObject::connect(now, &QAbstractEventDispatcher::awake, now, Bump, Qt::DirectConnection);
    hooked = now;
    Bump();
  }
  return g_epoch.load(std::memory_order_relaxed);
}

void NoteLocalWrite() { Bump(); }

}  // namespace dao
