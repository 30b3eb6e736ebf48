/*
 * Runs the editing view of a document: input and selection go through one current tool, and the
 * pages come from the container now bound to the view. The constructor installs the selection
 * tool, creates the sites through which other objects reach the view, and binds them; the
 * destructor takes these links down before the members die. While an object is being typed into,
 * updates repaint just the areas that changed, and other updates repaint the whole client. Much of
 * the rest answers questions of the base page view, such as page count, ruler data and the page
 * list window.
 */
#include "view/QLView.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "Pg/shapes/MotionList.h"
#include "animation/AnimationPathManager.h"
#include "animation/XAnimationAct.h"
#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePanData.h"
#include "text/TextDocSite.h"
#include "text/TextObj.h"
#include "text/TextState.h"
#include "view/ArmedPrompt.h"
#include "view/MDIChildWndEx1.h"
#include "view/PageGroupCtrl.h"
#include "view/ObjectTool.h"
#include "view/QLViewBindings.h"
#include "view/QLViewSites.h"
#include "view/RulerInfo.h"

namespace qlview {

// The unit the view shows sizes in: 0.1 mm.
constexpr int kDisplayUnitTenthMillimetre = 2;
// The document's print content.
constexpr int kPrintHandouts = 1;
constexpr int kPrintNotesPages = 2;

} // namespace qlview

IMPLEMENT_DYNCREATE(CQLView, CPageView)

CQLView::CQLView()
{
    m_trackingPen.CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    m_trackingTip.info.cbSize = TTTOOLINFOW_V2_SIZE_32;
    m_trackingTip.info.uFlags = TTF_IDISHWND | TTF_TRACK | TTF_ABSOLUTE;
    // Minus one stands for no running timer; StopDragScrollTimer tests for it.
    m_nTimerId = static_cast<UINT_PTR>(-1);
    m_unitMapper.SetUnit(qlview::kDisplayUnitTenthMillimetre);
    // From here on m_pCurrentTool is set, and SetCurrentTool refuses null. The text input methods
    // rely on that and do not test the pointer.
    SetCurrentTool(&m_selectTool, 0);
    m_pTextSite = std::make_unique<CQLViewTextSite>(this);
    m_pContainerSite = std::make_unique<CQLViewContainerSite>(this);
    m_pDrawSite = std::make_unique<CQLViewDrawSite>(this);
    // The page view made this the active view; its sites go with it.
    BindSites();
    m_pMotionPaths = CreateViewMotionPaths(this);
    m_pAnimationPathManager = std::make_unique<CAnimationPathManager>(this);
}

// Links to the view are cut while its members still exist: the container holds a pointer to
// m_pContainerSite, which would dangle if the site went first.
CQLView::~CQLView()
{
    m_trackingPen.DeleteObject();
    // Another view may have become active meanwhile, and it must stay so.
    if (GetActivePageView() == this)
        SetActivePageView(nullptr);
    UnbindSites();
    ReleasePageContainer();
    // Both were built with a pointer to this view, so they are released here, while the view is
    // still whole.
    m_pMotionPaths.reset();
    m_pAnimationPathManager.reset();
    // The task pane no longer has this view to act on.
    GetSlidePanData()->RefreshTaskPane();
    DestroyTrackingTip();
}

// Null without a document or with one of another class; callers test for it.
CQLDoc* CQLView::GetQLDocument() const
{
    return dynamic_cast<CQLDoc*>(GetDocument());
}

// ---- Window

BOOL CQLView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view's own command map goes first, and the base class gets what it does not handle.
    if (GetViewCommandMap()->OnViewCommand(this, nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return CPageView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// True just when a single OLE object is selected and its client item is pItem. A null pItem is
// ruled out, as it could otherwise match a wrapper without an item.
BOOL CQLView::IsSelected(const CObject* pItem) const
{
    CDrawableObj* pWrapper = GetOnlySelectedOleItem();
    return pWrapper != nullptr && pItem != nullptr && GetOleItemSite()->GetClientItem(pWrapper) == pItem ? TRUE : FALSE;
}

void CQLView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView)
{
    // Objects see this view's converter and selection while it is active.
    if (bActivate) {
        // The tool gets its container and link before the selection is refreshed, and before the
        // base class handles the activation.
        m_selectTool.SetPageContainer(m_pPageContainer);
        m_selectTool.BindViewLink();
        m_selectTool.RefreshSelection(/*bRecentre=*/TRUE);
    }
    CPageView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    if (bActivate) {
        BindSites();
        if (m_pPageContainer != nullptr)
            m_pPageContainer->UpdatePaneData(-1);
        // A run shown in this view rebuilds its picture over what the activation changed.
        if (CXAnimationAct* pRunner = GetAnimationAct())
            pRunner->m_bRepaint = 1;
        // The cached backgrounds are dropped, so they are built again for the activated view.
        if (m_pPageContainer != nullptr)
            m_pPageContainer->GetBackgroundCache().Invalidate();
    }
}

namespace {

// Around an object being typed into: its handles and its editing frame.
constexpr int kTypedObjectMarginPixels = 16;

// Whether pObject is pOuter or lies inside it (a text in its frame, a cell's text in its table).
BOOL IsPartOf(const CDocObject* pObject, const CDrawableObj* pOuter)
{
    // The walk starts at pObject itself, so an object counts as part of itself. A null pObject
    // gives FALSE.
    for (const CDocObject* p = pObject; p != nullptr; p = p->GetParent())
        if (p == pOuter)
            return TRUE;
    return FALSE;
}

} // namespace

void CQLView::OnUpdate(CView* /*pSender*/, LPARAM lHint, CObject* pHint)
{
    // A typed key changes only the object typed into: its text reports before it lays itself
    // out again and its frame after, so the two cover where it stood and where it stands.
    const CDocObject* pChanged = nullptr;
    if (lHint == kTextUpdateHint) {
        const auto* pTextHint = dynamic_cast<const CTextObjHint*>(pHint);
        pChanged = pTextHint != nullptr ? pTextHint->m_pText : nullptr;
    } else if (lHint == kHintObjectChanged) {
        pChanged = dynamic_cast<const CDrawableObj*>(pHint);
    }
    // kHintTyped names no object, so pChanged stays null and InvalidateTypedObject takes the
    // change as belonging to the typed object.
    const BOOL bTypedChange = lHint == kHintTyped || pChanged != nullptr;
    if (bTypedChange && InvalidateTypedObject(pChanged))
        return;
    Invalidate(/*bErase=*/FALSE);
}

// FALSE means the change could not be narrowed down, and OnUpdate then repaints the whole client.
// That is so when no single object is being typed into or pChanged lies outside it.
BOOL CQLView::InvalidateTypedObject(const CDocObject* pChanged)
{
    CDrawableObj* pTyped = m_bTyping && m_pCurrentTool == &m_selectTool ? GetOnlySelected() : nullptr;
    if (pTyped == nullptr || m_hWnd == nullptr || (pChanged != nullptr && !IsPartOf(pChanged, pTyped)))
        return FALSE;
    InvalidateAroundObject(pTyped->GetBoundsRect(), pTyped->GetPageIndex());
    return TRUE;
}

// Bounds go from logical units to page pixels to client pixels. The margin is added last, so it is
// the same on screen at any zoom.
void CQLView::InvalidateAroundObject(const RECT& rcBounds, int nPageIndex)
{
    RECT rc = LogicalToPagePixels(rcBounds, nPageIndex);
    CRect rcArea(rc);
    // Inflating an inverted rectangle would shrink it: 100 to 40 would become 84 to 56, instead of
    // 24 to 116 after normalising.
    rcArea.NormalizeRect();
    PageToClientRects(&rcArea, 1);
    rcArea.InflateRect(kTypedObjectMarginPixels, kTypedObjectMarginPixels);
    InvalidateRect(&rcArea, /*bErase=*/FALSE);
}

// Takes the bounds of the objects on the typed page before a key is handled.
// InvalidateObjectsTheKeyMoved compares them with the bounds afterwards.
CQLView::TYPEDPAGEBOUNDS CQLView::GetTypedPageBounds()
{
    TYPEDPAGEBOUNDS before;
    CDrawableObj* pTyped = m_bTyping && m_pCurrentTool == &m_selectTool ? GetOnlySelected() : nullptr;
    if (pTyped == nullptr || m_pPageContainer == nullptr || m_hWnd == nullptr)
        return before;
    before.nPage = pTyped->GetPageIndex();
    CPtrArray arrObjects;
    m_pPageContainer->GetPageObjects(before.nPage, &arrObjects);
    before.arrObjects.reserve(static_cast<size_t>(arrObjects.GetSize()));
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
        // The pointer serves as an identity. The key may delete the object, so later code compares
        // the pointer and does not follow it.
        if (const auto* pObject = static_cast<const CDrawableObj*>(arrObjects[i]))
            before.arrObjects.push_back({pObject, pObject->GetBoundsRect()});
    }
    return before;
}

// An object that kept its bounds is skipped, a moved one is repainted at its old and new place, a
// new one where it stands, and a removed one where it stood.
void CQLView::InvalidateObjectsTheKeyMoved(const TYPEDPAGEBOUNDS& before)
{
    if (before.nPage < 0 || m_pPageContainer == nullptr || m_hWnd == nullptr)
        return;
    CPtrArray arrObjects;
    m_pPageContainer->GetPageObjects(before.nPage, &arrObjects);
    // Runs parallel to before.arrObjects; an entry left false marks an object that is gone from
    // the page.
    std::vector<bool> arrStill(before.arrObjects.size(), false);
    for (INT_PTR i = 0; i < arrObjects.GetSize(); ++i) {
        const auto* pObject = static_cast<const CDrawableObj*>(arrObjects[i]);
        if (pObject == nullptr)
            continue;
        const RECT rcNow = pObject->GetBoundsRect();
        const auto it = std::find_if(before.arrObjects.begin(), before.arrObjects.end(),
                                     [pObject](const auto& object) { return object.pObject == pObject; });
        if (it != before.arrObjects.end()) {
            arrStill[static_cast<size_t>(it - before.arrObjects.begin())] = true;
            if (::EqualRect(&it->rcBounds, &rcNow))
                continue;
            InvalidateAroundObject(it->rcBounds, before.nPage);
        }
        InvalidateAroundObject(rcNow, before.nPage);
    }
    // What the key took off the page is drawn again where it stood.
    for (size_t i = 0; i < before.arrObjects.size(); ++i) {
        if (!arrStill[i])
            InvalidateAroundObject(before.arrObjects[i].rcBounds, before.nPage);
    }
}

// ---- The page view's slots

CRichTextObj* CQLView::GetPrintPageContainer()
{
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return nullptr;
    // Slides are printed unless the document asks for handouts or notes pages.
    int nKind = kContainerSlides;
    switch (pDoc->GetDocData()->GetPrintWhat()) {
    case qlview::kPrintHandouts:
        nKind = kContainerHandoutMasters;
        break;
    case qlview::kPrintNotesPages:
        nKind = kContainerNotesPages;
        break;
    default:
        break;
    }
    return dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(nKind));
}

BOOL CQLView::IsSelectToolInMode()
{
    return m_selectTool.GetStateValue() == 1 ? TRUE : FALSE;
}

BOOL CQLView::IsObjectSelected(CDrawableObj* pObject)
{
    return m_selectTool.IsSelected(pObject);
}

BOOL CQLView::HasMultipleSelection()
{
    return m_selectTool.GetSelectedCount() > 1 ? TRUE : FALSE;
}

// The container fills pInfo in answer to a message. 0 means there is no document, container or
// record to fill, or that the container did not answer.
LONG CQLView::GetPageDescription(PAGEDESCINFO* pInfo)
{
    CQLDoc* pDoc = GetQLDocument();
    CObjectEx* pContainer = pDoc != nullptr ? pDoc->GetCurrentPageContainer() : nullptr;
    auto* pObject = dynamic_cast<CDocObject*>(pContainer);
    if (pObject == nullptr || pInfo == nullptr)
        return 0;
    return pObject->SendObjectMessage(kObjMsgPageDescription, reinterpret_cast<WPARAM>(pInfo), 0);
}

// The page description fills the record first, then the paragraph being edited adds its part.
// Returns 0 if the page gives no description.
int CQLView::GetRulerInfo(RulerInfo* pInfo)
{
    if (pInfo == nullptr)
        return 0;
    PAGEDESCINFO desc{};
    desc.nSize = sizeof(desc);
    desc.nMask = pInfo->nMask;
    if (GetPageDescription(&desc) == 0)
        return 0;
    // Taken before pInfo is passed on, so TakeEditedParagraph gets the tab buffer the caller
    // supplied.
    RulerTabEntry* pTabs = pInfo->pTabs;
    TakePageDescription(desc, pInfo);
    (void)TakeEditedParagraph(GetOnlySelected(), pTabs, pInfo->nTabCapacity, pInfo);
    // The ruler's mapper follows the view's zoom.
    if (pInfo->pMapper != nullptr && pInfo->pMapper->GetZoom() != GetZoom()) {
        pInfo->pMapper->SetZoom(GetZoom());
        // Tells the caller that its mapper was changed here.
        pInfo->nMask |= kRulerMaskMapperChanged;
    }
    return 1;
}

CWnd* CQLView::GetPageListWnd()
{
    return GetPageGroupCtrl();
}

CPageGroupCtrl* CQLView::GetPageGroupCtrl()
{
    auto* pFrame = dynamic_cast<CMDIChildWndEx1*>(GetParentFrame());
    if (pFrame == nullptr)
        return nullptr;
    CPageGroupCtrl* pList = pFrame->GetBriefBar().GetContent();
    // A list without a window counts as absent, so callers can send messages to the result.
    return pList != nullptr && pList->GetSafeHwnd() != nullptr ? pList : nullptr;
}

CWnd* CQLView::GetPageListPane()
{
    auto* pFrame = dynamic_cast<CMDIChildWndEx1*>(GetParentFrame());
    if (pFrame == nullptr || pFrame->GetBriefBar().GetSafeHwnd() == nullptr)
        return nullptr;
    return &pFrame->GetBriefBar();
}

CWnd* CQLView::GetBriefBarContent()
{
    return GetPageListWnd();
}

CWnd* CQLView::GetBriefBar()
{
    return GetPageListPane();
}

void CQLView::StartDragScrollTimer(UINT_PTR nId, UINT nElapse)
{
    // One identifier is remembered, so the old timer must stop before a new one starts. The new
    // one is recorded just when SetTimer succeeds.
    StopDragScrollTimer();
    if (m_hWnd != nullptr && SetTimer(nId, nElapse) != 0)
        m_nTimerId = nId;
}

void CQLView::StopDragScrollTimer()
{
    if (m_nTimerId == static_cast<UINT_PTR>(-1))
        return;
    if (m_hWnd != nullptr)
        KillTimer(m_nTimerId);
    m_nTimerId = static_cast<UINT_PTR>(-1);
}

void CQLView::NotifyBriefPaneOfPage()
{
    CWnd* pBrief = GetBriefBarContent();
    if (pBrief == nullptr || m_pPageContainer == nullptr)
        return;
    // The page is asked from the container at this moment and sent in lParam.
    pBrief->SendMessage(kMsgBriefPaneCurrentPage, 0, m_pPageContainer->SendObjectMessage(kObjMsgCurrentPage, 0, 0));
}

void CQLView::DeselectAll()
{
    m_selectTool.DeselectAll();
}

BOOL CQLView::IsMotionRunning()
{
    return GetMotionList().IsAnyMotionActive() != 0 || GetMotionList().IsSeriesRunning(nullptr) != 0 ? TRUE : FALSE;
}

// Puts the system caret back at the shared caret position. It acts just when a single object is
// selected and its text state has a visible caret.
void CQLView::RestoreCaret()
{
    CDrawableObj* pOnly = GetOnlySelected();
    if (pOnly == nullptr)
        return;
    CTextState* pState = nullptr;
    if (pOnly->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState)) == 0 || pState == nullptr
        || !pState->m_caret.m_bVisible)
        return;
    POINT pt = CCaret::Shared().pt;
    // Two steps lead from logical units to the client: zoom to page pixels, then the page's place
    // in the window.
    LogicalToDevicePoints(&pt, 1);
    PageToClientPoints(&pt, 1);
    ::SetCaretPos(pt.x - 1, pt.y);
}

// ---- Slots of the editing view

int CQLView::GetPageCount()
{
    CQLDoc* pDoc = GetQLDocument();
    return pDoc != nullptr && pDoc->GetDocData() != nullptr ? pDoc->GetDocData()->GetPageCount() : 0;
}

void CQLView::InsertChars(const WCHAR* pszText, int nCount)
{
    if (pszText == nullptr || nCount <= 0)
        return;
    m_pCurrentTool->OnChars(pszText, nCount);
}

void CQLView::InsertAnsiText(const char* pszText, UINT nLength)
{
    if (pszText == nullptr || nLength == 0)
        return;
    // A zero byte ends the text early: eight bytes with a zero at index 5 pass on five. Without a
    // zero the full length counts, so the text need not be terminated.
    const void* pZero = std::memchr(pszText, 0, nLength);
    const size_t nCount = pZero != nullptr ? static_cast<size_t>(static_cast<const char*>(pZero) - pszText) : nLength;
    if (nCount == 0)
        return;
    // The tool takes an int, so the count is cut to INT_MAX before the cast.
    m_pCurrentTool->OnAnsiText(pszText, static_cast<int>(std::min<size_t>(nCount, INT_MAX)));
}

void CQLView::InsertChar(WCHAR ch)
{
    m_pCurrentTool->OnChar(ch);
}

// ---- Services

int CQLView::SetCurrentTool(CObjectTool* pTool, int nArg)
{
    // Choosing the current tool again returns 0 without a new activation, and nArg is ignored.
    if (pTool == nullptr || pTool == m_pCurrentTool)
        return 0;
    if (m_pCurrentTool != nullptr)
        m_pCurrentTool->Activate(FALSE, 0);
    // The armed command's prompt stands only while the creation tool waits.
    if (pTool != &m_createTool)
        EndArmedPrompt();
    // The old tool is deactivated while it is still current, and the new one is current before its
    // own activation runs.
    m_pCurrentTool = pTool;
    m_pCurrentTool->Activate(TRUE, nArg);
    return 1;
}

void CQLView::SetPageContainer(CRichTextObj* pContainer)
{
    if (m_pPageContainer != nullptr && m_pPageContainer != pContainer) {
        // The old container hears of its deactivation while it still has its view; the view is
        // taken away afterwards. Setting the same container again skips this part and repeats the
        // rest.
        m_pPageContainer->SendObjectMessage(kObjMsgActivate, reinterpret_cast<WPARAM>(this), 0);
        m_pPageContainer->SetView(nullptr);
    }
    m_pPageContainer = pContainer;
    m_selectTool.SetPageContainer(pContainer);
    if (CPageGroupCtrl* pList = GetPageGroupCtrl())
        pList->SetContainer(pContainer);
    if (pContainer == nullptr)
        return;
    // The site is attached first, so the container has a view when the activation message arrives.
    pContainer->SetView(m_pContainerSite.get());
    pContainer->SendObjectMessage(kObjMsgActivate, reinterpret_cast<WPARAM>(this), 1);
    if (pContainer->GetKind() == kContainerSlides || pContainer->GetKind() == kContainerSlideMasters)
        m_pageBrowse.SetContainer(pContainer);
}

void CQLView::ReleasePageContainer()
{
    // The container outlives the view only while the document does.
    if (m_pPageContainer != nullptr && GetDocument() != nullptr)
        m_pPageContainer->SetView(nullptr);
    CPageGroupCtrl* pList = m_hWnd != nullptr ? GetPageGroupCtrl() : nullptr;
    // The list is emptied just if it still shows this container; one that has moved on to another
    // keeps it.
    if (pList != nullptr && pList->GetContainer() == m_pPageContainer)
        pList->SetContainer(nullptr);
    m_pPageContainer = nullptr;
}

// The DC is made on first use and stays with the view, so the caller must not delete it. Null
// without a window.
CDC* CQLView::GetTrackingDC()
{
    if (m_hWnd == nullptr)
        return nullptr;
    if (!m_pTrackingDC) {
        m_pTrackingDC = std::make_unique<CClientDC>(this);
        OnPrepareDC(m_pTrackingDC.get());
        m_pTrackingDC->SelectObject(&m_trackingPen);
        m_pTrackingDC->SelectStockObject(NULL_BRUSH);
        // With XOR, drawing the same shape twice restores the pixels, so tracking marks can be
        // removed without a repaint.
        m_pTrackingDC->SetROP2(R2_XORPEN);
    }
    // Repeated on every call, as the view may have scrolled or zoomed since the DC was made.
    OnPrepareDC(m_pTrackingDC.get());
    return m_pTrackingDC.get();
}

void CQLView::DropPathSelection()
{
    // The repaint is needed just when a path was in fact selected.
    if (m_pMotionPaths->DropSelectedPath())
        Invalidate(/*bErase=*/TRUE);
}

void CQLView::CloseTypingEntry()
{
    CQLDoc* pDoc = GetQLDocument();
    CUndoRedo* pJournal = pDoc != nullptr ? GetUndoRedo(pDoc) : nullptr;
    // A pending entry of another kind is left open.
    if (pJournal != nullptr && pJournal->GetPendingKind() == kUndoKindTyping)
        pJournal->CommitPendingTyping();
}
