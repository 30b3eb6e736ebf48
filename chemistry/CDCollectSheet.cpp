// The structure's property sheet: the pages of the kinds of element it affects and the 3-D
// display option.
#include "chemistry/CDCollect.h"

#include <memory>

#include "chemistry/CDPointIF.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonCheckDlg.h"
#include "framework/UndoRedo.h"
#include "platform/ui/Dialog.h"

namespace chem_sheet {

constexpr int kImageLine = 0;
constexpr int kImageFill = 1;
constexpr int kImageOther = 2;
constexpr UINT kTemplateLineStyle = 179;
constexpr UINT kTemplateFill = 315;
constexpr UINT kTemplateCheck = 319;
constexpr UINT kIdsAtomLine = 34073;
constexpr UINT kIdsAtomFill = 34074;
constexpr UINT kIdsCustomParts = 1331;
constexpr UINT kIds3DDisplay = 34087;

} // namespace chem_sheet

// FIXME: the bond, atom, label and ellipse attribute pages (templates 136, 140, 143, 146) and
// the label's font page join the sheet when those pages are built; until then it shows the
// atom's line and fill pages and the 3-D display option.
BOOL CCDCollect::OnRButtonDown(WPARAM /*nFlags*/, LPARAM /*x*/, LPARAM /*y*/)
{
    using namespace chem_sheet;
    const std::vector<CCDBase*>& arrAffected = m_arrSelection.empty() ? m_arrElements : m_arrSelection;
    CCDPointIF* pAtom = nullptr;
    for (CCDBase* pElement : arrAffected) {
        if (pElement->GetClassTypeId() == kTypeIdChemAtom) {
            pAtom = static_cast<CCDPointIF*>(pElement);
            break;
        }
    }
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    CFillBrushPage fillPage;
    if (pAtom != nullptr) {
        linePage.Attach(&pAtom->GetLineStyle(), nullptr, nullptr);
        sheet.AddPage(&linePage, kImageLine, kTemplateLineStyle, kIdsAtomLine, 0, 0);
        fillPage.Attach(&pAtom->GetFill(), nullptr);
        sheet.AddPage(&fillPage, kImageFill, kTemplateFill, kIdsAtomFill, 0, 0);
    }
    CPageCommonCheckDlg checkPage;
    int b3D = Is3DDisplay() ? 1 : 0;
    CString captions[1];
    captions[0].LoadString(kIds3DDisplay);
    int* targets[1] = {&b3D};
    checkPage.SetItems(captions, targets, 1);
    sheet.AddPage(&checkPage, kImageOther, kTemplateCheck, kIdsCustomParts, 0, 0);
    BeginJournalRecord(kUndoKindChanged);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    for (CCDBase* pElement : arrAffected)
        pElement->UpdateBounds();
    Set3DDisplay(b3D != 0);
    CommitJournalRecord();
    RecomputeAll();
    return TRUE;
}
