// The board's document stream record and copy record, and the resolution of stored parent
// ids after a load or a paste.

#include "Pg/board/PgCollect.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgInterface.h"
#include "Pg/PgStream.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "platform/base/Debug.h"
#include "framework/ImportFormatVersion.h"
#include "platform/base/Exception.h"
#include "platform/base/MessageBox.h"

namespace pg_collect_serialize {

constexpr UINT kIdsNewerGeometry = 1394;
// Serves two tests. Versions above it carry the coordinate state; versions equal to it or above
// carry the draw order list. So 0x301 itself has the list but loads with default coordinate
// settings.
constexpr DWORD kVersionDrawOrder = 0x301;
constexpr DWORD kVersionHighlights = 0x320;
// The least a stored element takes: its class id, object id and base record.
constexpr UINT kElementEntryBytes = 2 + 4 + kPgBaseRecordSize;

// The version of the board class the document being read stores; 0 when its table lacks the
// class, and the newest when it has no table at all.
DWORD StoredBoardVersion(CDocumentSite* pDoc, BOOL* pbHasTable)
{
    DWORD dwVersion = 0;
    DWORD dwVersion2 = 0;
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    // A negative answer means no version table, and a null document counts as that too; 1 means
    // the class was found. Both "no table" and "class not in the table" return 0, so callers must
    // look at *pbHasTable before they judge the version.
    const int nFound = pData != nullptr ? pData->LookupFileClassVersion(CPgCollect::kTypeId, &dwVersion, &dwVersion2) : -1;
    *pbHasTable = nFound >= 0;
    return nFound == 1 ? dwVersion : 0;
}

int CanLoadClass(CDocumentSite* pDoc, WORD wClass)
{
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    return pData != nullptr ? pData->CanLoadObjectVersion(wClass) : 1;
}

// Only a class the file says a newer program wrote is newer; any other class this program
// cannot make is a damaged class word.
BOOL IsNewerClass(CDocumentSite* pDoc, WORD wClass)
{
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    return pData != nullptr && pData->IsNewerObjectForm(wClass);
}

// The board's elements by id, the first of each id as a walk of the list finds it.
std::unordered_map<LONG, CPgBase*> IndexById(const std::vector<CPgBase*>& arrElements)
{
    std::unordered_map<LONG, CPgBase*> index;
    index.reserve(arrElements.size());
    for (CPgBase* pElement : arrElements)
        index.emplace(pElement->GetObjectId(), pElement);
    return index;
}

// Sets one of the board's members (its id index, whether it is reading) for a scope.
template <typename T>
class CValueScope {
public:
    CValueScope(T& slot, T value) : m_slot(slot), m_previous(slot) { m_slot = value; }
    // Runs when an exception passes through as well. The id index scopes rely on this, because
    // m_pIdIndex points at a local map that dies with the same block.
    ~CValueScope() { m_slot = m_previous; }
    CValueScope(const CValueScope&) = delete;
    CValueScope& operator=(const CValueScope&) = delete;

private:
    T& m_slot;
    T m_previous;
};
using CIdIndexScope = CValueScope<const std::unordered_map<LONG, CPgBase*>*>;

} // namespace pg_collect_serialize

// ---- Element lists by id

void CPgCollect::WriteIdList(CEasyFile* pFile, const std::vector<CPgBase*>& list) const
{
    pFile->WriteLong(static_cast<LONG>(list.size()));
    for (CPgBase* pHandle : list)
        pFile->WriteLong(pHandle->GetObjectId());
}

// Rebuilds a list from stored ids in stored order. Every id is consumed even when no element
// answers to it, so the fields after the list stay aligned. With ids 4, 9, 4 and no element 9, the
// list holds element 4 once.
void CPgCollect::ReadIdList(CEasyFile* pFile, std::vector<CPgBase*>& list, BOOL bElementsOnly)
{
    list.clear();
    const LONG nCount = PgReadCount(pFile, sizeof(LONG));
    if (nCount <= 0)
        return;
    const std::unordered_map<LONG, CPgBase*> index = pg_collect_serialize::IndexById(m_arrObjects);
    const pg_collect_serialize::CIdIndexScope scope(m_pIdIndex, &index);
    std::unordered_set<const CPgBase*> setListed;
    for (LONG i = 0; i < nCount; ++i) {
        const LONG nId = pFile->ReadLong();
        CPgBase* pHandle = nullptr;
        if (bElementsOnly) {
            const auto it = index.find(nId);
            pHandle = it != index.end() ? it->second : nullptr;
        } else {
            // The id map is asked first, so an id noted through MapIdToImpl wins over an element
            // of the board that carries the same number.
            pHandle = FindInIdMap(nId);
            if (pHandle == nullptr)
                pHandle = FindObjectByIdInLists(nId);
        }
        if (pHandle != nullptr && setListed.insert(pHandle).second)
            list.push_back(pHandle);
    }
}

// The element joins the board before its record is read, so that if the read fails, DeleteAll in
// ReadElements finds it among the board's elements.
CPgBase* CPgCollect::CreateStoredElement(WORD wClass)
{
    CPgBase* pHandle = CreatePgObject(wClass, 0, GetDocument(), this);
    if (pHandle != nullptr)
        AppendElement(pHandle);
    return pHandle;
}

// Reads a count, then a class word and a record per element, in the paste form or the document
// form. Failure empties the board and gives FALSE; a count of zero gives TRUE and no elements.
BOOL CPgCollect::ReadElements(CEasyFile* pFile, BOOL bPaste)
{
    const LONG nCount = PgReadCount(pFile, pg_collect_serialize::kElementEntryBytes);
    for (LONG i = 0; i < nCount; ++i) {
        const WORD wClass = pFile->ReadWord();
        CPgBase* pHandle = nullptr;
        if (pg_collect_serialize::CanLoadClass(GetDocument(), wClass) == 1)
            pHandle = CreateStoredElement(wClass);
        if (pHandle == nullptr) {
            if (pg_collect_serialize::IsNewerClass(GetDocument(), wClass))
                AfxMessageBox(pg_collect_serialize::kIdsNewerGeometry, MB_OK);
            // The elements read so far go as well: with no object to read the record, the place of
            // the next class word is unknown.
            DeleteAll();
            return FALSE;
        }
        if (bPaste) {
            pHandle->LoadForPaste(pFile, 0);
        } else if (!pHandle->LoadFromStream(pFile)) {
            DeleteAll();
            return FALSE;
        }
    }
    return TRUE;
}

// ---- Document stream

BOOL CPgCollect::SaveToStream(CEasyFile* pFile)
{
    // LoadFromStream reads in the order written here: coordinate state, elements, draw order,
    // highlights, letter and suffix. A field added or moved needs a version test there, or older
    // documents are read out of step.
    if (!CPgcCoord::SaveToStream(pFile))
        return FALSE;
    pFile->WriteLong(static_cast<LONG>(m_arrObjects.size()));
    for (CPgBase* pHandle : m_arrObjects) {
        pFile->WriteWord(static_cast<WORD>(pHandle->GetClassTypeId()));
        (void)pHandle->SaveToStream(pFile);
    }
    WriteIdList(pFile, m_arrDrawOrder);
    WriteIdList(pFile, m_arrHighlights);
    pFile->WriteWord(m_wLabelLetter);
    pFile->WriteLong(static_cast<LONG>(m_nLabelSuffix));
    return TRUE;
}

// Empties the board, then reads what the stored version holds. Version 0x300 has its base record
// and elements, 0x301 adds the draw order, anything above 0x301 the coordinate state, and 0x320
// the highlights and label fields. A document without a version table is read as the newest
// layout. Failure shows as FALSE or as an exception.
BOOL CPgCollect::LoadFromStream(CEasyFile* pFile)
{
    using namespace pg_collect_serialize;
    BOOL bHasTable = FALSE;
    const DWORD dwVersion = StoredBoardVersion(GetDocument(), &bHasTable);
    DeleteAll();
    try {
        if (dwVersion > kVersionDrawOrder || !bHasTable) {
            if (!CPgcCoord::LoadFromStream(pFile))
                return FALSE;
        } else {
            if (!CDrawableObj::LoadFromStream(pFile))
                return FALSE;
            SetRect(m_rcBounds);
            SetDefaultSettings();
            UpdateMapping();
        }
        if (!ReadElements(pFile, FALSE))
            return FALSE;
        // Resolution can drop elements, so it runs before the draw order is taken. A copy of
        // m_arrObjects then holds the survivors alone, and the stored id of a dropped element
        // finds nothing in ReadIdList.
        ResolveLoaded();
        ClearSelection();
        if (bHasTable && dwVersion < kVersionDrawOrder) {
            m_arrDrawOrder = m_arrObjects;
        } else {
            ReadIdList(pFile, m_arrDrawOrder, TRUE);
        }
        m_arrHighlights.clear();
        if (!bHasTable || dwVersion >= kVersionHighlights) {
            ReadIdList(pFile, m_arrHighlights, FALSE);
            m_wLabelLetter = pFile->ReadWord();
            m_nLabelSuffix = static_cast<DWORD>(pFile->ReadLong());
        }
    } catch (...) {
        // A damaged record leaves no half-read element behind.
        DeleteAll();
        throw;
    }
    return TRUE;
}

// ---- Copy record

void CPgCollect::SaveForCopy(CEasyFile* pFile)
{
    // The base class is named explicitly: the board's own WriteState calls SaveForCopy, so an
    // unqualified call would recurse without end.
    CPgcCoord::WriteState(pFile);
    pFile->WriteLong(static_cast<LONG>(m_arrObjects.size()));
    for (CPgBase* pHandle : m_arrObjects) {
        pFile->WriteWord(static_cast<WORD>(pHandle->GetClassTypeId()));
        pHandle->SaveForCopy(pFile);
    }
    // A length and a tag announce the lists. LoadForPaste looks for them here and, if they are not
    // there, goes back and takes the element order as the draw order.
    pFile->WriteLong(kPgCopyTagLength);
    pFile->Write(kPgCopyTag, kPgCopyTagLength);
    WriteIdList(pFile, m_arrDrawOrder);
    WriteIdList(pFile, m_arrHighlights);
    pFile->WriteWord(m_wLabelLetter);
    pFile->WriteLong(static_cast<LONG>(m_nLabelSuffix));
}

// Reads a copy record, guided by the import format version and not by the document's class table.
// A refused element or an exception leaves the board empty.
BOOL CPgCollect::LoadForPaste(CEasyFile* pFile)
{
    using namespace pg_collect_serialize;
    const DWORD dwVersion = static_cast<DWORD>(GetImportFormatVersion());
    DeleteAll();
    try {
        if (dwVersion > kVersionDrawOrder) {
            CPgcCoord::ReadState(pFile, nullptr);
        } else {
            CDrawableObj::ReadState(pFile, nullptr);
            SetRect(m_rcBounds);
            SetDefaultSettings();
            UpdateMapping();
        }
        if (GetDocument() != nullptr) {
            // The fresh id is taken after the state has been read, so that read cannot overwrite
            // it. An answer of -1 leaves m_nObjectId as it is.
            const LONG nId = GetDocument()->NewObjectId();
            if (nId != -1)
                m_nObjectId = nId;
        }
        if (!ReadElements(pFile, TRUE))
            return FALSE;
        ClearSelection();
        const ULONGLONG nTagAt = PgPosition(pFile);
        char szTag[kPgCopyTagLength] = {};
        BOOL bTagged = FALSE;
        // The bytes left are checked first, so a short record is not read past its end. The tests
        // stop at the first failure, which may already have consumed the length; PgSeekTo goes
        // back to nTagAt for that reason.
        if (PgBytesLeft(pFile) >= sizeof(LONG) + kPgCopyTagLength && pFile->ReadLong() == kPgCopyTagLength &&
            pFile->Read(szTag, kPgCopyTagLength) == kPgCopyTagLength)
            bTagged = std::memcmp(szTag, kPgCopyTag, kPgCopyTagLength) == 0;
        if (bTagged) {
            ReadIdList(pFile, m_arrDrawOrder, FALSE);
            m_arrHighlights.clear();
            if (dwVersion >= kVersionHighlights) {
                ReadIdList(pFile, m_arrHighlights, FALSE);
                m_wLabelLetter = pFile->ReadWord();
                m_nLabelSuffix = static_cast<DWORD>(pFile->ReadLong());
            }
        } else {
            PgSeekTo(pFile, nTagAt);
            m_arrDrawOrder = m_arrObjects;
            m_arrHighlights.clear();
        }
        UpdateMapping();
        ResolveLoaded();
        // The map is kept until the parents are resolved, then emptied so that a later lookup
        // cannot match an old id.
        m_mapIdToImpl.clear();
    } catch (...) {
        m_mapIdToImpl.clear();
        DeleteAll();
        throw;
    }
    RecomputeAll();
    RECT rc;
    GetBounds(&rc);
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
    UpdateBounds();
    return TRUE;
}

void CPgCollect::WriteState(CEasyFile* pFile)
{
    SaveForCopy(pFile);
}

void CPgCollect::ReadState(CEasyFile* pFile, void* /*pContext*/)
{
    if (!LoadForPaste(pFile))
        AfxThrowArchiveException(CArchiveException::badClass);
}

// ---- Resolution

void CPgCollect::RegisterLoaded(CPgBase* pHandle)
{
    if (pHandle != nullptr && m_setLoaded.insert(pHandle).second)
        m_arrLoaded.push_back(pHandle);
}

void CPgCollect::MapIdToImpl(LONG nOldId, CPgInterface* pImpl)
{
    m_mapIdToImpl[nOldId] = pImpl;
}

CPgBase* CPgCollect::FindInIdMap(LONG nId) const
{
    const auto it = m_mapIdToImpl.find(nId);
    return it != m_mapIdToImpl.end() && it->second != nullptr ? it->second->GetHandle() : nullptr;
}

void CPgCollect::MarkResolved(CPgBase* pHandle)
{
    if (m_setResolved.insert(pHandle).second)
        m_arrResolved.push_back(pHandle);
}

BOOL CPgCollect::IsResolved(const CPgBase* pHandle) const
{
    return m_setResolved.count(pHandle) != 0 ? TRUE : FALSE;
}

// Lets the registered handles find their parents, drops the elements that could not, and relinks
// the ends of those that remain. It must run after the last element is read, so that the index
// holds every possible parent whatever the order in the stream.
void CPgCollect::ResolveLoaded()
{
    m_arrResolved.clear();
    m_setResolved.clear();
    std::vector<CPgBase*> arrUnresolved;
    {
        // Resolving adds no element to the list and takes none from it: one index serves all.
        const std::unordered_map<LONG, CPgBase*> index = pg_collect_serialize::IndexById(m_arrObjects);
        const pg_collect_serialize::CIdIndexScope scope(m_pIdIndex, &index);
        // A resolution may register further handles (sub-points); the list is walked by index.
        for (size_t i = 0; i < m_arrLoaded.size(); ++i) {
            CPgBase* pHandle = m_arrLoaded[i];
            if (IsResolved(pHandle))
                continue;
            if (!pHandle->ResolveParents())
                arrUnresolved.push_back(pHandle);
            // Marked even when it failed, so that it is tried once and listed once.
            MarkResolved(pHandle);
        }
    }
    // Emptied before DropUnresolved, which deletes elements these lists still point at.
    m_arrLoaded.clear();
    m_setLoaded.clear();
    m_arrResolved.clear();
    m_setResolved.clear();
    // Called outside the block above, when m_pIdIndex no longer points at an index that deleting
    // elements would leave out of date.
    DropUnresolved(arrUnresolved);
    RelinkAllEnds();
}

// Every element answers; only those whose parts follow other elements do anything.
void CPgCollect::RelinkAllEnds()
{
    for (CPgBase* pElement : m_arrObjects) {
        if (CPgInterface* pImpl = pElement->GetImpl())
            pImpl->RelinkEnds();
    }
}

// An element whose parents are not on the board goes, with everything built on it; a damaged
// record must not leave an element that follows nothing.
void CPgCollect::DropUnresolved(std::vector<CPgBase*>& arrUnresolved)
{
    if (arrUnresolved.empty())
        return;
    // A registered handle need not be an element of the board; those the board does not hold are
    // passed over.
    std::erase_if(arrUnresolved, [this](CPgBase* p) { return !HoldsObject(p); });
    if (arrUnresolved.empty())
        return;
    BuildDeleteSet(arrUnresolved, FALSE);
    const size_t nDropped = arrUnresolved.size();
    for (auto it = arrUnresolved.rbegin(); it != arrUnresolved.rend(); ++it)
        DeleteObject(*it);
    AfxTrace("Geometry board %d: %d elements whose parents are missing were dropped\n", static_cast<int>(m_nObjectId),
             static_cast<int>(nDropped));
}
