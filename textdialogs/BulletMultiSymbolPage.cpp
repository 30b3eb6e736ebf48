/*
 * Lets the user take a preset multi-level numbering or none, and adjust it level by level in a
 * dialog. The page holds its own copy of the presets' styles, positions and formats; picking a
 * cell copies one of them into the sheet's multi-level list. The dialog works on a copy of that
 * list, which goes back after OK alone. Its members describe the current level and must be stored
 * before another level is loaded. Cells and dialog preview replace marks such as %1 by the
 * counters of the levels.
 */
#include "textdialogs/BulletMultiSymbolPage.h"

#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/BulletDrawing.h"
#include "textdialogs/BulletsAndNumSheet.h"

namespace bullet_multi_page {

constexpr int kPageFrame = 4;
constexpr int kCellLeft = 10;
// Pixels per unit of position in the cells; the dialog preview below uses a smaller scale.
// Position 0.75 gives 3 pixels in a cell and 2 in the preview, both cut to whole pixels.
constexpr int kCellPixelsPerCm = 5;
constexpr int kPreviewPixelsPerCm = 3;
constexpr int kPresetChapter = 5;   // preset 6: "第%1章", "标题%2"
constexpr float kPresetFirstIndent = 0.75f;
constexpr float kPresetIndentStep = 0.25f;
constexpr float kPresetPositionStep = 0.75f;

constexpr UINT kLevelList = IDC_BULLET_LIST;
constexpr UINT kFormatEdit = IDC_BULLET_EDIT_FIRST;
constexpr UINT kStartEdit = IDC_BULLET_EDIT_FIRST + 1;
constexpr UINT kStyleCombo = IDC_BULLET_COMBO_FIRST;
constexpr UINT kPreviousCombo = IDC_BULLET_COMBO_FIRST + 1;
constexpr UINT kAlignmentCombo = IDC_BULLET_COMBO_FIRST + 2;
constexpr UINT kStartSpin = IDC_BULLET_SPIN_FIRST;
// The three position edits need consecutive ids in the same order as kPositionSpins: the message
// map handles them as a range, and OnPositionSpin works out the edit from the distance between
// spin ids.
constexpr UINT kNumberEdit = IDC_BULLET_EDIT_FIRST + 2;
constexpr UINT kTextEdit = IDC_BULLET_EDIT_FIRST + 3;
constexpr UINT kIndentEdit = IDC_BULLET_EDIT_FIRST + 4;
constexpr UINT kPositionSpins[] = {IDC_BULLET_SPIN_FIRST + 1, IDC_BULLET_SPIN_FIRST + 2, IDC_BULLET_SPIN_FIRST + 3};
constexpr int kMaxStart = 32767;

const CDialogTemplate& PageTemplate(const BulletDialogLayout& layout)
{
    return bullet_draw::TemplateOnce(layout.nMultiLevelPage, [&layout] {
        CDialogTemplate d(u"多级符号(&U)", 270, 160, WS_CHILD | DS_SETFONT);
        bullet_draw::AddPageCells(d, layout.nNoListCell);
        d.AddRadioButton(u"重新开始编号(R)", IDC_BULLET_RESTART, 12, 144, 80, 10, true);
        d.AddRadioButton(u"继续前一列表(C)", IDC_BULLET_CONTINUE, 96, 144, 80, 10);
        // Takes a count and not ids, so it has to follow directly on the two radio buttons it is
        // meant for.
        bullet_draw::HideLastControls(d, 2);
        d.AddPushButton(u"自定义(T)...", IDC_BULLET_CUSTOMIZE, 200, 140, 63, 14);
        return d;
    });
}

const CDialogTemplate& DefTemplate(const BulletDialogLayout& layout)
{
    return bullet_draw::TemplateOnce(layout.nMultiLevelDialog, [&layout] {
        CDialogTemplate d(u"自定义多级符号列表", 320, 250, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        d.AddLabel(u"级别(&V)", IDC_STATIC, 7, 7, 30, 9);
        d.AddListBox(kLevelList, 7, 18, 24, 100, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
        d.AddGroupBox(u"编号格式", IDC_STATIC, 38, 7, 275, 62);
        d.AddLabel(u"编号格式(&O):", IDC_STATIC, 44, 18, 60, 9);
        d.AddEdit(kFormatEdit, 44, 28, 110, 13);
        d.AddPushButton(u"字体(&F)...", IDC_BULLET_BUTTON_2, 160, 28, 50, 14);
        bullet_draw::HideControl(d);
        d.AddPushButton(u"字体颜色(&C)", IDC_BULLET_COLOUR, 216, 28, 50, 14);
        bullet_draw::HideControl(d);
        d.AddLabel(u"编号样式(&N):", IDC_STATIC, 44, 48, 50, 9);
        d.AddComboBox(kStyleCombo, 96, 46, 90, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"起始编号(&S):", IDC_STATIC, 192, 48, 50, 9);
        d.AddEdit(kStartEdit, 244, 46, 50, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(kStartSpin);
        d.AddLabel(u"前一级别编号(&P):", IDC_STATIC, 44, 74, 70, 9);
        d.AddComboBox(kPreviousCombo, 116, 72, 70, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        d.AddGroupBox(u"编号位置", IDC_STATIC, 38, 88, 150, 48);
        d.AddComboBox(kAlignmentCombo, 44, 100, 60, 60);
        bullet_draw::AddPositionField(d, u"对齐位置(&A):", kNumberEdit, kPositionSpins[0], 44, 118);
        d.AddGroupBox(u"文字位置", IDC_STATIC, 38, 140, 150, 48);
        bullet_draw::AddPositionField(d, u"制表位位置(&B):", kTextEdit, kPositionSpins[1], 44, 152);
        bullet_draw::HideLastControls(d, 3);
        bullet_draw::AddPositionField(d, u"缩进位置(&I):", kIndentEdit, kPositionSpins[2], 44, 170);
        bullet_draw::AddPlaceholder(d, layout.nMultiLevelPreview, 194, 88, 119, 100);
        d.AddPushButton(u"常规(&L)", IDC_BULLET_CUSTOMIZE, 7, 196, 50, 14);
        bullet_draw::HideControl(d);
        d.AddDefPushButton(u"确定", IDOK, 204, 196, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 262, 196, 50, 14);
        // Marks the lower end of the visible part. OnInitDialog shortens the window to the top of
        // this line, so a control that the user should see must be placed above it.
        d.AddControl(u"STATIC", u"", IDC_BULLET_MULTI_SEPARATOR, WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 7, 214, 306, 1);
        d.AddLabel(u"制表位位置(&B):", IDC_STATIC, 7, 220, 60, 9);
        d.AddComboBox(IDC_BULLET_COMBO_FIRST + 3, 70, 218, 60, 60);
        d.AddLabel(u"将级别链接到样式(&K):", IDC_STATIC, 140, 220, 80, 9);
        d.AddComboBox(IDC_BULLET_COMBO_FIRST + 4, 222, 218, 90, 60);
        d.AddLabel(u"ListNum 域列表名(&T):", IDC_STATIC, 7, 236, 80, 9);
        d.AddEdit(IDC_BULLET_EDIT_FIRST + 5, 90, 234, 60, 13);
        return d;
    });
}

// Evaluated for its side effect during static initialisation, which registers both templates of
// the program layout under their resource ids.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_BULLET_MULTI_PAGE, &PageTemplate(kProgramBulletLayout));
    LumoraRegisterDialogTemplate(IDD_BULLET_MULTI_DEF, &DefTemplate(kProgramBulletLayout));
    return true;
}();

// "%1." for level 1, "%1.%2." for level 2, ...
CString NestedFormat(int nLevel)
{
    CString str;
    for (int i = 1; i <= nLevel + 1; ++i) {
        CString strPart;
        // The doubled percent sign yields a single one in the result, so i = 2 gives "%2.". Since
        // nLevel counts from 0, level index 2 ends up with "%1.%2.%3.".
        strPart.Format(u"%%%d.", i);
        str += strPart;
    }
    return str;
}

// Level i (0-based) of preset p (0-based): its style, positions and format.
LISTLEVEL PresetLevel(int p, int i)
{
    // Both tables are indexed by preset and need one entry for each; a new preset needs a value in
    // both.
    static const int kStyles[kMultiPresets] = {0, 1, 2, 3, 4, 9, 10};
    static const bool kIndented[kMultiPresets] = {false, true, true, false, false, false, true};
    const auto fLevel = static_cast<float>(i);
    LISTLEVEL level;
    level.nStyle = kStyles[p];
    level.fNumberPosition = kIndented[p] ? kPresetPositionStep * fLevel : 0.0f;
    // In the indented presets the text position grows by 1 per level, in the others by 0.25, both
    // from 0.75. For the third level (i = 2) that makes 2.75 and 1.25.
    level.fTextPosition = kIndented[p] ? fLevel + kPresetFirstIndent : kPresetFirstIndent + kPresetIndentStep * fLevel;
    level.fTextIndent = level.fTextPosition;
    level.strFormat = NestedFormat(i);
    // The chapter preset has texts of its own for its first two levels; from the third level on it
    // keeps the nested format.
    if (p == kPresetChapter && i < 2)
        level.strFormat.LoadString(i == 0 ? IDS_BULLET_CHAPTER : IDS_BULLET_HEADING);
    return level;
}

} // namespace bullet_multi_page

// nPreset counts from 1, while PresetLevel counts from 0. The fields a preset defines are written
// and the list is switched on; start numbers, symbols, alignment and fonts keep their values. A
// null list or a number out of range gives FALSE with nothing changed.
BOOL FillMultiLevelPreset(int nPreset, LISTSTYLE* pList)
{
    if (pList == nullptr || nPreset < 1 || nPreset > kMultiPresets)
        return FALSE;
    pList->bOn = 1;
    for (int i = 0; i < kListLevelCount; ++i) {
        const LISTLEVEL preset = bullet_multi_page::PresetLevel(nPreset - 1, i);
        LISTLEVEL& level = pList->arrLevels[i];
        level.strFormat = preset.strFormat;
        level.nStyle = preset.nStyle;
        level.fNumberPosition = preset.fNumberPosition;
        level.fTextPosition = preset.fTextPosition;
        level.fTextIndent = preset.fTextIndent;
        level.nKind = kListKindNumber;
    }
    return TRUE;
}

// ---- customise dialog

BEGIN_MESSAGE_MAP(CBulletMultiSymbolDefDlg, CDialog)
    ON_WM_PAINT()
    ON_LBN_SELCHANGE(bullet_multi_page::kLevelList, OnLevelChosen)
    ON_EN_CHANGE(bullet_multi_page::kFormatEdit, OnFormatChanged)
    ON_EN_CHANGE(bullet_multi_page::kStartEdit, OnStartChanged)
    ON_CBN_SELCHANGE(bullet_multi_page::kStyleCombo, OnStyleChosen)
    ON_CBN_SELCHANGE(bullet_multi_page::kPreviousCombo, OnPreviousLevelChosen)
    ON_CBN_SELCHANGE(bullet_multi_page::kAlignmentCombo, OnAlignmentChosen)
    ON_CONTROL_RANGE(EN_KILLFOCUS, bullet_multi_page::kNumberEdit, bullet_multi_page::kIndentEdit, OnPositionLeft)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_BULLET_SPIN_FIRST + 1, IDC_BULLET_SPIN_FIRST + 3, OnPositionSpin)
END_MESSAGE_MAP()

CBulletMultiSymbolDefDlg::CBulletMultiSymbolDefDlg(CWnd* pParentWnd, const BulletDialogLayout& layout)
    : CDialog(&bullet_multi_page::DefTemplate(layout), pParentWnd), m_layout(layout)
{
    (void)bullet_multi_page::g_bRegistered;
    m_nIDTemplate = layout.nMultiLevelDialog;
}

// Has to be called before DoModal, because OnInitDialog shows the first level. The dialog edits
// this copy, so Cancel leaves the caller's levels as they were.
void CBulletMultiSymbolDefDlg::LoadLevels(const LISTLEVEL (&arrLevels)[kListLevelCount])
{
    for (int i = 0; i < kListLevelCount; ++i)
        m_arrLevels[i] = arrLevels[i];
}

BOOL CBulletMultiSymbolDefDlg::OnInitDialog()
{
    using namespace bullet_multi_page;
    CDialog::OnInitDialog();
    for (int i = 1; i <= kListLevelCount; ++i) {
        CString str;
        str.Format(u"%d", i);
        SendDlgItemMessage(kLevelList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(str.GetString()));
    }
    SendDlgItemMessage(kLevelList, LB_SETCURSEL, 0);
    bullet_draw::FillComboStrings(m_hWnd, kStyleCombo, IDS_BULLET_STYLE_NONE, kBulletStyleCount);
    // Entry 0 stands for "none", so entry 1 is style 0.
    SendDlgItemMessage(kStyleCombo, CB_SETCURSEL, 1);
    bullet_draw::FillComboStrings(m_hWnd, kAlignmentCombo, IDS_BULLET_ALIGN_LEFT, kBulletAlignmentCount);
    SendDlgItemMessage(kAlignmentCombo, CB_SETCURSEL, 0);
    // The first level has no level before it; ChooseLevel enables the combo for the deeper ones.
    GetDlgItem(kPreviousCombo)->EnableWindow(FALSE);
    bullet_draw::SetSpinRanges(m_hWnd, &kStartSpin, 1, 0, kMaxStart);
    bullet_draw::SetSpinRanges(m_hWnd, kPositionSpins, 3, 0, 56);
    m_nCurrent = 0;
    // Comes after the combos are filled and set: LoadControls asks the style combo whether "none"
    // is chosen and selects an entry of the alignment combo.
    LoadControls(m_arrLevels[0]);
    // The lower part of the layout stays out of view.
    CRect rcWindow;
    GetWindowRect(&rcWindow);
    m_sizeFull = rcWindow.Size();
    const CRect rcSeparator = bullet_draw::ItemRect(m_hWnd, IDC_BULLET_MULTI_SEPARATOR);
    CRect rcClient;
    GetClientRect(&rcClient);
    // Takes the client height below the separator off the full window height, so caption and
    // borders keep their size. With a window of 420, a client height of 390 and the separator at
    // 330, the result is 420 - 60 = 360.
    m_sizeCompact = CSize(m_sizeFull.cx, m_sizeFull.cy - (rcClient.Height() - rcSeparator.top));
    SetWindowPos(nullptr, 0, 0, m_sizeCompact.cx, m_sizeCompact.cy, SWP_NOMOVE | SWP_NOZORDER);
    // Centres again because the window has just become lower.
    CenterWindow();
    m_bInitialized = TRUE;
    return TRUE;
}

// Maps an edit id to the member behind it. An id other than the first two yields the text indent,
// so callers must pass one of the three position edits.
float* CBulletMultiSymbolDefDlg::PositionOf(UINT nEdit)
{
    using namespace bullet_multi_page;
    return nEdit == kNumberEdit ? &m_fNumberPosition : nEdit == kTextEdit ? &m_fTextPosition : &m_fTextIndent;
}

// Copies from the members, not from the controls. Where the start field may be newer than
// m_nStart, ReadControls has to run first.
void CBulletMultiSymbolDefDlg::StoreControls(LISTLEVEL& level)
{
    level.strFormat = m_strFormat;
    level.nStart = m_nStart;
    level.fNumberPosition = m_fNumberPosition;
    level.fTextPosition = m_fTextPosition;
    level.fTextIndent = m_fTextIndent;
    level.wSymbol = m_wSymbol;
    level.nAlignment = m_nAlignment;
    level.nStyle = m_nStyle;
}

void CBulletMultiSymbolDefDlg::LoadControls(const LISTLEVEL& level)
{
    using namespace bullet_multi_page;
    // Kept and restored at the end instead of being set to TRUE, because OnInitDialog calls this
    // before the dialog is ready.
    const BOOL bInitialized = m_bInitialized;
    m_bInitialized = FALSE;   // the controls' own change notices do not store half a level
    m_strFormat = level.strFormat;
    m_nStart = level.nStart;
    // Positions pass through ClampPosition on the way in, so storing the level back can change a
    // value that lay outside its limits.
    m_fNumberPosition = bullet_draw::ClampPosition(level.fNumberPosition);
    m_fTextPosition = bullet_draw::ClampPosition(level.fTextPosition);
    m_fTextIndent = bullet_draw::ClampPosition(level.fTextIndent);
    m_wSymbol = static_cast<WCHAR>(level.wSymbol);
    m_nAlignment = level.nAlignment;
    // With "none" chosen the format field is shown empty, while m_strFormat still holds the
    // level's own text.
    const BOOL bNoStyle = SendDlgItemMessage(kStyleCombo, CB_GETCURSEL) == 0;
    SetDlgItemText(kFormatEdit, bNoStyle ? CString() : m_strFormat);
    SetDlgItemInt(kStartEdit, static_cast<UINT>(m_nStart), FALSE);
    SendDlgItemMessage(kAlignmentCombo, CB_SETCURSEL, static_cast<WPARAM>(m_nAlignment));
    for (UINT nEdit : {kNumberEdit, kTextEdit, kIndentEdit})
        bullet_draw::ShowPosition(m_hWnd, nEdit, *PositionOf(nEdit));
    m_bInitialized = bInitialized;
}

// Fetches the start number alone, since format and positions reach their members through their own
// handlers. Empty, unreadable or too large input keeps the previous number.
void CBulletMultiSymbolDefDlg::ReadControls()
{
    BOOL bRead = FALSE;
    const UINT nStart = GetDlgItemInt(bullet_multi_page::kStartEdit, &bRead, FALSE);
    if (bRead && nStart <= static_cast<UINT>(bullet_multi_page::kMaxStart))
        m_nStart = static_cast<int>(nStart);
}

void CBulletMultiSymbolDefDlg::ChooseLevel(int nLevel)
{
    using namespace bullet_multi_page;
    // Also catches the -1 that the list box returns when no row is selected.
    if (nLevel < 0 || nLevel >= kListLevelCount)
        return;
    CWnd* pPrevious = GetDlgItem(kPreviousCombo);
    pPrevious->EnableWindow(nLevel > 0);
    // Entry i names level i + 1, and OnPreviousLevelChosen turns the entry index back into a mark
    // by that rule. An entry already at this place is deleted first, so the name does not appear
    // twice.
    for (int i = 0; i < nLevel; ++i) {
        CString strFormat, str;
        strFormat.LoadString(IDS_BULLET_LEVEL_N);
        str.Format(strFormat, i + 1);
        const auto nCount = static_cast<int>(SendDlgItemMessage(kPreviousCombo, CB_GETCOUNT));
        if (i < nCount)
            SendDlgItemMessage(kPreviousCombo, CB_DELETESTRING, static_cast<WPARAM>(i));
        SendDlgItemMessage(kPreviousCombo, CB_INSERTSTRING, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(str.GetString()));
    }
    // The order matters: the old level is read and stored while m_nCurrent still names it, then
    // the index moves, then the new level is loaded. Moving the index first would write the old
    // level's values over the new one.
    ReadControls();
    StoreControls(m_arrLevels[m_nCurrent]);
    m_nCurrent = nLevel;
    LoadControls(m_arrLevels[nLevel]);
    SendDlgItemMessage(kLevelList, LB_SETCURSEL, static_cast<WPARAM>(nLevel));
    Invalidate(FALSE);
}

void CBulletMultiSymbolDefDlg::OnLevelChosen()
{
    ChooseLevel(static_cast<int>(SendDlgItemMessage(bullet_multi_page::kLevelList, LB_GETCURSEL)));
}

void CBulletMultiSymbolDefDlg::OnFormatChanged()
{
    // Skips the notices that arise while LoadControls or OnInitDialog fills the field; m_nCurrent
    // and the text need not belong together at that moment.
    if (!m_bInitialized)
        return;
    GetDlgItemText(bullet_multi_page::kFormatEdit, m_strFormat);
    m_arrLevels[m_nCurrent].strFormat = m_strFormat;
    Invalidate(FALSE);
}

void CBulletMultiSymbolDefDlg::OnStyleChosen()
{
    using namespace bullet_multi_page;
    m_nStyle = static_cast<int>(SendDlgItemMessage(kStyleCombo, CB_GETCURSEL)) - 1;
    m_arrLevels[m_nCurrent].nStyle = m_nStyle;
    // Choosing a style replaces the format, hand-written text included: level 2 gets "%1.%2.".
    // With "none" the style is -1 and the format is empty.
    m_strFormat = m_nStyle < 0 ? CString() : NestedFormat(m_nCurrent);
    m_arrLevels[m_nCurrent].strFormat = m_strFormat;
    // Setting the text raises a change notice, so OnFormatChanged runs here too; it reads back the
    // same text and stores it once more, which does no harm.
    SetDlgItemText(kFormatEdit, m_strFormat);
    Invalidate(FALSE);
}

// Stores the whole level, not just the number. While the controls are being filled the flag keeps
// a half-loaded level from being written.
void CBulletMultiSymbolDefDlg::OnStartChanged()
{
    if (!m_bInitialized)
        return;
    ReadControls();
    StoreControls(m_arrLevels[m_nCurrent]);
    Invalidate(FALSE);
}

// Appends the mark of an earlier level to the end of the format, wherever the caret stands and
// without a dot: "%2." and entry 0 give "%2.%1".
void CBulletMultiSymbolDefDlg::OnPreviousLevelChosen()
{
    const auto nEntry = static_cast<int>(SendDlgItemMessage(bullet_multi_page::kPreviousCombo, CB_GETCURSEL));
    if (nEntry < 0)
        return;
    CString strMark;
    strMark.Format(u"%%%d", nEntry + 1);
    // The text is taken from the field, so the mark is added to what the user sees there.
    GetDlgItemText(bullet_multi_page::kFormatEdit, m_strFormat);
    m_strFormat += strMark;
    m_arrLevels[m_nCurrent].strFormat = m_strFormat;
    SetDlgItemText(bullet_multi_page::kFormatEdit, m_strFormat);
    Invalidate(FALSE);
}

// Nothing is repainted, because the preview places its numbers by position and does not look at
// the alignment.
void CBulletMultiSymbolDefDlg::OnAlignmentChosen()
{
    m_nAlignment = static_cast<int>(SendDlgItemMessage(bullet_multi_page::kAlignmentCombo, CB_GETCURSEL));
    m_arrLevels[m_nCurrent].nAlignment = m_nAlignment;
}

void CBulletMultiSymbolDefDlg::OnPositionLeft(UINT nID)
{
    if (!m_bInitialized)
        return;
    float* pf = PositionOf(nID);
    (void)bullet_draw::ReadPosition(m_hWnd, nID, pf);
    // Writes the member back into the field, so the text shown and the value stored agree after
    // input that could not be taken as typed.
    bullet_draw::ShowPosition(m_hWnd, nID, *pf);
    ReadControls();
    StoreControls(m_arrLevels[m_nCurrent]);
    Invalidate(FALSE);
}

void CBulletMultiSymbolDefDlg::OnPositionSpin(UINT nID, NMHDR* pNotify, LRESULT* pResult)
{
    // Spin and edit ids run in parallel: the second spin lies 1 after the first, which gives
    // kNumberEdit + 1, the text position.
    const UINT nEdit = bullet_multi_page::kNumberEdit + (nID - bullet_multi_page::kPositionSpins[0]);
    float* pf = PositionOf(nEdit);
    *pf = bullet_draw::StepPosition(*pf, bullet_draw::SpinDelta(pNotify, pResult));
    bullet_draw::ShowPosition(m_hWnd, nEdit, *pf);
    ReadControls();
    StoreControls(m_arrLevels[m_nCurrent]);
    Invalidate(FALSE);
}

// The level on show may hold changes not yet stored, so it is saved before the base class closes
// the dialog; the page reads m_arrLevels after DoModal.
void CBulletMultiSymbolDefDlg::OnOK()
{
    ReadControls();
    StoreControls(m_arrLevels[m_nCurrent]);
    CDialog::OnOK();
}

void CBulletMultiSymbolDefDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rcPreview = bullet_draw::ItemRect(m_hWnd, m_layout.nMultiLevelPreview);
    bullet_draw::DrawOffscreen(&dc, rcPreview, [this](CDC* pDC, const CRect& rc) { DrawPreview(pDC, rc); });
    // A long number can run past the line end, so the right margin is whitened after the drawing
    // and before the frame, which it would otherwise damage.
    CRect rcStrip(rcPreview.right - bullet_draw::kRightMargin, rcPreview.top, rcPreview.right, rcPreview.bottom);
    dc.FillSolidRect(&rcStrip, RGB(255, 255, 255));
    // The null brush keeps Rectangle from filling the preview.
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    CGdiObject* pOldPen = dc.SelectStockObject(BLACK_PEN);
    dc.Rectangle(&rcPreview);
    dc.SelectObject(pOldPen);
    dc.SelectObject(pOldBrush);
}

// Draws the nine levels from m_arrLevels in an enlarged dialog font. The counters come from the
// whole array, so a new start number on level 1 shows up in deeper levels whose format contains
// %1.
void CBulletMultiSymbolDefDlg::DrawPreview(CDC* pDC, const CRect& rc)
{
    using namespace bullet_draw;
    using bullet_multi_page::kPreviewPixelsPerCm;
    LOGFONTW lf = DialogFont(m_hWnd);
    lf.lfHeight = lf.lfHeight * 7 / 6;
    lf.lfWidth = lf.lfWidth * 7 / 6;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->SetTextColor(RGB(0, 0, 0));
    const int xEnd = rc.right - kRightMargin;
    for (int k = 0; k < kListLevelCount; ++k) {
        const LISTLEVEL& level = m_arrLevels[k];
        const CString str = FormatCounters(level.strFormat, m_arrLevels, kListLevelCount);
        const int cx = pDC->GetTextExtent(str).cx;
        const int x = rc.left + 10 + static_cast<int>(kPreviewPixelsPerCm * level.fNumberPosition);
        // Level 1 has more room because it carries two sample lines; the others follow every 13
        // pixels, from 39 for level 2 to 130 for level 9.
        const int y = k == 0 ? 10 : 39 + 13 * (k - 1);
        if (x < xEnd)
            pDC->TextOut(x, rc.top + y, str);
        if (k == 0) {
            // The first line of text starts behind the number, moved on by the text position, and
            // the second at the text indent counted from the left margin. Together they show how a
            // wrapped paragraph would look.
            DrawSampleLine(pDC, x + static_cast<int>(kPreviewPixelsPerCm * level.fTextPosition) + cx, xEnd, rc.top + 18, 3, 0);
            DrawSampleLine(pDC, rc.left + 10 + static_cast<int>(kPreviewPixelsPerCm * level.fTextIndent), xEnd, rc.top + 26, 3, 0);
        } else if (x + cx < xEnd) {
            DrawSampleLine(pDC, x + cx + static_cast<int>(kPreviewPixelsPerCm * level.fTextPosition), xEnd, rc.top + y + 5, 3,
                           kSampleLine);
        }
    }
    // The local font has to leave the DC before it is destroyed.
    pDC->SelectObject(pOld);
}

// ---- page

BEGIN_MESSAGE_MAP(CBulletMultiSymbolPage, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_BULLET_CUSTOMIZE, OnCustomize)
    ON_BN_CLICKED(IDC_BULLET_RESTART, OnRestart)
    ON_BN_CLICKED(IDC_BULLET_CONTINUE, OnContinue)
END_MESSAGE_MAP()

CBulletMultiSymbolPage::CBulletMultiSymbolPage(CBulletsAndNumSheet* pSheet, const BulletDialogLayout& layout)
    : CPropertyPage(&bullet_multi_page::PageTemplate(layout)), m_pSheet(pSheet), m_layout(layout)
{
    using namespace bullet_multi_page;
    (void)g_bRegistered;
    m_nIDTemplate = layout.nMultiLevelPage;
    // The page works on these copies, so a cell can take over the user's list or changes from the
    // dialog while PresetLevel still gives the original values.
    for (int p = 0; p < kMultiPresets; ++p) {
        for (int i = 0; i < kListLevelCount; ++i) {
            const LISTLEVEL level = PresetLevel(p, i);
            m_arrStyles[p][i] = level.nStyle;
            m_arrNumberPositions[p][i] = level.fNumberPosition;
            m_arrTextPositions[p][i] = level.fTextPosition;
            m_arrTextIndents[p][i] = level.fTextIndent;
            m_arrFormats[p][i] = level.strFormat;
        }
    }
}

BOOL CBulletMultiSymbolPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The point doubles as the selection: DrawCell marks the cell that contains it, so a cell's
    // top left corner is enough to select it. Cell 0 is the default.
    m_ptClick = bullet_draw::CellRect(m_hWnd, 0, m_layout.nNoListCell).TopLeft();
    // If the sheet already holds a multi-level list, its levels take the place of the first preset
    // on this page, and that cell is shown as selected.
    if (m_pSheet->GetCurrentKind() == kBulletSheetMultiLevel) {
        const LISTSTYLE& list = m_pSheet->GetMultiLevelList();
        for (int i = 0; i < kListLevelCount; ++i) {
            const LISTLEVEL& level = list.arrLevels[i];
            m_arrStyles[0][i] = level.nStyle;
            m_arrNumberPositions[0][i] = level.fNumberPosition;
            m_arrTextPositions[0][i] = level.fTextPosition;
            m_arrTextIndents[0][i] = level.fTextIndent;
            m_arrFormats[0][i] = level.strFormat;
        }
        m_ptClick = bullet_draw::CellRect(m_hWnd, 1, m_layout.nNoListCell).TopLeft();
        m_nSelected = 1;
    }
    return TRUE;
}

BOOL CBulletMultiSymbolPage::OnSetActive()
{
    m_pSheet->SetActivePageIndex(kBulletSheetMultiLevel);
    // The levels become numbered ones whenever this page is shown, whatever kind they had before.
    for (LISTLEVEL& level : m_pSheet->GetMultiLevelList().arrLevels)
        level.nKind = kListKindNumber;
    return CPropertyPage::OnSetActive();
}

void CBulletMultiSymbolPage::ChooseCell(int nCell)
{
    LISTSTYLE& list = m_pSheet->GetMultiLevelList();
    m_ptClick = bullet_draw::CellRect(m_hWnd, nCell, m_layout.nNoListCell).TopLeft();
    m_nSelected = nCell;
    // Cell 0 means no list: the list is switched off and the levels get style -1, while formats
    // and positions stay in place.
    if (nCell == 0) {
        list.bOn = 0;
        for (LISTLEVEL& level : list.arrLevels)
            level.nStyle = -1;
    } else {
        // Cells count from 0 with "none" first, presets from 0 without it, so cell 3 is preset 2.
        // Start numbers and fonts of the sheet's list are not touched.
        const int p = nCell - 1;
        list.bOn = 1;
        for (int i = 0; i < kListLevelCount; ++i) {
            LISTLEVEL& level = list.arrLevels[i];
            level.strFormat = m_arrFormats[p][i];
            level.nStyle = m_arrStyles[p][i];
            level.fNumberPosition = m_arrNumberPositions[p][i];
            level.fTextPosition = m_arrTextPositions[p][i];
            level.fTextIndent = m_arrTextIndents[p][i];
        }
    }
    Invalidate(FALSE);
}

void CBulletMultiSymbolPage::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // One more cell than there are presets can be hit, because "none" has a cell of its own. A
    // negative result means the click missed them.
    const int nCell = bullet_draw::HitCell(m_hWnd, point, kMultiPresets + 1, m_layout.nNoListCell);
    if (nCell < 0)
        return;
    ChooseCell(nCell);
    // ChooseCell has set the point to the cell's corner; the real click lies in the same cell, so
    // the mark stays where it is.
    m_ptClick = point;
}

// The dialog gets a copy of the sheet's levels, and Cancel leaves list and cell unchanged.
void CBulletMultiSymbolPage::OnCustomize()
{
    LISTSTYLE& list = m_pSheet->GetMultiLevelList();
    CBulletMultiSymbolDefDlg dlg(this, m_layout);
    dlg.LoadLevels(list.arrLevels);
    if (dlg.DoModal() != IDOK)
        return;
    for (int i = 0; i < kListLevelCount; ++i)
        list.arrLevels[i] = dlg.m_arrLevels[i];
    // Cell 0 has no preset behind it, and index -1 would lie outside the arrays. For the others,
    // styles and formats of the first three levels go back, as a cell draws three rows.
    if (m_nSelected >= 1) {
        for (int i = 0; i < 3; ++i) {
            m_arrStyles[m_nSelected - 1][i] = list.arrLevels[i].nStyle;
            m_arrFormats[m_nSelected - 1][i] = list.arrLevels[i].strFormat;
        }
    }
    Invalidate(FALSE);
}

// Restart and continue exclude each other, so both flags are written together; OnContinue sets
// them the other way round.
void CBulletMultiSymbolPage::OnRestart()
{
    m_pSheet->GetMultiLevelList().byRestart = 1;
    m_pSheet->GetMultiLevelList().byContinue = 0;
}

void CBulletMultiSymbolPage::OnContinue()
{
    m_pSheet->GetMultiLevelList().byRestart = 0;
    m_pSheet->GetMultiLevelList().byContinue = 1;
}

// Needs a cell of 1 or more; DrawCell deals with cell 0 before it calls this. The start numbers
// come from the sheet's list and the styles from the cell, so "%1.%2." with the counters 1 and 3
// reads "1.3.".
CString CBulletMultiSymbolPage::CellText(int nCell, int nLevel) const
{
    const int p = nCell - 1;
    const LISTSTYLE& list = m_pSheet->GetMultiLevelList();
    CString str = m_arrFormats[p][nLevel];
    // Three marks are enough for the nested formats, because the three rows of a cell go no deeper
    // than level 3.
    for (int n = 1; n <= 3; ++n) {
        CString strMark;
        strMark.Format(u"%%%d", n);
        str.Replace(strMark, bullet_draw::FormatCounter(list.arrLevels[n - 1].nStart, m_arrStyles[p][n - 1]));
    }
    return str;
}

void CBulletMultiSymbolPage::OnPaint()
{
    CPaintDC dc(this);
    bullet_draw::PaintPageCells(&dc, m_hWnd, kMultiPresets, m_ptClick,
                                [this](CDC* pDC, int nCell, const CRect& rc) { DrawCell(pDC, nCell, rc); },
                                m_layout.nNoListCell);
}

void CBulletMultiSymbolPage::DrawCell(CDC* pDC, int nCell, const CRect& rc)
{
    using namespace bullet_draw;
    using bullet_multi_page::kCellPixelsPerCm;
    DrawCellFrame(pDC, rc, CellRect(m_hWnd, nCell, m_layout.nNoListCell).PtInRect(m_ptClick), bullet_multi_page::kPageFrame);
    CFont* pOld = pDC->SelectObject(GetFont());
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(RGB(255, 255, 255));
    pDC->SetTextColor(RGB(0, 0, 0));
    if (nCell == 0) {
        CString strNone;
        strNone.LoadString(IDS_BULLET_NONE);
        DrawCentredText(pDC, rc, strNone);
        // The early exit has to put the page's former font back itself, as the end of the method
        // is not reached.
        pDC->SelectObject(pOld);
        return;
    }
    const int p = nCell - 1;
    const int xEnd = rc.right - kRightMargin;
    for (int r = 0; r < 3; ++r) {
        // The three rows start 10, 35 and 60 pixels below the top of the cell, each with room for
        // two sample lines.
        const int y = rc.top + 10 + 25 * r;
        const CString str = CellText(nCell, r);
        const int cx = pDC->GetTextExtent(str).cx;
        const int x = rc.left + bullet_multi_page::kCellLeft + static_cast<int>(kCellPixelsPerCm * m_arrNumberPositions[p][r]);
        // A number that would begin beyond the line end is left out.
        if (x < xEnd)
            pDC->TextOut(x, y, str);
        // The upper line begins behind the number plus the text position, the lower one, 10 pixels
        // further down, at the text indent. The cell thus shows both the first and the following
        // lines of a paragraph.
        DrawSampleLine(pDC, x + static_cast<int>(kCellPixelsPerCm * m_arrTextPositions[p][r]) + cx, xEnd, y + 10, 2, kSampleLine);
        DrawSampleLine(pDC, rc.left + bullet_multi_page::kCellLeft + static_cast<int>(kCellPixelsPerCm * m_arrTextIndents[p][r]),
                       xEnd, y + 20, 2, kSampleLine);
    }
    pDC->SelectObject(pOld);
}
