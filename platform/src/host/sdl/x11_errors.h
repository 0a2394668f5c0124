// X errors that SDL's own wake-up of a waiting thread can cause.
#pragma once

namespace host {

// SDL wakes a thread blocked in its event wait by sending an event to one of the program's X
// windows over a second connection; when that window is destroyed just before, the server answers
// BadWindow, which Xlib's default handler turns into the end of the process. Called once SDL's
// video is up: that one error is ignored from then on and every other error goes to the handler
// that was there before. Does nothing where the video system is not X11.
void IgnoreStaleWakeups();

}  // namespace host
