// The queue: order of posted, paint and timer messages, timers, other threads, hooks, quit.
#include <thread>

#include "fixture.h"

namespace test {
namespace {

using QueueTest = UserTest;

// Takes messages until none is left and returns their numbers in the order they were retrieved.
// Each one is also dispatched, so painting and timer procedures run along the way. The tests call
// it first to get rid of what creating a window left behind.
std::vector<UINT> Drain(HWND filter = 0) {
  std::vector<UINT> got;
  MSG m;
  while (PeekMessage(&m, filter, 0, 0, PM_REMOVE)) {
    got.push_back(m.message);
    DispatchMessage(&m);
  }
  return got;
}

TEST_F(QueueTest, PostedThenPaintThenTimer) {
  HWND h = TopLevel(WS_POPUP | WS_VISIBLE, RECT{0, 0, 50, 50});
  Drain();
  SetTimer(h, 1, 100, nullptr);
  // The timer is already 50 ms overdue before the area is invalidated and the messages are posted,
  // and it still has to come last.
  Host().Advance(150);
  InvalidateRect(h, nullptr, TRUE);
  PostMessage(h, WM_USER + 1, 0, 0);
  PostMessage(h, WM_USER + 2, 0, 0);
  std::vector<UINT> expected{WM_USER + 1, WM_USER + 2, WM_PAINT, WM_TIMER};
  EXPECT_EQ(Drain(), expected);
}

TEST_F(QueueTest, LateTimersDoNotPileUp) {
  HWND h = TopLevel(WS_POPUP, RECT{0, 0, 10, 10});
  Drain();
  SetTimer(h, 5, 100, nullptr);
  Host().Advance(1000);
  auto got = Drain();
  ASSERT_EQ(got.size(), 1u) << "ten periods late is still one WM_TIMER";
  // After the late delivery at 1000 ms the next is due at 1100 ms: nothing at 1099, one message a
  // millisecond later.
  Host().Advance(99);
  EXPECT_TRUE(Drain().empty());
  Host().Advance(1);
  EXPECT_EQ(Drain().size(), 1u);
  EXPECT_TRUE(KillTimer(h, 5));
  // The second call reports failure because the timer is already gone.
  EXPECT_FALSE(KillTimer(h, 5));
  Host().Advance(500);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(QueueTest, GetMessageSleepsUntilTheTimerIsDue) {
  HWND h = TopLevel(WS_POPUP, RECT{0, 0, 10, 10});
  Drain();
  DWORD start = GetTickCount();
  SetTimer(h, 1, 1000, nullptr);
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(m.wParam, 1);
  EXPECT_EQ(GetTickCount() - start, 1000u) << "the virtual clock moved to the deadline";
}

void CountingTimerProc(HWND, UINT, UINT id, DWORD) {
  // Logged with window 0. The test creates no window, so this entry is the only one in the log.
  Log().push_back(Logged{0, WM_TIMER, static_cast<WPARAM>(id), 0});
}

TEST_F(QueueTest, TimerProcedureIsCalledByDispatch) {
  // With no window the requested id of 0 is not kept: the call chooses one, and that returned id
  // is needed to recognise and to kill the timer.
  UINT id = SetTimer(0, 0, 10, CountingTimerProc);
  ASSERT_NE(id, 0u);
  Host().Advance(10);
  Drain();
  ASSERT_EQ(Log().size(), 1u);
  EXPECT_EQ(Log()[0].wParam, id);
  KillTimer(0, id);
}

TEST_F(QueueTest, PeekMessageFiltersAndKeeps) {
  HWND a = TopLevel(WS_POPUP, RECT{0, 0, 10, 10});
  HWND b = TopLevel(WS_POPUP, RECT{0, 0, 10, 10});
  Drain();
  // The wParam values 1, 2 and 3 mark the posting order. The first message lies outside the mouse
  // range that the filters below use.
  PostMessage(a, WM_USER, 1, 0);
  PostMessage(b, WM_MOUSEMOVE, 2, 0);
  PostMessage(a, WM_LBUTTONUP, 3, 0);
  MSG m;
  ASSERT_TRUE(PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE));
  EXPECT_EQ(m.wParam, 2);
  // The window filter passes over the older message of the other window, which the PM_NOREMOVE
  // call left in place.
  ASSERT_TRUE(PeekMessage(&m, a, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  EXPECT_EQ(m.wParam, 3);
  ASSERT_TRUE(PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  EXPECT_EQ(m.wParam, 2);
  EXPECT_FALSE(PeekMessage(&m, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE));
  ASSERT_TRUE(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.wParam, 1);
}

TEST_F(QueueTest, MessagesOfADestroyedWindowAreDropped) {
  HWND a = TopLevel(WS_POPUP, RECT{0, 0, 10, 10});
  Drain();
  PostMessage(a, WM_USER, 0, 0);
  SetTimer(a, 1, 1, nullptr);
  DestroyWindow(a);
  // Far beyond the 1 ms timer, so a timer that outlived its window would show up here.
  Host().Advance(10);
  EXPECT_TRUE(Drain().empty());
}

TEST_F(QueueTest, PostFromAnotherThreadWakesTheQueue) {
  HWND h = TopLevel(WS_POPUP, RECT{0, 0, 10, 10});
  Drain();
  std::thread poster([h] {
    // Real time, not the virtual clock: it gives the main thread time to be waiting in GetMessage
    // before the post.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    PostMessage(h, 953, 1, 42);
  });
  MSG m;
  ASSERT_TRUE(GetMessage(&m, 0, 0, 0));
  poster.join();
  EXPECT_EQ(m.message, 953u);
  EXPECT_EQ(m.hwnd, h);
  EXPECT_EQ(m.lParam, 42);
}

TEST_F(QueueTest, QuitEndsGetMessageAfterPostedMessages) {
  HWND h = TopLevel(WS_POPUP, RECT{0, 0, 10, 10});
  Drain();
  PostMessage(h, WM_USER, 0, 0);
  // Posted messages come out first. Only then does GetMessage return FALSE, with WM_QUIT and the
  // exit code in wParam.
  PostQuitMessage(3);
  MSG m;
  EXPECT_TRUE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  EXPECT_FALSE(GetMessage(&m, 0, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3);
}

std::vector<int> hookCodes;
HOOKPROC nextHook = nullptr;

DWORD SecondHook(int code, WPARAM wParam, LPARAM lParam) {
  // The offset of 100 tells this hook's entries from those of FirstHook in the shared list.
  hookCodes.push_back(100 + code);
  return DefHookProc(code, wParam, lParam, &nextHook);
}

// The end of the chain. It accepts only WM_USER + 9; any other message gets 0, which SecondHook
// passes back through DefHookProc.
DWORD FirstHook(int code, WPARAM, LPARAM lParam) {
  const MSG* m = reinterpret_cast<const MSG*>(lParam);
  hookCodes.push_back(code);
  return m != nullptr && m->message == WM_USER + 9 ? 1 : 0;
}

TEST_F(QueueTest, MessageFilterHookChain) {
  hookCodes.clear();
  EXPECT_EQ(SetWindowsHook(WH_MSGFILTER, FirstHook), nullptr);
  // The hook installed last runs first and gets its predecessor as the return value, which it
  // needs for passing calls on.
  nextHook = SetWindowsHook(WH_MSGFILTER, SecondHook);
  EXPECT_EQ(nextHook, FirstHook);
  MSG m{0, WM_KEYDOWN, VK_F1, 0, 0, {0, 0}};
  EXPECT_FALSE(CallMsgFilter(&m, MSGF_MENU));
  m.message = WM_USER + 9;
  EXPECT_TRUE(CallMsgFilter(&m, MSGF_DIALOGBOX));
  // Two calls with two entries each: SecondHook logs its code plus 100, then FirstHook logs the
  // plain code.
  std::vector<int> expected{100 + MSGF_MENU, MSGF_MENU, 100 + MSGF_DIALOGBOX, MSGF_DIALOGBOX};
  EXPECT_EQ(hookCodes, expected);

  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, FirstHook));
  hookCodes.clear();
  // The message is still WM_USER + 9, which FirstHook would have accepted, so FALSE shows that the
  // chain no longer reaches it.
  EXPECT_FALSE(CallMsgFilter(&m, MSGF_DIALOGBOX)) << "the removed hook is skipped";
  EXPECT_EQ(hookCodes, std::vector<int>{100 + MSGF_DIALOGBOX});
  EXPECT_TRUE(UnhookWindowsHook(WH_MSGFILTER, SecondHook));
  EXPECT_FALSE(UnhookWindowsHook(WH_MSGFILTER, SecondHook));
  EXPECT_FALSE(CallMsgFilter(&m, MSGF_DIALOGBOX));
}

TEST_F(QueueTest, BusyWaitSliceAdvancesTheVirtualClock) {
  DWORD start = GetTickCount();
  while (GetTickCount() - start < 150) BusyWaitSlice();
  // Exact equality, so the slices must add up to 150 ms without overshooting.
  EXPECT_EQ(GetTickCount() - start, 150u);
}

}  // namespace
}  // namespace test
