// Identifiers of the program's resources: controls, menu commands and strings. Shared by the
// resource script and the program's code.
#pragma once

// clang-format off

// Transport buttons of the standard window. The mini window's buttons are the same plus 1000.
// A button's picture is the bitmap of its own identifier, plus 100 while it is disabled.
#define IDC_PLAY          200
#define IDC_PREVIOUS      201
#define IDC_NEXT          202
#define IDC_PAUSE         203
#define IDC_STOP          204
#define IDC_EJECT         205
#define IDC_MINI_PLAY     1200
#define IDC_MINI_PREVIOUS 1201
#define IDC_MINI_NEXT     1202
#define IDC_MINI_PAUSE    1203
#define IDC_MINI_STOP     1204
#define IDC_MINI_EJECT    1205

// The other controls of the standard window.
#define IDC_TOTAL         102   // number of tracks and disc length
#define IDC_SEEKBAR       104
#define IDC_TRACK_TENS    107   // the two digits of the track number
#define IDC_TRACK_UNITS   108
#define IDC_ELAPSED       109   // first of the four elapsed-time digits, 109 to 112
#define IDC_LENGTH        113   // first of the four track-length digits, 113 to 116
#define IDC_LENGTH_COLON  901
#define IDC_TIMEBOX       999   // frame of the time display
#define IDC_TITLE         1031  // disc or track title line

// The text lines of the mini window.
#define IDC_MINI_TRACK    400
#define IDC_MINI_TIME     401

// "PROGRAM": the Program dialog.
#define IDC_ADD           1013
#define IDC_TRACK_LIST    1014
#define IDC_PLAY_LIST     1015
#define IDC_DISC_TITLE    1016
#define IDC_SET_TITLE     1017
#define IDC_SELECT_ALL    1018
#define IDC_REMOVE        1019
#define IDC_PROGRAM_HELP  1020
#define IDC_CLEAR_ALL     1021

// "SETITLEBOX": the Set track title dialog.
#define IDC_TITLE_PREV    1010
#define IDC_TITLE_NEXT    1011
#define IDC_TITLE_DONE    1012
#define IDC_TITLE_HELP    1013
#define IDC_TITLE_EDIT    1019
#define IDC_TITLE_NUMBER  1035

// "ABOUTBOX".
#define IDC_QUICKTIPS     105
#define IDC_VERSION       1036
#define IDC_NOTICE        1037

// Menu commands of "KOVAMENU" and of the mini window's system menu.
#define IDM_SHUFFLE       101
#define IDM_CONFIGURE     102
#define IDM_STANDARD      301
#define IDM_MINI          302
#define IDM_ON_TOP        303
#define IDM_ABOUT         304
#define IDM_CONTINUOUS    305
#define IDM_CONTENTS      501
#define IDM_SEARCH        502
#define IDM_HOW_TO_USE    503
#define IDM_EXIT          504
#define IDM_PROGRAM       605
#define IDM_TRACK_FIRST   3000  // item i of the track menu is IDM_TRACK_FIRST + i

// The string table.
#define IDS_NO_CD          1
#define IDS_MINI_TRACK     2
#define IDS_MINI_NO_TIME   3
#define IDS_TRACK_NAME     4
#define IDS_STANDARD       5
#define IDS_ON_TOP         6
#define IDS_NO_DRIVER      7
#define IDS_DEVICE_BUSY    8
#define IDS_LIST_FULL      10
#define IDS_LIST_EMPTY     11
#define IDS_DRIVER_MISSING 12
#define IDS_CONTINUOUS     13
#define IDS_SHUFFLE        14
#define IDS_PROGRAM        15
#define IDS_TRACK_KEY      16
#define IDS_TRACK_MENU     17
#define IDS_UNTITLED       18
#define IDS_WINDOW_TITLE   19
#define IDS_CONFIGURE      20

// clang-format on
