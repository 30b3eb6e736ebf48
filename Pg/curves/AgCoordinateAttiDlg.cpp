/*
 * Carries a coordinate system's stored settings into edits and check boxes and back. ValuesOfCoord
 * converts the stored hundredths into m_values, OnInitDialog shows them and then takes m_shown as
 * the mark to compare with, and typing or clicking updates m_values through OnCommand.
 * WriteValuesIntoCoord converts the other way and writes just the values that differ from m_shown;
 * the preview paint, hiding the page and OK all go through it. Texts with a unit bypass the data
 * exchange and are parsed by their own handlers.
 */
#include "Pg/curves/AgCoordinateAttiDlg.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "Pg/curves/AgCurvePage.h"
#include "Pg/curves/AxisTextPropertyDlg.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgcCoord.h"
#include "platform/base/Number.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace ag_coord_page {

constexpr UINT kIdsMillimetres = 1277;
constexpr UINT kIdsDegrees = 1278;
constexpr int kFullTurn = 36000;
constexpr double kHundredths = 100.0;
// Both bounds are allowed values and the lowest lies just above 0, so the exchange refuses 0 and
// negative increments.
constexpr double kSmallestIncrement = 1e-300;
constexpr double kLargestIncrement = 1e300;
constexpr UINT kMostMinorTicks = 1000;

// A row of the page: one setting for the x axis and the y axis. bCheck picks check boxes over
// edits, and DoDataExchange uses it again to find the flags.
struct FieldRow {
    LPCWSTR pszLabel;
    UINT nXId;
    UINT nYId;
    BOOL bCheck;
};

constexpr FieldRow kRows[] = {
    {u"大刻度间隔", IDC_COORD_X_INTERVAL, IDC_COORD_Y_INTERVAL, FALSE},
    {u"小刻度个数 ", IDC_COORD_X_MINOR_COUNT, IDC_COORD_Y_MINOR_COUNT, FALSE},
    {u"原点偏移量", IDC_COORD_X_OFFSET, IDC_COORD_Y_OFFSET, FALSE},
    {u"大刻度增量", IDC_COORD_X_INCREMENT, IDC_COORD_Y_INCREMENT, FALSE},
    {u"坐标轴", IDC_COORD_X_AXIS, IDC_COORD_Y_AXIS, TRUE},
    {u"大刻度", IDC_COORD_X_MAJOR_TICKS, IDC_COORD_Y_MAJOR_TICKS, TRUE},
    {u"小刻度", IDC_COORD_X_MINOR_TICKS, IDC_COORD_Y_MINOR_TICKS, TRUE},
    {u"大刻度栅格", IDC_COORD_X_MAJOR_GRID, IDC_COORD_Y_MAJOR_GRID, TRUE},
    {u"小刻度栅格", IDC_COORD_X_MINOR_GRID, IDC_COORD_Y_MINOR_GRID, TRUE},
};

const CDialogTemplate& CoordinateTemplate()
{
    // Built once, on first use, so the registration below can ask for it during static
    // initialisation. The nine rows take y from 20 to 155, and the tick height edit ends at 188 of
    // the 200 units of height; one more row in kRows needs a taller template.
    static const CDialogTemplate t = [] {
        constexpr int kRowStep = 15;
        CDialogTemplate d(u"坐标系设置", 340, 200, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"横坐标参数", IDC_STATIC, 58, 6, 50, 10);
        d.AddLabel(u"纵坐标参数", IDC_STATIC, 114, 6, 50, 10);
        int y = 20;
        for (const FieldRow& row : kRows) {
            d.AddLabel(row.pszLabel, IDC_STATIC, 7, y + 2, 48, 10);
            if (row.bCheck) {
                d.AddCheckBox(u"显示", row.nXId, 58, y, 50, 12);
                d.AddCheckBox(u"显示", row.nYId, 114, y, 50, 12);
            } else {
                d.AddEdit(row.nXId, 58, y, 52, 13);
                d.AddEdit(row.nYId, 114, y, 52, 13);
            }
            y += kRowStep;
        }
        d.AddLabel(u"坐标轴旋转", IDC_STATIC, 7, y + 6, 48, 10);
        d.AddEdit(IDC_COORD_ROTATION, 58, y + 4, 52, 13);
        d.AddLabel(u"大刻度高", IDC_STATIC, 7, y + 22, 48, 10);
        d.AddEdit(IDC_COORD_TICK_HEIGHT, 58, y + 20, 52, 13);
        d.AddControl(u"STATIC", u"", IDC_AG_PREVIEW_FRAME, SS_BLACKFRAME, 176, 14, kAgPreviewFrameDlu, kAgPreviewFrameDlu);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_AG_COORDINATE_PAGE, &CoordinateTemplate());
    return true;
}();

// Millimetres to 1/100 mm, truncated and held to the stored range.
LONG ToHundredths(double dMillimetres, LONG nLowest)
{
    const double d = std::trunc(dMillimetres * kHundredths);
    // std::clamp would hand a NaN on to the integer cast, so NaN becomes 0; an infinity goes to
    // the end of the range on its side.
    if (!std::isfinite(d))
        return std::isnan(d) ? 0 : (d < 0 ? nLowest : INT_MAX);
    // The limits are applied in double because casting a value outside LONG's range is undefined.
    // Lengths pass 0 as the lowest value, offsets INT_MIN.
    return static_cast<LONG>(std::clamp(d, static_cast<double>(nLowest), static_cast<double>(INT_MAX)));
}

// Whole degrees typed to the stored rotation: -degrees x 100 in 0 .. 35999.
int ToStoredRotation(double dDegrees)
{
    if (!std::isfinite(dDegrees))
        return 0;
    // Reducing to less than a turn while still in double keeps a huge typed angle inside int.
    const int nWhole = static_cast<int>(std::fmod(std::trunc(-dDegrees), 360.0));
    // % keeps the sign of its left side, so a turn is added and the remainder taken again: 30
    // degrees give -3000, then 33000; -90 degrees give 9000.
    return ((nWhole * 100) % kFullTurn + kFullTurn) % kFullTurn;
}

// One byte holds both grid boxes: 0 for no grid, 1 for major, 2 for major and minor. Ticking the
// minor box alone stores 2, which ValuesOfCoord reads back as both.
BYTE GridMode(int bMajor, int bMinor)
{
    BYTE byMode = 0;
    if (bMajor)
        byMode = 1;
    if (bMinor)
        byMode = 2;
    return byMode;
}

CString UnitText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

} // namespace ag_coord_page

BEGIN_MESSAGE_MAP(CAgCoordinateAttiDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CAgCoordinateAttiDlg::CAgCoordinateAttiDlg(CPgcCoord* pCoord)
    : CPropertyPage(&ag_coord_page::CoordinateTemplate()), m_pCoord(pCoord), m_pWorkingCopy(std::make_unique<CPgcCoord>())
{
    (void)ag_coord_page::g_bRegistered;
    m_nIDTemplate = IDD_AG_COORDINATE_PAGE;
    // The copy has to be taken before the page writes anything, since OnCancel puts it back whole.
    m_pWorkingCopy->CopyFrom(*pCoord);
    m_values = ValuesOfCoord(*pCoord);
    m_shown = m_values;
}

CAgCoordinateAttiDlg::~CAgCoordinateAttiDlg() = default;

AgCoordPageValues CAgCoordinateAttiDlg::ValuesOfCoord(const CPgcCoord& coord)
{
    const PgCoordSettings& s = coord.Settings();
    AgCoordPageValues v;
    v.bXAxisShown = s.byXAxisShown != 0;
    v.bYAxisShown = s.byYAxisShown != 0;
    v.dYIncrement = s.dYScale;
    v.dXIncrement = s.dXScale;
    v.nXMinorCount = static_cast<UINT>(s.nXSubdivisions);
    v.nYMinorCount = static_cast<UINT>(s.nYSubdivisions);
    // Vertical lines mark steps along x, so the vertical grid byte belongs to the x column. A byte
    // other than 1 or 2 leaves both boxes clear.
    v.bXMajorGrid = s.byVerticalGrid == 1 || s.byVerticalGrid == 2;
    v.bXMinorGrid = s.byVerticalGrid == 2;
    v.bYMajorGrid = s.byHorizontalGrid == 1 || s.byHorizontalGrid == 2;
    v.bYMinorGrid = s.byHorizontalGrid == 2;
    v.bXMajorTicks = s.byXMajorTicks != 0;
    v.bXMinorTicks = s.byXMinorTicks != 0;
    v.bYMajorTicks = s.byYMajorTicks != 0;
    v.bYMinorTicks = s.byYMinorTicks != 0;
    v.fXInterval = static_cast<float>(static_cast<DWORD>(s.nXUnitLength) / ag_coord_page::kHundredths);
    v.fYInterval = static_cast<float>(static_cast<DWORD>(s.nYUnitLength) / ag_coord_page::kHundredths);
    v.fTickHeight = static_cast<float>(static_cast<DWORD>(s.nTickLength) / ag_coord_page::kHundredths);
    v.fXOffset = static_cast<float>(s.nOriginOffsetX / ag_coord_page::kHundredths);
    v.fYOffset = static_cast<float>(s.nOriginOffsetY / ag_coord_page::kHundredths);
    // The stored angle turns the other way, so it is negated and brought into 0 .. 35999: 33000
    // becomes -33000, then 3000, shown as 30 degrees.
    const int nTurn = ((-coord.GetRotationAngle()) % ag_coord_page::kFullTurn + ag_coord_page::kFullTurn) % ag_coord_page::kFullTurn;
    v.fRotation = static_cast<float>(nTurn / ag_coord_page::kHundredths);
    return v;
}

// Compares with m_shown because the display rounds: a unit length stored as 1234 is shown as 12.3,
// and writing that back unasked would make it 1230. It runs at each preview paint, so it has to
// cope with unfinished input without a prompt.
void CAgCoordinateAttiDlg::WriteValuesIntoCoord()
{
    using namespace ag_coord_page;
    PgCoordSettings& s = m_pCoord->Settings();
    const AgCoordPageValues& v = m_values;
    const AgCoordPageValues& was = m_shown;
    const auto flag = [](BYTE* pby, int bNow, int bWas) {
        if (bNow != bWas)
            *pby = bNow ? 1 : 0;
    };
    flag(&s.byXAxisShown, v.bXAxisShown, was.bXAxisShown);
    flag(&s.byYAxisShown, v.bYAxisShown, was.bYAxisShown);
    flag(&s.byXMajorTicks, v.bXMajorTicks, was.bXMajorTicks);
    flag(&s.byYMajorTicks, v.bYMajorTicks, was.bYMajorTicks);
    flag(&s.byXMinorTicks, v.bXMinorTicks, was.bXMinorTicks);
    flag(&s.byYMinorTicks, v.bYMinorTicks, was.bYMinorTicks);
    // Both boxes feed one byte, so a change in either rebuilds it from the two.
    if (v.bXMajorGrid != was.bXMajorGrid || v.bXMinorGrid != was.bXMinorGrid)
        s.byVerticalGrid = GridMode(v.bXMajorGrid, v.bXMinorGrid);
    if (v.bYMajorGrid != was.bYMajorGrid || v.bYMinorGrid != was.bYMinorGrid)
        s.byHorizontalGrid = GridMode(v.bYMajorGrid, v.bYMinorGrid);
    const auto length = [](LONG* pn, float fNow, float fWas, LONG nLowest) {
        if (fNow != fWas)
            *pn = ToHundredths(fNow, nLowest);
    };
    length(&s.nXUnitLength, v.fXInterval, was.fXInterval, 0);
    length(&s.nYUnitLength, v.fYInterval, was.fYInterval, 0);
    length(&s.nTickLength, v.fTickHeight, was.fTickHeight, 0);
    length(&s.nOriginOffsetX, v.fXOffset, was.fXOffset, INT_MIN);
    length(&s.nOriginOffsetY, v.fYOffset, was.fYOffset, INT_MIN);
    if (v.dXIncrement != was.dXIncrement)
        s.dXScale = v.dXIncrement;
    if (v.dYIncrement != was.dYIncrement)
        s.dYScale = v.dYIncrement;
    // Limited again here because DDX_Text has already stored the number when the range check after
    // it fails, and a repaint can come before the user corrects it: 5000 typed is stored as 1000.
    if (v.nXMinorCount != was.nXMinorCount)
        s.nXSubdivisions = static_cast<LONG>(std::min(v.nXMinorCount, kMostMinorTicks));
    if (v.nYMinorCount != was.nYMinorCount)
        s.nYSubdivisions = static_cast<LONG>(std::min(v.nYMinorCount, kMostMinorTicks));
    if (v.fRotation != was.fRotation)
        m_pCoord->SetRotationAngle(ToStoredRotation(v.fRotation));
    m_pCoord->UpdateMapping();
}

// Lengths, offsets and the rotation are left out: their texts end in a unit, so OnLengthChanged
// and ShowLength carry them.
void CAgCoordinateAttiDlg::DoDataExchange(CDataExchange* pDX)
{
    using namespace ag_coord_page;
    // Filling an edit sends EN_CHANGE at once. Without the flag, filling the first minor count
    // would start OnMinorCountChanged, whose UpdateData(TRUE) would read edits that are not filled
    // yet.
    const CAgExchangeScope writing(m_bWriting);
    CPropertyPage::DoDataExchange(pDX);
    for (const FieldRow& row : kRows) {
        if (!row.bCheck)
            continue;
        DDX_Check(pDX, static_cast<int>(row.nXId), *FlagOf(row.nXId));
        DDX_Check(pDX, static_cast<int>(row.nYId), *FlagOf(row.nYId));
    }
    DDX_Text(pDX, static_cast<int>(IDC_COORD_Y_INCREMENT), m_values.dYIncrement);
    // A range check must directly follow the exchange of its field, because on failure it returns
    // the focus to the control exchanged last.
    DDV_MinMaxDouble(pDX, m_values.dYIncrement, kSmallestIncrement, kLargestIncrement);
    DDX_Text(pDX, static_cast<int>(IDC_COORD_X_INCREMENT), m_values.dXIncrement);
    DDV_MinMaxDouble(pDX, m_values.dXIncrement, kSmallestIncrement, kLargestIncrement);
    DDX_Text(pDX, static_cast<int>(IDC_COORD_X_MINOR_COUNT), m_values.nXMinorCount);
    DDV_MinMaxUInt(pDX, m_values.nXMinorCount, 0, kMostMinorTicks);
    DDX_Text(pDX, static_cast<int>(IDC_COORD_Y_MINOR_COUNT), m_values.nYMinorCount);
    DDV_MinMaxUInt(pDX, m_values.nYMinorCount, 0, kMostMinorTicks);
}

BOOL CAgCoordinateAttiDlg::OnInitDialog()
{
    {
        // The inner block ends the flag before the ShowLength calls, which depend on their
        // EN_CHANGE being handled.
        const CAgExchangeScope writing(m_bWriting);
        CPropertyPage::OnInitDialog();
    }
    // The increments as their 15-digit texts read back, which is what a later exchange reads.
    OnIncrementChanged(IDC_COORD_X_INCREMENT);
    OnIncrementChanged(IDC_COORD_Y_INCREMENT);
    for (UINT nID : {IDC_COORD_X_INTERVAL, IDC_COORD_Y_INTERVAL, IDC_COORD_TICK_HEIGHT, IDC_COORD_X_OFFSET, IDC_COORD_Y_OFFSET})
        ShowLength(nID, *LengthOf(nID));
    // The rotation works in whole degrees from the start.
    ShowLength(IDC_COORD_ROTATION, std::trunc(m_values.fRotation));
    // Taken after the texts were read back, so rounding for display does not count as a change. A
    // stored rotation of 32950 is 30.5 degrees, shown as 30.0; both records hold 30 and 32950
    // stays stored.
    m_shown = m_values;
    m_bShownTaken = TRUE;
    return TRUE;
}

// The text goes through the edit's change handler, which reads the number back.
void CAgCoordinateAttiDlg::ShowLength(UINT nID, double dValue)
{
    using namespace ag_coord_page;
    CString strText;
    strText.Format(u"%.1lf", dValue);
    strText += UnitText(nID == IDC_COORD_ROTATION ? kIdsDegrees : kIdsMillimetres);
    SetDlgItemText(static_cast<int>(nID), strText);
}

// Null for an id whose text has no unit, which OnCommand uses as its test. OnLengthChanged
// dereferences the result, so it may be called only with the ids listed here.
float* CAgCoordinateAttiDlg::LengthOf(UINT nID)
{
    switch (nID) {
    case IDC_COORD_X_INTERVAL: return &m_values.fXInterval;
    case IDC_COORD_Y_INTERVAL: return &m_values.fYInterval;
    case IDC_COORD_TICK_HEIGHT: return &m_values.fTickHeight;
    case IDC_COORD_X_OFFSET: return &m_values.fXOffset;
    case IDC_COORD_Y_OFFSET: return &m_values.fYOffset;
    case IDC_COORD_ROTATION: return &m_values.fRotation;
    default: return nullptr;
    }
}

int* CAgCoordinateAttiDlg::FlagOf(UINT nID)
{
    switch (nID) {
    case IDC_COORD_X_AXIS: return &m_values.bXAxisShown;
    case IDC_COORD_X_MAJOR_TICKS: return &m_values.bXMajorTicks;
    case IDC_COORD_X_MINOR_TICKS: return &m_values.bXMinorTicks;
    case IDC_COORD_X_MAJOR_GRID: return &m_values.bXMajorGrid;
    case IDC_COORD_X_MINOR_GRID: return &m_values.bXMinorGrid;
    case IDC_COORD_Y_AXIS: return &m_values.bYAxisShown;
    case IDC_COORD_Y_MAJOR_TICKS: return &m_values.bYMajorTicks;
    case IDC_COORD_Y_MINOR_TICKS: return &m_values.bYMinorTicks;
    case IDC_COORD_Y_MAJOR_GRID: return &m_values.bYMajorGrid;
    case IDC_COORD_Y_MINOR_GRID: return &m_values.bYMinorGrid;
    default: return nullptr;
    }
}

BOOL CAgCoordinateAttiDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // BN_CLICKED is 0, a code that menu commands also carry, so the id has to match as well.
    if (nCode == BN_CLICKED && FlagOf(nID) != nullptr) {
        OnCheckClicked(nID);
        return TRUE;
    }
    if (nCode == EN_CHANGE && !m_bWriting) {
        if (nID == IDC_COORD_X_INTERVAL || nID == IDC_COORD_Y_INTERVAL || nID == IDC_COORD_TICK_HEIGHT) {
            OnLengthChanged(nID, TRUE);
            return TRUE;
        }
        if (nID == IDC_COORD_X_OFFSET || nID == IDC_COORD_Y_OFFSET || nID == IDC_COORD_ROTATION) {
            OnLengthChanged(nID, FALSE);
            return TRUE;
        }
        if (nID == IDC_COORD_X_INCREMENT || nID == IDC_COORD_Y_INCREMENT) {
            OnIncrementChanged(nID);
            return TRUE;
        }
        if (nID == IDC_COORD_X_MINOR_COUNT || nID == IDC_COORD_Y_MINOR_COUNT) {
            OnMinorCountChanged();
            return TRUE;
        }
    }
    if (nCode == EN_KILLFOCUS && LengthOf(nID) != nullptr) {
        OnLengthLeft(nID);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CAgCoordinateAttiDlg::OnCheckClicked(UINT nID)
{
    *FlagOf(nID) = IsDlgButtonChecked(static_cast<int>(nID)) != 0 ? 1 : 0;
    InvalidateCurvePreview();
}

// The longest numeric prefix of the text (the unit after it is ignored), 0 for none; a length
// typed negative turns positive in its edit.
void CAgCoordinateAttiDlg::OnLengthChanged(UINT nID, BOOL bPositive)
{
    CString strText;
    GetDlgItemText(static_cast<int>(nID), strText);
    float* pValue = LengthOf(nID);
    *pValue = static_cast<float>(WcsToDouble(strText.GetString(), nullptr));
    // ShowLength sends another EN_CHANGE, so this method runs again inside the call; the text is
    // no longer negative then, and it ends there. Typing -5 leaves 5.0 and the unit.
    if (bPositive && *pValue < 0.0f) {
        *pValue = -*pValue;
        ShowLength(nID, *pValue);
    }
    InvalidateCurvePreview();
}

void CAgCoordinateAttiDlg::OnIncrementChanged(UINT nID)
{
    CString strText;
    GetDlgItemText(static_cast<int>(nID), strText);
    const double dValue = WcsToDouble(strText.GetString(), nullptr);
    (nID == IDC_COORD_X_INCREMENT ? m_values.dXIncrement : m_values.dYIncrement) = dValue;
    InvalidateCurvePreview();
}

void CAgCoordinateAttiDlg::OnMinorCountChanged()
{
    // Exchanges the whole page, so a count over the limit prompts while it is being typed, unlike
    // a length.
    UpdateData(TRUE);
    InvalidateCurvePreview();
}

void CAgCoordinateAttiDlg::OnLengthLeft(UINT nID)
{
    CString strText;
    GetDlgItemText(static_cast<int>(nID), strText);
    // Brings the finished text into the standard form: 12.37 becomes 12.4 with its unit, and the
    // change handler then stores 12.4.
    ShowLength(nID, WcsToDouble(strText.GetString(), nullptr));
}

void CAgCoordinateAttiDlg::InvalidateCurvePreview()
{
    CWnd* pFrame = GetDlgItem(static_cast<int>(IDC_AG_PREVIEW_FRAME));
    if (pFrame == nullptr)
        return;
    CRect rc;
    pFrame->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // No erase, because DrawPreview fills the frame itself and erasing first would flicker.
    InvalidateRect(&rc, /*bErase=*/FALSE);
}

void CAgCoordinateAttiDlg::OnPaint()
{
    CPaintDC dc(this);
    DrawPreview(&dc);
}

void CAgCoordinateAttiDlg::DrawPreview(CDC* pDC)
{
    CWnd* pFrame = GetDlgItem(static_cast<int>(IDC_AG_PREVIEW_FRAME));
    if (pFrame == nullptr)
        return;
    CRect rc;
    pFrame->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pDC->Rectangle(&rc);
    // The renderer draws the board from its own settings, so the values go in before it runs. That
    // works only where the coordinate system is itself a board; otherwise the frame stays empty.
    WriteValuesIntoCoord();
    auto* pBoard = dynamic_cast<CPgCollect*>(m_pCoord);
    AgBoardImageRenderer pfnRender = GetAgBoardImageRenderer();
    if (pBoard == nullptr || pfnRender == nullptr)
        return;
    CDCSaver saved(*pDC);
    pDC->IntersectClipRect(rc.left, rc.top, rc.right, rc.bottom);
    pfnRender(pBoard, pDC, rc.left, rc.top, rc.Width(), rc.Height());
}

// The page's last values reach the coordinate system when another page is shown.
void CAgCoordinateAttiDlg::OnShowWindow(BOOL bShow, UINT /*nStatus*/)
{
    // Hiding also happens while the sheet closes. Without the m_bClosed test, such a notice after
    // Cancel would write the edited values over the restored ones.
    if (!bShow && m_bShownTaken && !m_bClosed)
        WriteValuesIntoCoord();
}

void CAgCoordinateAttiDlg::OnOK()
{
    // A page that was never opened has no window and so no edits to read.
    if (m_hWnd == nullptr || m_bClosed)
        return;
    const BOOL bValid = UpdateData(TRUE);
    ReportAttribPageValidity(this, bValid, &m_bRefused);
    if (!bValid)
        return;
    WriteValuesIntoCoord();
    m_bClosed = TRUE;
}

void CAgCoordinateAttiDlg::OnCancel()
{
    m_bClosed = TRUE;
    // The whole copy goes back, which also undoes what earlier preview paints wrote.
    m_pCoord->CopyFrom(*m_pWorkingCopy);
    m_pCoord->UpdateMapping();
}
