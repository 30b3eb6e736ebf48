// Placeholders of the page containers: making one from a layout entry, putting a master's
// missing placeholder back at its standard place, and deleting the empty ones of a page.

#include <cstdint>
#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "framework/UndoRedo.h"
#include "plugins/layouts/LayoutDef.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjLayoutsSupport.h"
#include "slides/RichTextObjPagesSupport.h"
#include "text/TextEditObj.h"
#include "text/XContentObj.h"
#include "text/XNoteTextObj.h"
#include "text/XSlideImgObj.h"
#include "text/XTextRectObj.h"

namespace rich_text_layouts {

// A placement in 1/10000 of the page.
struct SStandardPlace {
    int nLeft;
    int nTop;
    // Right and bottom are edges measured from the page's left and top, not a width and height.
    int nRight;
    int nBottom;
};

// The header and footer rows come from rectangles on pages of these sizes.
constexpr int kSlidePageWidth = 541;
constexpr int kSlidePageHeight = 406;
constexpr int kNotesPageWidth = 436;
constexpr int kNotesPageHeight = 580;

// Integer division drops the fraction: a left edge of 185 on a page 541 wide gives 3419, not
// 3419.6. Being constexpr, the results can be checked by the static_asserts below.
constexpr SStandardPlace FromPageRect(int nLeft, int nTop, int nRight, int nBottom, int nWidth, int nHeight)
{
    return {nLeft * kLayoutScale / nWidth, nTop * kLayoutScale / nHeight, nRight * kLayoutScale / nWidth,
            nBottom * kLayoutScale / nHeight};
}
constexpr SStandardPlace FromSlideRect(int nLeft, int nTop, int nRight, int nBottom)
{
    return FromPageRect(nLeft, nTop, nRight, nBottom, kSlidePageWidth, kSlidePageHeight);
}
constexpr SStandardPlace FromNotesRect(int nLeft, int nTop, int nRight, int nBottom)
{
    return FromPageRect(nLeft, nTop, nRight, nBottom, kNotesPageWidth, kNotesPageHeight);
}

constexpr SStandardPlace kSlideTitle = {517, 418, 9500, 2068};
constexpr SStandardPlace kTitleMasterTitle = {517, 3201, 9500, 5024};
constexpr SStandardPlace kSlideBody = {517, 2339, 9500, 8916};
constexpr SStandardPlace kSlideSubtitle = {1515, 5689, 8502, 8251};
constexpr SStandardPlace kSlideFooter = FromSlideRect(185, 369, 356, 397);
constexpr SStandardPlace kSlideDate = FromSlideRect(28, 369, 154, 397);
constexpr SStandardPlace kSlideNumber = FromSlideRect(388, 369, 514, 397);
constexpr SStandardPlace kNotesHeader = FromNotesRect(0, 0, 189, 30);
constexpr SStandardPlace kNotesFooter = FromNotesRect(0, 551, 189, 580);
constexpr SStandardPlace kNotesDate = FromNotesRect(247, 0, 436, 30);
constexpr SStandardPlace kNotesNumber = FromNotesRect(247, 551, 436, 580);
constexpr SStandardPlace kNotesBody = {1032, 3810, 9128, 9465};
constexpr SStandardPlace kNotesSlideImage = {2528, 539, 7247, 3275};
// Pins the rounding down at compile time: 397 of 406 must give 9778 and 154 of 541 must give 2846.
// A change to the page sizes or the formula stops the build here.
static_assert(kSlideFooter.nLeft == 3419 && kSlideFooter.nBottom == 9778 && kSlideDate.nRight == 2846);
static_assert(kNotesDate.nLeft == 5665 && kNotesFooter.nTop == 9500 && kNotesHeader.nBottom == 517);

// The last test is a range, so any constant numbered between kPlaceholderHeader and kNotesBodyKind
// counts as text. A new kind added in between would be built as a text frame.
BOOL IsTextKind(int nKind)
{
    return nKind == kPlaceholderTitle || nKind == kPlaceholderBody || nKind == kPlaceholderSubtitle ||
           (nKind >= kPlaceholderHeader && nKind <= kNotesBodyKind);
}

BOOL IsContentKind(int nKind)
{
    return nKind == kPlaceholderTable || nKind == kContentKindUnused || nKind == kPlaceholderExtendedGraphic ||
           nKind == kPlaceholderContent;
}

// Whether the kind may be restored on a page of a container of this kind.
BOOL BelongsOn(int nContainerKind, int nKind, int nPage)
{
    // Slides themselves never get a placeholder restored; this is for the master containers.
    if (nContainerKind == kContainerSlides)
        return FALSE;
    // Only slide masters can have several pages to restore on; elsewhere just page 0 qualifies.
    if (nContainerKind != kContainerSlideMasters && nPage != 0)
        return FALSE;
    switch (nKind) {
    case kPlaceholderTitle:
    case kPlaceholderBody:
    case kPlaceholderSubtitle:
        return nContainerKind == kContainerSlideMasters;
    // Headers are the reverse of titles: allowed everywhere except on slide masters. A container
    // that is neither slides, slide masters nor notes masters can thus restore header, footer,
    // date and page number, but no body or slide image.
    case kPlaceholderHeader:
        return nContainerKind != kContainerSlideMasters;
    case kPlaceholderFooter:
    case kPlaceholderDate:
    case kPlaceholderPageNumber:
        return TRUE;
    case kNotesBodyKind:
    case kSlideImageKind:
        return nContainerKind == kContainerNotesMasters;
    default:
        return FALSE;
    }
}

// Looks up the place without asking whether the kind suits the container, so BelongsOn has to be
// tested first: a header on a slide master would get the notes position here.
BOOL StandardPlaceOf(int nContainerKind, int nKind, int nPage, SStandardPlace* pPlace)
{
    const BOOL bSlideMaster = nContainerKind == kContainerSlideMasters;
    switch (nKind) {
    // Odd page indexes take the title master's place, with the title from 3201 to 5024 down the
    // page; even ones take the normal 418 to 2068.
    case kPlaceholderTitle:
        *pPlace = nPage % 2 != 0 ? kTitleMasterTitle : kSlideTitle;
        return TRUE;
    case kPlaceholderBody:
        *pPlace = kSlideBody;
        return TRUE;
    case kPlaceholderSubtitle:
        *pPlace = kSlideSubtitle;
        return TRUE;
    case kPlaceholderHeader:
        *pPlace = kNotesHeader;
        return TRUE;
    case kPlaceholderFooter:
        *pPlace = bSlideMaster ? kSlideFooter : kNotesFooter;
        return TRUE;
    case kPlaceholderDate:
        *pPlace = bSlideMaster ? kSlideDate : kNotesDate;
        return TRUE;
    case kPlaceholderPageNumber:
        *pPlace = bSlideMaster ? kSlideNumber : kNotesNumber;
        return TRUE;
    case kNotesBodyKind:
        *pPlace = kNotesBody;
        return TRUE;
    case kSlideImageKind:
        *pPlace = kNotesSlideImage;
        return TRUE;
    default:
        return FALSE;
    }
}

// Notes text and slide images are recognised by their class, and the kind stored in a text frame
// is compared as well. The first match is enough, since callers only need to know whether a second
// one would be a duplicate.
BOOL PageHasPlaceholder(const CPageInfo* pPage, int nKind)
{
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        if (nKind == kNotesBodyKind && dynamic_cast<CXNoteTextObj*>(pObject) != nullptr)
            return TRUE;
        if (nKind == kSlideImageKind && dynamic_cast<CXSlideImgObj*>(pObject) != nullptr)
            return TRUE;
        if (TextPlaceholderKind(pObject) == nKind)
            return TRUE;
    }
    return FALSE;
}

BOOL IsEmptyTextPlaceholder(CDrawableObj* pObject)
{
    auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
    CTextEditObj* pText = pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
    // A length of 1, not 0, counts as empty. Objects that are not a CXTextRectObj, or have no
    // inner text, are not empty placeholders, so DeleteEmptyPlaceholders does not take them
    // through this test.
    return pText != nullptr && pText->GetLength() == 1;
}

// Writes page index, object id and then the object's own state, so the page index must be set
// before the call. A null journal makes it do nothing, which spares callers the test.
void RecordInsertion(CUndoRedo* pJournal, CDrawableObj* pObject)
{
    if (pJournal == nullptr)
        return;
    pJournal->BeginRecord(kUndoKindInserted);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pObject->GetPageIndex());
    pFile->WriteLong(pObject->GetObjectId());
    pObject->SaveUndoState(kUndoKindInserted);
    pJournal->CommitRecord();
}

} // namespace rich_text_layouts

// Returns -1 for an object that is no CXTextRectObj, so PageHasPlaceholder can compare the result
// without a check of its own.
int TextPlaceholderKind(CDrawableObj* pObject)
{
    auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
    return pFrame != nullptr ? pFrame->GetPlaceholderKind() : -1;
}

CTextEditObj* CRichTextObj::GetInnerTextObject(CDrawableObj* pObject)
{
    auto* pFrame = dynamic_cast<CTextRectObj*>(pObject);
    if (pFrame == nullptr)
        return nullptr;
    const WORD wType = pFrame->GetTypeId();
    // The cast alone is not enough: other classes derived from CTextRectObj also pass it, and only
    // these three type ids hand out their inner text.
    if (wType != kTypeIdTextFrame && wType != CXTextRectObj::kTypeId && wType != kTypeIdNoteText)
        return nullptr;
    return pFrame->GetInnerText();
}

// Makes the object with the factory for its kind, sizes it for this container's page, records the
// insertion and inserts it. Returns null for a missing entry or page, for a kind none of the three
// branches handles, and when making or inserting the object fails.
CDrawableObj* CRichTextObj::CreatePlaceholderObject(const LayoutPlaceholder* pDefinition, int nPage)
{
    using namespace rich_text_layouts;
    if (pDefinition == nullptr || GetPage(nPage) == nullptr)
        return nullptr;
    const int nKind = pDefinition->kind;
    CDrawableObj* pObject = nullptr;
    if (IsTextKind(nKind)) {
        const PLACEHOLDERLAYOUT layout{nKind, pDefinition->left, pDefinition->top, pDefinition->right,
                                       pDefinition->bottom};
        pObject = CXTextRectObj::CreatePlaceholderFrame(layout, this, nPage);
    } else if (nKind == kSlideImageKind) {
        pObject = CreateSlideImagePlaceholder(*pDefinition, this, nPage);
    } else if (IsContentKind(nKind)) {
        pObject = CreateContentPlaceholder(*pDefinition, this, nPage);
    }
    if (pObject == nullptr)
        return nullptr;
    // The bounds come from this container's own page layout.
    if (const PAGESETUPINFO* pSetup = GetPageSetup()) {
        // Multiplied in 64 bits because the product can exceed an int: 300000 times 9500 is
        // 2,850,000,000, while the result after dividing by 10000 is only 285000. Without a page
        // setup the object keeps the bounds its factory gave it.
        const auto scale = [](int nExtent, int nValue) {
            return static_cast<int>(std::int64_t(nExtent) * nValue / kLayoutScale);
        };
        pObject->SetBounds(scale(pSetup->nWidth, pDefinition->left), scale(pSetup->nHeight, pDefinition->top),
                           scale(pSetup->nWidth, pDefinition->right), scale(pSetup->nHeight, pDefinition->bottom));
    }
    // Has to come before RecordInsertion, which writes this index into the undo entry.
    pObject->SetPageIndex(nPage);
    // The entry names this container, so that its undo finds the object here.
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    rich_text_pages::CCurrentKindSwitch kind(pJournal, m_nKind);
    RecordInsertion(pJournal, pObject);
    // The object belongs to this method until the insertion succeeds, so a refusal means
    // destroying it here.
    if (!InsertObject(pObject)) {
        DestroyDrawableObject(pObject);
        return nullptr;
    }
    return pObject;
}

// Returns null without changing the page when it does not exist, the kind does not belong there,
// or a placeholder of that kind is already present. Repeated calls therefore do not pile up
// duplicates.
CDrawableObj* CRichTextObj::RestoreMasterPlaceholder(int nKind, int nPage)
{
    using namespace rich_text_layouts;
    const CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr || !BelongsOn(m_nKind, nKind, nPage) || PageHasPlaceholder(pPage, nKind))
        return nullptr;
    SStandardPlace place{};
    if (!StandardPlaceOf(m_nKind, nKind, nPage, &place))
        return nullptr;
    // The standard place is already in layout units, so it passes as a normal layout entry and is
    // scaled by CreatePlaceholderObject. On a page 7200 wide, a title from 517 to 9500 spans 372
    // to 6840.
    const LayoutPlaceholder definition{nKind, place.nLeft, place.nTop, place.nRight, place.nBottom};
    return CreatePlaceholderObject(&definition, nPage);
}

void CRichTextObj::DeleteEmptyPlaceholders(int nPage)
{
    using namespace rich_text_layouts;
    CPageInfo* pPage = GetPage(nPage);
    if (pPage == nullptr)
        return;
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    rich_text_pages::CCurrentKindSwitch kind(pJournal, m_nKind);
    // Deselects first, so the view holds none of the objects about to be deleted.
    if (m_pView != nullptr)
        m_pView->DeselectAll();
    // Collected first and deleted together afterwards, because deleting inside the loop would
    // change the object list being walked.
    std::vector<CDrawableObj*> arrDoomed;
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        // A text placeholder goes only when its text is empty; a CXContentObj goes without a
        // further test.
        if (IsEmptyTextPlaceholder(pObject) || dynamic_cast<CXContentObj*>(pObject) != nullptr)
            arrDoomed.push_back(pObject);
    }
    // Only the placeholders that go lose their animation items; the others keep theirs.
    DeleteObjectsRecorded(nPage, arrDoomed);
}
