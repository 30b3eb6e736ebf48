/*
 * Edits a caller's LOGFONTW and text colour in place through a property page with a live preview.
 * SetFontData stores the two pointers and keeps copies of their values; it has to run before the
 * page opens, because OnInitDialog fills the lists and then has ShowTargets load the controls from
 * the targets. From there a control's handler writes its field straight into the target and
 * invalidates the preview frame, and OnPaint redraws the sample from the same targets. OnCancel
 * copies the kept values back. Either pointer may be null, which leaves its controls without
 * effect.
 */
#include "textdialogs/YFontPageEx.h"

#include <cstdlib>

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "textdialogs/FontPageSupport.h"
#include "textdialogs/FormatDialogIds.h"

namespace yfont_page {
namespace {

constexpr int kModeNoSize = 0;

const CDialogTemplate& FontPageExTemplate()
{
    // Built once, on the first call. Its address goes to the registration and to the base class of
    // the page, so it has to outlive them, which a function-local static does.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"字体", 250, 170, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"字体(&F)", IDC_STATIC, 7, 7, 100, 9);
        d.AddComboBox(IDC_FONT_WESTERN_FACE, 7, 18, 100, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"字形(&Y):", IDC_STATIC, 114, 7, 60, 9);
        d.AddComboBox(IDC_FONT_STYLE, 114, 18, 60, 56, CBS_SIMPLE | WS_TABSTOP);
        d.AddLabel(u"字号(&S):", IDC_STATIC, 181, 7, 60, 9);
        d.AddComboBox(IDC_FONT_SIZE, 181, 18, 60, 56, CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"颜色(&C):", IDC_STATIC, 7, 40, 60, 9);
        d.AddPushButton(u"", IDC_FONT_COLOUR, 7, 51, 60, 14);
        d.AddCheckBox(u"删除线(&K)", IDC_FONT_STRIKEOUT, 7, 80, 70, 10);
        d.AddCheckBox(u"下划线(&I)", IDC_FONT_UNDERLINE_CHECK, 84, 80, 70, 10);
        d.AddGroupBox(u"预览", IDC_STATIC, 7, 100, 236, 63);
        d.AddControl(u"STATIC", u"", IDC_FONT_PREVIEW, SS_ETCHEDFRAME, 14, 112, 222, 44);
        // The page paints the preview itself, so the frame control stays hidden and merely
        // supplies the rectangle. back() is the control added last: one added between these two
        // lines would be hidden in its place.
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_YFONT_PAGE_EX, &FontPageExTemplate());
    return true;
}();

// The cast is unchecked and the result is dereferenced, so the page's window must exist and nID
// must name one of the template's combo boxes.
CComboBox& ComboOf(CWnd* pPage, UINT nID)
{
    return *static_cast<CComboBox*>(pPage->GetDlgItem(nID));
}

} // namespace
} // namespace yfont_page

BEGIN_MESSAGE_MAP(CYFontPageEx, CPropertyPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_FONT_WESTERN_FACE, OnFaceChosen)
    ON_CBN_SELCHANGE(IDC_FONT_STYLE, OnStyleChosen)
    ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnSizeChosen)
    ON_CBN_KILLFOCUS(IDC_FONT_SIZE, OnSizeLeft)
    ON_BN_CLICKED(IDC_FONT_STRIKEOUT, OnStrikeOutClicked)
    ON_BN_CLICKED(IDC_FONT_UNDERLINE_CHECK, OnUnderlineClicked)
    ON_MESSAGE(CPN_SELENDOK, OnColourPicked)
END_MESSAGE_MAP()

CYFontPageEx::CYFontPageEx(int /*nUnused*/, int nMode)
    : CPropertyPage(&yfont_page::FontPageExTemplate()), m_nMode(nMode)
{
    (void)yfont_page::g_bRegistered;
    m_nIDTemplate = IDD_YFONT_PAGE_EX;
}

void CYFontPageEx::SetFontData(LOGFONTW* pFont, COLORREF* pColour)
{
    m_pFont = pFont;
    m_pColour = pColour;
    // The copy is taken at this call, so a second call moves the point that OnCancel returns to.
    if (pFont != nullptr)
        m_fontKept = *pFont;
    if (pColour != nullptr)
        m_colourKept = *pColour;
}

// The edits are already in the targets by now, so cancelling means writing the copies back. That
// also restores the sign of lfHeight, which DrawPreview drops.
void CYFontPageEx::OnCancel()
{
    if (m_pFont != nullptr)
        *m_pFont = m_fontKept;
    if (m_pColour != nullptr)
        *m_pColour = m_colourKept;
}

BOOL CYFontPageEx::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_comboFace.SubclassDlgItem(IDC_FONT_WESTERN_FACE, this);
    m_pickerColour.SubclassDlgItem(IDC_FONT_COLOUR, this);
    font_pages::FillStyleList(yfont_page::ComboOf(this, IDC_FONT_STYLE));
    m_comboFace.SetCharSet(ANSI_CHARSET);
    m_comboFace.FillFontList();
    font_pages::FillSizeList(yfont_page::ComboOf(this, IDC_FONT_SIZE));
    m_pickerColour.SetDefaultText(u"");
    if (m_nMode == yfont_page::kModeNoSize)
        GetDlgItem(IDC_FONT_SIZE)->EnableWindow(FALSE);
    // Comes after the filling, since a list can select only an item it already holds.
    ShowTargets();
    return TRUE;
}

void CYFontPageEx::ShowTargets()
{
    if (m_pColour != nullptr)
        m_pickerColour.SetSelectedColour(*m_pColour);
    if (m_pFont == nullptr)
        return;
    font_pages::SelectFace(m_comboFace, m_pFont->lfFaceName);
    font_pages::ShowSize(yfont_page::ComboOf(this, IDC_FONT_SIZE), m_pFont->lfHeight);
    yfont_page::ComboOf(this, IDC_FONT_STYLE).SetCurSel(font_pages::StyleIndexOf(*m_pFont));
    CheckDlgButton(static_cast<int>(IDC_FONT_STRIKEOUT), m_pFont->lfStrikeOut != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(IDC_FONT_UNDERLINE_CHECK), m_pFont->lfUnderline != 0 ? BST_CHECKED : BST_UNCHECKED);
}

// The background is not erased first: that would flicker before the picture composed off screen
// replaces it.
void CYFontPageEx::RepaintPreview()
{
    const CRect rcFrame = font_pages::ControlRect(m_hWnd, IDC_FONT_PREVIEW);
    InvalidateRect(&rcFrame, /*bErase=*/FALSE);
}

void CYFontPageEx::OnFaceChosen()
{
    if (m_pFont == nullptr)
        return;
    font_pages::CopyFaceName(m_pFont, font_pages::ChosenText(m_comboFace));
    RepaintPreview();
}

void CYFontPageEx::OnStyleChosen()
{
    if (m_pFont == nullptr)
        return;
    font_pages::ApplyStyle(m_pFont, yfont_page::ComboOf(this, IDC_FONT_STYLE).GetCurSel());
    RepaintPreview();
}

void CYFontPageEx::OnSizeChosen()
{
    CComboBox& sizes = yfont_page::ComboOf(this, IDC_FONT_SIZE);
    const int nItem = sizes.GetCurSel();
    if (m_pFont == nullptr || nItem < 0)
        return;
    // The item data is the height itself, in the unit DrawPreview converts from, tenths of a
    // point: 120 stands for 12 points.
    m_pFont->lfHeight = static_cast<LONG>(sizes.GetItemData(nItem));
    RepaintPreview();
}

// Takes a size typed into the edit part of the combo. A selected item was stored by OnSizeChosen
// already, so this goes on only when nothing is selected; text that cannot be read leaves the
// height as it was.
void CYFontPageEx::OnSizeLeft()
{
    CComboBox& sizes = yfont_page::ComboOf(this, IDC_FONT_SIZE);
    if (m_pFont == nullptr || sizes.GetCurSel() >= 0)
        return;
    LONG nHeight = 0;
    if (!font_pages::ReadTypedSize(sizes, &nHeight))
        return;
    m_pFont->lfHeight = nHeight;
    RepaintPreview();
}

void CYFontPageEx::OnStrikeOutClicked()
{
    if (m_pFont == nullptr)
        return;
    m_pFont->lfStrikeOut = IsDlgButtonChecked(static_cast<int>(IDC_FONT_STRIKEOUT)) == BST_CHECKED ? 1 : 0;
    RepaintPreview();
}

void CYFontPageEx::OnUnderlineClicked()
{
    if (m_pFont == nullptr)
        return;
    m_pFont->lfUnderline = IsDlgButtonChecked(static_cast<int>(IDC_FONT_UNDERLINE_CHECK)) == BST_CHECKED ? 1 : 0;
    RepaintPreview();
}

LRESULT CYFontPageEx::OnColourPicked(WPARAM wParam, LPARAM lParam)
{
    // lParam carries the id of the sending control and wParam the colour.
    if (m_pColour == nullptr || static_cast<UINT>(lParam) != IDC_FONT_COLOUR)
        return 0;
    *m_pColour = static_cast<COLORREF>(wParam);
    RepaintPreview();
    return 0;
}

void CYFontPageEx::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc, font_pages::ControlRect(m_hWnd, IDC_FONT_PREVIEW));
}

// Painting also changes the target: after the drawing its height is made positive. The drawing
// works on a copy, so the pixel height never reaches the caller's font.
void CYFontPageEx::DrawPreview(CDC* pDC, const CRect& rcFrame)
{
    if (m_pFont == nullptr)
        return;
    const LOGFONTW& target = *m_pFont;
    const COLORREF crText = m_pColour != nullptr ? *m_pColour : 0;
    font_pages::DrawPreviewOffscreen(pDC, rcFrame, [&target, crText](CDC* pMemory, const CRect& rcArea) {
        LOGFONTW lf = target;
        // A negative lfHeight asks GDI for a character height instead of a cell height, hence the
        // magnitude first and then the minus.
        lf.lfHeight = -font_pages::DecipointsToPixels(font_pages::HeightMagnitude(target.lfHeight));
        CFont font;
        if (!font.CreateFontIndirect(&lf))
            return;
        CFont* pOld = pMemory->SelectObject(&font);
        const CString strSample(u"AaBbCcDd");
        const CSize size = pMemory->GetTextExtent(strSample);
        pMemory->SetBkMode(TRANSPARENT);
        pMemory->SetTextColor(crText);
        // Centred both ways: a sample 80 pixels wide in an area of 200 starts 60 pixels in. A
        // larger sample gets a negative offset and sticks out equally on both sides.
        pMemory->TextOut(rcArea.left + (rcArea.Width() - size.cx) / 2,
                         rcArea.top + (rcArea.Height() - size.cy) / 2, strSample);
        // The font must leave the device context before its CFont is destroyed at the end of the
        // block.
        pMemory->SelectObject(pOld);
    });
    // The caller's height is left positive, whatever sign it came with.
    m_pFont->lfHeight = font_pages::HeightMagnitude(m_pFont->lfHeight);
}
