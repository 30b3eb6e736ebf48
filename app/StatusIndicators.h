#pragma once
// Shared small operations of the shell: the texts of the status bar's page, size and angle
// panes, the mouse cursor from the program's cursor table, and typed characters and texts
// handed to a document object as object messages.

#include "platform/base/WinTypes.h"

class CDocObject;

constexpr int kCursorTableSize = 50;
constexpr UINT kObjMsgOvertypeChar = 1537;
constexpr UINT kObjMsgInsertChar = 1538;
constexpr UINT kObjMsgOvertypeText = 1539;
constexpr UINT kObjMsgInsertText = 1540;

// nPage of nCount; a count below 1 shows the page number alone.
void ShowPageIndicator(int nPage, int nCount);
// Width and height in hundredths of a millimetre.
void ShowSizeIndicator(int nWidth, int nHeight);
// Hundredths of a degree.
void ShowAngleIndicator(int nAngle);

// The cursor resource id of a table entry; 0 outside the table.
UINT GetCursorTableId(int nIndex);
// Sets the cursor of the table entry; null when there is none.
HCURSOR SetCursorFromTable(int nIndex);
// The system's cursor of that id, else the program's; null (and nothing changes) when neither
// has it. The cursor is set only when it is not the current one.
HCURSOR SetCursorById(UINT nID);

// The object's answer to the object message; 0 without an object.
LRESULT SendOvertypeChar(CDocObject* pObject, WCHAR ch);
LRESULT SendInsertChar(CDocObject* pObject, WCHAR ch);
LRESULT SendOvertypeText(CDocObject* pObject, LPCWSTR pszText, int nCount);
LRESULT SendInsertText(CDocObject* pObject, LPCWSTR pszText, int nCount);
