/*
 * Models a CD drive as plain state shared by its devices: a disc, a tray flag and at most one
 * play, whose position is computed from the tick count when asked. A SimDevice keeps the drive
 * alive and acts on its state, while the play points back at the device that started it, so that
 * EndPlay can report the end there. Update, run by a device's Poll, finishes a play whose time is
 * up. Nothing here takes a lock, so calls must not overlap.
 */
#include "cdaudio/sim_drive.h"

#include "cdaudio/registry.h"
#include "win/kernel.h"
#include "win/mmsystem.h"

namespace cdaudio {

class SimulatedDrive::SimDevice : public Device {
 public:
  explicit SimDevice(std::shared_ptr<SimulatedDrive> drive) : drive_(std::move(drive)) {}
  // Clears the play's pointer to this device: the play goes on, and its end is not reported to a
  // destroyed object.
  ~SimDevice() override { drive_->Forget(this); }

  void Poll() override { drive_->Update(); }
  bool MediaPresent() override { return drive_->Present(); }

  bool GetToc(Toc& toc) override {
    if (!drive_->Present()) return false;
    toc = *drive_->disc_;
    return true;
  }

  Mode GetMode() override {
    SimulatedDrive& d = *drive_;
    if (d.trayOpen_) return Mode::Open;
    if (!d.disc_) return Mode::NotReady;
    return d.play_ ? Mode::Playing : Mode::Stopped;
  }

  std::uint32_t Position() override {
    SimulatedDrive& d = *drive_;
    if (!d.Present()) return 0;
    return d.play_ ? d.PlayPosition(*d.play_) : d.stoppedAt_;
  }

  int CurrentTrack() override {
    SimulatedDrive& d = *drive_;
    if (!d.Present()) return 0;
    // Each query uses up one stale answer: with a lag of 2, two queries after Play name the old
    // track and the third names the real one.
    if (d.lagLeft_ > 0) {
      --d.lagLeft_;
      return d.lagTrack_;
    }
    return d.TrackOf(Position());
  }

  DWORD Play(std::uint32_t from, std::uint32_t to, std::uint64_t token) override {
    SimulatedDrive& d = *drive_;
    if (!d.Present()) return MCIERR_DEVICE_NOT_READY;
    // A negative count is not decremented and so refuses every play; a positive one runs down to
    // zero.
    if (d.playErrorsLeft_ != 0) {
      if (d.playErrorsLeft_ > 0) --d.playErrorsLeft_;
      return d.playError_;
    }
    // Must come before play_ is replaced, while Position still answers for the old play or
    // stopping place.
    d.lagTrack_ = d.TrackOf(Position());
    d.lagLeft_ = d.lagQueries_;
    d.play_ = SimulatedDrive::Play{from, to, GetTickCount(), token, this};
    return 0;
  }

  DWORD Stop() override {
    SimulatedDrive& d = *drive_;
    if (!d.Present()) return MCIERR_DEVICE_NOT_READY;
    // Keeps the place reached and clears the play directly, not through EndPlay, so no end is
    // reported.
    if (d.play_) {
      d.stoppedAt_ = d.PlayPosition(*d.play_);
      d.play_.reset();
    }
    return 0;
  }

  DWORD SetDoor(bool open) override {
    SimulatedDrive& d = *drive_;
    if (open == d.trayOpen_) return 0;
    d.play_.reset();
    d.trayOpen_ = open;
    if (!open && d.disc_) {
      d.stoppedAt_ = d.disc_->tracks.empty() ? kLeadIn : d.disc_->tracks[0].start;
    }
    return 0;
  }

  std::string Text(int track, TextField field) override {
    SimulatedDrive& d = *drive_;
    auto it = d.text_.find({track, field});
    return d.Present() && it != d.text_.end() ? it->second : std::string();
  }

  void End(std::uint64_t token, PlayEnd how) const { ReportEnd(token, how); }

 private:
  std::shared_ptr<SimulatedDrive> drive_;
};

void SimulatedDrive::Insert(const std::vector<std::uint32_t>& trackFrames) {
  // Comes first because EndPlay sets stoppedAt_, which the new disc then resets.
  EndPlay(PlayEnd::Failed);
  Toc toc;
  // Lengths of 1000 and 2000 frames give tracks at 150 and 1150 and an end at 3150.
  std::uint32_t address = kLeadIn;
  for (std::uint32_t frames : trackFrames) {
    toc.tracks.push_back(Track{address, frames});
    address += frames;
  }
  toc.end = address;
  disc_ = std::move(toc);
  text_.clear();
  trayOpen_ = false;
  stoppedAt_ = kLeadIn;
}

void SimulatedDrive::SetText(int track, TextField field, std::string text) {
  text_[{track, field}] = std::move(text);
}

void SimulatedDrive::Remove() {
  EndPlay(PlayEnd::Failed);
  disc_.reset();
  trayOpen_ = false;
}

void SimulatedDrive::StartPlaying(int track, std::uint32_t offsetFrames) {
  if (!Present() || track < 1 || track > static_cast<int>(disc_->tracks.size())) return;
  EndPlay(PlayEnd::Failed);
  std::uint32_t from = disc_->tracks[track - 1].start + offsetFrames;
  if (from >= disc_->end) return;
  play_ = Play{from, disc_->end, GetTickCount(), 0, nullptr};
}

void SimulatedDrive::FailOpens(DWORD code, int count) {
  openError_ = code;
  // Code 0 would make Open report success without a device, so it switches the failures off
  // instead.
  openErrorsLeft_ = code == 0 ? 0 : count;
}

void SimulatedDrive::AnswerConfigure(LRESULT answer) {
  configureAnswer_ = answer;
}

LRESULT SimulatedDrive::Configure(HWND, const DRVCONFIGINFO&) {
  return configureAnswer_.value_or(DRVCNF_CANCEL);
}

void SimulatedDrive::LagCurrentTrack(int queries) {
  lagQueries_ = queries > 0 ? queries : 0;
}

void SimulatedDrive::RefusePlays(DWORD code, int count) {
  playError_ = code;
  playErrorsLeft_ = code == 0 ? 0 : count;
}

void SimulatedDrive::FailPlay() {
  EndPlay(PlayEnd::Failed);
}

std::optional<std::uint32_t> SimulatedDrive::NextDue() const {
  if (!play_) return std::nullopt;
  // The first tick at which the elapsed time covers the whole range.
  std::uint64_t frames = play_->to - play_->from;
  // Rounds up: at 75 frames a second one frame lasts 13.3 ms and is due after 14. At 13 ms
  // PlayPosition would still be short of the end.
  auto ms = static_cast<std::uint32_t>((frames * 1000 + kFramesPerSecond - 1) / kFramesPerSecond);
  return play_->startTick + ms;
}

DWORD SimulatedDrive::Open(bool, std::unique_ptr<Device>& device) {
  if (openErrorsLeft_ != 0) {
    if (openErrorsLeft_ > 0) --openErrorsLeft_;
    return openError_;
  }
  // shared_from_this needs the drive to be owned by a shared_ptr, as InstallSimulatedDrive
  // arranges.
  device = std::make_unique<SimDevice>(shared_from_this());
  return 0;
}

void SimulatedDrive::Update() {
  if (!play_) return;
  std::uint32_t elapsed = GetTickCount() - play_->startTick;
  // Compares distances from the start, not ticks, so a wrap of the 32-bit tick count does no harm:
  // from 0xFFFFFFF0 to 0x10 is 32 ms.
  if (elapsed >= *NextDue() - play_->startTick) EndPlay(PlayEnd::Finished);
}

std::uint32_t SimulatedDrive::PlayPosition(const Play& play) const {
  std::uint64_t elapsed = GetTickCount() - play.startTick;
  std::uint64_t at = play.from + elapsed * kFramesPerSecond / 1000;
  // Time may run past the range before Update notices, so the position is held at its end.
  return at < play.to ? static_cast<std::uint32_t>(at) : play.to;
}

void SimulatedDrive::EndPlay(PlayEnd how) {
  if (!play_) return;
  // Copied and cleared before the report, so that whoever receives it finds the drive stopped and
  // may start a new play at once.
  Play ended = *play_;
  stoppedAt_ = how == PlayEnd::Finished ? ended.to : PlayPosition(ended);
  play_.reset();
  if (ended.owner != nullptr) ended.owner->End(ended.token, how);
}

int SimulatedDrive::TrackOf(std::uint32_t address) const {
  return disc_ ? TrackAt(*disc_, address) : 0;
}

void SimulatedDrive::Forget(const SimDevice* device) {
  if (play_ && play_->owner == device) play_->owner = nullptr;
}

SimulatedDrive& InstallSimulatedDrive() {
  auto drive = std::make_shared<SimulatedDrive>();
  InstallDriver(drive);
  // The reference stays valid while the registry or a device still holds the drive.
  return *drive;
}

}  // namespace cdaudio
