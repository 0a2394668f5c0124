// A headless host, a data folder of compiled help files, and input helpers for the WinHelp and
// help-window tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "desktop.h"
#include "help/observe.h"
#include "win/help.h"
#include "win/windows.h"

namespace test {

// What the observer saw of one WinHelp call.
struct Call {
  HWND owner;
  std::string file;
  UINT command;
  DWORD data;
  bool hasKeyword;
  std::string keyword;
};

// The data folder holds "test.hlp" (contexts 1 contents, 2, 3, 4 long), "winhelp.hlp" and the
// damaged "broken.hlp"; SPINDEX_DATA_DIR points at it.
class HelpTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static host::HeadlessHost& Host() { return TestHost(); }
  static void Pump() { DispatchAll(); }
  // A top-level window to own help requests.
  HWND Owner();
  void ClickClient(HWND hwnd, POINT client);
  void Key(unsigned vk, unsigned mods = 0);
  void Type(const std::string& text);
  // Compiles a help source into a file at path.
  static void WriteHelp(const std::filesystem::path& path, const std::string& source);
  // The centre of a rectangle.
  static POINT Centre(const RECT& r) {
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  std::vector<Call> calls;
  static std::filesystem::path dataDir;
};

}  // namespace test
