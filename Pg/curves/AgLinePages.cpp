/*
 * Builds the pages on which a line or a point is given by numbers, and runs them in modal sheets.
 * A line's values go from the number fields into page members, through FillRecord into a
 * PgEquationRecord, and through LineEquationOf into the line. The creation sheets only hand the
 * record or the coordinates back to their caller. The equation sheets write into the existing
 * object, and only after OK, with a changed value and an object that IsEditMode1 reports as free;
 * its bounds are recomputed last.
 */
#include "Pg/curves/AgLinePages.h"

#include <cmath>
#include <cstring>

#include "Pg/curves/AgPageTemplate.h"
#include "Pg/curves/AxisTextPropertyDlg.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/board/PgPointIF.h"
#include "graphics/MyPropertySheet.h"
#include "platform/base/Resource.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageMap.h"

namespace ag_line_pages {

constexpr UINT IDD_LINE_KB = 321;
constexpr UINT IDD_LINE_KDOT = 325;
constexpr UINT IDD_LINE_ABC = 329;
constexpr UINT IDD_POINT = 286;
constexpr UINT IDS_LINE_SHEET = 32823;
constexpr UINT IDS_POINT_SHEET = 1313;
constexpr double kDefaultRange = 6.0;

const AgFieldRow kKbCoefficients[] = {{IDC_AG_KB_K, u"k ="}, {IDC_AG_KB_B, u"b ="}};
const AgFieldRow kKbRange[] = {{IDC_AG_KB_XS, u"xs ="}, {IDC_AG_KB_XE, u"xe ="}};
const AgFieldRow kKDotCoefficients[] = {{IDC_AG_KDOT_K, u"k ="}, {IDC_AG_KDOT_X0, u"x0 ="}, {IDC_AG_KDOT_Y0, u"y0 ="}};
const AgFieldRow kKDotRange[] = {{IDC_AG_KDOT_XS, u"xs ="}, {IDC_AG_KDOT_XE, u"xe ="}};
const AgFieldRow kAbcCoefficients[] = {{IDC_AG_ABC_A, u"a ="}, {IDC_AG_ABC_B, u"b ="}, {IDC_AG_ABC_C, u"c ="}};
const AgFieldRow kAbcX[] = {{IDC_AG_ABC_XS, u"xs ="}, {IDC_AG_ABC_XE, u"xe ="}};
const AgFieldRow kAbcY[] = {{IDC_AG_ABC_YS, u"ys ="}, {IDC_AG_ABC_YE, u"ye ="}};

// The page grows to hold its groups below the preview frame's top.
void FitHeight(CDialogTemplate* pTemplate, int nBottom)
{
    // nBottom is the y left after the last group. The lower of that and the preview frame's bottom
    // edge sets the height, with 7 units of margin.
    pTemplate->m_rcDlu.bottom = pTemplate->m_rcDlu.top + std::max(nBottom, kAgFirstGroupTop + kAgPreviewFrameDlu) + 7;
}

CDialogTemplate BuildCreationTemplate(LPCWSTR pszCaption, LPCWSTR pszEquation, const AgFieldRow* pRows, int nRows,
                                      const AgFieldRow* pRange)
{
    CDialogTemplate t = MakeAgPageTemplate(pszCaption, pszEquation);
    // y runs through the groups as a cursor: each call takes it as its top and moves it on, and
    // the final value tells FitHeight where the groups end.
    int y = kAgFirstGroupTop;
    AddAgFieldGroup(&t, u"方程参数", pRows, nRows, &y);
    AddAgFieldGroup(&t, u"限定X范围", pRange, 2, &y);
    AddAgPreviewFrame(&t);
    FitHeight(&t, y);
    return t;
}

const CDialogTemplate& KbTemplate()
{
    static const CDialogTemplate t = BuildCreationTemplate(u"斜截式", u"方程 y = kx + b", kKbCoefficients, 2, kKbRange);
    return t;
}

const CDialogTemplate& KDotTemplate()
{
    static const CDialogTemplate t =
        BuildCreationTemplate(u"点斜式", u"方程 y - y0 = k * (x - x0)", kKDotCoefficients, 3, kKDotRange);
    return t;
}

const CDialogTemplate& AbcTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d = MakeAgPageTemplate(u"一般式", u"方程 ax + by + c = 0");
        int y = kAgFirstGroupTop;
        AddAgFieldGroup(&d, u"方程参数", kAbcCoefficients, 3, &y);
        d.AddRadioButton(u"限定X范围", IDC_AG_ABC_XRANGE, 7, y, 92, 10, true);
        d.AddRadioButton(u"限定Y范围", IDC_AG_ABC_YRANGE, 7, y + 12, 92, 10);
        // The second button starts at y + 12 and is 10 high, so the pair ends at y + 22; 26 leaves
        // a gap of 4 units.
        y += 26;
        // This empty control is there for its WS_GROUP style, which ends the radio group.
        // DDX_Radio walks from the X button to the next group, so without it the walk would run on
        // into the controls that follow.
        d.AddControl(u"STATIC", u"", IDC_STATIC, SS_LEFT | WS_GROUP, 0, 0, 0, 0);
        AddAgFieldGroup(&d, u"", kAbcX, 2, &y);
        AddAgFieldGroup(&d, u"", kAbcY, 2, &y);
        AddAgPreviewFrame(&d);
        FitHeight(&d, y);
        return d;
    }();
    return t;
}

const CDialogTemplate& PointTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d = MakeAgPageTemplate(u"设置点的位置", nullptr);
        d.AddLabel(u"设置点的位置", IDC_STATIC, 7, 7, 50, 10);
        d.AddControl(u"STATIC", u"", IDC_STATIC, SS_BLACKRECT, 60, 11, 36, 1);
        d.AddLabel(u"x =", IDC_STATIC, 13, 28, 20, 10);
        d.AddEdit(IDC_AG_POINT_X, 36, 26, 54, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
        d.AddLabel(u"y =", IDC_STATIC, 13, 46, 20, 10);
        d.AddEdit(IDC_AG_POINT_Y, 36, 44, 54, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP);
        AddAgPreviewFrame(&d);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_LINE_KB, &KbTemplate());
    LumoraRegisterDialogTemplate(IDD_LINE_KDOT, &KDotTemplate());
    LumoraRegisterDialogTemplate(IDD_LINE_ABC, &AbcTemplate());
    LumoraRegisterDialogTemplate(IDD_POINT, &PointTemplate());
    return true;
}();

// Hundredths cut toward zero; a value cut to zero from below shows as 0.
double Shown(double d)
{
    // 2.678 becomes 267.8, then 267, then 2.67. For -0.004 the truncation gives negative zero, and
    // adding 0.0 turns that into plain zero, so no minus sign is shown.
    return std::trunc(d * 100.0) / 100.0 + 0.0;
}

void EnableField(CWnd* pPage, UINT nID, BOOL bEnable)
{
    ::EnableWindow(::GetDlgItem(pPage->m_hWnd, static_cast<int>(nID)), bEnable);
}

// The line the record's equation gives over its range; none when its ends are not finite.
AgPreviewShape LineShapeOf(const PgEquationRecord& record)
{
    AgPreviewShape shape;
    if (GetLineEquationEnds(LineEquationOf(record), &shape.pt1, &shape.pt2))
        shape.nKind = AgPreviewShape::kSegment;
    return shape;
}

// The sheet of the program over the pages, without Apply; the index of the page active at OK,
// or -1 on Cancel.
int RunSheet(UINT nCaptionId, std::initializer_list<CPropertyPage*> pages)
{
    CMyPropertySheet sheet(LoadText(nCaptionId));
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.nStartPage = 0;
    for (CPropertyPage* pPage : pages)
        sheet.AddPage(pPage);
    // Any result other than IDOK counts as Cancel.
    if (sheet.DoModal() != IDOK)
        return -1;
    // Set to 0 before the sheet opens and read again after it closes: callers rely on the sheet
    // having left the active page's index here.
    return static_cast<int>(sheet.m_psh.nStartPage);
}

} // namespace ag_line_pages

// The kind is copied as a number, so kAgLineSlopeIntercept, kAgLinePointSlope and kAgLineGeneral
// have to agree with the numbering of nForm. What first to fourth mean depends on that kind.
PgLineEquation LineEquationOf(const PgEquationRecord& record)
{
    PgLineEquation e;
    e.nForm = record.nKind;
    e.a = record.first;
    e.b = record.second;
    e.c = record.third;
    e.d = record.fourth;
    e.nSteep = record.nRangeAxis;
    e.dFrom = record.dRangeStart;
    e.dTo = record.dRangeEnd;
    return e;
}

// The inverse of LineEquationOf, field by field. Editing a line uses both directions, so a field
// added to one belongs in the other as well.
PgEquationRecord EquationRecordOf(const PgLineEquation& e)
{
    PgEquationRecord record;
    record.nKind = e.nForm;
    record.first = e.a;
    record.second = e.b;
    record.third = e.c;
    record.fourth = e.d;
    record.nRangeAxis = e.nSteep;
    record.dRangeStart = e.dFrom;
    record.dRangeEnd = e.dTo;
    return record;
}

void ClearCreateParams(PgCreateParams* pParams)
{
    // Zeroes raw memory, padding included, and wipes whatever was set before; call it before
    // filling in fields. The cast to void* states that clearing the object bytewise is intended.
    std::memset(static_cast<void*>(pParams), 0, sizeof(PgCreateParams));
}

// ---- Creation pages

IMPLEMENT_DYNAMIC(CAgLineCreationPage, CAgCurvePage)

std::unique_ptr<CPgBase> CAgLineCreationPage::CreatePreviewElement()
{
    // A line lives in the board's document coordinates: without a board it has none.
    if (m_pBoard == nullptr)
        return nullptr;
    PgCreateParams params;
    ClearCreateParams(&params);
    params.wHandleClass = kPgHandleClassId;
    params.wImplClass = static_cast<WORD>(CPgLineIF::kTypeId);
    // The new line is owned by the returned pointer and goes away with it.
    return std::unique_ptr<CPgBase>(CreatePgObjectFromParams(&params, 0, m_pBoard->GetDocument(), m_pBoard));
}

AgPreviewShape CAgLineCreationPage::GetPreviewShape() const
{
    // With a board the temporary element from CreatePreviewElement is the preview, so an empty
    // shape is returned here. The two tests of m_pBoard are opposites and have to stay so, or the
    // line would be previewed twice or not at all.
    if (m_pBoard != nullptr)
        return {};
    PgEquationRecord record;
    FillRecord(&record);
    return ag_line_pages::LineShapeOf(record);
}

void CAgLineCreationPage::WriteValuesInto(CPgInterface* pTarget)
{
    auto* pLine = dynamic_cast<CPgLineIFBase*>(pTarget);
    if (pLine == nullptr)
        return;
    PgEquationRecord record;
    FillRecord(&record);
    // The equation goes in first, because the bounds are computed from it. A target that is not a
    // line has already been left untouched.
    pLine->SetLineEquation(LineEquationOf(record));
    pLine->RecomputeBoundRect();
}

// A line has no path of its own: its bounds follow the board's mapping.
void CAgLineCreationPage::ComputeTarget(CPgInterface* pTarget)
{
    pTarget->RecomputeBoundRect();
}

IMPLEMENT_DYNCREATE(CAgLineKbDlg, CAgLineCreationPage)

CAgLineKbDlg::CAgLineKbDlg() : CAgLineCreationPage(&ag_line_pages::KbTemplate(), ag_line_pages::IDD_LINE_KB)
{
    (void)ag_line_pages::g_bRegistered;
    // The field table keeps the addresses of these members, and values are written through them. A
    // page must therefore not be copied or moved once its fields are registered.
    AddNumberField(IDC_AG_KB_K, &m_dK);
    AddNumberField(IDC_AG_KB_B, &m_dB);
    AddNumberField(IDC_AG_KB_XS, &m_dXStart);
    AddNumberField(IDC_AG_KB_XE, &m_dXEnd);
}

CAgLineKbDlg::CAgLineKbDlg(CPgCollect* pBoard) : CAgLineKbDlg()
{
    InitCreation(pBoard);
}

void CAgLineKbDlg::FillRecord(PgEquationRecord* pRecord) const
{
    // third, fourth and nRangeAxis are not written, so a record that is reused keeps its old
    // values there.
    pRecord->nKind = kAgLineSlopeIntercept;
    pRecord->first = m_dK;
    pRecord->second = m_dB;
    pRecord->dRangeStart = m_dXStart;
    pRecord->dRangeEnd = m_dXEnd;
}

CAgLineKDotDlg::CAgLineKDotDlg(CPgCollect* pBoard) : CAgLineCreationPage(&ag_line_pages::KDotTemplate(), ag_line_pages::IDD_LINE_KDOT)
{
    (void)ag_line_pages::g_bRegistered;
    AddNumberField(IDC_AG_KDOT_K, &m_dK);
    AddNumberField(IDC_AG_KDOT_X0, &m_dX0);
    AddNumberField(IDC_AG_KDOT_Y0, &m_dY0);
    AddNumberField(IDC_AG_KDOT_XS, &m_dXStart);
    AddNumberField(IDC_AG_KDOT_XE, &m_dXEnd);
    InitCreation(pBoard);
}

void CAgLineKDotDlg::FillRecord(PgEquationRecord* pRecord) const
{
    // The order k, x0, y0 is the meaning of the three unnamed fields in this kind. k = 2, x0 = 1,
    // y0 = 3 is stored as 2, 1, 3 and describes y = 2x + 1.
    pRecord->nKind = kAgLinePointSlope;
    pRecord->first = m_dK;
    pRecord->second = m_dX0;
    pRecord->third = m_dY0;
    pRecord->dRangeStart = m_dXStart;
    pRecord->dRangeEnd = m_dXEnd;
}

// ---- General form

BEGIN_MESSAGE_MAP(CAgLineABCDlg, CAgCurvePage)
    ON_COMMAND_RANGE(IDC_AG_ABC_XRANGE, IDC_AG_ABC_YRANGE, OnFormChange)
END_MESSAGE_MAP()

CAgLineABCDlg::CAgLineABCDlg() : CAgCurvePage(&ag_line_pages::AbcTemplate(), ag_line_pages::IDD_LINE_ABC)
{
    (void)ag_line_pages::g_bRegistered;
    AddNumberField(IDC_AG_ABC_A, &m_dA);
    AddNumberField(IDC_AG_ABC_B, &m_dB);
    AddNumberField(IDC_AG_ABC_C, &m_dC);
    AddNumberField(IDC_AG_ABC_XS, &m_dXStart);
    AddNumberField(IDC_AG_ABC_XE, &m_dXEnd);
    AddNumberField(IDC_AG_ABC_YS, &m_dYStart);
    AddNumberField(IDC_AG_ABC_YE, &m_dYEnd);
    // GetSavedRecord thus names the general form even on a creation page, where no line is read.
    m_saved.nKind = kAgLineGeneral;
}

CAgLineABCDlg::CAgLineABCDlg(CPgCollect* pBoard) : CAgLineABCDlg()
{
    InitCreation(pBoard);
    // The snapshot IsChanged compares with; it has to be taken after the members have their
    // starting values.
    FillRecord(&m_shown);
}

CAgLineABCDlg::CAgLineABCDlg(CPgLineIFBase* pLine) : CAgLineABCDlg()
{
    using ag_line_pages::Shown;
    InitEditing(pLine);
    // The line lives in document coordinates, so the mapping to axis units is brought up to date
    // before the equation is read. pLine is dereferenced below and must not be null.
    if (CPgCollect* pBoard = GetBoard())
        pBoard->UpdateMapping();
    PgLineEquation equation;
    // The form is set before the call, to ask for a, b and c.
    equation.nForm = kAgLineGeneral;
    pLine->GetLineEquation(&equation);
    m_saved = EquationRecordOf(equation);
    m_dA = Shown(m_saved.first);
    m_dB = Shown(m_saved.second);
    m_dC = Shown(m_saved.third);
    // The member doubles as the index of the chosen radio button, so any nonzero axis is reduced
    // to 1.
    m_nRangeAxis = m_saved.nRangeAxis != 0 ? 1 : 0;
    // The references pick the pair that receives the line's range; the other pair keeps its
    // default of -6 to 6.
    double& dStart = m_nRangeAxis == 1 ? m_dYStart : m_dXStart;
    double& dEnd = m_nRangeAxis == 1 ? m_dYEnd : m_dXEnd;
    dStart = Shown(m_saved.dRangeStart);
    dEnd = Shown(m_saved.dRangeEnd);
    // Taken from the cut values, not from m_saved. A coefficient of 0.3333 is shown as 0.33, and
    // comparing that with 0.3333 would report a change on a page nobody touched.
    FillRecord(&m_shown);
}

void CAgLineABCDlg::FillRecord(PgEquationRecord* pRecord) const
{
    pRecord->nKind = kAgLineGeneral;
    pRecord->first = m_dA;
    pRecord->second = m_dB;
    pRecord->third = m_dC;
    // Only the pair of the chosen axis enters the record. The other pair stays in its members and
    // is used again when the axis is switched back.
    pRecord->nRangeAxis = m_nRangeAxis;
    pRecord->dRangeStart = m_nRangeAxis == 1 ? m_dYStart : m_dXStart;
    pRecord->dRangeEnd = m_nRangeAxis == 1 ? m_dYEnd : m_dXEnd;
}

// There is no test for a board here, because CanDrawPreview already refuses the preview when there
// is one.
AgPreviewShape CAgLineABCDlg::GetPreviewShape() const
{
    PgEquationRecord record;
    FillRecord(&record);
    return ag_line_pages::LineShapeOf(record);
}

BOOL CAgLineABCDlg::IsChanged() const
{
    PgEquationRecord now;
    FillRecord(&now);
    // Ranges are compared through the record, so only the chosen axis counts: switching to Y,
    // altering ys and switching back to X leaves the page unchanged. The kind is the same on both
    // sides and needs no comparison.
    return now.first != m_shown.first || now.second != m_shown.second || now.third != m_shown.third ||
           now.nRangeAxis != m_shown.nRangeAxis || now.dRangeStart != m_shown.dRangeStart || now.dRangeEnd != m_shown.dRangeEnd;
}

void CAgLineABCDlg::ExchangeFields(CDataExchange* pDX)
{
    ExchangeNumberFields(pDX);
    // DDX_Radio numbers the buttons in template order, X as 0 and Y as 1, which are the values
    // nRangeAxis uses. Reordering the buttons would swap the axes.
    DDX_Radio(pDX, static_cast<int>(IDC_AG_ABC_XRANGE), m_nRangeAxis);
}

BOOL CAgLineABCDlg::OnInitDialog()
{
    CAgCurvePage::OnInitDialog();
    EnablePairs();
    // A line that is not free is shown read-only. This has to come after EnablePairs, which would
    // otherwise enable one of the pairs again.
    if (IsEditing() && GetEditedElement() != nullptr && !GetEditedElement()->IsEditMode1()) {
        for (const NumberField& field : NumberFields())
            ag_line_pages::EnableField(this, field.nID, FALSE);
        ag_line_pages::EnableField(this, IDC_AG_ABC_XRANGE, FALSE);
        ag_line_pages::EnableField(this, IDC_AG_ABC_YRANGE, FALSE);
    }
    return TRUE;
}

void CAgLineABCDlg::EnablePairs()
{
    const BOOL bAlongY = m_nRangeAxis == 1;
    ag_line_pages::EnableField(this, IDC_AG_ABC_XS, !bAlongY);
    ag_line_pages::EnableField(this, IDC_AG_ABC_XE, !bAlongY);
    ag_line_pages::EnableField(this, IDC_AG_ABC_YS, bAlongY);
    ag_line_pages::EnableField(this, IDC_AG_ABC_YE, bAlongY);
}

void CAgLineABCDlg::OnFormChange(UINT nID)
{
    // The handler serves both buttons, whose ids must stay consecutive for ON_COMMAND_RANGE. The
    // axis is set directly instead of through UpdateData, so a half-typed number does not get in
    // the way of switching.
    m_nRangeAxis = nID == IDC_AG_ABC_YRANGE ? 1 : 0;
    EnablePairs();
    InvalidateCurvePreview();
}

// a, b and c, and only the pair of the range axis, follow the typing.
void CAgLineABCDlg::OnChangeParam()
{
    // The lookup result below is dereferenced unchecked, so each id listed here must have been
    // registered in the constructor. The texts are parsed one by one without UpdateData, because
    // they may be incomplete while the user types.
    const UINT arrShown[] = {IDC_AG_ABC_A, IDC_AG_ABC_B, IDC_AG_ABC_C,
                             m_nRangeAxis == 1 ? IDC_AG_ABC_YS : IDC_AG_ABC_XS, m_nRangeAxis == 1 ? IDC_AG_ABC_YE : IDC_AG_ABC_XE};
    for (UINT nID : arrShown) {
        CString strText;
        GetDlgItemText(static_cast<int>(nID), strText);
        *FindNumberField(nID)->pValue = ParseFieldText(strText);
    }
    InvalidateCurvePreview();
}

void CAgLineABCDlg::OnOK()
{
    // A property sheet creates a page's window when the page is first visited. A page never opened
    // has no controls to read, and its members keep their values.
    if (m_hWnd != nullptr)
        ReportAttribPageValidity(this, UpdateData(TRUE), &m_bRefused);
}

// ---- Point

CAgPointDlg::CAgPointDlg() : CAgCurvePage(&ag_line_pages::PointTemplate(), ag_line_pages::IDD_POINT)
{
    (void)ag_line_pages::g_bRegistered;
    AddNumberField(IDC_AG_POINT_X, &m_dX);
    AddNumberField(IDC_AG_POINT_Y, &m_dY);
}

CAgPointDlg::CAgPointDlg(CPgCollect* pBoard) : CAgPointDlg()
{
    InitCreation(pBoard);
}

CAgPointDlg::CAgPointDlg(CPgPointIFBase* pPoint) : CAgPointDlg()
{
    InitEditing(pPoint);
    if (CPgCollect* pBoard = GetBoard())
        pBoard->UpdateMapping();
    // Read after the mapping update, since the coordinates are in axis units. m_adSaved keeps them
    // in full, while the fields get the cut values.
    pPoint->GetAxisCoords(m_adSaved);
    // The field and its comparison value start out equal, so IsChanged reacts only to a later
    // edit: -1.239 gives -1.23 in both.
    m_dX = m_dShownX = ag_line_pages::Shown(m_adSaved[0]);
    m_dY = m_dShownY = ag_line_pages::Shown(m_adSaved[1]);
}

BOOL CAgPointDlg::OnInitDialog()
{
    CAgCurvePage::OnInitDialog();
    if (IsEditing() && GetEditedElement() != nullptr && !GetEditedElement()->IsEditMode1()) {
        ag_line_pages::EnableField(this, IDC_AG_POINT_X, FALSE);
        ag_line_pages::EnableField(this, IDC_AG_POINT_Y, FALSE);
    }
    return TRUE;
}

void CAgPointDlg::OnOK()
{
    if (m_hWnd != nullptr)
        ReportAttribPageValidity(this, UpdateData(TRUE), &m_bRefused);
}

// ---- Sheets

int ShowLineCreateSheet(CPgCollect* pBoard, PgEquationRecord* pRecord)
{
    CAgLineKbDlg slopeIntercept(pBoard);
    CAgLineKDotDlg pointSlope(pBoard);
    CAgLineABCDlg general(pBoard);
    // The order of the pages in this list must match the kinds 0, 1 and 2, because the index of
    // the active page is used as the kind. Only that page fills the record; numbers typed on the
    // other two are dropped. Cancel gives -1, which falls to the default and leaves the record as
    // it was.
    switch (ag_line_pages::RunSheet(ag_line_pages::IDS_LINE_SHEET, {&slopeIntercept, &pointSlope, &general})) {
    case kAgLineSlopeIntercept: slopeIntercept.FillRecord(pRecord); return 1;
    case kAgLinePointSlope: pointSlope.FillRecord(pRecord); return 1;
    case kAgLineGeneral: general.FillRecord(pRecord); return 1;
    default: return 0;
    }
}

int ShowLineEquationSheet(CPgLineIFBase* pLine)
{
    CAgLineABCDlg page(pLine);
    // OK can also be pressed on a read-only page, so the line's state is tested here as well as in
    // OnInitDialog. OK without a change answers 0, like Cancel.
    if (ag_line_pages::RunSheet(ag_line_pages::IDS_LINE_SHEET, {&page}) < 0 || !page.IsChanged() || !pLine->IsEditMode1())
        return 0;
    PgEquationRecord record;
    page.FillRecord(&record);
    pLine->SetLineEquation(LineEquationOf(record));
    pLine->RecomputeBoundRect();
    return 1;
}

int ShowPointCreateSheet(CPgCollect* pBoard, double* pX, double* pY)
{
    CAgPointDlg page(pBoard);
    // A sheet of one page answers index 0 on OK, so the test is for a negative value and not for
    // zero. On Cancel the outputs are not written.
    if (ag_line_pages::RunSheet(ag_line_pages::IDS_POINT_SHEET, {&page}) < 0)
        return 0;
    *pX = page.m_dX;
    *pY = page.m_dY;
    return 1;
}

int ShowPointEquationSheet(CPgPointIFBase* pPoint)
{
    CAgPointDlg page(pPoint);
    // The type id must be exactly that of CPgPointIF: a point of another class behind
    // CPgPointIFBase can be shown on the page but is not moved.
    if (ag_line_pages::RunSheet(ag_line_pages::IDS_POINT_SHEET, {&page}) < 0 || !page.IsChanged() || !pPoint->IsEditMode1() ||
        pPoint->GetTypeId() != CPgPointIF::kTypeId)
        return 0;
    const double xy[2] = {page.m_dX, page.m_dY};
    // The position is set first, then the mapping is updated if there is a board, and the bounds
    // come last so that they follow the new place.
    pPoint->SetAxisPos(xy);
    if (CPgCollect* pBoard = pPoint->GetBoard())
        pBoard->UpdateMapping();
    pPoint->RecomputeBoundRect();
    return 1;
}
