// The paragraph command (the paragraph sheet) and the tab-stop command (the tab-stop sheet)
// of the editing view: the paragraph being edited goes into the sheet's record in micrometres
// or hundredths of a millimetre, and what comes back on OK goes into the paragraph.

#include "view/QLView.h"

#include <algorithm>

#include "framework/DrawableObj.h"
#include "platform/base/WinTypes.h"
#include "slides/RichTextObj.h"
#include "text/ParaInfo.h"
#include "text/TextMessages.h"
#include "textdialogs/FormatDialogRecords.h"
#include "view/SelectTool.h"

namespace qlview_para_dialog {
namespace {

// Runs the paragraph sheet and the tab-stop sheet on a copy of the target's paragraph. Each
// command reads the paragraph, converts its lengths from document units into the sheet's units,
// shows the sheet, converts the answer back into the same copy and sends that with a mask. The
// paragraph sheet supplies its own mask, while the tab-stop command uses a fixed one. Leaving a
// sheet without OK returns before anything is sent.
constexpr int kMicrometresPerInch = 25400;
constexpr int kHundredthsMmPerInch = 2540;
constexpr int kDocUnitsPerInch = 1024;
// The open room of a paragraph: 214748360 hundredths of a millimetre.
constexpr int kUnlimitedMicrometres = 2147483600;
constexpr BYTE kLastLineAlignment = 4;
constexpr BYTE kLastCharAlignment = 3;

int ToMicrometres(int nUnits)
{
    // MulDiv rounds to the nearest integer and gives -1 if the result does not fit. One unit is
    // 24.8 micrometres and becomes 25, and FromMicrometres turns 25 back into 1, so an untouched
    // length survives the round trip.
    return MulDiv(nUnits, kMicrometresPerInch, kDocUnitsPerInch);
}

int FromMicrometres(int nMicrometres)
{
    return MulDiv(nMicrometres, kDocUnitsPerInch, kMicrometresPerInch);
}

int ToHundredthsMm(int nUnits)
{
    // Coarser than micrometres but still reversible: one unit is 2.48 hundredths and becomes 2,
    // and 2 * 1024 / 2540 = 0.81 rounds back to 1.
    return MulDiv(nUnits, kHundredthsMmPerInch, kDocUnitsPerInch);
}

int FromHundredthsMm(int nHundredths)
{
    return MulDiv(nHundredths, kDocUnitsPerInch, kHundredthsMmPerInch);
}

PARAGRAPH_FORMAT ToRecord(CParaInfo& para)
{
    PARAGRAPH_FORMAT record{};
    record.nRightIndent = ToMicrometres(para.GetRightIndent());
    record.nFirstIndent = ToMicrometres(para.GetFirstIndent());
    record.nHangingIndent = ToMicrometres(para.GetHangingIndent());
    // The room is a constant, not measured from the object, and FromRecord does not read it back.
    record.nAvailableWidth = kUnlimitedMicrometres;
    record.nAvailableHeight = kUnlimitedMicrometres;
    record.nLineGap = ToMicrometres(para.GetLineGapValue());
    record.nSpaceBefore = ToMicrometres(para.GetSpaceBefore());
    record.nSpaceAfter = ToMicrometres(para.GetSpaceAfter());
    // Values above the last one the record knows are cut down to it: an alignment of 6 is shown as
    // 4, and a character alignment of 5 as 3.
    record.byAlignment = static_cast<BYTE>(std::min<int>(para.GetAlignment(), kLastLineAlignment));
    record.byCharAlignment = static_cast<BYTE>(std::min<int>(para.GetVerticalAlignment(), kLastCharAlignment));
    record.nLineRule = para.m_nLineRule;
    // The multiple is copied as it is because it is no length; of the line fields here, only the
    // amount is converted.
    record.nLineMultiple = para.m_nLineMultiple;
    record.nLineValue = ToMicrometres(para.m_nLineAmount);
    return record;
}

void FromRecord(const PARAGRAPH_FORMAT& record, CParaInfo* pPara)
{
    *pPara->GetRightIndentPtr() = FromMicrometres(record.nRightIndent);
    *pPara->GetFirstIndentPtr() = FromMicrometres(record.nFirstIndent);
    *pPara->GetHangingIndentPtr() = FromMicrometres(record.nHangingIndent);
    *pPara->GetSpaceBeforePtr() = FromMicrometres(record.nSpaceBefore);
    *pPara->GetSpaceAfterPtr() = FromMicrometres(record.nSpaceAfter);
    *pPara->GetAlignmentPtr() = record.byAlignment;
    *pPara->GetVerticalAlignmentPtr() = record.byCharAlignment;
    constexpr DWORD kGapValueOnly = 0x2;
    // The gap's kind is passed in as the paragraph already has it, since the record carries the
    // value alone.
    pPara->SetLineGap(pPara->GetLineGapKind(), FromMicrometres(record.nLineGap), kGapValueOnly);
    pPara->m_nLineRule = record.nLineRule;
    pPara->m_nLineMultiple = record.nLineMultiple;
    pPara->m_nLineAmount = FromMicrometres(record.nLineValue);
}

TABSTOPLIST ToTabList(const CParaInfo& para)
{
    TABSTOPLIST list{};
    // Each entry starts out as the end mark, so a list with two stops is closed by its third
    // entry. A list filled to capacity has no end mark, and readers must stop at the end of the
    // array as well.
    for (TABSTOPENTRY& entry : list.arrStops)
        entry.nPosition = kTabStopEnd;
    const int nCount = std::min(para.GetTabCount(), kTabStopCapacity);
    for (int i = 0; i < nCount; ++i) {
        const TABSTOP& tab = para.GetTabStop(i);
        list.arrStops[i].byKind = tab.byAlignment;
        list.arrStops[i].byLeader = tab.byLeader;
        list.arrStops[i].nPosition = ToHundredthsMm(tab.nPosition);
    }
    list.nDefault = ToHundredthsMm(para.GetTabInterval());
    return list;
}

void FromTabList(const TABSTOPLIST& list, CParaInfo* pPara)
{
    // The old stops go first, so the sheet's list replaces them and a stop deleted in the sheet
    // does not come back.
    pPara->RemoveAllTabStops();
    for (const TABSTOPENTRY& entry : list.arrStops) {
        // The end mark is not a length and has to be recognised before any conversion.
        if (entry.nPosition == kTabStopEnd)
            break;
        TABSTOP tab{};
        tab.byAlignment = entry.byKind;
        tab.byLeader = entry.byLeader;
        tab.nPosition = FromHundredthsMm(entry.nPosition);
        pPara->AddTabStop(tab);
    }
    pPara->SetTabInterval(FromHundredthsMm(list.nDefault));
}

} // namespace
} // namespace qlview_para_dialog

void CQLView::OnParagraphDialog()
{
    using namespace qlview_para_dialog;
    const int nSelected = m_selectTool.GetSelectedCount();
    // Several selected objects give no target, and the command ends without showing the sheet.
    CDrawableObj* pTarget = nSelected == 1 ? m_selectTool.GetSelected(0) : nSelected == 0 ? m_pPageContainer : nullptr;
    CParaInfo para;
    if (pTarget == nullptr ||
        pTarget->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&para), 0) == 0)
        return;
    PARAGRAPH_FORMAT record = ToRecord(para);
    DWORD dwMask = 0;
    // A zero mask means that OK changed nothing, so the document is not marked as modified.
    if (ShowParagraphFormatSheet(&record, &dwMask) != 1 || dwMask == 0)
        return;
    // Writes the sheet's fields back whether or not they were edited; dwMask goes along to tell
    // the target which of them count.
    FromRecord(record, &para);
    // The sheet's mask bits are those of the paragraph record.
    SendParagraphFormat(pTarget, para, dwMask);
    FinishParagraphChange();
}

void CQLView::OnTabStopDialog()
{
    using namespace qlview_para_dialog;
    CDrawableObj* pTarget = GetAlignmentTarget();
    CParaInfo para;
    if (pTarget == nullptr ||
        pTarget->SendObjectMessage(kMsgGetParagraphFormat, reinterpret_cast<WPARAM>(&para), 0) == 0)
        return;
    TABSTOPLIST list = ToTabList(para);
    // This sheet reports no mask, so OK sends the stops and marks the document modified even if
    // the list is the same as before.
    if (ShowTabStopSheet(&list) != 1)
        return;
    FromTabList(list, &para);
    SendParagraphFormat(pTarget, para, kParaMaskTabs);
    FinishParagraphChange();
}
