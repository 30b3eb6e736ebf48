// Headers and footers of the master containers, and sound and movie files inserted as media
// objects with their play effect.

#include <algorithm>
#include <memory>

#include "animation/BuildDefaultsSource.h"
#include "app/MediaStartPrompt.h"
#include "app/QLDoc.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "graphics/DXGraph.h"
#include "graphics/MediaObj.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/Document.h"
#include "slides/PageBuild.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/QLViewSlideCommands.h"

namespace qlview_slide_media {

// Class and index together make the effect that the header calls kMediaPlayEffect: 0x4000 plus 1
// is 0x4001.
constexpr DWORD kEffectClassMedia = 0x4000;
constexpr int kMediaPlayIndex = 1;
constexpr int kHundredthsMmPerInch = 2540;

// The document must not be null here; both commands that reach this file's helpers check it first.
// The result is null when the document has no container of that type.
CRichTextObj* ContainerOf(CQLDoc* pDoc, int nKind)
{
    return dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(nKind));
}

// The date text the sheet edits is the master's fixed-date text: a "1,1,1,<pattern>"
// specification while the date updates automatically, else the text shown.
void FillHalf(const CRichTextObj* pContainer, HFSETTINGSPART* pPart)
{
    // A missing container leaves its half of the settings as it was constructed.
    if (pContainer == nullptr)
        return;
    // An automatically updating date counts as shown even when the shown flag is off. ApplyHalf
    // writes both flags back, so accepting the sheet unchanged turns the shown flag on.
    pPart->bDateShown = pContainer->IsDateShown() || pContainer->IsDateAutoUpdate() ? 1 : 0;
    pPart->bAutoUpdate = pContainer->IsDateAutoUpdate() ? 1 : 0;
    pPart->bFooterShown = pContainer->IsFooterShown() ? 1 : 0;
    pPart->bHiddenOnTitleSlide = pContainer->IsHiddenOnTitleSlide() ? 1 : 0;
    pPart->bHeaderShown = pContainer->IsHeaderShown() ? 1 : 0;
    pPart->bNumberShown = pContainer->IsPageNumberShown() ? 1 : 0;
    const WCHAR* pszDate = pContainer->GetFixedDateText();
    // Copies up to the terminator or kContainerTextUnits, whichever comes first.
    for (int i = 0; i < kContainerTextUnits && pszDate[i] != u'\0'; ++i)
        pPart->szDateText[i] = pszDate[i];
}

// Takes the part by value, so ending the text below does not alter the caller's settings;
// OnHeaderFooter applies the notes half twice.
void ApplyHalf(CRichTextObj* pContainer, HFSETTINGSPART part)
{
    if (pContainer == nullptr)
        return;
    pContainer->ShowFooter(part.bFooterShown != 0);
    pContainer->ShowHeader(part.bHeaderShown != 0);
    pContainer->ShowPageNumber(part.bNumberShown != 0);
    pContainer->ShowDate(part.bDateShown != 0);
    pContainer->SetDateAutoUpdate(part.bAutoUpdate != 0);
    pContainer->SetHiddenOnTitleSlide(part.bHiddenOnTitleSlide != 0);
    // The setter receives a bare pointer, so the last unit is forced to zero to end the text even
    // if the sheet filled the whole array.
    part.szDateText[std::size(part.szDateText) - 1] = u'\0';
    pContainer->SetFixedDateText(part.szDateText);
}

// Compares the last four characters in lower case, so "clip.SWF" counts. The length test keeps
// shorter paths out of the comparison.
BOOL IsFlashFile(const CString& strPath)
{
    constexpr int kSuffixLength = 4;
    if (strPath.GetLength() < kSuffixLength)
        return FALSE;
    CString strSuffix = strPath.Right(kSuffixLength);
    strSuffix.MakeLower();
    return strSuffix == u".swf" ? TRUE : FALSE;
}

// Pixels at the view's resolution and zoom in document units.
SIZE PixelsToDocument(CQLView* pView, int cx, int cy)
{
    POINT pt = {cx, cy};
    pView->DeviceToLogicalPoints(&pt, 1);
    return SIZE{pt.x, pt.y};
}

// A movie's reported video size in document units, through hundredths of a millimetre at the
// screen's resolution; FALSE when it reports none or one of 1000 pixels or more.
BOOL GetMovieExtent(CMediaObj* pMedia, SIZE* pExtent)
{
    long nWidth = 0, nHeight = 0;
    if (pMedia->GetGraph() == nullptr || !pMedia->GetGraph()->GetVideoSize(&nWidth, &nHeight))
        return FALSE;
    // Accepts 1 to 999 pixels each way. One side out of range rejects the whole size, and the
    // caller keeps its default square.
    if (nWidth <= 0 || nWidth >= kMovieSizeLimit || nHeight <= 0 || nHeight >= kMovieSizeLimit)
        return FALSE;
    HDC hScreen = ::GetDC(nullptr);
    // The floor of 1 prevents a division by zero when there is no screen context or it reports no
    // resolution.
    const int nDpiX = std::max(1, hScreen != nullptr ? ::GetDeviceCaps(hScreen, LOGPIXELSX) : 0);
    const int nDpiY = std::max(1, hScreen != nullptr ? ::GetDeviceCaps(hScreen, LOGPIXELSY) : 0);
    if (hScreen != nullptr)
        ::ReleaseDC(nullptr, hScreen);
    // At 96 dots per inch, 320 pixels give 320 * 2540 / 96 = 8466 hundredths of a millimetre,
    // rounded down. Multiplying first keeps the precision, and the size limit keeps the product
    // below 2,540,000.
    pExtent->cx = HundredthsMmToDocUnits(static_cast<int>(nWidth * kHundredthsMmPerInch / nDpiX));
    pExtent->cy = HundredthsMmToDocUnits(static_cast<int>(nHeight * kHundredthsMmPerInch / nDpiY));
    return TRUE;
}

// Writes the undo entry for an object already in its container. Without a journal the insertion
// stands but gets no undo entry.
void RecordInsertedObject(CDocumentSite* pDoc, CDrawableObj* pObject)
{
    CUndoRedo* pJournal = GetUndoRedo(pDoc);
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindInserted);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    // Page index, object id and then the object's saved state form the entry, so whatever reads it
    // back must follow the same order.
    pFile->WriteLong(pObject->GetPageIndex());
    pFile->WriteLong(pObject->GetObjectId());
    pObject->SaveUndoState(kUndoKindInserted);
    pJournal->CommitRecord();
}

// The play item of the object: media class, index 1, the whole object, started as asked.
// The play item's index on the object's slide; -1 when it has no slide.
int AddPlayItem(CRichTextObj* pSlides, CDrawableObj* pObject, int nStart)
{
    CPageInfo* pPage = pSlides->GetPage(pObject->GetPageIndex());
    if (pPage == nullptr)
        return -1;
    std::unique_ptr<PageBuild> pBuild = NewPageBuild();
    // The defaults are filled in before the start mode is set; the other way round they could
    // overwrite the user's choice.
    GetBuildDefaultsSource()->FillBuildDefaults(pBuild.get(), pObject, -1, kEffectClassMedia, kMediaPlayIndex,
                                                /*bByParagraph=*/FALSE, nullptr);
    // Anything but on click becomes a start with the previous effect. The caller has already
    // turned away every answer except automatic and on click.
    pBuild->effect.nStart = nStart == kMediaStartOnClick ? kStartOnClick : kStartWithPrevious;
    // release() gives up ownership of the item, which passes to the page.
    const int nItem = pPage->AddAnimationItem(pBuild.release());
    pSlides->UpdatePaneData(-1);
    return nItem;
}

} // namespace qlview_slide_media

BOOL CSlideCommandDialogs::RunHeaderFooterSheet(CQLView* /*pView*/, HFSETTINGS* pSettings)
{
    return RunHeaderFooterOptions(pSettings);
}

// The sheet works on a local copy, so cancelling leaves every container untouched. There are two
// halves, one for slides and one for notes and handouts.
void CQLView::OnHeaderFooter()
{
    using namespace qlview_slide_media;
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return;
    HFSETTINGS settings;
    FillHalf(ContainerOf(pDoc, kContainerSlideMasters), &settings.slides);
    FillHalf(ContainerOf(pDoc, kContainerNotesMasters), &settings.notes);
    if (!GetSlideCommandDialogs()->RunHeaderFooterSheet(this, &settings))
        return;
    ApplyHalf(ContainerOf(pDoc, kContainerSlideMasters), settings.slides);
    ApplyHalf(ContainerOf(pDoc, kContainerNotesMasters), settings.notes);
    // Handout masters share the notes half. Their own settings are never read into the sheet, so
    // accepting it replaces them with those of the notes.
    ApplyHalf(ContainerOf(pDoc, kContainerHandoutMasters), settings.notes);
    MarkDocumentModified();
    Invalidate(/*bErase=*/FALSE);
}

// Both questions are asked before anything changes, so cancelling either one leaves the document
// and the selection as they were. After that the object is created, placed, inserted, recorded for
// undo and given its play effect, in that order.
void CQLView::OnInsertMedia(UINT nID)
{
    using namespace qlview_slide_media;
    CQLDoc* pDoc = GetQLDocument();
    CRichTextObj* pSlides = m_pPageContainer;
    if (pDoc == nullptr || pSlides == nullptr || pDoc->GetCurrentKind() != kContainerSlides ||
        pSlides->GetKind() != kContainerSlides)
        return;
    const BOOL bSound = nID == kCmdInsertSound;
    CString strPath;
    if (!GetSlideCommandDialogs()->AskMediaFile(this, bSound ? kIdsSoundFileFilter : kIdsMovieFileFilter,
                                                bSound ? kSoundFilePattern : kMovieFilePattern, &strPath))
        return;
    const int nStart = GetSlideCommandDialogs()->AskMediaStart(this);
    // Tests for the two valid answers rather than for the cancel value, so an unexpected number
    // also stops the insertion.
    if (nStart != kMediaStartAutomatic && nStart != kMediaStartOnClick)
        return;
    m_selectTool.DeselectAll();
    DeselectAll();
    CMediaObj* pMedia = nullptr;
    {
        // The load mode applies only inside this block, to the creation itself; it ends before the
        // object is set up.
        CLoadModeScope loadMode(pDoc, kLoadModeNormal);
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = pDoc;
        create.wTypeId = CMediaObj::kTypeId;
        CDrawableObj* pObject = CreateDrawableObject(pDoc, &create);
        pMedia = dynamic_cast<CMediaObj*>(pObject);
        if (pMedia == nullptr) {
            DestroyDrawableObject(pObject);
            return;
        }
    }
    pMedia->SetParent(pSlides);
    pMedia->SetPageIndex(pSlides->GetCurPageIndex());
    // A sound is known by the command, not by the file's suffix. Only a file chosen through the
    // movie command is tested for Flash.
    const int nKind = bSound ? kInsertedSound : (IsFlashFile(strPath) ? kInsertedFlash : kInsertedMovie);
    pMedia->SetMedia(strPath.GetString(), nKind);
    SIZE szPage = {0, 0};
    GetPageSize(&szPage, /*bDevice=*/FALSE);
    const int nPixels = bSound ? kMediaIconPixels : kMovieSquarePixels;
    const SIZE szObject = PixelsToDocument(this, nPixels, nPixels);
    // Centres the object: on a page 1000 units wide, an object of 240 starts at 500 - 120 = 380.
    const int nLeft = szPage.cx / 2 - szObject.cx / 2;
    const int nTop = szPage.cy / 2 - szObject.cy / 2;
    pMedia->SetBounds(nLeft, nTop, nLeft + szObject.cx, nTop + szObject.cy);
    SIZE szMovie = {0, 0};
    // Only the extent changes; the corner remains the one worked out for the square. Flash files
    // and sounds keep their starting size.
    if (nKind == kInsertedMovie && GetMovieExtent(pMedia, &szMovie))
        pMedia->SetBounds(nLeft, nTop, nLeft + szMovie.cx, nTop + szMovie.cy);
    // Until this succeeds the object belongs to this method, which therefore destroys it on
    // failure. Afterwards the container holds it.
    if (!pSlides->InsertObject(pMedia)) {
        DestroyDrawableObject(pMedia);
        return;
    }
    RecordInsertedObject(pDoc, pMedia);
    // The item is looked up through the object's page index, set above. A result of -1 means no
    // play item was added, and the preview below is then skipped.
    const int nItem = AddPlayItem(pSlides, pMedia, nStart);
    // A new sound is heard at once.
    if (bSound && nItem >= 0) {
        CIntArray arrItems;
        arrItems.Add(nItem);
        pSlides->PreviewAnimationItemsAt(&arrItems);
    }
    MarkDocumentModified();
    Invalidate(/*bErase=*/FALSE);
}
