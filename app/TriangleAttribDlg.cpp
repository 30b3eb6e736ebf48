/*
 * Works out a triangle from three known parts and edits it on a property page. Lengths and angles
 * are whole hundredths, so 90 degrees is 9000. BindTriangle takes a working copy, typing makes
 * Recalculate solve into it by the checked mode, RefreshControls writes it to the fields, and OnOK
 * hands it back to the bound triangle. The solvers here store their results after their checks
 * have passed, so the copy keeps its last values when the input makes no triangle.
 */
#include "app/TriangleAttribDlg.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include "platform/base/MessageBox.h"
#include "platform/base/Number.h"
#include "platform/base/Resource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"

namespace triangle_attrib {

constexpr int kFullTurn = 36000;
constexpr int kHalfTurn = 18000;
constexpr UINT kIdsMillimetres = 129;
constexpr UINT kIdsDegrees = 175;
constexpr UINT kIdsNoTriangle = 1469;
constexpr int kPartCount = 6;
// A whole angle or side computed from exact parts may come out a hair below its value.
constexpr double kTruncationSlack = 1e-7;

int Normalise(long long nAngle)
{
    // The remainder keeps the sign, so a full turn is added below zero: -9000 becomes 27000, and
    // 36000 becomes 0.
    const int n = static_cast<int>(nAngle % kFullTurn);
    return n < 0 ? n + kFullTurn : n;
}

// The angle opposite the side a, in whole hundredths of a degree.
int AngleOpposite(double a, double b, double c)
{
    // The law of cosines: for 500 opposite, beside 300 and 400, the numerator is 90000 + 160000 -
    // 250000 = 0, giving 9000.
    const double dCos = (b * b + c * c - a * a) / (2.0 * b * c);
    const double dHundredths = std::acos(std::fmax(-1.0, std::fmin(1.0, dCos))) * kHalfTurn / std::numbers::pi;
    // The cast cuts off, so the angles may not sum to 18000: sides 300, 400, 500 give 3686, 5313
    // and 9000, in all 17999.
    return std::abs(Normalise(static_cast<long long>(dHundredths + kTruncationSlack)));
}

double Radians(int nHundredths)
{
    return nHundredths * std::numbers::pi / kHalfTurn;
}

// The size of a side as typed: a side whose size has no int form (the least int) makes no
// triangle, so it reads as 0.
long long SideSize(int n) { return n == std::numeric_limits<int>::min() ? 0 : std::llabs(n); }

int Truncated(double v)
{
    // Casting a value outside int's range is undefined, so those, infinities and NaN become 0,
    // which the solvers refuse.
    return std::isfinite(v) && std::fabs(v) < 2e9 ? static_cast<int>(v) : 0;
}

const CDialogTemplate& TriangleTemplate()
{
    // Built on the first call and kept for the rest of the program, so the registered reference
    // stays valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"定制三角形", 230, 180, WS_CHILD | DS_SETFONT);
        d.AddCheckBox(u"定制三角形", IDC_TRIANGLE_CUSTOM, 10, 8, 100, 10);
        d.AddRadioButton(u"已知三边 a, b, c", IDC_TRIANGLE_SSS, 16, 24, 120, 10, true);
        d.AddRadioButton(u"已知两边 a, c 及夹角 B", IDC_TRIANGLE_SAS, 16, 36, 120, 10);
        d.AddRadioButton(u"已知一边 a 及两角 B, C", IDC_TRIANGLE_ASA, 16, 48, 120, 10);
        for (UINT i = 0; i < 3; ++i)
            d.AddControl(u"STATIC", u"", IDC_TRIANGLE_PICTURE_SSS + i, SS_ETCHEDFRAME, 146, 20, 74, 44);
        d.AddGroupBox(u"边长", IDC_STATIC, 10, 70, 102, 70);
        d.AddGroupBox(u"角", IDC_STATIC, 118, 70, 102, 70);
        const WCHAR* sides[] = {u"a", u"b", u"c"};
        const WCHAR* angles[] = {u"A", u"B", u"C"};
        // The loops in RefreshControls and the message map count six edits on from
        // IDC_TRIANGLE_SIDE_A, so the angle IDs must follow the side IDs directly.
        for (UINT i = 0; i < 3; ++i) {
            const int y = 84 + static_cast<int>(i) * 18;
            d.AddLabel(sides[i], IDC_STATIC, 18, y + 2, 10, 8);
            d.AddEdit(IDC_TRIANGLE_SIDE_A + i, 30, y, 74, 13);
            d.AddLabel(angles[i], IDC_STATIC, 126, y + 2, 10, 8);
            d.AddEdit(IDC_TRIANGLE_ANGLE_A + i, 138, y, 74, 13);
        }
        return d;
    }();
    return t;
}

const bool g_bTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_TRIANGLE_ATTRIB, &TriangleTemplate());
    return true;
}();

} // namespace triangle_attrib

// ---- Solving

int CTriangleStruct::SolveSSS(int na, int nb, int nc)
{
    using namespace triangle_attrib;
    // Signs are dropped, so -300 counts as 300. The 64-bit sums below cannot overflow.
    const long long x = SideSize(na), y = SideSize(nb), z = SideSize(nc);
    // Two sides must together be longer than the third: 300, 400, 700 is flat and refused.
    if (x <= 0 || y <= 0 || z <= 0 || x >= y + z || y >= x + z || z >= x + y)
        return 0;
    const int nA = AngleOpposite(x, y, z), nB = AngleOpposite(y, z, x), nC = AngleOpposite(z, x, y);
    if (nA <= 0 || nB <= 0 || nC <= 0)
        return 0;
    a = static_cast<int>(x), b = static_cast<int>(y), c = static_cast<int>(z);
    A = nA, B = nB, C = nC;
    return 1;
}

int CTriangleStruct::SolveSAS(int na, int nc, int nAngleB)
{
    using namespace triangle_attrib;
    const double x = static_cast<double>(SideSize(na)), z = static_cast<double>(SideSize(nc));
    const int nB = Normalise(nAngleB);
    // An angle of half a turn or more leaves no triangle.
    if (x <= 0 || z <= 0 || nB <= 0 || nB >= kHalfTurn)
        return 0;
    // The law of cosines for the missing side: 300 and 400 around 9000 give 500, and the slack
    // keeps a root a hair below from being cut to 499.
    const int nb = Truncated(std::sqrt(x * x + z * z - 2.0 * x * z * std::cos(Radians(nB))) + kTruncationSlack);
    if (nb <= 0)
        return 0;
    const int nA = AngleOpposite(x, nb, z), nC = AngleOpposite(z, x, nb);
    if (nA <= 0 || nC <= 0)
        return 0;
    a = static_cast<int>(x), b = nb, c = static_cast<int>(z);
    A = nA, B = nB, C = nC;
    return 1;
}

int CTriangleStruct::SolveASA(int na, int nAngleB, int nAngleC)
{
    using namespace triangle_attrib;
    const double x = static_cast<double>(SideSize(na));
    const int nB = Normalise(nAngleB), nC = Normalise(nAngleC);
    // A takes what is left of half a turn, so here the sum is exact. Testing it above 0 also keeps
    // the sine that is divided by from being 0.
    const int nA = kHalfTurn - nB - nC;
    if (x <= 0 || nB <= 0 || nC <= 0 || nA <= 0)
        return 0;
    // The law of sines: side 1000 with B and C of 6000 leaves A 6000, and b and c are 1000. A side
    // too long for Truncated becomes 0 and is refused.
    const int nb = Truncated(x * std::sin(Radians(nB)) / std::sin(Radians(nA)) + kTruncationSlack);
    const int nc = Truncated(x * std::sin(Radians(nC)) / std::sin(Radians(nA)) + kTruncationSlack);
    if (nb <= 0 || nc <= 0)
        return 0;
    a = static_cast<int>(x), b = nb, c = nc;
    A = nA, B = nB, C = nC;
    return 1;
}

// ---- The page

BEGIN_MESSAGE_MAP(CTriangleAttribDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_TRIANGLE_CUSTOM, OnModeClicked)
    ON_BN_CLICKED(IDC_TRIANGLE_SSS, OnModeClicked)
    ON_BN_CLICKED(IDC_TRIANGLE_SAS, OnModeClicked)
    ON_BN_CLICKED(IDC_TRIANGLE_ASA, OnModeClicked)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_TRIANGLE_SIDE_A, IDC_TRIANGLE_SIDE_A + 5, OnValueChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_TRIANGLE_SIDE_A, IDC_TRIANGLE_SIDE_A + 5, OnValueLeft)
END_MESSAGE_MAP()

CTriangleAttribDlg::CTriangleAttribDlg() : CPropertyPage(&triangle_attrib::TriangleTemplate())
{
    (void)triangle_attrib::g_bTemplateRegistered;
    m_nIDTemplate = IDD_TRIANGLE_ATTRIB;
}

void CTriangleAttribDlg::BindTriangle(CTriangleStruct* pTriangle)
{
    // Null keeps the earlier binding. Just the pointer is stored, so the triangle has to outlive
    // the page's OnOK or OnCancel.
    if (pTriangle == nullptr)
        return;
    m_pTriangle = pTriangle;
    m_copy.a = pTriangle->a, m_copy.b = pTriangle->b, m_copy.c = pTriangle->c;
    m_copy.A = pTriangle->A, m_copy.B = pTriangle->B, m_copy.C = pTriangle->C;
    m_copy.custom = pTriangle->custom;
}

BOOL CTriangleAttribDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The buttons are set first because RefreshControls reads the mode from them. The page opens
    // in the three-sides mode.
    CheckDlgButton(IDC_TRIANGLE_CUSTOM, m_copy.custom != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_TRIANGLE_SSS, IDC_TRIANGLE_ASA, IDC_TRIANGLE_SSS);
    RefreshControls();
    return TRUE;
}

void CTriangleAttribDlg::SetSolvers(TriangleSolver pfnSSS, TriangleSolver pfnSAS, TriangleSolver pfnASA)
{
    // A null solver leaves that mode to the working copy's own method.
    m_pfnSolvers[0] = pfnSSS;
    m_pfnSolvers[1] = pfnSAS;
    m_pfnSolvers[2] = pfnASA;
}

// Like the page's own solvers, the working copy keeps its values when there is no triangle.
int CTriangleAttribDlg::SolveWith(TriangleSolver pfnSolver, int nFirst, int nSecond, int nThird)
{
    int arrSix[6] = {};
    if (!pfnSolver(nFirst, nSecond, nThird, arrSix))
        return 0;
    m_copy.a = arrSix[0], m_copy.b = arrSix[1], m_copy.c = arrSix[2];
    m_copy.A = arrSix[3], m_copy.B = arrSix[4], m_copy.C = arrSix[5];
    return 1;
}

UINT CTriangleAttribDlg::CheckedMode() const
{
    for (UINT nID = IDC_TRIANGLE_SSS; nID <= IDC_TRIANGLE_ASA; ++nID) {
        if (IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED)
            return nID;
    }
    return 0;
}

int CTriangleAttribDlg::ReadEdit(UINT nID) const
{
    CString strText;
    GetDlgItemText(static_cast<int>(nID), strText);
    // Typed 12.5 becomes 1250; a value of 2e9 hundredths or more reads as 0.
    return triangle_attrib::Truncated(WcsToDouble(strText, nullptr) * 100.0);
}

int CTriangleAttribDlg::Recalculate()
{
    const int a = ReadEdit(IDC_TRIANGLE_SIDE_A), b = ReadEdit(IDC_TRIANGLE_SIDE_A + 1), c = ReadEdit(IDC_TRIANGLE_SIDE_A + 2);
    const int nB = ReadEdit(IDC_TRIANGLE_ANGLE_A + 1), nC = ReadEdit(IDC_TRIANGLE_ANGLE_A + 2);
    switch (CheckedMode()) {
    case IDC_TRIANGLE_SSS:
        return m_pfnSolvers[0] ? SolveWith(m_pfnSolvers[0], a, b, c) : m_copy.SolveSSS(a, b, c);
    case IDC_TRIANGLE_SAS:
        return m_pfnSolvers[1] ? SolveWith(m_pfnSolvers[1], a, c, nB) : m_copy.SolveSAS(a, c, nB);
    case IDC_TRIANGLE_ASA:
        return m_pfnSolvers[2] ? SolveWith(m_pfnSolvers[2], a, nB, nC) : m_copy.SolveASA(a, nB, nC);
    // With no mode checked there is nothing to solve; that counts as success, so the copy stays
    // and OnOK shows no message.
    default:
        return 1;
    }
}

void CTriangleAttribDlg::RefreshControls()
{
    using namespace triangle_attrib;
    const BOOL bCustom = IsDlgButtonChecked(IDC_TRIANGLE_CUSTOM) == BST_CHECKED;
    const UINT nMode = CheckedMode();
    for (UINT nID = IDC_TRIANGLE_SSS; nID <= IDC_TRIANGLE_ASA; ++nID)
        ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), bCustom);
    // Which of a, b, c, A, B, C each mode lets the author type.
    const BOOL kEditable[3][kPartCount] = {{TRUE, TRUE, TRUE, FALSE, FALSE, FALSE},
                                           {TRUE, FALSE, TRUE, FALSE, TRUE, FALSE},
                                           {TRUE, FALSE, FALSE, FALSE, TRUE, TRUE}};
    // Mode 0 gives row -1; the test nRow >= 0 below stands before the table lookup to keep it in
    // range.
    const int nRow = nMode == 0 ? -1 : static_cast<int>(nMode - IDC_TRIANGLE_SSS);
    for (int i = 0; i < kPartCount; ++i) {
        const BOOL bEditable = bCustom && nRow >= 0 && kEditable[nRow][i];
        ::SendMessage(::GetDlgItem(m_hWnd, static_cast<int>(IDC_TRIANGLE_SIDE_A + i)), EM_SETREADONLY, bEditable ? FALSE : TRUE, 0);
    }
    for (int i = 0; i < 3; ++i)
        ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(IDC_TRIANGLE_PICTURE_SSS + i)), bCustom && i == nRow ? SW_SHOW : SW_HIDE);
    const int values[kPartCount] = {m_copy.a, m_copy.b, m_copy.c, m_copy.A, m_copy.B, m_copy.C};
    CString strMillimetres, strDegrees;
    strMillimetres.LoadString(kIdsMillimetres);
    strDegrees.LoadString(kIdsDegrees);
    // SetDlgItemText sends EN_CHANGE. Without this flag OnValueChanged would solve from fields
    // that are half old, half new, and overwrite the copy.
    m_bRefreshing = TRUE;
    for (int i = 0; i < kPartCount; ++i) {
        CString strValue;
        strValue.Format(i < 3 ? strMillimetres : strDegrees, values[i] / 100.0);
        SetDlgItemText(static_cast<int>(IDC_TRIANGLE_SIDE_A + i), strValue);
    }
    m_bRefreshing = FALSE;
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
}

// No solving here: the copy already holds all six parts, and the new mode changes which can be
// typed.
void CTriangleAttribDlg::OnModeClicked()
{
    RefreshControls();
}

void CTriangleAttribDlg::OnValueChanged(UINT /*nID*/)
{
    // While typing, the copy follows but the fields are not rewritten, which would disturb the
    // text being entered. A half-typed number may make no triangle, so the result is ignored.
    if (!m_bRefreshing)
        (void)Recalculate();
}

void CTriangleAttribDlg::OnValueLeft(UINT /*nID*/)
{
    // Without a triangle the fields keep the typed text, so it can be corrected.
    if (!m_bRefreshing && Recalculate())
        RefreshControls();
}

void CTriangleAttribDlg::OnOK()
{
    const int nSolved = Recalculate();
    if (!nSolved)
        AfxMessageBox(triangle_attrib::kIdsNoTriangle, MB_OK | MB_ICONINFORMATION);
    // After a failed solve the copy still holds its last values, and those are stored.
    if (m_pTriangle != nullptr) {
        m_pTriangle->a = m_copy.a, m_pTriangle->b = m_copy.b, m_pTriangle->c = m_copy.c;
        m_pTriangle->A = m_copy.A, m_pTriangle->B = m_copy.B, m_pTriangle->C = m_copy.C;
        m_pTriangle->custom = IsDlgButtonChecked(IDC_TRIANGLE_CUSTOM) == BST_CHECKED ? 1 : 0;
    }
    if (HWND hParent = ::GetParent(m_hWnd))
        ::SendMessage(hParent, WM_TRIANGLE_SOLVED, 0, nSolved);
    CPropertyPage::OnOK();
}

void CTriangleAttribDlg::OnCancel()
{
    if (m_pTriangle != nullptr)
        m_pTriangle->custom = 0;
    CPropertyPage::OnCancel();
}

// The picture of the checked mode: the triangle with its known parts drawn heavy.
void CTriangleAttribDlg::OnPaint()
{
    // Made before the early return, since its BeginPaint validates the window; otherwise WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    const UINT nMode = CheckedMode();
    if (IsDlgButtonChecked(IDC_TRIANGLE_CUSTOM) != BST_CHECKED || nMode == 0)
        return;
    HWND hFrame = ::GetDlgItem(m_hWnd, static_cast<int>(IDC_TRIANGLE_PICTURE_SSS + (nMode - IDC_TRIANGLE_SSS)));
    RECT rc;
    ::GetWindowRect(hFrame, &rc);
    ScreenToClient(&rc);
    ::InflateRect(&rc, -6, -6);
    // A at the top, B at the lower left, C at the lower right; side k lies opposite vertex k.
    const POINT v[3] = {{rc.left + (rc.right - rc.left) / 3, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}};
    const BOOL kKnownSides[3][3] = {{TRUE, TRUE, TRUE}, {TRUE, FALSE, TRUE}, {TRUE, FALSE, FALSE}};
    const BOOL kKnownAngles[3][3] = {{FALSE, FALSE, FALSE}, {FALSE, TRUE, FALSE}, {FALSE, TRUE, TRUE}};
    const int nRow = static_cast<int>(nMode - IDC_TRIANGLE_SSS);
    CPen thin(PS_SOLID, 1, RGB(0, 0, 0));
    CPen heavy(PS_SOLID, 3, RGB(192, 0, 0));
    // Declared after the pens and so destroyed before them, as a pen must not be deleted while
    // selected into a DC.
    CDCSaver saved(dc);
    for (int k = 0; k < 3; ++k) {
        dc.SelectObject(kKnownSides[nRow][k] ? &heavy : &thin);
        // Side k joins the other two vertices: k = 0 draws a from v[1] to v[2], B to C.
        dc.MoveTo(v[(k + 1) % 3].x, v[(k + 1) % 3].y);
        dc.LineTo(v[(k + 2) % 3].x, v[(k + 2) % 3].y);
    }
    dc.SelectObject(&heavy);
    dc.SelectStockObject(NULL_BRUSH);
    for (int k = 0; k < 3; ++k) {
        if (kKnownAngles[nRow][k])
            dc.Ellipse(v[k].x - 5, v[k].y - 5, v[k].x + 5, v[k].y + 5);
    }
}
