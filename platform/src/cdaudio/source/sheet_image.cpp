/*
 * Turns a CUE sheet into one continuous run of disc frames and reads from it. Open parses the
 * sheet, opens its files in order and then has Lay build the pieces, which needs every file's
 * length. A piece is a stretch of one file or of silence, appended at a running disc position, so
 * the list is sorted and without gaps. Read relies on that to find the piece holding a frame by
 * binary search and to carry on into the next.
 */
#include "cdaudio/source/sheet_image.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "cdaudio/device.h"
#include "cdaudio/source/image_files.h"

namespace cdaudio {
namespace {

struct Silence {
  CuePlace at;  // it comes before the frame at this place
  std::uint32_t frames = 0;
};

const CuePlace& FirstPlace(const CueTrack& track) {
  return track.pregapStart ? *track.pregapStart : track.start;
}

// Some rippers write BINARY for a WAV or FLAC file: one that starts as a sound file does (RIFF,
// FLAC, AIFF) is read as one, whatever its FILE line says.
bool StartsAsSoundFile(int fd) {
  char magic[4];
  // pread leaves the descriptor's offset alone, so the opener chosen afterwards still starts at
  // byte 0. A file under four bytes is no sound file.
  if (pread(fd, magic, sizeof magic, 0) != sizeof magic) return false;
  for (const char* known : {"RIFF", "fLaC", "FORM"}) {
    if (std::memcmp(magic, known, sizeof magic) == 0) return true;
  }
  return false;
}

}  // namespace

std::unique_ptr<SheetImage> SheetImage::Open(const std::string& sheetPath, std::string& why) {
  std::unique_ptr<SheetImage> image(new SheetImage());
  if (!ReadCueSheet(sheetPath, image->sheet_, why)) return nullptr;
  for (const CueFile& file : image->sheet_.files) {
    std::string path = CueFilePath(sheetPath, file);
    int fd = OpenRegularFile(path);
    std::string reason = "is missing or not a regular file";
    std::unique_ptr<SampleFile> samples;
    if (fd >= 0) {
      // Either opener takes over fd, even when it fails, so it is not closed here.
      samples =
          file.type == CueFile::Type::Audio || StartsAsSoundFile(fd)
              ? OpenSoundFile(fd, reason)
              : OpenRawSamples(fd, file.type == CueFile::Type::Motorola, file.sectorBytes, reason);
    }
    if (!samples) {
      why = "\"" + file.name + "\" " + reason;
      return nullptr;
    }
    // Keeps the order of sheet_.files, so a CuePlace's file number indexes both lists.
    image->files_.push_back(std::move(samples));
  }
  if (!image->Lay(why)) return nullptr;
  return image;
}

// Lays the files out with the silences between them, and places the tracks.
bool SheetImage::Lay(std::string& why) {
  const std::vector<CueTrack>& tracks = sheet_.tracks;
  std::vector<Silence> silences;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    if (i > 0 && tracks[i - 1].postgap > 0) {
      // The previous track's postgap goes before this track's INDEX 00 if it has one, while its
      // own PREGAP goes directly before INDEX 01.
      silences.push_back({FirstPlace(tracks[i]), tracks[i - 1].postgap});
    }
    if (tracks[i].pregap > 0) silences.push_back({tracks[i].start, tracks[i].pregap});
    const CuePlace& start = tracks[i].start;
    // INDEX 01 needs a frame to start on, so it must lie below the file's length; the track's
    // first place may equal the length. The search for each track's piece further down counts on
    // this check.
    if (start.position >= files_[start.file]->Frames() ||
        FirstPlace(tracks[i]).position > files_[FirstPlace(tracks[i]).file]->Frames()) {
      why = "track " + std::to_string(i + 1) + " lies beyond the end of \"" +
            sheet_.files[start.file].name + "\"";
      return false;
    }
  }
  if (tracks.back().postgap > 0) {
    std::size_t last = files_.size() - 1;
    silences.push_back({CuePlace{last, files_[last]->Frames()}, tracks.back().postgap});
  }
  // Stable, because a postgap and the next track's pregap can share a place and must stay in the
  // order they were pushed.
  std::stable_sort(silences.begin(), silences.end(), [](const Silence& a, const Silence& b) {
    return a.at.file < b.at.file || (a.at.file == b.at.file && a.at.position < b.at.position);
  });

  std::uint64_t lsn = 0;
  auto add = [this, &lsn](std::uint32_t frames, int file, std::uint32_t position) {
    // Skipping empty runs keeps two pieces from sharing an lsn.
    if (frames == 0) return;
    pieces_.push_back(Piece{static_cast<std::uint32_t>(lsn), frames, file, position});
    lsn += frames;
  };
  auto silence = silences.begin();
  for (std::size_t f = 0; f < files_.size(); ++f) {
    std::uint32_t position = 0;
    // A 1000-frame file with 150 frames of silence at 400 becomes three pieces: file frames 0 to
    // 399 at lsn 0, silence at lsn 400, and file frames 400 to 999 at lsn 550.
    for (; silence != silences.end() && silence->at.file == f; ++silence) {
      add(silence->at.position - position, static_cast<int>(f), position);
      add(silence->frames, -1, 0);
      position = silence->at.position;
    }
    add(files_[f]->Frames() - position, static_cast<int>(f), position);
  }
  if (lsn > 100u * 60 * kFramesPerSecond) {
    why = "the disc would be longer than 100 minutes";
    return false;
  }
  frames_ = static_cast<std::uint32_t>(lsn);

  for (const CueTrack& track : tracks) {
    // The file's frame at the track's start: after any silence placed before it.
    auto piece = std::find_if(pieces_.begin(), pieces_.end(), [&track](const Piece& p) {
      // In that example a track starting at file frame 400 matches the piece at lsn 550, not the
      // silence at 400, whose file is -1.
      return p.file == static_cast<int>(track.start.file) && p.position <= track.start.position &&
             track.start.position < p.position + p.frames;
    });
    tracks_.push_back(Track{piece->lsn + (track.start.position - piece->position), track.audio});
  }
  return true;
}

bool SheetImage::Read(std::uint32_t lsn, std::uint32_t count, std::uint8_t* out) {
  if (std::uint64_t{lsn} + count > frames_) return false;
  while (count > 0) {
    // The last piece starting at or before lsn. With pieces at 0, 400 and 550, lsn 450 finds 550
    // and steps back to 400, giving offset 50.
    auto piece = std::upper_bound(pieces_.begin(), pieces_.end(), lsn,
                                  [](std::uint32_t at, const Piece& p) { return at < p.lsn; }) -
                 1;
    std::uint32_t offset = lsn - piece->lsn;
    std::uint32_t n = std::min(count, piece->frames - offset);
    if (piece->file < 0) {
      std::memset(out, 0, std::size_t{n} * kBytesPerFrame);
    } else if (!files_[static_cast<std::size_t>(piece->file)]->Read(piece->position + offset, n,
                                                                    out)) {
      return false;
    }
    out += std::size_t{n} * kBytesPerFrame;
    lsn += n;
    count -= n;
  }
  return true;
}

}  // namespace cdaudio
