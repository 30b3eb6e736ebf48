#pragma once
// What every table of the program shares: the template new cells take their attributes
// from, the table tool mode the editing view sets, the show-grid-lines switch and whether a
// slide show runs.

#include "platform/base/WinTypes.h"

struct TABLECELLATTR;

// The table tool modes.
constexpr int kTableToolNormal = 0;
constexpr int kTableToolDrawLines = 1;
constexpr int kTableToolErase = 2;

// The constructor defaults; nothing changes it after start-up.
const TABLECELLATTR& GetTableCellTemplate();

int GetTableToolMode();
void SetTableToolMode(int nMode);

// The grid lines of cells without borders show on screen while this is set (command 35481).
BOOL GetShowGridLines();
void SetShowGridLines(BOOL bShow);

// While the slide show runs, cells show no selection.
BOOL IsShowRunning();
