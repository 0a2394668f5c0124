/*
 * Gives the shell's shared globals their storage, empty or zero until start-up fills them.
 */
#include "shell/shell_globals.h"

HINSTANCE appInstance = 0;
char scratchText[300] = {};

char trackKeyFormat[31] = {};
char trackMenuFormat[31] = {};
char untitledText[15] = {};
char windowTitle[79] = {};

HBRUSH blackBrush = 0;
HBRUSH faceBrush = 0;
