// The options that answer without starting the player: --help and --version. They count only as
// whole arguments; every other argument goes to the player's own command line unchanged.
#pragma once

#include <cstdio>

namespace app {

// When one of the arguments is exactly --help or --version, writes the usage or the version to
// out and returns true; the caller then exits with status 0. --help wins when both are given.
bool AnswerInfoOption(int argc, const char* const* argv, std::FILE* out);

}  // namespace app
