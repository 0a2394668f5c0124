#include "desktop/mpris.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "cdaudio/helper/helper.h"
#include "cdaudio/helper/socket.h"
#include "cdaudio/settings.h"
#include "desktop/sd_bus.h"
#include "desktop/view_store.h"
#include "resources/resource.h"
#include "win/windows.h"

namespace desktop {
namespace {

constexpr char kBusName[] = "org.mpris.MediaPlayer2.spindex";
constexpr char kPath[] = "/org/mpris/MediaPlayer2";
constexpr char kRoot[] = "org.mpris.MediaPlayer2";
constexpr char kPlayer[] = "org.mpris.MediaPlayer2.Player";
constexpr char kNoTrack[] = "/org/mpris/MediaPlayer2/TrackList/NoTrack";
constexpr std::int64_t kSecond = 1000000;  // MPRIS times are microseconds

// sd-bus, loaded by the bus thread before it connects; every use below comes after.
const SdBus* sd = nullptr;

std::string TrackId(const PLAYERVIEW& v) {
  if (!v.discReady || v.track < 1) return kNoTrack;
  return "/io/github/spindex/disc" + std::to_string(v.discId) + "/track" + std::to_string(v.track);
}

const char* PlaybackStatus(const PLAYERVIEW& v) {
  if (v.playing) return "Playing";
  return v.paused ? "Paused" : "Stopped";
}

// The elapsed time shown counts whole seconds; while playing the position runs on from the
// moment it was shown, up to the next second.
std::int64_t PositionUs(const PLAYERVIEW& v) {
  if (!v.discReady) return 0;
  std::int64_t us = static_cast<std::int64_t>(v.elapsedSeconds) * kSecond;
  if (v.playing) {
    const DWORD since = GetTickCount() - v.elapsedTick;
    us += static_cast<std::int64_t>(std::min<DWORD>(since, 999)) * 1000;
  }
  return us;
}

// The volume of digital playback in per mille, as kept in the settings file, and whether the
// driver plays through the drive's own output (then the volume is the drive's: 1.0).
std::atomic<int> volumePerMille{1000};
std::atomic<bool> analogPlayback{false};

// Both read and written on the program's thread, the one that uses the profile functions: the
// bus thread posts these as timer callbacks.
void ReadVolume(HWND, UINT, UINT, DWORD) {
  const int stored = static_cast<int>(GetPrivateProfileInt(cdaudio::helper::kVolumeSection,
                                                           cdaudio::helper::kVolumeKey, 1000,
                                                           cdaudio::helper::kVolumeFile));
  volumePerMille = std::clamp(stored, 0, 1000);
  const cdaudio::Settings settings = cdaudio::ReadSettings();
  analogPlayback = settings.analog && settings.image.empty();
}

void WriteVolume(HWND, UINT, UINT, DWORD) {
  WritePrivateProfileString(cdaudio::helper::kVolumeSection, cdaudio::helper::kVolumeKey,
                            std::to_string(volumePerMille.load()).c_str(),
                            cdaudio::helper::kVolumeFile);
}

// Runs proc on the program's thread, which must be running its message loop.
void OnProgramThread(TIMERPROC proc) {
  PostMessage(0, WM_TIMER, 0, reinterpret_cast<LPARAM>(proc));
}

// Tells a running playback helper the new volume; one that is not running starts its next play
// at the stored volume.
void TellHelper(int perMille) {
  std::string error;
  const std::string path = cdaudio::helper::SocketPath(error);
  int fd = -1;
  if (path.empty() ||
      cdaudio::helper::Connect(path, 100, fd) != cdaudio::helper::ConnectResult::Connected) {
    return;
  }
  cdaudio::helper::Channel channel(fd);
  std::string answer;
  channel.Ask("VOLUME " + std::to_string(perMille), answer, 200);
}

double Volume() {
  return analogPlayback ? 1.0 : volumePerMille / 1000.0;
}

bool Can(const PLAYERVIEW& v, WORD button) {
  return v.window != 0 && v.windowEnabled && (v.enabledButtons & button) != 0;
}

class Mpris {
 public:
  // The thread is never joined: it may sit in a bus call when the program ends, and the
  // program's end ends it.
  void Start() {
    if (started_ || wake_ < 0) return;
    started_ = true;
    std::thread([this] { Run(); }).detach();
  }

 private:
  void Wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wake_, &one, sizeof one);
  }

  void Run();
  bool Connect();
  void Loop();
  void EmitChanges();

  // Posting what a click on a transport button of the main window sends.
  static void Click(const PLAYERVIEW& v, int id) {
    PostMessage(v.window, WM_COMMAND, static_cast<WPARAM>(id + (v.mini ? 1000 : 0)),
                MAKELPARAM(0, BN_CLICKED));
  }
  // A menu choice: the standard window's menu bar sends WM_COMMAND, the mini window's system
  // menu WM_SYSCOMMAND.
  static void Choose(const PLAYERVIEW& v, int id) {
    PostMessage(v.window, v.mini ? WM_SYSCOMMAND : WM_COMMAND, static_cast<WPARAM>(id), 0);
  }
  static void SeekTo(const PLAYERVIEW& v, std::int64_t us);

  static int Method(sd_bus_message* m, void* data, sd_bus_error* error);
  static int RootProperty(sd_bus* bus, const char* path, const char* interface,
                          const char* property, sd_bus_message* reply, void* data,
                          sd_bus_error* error);
  static int PlayerProperty(sd_bus* bus, const char* path, const char* interface,
                            const char* property, sd_bus_message* reply, void* data,
                            sd_bus_error* error);
  static int SetPlayerProperty(sd_bus* bus, const char* path, const char* interface,
                               const char* property, sd_bus_message* value, void* data,
                               sd_bus_error* error);
  static int AppendMetadata(sd_bus_message* reply, const PLAYERVIEW& v);

  // Not const: Connect writes libsystemd's format marker into their first entries.
  static sd_bus_vtable rootTable[];
  static sd_bus_vtable playerTable[];

  int wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  bool started_ = false;
  sd_bus* bus_ = nullptr;
  PLAYERVIEW shown_{};  // the view the last signals described; none at first
};

#define MPRIS_PROPERTY(name, sig, get, flags) SD_BUS_PROPERTY(name, sig, get, 0, flags)
// SD_BUS_VTABLE_START(0) without the address of libsystemd's format marker, which is known only
// once the library is loaded: Connect fills it in.
constexpr sd_bus_vtable VtableStart() {
  sd_bus_vtable start{};
  start.type = _SD_BUS_VTABLE_START;
  start.x.start = {sizeof(sd_bus_vtable), _SD_BUS_VTABLE_PARAM_NAMES, nullptr};
  return start;
}
constexpr std::uint64_t kEmits = SD_BUS_VTABLE_PROPERTY_EMITS_CHANGE;
constexpr std::uint64_t kConst = SD_BUS_VTABLE_PROPERTY_CONST;

sd_bus_vtable Mpris::rootTable[] = {
    VtableStart(),
    SD_BUS_METHOD("Raise", "", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Quit", "", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    MPRIS_PROPERTY("CanQuit", "b", RootProperty, kEmits),
    MPRIS_PROPERTY("CanRaise", "b", RootProperty, kEmits),
    MPRIS_PROPERTY("HasTrackList", "b", RootProperty, kConst),
    MPRIS_PROPERTY("Identity", "s", RootProperty, kConst),
    MPRIS_PROPERTY("DesktopEntry", "s", RootProperty, kConst),
    MPRIS_PROPERTY("SupportedUriSchemes", "as", RootProperty, kConst),
    MPRIS_PROPERTY("SupportedMimeTypes", "as", RootProperty, kConst),
    SD_BUS_VTABLE_END};

sd_bus_vtable Mpris::playerTable[] = {
    VtableStart(),
    SD_BUS_METHOD("Next", "", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Previous", "", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Pause", "", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("PlayPause", "", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Stop", "", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Play", "", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Seek", "x", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SetPosition", "ox", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("OpenUri", "s", "", Method, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("Seeked", "x", 0),
    MPRIS_PROPERTY("PlaybackStatus", "s", PlayerProperty, kEmits),
    SD_BUS_WRITABLE_PROPERTY("LoopStatus", "s", PlayerProperty, SetPlayerProperty, 0,
                             kEmits | SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_WRITABLE_PROPERTY("Rate", "d", PlayerProperty, SetPlayerProperty, 0,
                             kEmits | SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_WRITABLE_PROPERTY("Shuffle", "b", PlayerProperty, SetPlayerProperty, 0,
                             kEmits | SD_BUS_VTABLE_UNPRIVILEGED),
    MPRIS_PROPERTY("Metadata", "a{sv}", PlayerProperty, kEmits),
    SD_BUS_WRITABLE_PROPERTY("Volume", "d", PlayerProperty, SetPlayerProperty, 0,
                             kEmits | SD_BUS_VTABLE_UNPRIVILEGED),
    MPRIS_PROPERTY("Position", "x", PlayerProperty, 0),
    MPRIS_PROPERTY("MinimumRate", "d", PlayerProperty, kConst),
    MPRIS_PROPERTY("MaximumRate", "d", PlayerProperty, kConst),
    MPRIS_PROPERTY("CanGoNext", "b", PlayerProperty, kEmits),
    MPRIS_PROPERTY("CanGoPrevious", "b", PlayerProperty, kEmits),
    MPRIS_PROPERTY("CanPlay", "b", PlayerProperty, kEmits),
    MPRIS_PROPERTY("CanPause", "b", PlayerProperty, kEmits),
    MPRIS_PROPERTY("CanSeek", "b", PlayerProperty, kEmits),
    MPRIS_PROPERTY("CanControl", "b", PlayerProperty, kEmits),
    SD_BUS_VTABLE_END};

// The seek bar is a standard-window control whose thumb runs from 0 to 100 over the track:
// the smallest thumb position that reaches us is posted, as its WM_HSCROLL would be.
void Mpris::SeekTo(const PLAYERVIEW& v, std::int64_t us) {
  if (!v.discReady || v.mini || v.trackSeconds <= 0 || !v.windowEnabled) return;
  const std::int64_t length = static_cast<std::int64_t>(v.trackSeconds) * kSecond;
  if (us >= length) {
    if (Can(v, PVB_NEXT)) Click(v, IDC_NEXT);
    return;
  }
  const std::int64_t seconds = std::max<std::int64_t>(0, us / kSecond);
  const std::int64_t thumb =
      std::min<std::int64_t>(100, (seconds * 100 + v.trackSeconds - 1) / v.trackSeconds);
  PostMessage(v.window, WM_HSCROLL, SB_THUMBPOSITION, MAKELPARAM(thumb, 0));
}

int Mpris::Method(sd_bus_message* m, void*, sd_bus_error* error) {
  const PLAYERVIEW v = LatestView();
  const char* name = sd->message_get_member(m);
  const std::string member = name != nullptr ? name : "";
  if (member == "Play") {
    if (Can(v, PVB_PLAY)) Click(v, IDC_PLAY);
  } else if (member == "Pause") {
    if (v.playing && Can(v, PVB_PAUSE)) Click(v, IDC_PAUSE);
  } else if (member == "PlayPause") {
    if (v.playing && Can(v, PVB_PAUSE)) {
      Click(v, IDC_PAUSE);
    } else if (Can(v, PVB_PLAY)) {
      Click(v, IDC_PLAY);
    }
  } else if (member == "Stop") {
    if (Can(v, PVB_STOP)) Click(v, IDC_STOP);
  } else if (member == "Next") {
    if (Can(v, PVB_NEXT)) Click(v, IDC_NEXT);
  } else if (member == "Previous") {
    if (Can(v, PVB_PREVIOUS)) Click(v, IDC_PREVIOUS);
  } else if (member == "Seek") {
    std::int64_t offset = 0;
    int r = sd->message_read(m, "x", &offset);
    if (r < 0) return r;
    SeekTo(v, PositionUs(v) + offset);
  } else if (member == "SetPosition") {
    const char* track = nullptr;
    std::int64_t at = 0;
    int r = sd->message_read(m, "ox", &track, &at);
    if (r < 0) return r;
    // A position for another track than the current one is ignored, as is one out of range.
    if (track != nullptr && TrackId(v) == track && at >= 0 &&
        at <= static_cast<std::int64_t>(v.trackSeconds) * kSecond) {
      SeekTo(v, at);
    }
  } else if (member == "Raise") {
    if (v.window != 0) PostMessage(v.window, WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if (member == "Quit") {
    // The answer goes out first: the program may end before the bus thread writes again.
    int r = sd->reply_method_return(m, "");
    if (r >= 0) r = sd->flush(sd->message_get_bus(m));
    if (v.window != 0 && v.windowEnabled) PostMessage(v.window, WM_SYSCOMMAND, SC_CLOSE, 0);
    return r;
  } else if (member == "OpenUri") {
    return sd->error_set(error, SD_BUS_ERROR_NOT_SUPPORTED, "the player opens no URIs");
  }
  return sd->reply_method_return(m, "");
}

int Mpris::RootProperty(sd_bus*, const char*, const char*, const char* property,
                        sd_bus_message* reply, void*, sd_bus_error*) {
  const std::string p = property;
  const PLAYERVIEW v = LatestView();
  if (p == "CanQuit" || p == "CanRaise") {
    return sd->message_append(reply, "b", v.window != 0 ? 1 : 0);
  }
  if (p == "HasTrackList") return sd->message_append(reply, "b", 0);
  if (p == "Identity") return sd->message_append(reply, "s", "Spindex");
  if (p == "DesktopEntry") return sd->message_append(reply, "s", "io.github.spindex");
  return sd->message_append(reply, "as", 0);  // no URI schemes, no MIME types
}

int Mpris::AppendMetadata(sd_bus_message* reply, const PLAYERVIEW& v) {
  int r = sd->message_open_container(reply, 'a', "{sv}");
  if (r < 0) return r;
  const std::string id = TrackId(v);
  r = sd->message_append(reply, "{sv}", "mpris:trackid", "o", id.c_str());
  if (r >= 0 && v.discReady && v.track >= 1) {
    r = sd->message_append(reply, "{sv}{sv}{sv}", "mpris:length", "x",
                           static_cast<std::int64_t>(v.trackSeconds) * kSecond, "xesam:title", "s",
                           v.trackTitle, "xesam:trackNumber", "i", v.track);
    if (r >= 0 && v.discTitle[0] != '\0') {
      r = sd->message_append(reply, "{sv}", "xesam:album", "s", v.discTitle);
    }
  }
  if (r < 0) return r;
  return sd->message_close_container(reply);
}

int Mpris::PlayerProperty(sd_bus*, const char*, const char*, const char* property,
                          sd_bus_message* reply, void*, sd_bus_error*) {
  const std::string p = property;
  const PLAYERVIEW v = LatestView();
  const bool ready = v.discReady && v.window != 0;
  if (p == "PlaybackStatus") return sd->message_append(reply, "s", PlaybackStatus(v));
  if (p == "LoopStatus") {
    return sd->message_append(reply, "s", v.continuousPlay ? "Playlist" : "None");
  }
  if (p == "Volume") return sd->message_append(reply, "d", Volume());
  if (p == "Rate" || p == "MinimumRate" || p == "MaximumRate") {
    return sd->message_append(reply, "d", 1.0);
  }
  if (p == "Shuffle") return sd->message_append(reply, "b", v.shuffle ? 1 : 0);
  if (p == "Metadata") return AppendMetadata(reply, v);
  if (p == "Position") return sd->message_append(reply, "x", PositionUs(v));
  bool can = false;
  if (p == "CanGoNext") {
    can = ready && Can(v, PVB_NEXT);
  } else if (p == "CanGoPrevious") {
    can = ready && Can(v, PVB_PREVIOUS);
  } else if (p == "CanPlay") {
    can = ready && (Can(v, PVB_PLAY) || v.playing);
  } else if (p == "CanPause") {
    can = ready && (Can(v, PVB_PAUSE) || v.paused);
  } else if (p == "CanSeek") {
    can = ready && !v.mini && v.trackSeconds > 0;
  } else if (p == "CanControl") {
    can = ready;
  }
  return sd->message_append(reply, "b", can ? 1 : 0);
}

int Mpris::SetPlayerProperty(sd_bus* bus, const char*, const char*, const char* property,
                             sd_bus_message* value, void*, sd_bus_error* error) {
  const std::string p = property;
  const PLAYERVIEW v = LatestView();
  if (p == "Shuffle") {
    int on = 0;
    int r = sd->message_read(value, "b", &on);
    if (r < 0) return r;
    if (v.window != 0 && v.windowEnabled && (on != 0) != (v.shuffle != 0)) Choose(v, IDM_SHUFFLE);
    return 0;
  }
  if (p == "LoopStatus") {
    const char* status = nullptr;
    int r = sd->message_read(value, "s", &status);
    if (r < 0) return r;
    const std::string s = status != nullptr ? status : "";
    if (s != "None" && s != "Playlist") {
      return sd->error_set(error, SD_BUS_ERROR_NOT_SUPPORTED,
                           "the player repeats the whole play list or nothing");
    }
    if (v.window != 0 && v.windowEnabled && (s == "Playlist") != (v.continuousPlay != 0)) {
      Choose(v, IDM_CONTINUOUS);
    }
    return 0;
  }
  double wanted = 0;
  int r = sd->message_read(value, "d", &wanted);
  if (r < 0) return r;
  // Rate stays 1.0; through the drive's own output the volume is the drive's.
  if (p != "Volume" || analogPlayback || std::isnan(wanted)) return 0;
  const int perMille = static_cast<int>(std::lround(std::clamp(wanted, 0.0, 1.0) * 1000));
  if (perMille == volumePerMille) return 0;
  volumePerMille = perMille;
  TellHelper(perMille);
  // Before the program has a window there is no program thread to post to yet.
  if (v.window != 0) OnProgramThread(WriteVolume);
  sd->emit_properties_changed(bus, kPath, kPlayer, "Volume", nullptr);
  return 0;
}

bool Mpris::Connect() {
  int r = sd->open_user(&bus_);
  if (r < 0) {
    std::fprintf(stderr,
                 "spindex: no session bus (%s); media keys and the sound panel cannot reach the "
                 "player\n",
                 std::strerror(-r));
    bus_ = nullptr;
    return false;
  }
  rootTable[0].x.start.vtable_format_reference = sd->object_vtable_format;
  playerTable[0].x.start.vtable_format_reference = sd->object_vtable_format;
  r = sd->add_object_vtable(bus_, nullptr, kPath, kRoot, rootTable, this);
  if (r >= 0) r = sd->add_object_vtable(bus_, nullptr, kPath, kPlayer, playerTable, this);
  if (r >= 0) r = sd->request_name(bus_, kBusName, 0);
  if (r < 0) {
    std::fprintf(stderr,
                 "spindex: the session bus refuses the name %s (%s); media keys and the sound "
                 "panel cannot reach the player\n",
                 kBusName, std::strerror(-r));
    bus_ = sd->flush_close_unref(bus_);
    return false;
  }
  return true;
}

// Signals what changed since the view last described: PropertiesChanged for the player's
// properties, Seeked when the time jumped within the same track.
void Mpris::EmitChanges() {
  const PLAYERVIEW v = LatestView();
  const PLAYERVIEW& o = shown_;
  std::vector<const char*> changed;
  auto add = [&changed](bool differs, const char* name) {
    if (differs) changed.push_back(name);
  };
  const bool ready = v.discReady && v.window != 0;
  const bool wasReady = o.discReady && o.window != 0;
  add(std::strcmp(PlaybackStatus(v), PlaybackStatus(o)) != 0, "PlaybackStatus");
  add(v.continuousPlay != o.continuousPlay, "LoopStatus");
  add(v.shuffle != o.shuffle, "Shuffle");
  // The stored volume once the program runs, and again with a new disc, which may come with
  // other driver settings (digital or the drive's own output).
  if (v.window != 0 && (o.window == 0 || v.discId != o.discId)) OnProgramThread(ReadVolume);
  add(TrackId(v) != TrackId(o) || v.trackSeconds != o.trackSeconds ||
          std::strcmp(v.trackTitle, o.trackTitle) != 0 ||
          std::strcmp(v.discTitle, o.discTitle) != 0,
      "Metadata");
  if (ready != wasReady || v.enabledButtons != o.enabledButtons ||
      v.windowEnabled != o.windowEnabled || v.mini != o.mini || v.playing != o.playing ||
      v.paused != o.paused) {
    for (const char* name :
         {"CanGoNext", "CanGoPrevious", "CanPlay", "CanPause", "CanSeek", "CanControl"}) {
      changed.push_back(name);
    }
  }
  if (!changed.empty()) {
    changed.push_back(nullptr);
    sd->emit_properties_changed_strv(bus_, kPath, kPlayer, const_cast<char**>(changed.data()));
  }
  if (v.window != o.window)
    sd->emit_properties_changed(bus_, kPath, kRoot, "CanQuit", "CanRaise", nullptr);
  if (ready && wasReady && TrackId(v) == TrackId(o) && TimeJumped(o, v)) {
    sd->emit_signal(bus_, kPath, kPlayer, "Seeked", "x", PositionUs(v));
  }
  shown_ = v;
}

void Mpris::Loop() {
  for (;;) {
    int r;
    while ((r = sd->process(bus_, nullptr)) > 0) {
    }
    if (r < 0) {
      std::fprintf(stderr, "spindex: lost the session bus (%s)\n", std::strerror(-r));
      return;
    }
    std::uint64_t until = UINT64_MAX;
    sd->get_timeout(bus_, &until);
    int timeout = -1;
    if (until != UINT64_MAX) {
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      const std::uint64_t nowUs = static_cast<std::uint64_t>(now.tv_sec) * 1000000 +
                                  static_cast<std::uint64_t>(now.tv_nsec) / 1000;
      timeout =
          until <= nowUs
              ? 0
              : static_cast<int>(std::min<std::uint64_t>((until - nowUs + 999) / 1000, 60000));
    }
    pollfd fds[2] = {{sd->get_fd(bus_), static_cast<short>(sd->get_events(bus_)), 0},
                     {wake_, POLLIN, 0}};
    poll(fds, 2, timeout);
    if (fds[1].revents & POLLIN) {
      std::uint64_t count = 0;
      [[maybe_unused]] ssize_t n = read(wake_, &count, sizeof count);
      EmitChanges();
      sd->flush(bus_);
    }
  }
}

void Mpris::Run() {
  // Below the program's thread, so that on a busy machine the connection does not take from
  // the start-up of the window (Linux sets the nice value of a thread).
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 5);
  sd = LoadSdBus();
  if (sd == nullptr || !Connect()) return;
  SetViewListener([this] { Wake(); });
  // Everything the program published before is signalled now, as changed from nothing.
  EmitChanges();
  Loop();
  SetViewListener({});
  bus_ = sd->flush_close_unref(bus_);
}

}  // namespace

void StartMpris() {
  static Mpris mpris;
  mpris.Start();
}

}  // namespace desktop
