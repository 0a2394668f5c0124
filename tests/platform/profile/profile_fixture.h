// A fresh Windows directory per test, and raw access to the files in it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "another_process.h"

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The Windows directory: XDG_CONFIG_HOME/spindex. It does not exist until something creates it.
  std::string dir() const { return root_ + "/spindex"; }
  std::string Path(const std::string& name) const { return dir() + "/" + name; }

  // Puts content in the Windows directory under name as a new file (a new inode, as another
  // program saving it would).
  void WriteRaw(const std::string& name, const std::string& content);
  // The bytes of the file, or nullopt when it does not exist.
  std::optional<std::string> ReadRaw(const std::string& name) const;
  // Names in the Windows directory, sorted.
  std::string ListDir() const;
  // Folds the journal of a large file into it now, as the program does when it has been quiet
  // for a while or ends; true when there was one to fold.
  static bool FoldNow(const char* file = "spindex.ini");

  std::string root_;
};

// rounds times: starts a child that calls write over and over, kills it after a random delay of
// up to max_delay_us (drawn from seed), and calls check with the round; stops at a fatal failure.
void KillWritersAtRandom(int rounds, unsigned seed, int max_delay_us,
                         const std::function<void()>& write,
                         const std::function<void(int round)>& check);

// A reader run with test::InAnotherProcess has no copy of any file in memory, as a second running
// copy of the program.
using test::InAnotherProcess;

// Reads a value the way the program does and returns what the buffer holds, up to the NUL.
struct ReadResult {
  int count;
  std::string text;
};
ReadResult Get(const char* section, const char* key, const char* def, int size,
               const char* file = "spindex.ini");
