/*
 * Paints the sample items of four owner-drawn combos and keeps each combo's value array in step
 * with its list. Painting starts in the base DrawItem, which fills the background and hands an
 * inset area to the derived DrawSample. The dash and width combos offer their line to the outside
 * drawer first and paint it themselves when that declines; the compound and arrow combos paint
 * directly. Each combo keeps a template, m_sample, whose colour SetSampleColour changes before
 * asking for a repaint. Selecting and reading go by index, so item i must stay paired with value
 * i.
 */
#include "graphics/LineStyleCombo.h"

#include <cmath>

#include "graphics/PreviewSampleSite.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/LineEnds.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/SystemMetrics.h"

namespace {

// Sample of the arrow combo: a head 13 pixels long opening 30 degrees each side.
constexpr LONG kArrowSampleLength = 13;
// In 1/100 degree: 3000 is the 30 degrees named above.
constexpr LONG kArrowSampleAngle = 3000;
constexpr DWORD kArrowSampleOutlineWidth = 2;
constexpr int kArrowShaftMargin = 4;
// A COLORREF is laid out as 0x00BBGGRR, so this is yellow.
constexpr COLORREF kShaftMarkColour = 0x00FFFF;
constexpr double kSamplePi = 3.14159265358979323846;
constexpr double kSampleMmPerInch = 25.4;

// The text the width samples keep free at the right of their line.
constexpr const WCHAR* kWidthTextReserve = u" 8.88mmmm";
constexpr DWORD kMultiSampleWidth = 225;  // 1/100 mm, through the active view

void MakeSolidLineSample(LineAttr& sample)
{
    sample.byDashType = kDashSolid;
    sample.crColor = 0;
    sample.SetSquareCap(true);
}

// The width is in 1/100 mm: 25 gives "0.25" and 225 gives "2.25". The unit is not part of the
// text; the width combo's DrawSample appends it when painting.
CString WidthSampleText(DWORD nWidth)
{
    CString str;
    str.Format(u"%.2f", static_cast<double>(nWidth) / 100.0);
    return str;
}

} // namespace

// ---- The shared item painting -----------------------------------------------------------------

CRect CLineSampleComboBase::PaintItemBackground(CDC* pDC, const DRAWITEMSTRUCT& item, int nInsetX) const
{
    CRect rcItem(item.rcItem);
    // Disabled is tested before selected, so the selected item of a disabled combo gets the
    // button-face fill and no frame.
    if (item.itemState & ODS_DISABLED) {
        pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_BTNFACE));
    } else if (item.itemState & ODS_SELECTED) {
        pDC->FillSolidRect(&rcItem, kSampleSelectedFill);
        CBrush frame(kSampleSelectedFrame);
        pDC->FrameRect(&rcItem, &frame);
    } else {
        pDC->FillSolidRect(&rcItem, ::GetSysColor(COLOR_WINDOW));
    }
    CRect rcSample = rcItem;
    rcSample.DeflateRect(nInsetX, 2);
    return rcSample;
}

void CLineSampleComboBase::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    if (!pDrawItem || !pDrawItem->hDC)
        return;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    const int nSaved = pDC->SaveDC();
    const CRect rcSample = PaintItemBackground(pDC, *pDrawItem, GetSampleInsetX());
    // The control asks for its field to be painted with itemID (UINT)-1 when nothing is selected.
    // The cast turns that into -1, and just the background is painted.
    const int nIndex = static_cast<int>(pDrawItem->itemID);
    if (nIndex >= 0 && nIndex < GetCount())
        DrawSample(pDC, nIndex, rcSample);
    // Undoes the background mode and colours set while painting, since the context is only lent
    // for this one item.
    pDC->RestoreDC(nSaved);
}

// A combo without a window counts as one without a selection. The test against nValueCount
// protects the callers, which index their value array with the result at once.
int CLineSampleComboBase::GetValidSelection(INT_PTR nValueCount) const
{
    const int nSel = m_hWnd ? GetCurSel() : CB_ERR;
    if (nSel < 0 || nSel >= nValueCount)
        AfxThrowInvalidArgException();
    return nSel;
}

BOOL CLineSampleComboBase::DrawLineSampleOutside(CDC* pDC, const CRect& rcSample, const LineAttr& line) const
{
    // The host pointer is only a switch here: the drawer is not given it. FALSE tells the caller
    // to paint the line itself.
    return m_pHost != nullptr && DrawPreviewSampleOutside(PreviewSample::Line, pDC, rcSample, &line);
}

void CLineSampleComboBase::RepaintSamples()
{
    if (m_hWnd)
        Invalidate(/*bErase=*/TRUE);
}

// ---- Dash types --------------------------------------------------------------------------------

CLineStyleComboEx::CLineStyleComboEx() { MakeSolidLineSample(m_sample); }

void CLineStyleComboEx::AddValue(WORD nDashType)
{
    // Without a window just the array grows, and this class adds no items for such values later,
    // so attach the control before filling it. The pairing also needs an unsorted list: a sorted
    // one could insert the item somewhere other than the end.
    m_arrValues.Add(nDashType);
    if (m_hWnd)
        AddString(u"");
}

void CLineStyleComboEx::SelectValue(WORD nDashType) { SelectFirstItemOf(m_arrValues, nDashType); }

WORD CLineStyleComboEx::GetSelectedValue() const { return m_arrValues[GetValidSelection(m_arrValues.GetSize())]; }

void CLineStyleComboEx::SetSampleColour(COLORREF crColour)
{
    m_sample.crColor = crColour;
    RepaintSamples();
}

void CLineStyleComboEx::DrawSample(CDC* pDC, int nIndex, const CRect& rcSample)
{
    if (nIndex >= m_arrValues.GetSize())
        return;
    const int nDash = m_arrValues[nIndex];
    // An invisible line has no sample to show, so its name stands in the middle of the item
    // instead.
    if (nDash == kDashNone) {
        CString strName;
        strName.LoadString(IDS_DASH_NONE);
        CRect rcText = rcSample;
        pDC->SetBkMode(TRANSPARENT);
        pDC->DrawText(strName, &rcText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        return;
    }
    // Works on a copy so that the template keeps its own dash type for the next item.
    LineAttr sample = m_sample;
    sample.byDashType = static_cast<BYTE>(nDash);
    if (DrawLineSampleOutside(pDC, rcSample, sample))
        return;
    const int y = rcSample.CenterPoint().y;
    // The pen width is the same for each item, so the samples differ in their dashes alone.
    DrawLineWithDash(pDC, rcSample.left, y, rcSample.right, y, nDash, kSamplePenWidth, m_sample.crColor,
                     m_sample.HasSquareCap());
}

// ---- Compound kinds ----------------------------------------------------------------------------

CLineMultiComboEx::CLineMultiComboEx()
{
    MakeSolidLineSample(m_sample);
    m_sample.nWidth = kMultiSampleWidth;
    m_sample.SetHeadless(true);
}

void CLineMultiComboEx::AddValue(WORD nCompound)
{
    m_arrValues.Add(nCompound);
    if (m_hWnd)
        AddString(u"");
}

void CLineMultiComboEx::SelectValue(WORD nCompound) { SelectFirstItemOf(m_arrValues, nCompound); }

WORD CLineMultiComboEx::GetSelectedValue() const { return m_arrValues[GetValidSelection(m_arrValues.GetSize())]; }

void CLineMultiComboEx::SetSampleColour(COLORREF crColour)
{
    m_sample.crColor = crColour;
    RepaintSamples();
}

void CLineMultiComboEx::DrawSample(CDC* pDC, int nIndex, const CRect& rcSample)
{
    if (nIndex >= m_arrValues.GetSize())
        return;
    // Set on the template itself, so m_sample holds the compound kind painted last; nothing may
    // rely on it between paintings.
    m_sample.SetCompound(m_arrValues[nIndex]);
    const int y = rcSample.CenterPoint().y;
    DrawLineWithStyle(pDC, CPoint(rcSample.left, y), CPoint(rcSample.right, y), &m_sample);
}

// ---- Widths ------------------------------------------------------------------------------------

CLineWidthComboEx::CLineWidthComboEx() { MakeSolidLineSample(m_sample); }

void CLineWidthComboEx::AddValue(DWORD nWidth)
{
    m_arrValues.Add(nWidth);
    if (m_hWnd)
        AddString(WidthSampleText(nWidth));
}

void CLineWidthComboEx::SelectValue(DWORD nWidth) { SelectFirstItemOf(m_arrValues, nWidth); }

DWORD CLineWidthComboEx::GetSelectedValue() const { return m_arrValues[GetValidSelection(m_arrValues.GetSize())]; }

void CLineWidthComboEx::SetSampleColour(COLORREF crColour)
{
    m_sample.crColor = crColour;
    RepaintSamples();
}

int CLineWidthComboEx::SamplePenWidth(CDC* pDC, DWORD nWidth)
{
    // 1/100 mm to inches to pixels, then truncated: at 96 dpi a width of 100 (1 mm) is 3.78 and
    // gives 3, while 25 is 0.94 and gives 0.
    const double dPixels = static_cast<double>(nWidth) / 100.0 / kSampleMmPerInch * pDC->GetDeviceCaps(LOGPIXELSX);
    return static_cast<int>(dPixels);
}

void CLineWidthComboEx::DrawSample(CDC* pDC, int nIndex, const CRect& rcSample)
{
    if (nIndex >= m_arrValues.GetSize())
        return;
    const DWORD nWidth = m_arrValues[nIndex];
    CString strUnit;
    strUnit.LoadString(IDS_UNIT_MM);
    CRect rcText = rcSample;
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(WidthSampleText(nWidth) + strUnit, &rcText, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    // Measured from one fixed text instead of the item's own, so that the lines of all items end
    // at the same x and their widths compare easily.
    const int nReserve = pDC->GetTextExtent(CString(kWidthTextReserve)).cx;
    LineAttr sample = m_sample;
    sample.nWidth = nWidth;
    if (DrawLineSampleOutside(pDC, CRect(rcSample.left, rcSample.top, rcSample.right - nReserve, rcSample.bottom), sample))
        return;
    const int y = rcSample.CenterPoint().y;
    DrawLineWithDash(pDC, rcSample.left, y, rcSample.right - nReserve, y, m_sample.byDashType,
                     SamplePenWidth(pDC, nWidth), m_sample.crColor, m_sample.HasSquareCap());
}

// ---- Arrow kinds -------------------------------------------------------------------------------

void CLineArrowStyleComboxEx::PreSubclassWindow()
{
    // Subclassing calls this with m_hWnd already set, so values added before that moment get their
    // items here, in array order, and later ones get theirs in AddValue.
    for (INT_PTR i = 0; i < m_arrValues.GetSize(); ++i)
        AddString(u"");
    if (m_arrValues.GetSize() > 0)
        SetCurSel(0);
}

void CLineArrowStyleComboxEx::AddValue(BYTE nKind)
{
    m_arrValues.Add(nKind);
    if (m_hWnd)
        AddString(u"");
}

void CLineArrowStyleComboxEx::SelectValue(BYTE nKind) { SelectFirstItemOf(m_arrValues, nKind); }

BYTE CLineArrowStyleComboxEx::GetSelectedValue() const { return m_arrValues[GetValidSelection(m_arrValues.GetSize())]; }

void CLineArrowStyleComboxEx::SetSampleColour(COLORREF crColour)
{
    m_sample.fill.crColor = crColour;
    m_sample.outline.crColor = crColour;
    RepaintSamples();
}

void CLineArrowStyleComboxEx::DrawSample(CDC* pDC, int nIndex, const CRect& rcSample)
{
    if (nIndex >= m_arrValues.GetSize())
        return;
    QLArrow head = m_sample;
    head.byKind = m_arrValues[nIndex];
    head.nLength = kArrowSampleLength;
    head.nAngle = kArrowSampleAngle;
    // The shaft below is drawn with this outline too, so head and shaft share width and colour.
    head.outline.nWidth = kArrowSampleOutlineWidth;
    head.nRotation = 0;
    // The heads that reach ahead of their tip are moved back so that they stay in the item.
    const double dReach = std::cos(kSamplePi / 6.0) * kArrowSampleLength;
    // cos 30 x 13 is 11.26, so the first two kinds move back 11 pixels. For the other three nRatio
    // is a percentage of that reach: 50 would give 5.63, truncated to 5. The remaining kinds stay
    // where they are.
    int nBack = 0;
    if (head.byKind == kArrowHeadTriangleAhead || head.byKind == kArrowHeadOpenAhead)
        nBack = static_cast<int>(dReach);
    else if (head.byKind == kArrowHeadNotchedAhead || head.byKind == kArrowHeadDiamond ||
             head.byKind == kArrowHeadCircle)
        nBack = static_cast<int>(dReach * head.nRatio / 100.0);
    const int y = rcSample.CenterPoint().y;
    // Adding the inset back gives the item's own edge, so the margin counts from there. In an item
    // from 0 to 100 the sample area is 4 to 96, and the shaft starts at 4 and ends at 96 less
    // nBack.
    const int xRight = rcSample.right + GetSampleInsetX() - kArrowShaftMargin;
    head.ptTip = {xRight - nBack, y};
    POINT ptLineEnd = head.ptTip;
    // The item without a head still shows its shaft and both end marks.
    if (head.byKind != kArrowNone)
        DrawArrowHead(pDC, &head, &ptLineEnd, FALSE);
    const POINT ptShaftStart = {rcSample.left - GetSampleInsetX() + kArrowShaftMargin, y};
    DrawLineStyled(pDC, ptShaftStart, head.ptTip, &head.outline, FALSE);
    // The marks come last, otherwise the shaft would cover them.
    pDC->FillSolidRect(ptShaftStart.x, y, 2, 2, kShaftMarkColour);
    pDC->FillSolidRect(head.ptTip.x, y, 2, 2, kShaftMarkColour);
}
