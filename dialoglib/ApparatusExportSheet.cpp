/*
 * Puts together attribute sheets for apparatus records by filtering the caller's targets and
 * passing what is left to the base frame, which builds and owns the pages. The Add methods skip a
 * missing target, so a caller can list all its pages without testing pointers. The two functions
 * at the end show the intended order: construct the sheet on the stack, add pages in the order
 * they should appear, then call Run once. Edits go through the pointers given to the pages, so the
 * targets must stay valid until the sheet is gone.
 */
#include "dialoglib/ApparatusExportSheet.h"

#include <memory>

#include "graphics/PageCommonCheckDlg.h"
#include "graphics/PageCommonRatioDlg.h"
#include "textdialogs/YFontPageEx.h"

// Both arrow records are passed as null, so the page is bound to the line alone.
void CApparatusExportSheet::AddLine(LineAttr* pLine, UINT nCaptionId)
{
    if (pLine != nullptr)
        AddLinePage(pLine, nullptr, nullptr, nCaptionId);
}

void CApparatusExportSheet::AddFill(SFillStyle* pFill, UINT nCaptionId, SFillBorder* pBorder)
{
    if (pFill != nullptr)
        AddFillPage(pFill, pBorder, nCaptionId);
}

void CApparatusExportSheet::AddArrow(QLArrow* pArrow, UINT nCaptionId)
{
    if (pArrow != nullptr)
        AddArrowPage(pArrow, nCaptionId);
}

CPageCommonCheckDlg* CApparatusExportSheet::AddSwitches(std::initializer_list<ApparatusSwitch> switches, UINT nCaptionId)
{
    CString arrCaptions[kCommonPageItems];
    int* arrTargets[kCommonPageItems] = {};
    int nCount = 0;
    for (const ApparatusSwitch& item : switches) {
        // A skipped switch takes no slot, which keeps captions and targets paired: with the second
        // of three targets null, the first and third land in slots 0 and 1. Switches beyond
        // kCommonPageItems are dropped silently.
        if (item.pTarget == nullptr || nCount == kCommonPageItems)
            continue;
        arrCaptions[nCount].LoadString(item.nCaptionId);
        arrTargets[nCount++] = item.pTarget;
    }
    if (nCount == 0)
        return nullptr;
    auto pPage = std::make_unique<CPageCommonCheckDlg>();
    pPage->SetItems(arrCaptions, arrTargets, nCount);
    return AddOwnPage(std::move(pPage), kOrvaneCommonCheckTemplate, nCaptionId);
}

// Fields with a target keep their order, and those beyond kCommonPageItems are dropped;
// AddEditPage then turns the remaining ones into edit items.
CPageCommonEditDlg* CApparatusExportSheet::AddFields(std::initializer_list<AttribEditField> fields, UINT nCaptionId)
{
    std::vector<AttribEditField> arrPresent;
    for (const AttribEditField& field : fields)
        if (field.pTarget != nullptr && arrPresent.size() < kCommonPageItems)
            arrPresent.push_back(field);
    return arrPresent.empty() ? nullptr : AddEditPage(arrPresent, nCaptionId);
}

CPageCommonRatioDlg* CApparatusExportSheet::AddChoices(std::initializer_list<ApparatusChoice> choices, int* pTarget,
                                                       UINT nCaptionId)
{
    if (pTarget == nullptr)
        return nullptr;
    // A deque does not move its existing elements when one is added at the end, so the pointers
    // held by earlier ratio pages stay valid when another page is added.
    std::vector<CString>& arrCaptions = m_arrChoiceCaptions.emplace_back();
    std::vector<int>& arrValues = m_arrChoiceValues.emplace_back();
    for (const ApparatusChoice& choice : choices) {
        if (arrValues.size() == kCommonPageItems)
            break;
        arrCaptions.emplace_back().LoadString(choice.nCaptionId);
        arrValues.push_back(choice.nValue);
    }
    auto pPage = std::make_unique<CPageCommonRatioDlg>();
    // The data pointers are taken only now that both vectors are full, since a later push could
    // reallocate them.
    pPage->SetChoices(arrCaptions.data(), arrValues.data(), pTarget, static_cast<int>(arrValues.size()));
    return AddOwnPage(std::move(pPage), kOrvaneCommonRatioTemplate, nCaptionId);
}

CYFontPageEx* CApparatusExportSheet::AddFont(LOGFONTW* pFont, COLORREF* pColour, int nMode, UINT nCaptionId)
{
    if (pFont == nullptr || pColour == nullptr)
        return nullptr;
    auto pPage = std::make_unique<CYFontPageEx>(0, nMode);
    pPage->SetFontData(pFont, pColour);
    return AddOwnPage(std::move(pPage), kOrvaneFontPageTemplate, nCaptionId);
}

int ShowOutlineSolidBackgroundSheet(DWORD dwEngineContext, LineAttr* pOutline, LineAttr* pSolidLine,
                                    SFillStyle* pBackground, int* pRotation)
{
    CApparatusExportSheet sheet(dwEngineContext);
    sheet.AddLine(pOutline, kIdsOutlineCaption);
    sheet.AddLine(pSolidLine, kIdsSolidLineCaption);
    sheet.AddFill(pBackground, kIdsBackgroundCaption);
    sheet.AddRotationPage(pRotation);
    return sheet.Run();
}

// The fill caption comes from the caller because the single fill stands for different parts in
// different apparatus. A null rotation leaves out the rotation page.
int ShowOutlineFillSheet(DWORD dwEngineContext, LineAttr* pOutline, SFillStyle* pFill, UINT nFillCaptionId,
                         int* pRotation)
{
    CApparatusExportSheet sheet(dwEngineContext);
    sheet.AddLine(pOutline, kIdsOutlineCaption);
    sheet.AddFill(pFill, nFillCaptionId);
    sheet.AddRotationPage(pRotation);
    return sheet.Run();
}
