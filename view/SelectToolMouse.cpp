// Mouse input of the selection tool.

#include "view/SelectTool.h"

int CSelectTool::OnLButtonDown(UINT, int, int) { return 0; }
int CSelectTool::OnLButtonUp(UINT, int, int) { return 0; }
int CSelectTool::OnLButtonDblClk(UINT, int, int) { return 0; }
int CSelectTool::OnMouseMove(UINT, int, int) { return 0; }
int CSelectTool::OnRButtonDown(UINT, int, int) { return 0; }
int CSelectTool::OnRButtonUp(UINT, int, int) { return 0; }
int CSelectTool::OnKeyDown(UINT, UINT, UINT) { return 0; }
int CSelectTool::OnKeyUp(UINT, UINT, UINT) { return 0; }
int CSelectTool::OnChar(UINT) { return 0; }
int CSelectTool::OnChars(const WCHAR*, int) { return 0; }
int CSelectTool::OnAnsiText(const char*, int) { return 0; }
void CSelectTool::Draw(CDC*, unsigned, int) {}
int CSelectTool::OnSetCursor(POINT*) { return 0; }
int CSelectTool::HandleSelectionKey(UINT, UINT, UINT, BOOL) { return 0; }
int CSelectTool::BeginTrack(UINT, int, int, int) { return 0; }
int CSelectTool::TrackTo(UINT, int, int) { return 0; }
int CSelectTool::EndTrack(UINT, int, int) { return 0; }
void CSelectTool::DrawTextSelection(CDC*, int) {}
