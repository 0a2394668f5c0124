// The program's life: preparing the process, the window loop that makes the main window of the
// current mode again after each mode switch, and the shutdown.
#include <cstdio>

#include "core/cd_device.h"
#include "core/player_state.h"
#include "discdb/about_box.h"
#include "discdb/program_dialog.h"
#include "discdb/title_dialog.h"
#include "display/buttons.h"
#include "resources/resource.h"
#include "shell/help_requests.h"
#include "shell/settings.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"
#include "shell/window_proc.h"

namespace {

void LoadStartUpStrings() {
  LoadString(appInstance, IDS_TRACK_KEY, trackKeyFormat, sizeof trackKeyFormat);
  LoadString(appInstance, IDS_TRACK_MENU, trackMenuFormat, sizeof trackMenuFormat);
  LoadString(appInstance, IDS_UNTITLED, untitledText, sizeof untitledText);
  LoadString(appInstance, IDS_WINDOW_TITLE, windowTitle, sizeof windowTitle);
}

bool MakeProcInstances() {
  programProcInstance = MakeProcInstance(PROGRAMDLGPROC, appInstance);
  titleProcInstance = MakeProcInstance(SETITLEDLGPROC, appInstance);
  aboutProcInstance = MakeProcInstance(ABOUTDLGPROC, appInstance);
  tipsProcInstance = MakeProcInstance(TIPSDLGPROC, appInstance);
  filterProcInstance = MakeProcInstance(FILTERFUNC, appInstance);
  return programProcInstance != nullptr && titleProcInstance != nullptr &&
         aboutProcInstance != nullptr && tipsProcInstance != nullptr &&
         filterProcInstance != nullptr;
}

void FreeProcInstances() {
  if (filterProcInstance != nullptr) FreeProcInstance(filterProcInstance);
  if (programProcInstance != nullptr) FreeProcInstance(programProcInstance);
  if (titleProcInstance != nullptr) FreeProcInstance(titleProcInstance);
  if (aboutProcInstance != nullptr) FreeProcInstance(aboutProcInstance);
  if (tipsProcInstance != nullptr) FreeProcInstance(tipsProcInstance);
  filterProcInstance = nullptr;
  programProcInstance = titleProcInstance = aboutProcInstance = tipsProcInstance = nullptr;
}

// Start-up that cannot go on gives back what it took: the device and the 3-D registration.
int AbandonStartUp(const char* reason) {
  std::fprintf(stderr, "spindex: %s\n", reason);
  FreeProcInstances();
  if (PlayerState.deviceOpen == 1) CloseDevice();
  PlayerState.deviceOpen = 0;
  Ctl3dUnregister(appInstance);
  return 0;
}

// The report of a failed device open once the window is up; the window is closed after it.
void ReportFailedOpen(HWND window, std::int16_t driverEntryMismatch) {
  if (PlayerState.deviceOpen != 0) return;
  DWORD code;
  if (PlayerState.openError != MCIERR_CANNOT_LOAD_DRIVER) {
    code = static_cast<WORD>(PlayerState.openError);
  } else if (driverEntryMismatch == 1) {
    code = MCIERR_INVALID_DEVICE_NAME;
  } else if (cdaDriverMissing == 1) {
    code = MCIERR_FILE_NOT_FOUND;
  } else {
    return;
  }
  ReportMciError(window, code);
  if (IsWindow(window)) SendMessage(window, WM_CLOSE, 0, 0);
}

// One pass of the window loop: the window of the current mode, placed, polled, shown and pumped
// until it is destroyed. Returns false when no window could be made; exitCode gets the quit
// message's value.
bool RunWindowPass(int show, std::int16_t driverEntryMismatch, int& exitCode) {
  creatingWindow = 1;
  PlayerState.modeSwitchPending = 0;
  const bool mini = PlayerState.miniMode != 0;
  HWND window = mini ? CreateMiniWindow() : CreateStandardWindow();
  if (window == 0) {
    creatingWindow = 0;
    return false;
  }
  const WindowPosition& position = mini ? miniPos : standardPos;
  SetWindowPos(window, 0, position.x, position.y, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
  timerId = SetTimer(window, 1, 1000, nullptr);
  SendMessage(window, WM_USER, 0, 0);
  // The first poll may already have reported a failed open and closed the window.
  if (IsWindow(window)) {
    UpdateButtons(window);
    if (!mini) FocusTransportButton(window);
    ShowWindow(window, show);
    UpdateWindow(window);
    ReportFailedOpen(window, driverEntryMismatch);
  }
  creatingWindow = 0;

  MSG msg{};
  while (GetMessage(&msg, 0, 0, 0)) {
    if (IsWindow(window) && IsDialogMessage(window, &msg)) continue;
    DispatchMessage(&msg);
  }
  exitCode = static_cast<int>(msg.wParam);
  if (mini) {
    PlayerState.miniWindow = 0;
  } else {
    PlayerState.mainDialog = 0;
  }
  return true;
}

}  // namespace

int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
  appInstance = instance;
  Ctl3dRegister(instance);
  Ctl3dAutoSubclass(instance);
  ReadCommandLine(commandLine);
  if ((GetWinFlags() & (WF_STANDARD | WF_ENHANCED)) == 0) return 0;
  if (previous == 0) {
    WNDCLASS wc{};
    RegisterWindowClasses(&wc, instance);
  }
  LoadStartUpStrings();
  const std::int16_t driverEntryMismatch = OpenDeviceAtStartUp();
  LoadSettings();
  if (!MakeProcInstances()) return AbandonStartUp("cannot make the dialog callbacks");
  hookHandle = SetWindowsHook(WH_MSGFILTER, filterProcInstance);

  int exitCode = 0;
  bool firstPass = true;
  do {
    if (!RunWindowPass(show, driverEntryMismatch, exitCode)) {
      if (firstPass) {
        UnhookWindowsHook(WH_MSGFILTER, filterProcInstance);
        return AbandonStartUp("cannot create the main window");
      }
      // A window of the other mode that cannot be made ends the run as Exit would.
      std::fprintf(stderr, "spindex: cannot create the main window\n");
      break;
    }
    firstPass = false;
  } while (PlayerState.modeSwitchPending == 1);

  Ctl3dUnregister(appInstance);
  UnhookWindowsHook(WH_MSGFILTER, filterProcInstance);
  FreeProcInstances();
  SaveSettings();
  if (PlayerState.deviceOpen == 1) CloseDevice();
  return exitCode;
}
