// The object list of a page inside the container record, and the transfer form of one page.

#include <vector>

#include "Pg/board/PgCollect.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/ui/Document.h"
#include "slides/PageStreamParts.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"

namespace rich_text_objects {

using namespace page_stream;

// An object-list entry head: type id, two rectangles, object id and the part length.
constexpr ULONGLONG kObjectEntryHeadBytes = 2 + 16 + 16 + 4 + 4;
// LoadObjectEntry lets this type through without asking for its version, and LoadKnownObject
// creates a board in its place.
constexpr WORD kRichTextTypeIdLegacyGraph = 28000;

} // namespace rich_text_objects

void CRichTextObj::SavePageObjects(CEasyFile* pFile, const CPageInfo* pPage)
{
    // The count comes first and the entries follow in list order, which is how LoadPageObjects
    // reads them back.
    pFile->WriteLong(pPage->GetObjectCount());
    for (CDrawableObj* pObject : pPage->GetObjects())
        SaveObjectEntry(pFile, pObject);
}

void CRichTextObj::SaveObjectEntry(CEasyFile* pFile, CDrawableObj* pObject)
{
    auto* pStandIn = dynamic_cast<CRectObj*>(pObject);
    if (pStandIn != nullptr && pStandIn->HasRawRecord()) {
        // The object this program could not read goes back as it came, where it now stands.
        const CRawObjectRecord raw = pStandIn->GetRecordToWrite();
        pFile->WriteWord(raw.wTypeId);
        rich_text_objects::WriteRect(pFile, raw.rcBounds);
        rich_text_objects::WriteRect(pFile, raw.rcSecond);
        pFile->WriteLong(pObject->GetObjectId());
        // The length is known here and written directly. In the ordinary branch it is the part
        // writer that deals with this field.
        pFile->WriteLong(static_cast<LONG>(raw.arrBytes.size()));
        pFile->Write(raw.arrBytes.data(), static_cast<UINT>(raw.arrBytes.size()));
        return;
    }
    RECT rcBounds = {0, 0, 0, 0};
    pObject->GetBounds(&rcBounds);
    pFile->WriteWord(pObject->GetTypeId());
    rich_text_objects::WriteRect(pFile, rcBounds);
    rich_text_objects::WriteRect(pFile, pObject->GetSecondRect());
    pFile->WriteLong(pObject->GetObjectId());
    // Opened after the id, where the length field belongs, and kept in scope until SaveToStream
    // has written the object's bytes.
    rich_text_objects::CPartWriter part(pFile);
    // A failure throws, so the save does not carry on past an entry that is incomplete.
    if (!pObject->SaveToStream(pFile))
        AfxThrowArchiveException(CArchiveException::genericException);
}

void CRichTextObj::LoadPageObjects(CEasyFile* pFile, CPageInfo* pPage, ULONGLONG nPartEnd)
{
    using namespace rich_text_objects;
    const LONG nCount = ReadPageLong(pFile);
    // The difference is unsigned, so a position at or past the end of the part is turned into 0
    // first.
    const ULONGLONG nRoom = nPartEnd > Position(pFile) ? nPartEnd - Position(pFile) : 0;
    // An entry takes at least its 42-byte head, so 420 bytes of room allow 10 entries and a count
    // of 11 is refused before the loop starts.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > nRoom / kObjectEntryHeadBytes)
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    for (LONG i = 0; i < nCount; ++i) {
        CDrawableObj* pObject = LoadObjectEntry(pFile, nPartEnd);
        // The page holds what it accepts. An object it refuses would have no owner, so it is
        // destroyed here and loading goes on.
        if (!pPage->AddObject(pObject))
            DestroyDrawableObject(pObject);
    }
}

CDrawableObj* CRichTextObj::LoadObjectEntry(CEasyFile* pFile, ULONGLONG nPartEnd)
{
    using namespace rich_text_objects;
    CRawObjectRecord raw;
    ReadPageBytes(pFile, &raw.wTypeId, sizeof(raw.wTypeId));
    raw.rcBounds = ReadRect(pFile);
    raw.rcSecond = ReadRect(pFile);
    const LONG nStoredId = ReadPageLong(pFile);
    const ULONGLONG nEnd = ReadPartEnd(pFile, nPartEnd);
    // Kept so that the raw bytes can be read from the beginning of the part after a reader has
    // failed somewhere inside it.
    const ULONGLONG nStart = Position(pFile);
    CDrawableObj* pObject = nullptr;
    // An old function graph (28000) is read into a geometry board; one the board cannot read
    // stands in as an object this program cannot show, and is kept.
    // The data being read holds the file's class versions; the document's own may be older.
    CDocData* pDocData = GetDocData();
    if (raw.wTypeId == kRichTextTypeIdLegacyGraph ||
        (pDocData != nullptr && pDocData->CanLoadObjectVersion(raw.wTypeId) == 1))
        pObject = LoadKnownObject(pFile, raw.wTypeId, nStoredId, nEnd);
    if (pObject == nullptr) {
        SeekTo(pFile, nStart);
        raw.arrBytes.resize(static_cast<size_t>(nEnd - nStart));
        ReadPageBytes(pFile, raw.arrBytes.data(), static_cast<UINT>(raw.arrBytes.size()));
        const BOOL bNewer = pDocData != nullptr && raw.wTypeId != kRichTextTypeIdLegacyGraph &&
                            pDocData->IsNewerObjectForm(raw.wTypeId);
        pObject = MakeSubstitute(std::move(raw), nStoredId);
        if (auto* pStandIn = dynamic_cast<CRectObj*>(pObject))
            pStandIn->SetDamaged(!bNewer);
    }
    // The next entry starts at the end of the part, whether the reader stopped early or the bytes
    // were read raw.
    SeekTo(pFile, nEnd);
    return pObject;
}

CDrawableObj* CRichTextObj::LoadKnownObject(CEasyFile* pFile, WORD wTypeId, LONG nStoredId, ULONGLONG nEnd)
{
    const BOOL bLegacyGraph = wTypeId == rich_text_objects::kRichTextTypeIdLegacyGraph;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = GetDocument();
    create.wTypeId = bLegacyGraph ? static_cast<WORD>(CPgCollect::kTypeId) : wTypeId;
    CLoadModeScope loadMode(GetDocument(), kLoadModeDocument);
    CDrawableObj* pObject = CreateDrawableObject(GetDocument(), &create);
    if (pObject == nullptr)
        return nullptr;
    // The stored id is given to an object that creation left without one, and not over an id it
    // already has.
    if (pObject->GetObjectId() == -1 && nStoredId != -1)
        pObject->SetObjectIdDirect(nStoredId);
    pObject->SetParent(this);
    BOOL bLoaded = FALSE;
    try {
        CStoredRecordScope record(nEnd);
        if (bLegacyGraph) {
            auto* pBoard = dynamic_cast<CPgCollect*>(pObject);
            bLoaded = pBoard != nullptr && pBoard->LoadLegacyGraph(pFile);
        } else {
            bLoaded = pObject->LoadFromStream(pFile);
        }
    } catch (CArchiveException* e) {
        // A record that its own reader cannot read stands in as an unreadable object.
        e->Delete();
    }
    // Reading beyond the part counts as failure even if the reader reported success, since those
    // bytes belong to the next entry. Stopping short is accepted.
    if (!bLoaded || rich_text_objects::Position(pFile) > nEnd) {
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
    // The rectangles and the id of the entry's head are set after the base data is read from the
    // bytes, so the head has the last word.
    pStandIn->SetPlaceholderRect(raw.rcBounds.left, raw.rcBounds.top, raw.rcBounds.right, raw.rcBounds.bottom);
    pStandIn->SetSecondRect(raw.rcSecond);
    pStandIn->SetObjectIdDirect(nStoredId);
    // Has to come last: it moves raw away, and the lines above still read its bytes and
    // rectangles.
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
    rich_text_objects::CStreamModeScope modes(pDocData, 0, 0);
    // The order is page data, object count, objects; ReadPageFromStream depends on it.
    pPage->SaveToStream(pFile, pDocData);
    pFile->WriteLong(pPage->GetObjectCount());
    // What was written directly must reach the file before the archive starts writing to it
    // through its own buffer.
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
    rich_text_objects::CStreamModeScope modes(pDocData, 0, 0);
    auto pPage = std::make_unique<CPageInfo>();
    pPage->LoadFromStream(pFile, pDocData);
    // The page gets a fresh id from this container's counter, so a copy read back beside its
    // source does not share an id with it.
    pPage->AssignNewPageId(GetPageIdCounter());
    const LONG nCount = ReadPageLong(pFile);
    // An object takes at least two bytes in the archive, which bounds the count before the loop.
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > rich_text_objects::BytesLeft(pFile) / sizeof(WORD))
        ThrowPageRecordDamaged(pFile, CArchiveException::badIndex);
    CArchive ar(pFile->GetFile(), CArchive::load);
    for (LONG i = 0; i < nCount; ++i) {
        // No table context: the caller maps the objects onto its tables once the page is read.
        CDrawableObj* pObject = ReadObjectFromArchive(&ar, nullptr, this, FALSE);
        // An object that does not read leaves its bytes unread: what follows cannot be trusted.
        if (pObject == nullptr)
            ThrowPageRecordDamaged(pFile, CArchiveException::badClass);
        if (!pPage->AddObject(pObject))
            DestroyDrawableObject(pObject);
    }
    ar.Close();
    // Reached after the whole page has been read, so a transfer that throws does not mark the
    // document as modified.
    if (auto* pDocument = dynamic_cast<CDocument*>(GetDocument()))
        pDocument->SetModifiedFlag();
    return pPage;
}
