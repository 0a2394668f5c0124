/*
 * Keeps a text record of MCI commands in memory while it is switched on. LogCommand builds one
 * line from the command, its set flag bits and the values those flags use, looking each up in
 * constant tables and falling back to a number when a table has no name for it. EnableLog and
 * TakeLog switch and empty the same buffer. One mutex guards both the switch and the buffer, so
 * the three calls may come from different threads.
 */
#include "mci/log.h"

#include <cstdio>
#include <mutex>
#include <string>

#include "mci/control.h"

namespace mci {
namespace {

// The one row type of all the tables below, so that NameOf and FlagName can search any of them.
struct Name {
  DWORD value;
  const char* name;
};

// clang-format off
constexpr Name kCommands[] = {
  {MCI_OPEN, "MCI_OPEN"},     {MCI_CLOSE, "MCI_CLOSE"},   {MCI_PLAY, "MCI_PLAY"},
  {MCI_SEEK, "MCI_SEEK"},     {MCI_STOP, "MCI_STOP"},     {MCI_PAUSE, "MCI_PAUSE"},
  {MCI_INFO, "MCI_INFO"},     {MCI_GETDEVCAPS, "MCI_GETDEVCAPS"},
  {MCI_SET, "MCI_SET"},       {MCI_SYSINFO, "MCI_SYSINFO"}, {MCI_STATUS, "MCI_STATUS"},
  {MCI_RESUME, "MCI_RESUME"},
};

// Tried first for every command, so a bit listed here hides an entry for the same bit in a
// command's own table.
constexpr Name kCommonFlags[] = {
  {MCI_NOTIFY, "MCI_NOTIFY"}, {MCI_WAIT, "MCI_WAIT"}, {MCI_FROM, "MCI_FROM"},
  {MCI_TO, "MCI_TO"},         {MCI_TRACK, "MCI_TRACK"},
};

// This and the next four tables belong to one command each, because commands use the same bits for
// different flags.
constexpr Name kOpenFlags[] = {
  {MCI_OPEN_SHAREABLE, "MCI_OPEN_SHAREABLE"}, {MCI_OPEN_ELEMENT, "MCI_OPEN_ELEMENT"},
  {MCI_OPEN_ALIAS, "MCI_OPEN_ALIAS"},         {MCI_OPEN_ELEMENT_ID, "MCI_OPEN_ELEMENT_ID"},
  {MCI_OPEN_TYPE_ID, "MCI_OPEN_TYPE_ID"},     {MCI_OPEN_TYPE, "MCI_OPEN_TYPE"},
};

constexpr Name kSetFlags[] = {
  {MCI_SET_DOOR_OPEN, "MCI_SET_DOOR_OPEN"}, {MCI_SET_DOOR_CLOSED, "MCI_SET_DOOR_CLOSED"},
  {MCI_SET_TIME_FORMAT, "MCI_SET_TIME_FORMAT"},
};

constexpr Name kStatusFlags[] = {
  {MCI_STATUS_ITEM, "MCI_STATUS_ITEM"}, {MCI_STATUS_START, "MCI_STATUS_START"},
};

constexpr Name kSysinfoFlags[] = {
  {MCI_SYSINFO_QUANTITY, "MCI_SYSINFO_QUANTITY"}, {MCI_SYSINFO_OPEN, "MCI_SYSINFO_OPEN"},
  {MCI_SYSINFO_NAME, "MCI_SYSINFO_NAME"},
  {MCI_SYSINFO_INSTALLNAME, "MCI_SYSINFO_INSTALLNAME"},
};

constexpr Name kInfoFlags[] = {
  {MCI_INFO_CD_TITLE, "MCI_INFO_CD_TITLE"}, {MCI_INFO_CD_PERFORMER, "MCI_INFO_CD_PERFORMER"},
  {MCI_INFO_CD_TOC, "MCI_INFO_CD_TOC"},
};

constexpr Name kItems[] = {
  {MCI_STATUS_LENGTH, "MCI_STATUS_LENGTH"},
  {MCI_STATUS_POSITION, "MCI_STATUS_POSITION"},
  {MCI_STATUS_NUMBER_OF_TRACKS, "MCI_STATUS_NUMBER_OF_TRACKS"},
  {MCI_STATUS_MODE, "MCI_STATUS_MODE"},
  {MCI_STATUS_MEDIA_PRESENT, "MCI_STATUS_MEDIA_PRESENT"},
  {MCI_STATUS_TIME_FORMAT, "MCI_STATUS_TIME_FORMAT"},
  {MCI_STATUS_READY, "MCI_STATUS_READY"},
  {MCI_STATUS_CURRENT_TRACK, "MCI_STATUS_CURRENT_TRACK"},
};

constexpr Name kTimeFormats[] = {
  {MCI_FORMAT_MILLISECONDS, "MCI_FORMAT_MILLISECONDS"}, {MCI_FORMAT_HMS, "MCI_FORMAT_HMS"},
  {MCI_FORMAT_MSF, "MCI_FORMAT_MSF"},                   {MCI_FORMAT_FRAMES, "MCI_FORMAT_FRAMES"},
  {MCI_FORMAT_BYTES, "MCI_FORMAT_BYTES"},               {MCI_FORMAT_SAMPLES, "MCI_FORMAT_SAMPLES"},
  {MCI_FORMAT_TMSF, "MCI_FORMAT_TMSF"},
};

constexpr Name kDeviceTypes[] = {
  {MCI_DEVTYPE_CD_AUDIO, "MCI_DEVTYPE_CD_AUDIO"},
  {MCI_DEVTYPE_WAVEFORM_AUDIO, "MCI_DEVTYPE_WAVEFORM_AUDIO"},
  {MCI_DEVTYPE_SEQUENCER, "MCI_DEVTYPE_SEQUENCER"},
};
// clang-format on

std::mutex& Lock() {
  // Separate from the lock of the device table, which mciSendCommand already holds when it calls
  // LogCommand.
  static std::mutex mutex;
  return mutex;
}

// Read and set only with Lock held.
bool& Enabled() {
  static bool on = false;
  return on;
}

// The lines not yet taken, each ended by a line break. Needs Lock as well.
std::string& Lines() {
  static std::string lines;
  return lines;
}

std::string Hex(DWORD value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", static_cast<unsigned>(value));
  return text;
}

// Falls back to the decimal number, so an unlisted value still shows in the log.
template <std::size_t N>
std::string NameOf(const Name (&table)[N], DWORD value) {
  for (const Name& n : table) {
    if (n.value == value) return n.name;
  }
  return std::to_string(value);
}

// Returns null instead of a number when nothing matches, so that the caller can try another table
// or print the bit in hex.
template <std::size_t N>
const char* FlagName(const Name (&table)[N], DWORD bit) {
  for (const Name& n : table) {
    if (n.value == bit) return n.name;
  }
  return nullptr;
}

const char* CommandFlagName(UINT message, DWORD bit) {
  if (const char* name = FlagName(kCommonFlags, bit)) return name;
  switch (message) {
    case MCI_OPEN:
      return FlagName(kOpenFlags, bit);
    case MCI_SET:
      return FlagName(kSetFlags, bit);
    case MCI_STATUS:
      return FlagName(kStatusFlags, bit);
    case MCI_SYSINFO:
      return FlagName(kSysinfoFlags, bit);
    case MCI_INFO:
      return FlagName(kInfoFlags, bit);
    default:
      return nullptr;
  }
}

// Unpacks the packed formats byte by byte from the lowest: 0x04030201 as TMSF is track 1, minute
// 2, second 3, frame 4, printed "1:02:03.04". Any other format is printed as a plain number.
std::string Position(DWORD value, DWORD format) {
  char text[32];
  switch (format) {
    case MCI_FORMAT_TMSF:
      std::snprintf(text, sizeof text, "%u:%02u:%02u.%02u", MCI_TMSF_TRACK(value),
                    MCI_TMSF_MINUTE(value), MCI_TMSF_SECOND(value), MCI_TMSF_FRAME(value));
      break;
    case MCI_FORMAT_MSF:
      std::snprintf(text, sizeof text, "%02u:%02u.%02u", MCI_MSF_MINUTE(value),
                    MCI_MSF_SECOND(value), MCI_MSF_FRAME(value));
      break;
    default:
      std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(value));
      break;
  }
  return text;
}

// Puts a backslash before quotes and backslashes, so that the closing quote can be told from one
// inside the text. Null gives the same "" as an empty string.
std::string Quoted(LPCSTR text) {
  std::string out = "\"";
  for (const char* p = text != nullptr ? text : ""; *p != '\0'; ++p) {
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  return out + '"';
}

// The values the flags use, each " name=value".
std::string Values(UINT message, DWORD flags, DWORD_PTR params, DWORD timeFormat) {
  // Without a block there are no values to show. This must come before the switch, whose cases
  // read through the pointer.
  if (params == 0) return "";
  std::string out;
  switch (message) {
    case MCI_OPEN: {
      const auto* p = reinterpret_cast<const MCI_OPEN_PARMS*>(params);
      // Fields are read only when their flag is set, because a caller need not fill the others.
      // With MCI_OPEN_TYPE_ID the type is a number in the low word, and following it as a string
      // would read a bad address.
      if (flags & MCI_OPEN_TYPE) {
        out += " type=";
        out +=
            (flags & MCI_OPEN_TYPE_ID)
                ? NameOf(kDeviceTypes, LOWORD(reinterpret_cast<std::uintptr_t>(p->lpstrDeviceType)))
                : Quoted(p->lpstrDeviceType);
      }
      // With MCI_OPEN_ELEMENT_ID the element field holds a number as well, so it is not read as
      // text.
      if ((flags & MCI_OPEN_ELEMENT) && !(flags & MCI_OPEN_ELEMENT_ID)) {
        out += " element=" + Quoted(p->lpstrElementName);
      }
      if (flags & MCI_OPEN_ALIAS) out += " alias=" + Quoted(p->lpstrAlias);
      break;
    }
    case MCI_PLAY: {
      const auto* p = reinterpret_cast<const MCI_PLAY_PARMS*>(params);
      if (flags & MCI_FROM) out += " from=" + Position(p->dwFrom, timeFormat);
      if (flags & MCI_TO) out += " to=" + Position(p->dwTo, timeFormat);
      break;
    }
    case MCI_SET: {
      const auto* p = reinterpret_cast<const MCI_SET_PARMS*>(params);
      if (flags & MCI_SET_TIME_FORMAT) out += " format=" + NameOf(kTimeFormats, p->dwTimeFormat);
      break;
    }
    case MCI_STATUS: {
      const auto* p = reinterpret_cast<const MCI_STATUS_PARMS*>(params);
      if (flags & MCI_STATUS_ITEM) out += " item=" + NameOf(kItems, p->dwItem);
      if (flags & MCI_TRACK) out += " track=" + std::to_string(p->dwTrack);
      break;
    }
    case MCI_SYSINFO: {
      const auto* p = reinterpret_cast<const MCI_SYSINFO_PARMS*>(params);
      if (flags & (MCI_SYSINFO_NAME | MCI_SYSINFO_INSTALLNAME)) {
        out += " number=" + std::to_string(p->dwNumber);
      }
      // The type is shown whatever the flags are, since every sysinfo question depends on it.
      out += " type=" + NameOf(kDeviceTypes, p->wDeviceType);
      break;
    }
    case MCI_INFO: {
      const auto* p = reinterpret_cast<const MCI_CD_INFO_PARMS*>(params);
      if (flags & MCI_TRACK) out += " track=" + std::to_string(p->dwTrack);
      break;
    }
    default:
      break;
  }
  return out;
}

}  // namespace

void LogCommand(UINT message, DWORD flags, DWORD_PTR params, DWORD timeFormat) {
  std::lock_guard lock(Lock());
  // Leaves before any text is built or params is read, so a disabled log costs only the lock.
  if (!Enabled()) return;
  std::string line = NameOf(kCommands, message);
  // Walks the bits from the lowest up and ends when the shift pushes the bit off the top and
  // leaves 0. Flags 0x6 give 0x2 and then 0x4, written as MCI_WAIT MCI_FROM.
  for (DWORD bit = 1; bit != 0; bit <<= 1) {
    if (!(flags & bit)) continue;
    const char* name = CommandFlagName(message, bit);
    line += ' ';
    // A bit with no name for this command is still shown, in hex, so no flag is lost from the
    // line.
    line += name != nullptr ? name : Hex(bit);
  }
  line += Values(message, flags, params, timeFormat);
  Lines() += line + '\n';
}

void EnableLog(bool on) {
  std::lock_guard lock(Lock());
  Enabled() = on;
  // Switching off drops the lines not yet taken; switching on again while already on keeps them.
  if (!on) Lines().clear();
}

std::string TakeLog() {
  std::lock_guard lock(Lock());
  std::string out;
  // Swapping with an empty string takes and clears the lines in one step under the lock, so none
  // is lost or returned twice.
  out.swap(Lines());
  return out;
}

}  // namespace mci
