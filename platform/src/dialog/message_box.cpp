// MessageBox: an in-memory template of a text, an icon and one to three buttons, laid out in
// pixels of the system font when it initialises, run modally with MSGF_MESSAGEBOX.
#include "dialog/message_box.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "dialog/create.h"
#include "dialog/modal.h"
#include "dialog/navigate.h"
#include "dialog/units.h"
#include "win/controls.h"
#include "win/gdi.h"
#include "win/resource.h"
#include "win/window.h"

namespace dialog {
namespace {

constexpr int kIconSize = 32;

struct ButtonSpec {
  WORD id;
  const char* text;
};

struct Box {
  HWND hwnd = 0;
  UINT type = 0;
  const char* text = "";
  LPCSTR icon = nullptr;
  std::vector<ButtonSpec> buttons;
  bool hasCancel = false;
};

MessageBoxObserver& Observer() {
  static MessageBoxObserver observer;
  return observer;
}

// Open boxes, innermost last.
std::vector<Box*>& Open() {
  static std::vector<Box*> open;
  return open;
}

// The box of a window; the newest box takes its window at the window's first message.
Box* FindBox(HWND hwnd) {
  for (Box* b : Open()) {
    if (b->hwnd == hwnd) return b;
  }
  if (!Open().empty() && Open().back()->hwnd == 0) {
    Open().back()->hwnd = hwnd;
    return Open().back();
  }
  return nullptr;
}

std::vector<ButtonSpec> ButtonsOf(UINT type) {
  static constexpr ButtonSpec kOk{IDOK, "OK"};
  static constexpr ButtonSpec kCancel{IDCANCEL, "Cancel"};
  static constexpr ButtonSpec kAbort{IDABORT, "&Abort"};
  static constexpr ButtonSpec kRetry{IDRETRY, "&Retry"};
  static constexpr ButtonSpec kIgnore{IDIGNORE, "&Ignore"};
  static constexpr ButtonSpec kYes{IDYES, "&Yes"};
  static constexpr ButtonSpec kNo{IDNO, "&No"};
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {kOk, kCancel};
    case MB_ABORTRETRYIGNORE:
      return {kAbort, kRetry, kIgnore};
    case MB_YESNOCANCEL:
      return {kYes, kNo, kCancel};
    case MB_YESNO:
      return {kYes, kNo};
    case MB_RETRYCANCEL:
      return {kRetry, kCancel};
    default:
      return {kOk};
  }
}

LPCSTR IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return IDI_HAND;
    case MB_ICONQUESTION:
      return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
      return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
      return IDI_ASTERISK;
    default:
      return nullptr;
  }
}

int DefaultIndex(const Box& box) {
  int wanted = static_cast<int>((box.type & MB_DEFMASK) >> 8);
  return std::min(wanted, static_cast<int>(box.buttons.size()) - 1);
}

SIZE MeasureText(const char* text, int maxWidth) {
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, SystemFontUnits().font);
  RECT r{0, 0, maxWidth, 0};
  DrawText(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteDC(dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

int ButtonWidth(const Box& box, const FontUnits& u) {
  HDC dc = CreateCompatibleDC(0);
  HGDIOBJ old = SelectObject(dc, u.font);
  int widest = 0;
  for (const ButtonSpec& b : box.buttons) {
    SIZE s{};
    GetTextExtentPoint(dc, b.text, static_cast<int>(std::strlen(b.text)), &s);
    widest = std::max(widest, static_cast<int>(s.cx));
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  return std::max(UnitsToPixelsX(40, u.baseX), widest + 2 * u.baseX);
}

// Places the text, the buttons and the box itself, centred on the owner or the screen.
void Layout(HWND hwnd, const Box& box) {
  FontUnits u = SystemFontUnits();
  int screenW = GetSystemMetrics(SM_CXSCREEN);
  int screenH = GetSystemMetrics(SM_CYSCREEN);
  int marginX = UnitsToPixelsX(8, u.baseX);
  int marginY = UnitsToPixelsY(6, u.baseY);
  int textX = box.icon != nullptr ? marginX + kIconSize + marginX : marginX;
  SIZE text = MeasureText(box.text, std::max(screenW * 5 / 8 - textX - marginX, 8 * u.baseX));
  int bodyH = std::max(static_cast<int>(text.cy), box.icon != nullptr ? kIconSize : 0);
  int textY = marginY + (bodyH - text.cy) / 2;

  int n = static_cast<int>(box.buttons.size());
  int bw = ButtonWidth(box, u);
  int bh = UnitsToPixelsY(14, u.baseY);
  int gap = UnitsToPixelsX(6, u.baseX);
  int rowW = n * bw + (n - 1) * gap;
  int clientW = std::max(textX + static_cast<int>(text.cx) + marginX, rowW + 2 * marginX);
  int clientH = marginY + bodyH + marginY + bh + marginY;

  MoveWindow(GetDlgItem(hwnd, kMessageBoxTextId), textX, textY, text.cx, text.cy, FALSE);
  int x = (clientW - rowW) / 2;
  for (const ButtonSpec& b : box.buttons) {
    MoveWindow(GetDlgItem(hwnd, b.id), x, clientH - marginY - bh, bw, bh, FALSE);
    x += bw + gap;
  }

  // The frame is measured on a window large enough to hold it: a window smaller than its own
  // frame reports a client area of nothing and hides how thick the frame is.
  SetWindowPos(hwnd, 0, 0, 0, clientW + 200, clientH + 200,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  RECT window{};
  RECT client{};
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  int width = clientW + (window.right - window.left) - client.right;
  int height = clientH + (window.bottom - window.top) - client.bottom;
  RECT around{0, 0, screenW, screenH};
  HWND owner = GetWindow(hwnd, GW_OWNER);
  if (owner != 0 && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
  int left = around.left + ((around.right - around.left) - width) / 2;
  int top = around.top + ((around.bottom - around.top) - height) / 2;
  left = std::max(0, std::min(left, screenW - width));
  top = std::max(0, std::min(top, screenH - height));
  SetWindowPos(hwnd, 0, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintIcon(HWND hwnd, const Box& box) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  FontUnits u = SystemFontUnits();
  int marginY = UnitsToPixelsY(6, u.baseY);
  RECT text{};
  GetWindowRect(GetDlgItem(hwnd, kMessageBoxTextId), &text);
  int bodyH = std::max(static_cast<int>(text.bottom - text.top), kIconSize);
  DrawIcon(hdc, UnitsToPixelsX(8, u.baseX), marginY + (bodyH - kIconSize) / 2,
           LoadIcon(0, box.icon));
  EndPaint(hwnd, &ps);
}

BOOL MessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
  Box* box = FindBox(hwnd);
  if (box == nullptr) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      Layout(hwnd, *box);
      SetDlgFocus(hwnd,
                  GetDlgItem(hwnd, box->buttons[static_cast<std::size_t>(DefaultIndex(*box))].id));
      return FALSE;
    case WM_PAINT:
      if (box->icon == nullptr) return FALSE;
      PaintIcon(hwnd, *box);
      return TRUE;
    case WM_COMMAND: {
      WORD id = static_cast<WORD>(wParam);
      bool known = std::any_of(box->buttons.begin(), box->buttons.end(),
                               [id](const ButtonSpec& b) { return b.id == id; });
      if (known) {
        EndDialog(hwnd, id);
      } else if (id == IDCANCEL && box->buttons.size() == 1) {
        // A box with OK alone closes on Escape too, answering OK.
        EndDialog(hwnd, IDOK);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

LRESULT MessageBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefDlgProc(hwnd, message, wParam, lParam);
}

bool RegisterMessageBoxClass() {
  static bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = MessageBoxWndProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kMessageBoxClass;
    return RegisterClass(&wc) != 0;
  }();
  return registered;
}

void Notify(const MessageBoxEvent& event) {
  if (Observer()) Observer()(event);
}

}  // namespace

const char kMessageBoxClass[] = "MessageBox";

void SetMessageBoxObserver(MessageBoxObserver observer) {
  Observer() = std::move(observer);
}

}  // namespace dialog

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  using namespace dialog;
  if (!RegisterMessageBoxClass()) return 0;
  if (!IsWindow(owner)) owner = 0;
  Box box;
  box.type = type;
  box.text = text != nullptr ? text : "";
  box.icon = IconOf(type);
  box.buttons = ButtonsOf(type);
  caption = caption != nullptr ? caption : "Error";

  std::vector<resource::DialogItem> items;
  constexpr auto kChild = static_cast<DWORD>(WS_CHILD | WS_VISIBLE);
  items.push_back(resource::DialogItem{
      "static", box.text, kMessageBoxTextId,
      static_cast<DWORD>(kChild | SS_LEFT | SS_NOPREFIX | WS_GROUP), 0, 0, 0, 0});
  int defaultIndex = DefaultIndex(box);
  for (std::size_t i = 0; i < box.buttons.size(); ++i) {
    DWORD look = static_cast<int>(i) == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    DWORD group = i == 0 ? WS_GROUP : 0;
    items.push_back(resource::DialogItem{"button", box.buttons[i].text, box.buttons[i].id,
                                         static_cast<DWORD>(kChild | WS_TABSTOP | group | look), 0,
                                         0, 0, 0});
  }
  resource::Dialog tmpl{};
  tmpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_ABSALIGN;
  tmpl.caption = caption;
  tmpl.className = kMessageBoxClass;
  tmpl.faceName = "";
  tmpl.items = items;

  // The box is listed before its window exists so that its first messages find it.
  Open().push_back(&box);
  MessageBeep(type & MB_ICONMASK);
  HWND hwnd = CreateFromTemplate(0, tmpl, owner, MessageBoxProc, 0);
  int result = 0;
  if (hwnd != 0) {
    Notify(MessageBoxEvent{hwnd, owner, caption, box.text, type, false, 0});
    result = RunModal(hwnd, MSGF_MESSAGEBOX);
    Notify(MessageBoxEvent{hwnd, owner, caption, box.text, type, true, result});
  }
  std::erase(Open(), &box);
  return result;
}
