/*
 * Shows a popup grid of squares in which the user picks a table size, then hands the rows and
 * columns to the active view. CTableCreaterMenu is a shell that owns the bar and remembers the one
 * open picker; the bar is the actual window. Hovering picks among the shown squares, a press
 * starts a drag that can enlarge the grid, and the release closes the popup and arms the view. The
 * handlers close through ClosePopup, which ends in PostNcDestroy deleting the menu and the bar
 * with it, so no member may be used afterwards.
 */
#include "app/TableCreaterMenu.h"

#include <algorithm>

#include "app/MainFrame.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MFCVisualManager.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/NonClientMetrics.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowDC.h"
#include "view/QLView.h"

IMPLEMENT_DYNCREATE(CTableCreaterBar, CMFCPopupMenuBar)
IMPLEMENT_DYNCREATE(CTableCreaterMenu, CMFCPopupMenu)

namespace {
constexpr UINT kPickerClassStyle = CS_SAVEBITS | CS_HREDRAW | CS_VREDRAW;
// The bar's frame: the squares' area plus this on the right and below the label.
constexpr int kBarExtraWidth = 6;
constexpr int kBarExtraHeight = 10;

// Column or row of the square under a client coordinate: 1 for the first square.
int SquareAt(int nCoordinate)
{
    // The first square starts at kMargin, and kMargin + kSquareStep gives 2. Division rounds
    // towards zero, so a point less than a step before the first square still gives 1; further out
    // the result is 0 or negative, which the callers limit.
    return (nCoordinate - CTableCreaterBar::kMargin) / CTableCreaterBar::kSquareStep + 1;
}
} // namespace

BEGIN_MESSAGE_MAP(CTableCreaterBar, CMFCPopupMenuBar)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_CAPTURECHANGED()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

BOOL CTableCreaterBar::CreatePopup(CWnd* pOwner, CPoint ptScreen)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(NONCLIENTMETRICSW);
    // If this fails the font stays empty, and measuring and drawing use the device context's own
    // font.
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0))
        m_fontMenu.CreateFontIndirect(&metrics.lfMenuFont);
    LPCWSTR pszClass = AfxRegisterWndClass(kPickerClassStyle, nullptr, nullptr, nullptr);
    HWND hOwner = nullptr;
    if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        hOwner = pOwner->GetTopLevelParent() != nullptr ? pOwner->GetTopLevelParent()->GetSafeHwnd() : pOwner->GetSafeHwnd();
    // The window starts at 1 by 1 because its real size depends on the label height, which is
    // measured through the window's own device context below.
    if (!CWnd::CreateEx(0, pszClass, u"", WS_POPUP, ptScreen.x, ptScreen.y, 1, 1, hOwner, nullptr))
        return FALSE;
    {
        CClientDC dc(this);
        CFont* pOld = m_fontMenu.GetSafeHandle() != nullptr ? dc.SelectObject(&m_fontMenu) : nullptr;
        TEXTMETRICW tm{};
        dc.GetTextMetrics(&tm);
        // A text height of 16 gives 18: one pixel above and one below, which DrawLabel takes off
        // again. This must be set before RelayoutPopup, as GetBarSize includes it.
        m_nLabelHeight = tm.tmHeight + 2;
        if (pOld != nullptr)
            dc.SelectObject(pOld);
    }
    RelayoutPopup();
    // Shown without being activated, so the active window stays active.
    ShowWindow(SW_SHOWNA);
    // The bar holds the mouse while open, so a press anywhere else reaches it and closes it.
    SetCapture();
    return TRUE;
}

CSize CTableCreaterBar::GetBarSize() const
{
    return CSize(m_nShownColumns * kSquareStep + kBarExtraWidth, m_nLabelHeight + m_nShownRows * kSquareStep + kBarExtraHeight);
}

CRect CTableCreaterBar::GetGridRect() const
{
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(kMargin, kMargin);
    // Leaves out the label and one more margin between it and the squares.
    rc.bottom -= m_nLabelHeight + kMargin;
    return rc;
}

CString CTableCreaterBar::GetLabelText() const
{
    CString strLabel;
    // Either count at zero shows the cancel text, in line with OnLButtonUp, which then creates
    // nothing.
    if (m_nPickedRows == 0 || m_nPickedColumns == 0) {
        strLabel.LoadString(kIdsTableCreaterCancel);
        return strLabel;
    }
    CString strFormat;
    strFormat.LoadString(kIdsTableCreaterCaption);
    // Rows come first: two rows and three columns read "2 × 3".
    strLabel.Format(strFormat, m_nPickedRows, m_nPickedColumns);
    return strLabel;
}

void CTableCreaterBar::RelayoutPopup()
{
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    const CSize size = GetBarSize();
    // A change of size brings WM_SIZE, and OnSize then moves the label to the new bottom edge.
    if (rcWindow.Size() != size)
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CTableCreaterBar::OnSize(UINT, int, int)
{
    CRect rc;
    GetClientRect(&rc);
    m_rcLabel.SetRect(rc.left + kMargin, rc.bottom - kMargin - m_nLabelHeight, rc.right - kMargin, rc.bottom - kMargin);
    Invalidate(/*bErase=*/FALSE);
}

void CTableCreaterBar::PickWhileDragging(CPoint point)
{
    // With the mouse captured, points outside the window arrive too. To the right or below they
    // add squares; far enough left or above they give zero, which cancels.
    m_nPickedColumns = std::max(0, SquareAt(point.x));
    m_nPickedRows = std::max(0, SquareAt(point.y));
    // While the button is held the grid grows with the mouse and never shrinks back.
    m_nShownColumns = std::max(m_nShownColumns, m_nPickedColumns);
    m_nShownRows = std::max(m_nShownRows, m_nPickedRows);
    RelayoutPopup();
    Invalidate(/*bErase=*/FALSE);
}

void CTableCreaterBar::PickWhileHovering(CPoint point)
{
    int nColumns = 0, nRows = 0;
    if (GetGridRect().PtInRect(point)) {
        nColumns = SquareAt(point.x);
        nRows = SquareAt(point.y);
    }
    // Only a drag adds squares, so a hover cannot pick more than are shown.
    nColumns = std::clamp(nColumns, 0, m_nShownColumns);
    nRows = std::clamp(nRows, 0, m_nShownRows);
    if (nColumns == m_nPickedColumns && nRows == m_nPickedRows)
        return;
    m_nPickedColumns = nColumns;
    m_nPickedRows = nRows;
    Invalidate(/*bErase=*/FALSE);
}

void CTableCreaterBar::OnMouseMove(UINT, CPoint point)
{
    if (m_bDragging)
        PickWhileDragging(point);
    else
        PickWhileHovering(point);
}

void CTableCreaterBar::OnLButtonDown(UINT, CPoint point)
{
    if (!GetGridRect().PtInRect(point)) {
        SendMessage(WM_CLOSE);
        // The close was sent, not posted, so the bar is already deleted here and the handler must
        // leave at once.
        return;
    }
    m_bDragging = TRUE;
    if (::GetCapture() != m_hWnd)
        SetCapture();
    PickWhileDragging(point);
}

void CTableCreaterBar::OnLButtonUp(UINT, CPoint)
{
    m_bDragging = FALSE;
    // The counts are copied first because they are members of the bar that ClosePopup deletes.
    const int nRows = m_nPickedRows, nColumns = m_nPickedColumns;
    ClosePopup();  // deletes the bar
    if (nRows <= 0 || nColumns <= 0)
        return;
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (auto* pView = pFrame != nullptr ? dynamic_cast<CQLView*>(pFrame->GetActiveChildView()) : nullptr)
        pView->ArmTableCreation(nRows, nColumns);
}

void CTableCreaterBar::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_ESCAPE)
        ClosePopup();
}

// The close is posted because it deletes the bar, which must not happen while the capture is still
// changing hands.
void CTableCreaterBar::OnCaptureChanged(CWnd* pWnd)
{
    // Another window that takes the mouse ends the popup, as it ends a menu.
    if (!m_bClosing && (pWnd == nullptr || pWnd->GetSafeHwnd() != m_hWnd))
        PostMessage(WM_CLOSE);
}

void CTableCreaterBar::OnClose() { ClosePopup(); }

void CTableCreaterBar::ClosePopup()
{
    if (m_hWnd == nullptr || m_bClosing)
        return;
    // Set before the capture is released: ReleaseCapture sends WM_CAPTURECHANGED at once, and
    // OnCaptureChanged would otherwise post a second close.
    m_bClosing = TRUE;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ReturnFocusToView();
    DestroyWindow();
}

void CTableCreaterBar::ReturnFocusToView() const
{
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    if (CView* pView = pFrame != nullptr ? pFrame->GetActiveChildView() : nullptr; pView != nullptr && pView->GetSafeHwnd())
        pView->SetFocus();
}

// The bar is a member of the menu, so the delete ends this object too and has to stay the last
// step.
void CTableCreaterBar::PostNcDestroy()
{
    // The popup owns the bar: it goes with the bar's window.
    if (auto* pMenu = dynamic_cast<CTableCreaterMenu*>(m_pPopup))
        delete pMenu;
}

void CTableCreaterBar::DrawSquares(CDC& dc) const
{
    const CMFCVisualManager* pLook = CMFCVisualManager::GetInstance();
    CBrush brushNormal(::GetSysColor(COLOR_WINDOW));
    CBrush brushPicked(pLook->GetHighlightColor());
    CPen penOutline(PS_SOLID, 1, pLook->m_clrBarShadow);
    CPen* pOldPen = dc.SelectObject(&penOutline);
    const CRect rcGrid = GetGridRect();
    for (int r = 0; r < m_nShownRows; ++r)
        for (int c = 0; c < m_nShownColumns; ++c) {
            const CPoint pt(rcGrid.left + c * kSquareStep, rcGrid.top + r * kSquareStep);
            // A pick of two rows and three columns fills the six squares at the top left. The old
            // brush goes back after each square, so neither brush is still selected when it is
            // destroyed.
            CBrush* pOldBrush = dc.SelectObject(r < m_nPickedRows && c < m_nPickedColumns ? &brushPicked : &brushNormal);
            dc.Rectangle(pt.x, pt.y, pt.x + kSquareSide, pt.y + kSquareSide);
            dc.SelectObject(pOldBrush);
        }
    dc.SelectObject(pOldPen);
}

void CTableCreaterBar::DrawLabel(CDC& dc)
{
    CFont* pOldFont = m_fontMenu.GetSafeHandle() != nullptr ? dc.SelectObject(&m_fontMenu) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(CMFCVisualManager::GetInstance()->m_clrBarText);
    CRect rcText = m_rcLabel;
    rcText.DeflateRect(1, 1);
    dc.DrawText(GetLabelText(), &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (pOldFont != nullptr)
        dc.SelectObject(pOldFont);
}

void CTableCreaterBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CBrush brushBack(CMFCVisualManager::GetInstance()->GetBarFaceColor());
    // The whole client area is filled first, which is why the Invalidate calls can do without
    // erasing.
    dc.FillRect(&rcClient, &brushBack);
    DrawSquares(dc);
    DrawLabel(dc);
}

// PostNcDestroy finds the menu to delete through this pointer.
CTableCreaterMenu::CTableCreaterMenu() { m_wndCreaterBar.m_pPopup = this; }

CTableCreaterMenu::~CTableCreaterMenu()
{
    // A menu that never opened must not clear the entry of another one.
    if (m_pOpenPicker == this)
        m_pOpenPicker = nullptr;
}

BOOL CTableCreaterMenu::Create(CWnd* pWndParent, int x, int y, HMENU, BOOL, BOOL)
{
    m_pParentWnd = pWndParent;
    // Closing the older picker deletes it at once, and its destructor clears m_pOpenPicker. It
    // also gives up the mouse before the new bar captures it.
    if (m_pOpenPicker != nullptr)
        m_pOpenPicker->GetCreaterBar()->ClosePopup();
    if (!m_wndCreaterBar.CreatePopup(pWndParent, CPoint(x, y)))
        return FALSE;
    m_pOpenPicker = this;
    return TRUE;
}
