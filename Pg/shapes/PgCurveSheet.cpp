/*
 * Supplies the rotation and length pages of a curve's sheet. The pages work on values held here,
 * so the object must outlive the dialog, and the curve turns only when ApplyRotation is called.
 */
#include "Pg/shapes/PgCurveSheet.h"

#include "Pg/board/PgInterface.h"
#include "Pg/PgSheetItems.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PropertyPageIds.h"

namespace pg_curve_sheet {

constexpr UINT kIdsRotatePage = 1329;
constexpr UINT kIdsSizePage = 1357;
constexpr UINT kIdsLength = 34010;
constexpr int kFullTurn = 36000;

} // namespace pg_curve_sheet

CPgCurveSheet::CPgCurveSheet(int nRotation, int nLengthHiMetric) : m_nRotation(nRotation), m_nLength(nLengthHiMetric)
{
    PgMillimetreItem(&m_item, pg_curve_sheet::kIdsLength, &m_nLength);
}

void CPgCurveSheet::AddRotationPage(CAttribSheetDlg* pSheet)
{
    m_rotatePage.Attach(&m_nRotation);
    pSheet->AddPage(&m_rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, pg_curve_sheet::kIdsRotatePage, 0, 0u);
}

void CPgCurveSheet::AddLengthPage(CAttribSheetDlg* pSheet)
{
    m_lengthPage.SetItems(&m_item, 1);
    pSheet->AddPage(&m_lengthPage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, pg_curve_sheet::kIdsSizePage, 0, 0u);
}

void CPgCurveSheet::ApplyRotation(CPgInterface* pCurve) const
{
    // The remainder keeps the sign of the input, so negative angles are lifted into one turn:
    // -4500 becomes 31500.
    int nReduced = m_nRotation % pg_curve_sheet::kFullTurn;
    if (nReduced < 0)
        nReduced += pg_curve_sheet::kFullTurn;
    POINT ptRef;
    pCurve->GetRefPoint(&ptRef);
    // RotateBy takes a difference: from 9000 to 31500 the curve turns by 22500.
    pCurve->RotateBy(nReduced - pCurve->GetRotation(), ptRef.x, ptRef.y);
    pCurve->RecomputeBoundRect();
}
