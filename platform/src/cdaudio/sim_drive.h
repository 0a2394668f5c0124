// The simulated CD drive, for tests and the scenario runner: discs given by track lengths, a
// tray, a disc already playing, and injected failures, all on the host clock (GetTickCount).
//
// Time: a play's position is where it started plus the host time elapsed since, and the play
// ends when that reaches the end of its range. Nothing happens between calls: the end is noticed
// when the MCI layer next polls the device, which it does before every command and in
// mci::Poll(). A runner that advances virtual time should stop at NextDue() and call mci::Poll()
// there, so that the completion message is posted at the right moment.
//
// The drive is shared by every device opened on it; the functions below act at once, whatever
// is open (a disc taken out while playing fails the play with MCI_NOTIFY_FAILURE).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cdaudio/device.h"

namespace cdaudio {

class SimulatedDrive : public Driver, public std::enable_shared_from_this<SimulatedDrive> {
 public:
  // A disc whose tracks have these lengths (in frames) is put in: tray closed, stopped at the
  // start of track 1. The first track starts at address 150, the others follow without gaps.
  void Insert(const std::vector<std::uint32_t>& trackFrames);
  // CD-Text of the disc in the drive: text for 1-based track (0: the disc). A new disc has none.
  void SetText(int track, TextField field, std::string text);
  // The disc is taken out; the drive is empty with its tray closed.
  void Remove();
  // Plays from 1-based track at offset frames into it to the end of the disc, as if another
  // program had started it. No completion message belongs to this play.
  void StartPlaying(int track, std::uint32_t offsetFrames);
  // The next count open attempts (count < 0: every one) fail with code.
  void FailOpens(DWORD code, int count = -1);
  // After each play, MCI_STATUS_CURRENT_TRACK keeps naming the track of before the play for
  // this many queries.
  void LagCurrentTrack(int queries);
  // The next count plays (count < 0: every one) are refused with code.
  void RefusePlays(DWORD code, int count = -1);
  // The play in progress fails now: the drive stops and its completion message says failure.
  void FailPlay();
  // From now on the drive has a configuration dialog, which answers at once with answer (a
  // DRVCNF_ code) without showing anything.
  void AnswerConfigure(LRESULT answer);

  // The tick at which the play in progress ends; nothing when none is playing.
  std::optional<std::uint32_t> NextDue() const;

  DWORD Open(bool shareable, std::unique_ptr<Device>& device) override;
  bool CanConfigure() override { return configureAnswer_.has_value(); }
  LRESULT Configure(HWND owner, const DRVCONFIGINFO& info) override;

 private:
  class SimDevice;

  struct Play {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    std::uint32_t startTick = 0;
    std::uint64_t token = 0;
    const SimDevice* owner = nullptr;  // null for a play no device started
  };

  bool Present() const { return disc_ && !trayOpen_; }
  void Update();
  std::uint32_t PlayPosition(const Play& play) const;
  void EndPlay(PlayEnd how);
  int TrackOf(std::uint32_t address) const;
  void Forget(const SimDevice* device);

  std::optional<Toc> disc_;
  std::map<std::pair<int, TextField>, std::string> text_;
  bool trayOpen_ = false;
  std::optional<Play> play_;
  std::uint32_t stoppedAt_ = kLeadIn;
  DWORD openError_ = 0;
  int openErrorsLeft_ = 0;
  DWORD playError_ = 0;
  int playErrorsLeft_ = 0;
  int lagQueries_ = 0;
  int lagLeft_ = 0;
  int lagTrack_ = 0;
  std::optional<LRESULT> configureAnswer_;
};

// Installs a fresh simulated drive (empty, tray closed) as the driver behind "mcicda.drv".
SimulatedDrive& InstallSimulatedDrive();

}  // namespace cdaudio
