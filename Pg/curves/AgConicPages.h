#pragma once
// The conic section pages: the parabola and hyperbola pages create and edit the analytic
// curves with a live preview, each in one of two forms whose interval runs along x or along y;
// the ellipse and circle pages show a free ellipse or circle by its centre and axes in the
// board's axis units; without a board (shown for a host engine) they preview it.

#include "Pg/curves/AgCurvePage.h"
#include "Pg/curves/PgAgHyperbolaIF.h"
#include "Pg/curves/PgAgParabolaIF.h"
#include "Pg/curves/PgCircleEquationPage.h"
#include "Pg/curves/PgCircleIFBase.h"

class CPgEllipseIFBase;

constexpr UINT IDC_AG_FORM_FIRST = 1066;
constexpr UINT IDC_AG_FORM_SECOND = 1067;
constexpr UINT IDC_AG_CONIC_H = 1081;
constexpr UINT IDC_AG_CONIC_K = 1082;
constexpr UINT IDC_AG_CONIC_P = 1083;
constexpr UINT IDC_AG_CONIC_A = 1072;
constexpr UINT IDC_AG_CONIC_B = 1074;
constexpr UINT IDC_AG_CONIC_XS = 1088;
constexpr UINT IDC_AG_CONIC_XE = 1087;
constexpr UINT IDC_AG_CONIC_YS = 1090;
constexpr UINT IDC_AG_CONIC_YE = 1089;
// The equation record's kinds of the conics.
constexpr int kAgEquationEllipse = 2;
constexpr int kAgEquationCircle = 3;
constexpr int kAgEquationParabola = 10;
constexpr int kAgEquationHyperbola = 100;

// The values a conic page edits; a parabola keeps p in a.
struct AgConicValues {
    int nForm = 0;
    double h = 0.0;
    double k = 0.0;
    double a = 1.0;
    double b = 1.0;
    double xs = -6.0;
    double xe = 6.0;
    double ys = -6.0;
    double ye = 6.0;
};

// The parabola and hyperbola pages: the form's radio pair and the interval pair of its form.
class CAgConicCurvePage : public CAgCurvePage {
    DECLARE_DYNAMIC(CAgConicCurvePage)
public:
    const AgConicValues& GetValues() const { return m_values; }
    // The record of the page's curve: kind, coefficients, range axis and the form's interval.
    virtual void FillRecord(PgEquationRecord* pRecord) const = 0;
    // The page's values into the curve's block.
    virtual void WriteValuesIntoCurve(CPgAgIFBase* pCurve) const = 0;
    // The block saved when the page was built for editing, back into the curve.
    virtual void RestoreSavedBlock(CPgAgIFBase* pCurve) const = 0;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    CAgConicCurvePage(const CDialogTemplate* pTemplate, UINT nTemplateId);
    void ExchangeFields(CDataExchange* pDX) override;
    void WriteValuesInto(CPgInterface* pTarget) override;
    void OnFormChange(UINT nID);
    void EnableFormPair();
    // The interval of the form.
    double RangeStart() const { return m_values.nForm == 0 ? m_values.xs : m_values.ys; }
    double RangeEnd() const { return m_values.nForm == 0 ? m_values.xe : m_values.ye; }
    void AddConicFields(UINT nFirstId, UINT nSecondId);
    void SetRangeFromCurve(const PgAgRangeRecord& range);

    AgConicValues m_values;
    BOOL m_bRefused = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CAgParabolaDlg : public CAgConicCurvePage {
    DECLARE_DYNCREATE(CAgParabolaDlg)
public:
    CAgParabolaDlg();
    explicit CAgParabolaDlg(CPgCollect* pBoard);
    explicit CAgParabolaDlg(CPgAgParabolaIF* pCurve);

    void FillRecord(PgEquationRecord* pRecord) const override;
    void WriteValuesIntoCurve(CPgAgIFBase* pCurve) const override;
    void RestoreSavedBlock(CPgAgIFBase* pCurve) const override;

protected:
    int GetPreviewTypeId() const override { return CPgAgParabolaIF::kTypeId; }

    PgAgParabolaBlock m_saved;
};

class CAgHyperbolaDlg : public CAgConicCurvePage {
    DECLARE_DYNCREATE(CAgHyperbolaDlg)
public:
    CAgHyperbolaDlg();
    explicit CAgHyperbolaDlg(CPgCollect* pBoard);
    explicit CAgHyperbolaDlg(CPgAgHyperbolaIF* pCurve);

    void FillRecord(PgEquationRecord* pRecord) const override;
    void WriteValuesIntoCurve(CPgAgIFBase* pCurve) const override;
    void RestoreSavedBlock(CPgAgIFBase* pCurve) const override;

protected:
    int GetPreviewTypeId() const override { return CPgAgHyperbolaIF::kTypeId; }

    PgAgHyperbolaBlock m_saved;
};

// The ellipse and circle pages: fields only, the preview frame hidden on a board's sheet; the
// values of an element that is not free are shown and cannot be changed.
class CAgShapeEquationPage : public CAgCurvePage, public IPgCircleEquationPage {
    DECLARE_DYNAMIC(CAgShapeEquationPage)
public:
    CPropertyPage* GetPropertyPage() override { return this; }
    // The element's equation as it was when the page was built, and the page's values in the
    // same record, undivided.
    void GetInitialRecord(PgEquationRecord* pOut) const override { *pOut = m_saved; }
    void GetEditedRecord(PgEquationRecord* pOut) const override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The value as the page shows it: hundredths, the rest cut off toward zero (never -0).
    static double ShownValue(double d);

protected:
    CAgShapeEquationPage(const CDialogTemplate* pTemplate, UINT nTemplateId);
    BOOL CanDrawPreview() const override { return m_pBoard == nullptr; }
    // The shown centre with these half axes; none when either is 0.
    AgPreviewShape EllipseShape(double a, double b) const;
    void WriteValuesInto(CPgInterface* /*pTarget*/) override {}
    // The saved record's values shown.
    void ShowSavedRecord();

    PgEquationRecord m_saved;
    PgEquationRecord m_edited;
    BOOL m_bRefused = FALSE;
};

class CAgEllipseDlg : public CAgShapeEquationPage {
    DECLARE_DYNCREATE(CAgEllipseDlg)
public:
    CAgEllipseDlg();
    explicit CAgEllipseDlg(CPgCollect* pBoard);
    explicit CAgEllipseDlg(CPgEllipseIFBase* pEllipse);

    // The creation record: kind 2, a, b, h, k.
    void FillRecord(PgEquationRecord* pRecord) const;

protected:
    AgPreviewShape GetPreviewShape() const override { return EllipseShape(m_edited.first, m_edited.second); }
};

class CAgCircleDlg : public CAgShapeEquationPage {
    DECLARE_DYNCREATE(CAgCircleDlg)
public:
    CAgCircleDlg();
    explicit CAgCircleDlg(CPgCircleIFBase* pCircle);

protected:
    AgPreviewShape GetPreviewShape() const override { return EllipseShape(m_edited.first, m_edited.first); }
};

// The conic creation sheet of command 32824: the parabola, ellipse and hyperbola pages; the page
// active at OK fills the record (kind 10 + form, 2 or 100 + form). 1 on OK, 0 on Cancel with the
// record untouched.
int ShowConicCreateSheet(CPgCollect* pBoard, PgEquationRecord* pRecord);
// The parabola's or hyperbola's own sheet (its page, colours and lines, rotation): 1 on OK, 0 on
// Cancel (the old values and rotation back) or for any other curve.
int ShowConicCurveEditSheet(CPgCollect* pBoard, CPgAgIFBase* pCurve);
// The circle's and the ellipse's equation sheets: OK hands the edited values to a free
// element's set-from-equation and answers 1; Cancel changes nothing and answers 0.
int ShowCircleEquationSheet(CPgCircleIFBase* pCircle);
int ShowEllipseEquationSheet(CPgEllipseIFBase* pEllipse);
