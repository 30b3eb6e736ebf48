// The ellipse's property sheet: while the board's axes are shown its equation, then the two
// line styles, the fill and, for a turnable ellipse, its rotation.

#include "Pg/curves/PgEllipseIFBase.h"

#include <cmath>

#include "Pg/board/PgCollect.h"
#include "Pg/curves/PgEllipseEquationPage.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"

namespace pg_ellipse_sheet {

constexpr int kFreeEllipseType = 10501;
constexpr UINT kEquationTemplate = 223;
constexpr UINT kIdsEquationPage = 1303;
constexpr UINT kIdsFillPage = 1321;
constexpr UINT kIdsRotationPage = 1329;

PgEllipseEquationPageFactory g_pfnEquationPage = &CreateAgEllipseEquationPage;

// The value as the page shows it: two decimals, the rest cut off.
double ShownValue(double v)
{
    return std::trunc(v * 100.0) / 100.0;
}

} // namespace pg_ellipse_sheet

void SetPgEllipseEquationPageFactory(PgEllipseEquationPageFactory pfnFactory)
{
    pg_ellipse_sheet::g_pfnEquationPage = pfnFactory != nullptr ? pfnFactory : &CreateAgEllipseEquationPage;
}

std::unique_ptr<IPgCircleEquationPage> CreatePgEllipseEquationPage(CPgEllipseIFBase* pEllipse)
{
    return pg_ellipse_sheet::g_pfnEquationPage != nullptr ? pg_ellipse_sheet::g_pfnEquationPage(pEllipse) : nullptr;
}

BOOL CPgEllipseIFBase::ApplySheetEquation(const PgEquationRecord& initial, const PgEquationRecord& edited)
{
    using namespace pg_ellipse_sheet;
    if (!IsEditMode1() || GetTypeId() != kFreeEllipseType)
        return FALSE;
    // Truncating the shown values first keeps an untouched page from moving the ellipse.
    const BOOL bChanged = ShownValue(initial.third) != edited.third || ShownValue(initial.fourth) != edited.fourth ||
                          ShownValue(initial.second) != edited.second || ShownValue(initial.first) != edited.first;
    if (bChanged)
        SetFromEquation(edited);
    RecomputeBoundRect();
    return bChanged;
}

void CPgEllipseIFBase::ApplySheetRotation(int nAngle)
{
    // An unchanged angle turns nothing: a turn by zero would still round the frame anew.
    const int nTurn = CPageRotateDlg::NormaliseAngle(nAngle) - GetRotation();
    if (nTurn != 0)
        RotateBy(nTurn, m_ptRef.x, m_ptRef.y);
    RecomputeBoundRect();
    Recompute();
}

int CPgEllipseIFBase::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_ellipse_sheet;
    CPgCollect* pBoard = GetBoard();
    const BOOL bAxes = pBoard != nullptr && pBoard->IsShown();
    std::unique_ptr<IPgCircleEquationPage> pEquationPage = bAxes ? CreatePgEllipseEquationPage(this) : nullptr;
    CAttribSheetDlg sheet;
    if (pEquationPage != nullptr)
        sheet.AddPage(pEquationPage->GetPropertyPage(), kAttribPageOther, kEquationTemplate, kIdsEquationPage, 0, 0u);
    CLineStylePage linePage;
    linePage.Attach(&m_lineStyle, nullptr, nullptr);
    sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    CLineStylePage secondPage;
    secondPage.Attach(&m_secondLineStyle, nullptr, nullptr);
    sheet.AddPage(&secondPage, kAttribPageLine, IDD_LINE_STYLE_PAGE, CString(), 0, CString());
    CFillBrushPage fillPage;
    fillPage.Attach(&m_fillStyle, nullptr);
    sheet.AddPage(&fillPage, kAttribPageFill, IDD_FILL_BRUSH_PAGE, kIdsFillPage, 0, 0u);
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    if (IsRotatable()) {
        rotatePage.Attach(&nAngle);
        sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotationPage, 0, 0u);
    }
    if (sheet.DoModal() != IDOK)
        return 0;
    if (pEquationPage != nullptr) {
        PgEquationRecord initial;
        PgEquationRecord edited;
        pEquationPage->GetInitialRecord(&initial);
        pEquationPage->GetEditedRecord(&edited);
        pBoard->UpdateMapping();
        ApplySheetEquation(initial, edited);
    }
    if (IsRotatable())
        ApplySheetRotation(nAngle);
    return 1;
}
