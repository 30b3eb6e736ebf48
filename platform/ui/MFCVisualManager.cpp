/*
 * Keeps the one visual manager in use and paints bars, buttons, captions, tabs and menus in the
 * classic look. GetInstance makes a classic manager on first use and SetDefaultManager swaps in
 * another class; both then call OnUpdateSystemColors, which loads the palette fields and makes the
 * border pen. The paint methods read that state, and since the colours are copies of the system
 * ones, the palette has to be loaded again when those change. Two flags steer the style:
 * m_bGradientBars chooses gradients over flat fills, m_bFlatHighlight boxed over raised buttons.
 */
#include "platform/ui/MFCVisualManager.h"

#include <memory>

#include "platform/ui/BasePane.h"
#include "platform/ui/DrawingManager.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/MFCToolBarButton.h"

IMPLEMENT_DYNCREATE(CMFCVisualManager, CObject)

namespace {
// The manager lives for the whole process and is not freed at exit: its pens and brushes
// would outlive the GDI handle table.
std::unique_ptr<CMFCVisualManager>& TheVisualManager()
{
    static auto* p = new std::unique_ptr<CMFCVisualManager>;
    return *p;
}
} // namespace

// Only the colour fields and flags are filled here; the border pen stays null until
// OnUpdateSystemColors runs. That method is virtual, and a call from this constructor would not
// reach a derived override, so GetInstance and SetDefaultManager make the call on the finished
// object.
CMFCVisualManager::CMFCVisualManager() { LoadClassicColors(); }

CMFCVisualManager::~CMFCVisualManager() = default;

// A call after DestroyInstance starts a new classic manager. The static pointer keeps ownership:
// callers must not delete the result or hold it across SetDefaultManager or DestroyInstance, which
// free the object.
CMFCVisualManager* CMFCVisualManager::GetInstance()
{
    auto& p = TheVisualManager();
    if (!p) {
        p = std::make_unique<CMFCVisualManager>();
        p->OnUpdateSystemColors();
    }
    return p.get();
}

void CMFCVisualManager::SetDefaultManager(CRuntimeClass* pRTI)
{
    // The result can be null or an object that is no visual manager. The cast catches both: a
    // stray object is deleted, which does nothing for null, and a classic manager takes its place,
    // so the steps below have a valid pointer.
    CObject* pObject = pRTI ? pRTI->CreateObject() : nullptr;
    auto* pManager = dynamic_cast<CMFCVisualManager*>(pObject);
    if (!pManager) {
        delete pObject;
        pManager = new CMFCVisualManager;
    }
    // The previous manager is deleted here. The palette is loaded after the swap and through the
    // virtual call, so a derived class loads its own colours and GetInstance already returns the
    // new object meanwhile.
    TheVisualManager().reset(pManager);
    pManager->OnUpdateSystemColors();
}

void CMFCVisualManager::DestroyInstance() { TheVisualManager().reset(); }

// Puts colours and flags back to the classic values, so a look that lays its palette on top starts
// from a known state. The order matters: fields read from the system first are copied into later
// ones, as m_clrBarFace is into the gradient pairs.
void CMFCVisualManager::LoadClassicColors()
{
    m_clrBarFace = ::GetSysColor(COLOR_BTNFACE);
    m_clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
    m_clrBarHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    m_clrBarText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrBarGradientLight = m_clrBarGradientDark = m_clrBarFace;
    m_clrToolBarGradientLight = m_clrToolBarGradientDark = m_clrBarFace;
    m_clrToolBarGradientVertLight = m_clrToolBarGradientVertDark = m_clrBarFace;
    m_clrCustomizeButtonGradientLight = m_clrCustomizeButtonGradientDark = m_clrBarFace;
    m_clrMenuBarGradientLight = m_clrMenuBarGradientDark = m_clrBarFace;
    m_clrMenuBarGradientVertLight = m_clrMenuBarGradientVertDark = m_clrBarFace;
    m_clrHighlight = m_clrBarFace;
    m_clrHighlightBorder = m_clrBarShadow;
    m_clrPressed = m_clrBarFace;
    m_clrGripper = m_clrBarShadow;
    m_clrSeparator = m_clrBarShadow;
    m_clrCaptionActive = ::GetSysColor(COLOR_ACTIVECAPTION);
    m_clrCaptionInactive = ::GetSysColor(COLOR_INACTIVECAPTION);
    m_clrCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
    m_clrMenuBack = ::GetSysColor(COLOR_MENU);
    m_clrMenuImageMargin = m_clrMenuBack;
    m_clrMenuHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_clrTaskPaneBack = m_clrBarShadow;
    m_clrTaskGroupCaption = m_clrBarFace;
    m_clrTaskGroupCaptionSpecial = m_clrCaptionActive;
    m_clrTaskGroupBack = ::GetSysColor(COLOR_WINDOW);
    m_clrTaskText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_clrTaskTextHot = ::GetSysColor(COLOR_HOTLIGHT);
    m_clrMDIClient = ::GetSysColor(COLOR_APPWORKSPACE);
    m_bGradientBars = FALSE;
    m_bFlatHighlight = FALSE;
    m_bBarBorder = TRUE;
    m_bCaptionTextCenter = FALSE;
}

// Derived overrides call this first and then lay their palette over it. It can run repeatedly on
// one object, so the old pen is released before one in the current shadow colour is created.
void CMFCVisualManager::OnUpdateSystemColors()
{
    LoadClassicColors();
    m_penBarBorder.DeleteObject();
    m_penBarBorder.CreatePen(PS_SOLID, 1, m_clrBarShadow);
}

void CMFCVisualManager::FillGradient(CDC* pDC, CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz)
{
    if (pDC == nullptr)
        return;
    CDrawingManager(*pDC).FillGradient(rect, clrStart, clrFinish, bHorz);
}

// Picks a light and dark pair by the kind of bar and its orientation, then fills flat or as a
// gradient. The clip rectangle only decides whether there is anything to do; the fill spans the
// whole client rectangle, since a gradient stretched over the clipped part would not match the
// pixels around it. Without a bar it ends in the plain m_clrBarFace branch.
void CMFCVisualManager::OnFillBarBackground(CDC* pDC, CBasePane* pBar, CRect rectClient, CRect rectClip, BOOL)
{
    CRect rect;
    if (!rect.IntersectRect(&rectClient, &rectClip))
        return;
    BOOL bHorz = pBar ? pBar->IsHorizontal() : TRUE;
    const PaneKind kind = pBar ? pBar->GetPaneKind() : PaneKind::Pane;
    COLORREF clrLight = m_clrBarGradientLight, clrDark = m_clrBarGradientDark;
    if (kind == PaneKind::MenuBar) {
        clrLight = bHorz ? m_clrMenuBarGradientLight : m_clrMenuBarGradientVertLight;
        clrDark = bHorz ? m_clrMenuBarGradientDark : m_clrMenuBarGradientVertDark;
    } else if (kind == PaneKind::ToolBar) {
        clrLight = bHorz ? m_clrToolBarGradientLight : m_clrToolBarGradientVertLight;
        clrDark = bHorz ? m_clrToolBarGradientDark : m_clrToolBarGradientVertDark;
    } else if (kind == PaneKind::StatusBar) {
        bHorz = TRUE;  // the bar's colours run from its top edge to its bottom one
    } else if (kind == PaneKind::TasksPane) {
        pDC->FillSolidRect(&rectClient, m_clrTaskPaneBack);
        return;
    } else {
        pDC->FillSolidRect(&rectClient, m_clrBarFace);
        return;
    }
    // Flat looks use the light colour alone. With the Office XP palette a toolbar gets RGB(239,
    // 237, 232), while the menu bar, whose light entry comes from clrFace, gets RGB(219, 216,
    // 209).
    if (!m_bGradientBars) {
        pDC->FillSolidRect(&rectClient, clrLight);
        return;
    }
    FillGradient(pDC, rectClient, clrLight, clrDark, bHorz);
}

void CMFCVisualManager::OnDrawBarBorder(CDC* pDC, CBasePane*, CRect rect)
{
    if (!m_bBarBorder || !m_penBarBorder.m_hObject)
        return;
    CPen* pOld = pDC->SelectObject(&m_penBarBorder);
    // Only the bottom edge is drawn. LineTo leaves out its end point, so ending at right paints up
    // to right - 1: for (0, 0, 100, 24) the line covers x 0 to 99 at y 23.
    pDC->MoveTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.right, rect.bottom - 1);
    // The pen has to leave the DC again, because OnUpdateSystemColors deletes it and a pen must
    // not be deleted while selected.
    pDC->SelectObject(pOld);
}

void CMFCVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CBasePane*)
{
    // Two dotted lines across the bar, one pixel apart, as on a classic gripper.
    if (bHorz) {
        // Dots sit on alternate pixels with a margin at both ends: top 0 and bottom 24 give y = 2,
        // 4 and so on to 20, ten dots a column. A rectangle four pixels high or less gets none.
        for (int y = rectGripper.top + 2; y < rectGripper.bottom - 2; y += 2) {
            pDC->FillSolidRect(rectGripper.left + 2, y, 1, 1, m_clrGripper);
            pDC->FillSolidRect(rectGripper.left + 4, y, 1, 1, m_clrGripper);
        }
    } else {
        for (int x = rectGripper.left + 2; x < rectGripper.right - 2; x += 2) {
            pDC->FillSolidRect(x, rectGripper.top + 2, 1, 1, m_clrGripper);
            pDC->FillSolidRect(x, rectGripper.top + 4, 1, 1, m_clrGripper);
        }
    }
}

void CMFCVisualManager::OnDrawSeparator(CDC* pDC, CBasePane*, CRect rect, BOOL bIsHoriz)
{
    // A true bIsHoriz gives a vertical line, as needed between buttons placed side by side. It
    // stops two pixels short of both ends, so a height of 22 gives a line of 18.
    if (bIsHoriz) {
        const int x = rect.CenterPoint().x;
        pDC->FillSolidRect(x, rect.top + 2, 1, rect.Height() - 4, m_clrSeparator);
        if (!m_bFlatHighlight)
            pDC->FillSolidRect(x + 1, rect.top + 2, 1, rect.Height() - 4, m_clrBarHilite);
    } else {
        const int y = rect.CenterPoint().y;
        pDC->FillSolidRect(rect.left + 2, y, rect.Width() - 4, 1, m_clrSeparator);
    }
}

// Only the flat looks fill a button; in the classic look the bar shows through and
// OnDrawButtonBorder alone marks the state.
void CMFCVisualManager::OnFillButtonInterior(CDC* pDC, CMFCToolBarButton*, CRect rect, AFX_BUTTON_STATE state)
{
    if (state == ButtonsIsRegular)
        return;
    if (m_bFlatHighlight)
        pDC->FillSolidRect(&rect, state == ButtonsIsPressed ? m_clrPressed : m_clrHighlight);
}

void CMFCVisualManager::OnDrawButtonBorder(CDC* pDC, CMFCToolBarButton*, CRect rect, AFX_BUTTON_STATE state)
{
    if (state == ButtonsIsRegular)
        return;
    // Hot and pressed buttons share this border and differ by the fill from OnFillButtonInterior.
    if (m_bFlatHighlight) {
        pDC->Draw3dRect(&rect, m_clrHighlightBorder, m_clrHighlightBorder);
        return;
    }
    // The classic look raises a hot button and sinks a pressed one.
    if (state == ButtonsIsPressed)
        pDC->Draw3dRect(&rect, m_clrBarShadow, m_clrBarHilite);
    else
        pDC->Draw3dRect(&rect, m_clrBarHilite, m_clrBarShadow);
}

COLORREF CMFCVisualManager::GetToolbarButtonTextColor(CMFCToolBarButton* pButton, AFX_BUTTON_STATE)
{
    if (pButton && (pButton->m_nStyle & TBBS_DISABLED))
        return m_clrBarShadow;
    return m_clrBarText;
}

void CMFCVisualManager::OnFillCustomizeButton(CDC* pDC, CRect rect, BOOL bHorz)
{
    if (m_bGradientBars)
        FillGradient(pDC, rect, m_clrCustomizeButtonGradientLight, m_clrCustomizeButtonGradientDark, bHorz);
    else
        pDC->FillSolidRect(&rect, m_clrCustomizeButtonGradientLight);
}

void CMFCVisualManager::OnDrawDownArrow(CDC* pDC, CRect rect, BOOL bDisabled)
{
    // A 5 x 3 triangle pointing down, centred in the rectangle.
    const COLORREF clr = bDisabled ? m_clrBarShadow : m_clrBarText;
    const CPoint ptCentre = rect.CenterPoint();
    // With the centre at (10, 10) the rows are x 8 to 12 at y 9, x 9 to 11 at y 10, and x 10 at y
    // 11.
    for (int i = 0; i < 3; ++i)
        pDC->FillSolidRect(ptCentre.x - 2 + i, ptCentre.y - 1 + i, 5 - 2 * i, 1, clr);
}

void CMFCVisualManager::OnDrawPaneCaption(CDC* pDC, CBasePane*, BOOL bActive, CRect rectCaption, CRect rectButtons)
{
    pDC->FillSolidRect(&rectCaption, bActive ? m_clrCaptionActive : m_clrCaptionInactive);
    // An empty rectangle means a caption without a close button. The cross goes on after the fill,
    // which would otherwise cover it, and through a virtual call, so a derived look can change it
    // alone.
    if (!rectButtons.IsRectEmpty())
        OnDrawCaptionButton(pDC, rectButtons, bActive);
}

void CMFCVisualManager::OnDrawCaptionButton(CDC* pDC, CRect rect, BOOL bActive)
{
    // The close cross.
    const COLORREF clr = bActive ? m_clrCaptionText : m_clrBarText;
    const CPoint c = rect.CenterPoint();
    // One pixel goes on both diagonals at a time, giving a 7 x 7 cross whatever the size of rect.
    for (int i = -3; i <= 3; ++i) {
        pDC->FillSolidRect(c.x + i, c.y + i, 1, 1, clr);
        pDC->FillSolidRect(c.x + i, c.y - i, 1, 1, clr);
    }
}

void CMFCVisualManager::OnDrawTab(CDC* pDC, CRect rect, BOOL bActive, LPCWSTR pszText)
{
    pDC->FillSolidRect(&rect, bActive ? m_clrBarHilite : m_clrBarFace);
    pDC->Draw3dRect(&rect, m_clrBarShadow, m_clrBarShadow);
    // Null text leaves a blank tab. Transparent mode keeps the fill visible behind the letters,
    // and DT_VCENTER works only together with DT_SINGLELINE. Mode and text colour stay set in the
    // DC afterwards.
    if (pszText) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_clrBarText);
        pDC->DrawText(pszText, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CMFCVisualManager::OnDrawAutoHideButton(CDC* pDC, CRect rect, BOOL bHorz, LPCWSTR pszText)
{
    OnFillCustomizeButton(pDC, rect, bHorz);
    pDC->Draw3dRect(&rect, m_clrBarShadow, m_clrBarShadow);
    if (pszText && bHorz) {
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(m_clrBarText);
        pDC->DrawText(pszText, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

void CMFCVisualManager::OnFillPopupMenuBackground(CDC* pDC, CRect rect) { pDC->FillSolidRect(&rect, m_clrMenuBack); }

void CMFCVisualManager::OnHighlightMenuItem(CDC* pDC, CRect rect)
{
    pDC->FillSolidRect(&rect, m_bFlatHighlight ? m_clrHighlight : m_clrMenuHighlight);
    if (m_bFlatHighlight)
        pDC->Draw3dRect(&rect, m_clrHighlightBorder, m_clrHighlightBorder);
}

void CMFCVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rect) { pDC->FillSolidRect(&rect, m_clrTaskPaneBack); }

void CMFCVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CRect rect, BOOL bSpecial, LPCWSTR pszCaption)
{
    const COLORREF clr = bSpecial ? m_clrTaskGroupCaptionSpecial : m_clrTaskGroupCaption;
    // The gradient runs left to right, from the group's background to the caption colour.
    if (m_bGradientBars)
        FillGradient(pDC, rect, m_clrTaskGroupBack, clr, FALSE);
    else
        pDC->FillSolidRect(&rect, clr);
    if (pszCaption && *pszCaption) {
        // The text gets its own, narrower copy of the rectangle: a caption 200 wide leaves 188 for
        // text.
        CRect rectText = rect;
        rectText.DeflateRect(6, 0);
        pDC->SetBkMode(TRANSPARENT);
        pDC->SetTextColor(bSpecial ? m_clrCaptionText : m_clrTaskText);
        pDC->DrawText(pszCaption, -1, &rectText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
}

void CMFCVisualManager::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL) { pDC->FillSolidRect(&rect, m_clrTaskGroupBack); }

COLORREF CMFCVisualManager::GetTaskTextColor(BOOL bHot) const { return bHot ? m_clrTaskTextHot : m_clrTaskText; }

// Paints nothing here; the Office 2007 look overrides it to fill the area with m_clrMDIClient.
BOOL CMFCVisualManager::OnEraseMDIClientArea(CDC*, CRect) { return FALSE; }
