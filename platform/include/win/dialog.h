// The dialog manager: dialogs made from templates, modal and modeless, the keyboard interface of
// dialogs, dialog items, dialog units, message boxes and callback instances.
#pragma once

#include "win/messages.h"
#include "win/windef.h"

// clang-format off
// Command identifiers of the standard buttons, and results of MessageBox.
#define IDOK     1
#define IDCANCEL 2
#define IDABORT  3
#define IDRETRY  4
#define IDIGNORE 5
#define IDYES    6
#define IDNO     7

// The window extra bytes a dialog needs, and the offsets of its public part.
#define DLGWINDOWEXTRA 30
#define DWL_MSGRESULT  0
#define DWL_DLGPROC    4
#define DWL_USER       8

// Dialog messages. DM_GETDEFID answers MAKELONG(id, DC_HASDEFID), or 0 without a default.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// MessageBox types: buttons, icon, default button, modality.
#define MB_OK               0x0000
#define MB_OKCANCEL         0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL      0x0003
#define MB_YESNO            0x0004
#define MB_RETRYCANCEL      0x0005
#define MB_ICONHAND         0x0010
#define MB_ICONSTOP         MB_ICONHAND
#define MB_ICONQUESTION     0x0020
#define MB_ICONEXCLAMATION  0x0030
#define MB_ICONASTERISK     0x0040
#define MB_ICONINFORMATION  MB_ICONASTERISK
#define MB_DEFBUTTON1       0x0000
#define MB_DEFBUTTON2       0x0100
#define MB_DEFBUTTON3       0x0200
#define MB_APPLMODAL        0x0000
#define MB_SYSTEMMODAL      0x1000
#define MB_TASKMODAL        0x2000
#define MB_TYPEMASK         0x000F
#define MB_ICONMASK         0x00F0
#define MB_DEFMASK          0x0F00
#define MB_MODEMASK         0x3000
// clang-format on

// A dialog procedure: nonzero when it handled the message. For WM_INITDIALOG, nonzero asks the
// dialog manager to put the focus on the control in wParam; for WM_CTLCOLOR the value is the
// brush. Other results go in DWL_MSGRESULT.
using DLGPROC = BOOL (*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Modeless dialogs from the template name (a text or MAKEINTRESOURCE) of instance; proc may be
// null when the template's class does the work. 0 when the template is missing or a window of
// it cannot be made.
HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc);
HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init);

// Modal dialogs: the owner is disabled while the dialog runs. Returns the EndDialog result, 0 when
// the dialog was destroyed or the quit message came before EndDialog, and -1 when the template is
// missing or the dialog cannot be made.
int DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc);
int DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init);
BOOL EndDialog(HWND dialog, int result);

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Handles msg when it belongs to dialog or one of its controls (keyboard interface included) and
// returns TRUE; FALSE for other windows' messages. Every message is first offered to the
// message-filter hook with MSGF_DIALOGBOX; a message the hook claims counts as handled.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

// Dialog items.
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The item's text as a decimal number; *translated (when given) says whether it was one.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// The next (or previous) control with WS_TABSTOP, and the next (or previous) control of the
// group of control, skipping hidden and disabled ones; control itself when there is no other.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);

// Dialog units: x units are a quarter of the dialog font's average character width, y units an
// eighth of its height. GetDialogBaseUnits gives those of the system font (width low word).
BOOL MapDialogRect(HWND dialog, LPRECT rect);
DWORD GetDialogBaseUnits();

// A modal message box owned by owner (may be 0), centred on it or on the screen. Returns the
// identifier of the button chosen (IDOK ...); 0 when it cannot be shown.
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Callback instances: procedures are callable as they are, so these return the procedure itself.
DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE instance);
HOOKPROC MakeProcInstance(HOOKPROC proc, HINSTANCE instance);
void FreeProcInstance(DLGPROC proc);
void FreeProcInstance(HOOKPROC proc);
