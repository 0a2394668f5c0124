// Templates to windows: dialog units, the dialog window's place and size, controls in template
// order with their styles and the dialog font, class dialogs, and the WM_INITDIALOG focus rule.
#include "fixture.h"
#include "win/ctl3d.h"
#include "win/menu.h"

namespace test {
namespace {

using CreateTest = DialogTest;

POINT ClientOrigin(HWND h) {
  POINT p{0, 0};
  ClientToScreen(h, &p);
  return p;
}

TEST_F(CreateTest, DialogUnitsFollowTheTemplateFont) {
  DWORD system = GetDialogBaseUnits();
  int sysX = LOWORD(system);
  int sysY = HIWORD(system);
  ASSERT_GT(sysX, 0);
  ASSERT_GT(sysY, 0);
  struct Case {
    const char* name;
    int baseX, baseY;
  };
  const Case cases[] = {
      {"GEOM_HELV", 6, 13},
      {"GEOM_MSSANS", 6, 13},
      {"GEOM_SYSTEM", sysX, sysY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND owner = Owner();
    HWND dlg = CreateDialog(kInstance, c.name, owner, TestDlgProc);
    ASSERT_NE(dlg, 0);
    RECT r{4, 8, 44, 24};
    ASSERT_TRUE(MapDialogRect(dlg, &r));
    auto px = [&](int du) { return (du * c.baseX * 2 + 4) / 8; };
    auto py = [&](int du) { return (du * c.baseY * 2 + 8) / 16; };
    EXPECT_EQ(r.left, px(4));
    EXPECT_EQ(r.top, py(8));
    EXPECT_EQ(r.right, px(44));
    EXPECT_EQ(r.bottom, py(24));

    // The client area has the template's size and sits at its place in the owner's client.
    RECT client{};
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, px(100));
    EXPECT_EQ(client.bottom, py(50));
    POINT origin = ClientOrigin(dlg);
    POINT ownerOrigin = ClientOrigin(owner);
    EXPECT_EQ(origin.x, ownerOrigin.x + px(10));
    EXPECT_EQ(origin.y, ownerOrigin.y + py(20));

    // The control is placed in dialog units too.
    HWND item = GetDlgItem(dlg, 101);
    RECT ir{};
    GetWindowRect(item, &ir);
    EXPECT_EQ(ir.left - origin.x, px(4));
    EXPECT_EQ(ir.top - origin.y, py(8));
    EXPECT_EQ(ir.right - ir.left, px(40));
    EXPECT_EQ(ir.bottom - ir.top, py(16));
    DestroyWindow(dlg);
    DestroyWindow(owner);
  }
}

TEST_F(CreateTest, PlacementIsRelativeToTheOwnerUnlessAbsolute) {
  HWND owner = Owner(RECT{100, 80, 400, 300});
  POINT ownerOrigin = ClientOrigin(owner);
  struct Case {
    const char* name;
    HWND owner;
    POINT expected;
    bool visible;  // the template's WS_VISIBLE shows the dialog once it is initialised
  };
  const Case cases[] = {
      {"GEOM_HELV", owner, POINT{ownerOrigin.x + 15, ownerOrigin.y + 33}, false},
      {"GEOM_HELV", 0, POINT{15, 33}, false},
      {"GEOM_ABS", owner, POINT{15, 33}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND dlg = CreateDialog(kInstance, c.name, c.owner, TestDlgProc);
    ASSERT_NE(dlg, 0);
    POINT o = ClientOrigin(dlg);
    EXPECT_EQ(o.x, c.expected.x);
    EXPECT_EQ(o.y, c.expected.y);
    EXPECT_EQ(GetWindow(dlg, GW_OWNER), c.owner);
    EXPECT_EQ(IsWindowVisible(dlg) != 0, c.visible);
    DestroyWindow(dlg);
  }
}

TEST_F(CreateTest, ADialogThatWouldLeaveTheScreenIsMovedOnto) {
  HWND owner = Owner(RECT{560, 420, 640, 480});
  HWND dlg = CreateDialog(kInstance, "GEOM_HELV", owner, TestDlgProc);
  ASSERT_NE(dlg, 0);
  RECT r{};
  GetWindowRect(dlg, &r);
  EXPECT_EQ(r.right, 640);
  EXPECT_EQ(r.bottom, 480);
}

TEST_F(CreateTest, ControlsComeInTemplateOrderWithTheirStylesTextsAndTheDialogFont) {
  HWND dlg = CreateDialog(kInstance, "NAV", 0, TestDlgProc);
  ASSERT_NE(dlg, 0);
  struct Expected {
    int id;
    const char* cls;
    const char* text;
    DWORD style;
  };
  const Expected expected[] = {
      {300, "TStatic", "&Name:", WS_GROUP},
      {301, "TEdit", "", WS_TABSTOP | WS_GROUP},
      {302, "TButton", "&Apply", WS_TABSTOP | WS_GROUP},
      {IDOK, "TButton", "OK", WS_TABSTOP | 1},
      {IDCANCEL, "TButton", "Cancel", WS_TABSTOP},
      {310, "TRadio", "&First", WS_TABSTOP | WS_GROUP | 9},
      {311, "TRadio", "Second", 9},
      {312, "TRadio", "Third", WS_DISABLED | 9},
      {313, "TRadio", "Fourth", 9},
      {320, "TWantAll", "", WS_TABSTOP | WS_GROUP},
  };
  HWND h = GetWindow(dlg, GW_CHILD);
  auto font = static_cast<HFONT>(SendMessage(dlg, WM_GETFONT, 0, 0));
  EXPECT_NE(font, 0);
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    ASSERT_NE(h, 0);
    EXPECT_EQ(GetDlgCtrlID(h), e.id);
    char cls[32];
    GetClassName(h, cls, sizeof cls);
    EXPECT_STREQ(cls, e.cls);
    char text[32];
    GetWindowText(h, text, sizeof text);
    EXPECT_STREQ(text, e.text);
    // Tab order changes move the default look, so only the template's own bits are compared.
    auto style = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
    EXPECT_EQ(style & (WS_TABSTOP | WS_GROUP | WS_DISABLED | 0x0E), e.style & ~1u);
    bool gotFont = false;
    for (const Logged& l : ControlLog()) {
      if (l.hwnd == h && l.message == WM_SETFONT) gotFont = l.wParam == font;
    }
    EXPECT_TRUE(gotFont);
    h = GetWindow(h, GW_HWNDNEXT);
  }
  EXPECT_EQ(h, 0);
  // Everything exists before WM_INITDIALOG, which names the first tab stop.
  auto init = std::find_if(DialogLog().begin(), DialogLog().end(),
                           [](const Logged& l) { return l.message == WM_INITDIALOG; });
  ASSERT_NE(init, DialogLog().end());
  EXPECT_EQ(init->wParam, GetDlgItem(dlg, 301));
}

TEST_F(CreateTest, InitDialogFocusRuleBothWays) {
  struct Case {
    const char* what;
    BOOL answer;
    int setsFocusTo;  // 0: the procedure leaves the focus alone
    int expectedFocus;
  };
  const Case cases[] = {
      {"nonzero: the first tab stop", TRUE, 0, 301},
      {"zero: where the procedure put it", FALSE, 302, 302},
      {"nonzero wins over the procedure", TRUE, 302, 301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LPARAM seenInit = 0;
    DialogHandler() = [&](HWND dlg, UINT m, WPARAM, LPARAM l) -> BOOL {
      if (m != WM_INITDIALOG) return FALSE;
      seenInit = l;
      if (c.setsFocusTo != 0) SetFocus(GetDlgItem(dlg, c.setsFocusTo));
      return c.answer;
    };
    HWND dlg = CreateDialogParam(kInstance, "NAV", 0, TestDlgProc, 0x1234);
    ASSERT_NE(dlg, 0);
    EXPECT_EQ(seenInit, 0x1234);
    EXPECT_EQ(FocusId(), c.expectedFocus);
    DestroyWindow(dlg);
  }
}

TEST_F(CreateTest, NamesByTextOrNumberAndFailures) {
  HWND byNumber = CreateDialog(kInstance, MAKEINTRESOURCE(42), 0, TestDlgProc);
  EXPECT_NE(byNumber, 0);
  EXPECT_NE(CreateDialog(kInstance, "#42", 0, TestDlgProc), 0);
  EXPECT_NE(CreateDialog(kInstance, "nav", 0, TestDlgProc), 0);
  EXPECT_EQ(CreateDialog(kInstance, "MISSING", 0, TestDlgProc), 0);
  EXPECT_EQ(CreateDialog(99, "NAV", 0, TestDlgProc), 0);
  // A class without room for the dialog's extra bytes cannot make a dialog, and leaves no window.
  int before = 0;
  for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) ++before;
  EXPECT_EQ(CreateDialog(kInstance, "FEWEXTRA", 0, nullptr), 0);
  int after = 0;
  for (HWND h = GetTopWindow(0); h != 0; h = GetWindow(h, GW_HWNDNEXT)) ++after;
  EXPECT_EQ(after, before);
}

TEST_F(CreateTest, TemplateClassGetsItsOwnProcedureWithoutADialogProcedure) {
  HWND dlg = CreateDialog(kInstance, "CLASSDLG", 0, nullptr);
  ASSERT_NE(dlg, 0);
  char cls[32];
  GetClassName(dlg, cls, sizeof cls);
  EXPECT_STREQ(cls, "TestDialogClass");
  bool init = std::any_of(DialogLog().begin(), DialogLog().end(), [&](const Logged& l) {
    return l.hwnd == dlg && l.message == WM_INITDIALOG;
  });
  EXPECT_TRUE(init);
  // DefDlgProc still works for it: without a procedure WM_INITDIALOG answers 0, so no focus was
  // set, and dialog units are known.
  EXPECT_EQ(FocusId(), -1);
  RECT r{0, 0, 4, 8};
  EXPECT_TRUE(MapDialogRect(dlg, &r));
  EXPECT_EQ(r.right, 6);
  EXPECT_EQ(r.bottom, 13);
}

TEST_F(CreateTest, TemplateMenuAndClassAsTheMainWindowUsesThem) {
  HWND dlg = CreateDialog(kInstance, "MENUCLASS", 0, nullptr);
  ASSERT_NE(dlg, 0);
  HMENU menu = GetMenu(dlg);
  ASSERT_NE(menu, 0);
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  // The menu bar comes on top of the client area, which keeps the template's size.
  RECT client{};
  GetClientRect(dlg, &client);
  EXPECT_EQ(client.right, 333);
  EXPECT_EQ(client.bottom, 187);
  POINT origin{0, 0};
  ClientToScreen(dlg, &origin);
  EXPECT_EQ(origin.x, 45);
  EXPECT_EQ(origin.y, 63);
  // The main loop's IsDialogMessage works with a class dialog whose procedure is its own.
  DialogLog().clear();
  SetFocus(GetDlgItem(dlg, 301));
  Press(VK_TAB);
  PumpDialog(dlg);
  EXPECT_EQ(FocusId(), 302);
  // Such a procedure may use WM_USER for itself: the manager never sends it DM_GETDEFID (the
  // same number) while tracking the default button.
  bool asked = std::any_of(DialogLog().begin(), DialogLog().end(), [&](const Logged& l) {
    return l.hwnd == dlg && l.message == DM_GETDEFID;
  });
  EXPECT_FALSE(asked);
}

TEST_F(CreateTest, TheThreeDLookGivesDialogsAGreyBackground) {
  struct Case {
    bool threeD;
    COLORREF background;
  };
  const Case cases[] = {{false, RGB(255, 255, 255)}, {true, RGB(192, 192, 192)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threeD);
    if (c.threeD) {
      Ctl3dRegister(kInstance);
      Ctl3dAutoSubclass(kInstance);
    }
    HWND dlg = CreateDialog(kInstance, "NAV", 0, TestDlgProc);
    ASSERT_NE(dlg, 0);
    ShowWindow(dlg, SW_SHOW);
    UpdateWindow(dlg);
    HDC dc = GetDC(dlg);
    EXPECT_EQ(GetPixel(dc, 220, 140), c.background) << "a spot no control covers";
    auto brush = static_cast<HBRUSH>(
        SendMessage(dlg, WM_CTLCOLOR, dc, MAKELPARAM(GetDlgItem(dlg, 301), CTLCOLOR_EDIT)));
    EXPECT_NE(brush, 0);
    EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255)) << "edits stay white";
    ReleaseDC(dlg, dc);
    DestroyWindow(dlg);
    if (c.threeD) Ctl3dUnregister(kInstance);
  }
}

}  // namespace
}  // namespace test
