// A new animation record's target, effect, defaults and motion path, and the binding of the
// effects library's defaults.

#include "view/AnimationRecordBuilding.h"

#include <memory>
#include <utility>

#include "animation/AnimationPath.h"
#include "animation/AnimationPathManager.h"
#include "animation/AnimationRecords.h"
#include "animation/BuildDefaultsSource.h"
#include "animation/EffectCode.h"
#include "animation/PresetPath.h"
#include "animation/SXBuild.h"
#include "app/DLLManager.h"
#include "framework/DrawingContext.h"
#include "framework/LRObjectList.h"
#include "framework/ObjCreate.h"
#include "graphics/MediaObj.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObj.h"
#include "text/FieldInfo.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/XTextRectObj.h"
#include "view/QLView.h"
#include "platform/base/Number.h"

namespace animation_record_building {

constexpr const char16_t* kAnimationLibrary = u"Animation";
constexpr const char* kDefParamExport = "GetAnimationDefParam";
// The low 16 bits of dwTargetOptions hold the media length; SetTargetFromObject leaves the upper
// 16 as they are.
constexpr DWORD kMediaLengthMask = 0x0000FFFF;

// Resolved once: an export that cannot be bound stays missing for the run.
struct DefParamBinding {
    BOOL bResolved = FALSE;
    PFNGETANIMATIONDEFPARAM pfn = nullptr;
};
DefParamBinding g_defParam;

BOOL IsRecordTextBoxType(WORD wType)
{
    return wType == kTypeIdTextFrame || wType == kTypeIdNoteText || wType == CXTextRectObj::kTypeId ? TRUE : FALSE;
}

int MediaTargetKind(const CMediaObj* pMedia)
{
    switch (pMedia->GetMediaType()) {
    case kMediaVideo:
        return kTargetVideo;
    case kMediaFlash:
        return kTargetFlash;
    default:
        return kTargetSound;
    }
}

// Picks the target kind by the first case that fits, so the order counts: a stroke is a board
// element whatever the object is, and a text range goes before the object's own type. For a text
// box it can overwrite nParagraphId, so the caller sets that field first.
void SetTargetFromObject(SXBuild* pItem, CDrawableObj* pObject, DWORD dwClass, int nIndex, BOOL bTextRange)
{
    if (dwClass == kEffectStroke) {
        pItem->SetTargetKind(kTargetBoardElement);
        return;
    }
    if (bTextRange) {
        pItem->SetTargetKind(kTargetParagraph);
        return;
    }
    if (auto* pMedia = dynamic_cast<CMediaObj*>(pObject)) {
        pItem->SetTargetKind(MediaTargetKind(pMedia));
        const DWORD dwLength = static_cast<DWORD>(pMedia->GetLength()) & kMediaLengthMask;
        // Options 0x00030010 with length 0x0200 become 0x00030200.
        pItem->dwTargetOptions = (pItem->dwTargetOptions & ~kMediaLengthMask) | dwLength;
        return;
    }
    if (IsRecordTextBoxType(pObject->GetTypeId())) {
        pItem->SetTargetKind(kTargetTextBox);
        // The two colour emphases act on the text box's frame, not on its paragraphs.
        if (dwClass == kEffectEmphasis && (nIndex == kEmphasisLineColour || nIndex == kEmphasisFillColour))
            pItem->nParagraphId = kSubIdFrameOnly;
        return;
    }
    pItem->SetTargetKind(kTargetObject);
}

// A parent that is no rich text object, or no parent, leads to the active page view's container;
// the result is null when there is no such view either.
CRichTextObj* ContainerOf(CDrawableObj* pObject)
{
    if (auto* pContainer = dynamic_cast<CRichTextObj*>(pObject->GetParent()))
        return pContainer;
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    return pView != nullptr ? pView->GetPageContainer() : nullptr;
}

CAnimationPath* TakeEditorPath()
{
    auto* pView = dynamic_cast<CQLView*>(GetActivePageView());
    CAnimationPathManager* pManager = pView != nullptr ? pView->GetAnimationPathManager() : nullptr;
    return pManager != nullptr ? pManager->TakeNewPath() : nullptr;
}

// Reads the target kind and paragraph id through GetAnimationRecordCentre, so both must be in the
// record before the call. Null stands for no path.
std::unique_ptr<CAnimationPath> MakeMotionPath(const SXBuild* pItem, CDrawableObj* pObject, int nIndex,
                                               std::unique_ptr<CAnimationPath> pGiven)
{
    const POINT ptCentre = GetAnimationRecordCentre(pItem, pObject);
    if (nIndex == kMotionCustomPath) {
        if (pGiven != nullptr) {
            pGiven->FollowReferencePoint(ptCentre, 0);
            return pGiven;
        }
        std::unique_ptr<CAnimationPath> pPath(TakeEditorPath());
        if (pPath != nullptr)
            pPath->SetReferencePoint(ptCentre);
        return pPath;
    }
    const CRichTextObj* pContainer = ContainerOf(pObject);
    const SIZE sizePage = pContainer != nullptr ? page_rendering::PageSizeOf(pContainer) : SIZE{0, 0};
    const RECT rcPage = {0, 0, sizePage.cx, sizePage.cy};
    auto pPath = std::make_unique<CAnimationPath>();
    LoadPresetPath(pPath.get(), nIndex, pObject->GetPageIndex(), &rcPage, ptCentre);
    // A preset that leaves the path without vertices counts as no path, and the empty object is
    // freed here.
    if (pPath->GetVertexCount() == 0)
        return nullptr;
    return pPath;
}

class CViewBuildDefaults : public CBuildDefaultsSource {
public:
    // The path goes on to FillAnimationDefaults, which takes it over, so nothing is released here.
    void FillBuildDefaults(SXBuild* pBuild, CDrawableObj* pObject, LONG nParagraphId, DWORD dwClass, int nIndex,
                           BOOL bByParagraph, CAnimationPath* pPath) override
    {
        FillAnimationDefaults(pBuild, pObject, nParagraphId, dwClass, nIndex, bByParagraph, pPath);
    }
};

} // namespace animation_record_building

using namespace animation_record_building;

void SetAnimationDefParamForTests(PFNGETANIMATIONDEFPARAM pfn)
{
    g_defParam.pfn = pfn;
    // Marking a given function as resolved keeps ApplyAnimationDefParam from replacing it with the
    // library's.
    g_defParam.bResolved = pfn != nullptr ? TRUE : FALSE;
}

void ApplyAnimationDefParam(SXBuild* pItem)
{
    if (!g_defParam.bResolved) {
        // Set before the lookup, so a null manager or an export that is not found also counts as
        // resolved and later calls do not search again.
        g_defParam.bResolved = TRUE;
        if (CDLLManager* pManager = GetDLLManager())
            g_defParam.pfn =
                reinterpret_cast<PFNGETANIMATIONDEFPARAM>(pManager->GetFunction(kAnimationLibrary, kDefParamExport));
    }
    if (g_defParam.pfn != nullptr && pItem != nullptr)
        g_defParam.pfn(pItem);
}

POINT GetAnimationRecordCentre(const SXBuild* pItem, CDrawableObj* pObject)
{
    RECT rc = {0, 0, 0, 0};
    CTextEditObj* pText = CRichTextObj::GetInnerTextObject(pObject);
    const BOOL bRange = pItem->GetTargetKind() == kTargetParagraph && pText != nullptr;
    // The range is asked only for a paragraph target with inner text; when it gives no rectangle,
    // the object's bounds stand in.
    if (!bRange || !pText->GetAnimationRangeRect(pItem->nParagraphId, &rc))
        pObject->GetBounds(&rc);
    // Halves are cut off: left 10 and right 15 give 12.
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

void FillAnimationDefaults(SXBuild* pItem, CDrawableObj* pObject, LONG nElement, DWORD dwClass, int nIndex,
                           BOOL bTextRange, CAnimationPath* pPath)
{
    // Owned from the first line, so the path is freed on the early return and for effects other
    // than motion paths. The caller must not use it afterwards.
    std::unique_ptr<CAnimationPath> pGiven(pPath);
    if (pItem == nullptr || pObject == nullptr)
        return;
    pItem->effect.pPath.reset();
    pItem->nObjectId = pObject->GetObjectId();
    pItem->nParagraphId = nElement;
    pItem->effect.dwEffect = (pItem->effect.dwEffect & ~kEffectCodeMask) | MakeEffectCode(dwClass, nIndex);
    SetTargetFromObject(pItem, pObject, dwClass, nIndex, bTextRange);
    pItem->effect.nStart = kStartOnClick;
    // The library function gets only the record, so code, target and start are filled in first.
    ApplyAnimationDefParam(pItem);
    // Comes last because AttachMotionPath takes the index from the record's effect and the centre
    // from the target set above.
    if (dwClass == kEffectMotionPath)
        AttachMotionPath(pItem, pObject, pGiven.release());
}

void AttachMotionPath(SXBuild* pItem, CDrawableObj* pObject, CAnimationPath* pGiven)
{
    std::unique_ptr<CAnimationPath> pOwned(pGiven);
    if (pItem == nullptr || pObject == nullptr)
        return;
    pItem->effect.pPath = MakeMotionPath(pItem, pObject, pItem->effect.GetIndex(), std::move(pOwned));
}

LONG FindOrAddAnimationField(CTextEditObj* pText, int nStart, int nLength)
{
    if (pText == nullptr)
        return -1;
    for (LRObjectNode* pNode = pText->GetFieldList().GetHead(); pNode != nullptr; pNode = pNode->pNext) {
        // A field counts only when start and length both match and it has an animation argument; a
        // field over a wider or narrower range is passed over.
        auto* pField = dynamic_cast<CFieldInfoEx*>(pNode->pObject);
        CString strArgument;
        if (pField != nullptr && pNode->nStart == nStart && pNode->nLength == nLength &&
            pField->GetAnimationArgument(strArgument))
            return ParseLeadingHex(strArgument);
    }
    const LONG nId = GetTextDocSite()->NewAnimationId(pText->GetDocument());
    if (nId < 0)
        return -1;
    CString strCode;
    // The id is written in hexadecimal and read back the same way above: 26 becomes ANIMATION
    // "1A", and a later call for the same range returns 26.
    strCode.Format(u"ANIMATION \"%X\"", static_cast<unsigned>(nId));
    if (pText->AddField(nStart, nLength, strCode) < 0)
        return -1;
    return nId;
}

CBuildDefaultsSource* GetViewBuildDefaults()
{
    // One instance for the whole run, owned here; callers must not delete it.
    static CViewBuildDefaults s_defaults;
    return &s_defaults;
}
