// A compiled script as the compiler holds it before writing it out.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rc {

struct ResourceName {
  bool numbered = false;
  std::uint16_t id = 0;  // numbered names
  std::string text;      // named resources, as spelled

  // "#n" for a numbered name, else the text: the form a template refers to a resource by.
  std::string Reference() const { return numbered ? "#" + std::to_string(id) : text; }
};

struct ControlDef {
  std::string className;
  std::string text;
  std::uint16_t id = 0;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
};

struct DialogDef {
  ResourceName name;
  std::uint32_t style = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::optional<std::string> menu;
  std::optional<std::string> className;
  std::uint16_t pointSize = 0;
  std::string faceName;
  std::vector<ControlDef> controls;
};

struct MenuItemDef {
  std::string text;
  std::uint16_t id = 0;
  std::uint16_t flags = 0;
  std::vector<MenuItemDef> items;
};

struct MenuDef {
  ResourceName name;
  std::vector<MenuItemDef> items;
};

struct FileDef {
  ResourceName name;
  std::string path;
  std::vector<unsigned char> bytes;
};

struct Script {
  std::vector<DialogDef> dialogs;
  std::vector<MenuDef> menus;
  std::map<std::uint16_t, std::string> strings;
  std::vector<FileDef> bitmaps;
  std::vector<FileDef> icons;
};

}  // namespace rc
