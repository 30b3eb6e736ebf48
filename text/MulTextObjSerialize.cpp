// The document record and the stream form of formula slots. Both end with the empty font size
// and the stream flags, announced by bit 31 of the stored layout width; the stream form then
// carries the spare font list.

#include "text/MulTextObj.h"

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "text/ArchiveBlocks.h"
#include "text/MathStyle.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextStorage.h"

namespace mul_text_serialize {

// This is the sign bit of the stored LONG, so a width read from a record stays negative until the
// bit is masked off.
constexpr DWORD kTailFollows = 0x80000000u;
// Only the stream form acts on this bit. The document record stores the same flags, but no font
// list follows them there.
constexpr int32_t kSpareFontsFollow = 0x1;

// The document's rule, as for every object: unknown types and newer stored versions are not read.
BOOL CanLoadSlotVersion(const CDocData* pData)
{
    // A slot without a document is read unchecked; otherwise only an answer of exactly 1 lets the
    // load go on.
    return pData == nullptr || pData->CanLoadObjectVersion(CMulTextObj::kTypeId) == 1;
}

// The read failed on the data, not on its end: the slot answers FALSE instead of throwing.
BOOL IsDamage(CException* pException)
{
    // An exception of another class gives null here and so counts as damage too; only an archive's
    // endOfFile is passed on to the caller.
    auto* pArchive = dynamic_cast<CArchiveException*>(pException);
    return pArchive == nullptr || pArchive->m_cause != CArchiveException::endOfFile;
}

} // namespace mul_text_serialize

// Both forms store the extents in this order, height before width, and both readers rely on it.
// The tail bit is set on every write, so each writer must also write the tail. A layout width of
// 1000 (0x3E8) is stored as 0x800003E8.
void CMulTextObj::WriteExtents(LONG* pExtents) const
{
    pExtents[0] = m_nLayoutHeight;
    pExtents[1] = static_cast<LONG>(static_cast<DWORD>(m_nLayoutWidth) | mul_text_serialize::kTailFollows);
    pExtents[2] = m_nContentHeight;
    pExtents[3] = m_nContentWidth;
}

// The order matters: the paragraph record must be at position 0 before UseSlotLineRule looks it
// up, and the row must exist before Relayout measures the slot.
void CMulTextObj::ResetToInvariants()
{
    ResetContent();
    m_listParagraphs.SetAt(0, new CParaInfo);
    UseSlotLineRule();
    CreateSingleRow(ROW_PARA_START | ROW_LAST | ROW_DIRTY);
    Relayout(0);
}

// ---- the document record

BOOL CMulTextObj::Save(CArchive& ar)
{
    // An archive opened for loading is refused before anything is written.
    if (!ar.IsStoring())
        AfxThrowArchiveException(CArchiveException::readOnly);
    ar << kTypeId;
    (void)CDrawableObj::Save(ar);
    LONG arrExtents[4] = {};
    WriteExtents(arrExtents);
    for (LONG nValue : arrExtents)
        ar << nValue;
    m_text.Store(ar);
    SaveRunLists(ar);
    // Objects and paragraphs are each stored as a count, then pairs of text position and content.
    ar << static_cast<LONG>(m_listObjects.GetCount());
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        ar << pNode->nIndex;
        text_storage::WriteEmbeddedObject(*this, ar, dynamic_cast<CDrawableObj*>(pNode->pObject));
    }
    ar << static_cast<LONG>(m_listParagraphs.GetCount());
    for (IObNode* pNode = m_listParagraphs.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        ar << pNode->nIndex;
        (void)static_cast<CParaInfo*>(pNode->pObject)->Save(ar);
    }
    // Written without a condition because WriteExtents has already announced it; dropping either
    // one would make the reader misjudge where the record ends.
    ar << static_cast<LONG>(m_nEmptyFontSize) << static_cast<LONG>(m_nStreamFlags);
    return TRUE;
}

BOOL CMulTextObj::Load(CArchive& ar)
{
    return LoadRecord(ar, nullptr);
}

// The context must really be a CDocTables pointer: the cast from void* cannot check it.
BOOL CMulTextObj::LoadWithContext(CArchive& ar, void* pContext)
{
    return LoadRecord(ar, static_cast<CDocTables*>(pContext));
}

// A null pSource reads the record as it is; with source tables the fonts are also converted and
// the tables imported.
BOOL CMulTextObj::LoadRecord(CArchive& ar, CDocTables* pSource)
{
    // The refusal comes before the first read, so the archive still stands at the record's type
    // id.
    if (!mul_text_serialize::CanLoadSlotVersion(GetDocData())) {
        ResetContent();
        DeleteTextState();
        return FALSE;
    }
    ResetContent();
    try {
        ReadRecordBody(ar, pSource);
    } catch (CException* pException) {
        // Resetting before the decision leaves a usable empty slot on both ways out, the FALSE
        // answer and the rethrow.
        ResetToInvariants();
        if (!mul_text_serialize::IsDamage(pException))
            throw;
        // The exception ends here, so it is freed here; the rethrow above leaves that to whoever
        // catches it.
        pException->Delete();
        return FALSE;
    }
    FinishSlotLoad();
    return TRUE;
}

void CMulTextObj::ReadRecordBody(CArchive& ar, CDocTables* pSource)
{
    WORD wTypeId = 0;
    // Steps past the type id that Save puts ahead of the base record.
    ar >> wTypeId;
    if (!(pSource != nullptr ? CDrawableObj::LoadWithContext(ar, pSource) : CDrawableObj::Load(ar)))
        text_storage::ThrowDamage();
    LONG arrExtents[4] = {};
    for (LONG& nValue : arrExtents)
        ar >> nValue;
    m_nLayoutHeight = arrExtents[0];
    m_nLayoutWidth = arrExtents[1];
    m_nContentHeight = arrExtents[2];
    m_nContentWidth = arrExtents[3];
    ReadTextChars(ar);
    LoadRunLists(ar);
    // The range covers the whole text, so the characters and run lists have to be loaded first.
    if (pSource != nullptr)
        RepairAndConvertFonts(0, GetLength());
    ReadArchiveObjects(ar, pSource);
    // A slot without a final mark keeps its last record at its length.
    (void)ReadArchiveParagraphs(ar, pSource, GetLength(), /*bFieldsFlag=*/FALSE);
    if (pSource != nullptr)
        ImportDocTables(pSource);
    // The width keeps its mark until this point because the tail comes last. Without the mark
    // nothing more is read; with it, 0x800003E8 becomes 1000 again.
    if ((static_cast<DWORD>(m_nLayoutWidth) & mul_text_serialize::kTailFollows) != 0) {
        LONG nEmptySize = 0;
        LONG nFlags = 0;
        ar >> nEmptySize >> nFlags;
        m_nEmptyFontSize = nEmptySize;
        m_nStreamFlags = nFlags;
        m_nLayoutWidth = static_cast<int>(static_cast<DWORD>(m_nLayoutWidth) & ~mul_text_serialize::kTailFollows);
    }
    CheckSlotInvariants();
}

void CMulTextObj::CheckSlotInvariants()
{
    text_storage::CheckInvariants(*this, 0, GetLength());
    // A record without paragraphs is accepted and given a default one. Only this new paragraph
    // gets the slot's line rule; loaded ones keep what they stored.
    if (m_listParagraphs.GetCount() == 0) {
        m_listParagraphs.SetAt(0, new CParaInfo);
        UseSlotLineRule();
    }
}

// Rows are not stored, so layout starts again from one dirty row. Relayout then replaces the
// loaded layout width and content height, while the layout height survives.
void CMulTextObj::FinishSlotLoad()
{
    RebuildWordSegments();
    CreateSingleRow(ROW_PARA_START | ROW_DIRTY);
    Relayout(0);
}

// ---- the stream form

BOOL CMulTextObj::SaveToStream(CEasyFile* pFile)
{
    const WORD wTypeId = kTypeId;
    pFile->Write(&wTypeId, sizeof(wTypeId));
    {
        // The archive buffers its output, so it must be closed before the direct writes to the
        // same file go on, or the bytes would land out of order.
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        (void)CDrawableObj::Save(ar);
        ar.Close();
    }
    LONG arrExtents[4] = {};
    WriteExtents(arrExtents);
    pFile->Write(arrExtents, sizeof(arrExtents));
    m_text.WriteTo(pFile);
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        SaveRunLists(ar);
        ar.Close();
    }
    WriteObjectsToStream(pFile);
    const LONG nParagraphs = m_listParagraphs.GetCount();
    pFile->Write(&nParagraphs, sizeof(nParagraphs));
    WriteParagraphEntriesToStream(pFile);
    // The flag has to be set before the tail is written, since it tells the reader that the list
    // follows. It stays set in the slot, so a later Save stores it as well.
    m_nStreamFlags |= mul_text_serialize::kSpareFontsFollow;
    const int32_t arrTail[2] = {m_nEmptyFontSize, m_nStreamFlags};
    pFile->Write(arrTail, sizeof(arrTail));
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    (void)m_listSpareFonts.Save(ar);
    ar.Close();
    return TRUE;
}

BOOL CMulTextObj::LoadFromStream(CEasyFile* pFile)
{
    if (!mul_text_serialize::CanLoadSlotVersion(GetDocData())) {
        ResetContent();
        DeleteTextState();
        return FALSE;
    }
    ResetContent();
    try {
        ReadStreamBody(pFile);
    } catch (CException* pException) {
        ResetToInvariants();
        if (!mul_text_serialize::IsDamage(pException))
            throw;
        pException->Delete();
        return FALSE;
    }
    FinishSlotLoad();
    // Relayout has already taken the height of the first font it found, so this is reached only
    // when there was none or its height was 0.
    if (m_nEmptyFontSize == 0) {
        CFontInfo* pFont = GetLength() > 0 ? GetFontAt(0) : nullptr;
        if (pFont != nullptr) {
            pFont->Realize();
            m_nEmptyFontSize = pFont->GetLineHeight();
        }
    }
    return TRUE;
}

// The characters' stream form; unlike the editable text's, a slot's may be empty.
void CMulTextObj::ReadStreamChars(CEasyFile* pFile)
{
    // Looks ahead at the marker and count, six bytes in all. A count of 0 leaves the file just
    // after them; otherwise it seeks back, so that ReadFrom meets the marker again.
    CFile* pRaw = pFile->GetFile();
    const ULONGLONG nAt = pRaw->GetPosition();
    WORD wMarker = 0;
    LONG nCount = 0;
    // A short read throws endOfFile, which LoadFromStream passes on rather than answering FALSE.
    if (pFile->Read(&wMarker, sizeof(wMarker)) != sizeof(wMarker) || pFile->ReadInt32(&nCount) != sizeof(nCount))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    if (nCount == 0) {
        m_text.SetLength(0);
        return;
    }
    pRaw->Seek(static_cast<LONGLONG>(nAt), CFile::begin);
    if (!m_text.ReadFrom(pFile))
        text_storage::ThrowDamage();
}

void CMulTextObj::ReadStreamBody(CEasyFile* pFile)
{
    ReadStreamHeader(pFile);
    m_nLayoutHeight = ReadStreamLong(pFile);
    m_nLayoutWidth = ReadStreamLong(pFile);
    m_nContentHeight = ReadStreamLong(pFile);
    m_nContentWidth = ReadStreamLong(pFile);
    ReadStreamChars(pFile);
    ReadStreamRunLists(pFile);
    ReadStreamObjects(pFile);
    // A slot without a final mark keeps its last entry at its length.
    (void)ReadStreamParagraphs(pFile, GetLength(), /*bFieldsFlag=*/FALSE);
    if ((static_cast<DWORD>(m_nLayoutWidth) & mul_text_serialize::kTailFollows) != 0) {
        m_nEmptyFontSize = ReadStreamLong(pFile);
        m_nStreamFlags = ReadStreamLong(pFile);
        m_nLayoutWidth = static_cast<int>(static_cast<DWORD>(m_nLayoutWidth) & ~mul_text_serialize::kTailFollows);
        if ((m_nStreamFlags & mul_text_serialize::kSpareFontsFollow) != 0) {
            // Clears fonts left from earlier use of the slot before the stored list is read.
            m_listSpareFonts.RemoveAll();
            CPoolArchive ar(pFile->GetFile(), CArchive::load);
            if (!m_listSpareFonts.Load(ar))
                text_storage::ThrowDamage();
            ar.Close();
        }
    }
    CheckSlotInvariants();
}
