/*
 * Builds a throwaway folder tree and points the player's environment variables into it; a repeated
 * Create removes the earlier tree first.
 */
#include "player_folders.h"

#include <stdlib.h>

#include <fstream>
#include <string>
#include <system_error>

namespace test {

bool PlayerFolders::Create(const char* prefix) {
  Remove();
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) return false;
  // Set before the subfolders are made, so that Remove also clears a half-built tree.
  root_ = pattern;
  std::error_code ec;
  std::filesystem::create_directories(windowsDir(), ec);
  if (!ec) std::filesystem::create_directories(systemDir(), ec);
  if (ec) return false;
  std::ofstream(systemDir() / "mcicda.drv") << "driver\n";
  setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
  setenv("SPINDEX_SYSTEM_DIR", systemDir().c_str(), 1);
  setenv("SPINDEX_DEMO_DISC", (root_ / "no-demo.cue").c_str(), 1);
  return true;
}

void PlayerFolders::Remove() {
  if (root_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
  root_.clear();
}

}  // namespace test
