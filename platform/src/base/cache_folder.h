// The user's cache folder for this program: $XDG_CACHE_HOME/spindex, else ~/.cache/spindex.
#pragma once

#include <string>

namespace base {

// The folder, made (mode 0700) when missing; "" with the reason in `error` when neither variable
// names an absolute path, or when the cache folder is not a private folder of this user.
std::string CacheFolder(std::string& error);

}  // namespace base
