// The action list of a slide: one action per build, in start order, with the actions the
// runner adds itself and the text options made equal on every action of one text.

#include "animation/XAnimationAct.h"

#include <memory>

#include "animation/ActionBits.h"
#include "animation/BuildDefaultsSource.h"
#include "animation/EffectCode.h"
#include "animation/ShowObjectTypes.h"
#include "animation/ShowBoardSite.h"
#include "framework/DrawableObj.h"
#include "graphics/MediaObj.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"

namespace runner_lists {


BOOL IsColourEmphasis(const SXAnimationParam* pAction)
{
    return IsColourChangeEmphasis(pAction->GetEffectClass(), pAction->GetEffectIndex());
}

BOOL IsTextTarget(int nKind)
{
    return nKind == kTargetTextBox || nKind == kTargetParagraph ? TRUE : FALSE;
}

BOOL HasSameObjectAndParagraph(const SXBuild& a, const SXBuild& b)
{
    return a.nObjectId == b.nObjectId && a.nParagraphId == b.nParagraphId ? TRUE : FALSE;
}

// A text box is searched through its inner text, while a text object is searched directly.
// Anything else has no text and yields FALSE, which makes AddAction refuse a paragraph build on
// it.
BOOL HasAnimationField(CDrawableObj* pObject, LONG nParagraphId)
{
    auto* pBox = dynamic_cast<CTextRectObj*>(pObject);
    CTextEditObj* pText = pBox != nullptr ? pBox->GetInnerText() : dynamic_cast<CTextEditObj*>(pObject);
    return pText != nullptr && pText->FindAnimationField(nParagraphId) != nullptr ? TRUE : FALSE;
}

constexpr DWORD kAnyClass = 0xFFFFFFFFu;

// Whether an action of the list matches: on the object (and paragraph or element, unless
// kSubIdWholeObject), of the class (kAnyClass) and index (0 any), with the trigger as its
// start (kStartOnClick: any start).
BOOL HasAction(const CXAnimationAct& runner, LONG nObjectId, LONG nParagraphId, DWORD dwClass, int nIndex, LONG nTrigger)
{
    for (int i = 0; i < runner.GetActionCount(); ++i) {
        const SXAnimationParam* pAction = runner.GetAction(i);
        const SXBuild& build = pAction->build;
        if (build.nObjectId != nObjectId || (dwClass != kAnyClass && pAction->GetEffectClass() != dwClass))
            continue;
        if (nParagraphId != kSubIdWholeObject && build.nParagraphId != nParagraphId)
            continue;
        if (nIndex != 0 && pAction->GetEffectIndex() != nIndex)
            continue;
        if (nTrigger != kStartOnClick && build.effect.nStart != nTrigger)
            continue;
        return TRUE;
    }
    return FALSE;
}

} // namespace runner_lists

using namespace runner_lists;

// Builds the slide's action list in three steps: add the given builds, drop clashing neighbours,
// then add the automatic actions. The result is the number of builds given, including those
// AddAction refused, so it is not the length of the list.
int CXAnimationAct::AddPageActions(CRichTextObj* pContainer, const std::vector<CDrawableObj*>& arrPageObjects,
                                   const std::vector<SXBuild*>& arrBuilds)
{
    if (m_nMode == kShowTransitionPreview)
        return 0;
    for (const SXBuild* pBuild : arrBuilds)
        AddAction(pContainer, FindObjectById(arrPageObjects, pBuild->nObjectId), pBuild, /*bAutomatic=*/FALSE);
    // A 'with previous' action on the target of the action before it would fight it for the
    // same frames.
    for (int i = 1; i < GetActionCount();) {
        // The index stays put after a removal because the next action has moved into its place. If
        // B and C both start with A on A's target, B goes first and C is then compared with A as
        // well.
        SXAnimationParam* pAction = GetAction(i);
        if (pAction->GetStart() == kStartWithPrevious && IsSameBuildTarget(&GetAction(i - 1)->build, &pAction->build))
            RemoveActionAt(i);
        else
            ++i;
    }
    if (m_nMode == kShowFullScreen)
        AddAutomaticActions(arrPageObjects);
    return static_cast<int>(arrBuilds.size());
}

// Makes an action from a copy of the build, so the caller keeps ownership of pBuild. It returns
// the position in the list, or -1 when animations are off, the effect index is 0, the object is
// missing or a paragraph has no animation field.
int CXAnimationAct::AddAction(CRichTextObj* pContainer, CDrawableObj* pObject, const SXBuild* pBuild, BOOL bAutomatic)
{
    if (!m_order.m_bAnimationsOn || pBuild == nullptr || EffectIndexOf(pBuild->effect.dwEffect) == 0 ||
        pObject == nullptr)
        return -1;
    if (pBuild->GetTargetKind() == kTargetParagraph && !HasAnimationField(pObject, pBuild->nParagraphId))
        return -1;
    auto pAction = std::make_unique<SXAnimationParam>();
    pAction->pContainer = pContainer;
    pAction->pObject = pObject;
    // For a stroke effect on a board nParagraphId holds the id of the element, not of a paragraph.
    if (EffectClassOf(pBuild->effect.dwEffect) == kEffectStroke && pObject->GetClassTypeId() == kShowTypeGeometryBoard)
        pAction->pElement = GetBoardSite()->FindElement(pObject, pBuild->nParagraphId);
    pAction->build = *pBuild;
    pAction->bAutomatic = bAutomatic ? 1 : 0;
    return InsertActionByStart(pAction.release());
}

// Picks the place from the start value and hands the action over to m_arrActions, which holds it
// until RemoveActionAt frees it. Click and after-previous actions go to the end.
int CXAnimationAct::InsertActionByStart(SXAnimationParam* pAction)
{
    const LONG nStart = pAction->GetStart();
    const int nCount = GetActionCount();
    int nAt = nCount;
    if (nStart >= 0) {
        // Triggered actions come first, in the order added.
        for (nAt = 0; nAt < nCount && GetAction(nAt)->GetStart() >= 0; ++nAt) {
        }
    } else if (nStart == kStartWithPrevious) {
        nAt = 0;
        // The walk back covers the trailing run of with-previous actions and the action that leads
        // it. In a list A (on click), B, C (both with previous), a new one on B's target lands at
        // index 2, right behind B, where the neighbour check in AddPageActions can see the pair.
        // If the leader does not match either, the new action is appended.
        for (int i = nCount - 1; i >= 0; --i) {
            const SXAnimationParam* pOther = GetAction(i);
            if (HasSameObjectAndParagraph(pOther->build, pAction->build)) {
                nAt = i + 1;
                break;
            }
            if (pOther->GetStart() != kStartWithPrevious) {
                nAt = nCount;
                break;
            }
        }
    }
    m_arrActions.InsertAt(nAt, pAction);
    return nAt;
}

void CXAnimationAct::AddAutomaticActions(const std::vector<CDrawableObj*>& arrPageObjects)
{
    if (m_nMode != kShowFullScreen)
        return;
    CBuildDefaultsSource* pDefaults = GetBuildDefaultsSource();
    for (CDrawableObj* pObject : arrPageObjects) {
        const LONG nId = pObject->GetObjectId();
        if (pObject->GetClassTypeId() == CMediaObj::kTypeId) {
            // A click on a media object without a play action plays it.
            if (HasAction(*this, nId, kSubIdWholeObject, kEffectMedia, 0, nId) ||
                HasAction(*this, nId, kSubIdWholeObject, kEffectMedia, kMediaPlay, kStartOnClick))
                continue;
            SXBuild build;
            pDefaults->FillBuildDefaults(&build, pObject, kSubIdWholeObject, kEffectMedia, kMediaPlay, FALSE, nullptr);
            // The object's own id as start makes this a triggered action: it is placed among the
            // first in the list and waits for a click.
            build.effect.nStart = nId;
            // Only the volume bits are replaced. With the unchanged value in them PlayMedia does
            // not touch the volume of the graph.
            build.dwTargetOptions = (build.dwTargetOptions & ~kMediaVolumeMask) | (static_cast<DWORD>(kMediaVolumeUnchanged) << kMediaVolumeShift);
            AddAction(m_pContainer, pObject, &build, /*bAutomatic=*/TRUE);
            continue;
        }
        if (pObject->GetClassTypeId() != kShowTypeGeometryBoard || !GetBoardSite()->HasStrokeElements(pObject))
            continue;
        std::vector<CDrawableObj*> arrElements;
        GetBoardSite()->CollectStrokeElements(pObject, &arrElements);
        for (CDrawableObj* pElement : arrElements) {
            const LONG nElementId = pElement->GetObjectId();
            // A click on a stroke character writes it, unless the slide already says otherwise.
            if (HasAction(*this, nId, nElementId, kAnyClass, 0, nElementId) ||
                HasAction(*this, nId, nElementId, kAnyClass, 0, nId) ||
                HasAction(*this, nId, nElementId, kEffectStroke, kStrokeWrite, kStartOnClick))
                continue;
            SXBuild build;
            pDefaults->FillBuildDefaults(&build, pObject, nElementId, kEffectStroke, kStrokeWrite, FALSE, nullptr);
            // The element id goes in twice: as nParagraphId it names the target that AddAction
            // looks up on the board, and as nStart it names the trigger.
            build.nParagraphId = nElementId;
            build.effect.nStart = nElementId;
            AddAction(m_pContainer, pObject, &build, /*bAutomatic=*/TRUE);
        }
    }
}

// The first action on a text decides for the later ones on it. Text boxes and paragraphs are
// matched separately, and paragraphs by their id too. Colour emphasis neither gives nor receives
// options.
void CXAnimationAct::PropagateTextOptions()
{
    const int nCount = GetActionCount();
    for (int i = 0; i < nCount; ++i) {
        const SXAnimationParam* pFirst = GetAction(i);
        const int nKind = pFirst->build.GetTargetKind();
        if (!IsTextTarget(nKind) || IsColourEmphasis(pFirst))
            continue;
        for (int j = i + 1; j < nCount; ++j) {
            SXAnimationParam* pLater = GetAction(j);
            SXBuild& later = pLater->build;
            if (later.nObjectId != pFirst->build.nObjectId || later.GetTargetKind() != nKind || IsColourEmphasis(pLater))
                continue;
            if (nKind == kTargetParagraph && later.nParagraphId != pFirst->build.nParagraphId)
                continue;
            later.dwTargetOptions = pFirst->build.dwTargetOptions;
            // Only the bits under kTextSendingMask are taken over, since the rest of dwAfterEffect
            // belongs to each action itself.
            later.effect.dwAfterEffect = (later.effect.dwAfterEffect & ~kTextSendingMask) |
                                         (pFirst->build.effect.dwAfterEffect & kTextSendingMask);
        }
    }
}

// Drops text emphasis that sits on a target other than text, and splits a text box action that
// also animates its frame into two neighbouring actions.
void CXAnimationAct::ExpandTextActions()
{
    for (int i = 0; i < GetActionCount();) {
        SXAnimationParam* pAction = GetAction(i);
        const SXBuild& build = pAction->build;
        const int nKind = build.GetTargetKind();
        if (!IsTextTarget(nKind) && IsTextEmphasis(pAction->GetEffectClass(), pAction->GetEffectIndex())) {
            RemoveActionAt(i);
            continue;
        }
        if (nKind != kTargetTextBox || IsColourEmphasis(pAction) || (build.dwTargetOptions & kTextOptionAnimateFrame) == 0 ||
            !TextBoxHasText(pAction->pObject)) {
            ++i;
            continue;
        }
        // The frame gets its own action, played before the text or after it.
        auto pFrame = std::make_unique<SXAnimationParam>();
        pFrame->CopyFrom(*pAction);
        pFrame->build.nParagraphId = kSubIdFrameOnly;
        // The start is copied before it can change: when the frame goes first, the second action
        // is the original, whose build this reference still points into. The reference survives
        // the insertion because the list holds pointers.
        const LONG nCopiedStart = build.effect.nStart;
        const int nGrouping = static_cast<int>(build.dwTargetOptions >> kTextGroupingShift);
        const BOOL bFrameAfter = (build.dwTargetOptions & kTextOptionFrameAfterText) != 0 ? TRUE : FALSE;
        m_arrActions.InsertAt(bFrameAfter ? i + 1 : i, pFrame.release());
        SXAnimationParam* pSecond = GetAction(i + 1);
        // With grouping 0 or 1 the second action runs along with the first, so an on-click text
        // becomes frame on click, text with previous. With a higher grouping it keeps the copied
        // start, except that with-previous turns into on-click.
        if (nGrouping == 0 || nGrouping == 1)
            pSecond->build.effect.nStart = kStartWithPrevious;
        else if (nCopiedStart == kStartWithPrevious)
            pSecond->build.effect.nStart = kStartOnClick;
        // Both halves are skipped. The text action still carries the frame option, so visiting it
        // again would insert another frame without end.
        i += 2;
    }
}

// Takes the action out of the list and frees it. Later indexes drop by one, and pointers to the
// action are dead afterwards.
void CXAnimationAct::RemoveActionAt(int nIndex)
{
    SXAnimationParam* pAction = GetAction(nIndex);
    m_arrActions.RemoveAt(nIndex);
    FreeAction(pAction);
}

void CXAnimationAct::FreeAction(SXAnimationParam* pAction)
{
    if (pAction == nullptr)
        return;
    // Frames and path points are released through FreeActionFrames first, while the action that
    // refers to them still exists.
    if (pAction->pFrames != nullptr || pAction->pPathPoints != nullptr)
        FreeActionFrames(pAction);
    delete pAction;
}
