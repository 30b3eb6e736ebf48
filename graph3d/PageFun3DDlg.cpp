/*
 * Runs the function pages for 3-D surfaces from one dialog class; a constant Fun3DPageKind per
 * page supplies the labels, variables and definition members. Text from a field that is left goes
 * into the page's members and from there into m_workDef, and formulas are also checked, with the
 * verdicts kept in m_bValid. A preview takes its frame from PreviewFrame, must pass the verdicts
 * in ApplyDefinition and ends in BuildSurface, which computes either the bound surface or one the
 * page owns. A surface has to be bound before the dialog opens, because OnInitDialog fills the
 * fields from the members.
 */
#include "graph3d/PageFun3DDlg.h"

#include <iterator>

#include "framework/DrawableObjView.h"
#include "framework/UnitMapper.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/GPGraphic3DIF.h"
#include "graph3d/Graph3DPreview.h"
#include "graph3d/Graphic3D.h"
#include "graph3d/SurfaceFormula.h"
#include "graphics/InvalidatePreviewFrame.h"
#include "platform/base/Number.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace page_fun3d {

// Seven fields at most: the parametric page has three formulas and four ranges, 44050 to 44056. On
// a one-formula page the fields end at 44054, so the span also takes in its message box, 44055,
// which OnFieldLeft drops.
constexpr UINT kLastField = IDC_FUN3D_FIRST_FIELD + 6;

const LPCWSTR kFunctionsPi[] = {u"+",       u"-",       u"*",       u"/",       u"x^y",     u"sin(x)",   u"cos(x)",
                                u"tan(x)",  u"sinh(x)", u"cosh(x)", u"tanh(x)", u"asin(x)", u"acos(x)",  u"atan(x)",
                                u"exp(x)",  u"ln(x)",   u"log10(x)", u"sqrt(x)", u"abs(x)", u"pi"};
const LPCWSTR kFunctionsPow[] = {u"+",       u"-",        u"*",        u"/",       u"x^y=pow(x,y)", u"sin(x)",
                                 u"cos(x)",  u"tan(x)",   u"sinh(x)",  u"cosh(x)", u"tanh(x)",      u"asin(x)",
                                 u"acos(x)", u"atan(x)",  u"exp(x)",   u"ln(x)",   u"log10(x)",     u"pow(x,y)",
                                 u"sqrt(x)", u"abs(x)",   u"PI"};
const LPCWSTR kFunctionsUpperPi[] = {u"+",       u"-",       u"*",       u"/",       u"x^y",     u"sin(x)",   u"cos(x)",
                                     u"tan(x)",  u"sinh(x)", u"cosh(x)", u"tanh(x)", u"asin(x)", u"acos(x)",  u"atan(x)",
                                     u"exp(x)",  u"ln(x)",   u"log10(x)", u"sqrt(x)", u"abs(x)", u"PI"};

// The range labels and member pointers share one index with the edit fields and m_dRange: start
// and end of the first variable, then of the second. Reordering one array alone would store a
// limit in the wrong member.
const Fun3DPageKind kXY2Z = {IDD_PAGE_FUN_XY2Z, u"一般函数z=f(x,y)", kSurfaceZOfXY, 1, {u"z="}, 'x', 'y',
                             {u"xs=", u"xe=", u"ys=", u"ye="},
                             {&Fun3DDef::dXMin, &Fun3DDef::dXMax, &Fun3DDef::dYMin, &Fun3DDef::dYMax},
                             kFunctionsPi, static_cast<int>(std::size(kFunctionsPi))};
const Fun3DPageKind kXZ2Y = {IDD_PAGE_FUN_XZ2Y, u"一般函数y=f(x,z)", kSurfaceYOfXZ, 1, {u"y="}, 'x', 'z',
                             {u"xs=", u"xe=", u"zs=", u"ze="},
                             {&Fun3DDef::dXMin, &Fun3DDef::dXMax, &Fun3DDef::dZMin, &Fun3DDef::dZMax},
                             kFunctionsPow, static_cast<int>(std::size(kFunctionsPow))};
const Fun3DPageKind kYZ2X = {IDD_PAGE_FUN_YZ2X, u"一般函数x=f(y,z)", kSurfaceXOfYZ, 1, {u"x="}, 'y', 'z',
                             {u"ys=", u"ye=", u"zs=", u"ze="},
                             {&Fun3DDef::dYMin, &Fun3DDef::dYMax, &Fun3DDef::dZMin, &Fun3DDef::dZMax},
                             kFunctionsUpperPi, static_cast<int>(std::size(kFunctionsUpperPi))};
const Fun3DPageKind kUV2XYZ = {IDD_PAGE_FUN_UV2XYZ, u"参数方程x=f(u,v) y=g(u,v) z=h(u,v)", kSurfaceParametric, 3,
                               {u"x=", u"y=", u"z="}, 'u', 'v', {u"us=", u"ue=", u"vs=", u"ve="},
                               {&Fun3DDef::dUMin, &Fun3DDef::dUMax, &Fun3DDef::dVMin, &Fun3DDef::dVMax},
                               kFunctionsUpperPi, static_cast<int>(std::size(kFunctionsUpperPi))};

// The prefixes of the parametric page's messages, by field.
const LPCWSTR kParametricPrefix[3] = {u"X  ", u"Y  ", u"Z  "};
// The parametric page checks its formulas in this order.
const int kParametricOrder[3] = {2, 0, 1};

// Lays the page out downwards from the number of formulas. With one, the ranges start at y 26 and
// the message box at 62 with height 110; with three, they start at 62 and 98, with height 74.
// Either way the box ends at 172, just above the button at 178.
CDialogTemplate MakeTemplate(const Fun3DPageKind& kind)
{
    CDialogTemplate d(kind.pszCaption, 300, 200, WS_CHILD | DS_SETFONT);
    int y = 8;
    for (int i = 0; i < kind.nFormulas; ++i, y += 18) {
        d.AddLabel(kind.pszFormulaLabels[i], IDC_STATIC, 7, y + 2, 16, 8);
        d.AddEdit(IDC_FUN3D_FIRST_FIELD + i, 26, y, 150, 13);
    }
    for (int i = 0; i < 4; ++i) {
        const int x = 7 + (i % 2) * 90;
        d.AddLabel(kind.pszRangeLabels[i], IDC_STATIC, x, y + 2, 16, 8);
        d.AddEdit(IDC_FUN3D_FIRST_FIELD + kind.nFormulas + i, x + 19, y, 60, 13);
        if (i % 2 == 1)
            y += 18;
    }
    // The parametric page needs an id of its own, as 44055 is its v start field.
    const UINT nMessage = kind.nFormulas == 1 ? IDC_FUN3D_MESSAGE : IDC_FUN3D_MESSAGE_PARAMETRIC;
    d.AddEdit(nMessage, 7, y, 170, 192 - 20 - y, ES_MULTILINE | ES_READONLY | WS_VSCROLL);
    d.AddPushButton(u"预览", IDC_FUN3D_PREVIEW_BUTTON, 7, 178, 50, 14);
    d.AddControl(u"STATIC", u"", IDC_GRAPH3D_PREVIEW, SS_BLACKFRAME, 184, 8, 109, 100);
    d.AddLabel(u"函数列", IDC_STATIC, 184, 114, 40, 8);
    d.AddListBox(IDC_FUN3D_FUNCTIONS, 184, 124, 109, 70, WS_VSCROLL);
    return d;
}

// The first call builds all four templates; they are static because the registry and the page
// constructor are handed their address.
const CDialogTemplate& TemplateOf(const Fun3DPageKind& kind)
{
    static const CDialogTemplate tXY2Z = MakeTemplate(kXY2Z);
    static const CDialogTemplate tXZ2Y = MakeTemplate(kXZ2Y);
    static const CDialogTemplate tYZ2X = MakeTemplate(kYZ2X);
    static const CDialogTemplate tUV2XYZ = MakeTemplate(kUV2XYZ);
    switch (kind.nKind) {
    case kSurfaceZOfXY: return tXY2Z;
    case kSurfaceYOfXZ: return tXZ2Y;
    case kSurfaceXOfYZ: return tYZ2X;
    default: return tUV2XYZ;
    }
}

const bool g_bFunctionPagesRegistered = [] {
    for (const Fun3DPageKind* pKind : {&kXY2Z, &kXZ2Y, &kYZ2X, &kUV2XYZ})
        LumoraRegisterDialogTemplate(pKind->nTemplateId, &TemplateOf(*pKind));
    return true;
}();

CString FormatRange(double d, BOOL bTrailingBlank)
{
    CString str;
    str.Format(bTrailingBlank ? u"%.2f " : u"%.2f", d);
    return str;
}

CString BadExpressionText()
{
    CString str;
    str.LoadString(IDS_GRAPH3D_BAD_EXPRESSION);
    return str;
}

// The equation-surface sheet's pages, in the sheet's order.
std::unique_ptr<IFun3DFunctionPage> MakeSheetPage(int nPage)
{
    // The index is the page's position in the sheet, from 0, and not a surface kind;
    // CreateFun3DPageForKind goes by kind.
    switch (nPage) {
    case 0: return std::make_unique<CPageFunXY2ZDlg>();
    case 1: return std::make_unique<CPageFunXZ2YDlg>();
    case 2: return std::make_unique<CPageFunYZ2XDlg>();
    case 3: return std::make_unique<CPageFunUV2XYZDlg>();
    default: return nullptr;
    }
}

const bool g_bFactoryInstalled = [] {
    SetFun3DPageFactory(&MakeSheetPage);
    return true;
}();

} // namespace page_fun3d

using namespace page_fun3d;

BEGIN_MESSAGE_MAP(CPageFun3DDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_FUN3D_FIRST_FIELD, kLastField, OnFieldLeft)
    ON_BN_CLICKED(IDC_FUN3D_PREVIEW_BUTTON, OnPreview)
END_MESSAGE_MAP()

CPageFun3DDlg::CPageFun3DDlg(const Fun3DPageKind& kind) : CPropertyPage(&TemplateOf(kind)), m_kind(kind)
{
    (void)g_bFunctionPagesRegistered;
    (void)g_bFactoryInstalled;
    m_nIDTemplate = kind.nTemplateId;
    for (int i = 0; i < 4; ++i)
        m_strRange[i] = FormatRange(m_dRange[i], /*bTrailingBlank=*/FALSE);
}

CPageFun3DDlg::~CPageFun3DDlg() = default;

CPageFunXY2ZDlg::CPageFunXY2ZDlg() : CPageFun3DDlg(kXY2Z) {}
CPageFunXZ2YDlg::CPageFunXZ2YDlg() : CPageFun3DDlg(kXZ2Y) {}
CPageFunYZ2XDlg::CPageFunYZ2XDlg() : CPageFun3DDlg(kYZ2X) {}
CPageFunUV2XYZDlg::CPageFunUV2XYZDlg() : CPageFun3DDlg(kUV2XYZ) {}

std::unique_ptr<CPageFun3DDlg> CreateFun3DPageForKind(int nKind)
{
    switch (nKind) {
    case kSurfaceZOfXY: return std::make_unique<CPageFunXY2ZDlg>();
    case kSurfaceXOfYZ: return std::make_unique<CPageFunYZ2XDlg>();
    case kSurfaceYOfXZ: return std::make_unique<CPageFunXZ2YDlg>();
    case kSurfaceParametric: return std::make_unique<CPageFunUV2XYZDlg>();
    default: return nullptr;
    }
}

// Returns a reference into def, so BindSurface can read through it and FillWorkingDefinition write
// through it. A one-formula page ignores nFormula and takes the string of the dependent variable,
// such as strY for y=f(x,z).
CString& CPageFun3DDlg::DefinitionFormula(Fun3DDef& def, int nFormula) const
{
    if (m_kind.nKind == kSurfaceParametric)
        return nFormula == 0 ? def.strX : nFormula == 1 ? def.strY : def.strZ;
    return m_kind.nKind == kSurfaceZOfXY ? def.strZ : m_kind.nKind == kSurfaceYOfXZ ? def.strY : def.strX;
}

// A null surface changes only the coordinate system and leaves an earlier binding as it is.
// m_savedDef is the copy for RestoreSurface, while edits go to m_workDef. The valid flags are not
// touched: they start TRUE, so a formula taken from a surface counts as valid until its field is
// left.
void CPageFun3DDlg::BindSurface(CCoordinate3D* pCoordinate, CGraphic3D* pSurface)
{
    m_pCoordinate = pCoordinate;
    if (pSurface == nullptr)
        return;
    m_pBound = pSurface;
    m_savedDef = pSurface->GetDefinition();
    m_workDef = m_savedDef;
    for (int i = 0; i < m_kind.nFormulas; ++i)
        m_strFormula[i] = DefinitionFormula(m_savedDef, i);
    for (int i = 0; i < 4; ++i) {
        m_dRange[i] = m_savedDef.*(m_kind.pRanges[i]);
        m_strRange[i] = FormatRange(m_dRange[i], /*bTrailingBlank=*/FALSE);
    }
}

// The formulas' verdicts come first and m_bReady follows them, so the parametric page answers for
// flags 0 to 3; another index gives FALSE.
BOOL CPageFun3DDlg::IsReadyFlagSet(int nFlag) const
{
    if (nFlag >= 0 && nFlag < m_kind.nFormulas)
        return m_bValid[nFlag];
    return nFlag == m_kind.nFormulas ? m_bReady : FALSE;
}

BOOL CPageFun3DDlg::AreEntriesValid() const
{
    for (int i = 0; i < GetReadyFlagCount(); ++i) {
        if (!IsReadyFlagSet(i))
            return FALSE;
    }
    return TRUE;
}

BOOL CPageFun3DDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    for (int i = 0; i < m_kind.nFunctions; ++i)
        SendDlgItemMessage(IDC_FUN3D_FUNCTIONS, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_kind.pFunctions[i]));
    for (int i = 0; i < m_kind.nFormulas; ++i)
        SetDlgItemText(IDC_FUN3D_FIRST_FIELD + i, m_strFormula[i]);
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(RangeControl(i), m_strRange[i]);
    return TRUE;
}

UINT CPageFun3DDlg::MessageControl() const
{
    return m_kind.nFormulas == 1 ? IDC_FUN3D_MESSAGE : IDC_FUN3D_MESSAGE_PARAMETRIC;
}

// Does nothing while there is no window, so ApplyDefinition can also run on a page that has not
// been opened.
void CPageFun3DDlg::ShowMessage(const CString& strMessage)
{
    if (m_hWnd != nullptr)
        SetDlgItemText(MessageControl(), strMessage);
}

// Field numbers count formulas first, then ranges. On the parametric page 44054 is field 4 and so
// range 1; on the others it is range 3.
void CPageFun3DDlg::OnFieldLeft(UINT nID)
{
    const int nField = static_cast<int>(nID - IDC_FUN3D_FIRST_FIELD);
    if (nField < m_kind.nFormulas)
        OnFormulaLeft(nField);
    else if (nField < m_kind.nFormulas + 4)
        OnRangeLeft(nField - m_kind.nFormulas);
}

// Stores the verdict and the message, so that ApplyDefinition can refuse a bad formula later and
// show its message again without a new check. A good formula clears the message. The text goes
// into m_workDef in either case.
void CPageFun3DDlg::OnFormulaLeft(int nFormula)
{
    GetDlgItemText(IDC_FUN3D_FIRST_FIELD + nFormula, m_strFormula[nFormula]);
    CString strMessage;
    m_bValid[nFormula] =
        CheckSurfaceFormula(m_strFormula[nFormula], m_kind.chFirstVar, m_kind.chSecondVar, nullptr, &strMessage);
    if (m_kind.nFormulas > 1)
        strMessage = CString(kParametricPrefix[nFormula]) + strMessage;
    m_strMessage[nFormula] = m_bValid[nFormula] ? CString() : strMessage;
    ShowMessage(m_strMessage[nFormula]);
    FillWorkingDefinition();
}

// The value is stored as parsed but shown with two decimals: entering 1.236 puts 1.236 in m_dRange
// and 1.24 in the field.
void CPageFun3DDlg::OnRangeLeft(int nRange)
{
    CString strText;
    GetDlgItemText(RangeControl(nRange), strText);
    m_dRange[nRange] = WcsToDoubleDecimal(strText.GetString(), nullptr);
    m_strRange[nRange] = FormatRange(m_dRange[nRange], /*bTrailingBlank=*/TRUE);
    SetDlgItemText(RangeControl(nRange), m_strRange[nRange]);
    FillWorkingDefinition();
}

BOOL CPageFun3DDlg::BuildSurface(const RECT& rc, POINT ptCentre, CString* pMessage)
{
    if (m_pBound != nullptr) {
        // A copy, taken before Compute gets the new definition. If that fails, the surface is
        // computed again from the copy, with a separate message string so that the reason in
        // pMessage survives.
        const Fun3DDef kept = m_pBound->GetDefinition();
        if (m_pBound->Compute(m_workDef, rc.left, rc.top, rc.right, rc.bottom, ptCentre.x, ptCentre.y, pMessage))
            return TRUE;
        CString strIgnored;
        (void)m_pBound->Compute(kept, rc.left, rc.top, rc.right, rc.bottom, ptCentre.x, ptCentre.y, &strIgnored);
        return FALSE;
    }
    // Made on the first build and reused while builds succeed, so the axis scales are taken over
    // once per object. A failed build drops it, and the next try makes a fresh one.
    if (!m_pPreview) {
        m_pPreview = std::make_unique<CGraphic3D>(nullptr);
        m_pPreview->AllocateGrid();
        if (m_pCoordinate != nullptr) {
            int nScales[3];
            GetGraph3DAxisScales(m_pCoordinate, nScales);
            m_pPreview->SetAxisScales(nScales[0], nScales[1], nScales[2]);
        }
    }
    if (m_pPreview->Compute(m_workDef, rc.left, rc.top, rc.right, rc.bottom, ptCentre.x, ptCentre.y, pMessage))
        return TRUE;
    m_pPreview.reset();
    return FALSE;
}

void CPageFun3DDlg::FillWorkingDefinition()
{
    m_workDef.nKind = m_kind.nKind;
    for (int i = 0; i < m_kind.nFormulas; ++i)
        DefinitionFormula(m_workDef, i) = m_strFormula[i];
    for (int i = 0; i < 4; ++i)
        m_workDef.*(m_kind.pRanges[i]) = m_dRange[i];
}

// Stops at the first formula marked invalid, in the order Z, X, Y on the parametric page, and
// shows its stored message. On that path m_bReady keeps its last value, but the formula's own flag
// already makes AreEntriesValid return FALSE.
BOOL CPageFun3DDlg::ApplyDefinition(int nLeft, int nTop, int nRight, int nBottom, int nCentreX, int nCentreY)
{
    const int nOrder[3] = {0, 0, 0};
    const int* pOrder = m_kind.nFormulas > 1 ? kParametricOrder : nOrder;
    for (int i = 0; i < m_kind.nFormulas; ++i) {
        if (m_bValid[pOrder[i]])
            continue;
        ShowMessage(m_strMessage[pOrder[i]]);
        m_pPreview.reset();
        return FALSE;
    }
    FillWorkingDefinition();
    CString strMessage;
    m_bReady = BuildSurface(RECT{nLeft, nTop, nRight, nBottom}, POINT{nCentreX, nCentreY}, &strMessage);
    if (!m_bReady)
        ShowMessage(strMessage.IsEmpty() ? BadExpressionText() : strMessage);
    return m_bReady;
}

// Takes formulas and limits from m_savedDef, but frame and centre from the coordinate system as it
// is now. This matters because a preview computes the bound surface for the preview rectangle.
// Without both pointers it does nothing.
void CPageFun3DDlg::RestoreSurface()
{
    if (m_pBound == nullptr || m_pCoordinate == nullptr)
        return;
    const RECT rc = m_pCoordinate->GetFrameRect();
    POINT ptCentre{};
    m_pCoordinate->GetCenter(&ptCentre);
    CString strIgnored;
    (void)m_pBound->Compute(m_savedDef, rc.left, rc.top, rc.right, rc.bottom, ptCentre.x, ptCentre.y, &strIgnored);
}

BOOL CPageFun3DDlg::PreviewFrame(RECT* pFrame, POINT* pCentre)
{
    if (m_pCoordinate == nullptr)
        return FALSE;
    // The preview lays the coordinate system out in the frame in page units, as its paint does.
    const CRect rc = GetGraph3DPreviewRect(this);
    const CUnitMapper& mapper = GetObjectViewLink()->GetUnitMapper();
    *pFrame = RECT{0, 0, mapper.DeviceToLogicalLength(rc.Width(), kAxisX),
                   mapper.DeviceToLogicalLength(rc.Height(), kAxisY)};
    // GetCenter answers for the frame in force, so the preview frame is set for that one call and
    // the real one put back at once; otherwise the graph itself would keep the preview's size.
    const RECT rcKept = m_pCoordinate->GetFrameRect();
    m_pCoordinate->SetFrameRect(*pFrame);
    m_pCoordinate->GetCenter(pCentre);
    m_pCoordinate->SetFrameRect(rcKept);
    return TRUE;
}

// The same build as in OnPreview, but success shows no OK and nothing is repainted.
BOOL CPageFun3DDlg::CheckFunction()
{
    RECT rc{};
    POINT ptCentre{};
    if (!PreviewFrame(&rc, &ptCentre))
        return FALSE;
    return ApplyDefinition(rc.left, rc.top, rc.right, rc.bottom, ptCentre.x, ptCentre.y);
}

void CPageFun3DDlg::OnPreview()
{
    RECT rc{};
    POINT ptCentre{};
    if (!PreviewFrame(&rc, &ptCentre))
        return;
    if (ApplyDefinition(rc.left, rc.top, rc.right, rc.bottom, ptCentre.x, ptCentre.y))
        ShowMessage(u"OK");
    // Repaints after a failure too, since the failed build may have dropped the preview surface.
    InvalidatePreviewFrame(this);
}

void CPageFun3DDlg::OnPaint()
{
    // Needed on every WM_PAINT, because it validates the update region; without it the message
    // would keep coming.
    CPaintDC dc(this);
    // The property sheet may have changed the current surface.
    if (m_pBound != nullptr && m_pCoordinate != nullptr)
        m_pBound = m_pCoordinate->GetAt(m_pCoordinate->GetCurrent()) != nullptr
                       ? m_pCoordinate->GetAt(m_pCoordinate->GetCurrent())
                       : m_pBound;
    DrawGraph3DPreview(&dc, GetGraph3DPreviewRect(this), m_pCoordinate, m_pPreview.get());
}
