#pragma once
// What the two font pages share: the style and size lists, reading a typed size, choosing a
// face in a list, the conversion of sizes for the previews and their off-screen drawing.

#include <functional>

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/gdi/FontTypes.h"
#include "platform/ui/WinUser.h"

class CComboBox;
class CDC;

namespace font_pages {

constexpr LONG kRegularWeight = 400;
constexpr LONG kBoldWeight = 900;
// Any heavier weight reads as bold.
constexpr LONG kBoldAbove = 699;
constexpr int kStyleRegular = 0;
constexpr int kStyleItalic = 1;
constexpr int kStyleBold = 2;
constexpr int kStyleBoldItalic = 3;
constexpr int kPreviewInset = 5;
constexpr int kFaceNameLength = 31;

// "常规", "倾斜", "加粗", "倾斜 加粗".
void FillStyleList(CComboBox& combo);
int StyleIndexOf(const LOGFONTW& font);
void ApplyStyle(LOGFONTW* pFont, int nStyle);

// The program's size table with the size in tenths of a point as item data: all 32 entries
// under a Chinese user interface, the 16 numeric ones otherwise.
void FillSizeList(CComboBox& combo);
// Selects the item of the height; a height not listed is shown as whole points, unselected.
void ShowSize(CComboBox& combo, LONG nHeight);
// The size box was left with no item selected: the first item beginning with the text is
// selected, and a text that is a positive number of points gives *pnHeight (tenths of a
// point, decimals dropped). FALSE when the text is no size, which leaves the size as it was.
BOOL ReadTypedSize(CComboBox& combo, LONG* pnHeight);

// Selects the first item that begins with the face; nothing when none does.
void SelectFace(CComboBox& combo, LPCWSTR pszFace);
void CopyFaceName(LOGFONTW* pFont, const CString& strFace);
// The text of the chosen item, or the box's text without one.
CString ChosenText(CComboBox& combo);

// A record's height as a size, whatever its sign.
LONG HeightMagnitude(LONG nHeight);
// A size in tenths of a point as screen pixels at 100 %.
int DecipointsToPixels(int nDecipoints);
CRect ControlRect(HWND hDlg, UINT nID);
// Draws into a bitmap of the frame's size (the frame filled with the window colour first,
// the area given narrowed on the left, top and right) and copies it onto the DC.
void DrawPreviewOffscreen(CDC* pDC, const CRect& rcFrame, const std::function<void(CDC*, const CRect&)>& fnDraw);

} // namespace font_pages
