// The analytic-curve attribute exports: the program's editing page of the curve's kind, over
// a curve made for the call from the host's working record, beside the colours-and-lines page
// and the rotation page. OK writes the page's values back into the working record; a Cancel
// writes nothing and puts the line and the rotation angle back.

#include <algorithm>
#include <cstring>

#include "Pg/curves/AgConicPages.h"
#include "Pg/curves/AgGeneralPages.h"
#include "Pg/curves/AgLinePages.h"
#include "Pg/curves/AgParamEquationDlg.h"
#include "Pg/curves/AgPolarPages.h"
#include "Pg/curves/PgAgParamEquationIF.h"
#include "Pg/curves/PgAgPolarIF.h"
#include "Pg/curves/AgPowerLogPages.h"
#include "Pg/curves/PgAgPowerLogIF.h"
#include "Pg/curves/AgTrigonometricPages.h"
#include "Pg/curves/PgAgGeneralIF.h"
#include "Pg/curves/PgAgHyperbolaIF.h"
#include "Pg/curves/PgAgParabolaIF.h"
#include "Pg/curves/PgAgTrigonometricIF.h"
#include "dialoglib/AgAttrRecords.h"
#include "dialoglib/AgShapeCopyPage.h"
#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/KrvEnginePreview.h"
#include "dialoglib/KrvFormulaCheck.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "dialoglib/SinglePageSheet.h"
#include "graphics/LineAttr.h"
#include "graphics/LineAttrDlg.h"
#include "graphics/PgRotateDlg.h"
#include "platform/base/MessageBox.h"

namespace ag_attr_exports {

constexpr UINT kIdsTrigSheet = 5032;
constexpr UINT kIdsLineAttrCaption = 5031;
// Exclusive upper bound of the kind check in the trigonometric export: 0 to 7 pass, while 8 and
// negative kinds return 0 before a page is made.
constexpr int kTrigKinds = 8;
// The flag word of a range whose angles count in multiples of pi.
constexpr LONG kRangeInPi = 2;

// Loads the curve's parameters from the host record. Only the x range receives the pi flag, and
// any non-zero nAngleInPi becomes kRangeInPi, so a host value of 5 is stored as 2 and
// WriteTrigBlock later returns it as 1.
void ReadTrigBlock(const KRVAG_TRIGONOMETRIC_BLOCK& block, AgTrigonometricParam& param)
{
    param.nTrigKind = block.nKind;
    param.dAmplitude = block.dA;
    param.dAngularFrequency = block.dF;
    param.dPhase = block.dP;
    param.dVerticalShift = block.dD;
    param.xRange.dStart = block.dXStart;
    param.xRange.dEnd = block.dXEnd;
    param.xRange.nFlag = block.nAngleInPi != 0 ? kRangeInPi : 0;
    param.yRange.dStart = block.dYStart;
    param.yRange.dEnd = block.dYEnd;
}

// The reverse of ReadTrigBlock, except that nKind is not written: the sheet edits a curve of a
// given kind and never changes the kind. The host value and the reserved fields also stay as they
// were.
void WriteTrigBlock(const AgTrigonometricParam& param, KRVAG_TRIGONOMETRIC_BLOCK& block)
{
    block.dA = param.dAmplitude;
    block.dF = param.dAngularFrequency;
    block.dP = param.dPhase;
    block.dD = param.dVerticalShift;
    block.dXStart = param.xRange.dStart;
    block.dXEnd = param.xRange.dEnd;
    block.dYStart = param.yRange.dStart;
    block.dYEnd = param.yRange.dEnd;
    block.nAngleInPi = param.xRange.nFlag == kRangeInPi ? 1 : 0;
}

constexpr UINT kIdsGeneralSheet = 5034;
constexpr UINT kIdsPowerLogSheet = 5033;
constexpr UINT kIdsPointCaption = 5042;
constexpr UINT kIdsPointRadius = 5120;
constexpr UINT kPointPageTemplate = 241;

// The coordinate page of the point export, over the export's own copy of the coordinates.
class CAgPointCopyDlg : public CAgPointDlg {
public:
    // The cast gives the base constructor a typed null pointer, so the page has no object behind
    // it and works from the two numbers given here. Value and shown value start equal.
    CAgPointCopyDlg(double dX, double dY) : CAgPointDlg(static_cast<CPgCollect*>(nullptr))
    {
        m_dX = m_dShownX = dX;
        m_dY = m_dShownY = dY;
    }
};
constexpr UINT kIdsEquationHead = 5178;
constexpr UINT kIdsEquationTail = 5179;

// The host's line and rotation as they were, put back when the export answers 0.
class CKeptLineAndAngle {
public:
    // Takes the copies at construction, so it must be created before a page that edits the same
    // line or angle can run. Either pointer may be null, and that half is then skipped both here
    // and in PutBack.
    CKeptLineAndAngle(LineAttr* pLine, int* pAngle) : m_pLine(pLine), m_pAngle(pAngle)
    {
        // The line is copied as raw bytes in both directions, which holds only as long as LineAttr
        // stays a plain record without owning members.
        if (pLine != nullptr)
            std::memcpy(&m_line, pLine, sizeof(LineAttr));
        if (pAngle != nullptr)
            m_nAngle = *pAngle;
    }
    // Restoring is an explicit call and not the work of a destructor, so a path that succeeds
    // simply leaves the edited values in place.
    void PutBack() const
    {
        if (m_pLine != nullptr)
            std::memcpy(m_pLine, &m_line, sizeof(LineAttr));
        if (m_pAngle != nullptr)
            *m_pAngle = m_nAngle;
    }

private:
    LineAttr* m_pLine;
    int* m_pAngle;
    LineAttr m_line{};
    int m_nAngle = 0;
};

// "方程  " + the left side + the formula + " 不正确。"
void ShowFormulaRefusal(LPCWSTR pszLeftSide, const CString& strFormula)
{
    CString strHead, strTail;
    strHead.LoadString(kIdsEquationHead);
    strTail.LoadString(kIdsEquationTail);
    AfxMessageBox(strHead + pszLeftSide + strFormula + strTail, MB_OK);
}

// A curve's page beside the colours-and-lines page and the rotation page over the host's line
// and angle; TRUE after OK, else the line and angle are put back.
BOOL RunCurveSheet(UINT nSheet, CPropertyPage& page, LineAttr* pLine, int* pRotation)
{
    // The snapshot comes before the pages, which receive the host's own pointers and may change
    // the line and the angle while the sheet is open.
    CKeptLineAndAngle lineAndAngle(pLine, pRotation);
    // Stands in when the host passes no line, so that the line page always has a record to edit.
    // What is entered there is dropped on return.
    LineAttr lineScratch{};
    CLineAttrDlg linePage(pLine != nullptr ? pLine : &lineScratch, kIdsLineAttrCaption);
    CPgRotateDlg rotationPage(pRotation);
    if (RunPageSheet(nSheet, {&page, &linePage, &rotationPage}))
        return TRUE;
    lineAndAngle.PutBack();
    return FALSE;
}

constexpr UINT kIdsPolarSheet = 5025;
constexpr UINT kEllipseTemplate = 165;

constexpr UINT kIdsEquationCaption = 5267;
constexpr UINT kLineGeneralTemplate = 284;

// The general-form page of the line export, over the export's own copy of the record.
class CAgLineCopyDlg : public CAgLineABCDlg {
public:
    // Like the point page, this one is built without an object behind it. The caller's block is
    // only read here, and edits reach it when CopyInto is called after OK.
    explicit CAgLineCopyDlg(const KRVAG_LINE_BLOCK& block) : CAgLineABCDlg(static_cast<CPgCollect*>(nullptr))
    {
        m_dA = block.dA, m_dB = block.dB, m_dC = block.dC;
        m_dXStart = block.dXStart, m_dXEnd = block.dXEnd, m_dYStart = block.dYStart, m_dYEnd = block.dYEnd;
        // Any non-zero axis counts as the y range, so the page's member starts as exactly 0 or 1.
        m_nRangeAxis = block.nRangeAxis != 0 ? 1 : 0;
    }
    // Writes the three coefficients, both ranges and the range axis. The block's dK, dX0, dY0 and
    // nForm are not touched and keep the host's values.
    void CopyInto(KRVAG_LINE_BLOCK& block) const
    {
        block.dA = m_dA, block.dB = m_dB, block.dC = m_dC;
        block.dXStart = m_dXStart, block.dXEnd = m_dXEnd, block.dYStart = m_dYStart, block.dYEnd = m_dYEnd;
        block.nRangeAxis = m_nRangeAxis;
    }
};
// Titles the parabola and hyperbola sheets, and also serves as the caption of the ellipse export's
// equation page.
constexpr UINT kIdsConicSheet = 5038;

// The range of the conic's form: x for form 0, y for form 1.
void ReadFormRange(const KRVAG_CONIC_BLOCK& block, PgAgRangeRecord& range)
{
    // Any form other than 0 selects the y pair. With nForm 0 and dXStart -2, dXEnd 3, the range
    // becomes -2 to 3 and the y fields are ignored.
    range.dStart = block.nForm == 0 ? block.dXStart : block.dYStart;
    range.dEnd = block.nForm == 0 ? block.dXEnd : block.dYEnd;
}

// Chooses the target pair by the block's current nForm, so callers must store the edited form
// first. The pair of the other form keeps its old values.
void WriteFormRange(const PgAgRangeRecord& range, KRVAG_CONIC_BLOCK& block)
{
    (block.nForm == 0 ? block.dXStart : block.dYStart) = range.dStart;
    (block.nForm == 0 ? block.dXEnd : block.dYEnd) = range.dEnd;
}

// Copies the working record into a temporary curve, runs the sheet over it and copies the result
// back only after OK. The name parabola is a reference to the curve's own block, so values written
// into the curve are read back through it.
int EditParabola(KRVDS_AG_2X_ATTR& attr)
{
    KRVAG_CONIC_BLOCK& block = *attr.pBlock;
    CPgAgParabolaIF curve;
    PgAgParabolaBlock& parabola = curve.Block();
    parabola.nOrientation = block.nForm;
    parabola.dVertexX = block.dH;
    parabola.dVertexY = block.dK;
    parabola.dFocalParam = block.dP;
    ReadFormRange(block, parabola.range);
    CAgParabolaDlg page(&curve);
    if (!RunCurveSheet(kIdsConicSheet, page, attr.pLine, attr.pRotation))
        return 0;
    // The page's values go into the curve first, because the assignments below read them from the
    // curve's block and not from the page.
    page.WriteValuesIntoCurve(&curve);
    // The form must be stored before WriteFormRange runs. If the page turned form 0 into form 1,
    // the range then lands in dYStart and dYEnd; in the other order it would overwrite the x pair.
    block.nForm = parabola.nOrientation;
    block.dH = parabola.dVertexX;
    block.dK = parabola.dVertexY;
    block.dP = parabola.dFocalParam;
    WriteFormRange(parabola.range, block);
    return 1;
}

// Follows the same steps as EditParabola, with two semi-axes and a centre in place of the vertex
// and focal parameter. The block's dP is neither read nor written.
int EditHyperbola(KRVDS_AG_2X_ATTR& attr)
{
    KRVAG_CONIC_BLOCK& block = *attr.pBlock;
    CPgAgHyperbolaIF curve;
    PgAgHyperbolaBlock& hyperbola = curve.Block();
    hyperbola.nOrientation = block.nForm;
    hyperbola.dSemiAxisA = block.dA;
    hyperbola.dSemiAxisB = block.dB;
    hyperbola.dCenterX = block.dH;
    hyperbola.dCenterY = block.dK;
    ReadFormRange(block, hyperbola.range);
    CAgHyperbolaDlg page(&curve);
    if (!RunCurveSheet(kIdsConicSheet, page, attr.pLine, attr.pRotation))
        return 0;
    page.WriteValuesIntoCurve(&curve);
    // As for the parabola, the form goes first because WriteFormRange picks the x or y pair by it.
    block.nForm = hyperbola.nOrientation;
    block.dA = hyperbola.dSemiAxisA;
    block.dB = hyperbola.dSemiAxisB;
    block.dH = hyperbola.dCenterX;
    block.dK = hyperbola.dCenterY;
    WriteFormRange(hyperbola.range, block);
    return 1;
}
constexpr UINT kIdsParamSheet = 5039;

// Reads at most kKrvAgFormulaUnits characters, so a field without a terminator yields 4096 of them
// instead of a read past its end. An empty field gives an empty string.
CString FormulaOf(const WCHAR* pszUnits)
{
    int nUnits = 0;
    while (nUnits < kKrvAgFormulaUnits && pszUnits[nUnits] != 0)
        ++nUnits;
    return CString(pszUnits, nUnits);
}

// The formula into its field of the working record, which the sheet made sure it fits with its
// terminator.
void StoreFormula(const CString& strFormula, WCHAR* pszUnits)
{
    // One unit is held back for the terminator, so at most 4095 characters are copied even if a
    // caller skipped the length test.
    const int nUnits = std::min(strFormula.GetLength(), kKrvAgFormulaUnits - 1);
    // Clearing the whole field supplies the terminator and removes the tail of a longer earlier
    // formula: storing 3 characters over 10 leaves zeros from index 3 on.
    std::memset(pszUnits, 0, kKrvAgFormulaUnits * sizeof(WCHAR));
    std::memcpy(pszUnits, strFormula.GetString(), static_cast<size_t>(nUnits) * sizeof(WCHAR));
}

// The sheet of a formula curve: its page, the colours-and-lines page and the rotation page.
// 1 when OK closed it and the page's formulas passed their test and fit the working record;
// otherwise the refusal is shown (pszLeftSide, and the formula unless bFormulaShown is off) and
// the line and angle go back.
int RunFormulaSheet(UINT nSheet, CAgExpressionPage& page, LineAttr* pLine, int* pRotation, LPCWSTR pszLeftSide,
                    BOOL bFormulaShown, const CString* pSecondFormula = nullptr)
{
    // RunCurveSheet restores the line and angle only on Cancel. This second snapshot covers the
    // case where OK closed the sheet but the formula is then refused, by which time the inner copy
    // is gone.
    CKeptLineAndAngle lineAndAngle(pLine, pRotation);
    if (!RunCurveSheet(nSheet, page, pLine, pRotation))
        return 0;
    // The formula is tested after the sheet has closed, and IsFormulaAccepted below reports the
    // outcome. A refusal therefore ends the call with 0 and does not reopen the sheet.
    page.TestFormula();
    // Strictly less than 4096, since the terminator needs a unit too: 4095 characters fit and 4096
    // do not. The second formula is measured only when there is one.
    const bool bFits = page.GetFormula().GetLength() < kKrvAgFormulaUnits &&
                       (pSecondFormula == nullptr || pSecondFormula->GetLength() < kKrvAgFormulaUnits);
    if (page.IsFormulaAccepted() && bFits)
        return 1;
    // With bFormulaShown off, the message carries an empty formula. The parametric export uses
    // this together with an empty left side, because it has two formulas and not one.
    ShowFormulaRefusal(pszLeftSide, bFormulaShown ? page.GetFormula() : CString());
    lineAndAngle.PutBack();
    return 0;
}

} // namespace ag_attr_exports

KRVDLG_EXPORT int KRVDLGGetAgTrigonmetricParamAttr(KRVDS_AG_TRIGONOMETRIC_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    // The rotation lives inside this record, so there is no rotation pointer to check. A null
    // pLine is accepted and handled by RunCurveSheet.
    if (pAttr == nullptr || pAttr->block.nKind < 0 || pAttr->block.nKind >= kTrigKinds)
        return 0;
    // These scope objects are declared before the curve and the page, so they outlive both and are
    // released on each return path. The other sheet exports rely on the same order.
    CLocalResource resource;
    CEnginePreviewScope preview(pAttr->dwEngineContext);
    const KRVAG_TRIGONOMETRIC_BLOCK kept = pAttr->block;
    CPgAgTrigonometricIF curve;
    ReadTrigBlock(pAttr->block, curve.Block());
    std::unique_ptr<CAgTrigPage> pPage = CreateTrigEditingPage(&curve);
    if (!RunCurveSheet(kIdsTrigSheet, *pPage, pAttr->pLine, &pAttr->nRotation)) {
        pAttr->block = kept;
        return 0;
    }
    // Starting from a copy of the curve's parameters means that fields the page does not show keep
    // the values loaded from the host.
    AgTrigonometricParam edited = curve.Block();
    pPage->CopyShownFieldsInto(&edited);
    WriteTrigBlock(edited, pAttr->block);
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetAgGeneralAttr(KRVDS_AG_GENERAL_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    if (pAttr == nullptr || pAttr->pBlock == nullptr || pAttr->pRotation == nullptr)
        return 0;
    CLocalResource resource;
    CEnginePreviewScope preview(pAttr->dwEngineContext);
    CEngineFormulaScope engineFormulas;
    KRVAG_GENERAL_BLOCK& block = *pAttr->pBlock;
    // Kind 0 works with the x range and any other kind with the y range. The same flag picks the
    // pair for loading and for storing, so the unused pair in the host record stays unchanged.
    const BOOL bXOfY = block.nKind != 0;
    CPgAgGeneralIF curve;
    curve.SetOrientation(bXOfY ? 1 : 0);
    curve.Range().dStart = bXOfY ? block.dYStart : block.dXStart;
    curve.Range().dEnd = bXOfY ? block.dYEnd : block.dXEnd;
    curve.SetFormula(FormulaOf(block.szFormula));
    std::unique_ptr<CAgGeneralPage> pPage;
    if (bXOfY)
        pPage = std::make_unique<CAgFyDlg>(&curve);
    else
        pPage = std::make_unique<CAgFxDlg>(&curve);
    if (!RunFormulaSheet(kIdsGeneralSheet, *pPage, pAttr->pLine, pAttr->pRotation, bXOfY ? u"y = " : u"x = ", TRUE))
        return 0;
    // Reached only after RunFormulaSheet has accepted the formula and its length, so StoreFormula
    // does not shorten it here.
    StoreFormula(pPage->GetFormula(), block.szFormula);
    (bXOfY ? block.dYStart : block.dXStart) = pPage->GetRangeStart();
    (bXOfY ? block.dYEnd : block.dXEnd) = pPage->GetRangeEnd();
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetAgPointParamAttr(KRVDS_AG_POINT_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    // Stays null when the coordinate page is not shown, and the null is what later tells the
    // function to leave dX and dY alone.
    CAgPointCopyDlg* pPoint = nullptr;
    // The frame takes ownership of the page and hands back a plain pointer, which can be used only
    // while frame exists.
    if (pAttr->block.nShowCoordinates != 0)
        pPoint = frame.AddOwnPage(std::make_unique<CAgPointCopyDlg>(pAttr->block.dX, pAttr->block.dY), kPointPageTemplate,
                                  kIdsPointCaption);
    frame.AddLinePage(pAttr->pLine);
    frame.AddFillPage(pAttr->pFill);
    frame.AddEditPage({{kIdsPointRadius, pAttr->pRadius}}, kIdsSizeCaption);
    if (frame.Run() != 1)
        return 0;
    // The coordinates are copied back only after Run has answered 1, so a different result leaves
    // the host's dX and dY as they were.
    if (pPoint != nullptr) {
        pAttr->block.dX = pPoint->m_dX;
        pAttr->block.dY = pPoint->m_dY;
    }
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetAgPowerLogParamAttr(KRVDS_AG_POWERLOG_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    if (pAttr == nullptr || pAttr->pBlock == nullptr || pAttr->pRotation == nullptr)
        return 0;
    CLocalResource resource;
    CEnginePreviewScope preview(pAttr->dwEngineContext);
    KRVAG_POWERLOG_BLOCK& block = *pAttr->pBlock;
    CPgAgPowerLogIF curve;
    AGPL_PARAM& param = curve.Block();
    // Folds every non-zero kind into 1, matching the page choice below. The host's nKind itself is
    // never written back.
    param.nFunctionKind = block.nKind != 0 ? 1 : 0;
    // For kind 0 the fields combine as dA * dBase^(dK * x + dB) + dC. With dA 2, dBase 3, dK 1, dB
    // 0 and dC 5, x = 2 gives 2 * 9 + 5 = 23.
    param.dCoefficientA = block.dA;
    param.dBase = block.dBase;
    param.dInnerShift = block.dB;
    param.dOuterShift = block.dC;
    param.dInnerFactor = block.dK;
    param.xRange.dStart = block.dXStart;
    param.xRange.dEnd = block.dXEnd;
    std::unique_ptr<CAgPowerLogPage> pPage;
    if (block.nKind != 0)
        pPage = std::make_unique<CAgLogDlg>(&curve);
    else
        pPage = std::make_unique<CAgPowerDlg>(&curve);
    if (!RunCurveSheet(kIdsPowerLogSheet, *pPage, pAttr->pLine, pAttr->pRotation))
        return 0;
    // param refers to the curve's own block, so this copy carries over whatever the page does not
    // overwrite.
    AGPL_PARAM edited = param;
    pPage->CopyFieldsInto(&edited);
    block.dA = edited.dCoefficientA;
    block.dBase = edited.dBase;
    block.dB = edited.dInnerShift;
    block.dC = edited.dOuterShift;
    block.dK = edited.dInnerFactor;
    block.dXStart = edited.xRange.dStart;
    block.dXEnd = edited.xRange.dEnd;
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetAgPolarAttr(KRVDS_AG_POLAR_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    if (pAttr == nullptr || pAttr->pBlock == nullptr || pAttr->pRotation == nullptr)
        return 0;
    CLocalResource resource;
    CEnginePreviewScope preview(pAttr->dwEngineContext);
    CEngineFormulaScope engineFormulas;
    KRVAG_POLAR_BLOCK& block = *pAttr->pBlock;
    // Any non-zero kind means t = f(r). Both kinds share the single range dStart to dEnd, which
    // belongs to whichever variable is the independent one.
    const BOOL bTOfR = block.nKind != 0;
    CPgAgPolarIF curve;
    curve.SetPolarKind(bTOfR ? 1 : 0);
    curve.Range().dStart = block.dStart;
    curve.Range().dEnd = block.dEnd;
    curve.SetAngleInPi(block.nAngleInPi);
    curve.SetFormula(FormulaOf(block.szFormula));
    std::unique_ptr<CAgPolarPage> pPage;
    if (bTOfR)
        pPage = std::make_unique<CAgPolarTDlg>(&curve);
    else
        pPage = std::make_unique<CAgPolarRDlg>(&curve);
    if (!RunFormulaSheet(kIdsPolarSheet, *pPage, pAttr->pLine, pAttr->pRotation, bTOfR ? u"t = " : u"r = ", TRUE))
        return 0;
    StoreFormula(pPage->GetFormula(), block.szFormula);
    block.dStart = pPage->GetRangeStart();
    block.dEnd = pPage->GetRangeEnd();
    // Only r = f(t) has an angle as its range, so for t = f(r) the host's flag is left as it came.
    if (!bTOfR)
        block.nAngleInPi = pPage->IsAngleInPi() ? 1 : 0;
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetAgParamEquationAttr(KRVDS_AG_PARAMEQUATION_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    if (pAttr == nullptr || pAttr->pBlock == nullptr || pAttr->pRotation == nullptr)
        return 0;
    CLocalResource resource;
    CEnginePreviewScope preview(pAttr->dwEngineContext);
    CEngineFormulaScope engineFormulas;
    KRVAG_PARAMEQUATION_BLOCK& block = *pAttr->pBlock;
    CPgAgParamEquationIF curve;
    curve.SetFormulas(FormulaOf(block.szFormulaX), FormulaOf(block.szFormulaY));
    curve.Range().dStart = block.dStart;
    curve.Range().dEnd = block.dEnd;
    CAgParamEquationDlg page(&curve);
    // The address of the y formula is taken before the sheet opens but its length is read after it
    // closes, so GetFormulaY must keep returning a reference to the page's current text.
    if (!RunFormulaSheet(kIdsParamSheet, page, pAttr->pLine, pAttr->pRotation, u"", FALSE, &page.GetFormulaY()))
        return 0;
    StoreFormula(page.GetFormula(), block.szFormulaX);
    StoreFormula(page.GetFormulaY(), block.szFormulaY);
    block.dStart = page.GetRangeStart();
    block.dEnd = page.GetRangeEnd();
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetAg2XParamAttr(KRVDS_AG_2X_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    if (pAttr == nullptr || pAttr->pBlock == nullptr || pAttr->pRotation == nullptr)
        return 0;
    // Other kinds are turned away before a scope or page is created, so the choice at the end can
    // treat everything that is not a parabola as a hyperbola.
    if (pAttr->nKind != kKrvConicParabola && pAttr->nKind != kKrvConicHyperbola)
        return 0;
    CLocalResource resource;
    CEnginePreviewScope preview(pAttr->dwEngineContext);
    return pAttr->nKind == kKrvConicParabola ? EditParabola(*pAttr) : EditHyperbola(*pAttr);
}

KRVDLG_EXPORT int KRVDLGGetAgLineParamAttr(KRVDS_AG_LINE_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    if (pAttr == nullptr)
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    CAgLineCopyDlg* pEquation = nullptr;
    // The block decides the set of pages: with one, the equation page and the line page; without
    // one, the line, length and rotation pages. The length and rotation pointers are therefore
    // unused when an equation is shown.
    if (pAttr->pBlock != nullptr) {
        pEquation = frame.AddOwnPage(std::make_unique<CAgLineCopyDlg>(*pAttr->pBlock), kLineGeneralTemplate,
                                     kIdsEquationCaption);
        frame.AddLinePage(pAttr->pLine, pAttr->pStart, pAttr->pEnd);
    } else {
        frame.AddLinePage(pAttr->pLine, pAttr->pStart, pAttr->pEnd);
        frame.AddEditPage({{kIdsLengthField, pAttr->pLength}}, kIdsSizeCaption);
        frame.AddRotationPage(pAttr->pRotation);
    }
    if (frame.Run() != 1)
        return 0;
    // Copies from the page while the frame that owns it is still alive.
    if (pEquation != nullptr)
        pEquation->CopyInto(*pAttr->pBlock);
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetAgEllipseParamAttr(KRVDS_AG_ELLIPSE_ATTR* pAttr)
{
    using namespace ag_attr_exports;
    // A null block is refused only when the equation page is asked for, because otherwise nothing
    // here reads it.
    if (pAttr == nullptr || (pAttr->nShowEquation != 0 && pAttr->pBlock == nullptr))
        return 0;
    CAttribExportSheet frame(pAttr->dwEngineContext);
    CAgShapeCopyPage<CAgEllipseDlg>* pEquation = nullptr;
    if (pAttr->nShowEquation != 0) {
        // The equation page works on a generic record of four numbers, here dA, dB, dH and dK in
        // that order. The copy back after OK must use the same order, or semi-axes and centre
        // would change places.
        PgEquationRecord record;
        record.nKind = kAgEquationEllipse;
        record.first = pAttr->pBlock->dA;
        record.second = pAttr->pBlock->dB;
        record.third = pAttr->pBlock->dH;
        record.fourth = pAttr->pBlock->dK;
        pEquation = frame.AddOwnPage(std::make_unique<CAgShapeCopyPage<CAgEllipseDlg>>(record), kEllipseTemplate, kIdsConicSheet);
    }
    frame.AddLinePage(pAttr->pLine1);
    frame.AddLinePage(pAttr->pLine2);
    frame.AddFillPage(pAttr->pFill);
    frame.AddRotationPage(pAttr->pRotation);
    if (frame.Run() != 1)
        return 0;
    if (pEquation != nullptr) {
        // Only these four fields return to the host's block, so its ranges, form and dP keep their
        // values.
        const PgEquationRecord edited = pEquation->Edited();
        pAttr->pBlock->dA = edited.first;
        pAttr->pBlock->dB = edited.second;
        pAttr->pBlock->dH = edited.third;
        pAttr->pBlock->dK = edited.fourth;
    }
    return 1;
}
