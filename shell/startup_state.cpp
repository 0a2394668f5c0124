/*
 * Sets the start-up state to its initial values: no flag raised, no timer running, no callback
 * made.
 */
#include "shell/startup.h"

std::int16_t creatingWindow = 0;
std::int16_t cdaDriverMissing = 0;
UINT timerId = 0;

DLGPROC programProcInstance = nullptr;
DLGPROC titleProcInstance = nullptr;
DLGPROC aboutProcInstance = nullptr;
DLGPROC tipsProcInstance = nullptr;
HOOKPROC filterProcInstance = nullptr;
HOOKPROC hookHandle = nullptr;
