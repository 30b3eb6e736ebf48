// The structure's property sheet: the pages of the kinds of element it affects and the 3-D
// display option.
#include "chemistry/structures/CDCollect.h"

#include <cmath>
#include <memory>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDBondPropertyDlg.h"
#include "chemistry/structures/CDEllipseIF.h"
#include "chemistry/structures/CDEllipsePropertyDlg.h"
#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/CDPointPropertyDlg.h"
#include "chemistry/structures/CDTextIF.h"
#include "chemistry/structures/CDTextPropertyDlg.h"
#include "chemistry/structures/ChemPageIds.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonCheckDlg.h"
#include "platform/ui/Dialog.h"
#include "textdialogs/YFontPageEx.h"

namespace chem_sheet {

constexpr int kImageLine = 0;
constexpr int kImageFill = 1;
constexpr int kImageOther = 2;
constexpr UINT kTemplateLineStyle = 179;
constexpr UINT kTemplateFill = 315;
constexpr UINT kTemplateFont = 304;
constexpr UINT kTemplateCheck = 319;
constexpr UINT kIdsBond = 34068;
constexpr UINT kIdsAtom = 34069;
constexpr UINT kIdsLabel = 34070;
constexpr UINT kIdsEllipse = 34071;
constexpr UINT kIdsAtomLine = 34073;
constexpr UINT kIdsAtomFill = 34074;
constexpr UINT kIdsEllipseLine = 34075;
constexpr UINT kIdsEllipseMark = 34076;
constexpr UINT kIdsEllipseFill = 34077;
constexpr UINT kIdsLabelFont = 1370;
constexpr UINT kIdsCustomParts = 1331;
constexpr UINT kIds3DDisplay = 34087;
// A label's font height is in screen pixels at 100 %; the font page's in decipoints.
constexpr int kDecipointsPerInch = 720;
constexpr int kScreenDpi = 96;

// Walks the list in order and returns the first element with the given type id, or null when there
// is none. The cast is unchecked, so nTypeId must be the id of TElement itself.
template <class TElement>
TElement* FirstOf(const std::vector<CCDBase*>& arrElements, int nTypeId)
{
    for (CCDBase* pElement : arrElements) {
        if (pElement->GetClassTypeId() == nTypeId)
            return static_cast<TElement*>(pElement);
    }
    return nullptr;
}

// A decipoint is a tenth of a point, so 96 pixels, one inch, are 720 units and 16 pixels become
// 120. The result is rounded to the nearest unit: 13 pixels give 97.5 and so 98.
LONG PixelsToDecipoints(LONG nPixels)
{
    return static_cast<LONG>(std::lround(static_cast<double>(nPixels) * kDecipointsPerInch / kScreenDpi));
}

// Undoes PixelsToDecipoints: 120 gives 16, and 98 gives 13.07 and so 13. Whole pixel heights come
// back unchanged, because the first rounding is off by at most half a decipoint, far less than
// half a pixel.
LONG DecipointsToPixels(LONG nDecipoints)
{
    return static_cast<LONG>(std::lround(static_cast<double>(nDecipoints) * kScreenDpi / kDecipointsPerInch));
}

// The pages of one sheet, each loaded from the first element of its kind.
struct SheetPages {
    CCDBondPropertyDlg bond;
    CCDPointPropertyDlg atom;
    CLineStylePage atomLine;
    CFillBrushPage atomFill;
    CCDTextPropertyDlg label;
    CYFontPageEx font{0, 1};
    LOGFONTW lfLabel = {};
    COLORREF crFont = 0;
    CCDEllipsePropertyDlg ellipse;
    CLineStylePage ellipseLine;
    CLineStylePage ellipseMark;
    CFillBrushPage ellipseFill;
    CPageCommonCheckDlg check;
    CString astrCaptions[1];
    int b3D = 0;
};

} // namespace chem_sheet

// Adds pages by kind, not by element: two atoms and a label give the atom's three pages, the
// label's two and the 3-D page. Each kind is loaded from its first element in list order, so a
// mixed selection shows that element's values.
void CCDCollect::AddSheetPages(CAttribSheetDlg* pSheet, chem_sheet::SheetPages* pPages,
                               const std::vector<CCDBase*>& arrAffected)
{
    using namespace chem_sheet;
    if (auto* pBond = FirstOf<CCDBondIF>(arrAffected, kTypeIdChemBond)) {
        pPages->bond.Load(*pBond);
        pSheet->AddPage(&pPages->bond, kImageOther, IDD_CHEM_BOND_PAGE, kIdsBond, 0, 0);
    }
    if (auto* pAtom = FirstOf<CCDPointIF>(arrAffected, kTypeIdChemAtom)) {
        pPages->atom.Load(*pAtom);
        pSheet->AddPage(&pPages->atom, kImageOther, IDD_CHEM_ATOM_PAGE, kIdsAtom, 0, 0);
        pPages->atomLine.Attach(&pAtom->GetLineStyle(), nullptr, nullptr);
        pSheet->AddPage(&pPages->atomLine, kImageLine, kTemplateLineStyle, kIdsAtomLine, 0, 0);
        pPages->atomFill.Attach(&pAtom->GetFill(), nullptr);
        pSheet->AddPage(&pPages->atomFill, kImageFill, kTemplateFill, kIdsAtomFill, 0, 0);
    }
    if (auto* pLabel = FirstOf<CCDTextIF>(arrAffected, kTypeIdChemText)) {
        pPages->label.Load(*pLabel);
        pSheet->AddPage(&pPages->label, kImageOther, IDD_CHEM_LABEL_PAGE, kIdsLabel, 0, 0);
        pPages->lfLabel = pLabel->Font();
        // A LOGFONT height may be negative, meaning character height, so the sign is dropped
        // first: -16 becomes 120. This has to come before SetFontData, which gets the address of
        // this structure.
        pPages->lfLabel.lfHeight = PixelsToDecipoints(std::abs(pPages->lfLabel.lfHeight));
        pPages->crFont = pLabel->GetTextColor();
        pPages->font.SetFontData(&pPages->lfLabel, &pPages->crFont);
        pSheet->AddPage(&pPages->font, kImageOther, kTemplateFont, kIdsLabelFont, 0, 0);
    }
    if (auto* pEllipse = FirstOf<CCDEllipseIF>(arrAffected, kTypeIdChemEllipse)) {
        pPages->ellipse.Load(*pEllipse);
        pSheet->AddPage(&pPages->ellipse, kImageOther, IDD_CHEM_ELLIPSE_PAGE, kIdsEllipse, 0, 0);
        pPages->ellipseLine.Attach(&pEllipse->Outline(), nullptr, nullptr);
        pSheet->AddPage(&pPages->ellipseLine, kImageLine, kTemplateLineStyle, kIdsEllipseLine, 0, 0);
        pPages->ellipseMark.Attach(&pEllipse->MarkLine(), nullptr, nullptr);
        pSheet->AddPage(&pPages->ellipseMark, kImageLine, kTemplateLineStyle, kIdsEllipseMark, 0, 0);
        pPages->ellipseFill.Attach(&pEllipse->Fill(), nullptr);
        pSheet->AddPage(&pPages->ellipseFill, kImageFill, kTemplateFill, kIdsEllipseFill, 0, 0);
    }
    // The check page gets the address of this int, not of the structure's own flag.
    // ApplySheetPages copies the value back, so a cancelled sheet leaves the flag as it was.
    pPages->b3D = Is3DDisplay() ? 1 : 0;
    pPages->astrCaptions[0].LoadString(kIds3DDisplay);
    int* targets[1] = {&pPages->b3D};
    pPages->check.SetItems(pPages->astrCaptions, targets, 1);
    // Added whatever the elements are, so even an empty structure has one page to show.
    pSheet->AddPage(&pPages->check, kImageOther, kTemplateCheck, kIdsCustomParts, 0, 0);
}

// Every affected element takes what the user changed on its kind's page.
void CCDCollect::ApplySheetPages(chem_sheet::SheetPages* pPages, const std::vector<CCDBase*>& arrAffected)
{
    using namespace chem_sheet;
    for (CCDBase* pElement : arrAffected) {
        switch (pElement->GetClassTypeId()) {
        case kTypeIdChemAtom:
            pPages->atom.Apply(static_cast<CCDPointIF*>(pElement));
            break;
        case kTypeIdChemText: {
            auto* pLabel = static_cast<CCDTextIF*>(pElement);
            pPages->label.Apply(pLabel);
            // Converts a copy, because the next label needs the decipoints again: done in place,
            // 120 would become -16 and the second label would turn that into -2. The minus sign
            // makes it a character height.
            LOGFONTW lf = pPages->lfLabel;
            lf.lfHeight = -DecipointsToPixels(std::abs(lf.lfHeight));
            pLabel->Font() = lf;
            break;
        }
        case kTypeIdChemBond:
            pPages->bond.Apply(static_cast<CCDBondIF*>(pElement));
            break;
        case kTypeIdChemEllipse:
            pPages->ellipse.Apply(static_cast<CCDEllipseIF*>(pElement));
            break;
        default:
            break;
        }
        // Needed after the switch, since a label's font is written straight through Font() and
        // that assignment cannot refresh the bounds.
        pElement->UpdateBounds();
    }
    Set3DDisplay(pPages->b3D != 0);
}

// With nothing selected the sheet covers the whole structure. TRUE comes back when the user chose
// OK and the values were applied.
BOOL CCDCollect::OnRButtonDown(WPARAM /*nFlags*/, LPARAM /*x*/, LPARAM /*y*/)
{
    // A copy of the pointer list, so the elements that load the pages are the ones that take the
    // changes, even if the selection changes in between. The elements themselves are not copied.
    const std::vector<CCDBase*> arrAffected = m_arrSelection.empty() ? m_arrElements : m_arrSelection;
    CAttribSheetDlg sheet;
    // The sheet and its pages are given addresses inside this object, so it must stay in place
    // until ApplySheetPages has read it. The unique_ptr frees it on both ways out.
    auto pPages = std::make_unique<chem_sheet::SheetPages>();
    AddSheetPages(&sheet, pPages.get(), arrAffected);
    BeginJournalRecord(kUndoKindChanged);
    if (sheet.DoModal() != IDOK)
        return FALSE;
    ApplySheetPages(pPages.get(), arrAffected);
    CommitJournalRecord();
    RecomputeAll();
    return TRUE;
}
