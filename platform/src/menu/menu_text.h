// Reading item texts: the label before '\t', the accelerator after it, and the mnemonic.
#pragma once

#include <string_view>

namespace menu {

struct ItemText {
  std::string_view label;  // with its '&' prefixes
  std::string_view accel;  // empty when the text has no '\t'
};

ItemText SplitText(std::string_view text);

// The upper-case letter after a single '&' in label ("&&" is a literal ampersand); 0 when none.
char Mnemonic(std::string_view label);

}  // namespace menu
