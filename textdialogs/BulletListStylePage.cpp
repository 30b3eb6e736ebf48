/*
 * Lets the user pick, add and change named nine-level list styles. The page keeps its styles in
 * slots, the built-in ones first and then those read from the profile while the page is
 * constructed. Choosing a slot other than the first copies its levels into the sheet's list-style
 * list. Adding or modifying runs the definition dialog, whose levels go back into the slot and the
 * sheet's list after OK and from a user slot on to the profile. Inside the dialog the members
 * describe the current level and have to be stored before another level becomes current. Both
 * windows paint through the same preview routine.
 */
#include "textdialogs/BulletListStylePage.h"

#include <algorithm>

#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/ColorDialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/BulletDrawing.h"
#include "textdialogs/BulletPicSelDlg.h"
#include "textdialogs/BulletsAndNumSheet.h"

namespace bullet_list_style {

// The shared bullet dialog ids are told apart by their offset, and the template, the message map
// and the handlers rely on the same offsets. IDC_BULLET_COMBO_FIRST itself is the disabled combo
// of the template, so the level combo starts at + 1.
constexpr UINT kNameEdit = IDC_BULLET_EDIT_FIRST;
constexpr UINT kStartEdit = IDC_BULLET_EDIT_FIRST + 1;
constexpr UINT kPositionEdit = IDC_BULLET_EDIT_FIRST + 2;
constexpr UINT kLevelCombo = IDC_BULLET_COMBO_FIRST + 1;
constexpr UINT kStyleCombo = IDC_BULLET_COMBO_FIRST + 2;
constexpr UINT kStartSpin = IDC_BULLET_SPIN_FIRST;
constexpr UINT kPositionSpin = IDC_BULLET_SPIN_FIRST + 1;
// Upper limit of a start number, used by the spin range and by OnStartChanged; the two must agree,
// or the spin could reach a number that the handler refuses.
constexpr int kMaxStart = 32767;
// Indent added per level in the third built-in style: level 1 stands at 0, level 2 at 0.75 and
// level 9 at 6.0.
constexpr float kIndentStep = 0.75f;
constexpr COLORREF kGreyLine = RGB(104, 107, 93);

// The result is a reference that the registration and the page constructor both pass on, so the
// template must live on after this call and cannot be a local of this function.
const CDialogTemplate& PageTemplate(const BulletDialogLayout& layout)
{
    return bullet_draw::TemplateOnce(layout.nListStylePage, [&layout] {
        CDialogTemplate d(u"列表样式(&L)", 270, 160, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"列表样式(&L):", IDC_STATIC, 7, 7, 60, 9);
        d.AddListBox(IDC_BULLET_LIST, 7, 18, 110, 110, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
        d.AddPushButton(u"添加(A)...", IDC_BULLET_CUSTOMIZE, 7, 132, 50, 14);
        d.AddPushButton(u"修改(M)...", IDC_BULLET_BUTTON_2, 62, 132, 50, 14);
        // The shared picture id belongs to the delete button on this page; in the definition
        // dialog the same id opens the picture chooser. OnPaint greys the button by this id.
        d.AddPushButton(u"删除(D)...", IDC_BULLET_PICTURE, 117, 132, 50, 14);
        d.AddLabel(u"预览", IDC_STATIC, 125, 7, 40, 9);
        bullet_draw::AddPlaceholder(d, layout.nListStylePreview, 125, 18, 138, 110);
        d.AddRadioButton(u"重新开始编号(R)", IDC_BULLET_RESTART, 7, 148, 80, 10, true);
        d.AddRadioButton(u"继续前一列表(C)", IDC_BULLET_CONTINUE, 90, 148, 80, 10);
        d.AddLabel(u"显示(&H):", IDC_STATIC, 175, 134, 30, 9);
        d.AddComboBox(IDC_BULLET_COMBO_FIRST, 207, 132, 56, 60);
        return d;
    });
}

const CDialogTemplate& DefTemplate(const BulletDialogLayout& layout)
{
    return bullet_draw::TemplateOnce(layout.nListStyleDialog, [&layout] {
        CDialogTemplate d(u"样式", 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        d.AddLabel(u"名称(&N):", IDC_STATIC, 7, 9, 40, 9);
        d.AddEdit(kNameEdit, 50, 7, 100, 13);
        d.AddLabel(u"编号样式(&N):", IDC_STATIC, 160, 9, 50, 9);
        d.AddComboBox(IDC_BULLET_COMBO_FIRST, 212, 7, 80, 60, CBS_DROPDOWNLIST | WS_DISABLED);
        d.AddLabel(u"格式应用于(&P):", IDC_STATIC, 7, 27, 60, 9);
        d.AddComboBox(kLevelCombo, 70, 25, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        // In this dialog the restart and continue ids are the number and symbol choices; on the
        // page they say how the numbering goes on.
        d.AddRadioButton(u"编号", IDC_BULLET_RESTART, 7, 45, 40, 10, true);
        d.AddRadioButton(u"符号", IDC_BULLET_CONTINUE, 50, 45, 40, 10);
        d.AddComboBox(kStyleCombo, 95, 43, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"起始编号(&S):", IDC_STATIC, 7, 63, 50, 9);
        d.AddEdit(kStartEdit, 60, 61, 50, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(kStartSpin);
        bullet_draw::AddPositionField(d, u"缩进位置(&I):", kPositionEdit, kPositionSpin, 120, 61);
        d.AddPushButton(u"字体(&F)...", IDC_BULLET_FONT, 7, 82, 50, 14);
        d.AddPushButton(u"字符(&C)...", IDC_BULLET_BUTTON_2, 62, 82, 50, 14);
        d.AddPushButton(u"图片(&P)...", IDC_BULLET_PICTURE, 117, 82, 50, 14);
        d.AddPushButton(u"字体颜色(&C)", IDC_BULLET_COLOUR, 172, 82, 60, 14);
        bullet_draw::AddPlaceholder(d, layout.nListStylePreview, 7, 102, 286, 70);
        d.AddPushButton(u"添加到模板(&A)", IDC_BULLET_ADD_TO_TEMPLATE, 7, 179, 60, 14);
        d.AddPushButton(u"格式(&O)", layout.nFormatButton, 72, 179, 50, 14);
        d.AddDefPushButton(u"确定", IDOK, 184, 179, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 240, 179, 50, 14);
        return d;
    });
}

// Initialised for its side effect: both templates of the program layout are registered under their
// resource ids during static initialisation. The value carries no information, and the
// constructors mention it without using it.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_BULLET_LIST_STYLE_PAGE, &PageTemplate(kProgramBulletLayout));
    LumoraRegisterDialogTemplate(IDD_BULLET_LIST_STYLE_DEF, &DefTemplate(kProgramBulletLayout));
    return true;
}();

// Takes the start number as the counter, so a preview shows the first item of a level: a counter
// text of "3" gives "3.". The level's own format text plays no part here.
CString LevelLabel(const LISTLEVEL& level)
{
    return bullet_draw::FormatCounter(level.nStart, level.nStyle) + u".";
}

// Draws the list offscreen, then whitens the right margin and frames the preview on the real DC. A
// deeper row carries the labels of the levels above it too, so with counters 1, 1 and 1 the third
// level reads "1.1.1.". pLevels must hold nLastLevel + 1 entries; with bNoList set the levels are
// not read and plain lines are drawn.
void DrawListPreview(CDC* pDC, const CRect& rcPreview, const LISTLEVEL* pLevels, int nLastLevel, BOOL bNoList, HWND hFontSource)
{
    using namespace bullet_draw;
    DrawOffscreen(pDC, rcPreview, [&](CDC* pMemory, const CRect& rc) {
        LOGFONTW lf = DialogFont(hFontSource);
        // Seven sixths of the dialog font in whole numbers, cut toward zero: a height of -12
        // becomes -14 and -11 becomes -12.
        lf.lfHeight = lf.lfHeight * 7 / 6;
        lf.lfWidth = lf.lfWidth * 7 / 6;
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* pOld = pMemory->SelectObject(&font);
        pMemory->SetBkMode(OPAQUE);
        pMemory->SetBkColor(RGB(255, 255, 255));
        pMemory->SetTextColor(RGB(0, 0, 0));
        const int xEnd = rc.right - kRightMargin;
        // Left edge of a level's label: a margin of 10 pixels plus 10 pixels per unit of position,
        // cut to whole pixels. Position 0.75 gives an offset of 10 + 7 = 17.
        const auto xOf = [&](int k) { return rc.left + 10 + static_cast<int>(10 * pLevels[k].fNumberPosition); };
        if (bNoList) {
            DrawSampleLine(pMemory, 10, xEnd, 18, 3, 0);
            DrawSampleLine(pMemory, 10, xEnd, 26, 3, 0);
            // The eight grey lines lie where levels 2 to 9 would have theirs: 39 + 5 = 44 for
            // level 2, then 13 pixels further per level down to 135.
            for (int i = 0; i < 8; ++i)
                DrawSampleLine(pMemory, 10, xEnd, 44 + 13 * i, 3, kGreyLine);
        } else {
            const int x1 = xOf(0);
            const CString strLabel = LevelLabel(pLevels[0]);
            // A picture path takes the place of the text label. The label's width is measured in
            // both cases, because the first sample line begins behind it.
            if (pLevels[0].szPicture[0] != 0)
                DrawPicture(pMemory, pLevels[0].szPicture, CRect(x1, 10, x1 + 10, 20));
            else if (x1 < xEnd)
                pMemory->TextOut(x1, 10, strLabel);
            DrawSampleLine(pMemory, x1 + pMemory->GetTextExtent(strLabel).cx, xEnd, 18, 3, 0);
            DrawSampleLine(pMemory, x1, xEnd, 26, 3, 0);
            // Rows of the deeper levels are 13 pixels apart, the second level at 39 and the third
            // at 52. With nLastLevel 0 the loop does not run.
            for (int k = 1; k <= nLastLevel; ++k) {
                const int y = 39 + 13 * (k - 1);
                const int xk = xOf(k);
                int cxDone = 0;
                // The compound label is drawn in pieces, so that a level with a picture can show
                // it among the text labels of the others. cxDone is the width used so far: with
                // pieces 12 pixels wide the third text begins at xk + 24.
                for (int j = 0; j <= k; ++j) {
                    const CString strPiece = LevelLabel(pLevels[j]);
                    const int cxPiece = pMemory->GetTextExtent(strPiece).cx;
                    if (pLevels[j].szPicture[0] != 0)
                        DrawPicture(pMemory, pLevels[j].szPicture, CRect(xk + j * cxPiece, y, xk + j * cxPiece + 10, y + 10));
                    else if (xk < xEnd)
                        pMemory->TextOut(xk + cxDone, y, strPiece);
                    cxDone += cxPiece;
                }
                DrawSampleLine(pMemory, xk + cxDone, xEnd, y + 5, 3, kGreyLine);
            }
        }
        // The former font goes back before the local one is destroyed, since a font must not be
        // deleted while a DC still has it selected.
        pMemory->SelectObject(pOld);
    });
    // Labels are tested by their left edge alone and may run past xEnd, so the margin is painted
    // white afterwards. This has to precede the frame, whose right edge it would otherwise wipe
    // out.
    CRect rcStrip(rcPreview.right - kRightMargin, rcPreview.top, rcPreview.right, rcPreview.bottom);
    pDC->FillSolidRect(&rcStrip, RGB(255, 255, 255));
    // With the null brush Rectangle draws the outline alone; a filling brush would cover the
    // preview just drawn.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    CGdiObject* pOldPen = pDC->SelectStockObject(BLACK_PEN);
    pDC->Rectangle(&rcPreview);
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);
}

} // namespace bullet_list_style

// ---- list-style dialog

BEGIN_MESSAGE_MAP(CBulletListStyleDefDlg, CDialog)
    ON_WM_PAINT()
    ON_EN_KILLFOCUS(bullet_list_style::kNameEdit, OnNameLeft)
    ON_EN_CHANGE(bullet_list_style::kStartEdit, OnStartChanged)
    ON_CBN_SELCHANGE(bullet_list_style::kLevelCombo, OnLevelChosen)
    ON_BN_CLICKED(IDC_BULLET_RESTART, OnNumbered)
    ON_BN_CLICKED(IDC_BULLET_CONTINUE, OnSymbol)
    ON_CBN_SELCHANGE(bullet_list_style::kStyleCombo, OnStyleChosen)
    ON_BN_CLICKED(IDC_BULLET_FONT, OnFont)
    ON_BN_CLICKED(IDC_BULLET_PICTURE, OnPicture)
    ON_BN_CLICKED(IDC_BULLET_COLOUR, OnColour)
    ON_EN_KILLFOCUS(bullet_list_style::kPositionEdit, OnPositionLeft)
    ON_NOTIFY(UDN_DELTAPOS, bullet_list_style::kPositionSpin, OnPositionSpin)
END_MESSAGE_MAP()

CBulletListStyleDefDlg::CBulletListStyleDefDlg(CWnd* pParentWnd, const BulletDialogLayout& layout)
    : CDialog(&bullet_list_style::DefTemplate(layout), pParentWnd), m_layout(layout)
{
    (void)bullet_list_style::g_bRegistered;
    // The base class was given a template object and not an id, so the id is set here from the
    // same layout that selected the template.
    m_nIDTemplate = layout.nListStyleDialog;
}

// Shows level 1 of m_arrLevels, which the caller may fill before DoModal. m_bInitialized stays
// FALSE to the end, so the change notice that SetDlgItemInt raises does not write into the level
// through OnStartChanged.
BOOL CBulletListStyleDefDlg::OnInitDialog()
{
    using namespace bullet_list_style;
    CDialog::OnInitDialog();
    SetDlgItemText(kNameEdit, m_strName);
    bullet_draw::FillComboStrings(m_hWnd, kLevelCombo, IDS_BULLET_LEVEL_FIRST, kListLevelCount);
    SendDlgItemMessage(kLevelCombo, CB_SETCURSEL, 0);
    bullet_draw::FillComboStrings(m_hWnd, kStyleCombo, IDS_BULLET_STYLE_NONE, kBulletStyleCount);
    // Entry 0 of the combo is "none", so entry n stands for style n - 1 and entry 1 for style 0.
    SendDlgItemMessage(kStyleCombo, CB_SETCURSEL, 1);
    CheckRadioButton(IDC_BULLET_RESTART, IDC_BULLET_CONTINUE, IDC_BULLET_RESTART);
    bullet_draw::SetSpinRanges(m_hWnd, &kStartSpin, 1, 0, kMaxStart);
    bullet_draw::SetSpinRanges(m_hWnd, &kPositionSpin, 1, 0, 56);
    m_nCurrent = 0;
    m_nStart = m_arrLevels[0].nStart;
    m_fNumberPosition = m_arrLevels[0].fNumberPosition;
    SetDlgItemInt(kStartEdit, static_cast<UINT>(m_nStart), FALSE);
    bullet_draw::ShowPosition(m_hWnd, kPositionEdit, m_fNumberPosition);
    m_bInitialized = TRUE;
    return TRUE;
}

// Saves the start number, symbol and position of the current level; kind, style, font, picture and
// colour are written to the level by their own handlers. Call it before m_nCurrent changes, or the
// values land in the wrong level.
void CBulletListStyleDefDlg::StoreCurrent()
{
    LISTLEVEL& level = m_arrLevels[m_nCurrent];
    level.nStart = m_nStart;
    level.wSymbol = m_wSymbol;
    level.fNumberPosition = m_fNumberPosition;
}

// Reads the name when its field loses the focus, which is how it reaches m_strName and later
// AddSlot. An empty name brings a message and the focus back to the field.
void CBulletListStyleDefDlg::OnNameLeft()
{
    GetDlgItemText(bullet_list_style::kNameEdit, m_strName);
    if (!m_strName.IsEmpty())
        return;
    AfxMessageBox(IDS_BULLET_NEED_NAME, MB_OK);
    GetDlgItem(bullet_list_style::kNameEdit)->SetFocus();
}

// Runs at each keystroke and also when the dialog fills the field itself, hence the flag. Text
// that is empty, unreadable or above the limit leaves the last good number in place: typing 40000
// ends with 4000 stored.
void CBulletListStyleDefDlg::OnStartChanged()
{
    if (!m_bInitialized)
        return;
    BOOL bRead = FALSE;
    const UINT nStart = GetDlgItemInt(bullet_list_style::kStartEdit, &bRead, FALSE);
    if (!bRead || nStart > static_cast<UINT>(bullet_list_style::kMaxStart))
        return;
    m_nStart = static_cast<int>(nStart);
    m_arrLevels[m_nCurrent].nStart = m_nStart;
    Invalidate(FALSE);
}

void CBulletListStyleDefDlg::OnLevelChosen()
{
    using namespace bullet_list_style;
    const auto nLevel = static_cast<int>(SendDlgItemMessage(kLevelCombo, CB_GETCURSEL));
    if (nLevel < 0 || nLevel >= kListLevelCount)
        return;
    // The old level is saved while m_nCurrent still names it.
    StoreCurrent();
    const BOOL bInitialized = m_bInitialized;
    // SetDlgItemInt raises its change notice at once, while m_nCurrent is still the old index.
    // Without the flag OnStartChanged would store the new level's start number in the old level.
    m_bInitialized = FALSE;
    m_nStart = m_arrLevels[nLevel].nStart;
    m_wSymbol = static_cast<WCHAR>(m_arrLevels[nLevel].wSymbol);
    m_fNumberPosition = m_arrLevels[nLevel].fNumberPosition;
    SetDlgItemInt(kStartEdit, static_cast<UINT>(m_nStart), FALSE);
    bullet_draw::ShowPosition(m_hWnd, kPositionEdit, m_fNumberPosition);
    SendDlgItemMessage(kStyleCombo, CB_SETCURSEL, 1);
    m_nCurrent = nLevel;
    // Restored and not simply set to TRUE, so the flag leaves this handler as it came in.
    m_bInitialized = bInitialized;
    Invalidate(FALSE);
}

// Changes the kind alone; the style chosen earlier stays in the level and counts again once
// numbering is back.
void CBulletListStyleDefDlg::OnNumbered()
{
    m_arrLevels[m_nCurrent].nKind = kListKindNumber;
    GetDlgItem(bullet_list_style::kStyleCombo)->EnableWindow(TRUE);
}

// Greys the style combo, which applies to numbers, but leaves the level's style as it is.
void CBulletListStyleDefDlg::OnSymbol()
{
    m_arrLevels[m_nCurrent].nKind = kListKindSymbol;
    GetDlgItem(bullet_list_style::kStyleCombo)->EnableWindow(FALSE);
}

void CBulletListStyleDefDlg::OnStyleChosen()
{
    const auto nEntry = static_cast<int>(SendDlgItemMessage(bullet_list_style::kStyleCombo, CB_GETCURSEL));
    // Entry 0 gives -1 and entry 1 gives style 0. For entry 1 the symbol member becomes '1' as
    // well; it reaches the level with the next StoreCurrent.
    m_nStyle = nEntry - 1;
    m_arrLevels[m_nCurrent].nStyle = m_nStyle;
    if (nEntry == 1)
        m_wSymbol = u'1';
    Invalidate(FALSE);
}

// The level's font is replaced after OK alone. No repaint follows, because the preview draws its
// labels in the dialog's font and not in lfFont.
void CBulletListStyleDefDlg::OnFont()
{
    CFontDialog dlg(&m_arrLevels[m_nCurrent].lfFont, CF_EFFECTS | CF_SCREENFONTS, nullptr, this);
    if (dlg.DoModal() == IDOK)
        dlg.GetCurrentFont(&m_arrLevels[m_nCurrent].lfFont);
}

// Cancel keeps the earlier picture. Once the level has a path, the preview draws the picture in
// place of the level's label, so a repaint is needed.
void CBulletListStyleDefDlg::OnPicture()
{
    CBulletPicSelDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    CopyListText(m_arrLevels[m_nCurrent].szPicture, kListPathUnits, dlg.GetChosenPath());
    Invalidate(FALSE);
}

void CBulletListStyleDefDlg::OnColour()
{
    CColorDialog dlg(RGB(0, 0, 0), 0, this);
    if (dlg.DoModal() != IDOK)
        return;
    // The preview draws its labels in black whatever the level's colour is, so nothing is
    // repainted here.
    m_crColor = dlg.GetColor();
    m_arrLevels[m_nCurrent].crColor = m_crColor;
}

void CBulletListStyleDefDlg::OnPositionLeft()
{
    if (!m_bInitialized)
        return;
    (void)bullet_draw::ReadPosition(m_hWnd, bullet_list_style::kPositionEdit, &m_fNumberPosition);
    // The field is rewritten from the member straight after reading, so the text shown agrees with
    // the value stored, whatever was typed.
    bullet_draw::ShowPosition(m_hWnd, bullet_list_style::kPositionEdit, m_fNumberPosition);
    StoreCurrent();
    Invalidate(FALSE);
}

// Steps the member and not the text of the field, so typed text counts once OnPositionLeft has
// read it.
void CBulletListStyleDefDlg::OnPositionSpin(NMHDR* pNotify, LRESULT* pResult)
{
    m_fNumberPosition = bullet_draw::StepPosition(m_fNumberPosition, bullet_draw::SpinDelta(pNotify, pResult));
    bullet_draw::ShowPosition(m_hWnd, bullet_list_style::kPositionEdit, m_fNumberPosition);
    StoreCurrent();
    Invalidate(FALSE);
}

void CBulletListStyleDefDlg::OnPaint()
{
    CPaintDC dc(this);
    // The last index 3 limits the preview to levels 1 to 4, as its area here is lower than the one
    // on the page.
    bullet_list_style::DrawListPreview(&dc, bullet_draw::ItemRect(m_hWnd, m_layout.nListStylePreview), m_arrLevels, 3, FALSE, m_hWnd);
}

// ---- page

BEGIN_MESSAGE_MAP(CBulletListStylePage, CPropertyPage)
    ON_WM_PAINT()
    ON_LBN_SELCHANGE(IDC_BULLET_LIST, OnSlotChosen)
    ON_BN_CLICKED(IDC_BULLET_CUSTOMIZE, OnAdd)
    ON_BN_CLICKED(IDC_BULLET_BUTTON_2, OnModify)
    ON_BN_CLICKED(IDC_BULLET_RESTART, OnRestart)
    ON_BN_CLICKED(IDC_BULLET_CONTINUE, OnContinue)
END_MESSAGE_MAP()

CBulletListStylePage::CBulletListStylePage(CBulletsAndNumSheet* pSheet, const BulletDialogLayout& layout)
    : CPropertyPage(&bullet_list_style::PageTemplate(layout)), m_pSheet(pSheet), m_layout(layout)
{
    using namespace bullet_list_style;
    (void)g_bRegistered;
    m_nIDTemplate = layout.nListStylePage;
    // The names come from consecutive string ids, so the order of those strings must match the
    // order of the slots.
    for (int i = 0; i < kBuiltInListStyles; ++i) {
        CString strName;
        strName.LoadString(IDS_BULLET_LIST_NONE + static_cast<UINT>(i));
        CopyListText(m_arrSlots[i].szName, kListNameUnits, strName);
    }
    // Slot 0 means no list and keeps its default levels, switched off. Slots 1 and 2 number all
    // nine levels in style 0; slot 1 sets them flush left and slot 2 indents them step by step.
    for (int s = 1; s < kBuiltInListStyles; ++s) {
        m_arrSlots[s].bOn = 1;
        for (int k = 0; k < kListLevelCount; ++k) {
            LISTLEVEL& level = m_arrSlots[s].arrLevels[k];
            level.nKind = kListKindNumber;
            level.nStyle = 0;
            level.fNumberPosition = s == 1 ? 0.0f : kIndentStep * static_cast<float>(k);
        }
    }
    // The profile does not hold the on flag and ReadListStyle does not set it, so the user's slots
    // are switched on beforehand.
    for (int s = kBuiltInListStyles; s < kListStyleSlotsInUse; ++s)
        m_arrSlots[s].bOn = 1;
    // The null list asks for the count alone. Reading stops when slots 3 to 8 are full: of eight
    // stored styles the first six are loaded.
    const int nStored = ReadListStyle(0, nullptr);
    for (int i = 0; i < nStored && m_nSlots < kListStyleSlotsInUse; ++i)
        ReadListStyle(i, &m_arrSlots[m_nSlots++]);
}

BOOL CBulletListStylePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    FillList();
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the sheet's list stays untouched until the user
    // picks a style.
    SendDlgItemMessage(IDC_BULLET_LIST, LB_SETCURSEL, 0);
    return TRUE;
}

BOOL CBulletListStylePage::OnSetActive()
{
    m_pSheet->SetActivePageIndex(kBulletSheetListStyle);
    return CPropertyPage::OnSetActive();
}

// Rows are added in slot order to an unsorted box, so a row index is a slot index, which
// GetSelectedSlot relies on. The reset also drops the selection. Without a window there is nothing
// to fill.
void CBulletListStylePage::FillList()
{
    if (m_hWnd == nullptr)
        return;
    SendDlgItemMessage(IDC_BULLET_LIST, LB_RESETCONTENT);
    for (int i = 0; i < m_nSlots; ++i)
        SendDlgItemMessage(IDC_BULLET_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_arrSlots[i].szName));
}

// Returns -1 (LB_ERR) when no row is selected, so callers raise the result to 0 or test it. Before
// the window exists the answer is slot 0.
int CBulletListStylePage::GetSelectedSlot() const
{
    return m_hWnd != nullptr ? static_cast<int>(SendDlgItemMessage(IDC_BULLET_LIST, LB_GETCURSEL)) : 0;
}

// An index out of range, -1 included, changes nothing. Slot 0 switches the sheet's list off and
// leaves its levels alone; for other slots the levels are copied, but not the name or the restart
// and continue flags.
void CBulletListStylePage::ChooseSlot(int nSlot)
{
    if (nSlot < 0 || nSlot >= m_nSlots)
        return;
    if (m_hWnd != nullptr)
        SendDlgItemMessage(IDC_BULLET_LIST, LB_SETCURSEL, static_cast<WPARAM>(nSlot));
    LISTSTYLE& list = m_pSheet->GetListStyleList();
    if (nSlot == 0) {
        list.bOn = 0;
    } else {
        for (int k = 0; k < kListLevelCount; ++k)
            list.arrLevels[k] = m_arrSlots[nSlot].arrLevels[k];
    }
    Invalidate(FALSE);
}

void CBulletListStylePage::OnSlotChosen()
{
    ChooseSlot(GetSelectedSlot());
}

void CBulletListStylePage::AddSlot(const LISTLEVEL (&arrLevels)[kListLevelCount], const CString& strName)
{
    // The count stops at nine slots. When they are full, the new style takes the place of the last
    // one, in the profile as well.
    m_nSlots = std::min(m_nSlots + 1, kListStyleSlotsInUse);
    LISTSTYLE& slot = m_arrSlots[m_nSlots - 1];
    for (int k = 0; k < kListLevelCount; ++k)
        slot.arrLevels[k] = arrLevels[k];
    CopyListText(slot.szName, kListNameUnits, strName);
    // Profile indices leave out the built-in slots: the first user style sits in slot 3 and is
    // stored as style 0.
    WriteListStyle(m_nSlots - 1 - kBuiltInListStyles, &slot);
    // The list is refilled first because that clears the selection, which ChooseSlot then sets on
    // the new row.
    FillList();
    ChooseSlot(m_nSlots - 1);
}

void CBulletListStylePage::OnAdd()
{
    CBulletListStyleDefDlg dlg(this, m_layout);
    if (dlg.DoModal() == IDOK)
        AddSlot(dlg.m_arrLevels, dlg.m_strName);
}

// Slot 0 and an empty selection cannot be modified. The dialog starts from the sheet's list, which
// ChooseSlot filled from the slot, and after OK its levels go to both places so that they stay
// equal.
void CBulletListStylePage::OnModify()
{
    const int nSlot = GetSelectedSlot();
    if (nSlot <= 0)
        return;
    LISTSTYLE& list = m_pSheet->GetListStyleList();
    CBulletListStyleDefDlg dlg(this, m_layout);
    for (int k = 0; k < kListLevelCount; ++k)
        dlg.m_arrLevels[k] = list.arrLevels[k];
    if (dlg.DoModal() == IDOK) {
        for (int k = 0; k < kListLevelCount; ++k) {
            m_arrSlots[nSlot].arrLevels[k] = dlg.m_arrLevels[k];
            list.arrLevels[k] = dlg.m_arrLevels[k];
        }
        Invalidate(FALSE);
    }
    // Changes to the built-in slots live as long as the page and are not stored. For a user slot
    // the write also follows Cancel, then with the slot's unchanged levels.
    if (nSlot >= kBuiltInListStyles)
        WriteListStyle(nSlot - kBuiltInListStyles, &m_arrSlots[nSlot]);
}

// The two flags are kept opposite, in the slot and in the sheet's list alike. With no selection
// slot 0 takes them.
void CBulletListStylePage::OnRestart()
{
    const int nSlot = std::max(0, GetSelectedSlot());
    m_arrSlots[nSlot].byRestart = 1;
    m_arrSlots[nSlot].byContinue = 0;
    m_pSheet->GetListStyleList().byRestart = 1;
    m_pSheet->GetListStyleList().byContinue = m_arrSlots[nSlot].byContinue;
}

void CBulletListStylePage::OnContinue()
{
    const int nSlot = std::max(0, GetSelectedSlot());
    m_arrSlots[nSlot].byRestart = 0;
    m_arrSlots[nSlot].byContinue = 1;
    m_pSheet->GetListStyleList().byRestart = 0;
    m_pSheet->GetListStyleList().byContinue = 1;
}

void CBulletListStylePage::OnPaint()
{
    CPaintDC dc(this);
    const int nSlot = std::max(0, GetSelectedSlot());
    bullet_list_style::DrawListPreview(&dc, bullet_draw::ItemRect(m_hWnd, m_layout.nListStylePreview), m_arrSlots[nSlot].arrLevels,
                                       kListLevelCount - 1, nSlot == 0, m_hWnd);
    // The buttons are set while painting because ChooseSlot invalidates the page after a choice,
    // which brings control here. Slot 0 is no real style, so both are greyed for it.
    GetDlgItem(IDC_BULLET_BUTTON_2)->EnableWindow(nSlot != 0);
    GetDlgItem(IDC_BULLET_PICTURE)->EnableWindow(nSlot != 0);
}
