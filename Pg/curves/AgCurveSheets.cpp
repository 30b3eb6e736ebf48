/*
 * Runs the modal property sheets that create or edit analytic curves, and moves the pages' values
 * into a parameter record or into the curve itself. Creation goes through RunCreationSheet, which
 * hands back the page that closed the sheet; editing goes through CEditSheetRun, which adds the
 * line and rotation pages and handles the angle. Expression curves must also pass AcceptExpression
 * before their values count. ShowAgCurveEditSheet picks the sheet by the curve's class and falls
 * back on a table of registered functions. After an edit, kept or dropped, Refresh recomputes the
 * curve.
 */
#include "Pg/curves/AgCurveSheets.h"

#include <map>
#include <memory>
#include <vector>

#include "Pg/curves/AgGeneralPages.h"
#include "Pg/curves/AgParamEquationDlg.h"
#include "Pg/curves/AgPolarPages.h"
#include "Pg/curves/AgPowerLogPages.h"
#include "Pg/curves/AgTrigonometricPages.h"
#include "Pg/curves/PgAgCurveSheets.h"
#include "Pg/board/PgCollect.h"
#include "graphics/LineAttrDlg.h"
#include "graphics/MyPropertySheet.h"
#include "graphics/PgRotateDlg.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"

namespace ag_curve_sheets {

constexpr UINT IDS_TRIG_SHEET = 1299;
constexpr UINT IDS_POWER_LOG_SHEET = 1300;
constexpr UINT IDS_GENERAL_SHEET = 1301;
constexpr UINT IDS_POLAR_SHEET = 1276;
constexpr UINT IDS_PARAM_SHEET = 1304;
constexpr UINT IDS_LINE_ATTR_PAGE = 1297;
constexpr UINT IDS_EQUATION = 1454;
constexpr UINT IDS_NOT_CORRECT = 1455;
constexpr int kTrigFormCount = 8;

// The curve's lines and rotation pages after its own page, in a sheet without Apply; the
// rotation is put back on Cancel.
class CEditSheetRun {
public:
    // The curve and its own page are only borrowed here and have to outlive this object.
    CEditSheetRun(UINT nCaptionId, CPropertyPage* pCurvePage, CPgInterface* pCurve)
        : m_sheet(LoadText(nCaptionId)), m_pCurve(pCurve), m_nSavedRotation(pCurve->GetRotation()),
          m_nRotation(m_nSavedRotation), m_linePage(pCurve->GetLineStyle(), IDS_LINE_ATTR_PAGE),
          m_rotationPage(&m_nRotation)
    {
        m_sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
        m_sheet.AddPage(pCurvePage);
        m_sheet.AddPage(&m_linePage);
        m_sheet.AddPage(&m_rotationPage);
    }
    // TRUE on OK, with the rotation the page holds; FALSE on Cancel, the rotation put back.
    BOOL Run()
    {
        // The rotation page works on m_nRotation, a copy, so the curve gets its angle here in one
        // step. On OK this happens before a formula is tested, which is why a later refusal needs
        // RestoreRotation.
        const BOOL bOk = m_sheet.DoModal() == IDOK;
        m_pCurve->SetRotation(bOk ? CPgRotateDlg::NormaliseAngle(m_nRotation) : m_nSavedRotation);
        return bOk;
    }
    // A refused OK: the rotation as it was.
    void RestoreRotation() { m_pCurve->SetRotation(m_nSavedRotation); }

private:
    CPropertySheet m_sheet;
    CPgInterface* m_pCurve;
    // Members are built in declaration order: m_nRotation starts from m_nSavedRotation, and
    // m_rotationPage is given the address of m_nRotation, so these must stay in this order.
    int m_nSavedRotation;
    int m_nRotation;
    CLineAttrDlg m_linePage;
    CPgRotateDlg m_rotationPage;
};

// The curve recomputed for the board's current mapping.
void Refresh(CPgCollect* pBoard, CPgInterface* pCurve)
{
    // The mapping comes first because the path is computed from it, and the bounds come last
    // because they follow the new path. With no board the mapping step is skipped.
    if (pBoard != nullptr)
        pBoard->UpdateMapping();
    pCurve->ComputePath();
    pCurve->RecomputeBoundRect();
}

// "方程 " + the form's left side + the formula + " 不正确。"
void ShowRefusal(LPCWSTR pszLeftSide, const CString& strFormula)
{
    CString strText = LoadText(IDS_EQUATION);
    // A null left side drops the formula as well and leaves the bare sentence; the parametric
    // sheets, which have two formulas, pass null. With the left side "y = " and the formula "sin("
    // the part added here is "y = sin(".
    if (pszLeftSide != nullptr)
        strText += CString(pszLeftSide) + strFormula;
    strText += LoadText(IDS_NOT_CORRECT);
    AfxMessageBox(strText, MB_OK);
}

// Runs a creation sheet until its OK is accepted; the page that closed it, or null on Cancel.
template <typename Page, typename Accept>
Page* RunCreationSheet(UINT nCaptionId, const std::vector<Page*>& arrPages, Accept accept)
{
    // One sheet object serves all rounds, so nStartPage still names the page that was active at OK
    // and the sheet reopens there after a refusal. The pages belong to the caller, so the returned
    // pointer stays good after the sheet is gone.
    CMyPropertySheet sheet(LoadText(nCaptionId));
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    for (Page* pPage : arrPages)
        sheet.AddPage(pPage);
    for (;;) {
        if (sheet.DoModal() != IDOK)
            return nullptr;
        const UINT nActive = sheet.m_psh.nStartPage;
        // nStartPage can index arrPages because the pages were added in that order; an index past
        // the end is answered like Cancel.
        if (nActive >= arrPages.size())
            return nullptr;
        if (accept(arrPages[nActive]))
            return arrPages[nActive];
    }
}

// An expression page's OK: its test, and the refusal when it fails.
BOOL AcceptExpression(CAgExpressionPage* pPage, LPCWSTR pszLeftSide)
{
    // DoModal has returned by now, so the page has no window to read; the test works on the
    // members that the sheet's OK left behind.
    pPage->TestFormula();
    if (pPage->IsFormulaAccepted())
        return TRUE;
    ShowRefusal(pszLeftSide, pPage->GetFormula());
    return FALSE;
}

// The function-local map is built on first use, so a registration made by another file's static
// initialiser finds it ready whatever the initialisation order.
std::map<int, AgCurveEditSheet>& EditSheets()
{
    static std::map<int, AgCurveEditSheet> s_sheets;
    return s_sheets;
}

// The sheets the curves' ShowProperties opens.
class CAgCurveSheets : public IPgAgCurveSheets {
public:
    int ShowCurveSheet(CPgCollect* pBoard, CPgAgIFBase* pCurve) override { return ShowAgCurveEditSheet(pBoard, pCurve); }
};

CAgCurveSheets g_sheets;
IPgAgCurveSheets* g_pSheets = &g_sheets;

} // namespace ag_curve_sheets

IPgAgCurveSheets& PgAgCurveSheets()
{
    return *ag_curve_sheets::g_pSheets;
}

// Null brings back the built-in sheets, so g_pSheets is never null and PgAgCurveSheets can
// dereference it. The object is not owned and must live as long as it is installed.
void SetPgAgCurveSheets(IPgAgCurveSheets* pSheets)
{
    ag_curve_sheets::g_pSheets = pSheets != nullptr ? pSheets : &ag_curve_sheets::g_sheets;
}

// A second registration for the same type replaces the first. A null function is stored, but the
// lookup treats it as no sheet.
void RegisterAgCurveEditSheet(int nTypeId, AgCurveEditSheet pfnSheet)
{
    ag_curve_sheets::EditSheets()[nTypeId] = pfnSheet;
}

int ShowAgCurveEditSheet(CPgCollect* pBoard, CPgAgIFBase* pCurve)
{
    if (pCurve == nullptr)
        return 0;
    // These families are tried before the table, so a function registered for the type of one of
    // their curves is not reached.
    if (auto* p = dynamic_cast<CPgAgTrigonometricIF*>(pCurve))
        return ShowTrigCurveEditSheet(pBoard, p);
    if (auto* p = dynamic_cast<CPgAgPowerLogIF*>(pCurve))
        return ShowPowerLogEditSheet(pBoard, p);
    if (auto* p = dynamic_cast<CPgAgGeneralIF*>(pCurve))
        return ShowGeneralCurveEditSheet(pBoard, p);
    if (auto* p = dynamic_cast<CPgAgPolarIF*>(pCurve))
        return ShowPolarCurveEditSheet(pBoard, p);
    if (auto* p = dynamic_cast<CPgAgParamEquationIF*>(pCurve))
        return ShowParamCurveEditSheet(pBoard, p);
    // find leaves the table alone, where operator[] would insert an empty entry for an unknown
    // type.
    const auto& sheets = ag_curve_sheets::EditSheets();
    const auto it = sheets.find(pCurve->GetTypeId());
    return it != sheets.end() && it->second != nullptr ? it->second(pBoard, pCurve) : 0;
}

// ---- Trigonometric curves

int ShowTrigCurveCreateSheet(CPgCollect* pBoard, AgTrigonometricParam* pParam)
{
    using namespace ag_curve_sheets;
    // arrOwned keeps the pages alive until the values are copied; arrPages holds plain pointers to
    // them in the same order, kinds 0 to 7. Growing arrOwned moves the unique_ptrs and not the
    // pages, so the pointers stay valid.
    std::vector<std::unique_ptr<CAgTrigPage>> arrOwned;
    std::vector<CAgTrigPage*> arrPages;
    for (LONG nKind = 0; nKind < kTrigFormCount; ++nKind) {
        arrOwned.push_back(CreateTrigCreationPage(nKind, pBoard));
        arrPages.push_back(arrOwned.back().get());
    }
    // Coefficients are not tested: accept answers TRUE, so the sheet is shown once.
    CAgTrigPage* pPage = RunCreationSheet(IDS_TRIG_SHEET, arrPages, [](CAgTrigPage*) { return TRUE; });
    if (pPage == nullptr || pParam == nullptr)
        return 0;
    pPage->CopyShownFieldsInto(pParam);
    return 1;
}

int ShowTrigCurveEditSheet(CPgCollect* pBoard, CPgAgTrigonometricIF* pCurve)
{
    using namespace ag_curve_sheets;
    std::unique_ptr<CAgTrigPage> pPage = CreateTrigEditingPage(pCurve);
    if (pPage == nullptr)
        return 0;
    CEditSheetRun run(IDS_TRIG_SHEET, pPage.get(), pCurve);
    const BOOL bOk = run.Run();
    // OK copies the fields the page shows, while Cancel assigns the whole saved block, because the
    // live preview may already have written into the curve.
    if (bOk)
        pPage->CopyShownFieldsInto(&pCurve->Block());
    else
        pCurve->Block() = pPage->GetSavedValues();
    Refresh(pBoard, pCurve);
    return bOk ? 1 : 0;
}

// ---- Exponential and logarithm curves

int ShowPowerLogCreateSheet(CPgCollect* pBoard, AGPL_PARAM* pParam)
{
    using namespace ag_curve_sheets;
    CAgPowerDlg power(pBoard);
    CAgLogDlg log(pBoard);
    const std::vector<CAgPowerLogPage*> arrPages = {&power, &log};
    CAgPowerLogPage* pPage = RunCreationSheet(IDS_POWER_LOG_SHEET, arrPages, [](CAgPowerLogPage*) { return TRUE; });
    if (pPage == nullptr || pParam == nullptr)
        return 0;
    pPage->CopyFieldsInto(pParam);
    return 1;
}

int ShowPowerLogEditSheet(CPgCollect* pBoard, CPgAgPowerLogIF* pCurve)
{
    using namespace ag_curve_sheets;
    if (pCurve == nullptr)
        return 0;
    std::unique_ptr<CAgPowerLogPage> pPage;
    if (pCurve->Block().nFunctionKind != 0)
        pPage = std::make_unique<CAgLogDlg>(pCurve);
    else
        pPage = std::make_unique<CAgPowerDlg>(pCurve);
    CEditSheetRun run(IDS_POWER_LOG_SHEET, pPage.get(), pCurve);
    const BOOL bOk = run.Run();
    if (bOk) {
        // The kind is held across CopyFieldsInto, so an edit cannot turn an exponential curve into
        // a logarithm or back, whatever the copy writes there.
        const LONG nKind = pCurve->Block().nFunctionKind;
        pPage->CopyFieldsInto(&pCurve->Block());
        pCurve->Block().nFunctionKind = nKind;
    } else {
        pCurve->Block() = pPage->GetSavedValues();
    }
    Refresh(pBoard, pCurve);
    return bOk ? 1 : 0;
}

// ---- Expression curves

namespace ag_curve_sheets {

// The edit sheet of an expression page: OK keeps the page's values only when its formula
// passes the test; otherwise, or on Cancel, the curve is put back.
template <typename Page, typename Curve>
int RunExpressionEditSheet(UINT nCaptionId, Page* pPage, Curve* pCurve, CPgCollect* pBoard, LPCWSTR pszLeftSide)
{
    CEditSheetRun run(nCaptionId, pPage, pCurve);
    // Cancel skips the test. Unlike in a creation sheet, a refused formula is not offered again:
    // the message appears, the edit is dropped and the answer is 0.
    BOOL bAccepted = run.Run() && AcceptExpression(pPage, pszLeftSide);
    if (bAccepted) {
        pPage->ApplyTo(pCurve);
    } else {
        // After a refused OK the curve already carries the new angle, so it is put back here;
        // after Cancel this only repeats what Run did.
        run.RestoreRotation();
        pPage->RestoreSavedState();
    }
    Refresh(pBoard, pCurve);
    return bAccepted ? 1 : 0;
}

// Indexed by the page's orientation, 0 for y and 1 for x; the polar table below is indexed by the
// polar kind in the same way. A new form needs its entry here.
const LPCWSTR kGeneralLeftSides[] = {u"y = ", u"x = "};
const LPCWSTR kPolarLeftSides[] = {u"r = ", u"t = "};

} // namespace ag_curve_sheets

int ShowGeneralCurveCreateSheet(CPgCollect* pBoard, AgGeneralParam* pParam, CString* pFormula)
{
    using namespace ag_curve_sheets;
    CAgFxDlg fx(pBoard);
    CAgFyDlg fy(pBoard);
    const std::vector<CAgGeneralPage*> arrPages = {&fx, &fy};
    CAgGeneralPage* pPage = RunCreationSheet(IDS_GENERAL_SHEET, arrPages, [](CAgGeneralPage* p) {
        return AcceptExpression(p, kGeneralLeftSides[p->GetOrientation()]);
    });
    if (pPage == nullptr || pParam == nullptr || pFormula == nullptr)
        return 0;
    pParam->nOrientation = pPage->GetOrientation();
    pParam->range.dStart = pPage->GetRangeStart();
    pParam->range.dEnd = pPage->GetRangeEnd();
    *pFormula = pPage->GetFormula();
    // The record points into the caller's string, not the page's, because fx and fy die on return.
    // Changing or destroying *pFormula later invalidates pszFormula.
    pParam->pszFormula = pFormula->GetString();
    return 1;
}

int ShowGeneralCurveEditSheet(CPgCollect* pBoard, CPgAgGeneralIF* pCurve)
{
    using namespace ag_curve_sheets;
    if (pCurve == nullptr)
        return 0;
    std::unique_ptr<CAgGeneralPage> pPage;
    if (pCurve->GetOrientation() == 0)
        pPage = std::make_unique<CAgFxDlg>(pCurve);
    else
        pPage = std::make_unique<CAgFyDlg>(pCurve);
    return RunExpressionEditSheet(IDS_GENERAL_SHEET, pPage.get(), pCurve, pBoard,
                                  kGeneralLeftSides[pPage->GetOrientation()]);
}

int ShowPolarCurveCreateSheet(CPgCollect* pBoard, AgPolarParam* pParam, CString* pFormula)
{
    using namespace ag_curve_sheets;
    CAgPolarRDlg r(pBoard);
    CAgPolarTDlg t(pBoard);
    const std::vector<CAgPolarPage*> arrPages = {&r, &t};
    CAgPolarPage* pPage = RunCreationSheet(IDS_POLAR_SHEET, arrPages, [](CAgPolarPage* p) {
        return AcceptExpression(p, kPolarLeftSides[p->GetPolarKind()]);
    });
    if (pPage == nullptr || pParam == nullptr || pFormula == nullptr)
        return 0;
    pParam->nPolarKind = pPage->GetPolarKind();
    pParam->range.dStart = pPage->GetRangeStart();
    pParam->range.dEnd = pPage->GetRangeEnd();
    *pFormula = pPage->GetFormula();
    pParam->pszFormula = pFormula->GetString();
    // Only the r form writes the angle unit; for the t form nAngleInPi keeps what the caller put
    // there.
    if (pPage->GetPolarKind() == 0)
        pParam->nAngleInPi = pPage->IsAngleInPi() ? 1 : 0;
    return 1;
}

int ShowPolarCurveEditSheet(CPgCollect* pBoard, CPgAgPolarIF* pCurve)
{
    using namespace ag_curve_sheets;
    if (pCurve == nullptr)
        return 0;
    std::unique_ptr<CAgPolarPage> pPage;
    // Kind 0 gets the r page and any other value the t page; the page's own kind then picks the
    // left side for a refusal.
    if (pCurve->GetPolarKind() == 0)
        pPage = std::make_unique<CAgPolarRDlg>(pCurve);
    else
        pPage = std::make_unique<CAgPolarTDlg>(pCurve);
    return RunExpressionEditSheet(IDS_POLAR_SHEET, pPage.get(), pCurve, pBoard, kPolarLeftSides[pPage->GetPolarKind()]);
}

int ShowParamCurveCreateSheet(CPgCollect* pBoard, AgParamEquationParam* pParam, CString* pFormulaX, CString* pFormulaY)
{
    using namespace ag_curve_sheets;
    CAgParamEquationDlg page(pBoard);
    const std::vector<CAgParamEquationDlg*> arrPages = {&page};
    CAgParamEquationDlg* pPage =
        RunCreationSheet(IDS_GENERAL_SHEET, arrPages, [](CAgParamEquationDlg* p) { return AcceptExpression(p, nullptr); });
    // The outputs are checked together before one is written, so a null pointer gives 0 with
    // nothing half filled, even after an accepted OK.
    if (pPage == nullptr || pParam == nullptr || pFormulaX == nullptr || pFormulaY == nullptr)
        return 0;
    *pFormulaX = pPage->GetFormula();
    *pFormulaY = pPage->GetFormulaY();
    pParam->pszFormulaX = pFormulaX->GetString();
    pParam->pszFormulaY = pFormulaY->GetString();
    pParam->range.dStart = pPage->GetRangeStart();
    pParam->range.dEnd = pPage->GetRangeEnd();
    return 1;
}

int ShowParamCurveEditSheet(CPgCollect* pBoard, CPgAgParamEquationIF* pCurve)
{
    using namespace ag_curve_sheets;
    if (pCurve == nullptr)
        return 0;
    // A local page is enough: the sheet is modal, and its values are applied to the curve or
    // dropped before the call returns.
    CAgParamEquationDlg page(pCurve);
    return RunExpressionEditSheet(IDS_PARAM_SHEET, &page, pCurve, pBoard, nullptr);
}
