// Where a profile file named by the program lives on disk.
#pragma once

#include <optional>
#include <string>

namespace profile {

// A name without a '/' lives in the Windows directory and matches existing files there without
// regard to ASCII case; a name with a '/' is used as it is.
struct Location {
  std::string dir;
  std::string name;
  bool fold_case = false;
};

// nullopt for a null or empty name, or one that names a directory.
std::optional<Location> Locate(const char* file);

// The path of the existing entry that the location names, or nullopt. Among several spellings
// of one name the byte-wise smallest wins, so that every spelling reaches the same file.
std::optional<std::string> FindExisting(const Location& where);

// The path a new file gets: the name as given.
std::string NewPath(const Location& where);

// The lock file that writers of the file hold, beside it. Every spelling of a case-insensitive
// name shares it.
std::string LockPath(const Location& where);

// Where the index of a large file is kept for the next process (indexed_file.h).
std::string SavedIndexPath(const Location& where);

// Where the journal of a large file's writes is kept (journal.h).
std::string JournalPath(const Location& where);

// Creates dir and its missing parents (mode 0700, as for configuration folders).
bool MakeDirectories(const std::string& dir);

}  // namespace profile
