// The runner's show images and the frames of its actions: the composition with its memory DC,
// preparing an action's frame states from the page container, and resetting and freeing them.

#include "animation/XAnimationAct.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "animation/AnimationPath.h"
#include "animation/EffectCode.h"
#include "animation/XAnimationActFramesSupport.h"
#include "dibs/DibSection.h"
#include "framework/AssertFailed.h"
#include "mathkit/DibsDrawing.h"
#include "mathkit/DibsLink.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Wnd.h"
#include "slides/RichTextObj.h"

namespace ani_frames {

// The line of the consistency check on drawing without a memory DC.
constexpr int kNoMemoryDCLine = 104;
// The overall level passed to the blend, leaving the alpha image to decide how much of each pixel
// shows.
constexpr int kFullLevel = 255;

void BlendImage(DibSection* pDestination, const DibSection* pImage, const DibSection* pAlpha, int x, int y)
{
    if (pDestination == nullptr || pImage == nullptr || pAlpha == nullptr)
        return;
    const SIZE size = DibsImageSize(pImage);
    (void)DibsSpecialAlphaBlend(pDestination, x, y, size.cx, size.cy, pImage, 0, 0, pAlpha, kFullLevel);
}

// Clears the caller's pointer too, so the freed image cannot be reached or released through it
// again.
void ReleaseDib(DibSection** ppDib)
{
    DibsDeleteDibs(*ppDib);
    *ppDib = nullptr;
}

// Start and end may share one image. It is deleted here only when the end has its own; a shared
// one stays with the start.
void ReleaseEndImagesIfOwn(AniFrameState* pFrame)
{
    if (pFrame->pEndImage != pFrame->pStartImage)
        DibsDeleteDibs(pFrame->pEndImage);
    if (pFrame->pEndAlpha != pFrame->pStartAlpha)
        DibsDeleteDibs(pFrame->pEndAlpha);
    pFrame->pEndImage = nullptr;
    pFrame->pEndAlpha = nullptr;
}

// The mirror case: an image shared with the end survives and belongs to the end alone afterwards.
void ReleaseStartImagesIfOwn(AniFrameState* pFrame)
{
    if (pFrame->pStartImage != pFrame->pEndImage)
        DibsDeleteDibs(pFrame->pStartImage);
    if (pFrame->pStartAlpha != pFrame->pEndAlpha)
        DibsDeleteDibs(pFrame->pStartAlpha);
    pFrame->pStartImage = nullptr;
    pFrame->pStartAlpha = nullptr;
}

void ReleaseWorkImages(AniFrameState* pFrame)
{
    ReleaseDib(&pFrame->pWorkImage);
    ReleaseDib(&pFrame->pWorkAlpha);
}

// Afterwards start and end share the same images and position. A second call deletes nothing,
// because the pointers are already equal.
void EndBecomesStart(AniFrameState* pFrame)
{
    ReleaseEndImagesIfOwn(pFrame);
    pFrame->pEndImage = pFrame->pStartImage;
    pFrame->pEndAlpha = pFrame->pStartAlpha;
    pFrame->nEndX = pFrame->nStartX;
    pFrame->nEndY = pFrame->nStartY;
}

// Afterwards both sides share the end's images and position, and images that only the start had
// are deleted.
void StartBecomesEnd(AniFrameState* pFrame)
{
    ReleaseStartImagesIfOwn(pFrame);
    pFrame->pStartImage = pFrame->pEndImage;
    pFrame->pStartAlpha = pFrame->pEndAlpha;
    pFrame->nStartX = pFrame->nEndX;
    pFrame->nStartY = pFrame->nEndY;
}

// Images, alphas and positions change places together, so each picture keeps its position and
// nothing is freed.
void SwapStartAndEnd(AniFrameState* pFrame)
{
    std::swap(pFrame->pStartImage, pFrame->pEndImage);
    std::swap(pFrame->pStartAlpha, pFrame->pEndAlpha);
    std::swap(pFrame->nStartX, pFrame->nEndX);
    std::swap(pFrame->nStartY, pFrame->nEndY);
}

// Every image of the frame state goes, each once.
void ReleaseAllImages(AniFrameState* pFrame)
{
    // The end goes first, while the start pointers are still there to compare with. If the start
    // were released and cleared first, a shared image would look like the end's own and be deleted
    // twice.
    ReleaseEndImagesIfOwn(pFrame);
    ReleaseDib(&pFrame->pStartImage);
    ReleaseDib(&pFrame->pStartAlpha);
    ReleaseWorkImages(pFrame);
}

// Takes over an array made with new[], including its images. A null array with a count of 0 is
// accepted.
void FreeFrameArray(AniFrameState* pFrames, LONG nCount)
{
    for (LONG i = 0; i < nCount; ++i)
        ReleaseAllImages(&pFrames[i]);
    delete[] pFrames;
}

// The show window's DC for the time of a preparation.
class CWindowDCScope {
public:
    explicit CWindowDCScope(CWnd* pWnd) : m_pWnd(pWnd)
    {
        // Without a window no DC is fetched. Get then returns null and the destructor releases
        // nothing.
        if (m_pWnd != nullptr)
            m_pDC = m_pWnd->GetDC();
    }
    ~CWindowDCScope()
    {
        if (m_pWnd != nullptr && m_pDC != nullptr)
            m_pWnd->ReleaseDC(m_pDC);
    }
    // Copying is forbidden because two copies would release the same window DC.
    CWindowDCScope(const CWindowDCScope&) = delete;
    CWindowDCScope& operator=(const CWindowDCScope&) = delete;
    CDC* Get() const { return m_pDC; }

private:
    CWnd* m_pWnd = nullptr;
    CDC* m_pDC = nullptr;
};

} // namespace ani_frames

// Creates the three show pictures and the memory DC together or not at all. If one of them fails,
// all are released and the result is FALSE.
BOOL CXAnimationAct::CreateShowImages(CDC* pWindowDC)
{
    ReleaseShowImages();
    const int nWidth = m_rcShow.right - m_rcShow.left;
    const int nHeight = m_rcShow.bottom - m_rcShow.top;
    const HDC hReference = pWindowDC != nullptr ? pWindowDC->GetSafeHdc() : nullptr;
    m_pComposition = DibsCreateRefDC(nWidth, nHeight, hReference);
    m_pFrom = DibsCreateRefDC(nWidth, nHeight, hReference);
    m_pTo = DibsCreateRefDC(nWidth, nHeight, hReference);
    auto pMemoryDC = std::make_unique<CDC>();
    if (m_pComposition == nullptr || m_pFrom == nullptr || m_pTo == nullptr || !pMemoryDC->CreateCompatibleDC(pWindowDC)) {
        ReleaseShowImages();
        return FALSE;
    }
    // The DC becomes a member only after everything has succeeded. On failure the local pointer
    // disposes of it, and ReleaseShowImages finds no memory DC.
    m_pMemoryDC = std::move(pMemoryDC);
    // The bitmap that came with the DC is kept, because it must be selected back before the
    // composition can be deleted or handed to other drawing code.
    m_hOldBitmap = static_cast<HBITMAP>(::SelectObject(m_pMemoryDC->GetSafeHdc(), m_pComposition->bitmap));
    // Without it every frame is drawn in full.
    m_pStillLayer = DibsCreateRefDC(nWidth, nHeight, hReference);
    return TRUE;
}

void CXAnimationAct::ReleaseShowImages()
{
    if (m_pMemoryDC != nullptr) {
        // The order matters: GDI does not delete a bitmap that is selected into a DC. The
        // composition is deselected, then the DC goes, and the images are deleted last.
        DeselectComposition();
        ::DeleteDC(m_pMemoryDC->Detach());
        m_pMemoryDC.reset();
    }
    m_hOldBitmap = nullptr;
    m_bFlushDue = FALSE;
    m_bStillLayerKept = FALSE;
    m_changes.AddAll();
    for (DibSection** ppImage : {&m_pComposition, &m_pFrom, &m_pTo, &m_pStillLayer})
        ani_frames::ReleaseDib(ppImage);
}

// Takes the composition out of the memory DC so that its pixels can be used directly;
// SelectComposition puts it back. Calling it again while the bitmap is out changes nothing in the
// DC.
void CXAnimationAct::DeselectComposition(CompositionArea area)
{
    // An unknown area marks the whole picture as changed. This comes before the early returns, so
    // it also happens when there is nothing to deselect.
    if (area == CompositionArea::Unknown)
        m_changes.AddAll();
    if (m_pMemoryDC == nullptr || m_pComposition == nullptr || m_hOldBitmap == nullptr)
        return;
    const HDC hDC = m_pMemoryDC->GetSafeHdc();
    // If another bitmap is selected, the composition is already out and the DC is left alone.
    if (::GetCurrentObject(hDC, OBJ_BITMAP) != m_pComposition->bitmap)
        return;
    ::GdiFlush();
    ::SelectObject(hDC, m_hOldBitmap);
}

// The counterpart of DeselectComposition. It does nothing when the composition is already
// selected, so it may be called without knowing the state.
void CXAnimationAct::SelectComposition()
{
    if (m_pMemoryDC == nullptr || m_pComposition == nullptr)
        return;
    const HDC hDC = m_pMemoryDC->GetSafeHdc();
    if (::GetCurrentObject(hDC, OBJ_BITMAP) == m_pComposition->bitmap)
        return;
    ::GdiFlush();
    ::SelectObject(hDC, m_pComposition->bitmap);
}

// Lends the memory DC for drawing; the act keeps ownership. Callers must be ready for null, which
// is returned after the assertion when no show images exist.
CDC* CXAnimationAct::GetMemoryDC(CompositionArea area)
{
    if (area == CompositionArea::Unknown)
        m_changes.AddAll();
    if (m_pMemoryDC == nullptr) {
        AssertFailed(kAssertLevelFatal, nullptr, u"AnimationAct", ani_frames::kNoMemoryDCLine);
        return nullptr;
    }
    ::GdiFlush();
    // Records that drawing may be pending. ReleaseMemoryDC or the next BeginTrans flushes it and
    // clears the mark.
    m_bFlushDue = TRUE;
    return m_pMemoryDC.get();
}

void CXAnimationAct::ReleaseMemoryDC()
{
    if (m_bFlushDue)
        ::GdiFlush();
    m_bFlushDue = FALSE;
}

// Copies an area the size of the show rectangle from corner to corner, and does nothing when
// either image is null.
void CXAnimationAct::CopyImage(DibSection* pDestination, const DibSection* pSource)
{
    if (pDestination == nullptr || pSource == nullptr)
        return;
    // Changes are tracked for the composition alone; copies into the other pictures leave the
    // record untouched.
    if (pDestination == m_pComposition)
        m_changes.AddAll();
    ::GdiFlush();
    (void)DibsBitBlt(pDestination, 0, 0, m_rcShow.right - m_rcShow.left, m_rcShow.bottom - m_rcShow.top, pSource, 0,
                     0, SRCCOPY);
}

// Takes an action back to its state before the first run but keeps its frames and images, so it
// can play again without being rendered anew.
void CXAnimationAct::ResetActionFrames(SXAnimationParam* pAction)
{
    if (pAction == nullptr)
        return;
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        std::memset(frame.abLibrary, 0, sizeof(frame.abLibrary));
        frame.nCurrentFrame = -1;
        frame.nLastDrawn = -1;
        frame.dLibraryValue = -1.0;
    }
    pAction->nRunIndex = -1;
    pAction->dSpare = -1.0;
    pAction->nSlidesPlayed = 0;
    pAction->nStartTime = 0;
    pAction->nRepeatCounter = 0;
}

// Frees the frames and path points and clears pointers and count, so a second call finds nothing
// to free.
void CXAnimationAct::FreeActionFrames(SXAnimationParam* pAction)
{
    if (pAction == nullptr)
        return;
    ani_frames::FreeFrameArray(pAction->pFrames, pAction->nFrameCount);
    pAction->pFrames = nullptr;
    pAction->nFrameCount = 0;
    if (pAction->pPathPoints != nullptr) {
        // MotionPolylineFree returns the function that frees the points; they must go through it
        // and not through delete.
        MotionPolylineFree()(pAction->pPathPoints);
        pAction->pPathPoints = nullptr;
    }
}

// The page container renders the action's target into its frame states.
void CXAnimationAct::PrepareFramesFromPage(SXAnimationParam* pAction, const EmphasisTextFormat* pFormat)
{
    if (pAction->pContainer == nullptr)
        return;
    ani_frames::CWindowDCScope windowDC(m_pWnd);
    // The window's DC is preferred, and the memory DC stands in when there is none. With neither,
    // no frames are prepared.
    CDC* pDC = windowDC.Get() != nullptr ? windowDC.Get() : m_pMemoryDC.get();
    if (pDC == nullptr)
        return;
    // Drawing through the memory DC can touch the composition selected in it, so the whole picture
    // counts as changed.
    if (pDC == m_pMemoryDC.get())
        m_changes.AddAll();
    pAction->pContainer->PrepareAnimationFrames(pAction, pDC, &m_rcShow, pAction->pDrawItem, pFormat);
}

// Ties each frame to its action and sets it before the first step. The frames store the addresses
// of the action and its build, so the action must not move in memory while they are in use.
void CXAnimationAct::InitActionFrames(SXAnimationParam* pAction)
{
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        std::memset(frame.abLibrary, 0, sizeof(frame.abLibrary));
        frame.pOwner = pAction;
        frame.pBuild = &pAction->build;
        frame.pDestination = m_pComposition;
        frame.nCurrentFrame = -1;
        frame.nLastDrawn = -1;
        // Start and end share one picture from here on, until a later step gives either of them
        // its own.
        ani_frames::EndBecomesStart(&frame);
    }
}

// Prepares an emphasis that redraws the text: the target is rendered in its changed format as the
// end look, while the frames it already has supply the start look. If there are none yet, the
// present look is rendered first.
void CXAnimationAct::PrepareTextEmphasisFrames(SXAnimationParam* pAction, int nIndex)
{
    using namespace ani_frames;
    if (pAction->nFrameCount == 0) {
        const EmphasisTextFormat present{};
        PrepareFramesFromPage(pAction, &present);
    }
    // The present frames are set aside and detached from the action, so the second rendering fills
    // a fresh array and cannot disturb them.
    AniFrameState* pPresent = pAction->pFrames;
    const LONG nPresent = pAction->nFrameCount;
    pAction->pFrames = nullptr;
    pAction->nFrameCount = 0;
    EmphasisTextFormat changed{};
    BuildEmphasisTextFormat(pAction->pObject, nIndex, &changed);
    PrepareFramesFromPage(pAction, &changed);
    InitActionFrames(pAction);
    ApplyEarlierEffects(pAction);
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        SwapStartAndEnd(&frame);
        // The two renderings can differ in frame count. With 3 present and 5 changed frames,
        // frames 0 to 2 take over a present look, while 3 and 4 keep the images they have.
        if (i >= nPresent)
            continue;
        // The present look becomes the start; the set-aside frame gives its start images up.
        AniFrameState& before = pPresent[i];
        ReleaseStartImagesIfOwn(&frame);
        frame.pStartImage = before.pStartImage;
        frame.pStartAlpha = before.pStartAlpha;
        frame.nStartX = before.nStartX;
        frame.nStartY = before.nStartY;
        // The start images have moved to the new frame. An end pointer to the same image must be
        // cleared as well, or FreeFrameArray would delete a picture now in use. An end image of
        // its own stays and is freed there.
        if (before.pEndImage == before.pStartImage)
            before.pEndImage = nullptr;
        if (before.pEndAlpha == before.pStartAlpha)
            before.pEndAlpha = nullptr;
        before.pStartImage = nullptr;
        before.pStartAlpha = nullptr;
    }
    FreeFrameArray(pPresent, nPresent);
}

// Builds the points of a motion path around the centre of the target. Old points are freed first,
// so when the path, the container or the target rectangle is missing, the action ends up with
// none.
void CXAnimationAct::PrepareMotionPoints(SXAnimationParam* pAction)
{
    if (pAction->pPathPoints != nullptr) {
        MotionPolylineFree()(pAction->pPathPoints);
        pAction->pPathPoints = nullptr;
    }
    CAnimationPath* pPath = pAction->build.effect.pPath.get();
    if (pPath == nullptr || pAction->pContainer == nullptr)
        return;
    RECT rcTarget = {0, 0, 0, 0};
    if (!pAction->pContainer->GetAnimationTargetRect(pAction, &rcTarget))
        return;
    // The centre in document units; the path turns it into view pixels. A target moved by an
    // earlier effect is followed by the frames' offset from their reference position.
    POINT ptCentre = {(rcTarget.left + rcTarget.right) / 2, (rcTarget.top + rcTarget.bottom) / 2};
    // Both positions are converted and only their difference is added, so the view's origin
    // cancels out. If the converted points are (100, 100) and (130, 90), the centre moves by 30
    // and -10.
    if (pAction->nFrameCount > 0) {
        POINT ptMoved[2] = {{pAction->pFrames[0].nRefX, pAction->pFrames[0].nRefY},
                            {pAction->pFrames[0].nStartX, pAction->pFrames[0].nStartY}};
        ViewDPtoLPPoints(ptMoved, 2, 0);
        ptCentre.x += ptMoved[1].x - ptMoved[0].x;
        ptCentre.y += ptMoved[1].y - ptMoved[0].y;
    }
    // Ownership of the points passes to the action, which frees them here on the next preparation
    // or in FreeActionFrames.
    pAction->pPathPoints = pPath->Flatten(ptCentre).release();
}

// Gives an action frames that are ready to run, reusing rendered images where it can. Text
// emphasis takes its own path, which includes InitActionFrames.
void CXAnimationAct::PrepareActionFrames(SXAnimationParam* pAction, int nIndex)
{
    if (pAction == nullptr)
        return;
    const DWORD dwClass = pAction->GetEffectClass();
    const int nEffect = pAction->GetEffectIndex();
    if (IsRunnerDrawnTextEmphasis(pAction->build.GetTargetKind(), pAction->build.effect.dwEffect)) {
        PrepareTextEmphasisFrames(pAction, nIndex);
        return;
    }
    // Colour changes are rendered each time, while other effects are rendered only when they have
    // no frames or the first one has no start image.
    const BOOL bAgain = IsColourChangeEmphasis(dwClass, nEffect) || pAction->nFrameCount == 0 ||
                        pAction->pFrames[0].pStartImage == nullptr;
    if (bAgain) {
        if (IsSpecialActionClass(dwClass)) {
            FreeActionFrames(pAction);
            // Special actions get a single zeroed frame without images, enough for
            // InitSpecialActionFrame and ApplySpecialAction to record their progress.
            pAction->pFrames = new AniFrameState[1]();
            pAction->nFrameCount = 1;
        } else {
            // A lone frame without an image is only a placeholder, so it is freed before the page
            // renders the real ones.
            if (pAction->nFrameCount == 1 && pAction->pFrames[0].pStartImage == nullptr)
                FreeActionFrames(pAction);
            PrepareFramesFromPage(pAction, nullptr);
        }
    }
    // Path points come after the rendering, because they read the reference and start positions of
    // the first frame.
    if (dwClass == kEffectMotionPath)
        PrepareMotionPoints(pAction);
    InitActionFrames(pAction);
}
