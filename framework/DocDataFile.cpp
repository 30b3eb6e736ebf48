// The document image: writing, the header verdict, reading (also of older writer versions),
// the header rewrite and the probe.

#include <cstring>
#include <new>
#include <vector>

#include "framework/DocData.h"
#include "framework/CmdObject.h"
#include "framework/DocLoadBudget.h"
#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"
#include "framework/EasyFile.h"
#include "framework/PoolArchive.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Time.h"

namespace doc_data_file {

inline constexpr WCHAR kObjectVersion[] = u"Object Version";
inline constexpr WCHAR kObjectVersionEnd[] = u"Object Version End";
inline constexpr WCHAR kUniqueInfo[] = u"Unique Info";
constexpr UINT kZeroBlockSize = 64;
constexpr UINT kUniqueArchiveBuffer = 4096;
// Ten bytes: the type id and its two versions, packed without the padding a struct would have.
constexpr UINT kClassVersionEntryBytes = 2 + 4 + 4;
constexpr DWORD kTime64Mark = 0x8000000Au;
constexpr UINT kOldSkippedValues = 12;
// WriteDocument saves in this order too, so it is part of the file layout; changing it makes
// existing files unreadable.
constexpr int kReadOrder[kPageKindCount] = {kPageKindSlides, kPageKindSlideMasters, kPageKindNotesMasters,
                                            kPageKindHandoutMasters, kPageKindNotesPages};
constexpr int kOldResetOrder[kPageKindCount] = {kPageKindSlideMasters, kPageKindNotesMasters,
                                                kPageKindHandoutMasters, kPageKindSlides, kPageKindNotesPages};
// The slides are missing here because ReadOldBody loads them first. Notes masters are not read
// from old files at all and keep their default pages.
constexpr int kOldReadOrder[] = {kPageKindSlideMasters, kPageKindNotesPages, kPageKindHandoutMasters};

const BYTE kZeros[kZeroBlockSize] = {};
// A document read from memory is read where it lies: the archive hands out the image's own
// bytes instead of copying them into its buffer, each time it is refilled after a table.
// (Over any other file the archive buffers as usual.)
constexpr UINT kLoadInPlace = CArchive::load | CArchive::bInPlace;

[[noreturn]] void ThrowDamaged(CFile* pStream)
{
    AfxThrowArchiveException(CArchiveException::endOfFile, pStream->GetFilePath());
}

void ReadStream(CEasyFile* pFile, void* pBuffer, UINT nCount)
{
    if (pFile->Read(pBuffer, nCount) != nCount)
        ThrowDamaged(pFile->GetFile());
}

void SkipStream(CEasyFile* pFile, UINT nCount)
{
    // The bytes are read rather than seeked over, so a file that ends inside the block is reported
    // as damaged here.
    std::vector<BYTE> skipped(nCount);
    if (nCount != 0)
        ReadStream(pFile, skipped.data(), nCount);
}

void ReadArchive(CArchive& ar, void* pBuffer, UINT nCount)
{
    if (ar.Read(pBuffer, nCount) != nCount)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
}

ULONGLONG StreamBytesLeft(CFile* pStream)
{
    const ULONGLONG nLength = pStream->GetLength(), nPosition = pStream->GetPosition();
    // The comparison keeps the unsigned subtraction from wrapping when the position is at or past
    // the end.
    return nLength > nPosition ? nLength - nPosition : 0;
}

UINT StreamLength(CFile* pStream)
{
    const ULONGLONG nLength = pStream->GetLength();
    // Longer files are capped instead of truncated: a plain cast would turn 5 GB into 1 GB and
    // mislead the header check.
    return nLength > 0xFFFFFFFEu ? 0xFFFFFFFEu : static_cast<UINT>(nLength);
}

bool AreOptionsBlank(const DOCFILEHEADER& header)
{
    for (BYTE b : header.abOptions) {
        if (b != 0xFF)
            return false;
    }
    return true;
}

// While the document is read its tables are the active ones, for records that reach them.
class CActiveTablesScope {
public:
    explicit CActiveTablesScope(CDocTextTables* pTables) : m_pSaved(GetActiveDocTextTables())
    {
        SetActiveDocTextTables(pTables);
    }
    // Restoring in the destructor also covers the exceptions by which a failed load ends.
    ~CActiveTablesScope() { SetActiveDocTextTables(m_pSaved); }
    CActiveTablesScope(const CActiveTablesScope&) = delete;
    CActiveTablesScope& operator=(const CActiveTablesScope&) = delete;

private:
    CDocTextTables* m_pSaved;
};

} // namespace doc_data_file

// ---- writing

void CDocData::WriteClassVersions(CEasyFile* pFile)
{
    // The versions come from the program's own type registry, not from the maps read out of a
    // file, so a saved document describes the forms written now.
    CMapWORDToDWORD& map = GetTypeVersionMap();
    const LONG nCount = static_cast<LONG>(map.GetCount());
    pFile->Write(&nCount, sizeof(nCount));
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        WORD wTypeId = 0;
        DWORD dwVersion = 0, dwVersion2 = 0;
        map.GetNextAssoc(pos, wTypeId, dwVersion);
        LookupTypeVersion2(wTypeId, &dwVersion2);
        BYTE entry[doc_data_file::kClassVersionEntryBytes];
        // The offsets 0, 2 and 6 are the ones ReadClassVersions uses; the two must change
        // together.
        std::memcpy(entry, &wTypeId, 2);
        std::memcpy(entry + 2, &dwVersion, 4);
        std::memcpy(entry + 6, &dwVersion2, 4);
        pFile->Write(entry, sizeof(entry));
    }
}

int CDocData::WriteDocument(CEasyFile* pFile)
{
    // All containers are checked before the first byte is written, so a missing one leaves the
    // stream untouched.
    for (CDocPageContainer* pContainer : m_arrContainers) {
        if (pContainer == nullptr)
            AfxThrowNotSupportedException();
    }
    CFile* pStream = pFile->GetFile();
    pStream->Flush();
    // A document loaded from an older file is also stamped with the current version, since
    // everything below is written in the current form.
    m_header.dwWriterVersion = kDocFileVersion;
    m_header.dwMinReaderVersion = kDocFileVersion;
    m_summary.byFormat = kSummaryFormatUnicode;
    {
        // The archive buffers its output while the code after this block writes to the same stream
        // directly. It must be closed first, or the zero block would land ahead of the buffered
        // bytes.
        CPoolArchive ar(pStream, CArchive::store);
        ar.Write(&m_header, sizeof(m_header));
        ar.Write(&m_summary, sizeof(m_summary));
        CDocTables::Write(ar);
        ar.Write(m_pageSetups, sizeof(m_pageSetups));
        ar.Write(m_arrReserved, sizeof(m_arrReserved));
        ar << m_nNextObjectId << m_nAutoFormulaStyle;
        ar << CTime(m_nCreationTime);
        ar << m_nReservedValue;
        ar.Close();
    }
    // From here on the sequence of zero blocks, tags and parts has to match ReadBody step by step,
    // because the reader has no offsets to find them by.
    pFile->Write(doc_data_file::kZeros, doc_data_file::kZeroBlockSize);
    pFile->WriteCString(CString(doc_data_file::kObjectVersion));
    WriteClassVersions(pFile);
    pFile->WriteCString(CString(doc_data_file::kObjectVersionEnd));
    pFile->Write(doc_data_file::kZeros, doc_data_file::kZeroBlockSize);
    for (int nKind : doc_data_file::kReadOrder) {
        if (!GetContainer(nKind)->SaveToStream(pFile))
            AfxThrowArchiveException(CArchiveException::genericException, pStream->GetFilePath());
    }
    pFile->WriteCString(CString(doc_data_file::kUniqueInfo));
    pFile->Write(doc_data_file::kZeros, doc_data_file::kZeroBlockSize);
    {
        CArchive ar(pStream, CArchive::store, doc_data_file::kUniqueArchiveBuffer);
        WriteUniqueData(ar);
        ar.Close();
    }
    // The header went out before this position was known, so the offset is taken just before the
    // preview is written and patched into the header afterwards.
    m_header.nPreviewOffset = static_cast<LONG>(pStream->GetPosition());
    CDrawableObj* pMasters = GetContainer(kPageKindSlideMasters)->GetContainerDrawable();
    pMasters->SendObjectMessage(kObjMsgWritePreview, 0, reinterpret_cast<LPARAM>(pFile));
    pFile->WriteAt(static_cast<int>(offsetof(DOCFILEHEADER, nPreviewOffset)), &m_header.nPreviewOffset,
                   sizeof(m_header.nPreviewOffset));
    // The patch wrote near the start of the file; this leaves the stream behind the whole image
    // again.
    pStream->SeekToEnd();
    return 1;
}

void CDocData::RewriteHeader(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    pStream->Flush();
    // Header and summary have fixed sizes, so they are overwritten in place without moving what
    // follows. The old position is restored for callers that are in the middle of the stream.
    const ULONGLONG nPosition = pStream->GetPosition();
    pStream->SeekToBegin();
    pFile->Write(&m_header, sizeof(m_header));
    pFile->Write(&m_summary, sizeof(m_summary));
    pStream->Seek(static_cast<LONGLONG>(nPosition), CFile::begin);
}

int CDocData::ProbeFile(CEasyFile* pFile, int* pnFlags)
{
    CFile* pStream = pFile->GetFile();
    const ULONGLONG nLength = pStream->GetLength();
    if (pnFlags != nullptr)
        *pnFlags = 0;
    // A result of -1 with flags still 0 means that the stream was too short or the header could
    // not be read whole; otherwise the flags give the reason.
    if (nLength <= kDocHeaderSize)
        return -1;
    const ULONGLONG nPosition = pStream->GetPosition();
    DOCFILEHEADER header;
    pStream->SeekToBegin();
    const UINT nRead = pStream->Read(&header, sizeof(header));
    // Restored before the read count is judged, so the caller's position survives a short read
    // too. No member of this object is changed by the probe.
    pStream->Seek(static_cast<LONGLONG>(nPosition), CFile::begin);
    if (nRead != sizeof(header))
        return -1;
    const UINT nFlags = header.Check(doc_data_file::StreamLength(pStream));
    if (pnFlags != nullptr)
        *pnFlags = static_cast<int>(nFlags);
    return nFlags == 0 ? 4 : -1;
}

// ---- reading

void CDocData::ShowHeaderVerdict(UINT nFlags)
{
    UINT nMessage = 0;
    // The first match wins: a header that is both damaged and of a newer version is reported as
    // damaged. Flags outside these three raise no message and let reading go on.
    if ((nFlags & kDocCheckDamage) != 0)
        nMessage = IDS_DOC_DAMAGED;
    else if ((nFlags & kDocCheckChecksum) != 0)
        nMessage = IDS_DOC_HEADER_DAMAGED;
    else if ((nFlags & kDocCheckVersion) != 0)
        nMessage = IDS_DOC_NEWER_VERSION;
    if (nMessage == 0)
        return;
    AfxMessageBox(nMessage, MB_OK);
    // The user has been told by now; ReadDocument passes this exception type through without a
    // second message.
    AfxThrowUserException();
}

void CDocData::ReadSummary(CArchive& ar)
{
    doc_data_file::ReadArchive(ar, &m_summary, sizeof(m_summary));
    // The record is read whole whatever its format, then converted in place if its text is not
    // Unicode yet.
    if (m_summary.byFormat != kSummaryFormatUnicode)
        m_summary.ConvertFromAnsi();
}

void CDocData::ReadClassVersions(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    LONG nCount = 0;
    doc_data_file::ReadStream(pFile, &nCount, sizeof(nCount));
    // The count is checked against the bytes left before memory is reserved for it: with 95 bytes
    // left, 9 entries pass and 10 are refused. Dividing the remainder avoids an overflow that
    // multiplying the count could cause.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > doc_data_file::StreamBytesLeft(pStream) / doc_data_file::kClassVersionEntryBytes)
        doc_data_file::ThrowDamaged(pStream);
    ClearFileClassVersions();
    std::vector<BYTE> entries(static_cast<size_t>(nCount) * doc_data_file::kClassVersionEntryBytes);
    if (!entries.empty())
        doc_data_file::ReadStream(pFile, entries.data(), static_cast<UINT>(entries.size()));
    for (size_t at = 0; at < entries.size(); at += doc_data_file::kClassVersionEntryBytes) {
        WORD wTypeId = 0;
        DWORD dwVersion = 0, dwVersion2 = 0;
        std::memcpy(&wTypeId, &entries[at], 2);
        std::memcpy(&dwVersion, &entries[at + 2], 4);
        std::memcpy(&dwVersion2, &entries[at + 6], 4);
        // A type id that occurs twice keeps the values of its last entry.
        m_mapClassVersions.SetAt(wTypeId, dwVersion);
        m_mapClassVersions2.SetAt(wTypeId, dwVersion2);
    }
    // Set only once the entries are in, so a failed read leaves the data without a table. An empty
    // table still counts as one, and its types then look up as 0, not -1.
    m_bHasClassVersions = TRUE;
}

void CDocData::ReadContainers(CEasyFile* pFile)
{
    const int nSavedFlag = m_nProgressFlag;
    try {
        for (int nKind : doc_data_file::kReadOrder) {
            // Slides come first and load with the caller's progress flag; the other kinds load
            // with it at 0. Both the normal and the exception path put the old value back.
            if (nKind != kPageKindSlides)
                m_nProgressFlag = 0;
            CDocPageContainer* pContainer = GetContainer(nKind);
            if (pContainer == nullptr || !pContainer->LoadFromStream(pFile))
                doc_data_file::ThrowDamaged(pFile->GetFile());
        }
    } catch (...) {
        m_nProgressFlag = nSavedFlag;
        throw;
    }
    m_nProgressFlag = nSavedFlag;
}

void CDocData::ReadBody(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    {
        CPoolArchive ar(pStream, doc_data_file::kLoadInPlace);
        doc_data_file::ReadArchive(ar, &m_header, sizeof(m_header));
        ReadSummary(ar);
        // The writer version comes from the header read two steps earlier and decides how the
        // tables are framed, so the header has to be read first.
        CDocTables::Read(ar, m_header.dwWriterVersion);
        doc_data_file::ReadArchive(ar, m_pageSetups, sizeof(m_pageSetups));
        doc_data_file::ReadArchive(ar, m_arrReserved, sizeof(m_arrReserved));
        CTime time;
        ar >> m_nNextObjectId >> m_nAutoFormulaStyle >> time >> m_nReservedValue;
        m_nCreationTime = time.GetTime();
        // The archive reads ahead. Closing it puts the stream back at the first byte not yet
        // consumed, where the direct reads below continue.
        ar.Close();
    }
    doc_data_file::SkipStream(pFile, doc_data_file::kZeroBlockSize);
    CString strTag;
    // The tags are read only to get past them; their text is not compared.
    pFile->ReadCString(&strTag);
    // The table has to be in place before the containers load, so that CanLoadObjectVersion can
    // judge the records in them.
    ReadClassVersions(pFile);
    pFile->ReadCString(&strTag);
    doc_data_file::SkipStream(pFile, doc_data_file::kZeroBlockSize);
    ReadContainers(pFile);
    pFile->ReadCString(&strTag);
    doc_data_file::SkipStream(pFile, doc_data_file::kZeroBlockSize);
    CArchive ar(pStream, CArchive::load, doc_data_file::kUniqueArchiveBuffer);
    ReadUniqueData(ar);
    ar.Close();
}

// Expects m_header to be set and the stream to stand just behind the header, as ReadDocument
// leaves it. The page set-ups, the creation time and the embedded-file store are not read here, so
// those members keep what they had.
void CDocData::ReadOldBody(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    {
        CPoolArchive ar(pStream, doc_data_file::kLoadInPlace);
        ReadSummary(ar);
        CDocTables::Read(ar, m_header.dwWriterVersion);
        BYTE skipped[doc_data_file::kOldSkippedValues];
        ar >> m_nNextObjectId;
        doc_data_file::ReadArchive(ar, skipped, sizeof(skipped));
        ar.Close();
    }
    // A block with its own length in front: a value of 20 means 20 more bytes to pass before the
    // zero block.
    WORD wSkipped = 0;
    doc_data_file::ReadStream(pFile, &wSkipped, sizeof(wSkipped));
    doc_data_file::SkipStream(pFile, wSkipped);
    doc_data_file::SkipStream(pFile, doc_data_file::kZeroBlockSize);
    CString strTag;
    pFile->ReadCString(&strTag);
    ReadClassVersions(pFile);
    pFile->ReadCString(&strTag);
    doc_data_file::SkipStream(pFile, doc_data_file::kZeroBlockSize);

    // All containers get default pages before any is loaded, which also covers the kind the old
    // layout does not supply.
    for (int nKind : doc_data_file::kOldResetOrder) {
        if (GetContainer(nKind) == nullptr)
            doc_data_file::ThrowDamaged(pStream);
        GetContainer(nKind)->ResetToDefaultPages();
    }
    CDocPageContainer* pSlides = GetContainer(kPageKindSlides);
    if (!pSlides->LoadOldFromStream(pFile))
        doc_data_file::ThrowDamaged(pStream);
    const int nSavedFlag = m_nProgressFlag;
    m_nProgressFlag = 0;
    try {
        for (int nKind : doc_data_file::kOldReadOrder) {
            if (!GetContainer(nKind)->LoadOldFromStream(pFile))
                doc_data_file::ThrowDamaged(pStream);
        }
    } catch (...) {
        m_nProgressFlag = nSavedFlag;
        throw;
    }
    m_nProgressFlag = nSavedFlag;
    CDocPageContainer* pNotes = GetContainer(kPageKindNotesPages);
    // The notes pages just read are thrown away; loading them was still needed to reach the
    // handout masters behind them. Each slide then gets a fresh notes page, so three slides give
    // notes pages for indexes 0, 1 and 2.
    pNotes->DeleteAllPages();
    for (int i = 0; i < pSlides->GetPageCount(); ++i)
        pNotes->InsertNotesPageFor(i);
    pSlides->TakeOverFromMasters();
}

int CDocData::ReadDocument(CEasyFile* pFile)
{
    // Both scopes cover the whole load, including the budget checks at its end, and are undone on
    // every way out.
    doc_data_file::CActiveTablesScope activeTables(this);
    const CDocLoadBudgetScope budget;
    try {
        CFile* pStream = pFile->GetFile();
        pStream->SeekToBegin();
        // The header goes into a local first, so a file refused by the verdict leaves m_header
        // untouched.
        DOCFILEHEADER header;
        {
            CPoolArchive ar(pStream, doc_data_file::kLoadInPlace);
            doc_data_file::ReadArchive(ar, &header, sizeof(header));
            ar.Close();
        }
        ShowHeaderVerdict(header.Check(doc_data_file::StreamLength(pStream)));
        SetWriterVersion(header.dwWriterVersion);
        if (header.dwWriterVersion <= kDocOldWriterVersion) {
            // The old body does not read the header again, so it is handed over here and the
            // stream stays behind it.
            m_header = header;
            ReadOldBody(pFile);
            if (IsDocumentLoadOverBudget())
                AfxThrowArchiveException(CArchiveException::badIndex);
            return 1;
        }
        // Options that are 0xFF throughout are replaced in the local copy only. ReadBody reads the
        // header again from the file, blank options included, which is why they are copied back
        // after it.
        if (doc_data_file::AreOptionsBlank(header))
            header.ResetOptions();
        // ReadBody starts with the header itself, unlike the old path.
        pStream->SeekToBegin();
        ReadBody(pFile);
        // A record past the document's bounds stood in for itself; the document is still damage.
        if (IsDocumentLoadOverBudget())
            AfxThrowArchiveException(CArchiveException::badIndex);
        std::memcpy(m_header.abOptions, header.abOptions, sizeof(header.abOptions));
        m_header.dwZero = header.dwZero;
        return 1;
    } catch (CUserException*) {
        throw;
    } catch (CException* e) {
        // Exceptions of this library are thrown as pointers, so the one that ends here has to be
        // deleted.
        e->Delete();
    } catch (const std::bad_alloc&) {
    }
    // Damage anywhere in the body: the file is refused as a whole.
    AfxMessageBox(IDS_DOC_DAMAGED, MB_OK);
    // Throws, so no return value is needed. Members filled before the failure are not rolled back.
    AfxThrowUserException();
}
