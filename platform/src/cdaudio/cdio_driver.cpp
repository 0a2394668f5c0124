/*
 * Opens the disc the settings choose and pairs it with a playback engine that suits it.
 * CdioDriver::Open reads the settings anew on each call, tries the image, the named drive, or the
 * first drive and then the demo disc, and hands the opened disc to a CdioDevice. The device and
 * its engine share that disc: questions about the contents go to the disc, those about the play to
 * the engine. Poll refreshes the disc first, so that the engine and the check for a lost disc see
 * its present state.
 */
#include "cdaudio/cdio_driver.h"

#include <cdio/cdio.h>
#include <sys/stat.h>

#include <cstdlib>

#include "cdaudio/config_dialog.h"
#include "cdaudio/kernel_drives.h"
#include "cdaudio/output/audio_output.h"
#include "cdaudio/playback.h"
#include "cdaudio/settings.h"
#include "cdaudio/source/cdio_disc.h"
#include "win/kernel.h"
#include "win/mmsystem.h"

namespace cdaudio {
namespace {

class CdioDevice : public Device {
 public:
  CdioDevice(std::shared_ptr<CdioDisc> disc, bool analog) : disc_(std::move(disc)) {
    if (analog) {
      playback_ = MakeAnalogPlayback(disc_);
    } else if (AudioOutputFactoryInstalled()) {
      playback_ = MakeDigitalPlayback(disc_, MakeAudioOutput());
    } else {
      playback_ = MakeRemotePlayback(disc_);
    }
    playback_->SetEndListener([this](std::uint64_t token, PlayEnd how) { ReportEnd(token, how); });
  }
  // The engine goes first, while the device is still whole: its listener holds this, and the
  // thread of a digital engine may report an end until the engine's destructor has joined it.
  ~CdioDevice() override { playback_.reset(); }

  void Poll() override {
    disc_->Refresh();
    playback_->Poll();
    // The disc gone or replaced under a play: the play ends, as a drive's does when its disc
    // goes, rather than play on from files the screen no longer shows.
    if (playing_ && (!disc_->Present() || !disc_->HasIdentity(playIdentity_))) {
      playing_ = false;
      // playing_ stays set when a play ends by itself, so the engine is asked as well; otherwise
      // an end already reported would be followed by a failure.
      if (playback_->GetMode() == Mode::Playing) {
        playback_->Stop();
        ReportEnd(token_, PlayEnd::Failed);
      }
    }
  }

  bool MediaPresent() override { return disc_->Present(); }
  bool GetToc(Toc& toc) override { return disc_->GetToc(toc); }
  std::string Text(int track, TextField field) override { return disc_->Text(track, field); }

  Mode GetMode() override {
    if (disc_->TrayOpen()) return Mode::Open;
    if (!disc_->Present()) return Mode::NotReady;
    return playback_->GetMode();
  }

  std::uint32_t Position() override {
    Toc toc;
    if (!disc_->GetToc(toc) || toc.tracks.empty()) return 0;
    std::uint32_t at = playback_->Position();
    // Before the first play, or after a disc change: the start of the disc.
    return at < toc.tracks[0].start || at > toc.end ? toc.tracks[0].start : at;
  }

  DWORD Play(std::uint32_t from, std::uint32_t to, std::uint64_t token) override {
    DWORD error = playback_->Start(from, to, token);
    playing_ = error == 0;
    // Kept for Poll, which takes a different identity later on as a disc swapped under the play.
    playIdentity_ = disc_->Identity();
    token_ = token;
    return error;
  }

  DWORD Stop() override {
    playing_ = false;
    playback_->Stop();
    return 0;
  }

  DWORD SetDoor(bool open) override {
    // The play ends before the tray moves. playing_ is left set, but the next Poll that misses the
    // disc finds the engine stopped and reports no failure.
    if (open) playback_->Stop();
    return disc_->SetTray(open);
  }

 private:
  std::shared_ptr<CdioDisc> disc_;
  std::unique_ptr<Playback> playback_;
  bool playing_ = false;  // a play was started and not stopped since
  DiscIdentity playIdentity_;
  std::uint64_t token_ = 0;
};

bool Exists(const std::string& path) {
  struct stat st {};
  return !path.empty() && stat(path.c_str(), &st) == 0;
}

}  // namespace

std::vector<std::string> Drives() {
  std::vector<std::string> drives;
  if (KernelHasNoCdDrive()) return drives;
  char** list = cdio_get_devices(DRIVER_DEVICE);
  // The list ends with a null entry; its strings are copied before it is freed.
  for (char** d = list; d != nullptr && *d != nullptr; ++d) drives.emplace_back(*d);
  if (list != nullptr) cdio_free_device_list(list);
  return drives;
}

namespace {

// The first drive libcdio finds, or "".
std::string FirstDrive() {
  std::vector<std::string> drives = Drives();
  return drives.empty() ? "" : drives.front();
}

class CdioDriver : public Driver {
 public:
  DWORD Open(bool shareable, std::unique_ptr<Device>& device) override {
    Settings settings = ReadSettings();
    DiscSource source;
    source.paranoia = settings.paranoia;
    source.readSpeed = settings.readSpeed;
    std::unique_ptr<CdioDisc> disc;
    // Stands when no drive is found, which sends the last branch below on to the demo disc.
    DWORD error = MCIERR_CANNOT_LOAD_DRIVER;
    if (!settings.image.empty()) {
      source.path = settings.image;
      source.image = true;
      error = CdioDisc::Open(source, shareable, disc);
    } else if (!settings.device.empty()) {
      source.path = settings.device;
      error = CdioDisc::Open(source, shareable, disc);
    } else {
      source.path = FirstDrive();
      if (!source.path.empty()) error = CdioDisc::Open(source, shareable, disc);
      // Only the lack of a usable drive leads to the demo disc. Another error, such as a drive
      // held by someone who does not share, is returned, and so is any error of a configured image
      // or drive.
      if (error == MCIERR_CANNOT_LOAD_DRIVER && Exists(DemoDiscPath())) {
        source.path = DemoDiscPath();
        source.image = true;
        error = CdioDisc::Open(source, shareable, disc);
      }
    }
    if (error != 0) return error;
    // An image has no analog output of its own, so the analog setting counts for drives only.
    bool image = disc->IsImage();
    device = std::make_unique<CdioDevice>(std::move(disc), settings.analog && !image);
    return 0;
  }

  bool CanConfigure() override { return true; }
  LRESULT Configure(HWND owner, const DRVCONFIGINFO&) override { return RunConfigDialog(owner); }
};

}  // namespace

std::shared_ptr<Driver> MakeCdioDriver() {
  return std::make_shared<CdioDriver>();
}

std::string DemoDiscPath() {
  // An empty variable counts as unset. A path given here is returned without a look at the disk;
  // Open checks that it exists.
  if (const char* env = std::getenv("SPINDEX_DEMO_DISC"); env != nullptr && *env != '\0') {
    return env;
  }
  char dir[1024];
  GetSystemDirectory(dir, sizeof dir);
  std::string installed = std::string(dir) + "/../../share/spindex/demo.cue";
  if (Exists(installed)) return installed;
  return SPINDEX_BUILD_DEMO_DISC;
}

}  // namespace cdaudio
