// What the USER sources offer each other: the queue, input translation, painting, activation
// and the default frame.
#pragma once

#include <cstdint>

#include "user/wnd.h"
#include "win/gdi.h"
#include "win/window.h"

namespace user {

// Queue (queue.cpp).
void QueueInput(const MSG& msg);
void QueueInputFront(const MSG& msg);
// Queues pointer motion, replacing a motion message of the same window still queued last.
void QueueMouseMove(const MSG& msg);
// Drops every queued message and timer of a window that is being destroyed.
void PurgeWindow(HWND hwnd);
// Runs one modal-loop step: takes the next message (waiting for one), offers it to the
// message-filter hook with code, and dispatches it unless the hook claimed it. Returns false
// on WM_QUIT, which it puts back for the outer loop.
bool ModalLoopStep(int hookCode, MSG& msg);
// The message taken from the queue last: the one GetMessageTime and GetMessagePos describe.
const MSG& LastMessage();

// Input (input.cpp): turns the next pending host event into queued messages; false when the
// host has none.
bool TranslateNextHostEvent();
void ForgetInputState(HWND hwnd);
// The window that mouse messages at a screen point go to, and the hit-test code it answered.
HWND RouteMouse(POINT screen, int* hitCode);
// Whether a second press, at a screen point and time, makes a double click with a first one.
bool PairsAsDoubleClick(POINT first, DWORD firstTime, POINT second, DWORD secondTime);
// Queues first the left double click of a press at screen point pt, routed as if no window held
// the capture: a menu loop that ends on the second press of a double click leaves it so to the
// window under the pointer.
void QueueDoubleClick(POINT pt, DWORD time);

// Painting (paint.cpp).
// The first window (in painting order) that needs WM_PAINT, matching the filter; 0 if none.
// Windows that need only their frame painted get WM_NCPAINT on the way.
HWND NextWindowToPaint(HWND filter);
// Whether any visible window needs WM_PAINT or its frame painted.
bool AnyWindowToPaint();
// Hands every changed framebuffer to the host.
void PresentAll();
// Marks the whole window (frame and client) for painting.
void InvalidateWhole(Window& w);
// Marks a rectangle of w's client area for painting, and the children it covers.
void InvalidateClientRect(Window& w, const RECT& rect, bool erase);

// Activation and focus (focus.cpp).
void Activate(HWND hwnd, int how);
// Activates a shown, enabled top-level window; the active window itself is brought before the
// other programs' windows again, which the desktop may have put above it.
void Raise(HWND hwnd);
// The window to activate when hwnd stops being active: its owner, else the first other
// top-level window that can be.
HWND NextToActivate(HWND leaving);
void OnWindowGone(HWND hwnd);

// Geometry (geometry.cpp): recomputes the client rectangle through WM_NCCALCSIZE.
void RecalcClient(Window& w);
// Moves a window in its parent's Z order: after a sibling, or HWND_TOP, HWND_BOTTOM,
// HWND_TOPMOST, HWND_NOTOPMOST (the last two set or clear the topmost flag of a top-level one).
void Reorder(Window& w, HWND after);

// Z order of top-level windows (zorder.cpp). A window is in the topmost band when it or one of
// its owners is topmost.
bool InTopmostBand(const Window& w);
// Keeps the topmost band first and every owned window above its owner, then tells the host the
// stacking and which native windows are topmost (an owned window of a topmost owner while shown).
void Restack();

// Default processing (defproc.cpp): a key other than Alt went down, so releasing Alt does not
// open the menu, whichever window took that key and whether or not it reached DefWindowProc.
void KeyPressedBesideAlt();

// The classic frame (frame.cpp).
struct FrameParts {
  RECT caption{};  // caption bar, window coordinates (empty when none)
  RECT sysBox{};   // system-menu box
  RECT minBox{};   // minimize box
  RECT maxBox{};   // maximize box
  RECT menuBar{};  // menu bar
  RECT vScroll{};  // vertical scroll bar
  RECT hScroll{};  // horizontal scroll bar
  int frameX = 0;  // frame thickness
  int frameY = 0;
};
FrameParts ComputeFrame(const Window& w);
RECT DefaultClientRect(const Window& w, const RECT& windowRect);
LRESULT DefNcHitTest(Window& w, POINT screen);
void DefNcPaint(Window& w, bool active);
// Tracks a press on a caption box until release; true when released over the box.
bool TrackFrameButton(Window& w, int hit);
// The move loop: drags the window with the pointer until the button is released.
void MoveLoop(Window& w, POINT start);
bool IsActiveFrame(const Window& w);

}  // namespace user
