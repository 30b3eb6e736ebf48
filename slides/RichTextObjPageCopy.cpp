// Copies of objects and whole pages between page containers, also of another document: the
// object transfer form, and the page copy with its design settings, animation items and
// associations.

#include <array>
#include <memory>
#include <vector>

#include "framework/AssertFailed.h"
#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/ui/Document.h"
#include "slides/PagePlaceholderText.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjLayoutsSupport.h"
#include "slides/RichTextObjPageCopySupport.h"
#include "slides/RichTextObjPagesSupport.h"
#include "text/TextEditObj.h"
#include "text/XTextRectObj.h"

namespace rich_text_page_copy {

// Copies objects by writing them to a memory file and reading them back, and builds the copy of a
// whole page on that. CopyPageContent sends each source object through WriteObjectToMemFile and
// ReadObjectFromMemFile, records the new object for undo and inserts it, then transfers the design
// settings and finally the animations, associations and hyperlinks. The last step needs the
// complete list of copies, in source order, to replace the object ids. Between two documents, the
// switch classes hold both sides' save flags at transfer values during this work.
constexpr LPCWSTR kSourceName = u"XRichTextObj";
constexpr int kSourceContainerContractLine = 2092;
constexpr int kEmptyDestinationContractLine = 2096;
constexpr UINT kObjectFileGrowth = 1024;
constexpr UINT kSettingsFileGrowth = 512 * 1024;

// The settings are written against the source document's data and read against the destination's,
// so each side of the stream works with its own document.
void CopyDesignSettings(CPageInfo* pTo, CPageInfo* pFrom, CDocData* pFromData, CDocData* pToData)
{
    CMemFile memory(kSettingsFileGrowth);
    CEasyFile file(&memory);
    pFrom->SaveToStream(&file, pFromData);
    memory.SeekToBegin();
    // Reading into a temporary page leaves pTo's own objects alone: only the five settings below
    // are taken over.
    CPageInfo read;
    read.LoadFromStream(&file, pToData);
    file.Detach();
    pTo->SetMasterIndex(read.GetMasterIndex());
    pTo->SetColorScheme(read.GetColorScheme());
    pTo->SetBackgroundFill(read.GetBackgroundFill());
    pTo->SetDesignRecord(read.GetDesignRecord());
    pTo->GetTransition() = read.GetTransition();
}

// arrCopies must run parallel to the source page's objects. If sources 11 and 12 became copies 57
// and 58, whatever names 12 has to name 58 on the new page.
void CopyAnimations(CPageInfo* pTo, CPageInfo* pFrom, const std::vector<CDrawableObj*>& arrCopies)
{
    CMemFile memory;
    CEasyFile file(&memory);
    pFrom->SaveAnimationItems(&file);
    pFrom->SaveAssociations(&file);
    // Loading must follow the order of saving, items first and associations second, as both share
    // one stream.
    memory.SeekToBegin();
    pTo->LoadAnimationItems(&file);
    pTo->LoadAssociations(&file);
    file.Detach();
    // The items name the source objects by id; the k-th source object became the k-th copy.
    pTo->RemapObjectIds(pFrom->GetObjects(), arrCopies);
    pTo->RemapAssociationIds(pFrom->GetObjects(), arrCopies);
    const std::vector<CDrawableObj*>& arrSources = pFrom->GetObjects();
    for (size_t i = 0; i < arrSources.size() && i < arrCopies.size(); ++i) {
        if (const SXOBJECTHYPERLINK* pLink = pFrom->FindObjectHyperlink(arrSources[i])) {
            // The link is changed in a local copy, so the source page's entry keeps its own object
            // id.
            SXOBJECTHYPERLINK link = *pLink;
            link.nObjectId = arrCopies[i]->GetObjectId();
            pTo->SetObjectHyperlink(link);
        }
    }
}

} // namespace rich_text_page_copy

namespace rich_text_pages {

// The values are read once, before anything is changed. With null data nothing is read, and the
// other methods do nothing either.
CStreamFontSwitches::CStreamFontSwitches(CDocData* pData) : m_pData(pData)
{
    for (int i = 0; m_pData != nullptr && i < kSaveFlagCount; ++i)
        m_arrOwn[static_cast<size_t>(i)] = m_pData->GetSaveFlag(i);
}

CStreamFontSwitches::~CStreamFontSwitches()
{
    Restore();
}

void CStreamFontSwitches::SetForTransfer()
{
    if (m_pData == nullptr)
        return;
    m_pData->SetSaveFlag(kSaveFlagMarkUsed, 1);
    m_pData->SetSaveFlag(kSaveFlagIndex, 0);
    m_pData->SetSaveFlag(kSaveFlagInline, 0);
}

// The saved values stay in the array, so this can run repeatedly: at each Suspend and again in the
// destructor.
void CStreamFontSwitches::Restore()
{
    for (int i = 0; m_pData != nullptr && i < kSaveFlagCount; ++i)
        m_pData->SetSaveFlag(i, m_arrOwn[static_cast<size_t>(i)]);
}

// With the same data on both sides, or no other data, m_other holds null, m_bAcross stays FALSE
// and Apply changes nothing. The members have saved both documents' values before Apply runs here.
CTransferSwitches::CTransferSwitches(CDocData* pOwn, CDocData* pOther)
    : m_own(pOwn), m_other(pOther != pOwn ? pOther : nullptr)
{
    m_bAcross = m_other.GetData() != nullptr;
    Apply();
}

void CTransferSwitches::Apply()
{
    if (!m_bAcross)
        return;
    m_own.SetForTransfer();
    m_other.SetForTransfer();
}

void CTransferSwitches::Suspend()
{
    m_own.Restore();
    m_other.Restore();
}

} // namespace rich_text_pages

// pTables is the data of the document the object comes from; null means this container's own. The
// tables go in ahead of the object, and ReadObjectFromMemFile relies on that order.
void CRichTextObj::WriteObjectToMemFile(CMemFile* pFile, CDrawableObj* pObject, CDocData* pTables)
{
    CDocData* pData = pTables != nullptr ? pTables : GetDocData();
    if (pFile == nullptr || pObject == nullptr || pData == nullptr)
        AfxThrowInvalidArgException();
    CPoolArchive ar(pFile, CArchive::store);
    pData->WriteClipboardTables(ar);
    if (WriteObjectToArchiveAsIs(pObject, &ar, nullptr) == 0)
        AfxThrowArchiveException(CArchiveException::genericException);
    // Closing flushes the archive's buffer into the file, so that the caller can rewind and read
    // it.
    ar.Close();
}

// The file must be rewound first. The caller still has to set the page index and insert the
// object, and must handle a null result, which CopyPageContent turns into an archive exception.
CDrawableObj* CRichTextObj::ReadObjectFromMemFile(CMemFile* pFile)
{
    CDocData* pData = GetDocData();
    if (pFile == nullptr || pData == nullptr)
        return nullptr;
    CPoolArchive ar(pFile, CArchive::load);
    // The tables have to be read before the object to reach it in the stream, but they can be
    // applied only once the object exists. The smart pointer frees them on every way out.
    std::unique_ptr<CDocTables> pTables(pData->ReadClipboardTables(ar));
    CDrawableObj* pObject = ReadObjectFromArchive(&ar, nullptr, this, FALSE);
    ar.Close();
    if (pObject == nullptr)
        return nullptr;
    if (pTables != nullptr)
        pObject->ImportDocTables(pTables.get());
    if (auto* pDocument = dynamic_cast<CDocument*>(GetDocument()))
        pDocument->SetModifiedFlag();
    return pObject;
}

// A null source container means a copy within this one, and null source data means the source
// container's own. Bad page indexes throw. The destination page must be empty, and a named source
// container is accepted only when this container holds slide masters.
int CRichTextObj::CopyPageContent(const PAGECONTENTCOPY* pCopy)
{
    using namespace rich_text_page_copy;
    if (pCopy == nullptr)
        AfxThrowInvalidArgException();
    CRichTextObj* pSource = pCopy->pSourceContainer != nullptr ? pCopy->pSourceContainer : this;
    CDocData* pSourceData = pCopy->pSourceData != nullptr ? pCopy->pSourceData : pSource->GetDocData();
    CPageInfo* pFrom = pSource->GetPage(pCopy->nSource);
    CPageInfo* pTo = GetPage(pCopy->nDestination);
    if (pFrom == nullptr || pTo == nullptr)
        AfxThrowInvalidArgException();
    // Declared before the checks and the loop, so its destructor puts the flags back on every
    // return and throw below.
    rich_text_pages::CTransferSwitches switches(GetDocData(), pSourceData);
    if (m_pView != nullptr)
        m_pView->DeselectAll();
    if (pCopy->pSourceContainer != nullptr && m_nKind != kContainerSlideMasters) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, kSourceName, kSourceContainerContractLine);
        return 1;
    }
    if (pTo->GetObjectCount() != 0) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, kSourceName, kEmptyDestinationContractLine);
        return 1;
    }
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    rich_text_pages::CCurrentKindSwitch kind(pJournal, m_nKind);
    std::vector<CDrawableObj*> arrCopies;
    for (CDrawableObj* pObject : pFrom->GetObjects()) {
        CMemFile memory(kObjectFileGrowth);
        WriteObjectToMemFile(&memory, pObject, pSourceData);
        memory.SeekToBegin();
        CDrawableObj* pCopied = ReadObjectFromMemFile(&memory);
        if (pCopied == nullptr)
            AfxThrowArchiveException(CArchiveException::badClass);
        // InsertObject finds the page through this index, so it must be set first.
        pCopied->SetPageIndex(pCopy->nDestination);
        {
            switches.Suspend();
            if (pJournal != nullptr) {
                pJournal->BeginRecord(kUndoKindInserted);
                CEasyFile* pFile = pJournal->GetCurrentFile();
                pFile->WriteLong(pCopy->nDestination);
                pFile->WriteLong(pCopied->GetObjectId());
                pCopied->SaveUndoState(kUndoKindInserted);
                pJournal->CommitRecord();
            }
            switches.Apply();
        }
        if (!InsertObject(pCopied)) {
            // No page has taken the copy at this point, so it has to be destroyed here before the
            // throw.
            DestroyDrawableObject(pCopied);
            AfxThrowInvalidArgException();
        }
        // One copy is added per source object, and a failure throws instead of skipping, which
        // keeps the k-th copy matched to the k-th source for CopyAnimations.
        arrCopies.push_back(pCopied);
        if (pCopy->pSourceContainer != nullptr && pCopied->GetTypeId() == kTypeIdTextPlaceholder) {
            CTextEditObj* pText = GetInnerTextObject(pCopied);
            rich_text_layouts::TakeFormatAtStart(pText, pText);
            rich_text_layouts::MarkAsPlaceholderText(pCopied);
        }
    }
    switches.Suspend();
    // Taken before the settings and animations are replaced, so the snapshot shows the page as it
    // was before them.
    RecordPageSnapshot(pCopy->nDestination);
    switches.Apply();
    CopyDesignSettings(pTo, pFrom, pSourceData, GetDocData());
    CopyAnimations(pTo, pFrom, arrCopies);
    return 1;
}

// The destination comes before the source in the arguments. A null pSource copies within this
// container.
int CRichTextObj::CopyPageContent(int nDestination, int nSource, CRichTextObj* pSource)
{
    PAGECONTENTCOPY copy;
    copy.nDestination = nDestination;
    copy.nSource = nSource;
    copy.pSourceContainer = pSource;
    return CopyPageContent(&copy);
}
