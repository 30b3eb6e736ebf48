/*
 * Builds the dialog pages for the equations of parabolas, hyperbolas, ellipses and circles, and
 * runs the property sheets that create or edit such curves. Each page binds its number fields to
 * members of its own value record, so the constructors set the values first and the dialog then
 * shows and reads them. The creation sheet fills an equation record from one page and leaves
 * making the curve to its caller. The parabola and hyperbola edit sheet writes straight into the
 * curve's block or restores a saved copy, while the circle and ellipse sheets hand an initial and
 * an edited record to the element. Templates and edit sheets are registered during static
 * initialisation.
 */
#include "Pg/curves/AgConicPages.h"

#include <cmath>
#include <memory>

#include "Pg/curves/AgCurveSheets.h"
#include "Pg/curves/AgPageTemplate.h"
#include "Pg/curves/AxisTextPropertyDlg.h"
#include "Pg/board/PgCollect.h"
#include "Pg/curves/PgEllipseEquationPage.h"
#include "Pg/curves/PgEllipseIFBase.h"
#include "graphics/LineAttrDlg.h"
#include "graphics/MyPropertySheet.h"
#include "graphics/PgRotateDlg.h"
#include "platform/base/Resource.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageMap.h"

namespace ag_conic_pages {

constexpr UINT IDD_PARABOLA = 220;
constexpr UINT IDD_HYPERBOLA = 224;
constexpr UINT IDD_ELLIPSE = 223;
constexpr UINT IDD_CIRCLE = 409;
constexpr UINT IDS_CONIC_SHEET = 1303;
constexpr UINT IDS_LINE_ATTR_PAGE = 1297;
constexpr int kFormGroupTop = 7;
constexpr int kFormGroupHeight = 36;
constexpr int kFormGroupWidth = 250;
// The groups start below the form's group, and the preview frame beside them.
constexpr int kFieldsTop = kFormGroupTop + kFormGroupHeight + 4;
constexpr int kCircleCreationRadius = 5;
constexpr int kCircleCreationK = 3;

const AgFieldRow kParabolaCoefficients[] = {{IDC_AG_CONIC_H, u"h ="}, {IDC_AG_CONIC_K, u"k ="}, {IDC_AG_CONIC_P, u"p ="}};
// These rows serve the ellipse template too, as it has the same four coefficients.
const AgFieldRow kHyperbolaCoefficients[] = {
    {IDC_AG_CONIC_H, u"h ="}, {IDC_AG_CONIC_K, u"k ="}, {IDC_AG_CONIC_A, u"a ="}, {IDC_AG_CONIC_B, u"b ="}};
const AgFieldRow kXPair[] = {{IDC_AG_CONIC_XS, u"xs ="}, {IDC_AG_CONIC_XE, u"xe ="}};
const AgFieldRow kYPair[] = {{IDC_AG_CONIC_YS, u"ys ="}, {IDC_AG_CONIC_YE, u"ye ="}};
// The radius uses the control id of a, so the shared constructor of the circle and ellipse pages
// can bind one id for both.
const AgFieldRow kCircleFields[] = {{IDC_AG_CONIC_H, u"h ="}, {IDC_AG_CONIC_K, u"k ="}, {IDC_AG_CONIC_A, u"r ="}};

// The page's template: the form group across the top (two radios, or the equation as text),
// then the field groups; the preview frame moves below the form group and the page grows to
// hold every group.
CDialogTemplate BuildTemplate(LPCWSTR pszCaption, LPCWSTR pszFirstForm, LPCWSTR pszSecondForm, const AgFieldRow* pRows,
                              int nRows, BOOL bIntervals)
{
    CDialogTemplate t = MakeAgPageTemplate(pszCaption, nullptr);
    t.AddGroupBox(u"方程形式", IDC_STATIC, 7, kFormGroupTop, kFormGroupWidth, kFormGroupHeight);
    // A null second form means the equation has one form and is shown as plain text instead of a
    // pair of radio buttons.
    if (pszSecondForm != nullptr) {
        t.AddRadioButton(pszFirstForm, IDC_AG_FORM_FIRST, 14, kFormGroupTop + 11, 236, 10, true);
        t.AddRadioButton(pszSecondForm, IDC_AG_FORM_SECOND, 14, kFormGroupTop + 23, 236, 10);
    } else {
        t.AddLabel(pszFirstForm, IDC_STATIC, 14, kFormGroupTop + 16, 236, 10);
    }
    // Starts at 47 (7 + 36 + 4). Each field group receives y by address and moves it on, so the
    // groups stack downwards in the order of the calls.
    int y = kFieldsTop;
    // An empty control with WS_GROUP ends the radio group, so the controls that follow do not
    // count as part of the form pair.
    t.AddControl(u"STATIC", u"", IDC_STATIC, SS_LEFT | WS_GROUP, 0, 0, 0, 0);
    AddAgFieldGroup(&t, u"方程参数", pRows, nRows, &y);
    if (bIntervals) {
        AddAgFieldGroup(&t, u"限定X范围", kXPair, 2, &y);
        AddAgFieldGroup(&t, u"限定Y的范围", kYPair, 2, &y);
    }
    AddAgPreviewFrame(&t);
    // This shifts the control added last, so it must directly follow the call that adds the
    // preview frame.
    t.m_arrControls.back().rcDlu.OffsetRect(0, kFieldsTop - kAgFirstGroupTop);
    // The page ends 7 units below the taller of the two columns, the field groups or the preview
    // frame.
    t.m_rcDlu.bottom = t.m_rcDlu.top + std::max(y, kFieldsTop + kAgPreviewFrameDlu) + 7;
    return t;
}

const CDialogTemplate& ParabolaTemplate()
{
    // A local static is built on the first call and keeps its address until the program ends,
    // which matters because that address is passed to the registration and to the page
    // constructors.
    static const CDialogTemplate t = BuildTemplate(u"抛物线", u"(x - h)^2 = 2p(y - k)", u"(y - k)^2 = 2p(x - h)",
                                                   kParabolaCoefficients, 3, TRUE);
    return t;
}

const CDialogTemplate& HyperbolaTemplate()
{
    static const CDialogTemplate t =
        BuildTemplate(u"双曲线", u"(x - h)^2 / (a^2) - (y - k)^2 / (b^2) = 1", u"(x - h)^2 / (a^2) - (y - k)^2 / (b^2) = -1",
                      kHyperbolaCoefficients, 4, TRUE);
    return t;
}

const CDialogTemplate& EllipseTemplate()
{
    static const CDialogTemplate t =
        BuildTemplate(u"椭圆", u"(x - h)^2 / (a^2) + (y - k)^2 / (b^2) = 1", nullptr, kHyperbolaCoefficients, 4, FALSE);
    return t;
}

const CDialogTemplate& CircleTemplate()
{
    static const CDialogTemplate t = BuildTemplate(u"圆", u"(x - h)^2 + (y - k)^2  = r^2", nullptr, kCircleFields, 3, FALSE);
    return t;
}

// The initialiser runs for its side effect, registering the four templates under their ids; the
// value itself carries no information. The page constructors refer to it.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PARABOLA, &ParabolaTemplate());
    LumoraRegisterDialogTemplate(IDD_HYPERBOLA, &HyperbolaTemplate());
    LumoraRegisterDialogTemplate(IDD_ELLIPSE, &EllipseTemplate());
    LumoraRegisterDialogTemplate(IDD_CIRCLE, &CircleTemplate());
    return true;
}();

void EnableField(CWnd* pPage, UINT nID, BOOL bEnable)
{
    ::EnableWindow(::GetDlgItem(pPage->m_hWnd, static_cast<int>(nID)), bEnable);
}

// The board's mapping and the curve's path and bounds after its values changed.
void Refresh(CPgCollect* pBoard, CPgInterface* pElement)
{
    if (pBoard != nullptr)
        pBoard->UpdateMapping();
    pElement->ComputePath();
    pElement->RecomputeBoundRect();
}

// A sheet without Apply over one page.
int RunOnePageSheet(CPropertyPage* pPage)
{
    // Returns 1 for OK and 0 for any other way out. The page stays with the caller, who reads its
    // values after the sheet has closed.
    CMyPropertySheet sheet(LoadText(IDS_CONIC_SHEET));
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(pPage);
    return sheet.DoModal() == IDOK ? 1 : 0;
}

} // namespace ag_conic_pages

// ---- Parabola and hyperbola

IMPLEMENT_DYNAMIC(CAgConicCurvePage, CAgCurvePage)

BEGIN_MESSAGE_MAP(CAgConicCurvePage, CAgCurvePage)
    ON_COMMAND_RANGE(IDC_AG_FORM_FIRST, IDC_AG_FORM_SECOND, OnFormChange)
END_MESSAGE_MAP()

CAgConicCurvePage::CAgConicCurvePage(const CDialogTemplate* pTemplate, UINT nTemplateId) : CAgCurvePage(pTemplate, nTemplateId)
{
    (void)ag_conic_pages::g_bRegistered;
}

// The fields hold addresses of m_values members, so a constructor that assigns m_values afterwards
// needs no new binding. The first id is the parabola's p or the hyperbola's a, both kept in a; a
// second id of 0 leaves b without a field, as for the parabola.
void CAgConicCurvePage::AddConicFields(UINT nFirstId, UINT nSecondId)
{
    AddNumberField(IDC_AG_CONIC_H, &m_values.h);
    AddNumberField(IDC_AG_CONIC_K, &m_values.k);
    AddNumberField(nFirstId, &m_values.a);
    if (nSecondId != 0)
        AddNumberField(nSecondId, &m_values.b);
    AddNumberField(IDC_AG_CONIC_XS, &m_values.xs);
    AddNumberField(IDC_AG_CONIC_XE, &m_values.xe);
    AddNumberField(IDC_AG_CONIC_YS, &m_values.ys);
    AddNumberField(IDC_AG_CONIC_YE, &m_values.ye);
}

// Both pairs show the curve's one interval.
void CAgConicCurvePage::SetRangeFromCurve(const PgAgRangeRecord& range)
{
    // Filling both pairs means that switching the form later enables a pair that already holds the
    // curve's interval.
    m_values.xs = m_values.ys = range.dStart;
    m_values.xe = m_values.ye = range.dEnd;
}

void CAgConicCurvePage::ExchangeFields(CDataExchange* pDX)
{
    ExchangeNumberFields(pDX);
    DDX_Radio(pDX, static_cast<int>(IDC_AG_FORM_FIRST), m_values.nForm);
}

BOOL CAgConicCurvePage::OnInitDialog()
{
    // The base call comes first, since the fields must be set up before one of the pairs is
    // disabled.
    CAgCurvePage::OnInitDialog();
    EnableFormPair();
    return TRUE;
}

void CAgConicCurvePage::EnableFormPair()
{
    using ag_conic_pages::EnableField;
    // Form 0 limits the curve along x and form 1 along y. FillRecord passes the same number on as
    // the range axis, so the enabled pair and the axis must keep this agreement.
    const BOOL bAlongX = m_values.nForm == 0;
    EnableField(this, IDC_AG_CONIC_XS, bAlongX);
    EnableField(this, IDC_AG_CONIC_XE, bAlongX);
    EnableField(this, IDC_AG_CONIC_YS, !bAlongX);
    EnableField(this, IDC_AG_CONIC_YE, !bAlongX);
}

void CAgConicCurvePage::OnFormChange(UINT nID)
{
    // The choice is stored by hand because the click alone does not run the data exchange, and
    // EnableFormPair reads m_values.nForm.
    m_values.nForm = nID == IDC_AG_FORM_SECOND ? 1 : 0;
    EnableFormPair();
    InvalidateCurvePreview();
}

void CAgConicCurvePage::WriteValuesInto(CPgInterface* pTarget)
{
    if (auto* pCurve = dynamic_cast<CPgAgIFBase*>(pTarget))
        WriteValuesIntoCurve(pCurve);
}

// In a sheet of the program the page is read back on its way out; here as well when the
// attribute sheet hosts it.
void CAgConicCurvePage::OnOK()
{
    // A property page gets its window when it is first shown. Without one there are no controls to
    // read, and the values from the constructor stand.
    if (m_hWnd != nullptr)
        ReportAttribPageValidity(this, UpdateData(TRUE), &m_bRefused);
}

IMPLEMENT_DYNCREATE(CAgParabolaDlg, CAgConicCurvePage)

CAgParabolaDlg::CAgParabolaDlg() : CAgConicCurvePage(&ag_conic_pages::ParabolaTemplate(), ag_conic_pages::IDD_PARABOLA)
{
    // A new parabola starts with p = 3; the editing constructor runs this one first and then
    // overwrites the value.
    m_values.a = 3.0;
    AddConicFields(IDC_AG_CONIC_P, 0);
}

CAgParabolaDlg::CAgParabolaDlg(CPgCollect* pBoard) : CAgParabolaDlg()
{
    InitCreation(pBoard);
}

CAgParabolaDlg::CAgParabolaDlg(CPgAgParabolaIF* pCurve) : CAgParabolaDlg()
{
    InitEditing(pCurve);
    // Copies the whole block before anything is edited, so that RestoreSavedBlock can undo the
    // changes on cancel.
    m_saved = pCurve->Block();
    // The page has two forms, so any orientation other than 0 selects the second radio button.
    m_values.nForm = m_saved.nOrientation != 0 ? 1 : 0;
    m_values.h = m_saved.dVertexX;
    m_values.k = m_saved.dVertexY;
    m_values.a = m_saved.dFocalParam;
    SetRangeFromCurve(m_saved.range);
}

void CAgParabolaDlg::FillRecord(PgEquationRecord* pRecord) const
{
    // The kind of the second form follows directly on that of the first: form 1 gives
    // kAgEquationParabola + 1 with range axis 1. The field second is left as the caller had it,
    // since a parabola has no b.
    pRecord->nKind = kAgEquationParabola + m_values.nForm;
    pRecord->first = m_values.a;
    pRecord->third = m_values.h;
    pRecord->fourth = m_values.k;
    pRecord->nRangeAxis = m_values.nForm;
    pRecord->dRangeStart = RangeStart();
    pRecord->dRangeEnd = RangeEnd();
}

void CAgParabolaDlg::WriteValuesIntoCurve(CPgAgIFBase* pCurve) const
{
    auto* pParabola = dynamic_cast<CPgAgParabolaIF*>(pCurve);
    if (pParabola == nullptr)
        return;
    // The block is a reference into the curve, so the values take effect at once, but path and
    // bounds are not recomputed here. ShowConicCurveEditSheet calls Refresh for that.
    PgAgParabolaBlock& block = pParabola->Block();
    block.nOrientation = m_values.nForm;
    block.dVertexX = m_values.h;
    block.dVertexY = m_values.k;
    block.dFocalParam = m_values.a;
    block.range.dStart = RangeStart();
    block.range.dEnd = RangeEnd();
}

void CAgParabolaDlg::RestoreSavedBlock(CPgAgIFBase* pCurve) const
{
    // Puts the complete block back, whatever has been written into it since the page was
    // constructed.
    if (auto* pParabola = dynamic_cast<CPgAgParabolaIF*>(pCurve))
        pParabola->Block() = m_saved;
}

IMPLEMENT_DYNCREATE(CAgHyperbolaDlg, CAgConicCurvePage)

CAgHyperbolaDlg::CAgHyperbolaDlg() : CAgConicCurvePage(&ag_conic_pages::HyperbolaTemplate(), ag_conic_pages::IDD_HYPERBOLA)
{
    // Both ids are given, so a and b each get a field.
    AddConicFields(IDC_AG_CONIC_A, IDC_AG_CONIC_B);
}

CAgHyperbolaDlg::CAgHyperbolaDlg(CPgCollect* pBoard) : CAgHyperbolaDlg()
{
    InitCreation(pBoard);
}

CAgHyperbolaDlg::CAgHyperbolaDlg(CPgAgHyperbolaIF* pCurve) : CAgHyperbolaDlg()
{
    InitEditing(pCurve);
    m_saved = pCurve->Block();
    // As for the parabola, the full block is kept for cancel and any nonzero orientation becomes
    // form 1.
    m_values.nForm = m_saved.nOrientation != 0 ? 1 : 0;
    m_values.a = m_saved.dSemiAxisA;
    m_values.b = m_saved.dSemiAxisB;
    m_values.h = m_saved.dCenterX;
    m_values.k = m_saved.dCenterY;
    SetRangeFromCurve(m_saved.range);
}

void CAgHyperbolaDlg::FillRecord(PgEquationRecord* pRecord) const
{
    // Unlike the parabola, all four coefficients are used: a, b, then the centre h and k. Form 1
    // is the equation with -1 on the right.
    pRecord->nKind = kAgEquationHyperbola + m_values.nForm;
    pRecord->first = m_values.a;
    pRecord->second = m_values.b;
    pRecord->third = m_values.h;
    pRecord->fourth = m_values.k;
    pRecord->nRangeAxis = m_values.nForm;
    pRecord->dRangeStart = RangeStart();
    pRecord->dRangeEnd = RangeEnd();
}

void CAgHyperbolaDlg::WriteValuesIntoCurve(CPgAgIFBase* pCurve) const
{
    // A curve of another type is left unchanged.
    auto* pHyperbola = dynamic_cast<CPgAgHyperbolaIF*>(pCurve);
    if (pHyperbola == nullptr)
        return;
    PgAgHyperbolaBlock& block = pHyperbola->Block();
    block.nOrientation = m_values.nForm;
    block.dSemiAxisA = m_values.a;
    block.dSemiAxisB = m_values.b;
    block.dCenterX = m_values.h;
    block.dCenterY = m_values.k;
    block.range.dStart = RangeStart();
    block.range.dEnd = RangeEnd();
}

void CAgHyperbolaDlg::RestoreSavedBlock(CPgAgIFBase* pCurve) const
{
    if (auto* pHyperbola = dynamic_cast<CPgAgHyperbolaIF*>(pCurve))
        pHyperbola->Block() = m_saved;
}

// ---- Ellipse and circle

IMPLEMENT_DYNAMIC(CAgShapeEquationPage, CAgCurvePage)

CAgShapeEquationPage::CAgShapeEquationPage(const CDialogTemplate* pTemplate, UINT nTemplateId) : CAgCurvePage(pTemplate, nTemplateId)
{
    (void)ag_conic_pages::g_bRegistered;
    // The record's order is a or r in first, b in second, h in third and k in fourth. The ellipse
    // page adds the field for second itself, as a circle has none.
    AddNumberField(IDC_AG_CONIC_H, &m_edited.third);
    AddNumberField(IDC_AG_CONIC_K, &m_edited.fourth);
    AddNumberField(IDC_AG_CONIC_A, &m_edited.first);
}

double CAgShapeEquationPage::ShownValue(double d)
{
    // Cuts to two decimals towards zero: 3.456 becomes 345 / 100 = 3.45. Adding 0.0 turns a
    // negative zero into a plain one, so -0.004 gives 0 and not -0.
    return std::trunc(d * 100.0) / 100.0 + 0.0;
}

void CAgShapeEquationPage::ShowSavedRecord()
{
    // The whole record is copied first so that the kind and the remaining fields come along. Then
    // the four coefficients are replaced by their shown values, while m_saved keeps full
    // precision.
    m_edited = m_saved;
    m_edited.first = ShownValue(m_saved.first);
    m_edited.second = ShownValue(m_saved.second);
    m_edited.third = ShownValue(m_saved.third);
    m_edited.fourth = ShownValue(m_saved.fourth);
}

// The squares of the half axes make the equation: a negative one draws as its size.
AgPreviewShape CAgShapeEquationPage::EllipseShape(double a, double b) const
{
    // A half axis of 0 would put a division by zero into the equation, so an empty shape is
    // returned.
    if (a == 0.0 || b == 0.0)
        return {};
    return {AgPreviewShape::kEllipse, {m_edited.third, m_edited.fourth}, {std::fabs(a), std::fabs(b)}};
}

void CAgShapeEquationPage::GetEditedRecord(PgEquationRecord* pOut) const
{
    *pOut = m_edited;
}

BOOL CAgShapeEquationPage::OnInitDialog()
{
    CAgCurvePage::OnInitDialog();
    // On a board's sheet the page has no preview: its frame goes.
    CWnd* pFrame = GetDlgItem(IDC_AG_PREVIEW_FRAME);
    if (pFrame != nullptr && !CanDrawPreview())
        pFrame->DestroyWindow();
    // When the edited element is not in this mode, its fields are disabled: the numbers can be
    // seen but not changed. The creation page is unaffected.
    if (IsEditing() && GetEditedElement() != nullptr && !GetEditedElement()->IsEditMode1()) {
        for (const NumberField& field : NumberFields())
            ag_conic_pages::EnableField(this, field.nID, FALSE);
    }
    return TRUE;
}

void CAgShapeEquationPage::OnOK()
{
    if (m_hWnd != nullptr)
        ReportAttribPageValidity(this, UpdateData(TRUE), &m_bRefused);
}

IMPLEMENT_DYNCREATE(CAgEllipseDlg, CAgShapeEquationPage)

CAgEllipseDlg::CAgEllipseDlg() : CAgShapeEquationPage(&ag_conic_pages::EllipseTemplate(), ag_conic_pages::IDD_ELLIPSE)
{
    AddNumberField(IDC_AG_CONIC_B, &m_edited.second);
    // A new ellipse has half axes 5 and 3. Saved and edited records start out equal, and the
    // editing constructor replaces both.
    m_saved.nKind = kAgEquationEllipse;
    m_saved.first = 5.0;
    m_saved.second = 3.0;
    m_edited = m_saved;
}

CAgEllipseDlg::CAgEllipseDlg(CPgCollect* pBoard) : CAgEllipseDlg()
{
    InitCreation(pBoard);
}

CAgEllipseDlg::CAgEllipseDlg(CPgEllipseIFBase* pEllipse) : CAgEllipseDlg()
{
    InitEditing(pEllipse);
    // The board's mapping is brought up to date before the equation is read from the element; an
    // element without a board skips this step.
    if (CPgCollect* pBoard = GetBoard())
        pBoard->UpdateMapping();
    pEllipse->GetEquation(&m_saved);
    ShowSavedRecord();
}

void CAgEllipseDlg::FillRecord(PgEquationRecord* pRecord) const
{
    // Writes the kind and four coefficients but no range, since the page offers no interval for a
    // closed curve.
    pRecord->nKind = kAgEquationEllipse;
    pRecord->first = m_edited.first;
    pRecord->second = m_edited.second;
    pRecord->third = m_edited.third;
    pRecord->fourth = m_edited.fourth;
}

IMPLEMENT_DYNCREATE(CAgCircleDlg, CAgShapeEquationPage)

CAgCircleDlg::CAgCircleDlg() : CAgShapeEquationPage(&ag_conic_pages::CircleTemplate(), ag_conic_pages::IDD_CIRCLE)
{
    m_saved.nKind = kAgEquationCircle;
    // The radius goes into first, where the ellipse keeps a, and the 3 into fourth, which is k.
    m_saved.first = ag_conic_pages::kCircleCreationRadius;
    m_saved.fourth = ag_conic_pages::kCircleCreationK;
    m_edited = m_saved;
}

CAgCircleDlg::CAgCircleDlg(CPgCircleIFBase* pCircle) : CAgCircleDlg()
{
    InitEditing(pCircle);
    if (CPgCollect* pBoard = GetBoard())
        pBoard->UpdateMapping();
    pCircle->GetEquation(&m_saved);
    ShowSavedRecord();
}

// ---- Sheets

std::unique_ptr<IPgCircleEquationPage> CreateAgCircleEquationPage(CPgCircleIFBase* pCircle)
{
    // The caller owns the page. Its constructor reads the equation through pCircle at once, so the
    // pointer must not be null.
    return std::make_unique<CAgCircleDlg>(pCircle);
}

std::unique_ptr<IPgCircleEquationPage> CreateAgEllipseEquationPage(CPgEllipseIFBase* pEllipse)
{
    return std::make_unique<CAgEllipseDlg>(pEllipse);
}

// Returns 1 with pRecord filled after OK. On cancel it returns 0 and pRecord is untouched.
int ShowConicCreateSheet(CPgCollect* pBoard, PgEquationRecord* pRecord)
{
    using namespace ag_conic_pages;
    CAgParabolaDlg parabola(pBoard);
    CAgEllipseDlg ellipse(pBoard);
    CAgHyperbolaDlg hyperbola(pBoard);
    CMyPropertySheet sheet(LoadText(IDS_CONIC_SHEET));
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(&parabola);
    sheet.AddPage(&ellipse);
    sheet.AddPage(&hyperbola);
    if (sheet.DoModal() != IDOK)
        return 0;
    // Relies on nStartPage holding the index of the chosen page once the sheet has closed. The
    // cases follow the order of the AddPage calls, so the two must change together.
    switch (sheet.m_psh.nStartPage) {
    case 0: parabola.FillRecord(pRecord); return 1;
    case 1: ellipse.FillRecord(pRecord); return 1;
    case 2: hyperbola.FillRecord(pRecord); return 1;
    default: return 0;
    }
}

namespace ag_conic_pages {

// The conic curves' own sheets, for their ShowProperties.
const bool g_bEditSheetsBound = [] {
    // Both type ids share one function, which finds out for itself which page the curve needs.
    RegisterAgCurveEditSheet(CPgAgParabolaIF::kTypeId, &ShowConicCurveEditSheet);
    RegisterAgCurveEditSheet(CPgAgHyperbolaIF::kTypeId, &ShowConicCurveEditSheet);
    return true;
}();

} // namespace ag_conic_pages

int ShowConicCurveEditSheet(CPgCollect* pBoard, CPgAgIFBase* pCurve)
{
    (void)ag_conic_pages::g_bEditSheetsBound;
    using namespace ag_conic_pages;
    std::unique_ptr<CAgConicCurvePage> pPage;
    // Besides the cast, the type id must match exactly, so a class derived from the parabola or
    // hyperbola gets no page here.
    if (auto* pParabola = dynamic_cast<CPgAgParabolaIF*>(pCurve); pParabola != nullptr && pCurve->GetTypeId() == CPgAgParabolaIF::kTypeId)
        pPage = std::make_unique<CAgParabolaDlg>(pParabola);
    else if (auto* pHyperbola = dynamic_cast<CPgAgHyperbolaIF*>(pCurve); pHyperbola != nullptr && pCurve->GetTypeId() == CPgAgHyperbolaIF::kTypeId)
        pPage = std::make_unique<CAgHyperbolaDlg>(pHyperbola);
    // For any other curve no sheet opens and the result is 0, the same as for cancel.
    if (pPage == nullptr)
        return 0;
    const int nSavedRotation = pCurve->GetRotation();
    // The rotation page edits this local copy through its address; the curve keeps its own
    // rotation until the sheet closes.
    int nRotation = nSavedRotation;
    CLineAttrDlg linePage(pCurve->GetLineStyle(), IDS_LINE_ATTR_PAGE);
    CPgRotateDlg rotationPage(&nRotation);
    CPropertySheet sheet(LoadText(IDS_CONIC_SHEET));
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(pPage.get());
    sheet.AddPage(&linePage);
    sheet.AddPage(&rotationPage);
    const BOOL bOk = sheet.DoModal() == IDOK;
    if (bOk) {
        // After OK the page's values go into the block and the angle is normalised before it is
        // stored. Otherwise the saved block and the saved rotation are put back.
        pPage->WriteValuesIntoCurve(pCurve);
        pCurve->SetRotation(CPgRotateDlg::NormaliseAngle(nRotation));
    } else {
        pPage->RestoreSavedBlock(pCurve);
        pCurve->SetRotation(nSavedRotation);
    }
    // Needed on both ways out, because each has just written the block and the rotation, and path
    // and bounds must follow.
    Refresh(pBoard, pCurve);
    return bOk ? 1 : 0;
}

int ShowCircleEquationSheet(CPgCircleIFBase* pCircle)
{
    CAgCircleDlg page(pCircle);
    if (ag_conic_pages::RunOnePageSheet(&page) == 0)
        return 0;
    PgEquationRecord initial, edited;
    page.GetInitialRecord(&initial);
    page.GetEditedRecord(&edited);
    // The element receives both records, so it can tell a value the user changed from one that was
    // merely shown.
    const BOOL bApplied = pCircle->ApplySheetEquation(initial, edited);
    // Mapping and bounds are renewed even if the equation was not applied. The result is 1 only
    // when the sheet was confirmed and the element accepted the equation.
    if (CPgCollect* pBoard = pCircle->GetBoard())
        pBoard->UpdateMapping();
    pCircle->RecomputeBoundRect();
    return bApplied ? 1 : 0;
}

int ShowEllipseEquationSheet(CPgEllipseIFBase* pEllipse)
{
    CAgEllipseDlg page(pEllipse);
    if (ag_conic_pages::RunOnePageSheet(&page) == 0)
        return 0;
    PgEquationRecord initial, edited;
    page.GetInitialRecord(&initial);
    page.GetEditedRecord(&edited);
    // Works as for the circle, with the second half axis travelling in the records' second field.
    const BOOL bApplied = pEllipse->ApplySheetEquation(initial, edited);
    if (CPgCollect* pBoard = pEllipse->GetBoard())
        pBoard->UpdateMapping();
    pEllipse->RecomputeBoundRect();
    return bApplied ? 1 : 0;
}
