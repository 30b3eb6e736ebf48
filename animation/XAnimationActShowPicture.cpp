// The picture of the show: what needs drawing, the composition of the slide from its draw
// list, and its presentation in the window (the end frame, the blanked screen, or the
// composition around the players that show video in their own windows).

#include "animation/XAnimationAct.h"

#include <utility>

#include "animation/ActionBits.h"
#include "animation/EffectCode.h"
#include "animation/ShowBoardSite.h"
#include "animation/ShowObjectTypes.h"
#include "animation/ShowWindowSite.h"
#include "framework/AssertFailed.h"
#include "framework/DrawableObj.h"
#include "framework/UnitMapper.h"
#include "graphics/MediaObj.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/media/PlaySound.h"
#include "platform/ui/Wnd.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/XTextRectObj.h"
#include "view/PageView.h"

namespace runner_picture {

// "放映结束，单击鼠标退出！"
constexpr UINT IDS_SHOW_ENDED = 1640;
constexpr int kEndTextDrop = 20;
constexpr int kSoundMediaType = 1;

CTextEditObj* TextOf(CDrawableObj* pObject)
{
    auto* pBox = dynamic_cast<CTextRectObj*>(pObject);
    return pBox != nullptr ? pBox->GetInnerText() : dynamic_cast<CTextEditObj*>(pObject);
}

// The window DC for one presentation.
class CWindowDCLease {
public:
    explicit CWindowDCLease(CWnd* pWnd) : m_pWnd(pWnd)
    {
        if (m_pWnd != nullptr && ::IsWindow(m_pWnd->GetSafeHwnd()))
            m_pDC = m_pWnd->GetDC();
    }
    ~CWindowDCLease()
    {
        if (m_pDC != nullptr)
            m_pWnd->ReleaseDC(m_pDC);
    }
    CWindowDCLease(const CWindowDCLease&) = delete;
    CWindowDCLease& operator=(const CWindowDCLease&) = delete;
    CDC* Get() const { return m_pDC; }

private:
    CWnd* m_pWnd;
    CDC* m_pDC = nullptr;
};

} // namespace runner_picture

using namespace runner_picture;

void CXAnimationAct::UpdateMotionFlags()
{
    CShowBoardSite* pSite = GetBoardSite();
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        SXObjectToDraw* pItem = GetDrawItem(j);
        if (pItem->pObject == nullptr || pItem->pObject->GetClassTypeId() != kShowTypeGeometryBoard)
            continue;
        const BOOL bRunning = pSite->IsRunningBoard(pItem->pObject) || pSite->HasAnimatedPictures(pItem->pObject);
        if (bRunning) {
            pItem->dwFlags |= kDrawBoardMoving;
        } else if ((pItem->dwFlags & kDrawBoardMoving) != 0) {
            m_bRepaint = 1;
            Present();
            pItem->dwFlags &= ~kDrawBoardMoving;
        }
    }
}

BOOL CXAnimationAct::NeedsRepaint()
{
    if (m_bRepaint != 0) {
        m_bRepaint = 0;
        DropStillLayer();
        return TRUE;
    }
    if (m_pWnd != nullptr && ::IsWindow(m_pWnd->GetSafeHwnd()) && ::GetUpdateRect(m_pWnd->GetSafeHwnd(), nullptr, FALSE))
        return TRUE;
    if (IsFullScreenWindow() && GetShowWindowSite().IsPenDrawing())
        return TRUE;
    for (int j = 0; j < GetDrawItemCount(); ++j) {
        const SXObjectToDraw* pItem = GetDrawItem(j);
        if (pItem->IsHidden() || (pItem->dwFlags & kDrawMediaActive) != 0)
            continue;
        if ((pItem->dwFlags & (kDrawOleActive | kDrawBoardMoving)) != 0)
            return TRUE;
        const int nIndex = pItem->nActionIndex;
        SXAnimationParam* pAction = nIndex >= 0 && nIndex < GetActionCount() ? GetAction(nIndex) : nullptr;
        if ((pItem->dwFlags & kDrawStrokeActive) != 0) {
            if (pAction != nullptr && IsStrokeActionVisible(pAction))
                return TRUE;
            continue;
        }
        if (pItem->bBoardHasMotion != 0 && pItem->pObject != nullptr && GetBoardSite()->HasMovingElements(pItem->pObject))
            return TRUE;
        if ((pItem->dwFlags & kDrawRunning) == 0 || pAction == nullptr || IsFinishedEntrance(pItem))
            continue;
        for (LONG f = 0; f < pAction->nFrameCount; ++f) {
            const AniFrameState& frame = pAction->pFrames[f];
            if (frame.nLastDrawn == -1 || frame.nLastDrawn != frame.nCurrentFrame)
                return TRUE;
        }
    }
    return FALSE;
}

void CXAnimationAct::ComposeFrame()
{
    const LONG nSlide = GetCurrentSlide();
    if (nSlide < 0) {
        AssertFailed(kAssertLevelFatal, kAssertFailedFormat, u"AnimationAct", __LINE__);
        return;
    }
    if (m_pMemoryDC == nullptr || m_pContainer == nullptr)
        return;
    page_rendering::CFittedMapper mapper;
    const SIZE sizePage = page_rendering::PageSizeOf(m_pContainer);
    const BOOL bFitted = mapper.FitTo(sizePage, m_rcShow.right - m_rcShow.left, m_rcShow.bottom - m_rcShow.top);
    // The editing view's trace layer may change under the run, and a repaint asks for all anew.
    const BOOL bTraceLayer = m_pView != nullptr && ::IsWindow(m_pView->GetSafeHwnd()) && m_pView->IsTraceLayerInUse();
    if (bTraceLayer || m_bRepaint != 0)
        DropStillLayer();
    const int nStill = bTraceLayer ? 0 : CountStillItems();
    auto drawItem = [&](SXObjectToDraw* pItem) {
        if (pItem->IsHidden() || pItem->pObject == nullptr)
            return;
        if (IsDrawnFromFrames(pItem)) {
            DrawActionFrame(pItem);
            return;
        }
        DrawComposedItem(GetMemoryDC(), pItem, mapper.Get());
        ReleaseMemoryDC();
    };
    SXStillLayerKey key = MakeStillLayerKey(nStill);
    int nFirst = 0;
    if (!bTraceLayer && RestoreStillLayer(key)) {
        nFirst = nStill;
    } else {
        const RECT rcPage = bFitted ? mapper.PageRectInPixels(sizePage) : RECT{0, 0, 0, 0};
        DrawSlideUnderItems(GetMemoryDC(), bFitted ? &rcPage : nullptr, bTraceLayer);
        ReleaseMemoryDC();
        for (; nFirst < nStill; ++nFirst)
            drawItem(GetDrawItem(nFirst));
        // Worth keeping only while something after the still items changes from frame to frame.
        if (!bTraceLayer && nStill < GetDrawItemCount())
            KeepStillLayer(std::move(key));
    }
    for (int j = nFirst; j < GetDrawItemCount(); ++j)
        drawItem(GetDrawItem(j));
    if (IsFullScreenWindow()) {
        CDC* pInkDC = GetMemoryDC(CompositionArea::Reported);
        AddDrawnArea(pInkDC, GetShowWindowSite().DrawPenPointer(pInkDC));
        if (m_bInkHidden == 0)
            AddDrawnArea(pInkDC, GetShowWindowSite().DrawSlideInk(pInkDC));
        ReleaseMemoryDC();
    }
}

// An area a drawing through the memory DC reports, in the DC's coordinates; where they are not
// the composition's pixels the whole composition counts as changed.
void CXAnimationAct::AddDrawnArea(CDC* pDC, const RECT& rcDrawn)
{
    if (pDC == nullptr)
        return;
    if (pDC->GetViewportOrg() != CPoint(0, 0) || pDC->GetWindowOrg() != CPoint(0, 0)) {
        m_changes.AddAll();
        return;
    }
    m_changes.Add(rcDrawn);
}

// White, the page's background where the page lies (null when the page does not fit the show),
// and the editing view's trace layer over it at the run's fitted zoom where it is in use.
void CXAnimationAct::DrawSlideUnderItems(CDC* pDC, const RECT* pPage, BOOL bTraceLayer)
{
    CDCSaver saved(*pDC);
    const RECT rcAll{0, 0, m_rcShow.right - m_rcShow.left, m_rcShow.bottom - m_rcShow.top};
    pDC->FillSolidRect(&rcAll, RGB(255, 255, 255));
    if (pPage != nullptr) {
        const SPageBackgroundDraw draw = {pDC, pPage, static_cast<int>(GetCurrentSlide())};
        m_pContainer->DrawPageBackgroundCached(&draw);
    }
    if (bTraceLayer)
        (void)m_pView->DrawTraceLayer(pDC, 0, 0, nullptr);
}

BOOL CXAnimationAct::IsDrawnFromFrames(const SXObjectToDraw* pItem) const
{
    constexpr DWORD kDrawnByItself = kDrawBoardMoving | kDrawHideShowClicked | kDrawStrokeActive | kDrawMediaActive | kDrawOleActive;
    return (pItem->dwFlags & kDrawRunning) != 0 && (pItem->dwFlags & kDrawnByItself) == 0 && !IsFinishedEntrance(pItem)
               ? TRUE
               : FALSE;
}

// An entrance that has come to its end leaves the object as the slide shows it: from then on
// the object draws itself, not the effect's last frame, unless it is dimmed after the effect.
BOOL CXAnimationAct::IsFinishedEntrance(const SXObjectToDraw* pItem) const
{
    const int nIndex = pItem->nActionIndex;
    const SXAnimationParam* pAction = nIndex >= 0 && nIndex < GetActionCount() ? GetAction(nIndex) : nullptr;
    if (pAction == nullptr || pAction->GetEffectClass() != kEffectEntrance || pAction->GetEffectIndex() == kEntranceFlashOnce)
        return FALSE;
    if ((pAction->build.effect.dwAfterEffect & kAfterEffectMask) == kAfterEffectDim)
        return FALSE;
    const int nEntry = FindRunningEntryOf(pAction);
    return nEntry >= 0 && GetRunningState(nEntry) == kRunFinished ? TRUE : FALSE;
}

// One item of the draw list that the runner does not draw from its frames.
void CXAnimationAct::DrawComposedItem(CDC* pDC, SXObjectToDraw* pItem, CUnitMapper* pMapper)
{
    CDrawableObj* pObject = pItem->pObject;
    const int nIndex = pItem->nActionIndex;
    SXAnimationParam* pAction = nIndex >= 0 && nIndex < GetActionCount() ? GetAction(nIndex) : nullptr;
    if ((pItem->dwFlags & (kDrawBoardMoving | kDrawHideShowClicked)) != 0) {
        pObject->Draw(pDC, pMapper, 0);
        return;
    }
    if ((pItem->dwFlags & kDrawStrokeActive) != 0) {
        if (pAction == nullptr || !IsStrokeActionVisible(pAction))
            return;
        if (pItem->nType == kDrawItemElement)
            DrawStrokeElementItem(pDC, pItem, pMapper);
        else
            pObject->Draw(pDC, pMapper, 0);
        return;
    }
    if ((pItem->dwFlags & kDrawMediaActive) != 0) {
        const auto* pMedia = dynamic_cast<const CMediaObj*>(pObject);
        const BOOL bHiddenIdle = pAction != nullptr && (pAction->build.dwTargetOptions & kMediaOptionHiddenWhenIdle) != 0;
        if (pMedia != nullptr && pMedia->GetMediaType() == kSoundMediaType && !bHiddenIdle)
            pObject->Draw(pDC, pMapper, 0);
        return;
    }
    if ((pItem->dwFlags & kDrawOleActive) != 0)
        return;
    switch (pItem->nType) {
    case kDrawItemObject:
        DrawWholeObject(pDC, pItem, pMapper);
        break;
    case kDrawItemText:
        DrawItemText(pDC, pItem, pMapper);
        break;
    case kDrawItemParagraph:
        if (CTextEditObj* pText = TextOf(pObject))
            pText->DrawAnimationField(pDC, pMapper, pItem->nSubId);
        break;
    case kDrawItemElement:
        DrawStrokeElementItem(pDC, pItem, pMapper);
        break;
    default:
        break;
    }
}

// A board's stroke element draws its character at its stroke step; the board itself leaves it
// out while the show plays.
void CXAnimationAct::DrawStrokeElementItem(CDC* pDC, SXObjectToDraw* pItem, CUnitMapper* pMapper)
{
    CShowBoardSite* pSite = GetBoardSite();
    if (CDrawableObj* pElement = pSite->FindElement(pItem->pObject, pItem->nSubId))
        pSite->DrawStrokeElement(pElement, pDC, pMapper);
}

// A master's placeholder text shown on a slide draws as the slide's page drawing draws it: for
// the slide it stands on, with the slide's number and date in place of its own text.
void CXAnimationAct::DrawItemText(CDC* pDC, SXObjectToDraw* pItem, CUnitMapper* pMapper)
{
    CDrawableObj* pObject = pItem->pObject;
    auto* pFrame = dynamic_cast<CXTextRectObj*>(pObject);
    if (pFrame != nullptr && pItem->arrParagraphs.GetSize() == 0 && !IsPlayingMasters() && IsMasterObject(pObject)) {
        pFrame->SetSlideIndex(static_cast<int>(GetCurrentSlide()));
        const int nOldKind = pFrame->SetDrawContainerKind(m_pContainer->GetContainerKind());
        pFrame->DrawText(pDC, pMapper, 0);
        pFrame->SetDrawContainerKind(nOldKind);
        return;
    }
    if (CTextEditObj* pText = TextOf(pObject))
        pText->DrawWithoutAnimationFields(pDC, pMapper, &pItem->arrParagraphs);
}

// A text box draws only its frame (its text is its own item); media hidden while idle stays away.
void CXAnimationAct::DrawWholeObject(CDC* pDC, SXObjectToDraw* pItem, CUnitMapper* pMapper)
{
    CDrawableObj* pObject = pItem->pObject;
    if (auto* pBox = dynamic_cast<CTextRectObj*>(pObject); pBox != nullptr && IsTextBoxTypeId(pObject->GetClassTypeId())) {
        pBox->DrawFrame(pDC, pMapper, 0);
        return;
    }
    if (pObject->GetClassTypeId() == CMediaObj::kTypeId) {
        for (int i = 0; i < GetActionCount(); ++i) {
            const SXAnimationParam* pAction = GetAction(i);
            if (pAction->pObject == pObject && (pAction->build.dwTargetOptions & kMediaOptionHiddenWhenIdle) != 0)
                return;
        }
    }
    pObject->Draw(pDC, pMapper, 0);
}

void CXAnimationAct::Present()
{
    if (m_bStopped != 0 || !IsShowActive() || GetCurrentSlide() < kShowOrderJustPast)
        return;
    // The window's DC is taken only to draw: a released DC counts as drawn, and the screen would
    // take the whole show again at every tick of a slide that stands still.
    if (GetCurrentSlide() == kShowOrderJustPast) {
        CWindowDCLease window(m_pWnd);
        PresentEndFrame(window.Get());
        return;
    }
    if (m_nBlank != kBlankNone) {
        CWindowDCLease window(m_pWnd);
        PresentBlank(window.Get());
        return;
    }
    if (!NeedsRepaint())
        return;
    if (GetTransitionPhase() == kTransNone)
        ComposeFrame();
    CWindowDCLease window(m_pWnd);
    PresentComposition(window.Get());
}

void CXAnimationAct::PresentEndFrame(CDC* pWindowDC)
{
    LumoraStopAllSounds();
    const int nWidth = m_rcShow.right - m_rcShow.left;
    const int nHeight = m_rcShow.bottom - m_rcShow.top;
    CDC* pDC = GetMemoryDC();
    {
        CDCSaver saved(*pDC);
        RECT rc{0, 0, nWidth, nHeight};
        pDC->FillSolidRect(&rc, RGB(0, 0, 0));
        LOGFONTW lf{};
        ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
        lf.lfWeight = FW_BOLD;
        CFont font;
        (void)font.CreateFontIndirect(&lf);
        CFont* pOld = pDC->SelectObject(&font);
        pDC->SetTextColor(RGB(255, 255, 255));
        pDC->SetBkColor(RGB(0, 0, 0));
        pDC->SetBkMode(TRANSPARENT);
        rc.top += kEndTextDrop;
        rc.bottom += kEndTextDrop;
        CString strEnded;
        (void)strEnded.LoadString(IDS_SHOW_ENDED);
        pDC->DrawText(strEnded, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        pDC->SelectObject(pOld);
    }
    if (pWindowDC != nullptr)
        pWindowDC->BitBlt(m_rcShow.left, m_rcShow.top, nWidth, nHeight, pDC, 0, 0, SRCCOPY);
    ReleaseMemoryDC();
    ++m_nPresentedFrames;
}

void CXAnimationAct::PresentBlank(CDC* pWindowDC)
{
    const int nWidth = m_rcShow.right - m_rcShow.left;
    const int nHeight = m_rcShow.bottom - m_rcShow.top;
    const COLORREF cr = m_nBlank == kBlankWhite ? RGB(255, 255, 255) : RGB(0, 0, 0);
    ++m_nPresentedFrames;
    if (pWindowDC == nullptr)
        return;
    CDC blankDC;
    CBitmap bitmap;
    if (!blankDC.CreateCompatibleDC(pWindowDC) || !bitmap.CreateCompatibleBitmap(pWindowDC, nWidth, nHeight))
        return;
    CBitmap* pOld = blankDC.SelectObject(&bitmap);
    const RECT rc{0, 0, nWidth, nHeight};
    blankDC.FillSolidRect(&rc, cr);
    pWindowDC->BitBlt(m_rcShow.left, m_rcShow.top, nWidth, nHeight, &blankDC, 0, 0, SRCCOPY);
    blankDC.SelectObject(pOld);
}

// The composition goes to the window around every player that shows video in its own window.
void CXAnimationAct::PresentComposition(CDC* pWindowDC)
{
    ++m_nPresentedFrames;
    if (pWindowDC == nullptr)
        return;
    const int nWidth = m_rcShow.right - m_rcShow.left;
    const int nHeight = m_rcShow.bottom - m_rcShow.top;
    CRgn region;
    (void)region.CreateRectRgn(m_rcShow.left, m_rcShow.top, m_rcShow.right, m_rcShow.bottom);
    const BOOL bTransition = GetTransitionPhase() != kTransNone ? TRUE : FALSE;
    for (const RECT& rcVideo : CollectVideoRects(bTransition)) {
        CRgn cut;
        (void)cut.CreateRectRgn(rcVideo.left + m_rcShow.left, rcVideo.top + m_rcShow.top, rcVideo.right + m_rcShow.left,
                                rcVideo.bottom + m_rcShow.top);
        region.CombineRgn(&region, &cut, RGN_DIFF);
    }
    pWindowDC->SelectClipRgn(&region);
    // Read, not drawn into: the composition keeps what it holds.
    CDC* pDC = GetMemoryDC(CompositionArea::Reported);
    pWindowDC->BitBlt(m_rcShow.left, m_rcShow.top, nWidth, nHeight, pDC, 0, 0, SRCCOPY);
    ReleaseMemoryDC();
    pWindowDC->SelectClipRgn(nullptr);
}

// Composition pixels of the media objects whose players show in their own windows.
std::vector<RECT> CXAnimationAct::CollectVideoRects(BOOL bWithCarried)
{
    std::vector<RECT> arrRects;
    page_rendering::CFittedMapper mapper;
    if (m_pContainer == nullptr ||
        !mapper.FitTo(page_rendering::PageSizeOf(m_pContainer), m_rcShow.right - m_rcShow.left, m_rcShow.bottom - m_rcShow.top))
        return arrRects;
    auto addItem = [&](const SXObjectToDraw* pItem) {
        const auto* pMedia = dynamic_cast<const CMediaObj*>(pItem->pObject);
        if (pMedia == nullptr || pItem->IsHidden() || (pItem->dwFlags & kDrawMediaActive) == 0)
            return;
        if (pMedia->GetMediaType() == kSoundMediaType || pMedia->IsHidden())
            return;
        RECT rc = pItem->pObject->GetBoundsRect();
        mapper.Get()->LogicalToDeviceRects(&rc, 1);
        arrRects.push_back(rc);
    };
    for (int j = 0; j < GetDrawItemCount(); ++j)
        addItem(GetDrawItem(j));
    if (bWithCarried) {
        for (INT_PTR k = 0; k < m_arrCarriedItems.GetSize(); ++k)
            addItem(m_arrCarriedItems.GetAt(k));
    }
    return arrRects;
}
