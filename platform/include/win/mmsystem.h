// MMSYSTEM's Media Control Interface: commands, flags, parameter records, error codes and the
// completion message, for the CD-audio device type.
#pragma once

#include "win/windef.h"

// An integer wide enough for a pointer: the parameter record's address in mciSendCommand.
using DWORD_PTR = std::uintptr_t;
using MCIDEVICEID = UINT;
using MCIERROR = DWORD;

// clang-format off

// Commands.
#define MCI_OPEN      0x0803
#define MCI_CLOSE     0x0804
#define MCI_PLAY      0x0806
#define MCI_SEEK      0x0807
#define MCI_STOP      0x0808
#define MCI_PAUSE     0x0809
#define MCI_INFO      0x080A
#define MCI_GETDEVCAPS 0x080B
#define MCI_SET       0x080D
#define MCI_SYSINFO   0x0810
#define MCI_STATUS    0x0814
#define MCI_RESUME    0x0855

// Flags every command takes.
#define MCI_NOTIFY    0x00000001L
#define MCI_WAIT      0x00000002L
#define MCI_FROM      0x00000004L
#define MCI_TO        0x00000008L
#define MCI_TRACK     0x00000010L

// MCI_OPEN flags.
#define MCI_OPEN_SHAREABLE  0x00000100L
#define MCI_OPEN_ELEMENT    0x00000200L
#define MCI_OPEN_ALIAS      0x00000400L
#define MCI_OPEN_ELEMENT_ID 0x00000800L
#define MCI_OPEN_TYPE_ID    0x00001000L
#define MCI_OPEN_TYPE       0x00002000L

// MCI_SYSINFO flags.
#define MCI_SYSINFO_QUANTITY    0x00000100L
#define MCI_SYSINFO_OPEN        0x00000200L
#define MCI_SYSINFO_NAME        0x00000400L
#define MCI_SYSINFO_INSTALLNAME 0x00000800L

// MCI_SET flags.
#define MCI_SET_DOOR_OPEN   0x00000100L
#define MCI_SET_DOOR_CLOSED 0x00000200L
#define MCI_SET_TIME_FORMAT 0x00000400L

// MCI_STATUS flags and items.
#define MCI_STATUS_ITEM  0x00000100L
#define MCI_STATUS_START 0x00000200L

#define MCI_STATUS_LENGTH           0x00000001L
#define MCI_STATUS_POSITION         0x00000002L
#define MCI_STATUS_NUMBER_OF_TRACKS 0x00000003L
#define MCI_STATUS_MODE             0x00000004L
#define MCI_STATUS_MEDIA_PRESENT    0x00000005L
#define MCI_STATUS_TIME_FORMAT      0x00000006L
#define MCI_STATUS_READY            0x00000007L
#define MCI_STATUS_CURRENT_TRACK    0x00000008L

// MCI_INFO flags of the CD-audio device (its own; the standard MCI_INFO_PRODUCT is not offered).
// MCI_INFO_CD_TITLE and MCI_INFO_CD_PERFORMER answer the CD-Text the disc carries for track
// dwTrack of MCI_CD_INFO_PARMS, given with MCI_TRACK (without it: the disc's own); the text is
// the disc's bytes as they are (UTF-8 or Latin-1, unchecked), empty when the disc has none.
// MCI_INFO_CD_TOC answers the table of contents as decimal numbers separated by blanks: the first
// and last track numbers, the address where the audio ends, then each track's start address
// (frames from 00:00:00, as a disc counts them: the first track usually starts at 150).
// A text longer than dwRetSize - 1 bytes is cut and answers MCIERR_PARAM_OVERFLOW.
#define MCI_INFO_CD_TITLE     0x00010000L
#define MCI_INFO_CD_PERFORMER 0x00020000L
#define MCI_INFO_CD_TOC       0x00040000L

// Device modes (MCI_STATUS_MODE).
#define MCI_STRING_OFFSET  512
#define MCI_MODE_NOT_READY (MCI_STRING_OFFSET + 12)
#define MCI_MODE_STOP      (MCI_STRING_OFFSET + 13)
#define MCI_MODE_PLAY      (MCI_STRING_OFFSET + 14)
#define MCI_MODE_RECORD    (MCI_STRING_OFFSET + 15)
#define MCI_MODE_SEEK      (MCI_STRING_OFFSET + 16)
#define MCI_MODE_PAUSE     (MCI_STRING_OFFSET + 17)
#define MCI_MODE_OPEN      (MCI_STRING_OFFSET + 18)

// Time formats (MCI_SET_TIME_FORMAT).
#define MCI_FORMAT_MILLISECONDS 0
#define MCI_FORMAT_HMS          1
#define MCI_FORMAT_MSF          2
#define MCI_FORMAT_FRAMES       3
#define MCI_FORMAT_SMPTE_24     4
#define MCI_FORMAT_SMPTE_25     5
#define MCI_FORMAT_SMPTE_30     6
#define MCI_FORMAT_SMPTE_30DROP 7
#define MCI_FORMAT_BYTES        8
#define MCI_FORMAT_SAMPLES      9
#define MCI_FORMAT_TMSF         10

// Device types.
#define MCI_DEVTYPE_VCR            513
#define MCI_DEVTYPE_VIDEODISC      514
#define MCI_DEVTYPE_OVERLAY        515
#define MCI_DEVTYPE_CD_AUDIO       516
#define MCI_DEVTYPE_DAT            517
#define MCI_DEVTYPE_SCANNER        518
#define MCI_DEVTYPE_ANIMATION      519
#define MCI_DEVTYPE_DIGITAL_VIDEO  520
#define MCI_DEVTYPE_OTHER          521
#define MCI_DEVTYPE_WAVEFORM_AUDIO 522
#define MCI_DEVTYPE_SEQUENCER      523

#define MCI_ALL_DEVICE_ID 0xFFFF

// The completion message: wParam one of the codes below, lParam the device id.
#define MM_MCINOTIFY 0x03B9

#define MCI_NOTIFY_SUCCESSFUL 0x0001
#define MCI_NOTIFY_SUPERSEDED 0x0002
#define MCI_NOTIFY_ABORTED    0x0004
#define MCI_NOTIFY_FAILURE    0x0008

// Error codes.
#define MCIERR_BASE                   256
#define MCIERR_INVALID_DEVICE_ID      (MCIERR_BASE + 1)
#define MCIERR_UNRECOGNIZED_KEYWORD   (MCIERR_BASE + 3)
#define MCIERR_UNRECOGNIZED_COMMAND   (MCIERR_BASE + 5)
#define MCIERR_HARDWARE               (MCIERR_BASE + 6)
#define MCIERR_INVALID_DEVICE_NAME    (MCIERR_BASE + 7)
#define MCIERR_OUT_OF_MEMORY          (MCIERR_BASE + 8)
#define MCIERR_DEVICE_OPEN            (MCIERR_BASE + 9)
#define MCIERR_CANNOT_LOAD_DRIVER     (MCIERR_BASE + 10)
#define MCIERR_PARAM_OVERFLOW         (MCIERR_BASE + 12)
#define MCIERR_DRIVER_INTERNAL        (MCIERR_BASE + 16)
#define MCIERR_MISSING_PARAMETER      (MCIERR_BASE + 17)
#define MCIERR_UNSUPPORTED_FUNCTION   (MCIERR_BASE + 18)
#define MCIERR_FILE_NOT_FOUND         (MCIERR_BASE + 19)
#define MCIERR_DEVICE_NOT_READY       (MCIERR_BASE + 20)
#define MCIERR_INTERNAL               (MCIERR_BASE + 21)
#define MCIERR_DRIVER                 (MCIERR_BASE + 22)
#define MCIERR_OUTOFRANGE             (MCIERR_BASE + 26)
#define MCIERR_FLAGS_NOT_COMPATIBLE   (MCIERR_BASE + 28)
#define MCIERR_DEVICE_TYPE_REQUIRED   (MCIERR_BASE + 31)
#define MCIERR_BAD_CONSTANT           (MCIERR_BASE + 34)
#define MCIERR_MUST_USE_SHAREABLE     (MCIERR_BASE + 35)
#define MCIERR_BAD_TIME_FORMAT        (MCIERR_BASE + 37)
#define MCIERR_NULL_PARAMETER_BLOCK   (MCIERR_BASE + 41)
#define MCIERR_DEVICE_NOT_INSTALLED   (MCIERR_BASE + 50)

// Packing of positions and lengths.
#define MCI_MSF_MINUTE(msf) (static_cast<BYTE>(msf))
#define MCI_MSF_SECOND(msf) (static_cast<BYTE>(static_cast<DWORD>(msf) >> 8))
#define MCI_MSF_FRAME(msf)  (static_cast<BYTE>(static_cast<DWORD>(msf) >> 16))
#define MCI_MAKE_MSF(m, s, f)                                                            \
  (static_cast<DWORD>(static_cast<BYTE>(m) | (static_cast<DWORD>(static_cast<BYTE>(s)) << 8) | \
                      (static_cast<DWORD>(static_cast<BYTE>(f)) << 16)))
#define MCI_TMSF_TRACK(tmsf)  (static_cast<BYTE>(tmsf))
#define MCI_TMSF_MINUTE(tmsf) (static_cast<BYTE>(static_cast<DWORD>(tmsf) >> 8))
#define MCI_TMSF_SECOND(tmsf) (static_cast<BYTE>(static_cast<DWORD>(tmsf) >> 16))
#define MCI_TMSF_FRAME(tmsf)  (static_cast<BYTE>(static_cast<DWORD>(tmsf) >> 24))
#define MCI_MAKE_TMSF(t, m, s, f)                                                          \
  (static_cast<DWORD>(static_cast<BYTE>(t) | (static_cast<DWORD>(static_cast<BYTE>(m)) << 8) |   \
                      (static_cast<DWORD>(static_cast<BYTE>(s)) << 16) |                         \
                      (static_cast<DWORD>(static_cast<BYTE>(f)) << 24)))

// clang-format on

// Parameter records. dwCallback holds the window that receives MM_MCINOTIFY (MCI_NOTIFY).
struct MCI_GENERIC_PARMS {
  DWORD dwCallback;
};

// With MCI_OPEN_TYPE_ID the low word of lpstrDeviceType is a device type (MCI_DEVTYPE_...);
// with MCI_OPEN_TYPE alone it names the type ("cdaudio"). The device id comes back in
// wDeviceID.
struct MCI_OPEN_PARMS {
  DWORD dwCallback;
  MCIDEVICEID wDeviceID;
  UINT wReserved0;
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
};

struct MCI_PLAY_PARMS {
  DWORD dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};

struct MCI_SET_PARMS {
  DWORD dwCallback;
  DWORD dwTimeFormat;
  DWORD dwAudio;
};

struct MCI_STATUS_PARMS {
  DWORD dwCallback;
  DWORD dwReturn;
  DWORD dwItem;
  DWORD dwTrack;
};

// MCI_SYSINFO_QUANTITY writes a DWORD at lpstrReturn; MCI_SYSINFO_NAME writes the name of
// device dwNumber (1-based) as text.
struct MCI_SYSINFO_PARMS {
  DWORD dwCallback;
  LPSTR lpstrReturn;
  DWORD dwRetSize;
  DWORD dwNumber;
  UINT wDeviceType;
  UINT wReserved0;
};

// MCI_INFO: the answer goes to lpstrReturn (dwRetSize bytes with its terminator).
struct MCI_CD_INFO_PARMS {
  DWORD dwCallback;
  LPSTR lpstrReturn;
  DWORD dwRetSize;
  DWORD dwTrack;
};

using LPMCI_GENERIC_PARMS = MCI_GENERIC_PARMS*;
using LPMCI_OPEN_PARMS = MCI_OPEN_PARMS*;
using LPMCI_PLAY_PARMS = MCI_PLAY_PARMS*;
using LPMCI_SET_PARMS = MCI_SET_PARMS*;
using LPMCI_STATUS_PARMS = MCI_STATUS_PARMS*;
using LPMCI_SYSINFO_PARMS = MCI_SYSINFO_PARMS*;
using LPMCI_CD_INFO_PARMS = MCI_CD_INFO_PARMS*;

// Sends a command to a device (device 0 for MCI_OPEN and MCI_SYSINFO); params is the address of
// the command's parameter record, or 0 where the command needs none. Returns 0 or an MCIERR_
// code. Safe to call only from the program's thread.
MCIERROR mciSendCommand(MCIDEVICEID deviceId, UINT message, DWORD flags, DWORD_PTR params);

// Copies the text of an error code into buffer (at most size - 1 bytes). FALSE for a code that is
// not an MCI error (the buffer then holds a generic text).
BOOL mciGetErrorString(MCIERROR error, LPSTR buffer, UINT size);
