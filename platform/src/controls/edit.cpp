// The "edit" control, single line: UTF-8 text with a caret and a selection counted in bytes,
// typing, deleting, the clipboard, horizontal scrolling and the length limit.
#include <algorithm>
#include <string>

#include "base/utf8.h"
#include "controls/clipboard.h"
#include "controls/control.h"
#include "controls/procs.h"

namespace controls {
namespace {

constexpr int kMargin = 1;
constexpr int kDefaultLimit = 30000;
constexpr int kNoLimit = 65535;

// The state of one edit. anchor and caret are byte offsets from 0 to size(), kept on code-point
// boundaries by Snap, Prev and Next; when they are equal there is no selection.
struct Edit {
  std::string text;
  int anchor = 0;  // the fixed end of the selection
  int caret = 0;   // the moving end, where the caret is
  int scroll = 0;  // pixels of text hidden at the left
  int limit = kDefaultLimit;
  bool modified = false;
  bool focused = false;
  bool selecting = false;  // the mouse is captured since a press
  HFONT font = 0;

  int lo() const { return std::min(anchor, caret); }
  int hi() const { return std::max(anchor, caret); }
  int size() const { return static_cast<int>(text.size()); }
};

StateTable<Edit>& Edits() {
  static StateTable<Edit> edits;
  return edits;
}

// The nearest code-point boundary at or before pos.
int Snap(const std::string& s, int pos) {
  // Positions outside the text are clamped first. The end of the text is a boundary already, so
  // the loop does not read there. In a text of one two-byte character, 1 becomes 0.
  pos = std::clamp(pos, 0, static_cast<int>(s.size()));
  while (pos > 0 && pos < static_cast<int>(s.size()) && utf8::IsContinuation(s[pos])) --pos;
  return pos;
}

// One byte back, then to the start of the character that byte belongs to: with a one-byte and a
// two-byte character, 3 goes to 2 and then 1.
int Prev(const std::string& s, int pos) {
  return pos <= 0 ? 0 : Snap(s, pos - 1);
}

// The counterpart of Prev: skips the lead byte and the continuation bytes after it, and stays at
// the end once there.
int Next(const std::string& s, int pos) {
  int n = static_cast<int>(s.size());
  if (pos >= n) return n;
  ++pos;
  while (pos < n && utf8::IsContinuation(s[pos])) ++pos;
  return pos;
}

// The pixel width of the first bytes of s. The edit's font must already be selected in hdc, or the
// result does not match what Paint draws.
int Width(HDC hdc, const std::string& s, int bytes) {
  SIZE size{0, 0};
  if (bytes > 0) GetTextExtentPoint(hdc, s.c_str(), bytes, &size);
  return size.cx;
}

// The width left for text between the two margins, 0 when the control is narrower than them.
int TextRoom(HWND hwnd) {
  RECT r = ClientRect(hwnd);
  return std::max(0, r.right - r.left - 2 * kMargin);
}

// Hands the text to the window itself, where WM_GETTEXT, which EditProc leaves to DefWindowProc,
// finds it. Sending WM_SETTEXT to the window instead would come back to EditProc, reset the
// selection and call Changed again.
void Sync(HWND hwnd, const Edit& e) {
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(e.text.c_str()));
}

// Adjusts scroll so that the caret is inside the control. Needed after each change of the text,
// the caret, the font or the size; it does not repaint.
void EnsureCaretVisible(HWND hwnd, Edit& e) {
  if ((Style(hwnd) & ES_AUTOHSCROLL) == 0) {
    e.scroll = 0;
    return;
  }
  ControlDC dc(hwnd, e.font);
  int x = Width(dc.get(), e.text, e.caret);
  int room = TextRoom(hwnd);
  // Jumps a quarter of the room further than needed, so that the next few moves do not scroll
  // again. With room 100 and the caret at 40 left of scroll 60, scroll becomes 15.
  if (x < e.scroll) e.scroll = std::max(0, x - room / 4);
  if (x > e.scroll + room - 1) e.scroll = x - room + room / 4;
  // No more is hidden than needed to show the end of the text; the extra pixel is for the caret.
  // With room 100 and the caret at the end of 150 pixels, the line before gives 75 and this one
  // 51, so the caret is drawn in the last column, 99.
  e.scroll = std::clamp(e.scroll, 0, std::max(0, Width(dc.get(), e.text, e.size()) - room + 1));
  if (x < e.scroll) e.scroll = x;
}

// Draws the whole client area, background included, which is why WM_ERASEBKGND has nothing to do.
// The context is left with its earlier font, for the caller to release.
void Paint(HWND hwnd, const Edit& e, HDC hdc) {
  RECT r = ClientRect(hwnd);
  HGDIOBJ oldFont = SelectObject(hdc, FontOf(e.font));
  HBRUSH brush = CtlColor(hwnd, hdc, CTLCOLOR_EDIT, COLOR_WINDOW);
  FillRect(hdc, &r, brush);
  // After CtlColor, so that the grey wins over a text colour the parent set in its answer.
  if (!IsWindowEnabled(hwnd)) SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  int y = std::max(0, (r.bottom - r.top - tm.tmHeight) / 2);
  int x0 = kMargin - e.scroll;
  // An edit without the focus hides its selection unless it has ES_NOHIDESEL.
  bool showSel = e.lo() != e.hi() && (e.focused || (Style(hwnd) & ES_NOHIDESEL) != 0);
  int mode = SetBkMode(hdc, TRANSPARENT);
  const char* s = e.text.c_str();
  if (!showSel) {
    TextOut(hdc, x0, y, s, e.size());
  } else {
    // Three pieces: before, inside and after the selection. Each starts at the width of the whole
    // text before it, the same measure that places the caret and that PosFromX compares with.
    TextOut(hdc, x0, y, s, e.lo());
    int xs = x0 + Width(hdc, e.text, e.lo());
    COLORREF text = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    COLORREF back = SetBkColor(hdc, GetSysColor(COLOR_HIGHLIGHT));
    // Opaque only for the selected piece, so that TextOut fills its background with the highlight
    // colour.
    SetBkMode(hdc, OPAQUE);
    TextOut(hdc, xs, y, s + e.lo(), e.hi() - e.lo());
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, text);
    SetBkColor(hdc, back);
    TextOut(hdc, x0 + Width(hdc, e.text, e.hi()), y, s + e.hi(), e.size() - e.hi());
  }
  SetBkMode(hdc, mode);
  if (e.focused) {
    // The caret is part of the picture, a one-pixel column, so moving it means painting the edit
    // again.
    int cx = x0 + Width(hdc, e.text, e.caret);
    RECT caret{cx, y, cx + 1, y + tm.tmHeight};
    FillSys(hdc, caret, COLOR_WINDOWTEXT);
  }
  SelectObject(hdc, oldFont);
}

// Paints at once instead of waiting for WM_PAINT. A hidden window is skipped.
void Redraw(HWND hwnd, const Edit& e) {
  if (!IsWindowVisible(hwnd)) return;
  HDC hdc = GetDC(hwnd);
  if (hdc == 0) return;
  Paint(hwnd, e, hdc);
  ReleaseDC(hwnd, hdc);
}

// The byte position nearest to client x.
int PosFromX(HWND hwnd, const Edit& e, int x) {
  ControlDC dc(hwnd, e.font);
  // From client to text coordinates: x 20 with scroll 30 is pixel 49 of the text.
  int target = x - kMargin + e.scroll;
  int best = 0, bestDistance = target < 0 ? -target : target;
  // Tries each boundary after 0, the starting candidate. With boundaries at 0, 8 and 16 pixels,
  // target 11 is 3 away from 8 and takes it; on a tie the earlier one stays.
  for (int pos = Next(e.text, 0); pos <= e.size(); pos = Next(e.text, pos)) {
    int d = std::abs(Width(dc.get(), e.text, pos) - target);
    if (d < bestDistance) {
      best = pos;
      bestDistance = d;
    }
    // Next returns the end again at the end, so without this the loop would not finish.
    if (pos == e.size()) break;
  }
  return best;
}

// The text changed (by the user, or set as a whole): scroll, tell the parent before and after
// the repaint.
void Changed(HWND hwnd, Edit& e, bool byUser = true) {
  e.modified = byUser;
  Sync(hwnd, e);
  EnsureCaretVisible(hwnd, e);
  Notify(hwnd, EN_UPDATE);
  // The parent may have destroyed the edit while handling EN_UPDATE. The state is looked up again,
  // and e must not be used from here on.
  if (Edit* again = Edits().Find(hwnd)) {
    Redraw(hwnd, *again);
    Notify(hwnd, EN_CHANGE);
  }
}

void Full(HWND hwnd) {
  MessageBeep(0);
  Notify(hwnd, EN_MAXTEXT);
}

// Replaces the selection by the first line of text, as much of it as the limit (and, without
// ES_AUTOHSCROLL, the width) lets in. Returns false when nothing changed.
bool ReplaceSel(HWND hwnd, Edit& e, std::string text) {
  // Without a line break the search gives npos and substr keeps the whole text.
  text = text.substr(0, text.find_first_of("\r\n"));
  int lo = e.lo(), hi = e.hi();
  // The bytes of the selection count as free, since they are about to go: limit 10, 8 bytes of
  // text and 3 selected leave room for 5. The text may already be over the limit, as WM_SETTEXT
  // does not check it; then the room is 0.
  int room = std::max(0, e.limit - (e.size() - (hi - lo)));
  bool cut = false;
  if (static_cast<int>(text.size()) > room) {
    // Snap keeps the cut from splitting a character, so fewer bytes than the room may go in.
    text.resize(static_cast<std::size_t>(Snap(text, room)));
    cut = true;
  }
  if ((Style(hwnd) & ES_AUTOHSCROLL) == 0) {
    ControlDC dc(hwnd, e.font);
    std::string next = e.text;
    next.replace(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo), text);
    // Tries the result out in a copy and takes one character at a time off the end of the new text
    // until the whole fits, or nothing new is left.
    while (!text.empty() && Width(dc.get(), next, static_cast<int>(next.size())) > TextRoom(hwnd)) {
      int keep = Prev(text, static_cast<int>(text.size()));
      // Removes the same character from the copy: with lo 2 and three one-byte characters, keep is
      // 2 and the byte at 4 goes.
      next.erase(static_cast<std::size_t>(lo + keep), text.size() - static_cast<std::size_t>(keep));
      text.resize(static_cast<std::size_t>(keep));
      cut = true;
    }
  }
  // Nothing to insert and nothing to remove. An empty text over a selection does go on, and
  // deletes the selection.
  if (text.empty() && lo == hi) {
    if (cut) Full(hwnd);
    return false;
  }
  e.text.replace(static_cast<std::size_t>(lo), static_cast<std::size_t>(hi - lo), text);
  e.anchor = e.caret = lo + static_cast<int>(text.size());
  Changed(hwnd, e);
  // Only hwnd is used after Changed, as e may be gone by then.
  if (cut) Full(hwnd);
  return true;
}

// With an empty selection there is no change, and the parent hears nothing.
void DeleteSel(HWND hwnd, Edit& e) {
  if (e.lo() == e.hi()) return;
  int lo = e.lo();
  e.text.erase(static_cast<std::size_t>(lo), static_cast<std::size_t>(e.hi() - lo));
  e.anchor = e.caret = lo;
  Changed(hwnd, e);
}

bool ReadOnly(HWND hwnd) {
  return (Style(hwnd) & ES_READONLY) != 0;
}

// An empty selection leaves the clipboard as it was.
void Copy(const Edit& e) {
  if (e.lo() != e.hi()) {
    SetClipboardText(
        e.text.substr(static_cast<std::size_t>(e.lo()), static_cast<std::size_t>(e.hi() - e.lo())));
  }
}

// In a read-only edit this only copies.
void Cut(HWND hwnd, Edit& e) {
  Copy(e);
  if (!ReadOnly(hwnd)) DeleteSel(hwnd, e);
}

void Paste(HWND hwnd, Edit& e) {
  if (!ReadOnly(hwnd)) ReplaceSel(hwnd, e, ClipboardText());
}

// With extend the anchor stays and the selection grows or shrinks; without it the anchor follows
// and the selection is dropped.
void MoveCaret(HWND hwnd, Edit& e, int pos, bool extend) {
  e.caret = Snap(e.text, pos);
  if (!extend) e.anchor = e.caret;
  EnsureCaretVisible(hwnd, e);
  Redraw(hwnd, e);
}

void Erase(HWND hwnd, Edit& e, bool forward) {
  if (ReadOnly(hwnd)) return;
  // Without a selection the caret alone moves over one character, which makes that character the
  // selection DeleteSel removes. At the end of the text in that direction nothing is selected and
  // nothing happens.
  if (e.lo() == e.hi()) {
    if (forward) {
      e.caret = Next(e.text, e.caret);
    } else {
      e.caret = Prev(e.text, e.caret);
    }
  }
  DeleteSel(hwnd, e);
}

void KeyDown(HWND hwnd, Edit& e, WPARAM vk) {
  bool shift = GetKeyState(VK_SHIFT) < 0;
  bool ctrl = GetKeyState(VK_CONTROL) < 0;
  bool sel = e.lo() != e.hi();
  switch (vk) {
    case VK_LEFT:
      // Without Shift, an arrow key closes a selection at its own side instead of moving: from 2
      // to 5, Left goes to 2 and Right to 5.
      MoveCaret(hwnd, e, sel && !shift ? e.lo() : Prev(e.text, e.caret), shift);
      break;
    case VK_RIGHT:
      MoveCaret(hwnd, e, sel && !shift ? e.hi() : Next(e.text, e.caret), shift);
      break;
    case VK_HOME:
      MoveCaret(hwnd, e, 0, shift);
      break;
    case VK_END:
      MoveCaret(hwnd, e, e.size(), shift);
      break;
    case VK_DELETE:
      if (shift) {
        Cut(hwnd, e);
      } else {
        Erase(hwnd, e, true);
      }
      break;
    case VK_INSERT:
      if (ctrl) Copy(e);
      if (shift) Paste(hwnd, e);
      break;
    case 'A':
      if (ctrl) {
        e.anchor = 0;
        MoveCaret(hwnd, e, e.size(), true);
      }
      break;
    case 'C':
      if (ctrl) Copy(e);
      break;
    case 'X':
      if (ctrl) Cut(hwnd, e);
      break;
    case 'V':
      if (ctrl) Paste(hwnd, e);
      break;
    default:
      break;
  }
}

void Char(HWND hwnd, Edit& e, WPARAM ch) {
  // Backspace is handled as a character here, while Delete comes through KeyDown.
  if (ch == VK_BACK) {
    Erase(hwnd, e, false);
    return;
  }
  // Other control characters (Tab, Enter, Escape, the Ctrl letters) are not text.
  if (ch < 0x20 || ch == 0x7F || ReadOnly(hwnd)) return;
  ReplaceSel(hwnd, e, utf8::Encode(ch));
}

void SetSel(HWND hwnd, Edit& e, LPARAM lParam) {
  int start = static_cast<std::int16_t>(LOWORD(lParam));
  int end = static_cast<std::int16_t>(HIWORD(lParam));
  // A negative start drops the selection and leaves the caret in place.
  if (start < 0) {
    e.anchor = e.caret;
  } else {
    // A negative end means the end of the text, so 0 and -1 select everything.
    if (end < 0 || end > e.size()) end = e.size();
    e.anchor = Snap(e.text, start);
    e.caret = Snap(e.text, end);
  }
  EnsureCaretVisible(hwnd, e);
  Redraw(hwnd, e);
}

}  // namespace

// Finds the window's state and hands each message to the helpers above. Messages that come before
// WM_NCCREATE or after WM_NCDESTROY find no state and get the default handling.
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    Edit& e = Edits().Make(hwnd);
    const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
    // The window's initial text is taken directly, without Changed, so the parent gets no
    // EN_UPDATE or EN_CHANGE for it.
    if (cs != nullptr && cs->lpszName != nullptr) e.text = cs->lpszName;
  }
  Edit* e = Edits().Find(hwnd);
  if (e == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    // The answer -1 makes the creation of the window fail.
    case WM_CREATE:
      // Only single-line edits exist here.
      return (Style(hwnd) & ES_MULTILINE) != 0 ? -1 : 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      Paint(hwnd, *e, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      EnsureCaretVisible(hwnd, *e);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog manager to leave the characters and arrow keys to the edit and to select
      // its text when Tab moves to it.
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      KeyDown(hwnd, *e, wParam);
      return 0;
    case WM_CHAR:
      Char(hwnd, *e, wParam);
      return 0;
    case WM_LBUTTONDOWN: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // SetFocus sends messages to other windows and notifies the parent, and any of these
      // handlers may destroy the edit.
      if ((e = Edits().Find(hwnd)) == nullptr) return 0;
      e->selecting = true;
      SetCapture(hwnd);
      MoveCaret(hwnd, *e, PosFromX(hwnd, *e, MAKEPOINT(lParam).x), (wParam & MK_SHIFT) != 0);
      return 0;
    }
    case WM_MOUSEMOVE:
      // Extends from the anchor the press set.
      if (e->selecting) MoveCaret(hwnd, *e, PosFromX(hwnd, *e, MAKEPOINT(lParam).x), true);
      return 0;
    case WM_LBUTTONUP:
      if (e->selecting) {
        e->selecting = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_LBUTTONDBLCLK:
      e->anchor = 0;
      MoveCaret(hwnd, *e, e->size(), true);
      return 0;
    case WM_SETFOCUS:
      e->focused = true;
      Redraw(hwnd, *e);
      Notify(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      e->focused = false;
      // Losing the focus ends a drag, or later mouse moves would go on selecting.
      if (e->selecting) {
        e->selecting = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      Redraw(hwnd, *e);
      Notify(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      e->text = text != nullptr ? text : "";
      // Offsets into the old text may lie past the end of the new one, so they are reset before
      // Changed measures anything.
      e->anchor = e->caret = 0;
      e->scroll = 0;
      Changed(hwnd, *e, false);
      return TRUE;
    }
    case WM_SETFONT:
      e->font = static_cast<HFONT>(wParam);
      // Another font changes the widths, and scroll is in pixels.
      EnsureCaretVisible(hwnd, *e);
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return e->font;
    case EM_GETSEL:
      return MAKELONG(e->lo(), e->hi());
    case EM_SETSEL:
      SetSel(hwnd, *e, lParam);
      return TRUE;
    case EM_GETMODIFY:
      return e->modified ? TRUE : FALSE;
    case EM_SETMODIFY:
      e->modified = wParam != 0;
      return 0;
    case EM_LIMITTEXT:
      // 0 lifts the limit to kNoLimit. Text already there is not shortened; the limit counts at
      // the next ReplaceSel.
      e->limit = wParam != 0 ? static_cast<int>(wParam) : kNoLimit;
      return 0;
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lParam);
      // Goes in even when the edit is read-only: ES_READONLY stops the user's edits and the
      // clipboard messages, not this one.
      ReplaceSel(hwnd, *e, text != nullptr ? text : "");
      return 0;
    }
    case WM_COPY:
      Copy(*e);
      return 0;
    case WM_CUT:
      Cut(hwnd, *e);
      return 0;
    case WM_PASTE:
      Paste(hwnd, *e);
      return 0;
    case WM_CLEAR:
      if (!ReadOnly(hwnd)) DeleteSel(hwnd, *e);
      return 0;
    case WM_NCDESTROY:
      // The state is freed here, so e must not be used after it.
      Edits().Drop(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace controls
