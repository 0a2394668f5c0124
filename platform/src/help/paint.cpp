/*
 * Draws the help window from the viewer's state without changing that state. Paint draws the
 * button row first, then clips to the area below it and draws one of three things there: the
 * message if there is one, else the search page if it is open, else the topic. Positions come from
 * the same rectangle functions that the mouse handling uses, so what is drawn and what can be
 * clicked stay together; a change of geometry belongs in those functions.
 */
#include <algorithm>

#include "gdi/fill.h"
#include "help/viewer_state.h"
#include "win/gdi.h"
#include "win/window.h"

namespace help {
namespace {

using gdi::FillColor;
using gdi::FillSys;
using gdi::HLine;
using gdi::VLine;

constexpr COLORREF kLinkColor = RGB(0, 128, 0);

const char* ButtonText(Button b) {
  switch (b) {
    case Button::Contents:
      return "Contents";
    case Button::Search:
      return "Search";
    case Button::Back:
      return "Back";
  }
  return "";
}

// Inside the black frame, light lines at the top and left and dark ones at the bottom and right
// make the button look raised.
void PaintButton(HDC hdc, Button b) {
  const RECT r = ButtonRect(b);
  FrameRect(hdc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HLine(hdc, r.left + 1, r.right - 1, r.top + 1, COLOR_BTNHIGHLIGHT);
  VLine(hdc, r.left + 1, r.top + 1, r.bottom - 1, COLOR_BTNHIGHLIGHT);
  HLine(hdc, r.left + 1, r.right - 1, r.bottom - 2, COLOR_BTNSHADOW);
  VLine(hdc, r.right - 2, r.top + 1, r.bottom - 1, COLOR_BTNSHADOW);
  RECT text = r;
  SetTextColor(hdc, GetSysColor(ButtonEnabled(b) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawText(hdc, ButtonText(b), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void PaintButtonRow(HWND hwnd, HDC hdc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  // The face stops one pixel short of the row's height; the dividing line takes that last pixel.
  FillSys(hdc, RECT{0, 0, client.right, kButtonRow - 1}, COLOR_BTNFACE);
  HLine(hdc, 0, client.right, kButtonRow - 1, COLOR_WINDOWFRAME);
  // Stays in force for the content drawn afterwards, so text does not paint a background box over
  // highlighted rows.
  SetBkMode(hdc, TRANSPARENT);
  for (Button b : {Button::Contents, Button::Search, Button::Back}) PaintButton(hdc, b);
}

// Draws the laid-out items at the current scroll position. Notes, titles and paragraphs must use
// the DrawText flags they were measured with in the layout, or their wrapping would no longer fit
// their boxes. Expects the body font to be selected.
void PaintTopic(HWND hwnd, HDC hdc) {
  const Viewer& v = State();
  // Counts links in layout order, the order Links() gives them, so it can be compared with
  // focusedLink.
  int linkIndex = 0;
  TEXTMETRIC tm{};
  GetTextMetrics(hdc, &tm);
  for (const LaidItem& item : v.layout.items) {
    RECT r = ToClient(hwnd, item.rect);
    switch (item.kind) {
      case LaidItem::Kind::Note:
        SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
        DrawText(hdc, item.text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
        break;
      case LaidItem::Kind::Title: {
        // The body font goes back at once, because the items after the title and the metrics in tm
        // rely on it.
        HGDIOBJ old = SelectObject(hdc, v.fonts.title);
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        DrawText(hdc, item.text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
        SelectObject(hdc, old);
        break;
      }
      case LaidItem::Kind::Paragraph:
        SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
        DrawText(hdc, item.text.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
        break;
      case LaidItem::Kind::Link:
        SetTextColor(hdc, kLinkColor);
        // Links are drawn line by line from the stored boxes, the same ones a click is tested
        // against.
        for (const auto& [text, box] : item.lines) {
          RECT line = ToClient(hwnd, box);
          DrawText(hdc, text.c_str(), -1, &line, DT_SINGLELINE | DT_NOPREFIX);
          // One pixel below the baseline: a line at 100 with an ascent of 11 is underlined at 112.
          const int underline = line.top + tm.tmAscent + 1;
          FillColor(hdc, RECT{line.left, underline, line.right, underline + 1}, kLinkColor);
          // A wrapped link gets a focus frame around each of its lines.
          if (linkIndex == v.focusedLink) {
            InflateRect(&line, 2, 0);
            DrawFocusRect(hdc, &line);
          }
        }
        ++linkIndex;
        break;
    }
  }
}

// A list box from row `first` on; `barWidth` pixels at its right are left to its scroll bar.
void PaintList(HDC hdc, RECT box, const std::vector<std::string>& rows, int first, int selected,
               bool focused, int barWidth) {
  FillRect(hdc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  RECT frame = box;
  InflateRect(&frame, 1, 1);
  FrameRect(hdc, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Narrowed after the frame is drawn, so the frame encloses the scroll bar as well.
  box.right -= barWidth;
  const int visible = VisibleRows(box);
  // With first 5 and 8 visible rows this draws rows 5 to 12, and row 7 lands two row heights below
  // the top.
  for (int i = first; i < static_cast<int>(rows.size()) && i < first + visible; ++i) {
    RECT row{box.left, box.top + (i - first) * kRowHeight, box.right,
             box.top + (i - first + 1) * kRowHeight};
    // Without the focus the selected row keeps a plain face colour and normal text, which shows
    // which list the arrow keys move in.
    if (i == selected) {
      FillSys(hdc, row, focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    }
    SetTextColor(hdc,
                 GetSysColor(i == selected && focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT text = row;
    text.left += 3;
    DrawText(hdc, rows[i].c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
}

void PaintSearch(HWND hwnd, HDC hdc) {
  const Viewer& v = State();
  const Search& s = v.search;
  const RECT c = ContentRect(hwnd);
  RECT label{c.left + kMargin, c.top + 6, c.right - kMargin, c.top + 24};
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  DrawText(hdc, "Type the first letters of a word, or choose one from the list:", -1, &label,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  RECT edit = SearchEditRect(hwnd);
  FrameRect(hdc, &edit, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT text = edit;
  InflateRect(&text, -3, 0);
  DrawText(hdc, s.text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The caret is a plain line one pixel after the measured end of the typed text.
  SIZE typed{};
  GetTextExtentPoint(hdc, s.text.c_str(), static_cast<int>(s.text.size()), &typed);
  VLine(hdc, text.left + typed.cx + 1, edit.top + 3, edit.bottom - 3, COLOR_WINDOWTEXT);

  std::vector<std::string> words;
  for (const KeywordEntry& e : s.matches) words.push_back(e.keyword);
  // The bar is a child window of its own; the rows leave room for it while it is visible.
  const int barWidth = IsWindowVisible(v.keywordBar) ? GetSystemMetrics(SM_CXVSCROLL) : 0;
  PaintList(hdc, KeywordListRect(hwnd), words, s.firstShown, s.keyword, !s.topicsFocused, barWidth);

  const RECT topicBox = TopicListRect(hwnd);
  RECT topicsLabel{topicBox.left, topicBox.top - 20, topicBox.right, topicBox.top - 2};
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  DrawText(hdc, "Topics (Enter or a click shows one; Escape closes the search):", -1, &topicsLabel,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  std::vector<std::string> topics;
  if (s.keyword >= 0) {
    for (DWORD context : s.matches[s.keyword].contexts) {
      // A context without a topic still gets a blank row, so row numbers keep matching positions
      // in contexts.
      const Topic* t = v.page.doc->Find(context);
      topics.push_back(t != nullptr ? t->title : std::string());
    }
  }
  // Without a selected keyword the list is empty, and -1 selects nothing.
  const int topic = s.keyword >= 0 ? s.topic : -1;
  PaintList(hdc, topicBox, topics, FirstVisible(topic, VisibleRows(topicBox)), topic,
            s.topicsFocused, 0);
}

}  // namespace

void Paint(HWND hwnd, HDC hdc) {
  const Viewer& v = State();
  HGDIOBJ old = SelectObject(hdc, v.fonts.body);
  PaintButtonRow(hwnd, hdc);
  const RECT c = ContentRect(hwnd);
  // Keeps scrolled text off the button row; the saved state is what lifts the clipping again.
  SaveDC(hdc);
  IntersectClipRect(hdc, c.left, c.top, c.right, c.bottom);
  if (!v.message.empty()) {
    RECT r = c;
    InflateRect(&r, -kMargin, -kMargin);
    SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
    DrawText(hdc, v.message.c_str(), -1, &r, DT_WORDBREAK | DT_NOPREFIX);
  } else if (v.search.open) {
    PaintSearch(hwnd, hdc);
  } else {
    PaintTopic(hwnd, hdc);
  }
  // Must come before the old font is put back, since restoring also brings back the body font
  // selected at SaveDC.
  RestoreDC(hdc, -1);
  SelectObject(hdc, old);
}

}  // namespace help
