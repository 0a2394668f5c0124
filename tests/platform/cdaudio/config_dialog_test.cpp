// The libcdio driver's configuration dialog, opened through the installable-driver calls and
// driven through its controls on the headless host.

#include <deque>
#include <fstream>
#include <functional>

#include "cdaudio/config_dialog.h"
#include "dialog/message_box.h"
#include "fixture.h"
#include "test_image.h"
#include "win/windows.h"

namespace {

using namespace cdaudio;

// Drives the CD-audio settings dialog from inside its own modal loop. Configure does not return
// until the dialog closes, so a test writes system.ini, queues its steps with Then, and only then
// calls Configure; the host's idle handler runs one step each time the dialog waits. A message box
// is recorded by an observer, which also queues an OK press ahead of the remaining steps.
// Afterwards the test checks the answer, the recorded boxes and the stored keys. The last step of
// a run has to close the dialog, or the queue runs dry.
constexpr const char* kCaption = "CD Audio Settings";

class ConfigDialogTest : public MciTest {
 protected:
  void SetUp() override {
    MciTest::SetUp();
    image_ = WriteImage(dir_, "disc", {150, 150});
    host_->SetIdleHandler([this](std::uint32_t) {
      // A dialog that waits with no step left would wait for good, so the test is failed and a
      // quit message breaks the modal loop.
      if (steps_.empty()) {
        ADD_FAILURE() << "the dialog waited with nothing left to do";
        PostQuitMessage(99);
        return true;
      }
      // The step is taken off the queue before it runs. Running it may put a message box's OK
      // press at the front, and popping afterwards would then drop that press instead of the
      // finished step.
      auto step = std::move(steps_.front());
      steps_.pop_front();
      step();
      return true;
    });
    dialog::SetMessageBoxObserver([this](const dialog::MessageBoxEvent& e) {
      // The observer hears of a box closing as well as opening; skipping the closing event keeps
      // boxes_ at one entry per box.
      if (e.closed) return;
      boxes_.push_back(e);
      HWND box = e.box;
      // The press goes to the front because the steps already queued are meant for the dialog, not
      // the box. With one step left, the queue becomes OK press, then that step. The handle is
      // captured by value since the event is only borrowed for this call.
      steps_.push_front([box] { PostMessage(box, WM_COMMAND, IDOK, 0); });
    });
  }

  void TearDown() override {
    // Both hooks capture this fixture, so they are removed before it goes away.
    dialog::SetMessageBoxObserver(nullptr);
    host_->SetIdleHandler(nullptr);
    EXPECT_TRUE(steps_.empty()) << "the dialog closed before every step ran";
    MciTest::TearDown();
  }

  // Steps run one at a time whenever the dialog waits, with the dialog window.
  void Then(std::function<void(HWND)> step) {
    steps_.push_back([step = std::move(step)] {
      // The window is looked up when the step runs, since it does not exist yet when the step is
      // queued. A failed ASSERT here leaves only this lambda: the step is skipped and the test
      // goes on.
      HWND dialog = FindWindow(nullptr, kCaption);
      ASSERT_NE(dialog, 0) << "the dialog is not open";
      step(dialog);
    });
  }

  // Opens the dialog the way the program does and returns its answer.
  LRESULT Configure() {
    HDRVR driver = OpenDriver("CDAudio", "mci", 0);
    EXPECT_NE(driver, 0);
    EXPECT_EQ(SendDriverMessage(driver, DRV_QUERYCONFIGURE, 0, 0), 1);
    DRVCONFIGINFO info{sizeof(DRVCONFIGINFO), "mci", "CDAudio"};
    // The queued steps run inside this call. That is why tests may capture their locals and loop
    // variables by reference: those are still alive until Configure returns.
    LRESULT answer = SendDriverMessage(driver, DRV_CONFIGURE, 0, reinterpret_cast<LPARAM>(&info));
    CloseDriver(driver, 0, 0);
    return answer;
  }

  // Checks button id and unchecks the others of its group.
  static void Choose(HWND dialog, int id, std::initializer_list<int> group) {
    // CheckDlgButton changes only the button it is given, so the others have to be cleared one by
    // one for the group to end with a single choice.
    for (int each : group) CheckDlgButton(dialog, each, each == id ? BST_CHECKED : BST_UNCHECKED);
  }
  static void ChooseDisc(HWND dialog, int id) {
    Choose(dialog, id, {kFirstDriveButton, kDriveButton, kImageButton});
  }
  // Posted, so that the modal loop wakes up to it.
  static void Click(HWND dialog, int id) { PostMessage(dialog, WM_COMMAND, id, 0); }

  // Reads one value back from the driver's section of system.ini. An absent key gives "(none)",
  // which tells it apart from a key stored with an empty value.
  std::string Key(const char* key) {
    char value[512];
    GetPrivateProfileString("mcicda.drv", key, "(none)", value, sizeof value, "system.ini");
    return value;
  }

  TestImage image_;
  std::deque<std::function<void()>> steps_;
  std::vector<dialog::MessageBoxEvent> boxes_;
};

TEST_F(ConfigDialogTest, ShowsTheStoredSettings) {
  WriteWindowsFile("system.ini",
                   "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" + image_.cue.string() +
                       "\nPlayback=analog\nParanoia=0\nReadSpeed=4\n");
  Then([this](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, kImageButton), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, kFirstDriveButton), 0u);
    char text[512];
    GetDlgItemText(d, kImageEdit, text, sizeof text);
    EXPECT_EQ(std::string(text), image_.cue.string());
    EXPECT_EQ(IsDlgButtonChecked(d, kAnalogButton), 1u);
    EXPECT_EQ(IsDlgButtonChecked(d, kDigitalButton), 0u);
    EXPECT_EQ(GetDlgItemInt(d, kReadSpeedEdit, nullptr, FALSE), 4u);
    // Paranoia levels map to consecutive buttons counted from this one, so Paranoia=0 checks it,
    // and the next test picks level 2 with kParanoiaOffButton + 2.
    EXPECT_EQ(IsDlgButtonChecked(d, kParanoiaOffButton), 1u);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(Configure(), DRVCNF_CANCEL);
}

TEST_F(ConfigDialogTest, OkStoresTheChoice) {
  struct Case {
    const char* what;
    std::function<void(HWND, const TestImage&)> set;
    const char* image;  // "*" for the test's image
    const char* playback;
    const char* paranoia;
    const char* speed;
  };
  // The second case leaves the correction and speed controls alone, and its file has neither key,
  // so the expected "1" and "0" are the values the dialog itself starts with.
  const Case cases[] = {
      {"an image, analog, full correction, speed 8",
       [](HWND d, const TestImage& image) {
         ChooseDisc(d, kImageButton);
         SetDlgItemText(d, kImageEdit, image.cue.c_str());
         Choose(d, kAnalogButton, {kDigitalButton, kAnalogButton});
         Choose(d, kParanoiaOffButton + 2,
                {kParanoiaOffButton, kParanoiaOffButton + 1, kParanoiaOffButton + 2});
         SetDlgItemInt(d, kReadSpeedEdit, 8, FALSE);
       },
       "*", "analog", "2", "8"},
      {"the first drive found: the image is forgotten",
       [](HWND d, const TestImage&) {
         ChooseDisc(d, kFirstDriveButton);
         Choose(d, kDigitalButton, {kDigitalButton, kAnalogButton});
       },
       "(none)", "digital", "1", "0"},
  };
  for (const Case& c : cases) {
    // An image and a drive are both stored beforehand, so a key that reads "(none)" afterwards was
    // removed by OK and was not simply missing from the start.
    WriteWindowsFile("system.ini", "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" +
                                       (dir_ / "old.cue").string() + "\nDevice=/dev/old\n");
    Then([&](HWND d) {
      c.set(d, image_);
      Click(d, IDOK);
    });
    EXPECT_EQ(Configure(), DRVCNF_OK) << c.what;
    EXPECT_EQ(Key("Image"), std::string(c.image) == "*" ? image_.cue.string() : c.image) << c.what;
    EXPECT_EQ(Key("Device"), "(none)") << c.what;
    EXPECT_EQ(Key("Playback"), c.playback) << c.what;
    EXPECT_EQ(Key("Paranoia"), c.paranoia) << c.what;
    EXPECT_EQ(Key("ReadSpeed"), c.speed) << c.what;
    EXPECT_TRUE(boxes_.empty()) << c.what;
  }
}

// The three disc choices are one group: a click or an arrow key leaves exactly one checked.
TEST_F(ConfigDialogTest, OneDiscChoiceAtATime) {
  struct Case {
    const char* what;
    std::function<void(HWND, host::HeadlessHost&)> act;
    int checked;
  };
  // Builds an action that presses and releases the mouse just inside the button's left edge at
  // half its height. It goes through the host's input, unlike Choose, which sets the check marks
  // directly and would prove nothing about the group.
  auto click = [](int id) {
    return [id](HWND d, host::HeadlessHost& host) {
      RECT r{};
      GetWindowRect(GetDlgItem(d, id), &r);
      host.MouseDown(r.left + 4, (r.top + r.bottom) / 2);
      host.MouseUp(r.left + 4, (r.top + r.bottom) / 2);
    };
  };
  auto keys = [](std::vector<unsigned> vks) {
    return [vks](HWND d, host::HeadlessHost& host) {
      // The focus has to start on a known button, because arrow keys move relative to it. The
      // order is first drive, drive, image: two Downs reach the image, a third wraps to the first
      // drive, and one Up from the first drive wraps to the image.
      SetFocus(GetDlgItem(d, kFirstDriveButton));
      for (unsigned vk : vks) {
        host.KeyDown(vk);
        host.KeyUp(vk);
      }
    };
  };
  const Case cases[] = {
      {"a click on the image button", click(kImageButton), kImageButton},
      {"a click on the drive button", click(kDriveButton), kDriveButton},
      {"Down twice from the first drive", keys({VK_DOWN, VK_DOWN}), kImageButton},
      {"Up from the first drive wraps to the image", keys({VK_UP}), kImageButton},
      {"Down three times wraps to the first drive", keys({VK_DOWN, VK_DOWN, VK_DOWN}),
       kFirstDriveButton},
  };
  for (const Case& c : cases) {
    WriteWindowsFile("system.ini", "[mci]\nCDAudio=mcicda.drv\n");
    Then([&](HWND d) {
      // Without a section for the driver, the dialog starts on the first drive, and the arrow-key
      // cases count from there.
      EXPECT_EQ(IsDlgButtonChecked(d, kFirstDriveButton), 1u) << c.what;
      c.act(d, *host_);
    });
    // The result is checked in a step of its own, which runs once the dialog waits again after
    // dealing with the mouse or key input.
    Then([&](HWND d) {
      for (int id : {kFirstDriveButton, kDriveButton, kImageButton}) {
        EXPECT_EQ(IsDlgButtonChecked(d, id), id == c.checked ? 1u : 0u)
            << c.what << ", button " << id;
      }
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(Configure(), DRVCNF_CANCEL) << c.what;
  }
}

TEST_F(ConfigDialogTest, CancelStoresNothing) {
  std::string before =
      "[mci]\nCDAudio=mcicda.drv\n[mcicda.drv]\nImage=" + image_.cue.string() + "\n";
  WriteWindowsFile("system.ini", before);
  Then([](HWND d) {
    ChooseDisc(d, kFirstDriveButton);
    SetDlgItemInt(d, kReadSpeedEdit, 12, FALSE);
    Click(d, IDCANCEL);
  });
  EXPECT_EQ(Configure(), DRVCNF_CANCEL);
  // The whole file is compared, so even a rewrite that keeps the same settings but alters the text
  // would fail.
  EXPECT_EQ(ReadWindowsFile("system.ini"), before);
}

TEST_F(ConfigDialogTest, UnusableChoicesAreRefusedInsideTheDialog) {
  // The folder carries a .cue name, so it has to be refused for being a folder and not for how its
  // path looks.
  std::filesystem::create_directories(dir_ / "folder.cue");
  std::ofstream(dir_ / "garbage.cue") << "not a cue sheet\n";
  struct Case {
    const char* what;
    std::function<void(HWND)> set;
    std::string message;
  };
  const Case cases[] = {
      {"a missing image",
       [this](HWND d) {
         ChooseDisc(d, kImageButton);
         SetDlgItemText(d, kImageEdit, (dir_ / "missing.cue").c_str());
       },
       "\"" + (dir_ / "missing.cue").string() +
           "\" is not a disc image that can be read: it is missing or not a regular file."},
      {"a folder",
       [this](HWND d) {
         ChooseDisc(d, kImageButton);
         SetDlgItemText(d, kImageEdit, (dir_ / "folder.cue").c_str());
       },
       "\"" + (dir_ / "folder.cue").string() +
           "\" is not a disc image that can be read: it is missing or not a regular file."},
      {"not a cue sheet",
       [this](HWND d) {
         ChooseDisc(d, kImageButton);
         SetDlgItemText(d, kImageEdit, (dir_ / "garbage.cue").c_str());
       },
       "\"" + (dir_ / "garbage.cue").string() +
           "\" is not a disc image that can be read: the sheet cannot be read as a CUE sheet."},
      {"no path",
       [](HWND d) {
         ChooseDisc(d, kImageButton);
         SetDlgItemText(d, kImageEdit, "");
       },
       "Type the path of a disc image."},
      {"no drive chosen", [](HWND d) { ChooseDisc(d, kDriveButton); },
       "Choose a drive from the list."},
      {"a read speed that is not a number",
       [](HWND d) {
         // The first drive needs no path or list selection, which leaves the read speed as the
         // only thing to refuse.
         ChooseDisc(d, kFirstDriveButton);
         SetDlgItemText(d, kReadSpeedEdit, "fast");
       },
       "The read speed must be a number from 0 to 1000."},
      {"a read speed too high",
       [](HWND d) {
         ChooseDisc(d, kFirstDriveButton);
         SetDlgItemInt(d, kReadSpeedEdit, 1001, FALSE);
       },
       "The read speed must be a number from 0 to 1000."},
  };
  std::string before = "[mci]\nCDAudio=mcicda.drv\n";
  for (const Case& c : cases) {
    WriteWindowsFile("system.ini", before);
    // The count checked below is per case, so boxes left by the case before must go.
    boxes_.clear();
    HWND seen = 0;
    Then([&](HWND d) {
      seen = d;
      c.set(d);
      Click(d, IDOK);
    });
    // The message box comes and goes; the dialog is still there, and is cancelled.
    Then([&](HWND d) {
      // The same handle as in the first step shows that the refused OK left the dialog open, not
      // closed and opened anew.
      EXPECT_EQ(d, seen) << c.what;
      Click(d, IDCANCEL);
    });
    EXPECT_EQ(Configure(), DRVCNF_CANCEL) << c.what;
    // This has to be an ASSERT, because the lines below index the first box.
    ASSERT_EQ(boxes_.size(), 1u) << c.what;
    EXPECT_EQ(boxes_[0].text, c.message) << c.what;
    EXPECT_EQ(boxes_[0].owner, seen) << c.what << ": the box belongs to the dialog";
    EXPECT_EQ(ReadWindowsFile("system.ini"), before) << c.what;
  }
}

TEST_F(ConfigDialogTest, RefusedPathCorrectedThenAccepted) {
  WriteWindowsFile("system.ini", "[mci]\nCDAudio=mcicda.drv\n");
  Then([this](HWND d) {
    ChooseDisc(d, kImageButton);
    SetDlgItemText(d, kImageEdit, (dir_ / "missing.cue").c_str());
    Click(d, IDOK);
  });
  // Only the path is corrected; the image button is still checked from the first step, since a
  // refusal keeps what was entered.
  Then([this](HWND d) {
    SetDlgItemText(d, kImageEdit, image_.cue.c_str());
    Click(d, IDOK);
  });
  EXPECT_EQ(Configure(), DRVCNF_OK);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(Key("Image"), image_.cue.string());
}

}  // namespace
