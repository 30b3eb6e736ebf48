/*
 * Delegates to the program-folder launcher and returns its result unchanged.
 */
#include "app/UpdateProgram.h"

#include "platform/base/ProgramStart.h"

BOOL StartUpdateProgram() { return LumoraStartProgramInProgramFolder(kUpdateProgramName, {}); }
