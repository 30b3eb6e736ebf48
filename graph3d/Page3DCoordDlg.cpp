/*
 * Builds two property pages that edit a coordinate system in place: one for tick intervals,
 * counts, increments and visibility, the other for tick labels. Each page fills its controls from
 * the bound CCoordinate3D when it opens, then writes a change back as soon as an edit loses focus
 * or a button is clicked. Interval and increment edits also push a new scale into the surfaces of
 * that coordinate system. The axis page keeps a snapshot from binding time, from which the
 * attributes and surface scales can be put back. With no coordinate bound, the handlers leave
 * everything alone.
 */
#include "graph3d/Page3DCoordDlg.h"

#include <algorithm>
#include <cmath>

#include "graph3d/Coordinate3D.h"
#include "graph3d/Graph3DPreview.h"
#include "graph3d/Graphic3D.h"
#include "graphics/InvalidatePreviewFrame.h"
#include "platform/base/Number.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace page_3d_coord {

// These upper bounds close the message map ranges, so the control ids between each range's first
// id and its bound must stay reserved for controls that the same handler understands.
constexpr UINT kLastAxisEdit = IDC_AXIS3D_TICK_HEIGHT;
constexpr UINT kLastAxisCheck = IDC_AXIS3D_SHOW_MINOR + 2;
constexpr UINT kLastLabelRadio = IDC_LABEL3D_BELOW + 5;
// Lengths are stored in hundredths of a millimetre and shown in millimetres: a stored 1250 stands
// for 12.5 mm.
constexpr LONG kHundredths = 100;

// The template is a function-local static because its address is handed to the registration and to
// the page constructor, so it must outlive both calls. It is built on first use, which also makes
// it available during static initialisation.
const CDialogTemplate& AxisTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"坐标轴属性", 300, 200, WS_CHILD | DS_SETFONT);
        const LPCWSTR kColumns[3] = {u"X轴坐标参数", u"Y轴坐标参数", u"Z轴坐标参数"};
        const LPCWSTR kRows[6] = {u"大刻度间隔", u"小刻度个数", u"大刻度增量", u"坐标轴", u"大刻度", u"小刻度"};
        for (int c = 0; c < 3; ++c)
            d.AddLabel(kColumns[c], IDC_STATIC, 52 + 60 * c, 6, 56, 8);
        for (int r = 0; r < 6; ++r) {
            const int y = 18 + 18 * r;
            d.AddLabel(kRows[r], IDC_STATIC, 6, y + 2, 44, 8);
            for (int c = 0; c < 3; ++c) {
                const int x = 52 + 60 * c;
                // Ids are computed by row and column, so the three edit blocks must follow one
                // another in steps of three. Row 1, column 2 gives IDC_AXIS3D_INTERVAL + 5, which
                // the handlers address as IDC_AXIS3D_MINOR_COUNT + 2.
                if (r < 3)
                    d.AddEdit(IDC_AXIS3D_INTERVAL + 3 * r + c, x, y, 56, 13);
                else
                    d.AddCheckBox(u"显示", IDC_AXIS3D_SHOW_AXIS + 3 * (r - 3) + c, x, y, 50, 10);
            }
        }
        d.AddLabel(u"大刻度高", IDC_STATIC, 6, 130, 44, 8);
        d.AddEdit(IDC_AXIS3D_TICK_HEIGHT, 52, 128, 56, 13);
        d.AddLabel(u"毫米", IDC_STATIC, 112, 130, 20, 8);
        d.AddControl(u"STATIC", u"", IDC_GRAPH3D_PREVIEW, SS_BLACKFRAME, 6, 146, 288, 48);
        return d;
    }();
    return t;
}

const CDialogTemplate& LabelTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"刻度标注", 300, 200, WS_CHILD | DS_SETFONT);
        const LPCWSTR kDraw[3] = {u"画X轴刻度标注", u"画Y轴刻度标注", u"画Z轴刻度标注"};
        const LPCWSTR kPlace[3] = {u"X  轴标注位置", u"Y  轴标注位置", u"Z  轴标注位置"};
        const LPCWSTR kBelow[3] = {u"X轴下方", u"Y轴下方", u"Z轴下方"};
        const LPCWSTR kAbove[3] = {u"X轴上方", u"Y轴上方", u"Z轴上方"};
        for (int a = 0; a < 3; ++a) {
            const int y = 4 + 46 * a;
            d.AddCheckBox(kDraw[a], IDC_LABEL3D_DRAW + a, 6, y, 90, 10);
            // Radio ids go in pairs, two per axis, and the even one of a pair stands for option
            // value 1. The Z axis (a = 2) therefore uses offsets 4 and 5 in both radio groups;
            // OnInitDialog, EnableAxisRadios and OnRadio rely on this layout.
            d.AddRadioButton(u"按实际的数值标注", IDC_LABEL3D_BY_VALUE + 2 * a, 14, y + 14, 90, 10, true);
            d.AddRadioButton(u"按大刻度数目标注", IDC_LABEL3D_BY_VALUE + 2 * a + 1, 14, y + 28, 90, 10);
            d.AddGroupBox(kPlace[a], IDC_STATIC, 150, y, 140, 40);
            d.AddRadioButton(kBelow[a], IDC_LABEL3D_BELOW + 2 * a, 158, y + 14, 60, 10, true);
            d.AddRadioButton(kAbove[a], IDC_LABEL3D_BELOW + 2 * a + 1, 222, y + 14, 60, 10);
        }
        d.AddGroupBox(u"其他", IDC_STATIC, 6, 144, 284, 48);
        d.AddLabel(u"小数点后位数", IDC_STATIC, 14, 160, 56, 8);
        d.AddEdit(IDC_LABEL3D_DECIMALS, 74, 158, 40, 13);
        d.AddLabel(u"标注字号", IDC_STATIC, 150, 160, 40, 8);
        d.AddEdit(IDC_LABEL3D_FONT_SIZE, 194, 158, 40, 13);
        return d;
    }();
    return t;
}

const bool g_bCoordPagesRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_3D_COORD_AXIS, &AxisTemplate());
    LumoraRegisterDialogTemplate(IDD_PAGE_3D_COORD_LABEL, &LabelTemplate());
    return true;
}();

// The value is narrowed to int so that the variadic argument matches the %d in the callers'
// formats.
CString CoordText(LPCWSTR pszFormat, long long n)
{
    CString str;
    str.Format(pszFormat, static_cast<int>(n));
    return str;
}

// The format comes from the string resources and receives one double, so the resource text must
// hold exactly one floating-point conversion.
CString IntervalText(double dMillimetres)
{
    CString strFormat, str;
    strFormat.LoadString(IDS_GRAPH3D_INTERVAL_FORMAT);
    str.Format(strFormat.GetString(), dMillimetres);
    return str;
}

CString ItemText(CWnd* pPage, UINT nID)
{
    CString str;
    pPage->GetDlgItemText(nID, str);
    return str;
}

// The scale an interval and an increment give, at least 1 so that no surface collapses.
int ScaleOf(LONG nInterval, double dIncrement)
{
    // An increment below 1, or one that is no number, counts as 1, which rules out a division by
    // zero. The upper limit keeps the conversion to DWORD in range.
    const DWORD dwIncrement = dIncrement >= 1 ? static_cast<DWORD>(std::min(dIncrement, 4294967295.0)) : 1;
    // The division drops the remainder: 1250 hundredths with an increment of 4 give 312. An
    // interval of 0, or one smaller than the increment, gives 0 and is raised to 1.
    return std::max<int>(1, static_cast<int>(std::min<DWORD>(static_cast<DWORD>(nInterval) / dwIncrement, 0x7FFFFFFF)));
}

} // namespace page_3d_coord

using namespace page_3d_coord;

// ---- the axis page

BEGIN_MESSAGE_MAP(CPage3DCoordAxisDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_AXIS3D_INTERVAL, kLastAxisEdit, OnEditLeft)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_AXIS3D_SHOW_AXIS, kLastAxisCheck, OnCheck)
END_MESSAGE_MAP()

CPage3DCoordAxisDlg::CPage3DCoordAxisDlg() : CPropertyPage(&AxisTemplate())
{
    (void)g_bCoordPagesRegistered;
    m_nIDTemplate = IDD_PAGE_3D_COORD_AXIS;
}

// Bind before the page is created, since OnInitDialog fills the controls from this pointer. Each
// binding to a coordinate replaces the snapshot that RestoreAttributes goes back to.
void CPage3DCoordAxisDlg::BindCoordinate(CCoordinate3D* pCoordinate)
{
    m_pCoordinate = pCoordinate;
    if (pCoordinate != nullptr)
        pCoordinate->GetAttributes(&m_saved);
}

void CPage3DCoordAxisDlg::RestoreAttributes()
{
    if (m_pCoordinate == nullptr)
        return;
    // The scales are read on both sides of SetAttributes because surfaces get theirs through
    // separate calls. They are touched only if the restored attributes yield different scales, as
    // after an interval or increment edit.
    int nBefore[3], nAfter[3];
    GetGraph3DAxisScales(m_pCoordinate, nBefore);
    m_pCoordinate->SetAttributes(m_saved);
    GetGraph3DAxisScales(m_pCoordinate, nAfter);
    if (std::equal(nBefore, nBefore + 3, nAfter))
        return;
    for (int i = 0; i < m_pCoordinate->GetCount(); ++i)
        m_pCoordinate->GetAt(i)->SetAxisScales(nAfter[0], nAfter[1], nAfter[2]);
}

BOOL CPage3DCoordAxisDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_pCoordinate == nullptr)
        return TRUE;
    Coord3DAttr attr;
    m_pCoordinate->GetAttributes(&attr);
    for (int a = 0; a < 3; ++a) {
        // Whole millimetres: the hundredths are not shown here.
        SetDlgItemText(IDC_AXIS3D_INTERVAL + a, IntervalText(static_cast<DWORD>(attr.tickSpacing[a]) / kHundredths));
        SetDlgItemText(IDC_AXIS3D_MINOR_COUNT + a, CoordText(u" %d", attr.minorCount[a]));
        SetDlgItemText(IDC_AXIS3D_INCREMENT + a, CoordText(u" %d", static_cast<long long>(attr.labelStep[a])));
    }
    SetDlgItemText(IDC_AXIS3D_TICK_HEIGHT, CoordText(u" %d", static_cast<DWORD>(attr.nTickLength) / kHundredths));
    // The nine boxes and the nine options run in the same order: axis lines, major ticks, minor
    // ticks, each for X, Y, Z. Offset 4 is thus the Y axis's major ticks.
    for (int i = 0; i < 9; ++i)
        CheckDlgButton(IDC_AXIS3D_SHOW_AXIS + i, attr.options[kCoordOptionAxisLine + i] != 0 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// The coordinate must not be null here; OnEditLeft checks it first. The axis arrives as a column
// offset from 0 to 2, so kAxis3DX and kAxis3DY must match the X and Y columns, and the remaining
// value means Z.
void CPage3DCoordAxisDlg::SetSurfaceScale(int nAxis, int nScale)
{
    for (int i = 0; i < m_pCoordinate->GetCount(); ++i) {
        CGraphic3D* pSurface = m_pCoordinate->GetAt(i);
        if (nAxis == kAxis3DX)
            pSurface->SetAxisScaleX(nScale);
        else if (nAxis == kAxis3DY)
            pSurface->SetAxisScaleY(nScale);
        else
            pSurface->SetAxisScaleZ(nScale);
    }
}

void CPage3DCoordAxisDlg::OnEditLeft(UINT nID)
{
    if (m_pCoordinate == nullptr)
        return;
    // The whole attribute set is read afresh and written back with one member changed, so edits
    // made since the page opened are kept.
    Coord3DAttr attr;
    m_pCoordinate->GetAttributes(&attr);
    const CString strText = ItemText(this, nID);
    // The chain tells the blocks apart by upper bound alone, so it needs the ids in ascending
    // order: intervals, minor counts, increments, tick height.
    if (nID < IDC_AXIS3D_MINOR_COUNT) {
        const int a = static_cast<int>(nID - IDC_AXIS3D_INTERVAL);
        const double dValue = WcsToDoubleDecimal(strText.GetString(), nullptr);
        SetDlgItemText(nID, IntervalText(dValue));
        const double dHundredths = std::trunc(dValue * kHundredths);
        // Digits beyond the hundredths are cut off: 2.567 becomes 256. A value that is not finite
        // is stored as 0, and the clamp keeps huge input within 32 bits, since converting an
        // out-of-range double to an integer is undefined.
        attr.tickSpacing[a] = std::isfinite(dHundredths) ? static_cast<LONG>(std::clamp(dHundredths, -2147483648.0, 2147483647.0)) : 0;
        m_pCoordinate->SetAttributes(attr);
        SetSurfaceScale(a, ScaleOf(attr.tickSpacing[a], attr.labelStep[a]));
    } else if (nID < IDC_AXIS3D_INCREMENT) {
        const int a = static_cast<int>(nID - IDC_AXIS3D_MINOR_COUNT);
        // A negative count draws nothing between the major ticks: it is stored as 0.
        attr.minorCount[a] = std::max(0, _wtoi(strText.GetString()));
        SetDlgItemText(nID, CoordText(u" %d", attr.minorCount[a]));
        m_pCoordinate->SetAttributes(attr);
    } else if (nID < IDC_AXIS3D_TICK_HEIGHT) {
        const int a = static_cast<int>(nID - IDC_AXIS3D_INCREMENT);
        // Zero, a negative number or text without a leading number becomes 1, so the increment can
        // serve as a divisor in ScaleOf.
        const int nIncrement = std::max(1, _wtoi(strText.GetString()));
        attr.labelStep[a] = nIncrement;
        SetDlgItemText(nID, CoordText(u" %d", nIncrement));
        m_pCoordinate->SetAttributes(attr);
        SetSurfaceScale(a, ScaleOf(attr.tickSpacing[a], attr.labelStep[a]));
    } else {
        // The 64-bit type keeps the multiplication by 100 from overflowing before the clamp:
        // 30000000 mm gives 3000000000, which is stored as 2147483647.
        const long long nMillimetres = _wtoi(strText.GetString());
        SetDlgItemText(nID, CoordText(u" %d ", nMillimetres));
        attr.nTickLength = static_cast<LONG>(std::clamp<long long>(nMillimetres * kHundredths, INT32_MIN, INT32_MAX));
        m_pCoordinate->SetAttributes(attr);
    }
    InvalidatePreviewFrame(this);
}

void CPage3DCoordAxisDlg::OnCheck(UINT nID)
{
    if (m_pCoordinate == nullptr)
        return;
    const int nOption = kCoordOptionAxisLine + static_cast<int>(nID - IDC_AXIS3D_SHOW_AXIS);
    // The new state is derived from the stored option, not read from the check box.
    m_pCoordinate->SetOption(nOption, m_pCoordinate->GetOption(nOption) != 1 ? 1 : 0);
    InvalidatePreviewFrame(this);
}

void CPage3DCoordAxisDlg::OnPaint()
{
    // A CPaintDC is needed even if nothing gets drawn: it validates the update region, without
    // which WM_PAINT would keep arriving.
    CPaintDC dc(this);
    DrawGraph3DPreview(&dc, GetGraph3DPreviewRect(this), m_pCoordinate, nullptr);
}

// ---- the label page

BEGIN_MESSAGE_MAP(CPage3DCoordLabelDlg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LABEL3D_DRAW, IDC_LABEL3D_DRAW + 2, OnDrawCheck)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LABEL3D_BY_VALUE, kLastLabelRadio, OnRadio)
    ON_EN_KILLFOCUS(IDC_LABEL3D_DECIMALS, OnDecimalsLeft)
    ON_EN_KILLFOCUS(IDC_LABEL3D_FONT_SIZE, OnFontSizeLeft)
END_MESSAGE_MAP()

CPage3DCoordLabelDlg::CPage3DCoordLabelDlg() : CPropertyPage(&LabelTemplate())
{
    (void)g_bCoordPagesRegistered;
    m_nIDTemplate = IDD_PAGE_3D_COORD_LABEL;
}

void CPage3DCoordLabelDlg::EnableAxisRadios(int nAxis, BOOL bEnable)
{
    for (UINT nFirst : {IDC_LABEL3D_BY_VALUE, IDC_LABEL3D_BELOW}) {
        for (int i = 0; i < 2; ++i) {
            if (CWnd* pRadio = GetDlgItem(static_cast<int>(nFirst + 2 * nAxis + i)))
                pRadio->EnableWindow(bEnable);
        }
    }
}

BOOL CPage3DCoordLabelDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_pCoordinate == nullptr)
        return TRUE;
    Coord3DAttr attr;
    m_pCoordinate->GetAttributes(&attr);
    for (int a = 0; a < 3; ++a) {
        // The stored flag means hidden, the opposite of the check box, so 0 shows as checked and
        // leaves the axis's radio buttons enabled.
        const BOOL bDrawn = m_pCoordinate->GetOption(kCoordOptionLabelsHidden + a) == 0 ? TRUE : FALSE;
        CheckDlgButton(IDC_LABEL3D_DRAW + a, bDrawn ? BST_CHECKED : BST_UNCHECKED);
        EnableAxisRadios(a, bDrawn);
        const BOOL bByValue = m_pCoordinate->GetOption(kCoordOptionLabelStep + a) != 0 ? TRUE : FALSE;
        CheckDlgButton(IDC_LABEL3D_BY_VALUE + 2 * a, bByValue ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_LABEL3D_BY_VALUE + 2 * a + 1, bByValue ? BST_UNCHECKED : BST_CHECKED);
        const BOOL bBelow = m_pCoordinate->GetOption(kCoordOptionOtherSide + a) != 0 ? TRUE : FALSE;
        CheckDlgButton(IDC_LABEL3D_BELOW + 2 * a, bBelow ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(IDC_LABEL3D_BELOW + 2 * a + 1, bBelow ? BST_UNCHECKED : BST_CHECKED);
    }
    SetDlgItemText(IDC_LABEL3D_DECIMALS, CoordText(u"%d ", m_pCoordinate->GetOption(kCoordOptionDecimals)));
    SetDlgItemText(IDC_LABEL3D_FONT_SIZE, CoordText(u"%d", attr.nLabelSize));
    return TRUE;
}

void CPage3DCoordLabelDlg::OnDrawCheck(UINT nID)
{
    if (m_pCoordinate == nullptr)
        return;
    const int a = static_cast<int>(nID - IDC_LABEL3D_DRAW);
    const int nOption = kCoordOptionLabelsHidden + a;
    // Flipping the hidden flag and then setting the box from it keeps the two in step. The axis's
    // four radio buttons follow, as they have no use while its labels are off.
    const BYTE byOff = m_pCoordinate->GetOption(nOption) == 0 ? 1 : 0;
    m_pCoordinate->SetOption(nOption, byOff);
    CheckDlgButton(nID, byOff == 0 ? BST_CHECKED : BST_UNCHECKED);
    EnableAxisRadios(a, byOff == 0 ? TRUE : FALSE);
}

void CPage3DCoordLabelDlg::OnRadio(UINT nID)
{
    if (m_pCoordinate == nullptr)
        return;
    const BOOL bBelowGroup = nID >= IDC_LABEL3D_BELOW ? TRUE : FALSE;
    // Half the offset is the axis and its parity is the choice. IDC_LABEL3D_BELOW + 3 gives axis 1
    // (Y) and an odd offset, so 0 is stored, meaning above.
    const int nOffset = static_cast<int>(nID - (bBelowGroup ? IDC_LABEL3D_BELOW : IDC_LABEL3D_BY_VALUE));
    const int nOption = (bBelowGroup ? kCoordOptionOtherSide : kCoordOptionLabelStep) + nOffset / 2;
    m_pCoordinate->SetOption(nOption, nOffset % 2 == 0 ? 1 : 0);
}

void CPage3DCoordLabelDlg::OnDecimalsLeft()
{
    if (m_pCoordinate == nullptr)
        return;
    // An emptied field parses as 0 and therefore stores zero decimals.
    const int nValue = _wtoi(ItemText(this, IDC_LABEL3D_DECIMALS).GetString());
    SetDlgItemText(IDC_LABEL3D_DECIMALS, CoordText(u"%d ", nValue));
    // A negative count keeps the present one; only the low byte is stored.
    if (nValue >= 0)
        m_pCoordinate->SetOption(kCoordOptionDecimals, static_cast<BYTE>(nValue & 0xFF));
}

void CPage3DCoordLabelDlg::OnFontSizeLeft()
{
    if (m_pCoordinate == nullptr)
        return;
    Coord3DAttr attr;
    m_pCoordinate->GetAttributes(&attr);
    attr.nLabelSize = std::max(0, _wtoi(ItemText(this, IDC_LABEL3D_FONT_SIZE).GetString()));
    m_pCoordinate->SetAttributes(attr);
    // The field is rewritten from the stored size, so a negative entry turns into 0 on screen as
    // well.
    SetDlgItemText(IDC_LABEL3D_FONT_SIZE, CoordText(u"%d ", attr.nLabelSize));
}
