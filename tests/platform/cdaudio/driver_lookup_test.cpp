// Finding the CD-audio driver through system.ini and the system directory, and the
// installable-driver calls.

#include <filesystem>
#include <fstream>

#include "cdaudio/registry.h"
#include "cdaudio/sim_drive.h"
#include "fixture.h"
#include "win/driver.h"

namespace {

// Checks the way from a device name to the CD-audio driver: the [mci] entry of system.ini names a
// driver file, which must exist in the system directory. Tests set up those two, then open through
// MCI or with OpenDriver and compare the result. The simulated drive installed here stands behind
// the opens, until the last test installs a driver of its own to see what the configuration calls
// pass on.
class DriverLookupTest : public MciTest {
 protected:
  void SetUp() override {
    MciTest::SetUp();
    cdaudio::InstallSimulatedDrive();
  }
};

TEST_F(DriverLookupTest, AnExistingFileIsNeverWritten) {
  const std::string before =
      "; my settings\r\n[boot]\r\nshell=progman.exe\r\n\r\n[mci]\r\nWaveAudio=mciwave.drv\r\n"
      "[drivers]\r\ntimer=timer.drv\r\n";
  const std::string names[] = {"system.ini", "SYSTEM.INI"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // Both spellings are removed first, so that on a case-sensitive file system only the one under
    // test exists.
    for (const std::string& any : names) std::filesystem::remove(windowsDir_ / any);
    WriteWindowsFile(name, before);
    MCIDEVICEID id = OpenCd();
    EXPECT_NE(id, 0u) << "a missing entry is taken as the CD-audio driver";
    EXPECT_EQ(ReadWindowsFile(name), before);
    for (const std::string& other : names) {
      if (other != name) {
        EXPECT_FALSE(std::filesystem::exists(windowsDir_ / other)) << "no second spelling";
      }
    }
    mciSendCommand(id, MCI_CLOSE, 0, 0);
  }
}

// With no file at all, opening the device creates one holding the default entry, unlike the test
// above, where an existing file without the entry stays as it is.
TEST_F(DriverLookupTest, NoSystemIniAtAll) {
  EXPECT_NE(OpenCd(), 0u);
  std::string text = ReadWindowsFile("system.ini");
  EXPECT_NE(text.find("[mci]"), std::string::npos) << text;
  EXPECT_NE(text.find("CDAudio=mcicda.drv"), std::string::npos) << text;
}

TEST_F(DriverLookupTest, EntryAndDriverFile) {
  struct Case {
    const char* entry;
    bool driverFile;
    DWORD expected;
  };
  // Key and file name match in any case, and text after the file name is ignored. An entry that is
  // present but empty is an error, although a missing one is accepted.
  const Case cases[] = {
      {"CDAudio=mcicda.drv", true, 0},
      {"cdaudio=MCICDA.DRV /ignored parameters", true, 0},
      {"CDAudio=mcicda.drv", false, MCIERR_FILE_NOT_FOUND},
      {"CDAudio=cdaudio.drv", true, MCIERR_INVALID_DEVICE_NAME},
      {"CDAudio=", true, MCIERR_INVALID_DEVICE_NAME},
  };
  for (const Case& c : cases) {
    WriteWindowsFile("system.ini", std::string("[mci]\n") + c.entry + "\n");
    if (c.driverFile) {
      std::ofstream(systemDir_ / "mcicda.drv") << "driver\n";
    } else {
      // The file may be left from the case before, so it has to be removed, not just left
      // unwritten.
      std::filesystem::remove(systemDir_ / "mcicda.drv");
    }
    DWORD error = 0;
    MCIDEVICEID id = OpenCd(0, &error);
    EXPECT_EQ(error, c.expected) << c.entry << (c.driverFile ? "" : " without the driver file");
    if (id != 0) mciSendCommand(id, MCI_CLOSE, 0, 0);
  }
}

// A driver with a configuration dialog, to see what the driver calls hand it.
class ConfigurableDriver : public cdaudio::Driver {
 public:
  // No device can be opened from this driver, yet the configuration calls in the test below must
  // still work.
  DWORD Open(bool, std::unique_ptr<cdaudio::Device>&) override { return MCIERR_HARDWARE; }
  bool CanConfigure() override { return true; }
  LRESULT Configure(HWND owner, const DRVCONFIGINFO& info) override {
    this->owner = owner;
    // Copied into strings, so the test can read them whatever becomes of the caller's record.
    section = info.lpszDCISectionName;
    alias = info.lpszDCIAliasName;
    return DRVCNF_OK;
  }
  HWND owner = 0;
  std::string section;
  std::string alias;
};

TEST_F(DriverLookupTest, InstallableDriverCalls) {
  WriteWindowsFile("system.ini", "[mci]\nCDAudio=mcicda.drv\n");
  HDRVR plain = OpenDriver("CDAudio", "mci", 0);
  ASSERT_NE(plain, 0);
  EXPECT_EQ(SendDriverMessage(plain, DRV_QUERYCONFIGURE, 0, 0), 0) << "no dialog yet";
  EXPECT_EQ(CloseDriver(plain, 0, 0), 1);
  EXPECT_EQ(CloseDriver(plain, 0, 0), 0) << "closed twice";
  // A closed handle no longer reaches a driver, so the query gives 0 just as an unknown handle
  // would.
  EXPECT_EQ(SendDriverMessage(plain, DRV_QUERYCONFIGURE, 0, 0), 0);

  // The test keeps its own share of the driver to read back what Configure recorded.
  auto driver = std::make_shared<ConfigurableDriver>();
  cdaudio::InstallDriver(driver);
  HDRVR handle = OpenDriver("CDAudio", "mci", 0);
  ASSERT_NE(handle, 0);
  EXPECT_EQ(SendDriverMessage(handle, DRV_QUERYCONFIGURE, 0, 0), 1);
  DRVCONFIGINFO info{12, "mci", "CDAudio"};
  EXPECT_EQ(SendDriverMessage(handle, DRV_CONFIGURE, 42, reinterpret_cast<LPARAM>(&info)),
            DRVCNF_OK);
  EXPECT_EQ(driver->owner, 42);
  EXPECT_EQ(driver->section, "mci");
  EXPECT_EQ(driver->alias, "CDAudio");
  // Configure takes the record by reference, so a zero parameter has to be answered before the
  // driver is called.
  EXPECT_EQ(SendDriverMessage(handle, DRV_CONFIGURE, 42, 0), DRVCNF_CANCEL) << "no record";
  CloseDriver(handle, 0, 0);

  EXPECT_EQ(OpenDriver("WaveAudio", "mci", 0), 0) << "no such entry";
  // The entry in system.ini is still there, which leaves the missing file as the only reason to
  // fail.
  std::filesystem::remove(systemDir_ / "mcicda.drv");
  EXPECT_EQ(OpenDriver("CDAudio", "mci", 0), 0) << "no driver file";
}

}  // namespace
