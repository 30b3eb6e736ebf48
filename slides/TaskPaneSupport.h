#pragma once
// What the task pane's windows share: the editing view they act on.

class CView;

// The editing view of the main window's active document window, or null.
CView* GetTaskPaneActiveView();
