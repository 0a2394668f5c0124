// mciGetErrorString: one short text per error code.

#include <cstdio>
#include <cstring>

#include "win/mmsystem.h"

namespace {

// Pairs a code with its text. The texts are string literals, so the pointers stay valid for the
// whole run.
struct ErrorText {
  MCIERROR code;
  const char* text;
};

// clang-format off
constexpr ErrorText kTexts[] = {
  {0,                            "The command completed successfully."},
  {MCIERR_INVALID_DEVICE_ID,     "The device identifier is not that of an open device."},
  {MCIERR_UNRECOGNIZED_KEYWORD,  "The command was given a flag it does not know."},
  {MCIERR_UNRECOGNIZED_COMMAND,  "The device does not know this command."},
  {MCIERR_HARDWARE,              "The drive reported a hardware error. Check the disc."},
  {MCIERR_INVALID_DEVICE_NAME,   "The device is not installed, or names no known driver."},
  {MCIERR_OUT_OF_MEMORY,         "There is not enough memory for this command."},
  {MCIERR_DEVICE_OPEN,           "The device is already open."},
  {MCIERR_CANNOT_LOAD_DRIVER,    "The driver cannot be loaded: no drive or disc image to use."},
  {MCIERR_PARAM_OVERFLOW,        "The answer does not fit in the buffer given."},
  {MCIERR_DRIVER_INTERNAL,       "The driver failed. Close the device and open it again."},
  {MCIERR_MISSING_PARAMETER,     "The command needs a parameter that was not given."},
  {MCIERR_UNSUPPORTED_FUNCTION,  "The device cannot carry out this command."},
  {MCIERR_FILE_NOT_FOUND,        "A file the device needs was not found."},
  {MCIERR_DEVICE_NOT_READY,      "The device is not ready. Is a disc in the drive?"},
  {MCIERR_INTERNAL,              "An internal error occurred in the media control layer."},
  {MCIERR_DRIVER,                "The device driver reported an error."},
  {MCIERR_OUTOFRANGE,            "The position or track given is outside the disc."},
  {MCIERR_FLAGS_NOT_COMPATIBLE,  "The flags given cannot be used together."},
  {MCIERR_DEVICE_TYPE_REQUIRED,  "A device type must be given."},
  {MCIERR_BAD_CONSTANT,          "The item asked for is unknown to the device."},
  {MCIERR_MUST_USE_SHAREABLE,    "The device is in use by another program."},
  {MCIERR_BAD_TIME_FORMAT,       "The device does not support this time format."},
  {MCIERR_NULL_PARAMETER_BLOCK,  "The command needs a parameter record and none was given."},
  {MCIERR_DEVICE_NOT_INSTALLED,  "The device is not installed."},
};
// clang-format on

void CopyText(const char* text, LPSTR buffer, UINT size) {
  // Leaving here on size 0 also keeps size - 1 below from wrapping round to a huge number.
  if (buffer == nullptr || size == 0) return;
  std::size_t n = std::strlen(text);
  // Keeps one byte for the closing zero: "The device" with size 4 is cut to "The".
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, text, n);
  buffer[n] = '\0';
}

}  // namespace

// The result tells whether the code is in the table, not whether the text arrived whole: a known
// code returns TRUE even if the text was cut or the buffer is null. Code 0 has an entry too, so
// success also returns TRUE.
BOOL mciGetErrorString(MCIERROR error, LPSTR buffer, UINT size) {
  // The first entry with the code wins, so a second entry for the same code would have no effect.
  for (const ErrorText& e : kTexts) {
    if (e.code == error) {
      CopyText(e.text, buffer, size);
      return TRUE;
    }
  }
  // The longest text fits: 28 characters before the number, up to 10 digits, the full stop and the
  // zero make 40 bytes of the 64.
  char text[64];
  std::snprintf(text, sizeof text, "Unknown media control error %u.", static_cast<unsigned>(error));
  CopyText(text, buffer, size);
  // The buffer has still been filled with the numbered text, so a caller may show it despite the
  // FALSE.
  return FALSE;
}
