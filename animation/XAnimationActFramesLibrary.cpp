// The frames of an action through the effects library: begin, the frame of the show clock,
// drawing and end, the earlier effects on the same target, and the dimmed after-effect. When
// the library cannot be bound, an effect shows its end state at once.

#include "animation/XAnimationAct.h"

#include <memory>

#include "animation/AnimationLibrary.h"
#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "animation/XAnimationActFramesSupport.h"
#include "dibs/DibSection.h"
#include "mathkit/DibsDrawing.h"
#include "mathkit/DibsLink.h"

namespace ani_frames_library {

// The low three bits of dwAfterEffect hold the choice, and higher bits are ignored: 0x9 & 0x7
// gives 1, which is the dim.
constexpr DWORD kAfterEffectMask = 0x7;
constexpr DWORD kAfterEffectDim = 1;
constexpr int kFullLevel = 255;

// BeginAni, DrawAniFrame and EndAni all branch on this test, and the three must agree for one
// action, because the text emphasis calls set up, draw and finish the same frame states. pAction
// is not checked for null here.
BOOL IsRunnerDrawn(const SXAnimationParam* pAction)
{
    return IsRunnerDrawnTextEmphasis(pAction->build.GetTargetKind(), pAction->build.effect.dwEffect);
}

// The displacement of a motion path from its first point to its last.
POINT PathDisplacement(const SXBuild& build)
{
    CAnimationPath* pPath = build.effect.pPath.get();
    if (pPath == nullptr)
        return POINT{0, 0};
    // The path is flattened from the origin, since the difference of two points does not depend on
    // where the path starts. A path from (10, 20) to (110, 50) gives (100, 30), whatever lies
    // between, and a closed path gives (0, 0).
    MotionPolylinePtr pPoints = pPath->Flatten(POINT{0, 0});
    if (pPoints == nullptr || pPoints->nCount < 1)
        return POINT{0, 0};
    const POINT& first = pPoints->pPoints[0];
    const POINT& last = pPoints->pPoints[pPoints->nCount - 1];
    return POINT{last.x - first.x, last.y - first.y};
}

} // namespace ani_frames_library

// The result is a position in m_arrRunning, not an action index, and it is what GetRunningState
// takes. With m_arrRunning holding 4 and 7, action 7 gives 1; an action that is not running gives
// -1.
int CXAnimationAct::FindRunningEntryOf(const SXAnimationParam* pAction) const
{
    for (INT_PTR i = 0; i < m_arrRunning.GetSize(); ++i) {
        const int nIndex = m_arrRunning.GetAt(i);
        // The range test comes before GetAction so that an index outside the action list is passed
        // over.
        if (nIndex >= 0 && nIndex < GetActionCount() && GetAction(nIndex) == pAction)
            return static_cast<int>(i);
    }
    return -1;
}

void CXAnimationAct::ShowEndStateWithoutLibrary(SXAnimationParam* pAction)
{
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        // The count is raised to at least 1 so that the last index is never negative: a count of 0
        // becomes 1 and shows frame 0, a count of 30 shows frame 29.
        if (frame.nFrameCount < 1)
            frame.nFrameCount = 1;
        frame.nCurrentFrame = frame.nFrameCount - 1;
    }
}

// The end state without the library: an exit has taken the target away, any other effect
// leaves its end image at its end position.
void CXAnimationAct::DrawEndStateWithoutLibrary(SXAnimationParam* pAction)
{
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        if (frame.bNotDrawn == 1)
            continue;
        if (pAction->GetEffectClass() != kEffectExit)
            ani_frames::BlendImage(frame.pDestination, frame.pEndImage, frame.pEndAlpha, frame.nEndX, frame.nEndY);
        // The frame is recorded as drawn for an exit too, although nothing was blended for it.
        frame.nLastDrawn = frame.nCurrentFrame;
    }
}

void CXAnimationAct::BeginAni(SXAnimationParam* pAction)
{
    if (pAction == nullptr || pAction->nFrameCount == 0)
        return;
    CAnimationLibrary* pLibrary = GetAnimationLibrary();
    // The runner's own text emphases are tested first, so they are set up even when the library
    // lacks its frame exports. Both this branch and the library branch go on to set the start
    // time; the end-state branch returns before it.
    if (ani_frames_library::IsRunnerDrawn(pAction)) {
        InitTextEmphasis(pAction);
    } else if (pLibrary->HasFrameExports()) {
        for (LONG i = 0; i < pAction->nFrameCount; ++i)
            pLibrary->BeginAni(&pAction->pFrames[i]);
    } else {
        ShowEndStateWithoutLibrary(pAction);
        return;
    }
    pLibrary->InitAniStartTime(pAction);
}

void CXAnimationAct::CalcCurrentAniFrame(SXAnimationParam* pAction)
{
    if (pAction == nullptr || pAction->nFrameCount == 0)
        return;
    CAnimationLibrary* pLibrary = GetAnimationLibrary();
    if (!pLibrary->HasExport(kExportCalcCurrentAniFrame)) {
        ShowEndStateWithoutLibrary(pAction);
        return;
    }
    // The library gets the time elapsed since the action started, in units of the show clock: a
    // clock of 5000 and a start of 4200 give 800. The clock is widened first, so the subtraction
    // is done in double.
    pLibrary->CalcCurrentAniFrame(pAction, static_cast<double>(m_nShowClock) - pAction->nStartTime);
}

void CXAnimationAct::DrawAniFrame(SXAnimationParam* pAction)
{
    if (pAction == nullptr || pAction->nFrameCount == 0)
        return;
    if (ani_frames_library::IsRunnerDrawn(pAction)) {
        // DrawTextEmphasisFrame reports no rectangle, so the whole composition is marked as
        // changed.
        m_changes.AddAll();
        DrawTextEmphasisFrame(pAction);
        return;
    }
    CAnimationLibrary* pLibrary = GetAnimationLibrary();
    if (!pLibrary->HasFrameExports()) {
        m_changes.AddAll();
        DrawEndStateWithoutLibrary(pAction);
        return;
    }
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        if (frame.bNotDrawn == 1)
            continue;
        RECT rcDrawn{0, 0, 0, 0};
        const BOOL bKnown = pLibrary->DrawAniFrameInArea(&frame, &rcDrawn);
        // A frame state may draw into another picture than the composition.
        if (frame.pDestination != m_pComposition)
            continue;
        // rcDrawn can be used only when the library says it knows the area; otherwise everything
        // has to count as changed.
        if (bKnown)
            m_changes.Add(rcDrawn);
        else
            m_changes.AddAll();
    }
}

void CXAnimationAct::EndAni(SXAnimationParam* pAction)
{
    if (pAction == nullptr)
        return;
    CAnimationLibrary* pLibrary = GetAnimationLibrary();
    // The effect's own end step must run before the image slots change hands below, because
    // EndTextEmphasis may swap start and end and so decide which look survives.
    if (ani_frames_library::IsRunnerDrawn(pAction)) {
        EndTextEmphasis(pAction);
    } else if (pLibrary->HasFrameExports()) {
        for (LONG i = 0; i < pAction->nFrameCount; ++i)
            pLibrary->EndAni(&pAction->pFrames[i]);
    }
    const BOOL bExit = pAction->GetEffectClass() == kEffectExit;
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        // A reversed effect finishes where it began, so the end takes over the start. A forward
        // effect other than an exit makes its end the new start, and a forward exit keeps both
        // slots. The work images are released in all three cases.
        if (pAction->bReverse != 0)
            ani_frames::EndBecomesStart(&frame);
        else if (!bExit)
            ani_frames::StartBecomesEnd(&frame);
        ani_frames::ReleaseWorkImages(&frame);
    }
}

// Plays the other running effects on the same target to their last frame, in the order of
// m_arrRunning, so that pAction starts from the state they leave. The action's own build is lent
// out for this: each effect is copied into it in turn, and the clone taken first is put back at
// the end.
void CXAnimationAct::ApplyEarlierEffects(SXAnimationParam* pAction)
{
    if (pAction == nullptr || pAction->nFrameCount == 0)
        return;
    CAnimationLibrary* pLibrary = GetAnimationLibrary();
    std::unique_ptr<SXBuild> pOwn = SXBuild::Clone(&pAction->build);
    for (INT_PTR k = 0; k < m_arrRunning.GetSize(); ++k) {
        const int nIndex = m_arrRunning.GetAt(k);
        if (nIndex < 0 || nIndex >= GetActionCount())
            continue;
        SXAnimationParam* pEarlier = GetAction(nIndex);
        if (pEarlier == pAction || !IsSameBuildTarget(&pEarlier->build, &pAction->build) ||
            ani_frames_library::IsRunnerDrawn(pEarlier))
            continue;
        SXBuild::Assign(&pAction->build, &pEarlier->build);
        if (pAction->GetEffectClass() == kEffectMotionPath) {
            // The build now holds the other effect, so this is the displacement of that effect's
            // path. A path needs no library replay: a start x of 100 and a move of 50 give an end
            // x of 150. In reverse the positions stay as they are.
            const POINT ptMove = ani_frames_library::PathDisplacement(pAction->build);
            for (LONG i = 0; i < pAction->nFrameCount && pAction->bReverse == 0; ++i) {
                pAction->pFrames[i].nEndX = pAction->pFrames[i].nStartX + ptMove.x;
                pAction->pFrames[i].nEndY = pAction->pFrames[i].nStartY + ptMove.y;
            }
            continue;
        }
        if (!pLibrary->HasFrameExports())
            continue;
        ResetActionFrames(pAction);
        // Begin, jump to the last frame, end: each stage is finished for all frame states before
        // the next starts. Nothing is drawn and the clock is not consulted.
        for (LONG i = 0; i < pAction->nFrameCount; ++i)
            pLibrary->BeginAni(&pAction->pFrames[i]);
        for (LONG i = 0; i < pAction->nFrameCount; ++i)
            pAction->pFrames[i].nCurrentFrame = pAction->pFrames[i].nFrameCount - 1;
        for (LONG i = 0; i < pAction->nFrameCount; ++i)
            pLibrary->EndAni(&pAction->pFrames[i]);
    }
    ResetActionFrames(pAction);
    if (pOwn != nullptr)
        SXBuild::Assign(&pAction->build, pOwn.get());
}

// Fills the shape of each end image with one colour. Only the end alpha map is used, for both
// outline and size, so the image's own colours play no part and a state without an alpha map is
// skipped.
void DrawDimmedAction(DibSection* pDestination, SXAnimationParam* pAction, COLORREF crColour, CCompositionChanges* pChanges)
{
    if (pDestination == nullptr || pAction == nullptr)
        return;
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        const AniFrameState& frame = pAction->pFrames[i];
        if (frame.pEndAlpha == nullptr)
            continue;
        const SIZE size = DibsImageSize(frame.pEndAlpha);
        (void)DibsSpecialAlphaBlendDimToColor(pDestination, frame.nEndX, frame.nEndY, size.cx, size.cy,
                                              frame.pEndAlpha, 0, 0, crColour, ani_frames_library::kFullLevel);
        // The right and bottom edges are position plus size: an image of 200 by 80 at (40, 60)
        // reports (40, 60, 240, 140).
        if (pChanges != nullptr)
            pChanges->Add(RECT{frame.nEndX, frame.nEndY, frame.nEndX + size.cx, frame.nEndY + size.cy});
    }
}

void CXAnimationAct::DrawActionFrame(SXObjectToDraw* pItem)
{
    if (pItem == nullptr || pItem->IsHidden() || (pItem->dwFlags & kDrawRunning) == 0)
        return;
    if (pItem->nActionIndex < 0 || pItem->nActionIndex >= GetActionCount())
        return;
    SXAnimationParam* pAction = GetAction(pItem->nActionIndex);
    if (pAction == nullptr || pAction->GetEffectClass() > kEffectMotionPath)
        return;
    const int nEntry = FindRunningEntryOf(pAction);
    // An ended entry is no longer drawn here, while a finished one still is, either dimmed or at
    // its current frame.
    if (nEntry < 0 || GetRunningState(nEntry) == kRunEnded)
        return;
    if (m_pMemoryDC == nullptr)
        (void)GetMemoryDC();   // the consistency check
    // Both drawings below add the area they change.
    DeselectComposition(CompositionArea::Reported);
    const DWORD dwAfter = pAction->build.effect.dwAfterEffect & ani_frames_library::kAfterEffectMask;
    if (GetRunningState(nEntry) == kRunFinished && dwAfter == ani_frames_library::kAfterEffectDim)
        DrawDimmedAction(m_pComposition, pAction, pAction->build.effect.crDim, &m_changes);
    else
        DrawAniFrame(pAction);
    // This restores what DeselectComposition undid, so no return may be added between the two
    // calls.
    SelectComposition();
}
