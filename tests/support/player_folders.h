// A fresh temporary folder laid out as the player finds its files: the Windows directory
// (XDG_CONFIG_HOME/spindex) and the system directory (SPINDEX_SYSTEM_DIR) holding the CD-audio
// driver file, with SPINDEX_DEMO_DISC naming an image that does not exist, so that no demo disc
// stands in for a missing drive. The folder goes when the object does.
#pragma once

#include <filesystem>

namespace test {

class PlayerFolders {
 public:
  PlayerFolders() = default;
  PlayerFolders(const PlayerFolders&) = delete;
  PlayerFolders& operator=(const PlayerFolders&) = delete;
  ~PlayerFolders() { Remove(); }

  // Makes <temporary directory>/<prefix>-XXXXXX and its folders and points the environment
  // variables at them; false when the folder cannot be made.
  bool Create(const char* prefix);
  // Removes the folder and everything in it.
  void Remove();

  const std::filesystem::path& root() const { return root_; }
  std::filesystem::path windowsDir() const { return root_ / "config" / "spindex"; }
  std::filesystem::path systemDir() const { return root_ / "system"; }

 private:
  std::filesystem::path root_;
};

}  // namespace test
