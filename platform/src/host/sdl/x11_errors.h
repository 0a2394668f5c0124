// X errors that SDL's own wake-up of a waiting thread can cause.
#pragma once

namespace host {

// SDL wakes a thread blocked in its event wait by sending an event to one of the program's X
// windows over a second connection; when that window is destroyed just before, the server answers
// BadWindow, which Xlib's default handler turns into the end of the process. The answer may be
// read as late as the moment SDL's video closes that connection, after SDL has put back the
// handler it found, so this must be called before SDL's video starts: SDL then finds this handler
// and puts it back. From then on that one error is ignored and every other error goes to the
// handler that was there before. Does nothing unless `videoDriver` is X11.
void IgnoreStaleWakeups(const char* videoDriver);

}  // namespace host
