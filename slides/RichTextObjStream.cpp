// The container record in the document stream, the page entries and object lists inside it,
// and the transfer form of one page.

#include <vector>

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"

namespace rich_text_stream {

inline constexpr WCHAR kTagDataStart[] = u"RichText Data Start";
inline constexpr WCHAR kTagPageInfo[] = u"PageInfo";
inline constexpr WCHAR kTagRichText[] = u"RichText";
inline constexpr WCHAR kTagDataEnd[] = u"RichTextObj Data End";
constexpr UINT kTagCapacity = 64;
// An object-list entry head: type id, two rectangles, object id and the part length.
constexpr ULONGLONG kObjectEntryHeadBytes = 2 + 16 + 16 + 4 + 4;
// A page entry: its two part lengths at the least.
constexpr ULONGLONG kPageEntryMinBytes = 8;
constexpr WORD kTypeIdLegacyGraph = 28000;

const BYTE kZeroBlock[kRichTextZeroBlock] = {};

ULONGLONG Position(CEasyFile* pFile)
{
    return pFile->GetFile()->GetPosition();
}

ULONGLONG BytesLeft(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    const ULONGLONG nLength = pStream->GetLength(), nPosition = pStream->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}

void SeekTo(CEasyFile* pFile, ULONGLONG nPosition)
{
    pFile->GetFile()->Seek(static_cast<LONGLONG>(nPosition), CFile::begin);
}

void SkipZeros(CEasyFile* pFile)
{
    BYTE zeros[kRichTextZeroBlock];
    ReadPageBytes(pFile, zeros, sizeof(zeros));
}

void ExpectTag(CEasyFile* pFile, const WCHAR* pszTag)
{
    WCHAR szTag[kTagCapacity] = {};
    ReadStringIntoField(pFile, szTag, kTagCapacity);
    if (CString(szTag) != pszTag)
        ThrowPageRecordDamaged(pFile, CArchiveException::badSchema);
}

// A length-prefixed part being written: the length is patched once the part stands.
class CPartWriter {
public:
    explicit CPartWriter(CEasyFile* pFile) : m_pFile(pFile), m_nLengthAt(Position(pFile)) { pFile->WriteLong(0); }
    ~CPartWriter()
    {
        const LONG nLength = static_cast<LONG>(Position(m_pFile) - m_nLengthAt - sizeof(LONG));
        m_pFile->WriteAt(static_cast<int>(m_nLengthAt), &nLength, sizeof(nLength));
    }
    CPartWriter(const CPartWriter&) = delete;
    CPartWriter& operator=(const CPartWriter&) = delete;

private:
    CEasyFile* m_pFile;
    ULONGLONG m_nLengthAt;
};

// Reads a part's length and answers where the part ends; a part past the data (or past the
// enclosing part) is damage.
ULONGLONG ReadPartEnd(CEasyFile* pFile, ULONGLONG nLimit)
{
    const LONG nLength = ReadPageLong(pFile);
    const ULONGLONG nStart = Position(pFile);
    if (nLength < 0 || static_cast<ULONGLONG>(nLength) > BytesLeft(pFile) || nStart + nLength > nLimit)
        ThrowPageRecordDamaged(pFile, CArchiveException::endOfFile);
    return nStart + static_cast<ULONGLONG>(nLength);
}

// A reader that went past its part has misread it.
void EndPart(CEasyFile* pFile, ULONGLONG nEnd)
{
    if (Position(pFile) > nEnd)
        ThrowPageRecordDamaged(pFile, CArchiveException::endOfFile);
    SeekTo(pFile, nEnd);
}

RECT ReadRect(CEasyFile* pFile)
{
    RECT rc;
    rc.left = ReadPageLong(pFile);
    rc.top = ReadPageLong(pFile);
    rc.right = ReadPageLong(pFile);
    rc.bottom = ReadPageLong(pFile);
    return rc;
}

void WriteRect(CEasyFile* pFile, const RECT& rc)
{
    pFile->WriteLong(rc.left);
    pFile->WriteLong(rc.top);
    pFile->WriteLong(rc.right);
    pFile->WriteLong(rc.bottom);
}

// Sets the two stream mode flags of the document data for a scope.
class CStreamModeScope {
public:
    CStreamModeScope(CDocData* pDocData, int nIndexMode, int nInlineMode) : m_pDocData(pDocData)
    {
        if (m_pDocData == nullptr)
            return;
        m_nIndex = m_pDocData->GetSaveFlag(kSaveFlagIndex);
        m_nInline = m_pDocData->GetSaveFlag(kSaveFlagInline);
        m_pDocData->SetSaveFlag(kSaveFlagIndex, nIndexMode);
        m_pDocData->SetSaveFlag(kSaveFlagInline, nInlineMode);
    }
    ~CStreamModeScope()
    {
        if (m_pDocData == nullptr)
            return;
        m_pDocData->SetSaveFlag(kSaveFlagIndex, m_nIndex);
        m_pDocData->SetSaveFlag(kSaveFlagInline, m_nInline);
    }
    CStreamModeScope(const CStreamModeScope&) = delete;
    CStreamModeScope& operator=(const CStreamModeScope&) = delete;

private:
    CDocData* m_pDocData;
    int m_nIndex = 0;
    int m_nInline = 0;
};

// 1 when objects of the type can be read, -1 when the type is not registered, 0 when the
// document's writer has a newer form of it than this program reads.
// FIXME: the application shell's document answers this (CQLDoc::CanLoadObjectVersion) once
// it has the class-version check; until then the registry and the file's table decide.
int CanLoadObjectVersion(CDocData* pDocData, WORD wTypeId)
{
    if (GetClassForTypeId(wTypeId) == nullptr)
        return -1;
    DWORD dwOurs = 0, dwFile = 0, dwFileCompat = 0;
    if (pDocData != nullptr && LookupTypeVersion(wTypeId, &dwOurs) &&
        pDocData->LookupFileClassVersion(wTypeId, &dwFile, &dwFileCompat) == 1 && dwFileCompat > dwOurs)
        return 0;
    return 1;
}

} // namespace rich_text_stream

BOOL CRichTextObj::IsProgressWanted() const
{
    CDocData* pDocData = GetDocData();
    return pDocData != nullptr && pDocData->GetProgressFlag() == 1 ? TRUE : FALSE;
}

// ---- saving

BOOL CRichTextObj::SaveToStream(CEasyFile* pFile)
{
    using namespace rich_text_stream;
    pFile->WriteWord(kTypeId);
    {
        CPartWriter record(pFile);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
        pFile->WriteStringW(kTagDataStart);
        pFile->WriteStringW(kTagPageInfo);
        pFile->WriteLong(GetPageCount());
        for (int i = 0; i < GetPageCount(); ++i)
            SavePage(pFile, i);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
        pFile->WriteStringW(kTagRichText);
        pFile->WriteLong(m_nKind);
        pFile->WriteLong(m_nHeaderFooterFlags);
        pFile->WriteLong(m_nDisplayOption);
        pFile->WriteStringW(m_szDateText);
        pFile->WriteStringW(m_szSecondText);
        pFile->WriteStringW(m_szPageNumberText);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
        m_showSettings.Save(pFile);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
        pFile->WriteStringW(kTagDataEnd);
        pFile->Write(kZeroBlock, sizeof(kZeroBlock));
    }
    pFile->GetFile()->Flush();
    return TRUE;
}

void CRichTextObj::SavePage(CEasyFile* pFile, int nPage)
{
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        AfxThrowInvalidArgException();
    CDocData* pDocData = GetDocData();
    rich_text_stream::CStreamModeScope modes(pDocData, 1, 0);
    {
        rich_text_stream::CPartWriter part(pFile);
        pPage->SaveToStream(pFile, pDocData);
        pPage->SaveAnimationItems(pFile);
        pPage->SaveAssociations(pFile);
    }
    rich_text_stream::CPartWriter part(pFile);
    SavePageObjects(pFile, pPage);
}

void CRichTextObj::SavePageObjects(CEasyFile* pFile, const CPageInfo* pPage)
{
    pFile->WriteLong(pPage->GetObjectCount());
    for (CDrawableObj* pObject : pPage->GetObjects())
        SaveObjectEntry(pFile, pObject);
}

void CRichTextObj::SaveObjectEntry(CEasyFile* pFile, CDrawableObj* pObject)
{
    auto* pStandIn = dynamic_cast<CRectObj*>(pObject);
    if (pStandIn != nullptr && pStandIn->HasRawRecord()) {
        // The object this program could not read goes back as it came.
        const CRawObjectRecord& raw = pStandIn->GetRawRecord();
        pFile->WriteWord(raw.wTypeId);
        rich_text_stream::WriteRect(pFile, raw.rcBounds);
        rich_text_stream::WriteRect(pFile, raw.rcSecond);
        pFile->WriteLong(pObject->GetObjectId());
        pFile->WriteLong(static_cast<LONG>(raw.arrBytes.size()));
        pFile->Write(raw.arrBytes.data(), static_cast<UINT>(raw.arrBytes.size()));
        return;
    }
    RECT rcBounds = {0, 0, 0, 0};
    pObject->GetBounds(&rcBounds);
    pFile->WriteWord(pObject->GetTypeId());
    rich_text_stream::WriteRect(pFile, rcBounds);
    rich_text_stream::WriteRect(pFile, pObject->GetSecondRect());
    pFile->WriteLong(pObject->GetObjectId());
    rich_text_stream::CPartWriter part(pFile);
    if (!pObject->SaveToStream(pFile))
        AfxThrowArchiveException(CArchiveException::genericException);
}

// ---- loading

BOOL CRichTextObj::LoadFromStream(CEasyFile* pFile)
{
    const BOOL bProgress = IsProgressWanted();
    if (bProgress)
        pFile->BeginProgress();
    try {
        LoadRecord(pFile);
    } catch (...) {
        if (bProgress)
            pFile->EndProgress();
        throw;
    }
    if (bProgress)
        pFile->EndProgress();
    return TRUE;
}

void CRichTextObj::LoadRecord(CEasyFile* pFile)
{
    using namespace rich_text_stream;
    WORD wClassId = 0;
    ReadPageBytes(pFile, &wClassId, sizeof(wClassId));
    const ULONGLONG nEnd = ReadPartEnd(pFile, ~0ULL);
    DeleteAllPages();
    SkipZeros(pFile);
    ExpectTag(pFile, kTagDataStart);
    ExpectTag(pFile, kTagPageInfo);
    const LONG nPages = ReadPageLong(pFile);
    if (nPages < 0 || static_cast<ULONGLONG>(nPages) > BytesLeft(pFile) / kPageEntryMinBytes)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    for (LONG i = 0; i < nPages; ++i)
        AppendPage(LoadPage(pFile));
    RenumberPages();
    SkipZeros(pFile);
    ExpectTag(pFile, kTagRichText);
    const LONG nKind = ReadPageLong(pFile);
    if (nKind < kPageKindSlides || nKind > kPageKindCount)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    m_nKind = static_cast<int>(nKind);
    m_nHeaderFooterFlags = ReadPageLong(pFile);
    m_nDisplayOption = ReadPageLong(pFile);
    ReadStringIntoField(pFile, m_szDateText, kContainerTextUnits);
    ReadStringIntoField(pFile, m_szSecondText, kContainerTextUnits);
    ReadStringIntoField(pFile, m_szPageNumberText, kContainerTextUnits);
    SkipZeros(pFile);
    CDocData* pDocData = GetDocData();
    if (pDocData == nullptr || pDocData->GetWriterVersion() > kShowSettingsWriterVersion) {
        m_showSettings.Load(pFile);
        SkipZeros(pFile);
    }
    ExpectTag(pFile, kTagDataEnd);
    EndPart(pFile, nEnd);
}

std::unique_ptr<CPageInfo> CRichTextObj::LoadPage(CEasyFile* pFile)
{
    using namespace rich_text_stream;
    CDocData* pDocData = GetDocData();
    CStreamModeScope modes(pDocData, 1, 0);
    auto pPage = std::make_unique<CPageInfo>();
    const ULONGLONG nRecordEnd = ReadPartEnd(pFile, ~0ULL);
    pPage->LoadFromStream(pFile, pDocData);
    pPage->LoadAnimationItems(pFile);
    pPage->LoadAssociations(pFile);
    EndPart(pFile, nRecordEnd);
    const ULONGLONG nObjectsEnd = ReadPartEnd(pFile, ~0ULL);
    LoadPageObjects(pFile, pPage.get(), nObjectsEnd);
    EndPart(pFile, nObjectsEnd);
    CPageIdCounter& counter = GetPageIdCounter();
    if (pPage->GetPageId() == -1)
        pPage->AssignNewPageId(counter);
    else
        counter.RaiseAbove(pPage->GetPageId());
    return pPage;
}

void CRichTextObj::LoadPageObjects(CEasyFile* pFile, CPageInfo* pPage, ULONGLONG nPartEnd)
{
    using namespace rich_text_stream;
    const LONG nCount = ReadPageLong(pFile);
    const ULONGLONG nRoom = nPartEnd > Position(pFile) ? nPartEnd - Position(pFile) : 0;
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > nRoom / kObjectEntryHeadBytes)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    for (LONG i = 0; i < nCount; ++i) {
        CDrawableObj* pObject = LoadObjectEntry(pFile, nPartEnd);
        if (!pPage->AddObject(pObject))
            DestroyDrawableObject(pObject);
    }
}

CDrawableObj* CRichTextObj::LoadObjectEntry(CEasyFile* pFile, ULONGLONG nPartEnd)
{
    using namespace rich_text_stream;
    CRawObjectRecord raw;
    ReadPageBytes(pFile, &raw.wTypeId, sizeof(raw.wTypeId));
    raw.rcBounds = ReadRect(pFile);
    raw.rcSecond = ReadRect(pFile);
    const LONG nStoredId = ReadPageLong(pFile);
    const ULONGLONG nEnd = ReadPartEnd(pFile, nPartEnd);
    const ULONGLONG nStart = Position(pFile);
    CDrawableObj* pObject = nullptr;
    // FIXME: the geometry-board work reads the old function graphs (28000) into a board;
    // until then they stand in as objects this program cannot show, and are kept.
    if (raw.wTypeId != kTypeIdLegacyGraph && CanLoadObjectVersion(GetDocData(), raw.wTypeId) == 1)
        pObject = LoadKnownObject(pFile, raw.wTypeId, nStoredId, nEnd);
    if (pObject == nullptr) {
        SeekTo(pFile, nStart);
        raw.arrBytes.resize(static_cast<size_t>(nEnd - nStart));
        ReadPageBytes(pFile, raw.arrBytes.data(), static_cast<UINT>(raw.arrBytes.size()));
        pObject = MakeSubstitute(std::move(raw), nStoredId);
    }
    SeekTo(pFile, nEnd);
    return pObject;
}

CDrawableObj* CRichTextObj::LoadKnownObject(CEasyFile* pFile, WORD wTypeId, LONG nStoredId, ULONGLONG nEnd)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = GetDocument();
    create.wTypeId = wTypeId;
    CLoadModeScope loadMode(GetDocument(), kLoadModeDocument);
    CDrawableObj* pObject = CreateDrawableObject(GetDocument(), &create);
    if (pObject == nullptr)
        return nullptr;
    if (pObject->GetObjectId() == -1 && nStoredId != -1)
        pObject->SetObjectIdDirect(nStoredId);
    pObject->SetParent(this);
    BOOL bLoaded = FALSE;
    try {
        bLoaded = pObject->LoadFromStream(pFile);
    } catch (CArchiveException* e) {
        // A record that its own reader cannot read stands in as an unreadable object.
        e->Delete();
    }
    if (!bLoaded || rich_text_stream::Position(pFile) > nEnd) {
        DestroyDrawableObject(pObject);
        return nullptr;
    }
    return pObject;
}

CDrawableObj* CRichTextObj::MakeSubstitute(CRawObjectRecord raw, LONG nStoredId)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = GetDocument();
    create.wTypeId = CRectObj::kTypeId;
    CLoadModeScope loadMode(GetDocument(), kLoadModeDocument);
    CDrawableObj* pCreated = GetDocument() != nullptr ? CreateDrawableObject(GetDocument(), &create) : nullptr;
    auto* pStandIn = pCreated != nullptr ? dynamic_cast<CRectObj*>(pCreated) : new CRectObj;
    pStandIn->SetParent(this);
    pStandIn->LoadDrawableBaseFromRecord(raw.arrBytes);
    pStandIn->SetPlaceholderRect(raw.rcBounds.left, raw.rcBounds.top, raw.rcBounds.right, raw.rcBounds.bottom);
    pStandIn->SetSecondRect(raw.rcSecond);
    pStandIn->SetObjectIdDirect(nStoredId);
    pStandIn->SetRawRecord(std::move(raw));
    return pStandIn;
}

// ---- the transfer form

void CRichTextObj::WritePageToStream(CEasyFile* pFile, int nPage)
{
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        AfxThrowInvalidArgException();
    CDocData* pDocData = GetDocData();
    rich_text_stream::CStreamModeScope modes(pDocData, 0, 0);
    pPage->SaveToStream(pFile, pDocData);
    pFile->WriteLong(pPage->GetObjectCount());
    pFile->GetFile()->Flush();
    CArchive ar(pFile->GetFile(), CArchive::store);
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        if (WriteObjectToArchiveAsIs(pObject, &ar, nullptr) == 0)
            AfxThrowArchiveException(CArchiveException::genericException);
    }
    ar.Close();
}

std::unique_ptr<CPageInfo> CRichTextObj::ReadPageFromStream(CEasyFile* pFile)
{
    CDocData* pDocData = GetDocData();
    rich_text_stream::CStreamModeScope modes(pDocData, 0, 0);
    auto pPage = std::make_unique<CPageInfo>();
    pPage->LoadFromStream(pFile, pDocData);
    pPage->AssignNewPageId(GetPageIdCounter());
    const LONG nCount = ReadPageLong(pFile);
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > rich_text_stream::BytesLeft(pFile) / sizeof(WORD))
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    CArchive ar(pFile->GetFile(), CArchive::load);
    for (LONG i = 0; i < nCount; ++i) {
        CDrawableObj* pObject = ReadObjectFromArchive(&ar, GetDocument(), this, FALSE);
        if (pObject == nullptr)
            continue;
        if (!pPage->AddObject(pObject))
            DestroyDrawableObject(pObject);
    }
    ar.Close();
    return pPage;
}
