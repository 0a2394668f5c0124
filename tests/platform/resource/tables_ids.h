// Identifiers shared by the test scripts and the tests.
#pragma once

#define IDC_PLAY 200
#define IDC_OK 1
#define IDS_TRACK 1
#define IDI_NUMBERED 300

#ifndef IDC_PLAY
#define IDC_PLAY 999
#endif
