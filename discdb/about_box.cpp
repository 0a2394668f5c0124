/*
 * Handles the messages of two dialogs, the second opened by a command of the first. Both close
 * through End on OK or Cancel with the same result, 0, so the opener cannot tell which was chosen.
 */
#include "discdb/about_box.h"

#include "core/text.h"
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "shell/startup.h"

namespace {

constexpr char kMaker[] = "Brisolo";
constexpr char kSuite[] = "Volkari";
constexpr char kVersion[] = "4.00.053";
constexpr char kNotice[] = "(c) Brisolo. All rights reserved.";

BOOL End(HWND dialog) {
  EndDialog(dialog, 0);
  return TRUE;
}

}  // namespace

BOOL ABOUTDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      char version[80];
      FormatText(version, sizeof version, "%s %s Version %s", kMaker, kSuite, kVersion);
      SetDlgItemText(dialog, IDC_VERSION, version);
      SetDlgItemText(dialog, IDC_NOTICE, kNotice);
      return TRUE;
    }
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) return End(dialog);
      // DialogBox returns only once the tips box is closed, so the About box stays open but
      // disabled behind it until then.
      if (wParam == IDC_QUICKTIPS) DialogBox(appInstance, "TIPSBOX", dialog, tipsProcInstance);
      return FALSE;
    default:
      return FALSE;
  }
}

BOOL TIPSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) return End(dialog);
      return FALSE;
    default:
      return FALSE;
  }
}
