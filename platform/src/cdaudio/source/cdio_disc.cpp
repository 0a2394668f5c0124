/*
 * Opens a disc image or a CD drive, reduces it to its audio tracks, and reads their samples or
 * lets the drive play them itself. Open takes the file lock and calls Load, which builds the
 * Handle and publishes the track table, text and flags through SetState; Refresh and SetTray load
 * again when the medium changes. Two mutexes divide the work: io_ covers operations on the Handle,
 * which may take long, and state_ is held just long enough to copy published facts, so status
 * queries need not wait for a read. Where both are needed, io_ is taken first.
 */
#include "cdaudio/source/cdio_disc.h"

// clang-format off
#include <cdio/cdio.h>
#include <cdio/audio.h>
#include <cdio/logging.h>
#include <cdio/mmc.h>
#include <cdio/mmc_ll_cmds.h>
// clang-format on
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "cdaudio/source/sheet_image.h"
#include "win/mmsystem.h"

namespace cdaudio {

// Owns what is open on the source. Either sheet or cdio serves a loaded disc; drive and paranoia
// are added on top of cdio for verified reads.
struct CdioDisc::Handle {
  CdIo_t* cdio = nullptr;
  cdrom_drive_t* drive = nullptr;
  cdrom_paranoia_t* paranoia = nullptr;
  std::unique_ptr<SheetImage> sheet;  // a CUE sheet's image, read without libcdio
  // The sector after the last good paranoia read; -1 matches no real sector and so forces a seek.
  lsn_t nextLsn = -1;
  std::chrono::steady_clock::time_point lastCheck{};

  // Frees from the top down, since paranoia reads through drive and drive through cdio. The drive
  // is closed without freeing cdio, which the last step destroys.
  ~Handle() {
    if (paranoia != nullptr) cdio_paranoia_free(paranoia);
    if (drive != nullptr) cdio_cddap_close_no_free_cdio(drive);
    if (cdio != nullptr) cdio_destroy(cdio);
  }
};

namespace {

// An enhanced CD's data session starts this far after the end of its audio.
constexpr std::uint32_t kSessionGap = 11400;
// Refresh leaves an opened drive alone for this long between checks, however often it is called.
constexpr auto kDriveCheckInterval = std::chrono::milliseconds(500);

// libcdio reports unreadable images and devices on stderr; we report them through error codes.
void QuietLog(cdio_log_level_t, const char*) {}

void SilenceLibcdio() {
  // The initializer of a static runs once, even with several threads, so the handler is set a
  // single time.
  static const bool done = [] {
    cdio_log_set_handler(QuietLog);
    return true;
  }();
  (void)done;
}

bool EndsWith(const std::string& text, const char* suffix) {
  std::size_t n = std::strlen(suffix);
  // The length test comes first: with a text shorter than the suffix, the pointer would start
  // before its beginning.
  return text.size() >= n && strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

// libcdio hands CD-Text over converted from Latin-1 to UTF-8, whatever the bytes were (a sheet
// written in UTF-8 comes out encoded twice). Converted back, the text is the disc's own bytes
// again; text with characters beyond Latin-1 came from another character set and stays.
std::string DiscBytes(const char* text) {
  std::string bytes;
  for (const auto* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p) {
    if (*p < 0x80) {
      bytes += static_cast<char>(*p);
    } else if ((*p == 0xC2 || *p == 0xC3) && (p[1] & 0xC0) == 0x80) {
      // C2 and C3 lead the two-byte forms of U+0080 to U+00FF: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
      bytes += static_cast<char>(((*p & 0x03) << 6) | (p[1] & 0x3F));
      ++p;
    } else {
      // Drops the bytes converted so far, so the result is either wholly converted or wholly
      // untouched.
      return text;
    }
  }
  return bytes;
}

// The CD-Text of the disc and of the audio tracks with these numbers.
CdioDisc::CdText ReadCdText(CdIo_t* p, const std::vector<track_t>& numbers) {
  CdioDisc::CdText text;
  cdtext_t* cdtext = cdio_get_cdtext(p);
  if (cdtext == nullptr) return text;
  // Entry 0 is the disc and entry i the i-th audio track, whatever its number on the disc. Without
  // CD-Text the table stays empty, which Text answers with an empty string.
  text.resize(numbers.size() + 1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    track_t t = i == 0 ? 0 : numbers[i - 1];
    const char* title = cdtext_get_const(cdtext, CDTEXT_FIELD_TITLE, t);
    const char* performer = cdtext_get_const(cdtext, CDTEXT_FIELD_PERFORMER, t);
    if (title != nullptr) text[i][0] = DiscBytes(title);
    if (performer != nullptr) text[i][1] = DiscBytes(performer);
  }
  return text;
}

// A track as the source lists it, with lsn counted from 0; AudioToc adds the lead-in to get the
// addresses used elsewhere.
struct TrackEntry {
  std::uint32_t lsn = 0;
  std::uint32_t frames = 0;
  bool audio = true;
};

// The audio tracks of a disc, with the index in tracks of each in audio: those before a data
// track are skipped, and the audio ends where a data track follows it (on a drive's enhanced CD,
// a session gap before that).
Toc AudioToc(const std::vector<TrackEntry>& tracks, bool drive, std::vector<std::size_t>& audio) {
  Toc toc;
  audio.clear();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const TrackEntry& t = tracks[i];
    if (!t.audio) {
      if (toc.tracks.empty()) continue;
      Track& tail = toc.tracks.back();
      std::uint32_t dataAddress = t.lsn + kLeadIn;
      // With audio at 150 and data at address 100150, the audio keeps at most 100150 - 11400 - 150
      // = 88600 frames. The test also keeps this unsigned subtraction from going below zero.
      if (drive && dataAddress > tail.start + kSessionGap) {
        tail.frames = std::min(tail.frames, dataAddress - kSessionGap - tail.start);
      }
      break;
    }
    // An empty track or one of over 100 minutes rejects the whole table. The upper limit also
    // catches a length that wrapped below zero in unsigned arithmetic.
    if (t.frames == 0 || t.frames > 100u * 60 * kFramesPerSecond) return Toc{};
    toc.tracks.push_back(Track{t.lsn + kLeadIn, t.frames});
    audio.push_back(i);
  }
  if (!toc.tracks.empty()) toc.end = toc.tracks.back().start + toc.tracks.back().frames;
  return toc;
}

}  // namespace

DWORD CdioDisc::Open(const DiscSource& source, bool shareable, std::unique_ptr<CdioDisc>& disc,
                     std::string* why) {
  SilenceLibcdio();
  // Linux refuses a plain open of an empty drive; O_NONBLOCK lets it succeed.
  int fd = source.image ? OpenRegularFile(source.path)
                        : ::open(source.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (why != nullptr && source.image) *why = "it is missing or not a regular file";
    return MCIERR_CANNOT_LOAD_DRIVER;
  }
  // The lock belongs to this descriptor, which lockFd_ keeps open for the object's life, so it
  // also holds against other processes that use flock. LOCK_NB fails at once instead of waiting.
  if (source.lock && flock(fd, (shareable ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
    // Saved before close, which may overwrite errno.
    int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? MCIERR_MUST_USE_SHAREABLE : MCIERR_CANNOT_LOAD_DRIVER;
  }
  // From here on the object owns fd, and its destructor closes it on a failed load.
  std::unique_ptr<CdioDisc> opened(new CdioDisc(source, fd));
  {
    std::lock_guard io(opened->io_);
    // An image that cannot be read is no disc to use; a drive may simply be empty.
    if (!opened->Load() || (source.image && !opened->Present())) {
      if (why != nullptr) *why = opened->Problem();
      return MCIERR_CANNOT_LOAD_DRIVER;
    }
  }
  disc = std::move(opened);
  return 0;
}

CdioDisc::CdioDisc(DiscSource source, int lockFd) : source_(std::move(source)), lockFd_(lockFd) {}

CdioDisc::~CdioDisc() {
  // The handle goes before the lock, so whoever gets the lock next does not find the source still
  // in use here.
  handle_.reset();
  if (lockFd_ >= 0) ::close(lockFd_);
}

void CdioDisc::SetState(Toc toc, bool present, bool trayOpen, CdText text) {
  // All facts change under one lock, so no query can pair a new track table with old flags.
  std::lock_guard lock(state_);
  toc_ = std::move(toc);
  text_ = std::move(text);
  present_ = present;
  trayOpen_ = trayOpen;
}

// Opens the handle and reads the table of contents. False when the drive or image cannot be
// opened; an empty drive or an unusable image loads with no disc present.
bool CdioDisc::Load() {
  handle_.reset();
  // Publishing "no disc" first means that the early returns below have nothing to undo.
  SetState(Toc{}, false, false);
  SetProblem("");
  auto handle = std::make_unique<Handle>();
  if (source_.image) {
    // libcdio opens the files by name: anything but regular files would block it.
    DiscIdentity identity = ImageIdentity(source_.path);
    // Stored before the outcome is known, so Refresh tries a bad image again only when its
    // identity changes, not at every call.
    SetIdentity(identity);
    if (EndsWith(source_.path, ".cue")) return LoadSheet(std::move(handle));
    if (identity.Empty()) return true;
    handle->cdio = cdio_open(source_.path.c_str(), DRIVER_UNKNOWN);
  } else {
    handle->cdio = cdio_open(source_.path.c_str(), DRIVER_DEVICE);
  }
  if (handle->cdio == nullptr) {
    SetProblem("it is not a disc image that libcdio reads");
    return false;
  }
  CdIo_t* p = handle->cdio;
  // Kept from here on even if no usable disc turns up, because Refresh needs it to ask the drive
  // about tray and disc.
  handle_ = std::move(handle);

  if (!source_.image) {
    bool trayOpen = mmc_get_tray_status(p) == 1;
    SetState(Toc{}, false, trayOpen);
    // An empty drive counts as loaded; Refresh loads again once the drive reports ready.
    if (trayOpen || mmc_test_unit_ready(p, 0) != DRIVER_OP_SUCCESS) return true;
  }
  track_t first = cdio_get_first_track_num(p);
  track_t last = cdio_get_last_track_num(p);
  if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK) return true;

  std::vector<TrackEntry> tracks;
  for (track_t t = first; t <= last; ++t) {
    lsn_t lsn = cdio_get_track_lsn(p, t);
    if (lsn < 0) return true;
    tracks.push_back(TrackEntry{static_cast<std::uint32_t>(lsn), cdio_get_track_sec_count(p, t),
                                cdio_get_track_format(p, t) == TRACK_FORMAT_AUDIO});
  }
  std::vector<std::size_t> audio;
  Toc toc = AudioToc(tracks, !source_.image, audio);
  if (toc.tracks.empty()) return true;
  std::vector<track_t> numbers;  // the disc's number of each audio track
  // Track numbers run on from first: with first = 1, audio indexes 1 and 2 are the disc's tracks 2
  // and 3, the numbers its CD-Text is filed under.
  for (std::size_t i : audio) numbers.push_back(static_cast<track_t>(first + i));

  if (!source_.image) {
    if (source_.readSpeed > 0) cdio_set_speed(p, source_.readSpeed);
    // Verified reading is optional: if a step here fails, paranoia stays null and Read uses plain
    // sector reads.
    if (source_.paranoia > 0) {
      handle_->drive = cdio_cddap_identify_cdio(p, CDDA_MESSAGE_FORGETIT, nullptr);
      if (handle_->drive != nullptr && cdio_cddap_open(handle_->drive) == 0) {
        handle_->paranoia = cdio_paranoia_init(handle_->drive);
        // FULL includes the NEVERSKIP bit, and the XOR clears it, so that an unreadable spot is
        // given up in the end instead of being retried without limit.
        int mode = source_.paranoia >= 2 ? PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP
                                         : PARANOIA_MODE_VERIFY | PARANOIA_MODE_OVERLAP;
        if (handle_->paranoia != nullptr) cdio_paranoia_modeset(handle_->paranoia, mode);
      }
    }
  }
  SetState(std::move(toc), true, false, ReadCdText(p, numbers));
  return true;
}

// A CUE sheet and the files it names. One that cannot be used loads with no disc present, its
// reason kept for Problem.
bool CdioDisc::LoadSheet(std::unique_ptr<Handle> handle) {
  std::string why;
  handle->sheet = SheetImage::Open(source_.path, why);
  if (!handle->sheet) {
    SetProblem(why);
    return true;
  }
  const SheetImage& image = *handle->sheet;
  std::vector<TrackEntry> tracks;
  for (std::size_t i = 0; i < image.Tracks().size(); ++i) {
    std::uint32_t lsn = image.Tracks()[i].lsn;
    // A track lasts until the next one starts, the last until the image ends: starts 0 and 5000 in
    // an image of 9000 frames give 5000 and 4000.
    std::uint32_t next = i + 1 < image.Tracks().size() ? image.Tracks()[i + 1].lsn : image.Frames();
    tracks.push_back(TrackEntry{lsn, next - lsn, image.Tracks()[i].audio});
  }
  std::vector<std::size_t> audio;
  Toc toc = AudioToc(tracks, false, audio);
  handle_ = std::move(handle);
  if (toc.tracks.empty()) {
    SetProblem("the sheet has no audio track");
    return true;
  }
  const CueSheet& sheet = image.Sheet();
  // The same layout as ReadCdText builds: the disc first, then one entry for each audio track, in
  // the order of the track table.
  CdText text{{sheet.text.title, sheet.text.performer}};
  for (std::size_t i : audio) {
    text.push_back({sheet.tracks[i].text.title, sheet.tracks[i].text.performer});
  }
  SetState(std::move(toc), true, false, std::move(text));
  return true;
}

void CdioDisc::Refresh() {
  // Does not wait: while a read or tray move holds io_, this check is skipped and left to a later
  // call.
  std::unique_lock io(io_, std::try_to_lock);
  if (!io.owns_lock() || TrayOpen()) return;
  if (source_.image) {
    if (!HasIdentity(ImageIdentity(source_.path))) Load();
    return;
  }
  auto now = std::chrono::steady_clock::now();
  if (handle_ && now - handle_->lastCheck < kDriveCheckInterval) return;
  if (!handle_ && !Load()) return;
  handle_->lastCheck = now;
  CdIo_t* p = handle_->cdio;
  if (mmc_get_tray_status(p) == 1) {
    SetState(Toc{}, false, true);
  } else if (mmc_test_unit_ready(p, 0) != DRIVER_OP_SUCCESS) {
    SetState(Toc{}, false, false);
  } else if (!Present() || cdio_get_media_changed(p) == 1) {
    // Reached when a disc has appeared or been changed. Load replaces the handle, and with it
    // lastCheck, so the time is stored again.
    if (Load()) handle_->lastCheck = now;
  }
}

void CdioDisc::SetIdentity(DiscIdentity identity) {
  std::lock_guard lock(state_);
  identity_ = std::move(identity);
}

bool CdioDisc::HasIdentity(const DiscIdentity& identity) {
  std::lock_guard lock(state_);
  return identity_ == identity;
}

DiscIdentity CdioDisc::Identity() {
  std::lock_guard lock(state_);
  return identity_;
}

void CdioDisc::SetProblem(std::string why) {
  std::lock_guard lock(state_);
  problem_ = std::move(why);
}

std::string CdioDisc::Problem() {
  std::lock_guard lock(state_);
  return problem_;
}

bool CdioDisc::Present() {
  std::lock_guard lock(state_);
  return present_ && !trayOpen_;
}

bool CdioDisc::TrayOpen() {
  std::lock_guard lock(state_);
  return trayOpen_;
}

bool CdioDisc::GetToc(Toc& toc) {
  std::lock_guard lock(state_);
  if (!present_ || trayOpen_) return false;
  toc = toc_;
  return true;
}

std::string CdioDisc::Text(int track, TextField field) {
  std::lock_guard lock(state_);
  // Track 0 is the disc itself. The size check also covers a disc without CD-Text.
  if (!present_ || trayOpen_ || track < 0 || static_cast<std::size_t>(track) >= text_.size()) {
    return {};
  }
  return text_[static_cast<std::size_t>(track)][field == TextField::Title ? 0 : 1];
}

DWORD CdioDisc::SetTray(bool open) {
  std::lock_guard io(io_);
  if (open == TrayOpen()) return 0;
  if (source_.image) {
    if (open) {
      // An image has no real tray: opening it only changes the published state, which makes Read
      // refuse, and closing loads the file afresh.
      SetState(Toc{}, false, true);
    } else {
      Load();
    }
    return 0;
  }
  if (open) {
    if (!handle_) return MCIERR_HARDWARE;
    CdIo_t* p = handle_->cdio;
    handle_->cdio = nullptr;  // cdio_eject_media frees the handle and clears it
    // With cdio detached, this closes just paranoia and drive, which must be gone before the eject
    // frees the cdio they read through.
    handle_.reset();
    if (cdio_eject_media(&p) != DRIVER_OP_SUCCESS) {
      if (p != nullptr) cdio_destroy(p);
      // The old handle is gone even though the eject failed, so the drive is opened again before
      // the error is returned.
      Load();
      return MCIERR_HARDWARE;
    }
    SetState(Toc{}, false, true);
    return 0;
  }
  driver_id_t driver = DRIVER_DEVICE;
  cdio_close_tray(source_.path.c_str(), &driver);
  // Whether the drive can be opened again decides the result; a drive that closed empty is still a
  // success.
  return Load() ? 0 : MCIERR_HARDWARE;
}

bool CdioDisc::Read(std::uint32_t address, std::uint32_t count, std::uint8_t* out) {
  std::lock_guard io(io_);
  // Addresses include the lead-in, so 150 is sector 0 and a lower one would turn negative. The
  // caller's buffer must hold count * kBytesPerFrame bytes.
  if (!Present() || !handle_ || address < kLeadIn) return false;
  auto lsn = static_cast<lsn_t>(address - kLeadIn);
  if (handle_->sheet) return handle_->sheet->Read(static_cast<std::uint32_t>(lsn), count, out);
  if (handle_->paranoia == nullptr) {
    return cdio_read_audio_sectors(handle_->cdio, out, lsn, count) == DRIVER_OP_SUCCESS;
  }
  // Seeks only on a jump, so consecutive reads run on as one stream: 10 frames read at sector 100
  // leave nextLsn at 110.
  if (lsn != handle_->nextLsn) cdio_paranoia_seek(handle_->paranoia, lsn, SEEK_SET);
  for (std::uint32_t i = 0; i < count; ++i) {
    int16_t* samples = cdio_paranoia_read(handle_->paranoia, nullptr);
    if (samples == nullptr) {
      handle_->nextLsn = -1;
      return false;
    }
    // The samples lie in paranoia's own buffer, which the next read may reuse, so each frame is
    // copied out at once.
    std::memcpy(out + std::size_t{i} * kBytesPerFrame, samples, kBytesPerFrame);
  }
  handle_->nextLsn = lsn + static_cast<lsn_t>(count);
  return true;
}

DWORD CdioDisc::AnalogPlay(std::uint32_t from, std::uint32_t to) {
  std::lock_guard io(io_);
  if (source_.image) return MCIERR_UNSUPPORTED_FUNCTION;
  if (!Present() || !handle_) return MCIERR_DEVICE_NOT_READY;
  msf_t start{};
  msf_t end{};
  // These addresses already include the lead-in, as libcdio's LBA does, so they convert without an
  // offset: 150 becomes 00:02:00.
  cdio_lba_to_msf(static_cast<lba_t>(from), &start);
  cdio_lba_to_msf(static_cast<lba_t>(to), &end);
  return cdio_audio_play_msf(handle_->cdio, &start, &end) == DRIVER_OP_SUCCESS ? 0
                                                                               : MCIERR_HARDWARE;
}

DWORD CdioDisc::AnalogStop() {
  std::lock_guard io(io_);
  if (source_.image) return MCIERR_UNSUPPORTED_FUNCTION;
  if (!handle_) return MCIERR_DEVICE_NOT_READY;
  return cdio_audio_stop(handle_->cdio) == DRIVER_OP_SUCCESS ? 0 : MCIERR_HARDWARE;
}

AnalogStatus CdioDisc::AnalogQuery() {
  std::lock_guard io(io_);
  AnalogStatus status;
  if (source_.image || !handle_) return status;
  cdio_subchannel_t sub{};
  if (cdio_audio_read_subchannel(handle_->cdio, &sub) != DRIVER_OP_SUCCESS) return status;
  // Converts back to the same count, lead-in included, that AnalogPlay takes.
  status.address = static_cast<std::uint32_t>(cdio_msf_to_lba(&sub.abs_addr));
  switch (sub.audio_status) {
    case CDIO_MMC_READ_SUB_ST_PLAY:
      status.mode = Mode::Playing;
      break;
    case CDIO_MMC_READ_SUB_ST_PAUSED:
      status.mode = Mode::Paused;
      break;
    // A finished or failed play sets a flag and leaves the mode at its default, so the caller can
    // tell the two ends apart.
    case CDIO_MMC_READ_SUB_ST_COMPLETED:
      status.completed = true;
      break;
    case CDIO_MMC_READ_SUB_ST_ERROR:
      status.failed = true;
      break;
    default:
      break;
  }
  return status;
}

}  // namespace cdaudio
