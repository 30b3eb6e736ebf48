/*
 * Builds, owns and tears down the in-memory state of a document, and answers questions about the
 * class versions its file stored. The constructors only set defaults; the page containers exist
 * after InitNewDocument, which has to succeed before page content can be loaded or saved.
 * Container lookups go through GetContainer, and the count and drawable queries follow the current
 * kind. The version queries build on each other, from the raw map lookup up to the verdict whether
 * a record is too new. Clipboard tables carry an identity stamp that tells a paste into the same
 * document from one that needs index translation.
 */
#include "framework/DocData.h"

#include <cstring>

#include "framework/DocPageContainer.h"
#include "framework/DrawableObj.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjCreate.h"
#include "framework/UniqueFileArray.h"
#include "platform/base/Archive.h"
#include "platform/base/Registry.h"
#include "platform/base/System.h"
#include "platform/base/Time.h"

IMPLEMENT_DYNCREATE(CDocData, CObject)

namespace doc_data {

inline constexpr WCHAR kOrganizationKey[] = u"Software\\Microsoft\\Windows NT\\CurrentVersion\\";
inline constexpr WCHAR kOrganizationValue[] = u"RegisteredOrganization";
// The order in which a new document makes its containers.
constexpr int kCreationOrder[kPageKindCount] = {kPageKindSlideMasters, kPageKindNotesMasters,
                                                kPageKindHandoutMasters, kPageKindSlides, kPageKindNotesPages};
constexpr int kLayoutSlides = 0;
constexpr int kLayoutNotes = 1;
constexpr int kLayoutHandouts = 2;

void FillAuthor(DOCSUMMARY& summary)
{
    DWORD nUnits = static_cast<DWORD>(std::size(summary.szAuthor));
    if (!GetUserNameW(summary.szAuthor, &nUnits))
        summary.szAuthor[0] = 0;
    summary.szAuthor[std::size(summary.szAuthor) - 1] = 0;
}

void FillOrganization(DOCSUMMARY& summary)
{
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kOrganizationKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return;
    DWORD dwType = 0;
    // The size is in bytes, not characters, as the registry call expects.
    DWORD cbData = sizeof(summary.szOrganization);
    // A failed query or a value of another type may have left partial data in the buffer, so all
    // of it is wiped. If the key cannot be opened, the early return leaves the field as the caller
    // prepared it.
    if (RegQueryValueEx(hKey, kOrganizationValue, nullptr, &dwType, reinterpret_cast<LPBYTE>(summary.szOrganization),
                        &cbData) != ERROR_SUCCESS ||
        dwType != REG_SZ)
        std::memset(summary.szOrganization, 0, sizeof(summary.szOrganization));
    // The registry does not promise a terminated string, so the last unit is forced to zero.
    summary.szOrganization[std::size(summary.szOrganization) - 1] = 0;
    RegCloseKey(hKey);
}

} // namespace doc_data

CDocData::CDocData()
{
    Construct();
}

CDocData::CDocData(CDocumentSite* pDoc) : m_pDoc(pDoc)
{
    Construct();
}

void CDocData::Construct()
{
    m_header.Reset();
    m_summary.Clear();
    for (PAGESETUPINFO& setup : m_pageSetups)
        setup.Reset();
    m_nCreationTime = CTime::GetCurrentTime().GetTime();
}

CDocData::~CDocData()
{
    // The containers go while the table base class is still alive; base destructors run only after
    // this body.
    DestroyContainers();
    // Another document may be the active one by now, and its tables must stay active.
    if (GetActiveDocTextTables() == this)
        SetActiveDocTextTables(nullptr);
}

void CDocData::DestroyContainers()
{
    // The drawable is what gets destroyed, not the container pointer. Clearing each slot makes a
    // repeated call harmless, as when InitNewDocument and later the destructor both come here.
    for (CDocPageContainer*& pContainer : m_arrContainers) {
        if (pContainer != nullptr)
            DestroyDrawableObject(pContainer->GetContainerDrawable());
        pContainer = nullptr;
    }
}

BOOL CDocData::InitNewDocument()
{
    // Notes masters and notes pages share one set-up, so the printer is asked once for both.
    GetPageLayout(kPageKindNotesMasters)->SetDeviceDefaults();
    GetPageLayout(kPageKindHandoutMasters)->SetHandoutDefaults();
    m_nCurrentKind = kPageKindSlides;
    DestroyContainers();
    for (int nKind : doc_data::kCreationOrder) {
        CDrawableObj* pObject = CreatePageContainer(m_pDoc, nKind);
        CDocPageContainer* pContainer = dynamic_cast<CDocPageContainer*>(pObject);
        // The new object is not in the array yet, so it has to be destroyed here. Containers
        // stored in earlier rounds stay and go with the next DestroyContainers.
        if (pContainer == nullptr) {
            DestroyDrawableObject(pObject);
            return FALSE;
        }
        pContainer->SetDocData(this);
        // Kinds count from 1 and slots from 0: kind 4 goes into slot 3.
        m_arrContainers[nKind - 1] = pContainer;
    }
    // Cleared before filling, because FillOrganization can return without touching its field.
    m_summary.Clear();
    m_summary.byFormat = kSummaryFormatUnicode;
    doc_data::FillAuthor(m_summary);
    doc_data::FillOrganization(m_summary);
    return TRUE;
}

CDocPageContainer* CDocData::GetContainer(int nKind) const
{
    if (nKind < kPageKindSlides || nKind > kPageKindCount)
        return nullptr;
    return m_arrContainers[nKind - 1];
}

CObjectEx* CDocData::GetCurrentPageContainer() const
{
    CDocPageContainer* pContainer = GetContainer(m_nCurrentKind);
    return pContainer != nullptr ? pContainer->GetContainerDrawable() : nullptr;
}

int CDocData::GetPageCount() const
{
    CDocPageContainer* pContainer = GetContainer(m_nCurrentKind);
    return pContainer != nullptr ? pContainer->GetPageCount() : 1;
}

PAGESETUPINFO* CDocData::GetPageLayout(int nKind)
{
    if (nKind == -1)
        nKind = m_nCurrentKind;
    switch (nKind) {
    case kPageKindNotesMasters:
    case kPageKindNotesPages:
        return &m_pageSetups[doc_data::kLayoutNotes];
    case kPageKindHandoutMasters:
        return &m_pageSetups[doc_data::kLayoutHandouts];
    default:
        return &m_pageSetups[doc_data::kLayoutSlides];
    }
}

void CDocData::SetHeader(const DOCFILEHEADER* pHeader)
{
    std::memcpy(&m_header, pHeader, sizeof(m_header));
}

int CDocData::LookupFileClassVersion(WORD wTypeId, DWORD* pdwVersion, DWORD* pdwVersion2) const
{
    if (!m_bHasClassVersions)
        return -1;
    DWORD dwVersion = 0, dwVersion2 = 0;
    // Both maps must know the type. The outputs are written only on success, so a caller's initial
    // values survive a result of 0 or -1.
    if (!m_mapClassVersions.Lookup(wTypeId, dwVersion) || !m_mapClassVersions2.Lookup(wTypeId, dwVersion2))
        return 0;
    if (pdwVersion != nullptr)
        *pdwVersion = dwVersion;
    if (pdwVersion2 != nullptr)
        *pdwVersion2 = dwVersion2;
    return 1;
}

int CDocData::CanLoadObjectVersion(WORD wTypeId) const
{
    if (GetClassForTypeId(wTypeId) == nullptr)
        return -1;
    DWORD dwStored2 = 0;
    const int nFound = LookupFileClassVersion(wTypeId, nullptr, &dwStored2);
    if (nFound < 0)
        return 1;
    if (nFound == 0)
        dwStored2 = 0;
    // A type that registers no compatibility version reads only version 0.
    DWORD dwCompat = 0;
    (void)LookupTypeVersion2(wTypeId, &dwCompat);
    // With a stored version of 3, a registered 2 gives 0 and a registered 3 gives 1. A stored 0
    // passes for any registered type.
    return dwCompat >= dwStored2 ? 1 : 0;
}

BOOL CDocData::IsNewerObjectForm(WORD wTypeId) const
{
    const int nCanLoad = CanLoadObjectVersion(wTypeId);
    // Only an unregistered type gets past this test. Below, a lookup result of 1 (listed) or -1
    // (no table) means newer, and 0 (not listed) means damage.
    if (nCanLoad >= 0)
        return nCanLoad == 0 ? TRUE : FALSE;
    return LookupFileClassVersion(wTypeId, nullptr, nullptr) != 0 ? TRUE : FALSE;
}

void CDocData::ClearFileClassVersions()
{
    for (CMapWORDToDWORD* pMap : {&m_mapClassVersions, &m_mapClassVersions2}) {
        // Each round starts from a fresh position and removes one key, so no position is kept
        // across a removal.
        while (pMap->GetCount() != 0) {
            POSITION pos = pMap->GetStartPosition();
            WORD wKey = 0;
            DWORD dwValue = 0;
            pMap->GetNextAssoc(pos, wKey, dwValue);
            pMap->RemoveKey(wKey);
        }
    }
    m_bHasClassVersions = FALSE;
}

// ---- clipboard identity

int CDocData::WriteClipboardTables(CArchive& ar)
{
    // Thread, creation time and address form the stamp; ReadClipboardTables extracts them in this
    // same order.
    ar << static_cast<DWORD>(GetCurrentThreadId());
    ar << CTime(m_nCreationTime);
    // The address only tells this document apart; its low 32 bits are what the record holds.
    ar << static_cast<DWORD>(reinterpret_cast<UINT_PTR>(this));
    CDocTables::Write(ar);
    return 1;
}

CDocTables* CDocData::ReadClipboardTables(CArchive& ar)
{
    DWORD dwThread = 0, dwAddress = 0;
    CTime time;
    ar >> dwThread >> time >> dwAddress;
    auto pTables = std::make_unique<CDocTables>();
    // The tables are read even when they turn out to be this document's own, which moves the
    // archive past them. The smart pointer frees them on that path and when reading throws.
    pTables->Read(ar, kDocFileVersion);
    // An address can coincide with that of another document, so the thread and the creation time
    // have to agree as well.
    const bool bSameDocument = dwAddress == static_cast<DWORD>(reinterpret_cast<UINT_PTR>(this)) &&
                               dwThread == static_cast<DWORD>(GetCurrentThreadId()) && time.GetTime() == m_nCreationTime;
    if (bSameDocument)
        return nullptr;
    return pTables.release();
}
