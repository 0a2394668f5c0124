// The message queue: sent, posted and input messages, WM_PAINT and WM_TIMER made on demand,
// timers, and the message-filter hook chain.
#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

#include "host/host.h"
#include "user/internal.h"
#include "user/message_hooks.h"

namespace user {
namespace {

struct Timer {
  HWND hwnd;
  UINT id;
  UINT elapse;
  TIMERPROC proc;
  DWORD start;  // when it was set or last fired
};

struct Queue {
  std::mutex postedMutex;
  std::deque<MSG> posted;
  std::deque<MSG> input;
  bool quitPending = false;
  int quitCode = 0;
  std::vector<Timer> timers;
  UINT nextTimerId = 1;
  std::vector<HOOKPROC> msgFilters;  // the most recently set first
  MSG last{};
  std::thread::id owner = std::this_thread::get_id();
};

Queue& Q() {
  static Queue q;
  return q;
}

bool InRange(UINT message, UINT first, UINT last) {
  if (first == 0 && last == 0) return true;
  return message >= first && message <= last;
}

bool Matches(const MSG& m, HWND filter, UINT first, UINT last) {
  return (filter == 0 || m.hwnd == filter) && InRange(m.message, first, last);
}

DWORD Now() {
  return host::Current().Ticks();
}

// Takes the first matching message of a queue, dropping messages of windows that are gone.
bool TakeFrom(std::deque<MSG>& queue, MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  for (auto it = queue.begin(); it != queue.end();) {
    if (it->hwnd != 0 && Find(it->hwnd) == nullptr) {
      it = queue.erase(it);
      continue;
    }
    if (Matches(*it, filter, first, last)) {
      out = *it;
      if (remove) queue.erase(it);
      return true;
    }
    ++it;
  }
  return false;
}

POINT CursorNow() {
  POINT p;
  ::GetCursorPos(&p);
  return p;
}

bool TakeMessage(MSG& out, HWND filter, UINT first, UINT last, bool remove) {
  Queue& q = Q();
  // Host events become messages only when the queue has nothing else to give, one at a time,
  // so each is routed with the capture and focus that the messages before it left.
  bool presented = false;
  for (;;) {
    {
      std::lock_guard lock(q.postedMutex);
      if (TakeFrom(q.posted, out, filter, first, last, remove)) return true;
    }
    if (TakeFrom(q.input, out, filter, first, last, remove)) return true;
    // What is drawn goes to the screen before the host's events are read, when no window waits
    // to be painted: reading them can take a while (the first ones after a window shows), and
    // the frame would be the same.
    if (!presented && !AnyWindowToPaint()) PresentAll();
    presented = true;
    if (!TranslateNextHostEvent()) break;
  }
  if (q.quitPending && filter == 0 && InRange(WM_QUIT, first, last)) {
    out = MSG{0, WM_QUIT, static_cast<WPARAM>(q.quitCode), 0, Now(), CursorNow()};
    if (remove) q.quitPending = false;
    return true;
  }
  if (InRange(WM_PAINT, first, last)) {
    if (HWND h = NextWindowToPaint(filter); h != 0) {
      out = MSG{h, WM_PAINT, 0, 0, Now(), CursorNow()};
      return true;
    }
  }
  if (InRange(WM_TIMER, first, last)) {
    DWORD now = Now();
    for (Timer& t : q.timers) {
      if (filter != 0 && t.hwnd != filter) continue;
      if (now - t.start >= t.elapse) {
        out = MSG{t.hwnd, WM_TIMER,   static_cast<WPARAM>(t.id), reinterpret_cast<LPARAM>(t.proc),
                  now,    CursorNow()};
        // The next one falls due a full period from now: late timers never pile up.
        if (remove) t.start = now;
        return true;
      }
    }
  }
  return false;
}

std::uint32_t NextTimerDelay() {
  Queue& q = Q();
  std::uint32_t best = host::Host::kForever;
  DWORD now = Now();
  for (const Timer& t : q.timers) {
    DWORD waited = now - t.start;
    std::uint32_t left = waited >= t.elapse ? 0 : t.elapse - waited;
    best = std::min(best, left);
  }
  return best;
}

void Remember(const MSG& m) {
  Q().last = m;
}

MessageHooks& Hooks() {
  static MessageHooks hooks;
  return hooks;
}

void HandedOut() {
  if (Hooks().handed_out != nullptr) Hooks().handed_out();
}

}  // namespace

void SetMessageHooks(MessageHooks hooks) {
  Hooks() = hooks;
}

void MessageHandled() {
  if (Hooks().handled != nullptr) Hooks().handled();
}

void QueueInput(const MSG& msg) {
  Q().input.push_back(msg);
}

void QueueInputFront(const MSG& msg) {
  Q().input.push_front(msg);
}

const MSG& LastMessage() {
  return Q().last;
}

void QueueMouseMove(const MSG& msg) {
  auto& input = Q().input;
  if (!input.empty() && input.back().hwnd == msg.hwnd && input.back().message == msg.message) {
    input.back() = msg;
  } else {
    input.push_back(msg);
  }
}

void PurgeWindow(HWND hwnd) {
  Queue& q = Q();
  {
    std::lock_guard lock(q.postedMutex);
    std::erase_if(q.posted, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  }
  std::erase_if(q.input, [hwnd](const MSG& m) { return m.hwnd == hwnd; });
  std::erase_if(q.timers, [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

bool ModalLoopStep(int hookCode, MSG& msg) {
  if (!::GetMessage(&msg, 0, 0, 0)) {
    ::PostQuitMessage(static_cast<int>(msg.wParam));
    return false;
  }
  if (!::CallMsgFilter(&msg, hookCode)) {
    ::TranslateMessage(&msg);
    ::DispatchMessage(&msg);
  }
  return true;
}

}  // namespace user

using user::Q;

LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  user::Window* w = user::Find(hwnd);
  if (w == nullptr || w->proc == nullptr) return 0;
  return w->proc(hwnd, message, wParam, lParam);
}

LRESULT CallWindowProc(WNDPROCPTR proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (proc == nullptr || user::Find(hwnd) == nullptr) return 0;
  return proc(hwnd, message, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto& q = Q();
  // Only the program's thread may look at the window table; other threads post blindly and a
  // message for a window that is gone is dropped when it is taken.
  bool onOwner = std::this_thread::get_id() == q.owner;
  if (onOwner && hwnd != 0 && user::Find(hwnd) == nullptr) return FALSE;
  MSG m{hwnd, message, wParam, lParam, 0, POINT{0, 0}};
  if (onOwner) {
    m.time = host::Current().Ticks();
    ::GetCursorPos(&m.pt);
  }
  {
    std::lock_guard lock(q.postedMutex);
    q.posted.push_back(m);
  }
  if (!onOwner) host::Current().Wake();
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  Q().quitPending = true;
  Q().quitCode = exitCode;
}

BOOL GetMessage(LPMSG msg, HWND hwnd, UINT first, UINT last) {
  if (msg == nullptr) return FALSE;
  user::MessageHandled();
  for (;;) {
    if (user::TakeMessage(*msg, hwnd, first, last, true)) {
      user::Remember(*msg);
      user::HandedOut();
      return msg->message != WM_QUIT;
    }
    user::PresentAll();
    host::Current().WaitEvent(user::NextTimerDelay());
  }
}

BOOL PeekMessage(LPMSG msg, HWND hwnd, UINT first, UINT last, UINT flags) {
  if (msg == nullptr) return FALSE;
  user::MessageHandled();
  bool remove = (flags & PM_REMOVE) != 0;
  if (!user::TakeMessage(*msg, hwnd, first, last, remove)) {
    // Nothing yet: show what was drawn and give the host a chance to deliver input.
    user::PresentAll();
    host::Current().WaitEvent(0);
    if (!user::TakeMessage(*msg, hwnd, first, last, remove)) return FALSE;
  }
  if (remove) {
    user::Remember(*msg);
    user::HandedOut();
  }
  return TRUE;
}

BOOL WaitMessage() {
  user::MessageHandled();
  MSG m;
  while (!user::TakeMessage(m, 0, 0, 0, false)) {
    user::PresentAll();
    host::Current().WaitEvent(user::NextTimerDelay());
  }
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (msg == nullptr) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    proc(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
    return 0;
  }
  user::Window* w = user::Find(msg->hwnd);
  if (w == nullptr || w->proc == nullptr) return 0;
  LRESULT r = w->proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
  if (msg->message == WM_PAINT) {
    // A procedure that did not paint must not get the same WM_PAINT for ever.
    if (user::Window* again = user::Find(msg->hwnd)) {
      again->update = RECT{0, 0, 0, 0};
      again->erase = false;
    }
  }
  return r;
}

BOOL TranslateMessage(const MSG* msg) {
  if (msg == nullptr) return FALSE;
  UINT vk = msg->wParam;
  if (msg->message == WM_KEYDOWN) {
    int ch = 0;
    if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
      ch = static_cast<int>(vk);
    } else if ((GetKeyState(VK_CONTROL) & 0x8000) != 0 && vk >= 'A' && vk <= 'Z') {
      ch = static_cast<int>(vk - 'A' + 1);
    }
    if (ch == 0) return FALSE;
    user::QueueInputFront(
        MSG{msg->hwnd, WM_CHAR, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
    return TRUE;
  }
  if (msg->message == WM_SYSKEYDOWN) {
    int ch = 0;
    if (vk >= 'A' && vk <= 'Z') {
      ch = (GetKeyState(VK_SHIFT) & 0x8000) != 0 ? static_cast<int>(vk)
                                                 : static_cast<int>(vk - 'A' + 'a');
    } else if ((vk >= '0' && vk <= '9') || vk == VK_SPACE) {
      ch = static_cast<int>(vk);
    }
    if (ch == 0) return FALSE;
    user::QueueInputFront(
        MSG{msg->hwnd, WM_SYSCHAR, static_cast<WPARAM>(ch), msg->lParam, msg->time, msg->pt});
    return TRUE;
  }
  return FALSE;
}

DWORD GetMessageTime() {
  return Q().last.time;
}

DWORD GetMessagePos() {
  const POINT& p = Q().last.pt;
  return static_cast<DWORD>(MAKELONG(p.x, p.y));
}

BOOL InSendMessage() {
  return FALSE;
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapse, TIMERPROC proc) {
  auto& q = Q();
  if (hwnd != 0 && user::Find(hwnd) == nullptr) return 0;
  DWORD now = host::Current().Ticks();
  if (hwnd != 0) {
    for (auto& t : q.timers) {
      if (t.hwnd == hwnd && t.id == id) {
        t.elapse = elapse;
        t.proc = proc;
        t.start = now;
        return id;
      }
    }
  } else {
    id = q.nextTimerId++;
    if (q.nextTimerId == 0) q.nextTimerId = 1;
  }
  q.timers.push_back(user::Timer{hwnd, id, elapse, proc, now});
  return id == 0 ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& timers = Q().timers;
  auto it = std::find_if(timers.begin(), timers.end(),
                         [&](const user::Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == timers.end()) return FALSE;
  timers.erase(it);
  return TRUE;
}

HOOKPROC SetWindowsHook(int hookId, HOOKPROC proc) {
  if (hookId != WH_MSGFILTER || proc == nullptr) return nullptr;
  auto& hooks = Q().msgFilters;
  HOOKPROC previous = hooks.empty() ? nullptr : hooks.front();
  hooks.insert(hooks.begin(), proc);
  return previous;
}

BOOL UnhookWindowsHook(int hookId, HOOKPROC proc) {
  if (hookId != WH_MSGFILTER) return FALSE;
  auto& hooks = Q().msgFilters;
  auto it = std::find(hooks.begin(), hooks.end(), proc);
  if (it == hooks.end()) return FALSE;
  hooks.erase(it);
  return TRUE;
}

DWORD DefHookProc(int code, WPARAM wParam, LPARAM lParam, HOOKPROC* nextHook) {
  if (nextHook == nullptr || *nextHook == nullptr) return 0;
  auto& hooks = Q().msgFilters;
  // A next hook that has been removed since is skipped.
  if (std::find(hooks.begin(), hooks.end(), *nextHook) == hooks.end()) return 0;
  return (*nextHook)(code, wParam, lParam);
}

BOOL CallMsgFilter(LPMSG msg, int code) {
  auto& hooks = Q().msgFilters;
  if (msg == nullptr || hooks.empty()) return FALSE;
  return hooks.front()(code, 0, reinterpret_cast<LPARAM>(msg)) != 0 ? TRUE : FALSE;
}
