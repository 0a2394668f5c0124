// A write that fails is said aloud: one line on standard error each time, and a message box the
// first time in a process, naming the file and the reason.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <string>
#include <vector>

#include "desktop.h"
#include "dialog/message_box.h"
#include "modal_script.h"
#include "profile_fixture.h"
#include "win/profile.h"

namespace {

class ReportTest : public ProfileTest {
 protected:
  void SetUp() override {
    ProfileTest::SetUp();
    test::TestHost().SetScreen(640, 480);
    test::TestHost().SetIdleHandler([this](std::uint32_t t) { return script_.OnIdle(t); });
    dialog::SetMessageBoxObserver([this](const dialog::MessageBoxEvent& e) {
      if (!e.closed) boxes_.push_back(e.caption + "|" + e.text);
    });
  }
  void TearDown() override {
    dialog::SetMessageBoxObserver(nullptr);
    test::TestHost().SetIdleHandler(nullptr);
    script_.Clear();
    test::ClearDesktop();
    ProfileTest::TearDown();
  }
  // Answers the next modal wait with Enter.
  void AnswerBox() {
    script_.Add([] {
      test::TestHost().KeyDown(VK_RETURN, 0);
      test::TestHost().KeyUp(VK_RETURN, 0);
    });
  }

  test::ModalScript script_;
  std::vector<std::string> boxes_;
};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t pos = 0, nl; (nl = text.find('\n', pos)) != std::string::npos; pos = nl + 1) {
    lines.push_back(text.substr(pos, nl - pos));
  }
  return lines;
}

TEST_F(ReportTest, EveryFailureGivesALineAndOnlyTheFirstABox) {
  ASSERT_EQ(mkdir(dir().c_str(), 0700), 0);
  ASSERT_EQ(mkdir(Path("spindex.ini").c_str(), 0700), 0);
  ASSERT_EQ(symlink((root_ + "/gone.ini").c_str(), Path("other.ini").c_str()), 0);
  struct Case {
    const char* file;
    bool succeeds;
    const char* path;  // of the file named, under the Windows directory; nullptr: no line
    const char* reason;
  };
  const Case cases[] = {
      {"SPINDEX.INI", false, "spindex.ini", "Is a directory"},
      {"good.ini", true, nullptr, nullptr},
      {"OTHER.INI", false, "other.ini", "No such file or directory"},
      {"spindex.ini", false, "spindex.ini", "Is a directory"},
  };
  AnswerBox();
  testing::internal::CaptureStderr();
  for (const Case& c : cases) {
    EXPECT_EQ(WritePrivateProfileString("s", "k", "v", c.file), c.succeeds ? TRUE : FALSE)
        << c.file;
  }
  std::vector<std::string> lines = Lines(testing::internal::GetCapturedStderr());
  EXPECT_TRUE(script_.Done()) << "no box was answered";

  std::vector<std::string> expected;
  for (const Case& c : cases) {
    if (c.path != nullptr) expected.push_back(Path(c.path) + ": " + c.reason);
  }
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NE(lines[i].find("cannot save " + expected[i]), std::string::npos) << lines[i];
  }
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find(Path("spindex.ini")), std::string::npos) << boxes_[0];
  EXPECT_NE(boxes_[0].find("Is a directory"), std::string::npos) << boxes_[0];
}

// A folder with no room left: the file size limit makes every write of the temporary file fail
// as a full disk would, and the old file stays whole.
TEST_F(ReportTest, AFullFolderIsReportedAndTheOldFileKept) {
  const std::string old = "[s]\nk=1\n";
  WriteRaw("spindex.ini", old);
  AnswerBox();
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit small = before;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  testing::internal::CaptureStderr();
  BOOL written = WritePrivateProfileString("s", "k", std::string(5000, 'x').c_str(), "spindex.ini");
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &before), 0);
  EXPECT_FALSE(written);
  EXPECT_NE(err.find("cannot save " + Path("spindex.ini") + ": File too large"), std::string::npos)
      << err;
  EXPECT_EQ(ReadRaw("spindex.ini"), old);
  EXPECT_EQ(ListDir(), ".spindex.ini.lock spindex.ini ");  // no temporary file left
}

}  // namespace
