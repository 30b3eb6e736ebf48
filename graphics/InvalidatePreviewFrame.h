#pragma once
// Invalidates, with erase, the preview frame of a page: its control 44000.

class CWnd;

void InvalidatePreviewFrame(CWnd* pPage);
