/*
 * Shows an MCI error in a message box, with the program's own wording for three codes and the
 * system's text for the rest.
 */
#include "resources/resource.h"
#include "shell/shell_globals.h"
#include "win/dialog.h"
#include "win/mmsystem.h"

// The text is built in the shared scratchText, so whatever a caller had there is lost.
int ReportMciError(HWND window, DWORD code) {
  switch (code) {
    case MCIERR_INVALID_DEVICE_NAME:
      LoadString(appInstance, IDS_NO_DRIVER, scratchText, sizeof scratchText);
      break;
    case MCIERR_FILE_NOT_FOUND:
      LoadString(appInstance, IDS_DRIVER_MISSING, scratchText, sizeof scratchText);
      break;
    case MCIERR_MUST_USE_SHAREABLE:
      LoadString(appInstance, IDS_DEVICE_BUSY, scratchText, sizeof scratchText);
      break;
    default:
      mciGetErrorString(code, scratchText, sizeof scratchText);
      break;
  }
  return MessageBox(window, scratchText, appName, MB_ICONEXCLAMATION | MB_OK);
}
