// Paragraph requests of editable texts: line spacing and alignment, and indent levels with
// their tab-stop rules, bullets of multi-level lists and the demotion of single-level ones.

#include "text/TextEditObj.h"

#include <algorithm>

#include "framework/DocData.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_paragraphs {

// Part masks for RecordFormatChange. kIndentParts holds both bits of kParagraphParts and adds
// 0x100000.
constexpr DWORD kParagraphParts = 0x600000;
constexpr DWORD kIndentParts = 0x700000;
constexpr UINT kOutdentFlag = 4;
constexpr int kLineSpacingChoice = 4;
// List levels run from 0 to 8, nine in all, and both ends are valid.
constexpr int kMaxListLevel = 8;

} // namespace text_paragraphs

// ---- paragraphs

void CTextEditObj::ApplyParagraphChange(int nStart, int nCount, const CParaInfo& change, DWORD dwMask)
{
    // nStart may lie inside a paragraph, because GetParaOfPosition looks up the paragraph around
    // it. After that the walk jumps from one paragraph start to the next, so a paragraph is
    // changed once however many of its characters are in the range.
    for (int nPos = nStart; nPos < nStart + nCount; nPos = FindParagraphEnd(nPos) + 1) {
        if (CParaInfo* pPara = GetParaOfPosition(nPos))
            ApplyToParagraph(pPara, change, dwMask);
        // nCount may reach past the text. The last character belongs to the last paragraph, so the
        // walk ends there instead of searching for a further paragraph end.
        if (nPos >= GetLength() - 1)
            break;
    }
    RestyleRange(nStart, nCount);
}

void CTextEditObj::ApplyToParagraph(CParaInfo* pPara, const CParaInfo& change, DWORD dwMask)
{
    // The scope needs a name: an unnamed temporary would be destroyed before ApplyAttributes runs.
    const CActiveTextTablesScope tables(GetDocData());
    pPara->ApplyAttributes(change, dwMask);
}

LONG CTextEditObj::OnLineSpacingRequest(WPARAM wParam, LPARAM /*lParam*/)
{
    // While a child is active the request belongs to it. Its answer is returned and this text
    // stays as it is.
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->SendObjectMessage(kMsgLineSpacingRequest, wParam, 0);
    int nStart = 0;
    int nCount = 0;
    GetParagraphTarget(&nStart, &nCount);
    CParaInfo change;
    change.SetLineGap(text_paragraphs::kLineSpacingChoice, static_cast<int>(wParam), kParaMaskLineGap);
    *change.GetSpaceBeforePtr() = 0;
    *change.GetSpaceAfterPtr() = 0;
    // The mask names the two spaces as well as the line gap, so choosing a line spacing also
    // resets the space before and after each paragraph to 0.
    ApplyParagraphChange(nStart, nCount, change, kParaMaskLineGap | kParaMaskSpaceBefore | kParaMaskSpaceAfter);
    return 1;
}

LONG CTextEditObj::OnAlignmentRequest(WPARAM wParam, LPARAM /*lParam*/)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->SendObjectMessage(kMsgAlignmentRequest, wParam, 0);
    int nStart = 0;
    int nCount = 0;
    GetParagraphTarget(&nStart, &nCount);
    // Recorded ahead of ApplyParagraphChange, while the paragraphs still carry their old
    // alignment.
    RecordFormatChange(nStart, nCount, text_paragraphs::kParagraphParts);
    CParaInfo change;
    *change.GetAlignmentPtr() = static_cast<BYTE>(wParam);
    ApplyParagraphChange(nStart, nCount, change, kParaMaskAlignment);
    return 1;
}

LONG CTextEditObj::OnGetAlignment()
{
    // The caret's paragraph answers for the whole selection, even when others in it are aligned
    // differently.
    CParaInfo* pPara = GetParaOfPosition(GetCaretPosition());
    return pPara != nullptr ? pPara->GetAlignment() : 0;
}

// ---- indent levels

void CTextEditObj::ChangeIndentLevel(CParaInfo* pPara, BOOL bOutdent)
{
    const int nFirst = pPara->GetFirstIndent();
    const int nLeft = pPara->GetHangingIndent();
    // At least 1, because with an interval of 0 equal indents would pass the test nFirst >= nLeft
    // + nStep and never reach their own case.
    const int nStep = std::max(pPara->GetTabInterval(), 1);
    // A bulleted paragraph moves between list levels, not tab stops, and each path through this
    // block returns.
    if (pPara->m_nBulletIndex >= 0) {
        CBulletInfo* pBullet = GetDocData() != nullptr ? GetDocData()->GetBulletInfo(pPara->m_nBulletIndex) : nullptr;
        const int nLevel = pPara->GetListLevel();
        const int nNew = bOutdent ? nLevel - 1 : nLevel + 1;
        // Outdenting at level 0 and indenting at level 8 change nothing.
        if (pBullet == nullptr || nNew < 0 || nNew > text_paragraphs::kMaxListLevel)
            return;
        // A single-level bullet has no deeper level to move to, so indenting replaces it with a
        // multi-level list. Outdenting leaves it alone.
        if (!pBullet->IsMultiLevel()) {
            if (!bOutdent)
                MakeMultiLevel(pPara);
            return;
        }
        const BULLETFORMAT* pFormat = pBullet->GetFormat(nNew);
        pPara->SetListLevel(nNew);
        // Without a format for the new level the paragraph still changes level but keeps its
        // indents.
        if (pFormat != nullptr) {
            *pPara->GetHangingIndentPtr() = pFormat->nTextIndent;
            *pPara->GetFirstIndentPtr() = pFormat->nFirstIndent;
        }
        pPara->m_nBulletFontIndex = pBullet->GetFontIndex(nNew);
        return;
    }
    int nNext = 0;
    int nPrev = 0;
    // Without a bullet, the distance between the indents decides what moves. With an interval of
    // 100 and a left indent of 200, a first indent of 300 moves both, and 250 moves only the first
    // line.
    if (nFirst >= nLeft + nStep) {
        pPara->NextTabStop(nFirst + 1, &nNext);
        pPara->PrevTabStop(nFirst, &nPrev);
        int nLeftNext = 0;
        int nLeftPrev = 0;
        pPara->NextTabStop(nLeft + 1, &nLeftNext);
        pPara->PrevTabStop(nLeft, &nLeftPrev);
        *pPara->GetFirstIndentPtr() = bOutdent ? nPrev : nNext;
        *pPara->GetHangingIndentPtr() = bOutdent ? nLeftPrev : nLeftNext;
    } else if (nFirst > nLeft) {
        pPara->NextTabStop(nFirst + 1, &nNext);
        pPara->PrevTabStop(nFirst, &nPrev);
        *pPara->GetFirstIndentPtr() = bOutdent ? nPrev : nNext;
    } else if (nFirst == nLeft) {
        // With equal indents, outdenting takes the whole paragraph back together, while indenting
        // pushes only the first line in.
        if (bOutdent) {
            pPara->PrevTabStop(nFirst, &nPrev);
            nPrev = std::max(nPrev, 0);
            *pPara->GetFirstIndentPtr() = nPrev;
            *pPara->GetHangingIndentPtr() = nPrev;
        } else {
            pPara->NextTabStop(nFirst + 1, &nNext);
            *pPara->GetFirstIndentPtr() = nNext;
        }
    } else {
        *pPara->GetFirstIndentPtr() = nLeft;
    }
}

// Level 0 keeps the paragraph's bullet; levels 1-8 come from the library's template. The
// paragraph takes level 1.
BOOL CTextEditObj::MakeMultiLevel(CParaInfo* pPara)
{
    CDocData* pData = GetDocData();
    const MultiLevelBulletMaker pfnMaker = GetMultiLevelBulletMaker();
    CBulletInfo* pCurrent = pData != nullptr ? pData->GetBulletInfo(pPara->m_nBulletIndex) : nullptr;
    // These checks come before any change, so on FALSE the paragraph keeps its bullet, level and
    // indents.
    if (pData == nullptr || pfnMaker == nullptr || pCurrent == nullptr)
        return FALSE;
    CBulletInfo multi;
    if (!pfnMaker(&multi, pData))
        return FALSE;
    // Copied after the maker has filled multi, so that the paragraph's own format replaces the
    // template's level 0.
    multi.m_arrFormats[0] = pCurrent->m_arrFormats[0];
    multi.SetFontIndex(0, pCurrent->GetFontIndex(0));
    // The paragraph keeps an index into the document's bullets, as multi itself ends with this
    // function.
    pPara->m_nBulletIndex = pData->FindOrAddBulletInfo(multi, TRUE);
    pPara->SetListLevel(1);
    const BULLETFORMAT* pFormat = multi.GetFormat(1);
    *pPara->GetHangingIndentPtr() = pFormat->nTextIndent;
    *pPara->GetFirstIndentPtr() = pFormat->nFirstIndent;
    pPara->m_nBulletFontIndex = multi.GetFontIndex(1);
    return TRUE;
}

LONG CTextEditObj::OnIndentLevel(WPARAM wParam, LPARAM /*lParam*/)
{
    int nStart = 0;
    int nCount = 0;
    GetParagraphTarget(&nStart, &nCount);
    RecordFormatChange(nStart, nCount, text_paragraphs::kIndentParts);
    // Only this bit is tested: a wParam of 4 or 5 outdents, 0 to 3 indent.
    const BOOL bOutdent = (wParam & text_paragraphs::kOutdentFlag) != 0;
    // Each paragraph is judged by its own bullet and indents, so one request can move a list item
    // by a level and a plain neighbour by a tab stop.
    for (int nPos = nStart; nPos < nStart + nCount; nPos = FindParagraphEnd(nPos) + 1) {
        if (CParaInfo* pPara = GetParaOfPosition(nPos))
            ChangeIndentLevel(pPara, bOutdent);
        if (nPos >= GetLength() - 1)
            break;
    }
    RestyleRange(nStart, nCount);
    return 1;
}
