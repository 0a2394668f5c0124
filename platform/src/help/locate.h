// Where help files are installed, and reading one from there.
#pragma once

#include <string>

#include "help/document.h"

namespace help {

// The folder of the help files: $SPINDEX_DATA_DIR/help when the variable is set, else
// ../share/spindex/help beside the running executable.
std::string HelpFolder();

// Reads a compiled help file. A name with a slash is a path used as given; a bare name is
// looked up in HelpFolder(), its case ignored when no file has exactly that name. The decoded
// file is kept and handed out again while the file's device, inode, size and modification time
// stay the same. Null with a sentence for the user in `error` when the file is missing,
// unreadable or damaged.
DocumentPtr LoadHelpFile(const std::string& name, std::string& error);

}  // namespace help
