// The formatting requests that work on a paragraph record or on the whole text: character
// spacing, the paragraph and font dialogs' results, bullets, and the whole-text operations
// other parts of the program call.

#include "text/TextEditObj.h"
#include "text/TextEditObjRanges.h"

#include <algorithm>
#include <vector>

#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_format_text {

// The part masks given to RecordFormatChange before a change. The bullet mask is one of the two
// bits in the paragraph mask, so a paragraph change records the part that a bullet change records
// and one part more.
constexpr DWORD kParagraphParts = 0x600000;
constexpr DWORD kFontDialogParts = 0xC200000;
constexpr DWORD kBulletParts = 0x400000;
// The low 18 bits, all set. With this mask a change record has to carry meaningful values in every
// field that the bits select, not just in the field the caller wants to alter.
constexpr DWORD kParagraphDialogMask = 0x3FFFF;
// Type ids of the two kinds of parent object for which ResetFirstParagraphSpacing does its work;
// under any other parent it returns without a change.
constexpr WORD kTypeFirstLineRuleA = 30101;
constexpr WORD kTypeFirstLineRuleB = 30102;
// The number of leading source paragraphs that CopyParagraphsFrom keeps as models, one for each
// outline level from 0 to 8.
constexpr int kOutlineModels = 9;

// Null gives FALSE, so a caller can pass GetActiveChild() straight in. Both ends of the id range
// count as formulas.
BOOL IsFormulaChild(CDrawableObj* pChild)
{
    return pChild != nullptr && pChild->GetTypeId() >= kTypeIdFormulaFirst && pChild->GetTypeId() <= kTypeIdFormulaLast;
}

} // namespace text_format_text

// ---- character spacing

void CTextEditObj::GetSpacingTarget(int* pStart, int* pCount) const
{
    // Without an edit target the request covers the whole text.
    if (!GetEditTarget(pStart, pCount)) {
        *pStart = 0;
        *pCount = GetLength();
    }
    // The last character of the text stays out of the target. In a text of length 10, start 4 and
    // count 6 reach the end, so the count becomes 10 - 1 - 4 = 5. A text of length 1 ends up with
    // count 0, which both callers turn away.
    if (*pCount > 0 && *pStart + *pCount >= GetLength())
        *pCount = GetLength() - 1 - *pStart;
}

// wParam is the spacing itself. An active child takes the request instead of this text, and the
// result is 0 when the target has fewer than two characters, because spacing needs a gap between
// two of them.
LONG CTextEditObj::OnCharSpacingRequest(WPARAM wParam, LPARAM lParam)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->SendObjectMessage(kMsgCharSpacingRequest, wParam, lParam);
    int nStart = 0;
    int nCount = 0;
    GetSpacingTarget(&nStart, &nCount);
    if (nCount < 2)
        return 0;
    // The spacing is stored on the character before each gap, so the last character of the target
    // gets none. The restyle below still covers all nCount characters.
    m_listSpacing.SetRange(nStart, nCount - 1, static_cast<LONG>(wParam));
    RestyleRange(nStart, nCount);
    return 1;
}

// wParam is the total width that the target should fill. The natural widths are summed and the
// difference is shared out evenly as one spacing value for the gaps, so earlier spacing in the
// target is replaced, not added to.
LONG CTextEditObj::OnSpreadRequest(WPARAM wParam, LPARAM lParam)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->SendObjectMessage(kMsgSpreadRequest, wParam, lParam);
    int nStart = 0;
    int nCount = 0;
    GetSpacingTarget(&nStart, &nCount);
    if (nCount < 2)
        return 0;
    // The advances without the spacing that a previous spread gave.
    m_listSpacing.SetRange(nStart, nCount, 0);
    std::vector<int> arrWidths(static_cast<size_t>(nCount));
    GetCharWidths(nStart, nCount, arrWidths.data());
    // Summed in 64 bits, since many wide characters could overflow an int.
    long long nSum = 0;
    for (int nWidth : arrWidths)
        nSum += nWidth;
    const int nGaps = nCount - 1;
    // Adding half the divisor rounds a positive difference to the nearest unit. Four characters of
    // 20 spread to 100 give (100 - 80 + 1) / 3 = 7, so the text comes out at 101: one value serves
    // all gaps and a small remainder stays. A width below the sum gives negative spacing. The
    // count test above keeps nGaps at 1 or more.
    const long long nSpacing = (static_cast<long long>(wParam) - nSum + nGaps / 2) / nGaps;
    m_listSpacing.SetRange(nStart, nGaps, static_cast<LONG>(nSpacing));
    RestyleRange(nStart, nCount);
    return 1;
}

// ---- the paragraph dialog

CParaInfo* CTextEditObj::GetCaretParagraph()
{
    // The caret position decides, except for a forward selection that ends just behind a mark. If
    // positions 3 to 7 are selected and 7 is a mark, the caret stands at 8 in the next paragraph,
    // and nPos is set back to 7.
    int nStart = 0;
    int nCount = 0;
    int nPos = GetCaretPosition();
    // A forward selection that ends right after a mark belongs to the paragraph the mark ends.
    if (m_pState != nullptr && m_pState->GetSelection(&nStart, &nCount) && m_pState->m_sel.m_sel.nLength > 0 &&
        IsAfterParagraphMark(nStart + nCount))
        nPos = nStart + nCount - 1;
    return GetParaOfPosition(nPos);
}

// Just a formula child takes this request over; with any other active child the answer comes from
// this text's own caret paragraph.
LONG CTextEditObj::OnGetParagraphFormat(WPARAM wParam, LPARAM lParam)
{
    if (text_format_text::IsFormulaChild(GetActiveChild()))
        return GetActiveChild()->SendObjectMessage(kMsgGetParagraphFormat, wParam, lParam);
    // The caller's record comes in wParam, or in lParam when wParam is zero. It belongs to the
    // caller and is overwritten by the copy below.
    auto* pOut = reinterpret_cast<CParaInfo*>(wParam != 0 ? wParam : static_cast<WPARAM>(lParam));
    CParaInfo* pPara = GetCaretParagraph();
    if (pOut == nullptr || pPara == nullptr)
        return 0;
    pOut->CopyFrom(*pPara);
    return 1;
}

LONG CTextEditObj::OnParagraphDialogResult(WPARAM wParam, LPARAM lParam)
{
    if (text_format_text::IsFormulaChild(GetActiveChild()))
        return GetActiveChild()->SendObjectMessage(kMsgParagraphDialog, wParam, lParam);
    const auto* pChange = reinterpret_cast<const CParaInfo*>(wParam);
    if (pChange == nullptr)
        return 0;
    int nStart = 0;
    int nCount = 0;
    GetParagraphTarget(&nStart, &nCount);
    // Recorded first, because ApplyParagraphChange alters the paragraph records and their former
    // values could not be recorded after it.
    RecordFormatChange(nStart, nCount, text_format_text::kParagraphParts);
    ApplyParagraphChange(nStart, nCount, *pChange, text_format_text::kParagraphDialogMask);
    return 1;
}

// Changes the one paragraph that holds nPos. Nothing is recorded through RecordFormatChange here,
// so a caller that needs the former state kept has to see to that before the call.
void CTextEditObj::SetParaInfoAt(int nPos, const CParaInfo& change, DWORD dwMask)
{
    if (CParaInfo* pPara = GetParaOfPosition(nPos)) {
        ApplyToParagraph(pPara, change, dwMask);
        // FindParagraphEnd gives the position of the mark itself, hence the + 1: a paragraph from
        // 5 with its mark at 9 restyles 5 characters.
        RestyleRange(FindParagraphStart(nPos), FindParagraphEnd(nPos) - FindParagraphStart(nPos) + 1);
    }
}

// ---- the font dialog

void CTextEditObj::ApplyFontDialog(int nStart, int nCount, const TEXTFONTDIALOG& result, DWORD dwMask)
{
    // Each pointer may be null, which leaves that change out. The second change is applied to the
    // result of the first, and the colour follows with no regard to dwMask.
    if (result.pChangeA != nullptr)
        ApplyFontChange(nStart, nCount, *result.pChangeA, dwMask);
    if (result.pChangeB != nullptr)
        ApplyFontChange(nStart, nCount, *result.pChangeB, dwMask);
    if (result.bColor)
        ApplyColor(nStart, nCount, result.color);
}

LONG CTextEditObj::OnFontDialogResult(WPARAM wParam, LPARAM lParam)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->SendObjectMessage(kMsgFontDialog, wParam, lParam);
    const auto* pResult = reinterpret_cast<const TEXTFONTDIALOG*>(wParam);
    int nStart = 0;
    int nCount = 0;
    if (pResult == nullptr)
        return 0;
    // A frame that is selected but not edited has no range of its own, so nStart stays 0 and the
    // count becomes the whole length. Otherwise the result is 0 unless there is an edit target
    // that still holds something after clipping.
    if (IsFrameSelectedNotEdited())
        nCount = GetLength();
    else if (!GetEditTarget(&nStart, &nCount) || !ClipSelectionToText(&nStart, &nCount))
        return 0;
    RecordFormatChange(nStart, nCount, text_format_text::kFontDialogParts);
    ApplyFontDialog(nStart, nCount, *pResult, static_cast<DWORD>(lParam));
    // Objects inside the range get the whole-text message, not the one handled here. An embedded
    // text has no selection that matches the outer one, so it has to change from end to end.
    ForEachObjectIn(nStart, nCount, [&](CDrawableObj* pObject) {
        pObject->SendObjectMessage(kMsgWholeTextFontDialog, wParam, lParam);
    });
    ReportFormat();
    return 1;
}

// Applies the dialog result to all of this text and sends the same message on to the objects in
// it, so nested texts are reached level by level. Unlike OnFontDialogResult it neither records the
// change nor reports the format.
LONG CTextEditObj::OnWholeTextFontDialog(WPARAM wParam, LPARAM lParam)
{
    const auto* pResult = reinterpret_cast<const TEXTFONTDIALOG*>(wParam);
    if (pResult == nullptr)
        return 0;
    ApplyFontDialog(0, GetLength(), *pResult, static_cast<DWORD>(lParam));
    ForEachObjectIn(0, GetLength(), [&](CDrawableObj* pObject) {
        pObject->SendObjectMessage(kMsgWholeTextFontDialog, wParam, lParam);
    });
    return 1;
}

// ---- bullets

void CTextEditObj::SetParagraphBullet(CParaInfo* pPara, int nBullet, const TEXTBULLETREQUEST& request, DWORD dwMask)
{
    // dwMask picks the fields to write, and the rest of the paragraph record stays as it is. A
    // negative nBullet, or an index without a record, means that the bullet is taken away.
    CDocData* pData = GetDocData();
    const CBulletInfo* pBullet = pData != nullptr && nBullet >= 0 ? pData->GetBulletInfo(nBullet) : nullptr;
    if (pBullet == nullptr) {
        // Removal needs the index bit. A request that carries, say, just the colour bit and no
        // bullet leaves the paragraph untouched.
        if ((dwMask & kParaMaskBulletIndex) != 0) {
            pPara->m_nBulletIndex = -1;
            pPara->SetListLevel(0);
        }
        return;
    }
    if ((dwMask & kParaMaskBulletIndex) != 0)
        pPara->m_nBulletIndex = nBullet;
    // The requested level is held between 0 and kBulletLevels - 1, so a request for -1 gives 0. A
    // bullet with a single level puts the paragraph at level 0 whatever was asked.
    if ((dwMask & kParaMaskListLevel) != 0)
        pPara->SetListLevel(pBullet->IsMultiLevel() ? std::clamp(request.nLevel, 0, kBulletLevels - 1) : 0);
    // Read back after the write above, so indents and font come from the new level when the mask
    // sets one and from the paragraph's present level when it does not.
    const int nLevel = pBullet->IsMultiLevel() ? pPara->GetListLevel() : 0;
    if (const BULLETFORMAT* pFormat = pBullet->GetFormat(nLevel); pFormat != nullptr && (dwMask & kParaMaskBulletIndents) != 0) {
        *pPara->GetHangingIndentPtr() = pFormat->nTextIndent;
        *pPara->GetFirstIndentPtr() = pFormat->nFirstIndent;
    }
    if ((dwMask & kParaMaskBulletFont) != 0)
        pPara->m_nBulletFontIndex = pBullet->GetFontIndex(nLevel);
    if ((dwMask & kParaMaskBulletColor) != 0)
        pPara->m_crBullet = request.crBullet;
}

// A selected bullet takes a font change itself: its record is copied with the font of the
// paragraph's level derived, and the paragraphs of its list take that font.
LONG CTextEditObj::ChangeSelectedBulletFont(const CFontInfo& change, DWORD dwMask)
{
    // m_pBulletDragPara must be set before the call, since its bullet index and level say which
    // record and which level are changed.
    CDocData* pData = GetDocData();
    const CBulletInfo* pBullet = pData != nullptr ? pData->GetBulletInfo(m_pBulletDragPara->m_nBulletIndex) : nullptr;
    if (pBullet == nullptr)
        return 0;
    // The document's record may serve other lists, so the font goes into a copy. OnBulletRequest
    // hands that copy to FindOrAddBulletInfo, which returns the index to use.
    CBulletInfo changed(*pBullet);
    const int nLevel = changed.IsMultiLevel() ? m_pBulletDragPara->GetListLevel() : 0;
    changed.SetFontIndex(nLevel, DeriveFont(changed.GetFontIndex(nLevel), change, dwMask));
    TEXTBULLETREQUEST request;
    request.pBullet = &changed;
    request.nLevel = nLevel;
    // With the font bit alone in the mask, SetParagraphBullet writes the bullet font index and
    // leaves bullet index, level, indents and colour as they were. The request and the copy live
    // on the stack, which is enough because the handler is called directly.
    return OnBulletRequest(reinterpret_cast<WPARAM>(&request), static_cast<LPARAM>(kParaMaskBulletFont));
}

void CTextEditObj::ApplyBulletChange(int nStart, int nCount, const TEXTBULLETREQUEST& request, int nBullet,
                                     DWORD dwMask)
{
    // Walks paragraph by paragraph. Without a font change each one gets the bullet nBullet; with
    // one, nBullet is not used, and just the paragraphs that already have a bullet and a bullet
    // font get a derived font.
    for (int nPos = nStart; nPos < nStart + nCount; nPos = FindParagraphEnd(nPos) + 1) {
        CParaInfo* pPara = GetParaOfPosition(nPos);
        if (pPara != nullptr && request.pFontChange == nullptr)
            SetParagraphBullet(pPara, nBullet, request, dwMask);
        else if (pPara != nullptr && pPara->m_nBulletIndex >= 0 && pPara->m_nBulletFontIndex >= 0)
            pPara->m_nBulletFontIndex = DeriveFont(pPara->m_nBulletFontIndex, *request.pFontChange, request.dwFontMask);
        // The last character of the text ends the walk, whatever FindParagraphEnd would give from
        // there.
        if (nPos >= GetLength() - 1)
            break;
    }
}

// The paragraphs of the caret's list that a request without a selection changes: the whole
// list, or the run of paragraphs with the caret paragraph's bullet and level.
void CTextEditObj::GetListRange(BOOL bWholeList, int* pStart, int* pCount)
{
    // The caret must lie in a paragraph that has a record, because the test below reads it freely.
    // OnBulletRequest checks this before it calls.
    const int nCaretStart = FindParagraphStart(GetCaretPosition());
    CParaInfo* pCaret = GetParaOfPosition(nCaretStart);
    const auto belongs = [&](CParaInfo* pPara) -> BOOL {
        if (pPara == nullptr || pPara->m_nBulletIndex != pCaret->m_nBulletIndex)
            return FALSE;
        // Within a partial list deeper levels belong too: from a caret at level 1, neighbours at
        // levels 1 and 2 are taken and a paragraph at level 0 ends the run.
        return bWholeList || pPara->GetListLevel() >= pCaret->GetListLevel();
    };
    int nFirst = nCaretStart;
    // A paragraph that restarts the numbering is the first of its list. The walk upwards includes
    // it and stops there, while the walk downwards stops before the next one. nFirst - 1 is the
    // mark of the paragraph above.
    while (nFirst > 0 && !GetParaOfPosition(nFirst)->IsRestart()) {
        const int nPrev = FindParagraphStart(nFirst - 1);
        if (!belongs(GetParaOfPosition(nPrev)))
            break;
        nFirst = nPrev;
    }
    int nLast = FindParagraphEnd(nCaretStart);
    while (nLast + 1 < GetLength()) {
        CParaInfo* pNext = GetParaOfPosition(nLast + 1);
        if (pNext->IsRestart() || !belongs(pNext))
            break;
        nLast = FindParagraphEnd(nLast + 1);
    }
    *pStart = nFirst;
    *pCount = nLast - nFirst + 1;
}

LONG CTextEditObj::OnBulletRequest(WPARAM wParam, LPARAM lParam)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->SendObjectMessage(kMsgBulletRequest, wParam, lParam);
    const auto* pRequest = reinterpret_cast<const TEXTBULLETREQUEST*>(wParam);
    CDocData* pData = GetDocData();
    if (pRequest == nullptr || pData == nullptr)
        return 0;
    const DWORD dwMask = static_cast<DWORD>(lParam);
    // Stays -1 when the request names no bullet, which SetParagraphBullet takes as removal.
    int nBullet = -1;
    if (pRequest->pBullet != nullptr)
        nBullet = pData->FindOrAddBulletInfo(*pRequest->pBullet, TRUE);
    int nStart = 0;
    int nCount = 0;
    CParaInfo* pCaret = GetParaOfPosition(GetCaretPosition());
    // With no selection and the caret in a listed paragraph, the request reaches the surrounding
    // list. Selections, paragraphs without a bullet and requests with a font change go through the
    // paragraph target instead.
    if (m_pState != nullptr && !m_pState->HasSelection() && pCaret != nullptr && pCaret->m_nBulletIndex >= 0 &&
        pRequest->pFontChange == nullptr) {
        GetListRange(pRequest->bWholeList, &nStart, &nCount);
        RecordFormatChange(nStart, nCount, text_format_text::kBulletParts);
        for (int nPos = nStart; nPos < nStart + nCount; nPos = FindParagraphEnd(nPos) + 1)
            SetParagraphBullet(GetParaOfPosition(nPos), nBullet, *pRequest, dwMask);
    } else {
        GetParagraphTarget(&nStart, &nCount);
        RecordFormatChange(nStart, nCount, text_format_text::kBulletParts);
        ApplyBulletChange(nStart, nCount, *pRequest, nBullet, dwMask);
    }
    RestyleRange(nStart, nCount);
    return 1;
}

// ---- whole-text operations

void CTextEditObj::FinishWholeTextChange()
{
    // Ends a whole-text operation by dropping the selection, which SelectAll may have set, and
    // putting the caret at the end. A text without a state object has neither, so nothing is done.
    if (m_pState == nullptr)
        return;
    m_pState->ClearSelection();
    MoveCaretToEnd();
    ReportFormat();
}

void CTextEditObj::ApplyFontToWholeText(const CFontInfo& change, DWORD dwMask)
{
    // The font request works on a selection, so all of the text is selected first, and
    // FinishWholeTextChange clears that again.
    SelectAll();
    SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&change), static_cast<LPARAM>(dwMask));
    if (CDocumentSite* pDoc = GetDocument()) {
        TEXTCURRENTFORMAT* pFormat = GetTextDocSite()->GetCurrentFormat(pDoc);
        // The document's current format takes the same change, for the Latin script's font alone.
        pFormat->arrFonts[kScriptLatin] = DeriveFont(pFormat->arrFonts[kScriptLatin], change, dwMask);
    }
    FinishWholeTextChange();
}

void CTextEditObj::SetWholeTextColor(COLORREF color)
{
    RestyleRange(0, GetLength());
    if (m_pState != nullptr)
        m_pState->MarkRowCacheStale();
    if (auto* pParent = dynamic_cast<CDrawableObj*>(GetParent()))
        pParent->OnContentChanged(this);
    SelectAll();
    SendObjectMessage(kMsgColorRequest, static_cast<WPARAM>(color), 0);
    CDocData* pData = GetDocData();
    // The current format holds an index and not a colour value, so the colour is looked up in the
    // document's table and added if it is not there.
    if (CDocumentSite* pDoc = GetDocument(); pDoc != nullptr && pData != nullptr)
        GetTextDocSite()->GetCurrentFormat(pDoc)->nColor = pData->FindOrAddColor(color, TRUE);
    FinishWholeTextChange();
}

void CTextEditObj::ReplaceTextColor(COLORREF newColor, COLORREF oldColor)
{
    CDocData* pData = GetDocData();
    if (pData == nullptr || m_pState == nullptr)
        return;
    // The runs are gathered before anything is coloured, because ColorRange changes the very list
    // that this walk reads.
    std::vector<std::pair<int, int>> arrRuns;
    for (int nPos = 0; nPos < GetLength();) {
        const int nColor = m_listColor.GetValueAt(nPos);
        int nEnd = nPos + 1;
        while (nEnd < GetLength() && m_listColor.GetValueAt(nEnd) == nColor)
            ++nEnd;
        // Runs are formed by colour index but matched by colour value. With indexes 1, 1, 2, 1 and
        // the old colour at index 1, the runs are (0, 2) and (3, 1). Two indexes with the same
        // colour give separate runs, and both are replaced.
        if (pData->GetColor(nColor) == oldColor)
            arrRuns.emplace_back(nPos, nEnd - nPos);
        nPos = nEnd;
    }
    // Each run is coloured by itself: a colour request to a frame selected as a whole would
    // colour all of its text, the text's own colours too.
    for (const auto& [nStart, nCount] : arrRuns)
        ColorRange(nStart, nCount, newColor);
    FinishWholeTextChange();
}

void CTextEditObj::ResetFirstParagraphSpacing()
{
    auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
    if (pParent == nullptr || (pParent->GetTypeId() != text_format_text::kTypeFirstLineRuleA &&
                               pParent->GetTypeId() != text_format_text::kTypeFirstLineRuleB))
        return;
    CParaInfo* pFirst = GetParaOfPosition(0);
    if (pFirst == nullptr)
        return;
    // The mask passed below covers many fields, so the change starts as a copy of the paragraph's
    // own record. Every field but the line rule then writes back the value it had.
    CParaInfo change(*pFirst);
    change.m_nLineRule = 0;
    SetParaInfoAt(0, change, text_format_text::kParagraphDialogMask);
}

void CTextEditObj::CopyParagraphsFrom(CTextEditObj* pSource)
{
    if (pSource == nullptr)
        return;
    CParaInfo* arrModels[text_format_text::kOutlineModels] = {};
    int nModels = 0;
    // The first nine paragraphs of the source become the models: the first for outline level 0,
    // the second for level 1 and so on, by their place and not by their own outline level.
    for (int nPos = 0; nPos < pSource->GetLength() && nModels < text_format_text::kOutlineModels;
         nPos = pSource->FindParagraphEnd(nPos) + 1)
        arrModels[nModels++] = pSource->GetParaOfPosition(nPos);
    if (nModels == 0)
        return;
    for (int nPos = 0; nPos < GetLength(); nPos = FindParagraphEnd(nPos) + 1) {
        CParaInfo* pPara = GetParaOfPosition(nPos);
        if (pPara == nullptr)
            break;
        const int nLevel = pPara->GetOutlineLevel();
        // A level without a model falls back to the first one: with three models, a paragraph at
        // level 5 takes the record of level 0.
        const CParaInfo* pModel = nLevel < nModels && arrModels[nLevel] != nullptr ? arrModels[nLevel] : arrModels[0];
        pPara->CopyFrom(*pModel);
    }
    // One restyle for the whole text after the loop, since any paragraph may have changed.
    RestyleRange(0, GetLength());
}
