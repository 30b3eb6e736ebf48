// Placeholder frames of a slide layout: how they are made, styled and filled with their prompt
// or sample, and the edits of their text that the journal never sees.
#include "text/XTextRectObj.h"

#include <algorithm>
#include <cstdint>

#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "platform/base/String.h"
#include "text/BulletInfo.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/PlaceholderKinds.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/XTextEditObj.h"

namespace xtext_prompt {

// Layout edges are fractions of the page in ten-thousandths, so 10000 is the whole extent and 2500
// a quarter of it.
constexpr int kLayoutScale = 10000;
constexpr int kSampleLevels = 5;
constexpr int kSampleFirstSize = 320;
constexpr int kSampleSizeStep = 32;
// Indent of each sample level when no multi-level bullet can be had.
constexpr int kFallbackLevelIndent = 400;

enum Alignment { kAlignLeft = 0, kAlignCentre = 1, kAlignRight = 2 };

// The product is taken in 64 bits because extent times value can pass the int range. The division
// drops the fraction: 5760 * 3333 / 10000 gives 1919.
int ScaleToPage(int nExtent, int nValue)
{
    return static_cast<int>(std::int64_t(nExtent) * nValue / kLayoutScale);
}

// Tenths of a point in document units, as a font height.
int FontHeightOf(int nTenthsOfPoint)
{
    // 720 tenths are one inch, or 1024 units, and MulDiv rounds: 320 becomes -455. The minus sign
    // asks for character height rather than cell height, as in a GDI LOGFONT.
    return -MulDiv(nTenthsOfPoint, 1024, 720);
}

BOOL IsLockedOnMasters(int nKind)
{
    // The footer kind is not in the list, so its text stays editable on masters.
    // CreatePlaceholderFrame applies this test to every host but slides, notes pages included.
    return nKind == kPlaceholderKindTitle || nKind == kPlaceholderKindBody || nKind == kPlaceholderKindDate ||
           nKind == kPlaceholderKindNumber || nKind == kPlaceholderKindNotes || nKind == kPlaceholderKindSubtitle;
}

} // namespace xtext_prompt

CXTextRectObj* CXTextRectObj::CreatePlaceholderFrame(const PLACEHOLDERLAYOUT& layout, CDrawableObj* pContainer,
                                                     int nPage)
{
    // The cast of a null container gives null as well, so the single test below covers a null
    // container, one that hosts no placeholders, and one without document or page setup.
    auto* pHost = dynamic_cast<CPlaceholderHost*>(pContainer);
    CDocumentSite* pDoc = pContainer != nullptr ? pContainer->GetDocument() : nullptr;
    const PAGESETUPINFO* pSetup = pHost != nullptr ? pHost->GetPageSetup() : nullptr;
    if (pDoc == nullptr || pSetup == nullptr)
        return nullptr;
    CXTextRectObj* pFrame = nullptr;
    {
        // The pause ends with this block, so making, styling and filling run under it while the
        // activation below does not. The early returns end it too.
        CJournalPause pause(pDoc);
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = pDoc;
        create.wTypeId = kTypeId;
        pFrame = dynamic_cast<CXTextRectObj*>(CreateDrawableObject(pDoc, &create));
        if (pFrame == nullptr)
            return nullptr;
        pFrame->SetParent(pContainer);
        pFrame->SetPageIndex(nPage);
        pFrame->m_nPlaceholderWord = layout.nKind & kPlaceholderKindMask;
        using xtext_prompt::ScaleToPage;
        pFrame->SetBounds(ScaleToPage(pSetup->nWidth, layout.nLeft), ScaleToPage(pSetup->nHeight, layout.nTop),
                          ScaleToPage(pSetup->nWidth, layout.nRight), ScaleToPage(pSetup->nHeight, layout.nBottom));
        CXTextEditObj* pText = pFrame->GetXText();
        if (pText == nullptr) {
            // The caller gets null and has no way to free the frame, so it is destroyed here.
            DestroyDrawableObject(pFrame);
            return nullptr;
        }
        pText->SetPageIndex(nPage);
        pText->MoveCaretTo(0, FALSE, 0);
        // Styling has to come before the prompt: it puts one height on the whole text and would
        // flatten the per-level sizes set by FillBodySample.
        pFrame->ApplyPlaceholderStyle();
        const int nHostKind = pHost->GetContainerKind();
        if (nHostKind != kHostSlides && nHostKind != kHostNotesPages)
            pFrame->FillPrompt();
        // Set last, because FillPrompt puts back the flag it found.
        pText->SetEditable(nHostKind == kHostSlides || !xtext_prompt::IsLockedOnMasters(layout.nKind));
    }
    ActivateObject(pFrame, GetTextViewSite(), FALSE);
    return pFrame;
}

void CXTextRectObj::ApplyPlaceholderStyle()
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr)
        return;
    CJournalPause pause(GetDocument());
    // The requests below name no range, so the whole text is selected first; the caret move at the
    // end drops the selection again.
    pText->SelectAll();
    if (const CFontInfo* pFont = pText->GetFontAt(0)) {
        // Starts from the font at position 0 and changes its height. The request carries the
        // address of this local copy, so it is good only while the block runs.
        CFontInfo change(*pFont);
        change.SetSize(xtext_prompt::FontHeightOf(GetPlaceholderFontSize(GetPlaceholderKind(), IsTitlePage())),
                       pFont->GetWidth());
        pText->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&change), kFontApplyHeight);
    }
    if (const CDocData* pData = pText->GetDocData()) {
        const COLORREF crFirst = pData->GetColor(pText->GetColorList().GetValueAt(0));
        pText->SendObjectMessage(kMsgColorRequest, crFirst, 0);
    }
    pText->MoveCaretTo(0, FALSE, 0);
    pText->ReportFormat();
    ApplyKindAlignment();
}

// The inner text must exist; ApplyPlaceholderStyle checks that before calling. An alignment of -1
// means no request is sent and the paragraphs keep what they have: a number is set right on a
// slide master but left alone on a slide.
void CXTextRectObj::ApplyKindAlignment()
{
    using namespace xtext_prompt;
    const int nKind = GetPlaceholderKind();
    const int nHostKind = GetHostKind();
    int nAlignment = -1;
    if (nKind == kPlaceholderKindTitle || nKind == kPlaceholderKindSubtitle)
        nAlignment = kAlignCentre;
    else if (nKind == kPlaceholderKindBody && IsTitlePage())
        nAlignment = kAlignCentre;
    else if ((nKind == kPlaceholderKindDate || nKind == kPlaceholderKindNumber) &&
             (nHostKind == kHostNotesMasters || nHostKind == kHostHandoutMasters))
        nAlignment = kAlignRight;
    else if (nKind == kPlaceholderKindFooter && nHostKind == kHostSlideMasters)
        nAlignment = kAlignCentre;
    else if (nKind == kPlaceholderKindNumber && nHostKind == kHostSlideMasters)
        nAlignment = kAlignRight;
    if (nAlignment >= 0)
        GetInnerText()->SendObjectMessage(kMsgAlignmentRequest, static_cast<WPARAM>(nAlignment), 0);
}

void CXTextRectObj::InsertPrompt(UINT nId)
{
    CTextEditObj* pText = GetInnerText();
    CString str;
    if (pText == nullptr || nId == 0 || !str.LoadString(nId))
        return;
    // Inserts before the closing paragraph mark: a text of length 1 takes the prompt at 0, and a
    // second prompt would follow the first. The max covers an empty text.
    ReplaceText(std::max(pText->GetLength() - 1, 0), 0, str.GetString(), str.GetLength());
}

void CXTextRectObj::FillPrompt()
{
    CXTextEditObj* pText = GetXText();
    if (pText == nullptr)
        return;
    CJournalPause pause(GetDocument());
    // A locked text must still take its prompt, so editing is switched on for the insertions and
    // the former state put back at the end.
    const BOOL bWasEditable = pText->IsEditable();
    pText->SetEditable(TRUE);
    const int nKind = GetPlaceholderKind();
    const int nHostKind = GetHostKind();
    if (nHostKind == kHostSlides || nHostKind == kHostNotesPages) {
        if (nKind == kPlaceholderKindTitle || nKind == kPlaceholderKindBody || nKind == kPlaceholderKindSubtitle)
            InsertPrompt(GetPlaceholderPromptId(nKind, nHostKind));
    } else if (IsMasterHostKind(nHostKind)) {
        if (nKind == kPlaceholderKindTitle)
            InsertPrompt(kIdsSampleTitle);
        else if (nKind == kPlaceholderKindSubtitle)
            InsertPrompt(kIdsPromptSubtitle);
        else if (nKind == kPlaceholderKindBody)
            FillBodySample();
    }
    if (GetPlaceholderBracketId(nKind) != 0 || nKind == kPlaceholderKindNotes)
        InsertPrompt(GetPlaceholderPromptId(nKind, nHostKind));
    pText->SetEditable(bWasEditable);
}

// Five paragraphs, one per list level, each a step smaller than the one above.
void CXTextRectObj::FillBodySample()
{
    using namespace xtext_prompt;
    CTextEditObj* pText = GetInnerText();
    CDocData* pData = pText->GetDocData();
    CString strSample;
    for (int nLevel = 0; nLevel < kSampleLevels; ++nLevel) {
        CString str;
        (void)str.LoadString(kIdsSampleBodyFirst + nLevel);
        // The marks stand between the strings, four for five, because the text's own closing mark
        // ends the last paragraph. A mark is added even when a string fails to load, which keeps
        // paragraph n at level n.
        if (nLevel > 0)
            strSample += kParagraphMark;
        strSample += str;
    }
    const int nStart = std::max(pText->GetLength() - 1, 0);
    ReplaceText(nStart, 0, strSample.GetString(), strSample.GetLength());
    CBulletInfo bullet;
    MultiLevelBulletMaker pfnMaker = GetMultiLevelBulletMaker();
    // Without document data or a maker nBullet is -1, and the paragraphs get indents and sizes but
    // no bullet.
    const BOOL bBullet = pData != nullptr && pfnMaker != nullptr && pfnMaker(&bullet, pData);
    const int nBullet = bBullet ? pData->FindOrAddBulletInfo(bullet, TRUE) : -1;
    int nPos = nStart;
    for (int nLevel = 0; nLevel < kSampleLevels && nPos < pText->GetLength(); ++nLevel) {
        const int nEnd = pText->FindParagraphEnd(nPos);
        CParaInfo change;
        DWORD dwMask = kParaMaskListLevel | kParaMaskFirstIndent | kParaMaskHangingIndent;
        change.SetListLevel(nLevel);
        // Without a format both indents fall back to 0, 400, 800, 1200 and 1600 for the five
        // levels.
        const BULLETFORMAT* pFormat = bBullet ? bullet.GetFormat(nLevel) : nullptr;
        *change.GetFirstIndentPtr() = pFormat != nullptr ? pFormat->nFirstIndent : nLevel * kFallbackLevelIndent;
        *change.GetHangingIndentPtr() = pFormat != nullptr ? pFormat->nTextIndent : nLevel * kFallbackLevelIndent;
        if (nBullet >= 0) {
            change.m_nBulletIndex = nBullet;
            dwMask |= kParaMaskBulletIndex | kParaMaskBulletFont;
        }
        // nEnd is the position of the paragraph mark and the + 1 takes it in: a paragraph from 0
        // with its mark at 5 makes 6 characters.
        pText->ApplyParagraphChange(nPos, nEnd - nPos + 1, change, dwMask);
        if (const CFontInfo* pFont = pText->GetFontAt(nPos)) {
            CFontInfo size(*pFont);
            size.SetSize(FontHeightOf(kSampleFirstSize - kSampleSizeStep * nLevel), pFont->GetWidth());
            pText->ApplyFontChange(nPos, nEnd - nPos + 1, size, kFontApplyHeight);
        }
        nPos = nEnd + 1;
    }
}

// TRUE needs exactly the bracket string and one closing mark; a kind without a bracket string
// answers FALSE whatever its text. Comparing the lengths first keeps the GetCharAt calls below in
// range.
BOOL CXTextRectObj::IsDefaultPlaceholderText()
{
    CTextEditObj* pText = GetInnerText();
    CString str;
    const UINT nId = GetPlaceholderBracketId(GetPlaceholderKind());
    if (pText == nullptr || nId == 0 || !str.LoadString(nId) || pText->GetLength() != str.GetLength() + 1)
        return FALSE;
    for (int i = 0; i < str.GetLength(); ++i) {
        if (pText->GetCharAt(i) != str[i])
            return FALSE;
    }
    return pText->GetCharAt(str.GetLength()) == kParagraphMark ? TRUE : FALSE;
}

void CXTextRectObj::ReplaceText(int nStart, int nCount, const WCHAR* pszText, int nLength)
{
    CTextEditObj* pText = GetInnerText();
    if (pText == nullptr)
        return;
    CJournalPause pause(GetDocument());
    const int nTextLength = pText->GetLength();
    // The count is held against the room left instead of being added to the start, so huge values
    // cannot overflow: length 10, start 8 and count 3 fail because 3 > 2. A refused edit moves the
    // caret but changes no text.
    if (nStart < 0 || nCount < 0 || nLength < 0 || nStart > nTextLength || nCount > nTextLength - nStart ||
        (pszText == nullptr && nLength > 0)) {
        pText->MoveCaretTo(std::clamp(nStart, 0, nTextLength), FALSE, 0);
        return;
    }
    const int nRow = pText->ReplaceChars(nStart, nCount, pszText, nLength);
    if (nRow >= 0)
        pText->Relayout(nRow);
}

void CXTextRectObj::DeleteRange(int nStart, int nCount)
{
    // A null text passes the check in ReplaceText because its length is 0.
    ReplaceText(nStart, nCount, nullptr, 0);
}
