// The looks behind the "ApplicationLook" ids: each loads its own palette over the classic one.

#include "platform/ui/MFCVisualManager.h"

// These give the classes the runtime information SetDefaultManager needs to create a manager from
// a CRuntimeClass. A new look needs its own line, naming its direct base, and a default
// constructor.
IMPLEMENT_DYNCREATE(CMFCVisualManagerOfficeXP, CMFCVisualManager)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOffice2003, CMFCVisualManagerOfficeXP)
IMPLEMENT_DYNCREATE(CMFCVisualManagerVS2005, CMFCVisualManagerOffice2003)
IMPLEMENT_DYNCREATE(CMFCVisualManagerOffice2007, CMFCVisualManagerOffice2003)

BOOL CMFCVisualManagerOffice2003::m_bStatusBarOfficeXPLook = TRUE;
// Static, so the scheme belongs to the class and outlives a manager that is replaced. It can be
// chosen before an Office 2007 manager exists.
CMFCVisualManagerOffice2007::Style CMFCVisualManagerOffice2007::m_Style = CMFCVisualManagerOffice2007::Office2007_LunaBlue;

namespace {
// The colours a gradient look is made of; the rest of the palette follows from them.
struct LookPalette {
    // The tables below fill these fields by position, and since they share one type, a changed
    // order here would still compile and silently mix up the colours.
    COLORREF clrFace, clrLight, clrDark, clrHighlight, clrHighlightBorder, clrPressed, clrCaption, clrCaptionText,
        clrSeparator, clrMenuMargin, clrTaskBack, clrMDIClient;
};

// Spreads twelve colours over the palette fields. The bar shadow, highlight edge, bar text and
// task text are not set here and keep their system colours, so the base OnUpdateSystemColors has
// to run first; run afterwards, it would undo this work.
void ApplyPalette(CMFCVisualManager& m, const LookPalette& p)
{
    m.m_clrBarFace = p.clrFace;
    m.m_clrBarGradientLight = m.m_clrToolBarGradientLight = m.m_clrToolBarGradientVertLight = p.clrLight;
    m.m_clrBarGradientDark = m.m_clrToolBarGradientDark = m.m_clrToolBarGradientVertDark = p.clrDark;
    m.m_clrCustomizeButtonGradientLight = p.clrLight;
    m.m_clrCustomizeButtonGradientDark = p.clrDark;
    // The menu bar runs from the face colour to the light one, a step apart from the toolbars'
    // light to dark. A flat look therefore shows the menu bar in clrFace.
    m.m_clrMenuBarGradientLight = m.m_clrMenuBarGradientVertLight = p.clrFace;
    m.m_clrMenuBarGradientDark = m.m_clrMenuBarGradientVertDark = p.clrLight;
    m.m_clrHighlight = p.clrHighlight;
    m.m_clrHighlightBorder = p.clrHighlightBorder;
    m.m_clrPressed = p.clrPressed;
    m.m_clrMenuHighlight = p.clrHighlight;
    m.m_clrGripper = p.clrSeparator;
    m.m_clrSeparator = p.clrSeparator;
    m.m_clrCaptionActive = p.clrCaption;
    m.m_clrCaptionInactive = p.clrDark;
    m.m_clrCaptionText = p.clrCaptionText;
    m.m_clrMenuBack = RGB(255, 255, 255);
    m.m_clrMenuImageMargin = p.clrMenuMargin;
    m.m_clrTaskPaneBack = p.clrTaskBack;
    m.m_clrTaskGroupCaption = p.clrLight;
    m.m_clrTaskGroupCaptionSpecial = p.clrCaption;
    m.m_clrTaskGroupBack = RGB(255, 255, 255);
    m.m_clrTaskTextHot = p.clrHighlightBorder;
    m.m_clrMDIClient = p.clrMDIClient;
    // The base has just made this pen in the system shadow colour; it is replaced so that the
    // border matches the separators.
    m.m_penBarBorder.DeleteObject();
    m.m_penBarBorder.CreatePen(PS_SOLID, 1, p.clrSeparator);
    // Switches buttons and menu items from 3-D edges to a filled box, for which the palette now
    // has the colours.
    m.m_bFlatHighlight = TRUE;
}

// As an example of the mapping, the fifth entry, RGB(10, 36, 106), becomes the border of hot
// buttons and the hot task text, and the equal seventh entry becomes the active caption.
const LookPalette kOfficeXP = {RGB(219, 216, 209), RGB(239, 237, 232), RGB(219, 216, 209), RGB(182, 189, 210),
                               RGB(10, 36, 106),    RGB(133, 146, 181), RGB(10, 36, 106),   RGB(255, 255, 255),
                               RGB(166, 166, 166),  RGB(239, 237, 232), RGB(214, 211, 206), RGB(128, 128, 128)};
const LookPalette kOffice2003 = {RGB(195, 218, 249), RGB(221, 236, 254), RGB(129, 169, 226), RGB(255, 238, 194),
                                 RGB(0, 0, 128),      RGB(254, 128, 62),  RGB(89, 135, 214),  RGB(255, 255, 255),
                                 RGB(106, 140, 203),  RGB(227, 239, 255), RGB(142, 179, 231), RGB(144, 153, 174)};
const LookPalette kVS2005 = {RGB(229, 229, 215), RGB(250, 249, 245), RGB(214, 211, 196), RGB(193, 210, 238),
                             RGB(49, 106, 197),   RGB(152, 181, 226), RGB(59, 97, 156),   RGB(255, 255, 255),
                             RGB(197, 194, 184),  RGB(246, 245, 240), RGB(238, 237, 229), RGB(128, 128, 128)};
// Office 2007 by colour scheme, in the order of its Style enum.
const LookPalette kOffice2007[] = {
    {RGB(191, 219, 255), RGB(227, 239, 255), RGB(175, 210, 255), RGB(255, 231, 162), RGB(255, 189, 105),
     RGB(251, 140, 60), RGB(191, 219, 255), RGB(21, 66, 139), RGB(154, 198, 255), RGB(233, 238, 238),
     RGB(214, 232, 255), RGB(171, 197, 230)},
    {RGB(83, 83, 83), RGB(235, 235, 235), RGB(160, 160, 160), RGB(255, 231, 162), RGB(255, 189, 105),
     RGB(251, 140, 60), RGB(111, 111, 111), RGB(255, 255, 255), RGB(145, 153, 164), RGB(239, 239, 239),
     RGB(190, 190, 190), RGB(47, 47, 47)},
    {RGB(194, 211, 226), RGB(229, 241, 250), RGB(170, 200, 225), RGB(255, 231, 162), RGB(255, 189, 105),
     RGB(251, 140, 60), RGB(185, 210, 231), RGB(32, 54, 85), RGB(152, 181, 209), RGB(234, 240, 246),
     RGB(215, 228, 240), RGB(144, 170, 196)},
    {RGB(208, 212, 221), RGB(243, 244, 250), RGB(197, 203, 214), RGB(255, 231, 162), RGB(255, 189, 105),
     RGB(251, 140, 60), RGB(208, 212, 221), RGB(60, 60, 80), RGB(164, 171, 184), RGB(241, 241, 245),
     RGB(221, 224, 231), RGB(164, 168, 178)},
};
} // namespace

// A new object still holds the classic colours from the base constructor; its own palette arrives
// with OnUpdateSystemColors.
CMFCVisualManagerOfficeXP::CMFCVisualManagerOfficeXP() = default;

void CMFCVisualManagerOfficeXP::OnUpdateSystemColors()
{
    CMFCVisualManager::OnUpdateSystemColors();
    ApplyPalette(*this, kOfficeXP);
    m_bGradientBars = FALSE;
}

void CMFCVisualManagerOfficeXP::OnFillPopupMenuBackground(CDC* pDC, CRect rect)
{
    // The column of item images keeps the bar colour; the text area is white.
    pDC->FillSolidRect(&rect, m_clrMenuBack);
    // The margin goes on second, over the left 22 pixels; in the other order the full fill would
    // cover it. The later looks inherit this method and differ only in the margin colour.
    pDC->FillSolidRect(rect.left, rect.top, 22, rect.Height(), m_clrMenuImageMargin);
}

CMFCVisualManagerOffice2003::CMFCVisualManagerOffice2003() = default;

void CMFCVisualManagerOffice2003::OnUpdateSystemColors()
{
    // Calls the classic base directly and passes over the Office XP step, whose palette would be
    // overwritten by the next line anyway.
    CMFCVisualManager::OnUpdateSystemColors();
    ApplyPalette(*this, kOffice2003);
    // Has to follow the base call, which resets the flag to FALSE. IsOfficeStyle reports this flag
    // too.
    m_bGradientBars = TRUE;
}

CMFCVisualManagerVS2005::CMFCVisualManagerVS2005() = default;

void CMFCVisualManagerVS2005::OnUpdateSystemColors()
{
    CMFCVisualManager::OnUpdateSystemColors();
    ApplyPalette(*this, kVS2005);
    m_bGradientBars = TRUE;
}

// Replaces the base caption without calling it. The active fill runs left to right from RGB(59,
// 97, 156) to RGB(49, 106, 197), and an inactive caption takes the bar face instead of
// m_clrCaptionInactive.
void CMFCVisualManagerVS2005::OnDrawPaneCaption(CDC* pDC, CBasePane* pBar, BOOL bActive, CRect rectCaption,
                                               CRect rectButtons)
{
    // An active caption runs from the caption colour to a lighter shade.
    if (bActive)
        FillGradient(pDC, rectCaption, m_clrCaptionActive, m_clrHighlightBorder, FALSE);
    else
        pDC->FillSolidRect(&rectCaption, m_clrBarFace);
    if (!rectButtons.IsRectEmpty())
        OnDrawCaptionButton(pDC, rectButtons, bActive);
    (void)pBar;
}

CMFCVisualManagerOffice2007::CMFCVisualManagerOffice2007() = default;

BOOL CMFCVisualManagerOffice2007::SetStyle(Style style, LPCWSTR)
{
    // OnUpdateSystemColors uses m_Style as an array index without a check, so a value outside the
    // enum is refused here and the old scheme stays.
    if (style < Office2007_LunaBlue || style > Office2007_Silver)
        return FALSE;
    // Stored before the reload below, which reads it. When another look is in use the cast gives
    // null and only this value changes, to be picked up by the next Office 2007 manager.
    m_Style = style;
    // The manager in use follows the new scheme at once.
    if (auto* p = dynamic_cast<CMFCVisualManagerOffice2007*>(CMFCVisualManager::GetInstance()))
        p->OnUpdateSystemColors();
    return TRUE;
}

void CMFCVisualManagerOffice2007::OnUpdateSystemColors()
{
    CMFCVisualManager::OnUpdateSystemColors();
    // The enum value selects the row: Office2007_Silver is 3 and takes the fourth, with the face
    // RGB(208, 212, 221). A new style needs a row at the matching place and a wider range check in
    // SetStyle.
    ApplyPalette(*this, kOffice2007[m_Style]);
    m_bGradientBars = TRUE;
    // The base call resets this to FALSE, so it is set again on each load.
    m_bCaptionTextCenter = TRUE;
}

// The 2007 schemes colour the empty workspace behind the documents.
BOOL CMFCVisualManagerOffice2007::OnEraseMDIClientArea(CDC* pDC, CRect rectClient)
{
    pDC->FillSolidRect(&rectClient, m_clrMDIClient);
    // TRUE tells the caller that the area is already painted.
    return TRUE;
}

BOOL LumoraApplyApplicationLook(UINT nLookID)
{
    switch (nLookID) {
    case ID_VIEW_APPLOOK_WIN_2000:
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManager));
        return TRUE;
    case ID_VIEW_APPLOOK_OFF_XP:
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOfficeXP));
        return TRUE;
    case ID_VIEW_APPLOOK_OFF_2003:
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2003));
        return TRUE;
    case ID_VIEW_APPLOOK_VS_2005:
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerVS2005));
        return TRUE;
    case ID_VIEW_APPLOOK_OFF_2007_BLUE:
    case ID_VIEW_APPLOOK_OFF_2007_BLACK:
    case ID_VIEW_APPLOOK_OFF_2007_SILVER:
    case ID_VIEW_APPLOOK_OFF_2007_AQUA: {
        // The ids and the enum order their last two schemes differently, so the offset cannot be
        // cast to a Style. Id 36675 gives offset 2 and Silver, whose enum value is 3; id 36676
        // gives offset 3 and Aqua, whose value is 2. The four ids must stay consecutive.
        static const CMFCVisualManagerOffice2007::Style kStyles[] = {
            CMFCVisualManagerOffice2007::Office2007_LunaBlue, CMFCVisualManagerOffice2007::Office2007_ObsidianBlack,
            CMFCVisualManagerOffice2007::Office2007_Silver, CMFCVisualManagerOffice2007::Office2007_Aqua};
        // The style comes first because SetDefaultManager loads the new manager's palette at once,
        // from m_Style.
        CMFCVisualManagerOffice2007::SetStyle(kStyles[nLookID - ID_VIEW_APPLOOK_OFF_2007_BLUE]);
        CMFCVisualManager::SetDefaultManager(RUNTIME_CLASS(CMFCVisualManagerOffice2007));
        return TRUE;
    }
    // An unknown id leaves the current manager in place.
    default:
        return FALSE;
    }
}
