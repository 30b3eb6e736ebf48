#pragma once
// Small pages and dialogs that single object kinds use: the kind of a freehand line, the
// place of a Bezier arrow's middle arrow, the division of a segment and the number of sides
// of a regular polygon. Each edits a few fields its caller hands in and reads back.

#include "platform/base/Rect.h"
#include "platform/ui/PropertySheet.h"

class CDC;

constexpr UINT IDD_HAND_DRAW_TYPE = 131;
constexpr UINT IDD_NUM_OF_RIGHT_POLY = 163;
constexpr UINT IDD_BEZIER_MIDDLE_ARROW = 364;
constexpr UINT IDD_DIVIDE_SEGMENT = 372;

constexpr UINT IDC_HAND_SPLINE = 44202;
constexpr UINT IDC_HAND_CLOSED_SPLINE = 44203;
constexpr UINT IDC_HAND_POLYLINE = 44204;
constexpr UINT IDC_HAND_JOIN_ENDS = 44150;
constexpr UINT IDC_MIDDLE_ARROW_SLIDER = 44500;
constexpr UINT IDC_MIDDLE_ARROW_REVERSED = 44150;
constexpr UINT IDC_MIDDLE_ARROW_PREVIEW = 1398;
constexpr UINT IDC_DIVIDE_PARTS = 44050;
constexpr UINT IDC_DIVIDE_INDEX = 44061;
constexpr UINT IDC_DIVIDE_SHOW_ALL = 44150;
constexpr UINT IDC_POLYGON_SIDES = 1326;

// Freehand kind bits: exactly one of the three shapes, and the join of the two ends.
constexpr int kHandDrawJoinEnds = 0x1;
constexpr int kHandDrawSpline = 0x10;
constexpr int kHandDrawClosedSpline = 0x20;
constexpr int kHandDrawPolyline = 0x100;

class CHandDrawTypeDlg : public CPropertyPage {
public:
    CHandDrawTypeDlg();

    // The caller's kind bits, set before and read after the sheet; other bits stay.
    int m_nKind = kHandDrawSpline;

    BOOL OnInitDialog() override;

protected:
    void ChooseShape(int nShape, int nCleared, BOOL bJoinAllowed);
    void OnSpline() { ChooseShape(kHandDrawSpline, kHandDrawClosedSpline | kHandDrawPolyline, TRUE); }
    void OnClosedSpline() { ChooseShape(kHandDrawClosedSpline, kHandDrawSpline | kHandDrawPolyline, FALSE); }
    void OnPolyline() { ChooseShape(kHandDrawPolyline, kHandDrawSpline | kHandDrawClosedSpline, TRUE); }
    void OnJoinEnds();

    DECLARE_MESSAGE_MAP()
};

// Middle-arrow word: bits 0-9 the place along the curve in tenths of a percent, bit 15 a
// reversed arrow.
constexpr WORD kMiddleArrowPlaceMask = 0x3FF;
constexpr WORD kMiddleArrowReversed = 0x8000;

class CDlgBezierMiddleArrow : public CPropertyPage {
public:
    CDlgBezierMiddleArrow();

    // Keeps both pointers; the curve's four control points are only shown.
    void Attach(const POINT curve[4], WORD* pWord);

    // Percent along the curve, 0..100.
    int m_nPosition = 0;
    BOOL m_bReversed = FALSE;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The curve fitted into the rectangle with the arrow at its place.
    void DrawPreview(CDC* pDC, const CRect& rc) const;

protected:
    void OnPaint();
    void OnReversedClicked();
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void ReadBackAndRepaint();

    const POINT* m_pCurve = nullptr;
    WORD* m_pWord = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The division of a segment: into how many parts, and which division point to take.
class CDlgDengFenXianduan : public CDialog {
public:
    explicit CDlgDengFenXianduan(CWnd* pParent = nullptr);

    int m_nParts = 3;
    int m_nIndex = 1;
    BOOL m_bShowAll = FALSE;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

protected:
    void OnShowAllClicked();

    DECLARE_MESSAGE_MAP()
};

// 1 after OK with the parts and the index (1 when the index is not below the parts, 0 for
// every point); 0 after Cancel with nothing written.
int RunDivideSegmentDialog(int* pnParts, int* pnIndex);

class CDlgNumOfRightPoly : public CPropertyPage {
public:
    CDlgNumOfRightPoly();

    int m_nSides = 6;

    void DoDataExchange(CDataExchange* pDX) override;
};
