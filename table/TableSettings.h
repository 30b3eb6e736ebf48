#pragma once
// What every table of the program shares: the template new cells take their attributes
// from, the table tool mode the editing view sets, the show-grid-lines switch and whether a
// slide show runs.

#include "platform/base/WinTypes.h"

struct LineAttr;
struct TABLECELLATTR;

// The table tool modes.
constexpr int kTableToolNormal = 0;
constexpr int kTableToolDrawLines = 1;
constexpr int kTableToolErase = 2;

// The constructor defaults; nothing changes it after start-up.
const TABLECELLATTR& GetTableCellTemplate();

// The editing view's commands switch the mode; it lives with them.
int GetTableToolMode();
void SetTableToolMode(int nMode);

// The current table line: the table bar's line boxes and border colour edit it, the table pen
// draws with it and the line boxes show their samples in it.
LineAttr& GetCurrentTableLine();

// The grid lines of cells without borders show on screen while this is set (command 35481).
BOOL GetShowGridLines();
void SetShowGridLines(BOOL bShow);

// While the slide show runs, cells show no selection.
BOOL IsShowRunning();
