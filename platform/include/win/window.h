// USER windows: classes, creation, styles, geometry, visibility, focus, capture, painting,
// default processing, system metrics and colours, virtual keys.
#pragma once

#include "win/messages.h"
#include "win/windef.h"

// clang-format off
// Window styles.
#define WS_OVERLAPPED    0x00000000L
// The top bit: a style holding it is negative once stored in a LONG, as in CREATESTRUCT or from
// GetWindowLong, so test it with &. WS_OVERLAPPED is 0 and cannot be tested that way; it means
// that neither WS_POPUP nor WS_CHILD is set.
#define WS_POPUP         0x80000000L
#define WS_CHILD         0x40000000L
#define WS_MINIMIZE      0x20000000L
#define WS_VISIBLE       0x10000000L
#define WS_DISABLED      0x08000000L
#define WS_CLIPSIBLINGS  0x04000000L
#define WS_CLIPCHILDREN  0x02000000L
#define WS_MAXIMIZE      0x01000000L
// Both WS_BORDER and WS_DLGFRAME. A plain & is nonzero with just one of them, so test for a
// caption with (style & WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION       0x00C00000L
#define WS_BORDER        0x00800000L
#define WS_DLGFRAME      0x00400000L
#define WS_VSCROLL       0x00200000L
#define WS_HSCROLL       0x00100000L
#define WS_SYSMENU       0x00080000L
#define WS_THICKFRAME    0x00040000L
// Same bit as WS_MINIMIZEBOX, as WS_TABSTOP is the same as WS_MAXIMIZEBOX. The group and tab
// meanings belong to controls in a dialog, the box meanings to windows with a caption, so look at
// the kind of window before reading these bits.
#define WS_GROUP         0x00020000L
#define WS_TABSTOP       0x00010000L
#define WS_MINIMIZEBOX   0x00020000L
#define WS_MAXIMIZEBOX   0x00010000L
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD
#define WS_ICONIC WS_MINIMIZE

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST       0x00000008L

// Dialog styles that also shape the frame of a window.
#define DS_ABSALIGN   0x01L
// The dialog styles lie in the low word, which the WS_ styles leave free, so both kinds can be
// combined in one style value.
#define DS_SYSMODAL   0x02L
#define DS_LOCALEDIT  0x20L
#define DS_SETFONT    0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG  0x100L

// Class styles.
#define CS_VREDRAW     0x0001
#define CS_HREDRAW     0x0002
#define CS_DBLCLKS     0x0008
#define CS_OWNDC       0x0020
#define CS_CLASSDC     0x0040
#define CS_PARENTDC    0x0080
#define CS_NOCLOSE     0x0200
#define CS_SAVEBITS    0x0800
#define CS_GLOBALCLASS 0x4000

// The value is 32768, a positive int. The same 16 bits read as a signed short give -32768, which
// does not compare equal.
#define CW_USEDEFAULT (static_cast<int>(0x8000))

// Window data offsets.
#define GWL_WNDPROC    (-4)
#define GWW_HINSTANCE  (-6)
#define GWW_HWNDPARENT (-8)
#define GWW_ID         (-12)
#define GWL_STYLE      (-16)
#define GWL_EXSTYLE    (-20)

// GetWindow relations.
#define GW_HWNDFIRST 0
#define GW_HWNDLAST  1
#define GW_HWNDNEXT  2
#define GW_HWNDPREV  3
#define GW_OWNER     4
#define GW_CHILD     5

// ShowWindow commands.
#define SW_HIDE            0
#define SW_SHOWNORMAL      1
#define SW_NORMAL          1
#define SW_SHOWMINIMIZED   2
#define SW_SHOWMAXIMIZED   3
#define SW_MAXIMIZE        3
#define SW_SHOWNOACTIVATE  4
#define SW_SHOW            5
#define SW_MINIMIZE        6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA          8
#define SW_RESTORE         9

// SetWindowPos flags and insert-after values.
#define SWP_NOSIZE         0x0001
// The SWP_NO flags switch parts of the call off: with flags 0, SetWindowPos moves, sizes and
// reorders the window. To change one thing, name the others, such as SWP_NOMOVE | SWP_NOSIZE for a
// pure change of order.
#define SWP_NOMOVE         0x0002
#define SWP_NOZORDER       0x0004
#define SWP_NOREDRAW       0x0008
#define SWP_NOACTIVATE     0x0010
#define SWP_FRAMECHANGED   0x0020
#define SWP_DRAWFRAME      SWP_FRAMECHANGED
#define SWP_SHOWWINDOW     0x0040
#define SWP_HIDEWINDOW     0x0080
#define SWP_NOCOPYBITS     0x0100
#define SWP_NOOWNERZORDER  0x0200
#define HWND_TOP       (static_cast<HWND>(0))
#define HWND_BOTTOM    (static_cast<HWND>(1))
// HWND is an unsigned 16-bit type, so this is 65535 and HWND_NOTOPMOST is 65534. Keep the cast
// when comparing: an HWND never equals a plain -1.
#define HWND_TOPMOST   (static_cast<HWND>(-1))
#define HWND_NOTOPMOST (static_cast<HWND>(-2))

// Hit-test codes.
#define HTERROR       (-2)
// Negative as an LRESULT, but 65535 once it has passed through a WORD or WPARAM; cast back to a
// signed 16-bit value before comparing with this or with HTERROR.
#define HTTRANSPARENT (-1)
#define HTNOWHERE     0
#define HTCLIENT      1
#define HTCAPTION     2
#define HTSYSMENU     3
#define HTGROWBOX     4
#define HTSIZE        HTGROWBOX
#define HTMENU        5
#define HTHSCROLL     6
#define HTVSCROLL     7
#define HTMINBUTTON   8
#define HTREDUCE      HTMINBUTTON
#define HTMAXBUTTON   9
#define HTZOOM        HTMAXBUTTON
// The eight sizing edges and corners run without a gap from here to HTBOTTOMRIGHT, so a range test
// from 10 to 17 finds them.
#define HTLEFT        10
#define HTRIGHT       11
#define HTTOP         12
#define HTTOPLEFT     13
#define HTTOPRIGHT    14
#define HTBOTTOM      15
#define HTBOTTOMLEFT  16
#define HTBOTTOMRIGHT 17
#define HTBORDER      18

// System commands.
#define SC_SIZE       0xF000
// In WM_SYSCOMMAND the low four bits of wParam are reserved for the system, so mask before
// comparing: 0xF012 & 0xFFF0 gives SC_MOVE.
#define SC_MOVE       0xF010
#define SC_MINIMIZE   0xF020
#define SC_ICON       SC_MINIMIZE
#define SC_MAXIMIZE   0xF030
#define SC_ZOOM       SC_MAXIMIZE
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE      0xF060
#define SC_VSCROLL    0xF070
#define SC_HSCROLL    0xF080
#define SC_MOUSEMENU  0xF090
#define SC_KEYMENU    0xF100
#define SC_ARRANGE    0xF110
#define SC_RESTORE    0xF120
#define SC_TASKLIST   0xF130

// System metrics.
#define SM_CXSCREEN       0
#define SM_CYSCREEN       1
#define SM_CXVSCROLL      2
#define SM_CYHSCROLL      3
#define SM_CYCAPTION      4
#define SM_CXBORDER       5
#define SM_CYBORDER       6
#define SM_CXDLGFRAME     7
#define SM_CYDLGFRAME     8
#define SM_CYVTHUMB       9
#define SM_CXHTHUMB       10
#define SM_CXICON         11
#define SM_CYICON         12
#define SM_CXCURSOR       13
#define SM_CYCURSOR       14
#define SM_CYMENU         15
#define SM_CXFULLSCREEN   16
#define SM_CYFULLSCREEN   17
#define SM_CYKANJIWINDOW  18
#define SM_MOUSEPRESENT   19
#define SM_CYVSCROLL      20
#define SM_CXHSCROLL      21
#define SM_DEBUG          22
#define SM_SWAPBUTTON     23
#define SM_CXMIN          28
#define SM_CYMIN          29
#define SM_CXSIZE         30
#define SM_CYSIZE         31
#define SM_CXFRAME        32
#define SM_CYFRAME        33
#define SM_CXMINTRACK     34
#define SM_CYMINTRACK     35
#define SM_CXDOUBLECLK    36
#define SM_CYDOUBLECLK    37
#define SM_CXICONSPACING  38
#define SM_CYICONSPACING  39
#define SM_MENUDROPALIGNMENT 40
// A bound, not a metric to ask for. The numbering below it has holes: 24 to 27, 41 and 42 have no
// name here.
#define SM_CMETRICS       43

// System colours.
#define COLOR_SCROLLBAR           0
#define COLOR_BACKGROUND          1
#define COLOR_ACTIVECAPTION       2
#define COLOR_INACTIVECAPTION     3
#define COLOR_MENU                4
#define COLOR_WINDOW              5
#define COLOR_WINDOWFRAME         6
#define COLOR_MENUTEXT            7
#define COLOR_WINDOWTEXT          8
#define COLOR_CAPTIONTEXT         9
#define COLOR_ACTIVEBORDER        10
#define COLOR_INACTIVEBORDER      11
#define COLOR_APPWORKSPACE        12
#define COLOR_HIGHLIGHT           13
#define COLOR_HIGHLIGHTTEXT       14
#define COLOR_BTNFACE             15
#define COLOR_BTNSHADOW           16
#define COLOR_GRAYTEXT            17
#define COLOR_BTNTEXT             18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT        20
// The last valid index, not a count: a table of all the colours needs COLOR_ENDCOLORS + 1 = 21
// entries, and a loop over them must include it.
#define COLOR_ENDCOLORS           COLOR_BTNHIGHLIGHT

// Virtual keys.
#define VK_LBUTTON  0x01
#define VK_RBUTTON  0x02
#define VK_CANCEL   0x03
#define VK_MBUTTON  0x04
#define VK_BACK     0x08
#define VK_TAB      0x09
#define VK_CLEAR    0x0C
#define VK_RETURN   0x0D
#define VK_SHIFT    0x10
#define VK_CONTROL  0x11
#define VK_MENU     0x12
#define VK_PAUSE    0x13
#define VK_CAPITAL  0x14
#define VK_ESCAPE   0x1B
#define VK_SPACE    0x20
#define VK_PRIOR    0x21
#define VK_NEXT     0x22
#define VK_END      0x23
#define VK_HOME     0x24
#define VK_LEFT     0x25
#define VK_UP       0x26
#define VK_RIGHT    0x27
#define VK_DOWN     0x28
#define VK_SELECT   0x29
#define VK_PRINT    0x2A
#define VK_EXECUTE  0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT   0x2D
#define VK_DELETE   0x2E
#define VK_HELP     0x2F
// The keypad digits follow in order up to 0x69, so digit 7 is VK_NUMPAD0 + 7 = 0x67. The letters
// and the digits of the main keyboard have no names here; their codes are the ASCII capitals and
// digits.
#define VK_NUMPAD0  0x60
#define VK_MULTIPLY 0x6A
#define VK_ADD      0x6B
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL  0x6E
#define VK_DIVIDE   0x6F
#define VK_F1       0x70
#define VK_F2       0x71
#define VK_F3       0x72
#define VK_F4       0x73
#define VK_F5       0x74
#define VK_F6       0x75
#define VK_F7       0x76
#define VK_F8       0x77
#define VK_F9       0x78
#define VK_F10      0x79
#define VK_F11      0x7A
#define VK_F12      0x7B
#define VK_NUMLOCK  0x90
// Punctuation keys, by their place on the US layout.
#define VK_OEM_1      0xBA  // ;
#define VK_OEM_PLUS   0xBB  // =
#define VK_OEM_COMMA  0xBC  // ,
#define VK_OEM_MINUS  0xBD  // -
#define VK_OEM_PERIOD 0xBE  // .
#define VK_OEM_2      0xBF  // /
#define VK_OEM_3      0xC0  // `
#define VK_OEM_4      0xDB  // [
#define VK_OEM_5      0xDC  // backslash
#define VK_OEM_6      0xDD  // ]
#define VK_OEM_7      0xDE  // '

// Cursor and icon ids share numbers: 32512 is this arrow and also IDI_APPLICATION. Only the
// function called, LoadCursor or LoadIcon, tells them apart.
#define IDC_ARROW       MAKEINTRESOURCE(32512)
#define IDC_IBEAM       MAKEINTRESOURCE(32513)
#define IDC_WAIT        MAKEINTRESOURCE(32514)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
// clang-format on

using WNDPROCPTR = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

// No field has a default, so start from WNDCLASS wc{}; otherwise the fields left unset hold
// garbage that RegisterClass would read as handles and pointers.
struct WNDCLASS {
  UINT style;
  WNDPROCPTR lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  // The + 1 keeps colour 0, COLOR_SCROLLBAR, apart from a null brush: COLOR_WINDOW is passed as 6.
  HBRUSH hbrBackground;  // a brush, or a system colour index + 1
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

// The fields run in exactly the reverse order of CreateWindowEx's parameters, so cy comes before
// cx and y before x. Take care with positional initialisers: swapped values still compile.
struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
  DWORD dwExStyle;
};

// WM_GETMINMAXINFO passes its address in lParam; a window procedure sets its limits by changing
// the fields in place.
struct MINMAXINFO {
  POINT ptReserved;
  POINT ptMaxSize;
  POINT ptMaxPosition;
  POINT ptMinTrackSize;
  POINT ptMaxTrackSize;
};

struct WINDOWPOS {
  HWND hwnd;
  HWND hwndInsertAfter;
  int x;
  int y;
  int cx;
  int cy;
  UINT flags;
};

// WM_NCCALCSIZE passes the address of this record; its first rectangle is the proposed window
// rectangle on entry (in the parent's coordinates) and the client rectangle on return.
struct NCCALCSIZE_PARAMS {
  // Being first, rgrc[0] has the same address as the whole record, so code that needs just that
  // rectangle can read lParam as an LPRECT.
  RECT rgrc[3];
  WINDOWPOS* lppos;
};

// BeginPaint fills it and EndPaint needs the same record back, so keep it unchanged between the
// two. rcPaint is in client coordinates and bounds the area to redraw.
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

// Classes.
ATOM RegisterClass(const WNDCLASS* wc);
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfo(HINSTANCE instance, LPCSTR className, WNDCLASS* wc);
int GetClassName(HWND hwnd, LPSTR buffer, int size);

// Creation and destruction.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// For a WS_CHILD window menu carries the control's id instead of a menu handle; HMENU has 16 bits,
// so ids stop at 65535.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                    void* param);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);

// Window data and procedures.
LONG GetWindowLong(HWND hwnd, int index);
LONG SetWindowLong(HWND hwnd, int index, LONG value);
WORD GetWindowWord(HWND hwnd, int index);
WORD SetWindowWord(HWND hwnd, int index, WORD value);
// A procedure pointer can be wider than the 32 bits of a LONG, so use this pair to read or replace
// it rather than GetWindowLong and SetWindowLong with GWL_WNDPROC.
WNDPROCPTR GetWindowProc(HWND hwnd);
WNDPROCPTR SetWindowProc(HWND hwnd, WNDPROCPTR proc);  // subclassing; returns the old procedure
// A subclass procedure hands on the messages it does not handle through this, with the pointer
// that SetWindowProc returned; without that the window loses its former behaviour.
LRESULT CallWindowProc(WNDPROCPTR proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Properties.
BOOL SetProp(HWND hwnd, LPCSTR name, HANDLE data);
// Returns 0 when the property is absent, so a stored 0 cannot be told from none.
HANDLE GetProp(HWND hwnd, LPCSTR name);
HANDLE RemoveProp(HWND hwnd, LPCSTR name);

// Text.
BOOL SetWindowText(HWND hwnd, LPCSTR text);
// size counts the terminator: allow GetWindowTextLength + 1 bytes for the full text.
int GetWindowText(HWND hwnd, LPSTR buffer, int size);
int GetWindowTextLength(HWND hwnd);

// Relations.
HWND GetParent(HWND hwnd);
HWND SetParent(HWND child, HWND newParent);
HWND GetWindow(HWND hwnd, UINT relation);
HWND GetTopWindow(HWND hwnd);
HWND GetNextWindow(HWND hwnd, UINT relation);
BOOL IsChild(HWND parent, HWND hwnd);
HWND GetDesktopWindow();
HWND WindowFromPoint(POINT screenPoint);
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint);
HWND FindWindow(LPCSTR className, LPCSTR windowName);

// Geometry.
BOOL GetWindowRect(HWND hwnd, LPRECT rect);
// left and top come back as 0, so right and bottom are the client width and height. GetWindowRect
// answers in screen coordinates instead.
BOOL GetClientRect(HWND hwnd, LPRECT rect);
void ClientToScreen(HWND hwnd, LPPOINT point);
void ScreenToClient(HWND hwnd, LPPOINT point);
// A null window stands for the screen. A RECT can be mapped as two points, its corners, with count
// 2.
void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count);
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND hwnd);

// Visibility and state.
BOOL ShowWindow(HWND hwnd, int command);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
BOOL IsWindowEnabled(HWND hwnd);

// Focus, activation, capture, keyboard and pointer state.
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND GetActiveWindow();
HWND SetActiveWindow(HWND hwnd);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();
// The top bit means the key is down, which makes the short negative, and the lowest bit is the
// toggle state. Test with < 0: a released Caps Lock that is on gives 1.
short GetKeyState(int virtualKey);
short GetAsyncKeyState(int virtualKey);
void GetCursorPos(LPPOINT point);
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
HCURSOR SetCursor(HCURSOR cursor);
UINT GetDoubleClickTime();
void MessageBeep(UINT type);

// Painting.
BOOL InvalidateRect(HWND hwnd, LPCRECT rect, BOOL erase);
BOOL ValidateRect(HWND hwnd, LPCRECT rect);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
BOOL UpdateWindow(HWND hwnd);
// Use it only while handling WM_PAINT, and match it with EndPaint. It also validates the update
// region; a handler that leaves the region invalid gets WM_PAINT again and again.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
// Gives back what GetDC or GetWindowDC returned; a context from BeginPaint goes to EndPaint
// instead.
int ReleaseDC(HWND hwnd, HDC hdc);

// The menu bar of a top-level window (drawn through the menu facility).
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
void DrawMenuBar(HWND hwnd);

// Metrics and colours of the classic default scheme.
int GetSystemMetrics(int index);
COLORREF GetSysColor(int index);
