#pragma once
// The status bar's word while a creation command waits for the mouse: the command's prompt from
// the moment the command arms the creation tool until another tool takes over.
#include "platform/base/WinTypes.h"

// Shows the prompt string of nCommand in the main window's status bar.
void ShowArmedPrompt(UINT nCommand);
// Puts the idle message back when an armed prompt shows; does nothing otherwise.
void EndArmedPrompt();
// The command whose prompt shows now; 0 when none.
UINT GetArmedPrompt();
