/*
 * Searches the arguments for two options and answers the one it finds by writing text to the
 * caller's stream. A false return has written nothing and leaves argv as it was, so the caller can
 * pass the same arguments on. No state is kept between calls.
 */
#include "app/info_options.h"

#include <cstring>

namespace app {
namespace {

// Goes out through fputs, not as a format, so a percent sign in it needs no doubling.
constexpr char kUsage[] =
    "Usage: spindex [Mini | Standard]\n"
    "\n"
    "Plays audio CDs from a drive, or a disc image; with neither, the demo disc.\n"
    "\n"
    "  Mini          start with the mini window\n"
    "  Standard      start with the standard window\n"
    "  --help        show this text and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "The window words count in any case and anywhere on the line (Standard wins over Mini);\n"
    "without either the player opens the window it showed last.\n"
    "\n"
    "Settings, disc titles and play lists live in $XDG_CONFIG_HOME/spindex/SPINDEX.INI\n"
    "(~/.config/spindex/SPINDEX.INI when XDG_CONFIG_HOME is not set); the drive or image to play\n"
    "is chosen under Options, Settings, and kept in system.ini in the same folder.\n"
    "\n"
    "Environment:\n"
    "  SPINDEX_SCALE            whole window scale factor, 1 to 8 (default: 2 on a screen of\n"
    "                           192 dpi or more, else 1)\n"
    "  SPINDEX_DEMO_DISC        a CUE sheet to play when no drive or image is chosen\n"
    "  SPINDEX_CDPLAYD_IDLE_MS  how long the playback helper stays once nothing plays, in\n"
    "                           milliseconds (default 60000)\n"
    "\n"
    "Playback goes on in a helper process after the window closes; media keys and the desktop's\n"
    "sound panel reach the player over MPRIS on the session bus.\n";

// Compares whole arguments with case kept: --HELP or --help=1 does not match. Starts at 1 to skip
// the program name, so an argc of 0 or 1 finds nothing.
bool Has(int argc, const char* const* argv, const char* option) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], option) == 0) return true;
  }
  return false;
}

}  // namespace

bool AnswerInfoOption(int argc, const char* const* argv, std::FILE* out) {
  if (Has(argc, argv, "--help")) {
    std::fputs(kUsage, out);
    return true;
  }
  // Reached only when --help is nowhere on the line.
  if (Has(argc, argv, "--version")) {
    std::fprintf(out, "spindex %s\n", SPINDEX_VERSION);
    return true;
  }
  return false;
}

}  // namespace app
