// Installable drivers: open a driver named by a profile entry, send it messages, close it.
#pragma once

#include "win/windef.h"

using HDRVR = HANDLE;

// clang-format off
#define DRV_LOAD           0x0001
#define DRV_ENABLE         0x0002
#define DRV_OPEN           0x0003
#define DRV_CLOSE          0x0004
#define DRV_DISABLE        0x0005
#define DRV_FREE           0x0006
#define DRV_CONFIGURE      0x0007
#define DRV_QUERYCONFIGURE 0x0008
#define DRV_INSTALL        0x0009
#define DRV_REMOVE         0x000A
#define DRV_RESERVED       0x0800
#define DRV_USER           0x4000

// Answers of DRV_CONFIGURE.
#define DRVCNF_CANCEL  0x0000
#define DRVCNF_OK      0x0001
#define DRVCNF_RESTART 0x0002
// clang-format on

// The second parameter of DRV_CONFIGURE: where the driver's entry lives in system.ini.
struct DRVCONFIGINFO {
  DWORD dwDCISize;
  LPCSTR lpszDCISectionName;
  LPCSTR lpszDCIAliasName;
};
using LPDRVCONFIGINFO = DRVCONFIGINFO*;

// Opens the driver that key driverName of section sectionName in system.ini names; 0 when the
// entry is missing or names no driver that can be loaded.
HDRVR OpenDriver(LPCSTR driverName, LPCSTR sectionName, LPARAM lParam2);
// DRV_QUERYCONFIGURE answers nonzero when the driver has a configuration dialog; DRV_CONFIGURE
// (lParam1 the owner window, lParam2 a DRVCONFIGINFO) shows it and answers a DRVCNF_ code.
// Other messages answer 0.
LRESULT SendDriverMessage(HDRVR driver, UINT message, LPARAM lParam1, LPARAM lParam2);
LRESULT CloseDriver(HDRVR driver, LPARAM lParam1, LPARAM lParam2);
