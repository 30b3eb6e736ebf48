// The editing operations the table runs on a cell's text: caret, selection, whole-text
// formatting, clearing and moving texts between cells.

#include "table/TableCell.h"

#include "framework/DrawableObjView.h"
#include "framework/ObselMemFile.h"
#include "framework/PoolArchive.h"
#include "platform/base/Archive.h"
#include "platform/gdi/DC.h"
#include "table/TableCellText.h"
#include "table/TableSettings.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextEditRow.h"
#include "text/TextState.h"
#include "text/XTextRectObj.h"

namespace table_cell_edit {

// The number of characters before the text's final paragraph mark.
int CharsBeforeFinalMark(const CTextEditObj& text)
{
    const int nLength = text.GetLength();
    // A text of 6 characters ending in a mark gives 5, and one without a mark gives its full
    // length. The length is tested first so that an empty text never asks for the character at -1.
    return nLength > 0 && text.GetCharAt(nLength - 1) == kParagraphMark ? nLength - 1 : nLength;
}

// Copies nCount characters of the source from nStart, with every attribute run, into the
// target at nPos, through a memory stream; new embedded objects take new ids.
int CopyFragment(CTextEditObj& source, int nStart, int nCount, CTextEditObj& target, int nPos)
{
    CObselMemFile file(kObselWindowLarge, kObselDefaultRatio, kObselDefaultRatio);
    {
        CPoolArchive ar(&file, CArchive::store);
        source.WriteFragment(ar, nStart, nCount);
        // The archive buffers what it writes, so it has to be closed before the file is rewound
        // and read; otherwise the end of the fragment could be lacking.
        ar.Close();
    }
    file.SeekToBegin();
    CPoolArchive ar(&file, CArchive::load);
    LONG nStored = 0;
    LONG nStoredStart = 0;
    // The fragment starts with its count and its start. Both must be read, in this order, to bring
    // the archive to the data InsertFragment expects, though only the count is passed on.
    ar >> nStored >> nStoredStart;
    int nRow = 0;
    {
        CTextLoadModeScope mode(target.GetDocument(), kTextLoadModeNormal);
        nRow = target.InsertFragment(nPos, 0, nStored, ar);
    }
    ar.Close();
    return nRow;
}

CTextState* StateOf(CTextEditObj* pText)
{
    return pText != nullptr ? pText->GetTextState() : nullptr;
}

} // namespace table_cell_edit

using namespace table_cell_edit;

void CTableCell::ShowCaret()
{
    if (m_pText != nullptr)
        m_pText->ShowCaret();
}

void CTableCell::RefreshText()
{
    CTextEditObj* pText = GetText();
    // StateOf accepts a null text, so a cell without text, or a text without state, simply skips
    // the refresh.
    if (CTextState* pState = StateOf(pText))
        pState->Refresh(GetTextDocSite()->IsCaretFollowOn(GetDocument()));
}

POINT CTableCell::GetCaretPoint() const
{
    // The caret is shared, so the answer is the same whichever cell is asked.
    return CCaret::Shared().pt;
}

void CTableCell::PlaceCaretAt(POINT pt, int nRow, BOOL bExtend)
{
    CTextEditObj* pText = GetText();
    if (pText == nullptr || pText->GetRowCount() == 0)
        return;
    // A row outside the text, negative or too large, means the last row. The early return above
    // guarantees that there is one.
    if (nRow < 0 || nRow >= pText->GetRowCount())
        nRow = pText->GetRowCount() - 1;
    BOOL bRowStart = FALSE;
    int nPos = pText->CharIndexFromPoint(nRow, pt, &bRowStart);
    // Extending returns before the step back below, so a selection can take in the paragraph mark
    // while a plain caret stays in front of it.
    if (bExtend) {
        pText->ExtendSelectionTo(nPos, bRowStart, 0);
        return;
    }
    // A point behind the end of a row that ends its paragraph stands before the mark.
    if (nPos > 0 && nPos <= pText->GetLength() && pText->GetCharAt(nPos - 1) == kParagraphMark &&
        nPos == pText->GetRowStart(nRow) + pText->GetRow(nRow)->GetCount())
        --nPos;
    pText->MoveCaretTo(nPos, bRowStart, 0);
}

void CTableCell::ApplyToWholeText(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    CTextEditObj* pText = GetText();
    if (pText == nullptr)
        return;
    // The message works on the selection, so the whole text is selected first. Afterwards the
    // caret returns to 0 and the selection is dropped before the refresh, leaving no trace of it
    // on screen.
    pText->SelectAll();
    pText->SendObjectMessage(nMessage, wParam, lParam);
    if (CTextState* pState = StateOf(pText)) {
        pState->SetCaretIndex(0);
        pState->ClearSelection();
    }
    RefreshText();
}

void CTableCell::ClearText()
{
    CTextEditObj* pText = GetText();
    if (pText == nullptr)
        return;
    CJournalPause pause(GetDocument());
    const int nRow = pText->DeleteText(0, CharsBeforeFinalMark(*pText));
    pText->MoveCaretTo(0, FALSE, 0);
    // A negative row from DeleteText is taken as 0, so the layout then starts at the top.
    pText->Relayout(nRow < 0 ? 0 : nRow);
}

void CTableCell::MoveCaretHome()
{
    if (CTextEditObj* pText = GetText())
        pText->MoveCaretToStart();
}

void CTableCell::AppendTextOf(CTableCell* pOther)
{
    CTextEditObj* pText = GetText();
    CTextEditObj* pSource = pOther != nullptr ? pOther->GetText() : nullptr;
    if (pText == nullptr || pSource == nullptr || pSource == pText)
        return;
    const int nMoved = CharsBeforeFinalMark(*pSource);
    // An empty source stops here, before a paragraph mark is inserted, so joining with an empty
    // cell adds no blank line.
    if (nMoved <= 0)
        return;
    CJournalPause pause(GetDocument());
    // The new paragraph takes the format in force at the end of this text.
    const int nEnd = CharsBeforeFinalMark(*pText);
    pText->MoveCaretTo(nEnd, FALSE, 0);
    const WCHAR chMark = kParagraphMark;
    pText->InsertWithAttributes(nEnd, 0, &chMark, 1, pText->GetInsertAttributes(&chMark, 1));
    // With "abc" and "de", each followed by its mark, the new mark goes in at 3 and "de" at 4, so
    // this text's old final mark now closes "de". The copy must come before the deletion below,
    // which leaves the source only its own final mark.
    CopyFragment(*pSource, 0, nMoved, *pText, nEnd + 1);
    pText->Relayout(0);
    pSource->DeleteText(0, nMoved);
    pSource->MoveCaretTo(0, FALSE, 0);
    pSource->Relayout(0);
}

void CTableCell::CopyTextFrom(CTableCell* pOther)
{
    CTextEditObj* pText = GetText();
    CTextEditObj* pSource = pOther != nullptr ? pOther->GetText() : nullptr;
    if (pText == nullptr || pSource == nullptr || pSource == pText)
        return;
    CJournalPause pause(GetDocument());
    // Here the final mark goes too, because the source is copied with its own.
    // EnsureFinalParagraphMark then covers a source that ends without one.
    pText->DeleteText(0, pText->GetLength());
    CopyFragment(*pSource, 0, pSource->GetLength(), *pText, 0);
    pText->EnsureFinalParagraphMark();
    pText->MoveCaretTo(0, FALSE, 0);
    pText->Relayout(0);
}

void CTableCell::DrawSelection(CDC* pDC, int nAreaIndex)
{
    if (pDC == nullptr || IsCovered() || IsShowRunning())
        return;
    auto invert = [&](RECT rc) {
        rc = NormalizedRect(rc);
        GetObjectViewLink()->PageToDeviceRects(&rc, 1, GetText() != nullptr ? GetText()->GetPageIndex() : 0);
        // DSTINVERT flips the pixels already there, so inverting the same rectangle a second time
        // restores it.
        pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
    };
    if (!HasAreas()) {
        invert(m_attr.rc);
        return;
    }
    for (int i = 0; i < GetAreaCount(); ++i) {
        // A negative index inverts every area. Otherwise the index counts on from
        // m_nFirstAreaIndex: with a first index of 4, asking for 5 inverts only the second area.
        if (nAreaIndex < 0 || m_nFirstAreaIndex + i == nAreaIndex)
            invert(GetAreaRect(i));
    }
}
