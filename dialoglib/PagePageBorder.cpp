// The margins page: the four margins and the gutter, checked as they are typed against the
// room the columns need; the gutter's side; the orientation, refused when the turned page
// has no room; the engine's default layout.

#include "dialoglib/PageSetSheet.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/PageSetupControls.h"
#include "mathkit/NumberFields.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace page_page_border {

constexpr COLORREF kNavy = RGB(0, 0, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr int kFrameInset = 3;
constexpr int kFrameWidth = 3;
// The list index is stored as gutterPos, so the order has to follow kGutterLeft, kGutterTop,
// kGutterRight.
constexpr UINT kGutterItems[] = {kIdsGutterLeft, kIdsGutterLeft + 1, kIdsGutterLeft + 2};

} // namespace page_page_border

// EN_CHANGE comes for text set by code as well as for typing, so lengths are set with m_bFilling
// raised and the change handlers return while it is. The EN_KILLFOCUS range takes in every id from
// bottom to top; OnLengthLeft drops those FieldOf does not know.
BEGIN_MESSAGE_MAP(CPagePageBorder, CPropertyPage)
    ON_WM_PAINT()
    ON_EN_CHANGE(IDC_PAGE_TOP, OnTopChanged)
    ON_EN_CHANGE(IDC_PAGE_LEFT, OnLeftChanged)
    ON_EN_CHANGE(IDC_PAGE_RIGHT, OnRightChanged)
    ON_EN_CHANGE(IDC_PAGE_GUTTER, OnGutterChanged)
    ON_EN_CHANGE(IDC_PAGE_BOTTOM, OnBottomChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PAGE_BOTTOM, IDC_PAGE_TOP, OnLengthLeft)
    ON_CBN_SELCHANGE(IDC_PAGE_GUTTER_POS, OnGutterPosChosen)
    ON_CBN_SELCHANGE(IDC_PAGE_APPLY_TO, OnApplyToChosen)
    ON_STN_CLICKED(IDC_PAGE_PORTRAIT, OnPortraitClicked)
    ON_STN_CLICKED(IDC_PAGE_LANDSCAPE, OnLandscapeClicked)
    ON_BN_CLICKED(IDC_PAGE_DEFAULT, OnDefault)
END_MESSAGE_MAP()

CPagePageBorder::CPagePageBorder(PAGE_LAYOUT* pLayout) : CPropertyPage(&PageMarginsTemplate()), m_pLayout(pLayout)
{
    m_nIDTemplate = IDD_PAGE_MARGINS;
}

BOOL CPagePageBorder::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_images.Create(IDB_PAGE_ORIENTATION, kOrientationImageSize, 0, RGB(255, 255, 255));
    InitPage();
    return TRUE;
}

// Runs at the start and again after OnDefault. Without the flag, each edit set here would be read
// back into the layout midway through the filling.
void CPagePageBorder::InitPage()
{
    using page_page_border::kGutterItems;
    m_bFilling = TRUE;
    FillComboFromStrings(m_hWnd, IDC_PAGE_GUTTER_POS, kGutterItems, static_cast<int>(std::size(kGutterItems)),
                         m_pLayout->gutterPos);
    FillApplyToItems(m_hWnd, IDC_PAGE_APPLY_TO, 2, m_pLayout->applyTo);
    ShowMargins();
    ShowLength(m_hWnd, IDC_PAGE_GUTTER, m_pLayout->gutter);
    m_bFilling = FALSE;
}

// The sheet's pages share one layout, so the scope may have changed on another page. CB_SETCURSEL
// sends no CBN_SELCHANGE, so OnApplyToChosen does not run.
BOOL CPagePageBorder::OnSetActive()
{
    ::SendDlgItemMessageW(m_hWnd, IDC_PAGE_APPLY_TO, CB_SETCURSEL, static_cast<WPARAM>(m_pLayout->applyTo), 0);
    return CPropertyPage::OnSetActive();
}

// Gives null for an id that is no length edit. OnMarginTyped and ShowMargins use the result
// without a test, so they must be given ids from this switch; OnLengthLeft tests it.
int* CPagePageBorder::FieldOf(UINT nId)
{
    switch (nId) {
    case IDC_PAGE_TOP: return &m_pLayout->marginTop;
    case IDC_PAGE_BOTTOM: return &m_pLayout->marginBottom;
    case IDC_PAGE_LEFT: return &m_pLayout->marginLeft;
    case IDC_PAGE_RIGHT: return &m_pLayout->marginRight;
    case IDC_PAGE_GUTTER: return &m_pLayout->gutter;
    default: return nullptr;
    }
}

void CPagePageBorder::ShowMargins()
{
    for (UINT nId : {IDC_PAGE_TOP, IDC_PAGE_BOTTOM, IDC_PAGE_LEFT, IDC_PAGE_RIGHT})
        ShowLength(m_hWnd, static_cast<int>(nId), *FieldOf(nId));
}

// A reduced value is written back into the edit at once, without the unit.
void CPagePageBorder::OnMarginTyped(UINT nId)
{
    if (m_bFilling)
        return;
    // The layout is edited in place, so its earlier state has to be copied first for
    // ReconcilePageLayout to work from.
    const PAGE_LAYOUT before = *m_pLayout;
    *FieldOf(nId) = GetDlgItemThousandths(m_hWnd, static_cast<int>(nId));
    // On 0 the text is left as typed, since setting it would move the caret while the user is
    // typing.
    if (ReconcilePageLayout(m_pLayout, &before) != 1)
        return;
    m_bFilling = TRUE;
    SetDlgItemThousandths(m_hWnd, static_cast<int>(nId), *FieldOf(nId));
    m_bFilling = FALSE;
}

// The bottom margin has its own limit here, without ReconcilePageLayout: what the height leaves
// after a top gutter, the top margin and the least text height. With height 297000, no top gutter
// and marginTop 25000 that is 259000, so a typed 260000 becomes 259000.
void CPagePageBorder::OnBottomChanged()
{
    if (m_bFilling)
        return;
    PAGE_LAYOUT& p = *m_pLayout;
    p.marginBottom = GetDlgItemThousandths(m_hWnd, IDC_PAGE_BOTTOM);
    // Computed as long long, because extreme values could overflow an int subtraction.
    const long long nMost = static_cast<long long>(p.height) - VerticalGutter(p) - p.marginTop - kPageLayoutMinExtent;
    if (p.marginBottom <= nMost)
        return;
    // nMost is below marginBottom here and so fits an int at the upper end; only the lower end
    // needs the clamp.
    p.marginBottom = static_cast<int>(std::max<long long>(nMost, INT_MIN));
    m_bFilling = TRUE;
    SetDlgItemThousandths(m_hWnd, IDC_PAGE_BOTTOM, p.marginBottom);
    m_bFilling = FALSE;
}

// Typing does not redraw the preview; leaving the edit does. The value is read before the text is
// rewritten with its unit, and m_bFilling keeps the new text from being taken for typing.
void CPagePageBorder::OnLengthLeft(UINT nId)
{
    int* pnField = FieldOf(nId);
    if (pnField == nullptr)
        return;
    *pnField = GetDlgItemThousandths(m_hWnd, static_cast<int>(nId));
    m_bFilling = TRUE;
    FormatDlgItemNumberWithUnit(m_hWnd, static_cast<int>(nId), kIdsLengthUnit);
    m_bFilling = FALSE;
    InvalidateDlgItem(m_hWnd, IDC_PAGE_MARGINS_PREVIEW);
}

void CPagePageBorder::OnGutterPosChosen()
{
    const int nPos = static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_PAGE_GUTTER_POS, CB_GETCURSEL, 0, 0));
    // Choosing the current side again ends here, and so does the -1 of a combo without a
    // selection.
    if (nPos < 0 || nPos == m_pLayout->gutterPos)
        return;
    const PAGE_LAYOUT before = *m_pLayout;
    m_pLayout->gutterPos = nPos;
    // The result is not needed, since the gutter is shown again whether or not it was reduced.
    ReconcilePageLayout(m_pLayout, &before);
    m_bFilling = TRUE;
    ShowLength(m_hWnd, IDC_PAGE_GUTTER, m_pLayout->gutter);
    m_bFilling = FALSE;
    InvalidateDlgItem(m_hWnd, IDC_PAGE_MARGINS_PREVIEW);
}

void CPagePageBorder::OnApplyToChosen()
{
    StoreApplyTo(m_hWnd, IDC_PAGE_APPLY_TO, *m_pLayout);
    InvalidateDlgItem(m_hWnd, IDC_PAGE_MARGINS_PREVIEW);
}

void CPagePageBorder::ChooseOrientation(int nOrientation)
{
    if (m_pLayout->orientation == nOrientation)
        return;
    const PAGE_LAYOUT before = *m_pLayout;
    // The new orientation has to be in the record before ReconcilePageLayout can judge it; a
    // refusal puts the old value back.
    m_pLayout->orientation = nOrientation;
    if (ReconcilePageLayout(m_pLayout, &before) == 1) {
        AfxMessageBox(kIdsOrientationRefused, MB_OK);
        m_pLayout->orientation = before.orientation;
    }
    // The margins are shown again on both paths, because ReconcilePageLayout had the whole record
    // to change.
    m_bFilling = TRUE;
    ShowMargins();
    m_bFilling = FALSE;
    RedrawPictures();
}

void CPagePageBorder::OnDefault()
{
    const KrvEngineInterface engine = KrvDlgEngine();
    if (engine.pfnGetDefaultPageLayout == nullptr)
        return;
    // The engine writes into the shared record itself, so the controls have to be refilled from it
    // afterwards.
    engine.pfnGetDefaultPageLayout(m_pLayout);
    InitPage();
    RedrawPictures();
}

// Both orientation pictures are redrawn, because the frame leaves one and appears on the other.
void CPagePageBorder::RedrawPictures()
{
    for (int nId : {static_cast<int>(IDC_PAGE_PORTRAIT), static_cast<int>(IDC_PAGE_LANDSCAPE),
                    static_cast<int>(IDC_PAGE_MARGINS_PREVIEW)})
        InvalidateDlgItem(m_hWnd, nId);
}

// nImage is both the picture's index and the orientation it stands for, 0 portrait or 1 landscape,
// so one comparison decides on the frame.
void CPagePageBorder::PaintOrientation(CDC* pDC, UINT nId, int nImage)
{
    using namespace page_page_border;
    CRect rc = DialogItemRect(m_hWnd, static_cast<int>(nId));
    pDC->FillSolidRect(&rc, kWhite);
    if (m_pLayout->orientation == nImage) {
        CRect rcFrame = rc;
        rcFrame.DeflateRect(kFrameInset, kFrameInset);
        pDC->FillSolidRect(&rcFrame, kNavy);
        rcFrame.DeflateRect(kFrameWidth, kFrameWidth);
        pDC->FillSolidRect(&rcFrame, kWhite);
    }
    const CPoint pt(rc.left + (rc.Width() - kOrientationImageSize) / 2, rc.top + (rc.Height() - kOrientationImageSize) / 2);
    m_images.Draw(pDC, nImage, pt, ILD_TRANSPARENT);
}

void CPagePageBorder::OnPaint()
{
    CPaintDC dc(this);
    PaintOrientation(&dc, IDC_PAGE_PORTRAIT, 0);
    PaintOrientation(&dc, IDC_PAGE_LANDSCAPE, 1);
    PaintPagePreview(&dc, m_hWnd, IDC_PAGE_MARGINS_PREVIEW, *m_pLayout, IDC_PAGE_APPLY_TO);
}
