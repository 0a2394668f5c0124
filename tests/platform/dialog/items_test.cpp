// Dialog items: numbers as text, texts, check buttons, lookups with bad handles and identifiers.
#include "fixture.h"

namespace test {
namespace {

// Exercises the calls that reach a dialog's controls by identifier, on a modeless dialog made from
// the "NAV" template. Each test gets a dialog of its own, writes through one call and reads back
// through its counterpart, so the control itself carries the value. The failure cases preset their
// outputs, so that a call that leaves them untouched is noticed.
class ItemsTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    dlg = CreateDialog(kInstance, "NAV", 0, TestDlgProc);
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works on a
    // null dlg.
    ASSERT_NE(dlg, 0);
  }
  HWND dlg = 0;
};

TEST_F(ItemsTest, NumbersWrittenAndRead) {
  struct Write {
    UINT value;
    BOOL isSigned;
    const char* text;
  };
  // The same bits give two texts: 65535 is 0xFFFF, which is "65535" unsigned and "-1" as a signed
  // 16-bit number.
  const Write writes[] = {
      {42, FALSE, "42"},
      {static_cast<UINT>(-7), TRUE, "-7"},
      {65535, FALSE, "65535"},
      {65535, TRUE, "-1"},
  };
  for (const Write& w : writes) {
    SetDlgItemInt(dlg, 301, w.value, w.isSigned);
    char text[16];
    GetDlgItemText(dlg, 301, text, sizeof text);
    EXPECT_STREQ(text, w.text);
  }
  struct Read {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    int value;
  };
  // Surrounding blanks are accepted but trailing letters are not, and the value must fit 16 bits:
  // 65535 passes unsigned, while 32768 is too large when signed. Failure gives 0, so only the flag
  // tells it from a real zero.
  const Read reads[] = {
      {"123", FALSE, TRUE, 123},      {"  77 ", FALSE, TRUE, 77}, {"-12", TRUE, TRUE, -12},
      {"-12", FALSE, FALSE, 0},       {"12a", FALSE, FALSE, 0},   {"", FALSE, FALSE, 0},
      {"65535", FALSE, TRUE, 65535},  {"65536", FALSE, FALSE, 0}, {"32768", TRUE, FALSE, 0},
      {"-32768", TRUE, TRUE, -32768},
  };
  for (const Read& r : reads) {
    SCOPED_TRACE(r.text);
    SetDlgItemText(dlg, 301, r.text);
    // Neither TRUE nor FALSE, so a flag left unwritten fails the comparison.
    BOOL ok = -1;
    UINT v = GetDlgItemInt(dlg, 301, &ok, r.isSigned);
    EXPECT_EQ(ok, r.translated);
    EXPECT_EQ(static_cast<int>(v), r.value);
  }
}

TEST_F(ItemsTest, TextsChecksAndMessagesByIdentifier) {
  SetDlgItemText(dlg, 302, "Renamed");
  // Room for four characters and the terminator; the count returned leaves the terminator out.
  char text[5];
  EXPECT_EQ(GetDlgItemText(dlg, 302, text, sizeof text), 4);
  EXPECT_STREQ(text, "Rena");
  CheckDlgButton(dlg, 311, 1);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 311), 1u);
  CheckDlgButton(dlg, 311, 0);
  EXPECT_EQ(IsDlgButtonChecked(dlg, 311), 0u);
  // The control still holds all seven characters; only the copy was cut.
  EXPECT_EQ(SendDlgItemMessage(dlg, 302, WM_GETTEXTLENGTH, 0, 0), 7);
  EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dlg, 302)), 302);
}

TEST_F(ItemsTest, BadHandlesAndIdentifiersGiveNothing) {
  char text[8] = "keep";
  EXPECT_EQ(GetDlgItem(dlg, 999), 0);
  EXPECT_EQ(GetDlgItem(0, 301), 0);
  EXPECT_EQ(GetDlgItemText(dlg, 999, text, sizeof text), 0);
  // The buffer held "keep", so a failed lookup must have written an empty string.
  EXPECT_STREQ(text, "");
  BOOL ok = TRUE;
  EXPECT_EQ(GetDlgItemInt(dlg, 999, &ok, FALSE), 0u);
  EXPECT_FALSE(ok);
  EXPECT_EQ(SendDlgItemMessage(dlg, 999, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(GetDlgCtrlID(dlg), 0) << "a top-level window has no identifier";
  EXPECT_EQ(GetDlgCtrlID(0), 0);
  RECT r{1, 1, 1, 1};
  // An ordinary window, not a dialog, so the dialog calls refuse it; nor is it a child of dlg for
  // the group search below.
  HWND plain = Owner();
  EXPECT_FALSE(MapDialogRect(plain, &r));
  EXPECT_FALSE(MapDialogRect(dlg, nullptr));
  EXPECT_FALSE(EndDialog(plain, 1));
  EXPECT_EQ(GetNextDlgTabItem(0, 0, FALSE), 0);
  EXPECT_EQ(GetNextDlgGroupItem(dlg, plain, FALSE), 0);
  EXPECT_EQ(MakeProcInstance(TestDlgProc, kInstance), &TestDlgProc);
}

}  // namespace
}  // namespace test
