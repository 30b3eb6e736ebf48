// Text input of editable texts: typing and overwriting characters and strings, paragraph marks,
// deleting forward and backward, symbols and embedded objects. Typing keeps one kind-3 journal
// record open and grows its inserted count in place; every other edit writes and closes its own.

#include "text/TextEditObj.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "text/FontInfo.h"
#include "text/MathStyle.h"
#include "text/ObjectEmbedding.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

namespace text_input {

// The parents whose texts never record their edits.
constexpr WORD kTypeNoRecordA = 30104;
constexpr WORD kTypeNoRecordB = 30105;
// The attribute record of a removed bullet: paragraphs, objects and the legacy block.
constexpr DWORD kBulletRemovalParts = 0x700000;
constexpr UINT kOutdentFlag = 4;

// The text whose typing record is open in its journal; null when none is.
CTextEditObj* g_pTypingOwner = nullptr;

} // namespace text_input

// ---- journal records

CUndoRedo* CTextEditObj::GetEditJournal() const
{
    // Null tells the callers to edit without recording. That is the answer for a parent that is
    // not a drawable object as well as for the two excluded types.
    auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
    if (pParent == nullptr || pParent->GetTypeId() == text_input::kTypeNoRecordA ||
        pParent->GetTypeId() == text_input::kTypeNoRecordB)
        return nullptr;
    return GetUndoRedo(GetDocument());
}

// The owner pointer alone proves little, since the journal may have begun another record in the
// meantime. The pending kind and the end offset must also match what this text stored when it
// wrote its record.
BOOL CTextEditObj::IsTypingRecordOpen(CUndoRedo* pJournal) const
{
    return text_input::g_pTypingOwner == this && pJournal->GetPendingKind() == kUndoKindTyping &&
           pJournal->GetPendingEnd() == m_nTypingEnd;
}

// Only typing that goes on where the open record's typing ended, replacing nothing, grows it:
// replaced text must be journalled in a record of its own, or undo could not bring it back.
BOOL CTextEditObj::ContinuesTypingRecord(CUndoRedo* pJournal, int nPos, int nReplaced) const
{
    return nReplaced == 0 && nPos == m_nTypingNext && IsTypingRecordOpen(pJournal);
}

// Call this before the text changes: the replaced characters are read from the text at nPos.
// Typing two characters one by one at 5 first writes a record with count 1 and expects 6 next; the
// second call, at 6, raises the count to 2 and expects 7.
void CTextEditObj::RecordTyping(int nPos, int nReplaced, int nInserted)
{
    CUndoRedo* pJournal = GetEditJournal();
    // While recording is suspended nothing is kept, and the open record is not in the stream
    // the journal would hand out.
    if (pJournal == nullptr || pJournal->IsSuspended())
        return;
    if (ContinuesTypingRecord(pJournal, nPos, nReplaced)) {
        m_nTypingInserted += nInserted;
        m_nTypingNext = nPos + nInserted;
        // Only the count is overwritten, at the offset noted when the record was begun. The record
        // keeps its length, so m_nTypingEnd stays valid.
        const LONG nCount = m_nTypingInserted;
        WriteFileAt(pJournal->GetCurrentFile()->GetFile(), static_cast<DWORD>(m_nTypingCountAt), &nCount, sizeof(nCount));
        return;
    }
    pJournal->BeginRecord(kUndoKindTyping);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(GetPageIndex());
    pFile->WriteLong(GetObjectId());
    pFile->WriteLong(nPos);
    pFile->WriteLong(nReplaced);
    // The offset has to be taken right before the count is written, because later typing patches
    // the file at exactly this place.
    m_nTypingCountAt = static_cast<int>(pJournal->GetCurrentStream()->GetPosition());
    pFile->WriteLong(nInserted);
    if (nReplaced > 0)
        WriteFragmentToFile(pFile, nPos, nReplaced, kFragFull);
    m_nTypingInserted = nInserted;
    m_nTypingNext = nPos + nInserted;
    m_nTypingEnd = static_cast<int>(pJournal->GetCurrentStream()->GetPosition());
    // The record is left pending instead of being committed, which is what lets the next character
    // extend it.
    pJournal->SetPendingEnd(m_nTypingEnd);
    // Ownership is claimed only if the journal really holds a pending typing record; otherwise the
    // next character starts a new one.
    text_input::g_pTypingOwner = pJournal->GetPendingKind() == kUndoKindTyping ? this : nullptr;
}

// Clears the shared pointer only when it names this text, so another text's open record is left
// alone.
void CTextEditObj::ForgetTypingRecord()
{
    if (text_input::g_pTypingOwner == this)
        text_input::g_pTypingOwner = nullptr;
}

// Saves the attributes of the range as they are now, so it must run before the caller changes
// them. The record is committed at once and can't be extended.
void CTextEditObj::RecordFormatChange(int nStart, int nCount, DWORD dwParts)
{
    CUndoRedo* pJournal = GetEditJournal();
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindTextFormat);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(GetPageIndex());
    pFile->WriteLong(GetObjectId());
    pFile->WriteLong(nStart);
    pFile->WriteLong(nCount);
    pFile->WriteLong(static_cast<LONG>(dwParts));
    if (nCount > 0)
        WriteFragmentToFile(pFile, nStart, nCount, dwParts);
    pJournal->CommitRecord();
}

// ---- attributes

TEXTINSERTATTR CTextEditObj::GetInsertAttributes(const WCHAR* pChars, int nCount)
{
    TEXTINSERTATTR attr;
    GetDefaultAttributes(&attr.nLatinFont, &attr.nAsianFont, &attr.nColor);
    CDocumentSite* pDoc = GetDocument();
    // Without a document, or when the characters are not accepted, the defaults fetched above
    // stand and the current format is ignored.
    if (pDoc == nullptr || !AcceptsChars(pChars, nCount))
        return attr;
    CTextDocSite* pSite = GetTextDocSite();
    const TEXTCURRENTFORMAT* pFormat = pSite->GetCurrentFormat(pDoc);
    // The symbol slot supplies the Latin font only if the current font kind is symbol and the
    // alternate font is on. In each slot read below a negative index means no choice, and the
    // default stays.
    const BOOL bSymbols = pSite->GetCurrentFontKind(pDoc) == kScriptSymbol && pSite->IsAlternateFontOn();
    const int nLatin = pFormat->arrFonts[bSymbols ? kScriptSymbol : kScriptLatin];
    if (nLatin >= 0)
        attr.nLatinFont = nLatin;
    if (pFormat->arrFonts[kScriptAsian] >= 0)
        attr.nAsianFont = pFormat->arrFonts[kScriptAsian];
    if (pFormat->nColor >= 0)
        attr.nColor = pFormat->nColor;
    return attr;
}

// ---- typing

void CTextEditObj::FinishEdit(int nFirstRow, int nCaret)
{
    // The row cache is marked stale before the rows are laid out again, and the caret moves last,
    // when the rows from nFirstRow on are new.
    if (m_pState != nullptr)
        m_pState->MarkRowCacheStale();
    RelayoutFromRow(nFirstRow, 0);
    MoveCaretTo(nCaret, FALSE, 1);
}

// A selection is replaced by the typed characters; without one they go in at the caret. If
// clipping leaves nothing of the selection, the caret drops to its start and nothing is typed.
LONG CTextEditObj::TypeChars(const WCHAR* pChars, int nCount, BOOL bMathStyle)
{
    int nStart = 0;
    int nReplaced = 0;
    if (GetEditTarget(&nStart, &nReplaced) && !ClipSelectionToText(&nStart, &nReplaced)) {
        MoveCaretTo(nStart, FALSE, 1);
        return 0;
    }
    return ReplaceTyped(nStart, nReplaced, pChars, nCount, bMathStyle);
}

BOOL CTextEditObj::IsMathInputOn()
{
    return GetTextViewSite()->IsMathInput();
}

BOOL CTextEditObj::IsMathStylingOn()
{
    return GetTextViewSite()->IsSmartItalic();
}

// Shared end of the typing and overwriting paths. The caller has settled the range; here the order
// is attributes, journal, insertion, styling, layout, because the first two depend on the text as
// it was before the edit.
LONG CTextEditObj::ReplaceTyped(int nStart, int nReplaced, const WCHAR* pChars, int nCount, BOOL bMathStyle)
{
    if (nCount <= 0)
        return 0;
    const TEXTINSERTATTR attr = GetInsertAttributes(pChars, nCount);
    RecordTyping(nStart, nReplaced, nCount);
    const int nRow = InsertWithAttributes(nStart, nReplaced, pChars, nCount, attr);
    // A negative row means the insertion failed, so there is nothing to style or lay out.
    if (nRow < 0)
        return 0;
    CDocumentSite* pDoc = GetDocument();
    const BOOL bMath = bMathStyle && pDoc != nullptr && IsMathInputOn();
    TEXTCURRENTFORMAT saved;
    if (bMath) {
        // The format is copied by value and put back only after FinishEdit, so whatever the
        // styling and the caret move do to it does not carry over to the next character typed.
        saved = *GetTextDocSite()->GetCurrentFormat(pDoc);
        AutoStyleMathText(this, nStart, nCount);
    }
    FinishEdit(nRow, nStart + nCount);
    if (bMath)
        *GetTextDocSite()->GetCurrentFormat(pDoc) = saved;
    return 1;
}

LONG CTextEditObj::OnTypeChar(WPARAM wParam, LPARAM /*lParam*/)
{
    // An active embedded object takes the character, and this text stays unchanged.
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->OnChar(static_cast<UINT>(wParam));
    const WCHAR ch = static_cast<WCHAR>(wParam);
    return TypeChars(&ch, 1, /*bMathStyle=*/TRUE);
}

LONG CTextEditObj::OnOverwriteChar(WPARAM wParam, LPARAM /*lParam*/)
{
    const WCHAR ch = static_cast<WCHAR>(wParam);
    int nStart = 0;
    int nReplaced = 0;
    // With a selection, overwriting does the same as typing, except that math styling is off.
    if (GetEditTarget(&nStart, &nReplaced))
        return TypeChars(&ch, 1, /*bMathStyle=*/FALSE);
    // A mark only replaces a mark and a character only a character.
    const BOOL bNewMark = ch == kParagraphMark;
    // The length test comes first so that no character is read beyond the end.
    const BOOL bOldMark = nStart < GetLength() && GetCharAt(nStart) == kParagraphMark;
    const BOOL bAtFinalMark = nStart >= GetCaretLimit();
    // Typing x over a replaces one character; typing x on a paragraph mark replaces none and is
    // inserted before it, so the paragraphs stay apart. At the caret limit nothing is replaced
    // either.
    nReplaced = bNewMark == bOldMark && !bAtFinalMark ? 1 : 0;
    return ReplaceTyped(nStart, nReplaced, &ch, 1, /*bMathStyle=*/FALSE);
}

LONG CTextEditObj::OnInsertString(WPARAM wParam, LPARAM lParam)
{
    const auto* pChars = reinterpret_cast<const WCHAR*>(wParam);
    const int nCount = static_cast<int>(lParam);
    if (pChars == nullptr || nCount <= 0)
        return 0;
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->InsertText(pChars, nCount);
    return TypeChars(pChars, nCount, /*bMathStyle=*/TRUE);
}

LONG CTextEditObj::OnOverwriteString(WPARAM wParam, LPARAM lParam)
{
    const auto* pChars = reinterpret_cast<const WCHAR*>(wParam);
    const int nCount = static_cast<int>(lParam);
    if (pChars == nullptr || nCount <= 0)
        return 0;
    int nStart = 0;
    int nReplaced = 0;
    if (GetEditTarget(&nStart, &nReplaced))
        return TypeChars(pChars, nCount, /*bMathStyle=*/FALSE);
    // The replaced run ends at the first paragraph mark or at the caret limit. Five characters
    // written over a paragraph with three left replace those three, and the other two push the
    // mark along.
    while (nReplaced < nCount && nStart + nReplaced < GetCaretLimit() &&
           GetCharAt(nStart + nReplaced) != kParagraphMark)
        ++nReplaced;
    return ReplaceTyped(nStart, nReplaced, pChars, nCount, /*bMathStyle=*/FALSE);
}

// ---- paragraph marks and deleting

BOOL CTextEditObj::InsertParagraphMark()
{
    int nStart = 0;
    int nReplaced = 0;
    if (GetEditTarget(&nStart, &nReplaced) && !ClipSelectionToText(&nStart, &nReplaced)) {
        MoveCaretTo(nStart, FALSE, 1);
        return FALSE;
    }
    const WCHAR chMark = kParagraphMark;
    const TEXTINSERTATTR attr = GetInsertAttributes(&chMark, 1);
    // The arguments are start, characters replaced and characters inserted. This does not go
    // through RecordTyping, so a paragraph mark never extends an open typing record.
    RecordTextReplaced(nStart, nReplaced, 1);
    const int nRow = InsertWithAttributes(nStart, nReplaced, &chMark, 1, attr);
    if (nRow < 0)
        return FALSE;
    FinishEdit(nRow, nStart + 1);
    return TRUE;
}

BOOL CTextEditObj::DeleteRange(int nStart, int nCount)
{
    // Clipping may change both start and count, so the journal, the deletion and the caret below
    // all use the clipped values.
    if (!ClipSelectionToText(&nStart, &nCount)) {
        MoveCaretTo(nStart, FALSE, 1);
        return FALSE;
    }
    // Must precede DeleteText, which takes away the characters the journal needs.
    RecordTextReplaced(nStart, nCount, 0);
    const int nRow = DeleteText(nStart, nCount);
    FinishEdit(nRow, nStart);
    FixCaretAtEnd();
    return TRUE;
}

LONG CTextEditObj::OnDeleteForward()
{
    int nStart = 0;
    int nCount = 0;
    // Without a selection the one character after the caret goes. Whether there is one to delete
    // is left to the clipping in DeleteRange.
    if (!GetEditTarget(&nStart, &nCount))
        nCount = 1;
    return DeleteRange(nStart, nCount) ? 1 : 0;
}

// At the start of a paragraph the paragraph's formatting goes before its text is joined to the one
// above. A bulleted paragraph with a positive first indent loses its bullet on the first call, is
// sent an outdent on the next, and is joined only when neither indent is positive.
BOOL CTextEditObj::DeleteBackward()
{
    int nCaret = 0;
    int nCount = 0;
    if (GetEditTarget(&nCaret, &nCount))
        return DeleteRange(nCaret, nCount);
    const BOOL bParagraphStart = nCaret == 0 || IsAfterParagraphMark(nCaret);
    if (!bParagraphStart)
        return DeleteRange(nCaret - 1, 1);
    CParaInfo* pPara = GetParaOfPosition(nCaret);
    if (pPara != nullptr && pPara->m_nBulletIndex >= 0)
        return RemoveBulletAt(nCaret);
    if (pPara != nullptr && (pPara->GetFirstIndent() > 0 || pPara->GetHangingIndent() > 0))
        return SendObjectMessage(kMsgIndentLevel, text_input::kOutdentFlag, 0) != 0;
    // At the very start of the text no mark precedes the caret, so there is nothing to join.
    if (nCaret == 0)
        return FALSE;
    // The character before the caret is the previous paragraph's mark; deleting it merges the two
    // paragraphs.
    return DeleteRange(nCaret - 1, 1);
}

BOOL CTextEditObj::RemoveBulletAt(int nParagraphStart)
{
    CParaInfo* pPara = GetParaOfPosition(nParagraphStart);
    const int nMark = FindParagraphEnd(nParagraphStart);
    // Recorded while the bullet index and the indent still have their old values. The 1 added to
    // the count takes in the paragraph mark itself.
    RecordFormatChange(nParagraphStart, nMark - nParagraphStart + 1, text_input::kBulletRemovalParts);
    // A negative index is what DeleteBackward reads as no bullet, so its next call moves on to the
    // indents.
    pPara->m_nBulletIndex = -1;
    *pPara->GetHangingIndentPtr() = pPara->GetFirstIndent();
    m_bBulletSelected = FALSE;
    RestyleRange(nParagraphStart, nMark - nParagraphStart + 1);
    MoveCaretTo(nParagraphStart, TRUE, 1);
    return TRUE;
}

// Looks at the character before nPos, so a position on a mark belongs to the paragraph that mark
// ends, and the text length is a valid argument. In ab, mark, cd both 3 and 4 give 3, while 2
// gives 0.
int CTextEditObj::FindParagraphStart(int nPos) const
{
    nPos = std::clamp(nPos, 0, GetLength());
    while (nPos > 0 && GetCharAt(nPos - 1) != kParagraphMark)
        --nPos;
    return nPos;
}

// Returns the index of the mark, or of the last character if no mark follows, and 0 for an empty
// text. In ab, mark, cd position 0 gives 2 and position 3 gives 4.
int CTextEditObj::FindParagraphEnd(int nPos) const
{
    const int nLength = GetLength();
    nPos = std::clamp(nPos, 0, std::max(nLength - 1, 0));
    while (nPos < nLength - 1 && GetCharAt(nPos) != kParagraphMark)
        ++nPos;
    return nPos;
}

// ---- symbols and objects

LONG CTextEditObj::OnInsertSymbol(WPARAM wParam, LPARAM lParam)
{
    if (CDrawableObj* pChild = GetActiveChild())
        return pChild->SendObjectMessage(kMsgInsertSymbol, wParam, lParam);
    // The record may arrive in either parameter; lParam wins when both are set. Its first element
    // is the character to insert, and the face name starts at the third.
    const auto* pRecord = reinterpret_cast<const WCHAR*>(lParam != 0 ? lParam : static_cast<LPARAM>(wParam));
    CDocData* pData = GetDocData();
    CDocumentSite* pDoc = GetDocument();
    if (pRecord == nullptr || pData == nullptr || pDoc == nullptr || pRecord[0] == 0)
        return 0;
    TEXTCURRENTFORMAT* pFormat = GetTextDocSite()->GetCurrentFormat(pDoc);
    const TEXTCURRENTFORMAT saved = *pFormat;
    int nStart = 0;
    int nReplaced = 0;
    // Leaving here needs no restore, since the current format has not been changed yet.
    if (GetEditTarget(&nStart, &nReplaced) && !ClipSelectionToText(&nStart, &nReplaced))
        return 0;
    const int nBase = pFormat->arrFonts[kScriptLatin];
    // Works on a copy of the current Latin font, or of the font at the insertion point when none
    // is chosen, so that only the face name differs from the surrounding text.
    CFontInfo symbol(*GetFontInfo(nBase >= 0 ? nBase : GetLatinFontList()->GetValueAt(nStart)));
    symbol.SetFaceName(pRecord + 2);
    const int nFont = pData->FindOrAddFontInfo(symbol, TRUE);
    pFormat->arrFonts[kScriptLatin] = nFont;
    TEXTINSERTATTR attr = GetInsertAttributes(pRecord, 1);
    // Both fonts are forced to the symbol font, because GetInsertAttributes may have picked the
    // symbol slot, the Asian font or the defaults.
    attr.nLatinFont = nFont;
    attr.nAsianFont = nFont;
    RecordTyping(nStart, nReplaced, 1);
    const int nRow = InsertWithAttributes(nStart, nReplaced, pRecord, 1, attr);
    if (nRow >= 0) {
        AutoStyleMathText(this, nStart, 1);
        FinishEdit(nRow, nStart + 1);
    }
    *pFormat = saved;
    return nRow >= 0 ? 1 : 0;
}

LONG CTextEditObj::OnInsertObjectAtCaret(WPARAM wParam, LPARAM lParam)
{
    auto* pObject = reinterpret_cast<CDrawableObj*>(lParam != 0 ? lParam : static_cast<LPARAM>(wParam));
    // An object that would nest too deep stays with the sender.
    if (pObject == nullptr || !CanEmbedObject(this, pObject))
        return 0;
    int nStart = 0;
    int nCount = 0;
    // The result is ignored on purpose of the code below: a selection is not replaced, and the
    // object goes in at its start with a replaced count of 0.
    GetEditTarget(&nStart, &nCount);
    nStart = std::min(nStart, GetCaretLimit());
    pObject->SetPageIndex(GetPageIndex());
    RecordTextReplaced(nStart, 0, 1);
    // The object and its offset are queued before the insertion. Offset 0 matches the object mark,
    // the only character inserted.
    m_arrPendingObjects.push_back(pObject);
    m_arrPendingOffsets.Add(0);
    const WCHAR chMark = kObjectMark;
    const TEXTINSERTATTR attr = GetInsertAttributes(&chMark, 1);
    const int nRow = InsertWithAttributes(nStart, 0, &chMark, 1, attr);
    FinishEdit(std::max(nRow, 0), nStart + 1);
    // Walks down to the innermost active child, which is told of the change first. An object
    // without an active child is its own target and is notified just once.
    CDrawableObj* pTarget = pObject;
    while (pTarget->GetActiveChild() != nullptr)
        pTarget = pTarget->GetActiveChild();
    pTarget->OnContentChanged(nullptr);
    // The object was measured before it had neighbours; a template that measures itself
    // against the character beside it (a side script) measures again now that it has them,
    // and its row takes the new size.
    if (pTarget != pObject)
        pObject->OnContentChanged(nullptr);
    // An object with a slot of its own (a formula template) takes the typing that follows.
    if (pObject->GetActiveChild() != nullptr)
        ActivateChild(pObject);
    return 1;
}
