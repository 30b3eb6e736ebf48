// The label's layout in device pixels and its drawing.

#include <algorithm>
#include <cstdlib>

#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/CDTextIF.h"
#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "mathkit/SelectionHandles.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace chem_text_draw {

// Caps the stored height before zoom is applied, so a font on screen can still be taller than
// this.
constexpr long long kMostFontPixels = 500;

BOOL IsSmallCode(WCHAR c)
{
    return c == kScriptSuper || c == kScriptSub ? TRUE : FALSE;
}

// The length of the run of equal codes from nFrom.
int RunLength(const CString& strCodes, int nFrom)
{
    // Starting one past nFrom makes the result at least 1, so the loops that step by it always
    // advance. nFrom must be a valid index.
    int nEnd = nFrom + 1;
    while (nEnd < strCodes.GetLength() && strCodes[nEnd] == strCodes[nFrom])
        ++nEnd;
    return nEnd - nFrom;
}

const CUnitMapper& MapperOf(CUnitMapper* pMapper)
{
    return pMapper != nullptr ? *pMapper : GetObjectViewLink()->GetUnitMapper();
}

// A screen-compatible context for measuring.
class CMeasureDC {
public:
    CMeasureDC() { m_dc.CreateCompatibleDC(nullptr); }
    CDC* Get() { return &m_dc; }

private:
    CDC m_dc;
};

// Works on a copy, so the layout stays relative to the atom.
RECT Offset(RECT rc, POINT pt)
{
    ::OffsetRect(&rc, pt.x, pt.y);
    return rc;
}

} // namespace chem_text_draw

// Resetting the pointers and the height makes the next MakeFonts build both fonts again, and a
// second call does no harm, as deleting null does nothing.
void CCDTextIF::FreeFonts()
{
    delete m_pSmallFont;
    delete m_pNormalFont;
    m_pSmallFont = m_pNormalFont = nullptr;
    m_nFontZoom = -1;
}

// The font height is in screen pixels at 100 %: to document units, then to the mapper's pixels.
void CCDTextIF::MakeFonts(CUnitMapper* pMapper)
{
    const CUnitMapper& mapper = chem_text_draw::MapperOf(pMapper);
    const CUnitMapper screen;
    // A stored height beyond any label is drawn at the largest one.
    const long long nPixels = std::llabs(static_cast<long long>(m_font.lfHeight));
    const int nDocHeight = screen.DeviceToLogicalLength(static_cast<int>(std::clamp(nPixels, 1LL, chem_text_draw::kMostFontPixels)), kAxisY);
    // At a small zoom the length can round to 0, which GDI would take as a request for its default
    // height; 1 keeps the font tiny instead.
    const int nHeight = std::max(1, mapper.LogicalToDeviceLength(nDocHeight, kAxisY));
    // Both fonts are kept until the pixel height changes, so repeated drawing at one zoom creates
    // no new ones.
    if (m_pNormalFont != nullptr && m_nFontZoom == nHeight)
        return;
    FreeFonts();
    LOGFONTW font = m_font;
    font.lfHeight = -nHeight;
    m_pNormalFont = new CFont;
    m_pNormalFont->CreateFontIndirect(&font);
    // Two thirds of the normal height, rounded to the nearest pixel: 14 gives 29 / 3 = 9, and 16
    // gives 33 / 3 = 11.
    font.lfHeight = -((nHeight * 2 + 1) / 3);
    m_pSmallFont = new CFont;
    m_pSmallFont->CreateFontIndirect(&font);
    m_nFontZoom = nHeight;
}

// Adds the widths of the runs and takes the tallest one as height. The shift DrawRuns gives to
// scripts is not part of cy. MakeFonts must have run, and strCodes must cover strText. Each run
// puts the old font back, so neither label font stays selected when FreeFonts deletes it.
SIZE CCDTextIF::MeasureRuns(CDC* pDC, const CString& strText, const CString& strCodes) const
{
    SIZE total = {0, 0};
    for (int i = 0; i < strText.GetLength();) {
        const int n = chem_text_draw::RunLength(strCodes, i);
        CFont* pOld = pDC->SelectObject(chem_text_draw::IsSmallCode(strCodes[i]) ? m_pSmallFont : m_pNormalFont);
        const CSize size = pDC->GetTextExtent(strText.GetString() + i, n);
        pDC->SelectObject(pOld);
        total.cx += size.cx;
        total.cy = std::max(total.cy, size.cy);
        i += n;
    }
    return total;
}

// The order matters: the split and placement decide which strings are measured, and the fonts must
// exist before any run is. Rectangles come out relative to the atom at 0, 0, which lets DrawLabel
// and ComputeBounds shift the same layout to different origins.
ChemLabelLayout CCDTextIF::Measure(CDC* pDC, CUnitMapper* pMapper)
{
    SplitAndPlace();
    MakeFonts(pMapper);
    chem_text_draw::CMeasureDC measure;
    CDC* pMeasure = pDC != nullptr ? pDC : measure.Get();
    ChemLabelLayout layout;
    layout.nFontHeight = m_nFontZoom;
    const CString strHead = m_strText.Left(m_nHeadLength);
    const SIZE head = MeasureRuns(pMeasure, strHead, m_strCodes.Left(m_nHeadLength));
    const SIZE rest = MeasureRuns(pMeasure, GetWrittenRest(), WrittenCodes());
    // Stays zero for an empty head, whose left edge then falls on the atom itself.
    ABC abc = {0, 0, 0};
    CFont* pOld = pMeasure->SelectObject(m_pNormalFont);
    if (!strHead.IsEmpty())
        pMeasure->GetCharABCWidths(strHead[0], strHead[0], &abc);
    pMeasure->SelectObject(pOld);
    // Centres the ink of the first character on the atom, not its whole advance width or the whole
    // head, so a script in the head does not push the symbol aside. With abcA 1 and abcB 9 the
    // left edge is -(1 + 4) = -5. The cast keeps the unsigned abcB out of the signed sum.
    const int nLeft = -(abc.abcA + static_cast<int>(abc.abcB) / 2);
    // Half the font height, not half the measured cell: a height of 14 puts the top at -7.
    const int nTop = -(m_nFontZoom / 2);
    layout.rcHead = RECT{nLeft, nTop, nLeft + head.cx, nTop + head.cy};
    const RECT& h = layout.rcHead;
    RECT& r = layout.rcRest;
    switch (m_nPlacement) {
    case kLabelPlaceLeft:
        // The rest ends where the head begins, so the head stays on the atom however long the rest
        // is.
        r = RECT{h.left - rest.cx, h.top, h.left, h.top + rest.cy};
        break;
    case kLabelPlaceBelow:
    case kLabelPlaceAbove: {
        const int nY = m_nPlacement == kLabelPlaceBelow ? h.bottom : h.top - rest.cy;
        // Alignment 2 lines up the right edges and lets a wide rest run out to the left; otherwise
        // the left edges meet. With a head from -5 to 5 and a rest 20 wide, that is -15 to 5 or -5
        // to 15.
        const int nX = m_nAlignment == 2 ? h.right - rest.cx : h.left;
        r = RECT{nX, nY, nX + rest.cx, nY + rest.cy};
        break;
    }
    default:
        r = RECT{h.right, h.top, h.right + rest.cx, h.top + rest.cy};
        break;
    }
    // An empty rest shrinks to a point at the head's top right corner, so it adds nothing to the
    // bounds and cannot be hit.
    if (rest.cx == 0)
        r = RECT{h.right, h.top, h.right, h.top};
    ::UnionRect(&layout.rcBounds, &layout.rcHead, &layout.rcRest);
    if (rest.cx == 0)
        layout.rcBounds = layout.rcHead;
    ::InflateRect(&layout.rcBounds, m_nFontZoom / 3, m_nFontZoom / 3);
    return layout;
}

POINT CCDTextIF::AtomDevicePoint(CUnitMapper* pMapper) const
{
    // Without an atom the document origin stands in for its position.
    POINT pt = m_pAtom != nullptr ? m_pAtom->GetPos() : POINT{0, 0};
    ToDevice(pMapper, &pt, 1);
    return pt;
}

// Runs the layout at the view's zoom and keeps its rectangles in document units.
void CCDTextIF::ComputeBounds(RECT* pRect)
{
    if (m_pAtom == nullptr) {
        m_rcHead = m_rcRest = *pRect = RECT{0, 0, 0, 0};
        return;
    }
    const POINT ptAtom = m_pAtom->GetPos();
    // An empty text has nothing to measure, so all three rectangles shrink to the atom's point.
    // The split is still refreshed, or the head length and reversed rest of the earlier text would
    // remain.
    if (m_strText.IsEmpty()) {
        SplitAndPlace();
        m_rcHead = m_rcRest = *pRect = RECT{ptAtom.x, ptAtom.y, ptAtom.x, ptAtom.y};
        return;
    }
    // Null arguments choose the measuring context and the view's mapper, and the same mapper
    // converts back below. Because fonts have whole pixel heights, the document rectangles can
    // differ slightly from zoom to zoom.
    const ChemLabelLayout layout = Measure(nullptr, nullptr);
    const CUnitMapper& mapper = GetObjectViewLink()->GetUnitMapper();
    // The layout holds distances from the atom, so lengths are converted and the atom's position
    // is added afterwards, with each axis scaled by its own factor.
    auto toDocument = [&](const RECT& rc) {
        return RECT{ptAtom.x + mapper.DeviceToLogicalLength(rc.left, kAxisX),
                    ptAtom.y + mapper.DeviceToLogicalLength(rc.top, kAxisY),
                    ptAtom.x + mapper.DeviceToLogicalLength(rc.right, kAxisX),
                    ptAtom.y + mapper.DeviceToLogicalLength(rc.bottom, kAxisY)};
    };
    m_rcHead = toDocument(layout.rcHead);
    m_rcRest = toDocument(layout.rcRest);
    *pRect = toDocument(layout.rcBounds);
}

BOOL CCDTextIF::GetTextRect(RECT* pRect) const
{
    if (m_pAtom == nullptr)
        return FALSE;
    // The answer depends on bonds and zoom, so the bounds are refreshed even in this const method,
    // which changes the stored layout.
    const_cast<CCDTextIF*>(this)->UpdateBounds();
    RECT rc = m_rcBounds;
    if (m_nPlacement == kLabelPlaceAbove || m_nPlacement == kLabelPlaceBelow) {
        // Measured on the side where head and rest are aligned, so it is just the margin Measure
        // adds, about 4 pixels at a font height of 14. The result is the head widened equally on
        // both sides, without the rest above or below it.
        const int nWiden = m_nAlignment == 2 ? m_rcBounds.right - m_rcHead.right : m_rcHead.left - m_rcBounds.left;
        rc = RECT{m_rcHead.left - std::abs(nWiden), m_rcHead.top, m_rcHead.right + std::abs(nWiden), m_rcHead.bottom};
    }
    *pRect = rc;
    return TRUE;
}

// Shifts just the stored rectangles, not the atom. ComputeBounds derives them from the atom's
// position again, so the shift lasts until the next such run.
void CCDTextIF::MoveStep(const ChemDragRecord& drag)
{
    ::OffsetRect(&m_rcBounds, drag.dxStep, drag.dyStep);
    ::OffsetRect(&m_rcHead, drag.dxStep, drag.dyStep);
    ::OffsetRect(&m_rcRest, drag.dxStep, drag.dyStep);
}

int CCDTextIF::HitTest(POINT pt, UINT /*nFlags*/, int /*nExtra*/)
{
    // While typing, the margin counts too. Otherwise just head and rest do, which leaves out the
    // margin and the empty corners beside a rest placed above or below.
    if (m_bEditing)
        return ::PtInRect(&m_rcBounds, pt) ? kChemHit : 0;
    return ::PtInRect(&m_rcHead, pt) || ::PtInRect(&m_rcRest, pt) ? kChemHit : 0;
}

// ---- Drawing

// Each run with its font; superscripts raised and subscripts lowered by parts of the height.
int CCDTextIF::DrawRuns(CDC* pDC, int x, int y, const CString& strText, const CString& strCodes, int nFontHeight) const
{
    for (int i = 0; i < strText.GetLength();) {
        const int n = chem_text_draw::RunLength(strCodes, i);
        int nY = y;
        // Integer steps: at a font height of 14 a superscript rises 28 / 3 / 4 = 2 pixels and a
        // subscript drops 56 / 9 = 6.
        if (strCodes[i] == kScriptSuper)
            nY -= nFontHeight * 2 / 3 / 4;
        else if (strCodes[i] == kScriptSub)
            nY += nFontHeight * 4 / 9;
        CFont* pOld = pDC->SelectObject(chem_text_draw::IsSmallCode(strCodes[i]) ? m_pSmallFont : m_pNormalFont);
        pDC->TextOut(x, nY, strText.GetString() + i, n);
        // Measured while the run's own font is still selected. The final x is returned so that
        // DrawEditing can continue the line there.
        x += pDC->GetTextExtent(strText.GetString() + i, n).cx;
        pDC->SelectObject(pOld);
        i += n;
    }
    return x;
}

void CCDTextIF::DrawLabel(CDC* pDC, CUnitMapper* pMapper)
{
    if (m_pAtom == nullptr || m_strText.IsEmpty())
        return;
    const ChemLabelLayout layout = Measure(pDC, pMapper);
    const POINT ptAtom = AtomDevicePoint(pMapper);
    // DrawRuns passes left and top edges to TextOut, which the alignment set here makes valid.
    // Transparent mode keeps text from painting a background over the selection's highlight. All
    // three settings are put back at the end.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const COLORREF crOld = pDC->SetTextColor(m_crText);
    if (m_bEditing) {
        DrawEditing(pDC, layout, ptAtom);
    } else {
        const RECT rcHead = chem_text_draw::Offset(layout.rcHead, ptAtom);
        const RECT rcRest = chem_text_draw::Offset(layout.rcRest, ptAtom);
        DrawRuns(pDC, rcHead.left, rcHead.top, m_strText.Left(m_nHeadLength), m_strCodes.Left(m_nHeadLength),
                 layout.nFontHeight);
        DrawRuns(pDC, rcRest.left, rcRest.top, GetWrittenRest(), WrittenCodes(), layout.nFontHeight);
    }
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
}

// In text order: before the selection, the selection highlighted, after it; the caret at the
// end of the selected part.
void CCDTextIF::DrawEditing(CDC* pDC, const ChemLabelLayout& layout, POINT ptAtom)
{
    // Takes off the margin Measure added, so the cleared box is as tall as the text line and its
    // top is also the caret's.
    RECT rcBox = chem_text_draw::Offset(layout.rcBounds, ptAtom);
    ::InflateRect(&rcBox, -(layout.nFontHeight / 3), -(layout.nFontHeight / 3));
    rcBox.left = ptAtom.x + layout.rcHead.left;
    pDC->FillSolidRect(&rcBox, ::GetSysColor(COLOR_WINDOW));
    const int nFrom = std::min(m_nAnchor, m_nCaret);
    const int nTo = std::max(m_nAnchor, m_nCaret);
    int x = rcBox.left;
    const int y = ptAtom.y + layout.rcHead.top;
    x = DrawRuns(pDC, x, y, m_strText.Left(nFrom), m_strCodes.Left(nFrom), layout.nFontHeight);
    // The highlight is filled before its text is drawn, since the fill would cover it. With anchor
    // 3 and caret 1 in "COOH", "C" is plain, "OO" highlighted and "H" follows.
    if (nTo > nFrom) {
        const CString strSelected = m_strText.Mid(nFrom, nTo - nFrom);
        const CString strCodes = m_strCodes.Mid(nFrom, nTo - nFrom);
        CFont* pOld = pDC->SelectObject(m_pNormalFont);
        const SIZE size = MeasureRuns(pDC, strSelected, strCodes);
        pDC->SelectObject(pOld);
        pDC->FillSolidRect(x, rcBox.top, size.cx, rcBox.bottom - rcBox.top, ::GetSysColor(COLOR_HIGHLIGHT));
        const COLORREF crText = pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        x = DrawRuns(pDC, x, y, strSelected, strCodes, layout.nFontHeight);
        pDC->SetTextColor(crText);
    }
    // After the selection is drawn, x is its right end, which is right for a caret at or after the
    // anchor. A caret before the anchor stands at the selection's start, so its place is measured
    // from the beginning of the text.
    const int xCaret = m_nCaret >= m_nAnchor ? x : rcBox.left + MeasureRuns(pDC, m_strText.Left(m_nCaret), m_strCodes.Left(m_nCaret)).cx;
    DrawRuns(pDC, x, y, m_strText.Mid(nTo), m_strCodes.Mid(nTo), layout.nFontHeight);
    if (GetObjectViewLink()->GetViewWindow() != nullptr)
        ::SetCaretPos(xCaret, rcBox.top);
}

void CCDTextIF::Draw(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC != nullptr)
        DrawLabel(pDC, pMapper);
}

// Draw reads the colours from the members, so black on white is set for one call and the label's
// own colours are put back afterwards. A return added in between would lose them.
void CCDTextIF::DrawPlain(CDC* pDC, CUnitMapper* pMapper, int nFlags)
{
    const COLORREF crText = m_crText;
    const COLORREF crBack = m_crBack;
    m_crText = 0;
    m_crBack = 0xFFFFFF;
    Draw(pDC, pMapper, nFlags);
    m_crText = crText;
    m_crBack = crBack;
}

void CCDTextIF::DrawSelection(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    if (pDC == nullptr)
        return;
    // Uses the stored document bounds without refreshing them, so they have to be current when
    // this is called.
    POINT corners[2] = {{m_rcBounds.left, m_rcBounds.top}, {m_rcBounds.right, m_rcBounds.bottom}};
    ToDevice(pMapper, corners, 2);
    const RECT rc = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    const POINT c = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    // Corners and edge midpoints, clockwise from the top left.
    const POINT handles[8] = {{rc.left, rc.top},    {c.x, rc.top},     {rc.right, rc.top}, {rc.right, c.y},
                              {rc.right, rc.bottom}, {c.x, rc.bottom}, {rc.left, rc.bottom}, {rc.left, c.y}};
    CPen pen(PS_SOLID, 1, COLORREF{0});
    CPen* pOldPen = pDC->SelectObject(&pen);
    // The null brush leaves the frame hollow, so it does not paint over the label inside.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    if (m_bEditing)
        pDC->Rectangle(&rc);
    // The old objects go back before pen leaves scope, as GDI does not delete a pen that is still
    // selected.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
    for (const POINT& pt : handles)
        DrawHandleSquare(pDC, pt);
}

// Right or left: the bounds; above or below: one contour round head and rest together.
void CCDTextIF::DrawTracking(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    auto toDevice = [this](const RECT& rc) {
        POINT pts[2] = {{rc.left, rc.top}, {rc.right, rc.bottom}};
        ToDevice(nullptr, pts, 2);
        return RECT{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    };
    if (m_nPlacement != kLabelPlaceAbove && m_nPlacement != kLabelPlaceBelow) {
        const RECT rc = toDevice(m_rcBounds);
        // Polyline does not close a figure, so the first corner is repeated as the fifth point.
        const POINT box[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}, {rc.left, rc.top}};
        pDC->Polyline(box, 5);
        return;
    }
    const RECT h = toDevice(m_rcHead);
    const RECT r = toDevice(m_rcRest);
    const BOOL bBelow = m_nPlacement == kLabelPlaceBelow;
    // Naming the two by position lets one contour serve both placements.
    const RECT& top = bBelow ? h : r;
    const RECT& bottom = bBelow ? r : h;
    // Goes down the right side and back up the left, stepping sideways at top.bottom on both.
    // Measure places the two rectangles edge to edge there, so bottom.top is not needed, and a
    // rest wider than the head gives a stepped outline instead of two boxes.
    const POINT contour[9] = {{top.left, top.top},       {top.right, top.top},     {top.right, top.bottom},
                              {bottom.right, top.bottom}, {bottom.right, bottom.bottom}, {bottom.left, bottom.bottom},
                              {bottom.left, top.bottom},  {top.left, top.bottom},   {top.left, top.top}};
    pDC->Polyline(contour, 9);
}
