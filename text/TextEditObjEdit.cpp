// The editing primitives: every change of the characters goes through them, and each updates
// the string, every attribute list, the word segments and the rows in one step.

#include "text/TextEditObj.h"

#include <algorithm>
#include <vector>

#include "framework/DocData.h"
#include "framework/ILongArray.h"
#include "framework/IObArray.h"
#include "framework/ObjCreate.h"
#include "text/FontCoverage.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextState.h"

namespace text_edit {

// Characters up to and including this one prefer the Latin font, later ones the Asian font: U+00E9
// asks for the Latin font first, U+0100 for the Asian one.
constexpr WCHAR kLastLatin = 0x00FF;
// A face that covers this character counts as East Asian when UpdateFontRunsForReplace sorts the
// fonts of the removed runs.
constexpr WCHAR kEastAsianProbe = 0x65E5;
// The format a paragraph takes over from the first paragraph of a deleted range.
constexpr DWORD kDeleteParaMask = 0x3FBFF;

// Accepts 0x0C, 0x0D and 0x0E. Inserted text may carry any of the three;
// UpdateParagraphsForReplace then rewrites them to kParagraphMark in the stored string.
BOOL IsParagraphEnd(WCHAR ch)
{
    return ch >= 0x000C && ch <= 0x000E;
}

// The font a character that neither requested font shows is drawn in: the base font with the
// covering face, at the base's character size. A base sized by its cell (a positive height)
// gives its em instead, since the covering face's cell holds a smaller em than the base's.
CFontInfo FallbackFont(CFontInfo& base, LPCWSTR pszFace)
{
    CFontInfo fallback(base);
    fallback.SetFaceName(pszFace);
    if (base.GetHeight() > 0 && base.Realize()) {
        // A base of height 20 with an internal leading of 4 gets the size -16, a negative height
        // being the em in the Windows font convention. The lower bound of 1 keeps the height from
        // becoming 0. If the base has no positive height or cannot be realized, the copy keeps the
        // base's size.
        const int nEm = base.GetHeight() - base.GetInternalLeading();
        fallback.SetSize(-std::max(nEm, 1), base.GetWidth());
    }
    return fallback;
}

} // namespace text_edit

// Replaces characters and brings the attributes and rows into step, but does not lay out. The
// result is the first row that needs layout, which the caller passes on to Relayout, or -1 if the
// range does not fit the text; nothing has changed in that case.
int CTextEditObj::ReplaceChars(int nPos, int nRemoved, const WCHAR* pChars, int nCount)
{
    const int nLength = GetLength();
    // The position is checked before the difference is taken, so nLength - nPos cannot be
    // negative, and comparing with the difference avoids an overflow of nPos + nRemoved.
    if (nPos < 0 || nRemoved < 0 || nCount < 0 || nPos > nLength || nRemoved > nLength - nPos)
        return -1;
    // The copy keeps the characters valid for the attribute update even if pChars points into the
    // string that Replace is about to change.
    std::vector<WCHAR> chars(pChars, pChars + nCount);
    m_text.Replace(nPos, nRemoved, chars.data(), nCount);
    // This has to follow the change of the string, because the paragraph update reads and rewrites
    // inserted marks at their new positions in m_text.
    ReplaceAttributeRange(nPos, nRemoved, chars.data(), nCount);
    NotifyTextChanged(nPos, nRemoved, nCount);
    return AdjustRowsForEdit(nPos, nRemoved, nCount);
}

// Unlike ReplaceChars, this shortens a range that does not fit instead of refusing it: with 10
// characters, a request for 5 at position 8 deletes 2. It returns the first row to lay out and
// leaves the formats of joined paragraphs to DeleteText.
int CTextEditObj::DeleteChars(int nPos, int nCount)
{
    const int nLength = GetLength();
    nPos = std::clamp(nPos, 0, nLength);
    nCount = std::clamp(nCount, 0, nLength - nPos);
    m_text.Delete(nPos, nCount);
    DeleteAttributeRange(nPos, nCount);
    const int nRow = AdjustRowsForEdit(nPos, nCount, 0);
    // Sent after the rows are adjusted, so a listener finds row counts that match the string.
    NotifyTextChanged(nPos, nCount, 0);
    return nRow;
}

// ReplaceChars first gives the new characters the fonts and colour of their surroundings; the
// steps after it overwrite these with the attributes the caller asks for. Layout is left to the
// caller, as the returned row shows.
int CTextEditObj::InsertWithAttributes(int nPos, int nRemoved, const WCHAR* pChars, int nCount,
                                       const TEXTINSERTATTR& attr)
{
    const int nRow = ReplaceChars(nPos, nRemoved, pChars, nCount);
    if (nRow < 0)
        return nRow;
    // The pending objects are matched against object marks in the string, so the characters must
    // already be in place.
    InsertPendingObjects(nPos);
    SetRequestedFonts(nPos, nCount, attr.nLatinFont, attr.nAsianFont);
    if (nCount > 0)
        m_listColor.SetValue(nPos, nCount, attr.nColor);
    // ReplaceChars has merged once, but the fonts and the colour set since then may equal those of
    // the neighbouring runs.
    MergeEqualRuns();
    return nRow;
}

// When paragraphs are joined, the mark after the range survives together with its record, so that
// record first takes over the format of the paragraph where the deletion starts. In "ab¶cd¶",
// deleting 2 characters at 1 leaves "acd¶"; its mark is the second one, now with the first
// paragraph's format.
int CTextEditObj::DeleteText(int nPos, int nCount)
{
    const int nLength = GetLength();
    // DeleteChars clamps too, but the scan for marks below reads the string before that call.
    nPos = std::clamp(nPos, 0, nLength);
    nCount = std::clamp(nCount, 0, nLength - nPos);
    BOOL bSpansMarks = FALSE;
    for (int i = nPos; i < nPos + nCount && !bSpansMarks; ++i)
        bSpansMarks = text_edit::IsParagraphEnd(m_text.GetAt(i));
    if (bSpansMarks) {
        CParaInfo* pFirst = GetParaOfPosition(nPos);
        CParaInfo* pSurvivor = GetParaOfPosition(nPos + nCount);
        // Must run before the deletion, while the first paragraph's record and the old positions
        // still hold. If both lookups give the same record there is nothing to carry over.
        if (pFirst != nullptr && pSurvivor != nullptr && pFirst != pSurvivor)
            ApplyToParagraph(pSurvivor, *pFirst, text_edit::kDeleteParaMask);
    }
    return DeleteChars(nPos, nCount);
}

void CTextEditObj::EnsureFinalParagraphMark()
{
    const int nLength = GetLength();
    if (nLength > 0 && m_text.GetAt(nLength - 1) == kParagraphMark)
        return;
    TEXTINSERTATTR attr;
    // The added mark continues the fonts and colour of the last character. With an empty text the
    // lookup uses index 0, and a font list that does not exist gives -1.
    attr.nLatinFont = m_pLatinFonts != nullptr ? m_pLatinFonts->GetValueAt(std::max(nLength - 1, 0)) : -1;
    attr.nAsianFont = m_pAsianFonts != nullptr ? m_pAsianFonts->GetValueAt(std::max(nLength - 1, 0)) : -1;
    attr.nColor = m_listColor.GetValueAt(std::max(nLength - 1, 0));
    const WCHAR chMark = kParagraphMark;
    const int nRow = InsertWithAttributes(nLength, 0, &chMark, 1, attr);
    // The insertion only marks rows as dirty, so the layout has to be started here.
    if (nRow >= 0)
        Relayout(nRow);
}

// ---- attribute lists

void CTextEditObj::DeleteAttributeRange(int nPos, int nCount)
{
    if (nCount <= 0)
        return;
    // The effective font list always exists, while the two lists of requested fonts may be absent
    // and are tested before use.
    m_listFont.DeleteChars(nPos, nCount);
    if (m_pLatinFonts != nullptr)
        m_pLatinFonts->DeleteChars(nPos, nCount);
    if (m_pAsianFonts != nullptr)
        m_pAsianFonts->DeleteChars(nPos, nCount);
    m_listParagraphs.DeleteChars(nPos, nCount);
    m_listSpacing.DeleteChars(nPos, nCount);
    m_listFields.DeleteChars(nPos, nCount);
    m_listColor.DeleteChars(nPos, nCount);
    m_listObjects.DeleteChars(nPos, nCount);
    m_listTriples.DeleteChars(nPos, nCount);
}

void CTextEditObj::ReplaceAttributeRange(int nPos, int nRemoved, const WCHAR* pChars, int nInserted)
{
    // The old font runs are still intact here; this update looks up the fonts of the removed
    // characters before it drops them.
    UpdateFontRunsForReplace(nPos, nRemoved, pChars, nInserted);
    UpdateParagraphsForReplace(nPos, nRemoved, pChars, nInserted);
    UpdateSpacingForReplace(nPos, nRemoved, nInserted);
    m_listFields.InsertChars(nPos, nRemoved, nInserted);
    m_listColor.InsertChars(nPos, nRemoved, nInserted);
    m_listObjects.InsertChars(nPos, nRemoved, nInserted);
    m_listTriples.InsertChars(nPos, nRemoved, nInserted);
    MergeEqualRuns();
}

void CTextEditObj::MergeEqualRuns()
{
    // Equal neighbours are one run, so that a text reads back exactly as it was stored.
    for (CILongList* pList : {&m_listFont, m_pLatinFonts.get(), m_pAsianFonts.get(), &m_listColor}) {
        if (pList != nullptr)
            pList->MergeEqual();
    }
}

// New characters inherit a pair of fonts. The first font of the removed runs whose face lacks the
// probe character becomes the Latin one, the first whose face covers it the Asian one. Whichever
// is not found comes from the requested fonts of a neighbouring character.
void CTextEditObj::UpdateFontRunsForReplace(int nPos, int nRemoved, const WCHAR* pChars, int nInserted)
{
    int nLatin = -1;
    int nAsian = -1;
    BOOL bLatinFound = FALSE;
    BOOL bAsianFound = FALSE;
    if (nRemoved > 0) {
        CILongArray runs;
        const int nRuns = m_listFont.GetRuns(nPos, nRemoved, &runs);
        CFontUnicodeRange& coverage = CFontUnicodeRange::Instance();
        for (int i = 0; i < nRuns && !(bLatinFound && bAsianFound); ++i) {
            const LONG nIndex = runs[i].nValue;
            const CFontInfo* pFont = nIndex >= 0 ? GetFontInfo(nIndex) : nullptr;
            // Runs without a font record cannot be sorted into either script.
            if (pFont == nullptr)
                continue;
            const BOOL bEastAsian = coverage.FaceCoversChar(pFont->GetFaceName(), text_edit::kEastAsianProbe);
            if (bEastAsian && !bAsianFound) {
                nAsian = nIndex;
                bAsianFound = TRUE;
            } else if (!bEastAsian && !bLatinFound) {
                nLatin = nIndex;
                bLatinFound = TRUE;
            }
        }
    }
    // Text at the start of a paragraph takes the fonts of the character at nPos, not those of the
    // mark before it. The string already holds the new text, but nPos - 1 lies before the edit, so
    // it still names the same character there and in the lists.
    const BOOL bUsePrevious = nPos > 0 && !text_edit::IsParagraphEnd(m_text.GetAt(nPos - 1));
    const int nFrom = bUsePrevious ? nPos - 1 : nPos;
    if (!bLatinFound && m_pLatinFonts != nullptr)
        nLatin = m_pLatinFonts->GetValueAt(nFrom);
    if (!bAsianFound && m_pAsianFonts != nullptr)
        nAsian = m_pAsianFonts->GetValueAt(nFrom);
    for (CILongList* pList : {m_pLatinFonts.get(), m_pAsianFonts.get(), &m_listFont}) {
        if (pList != nullptr) {
            // Done only after the lookups above, which need the removed characters' runs.
            pList->DeleteChars(nPos, nRemoved);
            pList->InsertChars(nPos, 0, nInserted);
        }
    }
    if (nInserted <= 0)
        return;
    // The requested fonts are one value for the whole insertion; only the effective list below is
    // split by character.
    if (m_pLatinFonts != nullptr)
        m_pLatinFonts->SetValue(nPos, nInserted, nLatin);
    if (m_pAsianFonts != nullptr)
        m_pAsianFonts->SetValue(nPos, nInserted, nAsian);
    int nRunStart = 0;
    // The loop runs one step past the last character to write the final run, and i == nInserted is
    // tested first so that pChars is not read there. Two Latin letters followed by two characters
    // above 0xFF give one run of 2 with nLatin and one of 2 with nAsian.
    for (int i = 1; i <= nInserted; ++i) {
        const auto chooseFor = [&](int k) { return pChars[k] > text_edit::kLastLatin ? nAsian : nLatin; };
        if (i == nInserted || chooseFor(i) != chooseFor(nRunStart)) {
            m_listFont.SetValue(nPos + nRunStart, i - nRunStart, chooseFor(nRunStart));
            nRunStart = i;
        }
    }
}

// A paragraph's record stands at the index of its mark. An inserted mark splits the paragraph: a
// copy of the record goes to the new mark for the front part, and the old record stays with the
// old mark for the rest.
void CTextEditObj::UpdateParagraphsForReplace(int nPos, int nRemoved, const WCHAR* pChars, int nInserted)
{
    m_listParagraphs.InsertChars(nPos, nRemoved, nInserted);
    for (int i = 0; i < nInserted; ++i) {
        if (!text_edit::IsParagraphEnd(pChars[i]))
            continue;
        IObNode* pNode = nullptr;
        // Searching behind the whole insertion finds the paragraph being split, not a record this
        // loop has just set.
        m_listParagraphs.FindNodeAtOrAfter(nPos + nInserted, &pNode);
        auto* pSplit = pNode != nullptr ? dynamic_cast<CParaInfo*>(pNode->pObject) : nullptr;
        // The copy is made before the old record is changed, so the front part keeps the restart
        // flag and the space before. Two marks put into a paragraph with space 6 before and 4
        // after give 6 and 0, then 0 and 0, while the remainder has 0 and 4.
        auto* pNew = pSplit != nullptr ? new CParaInfo(*pSplit) : new CParaInfo;
        const int nSplitAt = pNode != nullptr ? pNode->nIndex : -1;
        if (pSplit != nullptr && nSplitAt >= GetLength()) {
            // The record waits for a mark at the end of the text: the mark takes it whole.
            m_listParagraphs.RemoveEntries(nSplitAt, 1);
        } else {
            if (pSplit != nullptr) {
                pSplit->SetRestart(FALSE);
                *pSplit->GetSpaceBeforePtr() = 0;
            }
            *pNew->GetSpaceAfterPtr() = 0;
        }
        m_listParagraphs.SetAt(nPos + i, pNew);
        // Row breaking and the stored text know one paragraph mark only.
        const WCHAR chMark = kParagraphMark;
        if (m_text.GetAt(nPos + i) != chMark) {
            WCHAR chCopy = chMark;
            // One character replaces one, so the positions used by the loop stay valid.
            m_text.Replace(nPos + i, 1, &chCopy, 1);
        }
    }
}

void CTextEditObj::UpdateSpacingForReplace(int nPos, int nRemoved, int nInserted)
{
    if (nRemoved == 0) {
        // Inserted characters join the spacing of the character before them.
        m_listSpacing.InsertChars(nPos > 0 ? nPos - 1 : nPos, 0, nInserted);
        return;
    }
    // Once the new characters are in, the old ones start at nPos + nInserted. Replacing 2
    // characters at 5 by 3 inserts 5 to 7 and deletes 8 and 9.
    m_listSpacing.InsertChars(nPos, 0, nInserted);
    m_listSpacing.DeleteChars(nPos + nInserted, nRemoved);
}

// Offsets count from the start of the insertion and pair with the objects by index. An object goes
// into the text only where an object mark really stands; otherwise it is destroyed here, since
// nothing else would hold it once the lists are emptied.
void CTextEditObj::InsertPendingObjects(int nPos)
{
    for (size_t i = 0; i < m_arrPendingObjects.size(); ++i) {
        const int nAt = nPos + m_arrPendingOffsets[static_cast<int>(i)];
        CDrawableObj* pObject = m_arrPendingObjects[i];
        if (nAt >= 0 && nAt < GetLength() && m_text.GetAt(nAt) == kObjectMark)
            SetObjectAt(nAt, pObject);
        else
            DestroyDrawableObject(pObject);
    }
    // Each object has been placed or destroyed by now, so only the pointers are dropped. Both
    // lists are emptied together to keep their indices paired.
    m_arrPendingObjects.clear();
    m_arrPendingOffsets.RemoveAll();
}

// ---- requested and effective fonts

int CTextEditObj::ChooseEffectiveFont(WCHAR ch, int nLatin, int nAsian, BOOL* pCovered)
{
    CFontUnicodeRange& coverage = CFontUnicodeRange::Instance();
    const CFontInfo* pLatin = GetFontInfo(nLatin);
    const CFontInfo* pAsian = GetFontInfo(nAsian);
    const BOOL bLatin = pLatin != nullptr && coverage.FaceCoversChar(pLatin->GetFaceName(), ch);
    const BOOL bAsian = pAsian != nullptr && coverage.FaceCoversChar(pAsian->GetFaceName(), ch);
    *pCovered = bLatin || bAsian;
    // The preferred script gives way only if the other font covers the character and it does not.
    // If neither covers it, the preferred index is returned with *pCovered FALSE, and
    // SetRequestedFonts looks for a fallback face.
    if (ch > text_edit::kLastLatin)
        return bAsian || !bLatin ? nAsian : nLatin;
    return bLatin || !bAsian ? nLatin : nAsian;
}

// Stores the requested fonts as one run each, then works out the effective font character by
// character and writes it in runs of equal choice. The characters must already be in the string.
void CTextEditObj::SetRequestedFonts(int nPos, int nCount, int nLatin, int nAsian)
{
    if (nCount <= 0)
        return;
    if (m_pLatinFonts != nullptr)
        m_pLatinFonts->SetValue(nPos, nCount, nLatin);
    if (m_pAsianFonts != nullptr)
        m_pAsianFonts->SetValue(nPos, nCount, nAsian);
    CDocData* pData = GetDocData();
    int nRunStart = nPos;
    int nRunValue = 0;
    for (int i = nPos; i < nPos + nCount; ++i) {
        const WCHAR ch = m_text.GetAt(i);
        BOOL bCovered = TRUE;
        int nChoice = ChooseEffectiveFont(ch, nLatin, nAsian, &bCovered);
        if (!bCovered && pData != nullptr) {
            // The fallback takes its size and style from the Latin request, or from the Asian one
            // if no Latin font is set. Without a base or a covering face the uncovered choice
            // stands.
            CFontInfo* pBase = GetFontInfo(nLatin >= 0 ? nLatin : nAsian);
            LPCWSTR pszFace = CFontUnicodeRange::Instance().FindFaceForChar(ch);
            if (pBase != nullptr && pszFace != nullptr) {
                nChoice = pData->FindOrAddFontInfo(text_edit::FallbackFont(*pBase, pszFace), TRUE);
                // The fallback also replaces the Latin request, for this one character only.
                if (m_pLatinFonts != nullptr)
                    m_pLatinFonts->SetValue(i, 1, nChoice);
            }
        }
        if (i == nPos) {
            nRunValue = nChoice;
        } else if (nChoice != nRunValue) {
            m_listFont.SetValue(nRunStart, i - nRunStart, nRunValue);
            nRunStart = i;
            nRunValue = nChoice;
        }
    }
    // The loop writes a run only when the choice changes, so the last run is still open here. It
    // holds at least one character because an empty range has returned above.
    m_listFont.SetValue(nRunStart, nPos + nCount - nRunStart, nRunValue);
}

// ---- rows after an edit

int CTextEditObj::AdjustRowsForEdit(int nPos, int nRemoved, int nInserted)
{
    // The word segments come first because FirstRowAnEditMoves reads the segment lookup that this
    // update leaves behind.
    UpdateWordSegments(nPos, nRemoved, nInserted);
    if (m_arrRows.empty()) {
        CreateSingleRow(ROW_PARA_START | ROW_DIRTY);
        return 0;
    }
    int nRowStart = 0;
    int nRow = GetRowOfPosition(nPos, FALSE, &nRowStart);
    // An insertion right after a paragraph mark belongs to the next paragraph's row.
    if (nRow + 1 < GetRowCount() && nPos == nRowStart + GetRow(nRow)->GetCount() && GetRow(nRow)->Has(ROW_PARA_END)) {
        // The start moves along with the row, since the count arithmetic below relies on the two
        // matching.
        nRowStart += GetRow(nRow)->GetCount();
        ++nRow;
    }
    // The counts change from this row on, before the lookups below.
    RowsChanged(nRow);
    CTextEditRow* pRow = GetRow(nRow);
    const int nEditEnd = nPos + nRemoved;
    // Whether a removed paragraph mark ended one of the rows the removal reaches.
    BOOL bMarkRemoved = nRemoved > 0 && pRow->Has(ROW_PARA_END) && nRowStart + pRow->GetCount() <= nEditEnd;
    int nLeft = nRemoved;
    // The first row gives up what it holds from nPos on and takes in the whole insertion. With
    // rows of 10 and 8, removing 6 at position 7 and inserting 2 takes 3 from each row: the counts
    // become 10 - 3 + 2 = 9 and 8 - 3 = 5.
    const int nInRow = std::min(nLeft, nRowStart + pRow->GetCount() - nPos);
    pRow->SetCount(pRow->GetCount() - nInRow + nInserted);
    nLeft -= nInRow;
    int nLast = nRow;
    for (int i = nRow + 1; i < GetRowCount() && nLeft > 0; ++i) {
        CTextEditRow* pNext = GetRow(i);
        const int nTake = std::min(nLeft, pNext->GetCount());
        // The mark is the last character of its row, so it is gone only if the row is emptied.
        // Emptied rows stay in the list, marked dirty, until layout.
        bMarkRemoved = bMarkRemoved || (pNext->Has(ROW_PARA_END) && nTake == pNext->GetCount());
        pNext->SetCount(pNext->GetCount() - nTake);
        // A removal that reaches this row has taken the end of the row above, including a mark
        // there, so this row no longer starts a paragraph.
        pNext->Clear(ROW_PARA_START);
        nLeft -= nTake;
        nLast = i;
    }
    if (nRemoved > 0 && nLast + 1 < GetRowCount()) {
        GetRow(nLast + 1)->Clear(ROW_PARA_START);
        GetRow(nLast + 1)->Set(ROW_DIRTY);
    }
    const int nFirst = FirstRowAnEditMoves(nRow, nPos, nInserted, bMarkRemoved);
    // The earlier call covered the rows from nRow on; nFirst can lie before it.
    RowsChanged(nFirst);
    for (int i = nFirst; i <= nLast; ++i)
        GetRow(i)->Set(ROW_DIRTY);
    return nFirst;
}

// A row's breaking looks at its own characters and at the first word of the next row, so an
// edit moves the row that holds the start of the edited word and the row before it; the rows
// after follow as the layout finds them moved. Paragraph marks typed or removed change the
// paragraph's bullet and its first row: the paragraph is laid out from its start.
int CTextEditObj::FirstRowAnEditMoves(int nRow, int nPos, int nInserted, BOOL bMarkRemoved)
{
    BOOL bMarks = bMarkRemoved;
    // Only inserted marks can be found in the string. Removed ones are gone from it, which is why
    // the caller reports them in bMarkRemoved.
    for (int i = nPos; i < nPos + nInserted && !bMarks; ++i)
        bMarks = text_edit::IsParagraphEnd(m_text.GetAt(i));
    int nFirst = nRow;
    if (!bMarks) {
        // The segment lookup stands at the edited word's start after the segments' update.
        const int nWordStart = std::min(m_segmentHint.nStart, nPos);
        int nWordRowStart = 0;
        const int nWordRow = GetRowOfPosition(nWordStart, TRUE, &nWordRowStart);
        nFirst = std::min(nRow, nWordRow);
        // The row before is included because a shorter word may now fit at its end. If this row
        // starts a paragraph, the row before ends with a mark and cannot take the word.
        if (nFirst > 0 && !GetRow(nFirst)->Has(ROW_PARA_START))
            --nFirst;
        return nFirst;
    }
    while (nFirst > 0 && !GetRow(nFirst)->Has(ROW_PARA_START))
        --nFirst;
    return nFirst;
}

// ---- notifications

void CTextEditObj::NotifyTextChanged(int nPos, int nRemoved, int nInserted)
{
    // A side with nothing on it gets the position -1: inserting 3 characters at 5 gives -1, 0, 5,
    // 3. The hint lives on the stack, so receivers must not keep the pointer.
    CTextObjHint hint(this, nRemoved > 0 ? nPos : -1, nRemoved, nInserted > 0 ? nPos : -1, nInserted);
    // The editing state can belong to another text, which must not have its caret moved by this
    // edit.
    if (m_pState != nullptr && m_pState->GetOwner() == this)
        m_pState->OnTextChanged(nPos, nRemoved, nInserted);
    CDocumentSite* pDoc = GetDocument();
    if (pDoc == nullptr || (nRemoved == 0 && nInserted == 0))
        return;
    CTextDocSite* pSite = GetTextDocSite();
    if (pSite->IsUpdateEnabled(pDoc))
        pSite->UpdateAllViews(pDoc, kTextUpdateHint, &hint);
}

void CTextEditObj::NotifyRangeChanged(int nPos, int nCount)
{
    // The inserted count of -1 sets a pure format change apart from a deletion, where it is 0.
    CTextObjHint hint(this, nPos, nCount, -1, -1);
    if (m_pState != nullptr && m_pState->GetOwner() == this)
        m_pState->OnFormatChanged(nPos, nCount);
    if (CDocumentSite* pDoc = GetDocument())
        GetTextDocSite()->UpdateAllViews(pDoc, kTextUpdateHint, &hint);
}

// For format changes that can alter the measure of characters while the string stays the same. The
// rows of the range are marked dirty, and the layout starts at the first row of the paragraph. A
// text without rows has nothing to restyle.
void CTextEditObj::RestyleRange(int nPos, int nCount)
{
    if (m_arrRows.empty())
        return;
    int nFirst = GetRowOfPosition(nPos, TRUE);
    const int nLast = GetRowOfPosition(nPos + std::max(nCount, 0), TRUE);
    for (int i = nFirst; i <= nLast && i < GetRowCount(); ++i)
        GetRow(i)->Set(ROW_DIRTY);
    while (nFirst > 0 && !GetRow(nFirst)->Has(ROW_PARA_START))
        --nFirst;
    Relayout(nFirst);
    NotifyRangeChanged(nPos, nCount);
}
