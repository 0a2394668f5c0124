// Stand-ins for the dialogs the commands open: each notes its template and ends at once.
#include "shell_fixture.h"

namespace shelltest {

std::vector<std::string> dialogsOpened;

namespace {

BOOL EndAtOnce(const char* name, HWND dialog, UINT message) {
  if (message != WM_INITDIALOG) return FALSE;
  dialogsOpened.push_back(name);
  EndDialog(dialog, IDOK);
  return TRUE;
}

}  // namespace

BOOL ProgramStandIn(HWND dialog, UINT message, WPARAM, LPARAM) {
  return EndAtOnce("PROGRAM", dialog, message);
}
BOOL AboutStandIn(HWND dialog, UINT message, WPARAM, LPARAM) {
  return EndAtOnce("ABOUTBOX", dialog, message);
}

}  // namespace shelltest
