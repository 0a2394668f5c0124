// A CUE sheet as it is written: its FILE lines, its tracks with their indexes and gaps, and its
// CD-Text. libcue does the parsing; this is the one place a sheet is read, for the disc image
// and for whoever wants the disc's titles.
//
// Positions and lengths are CD frames (75 a second). A position is within the file it names, as
// the sheet writes it; laying the files out as a disc is the image's job (sheet_image.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cdaudio {

// CD-Text from TITLE and PERFORMER lines: the bytes between the quotes, as the sheet has them
// (no character set assumed, no escapes undone); empty when the line is absent.
struct CdText {
  std::string title;
  std::string performer;
};

struct CueFile {
  enum class Type {
    Binary,    // raw sectors, samples little-endian
    Motorola,  // raw sectors, samples big-endian
    Audio,     // a sound file (WAVE, AIFF, MP3, or FLAC named with one of those types)
  };
  std::string name;  // as written: relative to the sheet's folder
  Type type = Type::Binary;
  // The size of a raw file's sectors: 2352 (audio, and data written raw), or a data track's
  // cooked size (2048 for MODE1/2048) when the file holds only such a track.
  std::uint32_t sectorBytes = 2352;
};

// A place in one of the sheet's files.
struct CuePlace {
  std::size_t file = 0;        // index into CueSheet::files
  std::uint32_t position = 0;  // frames from the start of that file
};

struct CueTrack {
  int number = 0;                       // as the sheet numbers it
  bool audio = true;                    // false: a data track (MODE1, MODE2, ...)
  CuePlace start;                       // INDEX 01
  std::optional<CuePlace> pregapStart;  // INDEX 00, when the pregap is in a file
  std::uint32_t pregap = 0;             // PREGAP: silence before INDEX 01 that no file holds
  std::uint32_t postgap = 0;            // POSTGAP: silence after the track that no file holds
  CdText text;
};

// Tracks in the sheet's order, data tracks included; a disc's table of contents lists only its
// audio tracks, so a track's number here need not be its number there.
struct CueSheet {
  std::vector<CueFile> files;
  std::vector<CueTrack> tracks;
  CdText text;  // the disc's
};

// Parses a sheet. False, with why set to a sentence for the user, when the text is not a sheet
// that can be used: libcue refuses it, it has no track, a track has no INDEX 01 or is out of
// order, or a FILE line names a file outside the sheet's folder.
bool ParseCueSheet(std::string_view text, CueSheet& sheet, std::string& why);

// Where a file the sheet at sheetPath names is: its name looked up from the sheet's folder.
std::string CueFilePath(const std::string& sheetPath, const CueFile& file);

// Reads and parses the sheet at path (a regular file of reasonable size).
bool ReadCueSheet(const std::string& path, CueSheet& sheet, std::string& why);

}  // namespace cdaudio
