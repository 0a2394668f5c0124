#include "menu/menu_text.h"

#include <cctype>

namespace menu {

ItemText SplitText(std::string_view text) {
  std::size_t tab = text.find('\t');
  if (tab == std::string_view::npos) return ItemText{text, {}};
  return ItemText{text.substr(0, tab), text.substr(tab + 1)};
}

char Mnemonic(std::string_view label) {
  for (std::size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&') continue;
    if (label[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(label[i + 1])));
  }
  return 0;
}

}  // namespace menu
