#pragma once
// The custom triangle page of a geometry triangle's property sheet: the author fixes the
// triangle by three sides, by two sides and the angle between them, or by one side and the two
// angles at its ends; the page solves it and hands all six parts back to the triangle.

#include "platform/ui/PropertySheet.h"

// A triangle's sides (1/100 mm) and the angles opposite them (1/100 degree), and whether the
// triangle takes this shape. A new one is all 0.
class CTriangleStruct {
public:
    virtual ~CTriangleStruct() = default;

    // Each gives 1 and fills all six parts when the values make a triangle, else 0 and leaves
    // the record as it was. Negative values count as their size.
    int SolveSSS(int a, int b, int c);
    int SolveSAS(int a, int c, int nAngleB);
    int SolveASA(int a, int nAngleB, int nAngleC);

    int a = 0;
    int b = 0;
    int c = 0;
    int A = 0;
    int B = 0;
    int C = 0;
    int custom = 0;
};

constexpr UINT IDD_TRIANGLE_ATTRIB = 368;
constexpr UINT IDC_TRIANGLE_CUSTOM = 44150;
constexpr UINT IDC_TRIANGLE_SSS = 44200;
constexpr UINT IDC_TRIANGLE_SAS = 44201;
constexpr UINT IDC_TRIANGLE_ASA = 44202;
constexpr UINT IDC_TRIANGLE_SIDE_A = 44050;
constexpr UINT IDC_TRIANGLE_ANGLE_A = 44053;
constexpr UINT IDC_TRIANGLE_PICTURE_SSS = 44000;
// Sent to the sheet on OK: lParam 1 when the values make a triangle, 0 when not.
constexpr UINT WM_TRIANGLE_SOLVED = 1124;

// An outside solver of one mode: three known values in, the six parts out; 0 when no
// triangle exists.
using TriangleSolver = int (*)(int nFirst, int nSecond, int nThird, int* pSix);

class CTriangleAttribDlg : public CPropertyPage {
public:
    CTriangleAttribDlg();

    // Solvers that replace the page's own, mode by mode; a null one keeps the page's own.
    void SetSolvers(TriangleSolver pfnSSS, TriangleSolver pfnSAS, TriangleSolver pfnASA);

    // Keeps the triangle's record and works on a copy of it; a null record is ignored.
    void BindTriangle(CTriangleStruct* pTriangle);
    const CTriangleStruct& GetWorkingCopy() const { return m_copy; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The solver of the checked mode on the values the edits hold; 1 with no mode checked.
    int Recalculate();
    // Enables the edits of the checked mode, shows its picture and writes all six values.
    void RefreshControls();

protected:
    // An edit's number (a unit after it is ignored) times 100, truncated.
    int ReadEdit(UINT nID) const;
    UINT CheckedMode() const;
    void OnModeClicked();
    void OnValueChanged(UINT nID);
    void OnValueLeft(UINT nID);
    void OnPaint();

    // The outside solver of a mode, when there is one, into the working copy.
    int SolveWith(TriangleSolver pfnSolver, int nFirst, int nSecond, int nThird);

    TriangleSolver m_pfnSolvers[3] = {};
    CTriangleStruct* m_pTriangle = nullptr;   // link: the triangle's record
    CTriangleStruct m_copy;
    // While the page writes its own edits their change notices solve nothing.
    BOOL m_bRefreshing = FALSE;

    DECLARE_MESSAGE_MAP()
};
