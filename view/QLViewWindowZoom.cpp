// The editing view's zoom, its printing hooks and the clean-up of the popup menus it opens.

#include "view/QLView.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Menu.h"
#include "platform/ui/PrintInfo.h"
#include "view/MDIChildWndEx1.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowDC.h"
#include "slides/RichTextObj.h"
#include "text/TextState.h"

namespace qlview_zoom {

constexpr int kPrintSlides = 0;
constexpr int kPrintHandouts = 1;
constexpr int kPrintNotesPages = 2;
constexpr int kKindSlides = 1;
constexpr int kKindNotesPages = 5;

// Per mille of the fit zoom: the page at 1000 per mille fitted into the client area less
// the margin on both sides.
int FitZoom(const SIZE& szClient, const SIZE& szMargin, const SIZE& szPageAt1000)
{
    if (szPageAt1000.cx <= 0 || szPageAt1000.cy <= 0)
        return kDefaultZoom;
    const long long nByWidth = static_cast<long long>(szClient.cx - 2 * szMargin.cx) * kDefaultZoom / szPageAt1000.cx;
    const long long nByHeight = static_cast<long long>(szClient.cy - 2 * szMargin.cy) * kDefaultZoom / szPageAt1000.cy;
    return static_cast<int>(std::clamp<long long>(std::min(nByWidth, nByHeight), -1, kMaxZoom));
}

} // namespace qlview_zoom

// ---- Zoom

void CQLView::SetZoom(int nZoom)
{
    using namespace qlview_zoom;
    if (GetViewMode() == kPageViewModeBrowse) {
        m_pageBrowse.SetThumbZoom(nZoom & kZoomMask);
        return;
    }
    if (nZoom == GetZoom())
        return;
    CRect rcClient(0, 0, 0, 0);
    if (m_hWnd != nullptr)
        GetClientRect(&rcClient);
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (m_hWnd != nullptr && pFrame != nullptr && pFrame->IsTeachingMode()
        && (rcClient.Width() != ::GetSystemMetrics(SM_CXSCREEN) || rcClient.Height() != ::GetSystemMetrics(SM_CYSCREEN)))
        return;
    const int nFlags = nZoom & (kZoomFlagMask | 0x8000);
    int nPerMille = nZoom & kZoomMask;
    if ((nZoom & kZoomFlagMask) == kZoomFitFlag && m_hWnd != nullptr) {
        CUnitMapper mapper;
        mapper.Copy(m_unitMapper);
        {
            CClientDC screenDC(nullptr);
            mapper.SetDevice(&screenDC, kDefaultZoom);
        }
        mapper.SetZoom(kDefaultZoom);
        SIZE szPage;
        GetPageSize(&szPage, /*bDevice=*/FALSE);
        POINT ptPage = {szPage.cx, szPage.cy};
        mapper.LogicalToDevicePoints(&ptPage, 1);
        nPerMille = FitZoom(SIZE{rcClient.Width(), rcClient.Height()}, GetMarginPixels(), SIZE{ptPage.x, ptPage.y});
    }
    nPerMille = std::clamp(nPerMille, kMinZoom, kMaxZoom);
    const int nWord = nFlags | nPerMille;
    if (nWord == GetZoom())
        return;
    const int nPerMilleBefore = GetZoom() & kZoomMask;
    ShowEditedCaret(FALSE);
    m_unitMapper.SetZoom(nWord);
    if (CMDIChildWndEx1* pFrame = GetChildFrame()) {
        pFrame->GetHorzRuler().SetZoom(nWord);
        pFrame->GetVertRuler().SetZoom(nWord);
    }
    if (m_hWnd == nullptr)
        return;
    if (nPerMille != nPerMilleBefore)
        UpdateScrollLayout();
    ShowEditedCaret(TRUE);
    SetFocus();
    Invalidate(/*bErase=*/FALSE);
}

// ---- Printing

void CQLView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    using namespace qlview_zoom;
    CQLDoc* pDoc = GetQLDocument();
    CDocData* pData = pDoc != nullptr ? pDoc->GetDocData() : nullptr;
    if (pData != nullptr && pInfo != nullptr) {
        auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kKindSlides));
        auto* pNotes = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kKindNotesPages));
        int nPages = pSlides != nullptr ? pSlides->GetPageCount() : 0;
        switch (pData->GetPrintWhat()) {
        case kPrintHandouts: {
            const int nPerSheet = std::max(1, pData->GetHandoutsPerPage());
            nPages = (nPages + nPerSheet - 1) / nPerSheet;
            break;
        }
        case kPrintNotesPages:
            nPages = pNotes != nullptr ? pNotes->GetPageCount() : 0;
            break;
        default:
            break;
        }
        pInfo->SetMaxPage(static_cast<UINT>(std::max(nPages, 0)));
    }
    CPageView::OnBeginPrinting(pDC, pInfo);
}

void CQLView::PrintPage(CDC* pDC, CPrintInfo* pInfo, CUnitMapper* /*pMapper*/)
{
    CRichTextObj* pContainer = GetPrintPageContainer();
    if (pContainer == nullptr || pDC == nullptr || pInfo == nullptr || pInfo->m_nCurPage == 0)
        return;
    // The container's own print drawing: a handout sheet lays its share of the slides out, any
    // other page fills the device surface.
    const RECT rcPrintable = {0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)};
    // The page's texts take their fonts and list numbers from the printed document's tables,
    // whichever document the editor made current last.
    CCurrentDocumentScope inUse(GetQLDocument());
    pContainer->PrintPageInRect(pDC, rcPrintable, static_cast<int>(pInfo->m_nCurPage) - 1);
}

void CQLView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CPageView::OnEndPrinting(pDC, pInfo);
    // Printing drew at full size on the printer; the view goes back to the screen at the zoom
    // it had when printing began.
    CClientDC screenDC(nullptr);
    m_unitMapper.SetDevice(&screenDC, m_nSavedZoom);
    Invalidate(/*bErase=*/FALSE);
}

void CQLView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView)
{
    CPageView::OnEndPrintPreview(pDC, pInfo, point, pView);
    UpdateScrollLayout();
    Invalidate(/*bErase=*/FALSE);
}

// ---- Popup menus

void CQLView::OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
{
    CPageView::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
    if (bSysMenu || pPopupMenu == nullptr)
        return;
    UpdatePopupItems(pPopupMenu, this);
    CleanPopupMenu(pPopupMenu);
}

void CQLView::UpdatePopupItems(CMenu* pPopup, CCmdTarget* pTarget)
{
    CCmdUI state;
    state.m_pMenu = pPopup;
    state.m_nIndexMax = pPopup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = pPopup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue;   // a separator
        state.m_pSubMenu = nullptr;
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A nested popup is updated through its first item.
            CMenu* pSub = pPopup->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (pSub == nullptr || pSub->GetMenuItemCount() == 0)
                continue;
            state.m_nID = pSub->GetMenuItemID(0);
            if (state.m_nID == 0 || state.m_nID == static_cast<UINT>(-1))
                continue;
            state.m_pSubMenu = pSub;
        }
        // A colour list's entries (ids from 0xF000 up) are no commands and stay as they are.
        state.DoUpdate(pTarget, /*bDisableIfNoHandler=*/state.m_pSubMenu == nullptr && state.m_nID < kFirstSystemCommandId);
        // An update may have removed items.
        state.m_nIndexMax = pPopup->GetMenuItemCount();
    }
}

void CQLView::CleanPopupMenu(CMenu* pPopup)
{
    // From the last item to the first: disabled items and empty submenus go, and a separator
    // goes when the item kept after it is a separator too or when nothing is kept after it.
    BOOL bNextKeptIsSeparator = TRUE;   // the end of the menu counts as a separator
    for (int nPos = static_cast<int>(pPopup->GetMenuItemCount()) - 1; nPos >= 0; --nPos) {
        const UINT nState = pPopup->GetMenuState(static_cast<UINT>(nPos), MF_BYPOSITION);
        const BOOL bSeparator = (nState & MF_SEPARATOR) != 0;
        BOOL bRemove = FALSE;
        if (bSeparator) {
            bRemove = bNextKeptIsSeparator;
        } else if ((nState & (MF_GRAYED | MF_DISABLED)) != 0) {
            bRemove = TRUE;
        } else if ((nState & MF_POPUP) != 0) {
            CMenu* pSub = pPopup->GetSubMenu(nPos);
            bRemove = pSub == nullptr || pSub->GetMenuItemCount() == 0;
        }
        if (bRemove) {
            pPopup->RemoveMenu(static_cast<UINT>(nPos), MF_BYPOSITION);
            continue;
        }
        bNextKeptIsSeparator = bSeparator;
    }
    if (pPopup->GetMenuItemCount() > 0 && (pPopup->GetMenuState(0, MF_BYPOSITION) & MF_SEPARATOR) != 0)
        pPopup->RemoveMenu(0, MF_BYPOSITION);
}
