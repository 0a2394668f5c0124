/*
 * Upper-cases the command line in place so that the mode words match in any case; with both
 * present, STANDARD wins because it is tested last.
 */
#include <cstring>

#include "core/player_state.h"
#include "shell/startup.h"

void ReadCommandLine(char* commandLine) {
  if (commandLine == nullptr) return;
  for (char* p = commandLine; *p != '\0'; ++p) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
  }
  if (std::strstr(commandLine, "MINI") != nullptr) PlayerState.miniMode = 1;
  if (std::strstr(commandLine, "STANDARD") != nullptr) PlayerState.miniMode = 0;
}
