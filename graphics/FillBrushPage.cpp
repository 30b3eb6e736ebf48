/*
 * A property page that edits a fill and a border directly in the caller's structures and previews
 * the result. Attach must come before the page is shown, because OnInitDialog fills the controls
 * from the attached pointers; either may be null, which disables its group. Handlers store the new
 * value, adjust which controls are enabled where that depends on it, and invalidate the preview,
 * which OnPaint draws from the same structures. Since changes take effect at once, OnCancel undoes
 * them from the copies Attach made.
 */
#include "graphics/FillBrushPage.h"

#include <cstring>

#include "graphics/PreviewSampleSite.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace {

// The style lists are owner-drawn, and their entries are keys rather than texts; the type lists
// are ordinary text lists.
constexpr DWORD kStyleList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kTypeList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr int kFillPreviewSideMargin = 50;
constexpr int kFillPreviewTopMargin = 10;
constexpr int kHundredthMmPerInch = 2540;
// Sizes are kept in hundredths of a millimetre and shown in millimetres: a stored 150 appears as
// 1.50.
constexpr int kBorderSizeDivisor = 100;

// The pattern bitmaps, then the hatch indexes.
constexpr UINT kFillStyleKeys[] = {343, 349, 346, 347, 348, 294, 345, 0, 1, 2, 3, 4, 5};
// The border offers hatch indexes only, so its handlers have no pattern flag to maintain.
constexpr UINT kBorderStyleKeys[] = {0, 1, 2, 3, 4, 5};
// Pairs a text with the type value to store. The value travels as item data, so the order of the
// list need not follow the numbers.
struct FillTypeItem {
    UINT nTextId;
    DWORD nType;
};
constexpr FillTypeItem kFillTypeItems[] = {
    {IDS_FILL_NONE, kFillNone}, {IDS_FILL_SOLID, kFillSolid}, {IDS_FILL_HATCHED, kFillHatched}};

// Built on the first call and kept for the life of the program, so the address handed to the
// registration and to the page's base class stays valid.
const CDialogTemplate& FillBrushPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"填充", 250, 209, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"填充", IDC_STATIC, 7, 4, 24, 10);
        d.AddControl(u"STATIC", u"", IDC_STATIC, SS_ETCHEDHORZ, 32, 9, 211, 1);
        d.AddLabel(u"类型(&T):", IDC_STATIC, 14, 19, 46, 10);
        d.AddComboBox(IDC_FILL_TYPE, 62, 17, 62, 60, kTypeList);
        d.AddLabel(u"样式(&S):", IDC_STATIC, 132, 19, 40, 10);
        d.AddComboBox(IDC_FILL_STYLE, 174, 17, 64, 120, kStyleList);
        d.AddLabel(u"前景色(&F):", IDC_STATIC, 14, 38, 46, 10);
        d.AddPushButton(u"", IDC_FILL_COLOUR, 62, 36, 62, 14);
        // The label's id is its button's id plus 10000, which is how OnInitDialog finds it to hide
        // the two together. The border's background label follows the same rule.
        d.AddLabel(u"背景色(&B):", IDC_FILL_BACK_COLOUR + 10000, 132, 38, 40, 10);
        d.AddPushButton(u"", IDC_FILL_BACK_COLOUR, 174, 36, 64, 14);
        d.AddCheckBox(u"透明", IDC_FILL_TRANSPARENT, 14, 55, 60, 10);

        d.AddLabel(u"边框", IDC_STATIC, 7, 70, 24, 10);
        d.AddControl(u"STATIC", u"", IDC_STATIC, SS_ETCHEDHORZ, 32, 75, 211, 1);
        d.AddLabel(u"类型(&T):", IDC_STATIC, 14, 85, 46, 10);
        d.AddComboBox(IDC_BORDER_TYPE, 62, 83, 62, 60, kTypeList);
        d.AddLabel(u"样式(&S):", IDC_STATIC, 132, 85, 40, 10);
        d.AddComboBox(IDC_BORDER_STYLE, 174, 83, 64, 100, kStyleList);
        d.AddLabel(u"前景色(&G):", IDC_STATIC, 14, 104, 46, 10);
        d.AddPushButton(u"", IDC_BORDER_COLOUR, 62, 102, 62, 14);
        d.AddLabel(u"背景色(&K):", IDC_BORDER_BACK_COLOUR + 10000, 132, 104, 40, 10);
        d.AddPushButton(u"", IDC_BORDER_BACK_COLOUR, 174, 102, 64, 14);
        d.AddLabel(u"宽度(&W):", IDC_STATIC, 14, 122, 46, 10);
        d.AddEdit(IDC_BORDER_WIDTH, 62, 120, 62, 13);
        d.AddLabel(u"高度(&H):", IDC_STATIC, 132, 122, 40, 10);
        d.AddEdit(IDC_BORDER_HEIGHT, 174, 120, 64, 13);
        d.AddCheckBox(u"透明", IDC_BORDER_TRANSPARENT, 14, 137, 60, 10);

        d.AddLabel(u"预览", IDC_STATIC, 7, 149, 24, 10);
        d.AddControl(u"STATIC", u"", IDC_STATIC, SS_ETCHEDHORZ, 32, 154, 211, 1);
        d.AddControl(u"STATIC", u"", IDC_FILL_PREVIEW, SS_ETCHEDFRAME, 0, 160, 250, 38);
        return d;
    }();
    return t;
}

// The variable exists for its initialiser, which registers the template under the page's id at
// program start.
const bool g_bFillBrushPageRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_FILL_BRUSH_PAGE, &FillBrushPageTemplate());
    return true;
}();

// A text that cannot be loaded gives an empty string, so the list entry is still added with its
// type value.
CString LoadPageText(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

// One number holds both kinds of style: 5 is a hatch index, while 343 is a pattern bitmap.
BOOL IsPatternKey(DWORD nStyle) { return nStyle > kLastHatchKey; }

} // namespace

// The range macros need the lower id first, hence height before width. A range also takes in any
// id between its ends, so both size handlers check the id again.
BEGIN_MESSAGE_MAP(CFillBrushPage, CPropertyPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_FILL_TYPE, OnFillTypeChosen)
    ON_CBN_SELCHANGE(IDC_FILL_STYLE, OnFillStyleChosen)
    ON_CBN_SELCHANGE(IDC_BORDER_TYPE, OnBorderTypeChosen)
    ON_CBN_SELCHANGE(IDC_BORDER_STYLE, OnBorderStyleChosen)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_BORDER_HEIGHT, IDC_BORDER_WIDTH, OnBorderSizeEdited)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BORDER_HEIGHT, IDC_BORDER_WIDTH, OnBorderSizeLeft)
    ON_BN_CLICKED(IDC_FILL_TRANSPARENT, OnFillTransparentClicked)
    ON_BN_CLICKED(IDC_BORDER_TRANSPARENT, OnBorderTransparentClicked)
    ON_MESSAGE(CPN_SELENDOK, OnColourAccepted)
END_MESSAGE_MAP()

CFillBrushPage::CFillBrushPage() : CPropertyPage(&FillBrushPageTemplate())
{
    (void)g_bFillBrushPageRegistered;
    m_nIDTemplate = IDD_FILL_BRUSH_PAGE;
}

// The caller's structures must outlive the page, which keeps pointers to them. The copies hold the
// state at this call, so attaching again moves the point to which OnCancel returns.
void CFillBrushPage::Attach(SFillStyle* pFill, SFillBorder* pBorder)
{
    m_pFill = pFill;
    m_pBorder = pBorder;
    if (pFill != nullptr)
        std::memcpy(&m_fillCopy, pFill, sizeof(SFillStyle));
    if (pBorder != nullptr)
        std::memcpy(&m_borderCopy, pBorder, sizeof(SFillBorder));
}

void CFillBrushPage::OnCancel()
{
    if (m_pFill != nullptr)
        std::memcpy(m_pFill, &m_fillCopy, sizeof(SFillStyle));
    if (m_pBorder != nullptr)
        std::memcpy(m_pBorder, &m_borderCopy, sizeof(SFillBorder));
    CPropertyPage::OnCancel();
}

BOOL CFillBrushPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The controls must be subclassed before the Init methods run, because those work through
    // these member objects.
    m_comboFillStyle.SubclassDlgItem(IDC_FILL_STYLE, this);
    m_comboBorderStyle.SubclassDlgItem(IDC_BORDER_STYLE, this);
    m_pickerFill.SubclassDlgItem(IDC_FILL_COLOUR, this);
    m_pickerFillBack.SubclassDlgItem(IDC_FILL_BACK_COLOUR, this);
    m_pickerBorder.SubclassDlgItem(IDC_BORDER_COLOUR, this);
    m_pickerBorderBack.SubclassDlgItem(IDC_BORDER_BACK_COLOUR, this);
    // The background colours are not offered: both buttons and their labels are hidden, and the
    // Init methods disable the buttons too.
    for (UINT nID : {IDC_FILL_BACK_COLOUR, IDC_BORDER_BACK_COLOUR}) {
        property_pages::ShowControl(m_hWnd, nID, FALSE);
        property_pages::ShowControl(m_hWnd, nID + 10000, FALSE);
    }
    // Setting an edit's text sends EN_CHANGE just as typing does. The flag keeps
    // OnBorderSizeEdited from reading the fields back into the border while they are being filled.
    m_bUpdatingFields = TRUE;
    InitFillControls();
    InitBorderControls();
    m_bUpdatingFields = FALSE;
    return TRUE;
}

// Adds the three types and selects the one in use. A type outside the table leaves the list
// without a selection, a case the choice handlers test for.
void CFillBrushPage::FillTypeList(UINT nID, DWORD nType)
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(nID)));
    if (pList == nullptr)
        return;
    for (const FillTypeItem& item : kFillTypeItems) {
        const int nItem = pList->AddString(LoadPageText(item.nTextId));
        pList->SetItemData(nItem, item.nType);
        if (item.nType == nType)
            pList->SetCurSel(nItem);
    }
}

void CFillBrushPage::InitFillControls()
{
    using property_pages::EnableControl;
    m_pickerFillBack.EnableWindow(FALSE);
    if (m_pFill == nullptr) {
        for (UINT nID : {IDC_FILL_TYPE, IDC_FILL_STYLE, IDC_FILL_COLOUR, IDC_FILL_BACK_COLOUR, IDC_FILL_TRANSPARENT})
            EnableControl(m_hWnd, nID, FALSE);
        return;
    }
    FillTypeList(IDC_FILL_TYPE, m_pFill->nType);
    EnableControl(m_hWnd, IDC_FILL_COLOUR, m_pFill->nType == kFillSolid || m_pFill->nType == kFillHatched);
    EnableControl(m_hWnd, IDC_FILL_STYLE, m_pFill->nType == kFillHatched);
    m_comboFillStyle.SetFillStyle(m_pFill);
    for (UINT nKey : kFillStyleKeys)
        m_comboFillStyle.AddKey(nKey);
    m_comboFillStyle.SelectKey(m_pFill->nValue);
    m_pickerFill.SetDefaultText(u"");
    m_pickerFill.SetSelectedColour(m_pFill->crColor);
    // A pattern bitmap has its own colours.
    if (m_pFill->nType == kFillHatched && IsPatternKey(m_pFill->nValue))
        EnableControl(m_hWnd, IDC_FILL_COLOUR, FALSE);
    // Only the exact value 1 counts as transparent, which is why the click handlers store 1 or 0.
    CheckDlgButton(IDC_FILL_TRANSPARENT, m_pFill->bTransparent == 1 ? BST_CHECKED : BST_UNCHECKED);
}

void CFillBrushPage::InitBorderControls()
{
    using property_pages::EnableControl;
    m_pickerBorderBack.EnableWindow(FALSE);
    if (m_pBorder == nullptr) {
        for (UINT nID : {IDC_BORDER_TYPE, IDC_BORDER_STYLE, IDC_BORDER_COLOUR, IDC_BORDER_BACK_COLOUR, IDC_BORDER_WIDTH,
                         IDC_BORDER_HEIGHT, IDC_BORDER_TRANSPARENT})
            EnableControl(m_hWnd, nID, FALSE);
        return;
    }
    FillTypeList(IDC_BORDER_TYPE, m_pBorder->nType);
    EnableControl(m_hWnd, IDC_BORDER_WIDTH, TRUE);
    EnableControl(m_hWnd, IDC_BORDER_HEIGHT, TRUE);
    // Both size fields were enabled just above; of these cases only the one for no border disables
    // them again.
    switch (m_pBorder->nType) {
    case kFillSolid:
        EnableControl(m_hWnd, IDC_BORDER_STYLE, FALSE);
        EnableControl(m_hWnd, IDC_BORDER_COLOUR, TRUE);
        break;
    case kFillNone:
        for (UINT nID : {IDC_BORDER_STYLE, IDC_BORDER_COLOUR, IDC_BORDER_WIDTH, IDC_BORDER_HEIGHT})
            EnableControl(m_hWnd, nID, FALSE);
        break;
    case kFillHatched:
        EnableControl(m_hWnd, IDC_BORDER_STYLE, TRUE);
        EnableControl(m_hWnd, IDC_BORDER_COLOUR, TRUE);
        break;
    default:
        EnableControl(m_hWnd, IDC_BORDER_STYLE, FALSE);
        EnableControl(m_hWnd, IDC_BORDER_COLOUR, FALSE);
        break;
    }
    m_comboBorderStyle.SetFillStyle(m_pBorder);
    for (UINT nKey : kBorderStyleKeys)
        m_comboBorderStyle.AddKey(nKey);
    m_comboBorderStyle.SelectKey(m_pBorder->nValue);
    m_pickerBorder.SetDefaultText(u"");
    m_pickerBorder.SetSelectedColour(m_pBorder->crColor);
    ShowBorderSize(IDC_BORDER_WIDTH, m_pBorder->nThicknessX);
    ShowBorderSize(IDC_BORDER_HEIGHT, m_pBorder->nThicknessY);
    CheckDlgButton(IDC_BORDER_TRANSPARENT, m_pBorder->bTransparent == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// The old flag is put back rather than cleared: during OnInitDialog it is already set, and
// clearing it here would end the guard after the first field.
void CFillBrushPage::ShowBorderSize(UINT nID, DWORD nValue)
{
    const BOOL bWasUpdating = m_bUpdatingFields;
    m_bUpdatingFields = TRUE;
    SetDlgItemScaled(m_hWnd, static_cast<int>(nID), static_cast<int>(nValue), u"%.2f", IDS_UNIT_MM,
                     kBorderSizeDivisor);
    m_bUpdatingFields = bWasUpdating;
}

// Expects bPattern to be up to date for a hatched fill, where it decides whether the colour can be
// chosen. Solid and empty fills clear it but leave nValue alone, so the chosen pattern is
// remembered.
void CFillBrushPage::ApplyFillTypeEnabling()
{
    using property_pages::EnableControl;
    switch (m_pFill->nType) {
    case kFillSolid:
        m_pFill->bPattern = 0;
        EnableControl(m_hWnd, IDC_FILL_STYLE, FALSE);
        EnableControl(m_hWnd, IDC_FILL_COLOUR, TRUE);
        break;
    case kFillNone:
        m_pFill->bPattern = 0;
        EnableControl(m_hWnd, IDC_FILL_STYLE, FALSE);
        EnableControl(m_hWnd, IDC_FILL_COLOUR, FALSE);
        break;
    case kFillHatched:
        EnableControl(m_hWnd, IDC_FILL_STYLE, TRUE);
        EnableControl(m_hWnd, IDC_FILL_COLOUR, m_pFill->bPattern != 1);
        break;
    default:
        EnableControl(m_hWnd, IDC_FILL_STYLE, FALSE);
        EnableControl(m_hWnd, IDC_FILL_COLOUR, FALSE);
        break;
    }
}

void CFillBrushPage::OnFillTypeChosen()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_FILL_TYPE));
    if (m_pFill == nullptr || pList == nullptr || pList->GetCurSel() < 0)
        return;
    m_pFill->nType = static_cast<DWORD>(pList->GetItemData(pList->GetCurSel()));
    // The flag is worked out anew from the remembered style. With nValue 343, changing to solid
    // ends with the flag 0 and the colour enabled; changing back to hatched gives 1 and a disabled
    // colour.
    m_pFill->bPattern = IsPatternKey(m_pFill->nValue) ? 1 : 0;
    property_pages::EnableControl(m_hWnd, IDC_FILL_COLOUR, !IsPatternKey(m_pFill->nValue));
    // Must come last: it overrides both the flag and the colour button for types that use no
    // pattern.
    ApplyFillTypeEnabling();
    RepaintPreview();
}

void CFillBrushPage::OnFillStyleChosen()
{
    UINT nKey = 0;
    if (m_pFill == nullptr || !m_comboFillStyle.GetSelectedKey(nKey))
        return;
    m_pFill->nValue = nKey;
    // The flag has to follow each change of style, since ApplyFillTypeEnabling reads the flag and
    // not the key.
    m_pFill->bPattern = IsPatternKey(nKey) ? 1 : 0;
    property_pages::EnableControl(m_hWnd, IDC_FILL_COLOUR, !IsPatternKey(nKey));
    RepaintPreview();
}

// Style needs a hatched border, while colour and size need a solid or hatched one; any other type
// disables all four.
void CFillBrushPage::ApplyBorderTypeEnabling()
{
    const BOOL bSolid = m_pBorder->nType == kFillSolid;
    const BOOL bHatched = m_pBorder->nType == kFillHatched;
    property_pages::EnableControl(m_hWnd, IDC_BORDER_STYLE, bHatched);
    for (UINT nID : {IDC_BORDER_COLOUR, IDC_BORDER_WIDTH, IDC_BORDER_HEIGHT})
        property_pages::EnableControl(m_hWnd, nID, bSolid || bHatched);
}

void CFillBrushPage::OnBorderTypeChosen()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BORDER_TYPE));
    if (m_pBorder == nullptr || pList == nullptr || pList->GetCurSel() < 0)
        return;
    m_pBorder->nType = static_cast<DWORD>(pList->GetItemData(pList->GetCurSel()));
    ApplyBorderTypeEnabling();
    RepaintPreview();
}

void CFillBrushPage::OnBorderStyleChosen()
{
    UINT nKey = 0;
    if (m_pBorder == nullptr || !m_comboBorderStyle.GetSelectedKey(nKey))
        return;
    m_pBorder->nValue = nKey;
    RepaintPreview();
}

void CFillBrushPage::OnBorderSizeEdited(UINT nID)
{
    // Skips changes made by the page itself and ids that merely fall inside the mapped range.
    if (m_bUpdatingFields || m_pBorder == nullptr || (nID != IDC_BORDER_WIDTH && nID != IDC_BORDER_HEIGHT))
        return;
    // Typing 1.25 stores 125. The field is not rewritten here, as that would disturb the user's
    // typing; OnBorderSizeLeft does it afterwards.
    const int nValue = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), kBorderSizeDivisor);
    (nID == IDC_BORDER_WIDTH ? m_pBorder->nThicknessX : m_pBorder->nThicknessY) = static_cast<DWORD>(nValue);
    RepaintPreview();
}

void CFillBrushPage::OnBorderSizeLeft(UINT nID)
{
    if (m_pBorder == nullptr || (nID != IDC_BORDER_WIDTH && nID != IDC_BORDER_HEIGHT))
        return;
    // Shows the stored value in its standard form once the user leaves the field, so 1.5 becomes
    // 1.50.
    ShowBorderSize(nID, nID == IDC_BORDER_WIDTH ? m_pBorder->nThicknessX : m_pBorder->nThicknessY);
    RepaintPreview();
}

void CFillBrushPage::OnFillTransparentClicked()
{
    if (m_pFill == nullptr)
        return;
    m_pFill->bTransparent = IsDlgButtonChecked(IDC_FILL_TRANSPARENT) == BST_CHECKED ? 1 : 0;
    RepaintPreview();
}

void CFillBrushPage::OnBorderTransparentClicked()
{
    if (m_pBorder == nullptr)
        return;
    m_pBorder->bTransparent = IsDlgButtonChecked(IDC_BORDER_TRANSPARENT) == BST_CHECKED ? 1 : 0;
    RepaintPreview();
}

// The message brings the colour in wParam and the button's id in lParam. Ids other than the two
// foreground buttons change nothing, though the lists and the preview are still redrawn.
LRESULT CFillBrushPage::OnColourAccepted(WPARAM wParam, LPARAM lParam)
{
    const auto crColour = static_cast<COLORREF>(wParam);
    if (lParam == IDC_FILL_COLOUR && m_pFill != nullptr)
        m_pFill->crColor = crColour;
    else if (lParam == IDC_BORDER_COLOUR && m_pBorder != nullptr)
        m_pBorder->crColor = crColour;
    m_comboFillStyle.Invalidate();
    m_comboBorderStyle.Invalidate();
    RepaintPreview();
    return 1;
}

// Only marks the frame's area as invalid; the drawing happens when WM_PAINT arrives, so several
// changes in a row can share one repaint.
void CFillBrushPage::RepaintPreview()
{
    const CRect rcFrame = property_pages::ControlRect(m_hWnd, IDC_FILL_PREVIEW);
    InvalidateRect(&rcFrame, TRUE);
}

void CFillBrushPage::OnPaint()
{
    // Constructed before the early return on purpose: it validates the window's update region, and
    // without it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    const CRect rcFrame = property_pages::ControlRect(m_hWnd, IDC_FILL_PREVIEW);
    if (rcFrame.IsRectEmpty())
        return;
    // Whatever DrawPreview selects or sets in the device context is undone before the context is
    // released.
    const int nSaved = dc.SaveDC();
    DrawPreview(&dc, rcFrame);
    dc.RestoreDC(nSaved);
}

void CFillBrushPage::DrawPreview(CDC* pDC, const CRect& rcFrame) const
{
    pDC->FillSolidRect(&rcFrame, GetSysColor(COLOR_WINDOW));
    CRect rcArea = rcFrame;
    // Takes 50 pixels off the left and right and 10 off the top and bottom: a frame of 300 by 60
    // leaves a sample of 200 by 40. A frame too small for that shows only its background.
    rcArea.DeflateRect(kFillPreviewSideMargin, kFillPreviewTopMargin);
    // A true answer from the outside sample ends the drawing here, before any brush is made.
    if (rcArea.IsRectEmpty() || DrawPreviewSampleOutside(PreviewSample::Fill, pDC, rcArea, m_pFill))
        return;
    CBrush brFill;
    // If no brush can be made, the sample area keeps the window colour and the border is still
    // drawn.
    const BOOL bFill = m_pFill != nullptr && CreateStyleBrush(brFill, *m_pFill);
    if (m_pBorder == nullptr) {
        if (bFill)
            pDC->FillRect(&rcArea, &brFill);
        return;
    }
    // FrameRgn needs a region, so with a border attached the fill uses the same region and both
    // cover exactly the same area.
    CRgn rgn;
    if (!rgn.CreateRectRgnIndirect(&rcArea))
        return;
    if (bFill)
        pDC->FillRgn(&rgn, &brFill);
    CBrush brBorder;
    // The border comes after the fill because its frame lies inside the region and must cover the
    // fill's edge.
    if (!CreateStyleBrush(brBorder, *m_pBorder))
        return;
    const int nDpi = pDC->GetDeviceCaps(LOGPIXELSX);
    // Hundredths of a millimetre become pixels, rounded down: 100 at 96 dpi gives 100 * 96 / 2540
    // = 3, and 26 or less gives 0. The wider type keeps the product from overflowing. The height
    // uses the horizontal resolution as well.
    const int w = static_cast<int>(static_cast<long long>(m_pBorder->nThicknessX) * nDpi / kHundredthMmPerInch);
    const int h = static_cast<int>(static_cast<long long>(m_pBorder->nThicknessY) * nDpi / kHundredthMmPerInch);
    pDC->FrameRgn(&rgn, &brBorder, w, h);
}
