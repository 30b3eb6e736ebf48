// The editing view's window: its class and life cycle, focus and the caret of the text under
// edit, the input method, the cursor, key release, the right double click and the private
// messages the frame and the side pane send.

#include "view/QLView.h"

#include <algorithm>

#include "Pg/shapes/MotionList.h"
#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "platform/base/Exception.h"
#include "platform/ui/Imm.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/FontInfo.h"
#include "text/TextState.h"
#include "view/ObjectTool.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

namespace qlview_window {

constexpr const WCHAR* kEditViewClass = u"THVKViewWindow";
constexpr int kInitialWindowSize = 100;
// The composition window spans the page's width and any height.
constexpr LONG kCompositionBottom = 100000;
// A fit zoom is nudged by this much before it is applied again, so that it counts as new.
constexpr int kFitZoomNudge = 100;

// Registers the view's window class once, as a copy of a base class with the icon, brush and name
// changed. The window procedure and styles come from the base class. After the first success the
// argument is ignored.
LPCWSTR RegisterEditViewClass(LPCWSTR pszBaseClass)
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return kEditViewClass;
    WNDCLASSW wc{};
    if (!::GetClassInfoW(nullptr, pszBaseClass != nullptr ? pszBaseClass : kAfxFrameOrViewClass, &wc))
        AfxThrowResourceException();
    wc.hIcon = nullptr;
    // With no class brush, Windows does not erase the background by default, so the view's
    // painting has to cover the whole client area.
    wc.hbrBackground = nullptr;
    wc.lpszClassName = kEditViewClass;
    if (::RegisterClassW(&wc) == 0)
        AfxThrowResourceException();
    // Set only after registration succeeded; after an exception the next call tries again.
    s_bRegistered = true;
    return kEditViewClass;
}

// The editing view that had the focus last; only compared, never followed.
const CQLView* g_pLastFocusedView = nullptr;

// Formula objects, both ends of the id range included, are accepted without being asked; other
// objects answer for themselves. pObject must not be null.
BOOL TakesTextFormatting(CDrawableObj* pObject)
{
    const WORD wType = pObject->GetTypeId();
    if (wType >= kTypeIdFormulaFirst && wType <= kTypeIdFormulaLast)
        return TRUE;
    return pObject->AcceptsTextFormat();
}

} // namespace qlview_window

// ---- Creation

BOOL CQLView::Create(LPCWSTR pszClassName, LPCWSTR pszWindowName, DWORD dwStyle, const RECT& rect,
                     CWnd* pParentWnd, UINT nID, void* pContext)
{
    // Both scroll bar styles are forced on here, whatever the caller passed; OnCreate takes the
    // vertical one off again once the window exists.
    return CPageView::Create(pszClassName, pszWindowName, dwStyle | WS_VSCROLL | WS_HSCROLL, rect, pParentWnd, nID,
                             pContext);
}

BOOL CQLView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The base class goes first: the class name it leaves in cs serves as the model for the
    // registration, and its style and size are then overridden.
    if (!CPageView::PreCreateWindow(cs))
        return FALSE;
    cs.lpszClass = qlview_window::RegisterEditViewClass(cs.lpszClass);
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    cs.cx = qlview_window::kInitialWindowSize;
    cs.cy = qlview_window::kInitialWindowSize;
    return TRUE;
}

int CQLView::OnCreate(LPCREATESTRUCT pcs)
{
    if (CPageView::OnCreate(pcs) == -1)
        return -1;
    ModifyStyle(WS_VSCROLL, 0);
    return 0;
}

void CQLView::OnInitialUpdate()
{
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc != nullptr)
        SetPageContainer(dynamic_cast<CRichTextObj*>(pDoc->GetCurrentPageContainer()));
    GetTrackingDC();
    SetZoom(kInitialZoomWord);
    CPageView::OnInitialUpdate();
    if (m_pPageContainer != nullptr) {
        // The index is dropped to -1 first, so that page 0 can't already be the current page when
        // the message arrives.
        m_pPageContainer->SetCurPageIndex(-1);
        m_pPageContainer->SendObjectMessage(kObjMsgSetCurrentPage, 0, 0);
    }
    if (CWnd* pBrief = GetBriefBarContent())
        pBrief->SendMessage(kMsgBriefPaneRefresh);
    CreateTrackingTip();
}

void CQLView::OnSize(UINT nType, int cx, int cy)
{
    CPageView::OnSize(nType, cx, cy);
    // A minimized window has no useful client area, and a fit zoom worked out from it would be
    // wrong.
    if (nType == SIZE_MINIMIZED)
        return;
    // Remembered because SetZoom gives the focus to the view. The end of the method hands it back
    // if that window still exists.
    const HWND hFocus = ::GetFocus();
    const int nZoom = GetZoom();
    if ((nZoom & kZoomFlagMask) != 0) {
        // SetZoom returns at once when asked for the zoom already set, so the mapper is moved off
        // it first. With a fit zoom standing at 650, the mapper gets 750; the request for fit with
        // 650 then differs and is worked out again for the new client size.
        m_unitMapper.SetZoom(nZoom + qlview_window::kFitZoomNudge);
        SetZoom(kZoomFitFlag | (nZoom & kZoomMask));
    } else {
        // A plain zoom does not depend on the window's size, so only the scroll layout has to
        // follow.
        UpdateScrollLayout();
    }
    RecomputeOrigin();
    // FIXME: an item open in place would be repositioned here; no OLE server runs on this
    // platform, so no item ever opens in place.
    if (hFocus != nullptr && hFocus != ::GetFocus() && ::IsWindow(hFocus))
        ::SetFocus(hFocus);
}

// ---- Focus and the caret of the text under edit

CTextState* CQLView::GetEditedTextState() const
{
    // Text is under edit only when exactly one object is selected and it takes text formatting.
    CDrawableObj* pOnly = GetOnlySelected();
    if (pOnly == nullptr || !qlview_window::TakesTextFormatting(pOnly))
        return nullptr;
    CTextState* pState = nullptr;
    // The object answers by writing its text state through the pointer in lParam. A zero result
    // means there is no answer to read.
    if (pOnly->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&pState)) == 0)
        return nullptr;
    // A state that exists but is not active gives null too, so callers need only one test.
    return pState != nullptr && pState->m_bActive != 0 ? pState : nullptr;
}

void CQLView::ShowEditedCaret(BOOL bShow)
{
    CTextState* pState = GetEditedTextState();
    if (pState == nullptr || m_hWnd == nullptr)
        return;
    // Windows counts HideCaret calls, and each needs a ShowCaret before the caret is seen again.
    // SetZoom therefore calls this with FALSE and then TRUE around its change.
    pState->m_caret.m_bVisible = bShow ? 1 : 0;
    if (bShow) {
        RestoreCaret();
        ::ShowCaret(m_hWnd);
    } else {
        ::HideCaret(m_hWnd);
    }
}

void CQLView::OnSetFocus(CWnd* pOldWnd)
{
    // Motions stop only when the focus reaches a different editing view than last time. Coming
    // back from a dialog to the same view leaves them running.
    if (qlview_window::g_pLastFocusedView != this)
        GetMotionList().StopAll();
    qlview_window::g_pLastFocusedView = this;
    const BOOL bFromOtherWindow = pOldWnd == nullptr || dynamic_cast<CQLView*>(pOldWnd) == nullptr;
    // The caret stays off only when the focus comes from another editing view and nothing is
    // selected here. A null pOldWnd counts as another window.
    if (m_selectTool.GetSelectedCount() > 0 || bFromOtherWindow)
        ShowEditedCaret(TRUE);
    CPageView::OnSetFocus(pOldWnd);
    // FIXME: an OLE item active in place would take the focus here; no OLE server runs on this
    // platform, so no item ever opens in place.
}

void CQLView::OnKillFocus(CWnd* pNewWnd)
{
    CPageView::OnKillFocus(pNewWnd);
    ShowEditedCaret(FALSE);
    ActivateTrackingTip(FALSE);
}

// ---- Input method

LRESULT CQLView::OnImeStartComposition(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The default handling runs first, and its result is returned on both paths, with or without
    // an input context.
    const LRESULT lResult = Default();
    HIMC hContext = ::ImmGetContext(m_hWnd);
    if (hContext == nullptr)
        return lResult;
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc != nullptr) {
        if (CFontInfo* pFont = pDoc->GetCurrentTextFont()) {
            LOGFONTW lf{};
            // The font is built with the current mapper, so the composed text follows the scale
            // the view draws with.
            pFont->GetLogFont(&lf, m_pCurrentMapper);
            ::ImmSetCompositionFontW(hContext, &lf);
        }
    }
    COMPOSITIONFORM form{};
    form.dwStyle = CFS_RECT;
    form.ptCurrentPos = CCaret::Shared().pt;
    // The caret position is logical. It becomes page pixels here and client pixels in the next
    // call, and the order can't be swapped.
    LogicalToDevicePoints(&form.ptCurrentPos, 1);
    PageToClientPoints(&form.ptCurrentPos, 1);
    RECT rcPage;
    GetPageRect(&rcPage, /*bDevice=*/TRUE);
    PageToClientRects(&rcPage, 1);
    form.rcArea = RECT{rcPage.left, 0, rcPage.right, qlview_window::kCompositionBottom};
    ::ImmSetCompositionWindow(hContext, &form);
    ::ImmReleaseContext(m_hWnd, hContext);
    return lResult;
}

LRESULT CQLView::OnImeChar(WPARAM wParam, LPARAM /*lParam*/)
{
    // During label editing the default handling takes over, which turns this message into ordinary
    // character messages.
    if (GetLabelEditingStructure() != nullptr)
        return Default();
    UINT nChar = static_cast<UINT>(wParam) & 0xFFFF;
    // A double-byte character arrives lead byte high; the tools take it lead byte low.
    if (nChar >= 0x100)
        nChar = ((nChar & 0xFF) << 8) | (nChar >> 8);
    m_pCurrentTool->OnChar(nChar);
    // The document counts as modified whatever the tool made of the character. Default is not
    // called, or the same character would arrive a second time as WM_CHAR.
    MarkDocumentModified();
    return 0;
}

// ---- Cursor, key release and the right double click

BOOL CQLView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CPageView::OnSetCursor(pWnd, nHitTest, message);
    POINT pt = CursorClientPoint();
    ClientToPagePoints(&pt, 1);
    const int nPage = GetCurrentPageIndex();
    if (nPage < 0 || GetPageCount() == 0)
        return CPageView::OnSetCursor(pWnd, nHitTest, message);
    SIZE szPage;
    GetPageSize(&szPage, /*bDevice=*/TRUE);
    // Pulls the point onto the page, so that a cursor beside it acts as if on the nearest edge.
    // With a page 960 pixels wide, x = -15 becomes 0 and x = 1000 becomes 960.
    pt.x = std::max<LONG>(0, std::min<LONG>(pt.x, szPage.cx));
    pt.y = std::max<LONG>(0, std::min<LONG>(pt.y, szPage.cy));
    POINT ptLogical = pt;
    DeviceToLogicalPoints(&ptLogical, 1);
    // The motion paths are asked before the tool and want logical units, while the tool wants page
    // pixels; hence the two copies of the point.
    if (m_pMotionPaths->OnSetCursor(&ptLogical))
        return TRUE;
    if (m_pCurrentTool->OnSetCursor(&pt) != 0)
        return TRUE;
    return CPageView::OnSetCursor(pWnd, nHitTest, message);
}

void CQLView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // The modifiers are read afresh for the motion paths and the tool; the message's own nFlags go
    // only to the base class.
    const UINT nModifiers = CurrentModifiers();
    if (m_pMotionPaths->OnKeyUp(nChar, nRepCnt, nModifiers))
        return;
    if (m_pCurrentTool->OnKeyUp(nChar, nRepCnt, nModifiers) != 0) {
        UpdateViewsWithHint(kHintTyped);
        return;
    }
    // Reached only when neither the motion paths nor the tool took the key; the format painter is
    // then disarmed.
    m_formatPainter.bArmed = 0;
    CPageView::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CQLView::OnRButtonDblClk(UINT nFlags, CPoint point)
{
    const CPoint ptPage = ToPagePixels(point);
    if (m_pMotionPaths->OnRButtonDblClk(nFlags, ptPage.x, ptPage.y))
        return;
    // The base class gets the original client point, not the page pixels used above.
    CPageView::OnRButtonDblClk(nFlags, point);
}

// ---- Private messages

LRESULT CQLView::OnGetPageLayout(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pLayout = reinterpret_cast<PAGESETUPINFO*>(lParam);
    const PAGESETUPINFO* pSetup = GetPageSetup(-1);
    if (pLayout == nullptr || pSetup == nullptr)
        return 0;
    pLayout->CopyFrom(*pSetup);
    return 1;
}

LRESULT CQLView::OnGetPageSizeMessage(WPARAM /*wParam*/, LPARAM lParam)
{
    auto* pSize = reinterpret_cast<POINT*>(lParam);
    if (pSize == nullptr)
        return 0;
    SIZE size;
    // Reported in logical units, width in x and height in y.
    GetPageSize(&size, /*bDevice=*/FALSE);
    *pSize = POINT{size.cx, size.cy};
    return 1;
}

LRESULT CQLView::OnBriefPaneCurrent(WPARAM /*wParam*/, LPARAM lParam)
{
    if (CWnd* pBrief = GetBriefBarContent())
        pBrief->SendMessage(kMsgBriefPaneCurrentPage, 0, lParam);
    // In browse mode the thumbnails in the view itself show the current page as well, so the
    // selection moves there too.
    if (GetViewMode() == kPageViewModeBrowse)
        m_pageBrowse.SelectItem(static_cast<int>(lParam), /*bSelect=*/TRUE);
    return 0;
}

LRESULT CQLView::OnBriefPaneRefresh(WPARAM /*wParam*/, LPARAM lParam)
{
    if (CWnd* pBrief = GetBriefBarContent())
        pBrief->SendMessage(kMsgBriefPaneRefresh, 0, lParam);
    if (GetViewMode() == kPageViewModeBrowse) {
        // The layout comes before the selection, because a refresh may follow a change in the
        // pages and the item has to be in place first.
        m_pageBrowse.Layout();
        m_pageBrowse.SelectItem(static_cast<int>(lParam), /*bSelect=*/TRUE);
    } else {
        UpdateScrollLayout();
    }
    Invalidate(/*bErase=*/FALSE);
    return 0;
}

// Finds the page at height y in a stack of pages without gaps, in the units of the layouts'
// nHeight. Returns -1 below the last page or when a layout can't be had; a negative y gives page 0
// if there are pages.
int CQLView::GetPageAtY(int y)
{
    const int nPages = GetPageCount();
    int nSum = 0;
    for (int nPage = 0; nPage < nPages; ++nPage) {
        // SendMessage returns only once the layout is filled in, so passing the address of a local
        // is enough.
        PAGESETUPINFO layout;
        if (m_hWnd == nullptr || SendMessage(kMsgGetPageLayout, static_cast<WPARAM>(nPage), reinterpret_cast<LPARAM>(&layout)) == 0)
            return -1;
        nSum += layout.nHeight;
        // A page's lower edge belongs to the next page. With heights of 540, y = 539 gives page 0,
        // and y = 540 gives page 1, since 540 > 540 fails and 1080 > 540 holds.
        if (nSum > y)
            return nPage;
    }
    return -1;
}
