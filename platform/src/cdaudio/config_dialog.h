// The libcdio driver's configuration dialog: which disc to use (the first drive found, a listed
// drive, or a disc image), digital or analog playback, and how a drive is read. OK stores the
// choice in the driver's section of system.ini (settings.h); a choice that cannot be used is
// refused with a message box owned by the dialog, which then stays open.
#pragma once

#include "win/windef.h"

namespace cdaudio {

// The dialog's template lives under this instance, named kConfigDialogName.
constexpr HINSTANCE kConfigInstance = 0x0CDA;
constexpr const char* kConfigDialogName = "CDAUDIOCONFIG";

// Its controls.
enum ConfigControl : int {
  kFirstDriveButton = 101,
  kDriveButton = 102,
  kDriveList = 103,
  kImageButton = 104,
  kImageEdit = 105,
  kDigitalButton = 111,
  kAnalogButton = 112,
  kReadSpeedEdit = 121,
  kParanoiaOffButton = 131,  // then kParanoiaOffButton + 1 and + 2: verified, full
};

// Runs the dialog modally, owned by owner. DRVCNF_OK when the user accepted a choice, which is
// then stored; DRVCNF_CANCEL when cancelled (nothing stored) or when it cannot be shown.
LRESULT RunConfigDialog(HWND owner);

}  // namespace cdaudio
