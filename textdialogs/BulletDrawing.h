#pragma once
// What the bullets-and-numbering pages and dialogs share: their cell frames, sample lines and
// counters, off-screen drawing, and the position fields in centimetres (-55.87..55.87).

#include <functional>

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/gdi/FontTypes.h"
#include "platform/ui/WinUser.h"
#include "textdialogs/BulletDialogIds.h"

class CDC;
struct LISTLEVEL;
struct NMHDR;

namespace bullet_draw {

constexpr COLORREF kSelectedFrame = RGB(46, 106, 197);
constexpr COLORREF kCellFrame = RGB(127, 157, 185);
constexpr COLORREF kSampleLine = RGB(104, 107, 93);
constexpr int kRightMargin = 10;
constexpr float kMaxPosition = 55.87f;

// Fills the cell white and frames it: nSelectedWidth pixels in the selection colour when
// bSelected, else one pixel in the cell colour.
void DrawCellFrame(CDC* pDC, const CRect& rc, BOOL bSelected, int nSelectedWidth);
// A horizontal line with a flat-capped pen from x0 to x1 at y, only when x0 lies left of x1.
void DrawSampleLine(CDC* pDC, int x0, int x1, int y, int nWidth, COLORREF color);
// The text centred on one line.
void DrawCentredText(CDC* pDC, const CRect& rc, const CString& str);
// Draws into a white bitmap of the rectangle's size (origin at its top-left corner) and copies
// it onto the DC.
void DrawOffscreen(CDC* pDC, const CRect& rc, const std::function<void(CDC*, const CRect&)>& fnDraw);
// Paints a page's cells 0..nLastCell, each off screen through fnDrawCell, and enables the
// page's customise button unless the clicked cell is the first ("none").
void PaintPageCells(CDC* pDC, HWND hPage, int nLastCell, CPoint ptClick,
                    const std::function<void(CDC*, int, const CRect&)>& fnDrawCell,
                    UINT nFirstCell = IDC_BULLET_CELL_FIRST);
// The picture stretched into the square; FALSE when it cannot be drawn.
BOOL DrawPicture(CDC* pDC, LPCWSTR pszPath, const CRect& rc);
// A control's rectangle in the dialog's client coordinates.
CRect ItemRect(HWND hDlg, UINT nID);
// The cells' ids: the program's 1098, then 44000 onwards; cells of another first id follow it.
// The first of the cells that holds the point; -1 for none.
int HitCell(HWND hDlg, CPoint pt, int nCells, UINT nFirstCell = IDC_BULLET_CELL_FIRST);
CRect CellRect(HWND hDlg, int nCell, UINT nFirstCell = IDC_BULLET_CELL_FIRST);
UINT CellId(int nCell, UINT nFirstCell = IDC_BULLET_CELL_FIRST);

// The number in a style (-1 none: empty).
CString FormatCounter(int nValue, int nStyle);
// The format with "%1" .. "%nLast" replaced by the counters of the levels.
CString FormatCounters(const CString& strFormat, const LISTLEVEL* pLevels, int nLast);

// The position a spin step gives (0.1 cm a step), clamped to the range.
float StepPosition(float fPosition, int nDelta);
float ClampPosition(float fPosition);
// Reads the edit's leading number; outside the range the user is told and FALSE leaves the
// position as it was.
BOOL ReadPosition(HWND hDlg, UINT nEdit, float* pfPosition);
// "%.1f 厘米".
void ShowPosition(HWND hDlg, UINT nEdit, float fPosition);
// The delta of a spin notification; the dialog steps the value itself.
int SpinDelta(NMHDR* pNotify, LRESULT* pResult);
// Fills a combo with the strings nFirst .. nFirst + nCount - 1.
void FillComboStrings(HWND hDlg, UINT nCombo, UINT nFirst, int nCount);
// Sets the range of the spins.
void SetSpinRanges(HWND hDlg, const UINT* pSpins, int nCount, int nLow, int nHigh);

} // namespace bullet_draw

class CDialogTemplate;

namespace bullet_draw {

// The eight invisible cells of a page, two rows of four, 61 x 60 dialog units.
void AddPageCells(CDialogTemplate& d, UINT nFirstCell = IDC_BULLET_CELL_FIRST);
// The template of that id, made once by fnMake and kept for the run.
const CDialogTemplate& TemplateOnce(UINT nID, const std::function<CDialogTemplate()>& fnMake);
// An invisible placeholder.
void AddPlaceholder(CDialogTemplate& d, UINT nID, int x, int y, int cx, int cy);
// A position edit with its spin.
void AddPositionField(CDialogTemplate& d, LPCWSTR pszLabel, UINT nEdit, UINT nSpin, int x, int y);
void HideControl(CDialogTemplate& d);
void HideLastControls(CDialogTemplate& d, int nCount);
// The dialog's font as a logical font.
LOGFONTW DialogFont(HWND hDlg);

} // namespace bullet_draw
