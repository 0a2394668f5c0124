// Everything the program sees of the platform.
#pragma once

#include "win/controls.h"
#include "win/ctl3d.h"
#include "win/dialog.h"
#include "win/driver.h"
#include "win/gdi.h"
#include "win/help.h"
#include "win/kernel.h"
#include "win/menu.h"
#include "win/messages.h"
#include "win/mmsystem.h"
#include "win/profile.h"
#include "win/resource.h"
#include "win/windef.h"
#include "win/window.h"

// The program's entry point, called by the host once the platform is up.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show);
