// The menu loop. Level 0 is the menu bar (menu mode) or the tracked pop-up (TrackPopupMenu);
// each open pop-up adds a level. The loop holds the mouse capture, reads every message itself,
// offers it to the message-filter hook with MSGF_MENU, acts on mouse and key messages, and
// dispatches everything else (timers, paints, posted messages) as usual.
#include "menu/loop.h"

#include <cctype>
#include <vector>

#include "menu/layout.h"
#include "menu/menu_table.h"
#include "menu/menu_text.h"
#include "menu/paint.h"
#include "menu/popup_window.h"
#include "menu/system_menu.h"
#include "user/internal.h"
#include "win/menu.h"
#include "win/messages.h"
#include "win/window.h"

namespace menu {
namespace {

struct Level {
  HMENU menu = 0;
  HWND window = 0;  // the pop-up's window; 0 for the menu bar
  POINT origin{};   // screen position of the pop-up's client area
  PopupLayout layout;
  int selected = -1;
  bool system = false;  // the system menu opened by the frame: choices are system commands
};

struct Hit {
  int level = -1;  // -1 over no menu
  int item = -1;   // -1 over a border or an empty part; kSystemEntry over the system-menu box
};

// Where a pop-up goes, before it is kept on the screen.
struct Anchor {
  enum Kind { kPoint, kBelow, kBeside } kind = kPoint;
  RECT rect{};     // kPoint: the point in left/top; kBelow: the bar item; kBeside: parent rows
  UINT align = 0;  // kPoint: TPM_CENTERALIGN or TPM_RIGHTALIGN
};

bool IsMouseMessage(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= 0x00A9);
}

bool IsKeyMessage(UINT m) {
  return m >= WM_KEYFIRST && m <= WM_KEYLAST;
}

RECT ScreenRect() {
  RECT r;
  ::GetWindowRect(::GetDesktopWindow(), &r);
  return r;
}

POINT Place(const Anchor& a, SIZE s) {
  RECT screen = ScreenRect();
  POINT p{a.rect.left, a.rect.top};
  switch (a.kind) {
    case Anchor::kPoint:
      if ((a.align & TPM_CENTERALIGN) != 0) {
        p.x -= s.cx / 2;
      } else if ((a.align & TPM_RIGHTALIGN) != 0) {
        p.x -= s.cx;
      }
      break;
    case Anchor::kBelow:
      p.y = a.rect.bottom;
      if (p.y + s.cy > screen.bottom && a.rect.top - s.cy >= screen.top) p.y = a.rect.top - s.cy;
      break;
    case Anchor::kBeside:
      p.x = a.rect.right;
      if (p.x + s.cx > screen.right) p.x = a.rect.left - s.cx;
      break;
  }
  if (p.x + s.cx > screen.right) p.x = screen.right - s.cx;
  if (p.x < screen.left) p.x = screen.left;
  if (p.y + s.cy > screen.bottom) p.y = screen.bottom - s.cy;
  if (p.y < screen.top) p.y = screen.top;
  return p;
}

class Loop;
Loop* active = nullptr;

class Loop {
 public:
  // The loop is the active one from its start (its first selection already paints) to its end.
  Loop(HWND owner, bool bar) : owner_(owner), bar_(bar) { active = this; }
  ~Loop() { active = nullptr; }
  Loop(const Loop&) = delete;
  Loop& operator=(const Loop&) = delete;

  HWND owner() const { return owner_; }
  int BarSelection() const {
    return bar_ && !levels_.empty() && levels_[0].selected >= 0 ? levels_[0].selected : -1;
  }

  // TrackPopupMenu: the pop-up is level 0.
  bool StartPopup(HMENU m, UINT flags, POINT at, const RECT* noDismiss) {
    if (noDismiss != nullptr) noDismiss_ = *noDismiss;
    RememberOpeningPress();
    rightButton_ = (flags & TPM_RIGHTBUTTON) != 0;
    buttonDown_ = ::GetKeyState(VK_LBUTTON) < 0 || (rightButton_ && ::GetKeyState(VK_RBUTTON) < 0);
    ::SendMessage(owner_, WM_INITMENU, m, 0);
    if (!Alive()) return false;
    Anchor a;
    a.rect = RECT{at.x, at.y, at.x, at.y};
    a.align = flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN);
    return Open(m, 0, false, a, false);
  }

  // Menu mode on the frame: level 0 is the menu bar, with the system-menu box before its first
  // item. False when there is nothing to open.
  bool StartBar(UINT command, LPARAM lParam) {
    HMENU barHandle = ::GetMenu(owner_);
    barMenu_ = Find(barHandle) != nullptr ? barHandle : 0;
    auto style = static_cast<DWORD>(::GetWindowLong(owner_, GWL_STYLE));
    if ((style & WS_SYSMENU) != 0) sysMenu_ = ::GetSystemMenu(owner_, FALSE);
    Level bar;
    bar.menu = barMenu_;
    levels_.push_back(std::move(bar));
    int select = -1;
    bool open = false;
    bool selectFirst = false;
    if ((command & 0xFFF0) == SC_MOUSEMENU) {
      buttonDown_ = ::GetKeyState(VK_LBUTTON) < 0;
      RememberOpeningPress();
      if ((command & 0x000F) == HTSYSMENU) {
        select = kSystemEntry;
      } else {
        Hit h = HitTest(MAKEPOINT(lParam));
        select = h.level == 0 ? h.item : -1;
      }
      open = true;
    } else if (lParam == 0) {
      select = BarCount() > 0 ? 0 : kSystemEntry;
    } else if (lParam == ' ') {
      select = kSystemEntry;
      open = selectFirst = true;
    } else {
      select = FindMnemonic(0, static_cast<char>(std::toupper(static_cast<int>(lParam))), -1);
      open = selectFirst = true;
      if (select < 0) ::MessageBeep(0);
    }
    if (select == kSystemEntry ? sysMenu_ == 0 : (select < 0 || select >= BarCount())) {
      return false;
    }
    if (sysMenu_ != 0) UpdateSystemMenu(owner_, sysMenu_);
    ::SendMessage(owner_, WM_INITMENU, barMenu_ != 0 ? barMenu_ : sysMenu_, 0);
    if (!Alive()) return false;
    Select(0, select);
    if (open && selectFirst) {
      Activate(0, select);
    } else if (open) {
      OpenBarPopup(false);
    }
    return true;
  }

  void Run() {
    ::SetCapture(owner_);
    while (!done_) {
      MSG m;
      if (!::GetMessage(&m, 0, 0, 0)) {
        ::PostQuitMessage(static_cast<int>(m.wParam));
        break;
      }
      if (!::CallMsgFilter(&m, MSGF_MENU) && Alive()) {
        if (IsMouseMessage(m.message)) {
          OnMouse(m);
        } else if (IsKeyMessage(m.message)) {
          OnKey(m);
        } else {
          ::DispatchMessage(&m);
        }
      }
      if (!Alive() || ::GetCapture() != owner_) break;
    }
    Finish();
  }

 private:
  bool Alive() const { return ::IsWindow(owner_) != 0; }
  bool IsBar(std::size_t level) const { return bar_ && level == 0; }
  std::size_t Deepest() const { return levels_.size() - 1; }
  int BarCount() const {
    const Menu* m = Find(barMenu_);
    return m != nullptr ? static_cast<int>(m->items.size()) : 0;
  }

  const Menu* MenuAt(std::size_t level) const {
    return level < levels_.size() ? Find(levels_[level].menu) : nullptr;
  }
  const Item* ItemAt(std::size_t level, int index) const {
    const Menu* m = MenuAt(level);
    if (m == nullptr || index < 0 || index >= static_cast<int>(m->items.size())) return nullptr;
    return &m->items[static_cast<std::size_t>(index)];
  }

  // The frame's parts of the owner on the screen.
  RECT FramePart(RECT user::FrameParts::*part) const {
    user::Window* w = user::Find(owner_);
    if (w == nullptr) return RECT{};
    user::FrameParts f = user::ComputeFrame(*w);
    RECT r = f.*part;
    RECT wr = user::WindowRectOnScreen(*w);
    OffsetRect(&r, wr.left, wr.top);
    return r;
  }
  bool HasFrameParts() const {
    RECT bar = FramePart(&user::FrameParts::menuBar);
    RECT box = FramePart(&user::FrameParts::sysBox);
    return !IsRectEmpty(&bar) || !IsRectEmpty(&box);
  }
  RECT BarItemOnScreen(int index) const {
    if (index == kSystemEntry) {
      RECT box = FramePart(&user::FrameParts::sysBox);
      if (IsRectEmpty(&box)) {
        // No box of the frame's own: the menu opens at the window's top-left corner.
        RECT wr;
        ::GetWindowRect(owner_, &wr);
        return RECT{wr.left, wr.top, wr.left, wr.top};
      }
      return box;
    }
    const Menu* m = Find(barMenu_);
    RECT bar = FramePart(&user::FrameParts::menuBar);
    if (m == nullptr || IsRectEmpty(&bar)) return RECT{};
    BarLayout layout = LayoutBar(*m, bar.right - bar.left);
    if (index < 0 || index >= static_cast<int>(layout.items.size())) return RECT{};
    RECT r = layout.items[static_cast<std::size_t>(index)];
    OffsetRect(&r, bar.left, bar.top);
    return r;
  }

  Hit HitTest(POINT pt) const {
    for (std::size_t k = levels_.size(); k-- > 0;) {
      const Level& lv = levels_[k];
      int level = static_cast<int>(k);
      if (IsBar(k)) {
        RECT box = FramePart(&user::FrameParts::sysBox);
        if (sysMenu_ != 0 && PtInRect(&box, pt)) return Hit{level, kSystemEntry};
        RECT bar = FramePart(&user::FrameParts::menuBar);
        if (!PtInRect(&bar, pt)) continue;
        for (int i = 0; i < BarCount(); ++i) {
          RECT r = BarItemOnScreen(i);
          if (PtInRect(&r, pt)) return Hit{level, i};
        }
        return Hit{level, -1};
      }
      RECT wr;
      ::GetWindowRect(lv.window, &wr);
      if (!PtInRect(&wr, pt)) continue;
      POINT c{pt.x - lv.origin.x, pt.y - lv.origin.y};
      for (std::size_t i = 0; i < lv.layout.items.size(); ++i) {
        if (PtInRect(&lv.layout.items[i], c)) return Hit{level, static_cast<int>(i)};
      }
      return Hit{level, -1};
    }
    return Hit{};
  }

  void PaintBarSelection() {
    if (!HasFrameParts()) return;
    ::DrawMenuBar(owner_);
    if (levels_[0].selected != kSystemEntry) return;
    RECT box = FramePart(&user::FrameParts::sysBox);
    RECT wr;
    ::GetWindowRect(owner_, &wr);
    OffsetRect(&box, -wr.left, -wr.top);
    HDC hdc = ::GetWindowDC(owner_);
    ::InvertRect(hdc, &box);
    ::ReleaseDC(owner_, hdc);
  }

  void Select(std::size_t level, int index) {
    Level& lv = levels_[level];
    if (lv.selected == index) return;
    lv.selected = index;
    if (lv.window != 0) {
      SetPopupSelection(lv.window, index);
    } else {
      PaintBarSelection();
    }
    if (index == kSystemEntry) {
      UINT flags = MF_POPUP | MF_SYSMENU | MF_HILITE | (mouse_ ? MF_MOUSESELECT : 0);
      ::SendMessage(owner_, WM_MENUSELECT, sysMenu_, MAKELPARAM(flags, sysMenu_));
      return;
    }
    const Item* item = ItemAt(level, index);
    if (item == nullptr) return;
    UINT flags = (item->flags & 0xFF) | MF_HILITE | (mouse_ ? MF_MOUSESELECT : 0) |
                 (levels_[level].system ? MF_SYSMENU : 0);
    auto wParam = static_cast<WPARAM>(item->IsPopup() ? item->Popup() : item->id);
    ::SendMessage(owner_, WM_MENUSELECT, wParam, MAKELPARAM(flags, levels_[level].menu));
  }

  // Closes the pop-ups from level on (the bar itself is never closed).
  void CloseFrom(std::size_t level) {
    if (IsBar(level)) level = 1;
    while (levels_.size() > level) {
      if (levels_.back().window != 0) ::DestroyWindow(levels_.back().window);
      levels_.pop_back();
    }
  }

  bool Open(HMENU m, int parentIndex, bool system, const Anchor& anchor, bool selectFirst) {
    ::SendMessage(owner_, WM_INITMENUPOPUP, m, MAKELPARAM(parentIndex, system ? 1 : 0));
    const Menu* menu = Find(m);
    if (!Alive() || menu == nullptr) return false;
    Level lv;
    lv.menu = m;
    lv.system = system;
    lv.layout = LayoutPopup(*menu);
    int border = ::GetSystemMetrics(SM_CXBORDER);
    SIZE outer{lv.layout.size.cx + 2 * border, lv.layout.size.cy + 2 * border};
    POINT tl = Place(anchor, outer);
    lv.origin = POINT{tl.x + border, tl.y + border};
    lv.window = ShowPopupWindow(m, lv.origin, lv.layout.size);
    if (lv.window == 0) return false;
    levels_.push_back(std::move(lv));
    if (selectFirst) Select(Deepest(), NextSelectable(Deepest(), -1, 1));
    return true;
  }

  void OpenBarPopup(bool selectFirst) {
    int sel = levels_[0].selected;
    HMENU sub = 0;
    bool system = false;
    if (sel == kSystemEntry) {
      sub = sysMenu_;
      system = true;
    } else if (const Item* item = ItemAt(0, sel);
               item != nullptr && item->IsPopup() && !item->IsInactive()) {
      sub = item->Popup();
    }
    if (sub == 0) return;
    Anchor a;
    a.kind = Anchor::kBelow;
    a.rect = BarItemOnScreen(sel);
    Open(sub, sel == kSystemEntry ? 0 : sel, system, a, selectFirst);
  }

  void OpenSub(std::size_t level, int index, bool selectFirst) {
    const Item* item = ItemAt(level, index);
    if (item == nullptr || !item->IsPopup() || item->IsInactive()) return;
    const Level& lv = levels_[level];
    RECT wr;
    ::GetWindowRect(lv.window, &wr);
    Anchor a;
    a.kind = Anchor::kBeside;
    a.rect = wr;
    a.rect.top = lv.origin.y + lv.layout.items[static_cast<std::size_t>(index)].top -
                 ::GetSystemMetrics(SM_CYBORDER);
    Open(item->Popup(), index, lv.system, a, selectFirst);
  }

  // The next item from `from` in direction dir that is not a separator, wrapping; -1 when none.
  int NextSelectable(std::size_t level, int from, int dir) const {
    const Menu* m = MenuAt(level);
    if (m == nullptr || m->items.empty()) return -1;
    int n = static_cast<int>(m->items.size());
    int i = from < 0 ? (dir > 0 ? -1 : n) : from;
    for (int step = 0; step < n; ++step) {
      i = ((i + dir) % n + n) % n;
      if (!m->items[static_cast<std::size_t>(i)].IsSeparator()) return i;
    }
    return -1;
  }

  // The next item after `from` whose mnemonic is letter, wrapping; -1 when none.
  int FindMnemonic(std::size_t level, char letter, int from) const {
    const Menu* m = MenuAt(level);
    if (m == nullptr || letter == 0) return -1;
    int n = static_cast<int>(m->items.size());
    for (int step = 1; step <= n; ++step) {
      int i = ((from < 0 ? -1 : from) + step) % n;
      if (Mnemonic(SplitText(m->items[static_cast<std::size_t>(i)].text).label) == letter) {
        return i;
      }
    }
    return -1;
  }

  void Choose(std::size_t level, int index) {
    const Item* item = ItemAt(level, index);
    if (item == nullptr || item->IsSeparator() || item->IsInactive() || item->IsPopup()) return;
    chosen_ = true;
    command_ = item->id;
    systemCommand_ = levels_[level].system;
    done_ = true;
  }

  // Enter, or a mnemonic, on an item: opens a pop-up or chooses a command.
  void Activate(std::size_t level, int index) {
    if (IsBar(level)) {
      const Item* item = ItemAt(0, index);
      if (index == kSystemEntry || (item != nullptr && item->IsPopup())) {
        OpenBarPopup(true);
      } else {
        Choose(0, index);
      }
      return;
    }
    const Item* item = ItemAt(level, index);
    if (item != nullptr && item->IsPopup()) {
      OpenSub(level, index, true);
    } else {
      Choose(level, index);
    }
  }

  // Left and Right across the bar: the system-menu box comes before the first item.
  void MoveBar(int dir) {
    std::vector<int> entries;
    if (sysMenu_ != 0) entries.push_back(kSystemEntry);
    for (int i = 0; i < BarCount(); ++i) entries.push_back(i);
    if (entries.empty()) return;
    int n = static_cast<int>(entries.size());
    int pos = 0;
    for (int k = 0; k < n; ++k) {
      if (entries[static_cast<std::size_t>(k)] == levels_[0].selected) pos = k;
    }
    bool wasOpen = levels_.size() > 1;
    CloseFrom(1);
    Select(0, entries[static_cast<std::size_t>(((pos + dir) % n + n) % n)]);
    if (wasOpen) OpenBarPopup(true);
  }

  // The pointer moved to, or a button went down on, h.
  void Track(const Hit& h) {
    auto level = static_cast<std::size_t>(h.level);
    bool subOpen = levels_.size() > level + 1 && levels_[level].selected == h.item;
    if (IsBar(level)) {
      if (h.item == -1 || subOpen) return;
      CloseFrom(1);
      Select(0, h.item);
      OpenBarPopup(false);
      return;
    }
    if (subOpen) {
      CloseFrom(level + 2);
      return;
    }
    CloseFrom(level + 1);
    const Item* item = ItemAt(level, h.item);
    if (item == nullptr || item->IsSeparator()) {
      Select(level, -1);
      return;
    }
    Select(level, h.item);
    if (item->IsPopup()) OpenSub(level, h.item, false);
  }

  bool InNoDismiss(POINT pt) const { return PtInRect(&noDismiss_, pt) != 0; }

  // The press the menu was opened on, when it was, so that a second press can make a double
  // click with it.
  void RememberOpeningPress() {
    const MSG& m = user::LastMessage();
    if (m.message == WM_LBUTTONDOWN || m.message == WM_NCLBUTTONDOWN ||
        m.message == WM_LBUTTONDBLCLK || m.message == WM_NCLBUTTONDBLCLK) {
      lastPress_ = m;
    }
  }

  // Whether a left press makes a double click with the one before it; it becomes the one
  // before the next.
  bool SecondOfDoubleClick(const MSG& press) {
    bool paired = lastPress_.message != 0 &&
                  user::PairsAsDoubleClick(lastPress_.pt, lastPress_.time, press.pt, press.time);
    lastPress_ = paired ? MSG{} : press;
    return paired;
  }

  void OnMouse(const MSG& msg) {
    mouse_ = true;
    UINT m = msg.message;
    if (m >= WM_NCMOUSEMOVE && m <= 0x00A9) m = m - WM_NCMOUSEMOVE + WM_MOUSEMOVE;
    bool press = m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK ||
                 (rightButton_ && (m == WM_RBUTTONDOWN || m == WM_RBUTTONDBLCLK));
    bool release = m == WM_LBUTTONUP || (rightButton_ && m == WM_RBUTTONUP);
    bool otherPress = !press && (m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN);
    Hit h = HitTest(msg.pt);
    if (m == WM_MOUSEMOVE) {
      if (h.level < 0) {
        if (!IsBar(Deepest())) Select(Deepest(), -1);
        return;
      }
      if (IsBar(static_cast<std::size_t>(h.level)) && !buttonDown_ && levels_.size() == 1) return;
      Track(h);
      if (buttonDown_ && !IsBar(static_cast<std::size_t>(h.level)) && h.item >= 0) dragged_ = true;
      return;
    }
    if (press || otherPress) {
      // A double click on the area that keeps the menu open, or on the system-menu box, ends
      // the menu and is the window's: a double click on the box closes it.
      bool doubleClick = (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK) && SecondOfDoubleClick(msg);
      bool onSystemBox = h.level == 0 && IsBar(0) && h.item == kSystemEntry;
      if (doubleClick && ((h.level < 0 && InNoDismiss(msg.pt)) || onSystemBox)) {
        replay_ = msg;
        done_ = true;
        return;
      }
      if (h.level < 0) {
        if (!InNoDismiss(msg.pt)) done_ = true;
        return;
      }
      if (!press) return;
      buttonDown_ = true;
      // A press on the bar item whose pop-up is open closes the menu.
      if (IsBar(static_cast<std::size_t>(h.level)) && h.item == levels_[0].selected &&
          levels_.size() > 1) {
        done_ = true;
        return;
      }
      Track(h);
      return;
    }
    if (release) {
      buttonDown_ = false;
      if (h.level < 0) {
        if (dragged_ && !InNoDismiss(msg.pt)) done_ = true;
        return;
      }
      // Only an item the pointer selected is chosen: a release where the menu merely appeared
      // under the pointer chooses nothing.
      auto level = static_cast<std::size_t>(h.level);
      if (h.item >= 0 && levels_[level].selected == h.item) Choose(level, h.item);
    }
  }

  void OnKey(const MSG& msg) {
    UINT vk = msg.wParam;
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
      // Alt pressed and released alone inside the loop leaves menu mode.
      if (vk == VK_MENU && altDown_) done_ = true;
      altDown_ = false;
      return;
    }
    if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;
    mouse_ = false;
    if (vk == VK_MENU) {
      altDown_ = true;
      return;
    }
    altDown_ = false;
    std::size_t d = Deepest();
    int sel = levels_[d].selected;
    switch (vk) {
      case VK_F10:
        done_ = true;
        return;
      case VK_ESCAPE:
        if (d > 0) {
          CloseFrom(d);
        } else {
          done_ = true;
        }
        return;
      case VK_UP:
      case VK_DOWN:
        if (IsBar(d)) {
          OpenBarPopup(true);
        } else {
          Select(d, NextSelectable(d, sel, vk == VK_DOWN ? 1 : -1));
        }
        return;
      case VK_LEFT:
        if (d >= 1 && !IsBar(d - 1)) {
          CloseFrom(d);
        } else if (bar_) {
          MoveBar(-1);
        }
        return;
      case VK_RIGHT:
        if (const Item* item = ItemAt(d, sel);
            !IsBar(d) && item != nullptr && item->IsPopup() && !item->IsInactive()) {
          OpenSub(d, sel, true);
        } else if (bar_) {
          MoveBar(1);
        }
        return;
      case VK_RETURN:
        if (sel != -1) Activate(d, sel);
        return;
      default:
        break;
    }
    bool letter = (vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9');
    if (!letter) return;
    int found = FindMnemonic(d, static_cast<char>(vk), sel);
    if (found < 0) {
      ::MessageBeep(0);
      return;
    }
    // With several items of the same mnemonic a key press only moves to the next one.
    bool unique = FindMnemonic(d, static_cast<char>(vk), found) == found;
    if (IsBar(d)) CloseFrom(1);
    Select(d, found);
    if (unique) Activate(d, found);
  }

  void Finish() {
    CloseFrom(0);
    if (bar_ && !levels_.empty() && Alive()) {
      levels_[0].selected = -1;
      PaintBarSelection();
    }
    levels_.clear();
    if (::GetCapture() == owner_) ::ReleaseCapture();
    if (!Alive()) return;
    ::SendMessage(owner_, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    if (chosen_) {
      ::PostMessage(owner_, systemCommand_ ? WM_SYSCOMMAND : WM_COMMAND,
                    static_cast<WPARAM>(command_), 0);
    }
    if (replay_.message != 0) user::QueueDoubleClick(replay_.pt, replay_.time);
  }

  HWND owner_;
  bool bar_;
  HMENU barMenu_ = 0;
  HMENU sysMenu_ = 0;
  std::vector<Level> levels_;
  RECT noDismiss_{0, 0, 0, 0};
  bool rightButton_ = false;
  bool buttonDown_ = false;
  bool dragged_ = false;  // the pointer went over a pop-up item with the button held
  bool mouse_ = false;    // the last input was the mouse
  bool altDown_ = false;
  bool done_ = false;
  MSG lastPress_{};  // the last left press, while it may be the first of a double click
  MSG replay_{};     // the second press of a double click that ended the menu
  bool chosen_ = false;
  UINT command_ = 0;
  bool systemCommand_ = false;
};

}  // namespace

BOOL TrackPopup(HMENU m, UINT flags, int x, int y, HWND owner, const RECT* noDismiss) {
  if (active != nullptr || Find(m) == nullptr || !::IsWindow(owner)) return FALSE;
  Loop loop(owner, false);
  if (loop.StartPopup(m, flags, POINT{x, y}, noDismiss)) loop.Run();
  return TRUE;
}

void RunMenuMode(HWND owner, UINT command, LPARAM lParam) {
  if (active != nullptr || !::IsWindow(owner)) return;
  Loop loop(owner, true);
  if (loop.StartBar(command, lParam)) loop.Run();
}

int SelectedBarItem(HWND owner) {
  return active != nullptr && active->owner() == owner ? active->BarSelection() : -1;
}

}  // namespace menu

BOOL TrackPopupMenu(HMENU m, UINT flags, int x, int y, int, HWND owner, LPCRECT rect) {
  return menu::TrackPopup(m, flags, x, y, owner, rect);
}
