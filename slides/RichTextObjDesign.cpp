// Design templates: a template file is a document whose slide masters are the designs; its
// master pairs replace or join the document's, and the slides take them.

#include <algorithm>
#include <memory>
#include <vector>

#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/MemFile.h"
#include "platform/base/MessageBox.h"
#include "platform/base/String.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjPageCopySupport.h"
#include "slides/RichTextObjPagesSupport.h"
#include "slides/TemplatePreview.h"

namespace rich_text_design {

constexpr WCHAR kMissingTemplateFormat[] = u"File %s does not exist!";

BOOL IsModeOf(int nContainerKind, int nMode)
{
    if (nContainerKind == kContainerSlides)
        return nMode == kDesignReplaceUsedPairs || nMode == kDesignAddToSelectedSlides || nMode == kDesignAddToAllSlides;
    if (nContainerKind == kContainerSlideMasters)
        return nMode == kDesignReplaceAllPairs || nMode == kDesignReplaceListedPairs || nMode == kDesignAddAllPairs;
    return FALSE;
}

// The template read into data of its own; the document's data never changes while it is
// read, and the template's goes with this object on every exit.
class CTemplateDocument {
public:
    explicit CTemplateDocument(CDocumentSite* pDoc) : m_pData(std::make_unique<CDocData>(pDoc)) {}

    // The document reader tells the user what is wrong with a damaged file and throws.
    void Read(const std::vector<BYTE>& arrBytes)
    {
        if (!m_pData->InitNewDocument())
            AfxThrowMemoryException();
        CMemFile memory;
        memory.Write(arrBytes.data(), static_cast<UINT>(arrBytes.size()));
        memory.SeekToBegin();
        CEasyFile file(&memory);
        struct CDetach {
            CEasyFile& file;
            ~CDetach() { file.Detach(); }
        } detach{file};
        m_pData->ReadDocument(&file);
    }
    CDocData* GetData() const { return m_pData.get(); }
    CRichTextObj* GetMasters() const
    {
        return dynamic_cast<CRichTextObj*>(m_pData->GetContainer(kContainerSlideMasters));
    }

private:
    std::unique_ptr<CDocData> m_pData;
};

BOOL ReadWholeFile(const CString& strPath, std::vector<BYTE>* pBytes)
{
    CFile file;
    if (!file.Open(strPath.GetString(), CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    const ULONGLONG nLength = file.GetLength();
    // A document's header is checked before its body is read: one whose stated length is not
    // the file's is damaged, told as the document reader tells it, and never read into memory.
    DOCFILEHEADER header;
    if (nLength >= kDocHeaderSize && file.Read(&header, kDocHeaderSize) == kDocHeaderSize &&
        header.dwMagic == kDocFileMagic &&
        (nLength > 0xFFFFFFFEu || (header.Check(static_cast<UINT>(nLength)) & kDocCheckLength) != 0)) {
        AfxMessageBox(IDS_DOC_DAMAGED, MB_OK);
        AfxThrowUserException();
    }
    if (nLength > 0x7FFFFFFFu)
        AfxThrowFileException(CFileException::genericException);
    file.SeekToBegin();
    pBytes->resize(static_cast<size_t>(nLength));
    if (nLength != 0 && file.Read(pBytes->data(), static_cast<UINT>(nLength)) != nLength)
        AfxThrowFileException(CFileException::endOfFile);
    return TRUE;
}

std::vector<int> ValuesOf(const CIntArray* pArray)
{
    std::vector<int> arr;
    for (int i = 0; pArray != nullptr && i < pArray->GetSize(); ++i)
        arr.push_back((*pArray)[i]);
    return arr;
}

void SortUnique(std::vector<int>* pList)
{
    std::sort(pList->begin(), pList->end());
    pList->erase(std::unique(pList->begin(), pList->end()), pList->end());
}

// Modes 1, 11 and 12: the pairs given up, and the slides that used them.
void CollectReplaced(CRichTextObj* pSlides, CRichTextObj* pMasters, int nMode, const std::vector<int>& arrListed,
                     std::vector<int>* pPairs, std::vector<int>* pSlidesOut)
{
    if (nMode == kDesignReplaceAllPairs) {
        for (int p = 0; 2 * p < pMasters->GetPageCount(); ++p)
            pPairs->push_back(p);
    } else if (nMode == kDesignReplaceListedPairs) {
        for (int nMaster : arrListed)
            pPairs->push_back(nMaster / 2);
    } else {
        for (int nSlide : arrListed)
            pPairs->push_back(pSlides->GetMasterIndexOfSlide(nSlide) / 2);
    }
    SortUnique(pPairs);
    for (int i = 0; i < pSlides->GetPageCount(); ++i) {
        const int nPair = pSlides->GetMasterIndexOfSlide(i) / 2;
        if (nMode == kDesignReplaceAllPairs || std::binary_search(pPairs->begin(), pPairs->end(), nPair))
            pSlidesOut->push_back(i);
    }
}

// Modes 2 and 3: the first pair of the same design, after asking what to do with it; -1 to
// add a new pair.
int ChooseSameNamedPair(CRichTextObj* pMasters, const SXMASTERDESIGN* pTemplateDesign)
{
    if (pTemplateDesign == nullptr)
        return -1;
    for (int p = 0; 2 * p < pMasters->GetPageCount(); ++p) {
        const SXMASTERDESIGN* pDesign = pMasters->GetPage(2 * p)->GetDesignRecord();
        if (pDesign == nullptr || !SameNameIgnoringNumberPrefix(pDesign, pTemplateDesign))
            continue;
        if (AfxMessageBox(IDS_DESIGN_SAME_NAME, MB_YESNO) == IDYES)
            return -1;
        if (pDesign->nProtected != 0 && AfxMessageBox(IDS_DESIGN_SAME_NAME_PROTECTED, MB_YESNO) != IDYES)
            return -1;
        return p;
    }
    return -1;
}

void FillPairFromTemplate(CRichTextObj* pMasters, int nFirst, const CTemplateDocument& design, int nTemplateFirst)
{
    for (int i = 0; i < 2; ++i) {
        pMasters->ClearPageObjects(nFirst + i);
        PAGECONTENTCOPY copy;
        copy.nDestination = nFirst + i;
        copy.nSource = nTemplateFirst + i;
        copy.pSourceData = design.GetData();
        copy.pSourceContainer = design.GetMasters();
        pMasters->CopyPageContent(&copy);
    }
    pMasters->MakeDesignNameUnique(nFirst / 2);
}

int AppendPair(CRichTextObj* pMasters)
{
    pMasters->InsertPageAfter(pMasters->GetPageCount() - 1);
    pMasters->InsertPageAfter(pMasters->GetPageCount() - 1);
    return pMasters->GetPageCount() - 2;
}

// Every mode but 13: the template's first pair replaces the pairs given up or joins the
// masters, and the slides concerned take it. pOwner is the container the mode was asked of.
void ApplyFirstPair(CRichTextObj* pOwner, CRichTextObj* pMasters, CRichTextObj* pSlides, const CTemplateDocument& design,
                    int nMode, CIntArray* pPages)
{
    CRichTextObj* pDesigns = design.GetMasters();
    CUndoRedo* pJournal = rich_text_pages::JournalOf(pOwner);
    const std::vector<int> arrListed = ValuesOf(pPages);
    std::vector<int> arrPairs;
    std::vector<int> arrSlides;
    if (nMode == kDesignAddToSelectedSlides || nMode == kDesignAddToAllSlides) {
        arrSlides = arrListed;
        SortUnique(&arrSlides);
    } else {
        CollectReplaced(pSlides, pMasters, nMode, arrListed, &arrPairs, &arrSlides);
    }
    for (int nSlide : arrSlides) {
        if (pSlides->GetPage(nSlide) == nullptr)
            AfxThrowInvalidArgException();
    }
    {
        rich_text_pages::CUndoGroupScope group(pJournal);
        int nFirst = 0;
        if (!arrPairs.empty()) {
            for (size_t i = arrPairs.size() - 1; i > 0; --i)
                pMasters->DeleteMasterPair(2 * arrPairs[i]);
            nFirst = 2 * arrPairs.front();
        } else if (nMode == kDesignReplaceUsedPairs || nMode == kDesignReplaceListedPairs || nMode == kDesignReplaceAllPairs) {
            return;
        } else {
            const int nSameNamed = ChooseSameNamedPair(pMasters, pDesigns->GetPage(0)->GetDesignRecord());
            nFirst = nSameNamed >= 0 ? 2 * nSameNamed : AppendPair(pMasters);
        }
        FillPairFromTemplate(pMasters, nFirst, design, 0);
        if (pJournal != nullptr) {
            pJournal->BeginRecord(kUndoKindPageProperties);
            CEasyFile* pFile = pJournal->GetCurrentFile();
            pFile->WriteLong(pSlides->GetCurPageIndex());
            pFile->WriteLong(pOwner->GetObjectId());
            pFile->WriteLong(kPageUndoMasterIndexes);
            pFile->WriteLong(static_cast<LONG>(arrSlides.size()));
            for (int nSlide : arrSlides) {
                pFile->WriteLong(nSlide);
                pFile->WriteLong(pSlides->GetPage(nSlide)->GetMasterIndex());
            }
            pJournal->CommitRecord();
        }
        for (int nSlide : arrSlides) {
            const int nMaster = nSlide == 0 ? nFirst + 1 : nFirst;
            pSlides->GetPage(nSlide)->SetMasterIndex(nMaster);
            const MASTERTOSLIDE request{nMaster, nSlide};
            pSlides->ApplyMasterToSlide(&request);
        }
    }
}

} // namespace rich_text_design

void CRichTextObj::ApplyDesignTemplate(const CString& strPath, int nMode, CIntArray* pPages)
{
    using namespace rich_text_design;
    if (!IsModeOf(m_nKind, nMode))
        return;
    if (m_pView != nullptr)
        m_pView->DeselectAll();
    m_backgroundCache.Invalidate();
    CRichTextObj* pMasters = m_nKind == kContainerSlideMasters ? this : rich_text_pages::SiblingContainer(this, kContainerSlideMasters);
    CRichTextObj* pSlides = GetSlidesContainer();
    if (pMasters == nullptr || pSlides == nullptr)
        return;
    std::vector<BYTE> arrBytes;
    if (!ReadWholeFile(strPath, &arrBytes)) {
        CString strMessage;
        strMessage.Format(kMissingTemplateFormat, strPath.GetString());
        AfxMessageBox(strMessage.GetString(), MB_OK);
        return;
    }
    // The font switches of the document come back however the reading or the copies end.
    rich_text_pages::CStreamFontSwitches ownSwitches(GetDocData());
    CTemplateDocument design(GetDocument());
    design.Read(arrBytes);
    CRichTextObj* pDesigns = design.GetMasters();
    if (pDesigns == nullptr || pDesigns->GetPageCount() < 2)
        return;
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    // The page the view's list is rebuilt on: the last new master when pairs were added, else
    // this container's current page.
    int nShownPage = -1;
    if (nMode == kDesignAddAllPairs) {
        rich_text_pages::CUndoGroupScope group(pJournal);
        for (int i = 0; i + 1 < pDesigns->GetPageCount(); i += 2)
            FillPairFromTemplate(pMasters, AppendPair(pMasters), design, i);
        nShownPage = pMasters->GetPageCount() - 1;
    } else {
        ApplyFirstPair(this, pMasters, pSlides, design, nMode, pPages);
        nShownPage = GetCurPageIndex();
    }
    // Every mode ends alike: this container's kind is current and its view is told.
    if (CDocData* pData = GetDocData())
        pData->SetCurrentKind(m_nKind);
    if (m_pView != nullptr)
        m_pView->OnPageListChanged(nShownPage);
    InvalidateView();
}

void CRichTextObj::ClearTemplatePreviewCache()
{
    GetTemplatePreviewCache()->Clear();
}
