/*
 * Adds an input lock, undoable character formatting and two extra stored fields to the base text
 * object. Messages pass the filter first, which drops input while the text is locked. A font
 * request then picks its range, journals the old attributes, applies the change and hands it on to
 * embedded objects. In storage the base record comes first, then the editable flag and the second
 * run list; the loaders share one reader for these two, so their order must match in both savers.
 */
#include "text/XTextEditObj.h"

#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

IMPLEMENT_DYNCREATE(CXTextEditObj, CTextEditObj)

BEGIN_OBJECT_MESSAGE_MAP(CXTextEditObj, CTextEditObj)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
    ON_OBJECT_MESSAGE(kMsgFontRequest, kObjSig_l_wl, OnApplyCharFormat)
END_OBJECT_MESSAGE_MAP()

namespace xtext_edit {

// The parts an attribute record of a character format holds.
constexpr DWORD kCharFormatParts = 0x8200000;

// Typing, pasting and symbol insertion: what a locked text refuses.
BOOL IsInputMessage(UINT nMessage)
{
    // The typing messages are tested as a numeric range, so any message numbered between these two
    // is refused as well.
    return nMessage == kMsgTextPaste || (nMessage >= kMsgTypeChar && nMessage <= kMsgDeleteText) ||
           nMessage == kMsgInsertObjectAtCaret || nMessage == kMsgInsertSymbol;
}

} // namespace xtext_edit

LONG CXTextEditObj::OnCreate(LPARAM lParam)
{
    // The base goes first: the paragraph at position 0 is looked up only once the text has been
    // created.
    if (CTextEditObj::OnCreate(lParam) == -1)
        return -1;
    // Slide text adds no gap under its rows.
    if (CParaInfo* pPara = GetParaOfPosition(0)) {
        pPara->m_nLineRule = kLineRuleFixedGap;
        // The paragraph's own gap kind is passed back in, so only the gap itself goes to 0.
        pPara->SetLineGap(pPara->GetLineGapKind(), 0, /*dwMask=*/0x2);
    }
    return 0;
}

BOOL CXTextEditObj::PreFilterMessage(OBJECTMSG* pMsg)
{
    // TRUE ends the message before the base sees it. The flag starts at 0, so a new text refuses
    // input until SetEditable or a load sets it.
    if (!IsEditable() && xtext_edit::IsInputMessage(pMsg->nMessage))
        return TRUE;
    return CTextEditObj::PreFilterMessage(pMsg);
}

void CXTextEditObj::ResetEditState()
{
    for (int nPos = 0; nPos < GetLength(); ++nPos) {
        if (GetCharAt(nPos) != kObjectMark)
            continue;
        if (CDrawableObj* pObject = GetObjectAt(nPos))
            pObject->ResetEditState();
    }
    // One layout from the start of the text, after the embedded objects have been reset.
    Relayout(0);
}

// ---- character format (message 2049)

BOOL CXTextEditObj::GetFormatRange(int* pStart, int* pCount) const
{
    // A selection that is not empty wins; otherwise the range is the one character behind the
    // caret. At the end of the text there is none, and the result is FALSE with a count of 0.
    if (m_pState != nullptr && m_pState->GetSelection(pStart, pCount) && *pCount > 0)
        return TRUE;
    const int nCaret = GetCaretPosition();
    *pStart = nCaret;
    *pCount = 0;
    if (nCaret < 0 || nCaret >= GetLength())
        return FALSE;
    // A paragraph mark takes the format only in an empty paragraph, for what is typed there.
    const BOOL bEmptyParagraph = nCaret == 0 || GetCharAt(nCaret - 1) == kParagraphMark;
    // In "ab", mark, mark, "cd", caret 2 stands on the mark that ends "ab" and is refused, while
    // caret 3 stands on the mark of an empty paragraph and is taken.
    if (GetCharAt(nCaret) == kParagraphMark && !bEmptyParagraph)
        return FALSE;
    *pCount = 1;
    return TRUE;
}

// Must run before the change is applied, since the fragment written here holds the range's
// attributes as they are now. Without a journal, with a suspended one or without a parent, nothing
// is recorded but the caller still applies the change.
void CXTextEditObj::RecordAttributeChange(int nStart, int nCount)
{
    CUndoRedo* pJournal = GetUndoRedo(GetDocument());
    if (pJournal == nullptr || pJournal->IsSuspended() || GetParent() == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindTextFormat);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(GetPageIndex());
    pFile->WriteLong(GetObjectId());
    pFile->WriteLong(nStart);
    pFile->WriteLong(nCount);
    pFile->WriteLong(static_cast<LONG>(xtext_edit::kCharFormatParts));
    WriteFragmentToFile(pFile, nStart, nCount, xtext_edit::kCharFormatParts);
    pJournal->CommitRecord();
}

LONG CXTextEditObj::OnApplyCharFormat(WPARAM wParam, LPARAM lParam)
{
    // While a child is active it gets the request alone, and the answer is TRUE whatever the child
    // returns.
    if (CDrawableObj* pChild = GetActiveChild()) {
        pChild->SendObjectMessage(kMsgFontRequest, wParam, lParam);
        return TRUE;
    }
    const auto* pChange = reinterpret_cast<const CFontInfo*>(wParam);
    int nStart = 0;
    int nCount = GetLength();
    // A frame selected as a whole takes the change on all of its text.
    const BOOL bWhole = IsFrameSelectedNotEdited() && nCount > 0;
    // With the whole frame selected, GetFormatRange is not called, so the range stays at 0 and the
    // full length.
    if (pChange == nullptr || (!bWhole && !GetFormatRange(&nStart, &nCount)))
        return FALSE;
    // A change that alters nothing stops here and leaves no empty step in the journal.
    if (!FontChangeAltersRange(nStart, nCount, *pChange, static_cast<DWORD>(lParam)))
        return FALSE;
    RecordAttributeChange(nStart, nCount);
    ApplyFontChange(nStart, nCount, *pChange, static_cast<DWORD>(lParam));
    for (int nPos = nStart; nPos < nStart + nCount && nPos < GetLength(); ++nPos) {
        if (GetCharAt(nPos) != kObjectMark)
            continue;
        // Embedded objects get the same pointer, so the caller's font record must live until this
        // loop ends.
        if (CDrawableObj* pObject = GetObjectAt(nPos))
            pObject->SendObjectMessage(kMsgWholeTextFont, wParam, lParam);
    }
    ReportFormat();
    return TRUE;
}

// ---- records

BOOL CXTextEditObj::ReadOwnFields(CArchive& ar)
{
    int32_t bEditable = 0;
    if (ar.Read(&bEditable, sizeof(bEditable)) != sizeof(bEditable))
        return FALSE;
    // The old runs go before the new ones are read, so a failed load does not bring them back. The
    // flag is set only after the list has loaded and keeps its old value on failure.
    m_listSecondFonts.RemoveAll();
    if (!m_listSecondFonts.Load(ar))
        return FALSE;
    m_bEditable = bEditable;
    return TRUE;
}

BOOL CXTextEditObj::Save(CArchive& ar)
{
    if (!CTextEditObj::Save(ar))
        return FALSE;
    // The plain form ends with the base record. Only this method looks at the switch; SaveToStream
    // writes the extra fields regardless.
    if (m_bWritePlain)
        return TRUE;
    ar.Write(&m_bEditable, sizeof(m_bEditable));
    return m_listSecondFonts.Save(ar);
}

BOOL CXTextEditObj::Load(CArchive& ar)
{
    // The extra fields are read only after the base succeeds, as they start where its record ends.
    return CTextEditObj::Load(ar) && ReadOwnFields(ar);
}

BOOL CXTextEditObj::LoadWithContext(CArchive& ar, void* pContext)
{
    return CTextEditObj::LoadWithContext(ar, pContext) && ReadOwnFields(ar);
}

BOOL CXTextEditObj::SaveToStream(CEasyFile* pFile)
{
    if (!CTextEditObj::SaveToStream(pFile))
        return FALSE;
    pFile->Write(&m_bEditable, sizeof(m_bEditable));
    // The flag went straight to the file, so the archive opens just behind it. Close writes out
    // what the archive still buffers, before anyone else writes to the file.
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    const BOOL bSaved = m_listSecondFonts.Save(ar);
    ar.Close();
    return bSaved;
}

BOOL CXTextEditObj::LoadFromStream(CEasyFile* pFile)
{
    if (!CTextEditObj::LoadFromStream(pFile))
        return FALSE;
    CPoolArchive ar(pFile->GetFile(), CArchive::load);
    const BOOL bRead = ReadOwnFields(ar);
    // Gives the buffered bytes back, so the stream stands just behind the list.
    ar.Close();
    return bRead;
}
