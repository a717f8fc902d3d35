// The thread's message queue: posted and input messages, WM_QUIT, WM_PAINT and WM_TIMER
// generated as they come due, and the Qt event pump that feeds it.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include "platform/win/user/user_internal.h"
#include "win_text.h"

namespace winuser {

namespace {

// A queued message with the Qt events it came from, which it owns. saved is null when there is
// nothing to replay, as for a message from PostMessageA.
struct Entry {
  MSG msg{};
  SavedPtr saved;
};

// A deadline only: nothing runs when it passes. Take compares due with the clock when a message is
// asked for and makes the WM_TIMER then, so a busy program finds one message waiting and not a
// backlog.
struct Timer {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  UINT elapse = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;
};

// One for each DispatchCurrent call under way, innermost last. saved is borrowed from that call,
// so the pointer is good only while its frame is on the stack.
struct DispatchFrame {
  MSG msg;
  SavedInput* saved;
};

// Posted and input messages wait in separate lists so that Take can prefer the posted ones.
// Quitting is a flag and not an entry, which keeps WM_QUIT behind matching messages even when they
// were posted after PostQuitMessage.
struct Queue {
  std::deque<Entry> posted;
  std::deque<Entry> input;
  bool quit = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  UINT_PTR nextThreadTimer = 0x7F00;
  Entry lastRetrieved;  // the last input message removed, with its Qt events
  std::vector<DispatchFrame> dispatching;
  // What Take last reported, whether removed or only peeked at; GetMessageTime and GetMessagePos
  // answer from it.
  MSG last{};
  DWORD lastQtRun = 0;
  bool qtRunOnce = false;
  QTimer* wake = nullptr;
};

Queue& Q() {
  static Queue q;
  return q;
}

// Two zero bounds mean no filter. With first above last the range wraps round: 0x200 to 0x100
// accepts 0x250 and 0x50 but not 0x150.
bool InRange(UINT msg, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  if (first <= last) return msg >= first && msg <= last;
  return msg >= first || msg <= last;
}

// HWND(-1) selects messages that have no window, null selects everything, and a real handle
// selects by descent, which a message without a window fails.
bool WindowMatches(HWND msgWnd, HWND filter) {
  if (filter == HWND(-1)) return msgWnd == nullptr;
  if (!filter) return true;
  return msgWnd && IsDescendant(filter, msgWnd);
}

bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
  return WindowMatches(m.hwnd, filter) && InRange(m.message, first, last);
}

// The program hands back its own copy of a MSG, so the entry it came from is recognised by these
// fields. If the program alters one before dispatching, the message no longer finds its Qt events.
bool SameMsg(const MSG& a, const MSG& b) {
  return a.hwnd == b.hwnd && a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam &&
         a.time == b.time;
}

POINT CursorNow() { return SeenCursor(); }

void Push(std::deque<Entry>& q, HWND h, UINT msg, WPARAM wp, LPARAM lp, POINT pt,
          SavedPtr saved) {
  Entry e;
  e.msg = MSG{h, msg, wp, lp, Now(), pt};
  e.saved = std::move(saved);
  q.push_back(std::move(e));
}

// Milliseconds until the earliest deadline, 0 when one has passed. No timers at all gives 0 too,
// so callers must look at any to tell the two apart.
DWORD NextTimerDue(DWORD now, bool* any) {
  Queue& q = Q();
  *any = false;
  DWORD best = 0;
  for (const Timer& t : q.timers) {
    // Read as signed, the difference stays right when the 32-bit clock wraps: due 5 and now
    // 0xFFFFFFFB give 10.
    LONG d = LONG(t.due - now);
    DWORD wait = d > 0 ? DWORD(d) : 0;
    if (!*any || wait < best) best = wait;
    *any = true;
  }
  return best;
}

// Qt knows nothing of the entries in timers, so one QTimer set to the nearest deadline ends a wait
// in processEvents. It has to be armed again before each wait, since timers may have been set,
// killed or moved on.
void ArmWake() {
  Queue& q = Q();
  bool any = false;
  DWORD wait = NextTimerDue(Now(), &any);
  if (!q.wake) {
    q.wake = new QTimer();
    q.wake->setSingleShot(true);
    q.wake->setTimerType(Qt::PreciseTimer);
    // The slot has nothing to do: the timeout itself ends the wait, and Take then finds the timer
    // that is due.
    QObject::connect(q.wake, &QTimer::timeout, [] {});
  }
  if (any)
    q.wake->start(int(std::min<DWORD>(wait, 0x7FFFFFFF)));
  else
    q.wake->stop();
}

// One matching message, removed with PM_REMOVE. Returns false when nothing is there.
bool Take(MSG* out, HWND filter, UINT first, UINT last, UINT flags) {
  // The order is part of the contract: posted, input, quit, paint, timers. The last two are made
  // on the spot, and only when nothing before them matched.
  Queue& q = Q();
  bool remove = flags & PM_REMOVE;

  for (auto* list : {&q.posted, &q.input}) {
    for (auto it = list->begin(); it != list->end(); ++it) {
      if (!Matches(it->msg, filter, first, last)) continue;
      *out = it->msg;
      if (remove) {
        Entry e = std::move(*it);
        list->erase(it);
        // Key state moves on removal and not on a peek, so a message that is peeked at and then
        // removed counts once.
        if (list == &q.input) {
          KeyStateOnRetrieve(e.msg);
          q.lastRetrieved = std::move(e);
        } else if (e.saved) {
          // A posted message without Qt events leaves lastRetrieved alone, so the events of an
          // earlier input message can still be found.
          q.lastRetrieved = std::move(e);
        }
      }
      q.last = *out;
      return true;
    }
  }

  // The message range is ignored here but the window filter is not: a caller asking for one
  // window's messages is not told of WM_QUIT.
  if (q.quit && (filter == nullptr || filter == HWND(-1))) {
    *out = MSG{nullptr, WM_QUIT, WPARAM(q.quitCode), 0, Now(), CursorNow()};
    if (remove) q.quit = false;
    q.last = *out;
    return true;
  }

  if (filter != HWND(-1) && InRange(WM_PAINT, first, last)) {
    // PM_REMOVE removes nothing here. The same WM_PAINT comes back until the window's update
    // region is emptied, by BeginPaint or by validation.
    HWND h = FindInvalidWindow(filter, true);
    if (h) {
      *out = MSG{h, WM_PAINT, 0, 0, Now(), CursorNow()};
      q.last = *out;
      return true;
    }
  }

  if (InRange(WM_TIMER, first, last)) {
    DWORD now = Now();
    for (Timer& t : q.timers) {
      if (LONG(now - t.due) < 0) continue;
      if (!WindowMatches(t.hwnd, filter)) continue;
      *out = MSG{t.hwnd, WM_TIMER, WPARAM(t.id), LPARAM(t.proc), now, CursorNow()};
      if (remove) {
        // Counting from the old deadline keeps the period from drifting. With elapse 100 and due
        // 1000, a message taken at 1030 sets 1100; taken at 1250, 1100 has passed already, so the
        // next is 1350 and the missed ticks are dropped.
        t.due += t.elapse;
        if (LONG(t.due - now) <= 0) t.due = now + t.elapse;
      }
      q.last = *out;
      return true;
    }
  }
  return false;
}

void AfterPump() {
  ReapWidgets();
  // Qt holds deferred deletes back from a plain processEvents call, so they are sent explicitly.
  // At a depth above zero they wait, as a Qt event still being handled may be using the object.
  if (g_qtEventDepth == 0) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

DWORD Now() {
  using namespace std::chrono;
  // The steady clock does not jump when the wall clock is set. Cut to 32 bits it wraps after about
  // 49.7 days, which is why deadlines are compared by signed difference.
  return DWORD(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// Qt's own events: input becomes queued messages, paint events paint. A nested pump is not
// a replay, whatever called it.
void RunQtOnce(bool wait) {
  if (!QCoreApplication::instance()) return;
  Queue& q = Q();
  int savedReplay = g_replayDepth;
  g_replayDepth = 0;
  if (wait) {
    ArmWake();
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  } else {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  g_replayDepth = savedReplay;
  q.lastQtRun = Now();
  q.qtRunOnce = true;
  AfterPump();
}

// Ends a wait in RunQtOnce so that GetMessageA looks at the queue again.
void WakeQueue() {
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) d->wakeUp();
}

void PostInput(HWND h, UINT msg, WPARAM wp, LPARAM lp, SavedPtr saved,
               POINT screenPt) {
  Queue& q = Q();
  // Successive moves over one window collapse into the newest, so a slow program sees where the
  // mouse is and not its whole trail. Only the last entry is merged into: a move queued before a
  // click keeps its place and position.
  if (msg == WM_MOUSEMOVE && !q.input.empty()) {
    Entry& back = q.input.back();
    if (back.msg.message == WM_MOUSEMOVE && back.msg.hwnd == h) {
      back.msg.wParam = wp;
      back.msg.lParam = lp;
      back.msg.time = Now();
      back.msg.pt = screenPt;
      back.saved = std::move(saved);
      return;
    }
  }
  Push(q.input, h, msg, wp, lp, screenPt, std::move(saved));
}

// Adds a later Qt event to the newest queued message of this kind, searching from the back so that
// a repeated key gets its own event. Once the message has been retrieved, nothing is attached.
void AttachInputEvent(HWND h, UINT downMsg, QEvent* event) {
  Queue& q = Q();
  for (auto it = q.input.rbegin(); it != q.input.rend(); ++it) {
    if (it->msg.hwnd == h && it->msg.message == downMsg) {
      if (it->saved) AppendSaved(it->saved.get(), event);
      return;
    }
  }
}

bool LastInputIs(HWND h, UINT msg) {
  Queue& q = Q();
  return !q.input.empty() && q.input.back().msg.hwnd == h && q.input.back().msg.message == msg;
}

void RemoveMessagesOf(HWND h) {
  Queue& q = Q();
  for (auto* list : {&q.posted, &q.input})
    list->erase(std::remove_if(list->begin(), list->end(), [h](const Entry& e) { return e.msg.hwnd == h; }),
                list->end());
  // The retrieved copy is dropped as well. Frames in dispatching stay, because the DispatchCurrent
  // calls that pushed them are still running and will pop them.
  if (q.lastRetrieved.msg.hwnd == h) q.lastRetrieved = Entry();
}

void RemoveTimersOf(HWND h) {
  Queue& q = Q();
  q.timers.erase(std::remove_if(q.timers.begin(), q.timers.end(), [h](const Timer& t) { return t.hwnd == h; }),
                 q.timers.end());
}

// Runs the procedure directly, without the queue. It may destroy the window, so a caller must look
// the handle up again before using a Window pointer it held.
LRESULT Send(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  Window* w = Find(h);
  if (!w || !w->proc) return 0;
  return w->proc(h, msg, wp, lp);
}

// The message being dispatched carries its Qt events for replay.
SavedInput* CurrentSaved(HWND h, UINT msg) {
  Queue& q = Q();
  // Only the innermost dispatch counts, and only for its own window and message: something else
  // sent from inside a handler is not the user's input and gets no events to replay.
  if (q.dispatching.empty()) return nullptr;
  DispatchFrame& f = q.dispatching.back();
  if (f.msg.hwnd != h || f.msg.message != msg) return nullptr;
  return f.saved;
}

SavedInput* RetrievedSaved(const MSG* msg) {
  Queue& q = Q();
  // The events move from lastRetrieved to a frame when dispatching starts, so both places are
  // searched. The pointer returned is borrowed.
  if (q.lastRetrieved.saved && SameMsg(q.lastRetrieved.msg, *msg)) return q.lastRetrieved.saved.get();
  if (!q.dispatching.empty() && SameMsg(q.dispatching.back().msg, *msg)) return q.dispatching.back().saved;
  return nullptr;
}

// One message per byte, as on the UTF-8 code page: a character beyond ASCII comes as the
// bytes of its sequence, the last of which carries the character's Qt event for replay.
void PostTranslated(const MSG& from, UINT msg, const std::string& chars, const SavedInput* saved) {
  Queue& q = Q();
  for (size_t i = 0; i < chars.size();) {
    size_t n = wintext::CharAt(chars, i);
    for (size_t k = 0; k < n; ++k) {
      SavedPtr s = saved && k + 1 == n ? SavedCharEvent(saved, chars.substr(i, n)) : nullptr;
      // For the bytes C3 A9, C3 goes out without an event and A9 with the event for the pair, so
      // the character is replayed once. The BYTE cast keeps a signed char from being sign-extended
      // in wParam.
      Push(q.posted, from.hwnd, msg, WPARAM(BYTE(chars[i + k])), from.lParam, from.pt, std::move(s));
    }
    i += n;
  }
}

}  // namespace winuser

using namespace winuser;

BOOL PeekMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) return FALSE;
  Queue& q = Q();
  if (hwnd && hwnd != HWND(-1) && !Find(hwnd)) return FALSE;
  // Qt's pending input first, unless it ran a moment ago and something is waiting already.
  DWORD now = Now();
  if (!q.qtRunOnce || now != q.lastQtRun || (q.posted.empty() && q.input.empty())) RunQtOnce(false);
  return Take(msg, hwnd, filterMin, filterMax, remove) ? TRUE : FALSE;
}

BOOL GetMessageA(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) return -1;
  if (hwnd && hwnd != HWND(-1) && !Find(hwnd)) return -1;
  Queue& q = Q();
  DWORD now = Now();
  // With nothing to take the loop below waits in Qt, which takes Qt's pending input first as
  // well: one pass over Qt's events, not two, for each message a quiet program gets.
  MSG next;
  // The trial uses PM_NOREMOVE and so consumes nothing. Until Qt has run once it is skipped, which
  // makes sure Qt is pumped before the first message is taken.
  bool nothing = q.qtRunOnce && !Take(&next, hwnd, filterMin, filterMax, PM_NOREMOVE);
  if (!nothing && (!q.qtRunOnce || now != q.lastQtRun || (q.posted.empty() && q.input.empty())))
    RunQtOnce(false);
  for (;;) {
    if (Take(msg, hwnd, filterMin, filterMax, PM_REMOVE)) return msg->message == WM_QUIT ? FALSE : TRUE;
    // Events run during the wait may have destroyed the window asked for; without this check the
    // loop would go on waiting for messages that cannot come.
    if (hwnd && hwnd != HWND(-1) && !Find(hwnd)) return -1;
    if (!QCoreApplication::instance()) {
      // RunQtOnce returns at once when there is no application object, so this sleep keeps the
      // loop from spinning while it polls for timers.
      Sleep(1);
      continue;
    }
    RunQtOnce(true);
  }
}

BOOL WaitMessage() {
  Queue& q = Q();
  RunQtOnce(false);
  if (!q.posted.empty() || !q.input.empty() || q.quit) return TRUE;
  MSG m;
  if (Take(&m, nullptr, 0, 0, PM_NOREMOVE)) return TRUE;
  // Waits once only. Qt may wake for something that leaves no message, so a return does not
  // promise that one is there.
  RunQtOnce(true);
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg) return FALSE;
  UINT m = msg->message;
  if (m != WM_KEYDOWN && m != WM_SYSKEYDOWN) return (m >= WM_KEYFIRST && m <= WM_KEYLAST) ? TRUE : FALSE;
  const SavedInput* saved = RetrievedSaved(msg);
  std::string chars;
  // Saved events supply the text Qt gave for the key. The branch below serves key messages without
  // them, such as those the program posts itself, and works from the virtual key alone.
  if (saved) {
    chars = SavedText(saved);
  } else {
    int vk = int(msg->wParam);
    bool shift = GetKeyState(VK_SHIFT) < 0;
    bool ctrl = GetKeyState(VK_CONTROL) < 0;
    // For C, Ctrl gives 67 - 65 + 1 = 3; with neither Ctrl nor Shift, 67 - 65 + 97 = 99, a small
    // c. Caps Lock is not consulted.
    if (vk >= 'A' && vk <= 'Z') {
      if (ctrl)
        chars = std::string(1, char(vk - 'A' + 1));
      else
        chars = std::string(1, char(shift ? vk : vk - 'A' + 'a'));
    } else if (vk >= '0' && vk <= '9' && !shift) {
      chars = std::string(1, char(vk));
    } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
      chars = std::string(1, char('0' + vk - VK_NUMPAD0));
    } else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_BACK || vk == VK_TAB) {
      chars = std::string(1, char(vk));
    }
  }
  if (!chars.empty()) PostTranslated(*msg, m == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, chars, saved);
  return TRUE;
}

LRESULT winuser::DispatchCurrent(const MSG* msg) {
  Queue& q = Q();
  SavedInput* saved = nullptr;
  SavedPtr owned;
  if (q.lastRetrieved.saved && SameMsg(q.lastRetrieved.msg, *msg)) {
    // Ownership moves to this call because the handler may pump messages itself, which overwrites
    // lastRetrieved and would free the events while they are in use.
    owned = std::move(q.lastRetrieved.saved);
    q.lastRetrieved = Entry();
    saved = owned.get();
  }
  q.dispatching.push_back(DispatchFrame{*msg, saved});
  LRESULT r = Send(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  q.dispatching.pop_back();
  return r;
}

LRESULT DispatchMessageA(const MSG* msg) {
  if (!msg) return 0;
  Queue& q = Q();
  if (msg->message == WM_TIMER && msg->lParam) {
    // Only a live timer's own procedure is called.
    for (const Timer& t : q.timers) {
      if (t.hwnd == msg->hwnd && t.id == UINT_PTR(msg->wParam) && LPARAM(t.proc) == msg->lParam) {
        // The procedure may set or kill timers, which changes the vector and can leave t dangling.
        // It is therefore copied first, and the loop is left straight after the call.
        TIMERPROC proc = t.proc;
        proc(msg->hwnd, WM_TIMER, msg->wParam, Now());
        return 0;
      }
    }
    return 0;
  }
  Window* w = Find(msg->hwnd);
  if (!w) return 0;
  LRESULT r = DispatchCurrent(msg);
  if (msg->message == WM_PAINT) {
    // A procedure that never validates would be asked again at once; the platform's pump
    // does not spin on it either.
    if ((w = Find(msg->hwnd)) && !w->invalid.isEmpty() && w->paintDepth == 0) ValidateRect(msg->hwnd, nullptr);
  }
  AfterPump();
  return r;
}

BOOL PostMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    for (HWND t : std::vector<HWND>(TopLevels())) PostMessageA(t, msg, wParam, lParam);
    return TRUE;
  }
  if (!hwnd) return PostThreadMessageA(GetCurrentThreadId(), msg, wParam, lParam);
  if (!Find(hwnd)) return FALSE;
  Push(Q().posted, hwnd, msg, wParam, lParam, CursorNow(), nullptr);
  return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT msg, WPARAM wParam, LPARAM lParam) {
  // There is only this thread's queue, so any other thread id is refused.
  if (threadId != GetCurrentThreadId()) return FALSE;
  Push(Q().posted, nullptr, msg, wParam, lParam, CursorNow(), nullptr);
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Q().quit = true;
  Q().quitCode = exitCode;
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    // The loop runs over a copy because a window procedure may create or destroy top-level windows
    // while it goes on.
    for (HWND t : std::vector<HWND>(TopLevels())) Send(t, msg, wParam, lParam);
    return 0;
  }
  return Send(hwnd, msg, wParam, lParam);
}

BOOL SendNotifyMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd != HWND_BROADCAST && !Find(hwnd)) return FALSE;
  SendMessageA(hwnd, msg, wParam, lParam);
  return TRUE;
}

LONG GetMessageTime() { return LONG(Q().last.time); }

DWORD GetMessagePos() {
  const POINT& p = Q().last.pt;
  // Each coordinate is cut to 16 bits, so callers must read the halves as signed: x = -5 is stored
  // as 0xFFFB.
  return DWORD(MAKELONG((p.x), (p.y)));
}

LPARAM GetMessageExtraInfo() { return 0; }

BOOL InSendMessage() { return FALSE; }

DWORD GetQueueStatus(UINT flags) {
  Queue& q = Q();
  RunQtOnce(false);
  DWORD s = 0;
  if (!q.posted.empty()) s |= QS_POSTMESSAGE;
  for (const Entry& e : q.input) {
    UINT m = e.msg.message;
    if (m >= WM_KEYFIRST && m <= WM_KEYLAST) s |= QS_KEY;
    else if (m == WM_MOUSEMOVE) s |= QS_MOUSEMOVE;
    else s |= QS_MOUSEBUTTON;
  }
  if (FindInvalidWindow(nullptr, true)) s |= QS_PAINT;
  DWORD now = Now();
  for (const Timer& t : q.timers)
    if (LONG(now - t.due) >= 0) s |= QS_TIMER;
  s &= flags;
  // No record is kept of what arrived since the last call, so the low word, meant for new
  // messages, repeats the high word, which holds those present.
  return MAKELONG(s, s);
}

BOOL GetInputState() {
  RunQtOnce(false);
  return Q().input.empty() ? FALSE : TRUE;
}

DWORD GetCurrentThreadId() {
  static DWORD id = DWORD(syscall(SYS_gettid));
  return id;
}

// ---------------------------------------------------------------- timers

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  Queue& q = Q();
  if (hwnd && !Find(hwnd)) return 0;
  // The upper bound keeps a deadline within half the clock's range; further ahead, the signed
  // comparisons would take it for one already past.
  if (elapse < 10) elapse = 10;
  if (elapse > 0x7FFFFFFF) elapse = 0x7FFFFFFF;
  // Without a window, the caller's id counts only if it names a live thread timer. A first call
  // with id 5 gets 0x7F00, and passing 0x7F00 back resets that same timer.
  if (!hwnd) {
    bool exists = false;
    for (const Timer& t : q.timers)
      if (!t.hwnd && t.id == id && id) exists = true;
    if (!exists) id = q.nextThreadTimer++;
  }
  for (Timer& t : q.timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.elapse = elapse;
      t.proc = proc;
      t.due = Now() + elapse;
      return hwnd ? (id ? id : 1) : id;
    }
  }
  Timer t;
  t.hwnd = hwnd;
  t.id = id;
  t.elapse = elapse;
  t.proc = proc;
  t.due = Now() + elapse;
  q.timers.push_back(t);
  return hwnd ? (id ? id : 1) : id;
}

// No WM_TIMER is left in the queue to clean up, since they are made on demand. One already
// retrieved with a procedure is dropped by DispatchMessageA, which no longer finds the timer.
BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  Queue& q = Q();
  for (auto it = q.timers.begin(); it != q.timers.end(); ++it) {
    if (it->hwnd == hwnd && it->id == id) {
      q.timers.erase(it);
      return TRUE;
    }
  }
  return FALSE;
}

DWORD GetTickCount() { return Now(); }

void Sleep(DWORD ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// ---------------------------------------------------------------- registered messages

UINT RegisterWindowMessageA(LPCSTR name) {
  static std::map<std::string, UINT> names;
  static UINT next = 0xC000;
  if (!name || !*name) return 0;
  // Names differing only in case share an id. Ids run from 0xC000 to 0xFFFF and are not given
  // back; after the last, new names get 0 while known ones still resolve.
  std::string key = Lower(name);
  auto it = names.find(key);
  if (it != names.end()) return it->second;
  if (next > 0xFFFF) return 0;
  names[key] = next;
  return next++;
}

long BroadcastSystemMessageA(DWORD flags, LPDWORD recipients, UINT msg, WPARAM wParam, LPARAM lParam) {
  DWORD who = recipients ? *recipients : BSM_ALLCOMPONENTS;
  // BSM_ALLCOMPONENTS is zero, so it has to be tested by equality; a bit test would never match
  // it.
  bool apps = who == BSM_ALLCOMPONENTS || (who & BSM_APPLICATIONS);
  if (recipients) *recipients = apps ? BSM_APPLICATIONS : 0;
  // Our own windows are the only applications this system has.
  if (!apps || (flags & BSF_IGNORECURRENTTASK)) return 1;
  for (HWND t : std::vector<HWND>(TopLevels())) {
    if (flags & BSF_POSTMESSAGE)
      PostMessageA(t, msg, wParam, lParam);
    else
      Send(t, msg, wParam, lParam);
  }
  return 1;
}

void WinProcessQtEvents() { RunQtOnce(false); }
