/*
 * Edits a U-tube's segment ends, segment count, meniscus and fills directly in the records given
 * to Attach, which must be called before the page opens. Control ids run in consecutive groups of
 * four, so an id becomes a segment number by subtracting the group's first id. Change handlers
 * store what is typed, the handlers for leaving a field bring it into range, and UpdateControls
 * writes the records back to the controls. The page paints the fill samples itself, over the
 * swatch controls.
 */
#include "graphics/PageUtubeDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Number.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace {

constexpr UINT IDS_SEGMENT_UNIT = 33988;
constexpr UINT kLastStartEdit = IDC_UTUBE_START_FIRST + kUtubeSegments - 1;
constexpr UINT kLastEndEdit = IDC_UTUBE_END_FIRST + kUtubeSegments - 1;
constexpr UINT kLastFillButton = IDC_UTUBE_FILL_FIRST + kUtubeSegments - 1;

const CDialogTemplate& UtubeTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"填充", 250, 209, WS_CHILD | DS_SETFONT);
        static const LPCWSTR kNames[] = {u"第一段", u"第二段", u"第三段", u"第四段"};
        d.AddGroupBox(u"U型管", IDC_STATIC, 7, 4, 236, 128);
        d.AddLabel(u"填充段数：", IDC_STATIC, 14, 18, 44, 8);
        d.AddEdit(IDC_UTUBE_COUNT, 60, 16, 50, 13, ES_NUMBER | ES_AUTOHSCROLL);
        d.AddLabel(u"起始：", IDC_STATIC, 50, 36, 40, 8);
        d.AddLabel(u"终止", IDC_STATIC, 100, 36, 40, 8);
        d.AddLabel(u"填充:", IDC_STATIC, 150, 36, 40, 8);
        for (int i = 0; i < kUtubeSegments; ++i) {
            // Rows start at 48, 68, 88 and 108 units, so the last edit ends at 121, inside the
            // group box that ends at 132.
            const int y = 48 + 20 * i;
            d.AddLabel(kNames[i], IDC_STATIC, 14, y + 2, 30, 8);
            d.AddEdit(IDC_UTUBE_START_FIRST + i, 50, y, 44, 13);
            d.AddEdit(IDC_UTUBE_END_FIRST + i, 100, y, 44, 13);
            d.AddControl(u"STATIC", u"", IDC_UTUBE_SWATCH_FIRST + i, SS_BLACKFRAME, 150, y, 50, 13);
            d.AddPushButton(u"...", IDC_UTUBE_FILL_FIRST + i, 206, y, 30, 13);
        }
        d.AddGroupBox(u"液面类型", IDC_STATIC, 7, 140, 236, 30);
        d.AddRadioButton(u"水平液面", IDC_UTUBE_FLAT, 14, 154, 60, 10, true);
        d.AddRadioButton(u"凸液面", IDC_UTUBE_CONVEX, 90, 154, 60, 10);
        d.AddRadioButton(u"凹液面", IDC_UTUBE_CONCAVE, 166, 154, 60, 10);
        return d;
    }();
    return t;
}

const bool g_bUtubeRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_UTUBE, &UtubeTemplate());
    return true;
}();

CString ReadItemText(HWND hDlg, UINT nID)
{
    // Longer text is cut to 63 units and a terminator. The zeroed buffer makes a failed read come
    // back as an empty string.
    WCHAR sz[64] = {};
    ::GetDlgItemTextW(hDlg, static_cast<int>(nID), sz, 64);
    return CString(sz);
}

} // namespace

BEGIN_MESSAGE_MAP(CPageUtubeDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_CONTROL_RANGE(EN_CHANGE, IDC_UTUBE_END_FIRST, kLastEndEdit, OnValueChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_UTUBE_START_FIRST, kLastStartEdit, OnValueChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_UTUBE_END_FIRST, kLastEndEdit, OnValueLeft)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_UTUBE_START_FIRST, kLastStartEdit, OnValueLeft)
    ON_EN_CHANGE(IDC_UTUBE_COUNT, OnCountChanged)
    ON_EN_KILLFOCUS(IDC_UTUBE_COUNT, OnCountLeft)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_UTUBE_FLAT, IDC_UTUBE_CONCAVE, OnMeniscus)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_UTUBE_FILL_FIRST, kLastFillButton, OnFillButton)
END_MESSAGE_MAP()

CPageUtubeDlg::CPageUtubeDlg() : CPropertyPage(&UtubeTemplate())
{
    (void)g_bUtubeRegistered;
    m_nIDTemplate = IDD_PAGE_UTUBE;
    std::memset(m_fillsCopy, 0, sizeof(m_fillsCopy));
}

void CPageUtubeDlg::Attach(UTUBEPARAM* pParam, SFillStyle* pFills)
{
    m_pParam = pParam;
    m_pFills = pFills;
    if (pParam != nullptr)
        std::memcpy(&m_paramCopy, pParam, sizeof(UTUBEPARAM));
    // Only the fills in use are copied, so the caller's array need not hold more than the count
    // says.
    if (pParam != nullptr && pFills != nullptr)
        std::copy(pFills, pFills + UtubeSegmentsInUse(*pParam), m_fillsCopy);
}

void CPageUtubeDlg::OnCancel()
{
    if (m_pParam == nullptr)
        return;
    // Restoring the block before the fills matters: if the count was 2 at Attach and was raised to
    // 4, only two fills were copied, and copying four back would overwrite the others with slots
    // that were never filled.
    std::memcpy(m_pParam, &m_paramCopy, sizeof(UTUBEPARAM));
    if (m_pFills != nullptr)
        std::copy(m_fillsCopy, m_fillsCopy + UtubeSegmentsInUse(*m_pParam), m_pFills);
}

BOOL CPageUtubeDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_pParam == nullptr)
        return TRUE;
    // The three checks are set one by one, so a surface type outside the known three leaves all
    // the buttons unchecked.
    CheckDlgButton(IDC_UTUBE_FLAT, m_pParam->surfaceType == kMeniscusFlat ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_UTUBE_CONVEX, m_pParam->surfaceType == kMeniscusConvex ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_UTUBE_CONCAVE, m_pParam->surfaceType == kMeniscusConcave ? BST_CHECKED : BST_UNCHECKED);
    UpdateControls();
    return TRUE;
}

// Maps an edit's id to the number it edits: 1184 is the start of segment 1 and 1178 its end,
// counting from 0. Other ids, or a page without a block, give null, which the callers take as
// nothing to do.
double* CPageUtubeDlg::FieldOf(UINT nID) const
{
    if (m_pParam == nullptr)
        return nullptr;
    if (nID >= IDC_UTUBE_START_FIRST && nID <= kLastStartEdit)
        return &m_pParam->segments[nID - IDC_UTUBE_START_FIRST][0];
    if (nID >= IDC_UTUBE_END_FIRST && nID <= kLastEndEdit)
        return &m_pParam->segments[nID - IDC_UTUBE_END_FIRST][1];
    return nullptr;
}

void CPageUtubeDlg::UpdateControls()
{
    if (m_pParam == nullptr)
        return;
    // Setting an edit's text raises EN_CHANGE at once. Without the flag, OnValueChanged would
    // parse the shortened text and store 0.12 over 0.129.
    m_bShowingFields = TRUE;
    SetDlgItemScaled(m_hWnd, IDC_UTUBE_COUNT, m_pParam->segmentCount, u"%.0f", IDS_SEGMENT_UNIT, 1);
    for (int i = 0; i < kUtubeSegments; ++i) {
        for (int nEnd = 0; nEnd < 2; ++nEnd) {
            // Two decimals, cut rather than rounded: 0.129 shows as 0.12.
            CString str;
            str.Format(u"%.2f", std::trunc(m_pParam->segments[i][nEnd] * 100) / 100);
            SetDlgItemText(static_cast<int>((nEnd == 0 ? IDC_UTUBE_START_FIRST : IDC_UTUBE_END_FIRST) + i), str);
        }
        // With a count of 2, rows 0 and 1 are enabled; rows 2 and 3 are disabled but still show
        // their stored fractions.
        const BOOL bInUse = m_pParam->segmentCount > i;
        for (UINT nFirst : {IDC_UTUBE_START_FIRST, IDC_UTUBE_END_FIRST, IDC_UTUBE_SWATCH_FIRST, IDC_UTUBE_FILL_FIRST})
            property_pages::EnableControl(m_hWnd, nFirst + static_cast<UINT>(i), bInUse);
    }
    m_bShowingFields = FALSE;
}

void CPageUtubeDlg::OnValueChanged(UINT nID)
{
    double* pField = FieldOf(nID);
    if (m_bShowingFields || pField == nullptr)
        return;
    // Any number while typing; leaving the field checks it.
    *pField = ParseDecimalText(ReadItemText(m_hWnd, nID));
}

void CPageUtubeDlg::OnValueLeft(UINT nID)
{
    // The clamp below turns 1.7 into 1 and -0.2 into 0. NaN is tested first because its
    // comparisons are all false and std::clamp would hand it back unchanged.
    double* pField = FieldOf(nID);
    if (pField == nullptr)
        return;
    *pField = std::isnan(*pField) ? 0.0 : std::clamp(*pField, 0.0, 1.0);
    // Shows the corrected number in place of the typed text. The stored value is not read back
    // from the field, so it keeps decimals that the field does not show.
    UpdateControls();
}

void CPageUtubeDlg::OnCountChanged()
{
    if (m_bShowingFields || m_pParam == nullptr)
        return;
    // Held within the four segments at once, so the tube never draws or stores more.
    const long nTyped = _wtol(ReadItemText(m_hWnd, IDC_UTUBE_COUNT));
    // The clamp comes before the cast: 300 becomes 4, while a direct cast to BYTE would give 44.
    // Text without leading digits counts as 0. Rows are enabled or disabled only when the field is
    // left.
    m_pParam->segmentCount = static_cast<BYTE>(std::clamp(nTyped, 0L, static_cast<long>(kUtubeSegments)));
}

void CPageUtubeDlg::OnCountLeft()
{
    if (m_pParam == nullptr)
        return;
    // A count above four that came in with the block has not passed through OnCountChanged if
    // nobody typed, so it is limited here too.
    if (m_pParam->segmentCount > kUtubeSegments)
        m_pParam->segmentCount = kUtubeSegments;
    UpdateControls();
    InvalidateBetweenControls();
}

void CPageUtubeDlg::OnMeniscus(UINT nID)
{
    if (m_pParam == nullptr)
        return;
    // An id other than the convex or concave button's selects the flat surface.
    m_pParam->surfaceType = nID == IDC_UTUBE_CONVEX ? kMeniscusConvex : nID == IDC_UTUBE_CONCAVE ? kMeniscusConcave : kMeniscusFlat;
}

void CPageUtubeDlg::OnFillButton(UINT nID)
{
    if (m_pFills == nullptr)
        return;
    CAttribSheetDlg sheet(this);
    CFillBrushPage page;
    // The fill page works directly on the caller's fill for this segment, so there is no result to
    // copy back after the sheet closes.
    page.Attach(&m_pFills[nID - IDC_UTUBE_FILL_FIRST], nullptr);
    sheet.AddPage(&page, kAttribPageOther, IDD_FILL_BRUSH_PAGE, IDS_FILL_GROUP, 0, 0);
    sheet.DoModal();
    // The fill page has put its own copy back when it was cancelled.
    InvalidateBetweenControls();
}

CRect CPageUtubeDlg::SwatchRect(int nSegment) const
{
    return property_pages::ControlRect(m_hWnd, IDC_UTUBE_SWATCH_FIRST + static_cast<UINT>(nSegment));
}

void CPageUtubeDlg::InvalidateBetweenControls()
{
    // The swatches stand in one column, so the rectangle from the first one's top left to the last
    // one's bottom right covers all four.
    CRect rc(SwatchRect(0).TopLeft(), SwatchRect(kUtubeSegments - 1).BottomRight());
    // Erasing is needed because DrawSwatches paints only segments in use; after the count drops,
    // the old fill would otherwise stay visible.
    InvalidateRect(&rc, /*bErase=*/TRUE);
}

void CPageUtubeDlg::DrawSwatches(CDC* pDC) const
{
    if (m_pParam == nullptr || m_pFills == nullptr)
        return;
    for (int i = 0; i < UtubeSegmentsInUse(*m_pParam); ++i) {
        const CRect rc = SwatchRect(i);
        if (rc.IsRectEmpty())
            continue;
        // The window colour goes down first and shows through wherever the fill style leaves
        // pixels unpainted.
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
        FillRectStyled(pDC, &rc, &m_pFills[i], nullptr);
    }
}

void CPageUtubeDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawSwatches(&dc);
}
