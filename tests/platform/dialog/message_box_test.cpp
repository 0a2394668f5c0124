// Message boxes: buttons and default for each type, the keys that answer them, caption and text
// as seen from outside, the observer, the owner, placement and word wrapping.
#include "dialog/message_box.h"
#include "fixture.h"

namespace test {
namespace {

// Runs message boxes to their end and answers them from within. MessageBox returns only once the
// box is closed, so a test first queues its checks and input with WhenIdle; the box's loop runs
// one action per wait, and one of them has to answer the box. The box is found by its window class
// and its parts by control identifier, as another program would do. An observer collects the
// events of each test in a vector.
class MessageBoxTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    events.clear();
    dialog::SetMessageBoxObserver(
        [this](const dialog::MessageBoxEvent& e) { events.push_back(e); });
  }
  void TearDown() override {
    // The observer captures this, so it must be removed before the fixture object goes away.
    dialog::SetMessageBoxObserver(nullptr);
    DialogTest::TearDown();
  }
  static HWND Box() { return FindWindow(dialog::kMessageBoxClass, nullptr); }
  // The buffer holds 511 characters and the terminator; longer text is cut.
  static std::string Text(HWND h) {
    char text[512];
    GetWindowText(h, text, sizeof text);
    return text;
  }
  // Walks the box's children in window order and leaves out the text control. What remains must be
  // exactly the buttons, for example IDYES, IDNO, IDCANCEL for MB_YESNOCANCEL, so an unexpected
  // extra child would show up in the list.
  static std::vector<int> ButtonIds(HWND box) {
    std::vector<int> ids;
    for (HWND h = GetWindow(box, GW_CHILD); h != 0; h = GetWindow(h, GW_HWNDNEXT)) {
      if (GetDlgCtrlID(h) != dialog::kMessageBoxTextId) ids.push_back(GetDlgCtrlID(h));
    }
    return ids;
  }
  std::vector<dialog::MessageBoxEvent> events;
};

TEST_F(MessageBoxTest, ButtonsAndDefaultOfEachType) {
  struct Case {
    UINT type;
    std::vector<int> buttons;
    int defaultId;
  };
  // MB_DEFBUTTON2 on a Yes/No box makes IDNO the default. The last row asks for a third button
  // where there is only one, and the first becomes the default instead.
  const Case cases[] = {
      {MB_OK, {IDOK}, IDOK},
      {MB_OKCANCEL, {IDOK, IDCANCEL}, IDOK},
      {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
      {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
      {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
      {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, {IDABORT, IDRETRY, IDIGNORE}, IDRETRY},
      {MB_OK | MB_DEFBUTTON3, {IDOK}, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Runs inside the MessageBox call below, while the case it captures by reference is still
    // alive.
    WhenIdle([&] {
      HWND box = Box();
      ASSERT_NE(box, 0);
      EXPECT_EQ(ButtonIds(box), c.buttons);
      EXPECT_EQ(FocusId(), c.defaultId);
      // Enter takes the default button, so the returned value confirms the default a second time.
      Press(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(0, "Question?", "Title", c.type), c.defaultId);
    EXPECT_EQ(Box(), 0);
  }
}

TEST_F(MessageBoxTest, AClickOnAButtonAnswers) {
  WhenIdle([&] {
    HWND box = Box();
    ASSERT_NE(box, 0);
    RECT frame{}, button{};
    GetWindowRect(box, &frame);
    GetWindowRect(GetDlgItem(box, IDCANCEL), &button);
    // The whole button lies inside the box, so the click reaches it.
    EXPECT_GE(button.left, frame.left);
    EXPECT_LE(button.bottom, frame.bottom);
    int x = (button.left + button.right) / 2;
    int y = (button.top + button.bottom) / 2;
    // Press and release both fall on the centre of the button, in the screen coordinates that
    // GetWindowRect gives.
    Host().MouseDown(x, y);
    Host().MouseUp(x, y);
  });
  // OK is the default here, so Cancel shows that the click chose the button.
  EXPECT_EQ(MessageBox(0, "Save?", "Title", MB_OKCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, KeysThatAnswer) {
  struct Input {
    unsigned vk;       // a key pressed, or 0 for
    const char* text;  // text typed
  };
  struct Case {
    const char* what;
    UINT type;
    std::vector<Input> inputs;  // one per wait of the loop
    int expected;
  };
  // In the Yes/No row, Escape must leave the box open so that the loop waits again and the second
  // action can type "n"; had Escape answered, the result would not be IDNO. With OK alone, Escape
  // gives IDOK even though there is no Cancel button.
  const Case cases[] = {
      {"Escape answers OK when OK is alone", MB_OK, {{VK_ESCAPE, nullptr}}, IDOK},
      {"Escape is Cancel", MB_YESNOCANCEL, {{VK_ESCAPE, nullptr}}, IDCANCEL},
      {"Escape does nothing without Cancel; a letter picks No",
       MB_YESNO,
       {{VK_ESCAPE, nullptr}, {0, "n"}},
       IDNO},
      {"Space presses the focused button",
       MB_RETRYCANCEL | MB_DEFBUTTON2,
       {{VK_SPACE, nullptr}},
       IDCANCEL},
      {"Tab then Enter", MB_OKCANCEL, {{VK_TAB, nullptr}, {VK_RETURN, nullptr}}, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Input& in : c.inputs) {
      // The input is copied because the action runs later, inside MessageBox, when this loop is
      // over.
      WhenIdle([this, in] { in.vk != 0 ? Press(in.vk) : Type(in.text); });
    }
    EXPECT_EQ(MessageBox(0, "Text", "Title", c.type), c.expected);
  }
}

TEST_F(MessageBoxTest, CaptionTextAndObserver) {
  std::string caption;
  std::string text;
  WhenIdle([&] {
    HWND box = Box();
    caption = Text(box);
    text = Text(GetDlgItem(box, dialog::kMessageBoxTextId));
    Press(VK_RETURN);
  });
  // A null caption becomes "Error", and the ampersand in the text comes back unchanged.
  EXPECT_EQ(MessageBox(0, "Disc & drive", nullptr, MB_OK | MB_ICONEXCLAMATION), IDOK);
  EXPECT_EQ(caption, "Error");
  EXPECT_EQ(text, "Disc & drive");
  // One event for opening and one for closing; the check is fatal because the lines below index
  // both.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_FALSE(events[0].closed);
  EXPECT_EQ(events[0].caption, "Error");
  EXPECT_EQ(events[0].text, "Disc & drive");
  EXPECT_EQ(events[0].type, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
  EXPECT_TRUE(events[1].closed);
  EXPECT_EQ(events[1].result, IDOK);
}

TEST_F(MessageBoxTest, OwnerIsDisabledAndTheBoxCentredOnIt) {
  HWND owner = Owner(RECT{100, 100, 500, 400});
  WhenIdle([&] {
    HWND box = Box();
    EXPECT_FALSE(IsWindowEnabled(owner));
    EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
    RECT b{};
    GetWindowRect(box, &b);
    // The owner spans 100 to 500 across and 100 to 400 down, so its centre is at 300, 250. The
    // tolerance of 1 allows for halving odd sizes.
    EXPECT_NEAR((b.left + b.right) / 2, 300, 1);
    EXPECT_NEAR((b.top + b.bottom) / 2, 250, 1);
    Press(VK_RETURN);
  });
  EXPECT_EQ(MessageBox(owner, "Centred", "Title", MB_OK), IDOK);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_EQ(GetActiveWindow(), owner);
}

TEST_F(MessageBoxTest, LongTextWrapsAndTheIconMovesTheTextRight) {
  std::string longText;
  // Makes 600 characters, which have to wrap in a box at most 640 wide.
  for (int i = 0; i < 40; ++i) longText += "wrapping words ";
  struct Case {
    const char* text;
    UINT type;
    bool wraps;
    bool icon;
  };
  const Case cases[] = {
      {"Short", MB_OK, false, false},
      {"Short", MB_OK | MB_ICONQUESTION, false, true},
      {longText.c_str(), MB_OK, true, false},
  };
  // The high word is the height of one line of the system font, so a taller text control holds
  // more than one line.
  int lineHeight = HIWORD(GetDialogBaseUnits());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    WhenIdle([&] {
      HWND box = Box();
      HWND text = GetDlgItem(box, dialog::kMessageBoxTextId);
      RECT t{};
      GetWindowRect(text, &t);
      POINT origin{0, 0};
      ClientToScreen(box, &origin);
      RECT b{};
      GetWindowRect(box, &b);
      EXPECT_EQ(t.bottom - t.top > lineHeight, c.wraps);
      // Subtracting the client origin turns the screen position into an offset within the box;
      // beyond 32 there is room for an icon before the text.
      EXPECT_EQ(t.left - origin.x > 32, c.icon);
      EXPECT_LE(b.right - b.left, 640);
      EXPECT_GE(b.left, 0);
      EXPECT_GE(b.top, 0);
      // The icon is drawn left of the text: some of its pixels are not the background.
      UpdateWindow(box);
      HDC dc = GetDC(box);
      // A pixel near the corner stands for the background. UpdateWindow has painted the box by
      // now, so the pixels read are current.
      COLORREF background = GetPixel(dc, 2, 2);
      int inked = 0;
      // Scans everything left of the text, from the client top down to the text's bottom edge.
      for (int y = 0; y < t.bottom - origin.y; ++y) {
        for (int x = 0; x < t.left - origin.x; ++x) inked += GetPixel(dc, x, y) != background;
      }
      ReleaseDC(box, dc);
      EXPECT_EQ(inked > 0, c.icon);
      Press(VK_RETURN);
    });
    EXPECT_EQ(MessageBox(0, c.text, "Title", c.type), IDOK);
  }
}

TEST_F(MessageBoxTest, BoxFromAModalDialogIsOwnedByIt) {
  HWND owner = Owner();
  HWND dlg = 0;
  int answer = 0;
  // The box opens inside the dialog's WM_COMMAND, so that call does not return until the box is
  // answered. The answer is kept and becomes the dialog's result on Cancel.
  DialogHandler() = [&](HWND h, UINT m, WPARAM w, LPARAM) -> BOOL {
    if (m == WM_INITDIALOG) dlg = h;
    if (m == WM_COMMAND && w == IDOK) answer = MessageBox(h, "Sure?", "Title", MB_YESNO);
    if (m == WM_COMMAND && w == IDCANCEL) EndDialog(h, answer);
    return m == WM_INITDIALOG || m == WM_COMMAND;
  };
  WhenIdle([this] { Press(VK_RETURN); });
  // This wait belongs to the box's loop; the next action runs in the dialog's loop again. "y"
  // answers IDYES, and Escape then ends the dialog with it.
  WhenIdle([&] {
    EXPECT_EQ(GetWindow(Box(), GW_OWNER), dlg);
    EXPECT_FALSE(IsWindowEnabled(dlg));
    EXPECT_FALSE(IsWindowEnabled(owner));
    Type("y");
  });
  WhenIdle([&] {
    EXPECT_TRUE(IsWindowEnabled(dlg));
    EXPECT_EQ(GetActiveWindow(), dlg);
    Press(VK_ESCAPE);
  });
  EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(42), owner, TestDlgProc), IDYES);
}

}  // namespace
}  // namespace test
