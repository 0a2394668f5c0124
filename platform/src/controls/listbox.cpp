// The "listbox" control: a list of text items with item data, single, multiple (LBS_MULTIPLESEL)
// or extended (LBS_EXTENDEDSEL) selection by mouse and keyboard, and the window's own vertical
// scroll bar when the items do not fit.
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "controls/control.h"
#include "controls/procs.h"

namespace controls {
namespace {

constexpr int kTextMargin = 2;

struct Item {
  std::string text;
  DWORD data = 0;
  bool selected = false;
};

// The state of one list. In single selection, current and the selected flag of that item are
// changed together, by SelectOnly. In the other two modes the flags alone hold the selection.
// caret and anchor are 0 in an empty list, so they are valid indexes only when there are items.
struct ListBox {
  std::vector<Item> items;
  int top = 0;
  int caret = 0;     // the item with the focus rectangle
  int anchor = 0;    // where a Shift range starts (extended selection)
  int current = -1;  // the selected item (single selection)
  bool focused = false;
  bool tracking = false;    // the mouse is captured since a press
  bool ctrlDrag = false;    // the press had Ctrl: dragging does not reselect
  bool scrollable = false;  // created with WS_VSCROLL: the bar comes and goes with the items
  HFONT font = 0;

  int count() const { return static_cast<int>(items.size()); }
  bool valid(int i) const { return i >= 0 && i < count(); }
};

StateTable<ListBox>& Lists() {
  static StateTable<ListBox> lists;
  return lists;
}

enum class Mode { Single, Multiple, Extended };

Mode ModeOf(HWND hwnd) {
  DWORD style = Style(hwnd);
  // Tested first: a list with both styles is an extended one.
  if ((style & LBS_EXTENDEDSEL) != 0) return Mode::Extended;
  if ((style & LBS_MULTIPLESEL) != 0) return Mode::Multiple;
  return Mode::Single;
}

int ItemHeight(HWND hwnd, const ListBox& lb) {
  ControlDC dc(hwnd, lb.font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc.get(), &tm);
  // At least 1, since heights are divided by it.
  return std::max(1, tm.tmHeight);
}

// The number of whole items that fit, at least 1: 100 pixels with items of 16 give 6.
int PageItems(HWND hwnd, const ListBox& lb) {
  RECT r = ClientRect(hwnd);
  return std::max(1, (r.bottom - r.top) / ItemHeight(hwnd, lb));
}

// The highest top that still fills the page: 10 items with 6 to a page give 4. It is 0 when they
// all fit.
int MaxTop(HWND hwnd, const ListBox& lb) {
  return std::max(0, lb.count() - PageItems(hwnd, lb));
}

void UpdateScrollBar(HWND hwnd, ListBox& lb) {
  if (!lb.scrollable) return;
  // An empty range hides the bar; showing or hiding it changes the client area.
  SetScrollRange(hwnd, SB_VERT, 0, MaxTop(hwnd, lb), FALSE);
  // The range was set without a redraw, so the bar is drawn once, here.
  SetScrollPos(hwnd, SB_VERT, lb.top, TRUE);
}

void Paint(HWND hwnd, const ListBox& lb, HDC hdc) {
  RECT r = ClientRect(hwnd);
  HGDIOBJ oldFont = SelectObject(hdc, FontOf(lb.font));
  HBRUSH brush = CtlColor(hwnd, hdc, CTLCOLOR_LISTBOX, COLOR_WINDOW);
  FillRect(hdc, &r, brush);
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  int h = std::max(1, tm.tmHeight);
  bool enabled = IsWindowEnabled(hwnd) != 0;
  // Read after CtlColor, so a text colour the parent chose is used; a disabled list is grey
  // instead.
  COLORREF text = enabled ? GetTextColor(hdc) : GetSysColor(COLOR_GRAYTEXT);
  SetBkMode(hdc, TRANSPARENT);
  // Goes on while a row starts inside the client area, so the last one may be cut off at the
  // bottom.
  for (int i = lb.top, y = 0; i < lb.count() && y < r.bottom; ++i, y += h) {
    RECT row{r.left, y, r.right, y + h};
    const Item& item = lb.items[static_cast<std::size_t>(i)];
    if (item.selected) {
      FillSys(hdc, row, COLOR_HIGHLIGHT);
      SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      SetTextColor(hdc, text);
    }
    RECT at{row.left + kTextMargin, row.top, row.right, row.bottom};
    // DT_NOPREFIX shows an ampersand in an item as it is, not as an underline.
    DrawText(hdc, item.text.c_str(), -1, &at, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    // DrawFocusRect inverts pixels, so it must come after the row's background and text, which are
    // drawn afresh each time.
    if (lb.focused && i == lb.caret) DrawFocusRect(hdc, &row);
  }
  SetTextColor(hdc, text);
  SelectObject(hdc, oldFont);
}

void Redraw(HWND hwnd, const ListBox& lb) {
  // LBS_NOREDRAW stops the drawing after changes; WM_PAINT still paints the list.
  if (!IsWindowVisible(hwnd) || (Style(hwnd) & LBS_NOREDRAW) != 0) return;
  HDC hdc = GetDC(hwnd);
  if (hdc == 0) return;
  Paint(hwnd, lb, hdc);
  ReleaseDC(hwnd, hdc);
}

// Takes any number, such as top - 1 or top + page, and clamps it. It moves the scroll bar but does
// not repaint, which is left to the caller.
void SetTop(HWND hwnd, ListBox& lb, int top) {
  top = std::clamp(top, 0, MaxTop(hwnd, lb));
  if (top == lb.top) return;
  lb.top = top;
  if (lb.scrollable) SetScrollPos(hwnd, SB_VERT, lb.top, TRUE);
}

// Scrolls as little as possible to show item i in full: with 5 to a page and top 0, item 7 gives
// top 3 and so items 3 to 7. The caller repaints.
void ShowItem(HWND hwnd, ListBox& lb, int i) {
  if (!lb.valid(i)) return;
  int page = PageItems(hwnd, lb);
  if (i < lb.top) SetTop(hwnd, lb, i);
  if (i >= lb.top + page) SetTop(hwnd, lb, i - page + 1);
}

// The list's contents changed: the caret, the top and the scroll bar follow.
void Reflow(HWND hwnd, ListBox& lb) {
  lb.caret = std::clamp(lb.caret, 0, std::max(0, lb.count() - 1));
  lb.anchor = std::clamp(lb.anchor, 0, std::max(0, lb.count() - 1));
  lb.top = std::clamp(lb.top, 0, MaxTop(hwnd, lb));
  UpdateScrollBar(hwnd, lb);
  // Showing or hiding the bar resizes the client area, and other handlers run meanwhile, so the
  // state is looked up again and top is clamped to the page as it is now.
  if (ListBox* again = Lists().Find(hwnd)) {
    again->top = std::clamp(again->top, 0, MaxTop(hwnd, *again));
    Redraw(hwnd, *again);
  }
}

// Without LBS_NOINTEGRALHEIGHT the list is shortened to show only whole items.
void FitHeight(HWND hwnd, const ListBox& lb) {
  if ((Style(hwnd) & LBS_NOINTEGRALHEIGHT) != 0) return;
  RECT c = ClientRect(hwnd);
  int h = ItemHeight(hwnd, lb);
  // The part of an item left over at the bottom: 100 pixels with items of 16 leave 4, and the
  // window becomes 4 shorter.
  int extra = (c.bottom - c.top) % h;
  // A list lower than one item is left alone, as it would shrink to nothing.
  if (extra == 0 || c.bottom - c.top < h) return;
  RECT w{};
  GetWindowRect(hwnd, &w);
  // The amount is taken off the window's height, not the client's, so the frame keeps its size.
  SetWindowPos(hwnd, 0, 0, 0, w.right - w.left, w.bottom - w.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Inserts before index at, or at the end when at is negative. Returns the index of the new item,
// or LB_ERR when at is past the end.
int Insert(HWND hwnd, ListBox& lb, int at, const char* text) {
  if (text == nullptr) text = "";
  if (at < 0) at = lb.count();
  if (at > lb.count()) return LB_ERR;
  lb.items.insert(lb.items.begin() + at, Item{text, 0, false});
  // The indexes move along with their items: with current 2, an insertion at 1 makes it 3. No
  // selection, -1, stays as it is.
  if (lb.current >= at) ++lb.current;
  // The count includes the new item. When it is the only one the caret stays at 0, or it would
  // point past the end; the same goes for the anchor.
  if (lb.caret >= at && lb.count() > 1) ++lb.caret;
  if (lb.anchor >= at && lb.count() > 1) ++lb.anchor;
  Reflow(hwnd, lb);
  return at;
}

int SortedPosition(const ListBox& lb, const char* text) {
  // upper_bound puts a text after those equal to it, ignoring case, so equal items keep the order
  // in which they were added. The items must already be in this order.
  auto it = std::upper_bound(
      lb.items.begin(), lb.items.end(), text,
      [](const char* t, const Item& item) { return strcasecmp(t, item.text.c_str()) < 0; });
  return static_cast<int>(it - lb.items.begin());
}

// Returns the number of items left, or LB_ERR for an index that is not there.
int Delete(HWND hwnd, ListBox& lb, int at) {
  if (!lb.valid(at)) return LB_ERR;
  lb.items.erase(lb.items.begin() + at);
  if (lb.current == at) {
    lb.current = -1;
  } else if (lb.current > at) {
    --lb.current;
  }
  // A caret on the deleted item keeps its index and so passes to the next item; when the last item
  // went, Reflow brings it back into range.
  if (lb.caret > at) --lb.caret;
  if (lb.anchor > at) --lb.anchor;
  Reflow(hwnd, lb);
  return lb.count();
}

int SelCount(const ListBox& lb) {
  return static_cast<int>(
      std::count_if(lb.items.begin(), lb.items.end(), [](const Item& i) { return i.selected; }));
}

// Single selection: selects i alone (-1: none).
void SelectOnly(ListBox& lb, int i) {
  for (Item& item : lb.items) item.selected = false;
  lb.current = lb.valid(i) ? i : -1;
  if (lb.current >= 0) lb.items[static_cast<std::size_t>(i)].selected = true;
}

// Extended selection: the range between the anchor and i, and nothing else unless keep.
void SelectRange(ListBox& lb, int from, int to, bool keep) {
  // The range may run either way: from 5 to 2 selects 2, 3, 4 and 5.
  if (from > to) std::swap(from, to);
  for (int k = 0; k < lb.count(); ++k) {
    bool in = k >= from && k <= to;
    Item& item = lb.items[static_cast<std::size_t>(k)];
    item.selected = in || (keep && item.selected);
  }
}

// A snapshot taken before and after a drag or a key, so that the parent is told only when the
// selection really differs.
std::vector<bool> Selection(const ListBox& lb) {
  std::vector<bool> s;
  s.reserve(lb.items.size());
  for (const Item& item : lb.items) s.push_back(item.selected);
  return s;
}

// Only lists with LBS_NOTIFY report their selection. The focus notifications do not pass through
// here and are sent regardless.
void NotifySel(HWND hwnd) {
  if ((Style(hwnd) & LBS_NOTIFY) != 0) Notify(hwnd, LBN_SELCHANGE);
}

int IndexAt(HWND hwnd, const ListBox& lb, int y) {
  int h = ItemHeight(hwnd, lb);
  // Division rounds towards zero, so a y just above the list would count as row 0; hence the
  // separate case.
  int row = y < 0 ? -1 : y / h;
  // Below the last item the last one is meant: with top 4 and height 16, y 40 is item 6, or item 5
  // if there are only 6. An empty list gives 0, which is no item, so callers check for that.
  return std::clamp(lb.top + row, 0, std::max(0, lb.count() - 1));
}

// A press (or the second press of a double click) on item i.
void Press(HWND hwnd, ListBox& lb, int i, WPARAM keys) {
  bool shift = (keys & MK_SHIFT) != 0, ctrl = (keys & MK_CONTROL) != 0;
  lb.ctrlDrag = false;
  switch (ModeOf(hwnd)) {
    case Mode::Single:
      SelectOnly(lb, i);
      break;
    case Mode::Multiple:
      lb.items[static_cast<std::size_t>(i)].selected =
          !lb.items[static_cast<std::size_t>(i)].selected;
      break;
    case Mode::Extended:
      // The anchor stays put, so another Shift press starts its range from the same item. With
      // Ctrl as well, the items outside the range keep their state.
      if (shift) {
        SelectRange(lb, lb.anchor, i, ctrl);
      } else if (ctrl) {
        lb.items[static_cast<std::size_t>(i)].selected =
            !lb.items[static_cast<std::size_t>(i)].selected;
        lb.anchor = i;
        // Without this the first move of the mouse would replace the selection Ctrl has just added
        // to.
        lb.ctrlDrag = true;
      } else {
        SelectRange(lb, i, i, false);
        lb.anchor = i;
      }
      break;
  }
  lb.caret = i;
  ShowItem(hwnd, lb, i);
  Redraw(hwnd, lb);
}

void Drag(HWND hwnd, ListBox& lb, int y) {
  RECT r = ClientRect(hwnd);
  // Above or below the list it scrolls by one item a move.
  if (y < 0) SetTop(hwnd, lb, lb.top - 1);
  if (y >= r.bottom) SetTop(hwnd, lb, lb.top + 1);
  // y is clamped into the client area, so outside it the item at the nearer edge is taken, after
  // the scrolling above.
  int i = IndexAt(hwnd, lb, std::clamp(y, 0, std::max(0, r.bottom - 1)));
  if (!lb.valid(i) || i == lb.caret) return;
  std::vector<bool> before = Selection(lb);
  Mode mode = ModeOf(hwnd);
  if (mode == Mode::Single) {
    SelectOnly(lb, i);
  } else if (mode == Mode::Extended && !lb.ctrlDrag) {
    SelectRange(lb, lb.anchor, i, false);
  }
  lb.caret = i;
  ShowItem(hwnd, lb, i);
  Redraw(hwnd, lb);
  // Comes last, because the parent's handler may destroy the list.
  if (Selection(lb) != before) NotifySel(hwnd);
}

void KeyDown(HWND hwnd, ListBox& lb, WPARAM vk) {
  // The clamp below needs at least one item.
  if (lb.count() == 0) return;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  int page = PageItems(hwnd, lb);
  // In single selection the keys start from the selected item, if there is one, even when the
  // caret is elsewhere.
  int from = ModeOf(hwnd) == Mode::Single && lb.current >= 0 ? lb.current : lb.caret;
  int to = from;
  switch (vk) {
    case VK_UP:
      to = from - 1;
      break;
    case VK_DOWN:
      to = from + 1;
      break;
    case VK_PRIOR:
      // One less than a page, so that an item of the old page stays in view: 6 to a page move by
      // 5. A page of one item still moves by 1.
      to = from - (page > 1 ? page - 1 : 1);
      break;
    case VK_NEXT:
      to = from + (page > 1 ? page - 1 : 1);
      break;
    case VK_HOME:
      to = 0;
      break;
    case VK_END:
      to = lb.count() - 1;
      break;
    case VK_SPACE: {
      Mode mode = ModeOf(hwnd);
      // In single selection the arrow keys select already, so Space has nothing to do.
      if (mode == Mode::Single) return;
      Item& item = lb.items[static_cast<std::size_t>(lb.caret)];
      if (mode == Mode::Multiple || ctrl) {
        item.selected = !item.selected;
      } else {
        // Extended without Ctrl: the caret's item becomes the only one selected.
        SelectRange(lb, lb.caret, lb.caret, false);
      }
      lb.anchor = lb.caret;
      Redraw(hwnd, lb);
      NotifySel(hwnd);
      return;
    }
    default:
      return;
  }
  // Past either end the move stops at the first or last item.
  to = std::clamp(to, 0, lb.count() - 1);
  std::vector<bool> before = Selection(lb);
  switch (ModeOf(hwnd)) {
    case Mode::Single:
      SelectOnly(lb, to);
      break;
    // Here the keys move only the caret; Space does the selecting.
    case Mode::Multiple:
      break;
    case Mode::Extended:
      // Shift selects from the anchor, which stays. Ctrl alone moves the caret and leaves the
      // selection as it is. A plain key selects the new item and puts the anchor there.
      if (shift) {
        SelectRange(lb, lb.anchor, to, false);
      } else if (!ctrl) {
        SelectRange(lb, to, to, false);
        lb.anchor = to;
      }
      break;
  }
  lb.caret = to;
  ShowItem(hwnd, lb, to);
  Redraw(hwnd, lb);
  if (Selection(lb) != before) NotifySel(hwnd);
}

int Find(const ListBox& lb, int start, const char* prefix) {
  if (prefix == nullptr || lb.count() == 0) return LB_ERR;
  std::size_t n = std::strlen(prefix);
  // The search starts after start and wraps round, so start itself comes last: with 5 items and
  // start 3 the order is 4, 0, 1, 2, 3. An invalid start, such as -1, begins at item 0.
  int first = lb.valid(start) ? start + 1 : 0;
  for (int k = 0; k < lb.count(); ++k) {
    int i = (first + k) % lb.count();
    if (strncasecmp(lb.items[static_cast<std::size_t>(i)].text.c_str(), prefix, n) == 0) return i;
  }
  return LB_ERR;
}

// pos matters only for the two thumb codes; the others work from the current top. SetTop does the
// clamping, so no case checks the ends.
void Scroll(HWND hwnd, ListBox& lb, WPARAM code, int pos) {
  int page = PageItems(hwnd, lb);
  switch (code) {
    case SB_LINEUP:
      SetTop(hwnd, lb, lb.top - 1);
      break;
    case SB_LINEDOWN:
      SetTop(hwnd, lb, lb.top + 1);
      break;
    case SB_PAGEUP:
      SetTop(hwnd, lb, lb.top - page);
      break;
    case SB_PAGEDOWN:
      SetTop(hwnd, lb, lb.top + page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      SetTop(hwnd, lb, pos);
      break;
    case SB_TOP:
      SetTop(hwnd, lb, 0);
      break;
    case SB_BOTTOM:
      SetTop(hwnd, lb, MaxTop(hwnd, lb));
      break;
    default:
      return;
  }
  Redraw(hwnd, lb);
}

// The LB_ messages, which programs send. None of them sends LBN_SELCHANGE: that is for selections
// made with the mouse or the keyboard.
LRESULT Message(HWND hwnd, ListBox& lb, UINT message, WPARAM wParam, LPARAM lParam) {
  // The low 16 bits taken as signed, so that -1 comes through as -1.
  int index = static_cast<std::int16_t>(wParam);
  bool multi = ModeOf(hwnd) != Mode::Single;
  const char* text = reinterpret_cast<const char*>(lParam);
  switch (message) {
    case LB_ADDSTRING:
      // Sorted lists get the place SortedPosition finds; the others pass -1, which appends.
      return Insert(hwnd, lb,
                    (Style(hwnd) & LBS_SORT) != 0 ? SortedPosition(lb, text ? text : "") : -1,
                    text);
    case LB_INSERTSTRING:
      // The given index holds even with LBS_SORT.
      return Insert(hwnd, lb, index, text);
    case LB_DELETESTRING:
      return Delete(hwnd, lb, index);
    case LB_RESETCONTENT:
      lb.items.clear();
      // All indexes go back before Reflow, which measures and repaints.
      lb.top = lb.caret = lb.anchor = 0;
      lb.current = -1;
      Reflow(hwnd, lb);
      return LB_OKAY;
    case LB_GETCOUNT:
      return lb.count();
    case LB_GETTEXT: {
      if (!lb.valid(index) || lParam == 0) return LB_ERR;
      const std::string& t = lb.items[static_cast<std::size_t>(index)].text;
      // The caller's buffer must hold the length LB_GETTEXTLEN gives plus one byte for the
      // terminating zero, which the returned length leaves out.
      std::memcpy(reinterpret_cast<char*>(lParam), t.c_str(), t.size() + 1);
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN:
      return lb.valid(index)
                 ? static_cast<LRESULT>(lb.items[static_cast<std::size_t>(index)].text.size())
                 : LB_ERR;
    case LB_SETITEMDATA:
      if (!lb.valid(index)) return LB_ERR;
      lb.items[static_cast<std::size_t>(index)].data = static_cast<DWORD>(lParam);
      return LB_OKAY;
    case LB_GETITEMDATA:
      return lb.valid(index) ? static_cast<LRESULT>(lb.items[static_cast<std::size_t>(index)].data)
                             : LB_ERR;
    case LB_SETSEL: {
      if (!multi) return LB_ERR;
      int i = static_cast<int>(lParam);
      // Index -1 stands for all items.
      if (i == -1) {
        for (Item& item : lb.items) item.selected = wParam != 0;
      } else if (lb.valid(i)) {
        lb.items[static_cast<std::size_t>(i)].selected = wParam != 0;
      } else {
        return LB_ERR;
      }
      Redraw(hwnd, lb);
      return LB_OKAY;
    }
    case LB_GETSEL:
      return lb.valid(index) ? (lb.items[static_cast<std::size_t>(index)].selected ? 1 : 0)
                             : LB_ERR;
    case LB_SELITEMRANGE: {
      if (!multi || lb.count() == 0) return LB_ERR;
      int first = static_cast<std::int16_t>(LOWORD(lParam));
      int last = static_cast<std::int16_t>(HIWORD(lParam));
      // Takes the ends in either order and clips them to the list: in a list of 4 items, 6 and 2
      // become 2 and 3.
      if (first > last) std::swap(first, last);
      first = std::max(first, 0);
      last = std::min(last, lb.count() - 1);
      for (int k = first; k <= last; ++k)
        lb.items[static_cast<std::size_t>(k)].selected = wParam != 0;
      Redraw(hwnd, lb);
      return LB_OKAY;
    }
    case LB_GETSELCOUNT:
      return multi ? SelCount(lb) : LB_ERR;
    case LB_GETSELITEMS: {
      if (!multi) return LB_ERR;
      int* out = reinterpret_cast<int*>(lParam);
      int room = static_cast<int>(wParam), n = 0;
      // Writes the selected indexes in rising order, at most as many as the caller has room for,
      // and returns how many were written.
      for (int k = 0; k < lb.count() && n < room && out != nullptr; ++k) {
        if (lb.items[static_cast<std::size_t>(k)].selected) out[n++] = k;
      }
      return n;
    }
    case LB_SETCURSEL:
      if (multi) return LB_ERR;
      if (index != -1 && !lb.valid(index)) return LB_ERR;
      SelectOnly(lb, index);
      if (index >= 0) {
        lb.caret = index;
        ShowItem(hwnd, lb, index);
      }
      Redraw(hwnd, lb);
      // Clearing the selection with -1 also returns LB_ERR, although it was done.
      return index >= 0 ? index : LB_ERR;
    case LB_GETCURSEL:
      // With several items possibly selected there is no single current one, so the caret's index
      // is the answer.
      if (multi) return lb.count() > 0 ? lb.caret : LB_ERR;
      return lb.current >= 0 ? lb.current : LB_ERR;
    case LB_SETTOPINDEX:
      if (!lb.valid(index)) return LB_ERR;
      SetTop(hwnd, lb, index);
      Redraw(hwnd, lb);
      return LB_OKAY;
    case LB_GETTOPINDEX:
      return lb.top;
    case LB_SETCARETINDEX:
      if (!lb.valid(index)) return LB_ERR;
      lb.caret = index;
      // A later Shift selection then starts from this item.
      if (multi) lb.anchor = index;
      ShowItem(hwnd, lb, index);
      Redraw(hwnd, lb);
      return LB_OKAY;
    case LB_GETCARETINDEX:
      if (!multi && lb.current >= 0) return lb.current;
      return lb.count() > 0 ? lb.caret : LB_ERR;
    case LB_FINDSTRING:
      return Find(lb, index, text);
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The style is read once, here, since the bar's presence changes later and could no longer tell
  // whether the list was created with one.
  if (message == WM_NCCREATE) Lists().Make(hwnd).scrollable = (Style(hwnd) & WS_VSCROLL) != 0;
  ListBox* lb = Lists().Find(hwnd);
  if (lb == nullptr) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_CREATE:
      FitHeight(hwnd, *lb);
      // FitHeight may resize the window, which runs other handlers before it returns, so the state
      // is looked up again.
      if ((lb = Lists().Find(hwnd)) != nullptr) UpdateScrollBar(hwnd, *lb);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      Paint(hwnd, *lb, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_SIZE:
      // The page size follows the height, so top and the scroll range have to be worked out again.
      Reflow(hwnd, *lb);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // The focus change notifies parents, whose handlers may have destroyed the list.
      if ((lb = Lists().Find(hwnd)) == nullptr) return 0;
      // Press needs a valid item, and an empty list has none.
      if (lb->count() == 0) return 0;
      SetCapture(hwnd);
      lb->tracking = true;
      Press(hwnd, *lb, IndexAt(hwnd, *lb, MAKEPOINT(lParam).y), wParam);
      NotifySel(hwnd);
      // The second press of a double click first selects like any other. The handler of
      // LBN_SELCHANGE may have destroyed the window, hence IsWindow, and lb is not used again.
      if (message == WM_LBUTTONDBLCLK && (Style(hwnd) & LBS_NOTIFY) != 0 && IsWindow(hwnd)) {
        Notify(hwnd, LBN_DBLCLK);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (lb->tracking) Drag(hwnd, *lb, MAKEPOINT(lParam).y);
      return 0;
    case WM_LBUTTONUP:
      if (lb->tracking) {
        lb->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, *lb, wParam);
      return 0;
    case WM_CHAR: {
      // Printable ASCII without the space, which KeyDown handles.
      if (wParam < 0x21 || wParam > 0x7E) return 0;
      char prefix[2] = {static_cast<char>(wParam), '\0'};
      // Searching on from the caret makes the same letter, typed again, step through the items
      // that start with it and wrap round.
      int i = Find(*lb, lb->caret, prefix);
      if (i == LB_ERR) return 0;
      std::vector<bool> before = Selection(*lb);
      if (ModeOf(hwnd) == Mode::Single) {
        SelectOnly(*lb, i);
      } else if (ModeOf(hwnd) == Mode::Extended) {
        SelectRange(*lb, i, i, false);
        lb->anchor = i;
      }
      lb->caret = i;
      ShowItem(hwnd, *lb, i);
      Redraw(hwnd, *lb);
      if (Selection(*lb) != before) NotifySel(hwnd);
      return 0;
    }
    case WM_VSCROLL:
      // The scroll code is in wParam and the thumb position in the low word of lParam.
      Scroll(hwnd, *lb, wParam, static_cast<std::int16_t>(LOWORD(lParam)));
      return 0;
    case WM_SETFOCUS:
      lb->focused = true;
      Redraw(hwnd, *lb);
      Notify(hwnd, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      lb->focused = false;
      if (lb->tracking) {
        lb->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      Redraw(hwnd, *lb);
      Notify(hwnd, LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      lb->font = static_cast<HFONT>(wParam);
      FitHeight(hwnd, *lb);
      // The new item height changes how many items fit, so top and the bar follow, on state looked
      // up again after the resize.
      if ((lb = Lists().Find(hwnd)) != nullptr) Reflow(hwnd, *lb);
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return lb->font;
    case WM_NCDESTROY:
      // Frees the state; lb must not be used after it.
      Lists().Drop(hwnd);
      return DefWindowProc(hwnd, message, wParam, lParam);
    default:
      return Message(hwnd, *lb, message, wParam, lParam);
  }
}

}  // namespace controls
