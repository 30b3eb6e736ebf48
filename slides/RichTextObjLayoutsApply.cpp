// Slide layouts and masters applied to slides: the slide's objects take the layout's places,
// and a slide given another master takes its colours, transition and text formatting.

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <vector>

#include "framework/DocData.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/IntArray.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "framework/UndoRedo.h"
#include "mathkit/GeoMath.h"
#include "plugins/layouts/LayoutDef.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjLayoutsSupport.h"
#include "slides/RichTextObjPagesSupport.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/TextEditObj.h"
#include "text/XContentObj.h"
#include "text/XTextEditObj.h"
#include "text/XTextRectObj.h"

namespace rich_text_layouts {

void TakeFormatAtStart(CTextEditObj* pText, CTextEditObj* pModel)
{
    if (pText == nullptr || pModel == nullptr)
        return;
    if (const CFontInfo* pFont = pModel->GetFontAt(0)) {
        // The character format is copied out first, so the call below does not read through a
        // pointer into the model's text while it changes the other text.
        const CFontInfo font(*pFont);
        pText->ApplyFontToWholeText(font, kWholeCharFormat);
    }
    // The model's colour list holds an index, which is looked up in the model's own document data
    // because it belongs to that table. Without document data the text keeps its colours.
    if (const CDocData* pData = pModel->GetDocData())
        pText->SetWholeTextColor(pData->GetColor(pModel->GetColorList().GetValueAt(0)));
}

void EmptyKeepingFirstParagraph(CTextEditObj* pText, BOOL bNotify)
{
    // A length of 1 is the closing mark alone, so there is nothing to delete. With a length of 6
    // the call below deletes 5 positions from 0 and leaves the mark.
    if (pText == nullptr || pText->GetLength() <= 1)
        return;
    const CParaInfo* pFirst = pText->GetParaOfPosition(0);
    // Taken by value before the deletion: afterwards pFirst is tested against null but no longer
    // read through, since the paragraph it pointed to may be gone.
    const CParaInfo saved = pFirst != nullptr ? CParaInfo(*pFirst) : CParaInfo();
    // The pause lasts to the end of the function, so restoring the paragraph format goes
    // unrecorded as well as the deletion.
    CJournalPause pause(pText->GetDocument());
    pText->DeleteText(0, pText->GetLength() - 1);
    if (bNotify)
        pText->OnContentChanged(nullptr);
    if (pFirst != nullptr)
        pText->SetParaInfoAt(0, saved, kParaMaskDefault);
}

void MarkAsPlaceholderText(CDrawableObj* pFrame)
{
    // A null frame, or one of another class, gives a null cast and is left alone, so the result of
    // a creation can be passed in unchecked.
    auto* pTextFrame = dynamic_cast<CXTextRectObj*>(pFrame);
    if (CXTextEditObj* pText = pTextFrame != nullptr ? pTextFrame->GetXText() : nullptr)
        pText->SetEditable(TRUE);
}

void PlaceObject(CDrawableObj* pObject, POINT ptTopLeft, int nWidth, int nHeight)
{
    RECT rc = {0, 0, 0, 0};
    pObject->GetBounds(&rc);
    pObject->OffsetBy(ptTopLeft.x - rc.left, ptTopLeft.y - rc.top);
    // The bounds are read again because the handle takes differences, not a size. An object at
    // (100, 50)-(300, 150) placed at (0, 0) as 400 x 100 moves by (-100, -50), then its right edge
    // moves by 200 and its bottom by 0.
    pObject->GetBounds(&rc);
    pObject->TransformPoints(kBottomRightHandle, nWidth - (rc.right - rc.left), nHeight - (rc.bottom - rc.top));
}

void RecordObjectChange(CDrawableObj* pObject)
{
    CUndoRedo* pJournal = GetUndoRedo(pObject->GetDocument());
    if (pJournal == nullptr)
        return;
    // The record must be open before its file is asked for. The page index and object id go in
    // ahead of the object's state, and without a journal nothing is written at all.
    pJournal->BeginRecord(kUndoKindChanged);
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pObject->GetPageIndex());
    pFile->WriteLong(pObject->GetObjectId());
    pObject->SaveUndoState(kUndoKindChanged);
    pJournal->CommitRecord();
}

BOOL IsTextBox(const CDrawableObj* pObject)
{
    const WORD wType = pObject->GetTypeId();
    return wType == kTypeIdTextFrame || wType == CXTextRectObj::kTypeId || wType == kTypeIdNoteText;
}

BOOL IsLayoutTextKind(int nKind)
{
    return nKind == kPlaceholderTitle || nKind == kPlaceholderBody || nKind == kPlaceholderSubtitle;
}

BOOL IsLayoutContentKind(int nKind)
{
    return nKind == kPlaceholderTable || nKind == kContentKindUnused || nKind == kPlaceholderExtendedGraphic ||
           nKind == kPlaceholderContent;
}

// Whether the object of the slide may take a layout entry of kind nKind.
BOOL TakesEntry(CDrawableObj* pObject, int nKind)
{
    // A text frame takes any of the three text kinds whatever its present kind, so a body can
    // become a title. For other kinds it must already be of that very kind.
    if (pObject->GetTypeId() == CXTextRectObj::kTypeId)
        return IsLayoutTextKind(nKind) || TextPlaceholderKind(pObject) == nKind;
    if (!IsLayoutContentKind(nKind))
        return FALSE;
    // Reached for content kinds alone. A content object qualifies, and so does an object that is
    // not a text box, so a plain shape can fill a content place while an ordinary text frame or
    // note text cannot.
    return dynamic_cast<CXContentObj*>(pObject) != nullptr || !IsTextBox(pObject);
}

// Resizes through the bottom-right handle with the top-left corner kept, then centres on the
// target.
void FitIntoTarget(CDrawableObj* pObject, const RECT& rcTarget)
{
    RECT rc = {0, 0, 0, 0};
    pObject->GetBounds(&rc);
    pObject->TransformPoints(kBottomRightHandle, (rcTarget.right - rcTarget.left) - (rc.right - rc.left),
                             (rcTarget.bottom - rcTarget.top) - (rc.bottom - rc.top));
    POINT ptCentre = {0, 0};
    MidpointRounded(&ptCentre, POINT{rcTarget.left, rcTarget.top}, POINT{rcTarget.right, rcTarget.bottom});
    // The size reached is read back, not assumed, so the object is centred even if the handle gave
    // another size. For a target from 100 to 500 and an object from 0 to 200, the right edge moves
    // by 200; the object's centre is then 200, the target's 300, and the shift is 100.
    pObject->GetBounds(&rc);
    pObject->OffsetBy(ptCentre.x - (rc.left + rc.right) / 2, ptCentre.y - (rc.top + rc.bottom) / 2);
}

void TakeKind(CDrawableObj* pObject, const LayoutPlaceholder& entry)
{
    // The kind's bits alone are replaced and the rest of the placeholder word is kept, so
    // entry.kind must fit within the mask. A content object takes the whole entry; an object of
    // neither class is left unmarked and will just be moved.
    if (auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject))
        pFrame->SetPlaceholderWord((pFrame->GetPlaceholderWord() & ~kPlaceholderKindMask) | entry.kind);
    else if (auto* pContent = dynamic_cast<CXContentObj*>(pObject))
        pContent->SetLayoutPlaceholder(entry);
}

RECT TargetOf(const LayoutPlaceholder& entry, const PAGESETUPINFO& setup)
{
    const auto scale = [](int nExtent, int nValue) {
        // Multiplied before dividing, in 64 bits: an extent of 300000 at 10000 gives 3000000000,
        // too large for a 32-bit int. An extent of 7200 at 2500 gives 1800, and fractions are cut
        // towards zero.
        return static_cast<int>(std::int64_t(nExtent) * nValue / kLayoutScale);
    };
    return {scale(setup.nWidth, entry.left), scale(setup.nHeight, entry.top), scale(setup.nWidth, entry.right),
            scale(setup.nHeight, entry.bottom)};
}

// The first text placeholder of each kind 1, 18 and 3 on the page.
CXTextRectObj* FirstTextPlaceholderOfKind(const CPageInfo* pPage, int nKind)
{
    // Searched in list order, so where a page has two placeholders of one kind the first listed is
    // the model.
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        if (TextPlaceholderKind(pObject) == nKind)
            return dynamic_cast<CXTextRectObj*>(pObject);
    }
    return nullptr;
}

void FormatLikeCounterpart(CXTextRectObj* pPlaceholder, CXTextRectObj* pCounterpart)
{
    CTextEditObj* pText = pPlaceholder->GetInnerText();
    CTextEditObj* pModel = pCounterpart->GetInnerText();
    if (pText == nullptr || pModel == nullptr)
        return;
    // The format at position 0 stands for the whole model: a master text with mixed fonts passes
    // on just its first one. Unlike TakeFormatAtStart, this also copies the model's paragraph
    // formats.
    if (const CFontInfo* pFont = pModel->GetFontAt(0)) {
        const CFontInfo font(*pFont);
        pText->ApplyFontToWholeText(font, kWholeCharFormat);
    }
    pText->CopyParagraphsFrom(pModel);
    if (const CDocData* pData = pModel->GetDocData())
        pText->SetWholeTextColor(pData->GetColor(pModel->GetColorList().GetValueAt(0)));
}

// The master's placeholder whose formats a new placeholder of kind nKind takes: its own kind,
// else the other body-like kind (a subtitle where the master has only a body, and back).
CXTextRectObj* MasterModelOf(const CPageInfo* pMaster, int nKind, BOOL* pbSameKind)
{
    *pbSameKind = TRUE;
    if (CXTextRectObj* pModel = FirstTextPlaceholderOfKind(pMaster, nKind))
        return pModel;
    *pbSameKind = FALSE;
    // The flag stays FALSE from here on, also when nothing is found. A title has no substitute
    // kind, so without a title on the master the caller leaves the new placeholder's format as it
    // was created.
    if (nKind == kPlaceholderSubtitle)
        return FirstTextPlaceholderOfKind(pMaster, kPlaceholderBody);
    if (nKind == kPlaceholderBody)
        return FirstTextPlaceholderOfKind(pMaster, kPlaceholderSubtitle);
    return nullptr;
}

// A placeholder a layout adds is formatted from the slide's master, never from what the editor
// last typed with: the master's own kind gives its character and paragraph formats, the other
// body-like kind its character format, with the kind's own size and alignment.
void FormatFromMaster(CDrawableObj* pNew, const CPageInfo* pMaster)
{
    auto* pFrame = dynamic_cast<CXTextRectObj*>(pNew);
    if (pFrame == nullptr || pMaster == nullptr)
        return;
    BOOL bSameKind = FALSE;
    CXTextRectObj* pModel = MasterModelOf(pMaster, pFrame->GetPlaceholderKind(), &bSameKind);
    if (pModel == nullptr)
        return;
    // The change is recorded as the frame stands now, so that a redo of the insertion, which
    // gives back that state, is followed by the formats.
    RecordObjectChange(pFrame);
    // The change has been recorded above, so the formatting in both branches runs with the journal
    // paused.
    CJournalPause pause(pFrame->GetDocument());
    if (bSameKind) {
        FormatLikeCounterpart(pFrame, pModel);
        return;
    }
    TakeFormatAtStart(pFrame->GetInnerText(), pModel->GetInnerText());
    // Comes after the borrowed character format, so that the size and alignment of the frame's own
    // kind replace what the other kind brought along.
    pFrame->ApplyPlaceholderStyle();
}

} // namespace rich_text_layouts

// Walks the layout's entries in order and gives each to the first free object that can take it, or
// to a new placeholder. Objects left over when the entries run out stay where they are. The
// deletion, the moves and the insertions share one undo group.
void CRichTextObj::ApplyLayout(const LayoutDef* pLayout, int nSlide)
{
    using namespace rich_text_layouts;
    const PAGESETUPINFO* pSetup = GetPageSetup();
    if (m_nKind != kContainerSlides || pLayout == nullptr || GetPage(nSlide) == nullptr || pSetup == nullptr)
        return;
    if (m_pView != nullptr)
        m_pView->DeselectAll();
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    {
        rich_text_pages::CCurrentKindSwitch kind(pJournal, m_nKind);
        rich_text_pages::CUndoGroupScope group(pJournal);
        // Empty placeholders go before the list of free objects is built, so no entry can be given
        // to one of them and the list holds no pointer to a deleted object.
        DeleteEmptyPlaceholders(nSlide);
        std::vector<CDrawableObj*> arrFree = GetPage(nSlide)->GetObjects();
        int nMasterPage = -1;
        CRichTextObj* pMasters = GetMasterLayerContainer(nSlide, &nMasterPage);
        // May be null, in which case FormatFromMaster does nothing and new placeholders keep the
        // format they were created with.
        const CPageInfo* pMasterPage = pMasters != nullptr ? pMasters->GetPage(nMasterPage) : nullptr;
        // The layout's count is held to the size of the placeholder table before it is used as a
        // loop bound; a negative count gives no entries.
        const int nCount = std::clamp<int>(pLayout->count, 0, kLayoutMaxPlaceholders);
        for (int i = 0; i < nCount; ++i) {
            const LayoutPlaceholder& entry = pLayout->placeholders[i];
            if (!IsLayoutTextKind(entry.kind) && !IsLayoutContentKind(entry.kind))
                continue;
            // List order decides, not the closest kind. With a body A listed before a title B and
            // the entries title, body, A takes the title's place and B the body's.
            auto it = std::find_if(arrFree.begin(), arrFree.end(),
                                   [&entry](CDrawableObj* pObject) { return TakesEntry(pObject, entry.kind); });
            if (it == arrFree.end()) {
                CDrawableObj* pNew = CreatePlaceholderObject(&entry, nSlide);
                MarkAsPlaceholderText(pNew);
                FormatFromMaster(pNew, pMasterPage);
                continue;
            }
            CDrawableObj* pObject = *it;
            // Taken off the free list so that a later entry cannot claim the same object.
            arrFree.erase(it);
            // Recorded before the kind and the place change, so that undo has the state to go back
            // to.
            RecordObjectChange(pObject);
            TakeKind(pObject, entry);
            FitIntoTarget(pObject, TargetOf(entry, *pSetup));
        }
    }
    // Placed after the inner block, so the undo group and the kind switch have ended when the
    // views are told.
    if (CDocumentSite* pDoc = GetDocument())
        pDoc->UpdateViews(nullptr, kHintNotesChanged, nullptr);
}

void CRichTextObj::ApplyLayoutToSlides(const LayoutDef* pLayout, CIntArray* pSlides)
{
    if (pSlides == nullptr)
        return;
    // Each slide goes through ApplyLayout with its own undo group. An index that gives no page is
    // passed over there, and one listed twice is laid out twice.
    for (int i = 0; i < pSlides->GetSize(); ++i)
        ApplyLayout(pLayout, (*pSlides)[i]);
}

void CRichTextObj::ApplyMasterToSlide(const MASTERTOSLIDE* pRequest)
{
    using namespace rich_text_layouts;
    // Dropped ahead of the checks, so even a request that is refused below clears the cached
    // background.
    m_backgroundCache.Invalidate();
    if (pRequest == nullptr)
        return;
    CRichTextObj* pMasters = rich_text_pages::SiblingContainer(this, kContainerSlideMasters);
    CPageInfo* pSlide = GetPage(pRequest->nSlide);
    CPageInfo* pMaster = pMasters != nullptr ? pMasters->GetPage(pRequest->nMasterPage) : nullptr;
    if (m_nKind != kContainerSlides || pSlide == nullptr || pMaster == nullptr || pMaster->GetDesignRecord() == nullptr)
        return;
    // The first slide accepts a title master alone and the others a slide master. A request giving
    // slide 0 a slide master ends here with the slide unchanged.
    const LONG nWantedType = pRequest->nSlide == 0 ? kMasterTypeTitle : kMasterTypeSlide;
    if (pMaster->GetDesignRecord()->nMasterType != nWantedType)
        return;
    CUndoRedo* pJournal = rich_text_pages::JournalOf(this);
    rich_text_pages::CCurrentKindSwitch kind(pJournal, m_nKind);
    // The snapshot, the recolouring and the placeholders' changes undo as one step.
    rich_text_pages::CUndoGroupScope group(pJournal);
    // Must precede SetMasterIndex, so that the snapshot still holds the former master and colours.
    RecordPageSnapshot(pRequest->nSlide);
    pSlide->SetMasterIndex(pRequest->nMasterPage);
    ApplyColorSchemeToPage(&pMaster->GetColorScheme(), pRequest->nSlide);
    std::uint32_t dwFirstWord = 0;
    std::memcpy(&dwFirstWord, &pSlide->GetTransition(), sizeof(dwFirstWord));
    // A slide whose transition starts with four zero bytes takes the master's; any other value
    // there keeps the slide's own transition.
    if (dwFirstWord == 0)
        pSlide->GetTransition() = pMaster->GetTransition();
    // The order title, subtitle, body is tied to the indices 0, 1 and 2 used in the loop below. An
    // entry is null where the master has no such placeholder.
    std::array<CXTextRectObj*, 3> arrCounterparts = {FirstTextPlaceholderOfKind(pMaster, kPlaceholderTitle),
                                                     FirstTextPlaceholderOfKind(pMaster, kPlaceholderSubtitle),
                                                     FirstTextPlaceholderOfKind(pMaster, kPlaceholderBody)};
    const std::vector<CDrawableObj*> arrObjects = pSlide->GetObjects();
    for (CDrawableObj* pObject : arrObjects) {
        const int nKind = TextPlaceholderKind(pObject);
        CXTextRectObj* pCounterpart = nKind == kPlaceholderTitle      ? arrCounterparts[0]
                                      : nKind == kPlaceholderSubtitle ? arrCounterparts[1]
                                      : nKind == kPlaceholderBody     ? arrCounterparts[2]
                                                                      : nullptr;
        // Objects that are not text placeholders, and those whose kind the master lacks, keep
        // their format and place.
        if (pCounterpart == nullptr)
            continue;
        FormatLikeCounterpart(dynamic_cast<CXTextRectObj*>(pObject), pCounterpart);
        RecordObjectChange(pObject);
        const RECT& rcModel = pCounterpart->GetBoundsRect();
        PlaceObject(pObject, POINT{rcModel.left, rcModel.top}, rcModel.right - rcModel.left,
                    rcModel.bottom - rcModel.top);
    }
}
