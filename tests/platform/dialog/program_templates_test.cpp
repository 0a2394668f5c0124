// The program's own templates made into windows with the real controls: every control in
// template order, client areas in dialog units of 8-point "Helv", the main window's class and
// menu, and a dialog box run from its template.
#include <strings.h>

#include "fixture.h"
#include "resource/registry.h"
#include "win/menu.h"

namespace test {
namespace {

constexpr HINSTANCE kProgram = 1;

LRESULT MainClassProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProc(h, m, w, l);
}

class ProgramTemplatesTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    WNDCLASS existing{};
    if (!GetClassInfo(kProgram, "SPINDEX", &existing)) {
      // The main window's class as the program registers it: 30 extra bytes, grey background,
      // and default processing by DefWindowProc.
      WNDCLASS wc{};
      wc.lpfnWndProc = MainClassProc;
      wc.cbWndExtra = DLGWINDOWEXTRA;
      wc.hInstance = kProgram;
      wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
      wc.lpszClassName = "SPINDEX";
      RegisterClass(&wc);
    }
  }
};

TEST_F(ProgramTemplatesTest, EveryTemplateMakesItsWindowAndControls) {
  struct Case {
    const char* name;
    DLGPROC proc;
    int menuItems;  // -1: no menu
  };
  const Case cases[] = {
      {"SPINDEX", nullptr, 2},       {"PROGRAM", TestDlgProc, -1}, {"SETITLEBOX", TestDlgProc, -1},
      {"ABOUTBOX", TestDlgProc, -1}, {"TIPSBOX", TestDlgProc, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const resource::Dialog* tmpl = resource::FindDialog(kProgram, c.name);
    ASSERT_NE(tmpl, nullptr);
    HWND dlg = CreateDialog(kProgram, c.name, 0, c.proc);
    ASSERT_NE(dlg, 0);
    RECT client{};
    GetClientRect(dlg, &client);
    EXPECT_EQ(client.right, (tmpl->cx * 6 * 2 + 4) / 8);
    EXPECT_EQ(client.bottom, (tmpl->cy * 13 * 2 + 8) / 16);
    HWND child = GetWindow(dlg, GW_CHILD);
    for (const resource::DialogItem& item : tmpl->items) {
      SCOPED_TRACE(item.id);
      ASSERT_NE(child, 0);
      EXPECT_EQ(GetWindowWord(child, GWW_ID), item.id);
      char cls[32];
      GetClassName(child, cls, sizeof cls);
      EXPECT_EQ(strcasecmp(cls, item.className), 0) << cls;
      child = GetWindow(child, GW_HWNDNEXT);
    }
    EXPECT_EQ(child, 0);
    HMENU menu = GetMenu(dlg);
    EXPECT_EQ(menu != 0 ? GetMenuItemCount(menu) : -1, c.menuItems);
    DestroyWindow(dlg);
  }
}

TEST_F(ProgramTemplatesTest, ProgramDialogRunsFromItsTemplate) {
  HWND owner = Owner();
  int firstFocus = 0;
  DialogHandler() = [&](HWND dlg, UINT m, WPARAM w, LPARAM) -> BOOL {
    if (m == WM_INITDIALOG) return TRUE;
    if (m == WM_COMMAND && (w == IDOK || w == IDCANCEL)) EndDialog(dlg, static_cast<int>(w));
    return m == WM_COMMAND;
  };
  WhenIdle([&] {
    firstFocus = FocusId();
    Type("Disc");
    Press(VK_TAB);
  });
  WhenIdle([&] {
    EXPECT_EQ(FocusId(), 1014) << "Tab goes on to the track list";
    char title[16];
    GetDlgItemText(GetActiveWindow(), 1016, title, sizeof title);
    EXPECT_STREQ(title, "Disc");
    Press(VK_RETURN);
  });
  EXPECT_EQ(DialogBox(kProgram, "PROGRAM", owner, TestDlgProc), IDOK);
  EXPECT_EQ(firstFocus, 1016);
}

}  // namespace
}  // namespace test
