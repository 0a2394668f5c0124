// Making a dialog window and its controls from a template.
#pragma once

#include "resource/resource_data.h"
#include "win/dialog.h"

namespace dialog {

// The dialog manager's own window class, registered on first use.
extern const char kDialogClass[];
LPCSTR DialogClass();

// Makes the dialog window of tmpl (hidden unless the template has WS_VISIBLE), its controls and
// its WM_INITDIALOG; 0 when the window or a control cannot be made.
HWND CreateFromTemplate(HINSTANCE instance, const resource::Dialog& tmpl, HWND owner, DLGPROC proc,
                        LPARAM init);

}  // namespace dialog
