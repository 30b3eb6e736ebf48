/*
 * Lets the user set the slide size and the orientations of slides and notes. The sizes live in
 * m_data in tenths of a millimetre; the edits show them in centimetres, and typed text, spin
 * clicks, list choices and orientation buttons change m_data first and then refresh the edits.
 * Typed text is read when a field loses the focus, and again on OK. The two orientation pictures
 * are painted by the dialog itself inside frames measured once at start-up.
 */
#include "app/PageSetupDlg.h"

#include <algorithm>
#include <utility>

#include "platform/base/Number.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace page_setup_dlg {

// Sizes in tenths of a millimetre, the larger side first.
const PageSizeEntry kPageSizes[kPageSizeCount] = {
    {1782, 2540, 1905}, {1783, 2540, 1429}, {1784, 2540, 1587}, {1785, 2540, 1905}, {1786, 3383, 2537},
    {1787, 3556, 2667}, {1788, 2751, 1905}, {1789, 3707, 2255}, {1790, 1991, 1493}, {1791, 2857, 1905},
    {1792, 2540, 1905}, {1793, 2032, 254},  {1794, 2970, 2099},
};

// A centimetre is 100 units, and one spin click moves a side by 10 units, which is 0.1 cm.
constexpr int kTenthMmPerCentimetre = 100;
constexpr int kTenthMmPerSpinStep = 10;
// The spins of width and height count whole centimetres.
constexpr int kSizeSpinLower = 2;
constexpr int kSizeSpinUpper = 143;
constexpr COLORREF kMaskRed = RGB(255, 0, 0);
// A typed 142.22 is 14221.999... in binary; the margin keeps it 14222 instead of one less.
constexpr double kRoundingMargin = 1e-6;

// The template's id, once the template and the pictures are registered.
UINT RegisteredTemplateId()
{
    // Called while the base class is being constructed, so the template and the pictures are
    // registered before the constructor's body loads the image list.
    RegisterPageSetupResources();
    return kIddPageSetup;
}

} // namespace page_setup_dlg

const PageSizeEntry* GetPageSizeTable() { return page_setup_dlg::kPageSizes; }

BEGIN_MESSAGE_MAP(CPageSetupDlg, CDialog)
    ON_CBN_SELCHANGE(kIdcSlideSizeList, OnSizeListChange)
    ON_EN_KILLFOCUS(kIdcSlideWidth, OnWidthKillFocus)
    ON_EN_KILLFOCUS(kIdcSlideHeight, OnHeightKillFocus)
    ON_EN_KILLFOCUS(kIdcStartNumber, OnStartNumberKillFocus)
    ON_NOTIFY(UDN_DELTAPOS, kIdcSlideWidthSpin, OnWidthSpin)
    ON_NOTIFY(UDN_DELTAPOS, kIdcSlideHeightSpin, OnHeightSpin)
    ON_BN_CLICKED(kIdcSlidePortrait, OnSlidePortrait)
    ON_BN_CLICKED(kIdcSlideLandscape, OnSlideLandscape)
    ON_BN_CLICKED(kIdcNotesPortrait, OnNotesPortrait)
    ON_BN_CLICKED(kIdcNotesLandscape, OnNotesLandscape)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CPageSetupDlg::CPageSetupDlg(CWnd* pParentWnd)
    : CDialog(page_setup_dlg::RegisteredTemplateId(), pParentWnd), m_pSizeTable(GetPageSizeTable())
{
    m_imageList.Create(kIdbPageOrientations, kPageOrientationImageSize, 0, page_setup_dlg::kMaskRed);
}

int CPageSetupDlg::FindSizeEntry(int nWidth, int nHeight)
{
    // The table holds the larger side first, so both orientations of a size find the same entry:
    // 1905 by 2540 is looked up as 2540 by 1905. That size stands at 0, 3 and 10, and the first
    // match, 0, is returned. A size not in the table gives kCustomPageSize.
    const int nLarger = std::max(nWidth, nHeight);
    const int nSmaller = std::min(nWidth, nHeight);
    const PageSizeEntry* pTable = GetPageSizeTable();
    for (int i = 0; i < kPageSizeCount; ++i) {
        if (pTable[i].nWidth == nLarger && pTable[i].nHeight == nSmaller)
            return i;
    }
    return kCustomPageSize;
}

int CPageSetupDlg::ParseSideText(LPCWSTR pszText, int nPrevious)
{
    // Text that gives no usable size keeps the previous one, so a side never leaves its limits
    // through typing. "25.4" becomes 2540; text after the number is ignored.
    if (pszText == nullptr)
        return nPrevious;
    LPCWSTR pszEnd = pszText;
    const double dCentimetres = WcsToDoubleDecimal(pszText, &pszEnd);
    // The end pointer has not moved, so the text does not begin with a number.
    if (pszEnd == pszText)
        return nPrevious;
    const double dTenthMm = dCentimetres * page_setup_dlg::kTenthMmPerCentimetre + page_setup_dlg::kRoundingMargin;
    // Compared as a double first, so that huge values never reach the integer conversion.
    if (!(dTenthMm >= kMinSlideSide && dTenthMm < kMaxSlideSide + 1))
        return nPrevious;
    return static_cast<int>(dTenthMm);
}

CString CPageSetupDlg::FormatSide(int nTenthMm)
{
    CString str;
    // Two decimals show a tenth of a millimetre exactly: 1905 becomes "19.05", and ParseSideText
    // turns that back into 1905.
    str.Format(u"%.2f", static_cast<double>(nTenthMm) / page_setup_dlg::kTenthMmPerCentimetre);
    return str;
}

BOOL CPageSetupDlg::OnInitDialog()
{
    // The base class runs the first data exchange, which attaches m_listSize; FillSizeList would
    // find no list before it.
    CDialog::OnInitDialog();
    m_strWidth = FormatSide(m_data.nWidth);
    m_strHeight = FormatSide(m_data.nHeight);
    m_nStartNumber = 1;
    FillSizeList();
    SetSpinRanges();
    // The slide buttons follow the size, while the notes buttons follow the stored orientation.
    CheckSlideOrientationFromSize();
    CheckRadioButton(kIdcNotesPortrait, kIdcNotesLandscape,
                     m_data.nNotesOrientation == kOrientationPortrait ? kIdcNotesPortrait : kIdcNotesLandscape);
    KeepPictureFrames();
    // The strings were set after the base class had filled the controls, so they are sent to the
    // edits here.
    UpdateData(/*bSaveAndValidate=*/FALSE);
    return TRUE;
}

void CPageSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kIdcSlideSizeList, m_listSize);
    DDX_Text(pDX, kIdcSlideWidth, m_strWidth);
    DDX_Text(pDX, kIdcSlideHeight, m_strHeight);
    DDX_Text(pDX, kIdcStartNumber, m_nStartNumber);
}

// A size typed and confirmed with Enter has not lost the focus yet: it counts as well.
void CPageSetupDlg::OnOK()
{
    // Both sides are applied before the base class runs its exchange, so that it reads back the
    // checked and reformatted text.
    ApplySideText(kIdcSlideWidth, &m_data.nWidth);
    ApplySideText(kIdcSlideHeight, &m_data.nHeight);
    CDialog::OnOK();
}

void CPageSetupDlg::FillSizeList()
{
    if (m_listSize.GetSafeHwnd() == nullptr)
        return;
    m_listSize.ResetContent();
    // The entries are added in table order, because OnSizeListChange uses the list position as the
    // table index.
    for (int i = 0; i < kPageSizeCount; ++i) {
        CString strText;
        (void)strText.LoadString(m_pSizeTable[i].nStringId);
        m_listSize.AddString(strText);
    }
    m_listSize.SetCurSel(FindSizeEntry(m_data.nWidth, m_data.nHeight));
}

void CPageSetupDlg::SetSpinRanges()
{
    const struct {
        UINT nID;
        int nLower;
        int nUpper;
    } kRanges[] = {{kIdcSlideWidthSpin, page_setup_dlg::kSizeSpinLower, page_setup_dlg::kSizeSpinUpper},
                   {kIdcSlideHeightSpin, page_setup_dlg::kSizeSpinLower, page_setup_dlg::kSizeSpinUpper},
                   {kIdcStartNumberSpin, 0, kMaxStartNumber}};
    for (const auto& range : kRanges) {
        // A spin missing from the template is passed over.
        if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(range.nID)))
            pSpin->SetRange32(range.nLower, range.nUpper);
    }
}

void CPageSetupDlg::KeepPictureFrames()
{
    const std::pair<UINT, CRect*> kFrames[] = {{kIdcSlideOrientationPicture, &m_rcSlidePicture},
                                               {kIdcNotesOrientationPicture, &m_rcNotesPicture}};
    for (const auto& [nID, prc] : kFrames) {
        // The rectangle starts empty, so a missing frame is simply not painted. Window positions
        // come in screen coordinates and are converted because OnPaint draws in client
        // coordinates.
        prc->SetRectEmpty();
        if (CWnd* pFrame = GetDlgItem(nID)) {
            pFrame->GetWindowRect(prc);
            ScreenToClient(prc);
        }
    }
}

void CPageSetupDlg::ShowSizes()
{
    // Rewrites both edits, and with that drops any text not yet read; it is meant for changes that
    // come from outside the edits.
    m_strWidth = FormatSide(m_data.nWidth);
    m_strHeight = FormatSide(m_data.nHeight);
    SetDlgItemText(kIdcSlideWidth, m_strWidth);
    SetDlgItemText(kIdcSlideHeight, m_strHeight);
}

void CPageSetupDlg::CheckSlideOrientationFromSize()
{
    CheckRadioButton(kIdcSlidePortrait, kIdcSlideLandscape,
                     m_data.nWidth < m_data.nHeight ? kIdcSlidePortrait : kIdcSlideLandscape);
}

void CPageSetupDlg::ApplySideText(UINT nEditId, int* pnSide)
{
    // The pointer must be the side that belongs to the edit. Refused text is replaced by the old
    // size: "abc" typed over 1905 shows "19.05" again.
    CString strText;
    GetDlgItemText(static_cast<int>(nEditId), strText);
    *pnSide = ParseSideText(strText, *pnSide);
    // Only this edit shows its size again: the other may hold text not yet read.
    CString& strShown = nEditId == kIdcSlideWidth ? m_strWidth : m_strHeight;
    strShown = FormatSide(*pnSide);
    SetDlgItemText(static_cast<int>(nEditId), strShown);
    CheckSlideOrientationFromSize();
}

void CPageSetupDlg::StepSide(int* pnSide, int nDelta)
{
    // Computed in 64 bits so that a large delta cannot overflow before the limits are applied.
    // From 2540, a delta of 1 gives 2550, shown as "25.50".
    const long long nNew = static_cast<long long>(*pnSide) + static_cast<long long>(nDelta) * page_setup_dlg::kTenthMmPerSpinStep;
    *pnSide = static_cast<int>(std::clamp<long long>(nNew, kMinSlideSide, kMaxSlideSide));
    ShowSizes();
    CheckSlideOrientationFromSize();
}

void CPageSetupDlg::SwapSidesFor(int nOrientation)
{
    m_data.nSlideOrientation = nOrientation;
    const bool bPortrait = nOrientation == kOrientationPortrait;
    // Swaps just when the sides do not yet fit the orientation: portrait turns 2540 by 1905 into
    // 1905 by 2540, and a second click on portrait changes nothing. For a square the swap has no
    // effect.
    if (bPortrait ? m_data.nWidth >= m_data.nHeight : m_data.nWidth < m_data.nHeight)
        std::swap(m_data.nWidth, m_data.nHeight);
    ShowSizes();
    // The background need not be erased, since PaintPicture covers its whole frame.
    Invalidate(/*bErase=*/FALSE);
}

void CPageSetupDlg::OnSizeListChange()
{
    const int nEntry = m_listSize.GetCurSel();
    // No selection is -1, and an entry past the table has no size of its own; both leave the sides
    // as they are.
    if (nEntry < 0 || nEntry >= kPageSizeCount)
        return;
    m_data.nWidth = m_pSizeTable[nEntry].nWidth;
    m_data.nHeight = m_pSizeTable[nEntry].nHeight;
    ShowSizes();
}

void CPageSetupDlg::OnWidthKillFocus() { ApplySideText(kIdcSlideWidth, &m_data.nWidth); }
void CPageSetupDlg::OnHeightKillFocus() { ApplySideText(kIdcSlideHeight, &m_data.nHeight); }

void CPageSetupDlg::OnStartNumberKillFocus()
{
    BOOL bNumber = FALSE;
    const UINT nValue = GetDlgItemInt(kIdcStartNumber, &bNumber, /*bSigned=*/FALSE);
    // An empty or unreadable field is left alone here; a number above the maximum is set back to
    // 1.
    if (bNumber && nValue > static_cast<UINT>(kMaxStartNumber))
        SetDlgItemInt(kIdcStartNumber, 1, /*bSigned=*/FALSE);
}

void CPageSetupDlg::OnWidthSpin(NMHDR* pNotify, LRESULT* pResult)
{
    // The sign of iDelta gives the direction. The result 0 lets the spin control carry out its own
    // move as well.
    StepSide(&m_data.nWidth, reinterpret_cast<NMUPDOWN*>(pNotify)->iDelta);
    *pResult = 0;
}

void CPageSetupDlg::OnHeightSpin(NMHDR* pNotify, LRESULT* pResult)
{
    StepSide(&m_data.nHeight, reinterpret_cast<NMUPDOWN*>(pNotify)->iDelta);
    *pResult = 0;
}

void CPageSetupDlg::OnSlidePortrait() { SwapSidesFor(kOrientationPortrait); }
void CPageSetupDlg::OnSlideLandscape() { SwapSidesFor(kOrientationLandscape); }

void CPageSetupDlg::OnNotesPortrait()
{
    // The notes orientation is independent of the slide size, so no sides are swapped and a
    // repaint is enough.
    m_data.nNotesOrientation = kOrientationPortrait;
    Invalidate(/*bErase=*/FALSE);
}

void CPageSetupDlg::OnNotesLandscape()
{
    m_data.nNotesOrientation = kOrientationLandscape;
    Invalidate(/*bErase=*/FALSE);
}

void CPageSetupDlg::OnPaint()
{
    // Must be created even if both frames are empty: it marks the window as painted, and without
    // it WM_PAINT would keep coming.
    CPaintDC dc(this);
    PaintPicture(&dc, m_rcSlidePicture, m_data.nSlideOrientation);
    PaintPicture(&dc, m_rcNotesPicture, m_data.nNotesOrientation);
}

// The picture is drawn in a memory bitmap of the frame's size on the button face, centred,
// and copied into the frame at once.
void CPageSetupDlg::PaintPicture(CDC* pDC, const CRect& rcFrame, int nOrientation)
{
    if (rcFrame.IsRectEmpty())
        return;
    CDC dcMemory;
    // If the context or the bitmap cannot be made, the frame is skipped for this paint.
    if (!dcMemory.CreateCompatibleDC(pDC))
        return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, rcFrame.Width(), rcFrame.Height()))
        return;
    CBitmap* pOld = dcMemory.SelectObject(&bitmap);
    dcMemory.FillSolidRect(0, 0, rcFrame.Width(), rcFrame.Height(), GetSysColor(COLOR_BTNFACE));
    const int nImage = nOrientation == kOrientationPortrait ? 0 : 1;
    // In a frame smaller than the image the offset turns negative and the bitmap's edges cut the
    // image off evenly.
    const CPoint ptImage((rcFrame.Width() - kPageOrientationImageSize) / 2,
                         (rcFrame.Height() - kPageOrientationImageSize) / 2);
    m_imageList.Draw(&dcMemory, nImage, ptImage, ILD_TRANSPARENT);
    pDC->BitBlt(rcFrame.left, rcFrame.top, rcFrame.Width(), rcFrame.Height(), &dcMemory, 0, 0, SRCCOPY);
    // Frees the bitmap from the context before its destructor, which runs ahead of the context's,
    // deletes it.
    dcMemory.SelectObject(pOld);
}
