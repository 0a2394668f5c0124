// The MCI command table against the simulated drive, on the headless host's virtual clock.

#include <cstring>
#include <functional>
#include <string>

#include "cdaudio/sim_drive.h"
#include "fixture.h"
#include "mci/control.h"
#include "win/windows.h"

namespace {

// Sends MCI commands to the CD audio device and compares error codes, status answers,
// notifications and the command log with what is expected. SimTest installs a simulated drive that
// the tests load with discs and make fail, while mciSendCommand and the fixture's helpers act as
// the application. Time moves when a test calls Advance, or inside a play with MCI_WAIT, so due
// times can be checked to the millisecond. Positions and lengths are counted in frames, 75 to the
// second: Frames(2, 30, 10) is 150 * 75 + 10 = 11260.
constexpr std::uint32_t Frames(int minutes, int seconds, int frames = 0) {
  return static_cast<std::uint32_t>((minutes * 60 + seconds) * 75 + frames);
}

class SimTest : public MciTest {
 protected:
  void SetUp() override {
    MciTest::SetUp();
    drive_ = &cdaudio::InstallSimulatedDrive();
  }

  // Opens the device with a disc of 1:40, 2:30.10 and 1:00 in TMSF format.
  MCIDEVICEID OpenWithDisc() {
    // The tracks are 7500, 11260 and 4500 frames long, 23260 together or 5:10.10. The positions
    // and due times in the tests below follow from these lengths, so changing one means working
    // those out again.
    drive_->Insert({Frames(1, 40), Frames(2, 30, 10), Frames(1, 0)});
    MCIDEVICEID id = OpenCd();
    EXPECT_NE(id, 0u);
    EXPECT_EQ(SetTimeFormat(id, MCI_FORMAT_TMSF), 0u);
    return id;
  }

  // Moves the virtual clock first and polls after it, so that a play whose end falls within the
  // step has its completion handled before the test looks. A single poll follows the whole step,
  // however long it is.
  void Advance(std::uint32_t ms) {
    host_->Advance(ms);
    mci::Poll();
  }

  // Points at the drive returned by InstallSimulatedDrive and is set anew in SetUp for each test.
  // The fixture does not delete it.
  cdaudio::SimulatedDrive* drive_ = nullptr;
};

TEST_F(SimTest, ExclusiveAndShareableOpens) {
  DWORD error = 0;
  MCIDEVICEID first = OpenCd(0, &error);
  ASSERT_EQ(error, 0u);
  // An exclusive open shuts out both kinds of later open, and the refused exclusive one also gives
  // device id 0. After the close below, two shareable opens live side by side with ids of their
  // own, but an exclusive open is still refused.
  EXPECT_EQ(OpenCd(0, &error), 0u);
  EXPECT_EQ(error, static_cast<DWORD>(MCIERR_MUST_USE_SHAREABLE));
  OpenCd(MCI_OPEN_SHAREABLE, &error);
  EXPECT_EQ(error, static_cast<DWORD>(MCIERR_MUST_USE_SHAREABLE));
  ASSERT_EQ(mciSendCommand(first, MCI_CLOSE, 0, 0), 0u);

  MCIDEVICEID a = OpenCd(MCI_OPEN_SHAREABLE);
  MCIDEVICEID b = OpenCd(MCI_OPEN_SHAREABLE);
  EXPECT_NE(a, 0u);
  EXPECT_NE(b, 0u);
  EXPECT_NE(a, b);
  OpenCd(0, &error);
  EXPECT_EQ(error, static_cast<DWORD>(MCIERR_MUST_USE_SHAREABLE));
}

TEST_F(SimTest, OpenNamesTheCdAudioType) {
  struct Case {
    const char* what;
    DWORD flags;
    LPCSTR type;
    DWORD expected;
  };
  // The flags decide how lpstrDeviceType is read: as a string with MCI_OPEN_TYPE alone, or as a
  // number packed into the pointer when MCI_OPEN_TYPE_ID is added. Without MCI_OPEN_TYPE the name
  // is not looked at, so "no type" fails although it passes a valid one.
  const Case cases[] = {
      {"by name", MCI_OPEN_TYPE, "CDAudio", 0},
      {"other type id", MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID,
       MAKEINTRESOURCE(MCI_DEVTYPE_WAVEFORM_AUDIO), MCIERR_INVALID_DEVICE_NAME},
      {"other name", MCI_OPEN_TYPE, "waveaudio", MCIERR_INVALID_DEVICE_NAME},
      {"no type", 0, "cdaudio", MCIERR_MISSING_PARAMETER},
      {"element", MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, "cdaudio", MCIERR_UNSUPPORTED_FUNCTION},
  };
  for (const Case& c : cases) {
    MCI_OPEN_PARMS open{};
    open.lpstrDeviceType = c.type;
    DWORD error = mciSendCommand(0, MCI_OPEN, c.flags, reinterpret_cast<DWORD_PTR>(&open));
    EXPECT_EQ(error, c.expected) << c.what;
    // A device left open here would still be there for the rows that follow.
    if (error == 0) mciSendCommand(open.wDeviceID, MCI_CLOSE, 0, 0);
  }
  EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE, 0),
            static_cast<DWORD>(MCIERR_NULL_PARAMETER_BLOCK));
}

TEST_F(SimTest, InjectedOpenErrorsCountAttempts) {
  // With a count, exactly that many opens fail and the fourth succeeds. Without one, as further
  // down, the failure does not wear off: five attempts in a row get it.
  drive_->FailOpens(MCIERR_CANNOT_LOAD_DRIVER, 3);
  for (int attempt = 0; attempt < 3; ++attempt) {
    DWORD error = 0;
    EXPECT_EQ(OpenCd(0, &error), 0u);
    EXPECT_EQ(error, static_cast<DWORD>(MCIERR_CANNOT_LOAD_DRIVER)) << "attempt " << attempt;
  }
  MCIDEVICEID id = OpenCd();
  EXPECT_NE(id, 0u);
  mciSendCommand(id, MCI_CLOSE, 0, 0);

  drive_->FailOpens(MCIERR_MUST_USE_SHAREABLE);
  for (int attempt = 0; attempt < 5; ++attempt) {
    DWORD error = 0;
    OpenCd(MCI_OPEN_SHAREABLE, &error);
    EXPECT_EQ(error, static_cast<DWORD>(MCIERR_MUST_USE_SHAREABLE));
  }
}

TEST_F(SimTest, CommandErrors) {
  MCIDEVICEID id = OpenWithDisc();
  MCI_STATUS_PARMS status{};
  status.dwItem = MCI_STATUS_MODE;
  MCI_SET_PARMS set{};
  set.dwTimeFormat = MCI_FORMAT_FRAMES;
  // Turns a record into the integer parameter mciSendCommand takes. The rows keep the address and
  // not a copy, so status and set must outlive the table, and a change to either shows in every
  // row that uses it.
  auto at = [](auto& record) { return reinterpret_cast<DWORD_PTR>(&record); };
  struct Case {
    const char* what;
    MCIDEVICEID device;
    UINT message;
    DWORD flags;
    DWORD_PTR params;
    DWORD expected;
  };
  // Each row is meant to have one fault, so that the expected code can come from that check alone.
  // For example, MCI_SEEK is a real command that CD audio lacks and gives
  // MCIERR_UNSUPPORTED_FUNCTION, while 0x0999 is no command at all and gives
  // MCIERR_UNRECOGNIZED_COMMAND.
  const Case cases[] = {
      {"closed device", id + 5, MCI_STATUS, MCI_STATUS_ITEM, at(status), MCIERR_INVALID_DEVICE_ID},
      {"unknown command", id, 0x0999, 0, 0, MCIERR_UNRECOGNIZED_COMMAND},
      {"unknown flag", id, MCI_STATUS, MCI_STATUS_ITEM | 0x00800000, at(status),
       MCIERR_UNRECOGNIZED_KEYWORD},
      {"command of another device type", id, MCI_SEEK, 0, 0, MCIERR_UNSUPPORTED_FUNCTION},
      {"status without item", id, MCI_STATUS, MCI_WAIT, at(status), MCIERR_MISSING_PARAMETER},
      {"status without record", id, MCI_STATUS, MCI_STATUS_ITEM, 0, MCIERR_NULL_PARAMETER_BLOCK},
      {"notify without record", id, MCI_STOP, MCI_NOTIFY, 0, MCIERR_NULL_PARAMETER_BLOCK},
      {"set without flags", id, MCI_SET, 0, at(set), MCIERR_MISSING_PARAMETER},
      {"door open and closed", id, MCI_SET, MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED, 0,
       MCIERR_FLAGS_NOT_COMPATIBLE},
      {"frames time format", id, MCI_SET, MCI_SET_TIME_FORMAT, at(set), MCIERR_BAD_TIME_FORMAT},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(mciSendCommand(c.device, c.message, c.flags, c.params), c.expected) << c.what;
  }
  // Changed only after the loop, because the rows above share this record and need a valid item in
  // it.
  status.dwItem = 0x99;
  EXPECT_EQ(mciSendCommand(id, MCI_STATUS, MCI_STATUS_ITEM, at(status)),
            static_cast<DWORD>(MCIERR_BAD_CONSTANT));
  EXPECT_EQ(Status(id, MCI_STATUS_TIME_FORMAT), static_cast<DWORD>(MCI_FORMAT_TMSF))
      << "a refused time format leaves the old one";
}

TEST_F(SimTest, StatusDescribesTheDisc) {
  MCIDEVICEID id = OpenWithDisc();
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 1u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  EXPECT_EQ(Status(id, MCI_STATUS_READY), 1u);
  EXPECT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), 3u);
  // Lengths are MSF in the TMSF format.
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH, 1), MCI_MAKE_MSF(1, 40, 0));
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH, 2), MCI_MAKE_MSF(2, 30, 10));
  // Without a track the length is that of the whole disc: 1:40.00 + 2:30.10 + 1:00.00 = 5:10.10.
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH), MCI_MAKE_MSF(5, 10, 10));
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(1, 0, 0, 0));
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION, 3), MCI_MAKE_TMSF(3, 0, 0, 0));
  EXPECT_EQ(Status(id, MCI_STATUS_CURRENT_TRACK), 1u);
  DWORD error = 0;
  // The disc has three tracks, so track 4 is the first number out of range.
  Status(id, MCI_STATUS_LENGTH, 4, &error);
  EXPECT_EQ(error, static_cast<DWORD>(MCIERR_OUTOFRANGE));

  // MSF and milliseconds count from the start of the disc, two seconds before track 1.
  ASSERT_EQ(SetTimeFormat(id, MCI_FORMAT_MSF), 0u);
  // Track 1 starts at 0:02.00 and lasts 1:40.00, so track 2 starts at 1:42.00. Lengths do not get
  // the two seconds: track 1 is still 100000 ms long below.
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION, 2), MCI_MAKE_MSF(1, 42, 0));
  ASSERT_EQ(SetTimeFormat(id, MCI_FORMAT_MILLISECONDS), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION, 1), 2000u);
  EXPECT_EQ(Status(id, MCI_STATUS_LENGTH, 1), 100000u);
}

TEST_F(SimTest, EmptyDriveAndTray) {
  MCIDEVICEID id = OpenCd();
  ASSERT_NE(id, 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_NOT_READY));
  DWORD error = 0;
  Status(id, MCI_STATUS_NUMBER_OF_TRACKS, 0, &error);
  EXPECT_EQ(error, static_cast<DWORD>(MCIERR_DEVICE_NOT_READY));
  EXPECT_EQ(Play(id, 0, 0, 0), static_cast<DWORD>(MCIERR_DEVICE_NOT_READY));

  // The disc goes in while the device is already open, and the same id sees it without a new open.
  drive_->Insert({Frames(0, 30), Frames(0, 40)});
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 1u);
  ASSERT_EQ(Play(id, 0, 0, 0), 0u);
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_CLOSED, 0), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY))
      << "closing a closed tray changes nothing";
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_OPEN, 0), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 0u);
  // An open tray reports MCI_MODE_OPEN, unlike the closed empty drive above, which reports
  // MCI_MODE_NOT_READY. Both say that no media is present.
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_OPEN));
  ASSERT_EQ(mciSendCommand(id, MCI_SET, MCI_SET_DOOR_CLOSED, 0), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 1u);
  EXPECT_EQ(Status(id, MCI_STATUS_NUMBER_OF_TRACKS), 2u) << "the same disc comes back";

  drive_->Remove();
  EXPECT_EQ(Status(id, MCI_STATUS_MEDIA_PRESENT), 0u);
}

TEST_F(SimTest, PlayFollowsTheHostClockAndSucceedsAtTheEnd) {
  MCIDEVICEID id = OpenWithDisc();
  ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, MCI_MAKE_TMSF(2, 0, 0, 1),
                 MCI_MAKE_TMSF(3, 0, 0, 0)),
            0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY));
  Advance(1000);
  // One second is 75 frames, and the play began at frame 1 of the track, which gives 0:01.01.
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 1, 1));
  EXPECT_EQ(Status(id, MCI_STATUS_CURRENT_TRACK), 2u);

  // 2:30.10 less one frame is 11259 frames: the end is due 150120 ms after the start.
  ASSERT_EQ(drive_->NextDue(), std::optional<std::uint32_t>(150120u));
  // Stops one millisecond short of the end to show that the play is neither finished nor reported
  // early. The next step of 1 ms reaches 150120.
  Advance(150119 - 1000);
  EXPECT_TRUE(TakeNotifications().empty());
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY));
  Advance(1);
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)}}));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  // The end of the range is not played itself: the position comes to rest on the first frame of
  // track 3, the value given as MCI_TO.
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(3, 0, 0, 0));
}

TEST_F(SimTest, WhatEndsAPendingPlay) {
  const LPARAM dev = 1;  // the first device opened
  struct Case {
    const char* what;
    std::function<void(MCIDEVICEID)> act;
    std::vector<Notification> expected;
  };
  // The order inside expected matters, since the vectors are compared whole: the old play's
  // message comes before that of the command which ended it. The callback values 8 and 9 differ
  // from kWindow, so a message sent to the wrong receiver shows up.
  const Case cases[] = {
      {"stop", [this](MCIDEVICEID id) { Stop(id); }, {{kWindow, MCI_NOTIFY_ABORTED, dev}}},
      {"stop with its own notify",
       [](MCIDEVICEID id) {
         MCI_GENERIC_PARMS p{9};
         mciSendCommand(id, MCI_STOP, MCI_NOTIFY, reinterpret_cast<DWORD_PTR>(&p));
       },
       {{kWindow, MCI_NOTIFY_ABORTED, dev}, {9, MCI_NOTIFY_SUCCESSFUL, dev}}},
      {"a newer play with notify",
       [this](MCIDEVICEID id) {
         MCI_PLAY_PARMS p{8, MCI_MAKE_TMSF(3, 0, 0, 0), 0};
         mciSendCommand(id, MCI_PLAY, MCI_NOTIFY | MCI_FROM, reinterpret_cast<DWORD_PTR>(&p));
         // Track 3 lasts 60000 ms, so 61000 ms lets the newer play finish and post its own
         // success. The row after this one plays the same stretch without MCI_NOTIFY and gets only
         // the superseded message.
         Advance(61000);
       },
       {{kWindow, MCI_NOTIFY_SUPERSEDED, dev}, {8, MCI_NOTIFY_SUCCESSFUL, dev}}},
      {"a newer play without notify",
       [this](MCIDEVICEID id) {
         Play(id, MCI_FROM, MCI_MAKE_TMSF(3, 0, 0, 0), 0);
         Advance(61000);
       },
       {{kWindow, MCI_NOTIFY_SUPERSEDED, dev}}},
      {"the door opened",
       [](MCIDEVICEID id) { mciSendCommand(id, MCI_SET, MCI_SET_DOOR_OPEN, 0); },
       {{kWindow, MCI_NOTIFY_ABORTED, dev}}},
      {"close",
       [](MCIDEVICEID id) { mciSendCommand(id, MCI_CLOSE, 0, 0); },
       {{kWindow, MCI_NOTIFY_ABORTED, dev}}},
      {"the disc taken out",
       [this](MCIDEVICEID) { drive_->Remove(); },
       {{kWindow, MCI_NOTIFY_FAILURE, dev}}},
      {"the drive failing",
       [this](MCIDEVICEID) { drive_->FailPlay(); },
       {{kWindow, MCI_NOTIFY_FAILURE, dev}}},
  };
  for (const Case& c : cases) {
    MCIDEVICEID id = OpenWithDisc();
    // The expected messages are written with device id 1, so every round must get that id again.
    // This depends on the close of all devices at the end of the round before.
    ASSERT_EQ(id, 1u);
    ASSERT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(1, 0, 10, 0), 0), 0u);
    Advance(500);
    c.act(id);
    // Whatever happens later, the first play never reports success.
    Advance(400000);
    EXPECT_EQ(TakeNotifications(), c.expected) << c.what;
    mciSendCommand(MCI_ALL_DEVICE_ID, MCI_CLOSE, 0, 0);
    // The close may post messages of its own, and they must not count towards the next row.
    TakeNotifications();
  }
}

TEST_F(SimTest, RefusedPlayPostsNothing) {
  MCIDEVICEID id = OpenWithDisc();
  // The count of 1 makes only the next play fail, and the same command succeeds further down.
  drive_->RefusePlays(MCIERR_HARDWARE, 1);
  EXPECT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(3, 0, 0, 0), 0),
            static_cast<DWORD>(MCIERR_HARDWARE));
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  // Track 3 would have been over after 60000 ms, so a notification kept from the refused play
  // would have come by now.
  Advance(70000);
  EXPECT_TRUE(TakeNotifications().empty());
  EXPECT_EQ(Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(3, 0, 0, 0), 0), 0u);
  Advance(60000);
  EXPECT_EQ(TakeNotifications().size(), 1u);
}

TEST_F(SimTest, PlayRangeChecks) {
  MCIDEVICEID id = OpenWithDisc();
  struct Case {
    const char* what;
    DWORD flags;
    DWORD from;
    DWORD to;
  };
  // Seconds run from 0 to 59 and frames from 0 to 74, so 60 and 75 are the first bad values. The
  // last row starts one frame past the end of track 3, which is 1:00.00 long.
  const Case cases[] = {
      {"track 0", MCI_FROM, MCI_MAKE_TMSF(0, 0, 0, 0), 0},
      {"track after the last", MCI_FROM, MCI_MAKE_TMSF(4, 0, 0, 0), 0},
      {"61st second", MCI_FROM, MCI_MAKE_TMSF(1, 0, 60, 0), 0},
      {"75th frame", MCI_FROM, MCI_MAKE_TMSF(1, 0, 0, 75), 0},
      {"end before start", MCI_FROM | MCI_TO, MCI_MAKE_TMSF(2, 0, 10, 0),
       MCI_MAKE_TMSF(2, 0, 5, 0)},
      {"empty range", MCI_FROM | MCI_TO, MCI_MAKE_TMSF(2, 0, 10, 0), MCI_MAKE_TMSF(2, 0, 10, 0)},
      {"beyond the disc", MCI_FROM, MCI_MAKE_TMSF(3, 1, 0, 1), 0},
  };
  for (const Case& c : cases) {
    // MCI_NOTIFY is added to every row so that the empty queue checked below means something.
    EXPECT_EQ(Play(id, c.flags | MCI_NOTIFY, c.from, c.to), static_cast<DWORD>(MCIERR_OUTOFRANGE))
        << c.what;
  }
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  EXPECT_TRUE(TakeNotifications().empty());
}

TEST_F(SimTest, PlayWithoutFromGoesOnFromTheStop) {
  MCIDEVICEID id = OpenWithDisc();
  ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(1, 0, 10, 0), 0), 0u);
  Advance(5000);
  Stop(id);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(1, 0, 15, 0));
  Advance(5000);
  // Five more seconds on the clock leave a stopped disc where it was, and the next play goes on
  // from there.
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(1, 0, 15, 0));
  ASSERT_EQ(Play(id, MCI_NOTIFY, 0, 0), 0u);
  Advance(2000);
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(1, 0, 17, 0));
  // 4:55.10 left from 0:15 of track 1: due 295134 ms after the play began at 10000.
  EXPECT_EQ(drive_->NextDue(), std::optional<std::uint32_t>(305134u));
}

TEST_F(SimTest, DiscAlreadyPlaying) {
  drive_->Insert({Frames(1, 40), Frames(2, 30, 10), Frames(1, 0)});
  // The disc is set playing by the drive itself, before any device is open, and no MCI play
  // command is involved.
  drive_->StartPlaying(2, Frames(0, 30));
  MCIDEVICEID id = OpenCd();
  ASSERT_EQ(SetTimeFormat(id, MCI_FORMAT_TMSF), 0u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_PLAY));
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(2, 0, 30, 0));
  // From 0:30 of track 2 there are 2:00.10 left, about 120133 ms, so 121000 ms lands just inside
  // track 3. The further 60000 ms then passes the end of the disc at about 180133 ms.
  Advance(121000);
  EXPECT_EQ(Status(id, MCI_STATUS_CURRENT_TRACK), 3u);
  Advance(60000);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  EXPECT_TRUE(TakeNotifications().empty()) << "nobody asked to be told of that play";
}

TEST_F(SimTest, CurrentTrackLagsAfterAPlay) {
  MCIDEVICEID id = OpenWithDisc();
  drive_->LagCurrentTrack(3);
  ASSERT_EQ(Play(id, MCI_FROM, MCI_MAKE_TMSF(3, 0, 0, 1), 0), 0u);
  std::vector<DWORD> answers;
  for (int i = 0; i < 5; ++i) answers.push_back(Status(id, MCI_STATUS_CURRENT_TRACK));
  // The lag is counted in answers and not in time: three give the track from before the play, and
  // the fourth gives the real one.
  EXPECT_EQ(answers, (std::vector<DWORD>{1, 1, 1, 3, 3}));
  EXPECT_EQ(Status(id, MCI_STATUS_POSITION), MCI_MAKE_TMSF(3, 0, 0, 1))
      << "only the current-track answer lags";
}

TEST_F(SimTest, PlayWithWaitReturnsAtTheEnd) {
  MCIDEVICEID id = OpenWithDisc();
  DWORD before = host_->Ticks();
  ASSERT_EQ(Play(id, MCI_WAIT | MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(3, 0, 50, 0), 0), 0u);
  // The test does not call Advance here. The waiting command itself carries the clock over the 10
  // seconds from 0:50 to the end of track 3.
  EXPECT_EQ(host_->Ticks() - before, 10000u);
  EXPECT_EQ(Status(id, MCI_STATUS_MODE), static_cast<DWORD>(MCI_MODE_STOP));
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{kWindow, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)}}));
}

TEST_F(SimTest, ImmediateCommandsNotifyAtOnce) {
  MCIDEVICEID id = OpenWithDisc();
  MCI_STATUS_PARMS status{};
  status.dwCallback = 5;
  status.dwItem = MCI_STATUS_NUMBER_OF_TRACKS;
  ASSERT_EQ(mciSendCommand(id, MCI_STATUS, MCI_NOTIFY | MCI_STATUS_ITEM,
                           reinterpret_cast<DWORD_PTR>(&status)),
            0u);
  EXPECT_EQ(status.dwReturn, 3u);
  EXPECT_EQ(TakeNotifications(),
            (std::vector<Notification>{{5, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(id)}}));
  status.dwItem = 0x99;
  mciSendCommand(id, MCI_STATUS, MCI_NOTIFY | MCI_STATUS_ITEM,
                 reinterpret_cast<DWORD_PTR>(&status));
  EXPECT_TRUE(TakeNotifications().empty()) << "a failed command posts nothing";
}

TEST_F(SimTest, CommandLog) {
  mci::EnableLog(true);
  drive_->Insert({Frames(1, 40), Frames(2, 30, 10), Frames(1, 0)});
  MCIDEVICEID id = OpenCd();
  // This open is refused, as the device is already held exclusively, yet it has its line in the
  // log: commands are logged whether or not they succeed.
  OpenCd(MCI_OPEN_SHAREABLE);
  SetTimeFormat(id, MCI_FORMAT_TMSF);
  Status(id, MCI_STATUS_LENGTH, 2);
  Status(id, MCI_STATUS_MODE);
  Play(id, MCI_NOTIFY | MCI_FROM | MCI_TO, MCI_MAKE_TMSF(2, 0, 0, 1), MCI_MAKE_TMSF(3, 0, 0, 0));
  Play(id, MCI_NOTIFY | MCI_FROM, MCI_MAKE_TMSF(3, 0, 0, 1), 0);
  Stop(id);
  mciSendCommand(id, MCI_SET, MCI_SET_DOOR_OPEN, 0);
  // The log writes positions in the device's current time format. The plays before this one show
  // track, minute, second and frame, and the one after it shows 00:02.00.
  SetTimeFormat(id, MCI_FORMAT_MSF);
  Play(id, MCI_FROM, MCI_MAKE_MSF(0, 2, 0), 0);
  mciSendCommand(id, MCI_CLOSE, 0, 0);
  DWORD count = 0;
  MCI_SYSINFO_PARMS sysinfo{};
  sysinfo.lpstrReturn = reinterpret_cast<LPSTR>(&count);
  sysinfo.dwRetSize = sizeof count;
  sysinfo.wDeviceType = MCI_DEVTYPE_CD_AUDIO;
  mciSendCommand(0, MCI_SYSINFO, MCI_SYSINFO_QUANTITY, reinterpret_cast<DWORD_PTR>(&sysinfo));
  // Flags are named in the order of their bit values and not as the caller wrote them. The status
  // and stop lines carry an MCI_WAIT that comes from the fixture's helpers.
  EXPECT_EQ(mci::TakeLog(),
            "MCI_OPEN MCI_OPEN_TYPE_ID MCI_OPEN_TYPE type=MCI_DEVTYPE_CD_AUDIO\n"
            "MCI_OPEN MCI_OPEN_SHAREABLE MCI_OPEN_TYPE_ID MCI_OPEN_TYPE type=MCI_DEVTYPE_CD_AUDIO\n"
            "MCI_SET MCI_SET_TIME_FORMAT format=MCI_FORMAT_TMSF\n"
            "MCI_STATUS MCI_WAIT MCI_TRACK MCI_STATUS_ITEM item=MCI_STATUS_LENGTH track=2\n"
            "MCI_STATUS MCI_WAIT MCI_STATUS_ITEM item=MCI_STATUS_MODE\n"
            "MCI_PLAY MCI_NOTIFY MCI_FROM MCI_TO from=2:00:00.01 to=3:00:00.00\n"
            "MCI_PLAY MCI_NOTIFY MCI_FROM from=3:00:00.01\n"
            "MCI_STOP MCI_WAIT\n"
            "MCI_SET MCI_SET_DOOR_OPEN\n"
            "MCI_SET MCI_SET_TIME_FORMAT format=MCI_FORMAT_MSF\n"
            "MCI_PLAY MCI_FROM from=00:02.00\n"
            "MCI_CLOSE\n"
            "MCI_SYSINFO MCI_SYSINFO_QUANTITY type=MCI_DEVTYPE_CD_AUDIO\n");
  EXPECT_EQ(mci::TakeLog(), "") << "taking the log clears it";
}

TEST_F(SimTest, SysinfoListsTheInstalledCdAudioDevices) {
  WriteWindowsFile("system.ini",
                   "[mci]\nWaveAudio=mciwave.drv\nCDAudio=mcicda.drv\nCDAudio12345=mcicda.drv\n");
  DWORD count = 0;
  MCI_SYSINFO_PARMS p{};
  p.wDeviceType = MCI_DEVTYPE_CD_AUDIO;
  // For a quantity the return buffer receives a DWORD and not text, hence the cast and the size of
  // count.
  p.lpstrReturn = reinterpret_cast<LPSTR>(&count);
  p.dwRetSize = sizeof count;
  ASSERT_EQ(mciSendCommand(0, MCI_SYSINFO, MCI_SYSINFO_QUANTITY, reinterpret_cast<DWORD_PTR>(&p)),
            0u);
  EXPECT_EQ(count, 2u);

  // Ten bytes hold nine characters and the terminator. "CDAudio12345" is therefore cut to
  // "CDAudio12", and the call reports the overflow but still fills the buffer. Numbers start at 1,
  // so 3 is past the two devices.
  char name[10];
  p.lpstrReturn = name;
  p.dwRetSize = sizeof name;
  p.dwNumber = 1;
  EXPECT_EQ(mciSendCommand(0, MCI_SYSINFO, MCI_SYSINFO_NAME, reinterpret_cast<DWORD_PTR>(&p)), 0u);
  EXPECT_STREQ(name, "CDAudio");
  p.dwNumber = 2;
  EXPECT_EQ(mciSendCommand(0, MCI_SYSINFO, MCI_SYSINFO_NAME, reinterpret_cast<DWORD_PTR>(&p)),
            static_cast<DWORD>(MCIERR_PARAM_OVERFLOW));
  EXPECT_STREQ(name, "CDAudio12");
  p.dwNumber = 3;
  EXPECT_EQ(mciSendCommand(0, MCI_SYSINFO, MCI_SYSINFO_NAME, reinterpret_cast<DWORD_PTR>(&p)),
            static_cast<DWORD>(MCIERR_OUTOFRANGE));
}

TEST_F(SimTest, CompletionMessagesGoToTheWindowQueue) {
  // With no sink set, completions go to the message queue of the window named in the play record,
  // where PeekMessage can find them.
  mci::SetNotifySink(nullptr);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "CdAudioTarget";
  RegisterClass(&wc);
  HWND window = CreateWindow("CdAudioTarget", "", WS_OVERLAPPED, 0, 0, 50, 50, 0, 0, 1, nullptr);
  ASSERT_NE(window, 0);
  MCIDEVICEID id = OpenWithDisc();
  // Starting at 0:59 of the one-minute track 3 leaves one second to play, which the Advance below
  // covers exactly.
  MCI_PLAY_PARMS play{window, MCI_MAKE_TMSF(3, 0, 59, 0), 0};
  ASSERT_EQ(mciSendCommand(id, MCI_PLAY, MCI_NOTIFY | MCI_FROM, reinterpret_cast<DWORD_PTR>(&play)),
            0u);
  Advance(1000);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  EXPECT_EQ(msg.wParam, MCI_NOTIFY_SUCCESSFUL);
  EXPECT_EQ(msg.lParam, static_cast<LPARAM>(id));
  // The first PeekMessage removed its message, so a second hit would mean that the completion was
  // posted twice.
  EXPECT_FALSE(PeekMessage(&msg, window, MM_MCINOTIFY, MM_MCINOTIFY, PM_REMOVE));
  DestroyWindow(window);
}

TEST(MciErrorText, KnownAndUnknownCodes) {
  char text[300];
  for (DWORD code : {MCIERR_INVALID_DEVICE_NAME, MCIERR_CANNOT_LOAD_DRIVER, MCIERR_FILE_NOT_FOUND,
                     MCIERR_MUST_USE_SHAREABLE, MCIERR_DEVICE_NOT_READY, MCIERR_HARDWARE}) {
    // Emptied for each code, so that text left by the code before cannot satisfy the length check.
    text[0] = '\0';
    EXPECT_TRUE(mciGetErrorString(code, text, sizeof text)) << code;
    EXPECT_GT(std::strlen(text), 10u) << code;
  }
  char other[300];
  mciGetErrorString(MCIERR_CANNOT_LOAD_DRIVER, text, sizeof text);
  mciGetErrorString(MCIERR_MUST_USE_SHAREABLE, other, sizeof other);
  EXPECT_STRNE(text, other);

  // An unknown code returns FALSE but still fills the buffer with a text that contains the number.
  EXPECT_FALSE(mciGetErrorString(9999, text, sizeof text));
  EXPECT_NE(std::strstr(text, "9999"), nullptr);

  char small[8];
  // A text too long for the buffer is cut and not refused: 8 bytes hold its first 7 characters and
  // the terminator, and the call returns TRUE.
  EXPECT_TRUE(mciGetErrorString(MCIERR_CANNOT_LOAD_DRIVER, small, sizeof small));
  mciGetErrorString(MCIERR_CANNOT_LOAD_DRIVER, text, sizeof text);
  EXPECT_EQ(std::string(small), std::string(text, 7));
}

}  // namespace
