/*
 * Edits the two fonts of a caller-owned FONTSTRUCT, one for Asian and one for Western text, and
 * previews them side by side. OnInitDialog attaches the special controls, fills the lists and then
 * shows the record, in that order, because selecting needs filled lists. Each handler returns
 * early without a record, otherwise writes directly into it; Touch sets the change bit and may
 * invalidate the preview, while the colour has its own flag. OnPaint draws the preview from the
 * record, not from the controls.
 */
#include "textdialogs/YFontDlgEx.h"

#include <cstdlib>

#include "app/UiLanguage.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "textdialogs/FontPageSupport.h"
#include "textdialogs/FormatDialogIds.h"

namespace yfont_dlg {
namespace {

constexpr COLORREF kStripMask = RGB(255, 255, 255);
// The index of the dot in the emphasis list, so it has to match the order in which InitLists adds
// the two strings.
constexpr int kEmphasisDot = 1;
// The only underline kind the platform's fonts draw themselves.
constexpr BYTE kFontOwnUnderline = 1;

const CDialogTemplate& FontPageTemplate()
{
    static const CDialogTemplate t = [] {
        // The owner-draw style hands the drawing of the items to the controls that OnInitDialog
        // attaches at these two ids.
        constexpr DWORD kPictureList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP;
        constexpr DWORD kFaceList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
        CDialogTemplate d(u"字体(&F)", 262, 206, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"中文字体(&T):", IDC_STATIC, 7, 7, 92, 9);
        d.AddComboBox(IDC_FONT_ASIAN_FACE, 7, 18, 92, 120, kFaceList);
        d.AddLabel(u"西文字体(&F)", IDC_STATIC, 7, 36, 92, 9);
        d.AddComboBox(IDC_FONT_WESTERN_FACE, 7, 47, 92, 120, kFaceList);
        d.AddLabel(u"字形(&Y):", IDC_STATIC, 106, 7, 70, 9);
        d.AddComboBox(IDC_FONT_STYLE, 106, 18, 70, 60, CBS_SIMPLE | WS_TABSTOP);
        d.AddLabel(u"字号(&S):", IDC_STATIC, 184, 7, 70, 9);
        d.AddComboBox(IDC_FONT_SIZE, 184, 18, 70, 60, CBS_SIMPLE | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"字体颜色(&C):", IDC_STATIC, 7, 86, 60, 9);
        d.AddPushButton(u"", IDC_FONT_COLOUR, 7, 97, 60, 14);
        d.AddLabel(u"下划线(&U):", IDC_STATIC, 74, 86, 60, 9);
        d.AddComboBox(IDC_FONT_UNDERLINE_KIND, 74, 97, 60, 120, kPictureList);
        d.AddLabel(u"着重号(&S):", IDC_STATIC, 141, 86, 50, 9);
        d.AddComboBox(IDC_FONT_EMPHASIS, 141, 97, 50, 60, CBS_DROPDOWNLIST | WS_TABSTOP);
        d.AddLabel(u"上修饰(&X):", IDC_STATIC, 198, 86, 56, 9);
        d.AddComboBox(IDC_FONT_OVERMARK, 198, 97, 56, 120, kPictureList);
        d.AddCheckBox(u"删除线(&K)", IDC_FONT_STRIKEOUT, 7, 120, 70, 10);
        d.AddCheckBox(u"下划线(&I)", IDC_FONT_UNDERLINE_CHECK, 84, 120, 70, 10);
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        d.AddGroupBox(u"预览", IDC_STATIC, 7, 136, 248, 63);
        // The page paints the preview into this control's rectangle.
        d.AddControl(u"STATIC", u"", IDC_FONT_PREVIEW, SS_ETCHEDFRAME, 14, 148, 234, 44);
        // Hidden, so the control draws nothing itself, yet its rectangle still tells OnPaint and
        // RepaintPreview where the preview goes.
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        return d;
    }();
    return t;
}

const bool g_bFontPageRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_YFONT_DLG_EX, &FontPageTemplate());
    return true;
}();

CComboBox& ComboOf(CWnd* pPage, UINT nID)
{
    // The result is dereferenced unchecked, so this may be called only once the page's controls
    // exist.
    return *static_cast<CComboBox*>(pPage->GetDlgItem(nID));
}

// The font as the preview draws it: its height as pixels of a character.
LOGFONTW PreviewFont(const LOGFONTW& source)
{
    LOGFONTW lf = source;
    // The record keeps heights in tenths of a point. A negative lfHeight asks for that character
    // height instead of a cell height.
    lf.lfHeight = -font_pages::DecipointsToPixels(font_pages::HeightMagnitude(source.lfHeight));
    // Underline kinds other than 1 are switched off in the preview copy; the record keeps its
    // kind.
    lf.lfUnderline = source.lfUnderline == kFontOwnUnderline ? 1 : 0;
    return lf;
}

} // namespace
} // namespace yfont_dlg

const WCHAR CYFontDlgEx::kWesternSample[] = u"AaBbCcDd";

BEGIN_MESSAGE_MAP(CYFontDlgEx, CPropertyPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_FONT_WESTERN_FACE, OnWesternFaceChosen)
    ON_CBN_SELCHANGE(IDC_FONT_ASIAN_FACE, OnAsianFaceChosen)
    ON_CBN_SELCHANGE(IDC_FONT_STYLE, OnStyleChosen)
    ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnSizeChosen)
    ON_CBN_KILLFOCUS(IDC_FONT_SIZE, OnSizeLeft)
    ON_CBN_SELCHANGE(IDC_FONT_UNDERLINE_KIND, OnUnderlineChosen)
    ON_CBN_SELCHANGE(IDC_FONT_EMPHASIS, OnEmphasisChosen)
    ON_CBN_SELCHANGE(IDC_FONT_OVERMARK, OnOverMarkChosen)
    ON_BN_CLICKED(IDC_FONT_STRIKEOUT, OnStrikeOutClicked)
    ON_MESSAGE(CPN_SELENDOK, OnColourPicked)
END_MESSAGE_MAP()

CYFontDlgEx::CYFontDlgEx()
    : CPropertyPage(&yfont_dlg::FontPageTemplate()),
      m_comboUnderline(IDB_UNDERLINE_KINDS, kDecorationCellWidth, 1, yfont_dlg::kStripMask),
      m_comboOverMark(IDB_OVER_MARKS, kDecorationCellWidth, 1, yfont_dlg::kStripMask)
{
    (void)yfont_dlg::g_bFontPageRegistered;
    m_nIDTemplate = IDD_YFONT_DLG_EX;
}

CString CYFontDlgEx::GetAsianSample()
{
    CString str;
    // For other code pages the sample stays empty and the preview shows the Western sample alone.
    if (IsEastAsianCodePage(GetUICodePage()))
        str.LoadString(IDS_FONT_PREVIEW_SAMPLE);
    return str;
}

CString CYFontDlgEx::GetPreviewAsianSample() const
{
    // A negative id means the default sample, 0 means no Asian sample, and a positive id names the
    // string to load.
    if (m_nAsianSampleId < 0)
        return GetAsianSample();
    CString str;
    if (m_nAsianSampleId > 0)
        str.LoadString(static_cast<UINT>(m_nAsianSampleId));
    return str;
}

BOOL CYFontDlgEx::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // These members have to be attached before InitLists, which fills two of the lists and sets up
    // the colour picker through them.
    m_comboWestern.SubclassDlgItem(IDC_FONT_WESTERN_FACE, this);
    m_comboAsian.SubclassDlgItem(IDC_FONT_ASIAN_FACE, this);
    m_pickerColour.SubclassDlgItem(IDC_FONT_COLOUR, this);
    m_comboUnderline.SubclassDlgItem(IDC_FONT_UNDERLINE_KIND, this);
    m_comboOverMark.SubclassDlgItem(IDC_FONT_OVERMARK, this);
    InitLists();
    if (m_pRecord != nullptr)
        ShowRecord();
    return TRUE;
}

void CYFontDlgEx::InitLists()
{
    font_pages::FillStyleList(yfont_dlg::ComboOf(this, IDC_FONT_STYLE));
    // The character set comes before the fill, which reads it. The fill is called explicitly
    // because attaching to an existing control brings no WM_CREATE, and so no
    // CYFontCombo::OnCreate.
    m_comboWestern.SetCharSet(ANSI_CHARSET);
    m_comboWestern.FillFontList();
    // A character set of 0 or above overrides the one derived from the user interface's code page.
    m_comboAsian.SetCharSet(m_nAsianCharSet >= 0 ? static_cast<BYTE>(m_nAsianCharSet)
                                                 : static_cast<BYTE>(CodePageToCharset(GetUICodePage())));
    m_comboAsian.FillFontList();
    font_pages::FillSizeList(yfont_dlg::ComboOf(this, IDC_FONT_SIZE));
    CComboBox& emphasis = yfont_dlg::ComboOf(this, IDC_FONT_EMPHASIS);
    emphasis.AddString(u"无");
    emphasis.AddString(u"·");
    m_pickerColour.SetDefaultText(u"");
}

void CYFontDlgEx::ShowRecord()
{
    const FONTSTRUCT& r = *m_pRecord;
    font_pages::SelectFace(m_comboWestern, r.lfWestern.lfFaceName);
    font_pages::SelectFace(m_comboAsian, r.lfAsian.lfFaceName);
    // Size, style, strikeout and the underline check box have one control for both fonts, and the
    // Asian font supplies the value shown.
    font_pages::ShowSize(yfont_dlg::ComboOf(this, IDC_FONT_SIZE), r.lfAsian.lfHeight);
    yfont_dlg::ComboOf(this, IDC_FONT_STYLE).SetCurSel(font_pages::StyleIndexOf(r.lfAsian));
    m_pickerColour.SetSelectedColour(r.crColor);
    CheckDlgButton(static_cast<int>(IDC_FONT_STRIKEOUT), r.lfAsian.lfStrikeOut != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(static_cast<int>(IDC_FONT_UNDERLINE_CHECK), r.lfAsian.lfUnderline != 0 ? BST_CHECKED : BST_UNCHECKED);
    // The list index is the underline kind itself. If the two fonts differ, nothing is selected,
    // and OnUnderlineChosen ignores that state.
    m_comboUnderline.SetCurSel(r.lfAsian.lfUnderline == r.lfWestern.lfUnderline ? r.lfAsian.lfUnderline : -1);
    // The dot shows only when both fonts have it; with one of the two set, the list shows the
    // entry for none.
    const BOOL bDots = r.nAsianEmphasis != 0 && r.nWesternEmphasis != 0;
    yfont_dlg::ComboOf(this, IDC_FONT_EMPHASIS).SetCurSel(bDots ? yfont_dlg::kEmphasisDot : 0);
    // The editor leaves the selector byte at 0, which no East-Asian character set has, so
    // the list shows the East-Asian decoration whenever the selector is unset.
    const BOOL bAsian = r.byOverMarkCharSet == r.lfAsian.lfCharSet || r.byOverMarkCharSet == 0;
    m_comboOverMark.SetCurSel(bAsian ? r.byAsianOverMark : r.byWesternOverMark);
}

void CYFontDlgEx::Touch(DWORD dwMask, BOOL bRedraw)
{
    // The bits accumulate over the page's life. Callers have to check m_pRecord first, as it is
    // dereferenced here.
    m_pRecord->dwChangeMask |= dwMask;
    if (bRedraw)
        RepaintPreview();
}

void CYFontDlgEx::RepaintPreview()
{
    const CRect rcFrame = font_pages::ControlRect(m_hWnd, IDC_FONT_PREVIEW);
    // No erase is needed because the preview is composed off screen, and erasing first would make
    // it flicker.
    InvalidateRect(&rcFrame, /*bErase=*/FALSE);
}

void CYFontDlgEx::OnWesternFaceChosen()
{
    if (m_pRecord == nullptr)
        return;
    // Each face list changes its own font, whereas size, style, underline and strikeout are
    // written to both.
    font_pages::CopyFaceName(&m_pRecord->lfWestern, font_pages::ChosenText(m_comboWestern));
    Touch(kFontMaskFace);
}

void CYFontDlgEx::OnAsianFaceChosen()
{
    if (m_pRecord == nullptr)
        return;
    font_pages::CopyFaceName(&m_pRecord->lfAsian, font_pages::ChosenText(m_comboAsian));
    Touch(kFontMaskFace);
}

void CYFontDlgEx::OnStyleChosen()
{
    if (m_pRecord == nullptr)
        return;
    const int nStyle = yfont_dlg::ComboOf(this, IDC_FONT_STYLE).GetCurSel();
    font_pages::ApplyStyle(&m_pRecord->lfWestern, nStyle);
    font_pages::ApplyStyle(&m_pRecord->lfAsian, nStyle);
    Touch(kFontMaskStyle);
}

void CYFontDlgEx::OnSizeChosen()
{
    CComboBox& sizes = yfont_dlg::ComboOf(this, IDC_FONT_SIZE);
    const int nItem = sizes.GetCurSel();
    if (m_pRecord == nullptr || nItem < 0)
        return;
    // The height comes from the item's data, not from its text, so items may carry names as well
    // as numbers.
    const LONG nHeight = static_cast<LONG>(sizes.GetItemData(nItem));
    m_pRecord->lfWestern.lfHeight = nHeight;
    m_pRecord->lfAsian.lfHeight = nHeight;
    Touch(kFontMaskSize);
}

void CYFontDlgEx::OnSizeLeft()
{
    CComboBox& sizes = yfont_dlg::ComboOf(this, IDC_FONT_SIZE);
    // Handles typed text; when an item is selected, OnSizeChosen deals with the size. Text that
    // cannot be read as a size leaves the record unchanged.
    if (m_pRecord == nullptr || sizes.GetCurSel() >= 0)
        return;
    LONG nHeight = 0;
    if (!font_pages::ReadTypedSize(sizes, &nHeight))
        return;
    m_pRecord->lfWestern.lfHeight = nHeight;
    m_pRecord->lfAsian.lfHeight = nHeight;
    Touch(kFontMaskSize);
}

void CYFontDlgEx::OnUnderlineChosen()
{
    const int nKind = m_comboUnderline.GetCurSel();
    if (m_pRecord == nullptr || nKind < 0)
        return;
    m_pRecord->lfWestern.lfUnderline = static_cast<BYTE>(nKind);
    m_pRecord->lfAsian.lfUnderline = static_cast<BYTE>(nKind);
    Touch(kFontMaskUnderline);
}

void CYFontDlgEx::OnEmphasisChosen()
{
    if (m_pRecord == nullptr)
        return;
    // Any selection other than the dot, no selection included, counts as no emphasis.
    const int nDot = yfont_dlg::ComboOf(this, IDC_FONT_EMPHASIS).GetCurSel() == yfont_dlg::kEmphasisDot ? 1 : 0;
    m_pRecord->nAsianEmphasis = nDot;
    m_pRecord->nWesternEmphasis = nDot;
    // DrawPreview reads neither the emphasis nor the over-mark, so these two handlers skip the
    // repaint.
    Touch(kFontMaskEmphasis, /*bRedraw=*/FALSE);
}

void CYFontDlgEx::OnOverMarkChosen()
{
    const int nMark = m_comboOverMark.GetCurSel();
    if (m_pRecord == nullptr || nMark < 0)
        return;
    // Both marks get the same value, so ShowRecord finds it whichever character set its selector
    // points to.
    m_pRecord->byAsianOverMark = static_cast<BYTE>(nMark);
    m_pRecord->byWesternOverMark = static_cast<BYTE>(nMark);
    Touch(kFontMaskOverMark, /*bRedraw=*/FALSE);
}

void CYFontDlgEx::OnStrikeOutClicked()
{
    if (m_pRecord == nullptr)
        return;
    const BYTE byStrike = IsDlgButtonChecked(static_cast<int>(IDC_FONT_STRIKEOUT)) == BST_CHECKED ? 1 : 0;
    m_pRecord->lfWestern.lfStrikeOut = byStrike;
    m_pRecord->lfAsian.lfStrikeOut = byStrike;
    Touch(kFontMaskStrikeOut);
}

LRESULT CYFontDlgEx::OnColourPicked(WPARAM wParam, LPARAM lParam)
{
    // The message carries the colour in wParam and the control's id in lParam; messages for
    // another id are ignored.
    if (m_pRecord == nullptr || static_cast<UINT>(lParam) != IDC_FONT_COLOUR)
        return 0;
    m_pRecord->crColor = static_cast<COLORREF>(wParam);
    // The colour is reported through this flag instead of a bit in dwChangeMask, hence no call to
    // Touch.
    m_pRecord->bColorChanged = 1;
    RepaintPreview();
    return 0;
}

void CYFontDlgEx::OnPaint()
{
    // Constructing CPaintDC also validates the update region; without it WM_PAINT would keep
    // arriving.
    CPaintDC dc(this);
    DrawPreview(&dc, font_pages::ControlRect(m_hWnd, IDC_FONT_PREVIEW));
}

void CYFontDlgEx::DrawPreview(CDC* pDC, const CRect& rcFrame)
{
    if (m_pRecord == nullptr)
        return;
    const FONTSTRUCT& r = *m_pRecord;
    const CString strAsian = GetPreviewAsianSample();
    // The record and the sample are captured by reference, so the callback has to run before this
    // method returns.
    font_pages::DrawPreviewOffscreen(pDC, rcFrame, [&r, &strAsian](CDC* pMemory, const CRect& rcArea) {
        const LOGFONTW lfAsian = yfont_dlg::PreviewFont(r.lfAsian);
        const LOGFONTW lfWestern = yfont_dlg::PreviewFont(r.lfWestern);
        CFont fontAsian, fontWestern;
        // If either font cannot be created, this leaves before anything is selected, so the memory
        // context needs no restoring.
        if (!fontAsian.CreateFontIndirect(&lfAsian) || !fontWestern.CreateFontIndirect(&lfWestern))
            return;
        const CString strWestern(kWesternSample);
        CFont* pOld = pMemory->SelectObject(&fontAsian);
        // Each text has to be measured with its own font selected, which is why the fonts are
        // switched between the two measurements.
        const CSize sizeAsian = strAsian.IsEmpty() ? CSize(0, 0) : pMemory->GetTextExtent(strAsian);
        pMemory->SelectObject(&fontWestern);
        const CSize sizeWestern = pMemory->GetTextExtent(strWestern);
        pMemory->SetBkMode(TRANSPARENT);
        pMemory->SetTextColor(r.crColor);
        // Centres both samples as one line: in an area 234 wide, texts of 60 and 80 start 47 from
        // the left. An empty Asian sample has width 0, so the Western one is centred alone.
        const int x = rcArea.left + (rcArea.Width() - sizeAsian.cx - sizeWestern.cx) / 2;
        const int yMiddle = rcArea.top + rcArea.Height() / 2;
        if (!strAsian.IsEmpty()) {
            pMemory->SelectObject(&fontAsian);
            // Each text is centred on the middle line by its own height. In an area 44 high, text
            // of height 16 starts at 14 and text of height 20 at 12.
            pMemory->TextOut(x, yMiddle - sizeAsian.cy / 2, strAsian);
        }
        pMemory->SelectObject(&fontWestern);
        pMemory->TextOut(x + sizeAsian.cx, yMiddle - sizeWestern.cy / 2, strWestern);
        // The old font goes back in before the two local fonts are destroyed, as a font must not
        // be deleted while selected.
        pMemory->SelectObject(pOld);
    });
}
