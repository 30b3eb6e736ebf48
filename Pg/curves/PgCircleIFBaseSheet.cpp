// The circle's property sheet: its line and fill, the radius of a free circle or a circle on a
// point in millimetres, its rotation and, while the board's axes are shown, its equation.

#include "Pg/curves/PgCircleIFBase.h"

#include <cmath>

#include "Pg/curves/PgCircleEquationPage.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgPointIFBase.h"
#include "Pg/PgSheetItems.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"

namespace pg_circle_sheet {

constexpr int kFreeCircleType = 10301;
constexpr int kPointCircleType = 10302;
constexpr UINT kEquationTemplate = 223;
constexpr UINT kIdsSizePage = 1357;
constexpr UINT kIdsRotationPage = 1329;
constexpr UINT kIdsRadius = 34011;

PgCircleEquationPageFactory g_pfnEquationPage = &CreateAgCircleEquationPage;

// The value as the page shows it: two decimals, the rest cut off.
double ShownValue(double v)
{
    return std::trunc(v * 100.0) / 100.0;
}

BOOL DiffersFromShown(const PgEquationRecord& initial, const PgEquationRecord& edited)
{
    return ShownValue(initial.first) != edited.first || ShownValue(initial.third) != edited.third ||
           ShownValue(initial.fourth) != edited.fourth;
}

// The circle's place before the sheet, put back when a Cancel follows a page that moved it.
struct CircleSnapshot {
    POINT ptCentre = {0, 0};
    int nRadius = 0;
};

} // namespace pg_circle_sheet

void SetPgCircleEquationPageFactory(PgCircleEquationPageFactory pfnFactory)
{
    pg_circle_sheet::g_pfnEquationPage = pfnFactory != nullptr ? pfnFactory : &CreateAgCircleEquationPage;
}

std::unique_ptr<IPgCircleEquationPage> CreatePgCircleEquationPage(CPgCircleIFBase* pCircle)
{
    return pg_circle_sheet::g_pfnEquationPage != nullptr ? pg_circle_sheet::g_pfnEquationPage(pCircle) : nullptr;
}

BOOL CPgCircleIFBase::HasSizePage() const
{
    const int nType = GetTypeId();
    return nType == pg_circle_sheet::kFreeCircleType || nType == pg_circle_sheet::kPointCircleType;
}

void CPgCircleIFBase::ApplySheetRadius(int nHundredthsMm)
{
    m_nRadius = PgClampCoordinate(HundredthsMmToDocUnits(nHundredthsMm));
    // The radius points stand on the new circle at once.
    CPgCircleIFBase::Recompute();
}

BOOL CPgCircleIFBase::ApplySheetEquation(const PgEquationRecord& initial, const PgEquationRecord& edited)
{
    if (GetTypeId() != pg_circle_sheet::kFreeCircleType || !IsEditMode1())
        return FALSE;
    if (!pg_circle_sheet::DiffersFromShown(initial, edited))
        return FALSE;
    SetFromEquation(edited);
    return TRUE;
}

void CPgCircleIFBase::ApplySheetRotation(int nAngle)
{
    const int nTarget = CPageRotateDlg::NormaliseAngle(nAngle);
    RotateBy(nTarget - GetRotation(), m_ptRef.x, m_ptRef.y);
    RecomputeBoundRect();
    CPgCircleIFBase::Recompute();
}

int CPgCircleIFBase::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace pg_circle_sheet;
    CPgCollect* pBoard = GetBoard();
    const CircleSnapshot before{GetCentrePos(), m_nRadius};
    std::unique_ptr<IPgCircleEquationPage> pEquationPage =
        pBoard != nullptr && pBoard->IsShown() ? CreatePgCircleEquationPage(this) : nullptr;
    CAttribSheetDlg sheet;
    if (pEquationPage != nullptr)
        sheet.AddPage(pEquationPage->GetPropertyPage(), kAttribPageOther, kEquationTemplate, 0u, 0, 0u);
    CLineStylePage linePage;
    CFillBrushPage fillPage;
    PgAddStylePages(&sheet, &linePage, &m_lineStyle, &fillPage, &m_fillStyle);
    int nRadius = LengthToHiMetric(m_nRadius);
    EDIT_ITEM item;
    PgMillimetreItem(&item, kIdsRadius, &nRadius);
    CPageCommonEditDlg sizePage;
    if (HasSizePage()) {
        sizePage.SetItems(&item, 1);
        sheet.AddPage(&sizePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsSizePage, 0, 0u);
    }
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    if (IsRotatable()) {
        rotatePage.Attach(&nAngle);
        sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotationPage, 0, 0u);
    }
    if (sheet.DoModal() != IDOK) {
        // A page that wrote into the circle while it was open leaves it as it was.
        if (pEquationPage != nullptr && (before.nRadius != m_nRadius || GetCentrePos().x != before.ptCentre.x ||
                                         GetCentrePos().y != before.ptCentre.y)) {
            if (CPgPointIFBase* pCentre = PointOf(m_pCentre))
                pCentre->SetPos(before.ptCentre.x, before.ptCentre.y);
            m_nRadius = before.nRadius;
            CPgCircleIFBase::Recompute();
        }
        if (pBoard != nullptr)
            pBoard->UpdateMapping();
        RecomputeBoundRect();
        return 0;
    }
    if (HasSizePage())
        ApplySheetRadius(nRadius);
    if (pBoard != nullptr)
        pBoard->UpdateMapping();
    if (pEquationPage != nullptr) {
        PgEquationRecord initial;
        PgEquationRecord edited;
        pEquationPage->GetInitialRecord(&initial);
        pEquationPage->GetEditedRecord(&edited);
        ApplySheetEquation(initial, edited);
    }
    RecomputeBoundRect();
    if (IsRotatable())
        ApplySheetRotation(nAngle);
    return 1;
}
