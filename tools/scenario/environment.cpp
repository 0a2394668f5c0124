/*
 * Builds the folders a scenario runs in and fills them with its files. Create comes first, since
 * the other methods work on the paths it sets. WriteFile and AddMciEntry then take what the script
 * gives, and Prepare combines it into system.ini, looking first for one already written. Remove
 * deletes the whole tree.
 */
#include "environment.h"

#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "win/profile.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

constexpr char kDriverFile[] = "mcicda.drv";
constexpr char kSystemIni[] = "system.ini";

}  // namespace

bool Environment::Create(std::string& error) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "spindex-scenario-XXXXXX").string();
  // mkdtemp replaces the X's in pattern with the name it made. root_ is set only afterwards, so
  // Remove does nothing if this step fails, but still cleans up when a later folder cannot be
  // made.
  if (mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a temporary folder in " + base.string();
    return false;
  }
  root_ = pattern;
  windowsDir_ = root_ + "/config/spindex";
  systemDir_ = root_ + "/system";
  fs::create_directories(windowsDir_, ec);
  if (!ec) fs::create_directories(systemDir_, ec);
  if (ec) {
    error = "cannot make the folders in " + root_ + ": " + ec.message();
    return false;
  }
  setenv("XDG_CONFIG_HOME", (root_ + "/config").c_str(), 1);
  setenv("SPINDEX_SYSTEM_DIR", systemDir_.c_str(), 1);
  return true;
}

void Environment::Remove() {
  // An empty root_ means nothing was created or it is already removed, so a second call is
  // harmless.
  if (root_.empty()) return;
  std::error_code ec;
  fs::remove_all(root_, ec);
  root_.clear();
}

bool Environment::WriteFile(const std::string& name, const std::vector<std::string>& lines,
                            bool crlf, std::string& error) {
  // Without a slash or a dot name, the file can only land directly in windowsDir_.
  if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
    error = "not a file name of the Windows directory: \"" + name + "\"";
    return false;
  }
  std::ofstream out(windowsDir_ + "/" + name, std::ios::binary | std::ios::trunc);
  for (const std::string& line : lines) out << line << (crlf ? "\r\n" : "\n");
  // Flushing before the test brings out write errors that would otherwise stay hidden in the
  // buffer.
  out.flush();
  if (!out) {
    error = "cannot write " + name;
    return false;
  }
  return true;
}

void Environment::AddMciEntry(std::string key, std::string value) {
  mciEntries_.emplace_back(std::move(key), std::move(value));
}

bool Environment::Prepare(std::string& error) {
  if (driverFile_) {
    std::ofstream(systemDir_ + "/" + kDriverFile) << "simulated CD-audio driver\n";
  }
  std::vector<std::pair<std::string, std::string>> entries = mciEntries_;
  // The lookup ignores case, so a script's "SYSTEM.INI" is kept and extended instead of getting a
  // second file beside it.
  if (FindFile(kSystemIni).empty()) {
    if (entries.empty()) entries.emplace_back("CDAudio", kDriverFile);
    std::vector<std::string> lines{"[mci]"};
    for (const auto& [key, value] : entries) lines.push_back(key + "=" + value);
    return WriteFile(kSystemIni, lines, false, error);
  }
  for (const auto& [key, value] : entries) {
    if (!WritePrivateProfileString("mci", key.c_str(), value.c_str(), kSystemIni)) {
      error = "cannot write the entry " + key + " of system.ini";
      return false;
    }
  }
  return true;
}

std::string Environment::FindFile(const std::string& name) const {
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(windowsDir_, ec)) {
    if (strcasecmp(e.path().filename().c_str(), name.c_str()) == 0) return e.path().string();
  }
  return "";
}

std::optional<std::string> Environment::ReadFile(const std::string& name) const {
  std::string path = FindFile(name);
  std::error_code ec;
  // A folder with a matching name counts as no file.
  if (path.empty() || !fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace scenario
