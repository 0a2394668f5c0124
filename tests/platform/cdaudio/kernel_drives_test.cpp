// Telling from the kernel's CD layer that there is no drive, without asking libcdio.
#include "cdaudio/kernel_drives.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs KernelHasNoCdDrive against small made-up device trees in a temporary folder, one for each
// row of a table. A row says which parts of the tree exist and what the drive list holds, and this
// header goes before the list text, so the drive name line has to be found further down.
constexpr char kHeader[] = "CD-ROM information, Id: cdrom.c 3.20 2003/12/17\n\n";

TEST(KernelDrives, OnlyAnEmptyListOrNoCdLayerMeansNoDrive) {
  struct Case {
    const char* what;
    bool sysDev;       // SYS_DEV exists
    bool layer;        // SYS_DEV/cdrom exists
    const char* info;  // the text of SYS_DEV/cdrom/info; null: no such file
    bool none;
  };
  // Only two of the seven rows expect true. A missing tree, a missing list or an unfamiliar form
  // leaves the question open and gives false.
  const Case cases[] = {
      {"no /proc to ask", false, false, nullptr, false},
      {"no CD layer loaded", true, false, nullptr, true},
      {"the layer lists no drive", true, true, "drive name:\t\t\ndrive speed:\t\t\n", true},
      {"one drive", true, true, "drive name:\t\tsr0\ndrive speed:\t\t24\n", false},
      {"two drives", true, true, "drive name:\t\tsr1\tsr0\n", false},
      {"the layer without its list", true, true, nullptr, false},
      {"a list of another form", true, true, "drives: sr0\n", false},
  };
  for (const Case& c : cases) {
    std::string pattern = (fs::temp_directory_path() / "sysdev-XXXXXX").string();
    // mkdtemp replaces the X's in pattern itself, so top must be taken from it afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path top = pattern;
    const fs::path sysDev = top / "dev";
    if (c.sysDev) fs::create_directory(sysDev);
    if (c.layer) fs::create_directory(sysDev / "cdrom");
    if (c.info != nullptr) std::ofstream(sysDev / "cdrom" / "info") << kHeader << c.info;
    EXPECT_EQ(cdaudio::KernelHasNoCdDrive(sysDev.string()), c.none) << c.what;
    fs::remove_all(top);
  }
}

}  // namespace
