// Writes a compiled script as a C++ source that registers it as the resources of an instance.
#pragma once

#include <string>

#include "script.h"

namespace rc {

// The C++ source holding script as resource:: tables (resource/resource_data.h) and
// registering them for instance at static initialisation. origin names the script in the
// source's first comment.
std::string Emit(const Script& script, const std::string& origin, unsigned instance);

}  // namespace rc
