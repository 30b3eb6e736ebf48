// The archive and stream records of editable texts.

#include "text/TextEditObj.h"

#include <algorithm>
#include <string>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "text/ArchiveBlocks.h"
#include "text/FieldInfo.h"
#include "text/MathStyle.h"
#include "text/ParaInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditRow.h"
#include "text/TextState.h"
#include "text/TextStorage.h"

namespace text_serialize {

// Bit 31 of the paragraph count announces the field list.
constexpr DWORD kFieldsFollow = 0x80000000u;
// A paragraph record takes at least its LONG position, which is four bytes; the count checks use
// this floor before any record is read.
constexpr UINT kMinParagraphBytes = 4;
constexpr UINT kMinObjectBytes = 6;
constexpr UINT kFieldArchiveBuffer = 4096;
// Stream records up to this writer version hold single-byte text.
constexpr DWORD kLastSingleByteVersion = 0x03010407;

} // namespace text_serialize

// Answers TRUE without a document, or when the lookup gives a negative result. Otherwise it must
// give exactly 1 with a nonzero version, so a class listed with version 0 is refused. Both loaders
// ask this before they read a byte.
BOOL CTextEditObj::CanLoadThisVersion() const
{
    const CDocData* pData = GetDocData();
    if (pData == nullptr)
        return TRUE;
    DWORD dwVersion = 0;
    const int nFound = pData->LookupFileClassVersion(kTypeId, &dwVersion, nullptr);
    return nFound < 0 || (nFound == 1 && dwVersion != 0);
}

void CTextEditObj::ReadTextChars(CArchive& ar)
{
    // The marker word stands ahead of the units and is read only to step past it, so that
    // ReadUnits starts at the right byte.
    WORD wMarker = 0;
    ar >> wMarker;
    std::u16string units;
    text_storage::ReadUnits(ar, TRUE, &units);
    m_text = CText(units.data(), static_cast<int>(units.size()));
}

// Runs after the characters are in m_text, because GetLength() bounds the object positions and the
// paragraph keys. The last key is GetLength() - 1, so an empty text gives -1 and accepts no
// paragraph.
void CTextEditObj::ReadObjectsAndParagraphs(CArchive& ar, CDocTables* pSource)
{
    ReadArchiveObjects(ar, pSource);
    const DWORD dwParagraphs = ReadArchiveParagraphs(ar, pSource, GetLength() - 1, /*bFieldsFlag=*/TRUE);
    if ((dwParagraphs & text_serialize::kFieldsFollow) != 0) {
        ar >> m_nFieldPrefix;
        if (!m_listFields.Load(ar))
            text_storage::ThrowDamage();
        // The loaded fields still lack an owner and a place in the document's field table; this
        // step gives them both or drops them.
        AdoptLoadedFields();
    }
}

// Each object stands at a U+000F of its own.
void CTextEditObj::ReadArchiveObjects(CArchive& ar, CDocTables* pSource)
{
    LONG nObjects = 0;
    ar >> nObjects;
    // Positions may not repeat, so a text of n characters holds at most n objects.
    if (nObjects < 0 || nObjects > GetLength())
        text_storage::ThrowDamage();
    RequireArchiveRecords(ar, static_cast<ULONGLONG>(nObjects), text_serialize::kMinObjectBytes);
    for (LONG i = 0; i < nObjects; ++i) {
        LONG nPos = 0;
        ar >> nPos;
        CDrawableObj* pObject = text_storage::ReadEmbeddedObject(*this, ar, pSource);
        if (pObject == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        // Until SetObjectAt takes it, the object belongs to this loop, so it is destroyed here
        // before the throw. A second object at an occupied position counts as damage.
        if (nPos < 0 || nPos >= GetLength() || GetObjectAt(nPos) != nullptr) {
            DestroyDrawableObject(pObject);
            text_storage::ThrowDamage();
        }
        SetObjectAt(nPos, pObject);
    }
}

// The paragraph records, keyed from 0 to nLastKey; answers the stored count word, whose bit 31
// announces the field list when bFieldsFlag.
DWORD CTextEditObj::ReadArchiveParagraphs(CArchive& ar, CDocTables* pSource, int nLastKey, BOOL bFieldsFlag)
{
    DWORD dwParagraphs = 0;
    ar >> dwParagraphs;
    // With the flag, 0x80000003 means three paragraphs and a field list. Without it, bit 31 stays
    // in the count, and the limit below then rejects such a word.
    const DWORD nParagraphs = bFieldsFlag ? dwParagraphs & ~text_serialize::kFieldsFollow : dwParagraphs;
    // Keys are unique, so nLastKey + 1 is the most there can be. The clamp to 0 keeps a negative
    // limit from turning into a huge DWORD.
    if (nParagraphs > static_cast<DWORD>(std::max(nLastKey + 1, 0)))
        text_storage::ThrowDamage();
    RequireArchiveRecords(ar, nParagraphs, text_serialize::kMinParagraphBytes);
    for (DWORD i = 0; i < nParagraphs; ++i) {
        LONG nPos = 0;
        ar >> nPos;
        if (nPos < 0 || nPos > nLastKey || m_listParagraphs.GetAt(nPos) != nullptr)
            text_storage::ThrowDamage();
        auto* pPara = new CParaInfo;
        // The paragraph enters the list before it is read, so that a failed read leaves it
        // reachable from the list and not just from this local pointer.
        m_listParagraphs.SetAt(nPos, pPara);
        // With source tables the paragraph is read against them; without them it loads from the
        // archive alone.
        const BOOL bRead = pSource != nullptr ? pPara->LoadWithContext(ar, pSource) : pPara->Load(ar);
        if (!bRead)
            text_storage::ThrowDamage();
    }
    return dwParagraphs;
}

// Gives each loaded field this text as its owner and enters it in the document's field table. An
// object of another class is deleted, and its node stays with a null pointer. Without a document
// no field can be registered, so all of them are deleted and the list is emptied.
void CTextEditObj::AdoptLoadedFields()
{
    CDocData* pData = GetDocData();
    for (LRObjectNode* pNode = m_listFields.GetHead(); pNode != nullptr; pNode = pNode->pNext) {
        auto* pField = dynamic_cast<CFieldInfoEx*>(pNode->pObject);
        if (pData != nullptr && pField != nullptr) {
            pField->SetOwner(this);
            pData->GetFieldTable().Add(pField);
        } else {
            delete pNode->pObject;
            // Cleared at once, so that no later walk or RemoveAll meets the deleted object.
            pNode->pObject = nullptr;
        }
    }
    if (pData == nullptr)
        m_listFields.RemoveAll();
}

// The order here is the archive format: type id, base record, height, width, characters, run
// lists, objects, paragraphs, fields. LoadArchive reads in the same order, with no tags between
// the parts, so a change on one side needs the same change on the other.
BOOL CTextEditObj::Save(CArchive& ar)
{
    ar << kTypeId;
    (void)CDrawableObj::Save(ar);
    ar << static_cast<LONG>(m_nLayoutHeight) << static_cast<LONG>(m_nLayoutWidth);
    m_text.Store(ar);
    SaveRunLists(ar);
    ar << static_cast<LONG>(m_listObjects.GetCount());
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        ar << pNode->nIndex;
        text_storage::WriteEmbeddedObject(*this, ar, dynamic_cast<CDrawableObj*>(pNode->pObject));
    }
    SaveParagraphsAndFields(ar);
    return TRUE;
}

// Shared by the archive and stream forms. LoadRunLists must match it list for list.
void CTextEditObj::SaveRunLists(CArchive& ar)
{
    (void)m_pLatinFonts->Save(ar);
    (void)m_pAsianFonts->Save(ar);
    (void)m_listFont.Save(ar);
    (void)m_listColor.Save(ar);
    (void)m_listSpacing.Save(ar);
    (void)m_listTriples.Save(ar);
    // This paste format has room for two more lists. They are written empty to keep the layout,
    // and LoadRunLists reads and discards them under the same condition.
    if (GetTextViewSite()->IsQuintorPasteFormat()) {
        CILongList legacy;
        (void)legacy.Save(ar);
        (void)legacy.Save(ar);
    }
}

void CTextEditObj::LoadRunLists(CArchive& ar)
{
    if (!m_pLatinFonts->Load(ar) || !m_pAsianFonts->Load(ar) || !m_listFont.Load(ar) || !m_listColor.Load(ar) ||
        !m_listSpacing.Load(ar) || !m_listTriples.Load(ar))
        text_storage::ThrowDamage();
    if (GetTextViewSite()->IsQuintorPasteFormat()) {
        CILongList legacy;
        (void)legacy.Load(ar);
        // Emptied between the loads, so that the second one does not start with the first one's
        // entries.
        legacy.RemoveAll();
        (void)legacy.Load(ar);
    }
}

void CTextEditObj::SaveParagraphsAndFields(CArchive& ar)
{
    // Bit 31 is set even when there are no fields, so the prefix and the field list always follow.
    // Three paragraphs are stored as 0x80000003.
    ar << (static_cast<DWORD>(m_listParagraphs.GetCount()) | text_serialize::kFieldsFollow);
    for (IObNode* pNode = m_listParagraphs.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        ar << pNode->nIndex;
        (void)static_cast<CParaInfo*>(pNode->pObject)->Save(ar);
    }
    ar << m_nFieldPrefix;
    (void)m_listFields.Save(ar);
}

BOOL CTextEditObj::Load(CArchive& ar)
{
    return LoadArchive(ar, nullptr);
}

// The context must be a CDocTables or null, since the cast is unchecked. Null loads exactly as
// Load does.
BOOL CTextEditObj::LoadWithContext(CArchive& ar, void* pContext)
{
    return LoadArchive(ar, static_cast<CDocTables*>(pContext));
}

// Has two ways to fail. A refused version clears the text, deletes its state and answers FALSE
// with the archive untouched. Damage or a short archive throws, after the partly loaded content is
// cleared. With pSource the fonts are also repaired and converted, and the source's tables are
// imported once the whole record is in.
BOOL CTextEditObj::LoadArchive(CArchive& ar, CDocTables* pSource)
{
    if (!CanLoadThisVersion()) {
        ResetContent();
        DeleteTextState();
        return FALSE;
    }
    ResetContent();
    try {
        WORD wTypeId = 0;
        // Read to step past it; the value is not compared with kTypeId.
        ar >> wTypeId;
        if (!CDrawableObj::Load(ar))
            text_storage::ThrowDamage();
        LONG nHeight = 0;
        LONG nWidth = 0;
        ar >> nHeight >> nWidth;
        m_nLayoutHeight = nHeight;
        m_nLayoutWidth = nWidth;
        ReadTextChars(ar);
        LoadRunLists(ar);
        if (pSource != nullptr)
            RepairAndConvertFonts(0, GetLength());
        ReadObjectsAndParagraphs(ar, pSource);
        if (pSource != nullptr)
            ImportDocTables(pSource);
        text_storage::CheckInvariants(*this, 0, GetLength());
    } catch (...) {
        // Drops whatever was loaded before the failure, so that the caller's handler does not find
        // half a text.
        ResetContent();
        throw;
    }
    // Layout starts only after the record is complete and checked. It stands outside the try
    // block, so a failure here does not clear the content.
    FinishLoad(/*bEnsureMark=*/FALSE);
    return TRUE;
}

void CTextEditObj::RepairAndConvertFonts(int nPos, int nCount)
{
    CDocData* pData = GetDocData();
    RepairFontRuns(pData, nPos, nCount, m_pLatinFonts.get());
    RepairFontRuns(pData, nPos, nCount, m_pAsianFonts.get());
    // The symbol conversion takes both the characters and m_listFont, so that list is repaired
    // last, when the conversion has finished with it.
    ConvertSymbolFontRuns(&m_text, &m_listFont, pData);
    RepairFontRuns(pData, nPos, nCount, &m_listFont);
}

// Rebuilds what the record does not hold: word segments, rows and a valid caret. The stream loader
// asks for a final paragraph mark, the archive loader does not. The mark is also left out when the
// parent is a kTypeIdTableAlt object.
void CTextEditObj::FinishLoad(BOOL bEnsureMark)
{
    RebuildWordSegments();
    // The layout starts from one dirty row. The mark is added before Relayout, so that it is laid
    // out with the rest.
    CreateSingleRow(ROW_PARA_START | ROW_DIRTY);
    auto* pParent = dynamic_cast<CDrawableObj*>(GetParent());
    if (bEnsureMark && (pParent == nullptr || pParent->GetTypeId() != kTypeIdTableAlt))
        EnsureFinalParagraphMark();
    Relayout(0);
    if (m_pState != nullptr) {
        const int nLength = GetLength();
        // The caret of an earlier, longer text may lie past the end: with 10 characters, index 10
        // or more becomes 9. An empty text leaves it as it is.
        if (m_pState->GetCaretIndex() >= nLength && nLength > 0)
            m_pState->SetCaretIndex(nLength - 1);
    }
}

// ---- the stream record

// The stream form's embedded objects: their count, then each position with its object.
void CTextEditObj::WriteObjectsToStream(CEasyFile* pFile)
{
    const LONG nObjects = m_listObjects.GetCount();
    pFile->Write(&nObjects, sizeof(nObjects));
    for (IObNode* pNode = m_listObjects.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        // Copied into a LONG so that four bytes are stored, as ReadStreamLong expects.
        const LONG nPos = pNode->nIndex;
        pFile->Write(&nPos, sizeof(nPos));
        text_storage::WriteEmbeddedObjectToStream(*this, pFile, dynamic_cast<CDrawableObj*>(pNode->pObject));
    }
}

// The stream form's paragraphs after their count word: each position with its paragraph.
void CTextEditObj::WriteParagraphEntriesToStream(CEasyFile* pFile)
{
    for (IObNode* pNode = m_listParagraphs.GetHeadNode(); pNode != nullptr; pNode = pNode->pNext) {
        const LONG nPos = pNode->nIndex;
        pFile->Write(&nPos, sizeof(nPos));
        static_cast<CParaInfo*>(pNode->pObject)->WriteToStream(*pFile);
    }
}

// Mixes direct writes with short-lived archives on the same file. Its order is that of Save, and
// ReadStreamRecord must follow it.
BOOL CTextEditObj::SaveToStream(CEasyFile* pFile)
{
    const WORD wTypeId = kTypeId;
    pFile->Write(&wTypeId, sizeof(wTypeId));
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        (void)CDrawableObj::Save(ar);
        // The archive buffers its output. It is closed before the next direct write, or the extent
        // could land ahead of the base record.
        ar.Close();
    }
    // Height first, then width, as ReadStreamRecord takes them.
    const LONG arrExtent[2] = {m_nLayoutHeight, m_nLayoutWidth};
    pFile->Write(arrExtent, sizeof(arrExtent));
    m_text.WriteTo(pFile);
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::store);
        SaveRunLists(ar);
        ar.Close();
    }
    WriteObjectsToStream(pFile);
    const DWORD dwParagraphs = static_cast<DWORD>(m_listParagraphs.GetCount()) | text_serialize::kFieldsFollow;
    pFile->Write(&dwParagraphs, sizeof(dwParagraphs));
    WriteParagraphEntriesToStream(pFile);
    // Stored at the member's own size but read back with ReadStreamLong, so the member must stay
    // four bytes wide.
    pFile->Write(&m_nFieldPrefix, sizeof(m_nFieldPrefix));
    CPoolArchive ar(pFile->GetFile(), CArchive::store);
    (void)m_listFields.Save(ar);
    ar.Close();
    return TRUE;
}

// Fails in the same two ways as LoadArchive: FALSE for a refused version, an exception for damage,
// with the content cleared in both cases.
BOOL CTextEditObj::LoadFromStream(CEasyFile* pFile)
{
    if (!CanLoadThisVersion()) {
        ResetContent();
        DeleteTextState();
        return FALSE;
    }
    ResetContent();
    try {
        ReadStreamRecord(pFile);
    } catch (...) {
        ResetContent();
        throw;
    }
    FinishLoad(/*bEnsureMark=*/TRUE);
    return TRUE;
}

// ---- the pieces both stream records read

LONG CTextEditObj::ReadStreamLong(CEasyFile* pFile)
{
    LONG n = 0;
    // A short read throws, so a truncated stream cannot pass as a zero.
    if (pFile->ReadInt32(&n) != sizeof(n))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return n;
}

// The bytes from the file position to the end. The readers divide this by a minimum record size to
// refuse impossible counts, so direct reads must have left the position exact.
ULONGLONG CTextEditObj::StreamBytesLeft(CEasyFile* pFile)
{
    CFile* pRaw = pFile->GetFile();
    return pRaw->GetLength() - pRaw->GetPosition();
}

void CTextEditObj::ReadStreamHeader(CEasyFile* pFile)
{
    WORD wTypeId = 0;
    if (pFile->Read(&wTypeId, sizeof(wTypeId)) != sizeof(wTypeId))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CPoolArchive ar(pFile->GetFile(), CArchive::load);
    if (!CDrawableObj::Load(ar))
        text_storage::ThrowDamage();
    // A loading archive may read ahead into its buffer. The direct reads that follow count on
    // Close leaving the file just after the last byte consumed.
    ar.Close();
}

// After the characters: their conversion from a single-byte writer, the run lists and the
// font repair.
void CTextEditObj::ReadStreamRunLists(CEasyFile* pFile)
{
    const CDocData* pData = GetDocData();
    // The limit is inclusive: 0x03010407 is converted, 0x03010408 is not. The conversion comes
    // first because it can change the length, which the font repair and the later position checks
    // use.
    if (pData != nullptr && pData->GetWriterVersion() <= text_serialize::kLastSingleByteVersion)
        m_text.ConvertDoubleByte(GetTextUICodePage());
    {
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        LoadRunLists(ar);
        ar.Close();
    }
    RepairAndConvertFonts(0, GetLength());
}

// Each object stands at a U+000F of its own.
void CTextEditObj::ReadStreamObjects(CEasyFile* pFile)
{
    const LONG nObjects = ReadStreamLong(pFile);
    // The count must fit both the text and the file: with 60 bytes left, at most 10 objects of 6
    // bytes are accepted.
    if (nObjects < 0 || nObjects > GetLength() ||
        static_cast<ULONGLONG>(nObjects) > StreamBytesLeft(pFile) / text_serialize::kMinObjectBytes)
        text_storage::ThrowDamage();
    for (LONG i = 0; i < nObjects; ++i) {
        const LONG nPos = ReadStreamLong(pFile);
        CDrawableObj* pObject = text_storage::ReadEmbeddedObjectFromStream(*this, pFile);
        if (pObject == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        if (nPos < 0 || nPos >= GetLength() || GetObjectAt(nPos) != nullptr) {
            DestroyDrawableObject(pObject);
            text_storage::ThrowDamage();
        }
        SetObjectAt(nPos, pObject);
    }
}

// The paragraph entries, keyed from 0 to nLastKey; answers the stored count word, whose bit 31
// announces the field list when bFieldsFlag.
DWORD CTextEditObj::ReadStreamParagraphs(CEasyFile* pFile, int nLastKey, BOOL bFieldsFlag)
{
    const DWORD dwParagraphs = static_cast<DWORD>(ReadStreamLong(pFile));
    const DWORD nParagraphs = bFieldsFlag ? dwParagraphs & ~text_serialize::kFieldsFollow : dwParagraphs;
    // The same key limit as in the archive form, plus a check against the bytes left. It runs
    // before the loop creates a paragraph.
    if (nParagraphs > static_cast<DWORD>(std::max(nLastKey + 1, 0)) ||
        nParagraphs > StreamBytesLeft(pFile) / text_serialize::kMinParagraphBytes)
        text_storage::ThrowDamage();
    for (DWORD i = 0; i < nParagraphs; ++i) {
        const LONG nPos = ReadStreamLong(pFile);
        if (nPos < 0 || nPos > nLastKey || m_listParagraphs.GetAt(nPos) != nullptr)
            text_storage::ThrowDamage();
        auto* pPara = new CParaInfo;
        m_listParagraphs.SetAt(nPos, pPara);
        if (!pPara->ReadFromStream(*pFile))
            text_storage::ThrowDamage();
    }
    return dwParagraphs;
}

// Reads what SaveToStream wrote and throws on damage; the cleanup is left to LoadFromStream.
// Characters come first, since the objects and paragraphs are checked against their number.
void CTextEditObj::ReadStreamRecord(CEasyFile* pFile)
{
    ReadStreamHeader(pFile);
    m_nLayoutHeight = ReadStreamLong(pFile);
    m_nLayoutWidth = ReadStreamLong(pFile);
    if (!m_text.ReadFrom(pFile))
        text_storage::ThrowDamage();
    ReadStreamRunLists(pFile);
    ReadStreamObjects(pFile);
    const DWORD dwParagraphs = ReadStreamParagraphs(pFile, GetLength() - 1, /*bFieldsFlag=*/TRUE);
    if ((dwParagraphs & text_serialize::kFieldsFollow) != 0) {
        m_nFieldPrefix = ReadStreamLong(pFile);
        CPoolArchive ar(pFile->GetFile(), CArchive::load);
        if (!m_listFields.Load(ar))
            text_storage::ThrowDamage();
        ar.Close();
        AdoptLoadedFields();
    }
    text_storage::CheckInvariants(*this, 0, GetLength());
}

void CTextEditObj::WriteState(CEasyFile* pFile)
{
    (void)SaveToStream(pFile);
}

// Has no result to return, so a refused version, which LoadFromStream reports as FALSE, becomes an
// exception here.
void CTextEditObj::ReadState(CEasyFile* pFile, void* /*pContext*/)
{
    if (!LoadFromStream(pFile))
        text_storage::ThrowDamage();
}
