// mciSendCommand: the table of open devices and the commands of the CD-audio device type.

#include <strings.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "cdaudio/device.h"
#include "mci/control.h"
#include "mci/driver_lookup.h"
#include "mci/log.h"
#include "mci/notify.h"
#include "mci/time_format.h"
#include "win/kernel.h"
#include "win/mmsystem.h"

namespace mci {
namespace {

// One entry of the device table. It owns the driver's device, so erasing the entry destroys the
// device. timeFormat is the unit in which positions and lengths of this device are taken and
// given; it starts as MSF and MCI_SET changes it.
struct OpenDevice {
  std::unique_ptr<cdaudio::Device> device;
  bool shareable = false;
  DWORD timeFormat = MCI_FORMAT_MSF;
};

// The flags a command carries out, and those it knows of but does not carry out.
struct CommandFlags {
  UINT message;
  DWORD supported;
  DWORD unsupported;
};

// Flags that every command in the table accepts.
constexpr DWORD kAlways = MCI_NOTIFY | MCI_WAIT;

// clang-format off
constexpr CommandFlags kCommands[] = {
  {MCI_OPEN,    kAlways | MCI_OPEN_SHAREABLE | MCI_OPEN_TYPE | MCI_OPEN_TYPE_ID,
                MCI_OPEN_ELEMENT | MCI_OPEN_ELEMENT_ID | MCI_OPEN_ALIAS},
  {MCI_CLOSE,   kAlways, 0},
  {MCI_PLAY,    kAlways | MCI_FROM | MCI_TO, MCI_TRACK},
  {MCI_STOP,    kAlways, 0},
  {MCI_SET,     kAlways | MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED | MCI_SET_TIME_FORMAT, 0},
  {MCI_STATUS,  kAlways | MCI_STATUS_ITEM | MCI_TRACK | MCI_STATUS_START, 0},
  {MCI_SYSINFO, kAlways | MCI_SYSINFO_QUANTITY | MCI_SYSINFO_NAME,
                MCI_SYSINFO_OPEN | MCI_SYSINFO_INSTALLNAME},
  {MCI_INFO,    kAlways | MCI_TRACK | MCI_INFO_CD_TITLE | MCI_INFO_CD_PERFORMER | MCI_INFO_CD_TOC,
                0},
  // Commands of the interface that this device type does not offer.
  {MCI_SEEK, kAlways, 0}, {MCI_PAUSE, kAlways, 0}, {MCI_RESUME, kAlways, 0},
  {MCI_GETDEVCAPS, kAlways, 0},
};
// clang-format on

std::mutex& Lock() {
  // Guards the device table. mciSendCommand and Poll hold it for their whole run and it is not
  // recursive, so nothing they call may enter either of them again on the same thread.
  static std::mutex mutex;
  return mutex;
}

// Open devices by id. Use it only with Lock held.
std::map<MCIDEVICEID, OpenDevice>& Devices() {
  static std::map<MCIDEVICEID, OpenDevice> devices;
  return devices;
}

// Returns null for an unknown id. The pointer stays good until that entry is erased, because a map
// does not move its entries.
OpenDevice* Find(MCIDEVICEID id) {
  auto it = Devices().find(id);
  return it != Devices().end() ? &it->second : nullptr;
}

// The first token is 1. A fresh one for each play lets Arm, Disarm and the end listener name one
// particular play rather than just its device.
std::uint64_t NextToken() {
  static std::atomic<std::uint64_t> counter{0};
  return ++counter;
}

// Reads any command's block through the generic one, which relies on dwCallback standing first in
// it. The window is the low word. The block is dereferenced, so callers must rule out 0 before.
HWND Callback(DWORD_PTR params) {
  return static_cast<HWND>(LOWORD(reinterpret_cast<const MCI_GENERIC_PARMS*>(params)->dwCallback));
}

// An unknown flag outranks an unsupported one. MCI_PLAY with MCI_TRACK gives
// MCIERR_UNSUPPORTED_FUNCTION; add a bit from neither set and it gives
// MCIERR_UNRECOGNIZED_KEYWORD.
DWORD CheckFlags(const CommandFlags& command, DWORD flags) {
  if (flags & ~(command.supported | command.unsupported)) return MCIERR_UNRECOGNIZED_KEYWORD;
  if (flags & command.unsupported) return MCIERR_UNSUPPORTED_FUNCTION;
  return 0;
}

// The driver is looked up before sharing is checked, so a driver that is not installed is reported
// even while another device is open. The table and wDeviceID change only after the driver's own
// Open has succeeded.
DWORD Open(DWORD flags, DWORD_PTR params) {
  if (params == 0) return MCIERR_NULL_PARAMETER_BLOCK;
  auto* p = reinterpret_cast<MCI_OPEN_PARMS*>(params);
  if (!(flags & MCI_OPEN_TYPE)) return MCIERR_MISSING_PARAMETER;
  if (flags & MCI_OPEN_TYPE_ID) {
    // With MCI_OPEN_TYPE_ID the pointer field carries a number in its low word and must not be
    // read as a string.
    if (LOWORD(reinterpret_cast<std::uintptr_t>(p->lpstrDeviceType)) != MCI_DEVTYPE_CD_AUDIO) {
      return MCIERR_INVALID_DEVICE_NAME;
    }
  } else if (p->lpstrDeviceType == nullptr || strcasecmp(p->lpstrDeviceType, "cdaudio") != 0) {
    return MCIERR_INVALID_DEVICE_NAME;
  }
  bool shareable = (flags & MCI_OPEN_SHAREABLE) != 0;

  std::shared_ptr<cdaudio::Driver> driver;
  if (DWORD error = LoadCdAudioDriver(driver)) return error;
  // Both sides must agree to share: a request without MCI_OPEN_SHAREABLE, or one open device
  // without it, is enough to refuse.
  for (const auto& [id, open] : Devices()) {
    if (!shareable || !open.shareable) return MCIERR_MUST_USE_SHAREABLE;
  }
  std::unique_ptr<cdaudio::Device> device;
  if (DWORD error = driver->Open(shareable, device)) return error;

  // Takes the lowest free id, so ids are used again after a close: with 1 and 3 open, the next is
  // 2.
  MCIDEVICEID id = 1;
  while (Devices().contains(id)) ++id;
  // The listener gets only the token; the device id and window of the play were given to Arm under
  // it.
  device->SetEndListener([](std::uint64_t token, cdaudio::PlayEnd how) { Ended(token, how); });
  Devices()[id] = OpenDevice{std::move(device), shareable, MCI_FORMAT_MSF};
  p->wDeviceID = id;
  return 0;
}

// Copies text into a caller's buffer of size bytes, cut when it does not fit.
DWORD Answer(const std::string& text, LPSTR out, DWORD size) {
  // With no room even for the zero, nothing is written. Otherwise a cut answer is still delivered
  // along with the error: "abcd" into 4 bytes leaves "abc" and returns MCIERR_PARAM_OVERFLOW.
  if (size == 0) return MCIERR_PARAM_OVERFLOW;
  std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return n < text.size() ? MCIERR_PARAM_OVERFLOW : 0;
}

// Needs no open device, since the answer comes from the installed entries. When both flags are
// given, the quantity is answered and the name is not.
DWORD Sysinfo(DWORD flags, DWORD_PTR params) {
  if (params == 0) return MCIERR_NULL_PARAMETER_BLOCK;
  auto* p = reinterpret_cast<MCI_SYSINFO_PARMS*>(params);
  if (!(flags & (MCI_SYSINFO_QUANTITY | MCI_SYSINFO_NAME))) return MCIERR_MISSING_PARAMETER;
  if (p->lpstrReturn == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  std::vector<std::string> names;
  // Type 0 is answered like CD audio. Any other type leaves the list empty, so its quantity is 0
  // and every number is out of range.
  if (p->wDeviceType == MCI_DEVTYPE_CD_AUDIO || p->wDeviceType == 0) {
    names = InstalledCdAudioDevices();
  }
  if (flags & MCI_SYSINFO_QUANTITY) {
    if (p->dwRetSize < sizeof(DWORD)) return MCIERR_PARAM_OVERFLOW;
    auto count = static_cast<DWORD>(names.size());
    // The count goes into the text buffer as a binary DWORD, copied bytewise because that buffer
    // need not be aligned for one.
    std::memcpy(p->lpstrReturn, &count, sizeof count);
    return 0;
  }
  if (p->dwNumber < 1 || p->dwNumber > names.size()) return MCIERR_OUTOFRANGE;
  return Answer(names[p->dwNumber - 1], p->lpstrReturn, p->dwRetSize);
}

// The table of contents as MCI_INFO_CD_TOC gives it.
std::string TocText(const cdaudio::Toc& toc) {
  // Two tracks starting at 150 and 15000 on a disc ending at 30000 give "1 2 30000 150 15000".
  std::string text = "1 " + std::to_string(toc.tracks.size()) + ' ' + std::to_string(toc.end);
  for (const cdaudio::Track& track : toc.tracks) text += ' ' + std::to_string(track.start);
  return text;
}

DWORD Info(const OpenDevice& open, DWORD flags, DWORD_PTR params) {
  constexpr DWORD kItems = MCI_INFO_CD_TITLE | MCI_INFO_CD_PERFORMER | MCI_INFO_CD_TOC;
  if (params == 0) return MCIERR_NULL_PARAMETER_BLOCK;
  auto* p = reinterpret_cast<MCI_CD_INFO_PARMS*>(params);
  DWORD item = flags & kItems;
  if (item == 0) return MCIERR_MISSING_PARAMETER;
  // Two or three item bits together equal none of the single values, so asking for several at once
  // is refused here.
  if (item != MCI_INFO_CD_TITLE && item != MCI_INFO_CD_PERFORMER && item != MCI_INFO_CD_TOC) {
    return MCIERR_FLAGS_NOT_COMPATIBLE;
  }
  if (p->lpstrReturn == nullptr) return MCIERR_NULL_PARAMETER_BLOCK;
  cdaudio::Toc toc;
  if (!open.device->GetToc(toc)) return MCIERR_DEVICE_NOT_READY;
  if (item == MCI_INFO_CD_TOC) return Answer(TocText(toc), p->lpstrReturn, p->dwRetSize);
  // Without MCI_TRACK the device is asked about track 0; real tracks count from 1.
  int track = 0;
  if (flags & MCI_TRACK) {
    if (p->dwTrack < 1 || p->dwTrack > toc.tracks.size()) return MCIERR_OUTOFRANGE;
    track = static_cast<int>(p->dwTrack);
  }
  auto field =
      item == MCI_INFO_CD_TITLE ? cdaudio::TextField::Title : cdaudio::TextField::Performer;
  return Answer(open.device->Text(track, field), p->lpstrReturn, p->dwRetSize);
}

DWORD Play(MCIDEVICEID id, OpenDevice& open, DWORD flags, DWORD_PTR params) {
  // A plain play may come without a block. These are the flags that make the code below read it,
  // so p stays untouched when it is null.
  if ((flags & (MCI_NOTIFY | MCI_FROM | MCI_TO)) && params == 0) {
    return MCIERR_NULL_PARAMETER_BLOCK;
  }
  const auto* p = reinterpret_cast<const MCI_PLAY_PARMS*>(params);
  cdaudio::Device& device = *open.device;
  cdaudio::Toc toc;
  if (!device.GetToc(toc) || toc.tracks.empty()) return MCIERR_DEVICE_NOT_READY;
  // Defaults for a play without MCI_FROM or MCI_TO: from the present position to the end of the
  // disc. ToAddress replaces them with the caller's values.
  std::uint32_t from = device.Position();
  std::uint32_t to = toc.end;
  if ((flags & MCI_FROM) && !ToAddress(open.timeFormat, p->dwFrom, toc, from)) {
    return MCIERR_OUTOFRANGE;
  }
  if ((flags & MCI_TO) && !ToAddress(open.timeFormat, p->dwTo, toc, to)) return MCIERR_OUTOFRANGE;
  // Refuses empty and backward ranges before anything is armed. A play without MCI_FROM also ends
  // here when the position has already reached the end.
  if (from >= to) return MCIERR_OUTOFRANGE;

  std::uint64_t token = NextToken();
  // Armed before the device starts, so that an end reported at once already finds its token.
  // Without MCI_NOTIFY the window is 0.
  Arm(id, token, (flags & MCI_NOTIFY) ? Callback(params) : 0);
  if (DWORD error = device.Play(from, to, token)) {
    Disarm(token);
    return error;
  }
  if (flags & MCI_WAIT) {
    // Lock stays held during this wait, so commands and Poll from other threads wait too. The
    // device must therefore be polled here to notice its own end.
    while (device.GetMode() == cdaudio::Mode::Playing) {
      BusyWaitSlice();
      device.Poll();
    }
  }
  return 0;
}

DWORD Stop(MCIDEVICEID id, OpenDevice& open) {
  // Settled first, so the pending play is reported as aborted before the device's Stop can report
  // an end of its own.
  Settle(id, MCI_NOTIFY_ABORTED);
  return open.device->Stop();
}

// The time format is applied before the door is moved, so a door error leaves the new format in
// place.
DWORD Set(MCIDEVICEID id, OpenDevice& open, DWORD flags, DWORD_PTR params) {
  constexpr DWORD kDoor = MCI_SET_DOOR_OPEN | MCI_SET_DOOR_CLOSED;
  if (!(flags & (kDoor | MCI_SET_TIME_FORMAT))) return MCIERR_MISSING_PARAMETER;
  if ((flags & kDoor) == kDoor) return MCIERR_FLAGS_NOT_COMPATIBLE;
  if (flags & MCI_SET_TIME_FORMAT) {
    if (params == 0) return MCIERR_NULL_PARAMETER_BLOCK;
    DWORD format = reinterpret_cast<const MCI_SET_PARMS*>(params)->dwTimeFormat;
    if (!IsCdTimeFormat(format)) return MCIERR_BAD_TIME_FORMAT;
    open.timeFormat = format;
  }
  if (flags & kDoor) {
    if (DWORD error = open.device->SetDoor((flags & MCI_SET_DOOR_OPEN) != 0)) return error;
    // Only a play that the door has really ended is reported as aborted; one that goes on keeps
    // its pending notification.
    if (open.device->GetMode() != cdaudio::Mode::Playing) Settle(id, MCI_NOTIFY_ABORTED);
  }
  return 0;
}

DWORD ModeValue(cdaudio::Mode mode) {
  switch (mode) {
    case cdaudio::Mode::NotReady:
      return MCI_MODE_NOT_READY;
    case cdaudio::Mode::Open:
      return MCI_MODE_OPEN;
    case cdaudio::Mode::Stopped:
      return MCI_MODE_STOP;
    case cdaudio::Mode::Playing:
      return MCI_MODE_PLAY;
    case cdaudio::Mode::Paused:
      return MCI_MODE_PAUSE;
    case cdaudio::Mode::Seeking:
      return MCI_MODE_SEEK;
  }
  // Reached only by a value outside the enumeration. With no default case above, the compiler can
  // warn when a new mode is left out.
  return MCI_MODE_NOT_READY;
}

// The answer to a status item that needs the disc, into answer.
DWORD DiscStatus(const OpenDevice& open, DWORD flags, const MCI_STATUS_PARMS& p, DWORD& answer) {
  cdaudio::Device& device = *open.device;
  cdaudio::Toc toc;
  if (!device.GetToc(toc)) return MCIERR_DEVICE_NOT_READY;
  bool trackGiven = (flags & MCI_TRACK) != 0;
  // Checked before the item is looked at, so a bad track is an error even for items that take no
  // track, such as the number of tracks.
  if (trackGiven && (p.dwTrack < 1 || p.dwTrack > toc.tracks.size())) return MCIERR_OUTOFRANGE;
  switch (p.dwItem) {
    case MCI_STATUS_NUMBER_OF_TRACKS:
      answer = static_cast<DWORD>(toc.tracks.size());
      return 0;
    case MCI_STATUS_LENGTH:
      if (trackGiven) {
        answer = FromLength(open.timeFormat, toc.tracks[p.dwTrack - 1].frames);
      } else {
        // Measured from the first track's start, not from address 0: a start of 150 and an end of
        // 30150 give 30000 frames. A disc without tracks has length 0.
        answer =
            FromLength(open.timeFormat, toc.tracks.empty() ? 0 : toc.end - toc.tracks[0].start);
      }
      return 0;
    case MCI_STATUS_POSITION: {
      std::uint32_t address = device.Position();
      if (trackGiven) address = toc.tracks[p.dwTrack - 1].start;
      // MCI_STATUS_START outranks a given track, which outranks the present position.
      if ((flags & MCI_STATUS_START) && !toc.tracks.empty()) address = toc.tracks[0].start;
      answer = FromAddress(open.timeFormat, address, toc);
      return 0;
    }
    case MCI_STATUS_CURRENT_TRACK:
      answer = static_cast<DWORD>(device.CurrentTrack());
      return 0;
    default:
      return MCIERR_BAD_CONSTANT;
  }
}

// Items that can be answered without a table of contents are handled here, so they work with no
// disc in the drive. The rest go to DiscStatus, and dwReturn is written only if that succeeds.
DWORD Status(const OpenDevice& open, DWORD flags, DWORD_PTR params) {
  if (params == 0) return MCIERR_NULL_PARAMETER_BLOCK;
  auto* p = reinterpret_cast<MCI_STATUS_PARMS*>(params);
  if (!(flags & MCI_STATUS_ITEM)) return MCIERR_MISSING_PARAMETER;
  cdaudio::Device& device = *open.device;
  switch (p->dwItem) {
    case MCI_STATUS_MEDIA_PRESENT:
      p->dwReturn = device.MediaPresent() ? TRUE : FALSE;
      return 0;
    case MCI_STATUS_MODE:
      p->dwReturn = ModeValue(device.GetMode());
      return 0;
    case MCI_STATUS_READY: {
      cdaudio::Mode mode = device.GetMode();
      p->dwReturn = mode != cdaudio::Mode::NotReady && mode != cdaudio::Mode::Open;
      return 0;
    }
    case MCI_STATUS_TIME_FORMAT:
      p->dwReturn = open.timeFormat;
      return 0;
    default: {
      DWORD answer = 0;
      DWORD error = DiscStatus(open, flags, *p, answer);
      if (error == 0) p->dwReturn = answer;
      return error;
    }
  }
}

DWORD DeviceCommand(MCIDEVICEID id, UINT message, DWORD flags, DWORD_PTR params) {
  // Only MCI_CLOSE treats this id as all devices, and it succeeds even when none is open. Any
  // other command looks it up like an ordinary id.
  if (id == MCI_ALL_DEVICE_ID && message == MCI_CLOSE) {
    for (const auto& [each, open] : Devices()) Settle(each, MCI_NOTIFY_ABORTED);
    Devices().clear();
    return 0;
  }
  OpenDevice* open = Find(id);
  if (open == nullptr) return MCIERR_INVALID_DEVICE_ID;
  // Polled before the command acts, so a play that has already run out can be noticed as finished
  // before a stop or close reports it as aborted.
  open->device->Poll();
  switch (message) {
    case MCI_CLOSE:
      Settle(id, MCI_NOTIFY_ABORTED);
      // After this the open pointer is dangling, so nothing may use it.
      Devices().erase(id);
      return 0;
    case MCI_PLAY:
      return Play(id, *open, flags, params);
    case MCI_STOP:
      return Stop(id, *open);
    case MCI_SET:
      return Set(id, *open, flags, params);
    case MCI_STATUS:
      return Status(*open, flags, params);
    case MCI_INFO:
      return Info(*open, flags, params);
    // Commands that are in the table but not offered end here, after the device id has been found
    // valid.
    default:
      return MCIERR_UNSUPPORTED_FUNCTION;
  }
}

}  // namespace

void Poll() {
  std::lock_guard lock(Lock());
  for (auto& [id, open] : Devices()) open.device->Poll();
}

}  // namespace mci

MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, DWORD_PTR params) {
  using namespace mci;
  std::lock_guard lock(Lock());
  // Used for the log line alone; the command below may erase this entry.
  const OpenDevice* open = Find(deviceId);
  // Logged before the checks, so refused and unknown commands appear as well.
  LogCommand(message, flags, params, open != nullptr ? open->timeFormat : MCI_FORMAT_MSF);

  const CommandFlags* command = nullptr;
  for (const CommandFlags& c : kCommands) {
    if (c.message == message) command = &c;
  }
  if (command == nullptr) return MCIERR_UNRECOGNIZED_COMMAND;
  // Checked for all commands at once, because Callback reads the block.
  if ((flags & MCI_NOTIFY) && params == 0) return MCIERR_NULL_PARAMETER_BLOCK;

  DWORD error = CheckFlags(*command, flags);
  if (error == 0) {
    switch (message) {
      case MCI_OPEN:
        error = Open(flags, params);
        // The caller had no id yet, so the notification below takes the new one.
        if (error == 0) deviceId = reinterpret_cast<const MCI_OPEN_PARMS*>(params)->wDeviceID;
        break;
      case MCI_SYSINFO:
        error = Sysinfo(flags, params);
        break;
      default:
        error = DeviceCommand(deviceId, message, flags, params);
        break;
    }
  }
  // A play's message comes when it ends; every other command is complete when it returns.
  if (error == 0 && (flags & MCI_NOTIFY) && message != MCI_PLAY) {
    Notify(Callback(params), MCI_NOTIFY_SUCCESSFUL, deviceId);
  }
  return error;
}
