#pragma once
// Small services beside the line and fill records: the caret of slanted or turned text, a
// device context for the default printer, and the open dialog for picture files.

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CBitmap;
class CDC;
class CFileDialog;

// CreateSlantedCaret flags.
constexpr int kCaretGrey = 0x1;     // a dithered caret
constexpr int kCaretTurned = 0x2;   // the caret turns with the text instead of slanting

// Creates the window's caret for text slanted (italic) or turned by nAngle tenths of a degree;
// the platform's result, 0 when no caret can stand at that angle (a slant of 90 degrees).
BOOL CreateSlantedCaret(HWND hWnd, int nWidth, int nHeight, int nAngle, int nFlags);
// The bitmap of a slanted or turned caret: black with a white stroke of the caret's width
// along its slant. FALSE (and no bitmap) for the angles that take a plain caret.
BOOL MakeSlantedCaretBitmap(int nWidth, int nHeight, int nAngle, int nFlags, CBitmap* pBitmap);

// A new device context for the default printer, asked of the print dialog without showing it;
// null when there is no printer or no context can be made. The caller deletes it.
CDC* CreateDefaultPrinterDC();
// The dialog record's size field is the platform's own; there is nothing to set.
void SetOpenFileNameSize(CFileDialog& dialog);
// The program's folder, ending with a path separator; 1.
BOOL GetAppModuleFolder(WCHAR szFolder[MAX_PATH]);
// Asks for a picture file; the chosen path, or empty when the dialog was cancelled. The filter
// chosen on OK is preselected next time; the first dialog starts on "All Files".
CString BrowsePictureFile(const CString& strTitle);
// The 1-based filter index the next picture dialog starts on.
DWORD GetPictureFileFilterIndex();
