#pragma once
// The page number dialog's preview: one page, or two facing pages for an inside or outside
// number, each with a black mark where the number stands. Plain functions, so the rule and the
// pixels are tested without the dialog.

#include "platform/base/Rect.h"

class CDC;
class CImageList;

// The page picture: its bitmap, its size, and the key colour that shows through.
constexpr UINT kIdbPageNumPage = 483;
constexpr int kPageNumPageWidth = 59;
constexpr int kPageNumPageHeight = 82;
constexpr COLORREF kPageNumPageKey = 0x00FF00FF;
// Two pages stand this far apart, left edge to left edge.
constexpr int kPageNumPageStep = 64;
constexpr int kPageNumMarkWidth = 2;
constexpr int kPageNumMarkHeight = 3;

constexpr int kPageNumPositionCount = 5;
constexpr int kPageNumAlignCount = 5;
extern const char16_t* const kPageNumPositionTexts[kPageNumPositionCount];
extern const char16_t* const kPageNumAlignTexts[kPageNumAlignCount];

// 2 for an inside or outside position or alignment, else 1; 0 outside the lists.
int PageNumPreviewPages(int nPosition, int nAlign);
// The mark's offset inside the page picture: the single or left page's, or the right page's.
CPoint PageNumMarkPoint(int nPosition, int nAlign, bool bRightPage);
// The pages and marks at the top of the area, centred across it.
void DrawPageNumPreview(CDC* pDC, const CRect& rcArea, int nPosition, int nAlign, CImageList* pPages);
