/*
 * Builds three dialog forms in code, registers them by id during static initialisation and runs
 * two property pages and one modal dialog on them. The freehand page keeps its choice as bit flags
 * that change with the clicks. The other two move numbers between controls and members in
 * DoDataExchange, which also checks their ranges. RunDivideSegmentDialog wraps the modal dialog
 * and turns its members into a part count and a point index.
 */
#include "graphics/SmallObjectDialogs.h"

#include "graphics/PropertyPageSupport.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/MessageMap.h"

namespace {

constexpr int kMinDivideParts = 2;
constexpr int kMaxDivideParts = 1024;
constexpr int kMinDivideIndex = 1;
// A segment in n parts has n - 1 inner points, so this is one less than the largest part count.
constexpr int kMaxDivideIndex = 1023;
constexpr int kMinPolygonSides = 3;
constexpr int kMaxPolygonSides = 256;

// The local static is built on the first call and lives on, so its address can be given to the
// registration and to the page's constructor.
const CDialogTemplate& HandDrawTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"类型转换", 200, 100, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"类型", IDC_STATIC, 7, 7, 186, 60);
        d.AddRadioButton(u"样条线", IDC_HAND_SPLINE, 16, 20, 80, 10, true);
        d.AddRadioButton(u"封闭样条线", IDC_HAND_CLOSED_SPLINE, 16, 34, 80, 10);
        d.AddRadioButton(u"折线", IDC_HAND_POLYLINE, 16, 48, 80, 10);
        d.AddCheckBox(u"首尾以直线相连", IDC_HAND_JOIN_ENDS, 7, 76, 120, 10);
        return d;
    }();
    return t;
}

const CDialogTemplate& NumOfRightPolyTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"多边形边数", 200, 60, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"边数：", IDC_STATIC, 14, 19, 40, 8);
        // ES_NUMBER keeps typed input to digits; the range is checked later in DoDataExchange.
        d.AddEdit(IDC_POLYGON_SIDES, 60, 17, 60, 13, ES_AUTOHSCROLL | ES_NUMBER);
        return d;
    }();
    return t;
}

const CDialogTemplate& DivideSegmentTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"等分线段", 180, 90);
        d.AddLabel(u"等分为", IDC_STATIC, 10, 12, 34, 8);
        d.AddEdit(IDC_DIVIDE_PARTS, 48, 10, 50, 13);
        d.AddLabel(u"取第", IDC_STATIC, 10, 32, 34, 8);
        d.AddEdit(IDC_DIVIDE_INDEX, 48, 30, 50, 13);
        d.AddCheckBox(u"显示所有等分点", IDC_DIVIDE_SHOW_ALL, 10, 52, 100, 10);
        d.AddDefPushButton(u"确定", IDOK, 120, 10, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 120, 28, 50, 14);
        return d;
    }();
    return t;
}

// The initialiser runs for its side effect. It calls the template functions, which build their
// forms on demand, so the order of statics in this file does not matter.
const bool g_bSmallDialogsRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_HAND_DRAW_TYPE, &HandDrawTemplate());
    LumoraRegisterDialogTemplate(IDD_NUM_OF_RIGHT_POLY, &NumOfRightPolyTemplate());
    LumoraRegisterDialogTemplate(IDD_DIVIDE_SEGMENT, &DivideSegmentTemplate());
    return true;
}();

} // namespace

// ---- Freehand kind

BEGIN_MESSAGE_MAP(CHandDrawTypeDlg, CPropertyPage)
    ON_BN_CLICKED(IDC_HAND_SPLINE, OnSpline)
    ON_BN_CLICKED(IDC_HAND_CLOSED_SPLINE, OnClosedSpline)
    ON_BN_CLICKED(IDC_HAND_POLYLINE, OnPolyline)
    ON_BN_CLICKED(IDC_HAND_JOIN_ENDS, OnJoinEnds)
END_MESSAGE_MAP()

CHandDrawTypeDlg::CHandDrawTypeDlg() : CPropertyPage(&HandDrawTemplate())
{
    (void)g_bSmallDialogsRegistered;
    m_nIDTemplate = IDD_HAND_DRAW_TYPE;
}

BOOL CHandDrawTypeDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    CheckDlgButton(IDC_HAND_JOIN_ENDS, (m_nKind & kHandDrawJoinEnds) ? BST_CHECKED : BST_UNCHECKED);
    // If several shape flags are set, the first one tested wins; with none, no radio button is
    // checked.
    UINT nRadio = 0;
    if (m_nKind & kHandDrawSpline)
        nRadio = IDC_HAND_SPLINE;
    else if (m_nKind & kHandDrawClosedSpline)
        nRadio = IDC_HAND_CLOSED_SPLINE;
    else if (m_nKind & kHandDrawPolyline)
        nRadio = IDC_HAND_POLYLINE;
    if (nRadio != 0)
        CheckRadioButton(IDC_HAND_SPLINE, IDC_HAND_POLYLINE, static_cast<int>(nRadio));
    // A closed spline has no open ends to join, so the box is disabled for it, though its flag in
    // m_nKind is kept.
    property_pages::EnableControl(m_hWnd, IDC_HAND_JOIN_ENDS, nRadio != IDC_HAND_CLOSED_SPLINE);
    return TRUE;
}

// Clears the bits in nCleared before setting the new shape, so a bit in both stays set. Bits
// outside both, which may include the join flag, survive.
void CHandDrawTypeDlg::ChooseShape(int nShape, int nCleared, BOOL bJoinAllowed)
{
    m_nKind = (m_nKind & ~nCleared) | nShape;
    property_pages::EnableControl(m_hWnd, IDC_HAND_JOIN_ENDS, bJoinAllowed);
}

void CHandDrawTypeDlg::OnJoinEnds()
{
    if (IsDlgButtonChecked(IDC_HAND_JOIN_ENDS) == BST_CHECKED)
        m_nKind |= kHandDrawJoinEnds;
    else
        m_nKind &= ~kHandDrawJoinEnds;
}

// ---- Division of a segment

BEGIN_MESSAGE_MAP(CDlgDengFenXianduan, CDialog)
    ON_BN_CLICKED(IDC_DIVIDE_SHOW_ALL, OnShowAllClicked)
END_MESSAGE_MAP()

CDlgDengFenXianduan::CDlgDengFenXianduan(CWnd* pParent) : CDialog(&DivideSegmentTemplate(), pParent)
{
    (void)g_bSmallDialogsRegistered;
    m_nIDTemplate = IDD_DIVIDE_SEGMENT;
}

BOOL CDlgDengFenXianduan::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Matches the index box to the initial m_bShowAll, since OnShowAllClicked runs only after a
    // click.
    property_pages::EnableControl(m_hWnd, IDC_DIVIDE_INDEX, !m_bShowAll);
    return TRUE;
}

// Each range check follows the exchange of its own field, because a failed check returns the focus
// to the control exchanged last. The index is not compared with the part count here;
// RunDivideSegmentDialog does that.
void CDlgDengFenXianduan::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DIVIDE_PARTS, m_nParts);
    DDV_MinMaxInt(pDX, m_nParts, kMinDivideParts, kMaxDivideParts);
    DDX_Text(pDX, IDC_DIVIDE_INDEX, m_nIndex);
    DDV_MinMaxInt(pDX, m_nIndex, kMinDivideIndex, kMaxDivideIndex);
    DDX_Check(pDX, IDC_DIVIDE_SHOW_ALL, m_bShowAll);
}

void CDlgDengFenXianduan::OnShowAllClicked()
{
    // Asks the control and not m_bShowAll, which is not updated until the next data exchange.
    property_pages::EnableControl(m_hWnd, IDC_DIVIDE_INDEX, IsDlgButtonChecked(IDC_DIVIDE_SHOW_ALL) != BST_CHECKED);
}

// Answers 1 after OK. On cancel it answers 0 and leaves both outputs untouched.
int RunDivideSegmentDialog(int* pnParts, int* pnIndex)
{
    CDlgDengFenXianduan dialog;
    if (dialog.DoModal() != IDOK)
        return 0;
    *pnParts = dialog.m_nParts;
    // Index 0 stands for all points, which cannot clash with a chosen point, as those start at 1.
    if (dialog.m_bShowAll)
        *pnIndex = 0;
    else
        *pnIndex = dialog.m_nIndex >= dialog.m_nParts ? 1 : dialog.m_nIndex;
    return 1;
}

// ---- Sides of a regular polygon

CDlgNumOfRightPoly::CDlgNumOfRightPoly() : CPropertyPage(&NumOfRightPolyTemplate())
{
    (void)g_bSmallDialogsRegistered;
    m_nIDTemplate = IDD_NUM_OF_RIGHT_POLY;
}

void CDlgNumOfRightPoly::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_POLYGON_SIDES, m_nSides);
    // Runs in both directions of the exchange, but the limits of 3 to 256 stop the user only when
    // the value is being saved.
    DDV_MinMaxInt(pDX, m_nSides, kMinPolygonSides, kMaxPolygonSides);
}
