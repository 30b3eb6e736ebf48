/*
 * Keeps a formula's block of int design parameters in step with its stored form, and supplies the
 * layout and drawing helpers that templates build on. Saving and loading go through the base
 * formula first and then through the parameter block, with StoredParamIndex mapping stored
 * positions to parameter indexes in both directions. The CArchive path moves the archived count of
 * parameters, the CEasyFile path the full count. The layout helpers add in 64 bits and clamp, and
 * the conversion helpers turn logical rectangles and lengths into device units.
 */
#include "formula/EquationTemplate.h"

#include <cstdint>

#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SaturatedMath.h"
#include "view/PageView.h"
#include "view/QLView.h"

IMPLEMENT_DYNAMIC(CEquationTemplate, CEquation)

namespace equation_template {

// Maps stored position to parameter index: the third stored word, position 2, belongs to parameter
// 5. Eleven places are listed, so the form serves templates of up to eleven parameters.
constexpr int kElevenOrder[CEquationTemplate::kMaxParams] = {0, 4, 5, 6, 7, 8, 9, 10, 2, 3, 1};
constexpr int kSolidDash = 1;

} // namespace equation_template

// Both counts start equal; a template that archives fewer words lowers the second with
// SetArchivedParamCount.
CEquationTemplate::CEquationTemplate(int nParamCount, EquationParamForm form)
    : m_nParamCount(nParamCount), m_nArchivedParamCount(nParamCount), m_form(form)
{
}

int CEquationTemplate::StoredParamIndex(int nOrder) const
{
    return m_form == EquationParamForm::Eleven ? equation_template::kElevenOrder[nOrder] : nOrder;
}

void CEquationTemplate::WriteParams(CArchive& ar) const
{
    for (int i = 0; i < m_nArchivedParamCount; ++i)
        ar << static_cast<LONG>(GetParam(StoredParamIndex(i)));
}

void CEquationTemplate::ReadParams(CArchive& ar)
{
    // Parameters whose stored position lies past the archived count are not touched here and keep
    // the values they had before the load.
    for (int i = 0; i < m_nArchivedParamCount; ++i) {
        LONG nValue = 0;
        ar >> nValue;
        SetParam(StoredParamIndex(i), nValue);
    }
}

void CEquationTemplate::WriteParams(CEasyFile* pFile) const
{
    for (int i = 0; i < m_nParamCount; ++i) {
        const int32_t nValue = GetParam(StoredParamIndex(i));
        pFile->Write(&nValue, sizeof(nValue));
    }
}

void CEquationTemplate::ReadParams(CEasyFile* pFile)
{
    for (int i = 0; i < m_nParamCount; ++i) {
        LONG nValue = 0;
        // A short read leaves by exception, not by a FALSE result; the parameters read before it
        // have already been replaced.
        if (pFile->ReadInt32(&nValue) != sizeof(nValue))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        SetParam(StoredParamIndex(i), nValue);
    }
}

BOOL CEquationTemplate::Save(CArchive& ar)
{
    (void)CEquation::Save(ar);
    // The block must follow the base record, since both archive loaders read in that order.
    WriteParams(ar);
    return TRUE;
}

BOOL CEquationTemplate::SaveToStream(CEasyFile* pFile)
{
    (void)CEquation::SaveToStream(pFile);
    WriteParams(pFile);
    return TRUE;
}

BOOL CEquationTemplate::Load(CArchive& ar)
{
    // When the base record fails, the parameters keep their values and nothing more is read from
    // the archive.
    if (!CEquation::Load(ar))
        return FALSE;
    ReadParams(ar);
    return TRUE;
}

BOOL CEquationTemplate::LoadWithContext(CArchive& ar, void* pContext)
{
    if (!CEquation::LoadWithContext(ar, pContext))
        return FALSE;
    ReadParams(ar);
    return TRUE;
}

BOOL CEquationTemplate::LoadFromStream(CEasyFile* pFile)
{
    if (!CEquation::LoadFromStream(pFile))
        return FALSE;
    ReadParams(pFile);
    return TRUE;
}

// ---- layout pieces

RECT CEquationTemplate::BoundsOf(CDrawableObj* pSlot)
{
    RECT rc{};
    // A null slot yields the zero rectangle, so layouts can measure an absent slot as having no
    // size.
    if (pSlot != nullptr)
        pSlot->GetBounds(&rc);
    return rc;
}

RECT CEquationTemplate::MakeRect(std::int64_t nLeft, std::int64_t nTop, std::int64_t nRight, std::int64_t nBottom)
{
    return RECT{SaturatedInt(nLeft), SaturatedInt(nTop), SaturatedInt(nRight), SaturatedInt(nBottom)};
}

void CEquationTemplate::MoveSlotTo(CDrawableObj* pSlot, int x, int y)
{
    if (pSlot == nullptr)
        return;
    const RECT rc = BoundsOf(pSlot);
    // Only the position changes: bounds of (10,10)-(40,30) moved to (100,50) become
    // (100,50)-(130,70).
    pSlot->PlaceInRect(RECT{x, y, SaturatedSum(x, std::int64_t(rc.right) - rc.left),
                            SaturatedSum(y, std::int64_t(rc.bottom) - rc.top)});
}

void CEquationTemplate::SetMeasured(RECT rc, int nDescent)
{
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    // The sum is formed in 64 bits because two edges near 2,000,000,000 would overflow an int
    // before the halving.
    SetRotationCentre(POINT{static_cast<LONG>((std::int64_t(rc.left) + rc.right) / 2),
                            static_cast<LONG>((std::int64_t(rc.top) + rc.bottom) / 2)});
    SetBaselineOffset(nDescent);
}

// ---- drawing pieces

RECT CEquationTemplate::ToDevice(CDC* pDC, CUnitMapper* pMapper, RECT rc) const
{
    CPageView* pView = GetActivePageView();
    // On screen with an active page view, pMapper is ignored and the view converts. When printing,
    // or without a view, pMapper is used, then the active view's mapper; with neither, the
    // rectangle comes back in logical units.
    if (pDC->IsPrinting() || pView == nullptr) {
        CUnitMapper* pConverter = pMapper != nullptr ? pMapper : GetActiveViewUnitMapper();
        if (pConverter != nullptr)
            pConverter->LogicalToDeviceRects(&rc, 1);
        return rc;
    }
    pView->LogicalToDeviceRects(&rc, 1);
    return rc;
}

int CEquationTemplate::LengthToDevice(CUnitMapper* pMapper, int nValue, int nAxis)
{
    // Unlike ToDevice, this prefers a given mapper on screen too, and returns the length
    // unconverted when no mapper exists.
    CUnitMapper* pConverter = pMapper != nullptr ? pMapper : GetActiveViewUnitMapper();
    return pConverter != nullptr ? pConverter->LogicalToDeviceLength(nValue, nAxis) : nValue;
}

void CEquationTemplate::DrawRule(CDC* pDC, int x0, int y0, int x1, int y1, int nWidth) const
{
    DrawLineWithDash(pDC, x0, y0, x1, y1, equation_template::kSolidDash, nWidth, m_crColor, /*bSquareEnds=*/FALSE);
}

void CEquationTemplate::FillPolygon(CDC* pDC, const POINT* pPoints, int nCount) const
{
    CDCSaver saved(*pDC);
    CPen pen(PS_SOLID, 1, m_crColor);
    CBrush brush(m_crColor);
    pDC->SelectObject(&pen);
    pDC->SelectObject(&brush);
    pDC->Polygon(pPoints, nCount);
}

void CEquationTemplate::FillArrowHead(CDC* pDC, int x, int y, int nLength, int nNotch, int nHalf, BOOL bRight) const
{
    // The body lies behind the tip, so a head pointing right grows towards smaller x. With the tip
    // at (100,50), length 12, notch 9 and half height 4, the points are (100,50), (88,46), (91,50)
    // and (88,54).
    const int d = bRight ? -1 : 1;
    const POINT arrPoints[4] = {{x, y}, {x + d * nLength, y - nHalf}, {x + d * nNotch, y}, {x + d * nLength, y + nHalf}};
    FillPolygon(pDC, arrPoints, 4);
}

void ReturnToSelectTool()
{
    // The cast gives null for no view or another kind of view, and the call then does nothing.
    if (auto* pView = dynamic_cast<CQLView*>(GetActivePageView()))
        pView->SetCurrentTool(pView->GetSelectTool(), 0);
}
