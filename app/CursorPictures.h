#pragma once
// The program's own cursors: the entries of the cursor table that are no system cursor. Those
// whose meaning is a shape the system has (sizing, moving, a hand, a cross) stand for that
// system cursor; the others are drawn here, 32 by 32, and registered as cursor resources.

#include "platform/base/WinTypes.h"

// Draws and registers the program's cursor pictures once; later calls do nothing.
void RegisterProgramCursors();

// The system cursor (IDC_ id) a program cursor id stands for; 0 when it is drawn.
UINT SystemShapeOfCursor(UINT nID);
