// The stored forms of a group (stream, archive, pasted context) and its journal states.

#include "graphics/GroupObj.h"

#include <memory>
#include <utility>
#include <vector>

#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/LegacyGraphReader.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "slides/RectObj.h"

namespace group_stream {

// A child entry head: type id, two rectangles, object id and the record length.
constexpr ULONGLONG kChildHeadBytes = 2 + 16 + 16 + 4 + 4;
// An archive child holds at least its type id.
constexpr ULONGLONG kArchiveChildBytes = 2;
// Groups nest as deep as the user groups groups, a handful of levels in any real document; a
// record nested deeper than this is damage, and reading it would only exhaust the stack.
constexpr int kMaxGroupNesting = 200;

// Counts the group records being read on this thread, one level per reader on the stack.
class CNestingScope {
public:
    CNestingScope()
    {
        if (s_nDepth >= kMaxGroupNesting)
            AfxThrowArchiveException(CArchiveException::badSchema);
        ++s_nDepth;
    }
    ~CNestingScope() { --s_nDepth; }
    CNestingScope(const CNestingScope&) = delete;
    CNestingScope& operator=(const CNestingScope&) = delete;

private:
    static thread_local int s_nDepth;
};
thread_local int CNestingScope::s_nDepth = 0;

// Children read so far; they are destroyed unless the read completes.
class CChildList {
public:
    CChildList() = default;
    ~CChildList()
    {
        for (CDrawableObj* pChild : m_arrChildren)
            DestroyDrawableObject(pChild);
    }
    CChildList(const CChildList&) = delete;
    CChildList& operator=(const CChildList&) = delete;

    void Add(CDrawableObj* pChild) { m_arrChildren.push_back(pChild); }
    std::vector<CDrawableObj*> Release() { return std::exchange(m_arrChildren, {}); }

private:
    std::vector<CDrawableObj*> m_arrChildren;
};

ULONGLONG Position(CEasyFile* pFile)
{
    return pFile->GetFile()->GetPosition();
}

void SeekTo(CEasyFile* pFile, ULONGLONG nPosition)
{
    pFile->GetFile()->Seek(static_cast<LONGLONG>(nPosition), CFile::begin);
}

ULONGLONG BytesLeft(CEasyFile* pFile)
{
    const ULONGLONG nLength = pFile->GetFile()->GetLength();
    const ULONGLONG nPosition = Position(pFile);
    return nLength > nPosition ? nLength - nPosition : 0;
}

ULONGLONG ArchiveBytesLeft(CArchive& ar)
{
    ar.Flush();
    const CFile* pFile = ar.GetFile();
    const ULONGLONG nLength = pFile->GetLength();
    const ULONGLONG nPosition = pFile->GetPosition();
    return nLength > nPosition ? nLength - nPosition : 0;
}

void WriteRect(CEasyFile* pFile, const RECT& rc)
{
    pFile->WriteLong(rc.left);
    pFile->WriteLong(rc.top);
    pFile->WriteLong(rc.right);
    pFile->WriteLong(rc.bottom);
}

RECT ReadRect(CEasyFile* pFile)
{
    RECT rc;
    rc.left = pFile->ReadLong();
    rc.top = pFile->ReadLong();
    rc.right = pFile->ReadLong();
    rc.bottom = pFile->ReadLong();
    return rc;
}

// The class-version check of the data being read: the page container's that holds the group,
// else the document's.
int CanLoadObjectVersion(const CGroupObj* pGroup, WORD wTypeId)
{
    const auto* pContainer = dynamic_cast<const CDocPageContainer*>(pGroup->GetParent());
    CDocData* pDocData = pContainer != nullptr ? pContainer->GetDocData() : nullptr;
    if (pDocData == nullptr && pGroup->GetDocument() != nullptr)
        pDocData = pGroup->GetDocument()->GetDocData();
    return pDocData != nullptr ? pDocData->CanLoadObjectVersion(wTypeId) : -1;
}

CDrawableObj* CreateOfType(CDocumentSite* pDoc, WORD wTypeId)
{
    if (pDoc == nullptr)
        return nullptr;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = pDoc;
    create.wTypeId = wTypeId;
    return CreateDrawableObject(pDoc, &create);
}

} // namespace group_stream

// ---- Stream form

BOOL CGroupObj::SaveToStream(CEasyFile* pFile)
{
    // The common record, in the bytes its archive form writes.
    CDrawableObj::WriteState(pFile);
    pFile->WriteLong(static_cast<LONG>(m_arrChildren.size()));
    for (CDrawableObj* pChild : m_arrChildren)
        SaveChildEntry(pFile, pChild);
    return TRUE;
}

void CGroupObj::SaveChildEntry(CEasyFile* pFile, CDrawableObj* pChild)
{
    auto* pStandIn = dynamic_cast<CRectObj*>(pChild);
    if (pStandIn != nullptr && pStandIn->HasRawRecord()) {
        // A child this program could not read goes back as it came, where it now stands.
        const CRawObjectRecord raw = pStandIn->GetRecordToWrite();
        pFile->WriteWord(raw.wTypeId);
        group_stream::WriteRect(pFile, raw.rcBounds);
        group_stream::WriteRect(pFile, raw.rcSecond);
        pFile->WriteLong(pChild->GetObjectId());
        pFile->WriteLong(static_cast<LONG>(raw.arrBytes.size()));
        if (!raw.arrBytes.empty())
            pFile->Write(raw.arrBytes.data(), static_cast<UINT>(raw.arrBytes.size()));
        return;
    }
    RECT rcBounds = {0, 0, 0, 0};
    pChild->GetBounds(&rcBounds);
    pFile->WriteWord(pChild->GetTypeId());
    group_stream::WriteRect(pFile, rcBounds);
    group_stream::WriteRect(pFile, pChild->GetSecondRect());
    pFile->WriteLong(pChild->GetObjectId());
    const ULONGLONG nLengthAt = group_stream::Position(pFile);
    pFile->WriteLong(0);
    const ULONGLONG nStart = group_stream::Position(pFile);
    if (!pChild->SaveToStream(pFile))
        AfxThrowArchiveException(CArchiveException::genericException);
    const ULONGLONG nEnd = group_stream::Position(pFile);
    const LONG nLength = static_cast<LONG>(nEnd - nStart);
    pFile->WriteAt(static_cast<int>(nLengthAt), &nLength, sizeof(nLength));
}

BOOL CGroupObj::LoadFromStream(CEasyFile* pFile)
{
    group_stream::CNestingScope nesting;
    CDrawableObj::ReadState(pFile, nullptr);
    const LONG nCount = pFile->ReadLong();
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > group_stream::BytesLeft(pFile) / group_stream::kChildHeadBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
    group_stream::CChildList children;
    for (LONG i = 0; i < nCount; ++i)
        children.Add(LoadChildEntry(pFile));
    DestroyChildren();
    m_arrChildren = children.Release();
    return TRUE;
}

CDrawableObj* CGroupObj::LoadChildEntry(CEasyFile* pFile)
{
    WORD wTypeId = pFile->ReadWord();
    const RECT rcBounds = group_stream::ReadRect(pFile);
    const RECT rcSecond = group_stream::ReadRect(pFile);
    const LONG nStoredId = pFile->ReadLong();
    const LONG nLength = pFile->ReadLong();
    // The length steers the seek past the child: it must stay inside the data.
    if (nLength < 0 || static_cast<ULONGLONG>(nLength) > group_stream::BytesLeft(pFile))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const ULONGLONG nStart = group_stream::Position(pFile);
    const ULONGLONG nEnd = nStart + static_cast<ULONGLONG>(nLength);
    const WORD wStoredType = wTypeId;
    if (wTypeId == kTypeIdLegacyGraphRecord)
        wTypeId = kTypeIdGeometryBoardRecord;
    CDrawableObj* pChild = nullptr;
    {
        CLoadModeScope loadMode(GetDocument(), kLoadModeDocument);
        // An old function graph is read into a geometry board; one the board cannot read
        // stands in, and is written back as read.
        if (wStoredType == kTypeIdLegacyGraphRecord || group_stream::CanLoadObjectVersion(this, wTypeId) == 1)
            pChild = LoadKnownChild(pFile, wTypeId, nStoredId, nEnd, wStoredType == kTypeIdLegacyGraphRecord);
        if (pChild == nullptr)
            pChild = MakeStandIn(pFile, wStoredType, rcBounds, rcSecond, nStoredId, nStart, nEnd);
    }
    group_stream::SeekTo(pFile, nEnd);
    pChild->SetParent(GetParent());
    return pChild;
}

CDrawableObj* CGroupObj::LoadKnownChild(CEasyFile* pFile, WORD wTypeId, LONG nStoredId, ULONGLONG nEnd,
                                        BOOL bLegacyGraph)
{
    CDrawableObj* pChild = group_stream::CreateOfType(GetDocument(), wTypeId);
    if (pChild == nullptr)
        return nullptr;
    if (pChild->GetObjectId() == -1 && nStoredId != -1)
        pChild->SetObjectIdDirect(nStoredId);
    pChild->SetParent(GetParent());
    BOOL bLoaded = FALSE;
    try {
        CStoredRecordScope record(nEnd);
        if (bLegacyGraph) {
            auto* pReader = dynamic_cast<CLegacyGraphReader*>(pChild);
            bLoaded = pReader != nullptr && pReader->LoadLegacyGraph(pFile);
        } else {
            bLoaded = pChild->LoadFromStream(pFile);
        }
    } catch (CArchiveException* e) {
        // A record its own reader cannot read stands in as an unreadable child.
        e->Delete();
    }
    if (!bLoaded || group_stream::Position(pFile) > nEnd) {
        DestroyDrawableObject(pChild);
        return nullptr;
    }
    return pChild;
}

CDrawableObj* CGroupObj::MakeStandIn(CEasyFile* pFile, WORD wTypeId, const RECT& rcBounds, const RECT& rcSecond,
                                     LONG nStoredId, ULONGLONG nStart, ULONGLONG nEnd)
{
    CRawObjectRecord raw;
    raw.wTypeId = wTypeId;
    raw.rcBounds = rcBounds;
    raw.rcSecond = rcSecond;
    raw.arrBytes.resize(static_cast<size_t>(nEnd - nStart));
    group_stream::SeekTo(pFile, nStart);
    if (!raw.arrBytes.empty() &&
        pFile->ReadWithoutProgress(raw.arrBytes.data(), static_cast<UINT>(raw.arrBytes.size())) != raw.arrBytes.size())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CDrawableObj* pCreated = group_stream::CreateOfType(GetDocument(), CRectObj::kTypeId);
    auto* pStandIn = pCreated != nullptr ? dynamic_cast<CRectObj*>(pCreated) : nullptr;
    if (pStandIn == nullptr) {
        DestroyDrawableObject(pCreated);
        pStandIn = new CRectObj;
        pStandIn->SetDocument(GetDocument());
    }
    pStandIn->SetParent(GetParent());
    pStandIn->LoadDrawableBaseFromRecord(raw.arrBytes);
    pStandIn->SetPlaceholderRect(rcBounds.left, rcBounds.top, rcBounds.right, rcBounds.bottom);
    pStandIn->SetSecondRect(rcSecond);
    if (nStoredId != -1)
        pStandIn->SetObjectIdDirect(nStoredId);
    pStandIn->SetRawRecord(std::move(raw));
    return pStandIn;
}

// ---- Archive form

BOOL CGroupObj::Save(CArchive& ar)
{
    if (!CDrawableObj::Save(ar))
        return FALSE;
    ar.Flush();
    ar << static_cast<LONG>(m_arrChildren.size());
    const BOOL bSelected = IsSelected();
    for (CDrawableObj* pChild : m_arrChildren) {
        pChild->SetSelected(bSelected);
        if (WriteObjectToArchive(pChild, &ar, nullptr) == 0)
            return FALSE;
    }
    ar.Flush();
    return TRUE;
}

BOOL CGroupObj::Load(CArchive& ar)
{
    group_stream::CNestingScope nesting;
    if (!CDrawableObj::Load(ar))
        return FALSE;
    LONG nCount = 0;
    ar >> nCount;
    if (nCount < 0 ||
        static_cast<ULONGLONG>(nCount) > group_stream::ArchiveBytesLeft(ar) / group_stream::kArchiveChildBytes)
        return FALSE;
    group_stream::CChildList children;
    for (LONG i = 0; i < nCount; ++i) {
        CDrawableObj* pChild = ReadObjectFromArchive(&ar, nullptr, GetParent(), FALSE);
        // A child that is not read leaves the rest of the archive unreadable.
        if (pChild == nullptr)
            return FALSE;
        pChild->SetParent(GetParent());
        children.Add(pChild);
    }
    DestroyChildren();
    m_arrChildren = children.Release();
    UpdateBounds();
    return TRUE;
}

BOOL CGroupObj::LoadWithContext(CArchive& ar, void* pContext)
{
    group_stream::CNestingScope nesting;
    if (!CDrawableObj::LoadWithContext(ar, pContext))
        return FALSE;
    LONG nCount = 0;
    ar >> nCount;
    if (nCount < 0 ||
        static_cast<ULONGLONG>(nCount) > group_stream::ArchiveBytesLeft(ar) / group_stream::kArchiveChildBytes)
        return FALSE;
    if (CDocumentSite* pDoc = GetDocument()) {
        const LONG nNewId = pDoc->NewObjectId();
        if (nNewId != -1)
            m_nObjectId = nNewId;
    }
    group_stream::CChildList children;
    for (LONG i = 0; i < nCount; ++i) {
        WORD wTypeId = 0;
        ar >> wTypeId;
        CDrawableObj* pChild = nullptr;
        {
            CLoadModeScope loadMode(GetDocument(), kLoadModeNormal);
            pChild = group_stream::CreateOfType(GetDocument(), wTypeId);
        }
        if (pChild == nullptr)
            return FALSE;
        children.Add(pChild);
        pChild->SetParent(GetParent());
        if (IsTextFormatKind(wTypeId)) {
            if (!pChild->LoadWithContext(ar, pContext))
                return FALSE;
            continue;
        }
        LONG nLength = 0;
        ar >> nLength;
        if (nLength < 0 || static_cast<ULONGLONG>(nLength) > group_stream::ArchiveBytesLeft(ar))
            return FALSE;
        std::vector<BYTE> arrBytes(static_cast<size_t>(nLength));
        if (nLength > 0 && ar.Read(arrBytes.data(), static_cast<UINT>(nLength)) != static_cast<UINT>(nLength))
            return FALSE;
        CTempMemEasyFile state;
        if (nLength > 0)
            state.Write(arrBytes.data(), static_cast<UINT>(nLength));
        state.GetFile()->SeekToBegin();
        pChild->ReadState(&state, pContext);
    }
    DestroyChildren();
    m_arrChildren = children.Release();
    UpdateBounds();
    return TRUE;
}

// ---- Journal states

// The record is made apart and copied in, so that the length patches never seek inside the
// journal's stream.
BOOL CGroupObj::SaveWholeRecord(CEasyFile* pFile)
{
    CTempMemEasyFile record;
    if (!SaveToStream(&record))
        return FALSE;
    CFile* pRecord = record.GetFile();
    const ULONGLONG nLength = pRecord->GetLength();
    if (nLength > 0xFFFFFFFFu)
        return FALSE;
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    pRecord->SeekToBegin();
    if (!bytes.empty() && pRecord->Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        return FALSE;
    if (!bytes.empty())
        pFile->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    return TRUE;
}

void CGroupObj::LoadWholeRecord(CEasyFile* pFile)
{
    CLoadModeScope loadMode(GetDocument(), kLoadModeDocument);
    if (!LoadFromStream(pFile))
        AfxThrowArchiveException(CArchiveException::genericException);
}

void CGroupObj::SaveUndoState(int nRecordKind)
{
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    // The common record: the group's own field form writes nothing.
    CDrawableObj::WriteState(pFile);
    if (nRecordKind == kUndoKindDeleted) {
        if (!SaveWholeRecord(pFile))
            AfxThrowArchiveException(CArchiveException::genericException);
    } else if (nRecordKind == kUndoKindChanged) {
        for (CDrawableObj* pChild : m_arrChildren)
            pChild->SaveUndoState(kUndoKindChanged);
    }
}

void CGroupObj::RestoreUndoState(int nRecordKind)
{
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    ReadUndoState(pFile, nRecordKind);
    if (nRecordKind == kUndoKindDeleted) {
        LoadWholeRecord(pFile);
    } else if (nRecordKind == kUndoKindChanged) {
        for (CDrawableObj* pChild : m_arrChildren) {
            pChild->SaveRedoState(kUndoKindChanged);
            pChild->RestoreUndoState(kUndoKindChanged);
        }
    }
}

// An inserted group (kind 2 from the library, kind 9 from the creation tool) is made anew on
// redo: its children travel with it.
void CGroupObj::SaveRedoState(int nRecordKind)
{
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    CDrawableObj::WriteState(pFile);
    if (nRecordKind == kUndoKindCreated || nRecordKind == kUndoKindInserted) {
        if (!SaveWholeRecord(pFile))
            AfxThrowArchiveException(CArchiveException::genericException);
    }
}

void CGroupObj::RestoreRedoState(int nRecordKind)
{
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    ReadRedoState(pFile, nRecordKind);
    if (nRecordKind == kUndoKindCreated || nRecordKind == kUndoKindInserted) {
        LoadWholeRecord(pFile);
    } else if (nRecordKind == kUndoKindChanged) {
        for (CDrawableObj* pChild : m_arrChildren)
            pChild->RestoreRedoState(kUndoKindChanged);
    }
}
