// The scenario runner: plays a script against the program linked into this executable, on the
// headless host with the simulated drive and a virtual clock.
#pragma once

namespace scenario {

// `spindex-scenario FILE`. Exit status 0 when the whole script ran, 1 at the first failed
// `expect` or malformed line (told on standard error with the script line), 2 when the script
// cannot be read or the run cannot be set up.
int Main(int argc, char** argv);

}  // namespace scenario
