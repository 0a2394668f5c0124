// Opening a dialog of 20 standard controls from its template: the window, the controls, the
// dialog font's units and WM_INITDIALOG, then destroying it; and the same with its first paint.
#include <benchmark/benchmark.h>

#include "host/headless/headless_host.h"
#include "resource/registry.h"
#include "win/controls.h"
#include "win/dialog.h"
#include "win/windows.h"

namespace {

// The module is registered under this number and CreateDialog looks the template up by it, so both
// must use the same one.
constexpr HINSTANCE kInstance = 9;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Takes the combined styles as a wide signed value and casts once; a negative constant put
// straight into the braced tables would be a narrowing error.
constexpr DWORD Bits(long long v) {
  return static_cast<DWORD>(v);
}

// A layout like the program's Program dialog: labels, frames, an edit, two lists, buttons.
constexpr resource::DialogItem kItems[] = {
    {"edit", "", 1016, Bits(kChild | WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP), 13, 25, 156, 12},
    {"listbox", "", 1014,
     Bits(kChild | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP), 15, 77, 87,
     48},
    {"button", "&Add >>", 1013, Bits(kChild | WS_TABSTOP | WS_DISABLED), 115, 89, 32, 14},
    {"listbox", "", 1015,
     Bits(kChild | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP), 159, 77, 87,
     48},
    {"button", "&Set title", 1017, Bits(kChild | WS_TABSTOP), 15, 141, 41, 14},
    {"button", "S&elect all", 1018, Bits(kChild | WS_TABSTOP), 61, 141, 41, 14},
    {"button", "&Remove", 1019, Bits(kChild | WS_TABSTOP | WS_DISABLED), 159, 141, 41, 14},
    {"button", "&Clear all", 1021, Bits(kChild | WS_TABSTOP), 205, 141, 41, 14},
    {"button", "&OK", 1, Bits(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON), 200, 5, 41, 14},
    {"button", "Ca&ncel", 2, Bits(kChild | WS_TABSTOP), 200, 23, 41, 14},
    {"button", "&Help", 1020, Bits(kChild | WS_TABSTOP), 200, 41, 41, 14},
    {"static", "CD title:", 0xFFFF, Bits(kChild | SS_LEFT), 15, 13, 28, 8},
    {"static", "Track titles:", 0xFFFF, Bits(kChild | SS_LEFT), 15, 65, 40, 8},
    {"static", "Play list:", 0xFFFF, Bits(kChild | SS_LEFT), 159, 65, 29, 8},
    {"static", "", 0xFFFF, Bits(kChild | SS_BLACKFRAME), 7, 10, 169, 38},
    {"static", "", 0xFFFF, Bits(kChild | SS_BLACKFRAME), 7, 60, 103, 75},
    {"static", "", 0xFFFF, Bits(kChild | SS_BLACKFRAME), 151, 60, 104, 75},
    {"button", "&First", 1030, Bits(kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON), 60, 4, 40,
     10},
    {"button", "Se&cond", 1031, Bits(kChild | BS_AUTORADIOBUTTON), 100, 4, 40, 10},
    {"static", "Ready", 1032, Bits(kChild | SS_CENTER | WS_GROUP), 60, 52, 80, 8},
};

// The 263 by 162 dialog units hold every item: the rightmost frame ends at 151 + 104 = 255, the
// lowest buttons at 141 + 14 = 155. The style lacks WS_VISIBLE, so nothing shows until ShowWindow.
const resource::Dialog kDialogs[] = {
    {{0, "BENCH"},
     Bits(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT),
     0,
     0,
     263,
     162,
     "Program CD",
     nullptr,
     nullptr,
     8,
     "MS Sans Serif",
     kItems},
};
const resource::Module kModule{kDialogs, {}, {}, {}, {}};

// Fills the title edit and the left list while the dialog is being created, so this work is part
// of the measured time.
BOOL InitProc(HWND dlg, UINT message, WPARAM, LPARAM) {
  if (message != WM_INITDIALOG) return FALSE;
  SetDlgItemText(dlg, 1016, "Untitled");
  for (int i = 1; i <= 12; ++i) {
    // The second letter runs from B (i = 1) to M (i = 12), so the twelve rows differ.
    char text[] = {'T', static_cast<char>('A' + i), '\0'};
    SendDlgItemMessage(dlg, 1014, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // TRUE leaves setting the first focus to the dialog manager.
  return TRUE;
}

struct Setup {
  Setup() {
    host::InstallHeadless();
    resource::RegisterModule(kInstance, kModule);
  }
};

// Returns once the queue is empty, without waiting. Window procedures must validate what they
// paint, or WM_PAINT would keep coming and the loop would not end.
void Drain() {
  MSG m;
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) DispatchMessage(&m);
}

void BM_OpenDialogOf20Controls(benchmark::State& state) {
  // Built on the first call and kept for the repetitions, outside the timed loop.
  static Setup setup;
  for (auto _ : state) {
    HWND dlg = CreateDialog(kInstance, "BENCH", 0, InitProc);
    if (dlg == 0) {
      state.SkipWithError("the dialog could not be made");
      break;
    }
    // Inside the loop, so teardown is timed too and no dialogs pile up between iterations.
    DestroyWindow(dlg);
  }
  // Messages still queued are dispatched after the timing, also when the loop broke off on an
  // error.
  Drain();
}
BENCHMARK(BM_OpenDialogOf20Controls)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_OpenAndPaintDialogOf20Controls(benchmark::State& state) {
  static Setup setup;
  for (auto _ : state) {
    HWND dlg = CreateDialog(kInstance, "BENCH", 0, InitProc);
    if (dlg == 0) {
      state.SkipWithError("the dialog could not be made");
      break;
    }
    ShowWindow(dlg, SW_SHOW);
    // WM_PAINT comes only through the message loop, so the queue is emptied here, before the
    // window goes, to get the paint into the measured time.
    Drain();
    DestroyWindow(dlg);
  }
  Drain();
}
BENCHMARK(BM_OpenAndPaintDialogOf20Controls)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
