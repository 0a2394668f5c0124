// The control messages, styles and dialog codes the dialog manager speaks to controls with, at
// the platform's values.
#pragma once

#include "win/messages.h"

namespace dialog {

// Answers to WM_GETDLGCODE.
constexpr LRESULT kWantArrows = 0x0001;
constexpr LRESULT kWantTab = 0x0002;
constexpr LRESULT kWantAllKeys = 0x0004;
constexpr LRESULT kHasSetSel = 0x0008;
constexpr LRESULT kDefPushButton = 0x0010;
constexpr LRESULT kUndefPushButton = 0x0020;
constexpr LRESULT kRadioButton = 0x0040;
constexpr LRESULT kWantChars = 0x0080;
constexpr LRESULT kStatic = 0x0100;
constexpr LRESULT kButton = 0x2000;

// Button styles (low four bits of a button's style), messages and notification.
constexpr DWORD kButtonTypeMask = 0x000F;
constexpr DWORD kPushButtonStyle = 0x00;
constexpr DWORD kDefPushButtonStyle = 0x01;
constexpr DWORD kAutoRadioButtonStyle = 0x09;
constexpr UINT kBmGetCheck = WM_USER + 0;
constexpr UINT kBmSetCheck = WM_USER + 1;
constexpr UINT kBmSetStyle = WM_USER + 4;
constexpr WORD kBnClicked = 0;

// Static styles.
constexpr DWORD kStaticTypeMask = 0x000F;
constexpr DWORD kStaticLeft = 0x00;
constexpr DWORD kStaticNoPrefix = 0x80;

// Edit: select a range (low word start, high word end; -1 for the end of the text).
constexpr UINT kEmSetSel = WM_USER + 1;

}  // namespace dialog
