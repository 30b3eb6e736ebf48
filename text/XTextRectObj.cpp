/*
 * Holds a slide text frame's placeholder word and the editable flag of its text, and carries both
 * through the frame's records as two 32-bit words placed straight after the base frame's part.
 * Each reader lets the base class take its part first and then reads the two words, which end in
 * TakeOwnFields, where the frame is laid out again. SaveAsTextFrame leaves the words out, so that
 * a plain text frame can be read from the result. The remaining methods answer questions about the
 * container and give it the frame's text. CJournalPause lets an edit go by without an undo record.
 */
#include "text/XTextRectObj.h"

#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "framework/UndoRedo.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "text/PlaceholderKinds.h"
#include "text/XTextEditObj.h"

IMPLEMENT_DYNCREATE(CXTextRectObj, CTextRectObj)

// Message 1 reaches OnCreate through the text frame's map.
BEGIN_OBJECT_MESSAGE_MAP(CXTextRectObj, CTextRectObj)
END_OBJECT_MESSAGE_MAP()

CJournalPause::CJournalPause(CDocumentSite* pDoc)
{
    CUndoRedo* pJournal = pDoc != nullptr ? GetUndoRedo(pDoc) : nullptr;
    // With a journal that is already suspended, m_pJournal stays null and the destructor does
    // nothing. An inner pause therefore cannot resume recording while an outer one still needs it
    // off.
    if (pJournal == nullptr || pJournal->IsSuspended())
        return;
    pJournal->SuspendRecording();
    m_pJournal = pJournal;
}

CJournalPause::~CJournalPause()
{
    if (m_pJournal != nullptr)
        m_pJournal->ResumeRecording();
}

// ---- creation and the container

LONG CXTextRectObj::OnCreate(LPARAM lParam)
{
    if (CTextRectObj::OnCreate(lParam) == -1)
        return -1;
    // Set only after the base class has succeeded. A new frame counts as a title until
    // SetPlaceholderWord or a record gives it another word.
    m_nPlaceholderWord = kPlaceholderKindTitle;
    return 0;
}

CTextEditObj* CXTextRectObj::CreateInnerText()
{
    return dynamic_cast<CTextEditObj*>(CreateXTextEditObj(GetDocument()));
}

CXTextEditObj* CXTextRectObj::GetXText()
{
    return dynamic_cast<CXTextEditObj*>(GetInnerText());
}

CPlaceholderHost* CXTextRectObj::GetHost() const
{
    return dynamic_cast<CPlaceholderHost*>(GetParent());
}

int CXTextRectObj::GetHostKind() const
{
    const CPlaceholderHost* pHost = GetHost();
    return pHost != nullptr ? pHost->GetContainerKind() : 0;
}

// In a slide masters container the title page is page index 1; in other containers it is page
// index 0.
BOOL CXTextRectObj::IsTitlePage() const
{
    const int nTitlePage = GetHostKind() == kHostSlideMasters ? 1 : 0;
    return GetPageIndex() == nTitlePage ? TRUE : FALSE;
}

BOOL CXTextRectObj::IsHiddenByHost() const
{
    const CPlaceholderHost* pHost = GetHost();
    return pHost != nullptr && pHost->TestMasterItemFlag(GetPlaceholderKind()) != 0 ? TRUE : FALSE;
}

// Returns the previous kind, so that a caller can put it back once its drawing is done.
int CXTextRectObj::SetDrawContainerKind(int nKind)
{
    const int nOld = m_nDrawnForKind;
    m_nDrawnForKind = nKind;
    return nOld;
}

void CXTextRectObj::ReplaceTextColor(COLORREF crNew, COLORREF crOld)
{
    if (CTextEditObj* pText = GetInnerText())
        pText->ReplaceTextColor(crNew, crOld);
}

int CXTextRectObj::CopyText(WCHAR* pszOut, int nCapacity) const
{
    if (pszOut == nullptr || nCapacity <= 0)
        return 0;
    auto* pText = const_cast<CXTextRectObj*>(this)->GetInnerText();
    int nCopied = 0;
    const int nLength = pText != nullptr ? pText->GetLength() : 0;
    // One place is kept for the closing zero. A text of four letters and its paragraph mark has
    // length 5: with room for 256 all five are copied, the mark is dropped below and 4 is
    // returned. With room for 4, three letters are copied and the mark is never reached.
    while (nCopied < nCapacity - 1 && nCopied < nLength) {
        const WCHAR ch = pText->GetCharAt(nCopied);
        if (ch == 0)
            break;
        pszOut[nCopied++] = ch;
    }
    // The final paragraph mark is no part of the title.
    if (nCopied > 0 && nCopied == nLength && pszOut[nCopied - 1] == kParagraphMark)
        --nCopied;
    pszOut[nCopied] = 0;
    return nCopied;
}

// ---- records

BOOL CXTextRectObj::ReadOwnFields(CArchive& ar)
{
    // Both words are read before either is taken, so a short read leaves the placeholder word and
    // the editable flag as they were.
    int32_t arrWords[2] = {};
    if (ar.Read(arrWords, sizeof(arrWords)) != sizeof(arrWords))
        return FALSE;
    TakeOwnFields(arrWords);
    return TRUE;
}

BOOL CXTextRectObj::ReadOwnFieldsFromStream(CEasyFile* pFile)
{
    int32_t arrWords[2] = {};
    if (pFile->ReadWithoutProgress(arrWords, sizeof(arrWords)) != sizeof(arrWords))
        return FALSE;
    TakeOwnFields(arrWords);
    return TRUE;
}

// The text-frame part was laid out while the frame still had the kind it was built with: the
// placeholder word read after it decides where the text sits, so the frame is laid out again.
void CXTextRectObj::TakeOwnFields(const int32_t (&arrWords)[2])
{
    m_nPlaceholderWord = arrWords[0];
    if (CXTextEditObj* pText = GetXText())
        pText->SetEditable(arrWords[1]);
    // The rows are marked before the layout runs, because the new kind can give the text another
    // width and rows broken for the old one would no longer fit.
    MarkRowsForRelayout();
    Relayout(TRUE);
}

BOOL CXTextRectObj::Save(CArchive& ar)
{
    CXTextEditObj* pText = GetXText();
    // The editable flag lives in the inner text, so without a CXTextEditObj the save fails before
    // a single byte is written.
    if (pText == nullptr || !CTextRectObj::Save(ar))
        return FALSE;
    const int32_t arrWords[2] = {m_nPlaceholderWord, pText->IsEditable() ? 1 : 0};
    ar.Write(arrWords, sizeof(arrWords));
    return TRUE;
}

BOOL CXTextRectObj::Load(CArchive& ar)
{
    return CTextRectObj::Load(ar) && ReadOwnFields(ar) ? TRUE : FALSE;
}

BOOL CXTextRectObj::LoadWithContext(CArchive& ar, void* pContext)
{
    return CTextRectObj::LoadWithContext(ar, pContext) && ReadOwnFields(ar) ? TRUE : FALSE;
}

BOOL CXTextRectObj::SaveToStream(CEasyFile* pFile)
{
    CXTextEditObj* pText = GetXText();
    if (pText == nullptr || !CTextRectObj::SaveToStream(pFile))
        return FALSE;
    const int32_t arrWords[2] = {m_nPlaceholderWord, pText->IsEditable() ? 1 : 0};
    pFile->Write(arrWords, sizeof(arrWords));
    return TRUE;
}

BOOL CXTextRectObj::LoadFromStream(CEasyFile* pFile)
{
    return CTextRectObj::LoadFromStream(pFile) && ReadOwnFieldsFromStream(pFile) ? TRUE : FALSE;
}

void CXTextRectObj::WriteOwnFields(CEasyFile* pFile)
{
    CXTextEditObj* pText = GetXText();
    // Unlike Save, this cannot report a failure: a missing text is written as not editable, which
    // keeps the record two words long for its reader.
    const int32_t arrWords[2] = {m_nPlaceholderWord, pText != nullptr && pText->IsEditable() ? 1 : 0};
    pFile->Write(arrWords, sizeof(arrWords));
}

void CXTextRectObj::WriteState(CEasyFile* pFile)
{
    CTextRectObj::WriteState(pFile);
    WriteOwnFields(pFile);
}

void CXTextRectObj::ReadState(CEasyFile* pFile, void* pContext)
{
    CTextRectObj::ReadState(pFile, pContext);
    // ReadState returns nothing, so a short read is reported as an end-of-file archive exception.
    if (!ReadOwnFieldsFromStream(pFile))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

// The base part goes first and the two words follow. RestoreUndoState reads in the same order, so
// the two must change together.
void CXTextRectObj::SaveUndoState(int nRecordKind)
{
    CTextRectObj::SaveUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        WriteOwnFields(pFile);
}

void CXTextRectObj::SaveRedoState(int nRecordKind)
{
    CTextRectObj::SaveRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        WriteOwnFields(pFile);
}

void CXTextRectObj::RestoreUndoState(int nRecordKind)
{
    CTextRectObj::RestoreUndoState(nRecordKind);
    if (CEasyFile* pFile = GetUndoStateFile(GetDocument()))
        (void)ReadOwnFieldsFromStream(pFile);
}

void CXTextRectObj::RestoreRedoState(int nRecordKind)
{
    CTextRectObj::RestoreRedoState(nRecordKind);
    if (CEasyFile* pFile = GetRedoStateFile(GetDocument()))
        (void)ReadOwnFieldsFromStream(pFile);
}

// Calls the base class's Save by name, which keeps the placeholder word and the editable flag out
// of the record.
BOOL CXTextRectObj::SaveAsTextFrame(CArchive& ar)
{
    CXTextEditObj* pText = GetXText();
    if (pText == nullptr)
        return FALSE;
    // The frame's part as a plain text frame writes it, with the text's plain record.
    pText->SetWritePlainRecord(TRUE);
    BOOL bSaved = FALSE;
    // The plain-record switch belongs to the text and outlasts this call. It is turned off on the
    // throwing path too, or the next ordinary Save would write the text in its plain form.
    try {
        bSaved = CTextRectObj::Save(ar);
    } catch (...) {
        pText->SetWritePlainRecord(FALSE);
        throw;
    }
    pText->SetWritePlainRecord(FALSE);
    return bSaved;
}

