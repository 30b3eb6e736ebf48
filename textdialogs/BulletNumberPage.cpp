/*
 * Draws and edits a single-level numbered list: a property page offers a no-list cell and preset
 * cells, and a modal dialog edits one numbering with a live preview. Both work on the LISTLEVEL
 * that the sheet returns from GetNumberLevel; the page writes to it directly, while the dialog
 * edits copies that the page takes back after IDOK. Format and style are kept per preset, but
 * start value and positions come from the shared level, so changing them alters every numbered
 * cell. Page cells and dialog preview are painted by the same DrawNumberItems routine.
 */
#include "textdialogs/BulletNumberPage.h"

#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/BulletDrawing.h"
#include "textdialogs/BulletsAndNumSheet.h"

namespace bullet_number_page {

constexpr UINT kFormatEdit = IDC_BULLET_EDIT_FIRST;
constexpr UINT kStartEdit = IDC_BULLET_EDIT_FIRST + 1;
constexpr UINT kStyleCombo = IDC_BULLET_COMBO_FIRST;
constexpr UINT kAlignmentCombo = IDC_BULLET_COMBO_FIRST + 1;
constexpr UINT kStartSpin = IDC_BULLET_SPIN_FIRST;
// Both arrays run in the order number position, text position, text indent, and their IDs must
// stay consecutive. OnPositionSpin turns a spin into its edit by index, PositionOf switches on the
// ID offset, and the message map ranges spell out the same IDs again.
constexpr UINT kPositionEdits[] = {IDC_BULLET_EDIT_FIRST + 2, IDC_BULLET_EDIT_FIRST + 3, IDC_BULLET_EDIT_FIRST + 4};
constexpr UINT kPositionSpins[] = {IDC_BULLET_SPIN_FIRST + 1, IDC_BULLET_SPIN_FIRST + 2, IDC_BULLET_SPIN_FIRST + 3};
constexpr int kMaxStart = 32767;
constexpr int kPageFrame = 4;
constexpr int kItemLeft = 10;
constexpr int kPixelsPerCm = 10;

const CDialogTemplate& PageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"编号(&N)", 270, 160, WS_CHILD | DS_SETFONT);
        bullet_draw::AddPageCells(d);
        d.AddGroupBox(u"列表编号", IDC_STATIC, 7, 136, 180, 20);
        d.AddRadioButton(u"重新开始编号(R)", IDC_BULLET_RESTART, 12, 144, 80, 10, true);
        d.AddRadioButton(u"继续前一列表(C)", IDC_BULLET_CONTINUE, 96, 144, 80, 10);
        // The 3 matches the group box and two radio buttons added just above, so a control
        // inserted in between would shift which ones are covered.
        bullet_draw::HideLastControls(d, 3);
        d.AddPushButton(u"自定义(T)...", IDC_BULLET_CUSTOMIZE, 200, 140, 63, 14);
        return d;
    }();
    return t;
}

const CDialogTemplate& DefTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"自定义编号列表", 300, 200, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        d.AddGroupBox(u"编号格式", IDC_STATIC, 7, 7, 286, 62);
        d.AddLabel(u"编号格式(&O):", IDC_STATIC, 14, 20, 60, 9);
        d.AddEdit(kFormatEdit, 14, 30, 100, 13);
        d.AddPushButton(u"字体(&F)...", IDC_BULLET_CUSTOMIZE, 120, 30, 50, 14);
        bullet_draw::HideControl(d);
        d.AddPushButton(u"字体颜色(&C)", IDC_BULLET_COLOUR, 176, 30, 50, 14);
        bullet_draw::HideControl(d);
        d.AddLabel(u"编号样式(&N):", IDC_STATIC, 14, 48, 50, 9);
        d.AddComboBox(kStyleCombo, 66, 46, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"起始编号(&S):", IDC_STATIC, 176, 48, 50, 9);
        d.AddEdit(kStartEdit, 228, 46, 50, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(kStartSpin);
        d.AddGroupBox(u"编号位置", IDC_STATIC, 7, 74, 140, 52);
        d.AddComboBox(kAlignmentCombo, 14, 86, 60, 60);
        bullet_draw::AddPositionField(d, u"对齐位置(&A):", kPositionEdits[0], kPositionSpins[0], 14, 104);
        d.AddGroupBox(u"文字位置", IDC_STATIC, 7, 130, 140, 52);
        bullet_draw::AddPositionField(d, u"制表位位置(&B):", kPositionEdits[1], kPositionSpins[1], 14, 142);
        // Applies to the tab position field just added. Its edit still belongs to the dialog, and
        // OnInitDialog and PositionOf go on treating it like the other two.
        bullet_draw::HideLastControls(d, 3);
        bullet_draw::AddPositionField(d, u"缩进位置(&I):", kPositionEdits[2], kPositionSpins[2], 14, 162);
        d.AddLabel(u"预览", IDC_STATIC, 155, 74, 40, 9);
        bullet_draw::AddPlaceholder(d, IDC_BULLET_PREVIEW, 155, 84, 138, 88);
        d.AddDefPushButton(u"确定", IDOK, 184, 180, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 240, 180, 50, 14);
        return d;
    }();
    return t;
}

// Registers both templates during static initialisation. The templates are function-local statics,
// built on first call, so they exist by the time their addresses are taken and stay valid until
// the program ends.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_BULLET_NUMBER_PAGE, &PageTemplate());
    LumoraRegisterDialogTemplate(IDD_BULLET_NUMBER_DEF, &DefTemplate());
    return true;
}();

// Every "%1" in the format becomes the counter text, and the rest is kept. A format without "%1"
// therefore gives the same text for each item.
CString NumberText(const CString& strFormat, int nValue, int nStyle)
{
    CString str = strFormat;
    str.Replace(u"%1", bullet_draw::FormatCounter(nValue, nStyle));
    return str;
}

// What DrawNumberItems needs for three sample items. fNumber and fIndent are measured from the
// left of the cell, fText from the number. The struct is filled by position in DrawPreview and
// DrawCell, so reordering fields means changing both.
struct NumberItems {
    CString strFormat;
    int nStyle;
    int nStart;
    float fNumber;
    float fText;
    float fIndent;
    int yFirst;
    int nStep;
    int nTextDy;    // the text lies this far above the item's line
    int nSecondDy;  // the second line this far below it
    BOOL bNoNumbers;
};

// Draws three items of two sample lines each, with the number in front of the first line. With
// rc.left 0, fNumber 0.5, fText 1.0, fIndent 1.5 and a number 12 pixels wide, the number starts at
// 15, the first line at 15+10+12=37 and the second at 10+15+12=37, so the two lines align when
// fIndent equals fNumber plus fText.
void DrawNumberItems(CDC* pDC, const CRect& rc, const NumberItems& items)
{
    using namespace bullet_draw;
    pDC->SetBkMode(TRANSPARENT);
    const int xEnd = rc.right - kRightMargin;
    const int x = rc.left + kItemLeft + static_cast<int>(kPixelsPerCm * items.fNumber);
    for (int i = 0; i < 3; ++i) {
        const int y = rc.top + items.yFirst + i * items.nStep;
        // Stays 0 without numbers, so the sample lines move left by the missing width.
        int cx = 0;
        if (!items.bNoNumbers) {
            const CString str = NumberText(items.strFormat, items.nStart + i, items.nStyle);
            // Measured even if the number starts beyond xEnd and is not drawn, because both sample
            // lines are offset by it. It is taken per item, so a wider counter pushes its own
            // lines further right.
            cx = pDC->GetTextExtent(str).cx;
            if (x < xEnd)
                pDC->TextOut(x, y - items.nTextDy, str);
        }
        DrawSampleLine(pDC, x + static_cast<int>(kPixelsPerCm * items.fText) + cx, xEnd, y, 2, kSampleLine);
        DrawSampleLine(pDC, rc.left + kItemLeft + static_cast<int>(kPixelsPerCm * items.fIndent) + cx, xEnd,
                       y + items.nSecondDy, 2, kSampleLine);
    }
}

} // namespace bullet_number_page

// ---- define dialog

BEGIN_MESSAGE_MAP(CBulletNumberDefDlg, CDialog)
    ON_WM_PAINT()
    ON_EN_CHANGE(bullet_number_page::kFormatEdit, OnFormatChanged)
    ON_EN_CHANGE(bullet_number_page::kStartEdit, OnStartChanged)
    ON_CBN_SELCHANGE(bullet_number_page::kStyleCombo, OnStyleChosen)
    ON_CBN_SELCHANGE(bullet_number_page::kAlignmentCombo, OnAlignmentChosen)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BULLET_EDIT_FIRST + 2, IDC_BULLET_EDIT_FIRST + 4, OnPositionLeft)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_BULLET_SPIN_FIRST + 1, IDC_BULLET_SPIN_FIRST + 3, OnPositionSpin)
END_MESSAGE_MAP()

CBulletNumberDefDlg::CBulletNumberDefDlg(CWnd* pParentWnd) : CDialog(&bullet_number_page::DefTemplate(), pParentWnd)
{
    (void)bullet_number_page::g_bRegistered;
}

// Call before DoModal, since OnInitDialog fills the controls from these members. Working on copies
// means that cancelling leaves the caller's level as it was.
void CBulletNumberDefDlg::LoadFromLevel(const LISTLEVEL& level)
{
    m_nStyle = level.nStyle;
    m_strFormat = level.strFormat;
    m_fNumberPosition = level.fNumberPosition;
    m_fTextPosition = level.fTextPosition;
    m_fTextIndent = level.fTextIndent;
    m_lfFont = level.lfFont;
    m_nStart = level.nStart;
    m_nAlignment = level.nAlignment;
}

// Only the format and start boxes are exchanged here; style, alignment and positions reach their
// members through their own handlers. The range check has to follow the DDX_Text of the start box,
// the control it reports on.
void CBulletNumberDefDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, static_cast<int>(bullet_number_page::kFormatEdit), m_strFormat);
    DDX_Text(pDX, static_cast<int>(bullet_number_page::kStartEdit), m_nStart);
    DDV_MinMaxInt(pDX, m_nStart, 0, bullet_number_page::kMaxStart);
}

BOOL CBulletNumberDefDlg::OnInitDialog()
{
    using namespace bullet_number_page;
    CDialog::OnInitDialog();
    bullet_draw::FillComboStrings(m_hWnd, kStyleCombo, IDS_BULLET_STYLE_NONE, kBulletStyleCount);
    bullet_draw::FillComboStrings(m_hWnd, kAlignmentCombo, IDS_BULLET_ALIGN_LEFT, kBulletAlignmentCount);
    // Combo entry 0 stands for style -1, no number, so list index and style differ by one.
    // OnStyleChosen subtracts it again.
    SendDlgItemMessage(kStyleCombo, CB_SETCURSEL, static_cast<WPARAM>(m_nStyle + 1));
    SendDlgItemMessage(kAlignmentCombo, CB_SETCURSEL, static_cast<WPARAM>(m_nAlignment));
    UpdateData(FALSE);
    // Set only after the boxes are filled, so that change notifications from filling them do not
    // pass through OnStartChanged.
    m_bInitialized = TRUE;
    m_lfFont = bullet_draw::DialogFont(m_hWnd);
    bullet_draw::SetSpinRanges(m_hWnd, &kStartSpin, 1, 0, kMaxStart);
    bullet_draw::SetSpinRanges(m_hWnd, kPositionSpins, 3, 0, 56);
    for (UINT nEdit : kPositionEdits)
        bullet_draw::ShowPosition(m_hWnd, nEdit, *PositionOf(nEdit));
    return TRUE;
}

// Maps a position edit to its member and never returns null. The subtraction is unsigned, so any
// ID other than the first two, even a lower one, ends up at the text indent.
float* CBulletNumberDefDlg::PositionOf(UINT nEdit)
{
    switch (nEdit - bullet_number_page::kPositionEdits[0]) {
    case 0: return &m_fNumberPosition;
    case 1: return &m_fTextPosition;
    default: return &m_fTextIndent;
    }
}

void CBulletNumberDefDlg::OnFormatChanged()
{
    GetDlgItemText(bullet_number_page::kFormatEdit, m_strFormat);
    Invalidate(FALSE);
}

void CBulletNumberDefDlg::OnStartChanged()
{
    if (!m_bInitialized)
        return;
    BOOL bRead = FALSE;
    const UINT nStart = GetDlgItemInt(bullet_number_page::kStartEdit, &bRead, FALSE);
    // Empty text or a number above 32767 leaves the last accepted start value in place, and the
    // preview keeps using it while the user types.
    if (!bRead || nStart > static_cast<UINT>(bullet_number_page::kMaxStart))
        return;
    m_nStart = static_cast<int>(nStart);
    Invalidate(FALSE);
}

void CBulletNumberDefDlg::OnStyleChosen()
{
    m_nStyle = static_cast<int>(SendDlgItemMessage(bullet_number_page::kStyleCombo, CB_GETCURSEL)) - 1;
    // Rewrites the format and start boxes from the members, which also replaces start text that
    // OnStartChanged had not accepted.
    UpdateData(FALSE);
    Invalidate(FALSE);
}

void CBulletNumberDefDlg::OnAlignmentChosen()
{
    // No repaint is needed, because the preview does not draw alignment.
    m_nAlignment = static_cast<int>(SendDlgItemMessage(bullet_number_page::kAlignmentCombo, CB_GETCURSEL));
}

// Runs when the edit loses focus, so a half-typed number is not read. The box is then rewritten
// from the member whatever ReadPosition returned, which keeps box and preview on the same value.
void CBulletNumberDefDlg::OnPositionLeft(UINT nID)
{
    float* pf = PositionOf(nID);
    (void)bullet_draw::ReadPosition(m_hWnd, nID, pf);
    bullet_draw::ShowPosition(m_hWnd, nID, *pf);
    Invalidate(FALSE);
}

void CBulletNumberDefDlg::OnPositionSpin(UINT nID, NMHDR* pNotify, LRESULT* pResult)
{
    // The second position spin, for example, gives index 1, hence the second position edit and
    // m_fTextPosition. The message map range lets only the three position spins through.
    const UINT nEdit = bullet_number_page::kPositionEdits[nID - bullet_number_page::kPositionSpins[0]];
    float* pf = PositionOf(nEdit);
    *pf = bullet_draw::StepPosition(*pf, bullet_draw::SpinDelta(pNotify, pResult));
    bullet_draw::ShowPosition(m_hWnd, nEdit, *pf);
    Invalidate(FALSE);
}

void CBulletNumberDefDlg::OnPaint()
{
    CPaintDC dc(this);
    const CRect rcPreview = bullet_draw::ItemRect(m_hWnd, IDC_BULLET_PREVIEW);
    bullet_draw::DrawOffscreen(&dc, rcPreview, [this](CDC* pDC, const CRect& rc) { DrawPreview(pDC, rc); });
}

void CBulletNumberDefDlg::DrawPreview(CDC* pDC, const CRect& rc)
{
    using namespace bullet_draw;
    DrawCellFrame(pDC, rc, FALSE, 1);
    for (int y : {10, 15, 70, 75})
        DrawSampleLine(pDC, rc.left + 1, rc.right - 1, rc.top + y, 1, RGB(192, 192, 192));
    CFont* pOld = pDC->SelectObject(GetFont());
    // Items lie at 25, 40 and 55 below the top, their second lines at 33, 48 and 63, which fits
    // between the grey lines at 15 and 70. A negative style suppresses the numbers.
    const bullet_number_page::NumberItems items{m_strFormat,     m_nStyle,     m_nStart, m_fNumberPosition,
                                                m_fTextPosition, m_fTextIndent, 25,      15,
                                                5,               8,            m_nStyle < 0};
    bullet_number_page::DrawNumberItems(pDC, rc, items);
    pDC->SelectObject(pOld);
}

// ---- page

BEGIN_MESSAGE_MAP(CBulletNumberPage, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_BULLET_CUSTOMIZE, OnCustomize)
    ON_BN_CLICKED(IDC_BULLET_RESTART, OnRestart)
    ON_BN_CLICKED(IDC_BULLET_CONTINUE, OnContinue)
END_MESSAGE_MAP()

CBulletNumberPage::CBulletNumberPage(CBulletsAndNumSheet* pSheet)
    : CPropertyPage(&bullet_number_page::PageTemplate()), m_pSheet(pSheet)
{
    (void)bullet_number_page::g_bRegistered;
    m_nIDTemplate = IDD_BULLET_NUMBER_PAGE;
    // The bare placeholder makes each preset show just its counter until a customised format
    // replaces it.
    for (CString& str : m_arrFormats)
        str = u"%1";
}

BOOL CBulletNumberPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    LISTLEVEL& level = m_pSheet->GetNumberLevel();
    // The selection is held twice: m_nSelected is the index, and m_ptClick decides which cell
    // DrawCell frames as selected. A cell's top-left corner counts as inside it, so it can stand
    // in for a click.
    m_ptClick = bullet_draw::CellRect(m_hWnd, 0).TopLeft();
    level.lfFont = bullet_draw::DialogFont(m_hWnd);
    level.lfFont.lfCharSet = 1;
    if (m_pSheet->GetCurrentKind() == kBulletSheetNumber) {
        // An existing numbering takes over the first preset, so cell 1 shows the list as it is and
        // starts out selected.
        m_arrFormats[0] = level.strFormat;
        m_arrStyles[0] = level.nStyle;
        m_ptClick = bullet_draw::CellRect(m_hWnd, 1).TopLeft();
        m_nSelected = 1;
        level.bOn = 1;
    }
    return TRUE;
}

BOOL CBulletNumberPage::OnSetActive()
{
    m_pSheet->SetActivePageIndex(kBulletSheetNumber);
    // Showing the page is enough to make the level a numbered one, even if no cell is clicked.
    m_pSheet->GetNumberLevel().nKind = kListKindNumber;
    return CPropertyPage::OnSetActive();
}

// Expects 0 to kNumberCells and does not check it; cell 3 copies preset index 2. Cell 0 turns the
// list off but keeps the format text. The window must exist, as the cell rectangle is computed
// from it.
void CBulletNumberPage::ChooseCell(int nCell)
{
    LISTLEVEL& level = m_pSheet->GetNumberLevel();
    m_nSelected = nCell;
    m_ptClick = bullet_draw::CellRect(m_hWnd, nCell).TopLeft();
    if (nCell == 0) {
        level.bOn = 0;
        level.nStyle = -1;
    } else {
        level.bOn = 1;
        level.nStyle = m_arrStyles[nCell - 1];
        level.strFormat = m_arrFormats[nCell - 1];
    }
    CString strSong;
    strSong.LoadString(IDS_BULLET_FACE_SONG);
    // Both face names are set for every cell, the no-list cell included.
    CopyListText(level.szSymbolFace, kListFaceUnits, strSong);
    CopyListText(level.lfFont.lfFaceName, LF_FACESIZE, strSong);
    Invalidate(FALSE);
}

void CBulletNumberPage::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const int nCell = bullet_draw::HitCell(m_hWnd, point, kNumberCells + 1);
    if (nCell < 0)
        return;
    ChooseCell(nCell);
    // Replaces the corner set by ChooseCell with the real click point, which lies in the same
    // cell, so the highlight is unchanged.
    m_ptClick = point;
}

void CBulletNumberPage::OnCustomize()
{
    LISTLEVEL& level = m_pSheet->GetNumberLevel();
    CBulletNumberDefDlg dlg(this);
    dlg.LoadFromLevel(level);
    if (dlg.DoModal() != IDOK)
        return;
    level.nStyle = dlg.m_nStyle;
    level.lfFont = dlg.m_lfFont;
    level.crColor = dlg.m_crColor;
    level.nStart = dlg.m_nStart;
    level.nAlignment = dlg.m_nAlignment;
    level.fNumberPosition = dlg.m_fNumberPosition;
    level.fTextPosition = dlg.m_fTextPosition;
    level.fTextIndent = dlg.m_fTextIndent;
    level.strFormat = dlg.m_strFormat;
    // Stores the result in the selected preset too, so that its cell shows it and choosing it
    // again restores it. Cell 0 has no preset and would index before the arrays.
    if (m_nSelected >= 1 && m_nSelected <= kNumberCells) {
        m_arrStyles[m_nSelected - 1] = level.nStyle;
        m_arrFormats[m_nSelected - 1] = level.strFormat;
    }
    Invalidate(FALSE);
}

// Mirror image of OnContinue: each handler writes both flags, so exactly one is set afterwards.
void CBulletNumberPage::OnRestart()
{
    m_pSheet->GetNumberLevel().byReserved1 = 1;
    m_pSheet->GetNumberLevel().byReserved2 = 0;
}

void CBulletNumberPage::OnContinue()
{
    m_pSheet->GetNumberLevel().byReserved1 = 0;
    m_pSheet->GetNumberLevel().byReserved2 = 1;
}

// Valid for cells from 1 up, since cell 0 has no preset. nItem counts from 0: with a start value
// of 5, item 2 shows the counter for 7.
CString CBulletNumberPage::CellSample(int nCell, int nItem) const
{
    const int nStart = m_pSheet->GetNumberLevel().nStart;
    return bullet_number_page::NumberText(m_arrFormats[nCell - 1], nStart + nItem, m_arrStyles[nCell - 1]);
}

void CBulletNumberPage::OnPaint()
{
    CPaintDC dc(this);
    bullet_draw::PaintPageCells(&dc, m_hWnd, kNumberCells, m_ptClick,
                                [this](CDC* pDC, int nCell, const CRect& rc) { DrawCell(pDC, nCell, rc); });
}

void CBulletNumberPage::DrawCell(CDC* pDC, int nCell, const CRect& rc)
{
    using namespace bullet_draw;
    DrawCellFrame(pDC, rc, CellRect(m_hWnd, nCell).PtInRect(m_ptClick), bullet_number_page::kPageFrame);
    CFont* pOld = pDC->SelectObject(GetFont());
    if (nCell == 0) {
        CString strNone;
        strNone.LoadString(IDS_BULLET_NONE);
        DrawCentredText(pDC, rc, strNone);
    } else {
        const LISTLEVEL& level = m_pSheet->GetNumberLevel();
        const int nStyle = m_arrStyles[nCell - 1];
        const bullet_number_page::NumberItems items{m_arrFormats[nCell - 1], nStyle, level.nStart, level.fNumberPosition,
                                                    level.fTextPosition, level.fTextIndent, 20, 25, 10, 10, nStyle < 0};
        bullet_number_page::DrawNumberItems(pDC, rc, items);
    }
    // The DC must not keep the window's font selected, so the previous one goes back on both
    // paths.
    pDC->SelectObject(pOld);
}
