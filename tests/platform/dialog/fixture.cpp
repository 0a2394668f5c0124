/*
 * Supplies the dialog tests with templates, simple control classes and logs of the messages that
 * windows receive. SetUp registers the module and classes once per process, then empties the
 * shared logs and handler for each test. Controls write to one log; dialogs write to the other,
 * through either the test dialog procedure or the class procedure. Input comes from direct key
 * calls or from a script that the host's idle handler runs, which is how a test can act while a
 * modal loop holds control.
 */
#include "fixture.h"

#include <strings.h>

#include "resource/registry.h"
#include "win/controls.h"

namespace test {
namespace {

using resource::DialogItem;

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// Takes the combined style bits in a wider type, so that a high bit such as the one in WS_POPUP
// keeps its value, and gives the DWORD that the tables need.
constexpr auto S(long long v) {
  return static_cast<DWORD>(v);
}

constexpr DialogItem kGeometryItems[] = {
    {"TButton", "A", 101, S(kChild | WS_TABSTOP), 4, 8, 40, 16},
};

// The keyboard-navigation layout: a label and its edit, a group of push buttons with the default
// OK, a group of radio buttons with a disabled one, and a control that wants every key.
constexpr DialogItem kNavItems[] = {
    {"TStatic", "&Name:", 300, S(kChild | WS_GROUP), 4, 4, 30, 8},
    {"TEdit", "", 301, S(kChild | WS_TABSTOP | WS_GROUP), 40, 4, 60, 12},
    {"TButton", "&Apply", 302, S(kChild | WS_TABSTOP | WS_GROUP), 4, 20, 40, 14},
    {"TButton", "OK", IDOK, S(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON), 50, 20, 40, 14},
    {"TButton", "Cancel", IDCANCEL, S(kChild | WS_TABSTOP), 96, 20, 40, 14},
    {"TRadio", "&First", 310, S(kChild | WS_TABSTOP | WS_GROUP | 9), 4, 40, 40, 10},
    {"TRadio", "Second", 311, S(kChild | 9), 4, 50, 40, 10},
    {"TRadio", "Third", 312, S(kChild | WS_DISABLED | 9), 4, 60, 40, 10},
    {"TRadio", "Fourth", 313, S(kChild | 9), 4, 70, 40, 10},
    {"TWantAll", "", 320, S(kChild | WS_TABSTOP | WS_GROUP), 60, 40, 40, 30},
};

// No button here has the default style. The layout also serves MENUCLASS, so a change to it
// affects the menu test as well.
constexpr DialogItem kNoDefaultItems[] = {
    {"TEdit", "", 301, S(kChild | WS_TABSTOP), 4, 4, 60, 12},
    {"TButton", "&Apply", 302, S(kChild | WS_TABSTOP), 4, 20, 40, 14},
    {"TButton", "Play", 200, S(kChild | WS_TABSTOP | 0x0B), 50, 20, 40, 14},
};

constexpr DialogItem kModalItems[] = {
    {"TButton", "OK", IDOK, S(kChild | WS_TABSTOP | BS_DEFPUSHBUTTON), 4, 4, 40, 14},
    {"TButton", "Cancel", IDCANCEL, S(kChild | WS_TABSTOP), 50, 4, 40, 14},
    {"TEdit", "", 301, S(kChild | WS_TABSTOP), 4, 24, 60, 12},
};

constexpr DWORD kPopup = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// Places and sizes are in dialog units. With a 6 by 13 base, x 10 becomes (10 * 12 + 4) / 8 = 15
// pixels and y 20 becomes (20 * 26 + 8) / 16 = 33, the numbers the placement tests expect. A
// template has either a name or a number as its key, as 42 does.
const resource::Dialog kDialogs[] = {
    {{0, "GEOM_HELV"},
     S(kPopup | DS_SETFONT),
     10,
     20,
     100,
     50,
     "Helv",
     nullptr,
     nullptr,
     8,
     "Helv",
     kGeometryItems},
    {{0, "GEOM_MSSANS"},
     S(kPopup | DS_SETFONT),
     10,
     20,
     100,
     50,
     "Sans",
     nullptr,
     nullptr,
     8,
     "MS Sans Serif",
     kGeometryItems},
    {{0, "GEOM_SYSTEM"},
     S(kPopup),
     10,
     20,
     100,
     50,
     "System",
     nullptr,
     nullptr,
     0,
     "",
     kGeometryItems},
    {{0, "GEOM_ABS"},
     S(kPopup | WS_VISIBLE | DS_SETFONT | DS_ABSALIGN),
     10,
     20,
     100,
     50,
     "Abs",
     nullptr,
     nullptr,
     8,
     "Helv",
     kGeometryItems},
    {{0, "NAV"},
     S(kPopup | DS_SETFONT),
     0,
     0,
     150,
     90,
     "Nav",
     nullptr,
     nullptr,
     8,
     "Helv",
     kNavItems},
    {{0, "NODEFAULT"},
     S(kPopup | DS_SETFONT),
     0,
     0,
     150,
     50,
     "No default",
     nullptr,
     nullptr,
     8,
     "Helv",
     kNoDefaultItems},
    {{42, nullptr},
     S(kPopup | DS_SETFONT | DS_MODALFRAME),
     20,
     10,
     100,
     40,
     "Modal",
     nullptr,
     nullptr,
     8,
     "Helv",
     kModalItems},
    {{0, "CLASSDLG"},
     S(kPopup | DS_SETFONT),
     0,
     0,
     100,
     40,
     "Class",
     nullptr,
     "TestDialogClass",
     8,
     "Helv",
     kGeometryItems},
    {{0, "MENUCLASS"},
     S(kPopup | WS_MINIMIZEBOX | DS_SETFONT),
     30,
     39,
     222,
     115,
     "Main",
     "TESTMENU",
     "TestDialogClass",
     8,
     "Helv",
     kNoDefaultItems},
    {{0, "FEWEXTRA"},
     S(kPopup),
     0,
     0,
     100,
     40,
     "Few",
     nullptr,
     "FewExtraClass",
     0,
     "",
     kGeometryItems},
    {{0, "BADCONTROL"},
     S(kPopup),
     0,
     0,
     100,
     40,
     "Bad",
     nullptr,
     nullptr,
     0,
     "",
     std::span<const DialogItem>(kGeometryItems, 0)},
};

const resource::MenuItem kOptions[] = {
    {"&Program...", 605, 0, {}},
    {"E&xit", 504, 0, {}},
};
const resource::MenuItem kBar[] = {
    {"&Options", 0, resource::kMenuPopup, kOptions},
    {"&Help", 501, 0, {}},
};
const resource::Menu kMenus[] = {{{0, "TESTMENU"}, kBar}};

const resource::Module kModule{kDialogs, kMenus, {}, {}, {}};

// Answers WM_GETDLGCODE from the class name and the present style. The low four bits are read
// afresh on each call, so a button whose type goes from 1 to 0 through BM_SETSTYLE stops reporting
// itself as the default. A class not named here, such as TWantAll, asks for all keys.
LRESULT Code(HWND h) {
  char name[32];
  GetClassName(h, name, sizeof name);
  auto type = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & 0x0F;
  if (strcasecmp(name, "TButton") == 0) {
    return DLGC_BUTTON | (type == 1 ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
  }
  if (strcasecmp(name, "TEdit") == 0) {
    return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  }
  if (strcasecmp(name, "TStatic") == 0) return DLGC_STATIC;
  if (strcasecmp(name, "TRadio") == 0) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  return DLGC_WANTALLKEYS | DLGC_WANTCHARS;
}

// A control that answers as its kind does; buttons keep their check and take BM_SETSTYLE, a
// radio button checks itself on Space and tells its parent, an edit appends typed characters.
LRESULT ControlProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Logged before the switch, so messages that are answered here show up too.
  ControlLog().push_back(Logged{h, m, w, l});
  switch (m) {
    case WM_GETDLGCODE:
      return Code(h);
    case BM_SETSTYLE: {
      auto style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
      // Only the low four bits change; WS_TABSTOP, WS_GROUP and the rest must survive a move of
      // the default button.
      SetWindowLong(h, GWL_STYLE, static_cast<LONG>((style & ~0x0Fu) | (w & 0x0F)));
      return 0;
    }
    case BM_SETCHECK:
      // The check lives in the first word of the window's extra bytes, which is why these classes
      // are registered with 2 of them.
      SetWindowWord(h, 0, w);
      return 0;
    case BM_GETCHECK:
      return GetWindowWord(h, 0);
    case WM_KEYUP:
      if (w == VK_SPACE && (Code(h) & DLGC_BUTTON) != 0) {
        // Only this button's own check is set; its neighbours in the group are not touched. A push
        // button skips this step and just sends the click.
        if ((Code(h) & DLGC_RADIOBUTTON) != 0) SetWindowWord(h, 0, 1);
        SendMessage(GetParent(h), WM_COMMAND, GetDlgCtrlID(h), MAKELPARAM(h, BN_CLICKED));
      }
      return 0;
    case WM_CHAR:
      if ((Code(h) & DLGC_WANTCHARS) != 0) {
        char text[256];
        // The limit of 255 counts the terminator, so n is at most 254 and the new terminator lands
        // at index 255, the last of the buffer.
        int n = GetWindowText(h, text, sizeof text - 1);
        text[n] = static_cast<char>(w);
        text[n + 1] = '\0';
        SetWindowText(h, text);
      }
      return 0;
    default:
      return DefWindowProc(h, m, w, l);
  }
}

// Serves as a window procedure, not a dialog procedure, so it must pass messages on to DefDlgProc
// itself. Logging here lets a dialog made without a dialog procedure be observed.
LRESULT ClassDialogProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  DialogLog().push_back(Logged{h, m, w, l});
  return DefDlgProc(h, m, w, l);
}

void RegisterOnce(const char* name, WNDPROCPTR proc, int extra) {
  WNDCLASS existing{};
  if (GetClassInfo(0, name, &existing)) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = extra;
  // A system colour in place of a brush is given as its index plus one, so that index 0 is not
  // taken for no brush.
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

}  // namespace

// Built on first use and returned by reference, so callers can clear it. It lasts for the whole
// process, and without the clearing in SetUp one test would see another's messages.
std::vector<Logged>& ControlLog() {
  static std::vector<Logged> log;
  return log;
}

std::vector<Logged>& DialogLog() {
  static std::vector<Logged> log;
  return log;
}

std::vector<WPARAM> Commands() {
  std::vector<WPARAM> ids;
  for (const Logged& l : DialogLog()) {
    if (l.message == WM_COMMAND) ids.push_back(l.wParam);
  }
  return ids;
}

Handler& DialogHandler() {
  static Handler handler;
  return handler;
}

BOOL TestDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogLog().push_back(Logged{dialog, message, wParam, lParam});
  // An installed handler decides the whole answer. Without one, WM_INITDIALOG gets TRUE, which
  // lets the dialog manager set the focus to the first tab stop.
  if (DialogHandler()) return DialogHandler()(dialog, message, wParam, lParam);
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

// Gives -1 when nothing has the focus or the focused window has no parent, so a test can tell this
// from a control's id.
int FocusId() {
  HWND f = GetFocus();
  return f != 0 && GetParent(f) != 0 ? GetDlgCtrlID(f) : -1;
}

void DialogTest::SetUp() {
  Host().SetScreen(640, 480);
  // The module and classes outlive a single test, so they are registered by the first one and then
  // kept.
  static bool registered = false;
  if (!registered) {
    resource::RegisterModule(kInstance, kModule);
    for (const char* name : {"TButton", "TEdit", "TStatic", "TRadio", "TWantAll"}) {
      RegisterOnce(name, ControlProc, 2);
    }
    RegisterOnce("TestDialogClass", ClassDialogProc, DLGWINDOWEXTRA);
    // Two bytes short of what a dialog needs, so that creating a dialog of this class fails.
    RegisterOnce("FewExtraClass", ClassDialogProc, DLGWINDOWEXTRA - 2);
    RegisterOnce("TestOwner", PlainProc, 0);
    registered = true;
  }
  ControlLog().clear();
  DialogLog().clear();
  DialogHandler() = nullptr;
  script_.Clear();
  // The handler keeps a pointer to this fixture, so TearDown has to remove it before the fixture
  // goes.
  Host().SetIdleHandler([this](std::uint32_t timeout) { return script_.OnIdle(timeout); });
}

void DialogTest::TearDown() {
  Host().SetIdleHandler(nullptr);
  // Has to come before Clear, which would empty the script and hide actions that never ran.
  EXPECT_TRUE(script_.Done()) << "the modal loop ended before every scripted action ran";
  script_.Clear();
  ClearDesktop();
  DialogHandler() = nullptr;
}

void DialogTest::PumpDialog(HWND dialog) {
  MSG m;
  // Returns once the queue is empty instead of waiting. A message that IsDialogMessage has handled
  // must not be dispatched a second time.
  while (PeekMessage(&m, 0, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessage(dialog, &m)) {
      TranslateMessage(&m);
      DispatchMessage(&m);
    }
  }
}

void DialogTest::Press(unsigned vk, unsigned mods) {
  Host().KeyDown(vk, mods);
  Host().KeyUp(vk, mods);
  // The modifiers are let go too, so that the next key starts clean.
  if ((mods & host::kAlt) != 0) Host().KeyUp(VK_MENU);
  if ((mods & host::kShift) != 0) Host().KeyUp(VK_SHIFT);
}

void DialogTest::Type(const char* text) {
  Host().Type(text);
}

// The rectangle gives screen edges, not a size: {100, 80, 400, 300} makes a window 300 wide and
// 220 high.
HWND DialogTest::Owner(RECT r) {
  return CreateWindow("TestOwner", "Owner", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
                      r.bottom - r.top, 0, 0, kInstance, nullptr);
}

}  // namespace test
