#pragma once
// The line and point pages: a line from its equation in slope-intercept, point-slope or general
// form, and a point from its two coordinates in the board's axis units. The first two line
// pages serve creation only and preview the line; the general form and the point page also show
// an existing line or point, which OK changes when it is free, and preview only without a board.

#include "Pg/curves/AgCurvePage.h"
#include "Pg/curves/PgCircleIFBase.h"

class CPgLineIFBase;
class CPgPointIFBase;
struct PgCreateParams;
struct PgLineEquation;

constexpr UINT IDC_AG_KB_K = 1048;
constexpr UINT IDC_AG_KB_B = 1047;
constexpr UINT IDC_AG_KB_XS = 1050;
constexpr UINT IDC_AG_KB_XE = 1049;
constexpr UINT IDC_AG_KDOT_K = 1051;
constexpr UINT IDC_AG_KDOT_X0 = 1052;
constexpr UINT IDC_AG_KDOT_Y0 = 1055;
constexpr UINT IDC_AG_KDOT_XS = 1054;
constexpr UINT IDC_AG_KDOT_XE = 1053;
constexpr UINT IDC_AG_ABC_A = 1038;
constexpr UINT IDC_AG_ABC_B = 1039;
constexpr UINT IDC_AG_ABC_C = 1040;
constexpr UINT IDC_AG_ABC_XRANGE = 1041;
constexpr UINT IDC_AG_ABC_YRANGE = 1042;
constexpr UINT IDC_AG_ABC_XS = 1044;
constexpr UINT IDC_AG_ABC_XE = 1043;
constexpr UINT IDC_AG_ABC_YS = 1046;
constexpr UINT IDC_AG_ABC_YE = 1045;
constexpr UINT IDC_AG_POINT_X = 1057;
constexpr UINT IDC_AG_POINT_Y = 1058;
// The equation record's kinds of a line.
constexpr int kAgLineSlopeIntercept = 0;
constexpr int kAgLinePointSlope = 1;
constexpr int kAgLineGeneral = 2;

// The line's own equation form of a record, and back.
PgLineEquation LineEquationOf(const PgEquationRecord& record);
PgEquationRecord EquationRecordOf(const PgLineEquation& equation);

// The slope-intercept and point-slope pages: a temporary free line previews the record.
class CAgLineCreationPage : public CAgCurvePage {
    DECLARE_DYNAMIC(CAgLineCreationPage)
public:
    virtual void FillRecord(PgEquationRecord* pRecord) const = 0;

protected:
    using CAgCurvePage::CAgCurvePage;
    std::unique_ptr<CPgBase> CreatePreviewElement() override;
    // Without a board the line is drawn over its range of x from its own equation.
    AgPreviewShape GetPreviewShape() const override;
    void WriteValuesInto(CPgInterface* pTarget) override;
    void ComputeTarget(CPgInterface* pTarget) override;
};

class CAgLineKbDlg : public CAgLineCreationPage {
    DECLARE_DYNCREATE(CAgLineKbDlg)
public:
    CAgLineKbDlg();
    explicit CAgLineKbDlg(CPgCollect* pBoard);
    void FillRecord(PgEquationRecord* pRecord) const override;

    double m_dK = 1.0;
    double m_dB = 0.0;
    double m_dXStart = -6.0;
    double m_dXEnd = 6.0;
};

class CAgLineKDotDlg : public CAgLineCreationPage {
public:
    explicit CAgLineKDotDlg(CPgCollect* pBoard);
    void FillRecord(PgEquationRecord* pRecord) const override;

    double m_dK = 1.0;
    double m_dX0 = 0.0;
    double m_dY0 = 0.0;
    double m_dXStart = -6.0;
    double m_dXEnd = 6.0;
};

// The general form: a, b, c and the interval of its range axis.
class CAgLineABCDlg : public CAgCurvePage {
public:
    explicit CAgLineABCDlg(CPgCollect* pBoard);
    explicit CAgLineABCDlg(CPgLineIFBase* pLine);

    void FillRecord(PgEquationRecord* pRecord) const;
    const PgEquationRecord& GetSavedRecord() const { return m_saved; }
    // The shown values were changed.
    BOOL IsChanged() const;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnChangeParam() override;

    double m_dA = 1.0;
    double m_dB = -1.0;
    double m_dC = 0.0;
    double m_dXStart = -6.0;
    double m_dXEnd = 6.0;
    double m_dYStart = -6.0;
    double m_dYEnd = 6.0;
    int m_nRangeAxis = 0;

protected:
    CAgLineABCDlg();
    // Only a page with no board (shown for a host engine) previews its line, over its range.
    BOOL CanDrawPreview() const override { return m_pBoard == nullptr; }
    AgPreviewShape GetPreviewShape() const override;
    void WriteValuesInto(CPgInterface* /*pTarget*/) override {}
    void ExchangeFields(CDataExchange* pDX) override;
    void OnFormChange(UINT nID);
    void EnablePairs();

    PgEquationRecord m_saved;
    // The values as the page first showed them.
    PgEquationRecord m_shown;
    BOOL m_bRefused = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CAgPointDlg : public CAgCurvePage {
public:
    explicit CAgPointDlg(CPgCollect* pBoard);
    explicit CAgPointDlg(CPgPointIFBase* pPoint);

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL IsChanged() const { return m_dX != m_dShownX || m_dY != m_dShownY; }

    double m_dX = 1.0;
    double m_dY = 2.0;
    // The point's axis coordinates when the page was built.
    double m_adSaved[2] = {0.0, 0.0};

protected:
    CAgPointDlg();
    // Only a page with no board (shown for a host engine) previews its point.
    BOOL CanDrawPreview() const override { return m_pBoard == nullptr; }
    AgPreviewShape GetPreviewShape() const override { return {AgPreviewShape::kPoint, {m_dX, m_dY}, {0.0, 0.0}}; }
    void WriteValuesInto(CPgInterface* /*pTarget*/) override {}

    double m_dShownX = 1.0;
    double m_dShownY = 2.0;
    BOOL m_bRefused = FALSE;
};

// Command 32821's sheet: the slope-intercept, point-slope and general-form pages; the page
// active at OK is the record's kind. 1 on OK, 0 on Cancel.
int ShowLineCreateSheet(CPgCollect* pBoard, PgEquationRecord* pRecord);
// The general-form sheet of a line: OK gives a free line the changed equation and answers 1;
// 0 when nothing changed or on Cancel.
int ShowLineEquationSheet(CPgLineIFBase* pLine);
// Command 32820's sheet: 1 on OK with the axis coordinates written.
int ShowPointCreateSheet(CPgCollect* pBoard, double* pX, double* pY);
// The point page of a point: OK moves a free point to the changed coordinates and answers 1;
// 0 when nothing changed or on Cancel.
int ShowPointEquationSheet(CPgPointIFBase* pPoint);
// Every byte of the creation record zero.
void ClearCreateParams(PgCreateParams* pParams);
