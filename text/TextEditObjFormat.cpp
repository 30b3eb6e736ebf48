// Formatting requests of editable texts: character fonts and colours, and the format report of
// slot 124. A font change never edits a
// table record: it derives a changed copy and stores that copy's index in the runs.

#include "text/TextEditObj.h"
#include "text/TextEditObjRanges.h"

#include <algorithm>
#include <cstdlib>

#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "text/BulletInfo.h"
#include "text/FontCoverage.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/TextRectObj.h"

namespace text_format {

constexpr DWORD kFontParts = 0x8200000;
constexpr DWORD kColorParts = 0x4200000;

} // namespace text_format

// ---- ranges


BOOL CTextEditObj::GetCharFormatTarget(int* pStart, int* pCount) const
{
    // The fallback below tests *pStart after a FALSE answer, so GetEditTarget must set it to the
    // caret even then. In "ab¶¶cd" a caret at 3 stands on an empty paragraph and gives a range of
    // 1, its mark.
    if (GetEditTarget(pStart, pCount))
        return TRUE;
    // An empty paragraph keeps the format for what is typed into it.
    if (*pStart < GetLength() && GetCharAt(*pStart) == kParagraphMark && (*pStart == 0 || IsAfterParagraphMark(*pStart))) {
        *pCount = 1;
        return TRUE;
    }
    return FALSE;
}

void CTextEditObj::GetParagraphTarget(int* pStart, int* pCount) const
{
    int nStart = 0;
    int nCount = 0;
    GetEditTarget(&nStart, &nCount);
    const int nFirst = FindParagraphStart(nStart);
    // The last selected character decides, not the position after it: in "ab¶cd¶" a selection of
    // the first 3 characters stays within the first paragraph. An empty selection gives the
    // caret's paragraph.
    const int nLast = FindParagraphEnd(nStart + std::max(nCount - 1, 0));
    *pStart = nFirst;
    *pCount = nLast - nFirst + 1;
}

// ---- fonts

int CTextEditObj::DeriveFont(int nIndex, const CFontInfo& change, DWORD dwMask)
{
    CDocData* pData = GetDocData();
    CFontInfo* pFont = GetFontInfo(nIndex);
    // An index without a record comes back unchanged, so an unset font of -1 stays unset in the
    // lists.
    if (nIndex < 0 || pData == nullptr || pFont == nullptr)
        return nIndex;
    CFontInfo derived(*pFont);
    derived.ApplyAttributes(change, dwMask);
    // An equal record already in the table is reused, so runs that end up with the same font get
    // the same index and can be merged.
    return pData->FindOrAddFontInfo(derived, TRUE);
}

// Changes the effective and the requested fonts run by run, from the end of the range to its
// start. A new face reaches an effective run only for characters it covers, while the requested
// lists take it regardless. Undo recording is left to the caller.
void CTextEditObj::ApplyFontChange(int nStart, int nCount, const CFontInfo& change, DWORD dwMask)
{
    if (nCount <= 0)
        return;
    CFontUnicodeRange& coverage = CFontUnicodeRange::Instance();
    const DWORD dwWithoutFace = dwMask & ~kFontApplyFace;
    for (int nPos = nStart + nCount - 1; nPos >= nStart;) {
        // The run is cut off at nStart so that characters before the range keep their font. In a
        // range from 2 to 9 with a font change at 6, the passes handle 6 to 9, then 2 to 5.
        int nRunStart = nPos;
        const int nFont = m_listFont.GetValueAt(nPos);
        while (nRunStart > nStart && m_listFont.GetValueAt(nRunStart - 1) == nFont)
            --nRunStart;
        const int nDerived = DeriveFont(nFont, change, dwMask);
        if ((dwMask & kFontApplyFace) == 0) {
            m_listFont.SetValue(nRunStart, nPos - nRunStart + 1, nDerived);
        } else {
            const CFontInfo* pDerived = GetFontInfo(nDerived);
            // Characters the new face cannot show still take the rest of the change, such as the
            // size, but keep their old face.
            const int nKeptFace = DeriveFont(nFont, change, dwWithoutFace);
            for (int i = nRunStart; i <= nPos; ++i) {
                const BOOL bCovered = pDerived != nullptr && coverage.FaceCoversChar(pDerived->GetFaceName(), GetCharAt(i));
                m_listFont.SetValue(i, 1, bCovered ? nDerived : nKeptFace);
            }
        }
        nPos = nRunStart - 1;
    }
    for (CILongList* pList : {m_pLatinFonts.get(), m_pAsianFonts.get()}) {
        if (pList == nullptr)
            continue;
        for (int nPos = nStart + nCount - 1; nPos >= nStart;) {
            int nRunStart = nPos;
            const int nFont = pList->GetValueAt(nPos);
            while (nRunStart > nStart && pList->GetValueAt(nRunStart - 1) == nFont)
                --nRunStart;
            pList->SetValue(nRunStart, nPos - nRunStart + 1, DeriveFont(nFont, change, dwMask));
            nPos = nRunStart - 1;
        }
    }
    MergeEqualRuns();
    // Layout measures with the fonts, so it waits until the lists are complete.
    RestyleRange(nStart, nCount);
}

BOOL CTextEditObj::HasBulletIn(int nStart, int nCount)
{
    for (int nPos = nStart; nPos < nStart + nCount; nPos = FindParagraphEnd(nPos) + 1) {
        CParaInfo* pPara = GetParaOfPosition(nPos);
        if (pPara != nullptr && pPara->m_nBulletIndex >= 0)
            return TRUE;
        // Ends the walk at the last character, whatever paragraph end was found there.
        if (nPos >= GetLength() - 1)
            break;
    }
    return FALSE;
}

void CTextEditObj::ApplyBulletFontChange(int nStart, int nCount, const CFontInfo& change, DWORD dwMask)
{
    CDocData* pData = GetDocData();
    if (pData == nullptr)
        return;
    // Starting at the paragraph's start includes the bullet of a paragraph that is only partly in
    // the range. The rows are not laid out here; OnFontRequest follows with ApplyFontChange, which
    // does that.
    for (int nPos = FindParagraphStart(nStart); nPos < nStart + nCount; nPos = FindParagraphEnd(nPos) + 1) {
        CParaInfo* pPara = GetParaOfPosition(nPos);
        if (pPara != nullptr && pPara->m_nBulletIndex >= 0 && pPara->m_nBulletFontIndex >= 0)
            pPara->m_nBulletFontIndex = DeriveFont(pPara->m_nBulletFontIndex, change, dwMask);
        if (nPos >= GetLength() - 1)
            break;
    }
}

BOOL CTextEditObj::GetFormatRequestTarget(int* pStart, int* pCount) const
{
    // A frame selected as a whole offers its full text, and fails only if that is empty; otherwise
    // the selection or an empty paragraph is the target.
    if (!IsFrameSelectedNotEdited())
        return GetCharFormatTarget(pStart, pCount);
    *pStart = 0;
    *pCount = GetLength();
    return *pCount > 0;
}

// Whether the change gives any run of the range, or a bullet of its paragraphs, another font.
BOOL CTextEditObj::FontChangeAltersRange(int nStart, int nCount, const CFontInfo& change, DWORD dwMask)
{
    CDocData* pData = GetDocData();
    if (pData == nullptr)
        return FALSE;
    const auto alters = [&](int nFont) {
        const CFontInfo* pFont = GetFontInfo(nFont);
        if (nFont < 0 || pFont == nullptr)
            return FALSE;
        CFontInfo derived(*pFont);
        derived.ApplyAttributes(change, dwMask);
        // Looks the derived font up without adding it, so that a mere test leaves the document's
        // table as it was.
        return pData->FindOrAddFontInfo(derived, FALSE) != nFont ? TRUE : FALSE;
    };
    // The requested lists count too: a face that covers none of the characters may leave the
    // effective fonts alone and still change the request.
    for (CILongList* pList : {&m_listFont, m_pLatinFonts.get(), m_pAsianFonts.get()}) {
        for (int nPos = nStart; pList != nullptr && nPos < nStart + nCount; ++nPos) {
            if (alters(pList->GetValueAt(nPos)))
                return TRUE;
        }
    }
    for (int nPos = FindParagraphStart(nStart); nPos < nStart + nCount; nPos = FindParagraphEnd(nPos) + 1) {
        const CParaInfo* pPara = GetParaOfPosition(nPos);
        if (pPara != nullptr && pPara->m_nBulletIndex >= 0 && alters(pPara->m_nBulletFontIndex))
            return TRUE;
        if (nPos >= GetLength() - 1)
            break;
    }
    return FALSE;
}

// A frame selected as a whole takes the change on all of its text, in one undo step; a change
// that alters nothing records nothing and answers 0.
LONG CTextEditObj::OnFontRequest(WPARAM wParam, LPARAM lParam)
{
    // An embedded object being edited takes the request in place of this text.
    if (CDrawableObj* pChild = GetActiveChild()) {
        pChild->SendObjectMessage(kMsgFontRequest, wParam, lParam);
        return 1;
    }
    const auto* pChange = reinterpret_cast<const CFontInfo*>(wParam);
    const DWORD dwMask = static_cast<DWORD>(lParam);
    // A selected bullet comes before the text selection, and only its own font changes.
    if (pChange != nullptr && m_bBulletSelected && m_pBulletDragPara != nullptr)
        return ChangeSelectedBulletFont(*pChange, dwMask);
    int nStart = 0;
    int nCount = 0;
    // The order matters: the change is dereferenced only after the null test, and the range is
    // compared only once it has been filled in.
    if (pChange == nullptr || !GetFormatRequestTarget(&nStart, &nCount) ||
        !FontChangeAltersRange(nStart, nCount, *pChange, dwMask))
        return 0;
    CUndoRedo* pJournal = GetEditJournal();
    if (pJournal != nullptr)
        pJournal->BeginGroup();
    // The paragraphs' bullet fonts go into the same step as the runs.
    int nFirst = 0;
    int nParagraphs = 0;
    GetParagraphTarget(&nFirst, &nParagraphs);
    // The old paragraph records must be recorded before ApplyBulletFontChange writes to them; the
    // runs are likewise recorded before ApplyFontChange.
    if (HasBulletIn(nFirst, nParagraphs))
        RecordFormatChange(nFirst, nParagraphs, kFragParagraphs);
    ApplyBulletFontChange(nStart, nCount, *pChange, dwMask);
    RecordFormatChange(nStart, nCount, text_format::kFontParts);
    ApplyFontChange(nStart, nCount, *pChange, dwMask);
    if (pJournal != nullptr)
        pJournal->EndGroup();
    // Embedded objects get the whole-text message, since the range selected here says nothing
    // about positions in their own texts.
    ForEachObjectIn(nStart, nCount, [&](CDrawableObj* pObject) {
        pObject->SendObjectMessage(kMsgWholeTextFont, wParam, lParam);
    });
    ReportFormat();
    return 1;
}

// Applies a change passed down from outside to the full text and hands it on to embedded objects.
// It records nothing for undo and reports no format.
LONG CTextEditObj::OnWholeTextFont(WPARAM wParam, LPARAM lParam)
{
    const auto* pChange = reinterpret_cast<const CFontInfo*>(wParam);
    if (pChange == nullptr)
        return 0;
    ApplyFontChange(0, GetLength(), *pChange, static_cast<DWORD>(lParam));
    ForEachObjectIn(0, GetLength(), [&](CDrawableObj* pObject) {
        pObject->SendObjectMessage(kMsgWholeTextFont, wParam, lParam);
    });
    return 1;
}

// ---- colours

void CTextEditObj::ApplyColor(int nStart, int nCount, COLORREF color)
{
    CDocData* pData = GetDocData();
    if (pData == nullptr || nCount <= 0)
        return;
    const int nColor = pData->FindOrAddColor(color, TRUE);
    m_listColor.SetValue(nStart, nCount, nColor);
    // Runs hold an index into the colour table, but a bullet holds the colour itself. A paragraph
    // only partly in the range has its bullet coloured too.
    for (int nPos = FindParagraphStart(nStart); nPos < nStart + nCount; nPos = FindParagraphEnd(nPos) + 1) {
        if (CParaInfo* pPara = GetParaOfPosition(nPos))
            pPara->m_crBullet = color;
        if (nPos >= GetLength() - 1)
            break;
    }
    MergeEqualRuns();
    // A colour does not alter the measure of characters, so a notification is enough and no layout
    // is started.
    NotifyRangeChanged(nStart, nCount);
}

LONG CTextEditObj::OnColorRequest(WPARAM wParam, LPARAM lParam)
{
    // Here the embedded object's own answer is passed back, unlike in OnFontRequest, which answers
    // 1.
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->SendObjectMessage(kMsgColorRequest, wParam, lParam);
    int nStart = 0;
    int nCount = 0;
    if (!GetFormatRequestTarget(&nStart, &nCount))
        return 0;
    ColorRange(nStart, nCount, static_cast<COLORREF>(wParam));
    ReportFormat();
    return 1;
}

// The colour on a range, recorded, and on the objects embedded in it.
void CTextEditObj::ColorRange(int nStart, int nCount, COLORREF color)
{
    // Recorded first, while the old colours are still in the list.
    RecordFormatChange(nStart, nCount, text_format::kColorParts);
    ApplyColor(nStart, nCount, color);
    ForEachObjectIn(nStart, nCount, [&](CDrawableObj* pObject) {
        pObject->SendObjectMessage(kMsgWholeTextColor, static_cast<WPARAM>(color), 0);
    });
}

// A frame or holder that is selected but whose text is not being edited colours all of it.
BOOL CTextEditObj::IsFrameSelectedNotEdited() const
{
    auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
    // Only these two kinds of parent can be selected as a whole on behalf of the text; under
    // another parent the normal edit target applies.
    if (pParent == nullptr || (pParent->GetTypeId() != kTypeIdTextFrame && pParent->GetTypeId() != kTypeIdSlideTextFrame))
        return FALSE;
    // A frame that is selected as a whole has its editing flag clear.
    if (const auto* pFrame = dynamic_cast<const CTextRectObj*>(pParent); pFrame != nullptr && !pFrame->IsEditing())
        return TRUE;
    // Reached when the parent is no text rectangle or is being edited; a missing or inactive
    // editing state then also counts as not edited.
    return m_pState == nullptr || !m_pState->m_bActive;
}

LONG CTextEditObj::OnWholeTextColor(WPARAM wParam, LPARAM /*lParam*/)
{
    ApplyColor(0, GetLength(), static_cast<COLORREF>(wParam));
    return 1;
}

// ---- the format report

void CTextEditObj::ReportFormat()
{
    CDocumentSite* pDoc = GetDocument();
    // The empty text is ruled out here because the clamps below need nLength - 1 to be at least 0.
    if (pDoc == nullptr || m_pState == nullptr || GetLength() == 0)
        return;
    TEXTCURRENTFORMAT* pFormat = GetTextDocSite()->GetCurrentFormat(pDoc);
    CParaInfo* pBulletPara = m_bBulletSelected ? m_pBulletDragPara : nullptr;
    if (pBulletPara != nullptr && pBulletPara->m_nBulletFontIndex >= 0) {
        // For a selected bullet only the effective font is reported; the requested fonts and the
        // colour in the report stay as they were.
        pFormat->nEffectiveFont = pBulletPara->m_nBulletFontIndex;
        return;
    }
    const int nLength = GetLength();
    int nStart = 0;
    int nCount = 0;
    int nPos = 0;
    if (m_pState->GetSelection(&nStart, &nCount)) {
        nPos = std::min(nStart, nLength - 1);
    } else {
        const int nCaret = GetCaretPosition();
        // A caret reports the character before it, but at the start of a row the one after it,
        // unless the text ends there. With 6 characters, a caret at 3 gives 2 within a row and 3
        // at a row's start, and a caret at 6 gives 5.
        nPos = nCaret > 0 && (!IsCaretAtRowStart() || nCaret >= nLength) ? nCaret - 1 : nCaret;
        nPos = std::clamp(nPos, 0, nLength - 1);
    }
    if (m_pLatinFonts != nullptr)
        pFormat->arrFonts[kScriptLatin] = m_pLatinFonts->GetValueAt(nPos);
    if (m_pAsianFonts != nullptr)
        pFormat->arrFonts[kScriptAsian] = m_pAsianFonts->GetValueAt(nPos);
    pFormat->nEffectiveFont = m_listFont.GetValueAt(nPos);
    pFormat->nColor = m_listColor.GetValueAt(nPos);
}
