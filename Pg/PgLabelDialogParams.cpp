/*
 * Carries an element's label settings into the animation-button record before the sheet is shown
 * and back into the label mark afterwards. Loading writes the font, text colour and fill twice, as
 * found and as edited, so the sheet starts from the present state; storing reads the edited values
 * and the name. Both directions look the mark up through the same helper. Font heights are whole
 * points in the record and document units in the mark.
 */
#include "Pg/PgLabelDialogParams.h"

#include <algorithm>

#include "Pg/AniBtnParam.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/PgView.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/UnitMapper.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "text/FontInfo.h"

namespace pg_label_dialog {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kDefaultFontEntry = 1;

// The text is handed out even when the result is null, because a label whose implementation is not
// a CPgMarkIF still fills it. A caller that needs a mark has to test the pointer, not the text.
CPgMarkIF* MarkOf(CPgInterface* pElement, CString* pText)
{
    CString strText;
    CPgBase* pMark = pElement != nullptr ? pElement->GetLabelText(strText) : nullptr;
    if (pText != nullptr)
        *pText = strText;
    return pMark != nullptr ? dynamic_cast<CPgMarkIF*>(pMark->GetImpl()) : nullptr;
}

// The document's first text font, its height in whole points.
LOGFONTW DocumentDefaultFont(const CPgInterface* pElement)
{
    LOGFONTW lf{};
    const CDocumentSite* pDoc = pElement != nullptr ? pElement->GetDocument() : nullptr;
    const CFontInfo* pFont = pDoc != nullptr ? pDoc->GetDocData()->GetFontInfo(kDefaultFontEntry) : nullptr;
    if (pFont == nullptr)
        return lf;
    pFont->GetLogFont(&lf, &PgViewMapper());
    // Replaces the height scaled by the view mapper, so the sheet shows points whatever the zoom:
    // 120 decipoints become 12.
    lf.lfHeight = UnitsToDecipoints(pFont->GetHeight()) / 10;
    return lf;
}

} // namespace pg_label_dialog

void LoadLabelDialogParams(ANIBTNPARAM* pRecord, CPgInterface* pElement)
{
    using namespace pg_label_dialog;
    if (pRecord == nullptr)
        return;
    pRecord->crTextFound = 0;
    pRecord->dwFillFound = kWhite;
    CString strText;
    if (CPgMarkIF* pMark = MarkOf(pElement, &strText)) {
        pRecord->lfFound = pMark->GetLabel().font;
        // The division drops tenths of a point: a 10.5 point label gives 105 decipoints and is
        // shown as 10, and storing it unchanged then writes 10 points back.
        pRecord->lfFound.lfHeight = UnitsToDecipoints(pMark->GetLabel().font.lfHeight) / 10;
        pRecord->crTextFound = pMark->GetLineStyle()->crColor;
        // The label's fill colour travels in the nReserved field of the fill style, here and when
        // storing.
        pRecord->dwFillFound = static_cast<DWORD>(pMark->GetFillStyle()->nReserved);
    } else {
        // Drops text that came from a label of another kind, so the name fields stay empty when no
        // mark was found.
        strText.Empty();
        pRecord->lfFound = DocumentDefaultFont(pElement);
    }
    CString strDescription;
    if (pElement != nullptr && pElement->GetHandle() != nullptr)
        pElement->GetHandle()->GetDescription(strDescription);
    CopyDialogText(pRecord->szDescription, strDescription);
    CopyDialogText(pRecord->szName, strText);
    CopyDialogText(pRecord->szNameFound, strText);
    pRecord->lfEdited = pRecord->lfFound;
    pRecord->crTextEdited = pRecord->crTextFound;
    pRecord->dwFillEdited = pRecord->dwFillFound;
}

int StoreLabelDialogParams(CPgInterface* pElement, const ANIBTNPARAM* pRecord)
{
    using namespace pg_label_dialog;
    if (pRecord == nullptr)
        return 1;
    CPgMarkIF* pMark = MarkOf(pElement, nullptr);
    if (pMark == nullptr)
        return pRecord->bCreateLabel != 0 ? 2 : 1;
    // The edits go into a copy that replaces the mark's label as a whole, and Recompute runs only
    // after that, so it sees the new font and text together.
    MarkLabelRecord label = pMark->GetLabel();
    label.font = pRecord->lfEdited;
    label.font.lfFaceName[LF_FACESIZE - 1] = 0;
    // The clamp keeps the product within a LONG: at most 100000 * 10 = 1000000 decipoints. An
    // entry of 12 becomes 120 decipoints and then document units.
    label.font.lfHeight = DecipointsToUnits(std::clamp<LONG>(pRecord->lfEdited.lfHeight, -100000, 100000) * 10);
    WCHAR szEdited[kAniBtnTextLength];
    std::copy(std::begin(pRecord->szName), std::end(pRecord->szName), szEdited);
    // The record is const and its name may fill the field without a terminator, so the copy is
    // terminated before a string is built from it.
    szEdited[kAniBtnTextLength - 1] = 0;
    CPgCollect::SetMarkName(CString(szEdited), &label);
    pMark->Label() = label;
    pMark->Recompute();
    pMark->GetLineStyle()->crColor = pRecord->crTextEdited;
    pMark->GetFillStyle()->nReserved = static_cast<LONG>(pRecord->dwFillEdited);
    return 1;
}
