#include "graphics/PageUtubeDlg.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "platform/base/Number.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace {

constexpr UINT IDS_SEGMENT_UNIT = 33988;
constexpr UINT kLastStartEdit = IDC_UTUBE_START_FIRST + kUtubeSegments - 1;
constexpr UINT kLastEndEdit = IDC_UTUBE_END_FIRST + kUtubeSegments - 1;
constexpr UINT kLastFillButton = IDC_UTUBE_FILL_FIRST + kUtubeSegments - 1;

const CDialogTemplate& UtubeTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"填充", 250, 180, WS_CHILD | DS_SETFONT);
        static const LPCWSTR kNames[] = {u"第一段", u"第二段", u"第三段", u"第四段"};
        d.AddLabel(u"填充段数：", IDC_STATIC, 7, 9, 44, 8);
        d.AddEdit(IDC_UTUBE_COUNT, 54, 7, 50, 13);
        for (int i = 0; i < kUtubeSegments; ++i) {
            const int y = 30 + 22 * i;
            d.AddLabel(kNames[i], IDC_STATIC, 7, y + 2, 30, 8);
            d.AddEdit(IDC_UTUBE_START_FIRST + i, 40, y, 44, 13);
            d.AddEdit(IDC_UTUBE_END_FIRST + i, 90, y, 44, 13);
            d.AddControl(u"STATIC", u"", IDC_UTUBE_SWATCH_FIRST + i, SS_BLACKFRAME, 140, y, 50, 13);
            d.AddPushButton(u"填充...", IDC_UTUBE_FILL_FIRST + i, 196, y, 46, 13);
        }
        d.AddGroupBox(u"液面", IDC_STATIC, 7, 120, 236, 28);
        d.AddRadioButton(u"水平液面", IDC_UTUBE_FLAT, 14, 133, 60, 10, true);
        d.AddRadioButton(u"凸液面", IDC_UTUBE_CONVEX, 90, 133, 60, 10);
        d.AddRadioButton(u"凹液面", IDC_UTUBE_CONCAVE, 166, 133, 60, 10);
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
}

void CPageUtubeDlg::Attach(SUtubeFillFields* pFields, SFillStyle* pFills)
{
    m_pFields = pFields;
    m_pFills = pFills;
    if (pFields != nullptr)
        std::memcpy(&m_fieldsCopy, pFields, sizeof(SUtubeFillFields));
    if (pFills != nullptr)
        std::memcpy(m_fillsCopy, pFills, sizeof(m_fillsCopy));
}

void CPageUtubeDlg::OnCancel()
{
    if (m_pFields != nullptr)
        std::memcpy(m_pFields, &m_fieldsCopy, sizeof(SUtubeFillFields));
    if (m_pFills != nullptr)
        std::memcpy(m_pFills, m_fillsCopy, sizeof(m_fillsCopy));
}

BOOL CPageUtubeDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_pFields == nullptr)
        return TRUE;
    UINT nRadio = IDC_UTUBE_FLAT;
    if (m_pFields->nMeniscus == kMeniscusConvex)
        nRadio = IDC_UTUBE_CONVEX;
    else if (m_pFields->nMeniscus == kMeniscusConcave)
        nRadio = IDC_UTUBE_CONCAVE;
    CheckRadioButton(IDC_UTUBE_FLAT, IDC_UTUBE_CONCAVE, static_cast<int>(nRadio));
    ShowFields();
    return TRUE;
}

double* CPageUtubeDlg::FieldOf(UINT nID) const
{
    if (m_pFields == nullptr)
        return nullptr;
    if (nID >= IDC_UTUBE_START_FIRST && nID <= kLastStartEdit)
        return &m_pFields->arrSegments[nID - IDC_UTUBE_START_FIRST][0];
    if (nID >= IDC_UTUBE_END_FIRST && nID <= kLastEndEdit)
        return &m_pFields->arrSegments[nID - IDC_UTUBE_END_FIRST][1];
    return nullptr;
}

void CPageUtubeDlg::ShowFields()
{
    if (m_pFields == nullptr)
        return;
    m_bShowingFields = TRUE;
    SetDlgItemText(IDC_UTUBE_COUNT, FormatNumberWithUnit(m_pFields->nFilledSegments, u"%.0f", IDS_SEGMENT_UNIT));
    for (int i = 0; i < kUtubeSegments; ++i) {
        for (int nEnd = 0; nEnd < 2; ++nEnd) {
            CString str;
            str.Format(u"%.2f", std::trunc(m_pFields->arrSegments[i][nEnd] * 100) / 100);
            SetDlgItemText(static_cast<int>((nEnd == 0 ? IDC_UTUBE_START_FIRST : IDC_UTUBE_END_FIRST) + i), str);
        }
        const BOOL bFilled = m_pFields->nFilledSegments > i;
        for (UINT nFirst : {IDC_UTUBE_START_FIRST, IDC_UTUBE_END_FIRST, IDC_UTUBE_SWATCH_FIRST, IDC_UTUBE_FILL_FIRST})
            property_pages::EnableControl(m_hWnd, nFirst + static_cast<UINT>(i), bFilled);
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
    double* pField = FieldOf(nID);
    if (pField == nullptr)
        return;
    *pField = std::clamp(*pField, 0.0, 1.0);
    ShowFields();
}

void CPageUtubeDlg::OnCountChanged()
{
    if (m_bShowingFields || m_pFields == nullptr)
        return;
    m_pFields->nFilledSegments = static_cast<int>(_wtol(ReadItemText(m_hWnd, IDC_UTUBE_COUNT)));
}

void CPageUtubeDlg::OnCountLeft()
{
    if (m_pFields == nullptr)
        return;
    m_pFields->nFilledSegments = std::min(m_pFields->nFilledSegments, kUtubeSegments);
    ShowFields();
    RepaintSwatches();
}

void CPageUtubeDlg::OnMeniscus(UINT nID)
{
    if (m_pFields == nullptr)
        return;
    m_pFields->nMeniscus = nID == IDC_UTUBE_CONVEX ? kMeniscusConvex : nID == IDC_UTUBE_CONCAVE ? kMeniscusConcave : kMeniscusFlat;
}

void CPageUtubeDlg::OnFillButton(UINT nID)
{
    if (m_pFills == nullptr)
        return;
    CAttribSheetDlg sheet(this);
    CFillBrushPage page;
    page.Attach(&m_pFills[nID - IDC_UTUBE_FILL_FIRST], nullptr);
    sheet.AddPage(&page, kAttribPageOther, IDD_FILL_BRUSH_PAGE, IDS_FILL_GROUP, 0, 0);
    sheet.DoModal();
    // The fill page has put its own copy back when it was cancelled.
    RepaintSwatches();
}

CRect CPageUtubeDlg::SwatchRect(int nSegment) const
{
    return property_pages::ControlRect(m_hWnd, IDC_UTUBE_SWATCH_FIRST + static_cast<UINT>(nSegment));
}

void CPageUtubeDlg::RepaintSwatches()
{
    for (int i = 0; i < kUtubeSegments; ++i) {
        const CRect rc = SwatchRect(i);
        InvalidateRect(&rc, /*bErase=*/FALSE);
    }
}

void CPageUtubeDlg::DrawSwatches(CDC* pDC) const
{
    if (m_pFills == nullptr)
        return;
    for (int i = 0; i < kUtubeSegments; ++i) {
        CRect rc = SwatchRect(i);
        rc.DeflateRect(1, 1);
        CBrush brush;
        if (!rc.IsRectEmpty() && CreateStyleBrush(brush, m_pFills[i]))
            pDC->FillRect(&rc, &brush);
    }
}

void CPageUtubeDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawSwatches(&dc);
}
