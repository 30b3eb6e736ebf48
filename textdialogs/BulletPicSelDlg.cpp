/*
 * Lists the image files of one folder, shows them as a scrolling grid of thumbnails and keeps the
 * path of the chosen one. The constructor reads the folder once, before there is a window;
 * OnInitDialog then caches the cell rectangles that painting and clicks share. m_nFirstRow ties
 * cells to list entries: the scroll bar, the wheel and an import change it, and DrawGrid and
 * OnLButtonDown both add it to the cell index. m_ptClick marks the framed cell, while m_strChosen
 * holds the result.
 */
#include "textdialogs/BulletPicSelDlg.h"

#include <algorithm>

#include "graphics/GraphicServices.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/base/ShellFileOperation.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinMessages.h"
#include "textdialogs/BulletDialogIds.h"
#include "textdialogs/BulletDrawing.h"

namespace bullet_picture_select {

// The order here is the order of the grid: the gif files come first, then the jpg files, and so
// on.
constexpr LPCWSTR kPatterns[] = {u"*.gif", u"*.jpg", u"*.tif", u"*.bmp", u"*.emf", u"*.wmf", u"*.ico", u"*.png", u"*.exif"};
constexpr LPCWSTR kFolderName = u"BULLETS\\";
constexpr int kThumbnail = 20;
constexpr int kLineRows = 1;
constexpr int kPageRows = 5;
constexpr int kWheelRows = 5;
constexpr int kSelectedFrame = 2;

const CDialogTemplate& Template()
{
    // Built on the first call and kept for the life of the program, because the registration and
    // the dialog's base class are handed its address.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"图片项目符号", 200, 190, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER);
        d.AddLabel(u"搜索文字:", IDC_STATIC, 7, 9, 40, 9);
        d.AddEdit(IDC_BULLET_EDIT_FIRST, 48, 7, 80, 13);
        d.AddPushButton(u"搜索(&S)...", IDC_BULLET_CUSTOMIZE, 134, 7, 58, 14);
        bullet_draw::AddPlaceholder(d, IDC_BULLET_PICTURE_AREA, 7, 26, 174, 136);
        for (int i = 0; i < kPictureCells; ++i) {
            // Cells run left to right, then down. Cell 7 is column 1, row 2, so it lies at x = 9 +
            // 57 = 66 and y = 28 + 66 = 94.
            const int x = 9 + (i % kPictureColumns) * 57;
            const int y = 28 + (i / kPictureColumns) * 33;
            bullet_draw::AddPlaceholder(d, bullet_draw::CellId(i), x, y, 55, 31);
        }
        // Starts at x = 181, where the picture area ends (7 + 174), and has the same top and
        // height, so the bar sits flush against the grid.
        bullet_draw::AddPlaceholder(d, IDC_BULLET_SCROLL_PLACE, 181, 26, 10, 136);
        d.AddPushButton(u"导入(&I)...", IDC_BULLET_BUTTON_2, 7, 169, 50, 14);
        d.AddDefPushButton(u"确定", IDOK, 86, 169, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 142, 169, 50, 14);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_BULLET_PICTURE_SELECT, &Template());
    return true;
}();

CString DefaultFolder()
{
    CString strFolder = lumora::ProgramFolder();
    // Either kind of separator counts as present. An empty program folder gets none, which leaves
    // the relative path "BULLETS\".
    if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] != u'/' && strFolder[strFolder.GetLength() - 1] != u'\\')
        strFolder += u"\\";
    return strFolder + kFolderName;
}

} // namespace bullet_picture_select

BEGIN_MESSAGE_MAP(CBulletScrollStrip, CWnd)
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

void CBulletScrollStrip::OnVScroll(UINT nCode, UINT nPos, CScrollBar* /*pBar*/)
{
    // Windows sends the messages of a WS_VSCROLL bar to the window that owns it, here the strip,
    // so without this relay the dialog would not hear of them.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, nPos), reinterpret_cast<LPARAM>(m_hWnd));
}

BEGIN_MESSAGE_MAP(CBulletPicSelDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_BN_CLICKED(IDC_BULLET_BUTTON_2, OnImport)
END_MESSAGE_MAP()

CBulletPicSelDlg::CBulletPicSelDlg(CWnd* pParentWnd)
    : CBulletPicSelDlg(pParentWnd, bullet_picture_select::DefaultFolder())
{
}

// The folder is put straight before patterns and file names, hence the need for a trailing
// separator. A path longer than MAX_PATH - 1 characters is cut.
CBulletPicSelDlg::CBulletPicSelDlg(CWnd* pParentWnd, const CString& strFolder)
    : CDialog(&bullet_picture_select::Template(), pParentWnd), m_strFolder(strFolder.Left(MAX_PATH - 1))
{
    (void)bullet_picture_select::g_bRegistered;
    // The list has to be filled before the first entry can be preselected. With that entry chosen,
    // OK without a click yields the first picture, which matches the cell framed at the start; an
    // empty folder leaves the choice empty.
    FillList();
    if (GetPictureCount() > 0)
        m_strChosen = m_arrPictures[0];
}

// The folder's pictures, pattern by pattern; the process's current folder stays as it is.
void CBulletPicSelDlg::FillList()
{
    for (LPCWSTR pszPattern : bullet_picture_select::kPatterns) {
        CFileFind find;
        BOOL bMore = find.FindFile(m_strFolder + pszPattern);
        while (bMore) {
            // FindNextFile loads an entry and tells whether another follows. The last file is
            // therefore handled in the pass that sets bMore to FALSE, and testing bMore before the
            // Add would lose it.
            bMore = find.FindNextFile();
            if (!find.IsDirectory())
                m_arrPictures.Add(m_strFolder + find.GetFileName());
        }
    }
}

BOOL CBulletPicSelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The rectangles are in the dialog's client coordinates, the same as mouse points, so clicks
    // can be tested against them directly.
    for (int i = 0; i < kPictureCells; ++i)
        m_arrCells[i] = bullet_draw::CellRect(m_hWnd, i);
    m_rcArea = bullet_draw::ItemRect(m_hWnd, IDC_BULLET_PICTURE_AREA);
    m_ptClick = m_arrCells[0].TopLeft();
    const CRect rcBar = bullet_draw::ItemRect(m_hWnd, IDC_BULLET_SCROLL_PLACE);
    // The strip takes the placeholder's rectangle and must be created before UpdateScrollBar,
    // which does nothing while the strip has no window.
    m_scrollStrip.CreateEx(0, AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE | WS_VSCROLL, rcBar, this, IDC_BULLET_SCROLL);
    UpdateScrollBar();
    return TRUE;
}

void CBulletPicSelDlg::UpdateScrollBar()
{
    HWND hBar = m_scrollStrip.m_hWnd;
    if (hBar == nullptr)
        return;
    ::SetScrollRange(hBar, SB_VERT, 0, GetLastFirstRow(), FALSE);
    ::SetScrollPos(hBar, SB_VERT, m_nFirstRow, TRUE);
}

void CBulletPicSelDlg::ScrollToRow(int nRow)
{
    // 20 pictures fill (20 + 2) / 3 = 7 rows, so the last first row is 7 - 4 = 3. With 12 or fewer
    // the result is 0 or less and the grid stays put.
    const int nLast = GetLastFirstRow();
    if (nLast <= 0)
        return;
    // The callers pass unchecked targets such as row -5; they are limited here. std::clamp needs 0
    // <= nLast, which the return above ensures.
    m_nFirstRow = std::clamp(nRow, 0, nLast);
    UpdateScrollBar();
    InvalidateRect(&m_rcArea, FALSE);
}

void CBulletPicSelDlg::OnVScroll(UINT nCode, UINT nPos, CScrollBar* /*pBar*/)
{
    using namespace bullet_picture_select;
    switch (nCode) {
    case SB_LINEUP: ScrollToRow(m_nFirstRow - kLineRows); break;
    case SB_LINEDOWN: ScrollToRow(m_nFirstRow + kLineRows); break;
    case SB_PAGEUP: ScrollToRow(m_nFirstRow - kPageRows); break;
    case SB_PAGEDOWN: ScrollToRow(m_nFirstRow + kPageRows); break;
    // The grid follows the thumb while it is dragged, so the final position message needs no case
    // of its own.
    case SB_THUMBTRACK: ScrollToRow(static_cast<int>(nPos)); break;
    default: break;
    }
}

// Only the sign of zDelta counts: one message moves kWheelRows rows however large the turn, up to
// the ends of the list.
BOOL CBulletPicSelDlg::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    // A turn towards the user (negative) shows later rows.
    if (zDelta < 0)
        ScrollToRow(m_nFirstRow + bullet_picture_select::kWheelRows);
    else if (zDelta > 0)
        ScrollToRow(m_nFirstRow - bullet_picture_select::kWheelRows);
    return TRUE;
}

void CBulletPicSelDlg::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    for (int i = 0; i < kPictureCells; ++i) {
        if (!m_arrCells[i].PtInRect(point))
            continue;
        m_ptClick = point;
        // Must match the formula in DrawGrid, or a click would choose another picture than the one
        // shown. Cell 4 with first row 2 is entry 4 + 3 * 2 = 10.
        const int nEntry = i + kPictureColumns * m_nFirstRow;
        // A click in a cell past the end of the list empties the choice, so callers can get an
        // empty path.
        m_strChosen = nEntry < GetPictureCount() ? m_arrPictures[nEntry] : CString();
        InvalidateRect(&m_rcArea, FALSE);
        return;
    }
}

void CBulletPicSelDlg::OnImport()
{
    CString strTitle;
    strTitle.LoadString(IDS_BULLET_PICTURE_TITLE);
    const CString strPicked = BrowsePictureFile(strTitle);
    if (strPicked.IsEmpty())
        return;
    // Double-NUL-terminated name lists.
    CString strFrom = strPicked + CString(u'\0', 1);
    CString strTo = m_strFolder + CString(u'\0', 1);
    SHFILEOPSTRUCTW op{};
    op.hwnd = m_hWnd;
    op.wFunc = FO_COPY;
    // The appended NUL and the string's own terminator together end each list. op holds bare
    // pointers, so both strings must live until the call returns.
    op.pFrom = strFrom.GetString();
    op.pTo = strTo.GetString();
    op.fFlags = FOF_SIMPLEPROGRESS;
    op.lpszProgressTitle = u"Copy File";
    // A copy that the user breaks off can still return 0, so the abort flag is tested as well.
    // Either way the list and the choice stay as they were.
    if (SHFileOperationW(&op) != 0 || op.fAnyOperationsAborted)
        return;
    m_arrPictures.Add(strPicked);
    // Shows the end of the list, where the new entry is. With 9 or fewer pictures GetLastFirstRow
    // is negative, for example (9 + 2) / 3 - 4 = -1, and the first row must not go below 0.
    m_nFirstRow = std::max(0, GetLastFirstRow());
    UpdateScrollBar();
    m_ptClick = m_arrCells[kPictureCells - 1].TopLeft();
    m_strChosen = strPicked;
    InvalidateRect(&m_rcArea, FALSE);
}

void CBulletPicSelDlg::OnPaint()
{
    CPaintDC dc(this);
    bullet_draw::DrawOffscreen(&dc, m_rcArea, [this](CDC* pDC, const CRect& rc) { DrawGrid(pDC, rc); });
}

void CBulletPicSelDlg::DrawGrid(CDC* pDC, const CRect& /*rcArea*/)
{
    using namespace bullet_picture_select;
    for (int i = 0; i < kPictureCells; ++i) {
        CRect rcCell = m_arrCells[i];
        // The offscreen surface has its origin at the area's corner, so drawing needs shifted
        // rectangles. The frame test below uses the unshifted one, because m_ptClick is in client
        // coordinates.
        rcCell.OffsetRect(-m_rcArea.left, -m_rcArea.top);
        bullet_draw::DrawCellFrame(pDC, rcCell, m_arrCells[i].PtInRect(m_ptClick), kSelectedFrame);
        const int nEntry = i + kPictureColumns * m_nFirstRow;
        // Cells past the end keep their frame but get no picture.
        if (nEntry >= GetPictureCount())
            continue;
        const CPoint ptCentre = rcCell.CenterPoint();
        const CRect rcThumb(ptCentre.x - kThumbnail / 2, ptCentre.y - kThumbnail / 2, ptCentre.x + kThumbnail / 2,
                            ptCentre.y + kThumbnail / 2);
        bullet_draw::DrawPicture(pDC, m_arrPictures[nEntry], rcThumb);
    }
}
