/*
 * Lets the user pick a bullet character or picture and writes it into the symbol level owned by
 * the sheet. On the page a click goes through ChooseCell, which changes that level at once.
 * OnCustomize instead copies the level into the define dialog, which edits its own members, and
 * copies them back only after OK. Both windows draw through DrawSymbolItems, so a page cell and
 * the dialog's preview share one layout. Each remembers the last click as a point, and the cell
 * containing it gets the selected frame.
 */
#include "textdialogs/BulletSymbolPage.h"

#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/BulletDrawing.h"
#include "textdialogs/BulletPicSelDlg.h"
#include "textdialogs/BulletsAndNumSheet.h"

namespace bullet_symbol_page {

constexpr LPCWSTR kWingdings = u"Wingdings";
constexpr int kPageFrame = 4;
constexpr int kSampleFrame = 3;
constexpr int kFirstItemY = 20;
constexpr int kItemStep = 25;
// Scale from a stored position to pixels. The product is cut to a whole number, so 0.75 gives 7
// pixels.
constexpr int kPixelsPerCm = 10;
constexpr int kItemLeft = 10;
constexpr int kItemGap = 15;
constexpr int kPictureSize = 10;
// The ids in both tables must stay consecutive and in the same order: the message map takes them
// as ranges, PositionOf uses the offset from the first, and OnPositionSpin carries a spin's offset
// over to its edit.
constexpr UINT kPositionEdits[] = {IDC_BULLET_EDIT_FIRST, IDC_BULLET_EDIT_FIRST + 1, IDC_BULLET_EDIT_FIRST + 2};
constexpr UINT kPositionSpins[] = {IDC_BULLET_SPIN_FIRST, IDC_BULLET_SPIN_FIRST + 1, IDC_BULLET_SPIN_FIRST + 2};

const CDialogTemplate& PageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"项目符号(&B)", 270, 160, WS_CHILD | DS_SETFONT);
        bullet_draw::AddPageCells(d);
        d.AddPushButton(u"自定义(T)...", IDC_BULLET_CUSTOMIZE, 200, 140, 63, 14);
        return d;
    }();
    return t;
}

const CDialogTemplate& DefTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"自定义项目符号列表", 300, 190, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        d.AddGroupBox(u"项目符号字符", IDC_STATIC, 7, 7, 170, 50);
        // Six samples, 26 units apart: the last starts at 14 + 5 * 26 = 144 and ends at 166,
        // inside the group box that ends at 177.
        for (int i = 0; i < kSymbolSamples; ++i)
            bullet_draw::AddPlaceholder(d, bullet_draw::CellId(i), 14 + i * 26, 20, 22, 22);
        d.AddPushButton(u"字体(&F)...", IDC_BULLET_CUSTOMIZE, 185, 12, 50, 14);
        // The call is given no control id, so its place among the Add calls matters. Keep it right
        // behind the button when adding or moving controls.
        bullet_draw::HideControl(d);
        d.AddPushButton(u"字符(&C)...", IDC_BULLET_BUTTON_2, 185, 30, 50, 14);
        d.AddPushButton(u"图片(&P)...", IDC_BULLET_PICTURE, 240, 30, 50, 14);
        d.AddPushButton(u"字体颜色(&C)", IDC_BULLET_COLOUR, 240, 12, 50, 14);
        bullet_draw::HideControl(d);
        d.AddGroupBox(u"项目符号位置", IDC_STATIC, 7, 62, 170, 34);
        bullet_draw::AddPositionField(d, u"缩进位置(&I):", kPositionEdits[0], kPositionSpins[0], 14, 74);
        d.AddGroupBox(u"文字位置", IDC_STATIC, 7, 100, 170, 54);
        bullet_draw::AddPositionField(d, u"制表位位置(&B):", kPositionEdits[1], kPositionSpins[1], 14, 112);
        bullet_draw::HideLastControls(d, 3);
        bullet_draw::AddPositionField(d, u"缩进位置(&N):", kPositionEdits[2], kPositionSpins[2], 14, 132);
        d.AddLabel(u"预览", IDC_STATIC, 185, 52, 40, 9);
        bullet_draw::AddPlaceholder(d, IDC_BULLET_SYMBOL_PREVIEW, 185, 62, 105, 92);
        d.AddDefPushButton(u"确定", IDOK, 184, 166, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 240, 166, 50, 14);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_BULLET_SYMBOL_PAGE, &PageTemplate());
    LumoraRegisterDialogTemplate(IDD_BULLET_SYMBOL_DEF, &DefTemplate());
    return true;
}();

// The font of the sample bullets: the given font in the symbol face.
LOGFONTW SymbolFont(const LOGFONTW& lfBase)
{
    // Size, weight and the other attributes of the base font are kept; only character set and face
    // change.
    LOGFONTW lf = lfBase;
    // Character set and face belong together. The Windows font mapper gives the character set much
    // weight, and a mismatch could select another font, in which code 0x6C is the letter l and not
    // a bullet.
    lf.lfCharSet = kListCharsetSymbol;
    CopyListText(lf.lfFaceName, LF_FACESIZE, kWingdings);
    return lf;
}

// Callers fill this by position in a braced list, so reordering members would silently swap values
// of the same type. The three floats are stored positions scaled at drawing time; the integers are
// already pixels.
struct SymbolItems {
    WCHAR wChar;
    CString strPicture;
    float fBullet;
    float fText;
    float fIndent;
    int yFirst;
    int nStep;
    int nFirstLineDy;   // the text lines lie this far and 10 pixels further below the item
};

// Three sample items: the bullet (picture or character) and two lines of text after it.
void DrawSymbolItems(CDC* pDC, const CRect& rc, const LOGFONTW& lfPage, const SymbolItems& items)
{
    using namespace bullet_draw;
    CFont font;
    const LOGFONTW lf = SymbolFont(lfPage);
    font.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    const int xEnd = rc.right - kRightMargin;
    // A bullet position of 1.5 puts the bullet at rc.left + 10 + 15.
    const int x = rc.left + kItemLeft + static_cast<int>(kPixelsPerCm * items.fBullet);
    for (int i = 0; i < 3; ++i) {
        // y is the lower edge of the bullet: the picture spans y - 10 to y, and the character's
        // cell starts at y - 10 as well.
        const int y = rc.top + items.yFirst + i * items.nStep;
        // A picture takes precedence; the character is drawn only when the path is empty.
        if (!items.strPicture.IsEmpty())
            DrawPicture(pDC, items.strPicture, CRect(x, y - kPictureSize, x + kPictureSize, y));
        else
            pDC->TextOut(x, y - kPictureSize, CString(items.wChar, 1));
        // Text positions count from the bullet's x, not from the left edge, so moving the bullet
        // moves its text too. A position of 0 leaves the gap of 15 pixels.
        DrawSampleLine(pDC, x + static_cast<int>(kPixelsPerCm * items.fText) + kItemGap, xEnd, y + items.nFirstLineDy, 2, kSampleLine);
        DrawSampleLine(pDC, x + static_cast<int>(kPixelsPerCm * items.fIndent) + kItemGap, xEnd,
                       y + items.nFirstLineDy + 10, 2, kSampleLine);
    }
    // The font is destroyed on return and GDI cannot delete a font that is still selected, so the
    // old one goes back first.
    pDC->SelectObject(pOld);
}

} // namespace bullet_symbol_page

// ---- define dialog

BEGIN_MESSAGE_MAP(CBulletSymbolDefDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_BULLET_PICTURE, OnPicture)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_BULLET_EDIT_FIRST, IDC_BULLET_EDIT_FIRST + 2, OnPositionLeft)
    ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_BULLET_SPIN_FIRST, IDC_BULLET_SPIN_FIRST + 2, OnPositionSpin)
END_MESSAGE_MAP()

CBulletSymbolDefDlg::CBulletSymbolDefDlg(CWnd* pParentWnd) : CDialog(&bullet_symbol_page::DefTemplate(), pParentWnd)
{
    (void)bullet_symbol_page::g_bRegistered;
}

// Call this before DoModal: OnInitDialog fills the position edits from these members.
void CBulletSymbolDefDlg::LoadFromLevel(const LISTLEVEL& level)
{
    m_strPicture = level.szPicture;
    m_wChar = static_cast<WCHAR>(level.wSymbol);
    // The level's character takes the place of the first sample, so the cell that is framed at the
    // start shows the current bullet.
    m_arrSamples[0] = m_wChar;
    m_fBulletPosition = level.fNumberPosition;
    m_fTextPosition = level.fTextPosition;
    m_fTextIndent = level.fTextIndent;
    m_lfFont = level.lfFont;
}

BOOL CBulletSymbolDefDlg::OnInitDialog()
{
    using namespace bullet_symbol_page;
    CDialog::OnInitDialog();
    // A corner point counts as inside for PtInRect, so this frames the first sample without a
    // click.
    m_ptClick = bullet_draw::CellRect(m_hWnd, 0).TopLeft();
    m_lfFont = bullet_draw::DialogFont(m_hWnd);
    bullet_draw::SetSpinRanges(m_hWnd, kPositionSpins, 3, 0, 56);
    ShowPositions();
    m_bInitialized = TRUE;
    return TRUE;
}

// The result is never null, so the handlers use it without a test. Offsets other than 0 and 1 give
// the text indent; the message map ranges admit only 0 to 2.
float* CBulletSymbolDefDlg::PositionOf(UINT nEdit)
{
    switch (nEdit - IDC_BULLET_EDIT_FIRST) {
    case 0: return &m_fBulletPosition;
    case 1: return &m_fTextPosition;
    default: return &m_fTextIndent;
    }
}

void CBulletSymbolDefDlg::ShowPositions()
{
    for (UINT nEdit : bullet_symbol_page::kPositionEdits)
        bullet_draw::ShowPosition(m_hWnd, nEdit, *PositionOf(nEdit));
}

void CBulletSymbolDefDlg::OnPositionLeft(UINT nID)
{
    float* pf = PositionOf(nID);
    (void)bullet_draw::ReadPosition(m_hWnd, nID, pf);
    // Writes the stored value back, so edit and member agree after each loss of focus, whatever
    // was typed.
    bullet_draw::ShowPosition(m_hWnd, nID, *pf);
    // FALSE leaves the background unerased; cells and preview are painted over from offscreen
    // drawings, which avoids flicker.
    Invalidate(FALSE);
}

void CBulletSymbolDefDlg::OnPositionSpin(UINT nID, NMHDR* pNotify, LRESULT* pResult)
{
    // Spin IDC_BULLET_SPIN_FIRST + 2 belongs to edit IDC_BULLET_EDIT_FIRST + 2. The step then
    // starts from the stored float, not from the text in the edit.
    const UINT nEdit = IDC_BULLET_EDIT_FIRST + (nID - IDC_BULLET_SPIN_FIRST);
    float* pf = PositionOf(nEdit);
    *pf = bullet_draw::StepPosition(*pf, bullet_draw::SpinDelta(pNotify, pResult));
    bullet_draw::ShowPosition(m_hWnd, nEdit, *pf);
    Invalidate(FALSE);
}

void CBulletSymbolDefDlg::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const int nCell = bullet_draw::HitCell(m_hWnd, point, kSymbolSamples);
    // A negative index means no sample was hit; character and frame stay.
    if (nCell < 0)
        return;
    m_ptClick = point;
    m_wChar = m_arrSamples[nCell];
    Invalidate(FALSE);
}

void CBulletSymbolDefDlg::OnPicture()
{
    CBulletPicSelDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // The path is empty when the user last clicked an unfilled cell of the selector. The preview
    // then goes back to the character.
    m_strPicture = dlg.GetChosenPath();
    Invalidate(FALSE);
}

void CBulletSymbolDefDlg::OnPaint()
{
    using namespace bullet_draw;
    CPaintDC dc(this);
    const LOGFONTW lfSymbol = bullet_symbol_page::SymbolFont(m_lfFont);
    for (int i = 0; i < kSymbolSamples; ++i) {
        const CRect rcCell = CellRect(m_hWnd, i);
        // rc is the rectangle on the surface being drawn, rcCell the one in the dialog. Only
        // rcCell can be compared with m_ptClick.
        DrawOffscreen(&dc, rcCell, [&](CDC* pDC, const CRect& rc) {
            DrawCellFrame(pDC, rc, rcCell.PtInRect(m_ptClick), bullet_symbol_page::kSampleFrame);
            CFont font;
            font.CreateFontIndirect(&lfSymbol);
            CFont* pOld = pDC->SelectObject(&font);
            pDC->SetBkMode(TRANSPARENT);
            DrawCentredText(pDC, rc, CString(m_arrSamples[i], 1));
            pDC->SelectObject(pOld);
        });
    }
    const CRect rcPreview = ItemRect(m_hWnd, IDC_BULLET_SYMBOL_PREVIEW);
    DrawOffscreen(&dc, rcPreview, [&](CDC* pDC, const CRect& rc) { DrawPreview(pDC, rc); });
}

void CBulletSymbolDefDlg::DrawPreview(CDC* pDC, const CRect& rc)
{
    using namespace bullet_draw;
    DrawCellFrame(pDC, rc, FALSE, 1);
    // Grey lines above and below stand for neighbouring text. The sample items have to fit between
    // 15 and 70.
    for (int y : {10, 15, 70, 75})
        DrawSampleLine(pDC, rc.left + 1, rc.right - 1, rc.top + y, 1, RGB(192, 192, 192));
    // Items lie at 30, 45 and 60. With the offset of -5 their text lines fall at 25 and 35, 40 and
    // 50, 55 and 65, an even spacing of 10 or 5 pixels that stays clear of the grey lines.
    const bullet_symbol_page::SymbolItems items{m_wChar, m_strPicture, m_fBulletPosition, m_fTextPosition, m_fTextIndent,
                                                30, 15, -5};
    bullet_symbol_page::DrawSymbolItems(pDC, rc, m_lfFont, items);
}

// ---- page

BEGIN_MESSAGE_MAP(CBulletSymbolPage, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_BN_CLICKED(IDC_BULLET_CUSTOMIZE, OnCustomize)
END_MESSAGE_MAP()

CBulletSymbolPage::CBulletSymbolPage(CBulletsAndNumSheet* pSheet)
    : CPropertyPage(&bullet_symbol_page::PageTemplate()), m_pSheet(pSheet)
{
    (void)bullet_symbol_page::g_bRegistered;
    // The base is constructed from a template address, which carries no id, so the id is set here.
    m_nIDTemplate = IDD_BULLET_SYMBOL_PAGE;
}

BOOL CBulletSymbolPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    LISTLEVEL& level = m_pSheet->GetSymbolLevel();
    m_ptClick = bullet_draw::CellRect(m_hWnd, 0).TopLeft();
    level.lfFont = bullet_draw::DialogFont(m_hWnd);
    // If the list already has a symbol bullet, cell 1 gives up its default for that character and
    // picture and becomes the selection. Otherwise cell 0 stays selected and bOn is left alone.
    if (m_pSheet->GetCurrentKind() == kBulletSheetSymbol) {
        m_arrChars[0] = static_cast<WCHAR>(level.wSymbol);
        m_arrPictures[0] = level.szPicture;
        m_ptClick = bullet_draw::CellRect(m_hWnd, 1).TopLeft();
        m_nSelected = 1;
        level.bOn = 1;
    }
    return TRUE;
}

BOOL CBulletSymbolPage::OnSetActive()
{
    m_pSheet->SetActivePageIndex(kBulletSheetSymbol);
    // Set on every activation, so that turning to this page is enough to make the level a symbol
    // level, even if no cell is clicked.
    m_pSheet->GetSymbolLevel().nKind = kListKindSymbol;
    return CPropertyPage::OnSetActive();
}

// nCell must be 0 to kSymbolCells, as it is not checked here. The page needs its window, since the
// frame position is read from the cell's control.
void CBulletSymbolPage::ChooseCell(int nCell)
{
    LISTLEVEL& level = m_pSheet->GetSymbolLevel();
    m_nSelected = nCell;
    m_ptClick = bullet_draw::CellRect(m_hWnd, nCell).TopLeft();
    if (nCell == 0) {
        // No bullet: a picture the level kept goes too, or OK would still give a picture bullet.
        level.bOn = 0;
        level.szPicture[0] = 0;
    } else {
        // Cell n uses entry n - 1: cell 7 writes 0xB2 unless the define dialog has replaced it.
        level.wSymbol = m_arrChars[nCell - 1];
        level.bOn = 1;
        // Copied even when empty, which removes the picture of a cell chosen earlier; otherwise
        // that picture would hide the new character.
        CopyListText(level.szPicture, kListPathUnits, m_arrPictures[nCell - 1]);
        CopyListText(level.szSymbolFace, kListFaceUnits, bullet_symbol_page::kWingdings);
        // The face is held both in szSymbolFace and in the font record, and the character set goes
        // with it; update them together.
        CopyListText(level.lfFont.lfFaceName, LF_FACESIZE, bullet_symbol_page::kWingdings);
        level.nCharset = kListCharsetSymbol;
    }
    Invalidate(FALSE);
}

void CBulletSymbolPage::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    // One more than kSymbolCells, because the no-bullet cell counts too: valid hits are 0 to 7.
    const int nCell = bullet_draw::HitCell(m_hWnd, point, kSymbolCells + 1);
    if (nCell < 0)
        return;
    ChooseCell(nCell);
    // ChooseCell has set the cell's corner; the real point lies in the same cell, so the frame
    // does not change.
    m_ptClick = point;
}

void CBulletSymbolPage::OnCustomize()
{
    LISTLEVEL& level = m_pSheet->GetSymbolLevel();
    CBulletSymbolDefDlg dlg(this);
    dlg.LoadFromLevel(level);
    // Up to here only the dialog's copies have changed, so leaving on Cancel needs no undo.
    if (dlg.DoModal() != IDOK)
        return;
    level.lfFont = dlg.m_lfFont;
    level.crColor = dlg.m_crColor;
    CopyListText(level.szPicture, kListPathUnits, dlg.m_strPicture);
    level.wSymbol = dlg.m_wChar;
    level.fNumberPosition = dlg.m_fBulletPosition;
    level.fTextPosition = dlg.m_fTextPosition;
    level.fTextIndent = dlg.m_fTextIndent;
    // The selected cell takes over the new bullet, so choosing it again later restores the
    // customised one. Cell 0 has no entry and would index -1; then only the level changes.
    if (m_nSelected >= 1 && m_nSelected <= kSymbolCells) {
        m_arrChars[m_nSelected - 1] = dlg.m_wChar;
        m_arrPictures[m_nSelected - 1] = dlg.m_strPicture;
    }
    Invalidate(FALSE);
}

void CBulletSymbolPage::OnPaint()
{
    CPaintDC dc(this);
    bullet_draw::PaintPageCells(&dc, m_hWnd, kSymbolCells, m_ptClick,
                                [this](CDC* pDC, int nCell, const CRect& rc) { DrawCell(pDC, nCell, rc); });
}

void CBulletSymbolPage::DrawCell(CDC* pDC, int nCell, const CRect& rc)
{
    using namespace bullet_draw;
    const CRect rcCell = CellRect(m_hWnd, nCell);
    DrawCellFrame(pDC, rc, rcCell.PtInRect(m_ptClick), bullet_symbol_page::kPageFrame);
    if (nCell == 0) {
        // The caption needs the page's own font, as the symbol face would turn its letters into
        // signs. The earlier font is selected again before returning.
        CFont* pOld = pDC->SelectObject(GetFont());
        CString strNone;
        strNone.LoadString(IDS_BULLET_NONE);
        DrawCentredText(pDC, rc, strNone);
        pDC->SelectObject(pOld);
        return;
    }
    const LISTLEVEL& level = m_pSheet->GetSymbolLevel();
    // Character and picture are the cell's own, but the positions come from the shared level, so a
    // customised indent shows in all seven cells. Items lie at 20, 45 and 70, with text lines at
    // the same height and 10 pixels below.
    const bullet_symbol_page::SymbolItems items{m_arrChars[nCell - 1], m_arrPictures[nCell - 1], level.fNumberPosition,
                                                level.fTextPosition, level.fTextIndent,
                                                bullet_symbol_page::kFirstItemY, bullet_symbol_page::kItemStep, 0};
    bullet_symbol_page::DrawSymbolItems(pDC, rc, bullet_draw::DialogFont(m_hWnd), items);
}
