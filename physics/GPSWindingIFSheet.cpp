// The property sheet of a coil: the front and back line styles, the winding form, the number of
// turns and the rotation. The form, turns and rotation are taken on OK.
#include "physics/GPSWindingIF.h"

#include <iterator>

#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageCommonRatioDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"

namespace gp_winding_sheet {

constexpr UINT kIdsKindPage = 1363;
constexpr UINT kIdsTurnsPage = 34066;
constexpr UINT kIdsTurns = 1467;
constexpr UINT kIdsRotation = 1329;

struct KindChoice {
    UINT nCaption;
    int nKind;
};
const KindChoice kChoices[] = {
    {1461, kWindingLoops},     {1462, kWindingLoopsMirrored}, {1463, kWindingLoopsHalf},
    {1464, kWindingLoopsMirroredHalf}, {1465, kWindingCoil}, {1466, kWindingCoilSwapped},
    {1468, kWindingArches},
};
constexpr int kChoiceCount = static_cast<int>(std::size(kChoices));

CString WindingSheetText(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

} // namespace gp_winding_sheet

int CGPSWindingIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_winding_sheet;
    CAttribSheetDlg sheet;
    CGPAttribPages pages;
    pages.Add(&sheet, {{&m_front, nullptr, nullptr}, {&m_back, nullptr, nullptr}}, {0u, 0u});
    CString captions[kChoiceCount];
    int values[kChoiceCount];
    for (int i = 0; i < kChoiceCount; ++i) {
        captions[i] = WindingSheetText(kChoices[i].nCaption);
        values[i] = kChoices[i].nKind;
    }
    int nKind = m_wKind;
    CPageCommonRatioDlg kindPage;
    kindPage.SetChoices(captions, values, &nKind, kChoiceCount);
    sheet.AddPage(&kindPage, kAttribPageOther, IDD_PAGE_COMMON_RATIO, kIdsKindPage, 0, 0u);
    int nTurns = m_nTurns;
    EDIT_ITEM turnsItem;
    turnsItem.strCaption = WindingSheetText(kIdsTurns);
    turnsItem.strFormat = u"%.0f";
    turnsItem.nDivisor = 1;
    turnsItem.pValue = &nTurns;
    CPageCommonEditDlg turnsPage;
    turnsPage.SetItems(&turnsItem, 1);
    sheet.AddPage(&turnsPage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsTurnsPage, 0, 0u);
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    rotatePage.Attach(&nAngle);
    if (IsRotatable())
        sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotation, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    m_wKind = static_cast<WORD>(nKind);
    // A count of 0 or below is ignored; a larger one is held to what a drawing can show.
    if (nTurns > 0)
        m_nTurns = ClampTurns(nTurns);
    ApplyRotationPage(nAngle);
    ComputeTerminals();
    return 1;
}
