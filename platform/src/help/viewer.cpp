/*
 * Runs the help window: one Viewer, reached through State(), holds the page shown, its layout, the
 * search, the scroll position and the history. Requests from outside open the window and go
 * through Go or Display, which set the page, lay it out and scroll to its top; the window
 * procedure turns keys, clicks and scroll bars into the same calls. Drawing happens later, on
 * WM_PAINT, so a change of state must end in Invalidate. The layout points into the page's
 * document, which makes Relayout necessary whenever that document is replaced.
 */
#include <algorithm>
#include <cstdint>

#include "base/utf8.h"
#include "help/observe.h"
#include "help/viewer_state.h"
#include "win/controls.h"
#include "win/gdi.h"
#include "win/window.h"

namespace help {
namespace {

constexpr char kClass[] = "HelpViewer";
constexpr int kButtonWidth = 72;
constexpr int kButtonHeight = 22;

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Can be called for each new window: a class that is already known is left as it is.
void Register() {
  WNDCLASS probe{};
  if (GetClassInfo(0, kClass, &probe)) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = ViewerProc;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = kClass;
  RegisterClass(&wc);
}

std::string Caption() {
  const Viewer& v = State();
  if (v.page.doc == nullptr) return "Help";
  return "Help - " + v.page.doc->title;
}

void Invalidate() {
  if (State().hwnd != 0) InvalidateRect(State().hwnd, nullptr, TRUE);
}

// The window at the root of caller's parents and owners.
HWND FirstOwner(HWND caller) {
  HWND root = IsWindow(caller) ? caller : 0;
  while (root != 0 && GetParent(root) != 0) root = GetParent(root);
  return root;
}

// Opens the window when needed and shows it in front.
void Open(HWND caller) {
  Viewer& v = State();
  // The window may be gone since the last call, so the state is started afresh, history included.
  if (v.hwnd == 0 || !IsWindow(v.hwnd)) {
    Register();
    v = Viewer{};
    // v.hwnd is still 0 while CreateWindow runs, so messages arriving during creation fail the
    // hwnd == v.hwnd tests in ViewerProc.
    v.hwnd = CreateWindow(kClass, "Help", WS_OVERLAPPEDWINDOW | WS_VSCROLL, CW_USEDEFAULT,
                          CW_USEDEFAULT, 460, 380, FirstOwner(caller), 0, 0, nullptr);
    if (v.hwnd == 0) return;
    // The fonts must exist before ShowWindow, since painting selects them.
    v.fonts.body =
        CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    v.fonts.title =
        CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Arial");
    ShowWindow(v.hwnd, SW_SHOWNORMAL);
  }
  // Also reached when the window was open already, so a new request brings it forward.
  BringWindowToTop(v.hwnd);
  SetActiveWindow(v.hwnd);
  SetFocus(v.hwnd);
}

// Uses the window noted at the last WM_ACTIVATE. It may have been closed, hidden, disabled or
// minimized since then, and in those cases activation is left alone.
void GiveActivationBack() {
  const HWND previous = State().previous;
  if (previous != 0 && previous != State().hwnd && IsWindow(previous) &&
      IsWindowVisible(previous) && IsWindowEnabled(previous) && !IsIconic(previous)) {
    SetActiveWindow(previous);
  }
}

void Relayout() {
  Viewer& v = State();
  // Cleared first, so that without a topic no items of an earlier page remain.
  v.layout = TopicLayout{};
  const Topic* t = ShownTopic();
  if (v.hwnd == 0 || t == nullptr) return;
  const RECT c = ContentRect(v.hwnd);
  HDC hdc = GetDC(v.hwnd);
  // At least 1, because a very narrow window would make the width negative.
  v.layout = LayOutTopic(hdc, v.fonts, *t, v.note, std::max(1, c.right - c.left - 2 * kMargin));
  ReleaseDC(v.hwnd, hdc);
}

// A page is the visible height less one row, so a row of the old view stays in sight; in a tiny
// window it is still one row.
int PageHeight() {
  const RECT c = ContentRect(State().hwnd);
  return std::max(kRowHeight, c.bottom - c.top - 2 * kMargin - kRowHeight);
}

// Scrolls the topic to `y`, kept within the topic, and sets the scroll bar to match: its range
// is the scrollable height in pixels, and it is disabled when there is nothing to scroll.
void ScrollTo(int y) {
  Viewer& v = State();
  const RECT c = ContentRect(v.hwnd);
  const int view = c.bottom - c.top - 2 * kMargin;
  // A 900-pixel layout in a 300-pixel view gives 600, so a request for 650 ends at 600. The search
  // page does not scroll, hence 0 while it is open.
  const int most = v.search.open ? 0 : std::max(0, v.layout.height - view);
  v.scroll = std::clamp(y, 0, most);
  // Windows hides a standard scroll bar whose range is empty; an end of at least 1 keeps it in
  // place, and it is disabled below instead.
  SetScrollRange(v.hwnd, SB_VERT, 0, std::max(most, 1), FALSE);
  SetScrollPos(v.hwnd, SB_VERT, v.scroll, TRUE);
  EnableScrollBar(v.hwnd, SB_VERT, most == 0 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
  Invalidate();
}

// Targets may lie outside the topic, as the full height does for SB_BOTTOM; ScrollTo brings them
// back into range.
void ScrollRequest(int code, int position) {
  const int scroll = State().scroll;
  switch (code) {
    case SB_LINEUP:
      ScrollTo(scroll - kRowHeight);
      break;
    case SB_LINEDOWN:
      ScrollTo(scroll + kRowHeight);
      break;
    case SB_PAGEUP:
      ScrollTo(scroll - PageHeight());
      break;
    case SB_PAGEDOWN:
      ScrollTo(scroll + PageHeight());
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      ScrollTo(position);
      break;
    case SB_TOP:
      ScrollTo(0);
      break;
    case SB_BOTTOM:
      ScrollTo(State().layout.height);
      break;
    default:
      break;
  }
}

// Shows a page without touching the history.
void Display(const Page& page, const std::string& note) {
  Viewer& v = State();
  // The order matters: the caption and the layout read the page and note, and ScrollTo needs the
  // new layout's height.
  v.page = page;
  v.note = note;
  v.message.clear();
  v.search = Search{};
  v.focusedLink = -1;
  SetWindowText(v.hwnd, Caption().c_str());
  Relayout();
  ScrollTo(0);
}

// Shows another topic, remembering the one shown for Back.
void Go(const Page& page, const std::string& note) {
  Viewer& v = State();
  // Asking again for the topic on show adds nothing to the history, so Back does not lead to the
  // same page.
  const bool same = page.file == v.page.file && page.context == v.page.context;
  if (ShownTopic() != nullptr && !same) v.history.push_back(v.page);
  Display(page, note);
}

void Back() {
  Viewer& v = State();
  if (v.history.empty()) return;
  // Copied before pop_back destroys the entry. The page holds its own reference to its document,
  // so Back can return to another file.
  const Page previous = v.history.back();
  v.history.pop_back();
  Display(previous, "");
}

void Contents() {
  Viewer& v = State();
  if (v.page.doc == nullptr) return;
  // Goes through Go, so Back returns from the contents page as from any other topic.
  Go(Page{v.page.doc, v.page.file, v.page.doc->contents}, "");
}

// Keeps the keyword list's first row within the matches and, while they do not all fit, its
// scroll bar at the list's right edge, in step with the list.
void UpdateKeywordBar() {
  Viewer& v = State();
  Search& s = v.search;
  const RECT list = KeywordListRect(v.hwnd);
  // With 20 matches and 8 rows the first row can be at most 12. Callers may set firstShown freely
  // and leave the limits to this function.
  const int most = std::max(0, static_cast<int>(s.matches.size()) - VisibleRows(list));
  s.firstShown = std::clamp(s.firstShown, 0, most);
  const bool needed = s.open && most > 0;
  // Created on first need, without a size and not visible; it is placed below before it is shown.
  if (needed && !IsWindow(v.keywordBar)) {
    v.keywordBar =
        CreateWindow("scrollbar", "", WS_CHILD | SBS_VERT, 0, 0, 0, 0, v.hwnd, 0, 0, nullptr);
  }
  if (IsWindow(v.keywordBar)) {
    if (needed) {
      const int width = GetSystemMetrics(SM_CXVSCROLL);
      MoveWindow(v.keywordBar, list.right - width, list.top, width, list.bottom - list.top, TRUE);
      SetScrollRange(v.keywordBar, SB_CTL, 0, most, FALSE);
      SetScrollPos(v.keywordBar, SB_CTL, s.firstShown, TRUE);
    }
    // SW_SHOWNA shows the bar without activating it, so typing still reaches the viewer.
    ShowWindow(v.keywordBar, needed ? SW_SHOWNA : SW_HIDE);
  }
  Invalidate();
}

// Scrolls the keyword list so that the selected keyword is in view.
void RevealKeyword() {
  Search& s = State().search;
  const int rows = VisibleRows(KeywordListRect(State().hwnd));
  // Moves the list no further than needed: with 8 rows from row 0, selecting keyword 8 makes row 1
  // the first.
  if (s.keyword < s.firstShown) {
    s.firstShown = std::max(0, s.keyword);
  } else if (s.keyword >= s.firstShown + rows) {
    s.firstShown = s.keyword - rows + 1;
  }
  UpdateKeywordBar();
}

// The keyword list's scroll bar: moves the rows shown, not the selection.
void ScrollKeywords(int code, int position) {
  Search& s = State().search;
  const int rows = VisibleRows(KeywordListRect(State().hwnd));
  switch (code) {
    case SB_LINEUP:
      --s.firstShown;
      break;
    case SB_LINEDOWN:
      ++s.firstShown;
      break;
    case SB_PAGEUP:
      s.firstShown -= rows;
      break;
    case SB_PAGEDOWN:
      s.firstShown += rows;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      s.firstShown = position;
      break;
    case SB_TOP:
      s.firstShown = 0;
      break;
    case SB_BOTTOM:
      // Past the end on purpose; UpdateKeywordBar limits it to the last full page.
      s.firstShown = static_cast<int>(s.matches.size());
      break;
    default:
      return;
  }
  UpdateKeywordBar();
}

void Refilter() {
  Search& s = State().search;
  // Filters the whole index again instead of the former matches, so deleting a letter brings
  // entries back.
  s.matches = MatchPrefix(s.index, s.text);
  // -1 means no keyword is selected, and SelectedTopics then gives null. The topic row and the
  // focus are reset as well, as they belonged to the old matches.
  s.keyword = s.matches.empty() ? -1 : 0;
  s.firstShown = 0;
  s.topic = 0;
  s.topicsFocused = false;
  UpdateKeywordBar();
}

void OpenSearch(const std::string& prefix) {
  Viewer& v = State();
  if (v.page.doc == nullptr) return;
  v.search = Search{};
  // open and index must be set before Refilter, which matches against the index and shows the
  // keyword bar only for an open search.
  v.search.open = true;
  v.search.text = prefix;
  v.search.index = KeywordIndex(*v.page.doc);
  Refilter();
  // Called for its effect on the window's own scroll bar, which is disabled while the search is
  // open.
  ScrollTo(v.scroll);
}

// Escape: back to the topic shown before the search, or the contents page when there was none.
void CloseSearch() {
  Viewer& v = State();
  // Reset first, because UpdateKeywordBar and ScrollTo both look at whether the search is open.
  v.search = Search{};
  UpdateKeywordBar();
  // ShowSearch can open a file with context 0, where no topic has been chosen yet.
  if (v.page.doc != nullptr && v.page.doc->Find(v.page.context) == nullptr) {
    v.page.context = v.page.doc->contents;
    Relayout();
  }
  ScrollTo(v.scroll);
}

// The pointer leads into the matches, so it is good until they are filtered again or the search is
// reset.
const std::vector<DWORD>* SelectedTopics() {
  const Search& s = State().search;
  if (s.keyword < 0 || s.keyword >= static_cast<int>(s.matches.size())) return nullptr;
  return &s.matches[s.keyword].contexts;
}

void ChooseTopic(int index) {
  Viewer& v = State();
  const std::vector<DWORD>* topics = SelectedTopics();
  if (topics == nullptr || index < 0 || index >= static_cast<int>(topics->size())) return;
  // The context is copied into the Page before Go resets the search that owns the list.
  Go(Page{v.page.doc, v.page.file, (*topics)[index]}, "");
}

void FollowLink(int index) {
  Viewer& v = State();
  const std::vector<const LaidItem*> links = Links();
  // Also covers Enter with no link focused, where the index is -1.
  if (index < 0 || index >= static_cast<int>(links.size())) return;
  Go(Page{v.page.doc, v.page.file, links[index]->block->target}, "");
}

// Scrolls so that the focused link is in view.
void RevealFocus() {
  Viewer& v = State();
  const std::vector<const LaidItem*> links = Links();
  if (v.focusedLink < 0 || v.focusedLink >= static_cast<int>(links.size())) return;
  const RECT c = ContentRect(v.hwnd);
  const int view = c.bottom - c.top - 2 * kMargin;
  // Layout boxes and the scroll position share the same coordinates. In a 300-pixel view at 0, a
  // link from 320 to 334 scrolls to 34, which puts its bottom edge at the bottom of the view.
  const RECT& r = links[v.focusedLink]->rect;
  if (r.top < v.scroll)
    ScrollTo(r.top);
  else if (r.bottom > v.scroll + view)
    ScrollTo(r.bottom - view);
  Invalidate();
}

void SearchKey(UINT vk) {
  Search& s = State().search;
  const std::vector<DWORD>* topics = SelectedTopics();
  switch (vk) {
    case VK_ESCAPE:
      CloseSearch();
      return;
    case VK_RETURN:
      ChooseTopic(s.topic);
      return;
    case VK_TAB:
      // The focus moves to the topics only while a keyword is selected, but can return from there
      // in either case.
      s.topicsFocused = !s.topicsFocused && topics != nullptr;
      break;
    case VK_BACK:
      if (!s.text.empty()) {
        // Cut at the place utf8::CutPoint gives, since the last character may take several bytes.
        s.text.erase(utf8::CutPoint(s.text, s.text.size() - 1));
        Refilter();
      }
      return;
    case VK_UP:
    case VK_DOWN: {
      const int step = vk == VK_UP ? -1 : 1;
      if (s.topicsFocused && topics != nullptr) {
        // KeywordIndex gives an entry its first context when it creates it, so the upper limit is
        // not below 0. The selection stops at the ends instead of wrapping.
        s.topic = std::clamp(s.topic + step, 0, static_cast<int>(topics->size()) - 1);
      } else if (!s.matches.empty()) {
        s.keyword = std::clamp(s.keyword + step, 0, static_cast<int>(s.matches.size()) - 1);
        // Another keyword has other topics, so the row starts over.
        s.topic = 0;
        RevealKeyword();
      }
      break;
    }
    default:
      return;
  }
  Invalidate();
}

void TopicKey(UINT vk) {
  Viewer& v = State();
  const int links = static_cast<int>(Links().size());
  // The high bit of the key state means pressed, which makes the value negative.
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  switch (vk) {
    case VK_TAB:
      if (links == 0) return;
      // The first Tab takes the first link, or the last with Shift. Stepping back adds links - 1
      // so the remainder stays positive: with 3 links, from 0 it goes to (0 + 2) % 3 = 2.
      if (v.focusedLink < 0)
        v.focusedLink = shift ? links - 1 : 0;
      else
        v.focusedLink = (v.focusedLink + (shift ? links - 1 : 1)) % links;
      RevealFocus();
      break;
    case VK_RETURN:
      FollowLink(v.focusedLink);
      break;
    case VK_BACK:
      Back();
      break;
    case VK_UP:
      ScrollRequest(SB_LINEUP, 0);
      break;
    case VK_DOWN:
      ScrollRequest(SB_LINEDOWN, 0);
      break;
    case VK_PRIOR:
      ScrollRequest(SB_PAGEUP, 0);
      break;
    case VK_NEXT:
      ScrollRequest(SB_PAGEDOWN, 0);
      break;
    case VK_HOME:
      ScrollRequest(SB_TOP, 0);
      break;
    case VK_END:
      ScrollRequest(SB_BOTTOM, 0);
      break;
    default:
      break;
  }
}

void Click(POINT p) {
  Viewer& v = State();
  for (Button b : {Button::Contents, Button::Search, Button::Back}) {
    const RECT r = ButtonRect(b);
    if (!PtInRect(&r, p)) continue;
    // A disabled button still swallows the click, so nothing else reacts to it.
    if (!ButtonEnabled(b)) return;
    if (b == Button::Contents) Contents();
    if (b == Button::Search) OpenSearch("");
    if (b == Button::Back) Back();
    return;
  }
  if (v.search.open) {
    const RECT words = KeywordListRect(v.hwnd);
    const RECT topics = TopicListRect(v.hwnd);
    if (PtInRect(&words, p)) {
      // With row 5 first and rows of 16 pixels, a click 40 pixels down picks row 5 + 2 = 7.
      const int row = v.search.firstShown + (p.y - words.top) / kRowHeight;
      if (row < static_cast<int>(v.search.matches.size())) {
        v.search.keyword = row;
        v.search.topic = 0;
        v.search.topicsFocused = false;
        Invalidate();
      }
    } else if (PtInRect(&topics, p)) {
      ChooseTopic((p.y - topics.top) / kRowHeight);
    }
    // The layout of the topic remains during a search, so without this return its undrawn links
    // could be clicked.
    return;
  }
  const std::vector<const LaidItem*> links = Links();
  for (size_t i = 0; i < links.size(); ++i) {
    for (const auto& line : links[i]->lines) {
      const RECT r = ToClient(v.hwnd, line.second);
      if (PtInRect(&r, p)) {
        v.focusedLink = static_cast<int>(i);
        FollowLink(static_cast<int>(i));
        // The loop must end here: following a link rebuilds the layout that links points into.
        return;
      }
    }
  }
}

void Typed(WPARAM ch) {
  Search& s = State().search;
  // Backspace, Tab, Enter and Escape also arrive as characters; SearchKey has dealt with them, so
  // control codes are dropped here.
  if (!s.open || ch < 0x20 || ch == 0x7F) return;
  s.text += utf8::Encode(ch);
  Refilter();
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Viewer& v = State();
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      Paint(hwnd, hdc);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SIZE:
      if (hwnd == v.hwnd) {
        // A new width changes the wrapping and so the height. The scroll position is limited only
        // after that, and the keyword bar then follows the resized list.
        Relayout();
        ScrollTo(v.scroll);
        UpdateKeywordBar();
      }
      return 0;
    case WM_VSCROLL:
      // Both scroll bars report here; the high word of lParam tells the keyword bar from the
      // window's own. The position is the low word, read as a signed 16-bit number.
      if (v.keywordBar != 0 && static_cast<HWND>(HIWORD(lParam)) == v.keywordBar) {
        ScrollKeywords(static_cast<int>(wParam), static_cast<std::int16_t>(LOWORD(lParam)));
      } else if (!v.search.open) {
        ScrollRequest(wParam, static_cast<std::int16_t>(LOWORD(lParam)));
      }
      return 0;
    case WM_LBUTTONDOWN:
      Click(MAKEPOINT(lParam));
      return 0;
    case WM_KEYDOWN:
      if (v.search.open)
        SearchKey(wParam);
      else
        TopicKey(wParam);
      return 0;
    case WM_CHAR:
      Typed(wParam);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && hwnd == v.hwnd) {
        // Remembers which window was active before, for GiveActivationBack.
        v.previous = static_cast<HWND>(LOWORD(lParam));
      }
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SHOWWINDOW:
      // Going away while active hands the activation back to the window it came from, as a
      // dialog gives it back to its owner; otherwise the next window in line would get it.
      if (wParam == FALSE && hwnd == v.hwnd && GetActiveWindow() == hwnd) GiveActivationBack();
      return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_DESTROY:
      if (hwnd == v.hwnd) {
        // The fonts are deleted before the reset, which drops their handles. The reset also sets
        // hwnd to 0, so the next request opens a new window.
        DeleteObject(v.fonts.body);
        DeleteObject(v.fonts.title);
        v = Viewer{};
      }
      return 0;
    default:
      return DefWindowProc(hwnd, message, wParam, lParam);
  }
}

}  // namespace

Viewer& State() {
  static Viewer viewer;
  return viewer;
}

RECT ButtonRect(Button b) {
  const int i = static_cast<int>(b);
  // Buttons stand 76 pixels apart: the one with index 1 spans 80 to 152.
  const int left = 4 + i * (kButtonWidth + 4);
  return RECT{left, 3, left + kButtonWidth, 3 + kButtonHeight};
}

RECT ContentRect(HWND hwnd) {
  RECT r{};
  GetClientRect(hwnd, &r);
  // In a window lower than the button row the area becomes empty instead of turning upside down.
  r.top = std::min(r.bottom, kButtonRow);
  return r;
}

RECT SearchEditRect(HWND hwnd) {
  const RECT c = ContentRect(hwnd);
  return RECT{c.left + kMargin, c.top + 26, c.right - kMargin, c.top + 26 + 20};
}

RECT KeywordListRect(HWND hwnd) {
  const RECT c = ContentRect(hwnd);
  const RECT edit = SearchEditRect(hwnd);
  // Half of what is left below the edit field after taking off 60 pixels, in whole rows: 380
  // pixels with rows of 16 give 160 / 16 = 10. One row remains however small the window is.
  const int rows = std::max(1, (c.bottom - edit.bottom - 60) / 2 / kRowHeight);
  return RECT{edit.left, edit.bottom + 6, edit.right, edit.bottom + 6 + rows * kRowHeight};
}

RECT TopicListRect(HWND hwnd) {
  const RECT c = ContentRect(hwnd);
  const RECT words = KeywordListRect(hwnd);
  // The 24 pixels hold the label, which PaintSearch draws from 20 to 2 pixels above this list.
  const int top = words.bottom + 24;
  const int rows = std::max(1, (c.bottom - kMargin - top) / kRowHeight);
  return RECT{words.left, top, words.right, top + rows * kRowHeight};
}

// From topic to client coordinates: at scroll 100, an item at 150 appears 50 pixels below the top
// margin.
RECT ToClient(HWND hwnd, const RECT& r) {
  const RECT c = ContentRect(hwnd);
  const int dx = c.left + kMargin;
  const int dy = c.top + kMargin - State().scroll;
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}

const Topic* ShownTopic() {
  const Viewer& v = State();
  return v.page.doc == nullptr ? nullptr : v.page.doc->Find(v.page.context);
}

// The pointers lead into the layout and are good until the next Relayout.
std::vector<const LaidItem*> Links() {
  std::vector<const LaidItem*> links;
  for (const LaidItem& item : State().layout.items) {
    if (item.kind == LaidItem::Kind::Link) links.push_back(&item);
  }
  return links;
}

bool ButtonEnabled(Button b) {
  const Viewer& v = State();
  if (b == Button::Back) return !v.history.empty();
  // Contents and Search need a document, so both are disabled while a message is shown.
  return v.page.doc != nullptr;
}

void ShowTopic(HWND caller, DocumentPtr doc, const std::string& file, DWORD context,
               const std::string& note) {
  Open(caller);
  if (State().hwnd == 0) return;
  Go(Page{std::move(doc), file, context}, note);
}

void ShowSearch(HWND caller, DocumentPtr doc, const std::string& file, const std::string& prefix) {
  Open(caller);
  Viewer& v = State();
  if (v.hwnd == 0) return;
  // For another file, or after a message, the topic on show goes into the history and a page
  // without a chosen topic takes its place.
  if (v.page.doc == nullptr || v.page.file != file) {
    if (ShownTopic() != nullptr) v.history.push_back(v.page);
    Display(Page{std::move(doc), file, 0}, "");
  } else {
    // The same file may have been read again, so the newer document is taken and the layout, which
    // points into the old one, is rebuilt.
    v.page.doc = std::move(doc);
    Relayout();
  }
  OpenSearch(prefix);
}

void ShowMessage(HWND caller, const std::string& file, const std::string& message) {
  Open(caller);
  Viewer& v = State();
  if (v.hwnd == 0) return;
  // The page that follows has no document, so Back is the button that leads away from the message.
  if (ShownTopic() != nullptr) v.history.push_back(v.page);
  Display(Page{nullptr, file, 0}, "");
  // Set after Display, which clears the message.
  v.message = message;
  Invalidate();
}

void CloseViewer() {
  if (State().hwnd != 0) DestroyWindow(State().hwnd);
}

bool ViewerOpen() {
  return State().hwnd != 0 && IsWindow(State().hwnd);
}

ViewerSnapshot Inspect() {
  ViewerSnapshot s;
  const Viewer& v = State();
  if (!ViewerOpen()) return s;
  s.open = true;
  s.window = v.hwnd;
  s.file = v.page.file;
  char caption[256] = {};
  GetWindowText(v.hwnd, caption, sizeof caption);
  s.caption = caption;
  s.message = v.message;
  if (const Topic* t = ShownTopic(); t != nullptr) {
    s.context = t->context;
    s.title = t->title;
  }
  s.note = v.note;
  s.canGoBack = ButtonEnabled(Button::Back);
  const RECT content = ContentRect(v.hwnd);
  for (const LaidItem* link : Links()) {
    // A wrapped link is represented by the box of its first line.
    RECT r = ToClient(v.hwnd, link->lines.empty() ? link->rect : link->lines.front().second);
    // Clipped to the content area, so a link half under the button row reports its visible part.
    if (!IntersectRect(&r, &r, &content) || v.search.open) SetRectEmpty(&r);
    s.links.push_back(r);
  }
  s.contentsButton = ButtonRect(Button::Contents);
  s.searchButton = ButtonRect(Button::Search);
  s.backButton = ButtonRect(Button::Back);
  s.searching = v.search.open;
  s.searchText = v.search.text;
  for (const KeywordEntry& e : v.search.matches) s.keywords.push_back(e.keyword);
  s.keywordSelected = v.search.keyword;
  s.keywordFirstShown = v.search.firstShown;
  if (IsWindowVisible(v.keywordBar)) {
    // GetWindowRect gives screen coordinates. A RECT is laid out as two corner points, so each
    // corner is converted as a POINT.
    GetWindowRect(v.keywordBar, &s.keywordBar);
    ScreenToClient(v.hwnd, reinterpret_cast<POINT*>(&s.keywordBar.left));
    ScreenToClient(v.hwnd, reinterpret_cast<POINT*>(&s.keywordBar.right));
  }
  if (v.search.open && v.search.keyword >= 0) {
    s.keywordTopics = v.search.matches[v.search.keyword].contexts;
  }
  return s;
}

}  // namespace help
