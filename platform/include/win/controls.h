// The standard controls: the classes "button", "static", "edit", "listbox" and "scrollbar", their
// styles, messages and notifications, owner drawing, and the scroll-bar functions (which also
// serve the scroll bars of any window with WS_VSCROLL or WS_HSCROLL).
//
// Notifications reach the parent as WM_COMMAND with wParam the control's id and lParam
// MAKELPARAM(control, code). Colour requests go to the parent as WM_CTLCOLOR with wParam the
// control's device context and lParam MAKELPARAM(control, CTLCOLOR_...).
#pragma once

#include "win/messages.h"
#include "win/windef.h"
#include "win/window.h"

// clang-format off
// Dialog codes (the answer to WM_GETDLGCODE).
#define DLGC_WANTARROWS      0x0001
#define DLGC_WANTTAB         0x0002
#define DLGC_WANTALLKEYS     0x0004
#define DLGC_WANTMESSAGE     0x0004
#define DLGC_HASSETSEL       0x0008
#define DLGC_DEFPUSHBUTTON   0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON     0x0040
#define DLGC_WANTCHARS       0x0080
#define DLGC_STATIC          0x0100
#define DLGC_BUTTON          0x2000

// Button styles, messages, states and notifications.
#define BS_PUSHBUTTON      0x00L
#define BS_DEFPUSHBUTTON   0x01L
#define BS_CHECKBOX        0x02L
#define BS_AUTOCHECKBOX    0x03L
#define BS_RADIOBUTTON     0x04L
#define BS_3STATE          0x05L
#define BS_AUTO3STATE      0x06L
#define BS_GROUPBOX        0x07L
#define BS_USERBUTTON      0x08L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_OWNERDRAW       0x0BL
#define BS_LEFTTEXT        0x20L

#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)

// BM_GETSTATE bits: the check state in the low two bits, then pressed and focused.
#define BST_UNCHECKED     0x0000
#define BST_CHECKED       0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED        0x0004
#define BST_FOCUS         0x0008

#define BN_CLICKED       0
#define BN_PAINT         1
#define BN_HILITE        2
#define BN_UNHILITE      3
#define BN_DISABLE       4
#define BN_DOUBLECLICKED 5

// Static styles and messages.
#define SS_LEFT           0x00L
#define SS_CENTER         0x01L
#define SS_RIGHT          0x02L
#define SS_ICON           0x03L
#define SS_BLACKRECT      0x04L
#define SS_GRAYRECT       0x05L
#define SS_WHITERECT      0x06L
#define SS_BLACKFRAME     0x07L
#define SS_GRAYFRAME      0x08L
#define SS_WHITEFRAME     0x09L
#define SS_SIMPLE         0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX       0x80L

#define STM_SETICON (WM_USER + 0)
#define STM_GETICON (WM_USER + 1)

// Edit styles, messages and notifications. Positions and counts are in bytes of UTF-8 text.
#define ES_LEFT        0x0000L
#define ES_CENTER      0x0001L
#define ES_RIGHT       0x0002L
#define ES_MULTILINE   0x0004L
#define ES_UPPERCASE   0x0008L
#define ES_LOWERCASE   0x0010L
#define ES_PASSWORD    0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL   0x0100L
#define ES_READONLY    0x0800L

#define EM_GETSEL     (WM_USER + 0)   // returns MAKELONG(start, end)
#define EM_SETSEL     (WM_USER + 1)   // lParam MAKELONG(start, end); end -1: to the end
#define EM_GETMODIFY  (WM_USER + 8)
#define EM_SETMODIFY  (WM_USER + 9)
#define EM_REPLACESEL (WM_USER + 18)  // lParam the text
#define EM_LIMITTEXT  (WM_USER + 21)  // wParam the limit in bytes; 0: no limit of its own

#define EN_SETFOCUS  0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE    0x0300
#define EN_UPDATE    0x0400
#define EN_ERRSPACE  0x0500
#define EN_MAXTEXT   0x0501

// Clipboard messages every edit answers.
#define WM_CUT   0x0300
#define WM_COPY  0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303

// List-box styles, messages, results and notifications.
#define LBS_NOTIFY            0x0001L
#define LBS_SORT              0x0002L
#define LBS_NOREDRAW          0x0004L
#define LBS_MULTIPLESEL       0x0008L
#define LBS_HASSTRINGS        0x0040L
#define LBS_USETABSTOPS       0x0080L
#define LBS_NOINTEGRALHEIGHT  0x0100L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL       0x0800L
#define LBS_STANDARD          (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

#define LB_ADDSTRING     (WM_USER + 1)   // lParam text; returns the index
#define LB_INSERTSTRING  (WM_USER + 2)   // wParam index (-1: at the end), lParam text
#define LB_DELETESTRING  (WM_USER + 3)   // returns the count left
#define LB_RESETCONTENT  (WM_USER + 5)
#define LB_SETSEL        (WM_USER + 6)   // wParam select, lParam index (-1: every item)
#define LB_SETCURSEL     (WM_USER + 7)   // wParam index (-1: none)
#define LB_GETSEL        (WM_USER + 8)
#define LB_GETCURSEL     (WM_USER + 9)
#define LB_GETTEXT       (WM_USER + 10)  // wParam index, lParam buffer; returns the length
#define LB_GETTEXTLEN    (WM_USER + 11)
#define LB_GETCOUNT      (WM_USER + 12)
#define LB_GETTOPINDEX   (WM_USER + 15)
#define LB_FINDSTRING    (WM_USER + 16)  // wParam start (-1: from the top), lParam prefix
#define LB_GETSELCOUNT   (WM_USER + 17)
#define LB_GETSELITEMS   (WM_USER + 18)  // wParam room, lParam int array
#define LB_SETTOPINDEX   (WM_USER + 24)
#define LB_GETITEMDATA   (WM_USER + 26)
#define LB_SETITEMDATA   (WM_USER + 27)  // wParam index, lParam data
#define LB_SELITEMRANGE  (WM_USER + 28)  // wParam select, lParam MAKELONG(first, last)
#define LB_SETCARETINDEX (WM_USER + 31)
#define LB_GETCARETINDEX (WM_USER + 32)

#define LB_OKAY     0
#define LB_ERR      (-1)
#define LB_ERRSPACE (-2)

#define LBN_ERRSPACE  (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK    2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS  4
#define LBN_KILLFOCUS 5

// Scroll bars: control styles, which bar, request codes and enabling.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL  2
#define SB_BOTH 3

#define SB_LINEUP        0
#define SB_LINELEFT      0
#define SB_LINEDOWN      1
#define SB_LINERIGHT     1
#define SB_PAGEUP        2
#define SB_PAGELEFT      2
#define SB_PAGEDOWN      3
#define SB_PAGERIGHT     3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK    5
#define SB_TOP           6
#define SB_LEFT          6
#define SB_BOTTOM        7
#define SB_RIGHT         7
#define SB_ENDSCROLL     8

#define ESB_ENABLE_BOTH   0x0000
#define ESB_DISABLE_LTUP  0x0001
#define ESB_DISABLE_RTDN  0x0002
#define ESB_DISABLE_BOTH  0x0003

// Owner drawing.
#define ODT_MENU     1
#define ODT_LISTBOX  2
#define ODT_COMBOBOX 3
#define ODT_BUTTON   4

#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT     0x0002
#define ODA_FOCUS      0x0004

#define ODS_SELECTED 0x0001
#define ODS_GRAYED   0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED  0x0008
#define ODS_FOCUS    0x0010
// clang-format on

// WM_DRAWITEM: wParam the control's id, lParam the address of this record.
struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  DWORD itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

// Scroll bars: bar is SB_CTL for a scroll-bar control, SB_HORZ or SB_VERT for a window's own.
// A range with min == max hides a window's scroll bar. Positions are kept within the range.
void SetScrollRange(HWND hwnd, int bar, int min, int max, BOOL redraw);
void GetScrollRange(HWND hwnd, int bar, int* min, int* max);
// Returns the previous position, 0 for an invalid window or bar.
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void ShowScrollBar(HWND hwnd, int bar, BOOL show);
BOOL EnableScrollBar(HWND hwnd, int bar, UINT arrows);
