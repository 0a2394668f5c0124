// Installs what this folder adds to the player: CD-Text titles, disc identities and look-ups,
// answering win/discinfo.h. The player's executable installs it at start; the scenario runner
// when a script asks for it.
#pragma once

namespace discinfo {

void Install();

}  // namespace discinfo
