// The main frame's own commands: visual styles, the bars and the task pane, the document
// windows, teaching mode, toolbar customisation, and the update handlers that keep the
// toolbar boxes in step with the editing view.

#include "app/MainFrameCommands.h"

#include <memory>

#include "app/ChildFrame.h"
#include "app/FormatBar.h"
#include "app/MFCToolBarsCustomizeDialogExt.h"
#include "app/MFCVisualManagerOffice2007Ex.h"
#include "app/MainFrame.h"
#include "app/QLDoc.h"
#include "app/TableCreaterButton.h"
#include "app/TBFontComboBox.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/PageSetupInfo.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/MDIChildWnd.h"
#include "platform/ui/MFCColorMenuButton.h"
#include "platform/ui/MFCToolBarComboBoxButton.h"
#include "platform/ui/MFCToolBarsCustomizeDialog.h"
#include "platform/ui/WinAppEx.h"
#include "platform/ui/WinMessages.h"
#include "slides/RichTextObj.h"
#include "view/MDIChildWndEx1.h"
#include "view/PageView.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace {

// Carries out the main frame's commands and answers the framework's update calls, which set the
// state of command items and refresh the toolbar boxes from the active view. The chosen look and
// everything teaching mode has to put back are kept in members of the frame. The update handlers
// look up a box by its command, leave it alone while its list is open and select rows without
// sending a command. Teaching mode depends on order: it saves the view's state, switches full
// screen, then sets rulers and scroll bars by the mode that results.
constexpr UINT kIdNormalSlideView = 35542;
// The border styles that teaching mode takes off the view. The same mask limits what is put back,
// so other extended styles are not touched.
constexpr DWORD kViewEdges = WS_EX_STATICEDGE | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE;
// Object types accepted in addition to those that IsTextFormatKind or the object's own
// AcceptsTextFormat let through.
const WORD kTextFormatTypes[] = {30101, 30102, 30104, 30105, 26010};


// Gives null both when no child is active and when the active view is of another class, so callers
// need a single test.
CQLView* ActiveQLView(const CMainFrame& frame)
{
    return dynamic_cast<CQLView*>(frame.GetActiveChildView());
}

// The three tests widen one another: the kind of the type, the object's own answer, then the fixed
// list. A null object counts as not formattable, which makes CanFormatSelection refuse the whole
// selection.
BOOL TakesCharacterFormat(CDrawableObj* pObject)
{
    if (pObject == nullptr)
        return FALSE;
    const WORD wType = pObject->GetTypeId();
    if (IsTextFormatKind(wType) || pObject->AcceptsTextFormat())
        return TRUE;
    for (WORD wTextType : kTextFormatTypes)
        if (wType == wTextType)
            return TRUE;
    return FALSE;
}

// The font boxes are enabled without a selection, and with one only when every selected object
// takes character formatting.
BOOL CanFormatSelection(CQLView* pView)
{
    CSelectTool* pTool = pView->GetSelectTool();
    for (int i = 0; i < pTool->GetSelectedCount(); ++i)
        if (!TakesCharacterFormat(pTool->GetSelected(i)))
            return FALSE;
    return TRUE;
}

// A combo button can exist before its window does, so both the pointer and the handle are tested
// before the list is asked for its state.
BOOL IsDroppedDown(CMFCToolBarComboBoxButton* pCombo)
{
    CComboBox* pWnd = pCombo->GetComboBox();
    return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && pWnd->GetDroppedState();
}

// The index of the item with exactly this text, or -1.
int FindExact(CMFCToolBarComboBoxButton* pCombo, const CString& strText)
{
    // The window's rows are searched only when the button holds none of its own. SelectItem picks
    // the list by the same count, so an index found here means the same row there.
    if (CComboBox* pWnd = pCombo->GetComboBox(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr &&
                                                 pCombo->GetCount() == 0) {
        for (int i = 0; i < pWnd->GetCount(); ++i) {
            CString strItem;
            pWnd->GetLBText(i, strItem);
            if (strItem == strText)
                return i;
        }
        return -1;
    }
    for (int i = 0; i < pCombo->GetCount(); ++i)
        if (strText == pCombo->GetItem(i))
            return i;
    return -1;
}

// Prefers the window's selection over the button's; with nothing selected the result is an empty
// string.
CString SelectedText(CMFCToolBarComboBoxButton* pCombo)
{
    CString strText;
    if (CComboBox* pWnd = pCombo->GetComboBox(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr) {
        if (pWnd->GetCurSel() >= 0)
            pWnd->GetLBText(pWnd->GetCurSel(), strText);
        return strText;
    }
    if (pCombo->GetCurSel() >= 0)
        strText = pCombo->GetItem(pCombo->GetCurSel());
    return strText;
}

// Takes an index from FindExact. The button's list is selected without notification, since a
// notification would run the box's command and format the text during a mere refresh.
void SelectItem(CMFCToolBarComboBoxButton* pCombo, int nItem)
{
    if (pCombo->GetCount() > 0) {
        pCombo->SelectItem(nItem, /*bNotify=*/FALSE);
        return;
    }
    if (CComboBox* pWnd = pCombo->GetComboBox(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
        pWnd->SetCurSel(nItem);
}

BOOL IsFocusIn(CMFCToolBarComboBoxButton* pCombo)
{
    CComboBox* pWnd = pCombo->GetComboBox();
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr)
        return FALSE;
    HWND hFocus = ::GetFocus();
    // In an editable combo box the focus sits in the inner edit control, a child of the combo
    // window, so comparing the handle alone would miss it.
    return hFocus != nullptr && (hFocus == pWnd->GetSafeHwnd() || ::IsChild(pWnd->GetSafeHwnd(), hFocus));
}

} // namespace

// ---- Visual styles

void CMainFrame::OnApplicationLook(UINT nID)
{
    AfxBeginWaitCursor();
    m_nAppLook = nID;
    ApplyApplicationLook(nID);
    AfxEndWaitCursor();
}

void CMainFrame::ApplyApplicationLook(UINT nID)
{
    if (nID >= ID_VIEW_APPLOOK_OFF_2007_BLUE && nID <= ID_VIEW_APPLOOK_OFF_2007_AQUA) {
        // The id's distance from the blue look is the index into this table, so blue gives 0 and
        // black 1. The ids must stay consecutive and in the table's order.
        static const CMFCVisualManagerOffice2007::Style kStyles[] = {
            CMFCVisualManagerOffice2007::Office2007_LunaBlue, CMFCVisualManagerOffice2007::Office2007_ObsidianBlack,
            CMFCVisualManagerOffice2007::Office2007_Silver, CMFCVisualManagerOffice2007::Office2007_Aqua};
        CMFCVisualManagerOffice2007::SetStyle(kStyles[nID - ID_VIEW_APPLOOK_OFF_2007_BLUE]);
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007Ex));
    } else if (!LumoraApplyApplicationLook(nID)) {
        // An id that is turned down here leaves the docking mode and the stored setting as they
        // were.
        return;
    }
    // Every style but the two oldest docks with smart markers.
    const BOOL bSmartDocking = nID != ID_VIEW_APPLOOK_WIN_2000 && nID != ID_VIEW_APPLOOK_OFF_XP;
    GetDockingManager()->SetDockingMode(bSmartDocking ? DT_SMART : DT_STANDARD);
    // The look can be applied before the frame has a window; then there is nothing to restyle or
    // redraw yet.
    if (GetSafeHwnd() != nullptr) {
        if (m_hWndMDIClient != nullptr)
            CWnd::ModifyStyleEx(m_hWndMDIClient, WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        RedrawWindow(nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME | RDW_ERASE);
    }
    // Stored last, so only a look that was really applied reaches the settings.
    if (auto* pApp = dynamic_cast<CWinAppEx*>(AfxGetApp()))
        pApp->WriteInt(u"ApplicationLook", static_cast<int>(nID));
}

void CMainFrame::OnUpdateApplicationLook(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(m_nAppLook == pCmdUI->m_nID);
}

// ---- Bars and the task pane

CBasePane* CMainFrame::GetToggledBar(UINT nID)
{
    // The single mapping from command to bar, shared by the toggle and its check mark. A new bar
    // needs a case here for both to work.
    switch (nID) {
    case kIdFormatBar:
        return &m_wndFormatBar;
    case kIdEquationBar:
        return &m_wndEquationBar;
    case kIdMathSymbolBar:
        return &m_wndMathSymbolBar;
    case kIdGraphicBar:
        return &m_wndGraphicBar;
    case kIdChemistryBar:
        return &m_wndChemistryBar;
    case kIdTableBar:
        return &m_wndTableBar;
    default:
        return nullptr;
    }
}

BOOL CMainFrame::OnToggleBar(UINT nID)
{
    CBasePane* pBar = GetToggledBar(nID);
    // FALSE reports that nothing was toggled, either because the id has no bar or because the bar
    // has no window.
    if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr)
        return FALSE;
    pBar->ShowPane(!pBar->IsPaneVisible(), /*bDelay=*/FALSE, /*bActivate=*/FALSE);
    RecalcLayout();
    return TRUE;
}

void CMainFrame::OnUpdateToggleBar(CCmdUI* pCmdUI)
{
    CBasePane* pBar = GetToggledBar(pCmdUI->m_nID);
    pCmdUI->SetCheck(pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->IsPaneVisible());
}

void CMainFrame::OnToggleTaskPane()
{
    // The pane is activated only when it is being shown; hiding it does not ask for activation.
    const BOOL bShow = !m_wndTaskPane.IsPaneVisible();
    m_wndTaskPane.ShowPane(bShow, /*bDelay=*/FALSE, /*bActivate=*/bShow);
    RecalcLayout();
}

void CMainFrame::OnUpdateToggleTaskPane(CCmdUI* pCmdUI)
{
    pCmdUI->SetCheck(m_wndTaskPane.GetSafeHwnd() != nullptr && m_wndTaskPane.IsPaneVisible());
}

void CMainFrame::OnNoEffect() {}

// The palettes' own buttons: their drop-down items carry the working commands.
void CMainFrame::OnNoEffectRange(UINT /*nID*/) {}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

// ---- Document windows

void CMainFrame::OnNextWindow() { MDINext(); }

void CMainFrame::OnCloseAllWindows()
{
    // A child whose save prompt was cancelled stays open: it is not asked again.
    for (;;) {
        // Fetched afresh on each pass, because the child closed in the previous pass is gone and
        // another one now comes first.
        HWND hChild = m_hWndMDIClient != nullptr ? ::GetWindow(m_hWndMDIClient, GW_CHILD) : nullptr;
        if (hChild == nullptr)
            return;
        ::SendMessageW(hChild, WM_CLOSE, 0, 0);
        // SendMessageW returns only after the close has been handled, so a window that still
        // exists has refused. Stopping here also keeps the loop from running forever. With three
        // windows and a refusal by the second, the first is closed and the other two stay open.
        if (::IsWindow(hChild))
            return;
    }
}

// ---- Teaching mode

void CMainFrame::OnTeachingMode()
{
    CQLView* pView = ActiveQLView(*this);
    auto* pChild = dynamic_cast<CMDIChildWndEx1*>(MDIGetActive());
    // Read before ShowFullScreen changes the mode, so it tells which way this call is going.
    const BOOL bEntering = !IsFullScreen();
    // Sent in both directions and handled before the next line runs, so the styles saved below are
    // those the view has after this command.
    if (pView != nullptr)
        pView->SendMessage(WM_COMMAND, kIdNormalSlideView, 0);
    if (bEntering) {
        if (pChild != nullptr) {
            m_bSavedHorzRuler = pChild->GetHorzRuler().IsPaneVisible();
            m_bSavedVertRuler = pChild->GetVertRuler().IsPaneVisible();
        }
        if (pView != nullptr) {
            // Both styles are saved before the edges are removed; afterwards the view could no
            // longer tell which it had. Of the normal style only the scroll bar bits are kept.
            m_dwSavedViewExStyle = pView->GetExStyle();
            m_dwSavedScrollBars = pView->GetStyle() & (WS_HSCROLL | WS_VSCROLL);
            pView->ModifyStyleEx(kViewEdges, 0, SWP_FRAMECHANGED);
        }
        // The margin is saved before it is set to zero, and the way back reads it from the same
        // two members.
        const SIZE szMargin = GetPageOuterMargin();
        m_nSavedMarginX = szMargin.cx;
        m_nSavedMarginY = szMargin.cy;
        SetPageOuterMargin(0, 0);
    } else {
        // All edge bits are cleared and just the saved ones set again. If the view had only
        // WS_EX_CLIENTEDGE, that bit returns and the other two stay off.
        if (pView != nullptr)
            pView->ModifyStyleEx(kViewEdges, m_dwSavedViewExStyle & kViewEdges, SWP_FRAMECHANGED);
        SetPageOuterMargin(m_nSavedMarginX, m_nSavedMarginY);
    }
    ShowFullScreen();
    // The slide task pane shows the current slide's data again.
    if (auto* pDoc = dynamic_cast<CQLDoc*>(GetActiveChildDocument()))
        if (auto* pContainer = dynamic_cast<CRichTextObj*>(pDoc->GetCurrentPageContainer()))
            pContainer->UpdatePaneData(-1);
    // Asked again instead of relying on bEntering, so the rulers and scroll bars follow the mode
    // the frame is actually in.
    const BOOL bFull = IsFullScreen();
    if (pChild != nullptr) {
        // Hidden in full screen, otherwise returned to the saved visibility; the child's layout is
        // recalculated once after both.
        pChild->GetHorzRuler().ShowPane(bFull ? FALSE : m_bSavedHorzRuler, FALSE, FALSE);
        pChild->GetVertRuler().ShowPane(bFull ? FALSE : m_bSavedVertRuler, FALSE, FALSE);
        pChild->RecalcLayout();
    }
    if (pView == nullptr)
        return;
    // Back from full screen the bars come back as they were, not both whatever the page needs.
    pView->ShowScrollBar(SB_HORZ, !bFull && (m_dwSavedScrollBars & WS_HSCROLL) != 0);
    // If only WS_VSCROLL was saved, this bar returns and the horizontal one stays hidden.
    pView->ShowScrollBar(SB_VERT, !bFull && (m_dwSavedScrollBars & WS_VSCROLL) != 0);
}

// ---- The toolbar boxes

void CMainFrame::OnUpdateFontName(CCmdUI* pCmdUI)
{
    CMFCToolBarComboBoxButton* pCombo = FindFontNameCombo();
    CQLView* pView = ActiveQLView(*this);
    if (pCombo == nullptr || pView == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(CanFormatSelection(pView));
    // Changing the selection under an open list would move the row the user is about to pick.
    if (IsDroppedDown(pCombo))
        return;
    CQLDoc* pDoc = pView->GetQLDocument();
    if (pDoc == nullptr)
        return;
    const CString strFace = pDoc->GetCurrentTextFontFace();
    // Update handlers run again and again while the program is idle, so a box that already shows
    // the face is left alone.
    if (strFace == SelectedText(pCombo))
        return;
    // A face that is not in the list leaves the box showing its former choice.
    if (const int nItem = FindExact(pCombo, strFace); nItem >= 0)
        SelectItem(pCombo, nItem);
}

void CMainFrame::OnUpdateFontSize(CCmdUI* pCmdUI)
{
    CMFCToolBarComboBoxButton* pCombo = FindFontSizeCombo();
    CQLView* pView = ActiveQLView(*this);
    if (pCombo == nullptr || pView == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(CanFormatSelection(pView));
    if (IsDroppedDown(pCombo))
        return;
    CQLDoc* pDoc = pView->GetQLDocument();
    if (pDoc == nullptr)
        return;
    const int nSize = pDoc->GetCurrentTextFontHeight();
    const CString strSize = FormatFontSize(nSize);
    int nItem = FindExact(pCombo, strSize);
    if (nItem < 0) {
        // A size without a row gets one, with the size as item data, because GetChosenFontSize
        // reads the data of rows beyond the named sizes.
        nItem = static_cast<int>(pCombo->AddItem(strSize, static_cast<DWORD_PTR>(nSize)));
        // The window gets the row only if it has fewer rows than the button, so a size already
        // passed on is not listed twice. AddString returns the real position, which in a sorted
        // list need not be the end.
        if (CComboBox* pWnd = pCombo->GetComboBox(); pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr &&
                                                     pWnd->GetCount() < pCombo->GetCount()) {
            const int nAt = pWnd->AddString(strSize);
            pWnd->SetItemData(nAt, static_cast<DWORD_PTR>(nSize));
        }
    }
    SelectItem(pCombo, nItem);
}

void CMainFrame::OnUpdateZoom(CCmdUI* pCmdUI)
{
    CMFCToolBarComboBoxButton* pCombo = FindZoomCombo();
    if (pCombo == nullptr)
        return;
    if (ActiveQLView(*this) == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // With the focus in the page list the box is disabled, yet it still shows a zoom:
    // GetCurrentZoom then reports that list's own.
    pCmdUI->Enable(!IsPageListFocused());
    // The focus test protects a value being typed, which the next update would otherwise
    // overwrite.
    if (IsDroppedDown(pCombo) || IsFocusIn(pCombo))
        return;
    CString strZoom;
    (void)GetCurrentZoom(&strZoom);
    if (strZoom != pCombo->GetText())
        pCombo->SetText(strZoom);
}

void CMainFrame::OnZoomDropDown()
{
    CMFCToolBarComboBoxButton* pCombo = FindZoomCombo();
    if (pCombo == nullptr)
        return;
    CPageView* pView = ActiveQLView(*this);
    const BOOL bBrowse = pView != nullptr && pView->GetViewMode() == kPageViewModeBrowse;
    // The rows are rebuilt at every opening, since the page browser and the normal view offer
    // different steps.
    pCombo->RemoveAllItems();
    for (const CString& strStep : SplitStringResource(bBrowse ? kIdsBrowseZoomList : kIdsZoomList))
        pCombo->AddItem(strStep);
    CString strZoom;
    (void)GetCurrentZoom(&strZoom);
    pCombo->SetText(strZoom);
    // Only an exact match is selected, including the leading space that FormatZoomText writes. A
    // zoom between the steps stays visible as text with no row chosen.
    if (const int nItem = FindExact(pCombo, strZoom); nItem >= 0)
        pCombo->SelectItem(nItem, /*bNotify=*/FALSE);
}

void CMainFrame::OnUpdateOutlineLevel(CCmdUI* pCmdUI)
{
    CMFCToolBarComboBoxButton* pCombo = FindOutlineLevelCombo();
    CQLView* pView = ActiveQLView(*this);
    if (pView == nullptr) {
        // Without a view there is no paragraph to describe, so an old level must not remain in the
        // box.
        if (pCombo != nullptr)
            pCombo->SelectItem(-1, /*bNotify=*/FALSE);
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    if (pCombo == nullptr || IsDroppedDown(pCombo))
        return;
    // FIXME: with a current text object the item of its paragraph's outline level (object
    // message 2061) is selected; the document's current text object binds with the outline
    // commands. Until then nothing is chosen.
    pCombo->SelectItem(-1, /*bNotify=*/FALSE);
}
