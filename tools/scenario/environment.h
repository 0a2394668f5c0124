// The world a scenario runs in: a fresh temporary folder holding the Windows directory
// ($XDG_CONFIG_HOME/spindex) and the system directory ($SPINDEX_SYSTEM_DIR), the files a
// script writes there, and system.ini's section "mci".
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace scenario {

class Environment {
 public:
  // Makes the folders and points the environment variables at them; false with a message.
  bool Create(std::string& error);
  // Removes the temporary folder and everything in it.
  void Remove();

  // Writes file name of the Windows directory: each line ended by CR LF or LF.
  bool WriteFile(const std::string& name, const std::vector<std::string>& lines, bool crlf,
                 std::string& error);
  void OmitDriverFile() { driverFile_ = false; }
  void AddMciEntry(std::string key, std::string value);

  // Called at `start`: the driver file in the system directory, and system.ini. Unless the
  // script wrote system.ini itself, its section "mci" holds the script's entries, or only
  // "CDAudio=mcicda.drv" when it gave none; entries given beside a written system.ini are
  // written into it.
  bool Prepare(std::string& error);

  // The content of a file of the Windows directory (name compared without regard to case);
  // nothing when there is none.
  std::optional<std::string> ReadFile(const std::string& name) const;

 private:
  std::string FindFile(const std::string& name) const;

  std::string root_;
  std::string windowsDir_;
  std::string systemDir_;
  bool driverFile_ = true;
  std::vector<std::pair<std::string, std::string>> mciEntries_;
};

}  // namespace scenario
