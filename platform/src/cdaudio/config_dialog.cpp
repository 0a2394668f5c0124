/*
 * Shows the driver's settings in a modal dialog and stores them once they have passed every check.
 * RunConfigDialog registers the template and starts the dialog, whose messages go to ConfigProc:
 * at the start Init fills the controls from the stored settings, and on OK Collect reads them back
 * into a new Settings. Collect stops at the first field that cannot be used, and Refuse tells the
 * user why. Init and Collect find the controls by the ids in the template, so the three have to
 * change together.
 */
#include "cdaudio/config_dialog.h"

#include <string>

#include "cdaudio/cdio_driver.h"
#include "cdaudio/settings.h"
#include "cdaudio/source/cdio_disc.h"
#include "resource/registry.h"
#include "win/controls.h"
#include "win/dialog.h"
#include "win/driver.h"
#include "win/window.h"

namespace cdaudio {
namespace {

using resource::DialogItem;

constexpr DWORD S(long style) {
  return static_cast<DWORD>(style);
}

constexpr long kChild = WS_CHILD | WS_VISIBLE;
// Automatic radio buttons check themselves and clear the rest of their group, so ConfigProc needs
// no code for clicks on them. WS_GROUP on the first button of a set starts the group.
constexpr long kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr int kMaxReadSpeed = 1000;
constexpr const char* kCaption = "CD Audio Settings";

// The three disc choices come one after another so that they make one group: the arrow keys
// move among them and a click on one clears the others. The list and the path follow them.
// clang-format off
constexpr DialogItem kItems[] = {
  {"button",  "Disc",                  0xFFFF,            S(kChild | BS_GROUPBOX),          7,   4, 226, 98},
  {"button",  "&First drive found",    kFirstDriveButton, S(kRadio | WS_GROUP | WS_TABSTOP), 14, 16, 200, 10},
  {"button",  "&Drive:",               kDriveButton,      S(kRadio),                         14, 30, 200, 10},
  {"button",  "Disc &image:",          kImageButton,      S(kRadio),                         14, 74, 200, 10},
  {"listbox", "",                      kDriveList,        S(kChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP | WS_GROUP),
                                                                                            26, 42, 200, 28},
  {"edit",    "",                      kImageEdit,        S(kChild | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_GROUP),
                                                                                            26, 86, 200, 12},
  {"button",  "Playback",              0xFFFF,            S(kChild | BS_GROUPBOX),          7, 106, 226, 26},
  {"button",  "Di&gital",              kDigitalButton,    S(kRadio | WS_GROUP | WS_TABSTOP), 14, 116, 90, 10},
  {"button",  "&Analog (the drive's own output)", kAnalogButton, S(kRadio),                110, 116, 118, 10},
  {"button",  "Reading a drive",       0xFFFF,            S(kChild | BS_GROUPBOX),          7, 136, 226, 44},
  {"static",  "Read &speed:",          0xFFFF,            S(kChild | SS_LEFT),              14, 149, 62, 8},
  {"edit",    "",                      kReadSpeedEdit,    S(kChild | WS_BORDER | WS_TABSTOP | WS_GROUP),
                                                                                            80, 147, 30, 12},
  {"static",  "(0: the drive's own)",  0xFFFF,            S(kChild | SS_LEFT),             114, 149, 110, 8},
  {"static",  "Error correction:",     0xFFFF,            S(kChild | SS_LEFT),              14, 163, 62, 8},
  {"button",  "&Off",                  kParanoiaOffButton,     S(kRadio | WS_GROUP | WS_TABSTOP), 80, 162, 40, 10},
  {"button",  "&Verified",             kParanoiaOffButton + 1, S(kRadio),                 122, 162, 46, 10},
  {"button",  "F&ull",                 kParanoiaOffButton + 2, S(kRadio),                 170, 162, 50, 10},
  {"button",  "OK",                    IDOK,              S(kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP),
                                                                                           130, 188, 48, 14},
  {"button",  "Cancel",                IDCANCEL,          S(kChild | WS_TABSTOP),          184, 188, 48, 14},
};
// clang-format on

constexpr DWORD kStyle = S(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);

const resource::Dialog kDialogs[] = {
    {{0, kConfigDialogName},
     kStyle,
     20,
     20,
     240,
     208,
     kCaption,
     nullptr,
     nullptr,
     8,
     "Helv",
     kItems},
};

const resource::Module kModule{kDialogs, {}, {}, {}, {}};

// The text is cut to what the buffer holds, 1023 bytes and the terminator.
std::string ItemText(HWND dialog, int id) {
  char text[1024];
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

void Init(HWND dialog) {
  Settings s = ReadSettings();
  HWND list = GetDlgItem(dialog, kDriveList);
  for (const std::string& drive : Drives()) {
    SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive.c_str()));
  }
  // The same precedence as in CdioDriver::Open: an image wins over a device, and with neither set
  // the first drive is used.
  int chosen = kFirstDriveButton;
  if (!s.image.empty()) {
    chosen = kImageButton;
  } else if (!s.device.empty()) {
    chosen = kDriveButton;
    auto at = SendMessage(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(s.device.c_str()));
    // A stored drive that is not connected now is missing from Drives(). It is added, so that the
    // dialog shows it and OK keeps it; the index returned is the one selected below.
    if (at == LB_ERR) {
      at = SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.device.c_str()));
    }
    SendMessage(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  CheckDlgButton(dialog, chosen, BST_CHECKED);
  SetDlgItemText(dialog, kImageEdit, s.image.c_str());
  CheckDlgButton(dialog, s.analog ? kAnalogButton : kDigitalButton, BST_CHECKED);
  SetDlgItemInt(dialog, kReadSpeedEdit, static_cast<UINT>(s.readSpeed), FALSE);
  // A stored level outside 0 to 2 is shown as 1, so that one of the three buttons is checked: 7
  // would otherwise give the id 138, which no control has.
  int paranoia = s.paranoia < 0 || s.paranoia > 2 ? 1 : s.paranoia;
  CheckDlgButton(dialog, kParanoiaOffButton + paranoia, BST_CHECKED);
}

// False, with the reason in why when one is known, for an image that cannot be played.
bool ReadableImage(const std::string& path, std::string& why) {
  DiscSource source;
  source.path = path;
  source.image = true;
  // The trial asks for no lock and is willing to share, and the disc is released on return: only
  // the answer is wanted.
  source.lock = false;
  std::unique_ptr<CdioDisc> disc;
  return CdioDisc::Open(source, true, disc, &why) == 0;
}

// Refuses the choice: the message, and the focus on the field to correct.
void Refuse(HWND dialog, int id, const std::string& text) {
  MessageBox(dialog, text.c_str(), kCaption, MB_OK | MB_ICONEXCLAMATION);
  // Set after the box has closed, since the box takes the focus while it is up.
  SetFocus(GetDlgItem(dialog, id));
}

// The settings the dialog shows; false (after saying why) when they cannot be used.
bool Collect(HWND dialog, Settings& s) {
  if (IsDlgButtonChecked(dialog, kImageButton)) {
    s.image = ItemText(dialog, kImageEdit);
    if (s.image.empty()) {
      Refuse(dialog, kImageEdit, "Type the path of a disc image.");
      return false;
    }
    if (std::string why; !ReadableImage(s.image, why)) {
      Refuse(dialog, kImageEdit,
             "\"" + s.image + "\" is not a disc image that can be read" +
                 (why.empty() ? "" : ": " + why) + ".");
      return false;
    }
  } else if (IsDlgButtonChecked(dialog, kDriveButton)) {
    HWND list = GetDlgItem(dialog, kDriveList);
    auto at = SendMessage(list, LB_GETCURSEL, 0, 0);
    char drive[1024] = "";
    // LB_GETTEXT is given no buffer size and copies the whole string, so the length is checked
    // first: 1023 bytes fit with the terminator, 1024 are refused. Without a selection there is no
    // index to ask about.
    if (at == LB_ERR || SendMessage(list, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0) >=
                            static_cast<LRESULT>(sizeof drive)) {
      Refuse(dialog, kDriveList, "Choose a drive from the list.");
      return false;
    }
    SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(drive));
    s.device = drive;
  }
  s.analog = IsDlgButtonChecked(dialog, kAnalogButton) != 0;
  BOOL number = FALSE;
  // GetDlgItemInt returns 0 both for a typed 0 and for text that is no number; only the flag tells
  // them apart. Read as unsigned, so a minus sign is refused; 1000 passes and 1001 does not.
  UINT speed = GetDlgItemInt(dialog, kReadSpeedEdit, &number, FALSE);
  if (!number || speed > kMaxReadSpeed) {
    Refuse(dialog, kReadSpeedEdit,
           "The read speed must be a number from 0 to " + std::to_string(kMaxReadSpeed) + ".");
    return false;
  }
  s.readSpeed = static_cast<int>(speed);
  // The level is the button's distance from kParanoiaOffButton, so the three ids must stay
  // consecutive: 133 checked gives level 2.
  for (int level = 0; level < 3; ++level) {
    if (IsDlgButtonChecked(dialog, kParanoiaOffButton + level)) s.paranoia = level;
  }
  return true;
}

BOOL ConfigProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK) {
        // Starts from a new Settings rather than the stored one, because Collect fills in only the
        // path of the checked choice. A stored image left in place would win over a drive just
        // chosen, as the driver looks at the image first.
        Settings s;
        if (Collect(dialog, s)) {
          WriteSettings(s);
          EndDialog(dialog, DRVCNF_OK);
        }
        return TRUE;
      }
      // Escape and the close box of the caption arrive as IDCANCEL too.
      if (wParam == IDCANCEL) {
        EndDialog(dialog, DRVCNF_CANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

LRESULT RunConfigDialog(HWND owner) {
  // The static makes the registration happen once, on the first call, and before DialogBox looks
  // the template up by name.
  static const bool registered = resource::RegisterModule(kConfigInstance, kModule);
  (void)registered;
  int result = DialogBox(kConfigInstance, kConfigDialogName, owner, ConfigProc);
  // Any other result, such as the -1 of a dialog that could not be created, counts as cancelled.
  return result == DRVCNF_OK ? DRVCNF_OK : DRVCNF_CANCEL;
}

}  // namespace cdaudio
