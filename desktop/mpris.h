// The player on the session bus as an MPRIS media player (org.mpris.MediaPlayer2.spindex), so
// that media keys and the desktop's sound panel reach it. Its methods post the main window the
// commands the buttons and menus send; its properties come from the published player view.
#pragma once

namespace desktop {

// Connects to the session bus on a thread of its own, so the first frame never waits for it.
// Without a bus, or when the bus refuses the name, writes one line on stderr and does nothing
// more. The connection ends when the program does.
void StartMpris();

}  // namespace desktop
