// The style constants scripts may use by name (WS_, DS_, SS_, BS_, ES_, LBS_, SBS_), with the
// platform's values.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace rc {

std::optional<std::uint32_t> FindConstant(std::string_view name);

}  // namespace rc
